#!/usr/bin/env bash
# Screenshots of the commission program's windows on a demo installation, as PNG files in
# out/screenshots/: the main window (ordinary and special precinct), the date dialog, the
# message dialog in its three styles and the About box. Needs a build (scripts/run.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
out=out/screenshots
mkdir -p "$out"
inst=$(mktemp -d)
trap 'rm -rf "$inst"' EXIT

for druh in obycejny zvlastni; do
  dir="$inst/$druh"
  mkdir -p "$dir"
  cp "$build/commission/shell/VUVidurE" "$dir/"
  cp -r "$build/commission/shell/napoveda" "$dir/"
  opt=(); [ "$druh" = zvlastni ] && opt=(--zvlastni)
  arg=$("$build/tools/ukazka/vxukazka" "$dir" "${opt[@]}")
  (cd "$dir" && bash "$OLDPWD/scripts/screenshot.sh" "$OLDPWD/$out/hlavni-$druh.png" --wait 0.7 -- ./VUVidurE "$arg")
done
dir="$inst/obycejny"
arg=$(ls "$dir/data")
(cd "$dir" && bash "$OLDPWD/scripts/screenshot.sh" "$OLDPWD/$out/datum-cas.png" --wait 2.5 -- ./VUVidurE "$arg")
for okno in hlaska-chyba hlaska-propustitelna hlaska-upozorneni oprogramu; do
  bash scripts/screenshot.sh "$out/$okno.png" --wait 1 -- "$build/tools/galerie/vxgalerie" "$okno"
done
ls "$out"
