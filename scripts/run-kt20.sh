#!/usr/bin/env bash
# Installs what is missing, builds, and starts KT20_KT30 with an emulated
# radio attached to a COM port number, so the programs can be tried without
# hardware. The emulator stops when KT20_KT30 ends.
set -euo pipefail
# The program runs in the folder the script was started from.
start_folder=$PWD
cd "$(dirname "$0")/.."
source scripts/lib/run-with-emulator.sh
start_with_emulator KT20_KT30 RadioEmulator radio

# Read Radio works at the first try: the emulated radio's number becomes
# KT20_KT30's port unless the user has chosen one already.
scripts/use-com-port.sh "$emulated_com" || echo "Choose COM$emulated_com under Program / Serial Port Settings." >&2

echo "To try Tools / Upgrade VOK Firmware: run $bin/HeadEmulator in another terminal, choose the COM number it" \
  "prints under Program / Serial Port Settings, and pick $bin/demo-head.mot."

# KT20_KT30 looks for Tools/Morflash under the folder it starts in, so it
# starts beside its build; its file dialogs open in the folder last used for
# each kind of file, or the home folder, wherever it starts.
start_folder=$bin
run_desktop_program KT20_KT30 "$@"
