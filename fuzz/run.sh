#!/bin/sh
# Runs a fuzz target.
#   run.sh replay TARGET SEEDS
#     tries every input in the folder SEEDS once.
#   run.sh fuzz TARGET SEEDS SECONDS WORK FINDINGS [DICTIONARY]
#     fuzzes for SECONDS from the seeds and the inputs in WORK, keeping new inputs that reach new code in WORK.
#     An input that crashes, leaks, or runs too long is kept in FINDINGS and named; the run then fails.
# Prints libFuzzer's last status line: how many inputs it tried and how much of the code they reached.
set -eu
mode=$1 target=$2 seeds=$3
name=$(basename "$target")
# Each input has 10 s and 2 GiB; a single allocation of more than FUZZ_MALLOC_LIMIT_MB (512 MiB unless the
# target says otherwise) is a finding of its own.
# FUZZ_OPTIONS holds a target's own further options.
limits="-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=${FUZZ_MALLOC_LIMIT_MB:-512} ${FUZZ_OPTIONS:-}"

case $mode in
replay)
  # With no runs asked for, libFuzzer reads the corpus (running every input once) and stops.
  status=0
  out=$("$target" $limits -runs=0 "$seeds" 2>&1) || status=$?
  if [ "$status" -ne 0 ]; then
    printf '%s\n' "$out" | tail -n 60
    echo "$name: a seed failed (status $status)"
    exit 1
  fi
  printf '%s\n' "$out" | grep -E 'INITED|DONE' || true
  ;;
fuzz)
  seconds=$4 work=$5 findings=$6 dictionary=${7:-}
  mkdir -p "$work" "$findings"
  log=$findings/last-run.log
  set -- $limits -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/"
  [ -n "$dictionary" ] && set -- "$@" -dict="$dictionary"
  status=0
  "$target" "$@" "$work" "$seeds" >"$log" 2>&1 || status=$?
  grep -E '^#[0-9]+ +DONE|^stat::number_of_executed_units|^stat::peak_rss_mb' "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    for kept in "$findings"/crash-* "$findings"/leak-* "$findings"/timeout-* "$findings"/oom-* \
                "$findings"/slow-unit-*; do
      [ -e "$kept" ] && echo "$name: kept the input that failed: $kept"
    done
    echo "$name: failed (status $status); the whole log is $log"
    exit 1
  fi
  ;;
*)
  echo "usage: run.sh replay|fuzz TARGET SEEDS ..." >&2
  exit 2
  ;;
esac
