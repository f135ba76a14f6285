#!/usr/bin/env bash
# The election evening from end to end, as a commission lives it, through the real windows of
# both programs on a virtual display with a window manager, typed with the keyboard alone
# (xdotool key events to the focused window):
#   the demo kit's wizard installs the demo precinct (999999/999); VUVidurE is started from the
#   installed launcher with `gio launch`, as a desktop starts it; the whole record T/1 is typed
#   (a warning confirmed with "&Potvrdit", a mistake corrected after "&Opravit"), saved, the
#   protocol of checks looked at, the export question answered Yes; a USB stick (a FAT image
#   mounted through FUSE) is plugged in while the export dialog is open, the list reloaded, the
#   result exported onto it and the stick ejected from the information window; two copies of
#   the record go to the CUPS queue "PDF"; the program is closed.
# Then everything is checked from outside: `vxpecet vysledek` on the stick's file says it is
# intact and shows the typed figures, the file equals the precinct's "O" file, the
# fingerprint the information window showed equals vxpecet's, the typed texts are in HLASO.RCD
# and KOMISE.RCD, the two printed PDFs are two A4 pages each and titled ZAPIS.
# What the windows show is read as a screen reader reads it (AT-SPI, scripts/vecer-okna.py).
# Every step leaves a screenshot in out/vecer/ (OUT=folder to put them elsewhere). A step that
# goes differently stops the script with a message naming the step (exit code 1), a screenshot
# "chyba.png" and the list of windows shown.
#
# Home, XDG folders, runtime folder, the stick and its mount point live in a temporary folder;
# every process started here and every mount is ended on exit. Needs root (FUSE mounts and the
# unmount by the program's own safe removal), the packages of scripts/setup.sh and a running
# CUPS with the queue "PDF" (scripts/setup.sh starts both). ctest runs it as the test "vecer"
# (label "vecer"); BUILD=folder names the build (default build); with VX_BEZ_SESTAVENI=1 it
# builds nothing itself; with VX_VECER_PONECHAT=1 the temporary folder stays for a look.
set -Eeuo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${BUILD:-build}" && pwd)
out=${OUT:-$root/out/vecer}
export PATH="$PATH:/usr/sbin:/sbin"
okna_py=$root/scripts/vecer-okna.py
zacatek=$SECONDS

# ---- Steps, failures, clean-up ----

KROK="příprava"
krok() {
  KROK=$1
  echo "== $KROK ($((SECONDS - zacatek)) s)"
}

tmp=$(mktemp -d /tmp/vx-vecer.XXXXXX)
pids=()          # our own processes, ended in reverse order
program_pid=""   # VUVidurE, started by gio launch (not our child)
pripojeno=()     # mount points to unmount
nove=()          # the PDF files this run printed
vystup_pdf=""

uklid() {
  local i
  trap - ERR
  set +e
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for b in "${pripojeno[@]}"; do
    if mountpoint -q "$b" 2>/dev/null; then fusermount -u -z "$b" 2>/dev/null || umount -l "$b" 2>/dev/null || true; fi
  done
  [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null || true
  # the printed copies were copied to $out; the queue's folder keeps nothing of ours
  for f in "${nove[@]}"; do rm -f "$vystup_pdf/$f"; done
  # what the session bus started for itself (accessibility bus) goes with it
  sleep 0.2
  if [ "${VX_VECER_PONECHAT:-}" = 1 ]; then echo "Dočasná složka zůstala: $tmp" >&2; else rm -rf "$tmp"; fi
}
trap uklid EXIT

okna_ted() { [ -n "${DISPLAY:-}" ] && /usr/bin/python3 "$okna_py" okna 2>/dev/null || true; }

selhani() {
  trap - ERR
  echo >&2
  echo "VEČER SELHAL v kroku „$KROK“: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    import -window root "$out/chyba.png" 2>/dev/null && echo "Snímek obrazovky: $out/chyba.png" >&2
    echo "Aktivní okno X: „$(xdotool getactivewindow getwindowname 2>/dev/null || echo žádné)“" >&2
    echo "Zobrazená okna (* aktivní):" >&2
    okna_ted | sed 's/^/  /' >&2
    if /usr/bin/python3 "$okna_py" aktivni >"$tmp/aktivni" 2>/dev/null; then
      echo "Aktivní okno ukazuje:" >&2
      sed 's/^/  /' "$tmp/aktivni" >&2
    fi
  fi
  for f in "$tmp"/*.log; do
    [ -s "$f" ] || continue
    echo "Konec výstupu $(basename "$f" .log):" >&2
    tail -n 8 "$f" | sed 's/^/  /' >&2
  done
  exit 1
}
trap 'selhani "příkaz „$BASH_COMMAND“ skončil chybou (řádek $LINENO)"' ERR

# ---- Prerequisites ----

rm -rf "$out"
mkdir -p "$out"
[ "$(id -u)" -eq 0 ] || selhani "spusťte jako root (připojení FAT obrazu přes FUSE a jeho odpojení programem)"
for n in Xvfb openbox xdotool import dbus-daemon gdbus gio fusefat fusermount mkfs.vfat pdfinfo pdftoppm lpstat \
  desktop-file-validate /usr/libexec/at-spi-bus-launcher; do
  command -v "$n" >/dev/null || selhani "chybí program $n; spusťte scripts/setup.sh"
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  selhani "chybí čtení oken přes AT-SPI (balíky python3-gi, gir1.2-atspi-2.0); spusťte scripts/setup.sh"
/usr/bin/python3 -c 'import dbusmock' 2>/dev/null ||
  selhani "chybí falešná služba UDisks2 (balík python3-dbusmock); spusťte scripts/setup.sh"
[ -e /dev/fuse ] || selhani "chybí /dev/fuse (FUSE); USB disk nelze napodobit"
lpstat -r 2>/dev/null | grep -q "is running" || selhani "CUPS neběží; spusťte scripts/setup.sh"
lpstat -p PDF >/dev/null 2>&1 || selhani "chybí tisková fronta „PDF“ (cups-pdf); spusťte scripts/setup.sh"
# the record is printed on the default printer
lpstat -d 2>/dev/null | grep -q ": PDF$" || selhani "výchozí tiskárna není fronta „PDF“ ($(lpstat -d 2>&1)); spusťte scripts/setup.sh"

if [ "${VX_BEZ_SESTAVENI:-}" != 1 ]; then
  cmake --build "$build" --target sada_demo vxpecet >/dev/null
fi
for p in sada-demo/ZOdozav sada-demo/SADA.SHA256 tools/vxpecet/vxpecet; do
  [ -e "$build/$p" ] || selhani "chybí $build/$p; sestavte projekt (cmake --build $build)"
done

# The demo kit as it is handed out (target sada_demo: stripped programs, their libraries,
# plugins and fonts bundled).
cp -r "$build/sada-demo" "$tmp/sada"

# A made-up user: home, desktop, applications, runtime folder (the single-copy lock lives there).
domov=$tmp/domov
mkdir -p "$domov/Plocha" "$domov/.config" "$domov/.local/share" "$domov/.cache" "$tmp/run"
chmod 700 "$tmp/run"
export HOME=$domov XDG_CONFIG_HOME=$domov/.config XDG_DATA_HOME=$domov/.local/share \
  XDG_CACHE_HOME=$domov/.cache XDG_DESKTOP_DIR=$domov/Plocha XDG_RUNTIME_DIR=$tmp/run
# Printing goes to the system's default queue, which scripts/setup.sh makes "PDF".
unset PRINTER LPDEST QT_SCALE_FACTOR
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# xdotool reads the typed text, and bash counts characters, in the locale: UTF-8
export LC_ALL=C.UTF-8

# ---- Helpers ----

n_snimku=0
# Screenshot of the whole screen as out/vecer/NN-NAME.png.
snimek() {
  n_snimku=$((n_snimku + 1))
  sleep 0.3
  import -window root "$out/$(printf '%02d' "$n_snimku")-$1.png"
}

klavesy() { xdotool key --delay 70 "$@"; sleep 0.25; }
pis() { xdotool type --delay 20 -- "$1"; }
# Types a value and leaves the field with Enter.
zadej() { pis "$1"; klavesy Return; }

# Waits until the active window is titled $1 and shows a control whose text contains $2
# (anything when $2 is empty); at most $3 seconds (15). Its texts are then in $tmp/aktivni.
cekej_na() {
  local titul=$1 text=${2:-} limit=${3:-15} konec
  konec=$((SECONDS + limit))
  while ((SECONDS < konec)); do
    if /usr/bin/python3 "$okna_py" aktivni >"$tmp/aktivni" 2>/dev/null &&
      [ "$(head -n1 "$tmp/aktivni")" = "$titul" ] &&
      { [ -z "$text" ] || tail -n +2 "$tmp/aktivni" | cut -f2- | grep -qF -- "$text"; }; then
      sleep 0.2
      return 0
    fi
    sleep 0.1
  done
  if [ -n "$text" ]; then selhani "nečekám dál na okno „$titul“ s textem „$text“ (${limit} s)"; fi
  selhani "nečekám dál na okno „$titul“ (${limit} s)"
}

# Fails the step unless the active window (as last read) shows a control of role $1 with text $2.
ukazuje() {
  grep -qxF -- "$1"$'\t'"$2" "$tmp/aktivni" || selhani "okno „$(head -n1 "$tmp/aktivni")“ neukazuje $1 „$2“"
}

# Fails the step unless the keyboard focus is on a control of role $1 named $2.
fokus_na() {
  local f=""
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    f=$(/usr/bin/python3 "$okna_py" fokus 2>/dev/null || true)
    [ "$f" = "$1"$'\t'"$2" ] && return 0
    sleep 0.1
  done
  selhani "klávesnice má být na $1 „$2“, je na „${f//$'\t'/ }“"
}

# Fails the step when the program's output $tmp/$1.log holds a report of AddressSanitizer,
# LeakSanitizer or UndefinedBehaviorSanitizer (the sanitizer build runs this script too).
bez_hlaseni_sanitizeru() {
  if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$tmp/$1.log"; then
    cp "$tmp/$1.log" "$out/$1.log"
    selhani "$1 hlásí chybu paměti nebo nedefinované chování (celý výstup: $out/$1.log)"
  fi
}

# Waits until process $1 has ended (at most $2 seconds); its exit code in $rc.
cekej_konec() {
  local konec=$((SECONDS + ${2:-15}))
  while kill -0 "$1" 2>/dev/null; do
    ((SECONDS < konec)) || selhani "proces $1 neskončil"
    sleep 0.1
  done
  rc=0
  wait "$1" 2>/dev/null || rc=$?
}

# ---- Virtual display, session bus, accessibility bus, window manager ----
krok "displej"
# shared with scripts/pristupnost.sh
source "$root/scripts/displej.sh"
displej_s_pristupnosti "$tmp"

# ---- The system bus with UDisks2 ----
# The program lists and removes its media through UDisks2 on the system bus. The machine's own
# bus is not asked: a private one stands in for it, with the made-up UDisks2 of the drive
# layer's tests (python-dbusmock), which knows one USB stick. The stick below is a FAT image
# mounted through FUSE; when it is mounted its mount point goes into the service, and its
# Unmount unmounts it for real.
krok "systémová sběrnice s UDisks2"
dbus-daemon --session --nofork --print-address=1 >"$tmp/systemova.adresa" 2>"$tmp/systemova.log" &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$tmp/systemova.adresa" ] && break; sleep 0.1; done
systemova=$(head -n1 "$tmp/systemova.adresa")
[ -n "$systemova" ] || selhani "soukromá systémová sběrnice neoznámila adresu"
export DBUS_SYSTEM_BUS_ADDRESS=$systemova
oddil_usb=/org/freedesktop/UDisks2/block_devices/sdv1
DBUS_SESSION_BUS_ADDRESS=$systemova /usr/bin/python3 -m dbusmock \
  --template "$root/common/udisks/tests/udisks2_sablona.py" \
  -p '{"disky": [{"jmeno": "usb_volby", "sbernice": "usb", "vyjimatelny": true, "vypnutelny": true,
        "oddily": [{"jmeno": "sdv1", "stitek": "VOLBY", "velikost": 4194304, "odpojit": true}]}]}' \
  >"$tmp/udisks.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  gdbus call --address "$systemova" --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.freedesktop.UDisks2 2>/dev/null | grep -q true && break
  sleep 0.1
done
gdbus introspect --address "$systemova" --dest org.freedesktop.UDisks2 --object-path "$oddil_usb" >/dev/null 2>&1 ||
  selhani "falešná služba UDisks2 (python3-dbusmock) se na sběrnici neobjevila"

# ---- Installation: the demo kit's wizard, keyboard only ----
krok "instalace průvodcem"
"$tmp/sada/ZOdozav" >"$tmp/zodozav.log" 2>&1 &
zodozav=$!
pids+=("$zodozav")
titul_instalatoru="Volba prezidenta republiky"
cekej_na "$titul_instalatoru" "Instalovat na disk"
ukazuje text "$domov/Davor"
snimek instalace-disk
klavesy Return                                  # "Pokračovat"
cekej_na "$titul_instalatoru" "Kolo"
ukazuje text 2                                  # after 15 January 2023 the round is the second
snimek instalace-kolo
klavesy Return
cekej_na "$titul_instalatoru" "Číslo obce"
zadej 999999
zadej 999
cekej_na "$titul_instalatoru" "Obec Demoverze"
fokus_na "push button" "Instalovat"
snimek instalace-okrsek
klavesy Return                                  # "Instalovat"
cekej_na ZOdozav "Konec instalace" 60
snimek instalace-konec
klavesy Return
cekej_konec "$zodozav" 15
[ "$rc" -eq 0 ] || selhani "ZOdozav skončil kódem $rc"
bez_hlaseni_sanitizeru zodozav

shopt -s nullglob
odkazy=("$XDG_DESKTOP_DIR"/Prezident-*" K2 00999.desktop")
shopt -u nullglob
[ ${#odkazy[@]} -eq 1 ] || selhani "na ploše $XDG_DESKTOP_DIR není právě jeden zástupce demo okrsku 2. kola"
odkaz=${odkazy[0]}
desktop-file-validate "$odkaz" || selhani "zástupce $odkaz neprošel desktop-file-validate"
program_dir=$(sed -n 's/^Path=//p' "$odkaz")
program_dir=${program_dir%/}
# the precinct folder the launcher names: the precinct and its district number, "00999.01"
argument=$(sed -n 's/^Exec=.* "\([^"]*\)"$/\1/p' "$odkaz")
[ "$argument" = "00999.01" ] || selhani "zástupce nejmenuje složku okrsku 00999.01 (argument „$argument“)"
data=$program_dir/Data/$argument
[ -f "$data/STANICE.RCD" ] || selhani "instalace nevytvořila $data/STANICE.RCD"

# ---- The program, started as a desktop starts it ----
krok "spuštění zástupcem (gio launch)"
# the program inherits gio's standard error: its messages (and a sanitizer's) go to vuvidure.log
(cd / && gio launch "$odkaz" 2>"$tmp/vuvidure.log") || selhani "gio launch $odkaz selhal"
titul_programu="Volba prezidenta republiky - pořízení dat okrskovými volebními komisemi"
cekej_na Informace "Zkontrolujte zobrazený datum a čas s aktuálním," 20
program_pid=$(xdotool search --name "^${titul_programu}\$" getwindowpid 2>/dev/null | head -n1 || true)
[ -n "$program_pid" ] || selhani "hlavní okno VUVidurE nenalezeno"
[ "$(readlink "/proc/$program_pid/cwd")" = "$program_dir" ] ||
  selhani "VUVidurE neběží v pracovním adresáři zástupce $program_dir"
snimek datum-a-cas
klavesy Return
cekej_na "$titul_programu" "Kolo: 2"
ukazuje label "Obec: 999999  Obec Demoverze"
ukazuje label "Okrsek: 999"
snimek hlavni-okno

# ---- The record T/1, section I ----
krok "zápis: odd. I"
klavesy F2
titul_vstupu="Vstup dat za okrsek - $titul_programu"
cekej_na "$titul_vstupu" "T/1 - odd. I"
fokus_na text "Předseda komise zahájil hlasování první den volby v hodin"
zadej 14:00
zadej 22:00
zadej 8:00
zadej 14:00
klavesy Return Return Return Return Return      # start not postponed (and its empty details)
klavesy Return Return Return Return Return      # not extended
klavesy Right Return                            # interrupted:
zadej 27.01.2023
zadej 16:00
zadej 16:30
duvod_preruseni="výpadek proudu v budově školy, obnoveno po půlhodině"
zadej "$duvod_preruseni"
klavesy Right Return                            # complaints were filed,
zadej 2                                         # on two sheets
klavesy Right Return                            # the portable ballot box was used
fokus_na "push button" "Pokračovat"
snimek zapis-odd1
klavesy Return

# ---- Section II: the totals, a warning confirmed and a mistake corrected ----
krok "zápis: odd. II"
cekej_na "$titul_vstupu" "Kolo volby:"
fokus_na text "Počet osob zapsaných do výpisů ze stálého a zvláštního seznamu voličů celkem"
zadej 654
zadej 654                                       # everybody voted: warning 91
cekej_na "Pořízení dat" "Upozornění (č. 91)"
ukazuje label "Hlasovali všichni zapsaní voliči"
ukazuje "push button" "Potvrdit"
fokus_na "push button" "Opravit"
snimek upozorneni-91
klavesy Tab Return                              # "&Potvrdit"
cekej_na "$titul_vstupu" "Kolo volby:"
fokus_na text "Počet odevzdaných úředních obálek"
zadej 700                                       # more than were given out: error 9
cekej_na "Pořízení dat" "Chyba č. 9"
ukazuje label "Odevzdáno více obálek, než bylo vydáno"
fokus_na "push button" "Opravit"
snimek chyba-9
klavesy Return                                  # "&Opravit": back to the field
cekej_na "$titul_vstupu" "Kolo volby:"
fokus_na text "Počet odevzdaných úředních obálek"
zadej 650
zadej 640
fokus_na "push button" "Pokračovat"
snimek zapis-odd2
klavesy Return

# ---- Section II continued: the votes ----
krok "zápis: odd. II pokračování"
cekej_na "$titul_vstupu" "Z.Hložovská"
fokus_na text "Počet hlasů kandidáta č. 1 Z.Hložovská"
zadej 412
fokus_na text "Počet hlasů kandidáta č. 3 K.Bludníčková"
zadej 228
fokus_na text "Poslední číslo kandidáta, který získal platné hlasy"
snimek zapis-odd2-hlasy
klavesy Return                                  # on to section III

# ---- Section III: the commission ----
krok "zápis: odd. III"
fokus_na text "Celkový počet členů okrskové volební komise"
zadej 7
zadej 5
zadej "Karel Čermák"
for clen in "Petr Malý" "Eva Veselá" "Jan Novák" "Jana Dvořáková"; do zadej "$clen"; done
fokus_na text "Člen okrskové volební komise (z výše uvedených) pověřený předáním zápisu KVAZU na územně příslušném pracovišti a k opravám případných chyb v zápisu na místě (jméno a příjmení)"
zadej "Jana Dvořáková"
# the other persons present: one character more than the field takes (200)
fokus_na text "Kromě členů komise dále byli v době vyhotovení zápisu přítomni"
ostatni="pozorovatel Jiří Bílý"
while ((${#ostatni} < 201)); do ostatni+=", Žofie Ďurišová a Ňuťa Ťoupalová (úřad městyse Čížov)"; done
ostatni=${ostatni:0:201}
pis "$ostatni"
[ "$(/usr/bin/python3 "$okna_py" text-fokusu)" = "${ostatni:0:200}" ] ||
  selhani "pole přítomných osob neobsahuje prvních 200 napsaných znaků"
klavesy Return
fokus_na "push button" "Uložit"
snimek zapis-odd3

# ---- Saving: the protocol of checks, the export question ----
krok "uložení a protokol o kontrolách"
klavesy Return                                  # "Uložit"
cekej_na Preview "Strana 1 z 1" 20
snimek protokol-kontrol
klavesy Escape
cekej_na "Vstup dat za okrsek" "Chcete pokračovat exportem dat a tiskem zápisu?"
snimek otazka-exportu
fokus_na "push button" "Ano"
klavesy Return

krok "export: upozornění a informace"
cekej_na "Export dat a tisk zápisu" "Data obsahují UPOZORNĚNÍ."
snimek export-upozorneni
klavesy Return
cekej_na "Export dat a tisk zápisu" "TISK ZÁPISU I EXPORT DAT POVOLEN."
snimek export-informace
klavesy Return

# ---- Export onto the stick, plugged in while the dialog is open ----
krok "export na USB disk"
cekej_na "Export dat" "Zvolte zařízení, na které chcete data exportovat"
polozka_disku="do adresáře $program_dir/Export "
[ "$(grep -c $'^položka\t' "$tmp/aktivni")" -eq 1 ] || selhani "bez USB disku má seznam jen položku pevného disku"
ukazuje položka "$polozka_disku"
snimek export-bez-disku
mkdir -p "$tmp/media/VOLBY"
mkfs.vfat -C -n VOLBY "$tmp/VOLBY.img" 8192 >/dev/null
fusefat -o rw+ "$tmp/VOLBY.img" "$tmp/media/VOLBY" >/dev/null 2>&1
pripojeno+=("$tmp/media/VOLBY")
mountpoint -q "$tmp/media/VOLBY" || selhani "FAT obraz se nepřipojil"
gdbus call --address "$systemova" --dest org.freedesktop.UDisks2 --object-path "$oddil_usb" \
  --method org.freedesktop.DBus.Mock.UpdateProperties org.freedesktop.UDisks2.Filesystem \
  "{'MountPoints': <[b'$tmp/media/VOLBY']>}" >/dev/null
klavesy Tab Tab Tab                             # past "Uložit" and "Zrušit"
fokus_na "push button" "Znovu načíst zařízení"
klavesy Return
polozka_usb="VOLBY - vyjímatelné zařízení"
cekej_na "Export dat" "$polozka_usb"
ukazuje "combo box" "$polozka_usb"             # the stick comes first and is chosen
ukazuje položka "$polozka_disku"
fokus_na "combo box" "$polozka_usb"
snimek export-s-diskem
klavesy Return                                  # Enter moves on to "Uložit"
fokus_na "push button" "Uložit"
klavesy Return

krok "informace o exportu a odebrání disku"
cekej_na "Export dat a tisk zápisu" "Export dat na vyjímatelné zařízení proveden." 30
otisk_okna=$(sed -n 's/^label\tOtisk souboru: //p' "$tmp/aktivni")
[ -n "$otisk_okna" ] || selhani "informační okno neukazuje otisk souboru"
soubor_o=$(cd "$data" && ls O*.00999 2>/dev/null || true)
[ -n "$soubor_o" ] || selhani "v $data není soubor výsledku „O“"
grep -qF "Soubor $soubor_o" "$tmp/aktivni" || selhani "informační okno nejmenuje soubor $soubor_o"
snimek export-proveden
klavesy Tab                                      # from "OK" to the eject button
fokus_na "push button" "Bezpečně odebrat USB disk"
klavesy Return                                  # Enter on the focused button ejects
cekej_na "VX - okrskový program" "Odebrán vyjímatelný disk $tmp/media/VOLBY." 30
snimek disk-odebran
mountpoint -q "$tmp/media/VOLBY" && selhani "program ohlásil odebrání, ale disk je stále připojen"
klavesy Return
cekej_na "Export dat a tisk zápisu" "Export dat na vyjímatelné zařízení proveden."
klavesy shift+Tab
fokus_na "push button" "OK"

# ---- Two copies of the record to the queue "PDF" ----
krok "tisk zápisu"
vystup_pdf=$(getent passwd "$(id -un)" | cut -d: -f6)/PDF
mkdir -p "$vystup_pdf"
# The queue's folder is shared with the printing tests: they take turns by this lock (the
# tests' ZamekFrontyPdf), held from here to the end of the script.
exec {zamek_pdf}>/tmp/vx-fronta-pdf.lock
flock "$zamek_pdf"
ls "$vystup_pdf" >"$tmp/pdf-pred" 2>/dev/null || true
klavesy Return                                  # "OK" of the information window
cekej_na "Tisk zápisu" "Zadejte počet kopií při tisku zápisu T/1:"
ukazuje text 2
fokus_na text "Počet kopií zápisu T/1"         # the number of copies
snimek pocet-kopii
klavesy Return                                  # Enter leaves the field, as Tab does
fokus_na "push button" "OK"
klavesy Return
cekej_na Preview "Strana 1 z 2" 60
snimek nahled-zapisu
klavesy Escape
cekej_na "$titul_programu" "Kolo: 2"
snimek po-tisku

krok "konec programu"
klavesy alt+F4
cekej_na "Ukončení programu" "Opravdu ukončit program?"
fokus_na "push button" "Ano"
snimek ukonceni
klavesy Return
for _ in $(seq 1 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && selhani "VUVidurE po potvrzení konce běží dál"
program_pid=""
bez_hlaseni_sanitizeru vuvidure

# ---- From outside ----
krok "ověření souboru na USB disku"
fusefat -o ro "$tmp/VOLBY.img" "$tmp/media/VOLBY" >/dev/null 2>&1
mountpoint -q "$tmp/media/VOLBY" || selhani "FAT obraz se znovu nepřipojil"
na_disku=$tmp/media/VOLBY/$soubor_o
[ -f "$na_disku" ] || selhani "na USB disku chybí $soubor_o ($(ls "$tmp/media/VOLBY"))"
cmp -s "$na_disku" "$data/$soubor_o" || selhani "soubor na USB disku se liší od $data/$soubor_o"
rc=0
"$build/tools/vxpecet/vxpecet" vysledek --nastaveni "$program_dir/KLICE.INI" "$na_disku" >"$out/vxpecet.txt" 2>&1 || rc=$?
[ "$rc" -eq 0 ] || selhani "vxpecet vysledek skončil kódem $rc (viz $out/vxpecet.txt)"
grep -qx "Výsledek: soubor je neporušený." "$out/vxpecet.txt" || selhani "vxpecet neříká, že je soubor neporušený"
otisk_pecet=$(sed -n 's/^Otisk souboru: \(.*\) (stejný ukazuje komise po exportu)$/\1/p' "$out/vxpecet.txt")
[ "$otisk_pecet" = "$otisk_okna" ] ||
  selhani "otisk v informačním okně „$otisk_okna“ se liší od otisku vxpecet „$otisk_pecet“"
# and from sha256sum: the first 16 hexadecimal digits in groups of four
otisk_sha=$(sha256sum "$na_disku" | cut -c1-16 | sed 's/..../& /g; s/ $//')
[ "$otisk_sha" = "$otisk_okna" ] ||
  selhani "otisk v informačním okně „$otisk_okna“ není začátkem SHA-256 souboru („$otisk_sha“)"
[ -z "$(ls -A "$program_dir/Export")" ] || selhani "export na USB disk zapsal i do $program_dir/Export"
while read -r pole hodnota; do
  nalezeno=$(grep -F "($pole): " "$out/vxpecet.txt" | sed 's/.*): //')
  [ "$nalezeno" = "$hodnota" ] || selhani "vxpecet ukazuje $pole = „$nalezeno“, napsáno bylo „$hodnota“"
done <<'EOF'
Obec 999999
Okrsek 999
Kolo 2
ZapsOsoby 654
VydObalky 654
OdevzdObalky 650
PlatneHlasy 640
Hlasy[1] 412
Hlasy[2] 0
Hlasy[3] 228
PoslKand 3
SeznamChyb „91“
EOF
fusermount -u "$tmp/media/VOLBY"

krok "ověření zápisu hlasování a komise"
# The texts of a record file, one per line (windows-1250, counted texts with their length byte).
texty_souboru() { iconv -f CP1250 -t UTF-8 "$1" | tr '\000-\037' '\n' | grep -a . || true; }
for t in "$duvod_preruseni" "27.01.2023" "16:00" "16:30" "Karel Čermák" "Jana Dvořáková" "${ostatni:0:200}"; do
  texty_souboru "$data/HLASO.RCD" | grep -qF -- "$t" ||
    selhani "HLASO.RCD neobsahuje „$t“; obsahuje: $(texty_souboru "$data/HLASO.RCD" | paste -s -d '|')"
done
for t in "Petr Malý" "Eva Veselá" "Jan Novák" "Jana Dvořáková"; do
  texty_souboru "$data/KOMISE.RCD" | grep -qF -- "$t" ||
    selhani "KOMISE.RCD neobsahuje „$t“; obsahuje: $(texty_souboru "$data/KOMISE.RCD" | paste -s -d '|')"
done

krok "ověření vytištěných kopií"
nove=()
konec=$((SECONDS + 60))
while ((SECONDS < konec)); do
  mapfile -t nove < <(ls "$vystup_pdf" 2>/dev/null | grep '^ZAPIS.*\.pdf$' | grep -vxF -f "$tmp/pdf-pred" || true)
  ((${#nove[@]} >= 2)) && break
  sleep 0.5
done
((${#nove[@]} == 2)) || selhani "ve frontě „PDF“ ($vystup_pdf) vznikly ${#nove[@]} soubory ZAPIS místo 2: ${nove[*]}"
sleep 1  # cups-pdf may still be finishing the last one
i=0
for f in "${nove[@]}"; do
  i=$((i + 1))
  info=$(pdfinfo "$vystup_pdf/$f") || selhani "$f není čitelné PDF"
  grep -qxE "Title: *\(?ZAPIS\)?" <<<"$info" || selhani "$f nemá titul ZAPIS ($(grep Title <<<"$info"))"
  grep -qx "Pages: *2" <<<"$info" || selhani "$f nemá 2 strany ($(grep Pages <<<"$info"))"
  [ "$(grep -c "A4" < <(pdfinfo -f 1 -l 2 "$vystup_pdf/$f" | grep "size:"))" -eq 2 ] ||
    selhani "$f nemá obě strany A4 ($(pdfinfo -f 1 -l 2 "$vystup_pdf/$f" | grep size:))"
  pdftoppm -r 80 -png "$vystup_pdf/$f" "$out/zapis-kopie$i" 2>/dev/null
  cp "$vystup_pdf/$f" "$out/zapis-kopie$i.pdf"
done

krok "hotovo"
echo "Večer prošel za $((SECONDS - zacatek)) s; snímky a vytištěné kopie jsou v $out/"
