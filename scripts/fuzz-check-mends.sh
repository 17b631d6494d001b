#!/usr/bin/env bash
# Checks that each fuzz target would find the fault it was written against:
# for every target with a patch in fuzz/mends/<target>.patch (one mended
# fault put back), applies the patch, builds the target with libFuzzer, runs
# it from its corpus for a bounded time, and says whether it found the
# fault and after how many runs. The tree is restored after each target,
# also when the script is stopped.
#
#   scripts/fuzz-check-mends.sh [-t <seconds>] [target...]
#
# -t: how long each target may search (default 60). Without targets, every
# patch is tried. The build goes to build/fuzz-mends (KT_FUZZ_BUILD names
# another), so that long runs in build/fuzz go on meanwhile; the logs are
# <build>/mends/<target>.log. The patched sources are the tree's own: run
# no other build from this tree while the script runs. Exits 1 when a
# target did not find its fault.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
while getopts "t:" option; do
  case $option in
    t) seconds=$OPTARG ;;
    *) echo "usage: $0 [-t seconds] [target...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if [[ $# -eq 0 ]]; then
  set -- $(cd fuzz/mends && ls ./*.patch | sed 's|^\./||; s|\.patch$||')
fi

source scripts/lib/fuzz-build.sh
build=${KT_FUZZ_BUILD:-build/fuzz-mends}

# A patch is only put on files without changes of their own, so that
# restoring them cannot lose work.
for target in "$@"; do
  patch=fuzz/mends/$target.patch
  if [[ ! -f "$patch" ]]; then
    echo "no patch $patch" >&2
    exit 2
  fi
  files=$(git apply --numstat "$patch" | cut -f3)
  if ! git diff --quiet HEAD -- $files; then
    echo "$target: $files has changes of its own; commit or stash them first" >&2
    exit 2
  fi
done

applied=""
restore() {
  if [[ -n "$applied" ]]; then
    git apply -R "$applied" || git checkout -- $(git apply --numstat "$applied" | cut -f3)
    applied=""
  fi
}
trap restore EXIT
trap 'exit 130' INT TERM

fuzz_environment
mkdir -p "$build/mends"
status=0
for target in "$@"; do
  patch=fuzz/mends/$target.patch
  log=$build/mends/$target.log
  git apply "$patch"
  applied=$patch
  if ! build_fuzz_targets "$build" "fuzz_$target" >"$log.build" 2>&1; then
    restore
    echo "$target: the patched tree does not build, see $log.build"
    status=1
    continue
  fi
  restore

  # The corpus is read, never written: what the search finds goes to a
  # folder of its own, emptied for every check.
  found=$build/mends/found-$target
  rm -rf "$found" && mkdir -p "$found"
  if "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$build/mends/$target-" "$found" "fuzz/corpus/$target" >"$log" 2>&1; then
    echo "$target: NOT FOUND in $seconds s ($(grep -o 'number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs)"
    status=1
  else
    # The corpus inputs are run first, one each; a fault found among them
    # names the input being run.
    runs=$(grep -o 'number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    what=$(grep -m1 -o 'broken promise.*\|ERROR: AddressSanitizer: [a-z-]*\|runtime error: .*' "$log" || true)
    echo "$target: found after ${runs:-?} runs: ${what:-see $log}"
  fi
done
exit $status
