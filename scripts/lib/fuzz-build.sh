# Sourced by the fuzz scripts: the libFuzzer build of the fuzz targets, the
# same for every script. Expects to run from the source root under
# `set -euo pipefail`.

# Configures <build folder> for clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, then builds <targets> (all fuzz targets when
# none are named). KT_FUZZ_BUILD_JOBS bounds the build's parallel jobs.
build_fuzz_targets() {
  local build=$1
  shift
  : "${CLANGXX:=$(command -v clang++ || true)}"
  if [[ -z "$CLANGXX" ]]; then
    echo "clang++ is needed (Debian: apt-get install clang)" >&2
    exit 2
  fi
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  # Warnings are not errors here: this build only looks for faults.
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$CLANGXX" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
    -DKT_SANITIZER=address -DKT_WITH_QT=OFF -DKT_WARNINGS_AS_ERRORS=OFF -DKT_FUZZ_ENGINE=libfuzzer >/dev/null
  local targets=(fuzz_targets)
  if [[ $# -gt 0 ]]; then targets=("$@"); fi
  cmake --build "$build" -j "${KT_FUZZ_BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"
}

# What a fuzz run needs around it: findings abort, and the targets that read
# from a path get a file in memory rather than on disk.
fuzz_environment() {
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  if [[ -z "${TMPDIR:-}" && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
}
