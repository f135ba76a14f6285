#!/usr/bin/env bash
# The main job: installs what is missing, builds both programs and the tools, assembles the
# demo installation kit, installs the demo precinct (municipality 999999, precinct 999)
# unattended into build/demo and starts VUVidurE through the launcher the installer made.
#
# Everything the installation touches stays in build/demo: the install directory, and the
# home, desktop and applications folders, so no real desktop gets launchers. Each run starts
# with a fresh demo installation (what was typed into the previous one is gone).
# Without a display the program is started in a virtual one and a screenshot is saved.
#   BUILD=dir   build folder (default build)
#   KOLO=1|2    round of the demo installation (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD:-build}
kolo=${KOLO:-1}

bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"
cmake --build "$build" --target sada_demo >/dev/null
build=$(cd "$build" && pwd)
echo "Sestaveno do složky $build/, demo instalační sada je v $build/sada-demo/."

# ---- Demo installation, unattended ----
demo=$build/demo
rm -rf "$demo"
mkdir -p "$demo/home/Plocha" "$demo/home/.config" "$demo/home/.local/share"
export HOME=$demo/home
export XDG_CONFIG_HOME=$demo/home/.config
export XDG_DATA_HOME=$demo/home/.local/share
export XDG_DESKTOP_DIR=$demo/home/Plocha
"$build/sada-demo/ZOdozav" --adresar "$demo/Davor" --obec 999999 --okrsek 999 --kolo "$kolo"

# ---- The launcher's command ----

# The string escapes of a launcher value: \s \n \t \r \\.
odescapuj() {
  local s=$1 out= i c n=${#1}
  for ((i = 0; i < n; i++)); do
    c=${s:i:1}
    if [ "$c" = '\' ] && ((i + 1 < n)); then
      i=$((i + 1))
      case ${s:i:1} in
        s) out+=' ' ;; n) out+=$'\n' ;; t) out+=$'\t' ;; r) out+=$'\r' ;;
        *) out+=${s:i:1} ;;
      esac
    else
      out+=$c
    fi
  done
  printf '%s' "$out"
}

# Reads Exec and Path of the [Desktop Entry] group of a launcher into PRIKAZ (the program and
# its arguments, split by the launcher quoting rules, never through the shell) and SLOZKA.
cti_odkaz() {
  local radek skupina= exec= path=
  while IFS= read -r radek || [ -n "$radek" ]; do
    radek=${radek%$'\r'}
    case $radek in
      '['*) if [ "$radek" = '[Desktop Entry]' ]; then skupina=1; else skupina=; fi ;;
      Exec=*) [ -n "$skupina" ] && exec=${radek#Exec=} ;;
      Path=*) [ -n "$skupina" ] && path=${radek#Path=} ;;
    esac
  done <"$1"
  exec=$(odescapuj "$exec")
  SLOZKA=$(odescapuj "$path")
  PRIKAZ=()
  local a= ma= uvoz= i c n=${#exec}
  for ((i = 0; i < n; i++)); do
    c=${exec:i:1}
    if [ "$c" = '%' ] && ((i + 1 < n)); then  # %% is a percent sign; other field codes go
      i=$((i + 1))
      [ "${exec:i:1}" = '%' ] && { a+='%'; ma=1; }
    elif [ -n "$uvoz" ]; then
      if [ "$c" = '\' ] && ((i + 1 < n)); then
        i=$((i + 1)); a+=${exec:i:1}
      elif [ "$c" = '"' ]; then
        uvoz=
      else
        a+=$c
      fi
    else
      case $c in
        ' ') [ -n "$ma" ] && PRIKAZ+=("$a"); a=; ma= ;;
        '"') uvoz=1; ma=1 ;;
        *) a+=$c; ma=1 ;;
      esac
    fi
  done
  if [ -n "$ma" ]; then PRIKAZ+=("$a"); fi
}

shopt -s nullglob
odkazy=("$XDG_DESKTOP_DIR"/Prezident-*" K$kolo 00999.desktop")
shopt -u nullglob
if [ ${#odkazy[@]} -ne 1 ]; then
  echo "Instalace nevytvořila zástupce demo okrsku na ploše $XDG_DESKTOP_DIR." >&2
  exit 1
fi
cti_odkaz "${odkazy[0]}"
if [ ${#PRIKAZ[@]} -eq 0 ] || [ ! -d "$SLOZKA" ]; then
  echo "Zástupce ${odkazy[0]} neuvádí program nebo jeho pracovní adresář." >&2
  exit 1
fi
echo "Nainstalováno do $demo/Davor/; zástupce: ${odkazy[0]}"
echo "Spouštím: (cd $SLOZKA && ${PRIKAZ[*]})"

cd "$SLOZKA"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "${PRIKAZ[@]}"
fi
mkdir -p "$root/out"
bash "$root/scripts/screenshot.sh" "$root/out/demo.png" --wait 1.5 -- "${PRIKAZ[@]}"
cat <<EOF
Není k dispozici displej: VUVidurE běžel ve virtuálním displeji a jeho okno je na snímku
  $root/out/demo.png
Další okna programu (dialog data a času, hlášení, O programu) uloží do out/screenshots/
  bash scripts/screenshots.sh
S displejem (např. ssh -X nebo na ploše) spustí scripts/run.sh program přímo.
EOF
