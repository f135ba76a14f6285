#!/usr/bin/env bash
# What a power cut right after an installation or an uninstallation could lose, read from a
# system-call trace (strace) of each: a new installation of the demo precinct, the same
# installation repeated, a take-over point installation, and the uninstallation of all of it.
# For each, scripts/trvalost.py lists every file renamed before it was flushed, every file
# left unflushed and every folder not flushed after its last change, and prints the counts.
# The traces stay in out/trvalost/ (OUT names another folder). Needs a build (scripts/run.sh)
# and strace. Exit status 1 when any trace has a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
out=${OUT:-out/trvalost}
mkdir -p "$out"
prac=$(mktemp -d)
trap 'rm -rf "$prac"' EXIT

cmake --build "$build" --target sada_demo vxsada >/dev/null
sada="$build/sada-demo"
# A take-over point kit of the demo lists with a made-up data-capture program.
mkdir -p "$prac/programy"
printf '#!/bin/sh\nexit 0\n' >"$prac/programy/VXdevod"
chmod 755 "$prac/programy/VXdevod"
"$build/installer/vxsada/vxsada" --cil "$prac/sada-pm" --instalator "$sada/ZOdozav" --program "$prac/programy/VXdevod" \
  --klice data/KLICE.INI --ciselniky data/demo --pm 004 >/dev/null
printf 'tajneheslo\n' >"$prac/heslo"

vysledek=0
sleduj() {  # NAME USER-FOLDER COMMAND…
  local nazev=$1 uzivatel=$2
  shift 2
  env HOME="$uzivatel/domov" XDG_CONFIG_HOME="$uzivatel/domov/.config" XDG_DATA_HOME="$uzivatel/domov/.local/share" \
    XDG_DESKTOP_DIR="$uzivatel/domov/Plocha" QT_QPA_PLATFORM=offscreen \
    strace -f -tt -y -o "$out/$nazev.strace" \
    -e trace=%file,%desc,fsync,fdatasync,syncfs,rename,renameat,renameat2,unlink,unlinkat "$@" >/dev/null 2>"$out/$nazev.err" ||
    { echo "$nazev: příkaz skončil chybou (viz $out/$nazev.err)"; vysledek=1; }
  printf '%-28s ' "$nazev:"
  python3 scripts/trvalost.py "$uzivatel" "$out/$nazev.strace" >"$out/$nazev.txt" || vysledek=1
  tail -n 1 "$out/$nazev.txt"
}

u="$prac/okrsek"
sleduj instalace-nova "$u" "$sada/ZOdozav" --adresar "$u/Davor" --kolo 1 --obec 999999 --okrsek 999
sleduj instalace-opakovana "$u" "$sada/ZOdozav" --adresar "$u/Davor" --kolo 1 --obec 999999 --okrsek 999
sleduj odinstalace "$u" "$u/Davor/Odebrat2023.EXE" --vse
u="$prac/pm"
sleduj instalace-pm "$u" "$prac/sada-pm/ZOdozav" --adresar "$u/Davor" --kolo 1 --stanice 7 --instaluje Novák \
  --heslo-ze-souboru "$prac/heslo"
sleduj instalace-pm-castecna "$u" "$prac/sada-pm/ZOdozav" --adresar "$u/Davor" --kolo 1 --instaluje Novák --castecna
sleduj odinstalace-pm "$u" "$u/Davor/Odebrat2023.EXE" --vse
echo "nálezy jednotlivě: $out/*.txt"
exit $vysledek
