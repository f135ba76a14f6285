#!/usr/bin/env bash
# The main job: installs what is missing, builds both programs and the tools the kit needs
# (no tests, benchmarks or crash drivers: VX_VSE=OFF), assembles the demo installation kit the
# release way (scripts/sada.sh: stripped programs with their libraries, plugins and fonts
# bundled), installs the demo precinct (municipality 999999, precinct 999) from it unattended
# into build/demo and starts VUVidurE through the launcher the installer made (gio launch, as
# a desktop starts it).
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

bash scripts/setup.sh --program
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_VSE=OFF >/dev/null
# the programs, vxpecet, vxsada and the demo kit (target sada_demo)
cmake --build "$build" -j"$(nproc)"
build=$(cd "$build" && pwd)
echo "Sestaveno do složky $build/, demo instalační sada je v $build/sada-demo/ ($build/sada-demo.tar.gz)."

# ---- Demo installation, unattended ----
demo=$build/demo
rm -rf "$demo"
mkdir -p "$demo/home/Plocha" "$demo/home/.config" "$demo/home/.local/share"
export HOME=$demo/home
export XDG_CONFIG_HOME=$demo/home/.config
export XDG_DATA_HOME=$demo/home/.local/share
export XDG_DESKTOP_DIR=$demo/home/Plocha
"$build/sada-demo/ZOdozav" --adresar "$demo/Davor" --obec 999999 --okrsek 999 --kolo "$kolo"

# ---- The program, started through its launcher as a desktop starts it ----
shopt -s nullglob
odkazy=("$XDG_DESKTOP_DIR"/Prezident-*" K$kolo 00999.desktop")
shopt -u nullglob
if [ ${#odkazy[@]} -ne 1 ]; then
  echo "Instalace nevytvořila zástupce demo okrsku na ploše $XDG_DESKTOP_DIR." >&2
  exit 1
fi
echo "Nainstalováno do $demo/Davor/; zástupce: ${odkazy[0]}"
echo "Spouštím: gio launch \"${odkazy[0]}\""

# gio launch (libglib2.0-bin) reads the launcher as the desktop does: the program, its argument
# and its working directory.
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec gio launch "${odkazy[0]}"
fi
mkdir -p "$root/out"
bash "$root/scripts/screenshot.sh" "$root/out/demo.png" --wait 1.5 -- gio launch "${odkazy[0]}"
cat <<EOF
Není k dispozici displej: VUVidurE běžel ve virtuálním displeji a jeho okno je na snímku
  $root/out/demo.png
Další okna programu (dialog data a času, hlášení, O programu) uloží do out/screenshots/
  bash scripts/screenshots.sh
S displejem (např. ssh -X nebo na ploše) spustí scripts/run.sh program přímo.
EOF
