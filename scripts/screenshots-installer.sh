#!/usr/bin/env bash
# The installer's window on a virtual display, driven with the keyboard alone (xdotool), as a
# district office would use it. PNG screenshots go to out/screenshots/installer/:
#   demo-*   the demo kit: disk, round, precinct panel with the demo hint, a wrong
#            municipality and its message, the filled panel,
#            "Konec instalace", the installed launcher started as a desktop starts it
#            (VUVidurE), a second run that skips the disk panel, and the uninstaller that
#            removes the demo precinct again;
#   log-*    a kit in log mode: the wide window with the log, the folder dialog, the test panel;
#   pm-*     a take-over point kit: the panel, the station looked up, the password typed
#            twice, and the partial installation proposed on the next run;
#   odebrat-* a full kit with two precincts: the uninstaller's list, one removed, then all.
# Every installation gets its own made-up home, desktop and applications folder, so no real
# desktop is touched. Needs a build (scripts/run.sh or cmake --build build).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${BUILD:-build}" && pwd)
out=$root/out/screenshots/installer
rm -rf "$out"
mkdir -p "$out"
tmp=$(mktemp -d)

pids=()
uklid() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap uklid EXIT

cmake --build "$build" --target sada_demo vxsada ZOdozav VUVidurE vxpecet >/dev/null

# ---- Virtual display, private session bus, window manager ----
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$tmp/displej" 2>/dev/null &
pids+=($!)
for _ in $(seq 1 50); do [ -s "$tmp/displej" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$tmp/displej")
{ read -r bus_adresa; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=$bus_adresa
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
unset QT_QPA_PLATFORM

# ---- Helpers ----

# A made-up user: home, desktop and applications folder under $tmp/NAME.
uzivatel() {
  local u=$tmp/$1
  mkdir -p "$u/domov/Plocha" "$u/domov/.config" "$u/domov/.local/share"
  export HOME=$u/domov XDG_CONFIG_HOME=$u/domov/.config XDG_DATA_HOME=$u/domov/.local/share \
    XDG_DESKTOP_DIR=$u/domov/Plocha
}

# Starts a program in the background and notes its process.
spust() {
  "$@" >/dev/null 2>&1 &
  posledni=$!
  pids+=("$posledni")
}

# Waits for a visible window whose title is exactly $1; prints its id.
okno() {
  local id
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "Okno „$1“ se neobjevilo" >&2
  return 1
}

# Screenshot of the window $2 (with its frame) as $1.png.
snimek() {
  sleep 0.6
  import -frame -window "$2" "$out/$1.png"
  echo "$out/$1.png"
}

klavesy() { xdotool key --delay 120 "$@"; sleep 0.4; }
pis() { xdotool type --delay 80 "$1"; sleep 0.3; }

# Waits until the process $1 has ended.
skonci() {
  for _ in $(seq 1 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  echo "Proces $1 neskončil" >&2
  return 1
}

titul="Volba prezidenta republiky"
sada_z() {  # DIR [vxsada options]: a kit from the built programs and the demo code lists
  local cil=$1; shift
  "$build/installer/vxsada/vxsada" --cil "$cil" --instalator "$build/installer/zodozav/ZOdozav" \
    --klice data/KLICE.INI --ciselniky data/demo "$@" >/dev/null
}

# ---- The demo kit, with the keyboard alone ----
uzivatel demo
cp -r "$build/sada-demo" "$tmp/sada-demo"
spust "$tmp/sada-demo/ZOdozav"
zodozav=$posledni
w=$(okno "$titul")
snimek demo-1-disk "$w"
klavesy Return
snimek demo-2-kolo "$w"
klavesy Return
snimek demo-3-okrsek "$w"
pis 123; klavesy Return
snimek demo-3-chybna-obec "$(okno ZOdozav)"
klavesy Return  # the message goes, the municipality field has the focus again
pis 999999; klavesy Return
pis 999; klavesy Return
snimek demo-4-okrsek-vyplneny "$w"
klavesy Return
snimek demo-5-konec "$(okno ZOdozav)"
klavesy Return
skonci "$zodozav"

odkaz=$(ls "$XDG_DESKTOP_DIR"/*.desktop)
desktop-file-validate "$odkaz"
(cd "$HOME" && gio launch "$odkaz")
v=$(okno "Volba prezidenta republiky - pořízení dat okrskovými volebními komisemi")
snimek demo-6-vuvidure "$v"
kill "$(xdotool getwindowpid "$v")"

spust "$tmp/sada-demo/ZOdozav"
zodozav=$posledni
w=$(okno "$titul")
snimek demo-7-druhy-beh-kolo "$w"
kill "$zodozav"

davor=$(sed -n 's/^Path=//p' "$XDG_DATA_HOME/applications/Davor2023/Odebrat2023.desktop")
spust "$davor/Odebrat2023.EXE"
odebrat=$posledni
w=$(okno Davor)
klavesy space
snimek demo-8-odebrat "$w"
klavesy Tab Tab Return
snimek demo-9-odebrano "$(okno Odebrat2023.EXE)"
klavesy Return
skonci "$odebrat"
[ ! -e "$davor/VUVidurE.K1" ] || { echo "Demo okrsek nebyl odebrán" >&2; exit 1; }

# ---- Log mode ----
uzivatel log
sada_z "$tmp/sada-log" --program "$build/commission/shell/VUVidurE" --program "$build/tools/vxpecet/vxpecet" --demo --log
spust "$tmp/sada-log/ZOdozav"
zodozav=$posledni
w=$(okno "$titul")
snimek log-1-disk "$w"
klavesy shift+Tab Return
snimek log-2-dialog-adresare "$(okno "Změnit adresář")"
klavesy Escape
klavesy Return
snimek log-3-kolo "$w"
klavesy Return
pis 999999; klavesy Return
pis 999; klavesy Return Return
klavesy Return  # "Konec instalace"
snimek log-4-test "$w"
pis 3; klavesy Return
pis prvni; klavesy Return
pis druhy; klavesy Return
pis treti; klavesy Return
pis ctvrty; klavesy Return Return
snimek log-5-test-zapsano "$w"
kill "$zodozav"

# ---- Take-over point ----
uzivatel pm
printf '#!/bin/sh\nexit 0\n' >"$tmp/VXdevod"
chmod +x "$tmp/VXdevod"
sada_z "$tmp/sada-pm" --program "$tmp/VXdevod" --pm 004
spust "$tmp/sada-pm/ZOdozav"
zodozav=$posledni
w=$(okno "$titul")
klavesy Return Return
snimek pm-1-panel "$w"
pis 7; klavesy Return
snimek pm-2-stanice "$w"
pis tajneheslo; klavesy Return
pis tajneheslo; klavesy Return
pis Novak; klavesy Return
snimek pm-3-vyplneny "$w"
klavesy Return
snimek pm-4-konec "$(okno ZOdozav)"
klavesy Return
skonci "$zodozav"
spust "$tmp/sada-pm/ZOdozav"
zodozav=$posledni
w=$(okno "$titul")
klavesy Return
snimek pm-5-castecna "$w"
kill "$zodozav"

# ---- Uninstaller with two precincts ----
uzivatel dva
sada_z "$tmp/sada-plna" --program "$build/commission/shell/VUVidurE" --program "$build/tools/vxpecet/vxpecet"
"$tmp/sada-plna/ZOdozav" --adresar "$tmp/dva/Davor" --kolo 1 --obec 500025 --okrsek 1 2>/dev/null
"$tmp/sada-plna/ZOdozav" --kolo 1 --obec 500025 --okrsek 2 2>/dev/null
spust "$tmp/dva/Davor/Odebrat2023.EXE"
odebrat=$posledni
w=$(okno Davor)
snimek odebrat-1-seznam "$w"
klavesy space Tab Tab Return
snimek odebrat-2-jeden-odebran "$w"
klavesy Tab space Tab Return
snimek odebrat-3-konec "$(okno Odebrat2023.EXE)"
klavesy Return
skonci "$odebrat"

ls "$out"
