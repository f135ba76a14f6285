#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the normal build,
# then the release kit on a clean minimal Debian 12 (scripts/cisty-system.sh; the minimal
# system is made in the background while the build runs, the kit is tried in the background
# while the sanitizer build compiles), a second build of the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, then every fuzz target for a bounded time (scripts/fuzz.sh runs
# them longer). The benchmarks are not built here (scripts/bench.sh builds and runs them).
#   VX_CISTY_SYSTEM=SYSTEM.tar  a minimal system made before (scripts/cisty-system.sh --priprav);
#                               without it build/cisty-system.tar, made again when missing or
#                               older than scripts/zaklad-plochy.txt
# Where the time went: bash scripts/doba-testu.sh (after a run; reads the phases this script
# writes to build/faze-testu.log, the builds' .ninja_log and ctest's logs).
set -euo pipefail
cd "$(dirname "$0")/.."

mkdir -p build
faze_log=$PWD/build/faze-testu.log
: >"$faze_log"
# One line per phase boundary: seconds since the epoch, start/end, the phase, and the CPU time
# (user, system) of all finished child processes so far.
faze() {
  times >"$faze_log.times"
  echo "$(date +%s.%N) $1 $2 $(tail -n 1 "$faze_log.times")" >>"$faze_log"
}
faze start celkem

# Work started in the background (each in a process group of its own) ends with the script.
pozadi=()
uklid() {
  local p
  for p in "${pozadi[@]}"; do kill -- -"$p" 2>/dev/null || true; done
}
trap uklid EXIT

faze start setup
bash scripts/setup.sh
faze end setup

# Every C++ file as the project's .clang-format lays it out (scripts/format.sh mends them).
bash scripts/format.sh --check

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

system_tar=${VX_CISTY_SYSTEM:-$PWD/build/cisty-system.tar}
priprava=""
if [ ! -f "$system_tar" ] || [ scripts/zaklad-plochy.txt -nt "$system_tar" ]; then
  setsid bash scripts/cisty-system.sh --priprav "$system_tar" >build/cisty-system-priprava.log 2>&1 &
  priprava=$!
  pozadi+=("$priprava")
fi

faze start konfigurace
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_VSE=ON -DVX_BENCH=OFF >/dev/null
faze end konfigurace
faze start sestaveni
cmake --build build -j"$jobs"
faze end sestaveni
# The fuzz targets (clang) are built from here on at the lowest priority, on what the tests
# and the sanitizer build leave of the processors (the tests run alone at times).
faze start fuzz-sestaveni
setsid nice -n 19 bash scripts/fuzz.sh --sestavit >build/fuzz-sestaveni.log 2>&1 &
fuzz_sestaveni=$!
pozadi+=("$fuzz_sestaveni")

faze start ctest
ctest --test-dir build --output-on-failure -j"$jobs"
faze end ctest

# The kit on the clean system runs beside the sanitizer build; its output comes when it ends.
faze start cisty-system
if [ -n "$priprava" ] && ! wait "$priprava"; then
  cat build/cisty-system-priprava.log >&2
  echo "test.sh: minimální systém pro zkoušku instalační sady se nepodařilo vytvořit" >&2
  exit 1
fi
cisty_log=build/cisty-system.log
VX_CISTY_SYSTEM=$system_tar setsid bash -c 'zacatek=$SECONDS
  bash scripts/cisty-system.sh build/sada-demo.tar.gz
  echo "Zkouška na čistém systému trvala $((SECONDS - zacatek)) s (po sestavení, vedle sestavení se sanitizéry)."' \
  >"$cisty_log" 2>&1 &
cisty=$!
pozadi+=("$cisty")

faze start asan-konfigurace
# At -O1 (AddressSanitizer's own advice): compiled a little longer than at -O0, the tests run
# much faster; line tables are enough for the sanitizers' reports.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVX_SANITIZE=ON -DVX_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null
faze end asan-konfigurace
faze start asan-sestaveni
cmake --build build-asan -j"$jobs"
faze end asan-sestaveni

if ! wait "$cisty"; then
  cat "$cisty_log" >&2
  echo "test.sh: zkouška na čistém systému selhala" >&2
  exit 1
fi
cat "$cisty_log"
faze end cisty-system

# Under the sanitizers the crash driver stops its helpers at a fixed sample of the write steps
# (every third stop point, the first and the last included); the normal build above stopped
# them at every one.
faze start asan-ctest
VX_PADY_VZOREK=3 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
faze end asan-ctest

if ! wait "$fuzz_sestaveni"; then
  cat build/fuzz-sestaveni.log >&2
  echo "test.sh: sestavení cílů fuzzingu selhalo" >&2
  exit 1
fi
faze end fuzz-sestaveni

faze start fuzz
bash scripts/fuzz.sh 25
faze end fuzz
faze end celkem
