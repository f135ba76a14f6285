#!/usr/bin/env bash
# Whether the release kit is reproducible: clones the commit twice, into two different
# folders, and builds the demo kit in each (scripts/sada.sh) one after the other, without
# ccache, the second with another umask, time zone and locale; the two kits must be the same
# byte for byte, file by file and as the .tar.gz. Prints the kit's SHA-256, the one to publish.
#   scripts/reprodukce.sh [COMMIT]   (default HEAD; uncommitted changes are not in it)
# Takes two full builds of the programs (about 5 minutes each on two cores).
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse "${1:-HEAD}")
tmp=$(mktemp -d /var/tmp/vx-reprodukce.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
export CCACHE_DISABLE=1

sestav() {  # FOLDER
  git clone --quiet --no-checkout "$PWD" "$1"
  git -C "$1" checkout --quiet "$commit"
  local zacatek=$SECONDS
  (cd "$1" && BUILD=build bash scripts/sada.sh >"$1.log" 2>&1) || { tail -n 20 "$1.log" >&2; exit 1; }
  echo "  $1: $((SECONDS - zacatek)) s, $(date +%T)"
}

echo "Sestavení 1 z $commit:"
sestav "$tmp/prvni/volba"
echo "Sestavení 2 (jiná složka, jiný čas, umask, časové pásmo a jazyk):"
(umask 0002 && TZ=Pacific/Auckland LANG=C LC_ALL=C sestav "$tmp/druhe/jinde/v/hloubce/volba")

a=$tmp/prvni/volba/build
b=$tmp/druhe/jinde/v/hloubce/volba/build
if ! diff -r "$a/sada-demo" "$b/sada-demo" >"$tmp/rozdil.txt" || ! cmp -s "$a/sada-demo.tar.gz" "$b/sada-demo.tar.gz"; then
  echo "Sady se liší:" >&2
  head -n 20 "$tmp/rozdil.txt" >&2
  cmp "$a/sada-demo.tar.gz" "$b/sada-demo.tar.gz" >&2 || true
  exit 1
fi
echo "Obě sady jsou stejné ($(find "$a/sada-demo" -type f | wc -l) souborů)."
echo "SHA-256 $(sha256sum "$a/sada-demo.tar.gz" | cut -d' ' -f1)  sada-demo.tar.gz (commit $commit)"
