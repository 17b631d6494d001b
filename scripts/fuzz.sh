#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs them.
#
#   scripts/fuzz.sh [-t <seconds> | -r <runs>] [-j <parallel>] [target...]
#
# -t: run each target for this many seconds (default 60); -r: for this many
# runs instead. -j: how many targets run side by side (default 1). Without
# targets, every one runs. KT_FUZZ_BUILD names another build folder, so that
# a long run can go on while the targets are rebuilt; KT_FUZZ_BUILD_JOBS
# bounds the build's parallel jobs. Each starts from its corpus in fuzz/corpus/<target>;
# the inputs it finds that reach new code go to build/fuzz/found/<target>, and
# an input that breaks the target is written as build/fuzz/crash-* (the log of
# each run is build/fuzz/logs/<target>.log). Copy such an input into the
# target's corpus folder once its fault is mended, so the test command keeps
# replaying it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
runs=""
parallel=1
while getopts "t:r:j:" option; do
  case $option in
    t) seconds=$OPTARG ;;
    r) runs=$OPTARG ;;
    j) parallel=$OPTARG ;;
    *) echo "usage: $0 [-t seconds | -r runs] [-j parallel] [target...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

source scripts/lib/fuzz-build.sh
build=${KT_FUZZ_BUILD:-build/fuzz}
build_fuzz_targets "$build"

if [[ $# -eq 0 ]]; then
  set -- $(ls fuzz/corpus)
fi

fuzz_environment

mkdir -p "$build/logs"
limit=(-max_total_time="$seconds")
if [[ -n "$runs" ]]; then limit=(-runs="$runs"); fi

run_one() {  # target
  local target=$1
  mkdir -p "$build/found/$target"
  rm -f "$build/logs/$target.finding"
  if "$build/bin/fuzz_$target" "${limit[@]}" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="$build/" "$build/found/$target" "fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1; then
    echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "$target: FINDING, see $build/logs/$target.log"
    touch "$build/logs/$target.finding"
  fi
}

status=0
for target in "$@"; do
  if [[ ! -x "$build/bin/fuzz_$target" ]]; then
    echo "no fuzz target $target" >&2
    status=1
    continue
  fi
  while (( $(jobs -rp | wc -l) >= parallel )); do sleep 1; done
  run_one "$target" &
done
wait
for target in "$@"; do
  if [[ -e "$build/logs/$target.finding" ]]; then status=1; fi
done
exit $status
