# Front door: `make run` and `make test`. Everything else is CMake presets.
.PHONY: run test deps build build-sanitize fuzz fuzz-build clean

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

run: build
	./build/default/shell/tolvane

# The whole suite twice: the normal build, then with ASan and UBSan (no recovery); then every
# fuzz target over its committed corpus and for a few seconds, so that the targets keep building
# and the corpus keeps passing. That is why `make test` installs clang too.
test: build build-sanitize fuzz-build
	@echo "== tests: normal build =="
	ctest --preset default
	@echo "== tests: AddressSanitizer + UndefinedBehaviorSanitizer =="
	ctest --preset sanitize
	@echo "== fuzz targets: corpus replay and a short run each =="
	ctest --preset fuzz

# Every fuzz target for FUZZ_SECONDS each; fails on any finding.
fuzz: fuzz-build
	@fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
