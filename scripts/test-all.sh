#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: every test in an
# AddressSanitizer + UndefinedBehaviorSanitizer build, and the threaded tests
# again in a ThreadSanitizer build. (A third, unsanitized build would add a
# whole compile of the tree for no check the sanitized ones miss, and the run
# must stay within half an hour on a two-core machine.)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
source scripts/lib/test-env.sh
# The tools were installed above: a cross-check that cannot run fails.
export KT_REQUIRE_CROSS_CHECKS=1

# Most tests wait on pseudo-terminals and timers rather than compute, so
# they run two to a core.
test_jobs=$((jobs * 2))
# Let ccache share objects between checkouts in different folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

status=0
run_suite() {  # build folder, ctest args...
  local dir=$1; shift
  echo "=== $dir ==="
  ctest --test-dir "$dir" --output-on-failure -j "$test_jobs" --timeout 60 "$@" || status=1
}

# Build flags chosen for build speed: the tree is compiled twice.
cmake -S . -B build/test-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
  -DKT_SANITIZER=address -DKT_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/test-asan -j "$jobs"
run_suite build/test-asan

cmake -S . -B build/test-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DKT_SANITIZER=thread -DKT_WITH_QT=OFF -DKT_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/test-tsan -j "$jobs"
# The threaded programs' cases that bound a time carry the label `timing`.
run_suite build/test-tsan -L 'threaded|timing'

exit $status
