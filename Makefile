# Thin commands over CMake. `make run` builds and starts the game; `make test` builds and runs every test.
# Each installs first what it is missing of what it needs, from Debian's packages (scripts/install-deps.sh).

JOBS ?= $(shell nproc)

.PHONY: all run check test test-asan test-fuzz bench bench-peers bench-idle bench-soak bench-pictures gallery keys preferences clean format
.PHONY: package package-check windows check-windows

all: run

# The development build, build/dev. `make run` configures it without the tests, which need packages of their
# own; the first target that wants the tests turns them on (CMake runs again, and rebuilds nothing of the game).
# The other builds are configured once; later builds re-run CMake by themselves when a CMakeLists changes.
define dev
	@test -f build/dev/CMakeCache.txt || cmake --preset dev -DBUILD_TESTING=OFF >/dev/null
endef
define dev-with-tests
	@grep -q '^BUILD_TESTING:BOOL=ON' build/dev/CMakeCache.txt 2>/dev/null || cmake --preset dev -DBUILD_TESTING=ON >/dev/null
endef
define configured
	@test -f build/$(1)/CMakeCache.txt || cmake --preset $(1) >/dev/null
endef

# The game and what it loads (its recordings), nothing else.
run:
	@./scripts/install-deps.sh game
	$(dev)
	cmake --build build/dev -j $(JOBS) --target morastory
	./build/dev/morastory

# The quick kinds of test, for the edit loop: unit, window and static (the include graph among them). Most of
# their time is the game's own pauses, so three run on each core.
check:
	@./scripts/install-deps.sh test
	$(dev-with-tests)
	cmake --build build/dev -j $(JOBS)
	ctest --preset check -j $$(( $(JOBS) * 3 ))

# Every test, once with warnings as errors and once under the address and undefined-behaviour sanitizers;
# then every reader of outside input fuzzed for a while (fuzz/).
test:
	@./scripts/install-deps.sh test
	$(call configured,ci)
	cmake --build --preset ci -j $(JOBS)
	$(call configured,asan)
	cmake --build --preset asan -j $(JOBS)
	$(call configured,fuzz)
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset ci -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)

test-asan:
	@./scripts/install-deps.sh test
	$(call configured,asan)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The fuzz targets' seeds tried once each, then each target fuzzed for MORASTORY_FUZZ_SECONDS (45 unless the
# build folder was configured otherwise).
test-fuzz:
	@./scripts/install-deps.sh test
	$(call configured,fuzz)
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)

bench:
	@./scripts/install-deps.sh game
	$(dev)
	cmake --build build/dev -j $(JOBS) --target bench_game
	./build/dev/bench/bench_game

# What each window costs while the player reads (CPU of the process and its threads), peak memory over a
# play-through, the first sound and the volume's lag: the real program on its own X and sound server; then the
# same with the game reading itself aloud, the speech server beside it.
bench-idle:
	@./scripts/install-deps.sh test
	$(dev-with-tests)
	cmake --build build/dev -j $(JOBS) --target morastory bench_sound
	./bench/idle.sh
	VOICE=1 ./bench/idle.sh

# The whole game played round after round in one process (20 rounds, about two and a half minutes): the
# resident memory and what is still alive after each round.
bench-soak:
	@./scripts/install-deps.sh test
	$(dev-with-tests)
	cmake --build build/dev -j $(JOBS) --target morastory bench_soak
	./bench/soak.sh

# What the pictures cost at the game's sizes on a 3840 x 2160 screen (start-up, memory, drawing them; from their
# SVGs too, for comparison) and what the program carries of them (about five minutes).
bench-pictures:
	@./scripts/install-deps.sh test
	$(dev)
	cmake --build build/dev -j $(JOBS) --target morastory bench_pictures
	./bench/pictures.sh

# Our intro next to the same intro in Ren'Py and ONScripter, on one Xvfb; prints a table of medians.
bench-peers:
	@./scripts/install-deps.sh test
	$(dev)
	cmake --build build/dev -j $(JOBS) --target bench_intro
	./bench/peers.sh

# Every window in the states that matter, as pictures in build/gallery: in Korean and in English, at the
# windows' size and at twice it.
gallery:
	@./scripts/install-deps.sh game
	$(dev)
	cmake --build build/dev -j $(JOBS) --target gallery
	./build/dev/gallery build/gallery/ko ko
	./build/dev/gallery build/gallery/en en
	QT_SCALE_FACTOR=2 ./build/dev/gallery build/gallery/ko@2x ko
	QT_SCALE_FACTOR=2 ./build/dev/gallery build/gallery/en@2x en

# The README's and the manual page's lists of keys, written again from the key table (src/keys/keytable.cpp).
keys:
	@./scripts/install-deps.sh game
	$(dev)
	cmake --build build/dev -j $(JOBS) --target keylists
	./build/dev/tools/keylists/keylists write README.md packaging/morastory.6

# The README's table of the preferences, written again from their entries (src/save/preferences.h).
preferences:
	@./scripts/install-deps.sh game
	$(dev)
	cmake --build build/dev -j $(JOBS) --target preferencetable
	./build/dev/tools/preferencetable/preferencetable write README.md

clean:
	rm -rf build

# Lays out every C++ source as .clang-format says; the tests check it.
format:
	@./scripts/install-deps.sh test
	./scripts/format.sh

# The Debian package, built in release mode: build/package/morastory_<version>_<arch>.deb.
# packaging/check-deb.sh installs it on a fresh Debian 12 and starts it from its desktop entry.
package:
	@./scripts/install-deps.sh package
	$(call configured,package)
	cmake --build --preset package -j $(JOBS)
	cpack --preset package

# The package checked (as root): lintian finds no error or warning, then it is installed on a fresh Debian 12
# and started from its desktop entry.
package-check: package
	@./scripts/install-deps.sh package-check
	./packaging/check-deb.sh

# The Windows edition, in build/windows: the folder to ship (morastory), its zip and its installer. What it is
# built with (Qt and the sound libraries, cross-built from Debian's sources) is made once per machine, in a
# cache folder outside the tree (packaging/windows/toolchain.sh).
windows:
	@./scripts/install-deps.sh windows
	@set -e; prefix=$$(./packaging/windows/toolchain.sh); \
	  grep -qx "MORASTORY_WINDOWS_PREFIX:PATH=$$prefix" build/windows-build/CMakeCache.txt 2>/dev/null \
	    || { rm -rf build/windows-build; MORASTORY_WINDOWS_PREFIX=$$prefix cmake --preset windows >/dev/null; }; \
	  cmake --build build/windows-build -j $(JOBS); \
	  rm -rf build/windows/morastory; \
	  cmake --install build/windows-build --prefix build/windows/morastory --strip >/dev/null; \
	  ./packaging/windows/pack.sh build/windows/morastory $$(sed -n 's/^project(morastory VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt) build/windows

# The unit and window tests built for Windows, and the sound output against Wine's WASAPI, run under Wine in one
# prefix made for the run (testbed/wine.sh), in build/windows-check; the wall time is printed at the end.
check-windows:
	@./scripts/install-deps.sh windows
	@set -e; prefix=$$(./packaging/windows/toolchain.sh); \
	  grep -qx "MORASTORY_WINDOWS_PREFIX:PATH=$$prefix" build/windows-check/CMakeCache.txt 2>/dev/null \
	    || { rm -rf build/windows-check; \
	         MORASTORY_WINDOWS_PREFIX=$$prefix cmake --preset windows -B build/windows-check -DBUILD_TESTING=ON >/dev/null; }; \
	  cmake --build build/windows-check -j $(JOBS); \
	  start=$$(date +%s); status=0; \
	  ctest --test-dir build/windows-check --output-on-failure -j $(JOBS) || status=$$?; \
	  echo "check-windows: $$(( $$(date +%s) - start )) s under Wine"; exit $$status
