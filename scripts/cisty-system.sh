#!/usr/bin/env bash
# The installation kit on a clean computer: a minimal Debian 12 (mmdebstrap --variant=minbase
# bookworm from the Debian packages the machine reaches) with exactly the desktop base set of
# scripts/zaklad-plochy.txt, xvfb and xauth; no Qt, no library of the project, no fonts.
# The font fontconfig brings along is removed. Inside the system (a mount namespace of its own
# with /proc, /dev and the CUPS socket, chroot):
#   - every ELF file of the kit finds every library it needs (ldd: nothing "not found");
#   - ZOdozav --help, then an unattended installation of the demo precinct;
#   - every ELF file of the installed tree finds every library it needs;
#   - the installed program started as its launcher says (Exec=, Path=) on an Xvfb inside the
#     system shows its main window; the screenshot (taken from outside) is kept;
#   - vxpecet of the installed tree seals a result line and verifies the file, and finds a
#     changed one changed;
#   - the uninstaller removes everything the installation made, libraries included;
#   - LD_DEBUG=libs,files of every run: no library loaded from outside the kit and the
#     installed tree but the base set's own (and what those load themselves).
#
#   scripts/cisty-system.sh [SADA.tar.gz]   (default build/sada-demo.tar.gz)
#   scripts/cisty-system.sh --priprav SYSTEM.tar   only makes the minimal system into a tarball
#   VX_CISTY_SYSTEM=SYSTEM.tar   the minimal system made before (made now when not given)
#   OUT=folder                   screenshot and logs (default out/cisty-system)
# Needs root (mmdebstrap, chroot, mounts), network access to the Debian mirrors of
# /etc/apt/sources.list.d, a running CUPS with a printer (scripts/setup.sh), and the host's
# xdotool and ImageMagick for the screenshot.
set -Eeuo pipefail
cd "$(dirname "$0")/.."
root=$PWD
export PATH="$PATH:/usr/sbin:/sbin"
export LC_ALL=C.UTF-8

zdroje_apt() {
  local f
  for f in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
    [ -s "$f" ] && { echo "$f"; return; }
  done
  echo "cisty-system.sh: nenalezen soubor zdrojů apt (/etc/apt/sources.list.d/debian.sources)" >&2
  exit 1
}

# The minimal system as a tarball: the base set, xvfb and xauth.
priprav_system() {
  local cil=$1 balicky
  balicky=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' scripts/zaklad-plochy.txt | tr -d ' ' | paste -sd, -)
  mmdebstrap --quiet --variant=minbase --include="$balicky,xvfb,xauth" bookworm "$cil.tmp.tar" "$(zdroje_apt)"
  mv "$cil.tmp.tar" "$cil"
}

if [ "${1:-}" = "--priprav" ]; then
  [ "$(id -u)" -eq 0 ] || { echo "cisty-system.sh: spusťte jako root" >&2; exit 1; }
  priprav_system "$(realpath -m "$2")"
  exit 0
fi

# The rest runs in a mount namespace of its own: whatever is mounted goes with it.
if [ "${VX_CISTY_UVNITR:-}" != 1 ]; then
  [ "$(id -u)" -eq 0 ] || { echo "cisty-system.sh: spusťte jako root (chroot, připojení)" >&2; exit 1; }
  VX_CISTY_UVNITR=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

zacatek=$SECONDS
sada_tar=$(realpath "${1:-build/sada-demo.tar.gz}")
out=${OUT:-$root/out/cisty-system}
tmp=$(mktemp -d /var/tmp/vx-cisty.XXXXXX)
koren=$tmp/system
pids=()
KROK="příprava"

krok() {
  KROK=$1
  echo "== $KROK ($((SECONDS - zacatek)) s)"
}
uklid() {
  local i
  trap - ERR
  set +e
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  sleep 0.3
  # whatever still runs inside the system (started here) goes too
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$koren" ] && kill -9 "${p#/proc/}" 2>/dev/null
  done
  umount -R "$koren/proc" "$koren/dev" "$koren/run/cups" 2>/dev/null
  rm -rf "$tmp"
}
trap uklid EXIT
selhani() {
  trap - ERR
  echo "ČISTÝ SYSTÉM SELHAL v kroku „$KROK“: $*" >&2
  exit 1
}
trap 'selhani "příkaz „$BASH_COMMAND“ skončil chybou (řádek $LINENO)"' ERR

rm -rf "$out"
mkdir -p "$out"
for n in mmdebstrap xdotool import unshare chroot; do
  command -v "$n" >/dev/null || selhani "chybí program $n; spusťte scripts/setup.sh"
done
[ -f "$sada_tar" ] || selhani "chybí instalační sada $sada_tar (cmake --build build --target sada_demo)"
[ -S /run/cups/cups.sock ] || selhani "CUPS neběží (/run/cups/cups.sock); spusťte scripts/setup.sh"

krok "minimální systém"
system_tar=${VX_CISTY_SYSTEM:-}
if [ -z "$system_tar" ] || [ ! -f "$system_tar" ]; then
  system_tar=${system_tar:-$tmp/system.tar}
  priprav_system "$system_tar"
fi
mkdir -p "$koren"
tar -C "$koren" -xf "$system_tar"
# fontconfig's configuration package brings a font (DejaVu) with it; a computer may as well
# have none, and the programs must then show and print with the fonts of the kit.
chroot "$koren" dpkg --purge --force-depends fonts-dejavu-core >/dev/null 2>&1 ||
  selhani "písma DejaVu nelze z minimálního systému odebrat"
# No Qt, no library only the project uses, no fonts. (Some libraries the kit brings are there
# with the base set's own dependencies, ICU and Nettle for instance; the LD_DEBUG check below
# shows that the programs load the kit's.)
for nic in 'libQt6*' 'libzip.so*' 'libxkbcommon*' 'libharfbuzz*' 'libmd4c*' '*.ttf' '*.otf' '*.pfb' '*.pcf*'; do
  nalez=$(find "$koren/usr" "$koren/etc" -name "$nic" -print -quit 2>/dev/null)
  [ -z "$nalez" ] || selhani "minimální systém už obsahuje ${nalez#"$koren"}"
done
mount -t proc proc "$koren/proc"
mount --rbind /dev "$koren/dev"
mkdir -p "$koren/run/cups"
mount --bind /run/cups "$koren/run/cups"   # the machine's printers, as a desktop has its own

# A user of the clean system: root with a home of its own and its desktop folders.
domov=/root
# A command inside the system. Each of chroot and env execs the next, so a command started in
# the background has the pid that is killed at the end.
uvnitr_prikaz=(chroot "$koren" /usr/bin/env -i PATH=/usr/bin:/bin HOME=$domov LANG=C.UTF-8
  XDG_CONFIG_HOME=$domov/.config XDG_DATA_HOME=$domov/.local/share XDG_DESKTOP_DIR=$domov/Plocha
  XDG_RUNTIME_DIR=/tmp/run)
uvnitr() { "${uvnitr_prikaz[@]}" "$@"; }
mkdir -p "$koren$domov/Plocha" "$koren$domov/.config" "$koren$domov/.local/share" "$koren/tmp/run"
chmod 700 "$koren/tmp/run"
tar -C "$koren$domov" -xzf "$sada_tar"
sada=$domov/$(tar -tzf "$sada_tar" | awk -F/ 'NR == 1 { print $1 }')
instalace=$domov/Davor

# Every ELF file under a folder of the system: it must find every library it needs. A library
# of a bundle is looked for as the program that loads it looks (its RPATH: the bundle first).
over_elf() {
  local slozka=$1 f knihovny vystup chybi=""
  while IFS= read -r -d '' f; do
    [ "$(head -c4 "$f" | od -An -tx1 | tr -d ' ')" = 7f454c46 ] || continue
    f=${f#"$koren"}
    knihovny=""
    case $f in */knihovny/*) knihovny=${f%%/knihovny/*}/knihovny ;; esac
    vystup=$(uvnitr /usr/bin/env ${knihovny:+LD_LIBRARY_PATH=$knihovny} ldd "$f" 2>&1) ||
      chybi+=$'\n'"  $f: $vystup"
    if grep -q "not found" <<<"$vystup"; then chybi+=$'\n'"  $f: $(grep "not found" <<<"$vystup" | tr -s ' \t' ' ')"; fi
  done < <(find "$koren$slozka" -type f -print0)
  [ -z "$chybi" ] || selhani "knihovny nenalezeny:$chybi"
  echo "   $(find "$koren$slozka" -type f | wc -l) souborů, každý program a knihovna nachází vše, co potřebuje"
}

krok "sada: ldd všech programů a knihoven"
over_elf "$sada"

krok "ZOdozav --help"
uvnitr /usr/bin/env LD_DEBUG=libs,files LD_DEBUG_OUTPUT=/tmp/ld-napoveda "$sada/ZOdozav" --help >"$out/napoveda.txt" 2>&1 ||
  selhani "ZOdozav --help skončil chybou: $(tail -n 3 "$out/napoveda.txt")"
grep -q "Bez oken" "$out/napoveda.txt" || selhani "ZOdozav --help nevypsal nápovědu"

krok "instalace demo okrsku bez oken"
zac=$SECONDS
uvnitr /usr/bin/env LD_DEBUG=libs,files LD_DEBUG_OUTPUT=/tmp/ld-instalace \
  "$sada/ZOdozav" --adresar "$instalace" --obec 999999 --okrsek 999 --kolo 1 >"$out/instalace.txt" 2>&1 ||
  selhani "instalace skončila chybou: $(cat "$out/instalace.txt")"
grep -q "Konec instalace" "$out/instalace.txt" || selhani "instalace neskončila hlášením „Konec instalace“"
echo "   nainstalováno za $((SECONDS - zac)) s: $(cd "$koren$instalace" && ls | tr '\n' ' ')"

krok "instalace: ldd všech programů a knihoven"
over_elf "$instalace"

krok "VUVidurE ze zástupce na Xvfb"
shopt -s nullglob
odkazy=("$koren$domov/Plocha"/Prezident-*" K1 00999.desktop")
shopt -u nullglob
[ ${#odkazy[@]} -eq 1 ] || selhani "instalace nevytvořila zástupce na ploše"
# What a desktop does with the launcher: its Exec= (quoted as the launcher format says) in the
# folder of its Path=.
mapfile -d '' -t exec < <(/usr/bin/python3 - "${odkazy[0]}" <<'EOF'
import shlex, sys
polozky = {}
for r in open(sys.argv[1], encoding="utf-8"):
    if "=" in r and not r.startswith("#"):
        k, v = r.rstrip("\n").split("=", 1)
        polozky.setdefault(k, v)
sys.stdout.write("\0".join([polozky["Path"]] + shlex.split(polozky["Exec"])) + "\0")
EOF
)
echo "   Exec: ${exec[*]:1}  (Path=${exec[0]})"
displej_soubor=$tmp/displej
"${uvnitr_prikaz[@]}" /usr/bin/Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset \
  3>"$displej_soubor" >"$out/xvfb.txt" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$displej_soubor" ] && break; sleep 0.1; done
[ -s "$displej_soubor" ] || selhani "Xvfb v čistém systému nenaběhl: $(tail -n 3 "$out/xvfb.txt")"
displej=:$(head -n1 "$displej_soubor")
"${uvnitr_prikaz[@]}" /usr/bin/env DISPLAY="$displej" QT_QPA_PLATFORM=xcb LD_DEBUG=libs,files \
  LD_DEBUG_OUTPUT=/tmp/ld-vuvidure /bin/sh -c 'cd "$1" && shift && exec "$@"' sh "${exec[@]}" \
  >"$out/vuvidure.txt" 2>&1 &
program=$!
pids+=($program)
# The main window, seen from outside the system (the display's socket is shared).
okno=""
for _ in $(seq 1 150); do
  okno=$(DISPLAY=$displej xdotool search --onlyvisible --name "Volba prezidenta republiky" 2>/dev/null | head -n1) || true
  [ -n "$okno" ] && break
  kill -0 "$program" 2>/dev/null || selhani "VUVidurE skončil: $(tail -n 5 "$out/vuvidure.txt")"
  sleep 0.2
done
[ -n "$okno" ] || selhani "hlavní okno VUVidurE se neobjevilo: $(tail -n 5 "$out/vuvidure.txt")"
sleep 2.5   # the date and time dialog opens from a timer once the window is shown
DISPLAY=$displej import -window root "$out/vuvidure.png"
nazev=$(DISPLAY=$displej xdotool getwindowname "$okno")
[ "$nazev" = "Volba prezidenta republiky - pořízení dat okrskovými volebními komisemi" ] ||
  selhani "hlavní okno má titulek „$nazev“"
echo "   hlavní okno „$nazev“; snímek $out/vuvidure.png"
kill "$program"
wait "$program" 2>/dev/null || true

krok "vxpecet z nainstalovaného stromu"
program_dir=$(dirname "${exec[1]}")
cp fuzz/corpus/fuzz_vysledek/neporuseny "$koren/tmp/radek"
uvnitr "$program_dir/vxpecet" zapecet /tmp/radek /tmp/OR529303.00002 >"$out/vxpecet.txt" 2>&1 ||
  selhani "vxpecet zapecet: $(cat "$out/vxpecet.txt")"
uvnitr /usr/bin/env LD_DEBUG=libs,files LD_DEBUG_OUTPUT=/tmp/ld-vxpecet "$program_dir/vxpecet" vysledek /tmp/OR529303.00002 \
  >>"$out/vxpecet.txt" 2>&1 || selhani "vxpecet vysledek: $(tail -n 5 "$out/vxpecet.txt")"
grep -q "Výsledek: soubor je neporušený." "$out/vxpecet.txt" || selhani "vxpecet neověřil soubor výsledku"
# one character of the sealed text changed: the file no longer opens or its seal disagrees
python3 -c 'import sys; b = bytearray(open(sys.argv[1], "rb").read()); b[40] = ord("A") if b[40] != ord("A") else ord("B"); open(sys.argv[1], "wb").write(b)' \
  "$koren/tmp/OR529303.00002"
if uvnitr "$program_dir/vxpecet" vysledek /tmp/OR529303.00002 >"$out/vxpecet-pozmeneny.txt" 2>&1; then
  selhani "vxpecet nepoznal pozměněný soubor výsledku"
fi
echo "   soubor výsledku ověřen; pozměněný odmítnut"

krok "odinstalace"
uvnitr /usr/bin/env LD_DEBUG=libs,files LD_DEBUG_OUTPUT=/tmp/ld-odinstalace "$instalace/Odebrat2023.EXE" --vse \
  >"$out/odinstalace.txt" 2>&1 || selhani "odinstalace skončila chybou: $(cat "$out/odinstalace.txt")"
grep -q "Byla provedena úplná odinstalce" "$out/odinstalace.txt" || selhani "odinstalace nebyla úplná: $(cat "$out/odinstalace.txt")"
[ ! -e "$koren$instalace" ] || selhani "po odinstalaci zůstalo: $(find "$koren$instalace" | head -n 5)"
zbylo=$(find "$koren$domov/Plocha" "$koren$domov/.local/share" -mindepth 1 ! -name applications 2>/dev/null)
[ -z "$zbylo" ] || selhani "po odinstalaci zůstali zástupci: $zbylo"
echo "   instalační adresář i zástupci jsou pryč"

krok "LD_DEBUG=libs: knihovny jen ze sady a ze základní sady"
for log in "$koren"/tmp/ld-*; do
  cp "$log" "$out/"
  python3 scripts/knihovny.py nactene "$log" --koren "$koren" --sada "$sada" --sada "$instalace" ||
    selhani "$(basename "$log") načetl knihovny mimo sadu a základní sadu"
done

echo "Čistý systém: vše v pořádku za $((SECONDS - zacatek)) s (snímek a záznamy v $out)"
