#!/bin/sh
# How much of each reader the fuzz corpora reach: builds the fuzz targets once more with clang's source
# coverage (in build/fuzz-coverage), runs every input of each corpus once (the seeds and what fuzzing kept in
# build/fuzz/corpus/<name>), and prints llvm-cov's region, line and branch figures for each function of the
# readers that the target runs.
#   fuzz/coverage.sh
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$repo/build/fuzz-coverage
flags="-fprofile-instr-generate -fcoverage-mapping"
[ -f "$build/CMakeCache.txt" ] || cmake --preset fuzz -B "$build" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
rm -rf "$build/profiles"
mkdir -p "$build/profiles"
objects=""
for name in storynumber savedvalue storefile wavfile; do
  corpora="$repo/fuzz/corpus/$name"
  [ -d "$repo/build/fuzz/corpus/$name" ] && corpora="$corpora $repo/build/fuzz/corpus/$name"
  # shellcheck disable=SC2086
  FUZZ_OPTIONS=-detect_leaks=0 ASAN_OPTIONS=allocator_may_return_null=1:max_allocation_size_mb=1024 \
    LLVM_PROFILE_FILE="$build/profiles/$name.profraw" \
    "$build/fuzz_$name" -runs=0 -detect_leaks=0 -malloc_limit_mb=1048576 $corpora >"$build/profiles/$name.log" 2>&1
  llvm-profdata-14 merge -sparse "$build/profiles/$name.profraw" -o "$build/profiles/$name.profdata"
  # shellcheck disable=SC2086
  echo "== fuzz_$name: $(find $corpora -type f | wc -l) inputs"
  # Function by function, those of the readers' files that the target runs at all.
  llvm-cov-14 report -show-functions "$build/fuzz_$name" -instr-profile="$build/profiles/$name.profdata" \
    "$repo/src/save" "$repo/src/audio/wav.cpp" "$repo/src/i18n/words.cpp" | c++filt \
    | awk 'BEGIN { printf "  %-8s %-8s %-8s  %s\n", "regions", "lines", "branches", "function" }
           /^[^-F ]/ && !/^Name|^TOTAL/ && $(NF-6) != "0.00%" {
             name = $1; for (i = 2; i <= NF - 9; ++i) name = name " " $i
             sub(/^[a-z]+\.cpp:/, "", name); gsub(/\(anonymous namespace\)::/, "", name)
             lambda = name ~ /\$_[0-9]/; sub(/\(.*/, "", name); if (lambda) name = name ", a lambda in it"
             printf "  %-8s %-8s %-8s  %s\n", $(NF-6), $(NF-3), ($(NF-2) == 0 ? "-" : $NF), name }'
done
