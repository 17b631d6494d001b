#!/usr/bin/env bash
# Runs the tests of an existing build several times while busy loops load
# every core, and lists each test that failed with how often it did. For a
# test that looks flaky: a test that fails here fails now and then on a busy
# CI machine too. Builds nothing.
#
#   scripts/stress-tests.sh [-b build-dir] [-n runs] [-l loops-per-core] [-j jobs] [-c cores [-s]] [-L label] [pattern]
#
#   -b  the build folder (default build/test-asan)
#   -n  how many runs (default 5)
#   -l  busy loops per core beside the tests (default 1; 0 for none)
#   -j  tests run side by side (default two per core, as the test command runs them)
#   -c  run the tests on these cores only (a taskset list, e.g. 0,1), as on a
#       two-core CI machine; the busy loops then load every other core
#   -s  with -c, the busy loops load the tests' own cores as well, as on a CI
#       machine whose cores other work shares
#   -L  only tests with this CTest label (for example 'threaded|timing')
#   pattern  only tests whose name matches this regular expression (ctest -R)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/test-env.sh

build=build/test-asan runs=5 loops_per_core=1 jobs="" cores="" shared="" label="" pattern=""
while getopts "b:n:l:j:c:sL:h" option; do
  case $option in
    b) build=$OPTARG ;;
    n) runs=$OPTARG ;;
    l) loops_per_core=$OPTARG ;;
    j) jobs=$OPTARG ;;
    c) cores=$OPTARG ;;
    s) shared=1 ;;
    L) label=$OPTARG ;;
    *) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ -z "$shared" ] || [ -n "$cores" ] || { echo "-s goes with -c: without it the busy loops load every core already" >&2; exit 2; }
[ $# -gt 0 ] && pattern=$1
[ -f "$build/CTestTestfile.cmake" ] || { echo "$build holds no build with tests; build it first (see scripts/test-all.sh)." >&2; exit 2; }
# The same tests as the test command: a sanitizer build needs its cross-checks.
export KT_REQUIRE_CROSS_CHECKS=1

selection=()
[ -n "$label" ] && selection+=(-L "$label")
[ -n "$pattern" ] && selection+=(-R "$pattern")

# The cores the tests run on, and the cores the busy loops load: all of
# them, or with -c every core but the tests' own (with -s, theirs too).
pin=()
loop_cores=()
if [ -n "$cores" ]; then
  command -v taskset >/dev/null || { echo "-c needs taskset (util-linux)" >&2; exit 2; }
  pin=(taskset -c "$cores")
  test_cores=$("${pin[@]}" nproc)
  mine=" $("${pin[@]}" sh -c 'grep Cpus_allowed_list /proc/self/status' | cut -f2 | tr ',' ' ' |
    awk '{ for (i = 1; i <= NF; i++) { n = split($i, r, "-"); if (n == 1) r[2] = r[1]; for (c = r[1]; c <= r[2]; c++) printf "%d ", c } }')"
  for ((c = 0; c < $(nproc --all); c++)); do
    [[ -z "$shared" && "$mine" == *" $c "* ]] || loop_cores+=("$c")
  done
else
  test_cores=$(nproc)
  for ((c = 0; c < $(nproc); c++)); do loop_cores+=(""); done
fi
[ -n "$jobs" ] || jobs=$((test_cores * 2))

loops=()
stop_loops() { [ ${#loops[@]} -eq 0 ] || kill "${loops[@]}" 2>/dev/null || true; }
trap stop_loops EXIT
for core in "${loop_cores[@]}"; do
  for ((i = 0; i < loops_per_core; i++)); do
    if [ -n "$core" ]; then
      taskset -c "$core" bash -c 'while :; do :; done' &
    else
      ( while :; do :; done ) &
    fi
    loops+=($!)
  done
done
echo "$((${#loops[@]})) busy loops running${shared:+ (on the test cores too)}; $runs runs of ${pattern:-every test}${label:+ labelled $label} in $build, $jobs side by side${cores:+ on cores $cores}."

failures=$(mktemp)
trap 'stop_loops; rm -f "$failures"' EXIT
mkdir -p "$build/Testing"
failed=$build/Testing/Temporary/LastTestsFailed.log
for ((run = 1; run <= runs; run++)); do
  log=$build/Testing/stress-run-$run.log
  rm -f "$failed"
  start=$SECONDS
  if "${pin[@]}" ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 60 "${selection[@]}" >"$log" 2>&1; then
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
