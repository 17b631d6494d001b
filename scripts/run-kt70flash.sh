#!/usr/bin/env bash
# Installs what is missing, builds, and starts KT70Flash with an emulated
# radio attached to a COM port number, so the programs can be tried without
# hardware. The emulator stops when KT70Flash ends.
set -euo pipefail
# The program runs in the folder the script was started from.
start_folder=$PWD
cd "$(dirname "$0")/.."
source scripts/lib/run-with-emulator.sh
start_with_emulator KT70Flash Kt70Emulator KT70

# A release file to try: a demo controller image the emulator takes as it is.
# A release of an earlier build may lack what this one's emulator answers,
# so the demo is written afresh each time.
release=${KT70_RELEASE:-$PWD/build/release/demo-kt70.zeb}
[ -n "${KT70_RELEASE:-}" ] || "$bin/Kt70Emulator" --release "$release"
echo "Choose $release after Start."
run_desktop_program KT70Flash "/c$emulated_com" "$@"
