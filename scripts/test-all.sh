#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a plain build, an
# AddressSanitizer + UndefinedBehaviorSanitizer build, and a ThreadSanitizer
# build of the threaded tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

status=0
run_suite() {  # name, ctest args...
  local name=$1; shift
  echo "=== $name ==="
  ctest --test-dir "build/$name" --output-on-failure -j "$jobs" --timeout 300 "$@" || status=1
}

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$jobs"
run_suite release

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKT_SANITIZER=address >/dev/null
cmake --build build/asan -j "$jobs"
run_suite asan

cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT_SANITIZER=thread -DKT_WITH_QT=OFF >/dev/null
cmake --build build/tsan -j "$jobs"
run_suite tsan -L threaded

exit $status
