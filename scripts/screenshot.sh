#!/usr/bin/env bash
# Starts a program in a virtual X display and takes a screenshot of the whole screen.
#   scripts/screenshot.sh OUT.png [--wait SECONDS] -- PROGRAM [ARGS...]
# The program is ended after the screenshot.
set -euo pipefail
out=$1; shift
wait_s=3
if [ "${1:-}" = "--wait" ]; then wait_s=$2; shift 2; fi
[ "${1:-}" = "--" ] && shift
[ $# -gt 0 ] || { echo "použití: $0 VYSTUP.png [--wait S] -- PROGRAM [ARGUMENTY]" >&2; exit 2; }

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
wm=""
bus=""
prog=""
# A private session bus, so that Qt does not autolaunch a stray one that outlives the program.
if command -v dbus-daemon >/dev/null; then
  read -r bus_addr bus < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
  export DBUS_SESSION_BUS_ADDRESS=$bus_addr
fi
trap '[ -n "$prog" ] && kill "$prog" 2>/dev/null; [ -n "$wm" ] && kill "$wm" 2>/dev/null; [ -n "$bus" ] && kill "$bus" 2>/dev/null; kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
# a window manager, so that windows get their title bars as on a desktop
if command -v openbox >/dev/null; then DISPLAY=$display openbox >/dev/null 2>&1 & wm=$!; fi
sleep 0.5
DISPLAY=$display QT_QPA_PLATFORM=xcb "$@" &
prog=$!
sleep "$wait_s"
DISPLAY=$display import -window root "$out"
echo "$out"
