#!/usr/bin/env bash
# Every window of both programs as a screen reader meets it (AT-SPI, scripts/pristupnost.py), on
# a virtual display with a session bus and the accessibility bus (scripts/displej.sh, as the
# election evening has them), driven with the keyboard alone (xdotool):
#   ZOdozav: the wizard's disk, round and precinct panels of the demo kit, its messages (a wrong
#   municipality, the end of the installation), the take-over point's panel, the test panel of
#   the log mode, the uninstaller;
#   VUVidurE from the installed launcher: the date dialog, the main window, the entry window's
#   pages I to III with the message leaving page II raises and the close question, the preview
#   with the protocol of checks, the end question;
#   single windows shown by vxgalerie: the message dialog in its three styles, About, the
#   copies dialog, the export dialog (two sticks labelled alike) and the export-information
#   window.
# For each window it prints a table of its controls (role, name, the label tied to it, whether
# the keyboard reaches it, the place in the order of Tab and Shift+Tab where walking it does not
# change what the window holds) into out/pristupnost/tabulky.txt (OUT=folder elsewhere) and on
# standard output, and fails when a control that takes the keyboard has no name or no role, or
# is reached by no key. About a minute; ctest runs it as the test "pristupnost". BUILD names the
# build (default build); with VX_BEZ_SESTAVENI=1 it builds nothing itself.
set -Eeuo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${BUILD:-build}" && pwd)
out=${OUT:-$root/out/pristupnost}
py=$root/scripts/pristupnost.py
export PATH="$PATH:/usr/sbin:/sbin"
zacatek=$SECONDS

tmp=$(mktemp -d /tmp/vx-pristupnost.XXXXXX)
pids=()
bus_pid=""
uklid() {
  local i
  trap - ERR
  set +e
  for p in $(jobs -p); do kill "$p" 2>/dev/null; done
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  sleep 0.2
  rm -rf "$tmp"
}
trap uklid EXIT
selhani() {
  trap - ERR
  echo "PŘÍSTUPNOST SELHALA: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$out/chyba.png" 2>/dev/null && echo "Snímek obrazovky: $out/chyba.png" >&2
  exit 1
}
trap 'selhani "příkaz „$BASH_COMMAND“ skončil chybou (řádek $LINENO)"' ERR

rm -rf "$out"
mkdir -p "$out"
for n in Xvfb openbox xdotool dbus-daemon gio /usr/libexec/at-spi-bus-launcher; do
  command -v "$n" >/dev/null || selhani "chybí program $n; spusťte scripts/setup.sh"
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  selhani "chybí čtení oken přes AT-SPI (balíky python3-gi, gir1.2-atspi-2.0); spusťte scripts/setup.sh"
if [ "${VX_BEZ_SESTAVENI:-}" != 1 ]; then
  cmake --build "$build" --target ZOdozav VUVidurE vxpecet vxsada vxgalerie >/dev/null
fi
for p in installer/zodozav/ZOdozav commission/shell/VUVidurE tools/vxpecet/vxpecet installer/vxsada/vxsada \
  tools/galerie/vxgalerie; do
  [ -x "$build/$p" ] || selhani "chybí $build/$p; sestavte projekt (cmake --build $build)"
done

# A made-up user for each installation: home, desktop, applications, runtime folder.
uzivatel() {
  local u=$tmp/$1
  mkdir -p "$u/domov/Plocha" "$u/domov/.config" "$u/domov/.local/share" "$u/run"
  chmod 700 "$u/run"
  export HOME=$u/domov XDG_CONFIG_HOME=$u/domov/.config XDG_DATA_HOME=$u/domov/.local/share \
    XDG_DESKTOP_DIR=$u/domov/Plocha XDG_RUNTIME_DIR=$u/run
}
sada() {  # DIR [vxsada options]: a kit from the built programs and the demo code lists
  local cil=$1; shift
  "$build/installer/vxsada/vxsada" --cil "$cil" --instalator "$build/installer/zodozav/ZOdozav" \
    --klice data/KLICE.INI --ciselniky data/demo --napoveda commission/shell/napoveda "$@" >/dev/null
}
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$tmp/zadna-systemova-sbernice
unset PRINTER LPDEST QT_SCALE_FACTOR
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8

source "$root/scripts/displej.sh"
displej_s_pristupnosti "$tmp"

oken=0
chybnych=0
# The table of the active window titled $1 (further options to pristupnost.py); a window with a
# nameless control is counted, one that does not come stops the audit.
okno() {
  local rc=0
  oken=$((oken + 1))
  /usr/bin/python3 "$py" okno "$@" >"$tmp/tabulka" || rc=$?
  cat "$tmp/tabulka" | tee -a "$out/tabulky.txt"
  echo | tee -a "$out/tabulky.txt"
  [ "$rc" -eq 2 ] && selhani "okno „$1“ nepřišlo"
  [ "$rc" -eq 0 ] || chybnych=$((chybnych + 1))
}
klavesy() { xdotool key --delay 80 "$@"; sleep 0.3; }
pis() { xdotool type --delay 20 -- "$1"; }
spust() {  # a program in the background, ended with the audit
  "$@" >/dev/null 2>&1 &
  posledni=$!
  pids+=("$posledni")
}
konec() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

titul_instalatoru="Volba prezidenta republiky"

# ---- ZOdozav: the demo kit's wizard, its messages, the uninstaller ----
uzivatel demo
sada "$tmp/sada-demo" --program "$build/commission/shell/VUVidurE" --program "$build/tools/vxpecet/vxpecet" --demo
spust "$tmp/sada-demo/ZOdozav"
zodozav=$posledni
okno "$titul_instalatoru" --cekej 20 --tab         # disk and folder (its rules keep the wizard here)
klavesy Return                                      # "Pokračovat"
sleep 0.3
okno "$titul_instalatoru"                           # the round: leaving its field moves on
klavesy Return
sleep 0.3
okno "$titul_instalatoru"                           # the precinct
pis 123456; klavesy Return
okno ZOdozav                                        # "Chybně zadané číslo obce"
klavesy Return
pis 999999; klavesy Return
pis 999; klavesy Return
okno "$titul_instalatoru"                           # the precinct, "Instalovat" shown
klavesy Return
okno ZOdozav --cekej 60                             # "Konec instalace"
klavesy Return
konec "$zodozav"
davor=$(sed -n 's/^Path=//p' "$XDG_DATA_HOME/applications/Davor2023/Odebrat2023.desktop")
odkaz=$(ls "$XDG_DESKTOP_DIR"/*.desktop)

# ---- VUVidurE from the launcher ----
(cd / && gio launch "$odkaz" 2>"$tmp/vuvidure.log")
okno Informace --cekej 20 --tab
klavesy Return
titul_programu="Volba prezidenta republiky - pořízení dat okrskovými volebními komisemi"
okno "$titul_programu" --tab
program_pid=$(xdotool search --name "^${titul_programu}\$" getwindowpid 2>/dev/null | head -n1 || true)
klavesy F2
titul_vstupu="Vstup dat za okrsek - $titul_programu"
okno "$titul_vstupu" --tab                          # page I
klavesy Next
okno "$titul_vstupu" --tab                          # page II: leaving its first field with 0 ends the walk
sleep 0.5
if [ "$(xdotool getactivewindow getwindowname)" = "Pořízení dat" ]; then
  okno "Pořízení dat" --tab                         # the message about 0 persons in the lists
  klavesy alt+p alt+i
fi
klavesy Next
okno "$titul_vstupu" --tab                          # page II continued
klavesy Next
okno "$titul_vstupu" --tab                          # page III
klavesy Escape
okno "Vstup dat za okrsek"                          # the close question
klavesy alt+a
sleep 0.5
klavesy F3
okno Preview --cekej 20 --tab                       # the protocol of checks
klavesy Escape
sleep 0.5
klavesy alt+F4
okno "Ukončení programu" --tab
klavesy Return
sleep 0.5
program_pid=""

spust "$davor/Odebrat2023.EXE"
odebrat=$posledni
okno Davor --cekej 20 --tab                         # the uninstaller with the demo precinct
konec "$odebrat"

# ---- ZOdozav: a take-over point's panel, the test panel of the log mode ----
uzivatel pm
printf '#!/bin/sh\nexit 0\n' >"$tmp/VXdevod"
chmod +x "$tmp/VXdevod"
sada "$tmp/sada-pm" --program "$tmp/VXdevod" --pm 004
spust "$tmp/sada-pm/ZOdozav"
zodozav=$posledni
okno "$titul_instalatoru" --cekej 20
klavesy Return Return
okno "$titul_instalatoru"                           # the take-over point
konec "$zodozav"

uzivatel log
sada "$tmp/sada-log" --program "$build/commission/shell/VUVidurE" --program "$build/tools/vxpecet/vxpecet" --demo --log
spust "$tmp/sada-log/ZOdozav"
zodozav=$posledni
okno "$titul_instalatoru" --cekej 20
klavesy Return Return
pis 999999; klavesy Return
pis 999; klavesy Return Return
okno ZOdozav --cekej 60                             # "Konec instalace"
klavesy Return
okno "$titul_instalatoru" --tab                     # the test panel
konec "$zodozav"

# ---- Single windows of VUVidurE ----
galerie() {  # MODE TITLE
  spust "$build/tools/galerie/vxgalerie" "$1"
  okno "$2" --cekej 20 --tab
  konec "$posledni"
}
galerie hlaska-chyba "Pořízení dat"
galerie hlaska-propustitelna "Pořízení dat"
galerie hlaska-upozorneni "Pořízení dat"
galerie oprogramu "O programu"
galerie kopie "Tisk zápisu"
galerie export "Export dat"
galerie infoe-usb "Export dat a tisk zápisu"

echo "Přístupnost: $oken oken za $((SECONDS - zacatek)) s, $chybnych s chybou; tabulky jsou v $out/tabulky.txt"
[ "$chybnych" -eq 0 ] || selhani "$chybnych oken má ovládací prvek bez jména, bez role nebo mimo pořadí klávesnice"
