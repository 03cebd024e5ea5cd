# Thin commands over CMake. `make run` builds and starts the game; `make test` builds and runs every test.
# Both install what is missing first (Debian packages, see scripts/install-deps.sh).

JOBS ?= $(shell nproc)

.PHONY: all deps run test test-asan test-fuzz bench gallery clean format
.PHONY: bench-peers bench-idle bench-soak
# Configured once; later builds re-run CMake by themselves when a CMakeLists changes.
.PRECIOUS: build/%/CMakeCache.txt

all: run

deps:
	@./scripts/install-deps.sh

build/%/CMakeCache.txt:
	cmake --preset $* >/dev/null

build-%: deps build/%/CMakeCache.txt
	cmake --build --preset $* -j $(JOBS)

run: build-dev
	./build/dev/morastory

# Every test, once with warnings as errors and once under the address and undefined-behaviour sanitizers;
# then every reader of outside input fuzzed for a while (fuzz/).
test: build-ci build-asan build-fuzz
	ctest --preset ci -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

# The fuzz targets' seeds tried once each, then each target fuzzed for MORASTORY_FUZZ_SECONDS (45 unless the
# build folder was configured otherwise).
test-fuzz: build-fuzz
	ctest --preset fuzz -j $(JOBS)

bench: build-dev
	./build/dev/bench/bench_game

# What each window costs while the player reads (CPU of the process and its threads), peak memory over a
# play-through, the first sound and the volume's lag: the real program on its own X and sound server.
bench-idle: build-dev
	./bench/idle.sh

# The whole game played round after round in one process (20 rounds, about two and a half minutes): the
# resident memory and what is still alive after each round.
bench-soak: build-dev
	./bench/soak.sh

# Our intro next to the same intro in Ren'Py and ONScripter, on one Xvfb; prints a table of medians.
bench-peers: build-dev
	./bench/peers.sh

# Every window in the states that matter, as pictures in build/gallery: in Korean and in English, at the
# windows' size and at twice it.
gallery: build-dev
	./build/dev/gallery build/gallery/ko ko
	./build/dev/gallery build/gallery/en en
	QT_SCALE_FACTOR=2 ./build/dev/gallery build/gallery/ko@2x ko
	QT_SCALE_FACTOR=2 ./build/dev/gallery build/gallery/en@2x en

clean:
	rm -rf build

# Lays out every C++ source as .clang-format says; the tests check it.
format: deps
	./scripts/format.sh

# The Debian package, built in release mode: build/package/morastory_<version>_<arch>.deb.
# packaging/check-deb.sh installs it on a fresh Debian 12 and starts it from its desktop entry.
.PHONY: package
package: build-package
	cpack --preset package

# The package checked (as root): lintian finds no error or warning, then it is installed on a fresh Debian 12
# and started from its desktop entry.
.PHONY: package-check
package-check: package
	@./scripts/install-deps.sh package
	./packaging/check-deb.sh
