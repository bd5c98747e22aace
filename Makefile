# Front door: `make run` and `make test`. Everything else is CMake presets.
.PHONY: run test bench deb deps build build-sanitize bench-batch bench-web fuzz fuzz-build web \
  web-test-deps windows windows-build clean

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
# and compare it with the native build's tolvane-convert. Its xlsx writer, libxlsxwriter, is
# built from Debian's source package against Debian's MinGW zlib (scripts/windows-deps.sh).
windows-build: deps
	@scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine wine64 python3 libz-mingw-w64-dev
	@scripts/windows-deps.sh build/windows-deps
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows

# build/windows/tolvane-convert-<version>-windows-x86_64.zip: the .exe, the browser page,
# README.txt, LICENSE.txt.
windows: windows-build web
	@cpack --config build/windows/CPackConfig.cmake -B build/windows

# Only the window program and what it links: the tests and the other programs wait for make test.
run: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target tolvane
	./build/default/shell/tolvane

# The browser page, build/wasm/web/tolvane.html: the Qt-free cores and the batch library compiled
# by Debian's emscripten into one HTML file, with the xlsx libraries built by it from Debian's
# sources (scripts/wasm-deps.sh). Node assembles the page (and npm, when no node of another
# source brings its own, installs the test tools and the list's editor, bundled into the page
# by esbuild; npm ci again only when web/package-lock.json changed).
web: deps
	@scripts/install-deps.sh emscripten nodejs
	@command -v npm >/dev/null || scripts/install-deps.sh npm
	@cd web && { [ node_modules/.package-lock.json -nt package-lock.json ] || \
	  npm ci --no-audit --no-fund --loglevel=error; }
	@scripts/wasm-deps.sh build/wasm-deps
	@cmake --preset wasm >/dev/null
	@cmake --build --preset wasm

# The page's tests compare with the native tolvane-convert and drive Debian's Chromium through
# playwright-core (no browser download), read its printed sheet with poppler's tools and its
# copied table with LibreOffice's Calc; npm ci again only when the lock file changed.
web-test-deps: build web
	@scripts/install-deps.sh chromium poppler-utils libreoffice-calc
	@cd tests/web && { [ node_modules/.package-lock.json -nt package-lock.json ] || \
	  npm ci --no-audit --no-fund --loglevel=error; }

# The C++ files' layout first; then the whole suite twice: the normal build, then with ASan and
# UBSan (no recovery); then every fuzz target over its committed corpus and for a few seconds, so
# that the targets keep building and the corpus keeps passing. That is why `make test` installs clang too. Then the Windows
# build under wine, against the normal build's tolvane-convert; last the browser page's tests,
# which is why it installs emscripten and Chromium. The page is built before the packages that
# carry it, whose checks require it.
test: build build-sanitize fuzz-build web windows web-test-deps
	@scripts/install-deps.sh lintian appstream clang-format  # the checks' tools; make run needs none
	@echo "== the C++ files' layout =="
	@scripts/check-format.sh
	@echo "== tests: normal build =="
	ctest --preset default
	@echo "== tests: AddressSanitizer + UndefinedBehaviorSanitizer =="
	ctest --preset sanitize
	@echo "== fuzz targets: corpus replay and a short run each =="
	ctest --preset fuzz
	@echo "== tests: the Windows build under wine =="
	ctest --preset windows
	@echo "== the browser page: the module against tolvane-convert, the page in Chromium =="
	ctest --preset wasm

# Every fuzz target for FUZZ_SECONDS each; fails on any finding.
fuzz: fuzz-build
	@fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

# The Debian package from the normal build, with the browser page:
# build/deb/tolvane_<version>_<arch>.deb.
deb: build web
	cpack --config build/default/CPackConfig.cmake -B build/deb

# tolvane-convert against awk over a list of 1,000,000 mixed lines, and its peak memory.
bench-batch: build
	@bench/batch_vs_awk.sh build/default/cli/tolvane-convert

# The browser page against the native converter on the same lines: per line, keystrokes in long
# lists, a long list cleared, long files opened, memory, a paste, and the file's size.
bench-web: web-test-deps
	@scripts/install-deps.sh time  # the native converter's most memory
	@node bench/web_bench.mjs build/default/cli/tolvane-convert build/wasm/web/tolvane.html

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
