#!/usr/bin/env bash
# Screenshots of the commission program's windows on a demo installation, as PNG files in
# out/screenshots/ (OUT names another folder): the main window (ordinary and special
# precinct, also with names of 40 characters), the date dialog, the message dialog in its three
# styles, the About box, the printer dialog of the preview, the export dialog and the
# export-information window (before the export, after it to the disk and to a USB disk). The
# precincts are installed from the demo kit by the unattended installer. Needs a build
# (scripts/run.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
out=${OUT:-out/screenshots}
mkdir -p "$out"
inst=$(mktemp -d)
trap 'rm -rf "$inst"' EXIT

cmake --build "$build" --target sada_demo vxgalerie >/dev/null
sada="$build/sada-demo"

# Each installation gets its own made-up user (home, desktop, applications folder), so no real
# desktop is touched; the program is started as its desktop launcher says.
spust_z_odkazu() {  # LAUNCHER PNG WAIT
  local prac exec prog arg
  prac=$(sed -n 's/^Path=//p' "$1")
  exec=$(sed -n 's/^Exec=//p' "$1")
  prog=$(printf '%s' "$exec" | sed 's/^"\([^"]*\)".*/\1/')
  arg=$(printf '%s' "$exec" | sed 's/^"[^"]*" "\([^"]*\)"$/\1/')
  (cd "$prac" && bash "$OLDPWD/scripts/screenshot.sh" "$OLDPWD/$2" --wait "$3" -- "$prog" "$arg")
}

for druh in obycejny zvlastni; do
  dir="$inst/$druh"
  opt=(--obec 999999 --okrsek 999); [ "$druh" = zvlastni ] && opt=(--obec 999997 --okrsek 2)
  HOME="$dir/domov" XDG_CONFIG_HOME="$dir/domov/.config" XDG_DATA_HOME="$dir/domov/.local/share" \
    XDG_DESKTOP_DIR="$dir/domov/Plocha" "$sada/ZOdozav" --adresar "$dir/Davor" --kolo 1 "${opt[@]}"
  odkaz=$(ls "$dir/domov/Plocha/"*.desktop)
  spust_z_odkazu "$odkaz" "$out/hlavni-$druh.png" 0.7
done
spust_z_odkazu "$(ls "$inst/obycejny/domov/Plocha/"*.desktop)" "$out/datum-cas.png" 2.5
# the status line with the longest names a station record holds (40 characters)
bash scripts/screenshot.sh "$out/hlavni-dlouhy-nazev.png" --wait 1.5 -- \
  "$build/tools/galerie/vxgalerie" hlavni "Brandýs nad Labem-Stará Boleslav-Popovic"
bash scripts/screenshot.sh "$out/hlavni-zvlastni-dlouhy-nazev.png" --wait 1.5 -- \
  "$build/tools/galerie/vxgalerie" hlavni-zvlastni "Generální konzulát ČR v Ho Či Minově Mě."
for okno in hlaska-chyba hlaska-propustitelna hlaska-upozorneni oprogramu tiskarna export infoe-pred infoe-disk infoe-usb infoe-usb-dlouhy; do
  bash scripts/screenshot.sh "$out/$okno.png" --wait 1 -- "$build/tools/galerie/vxgalerie" "$okno"
done
ls "$out"
