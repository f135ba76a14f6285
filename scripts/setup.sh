#!/usr/bin/env bash
# Installs every Debian package needed to build, test and demonstrate both programs,
# and makes sure a CUPS server with a PDF printer queue is running.
#   scripts/setup.sh            everything (scripts/test.sh, the benchmarks, fuzzing)
#   scripts/setup.sh --program  only what the main job needs (scripts/run.sh: build the
#                               programs and the kit, install, show the program, look at
#                               windows and printed pages)
# Idempotent: quiet when everything is already in place.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build mold pkg-config python3
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-translations-l10n qt6-qpa-plugins
  libzip-dev libxml2-dev nettle-dev zlib1g-dev
  fonts-liberation fonts-dejavu-core
  xvfb xdotool openbox imagemagick poppler-utils dbus dbus-daemon
  libglib2.0-bin
  cups cups-client cups-bsd printer-driver-cups-pdf
)
if [ "${1:-}" != "--program" ]; then
  PACKAGES+=(
    clang libclang-rt-14-dev clang-format-14
    libgtest-dev libgmock-dev libbenchmark-dev
    x11-apps desktop-file-utils
    python3-cryptography
    dosfstools fuse fusefat python3-dbusmock
    at-spi2-core gir1.2-atspi-2.0 python3-gi
    libxcb1-dev
    mmdebstrap
  )
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: instaluji ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq >/dev/null
  # dpkg syncs every unpacked file to the disk; a lost installation is simply run again, so
  # the packages go in without those syncs (eatmydata first, itself without them).
  bez_sync=(-o Dpkg::Options::=--force-unsafe-io)
  if ! command -v eatmydata >/dev/null; then
    $SUDO apt-get install -y -qq --no-install-recommends "${bez_sync[@]}" eatmydata >/dev/null
  fi
  $SUDO eatmydata apt-get install -y -qq --no-install-recommends "${bez_sync[@]}" "${missing[@]}" >/dev/null
fi

# CUPS server with a PDF queue, so that printing can be tested without a physical printer.
if ! lpstat -r >/dev/null 2>&1 || lpstat -r 2>/dev/null | grep -q "not running"; then
  if [ -z "$(pidof cupsd || true)" ]; then
    $SUDO cupsd
  fi
  for _ in $(seq 1 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.2
  done
fi
if ! lpstat -p PDF >/dev/null 2>&1; then
  ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  [ -f "$ppd" ] || ppd=$(ls /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n1)
  $SUDO lpadmin -p PDF -v cups-pdf:/ -P "$ppd" -E
  $SUDO lpadmin -d PDF
fi
