# Sourced by the run-* scripts: what trying a desktop program against an
# emulated device takes, the same for every such program. Expects to run from
# the source root under `set -euo pipefail`.

# Installs what is missing, makes sure there is a display, builds <program>
# and <emulator>, and starts the emulator, which is stopped when the script
# ends. Waits for its "Emulated <device> on COM<n>" line and leaves n in
# $emulated_com and the folder of the built programs in $bin.
start_with_emulator() {
  local program=$1 emulator_program=$2 device=$3
  scripts/install-deps.sh

  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "$program is a desktop program and no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Run this from a desktop session, or under a virtual display: xvfb-run -a $0" >&2
    exit 1
  fi

  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build/release --target "$program" "$emulator_program"

  bin=$PWD/build/release/bin
  emulator_log=$(mktemp)
  program_errors=$(mktemp)
  "$bin/$emulator_program" >"$emulator_log" 2>&1 &
  emulator=$!
  trap 'kill $emulator 2>/dev/null || true; wait $emulator 2>/dev/null || true; rm -f "$emulator_log" "$program_errors"' EXIT

  # The emulator prints the COM number it took once its port is ready.
  local ready="^Emulated $device on COM"
  for _ in $(seq 50); do
    grep -q "$ready" "$emulator_log" && break
    kill -0 $emulator 2>/dev/null || break
    sleep 0.1
  done
  cat "$emulator_log"
  grep -q "$ready" "$emulator_log" || { echo "The emulated $device did not start." >&2; exit 1; }
  emulated_com=$(sed -n "s/^Emulated $device on COM\([0-9]*\).*/\1/p" "$emulator_log")
}

# Runs <program> from $bin with the given arguments, in $start_folder (the
# folder the user started the script in), and ends the script with its exit
# status.
run_desktop_program() {
  local program=$1
  shift
  # Its error output is shown and kept, standard output goes straight through.
  cd "$start_folder"
  exec 3>&1
  set +e
  "$bin/$program" "$@" 2>&1 >&3 3>&- | tee "$program_errors" >&2
  local status=${PIPESTATUS[0]}
  set -e
  # A DISPLAY that leads nowhere (a stale setting, a closed X forwarding) makes
  # Qt give up with an abort and a hint to reinstall; say what is wrong instead.
  if [ $status -ne 0 ] && grep -q "could not connect to display\|no Qt platform plugin could be initialized" "$program_errors"; then
    echo "$program could not open its window: the display \"${DISPLAY:-${WAYLAND_DISPLAY:-}}\" cannot be reached." >&2
    echo "Run this from a desktop session, or under a virtual display: xvfb-run -a $0" >&2
    status=1
  fi
  exit $status
}
