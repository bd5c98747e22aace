# Front door: `make run` and `make test`. Everything else is CMake presets.
.PHONY: run test bench deps build build-sanitize clean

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
