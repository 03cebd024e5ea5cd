# Thin commands over CMake. `make run` builds and starts the game; `make test` builds and runs every test.
# Both install what is missing first (Debian packages, see scripts/install-deps.sh).

JOBS ?= $(shell nproc)

.PHONY: all deps run test test-asan bench clean

all: run

deps:
	@./scripts/install-deps.sh

build/%/CMakeCache.txt:
	cmake --preset $* >/dev/null

build-%: deps build/%/CMakeCache.txt
	cmake --build --preset $* -j $(JOBS)

run: build-dev
	./build/dev/morastory

test: build-ci
	ctest --preset ci -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

bench: build-dev
	./build/dev/bench/bench_pause

clean:
	rm -rf build
