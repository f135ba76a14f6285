#!/usr/bin/env bash
# Starts a program in a virtual X display and takes a screenshot of the whole screen.
#   scripts/screenshot.sh OUT.png [--wait SECONDS] -- PROGRAM [ARGS...]
# The program is ended after the screenshot (also one that the command only launched, such as
# `gio launch LAUNCHER`). SCALE (e.g. 2) starts it at that device pixel ratio
# (QT_SCALE_FACTOR), as on a high-DPI screen.
set -euo pipefail
out=$1; shift
wait_s=3
if [ "${1:-}" = "--wait" ]; then wait_s=$2; shift 2; fi
[ "${1:-}" = "--" ] && shift
[ $# -gt 0 ] || { echo "použití: $0 VYSTUP.png [--wait S] -- PROGRAM [ARGUMENTY]" >&2; exit 2; }

display=:$((90 + RANDOM % 100))
# -noreset: the server stays up between clients (a program connecting right after another
# left would otherwise find no display)
screen=$(awk -v s="${SCALE:-1}" 'BEGIN { printf "%dx%d", 1280 * s, 900 * s }')
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
wm="" prog="" bus=""
# a runtime folder of its own: the program's single-copy lock lives there, and a copy started
# by someone else on this machine must not stop this one
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'kill "$prog" 2>/dev/null || true; [ -n "$wm" ] && kill "$wm" 2>/dev/null; kill "$xvfb" 2>/dev/null || true;
      [ -n "$bus" ] && kill "$bus" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
# a private session bus, so that Qt does not autolaunch a stray one for every start
if command -v dbus-daemon >/dev/null; then
  { read -r DBUS_SESSION_BUS_ADDRESS; read -r bus; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  export DBUS_SESSION_BUS_ADDRESS
fi
sleep 1
# a window manager, so that windows get their title bars as on a desktop
if command -v openbox >/dev/null; then DISPLAY=$display openbox >/dev/null 2>&1 & wm=$!; fi
sleep 0.5
if [ -n "${SCALE:-}" ]; then export QT_SCALE_FACTOR=$SCALE; fi
DISPLAY=$display QT_QPA_PLATFORM=xcb "$@" &
prog=$!
sleep "$wait_s"
DISPLAY=$display import -window root "$out"
# A program started through a launcher (gio launch) is not a child of this script: whatever
# owns a window on this private display was started here and is ended too.
if command -v xdotool >/dev/null; then
  for okno in $(DISPLAY=$display xdotool search --onlyvisible --name . 2>/dev/null); do
    p=$(DISPLAY=$display xdotool getwindowpid "$okno" 2>/dev/null) || continue
    [ "$p" != "$wm" ] && kill "$p" 2>/dev/null || true
  done
fi
echo "$out"
