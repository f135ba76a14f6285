#!/usr/bin/env bash
# Renders every page of a PDF to PNG files beside it (NAME-1.png, NAME-2.png, ...).
#   scripts/render-pdf.sh FILE.pdf [DPI]
set -euo pipefail
pdf=$1
dpi=${2:-80}
pdftoppm -r "$dpi" -png "$pdf" "${pdf%.pdf}"
ls "${pdf%.pdf}"-*.png
