#!/usr/bin/env bash
# Lays out every C++ file of the tree as .clang-format says.
#   scripts/format.sh          rewrites the files that differ
#   scripts/format.sh --check  only lists them, and fails if there are any
# The check is one of the tests; without clang-format it is skipped (exit 77)
# unless KT_REQUIRE_CROSS_CHECKS=1 asks for every tool.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed" >&2
  [[ "${KT_REQUIRE_CROSS_CHECKS:-0}" == 1 ]] && exit 1
  exit 77
fi

mapfile -d '' files < <(find src tests bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [[ "${1:-}" != --check ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi

# One clang-format for all files: it names each file that differs in its
# diagnostics ("<file>:<line>:<column>: error: code should be clang-formatted").
mapfile -t differ < <(printf '%s\0' "${files[@]}" | xargs -0 clang-format --dry-run -Werror 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if ((${#differ[@]})); then
  echo "Not laid out as .clang-format says (mend with scripts/format.sh):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
echo "${#files[@]} files laid out as .clang-format says"
