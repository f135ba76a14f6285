#!/usr/bin/env bash
# Screenshots of the entry window (F2) on all four pages, for an ordinary and a special
# precinct (abroad), at scale 1 and 2 (QT_SCALE_FACTOR), as PNG files in out/screenshots/:
# vstup-obycejny-1-stranka0.png … vstup-zvlastni-2-stranka3.png. The precincts are installed
# from the demo kit by the unattended installer; VUVidurE is started as the launcher says, the
# date dialog is closed with Esc, F2 opens the window and Page Down turns the pages; a message
# that leaving a field raises is kept as vstup-…-hlaska.png and confirmed.
# Needs a build (scripts/run.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
out=out/screenshots
mkdir -p "$out"
inst=$(mktemp -d)
pids=()
konec() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$inst"
}
trap konec EXIT

cmake --build "$build" --target sada_demo VUVidurE >/dev/null
sada="$build/sada-demo"

for druh in obycejny zvlastni; do
  dir="$inst/$druh"
  opt=(--obec 999999 --okrsek 999); [ "$druh" = zvlastni ] && opt=(--obec 999997 --okrsek 2)
  HOME="$dir/domov" XDG_CONFIG_HOME="$dir/domov/.config" XDG_DATA_HOME="$dir/domov/.local/share" \
    XDG_DESKTOP_DIR="$dir/domov/Plocha" "$sada/ZOdozav" --adresar "$dir/Davor" --kolo 1 "${opt[@]}" >/dev/null
done

# One virtual display for all shots, big enough for the window at scale 2; a private message
# bus, so that Qt starts no stray ones; a window manager for the title bars.
Xvfb -displayfd 3 -screen 0 1800x1400x24 -nolisten tcp -noreset 3>"$inst/displej" 2>/dev/null &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$inst/displej" ] && break; sleep 0.05; done
[ -s "$inst/displej" ] || { echo "screenshots-entry: Xvfb nenahlásil číslo displeje" >&2; exit 1; }
export DISPLAY=:$(cat "$inst/displej")
if command -v dbus-daemon >/dev/null; then
  read -r adresa pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
  export DBUS_SESSION_BUS_ADDRESS=$adresa
  pids+=("$pid")
fi
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

for druh in obycejny zvlastni; do
  odkaz=$(ls "$inst/$druh/domov/Plocha/"*.desktop)
  prac=$(sed -n 's/^Path=//p' "$odkaz")
  exec_=$(sed -n 's/^Exec=//p' "$odkaz")
  prog=$(printf '%s' "$exec_" | sed 's/^"\([^"]*\)".*/\1/')
  arg=$(printf '%s' "$exec_" | sed 's/^"[^"]*" "\([^"]*\)"$/\1/')
  for meritko in 1 2; do
    (cd "$prac" && QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$meritko exec "$prog" "$arg") &
    program=$!
    sleep 2.5                 # the main window, then the date dialog a second later
    xdotool key Escape        # closes the date dialog
    sleep 0.5
    xdotool key F2
    sleep 1
    for stranka in 0 1 2 3; do
      # the entry window with its title bar
      import -frame -window "$(xdotool getactivewindow)" "$out/vstup-$druh-$meritko-stranka$stranka.png"
      xdotool key Next
      sleep 0.6
      # Leaving a field may raise a message (0 registered persons on page II): it is kept as
      # a picture too and confirmed, so the page changes as the user asked.
      while [ "$(xdotool getactivewindow getwindowname)" = "Pořízení dat" ]; do
        import -frame -window "$(xdotool getactivewindow)" "$out/vstup-$druh-$meritko-hlaska.png"
        xdotool key alt+i alt+p
        sleep 0.6
      done
    done
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
  done
done
ls "$out"/vstup-*
