#!/usr/bin/env bash
# Every printed document of the commission program, built with sample data, as PDF and PNG
# pages in out/pages/: the protocol of checks (no errors, 25 errors, a long message), the
# test page, the record of the vote (ordinary and special precinct, each also with the longest
# values of every field, and with 12 members) when the build has it,
# and screenshots of the preview window (whole width and whole page). Needs a build
# (scripts/run.sh); BUILD names another build folder, DPI the resolution of the pages (80).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
dpi=${DPI:-80}
tool="$build/tools/tiskpdf/vx_tiskpdf"
cmake --build "$build" --target vx_tiskpdf >/dev/null
out=out/pages
mkdir -p "$out"
rm -f "$out"/*.pdf "$out"/*.png
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

"$tool" protokol "$out/protokol-0.pdf" --chyb 0 >/dev/null
"$tool" protokol "$out/protokol-25.pdf" --chyb 25 >/dev/null
"$tool" protokol "$out/protokol-dlouha.pdf" --chyb 3 --dlouha >/dev/null
"$tool" protokol "$out/protokol-45.pdf" --chyb 45 --dlouha >/dev/null
"$tool" protokol "$out/protokol-bez-hacku.pdf" --chyb 5 --bez-hacku >/dev/null
"$tool" zkusebni "$out/zkusebni.pdf" >/dev/null
"$tool" zkusebni "$out/zkusebni-dlouha-tiskarna.pdf" \
  --tiskarna "Kancelářská tiskárna HP LaserJet 4250 ve druhém patře budovy úřadu" >/dev/null
# the record of the vote, once the tool knows it
if { "$tool" 2>&1 || true; } | grep -q "zapis"; then
  "$tool" zapis "$out/zapis.pdf" >/dev/null || echo "zápis se nepodařilo vytvořit" >&2
  "$tool" zapis-zvlastni "$out/zapis-zvlastni.pdf" >/dev/null || echo "zápis zvláštního okrsku se nepodařilo vytvořit" >&2
  # the longest values every field allows (40 members, reasons of 200 characters, ...)
  "$tool" zapis-maximum "$out/zapis-maximum.pdf" >/dev/null || echo "zápis s nejdelšími hodnotami se nepodařilo vytvořit" >&2
  "$tool" zapis-zvlastni-maximum "$out/zapis-zvlastni-maximum.pdf" >/dev/null ||
    echo "zápis zvláštního okrsku s nejdelšími hodnotami se nepodařilo vytvořit" >&2
  "$tool" zapis "$out/zapis-12-clenu.pdf" --clenu 12 >/dev/null || echo "zápis s 12 členy se nepodařilo vytvořit" >&2
fi
for pdf in "$out"/*.pdf; do
  scripts/render-pdf.sh "$pdf" "$dpi" >/dev/null
done

# the preview window as the tool grabs it offscreen, and on a desktop when Xvfb is there
"$tool" protokol "$out/nahled.pdf" --chyb 45 --dlouha --nahled "$out/nahled-sirka.png" >/dev/null
"$tool" protokol "$out/nahled.pdf" --chyb 45 --dlouha --nahled "$out/nahled-strana-2.png" --zoom strana \
  --strana 2 --velikost 801x700 >/dev/null
rm -f "$out/nahled.pdf"
if command -v Xvfb >/dev/null && command -v import >/dev/null; then
  scripts/screenshot.sh "$out/nahled-obrazovka.png" --wait 2 -- \
    env -u QT_QPA_PLATFORM "$tool" zkusebni "$out/okno.pdf" --okno >/dev/null
  rm -f "$out/okno.pdf"
fi
ls "$out"
