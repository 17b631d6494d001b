#!/usr/bin/env bash
# Writes one PNG per window, page and dialog of KT20_KT30 and KT70Flash into
# <folder>, named by program, window and page, so every screen can be
# reviewed at a glance. The windows are drawn offscreen by the layout test
# (tests/project/window_layout_test.cpp), which also reports what it finds
# wrong with them.
#
#     scripts/window-gallery.sh <folder>
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 <folder>" >&2
  exit 2
fi
mkdir -p "$1"
folder=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release --target window_layout_test

# A fault the test reports is printed, but the pictures are written anyway.
status=0
KT_WINDOW_GALLERY="$folder" QT_QPA_PLATFORM=offscreen build/release/bin/window_layout_test || status=$?
count=$(find "$folder" -maxdepth 1 -name '*.png' | wc -l)
echo "$count pictures in $folder"
[ $status -eq 0 ] || echo "The layout test found faults (above)." >&2
exit $status
