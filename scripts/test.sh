#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, each once:
#   - the optimised build (build/, as the kit is built) makes only what the tests of the
#     programs as shipped need (target celkove_testy): the release kit on a clean minimal
#     Debian 12 (scripts/cisty-system.sh; the minimal system is made in the background while
#     the build runs), the election evening, the accessibility audit, and the crash driver at
#     every stop point;
#   - the sanitizer build (build-asan/: clang, AddressSanitizer and UndefinedBehaviorSanitizer)
#     runs every other test, and the crash driver at a sample of its stop points; it compiles
#     in the background, at a lower priority, while the tests above run;
#   - every fuzz target for a bounded time (scripts/fuzz.sh runs them longer).
# The benchmarks are not built here (scripts/bench.sh builds and runs them).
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
# clang: it compiles the sanitizers' checks in about half the time GCC takes. The libraries at
# -O1 (AddressSanitizer's own advice: the tests run much faster than at -O0), the tests' own
# sources, tables of cases that need no optimising, at -O0 and merged eight to a file (the Qt
# and GoogleTest headers read once per merged file); line tables are enough for the
# sanitizers' reports. A folder configured for another compiler (GCC, before) starts afresh.
if [ -f build-asan/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' build-asan/CMakeCache.txt; then
  rm -rf build-asan
fi
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DVX_SANITIZE=ON \
  -DVX_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DVX_TESTY_VOLBY="-O0;-g1" -DVX_TESTY_SLOUCENE=ON >/dev/null
faze end konfigurace

faze start sestaveni
cmake --build build -j"$jobs" --target celkove_testy
faze end sestaveni

# The sanitizer build from here on in the background, below the tests that drive windows (they
# wait for windows and typing, and are given the processors first when they need them).
faze start asan-sestaveni
setsid nice -n 10 cmake --build build-asan -j"$jobs" >build/asan-sestaveni.log 2>&1 &
asan_sestaveni=$!
pozadi+=("$asan_sestaveni")

faze start cisty-system
if [ -n "$priprava" ] && ! wait "$priprava"; then
  cat build/cisty-system-priprava.log >&2
  echo "test.sh: minimální systém pro zkoušku instalační sady se nepodařilo vytvořit" >&2
  exit 1
fi
zacatek=$SECONDS
VX_CISTY_SYSTEM=$system_tar bash scripts/cisty-system.sh build/sada-demo.tar.gz
echo "Zkouška na čistém systému trvala $((SECONDS - zacatek)) s."
faze end cisty-system

faze start ctest
ctest --test-dir build --output-on-failure -j"$jobs" -L '^(vecer|pristupnost|pady)$'
faze end ctest

if ! wait "$asan_sestaveni"; then
  cat build/asan-sestaveni.log >&2
  echo "test.sh: sestavení se sanitizéry selhalo" >&2
  exit 1
fi
faze end asan-sestaveni

# The fuzz targets (clang) are built from here on at the lowest priority, on what the tests
# leave of the processors.
faze start fuzz-sestaveni
setsid nice -n 19 bash scripts/fuzz.sh --sestavit >build/fuzz-sestaveni.log 2>&1 &
fuzz_sestaveni=$!
pozadi+=("$fuzz_sestaveni")

# Under the sanitizers the crash driver stops its helpers at a fixed sample of the write steps
# (every tenth stop point, the first and the last step included); the optimised build above
# stopped them at every one.
faze start asan-ctest
VX_PADY_VZOREK=10 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE '^(vecer|pristupnost)$'
faze end asan-ctest

if ! wait "$fuzz_sestaveni"; then
  cat build/fuzz-sestaveni.log >&2
  echo "test.sh: sestavení cílů fuzzingu selhalo" >&2
  exit 1
fi
faze end fuzz-sestaveni

faze start fuzz
bash scripts/fuzz.sh 10
faze end fuzz
faze end celkem
