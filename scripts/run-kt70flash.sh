#!/usr/bin/env bash
# Installs what is missing, builds, and starts KT70Flash with an emulated
# radio attached to a COM port number, so the programs can be tried without
# hardware. The emulator stops when KT70Flash ends.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "KT70Flash is a desktop program and no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run this from a desktop session, or under a virtual display: xvfb-run -a $0" >&2
  exit 1
fi

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release --target KT70Flash Kt70Emulator

bin=$PWD/build/release/bin
log=$(mktemp)
errors=$(mktemp)
"$bin/Kt70Emulator" >"$log" 2>&1 &
emulator=$!
trap 'kill $emulator 2>/dev/null || true; wait $emulator 2>/dev/null || true; rm -f "$log" "$errors"' EXIT

# The emulator prints the COM number it took once its port is ready.
for _ in $(seq 50); do
  grep -q "^Emulated KT70 on COM" "$log" && break
  kill -0 $emulator 2>/dev/null || break
  sleep 0.1
done
cat "$log"
grep -q "^Emulated KT70 on COM" "$log" || { echo "The emulated KT70 did not start." >&2; exit 1; }

com=$(sed -n 's/^Emulated KT70 on COM\([0-9]*\).*/\1/p' "$log")
# A release file to try: a demo controller image the emulator takes as it is.
release=${KT70_RELEASE:-$PWD/build/release/demo-kt70.zeb}
[ -f "$release" ] || "$bin/Kt70Emulator" --release "$release"
echo "Choose $release after Start."
cd "$bin"
# Its error output is shown and kept, standard output goes straight through.
exec 3>&1
set +e
./KT70Flash "/c$com" "$@" 2>&1 >&3 3>&- | tee "$errors" >&2
status=${PIPESTATUS[0]}
set -e
# A DISPLAY that leads nowhere (a stale setting, a closed X forwarding) makes
# Qt give up with an abort and a hint to reinstall; say what is wrong instead.
if [ $status -ne 0 ] && grep -q "could not connect to display\|no Qt platform plugin could be initialized" "$errors"; then
  echo "KT70Flash could not open its window: the display \"${DISPLAY:-${WAYLAND_DISPLAY:-}}\" cannot be reached." >&2
  echo "Run this from a desktop session, or under a virtual display: xvfb-run -a $0" >&2
  status=1
fi
exit $status
