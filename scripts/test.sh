#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the normal build,
# then the release kit on a clean minimal Debian 12 (scripts/cisty-system.sh; the minimal
# system is made in the background while the build runs), then a second build of the tests
# with AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzz target for a bounded
# time (scripts/fuzz.sh runs them longer).
#   VX_CISTY_SYSTEM=SYSTEM.tar  a minimal system made before (scripts/cisty-system.sh --priprav);
#                               without it build/cisty-system.tar, made again when missing or
#                               older than scripts/zaklad-plochy.txt
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

mkdir -p build
system_tar=${VX_CISTY_SYSTEM:-$PWD/build/cisty-system.tar}
priprava=""
if [ ! -f "$system_tar" ] || [ scripts/zaklad-plochy.txt -nt "$system_tar" ]; then
  bash scripts/cisty-system.sh --priprav "$system_tar" >build/cisty-system-priprava.log 2>&1 &
  priprava=$!
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_VSE=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

zacatek=$SECONDS
if [ -n "$priprava" ] && ! wait "$priprava"; then
  cat build/cisty-system-priprava.log >&2
  echo "test.sh: minimální systém pro zkoušku instalační sady se nepodařilo vytvořit" >&2
  exit 1
fi
VX_CISTY_SYSTEM=$system_tar bash scripts/cisty-system.sh build/sada-demo.tar.gz
echo "Zkouška na čistém systému trvala $((SECONDS - zacatek)) s (po sestavení)."

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVX_SANITIZE=ON -DVX_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

bash scripts/fuzz.sh 25
