#!/bin/sh
# Lays out every C++ source of the tree as .clang-format says (Debian's clang-format):
#   format.sh           rewrites the files that differ
#   format.sh --check   only reports them, and fails if there is one (the test command runs this)
set -eu
cd "$(dirname "$0")/.."
files=$(find src tests bench tools fuzz -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
if [ "${1:-}" = --check ]; then
  # shellcheck disable=SC2086
  exec clang-format --dry-run --Werror $files
fi
# shellcheck disable=SC2086
clang-format -i $files
