#!/usr/bin/env bash
# Makes COM<n> the serial port KT20_KT30 uses, unless its user has chosen a
# port already: a first try-out then reaches the emulated radio at once,
# while a port someone set up for a real cable is left alone (the script
# then says which number to choose for the emulated radio instead).
#
#   scripts/use-com-port.sh <n>
#
# KT20_KT30 keeps the port as ComPort in its settings file,
# <config>/Zyl/KT70.conf, <config> being $XDG_CONFIG_HOME (when it is an
# absolute path) or ~/.config.
set -euo pipefail

port=${1:-}
if ! [[ $port =~ ^[1-9][0-9]*$ ]] || [ "$port" -gt 256 ]; then
  echo "usage: $0 <COM number 1..256>" >&2
  exit 2
fi

config=${XDG_CONFIG_HOME:-}
[[ $config == /* ]] || config=$HOME/.config
settings=$config/Zyl/KT70.conf

configured=$(sed -n 's/^ComPort=//p' "$settings" 2>/dev/null | head -n 1 || true)
if [ -n "$configured" ]; then
  if [ "$configured" = "$port" ]; then
    echo "KT20_KT30 is set to COM$port, the emulated radio."
  else
    echo "KT20_KT30 is set to COM$configured; to reach the emulated radio, choose COM$port under" \
      "Program / Serial Port Settings."
  fi
  exit 0
fi

mkdir -p "$(dirname "$settings")"
if [ -f "$settings" ] && grep -q '^\[General\]$' "$settings"; then
  sed -i "/^\[General\]\$/a ComPort=$port" "$settings"
else
  # Settings of the program's own come in [General], which leads the file.
  new=$(mktemp "$settings.XXXXXX")
  {
    printf '[General]\nComPort=%s\n' "$port"
    if [ -f "$settings" ]; then
      printf '\n'
      cat "$settings"
    fi
  } >"$new"
  mv "$new" "$settings"
fi
echo "KT20_KT30 will use COM$port, the emulated radio."
