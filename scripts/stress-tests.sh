#!/usr/bin/env bash
# Runs the tests of an existing build several times while busy loops load
# every core, and lists each test that failed with how often it did. For a
# test that looks flaky: a test that fails here fails now and then on a busy
# CI machine too. Builds nothing.
#
#   scripts/stress-tests.sh [-b build-dir] [-n runs] [-l loops-per-core] [-j jobs] [-L label] [pattern]
#
#   -b  the build folder (default build/test-asan)
#   -n  how many runs (default 5)
#   -l  busy loops per core beside the tests (default 1; 0 for none)
#   -j  tests run side by side (default two per core, as the test command runs them)
#   -L  only tests with this CTest label (for example 'threaded|timing')
#   pattern  only tests whose name matches this regular expression (ctest -R)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/test-env.sh

build=build/test-asan runs=5 loops_per_core=1 jobs=$(($(nproc) * 2)) label="" pattern=""
while getopts "b:n:l:j:L:h" option; do
  case $option in
    b) build=$OPTARG ;;
    n) runs=$OPTARG ;;
    l) loops_per_core=$OPTARG ;;
    j) jobs=$OPTARG ;;
    L) label=$OPTARG ;;
    *) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] && pattern=$1
[ -f "$build/CTestTestfile.cmake" ] || { echo "$build holds no build with tests; build it first (see scripts/test-all.sh)." >&2; exit 2; }
# The same tests as the test command: a sanitizer build needs its cross-checks.
export KT_REQUIRE_CROSS_CHECKS=1

selection=()
[ -n "$label" ] && selection+=(-L "$label")
[ -n "$pattern" ] && selection+=(-R "$pattern")

loops=()
stop_loops() { [ ${#loops[@]} -eq 0 ] || kill "${loops[@]}" 2>/dev/null || true; }
trap stop_loops EXIT
for ((i = 0; i < $(nproc) * loops_per_core; i++)); do
  ( while :; do :; done ) &
  loops+=($!)
done
echo "$((${#loops[@]})) busy loops running; $runs runs of ${pattern:-every test}${label:+ labelled $label} in $build, $jobs side by side."

failures=$(mktemp)
trap 'stop_loops; rm -f "$failures"' EXIT
mkdir -p "$build/Testing"
failed=$build/Testing/Temporary/LastTestsFailed.log
for ((run = 1; run <= runs; run++)); do
  log=$build/Testing/stress-run-$run.log
  rm -f "$failed"
  start=$SECONDS
  if ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 60 "${selection[@]}" >"$log" 2>&1; then
    echo "run $run: every test passed ($((SECONDS - start)) s)"
  else
    # LastTestsFailed.log lists "<number>:<name>" for each failed test.
    if [ -s "$failed" ]; then
      cut -d: -f2- "$failed" >>"$failures"
      echo "run $run: $(wc -l <"$failed") failed ($((SECONDS - start)) s), output in $log"
    else
      echo "run $run: ctest failed without a failed test ($((SECONDS - start)) s), output in $log"
      echo "(ctest itself, run $run)" >>"$failures"
    fi
  fi
done

if [ -s "$failures" ]; then
  echo
  echo "Failed tests (failures in $runs runs):"
  sort "$failures" | uniq -c | sort -rn | awk '{ count=$1; $1=""; printf "  %s:%s\n", count, $0 }'
  exit 1
fi
echo "Every test passed in each of $runs runs."
