#!/usr/bin/env bash
# The installation kit the release way, ready to hand out:
#   bash scripts/sada.sh                           the demo kit: build/sada-demo/ and build/sada-demo.tar.gz
#   bash scripts/sada.sh --ciselniky SLOŽKA --cil SLOŽKA [--pm ČÍSLO] [--demo] [--protokol] [--log]
#                                                  a kit from delivered code lists (XML)
# Builds the installer, the commission program and vxpecet (the build's type: RelWithDebInfo,
# i.e. optimised with debug information), strips them (the debug information stays in
# BUILD/ladeni/.build-id/, where gdb finds it by the build-id of a crashed program:
# gdb -iex "set debug-file-directory BUILD/ladeni" …), bundles beside the installer and beside
# the commission program every shared library, Qt plugin, font and translation they load but
# the desktop base set (scripts/knihovny.py, scripts/zaklad-plochy.txt), assembles the kit with
# vxsada (the bundle lies beside the installer, the installer puts it beside the installed
# programs; SADA.SHA256 lists every file with its SHA-256), checks that every program and
# library of the kit finds what it needs, packs the kit into a .tar.gz beside it (names sorted,
# times set to the commit's, owners 0) and prints its SHA-256.
# The same commit gives the same bytes in any folder at any time (scripts/reprodukce.sh).
#   BUILD=dir            build folder (default build)
#   VX_BEZ_SESTAVENI=1   builds nothing (the CMake target sada_demo runs it so)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD:-build}

ciselniky=""
cil=""
volby=()
while [ $# -gt 0 ]; do
  case $1 in
    --ciselniky) ciselniky=$(cd "$2" && pwd); shift 2 ;;
    --cil) cil=$2; shift 2 ;;
    --pm) volby+=(--pm "$2"); shift 2 ;;
    --demo|--protokol|--log) volby+=("$1"); shift ;;
    *) echo "sada.sh: neznámá volba $1 (viz začátek scripts/sada.sh)" >&2; exit 2 ;;
  esac
done
if [ -z "$ciselniky" ]; then
  ciselniky=$root/data/demo
  volby+=(--demo)
fi

if [ -z "${VX_BEZ_SESTAVENI:-}" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target ZOdozav VUVidurE vxpecet vxsada
fi
build=$(cd "$build" && pwd)
cil=${cil:-$build/sada-demo}
mkdir -p "$(dirname "$cil")"
cil=$(cd "$(dirname "$cil")" && pwd)/$(basename "$cil")
# The commit's time stands for "now" wherever a time would get into the kit.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 1672574400)}
export SOURCE_DATE_EPOCH

# One bundle serves all three programs: it goes beside the installer into the kit, and the
# installer puts it beside the installed programs (the commission program needs a part of
# what the installer needs).
priprava=$build/sada-priprava/$(basename "$cil")
rm -rf "$priprava"
python3 scripts/knihovny.py pribal --cil "$priprava" --ladeni "$build/ladeni" "$build/installer/zodozav/ZOdozav" \
  "$build/commission/shell/VUVidurE" "$build/tools/vxpecet/vxpecet" >/dev/null
install -m 644 data/VUVIDURE.INI "$priprava/VUVIDURE.INI"

rm -rf "$cil" "$cil.tar.gz"
"$build/installer/vxsada/vxsada" --cil "$cil" --instalator "$priprava/ZOdozav" \
  --program "$priprava/VUVidurE" --program "$priprava/vxpecet" --program "$priprava/VUVIDURE.INI" \
  --klice data/KLICE.INI --napoveda commission/shell/napoveda --pokyny data/CTIMNE.TXT \
  --ciselniky "$ciselniky" "${volby[@]}" >/dev/null
python3 scripts/knihovny.py over "$cil"

# One file to hand out and to compare: fixed order, times, owners and permissions.
(cd "$(dirname "$cil")" &&
  tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX \
    --format=gnu -cf - "$(basename "$cil")" | gzip -n >"$cil.tar.gz")
velikost=$(du -sm "$cil" | cut -f1)
echo "Instalační sada: $cil/ ($velikost MB), archiv $cil.tar.gz ($(($(stat -c %s "$cil.tar.gz") / 1048576)) MB)"
echo "SHA-256 $(sha256sum "$cil.tar.gz" | cut -d' ' -f1)  $(basename "$cil").tar.gz"
