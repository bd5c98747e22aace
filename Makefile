# Front door: `make run` and `make test`. Everything else is CMake presets.
.PHONY: run test bench deb deps build build-sanitize bench-batch fuzz fuzz-build windows \
  windows-build clean

# Seconds `make fuzz` gives each fuzz target.
FUZZ_SECONDS ?= 60

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default

build-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize

# The fuzz build needs clang and its sanitizer and libFuzzer runtimes; only this build installs
# them, so `make run` stays with what it needs.
fuzz-build: deps
	@scripts/install-deps.sh clang libclang-rt-14-dev
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz

# tolvane-convert.exe for 64-bit Windows, cross-built with MinGW-w64; its tests run under wine
# and compare it with the native build's tolvane-convert.
windows-build: deps
	@scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine wine64 python3
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows

# build/windows/tolvane-convert-<version>-windows-x86_64.zip: the .exe, README.txt, LICENSE.txt.
windows: windows-build
	@cpack --config build/windows/CPackConfig.cmake -B build/windows

# Only the window program and what it links: the tests and the other programs wait for make test.
run: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target tolvane
	./build/default/shell/tolvane

# The whole suite twice: the normal build, then with ASan and UBSan (no recovery); then every
# fuzz target over its committed corpus and for a few seconds, so that the targets keep building
# and the corpus keeps passing. That is why `make test` installs clang too. Last, the Windows
# build under wine, against the normal build's tolvane-convert.
test: build build-sanitize fuzz-build windows
	@scripts/install-deps.sh lintian appstream  # the package check's tools; make run needs neither
	@echo "== tests: normal build =="
	ctest --preset default
	@echo "== tests: AddressSanitizer + UndefinedBehaviorSanitizer =="
	ctest --preset sanitize
	@echo "== fuzz targets: corpus replay and a short run each =="
	ctest --preset fuzz
	@echo "== tests: the Windows build under wine =="
	ctest --preset windows

# Every fuzz target for FUZZ_SECONDS each; fails on any finding.
fuzz: fuzz-build
	@fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

# The Debian package from the normal build: build/deb/tolvane_<version>_<arch>.deb.
deb: build
	cpack --config build/default/CPackConfig.cmake -B build/deb

# tolvane-convert against awk over a list of 1,000,000 mixed lines, and its peak memory.
bench-batch: build
	@bench/batch_vs_awk.sh build/default/cli/tolvane-convert

# The benchmark suite: its own build (build/bench), virtual X displays, Google Benchmark. Prints
# the table and writes build/bench/results.json; never part of make test.
bench:
	@scripts/install-deps.sh xvfb libbenchmark-dev libxcb1-dev \
	  libxcb-damage0-dev libxcb-xtest0-dev pkg-config python3
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench
	@python3 bench/run_bench.py --build build/bench

clean:
	rm -rf build
