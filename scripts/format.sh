#!/usr/bin/env bash
# Formats every C++ file of the project (*.cpp, *.h known to git, new ones too) with
# clang-format 14 and the project's .clang-format.
#
#   scripts/format.sh           rewrites the files that are not formatted
#   scripts/format.sh --check   changes nothing: lists the files that are not formatted and
#                               fails (exit status 1) when there is one
set -euo pipefail
cd "$(dirname "$0")/.."

kontrola=0
if [ "${1:-}" = "--check" ]; then
  kontrola=1
  shift
fi
if [ "$#" -gt 0 ]; then
  echo "použití: scripts/format.sh [--check]" >&2
  exit 2
fi

cf=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$cf" ]; then
  echo "clang-format 14 není nainstalován (scripts/setup.sh ho instaluje)" >&2
  exit 2
fi

mapfile -d '' soubory < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
if [ "${#soubory[@]}" -eq 0 ]; then
  exit 0
fi

if [ "$kontrola" -eq 0 ]; then
  printf '%s\0' "${soubory[@]}" | xargs -0 -n 50 "$cf" -i --style=file
  exit 0
fi

# --dry-run names every place that would change as "file:line:col: warning: ..."; the
# first line of each file is enough.
nenaformatovane=$(printf '%s\0' "${soubory[@]}" | xargs -0 -n 50 "$cf" --dry-run --style=file 2>&1 \
  | sed -n 's/^\(.*\):[0-9][0-9]*:[0-9][0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$nenaformatovane" ]; then
  echo "Soubory, které neodpovídají .clang-format (scripts/format.sh je upraví):"
  printf '%s\n' "$nenaformatovane" | sed 's/^/  /'
  exit 1
fi
