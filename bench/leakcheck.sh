#!/bin/sh
# valgrind's leak check of a short play-through: the gallery plays the whole game, from the title to the
# spell window. Prints valgrind's summary and every definite leak whose stack passes through the game's own
# code (the first frames of each say which library made the allocation). It prints; it never fails.
#   bench/leakcheck.sh [BUILD_DIR]      (default build/dev; takes several minutes)
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/dev}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --leak-check=full --show-leak-kinds=definite --num-callers=40 --fullpath-after= \
  "$build/gallery" "$out/pictures" >/dev/null 2>"$out/valgrind.log"
grep -E "definitely lost:|indirectly lost:|possibly lost:|still reachable:" "$out/valgrind.log" | sed 's/^==[0-9]*== *//'
awk -v src="$top/src/" '
  /are definitely lost in loss record/ { record = $0; ours = 0; stack = ""; inside = 1; next }
  inside && /^==[0-9]+== +(at|by) / { stack = stack "\n" $0; if (index($0, src)) ours = 1; next }
  inside { if (ours) { print record stack; found++ } inside = 0 }
  END { printf "definite leaks through the game'"'"'s own code: %d\n", found + 0 }
' "$out/valgrind.log"
