# Sourced by scripts/vecer.sh and scripts/pristupnost.sh: a virtual display (Xvfb) with Czech
# letters on keys of their own, a private session bus, the accessibility bus on it and a window
# manager. `displej_s_pristupnosti DIR` starts them; DIR keeps the display number. The caller
# keeps the array `pids` (each process started here is added, to be ended by the caller), the
# variable `bus_pid` (the session bus, ended by the caller) and a function `selhani MESSAGE`.
displej_s_pristupnosti() {
  local dir=$1 i velke
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$dir/displej" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 1 100); do [ -s "$dir/displej" ] && break; sleep 0.05; done
  [ -s "$dir/displej" ] || selhani "Xvfb nenahlásil číslo displeje"
  export DISPLAY=:$(cat "$dir/displej")
  # Czech letters get keys of their own, as on a Czech keyboard, so xdotool types them like any
  # other key. Without them it maps a spare key for each letter and back, and the program may
  # read the key after it was mapped back: as another letter, or none.
  local pismena=(aacute ccaron dcaron eacute ecaron iacute ncaron oacute rcaron scaron tcaron uacute uring yacute zcaron)
  local volne_klavesy=(I120 I149 I154 I168 I178 I183 I184 I217 I219 I222 I230 I248 FK19 FK24 AB11)
  local klavesy_cs=""
  for i in "${!pismena[@]}"; do
    velke=${pismena[i]^}
    klavesy_cs+="key <${volne_klavesy[i]}> { [ ${pismena[i]}, $velke ] }; "
  done
  setxkbmap -print | sed "s|\(xkb_symbols *{ *include \"[^\"]*\"\)|\1 $klavesy_cs|" | xkbcomp -w 0 - "$DISPLAY" >/dev/null 2>&1 ||
    selhani "nelze nastavit klávesnici s českými písmeny (setxkbmap, xkbcomp)"
  { read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  pids+=($!)
  openbox >/dev/null 2>&1 &
  pids+=($!)
  # the window manager is ready once it announces its desktops (it then gives new windows the focus)
  for _ in $(seq 1 100); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.1; done
  xdotool get_num_desktops >/dev/null 2>&1 || selhani "správce oken openbox se nespustil"
}
