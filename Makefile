# Front door: `make run` and `make test`. Everything else is CMake presets.
.PHONY: run test deb deps build build-sanitize bench-batch clean

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default

build-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize

run: build
	./build/default/shell/tolvane

# The whole suite twice: the normal build, then with ASan and UBSan (no recovery).
test: build build-sanitize
	@echo "== tests: normal build =="
	ctest --preset default
	@echo "== tests: AddressSanitizer + UndefinedBehaviorSanitizer =="
	ctest --preset sanitize

# The Debian package from the normal build: build/deb/tolvane_<version>_<arch>.deb.
deb: build
	cpack --config build/default/CPackConfig.cmake -B build/deb

# tolvane-convert against awk over a list of 1,000,000 mixed lines, and its peak memory.
bench-batch: build
	@bench/batch_vs_awk.sh build/default/cli/tolvane-convert

clean:
	rm -rf build
