#!/usr/bin/env bash
# Fuzzing of every reader of outside bytes (the targets in fuzz/).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]   builds the targets with clang, libFuzzer,
#       AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/ and runs each (all, or
#       the ones named) for SECONDS seconds (30 when not given), two at a time, starting from
#       its committed corpus fuzz/corpus/TARGET/. New inputs go to build-fuzz/korpus/TARGET/;
#       an input that breaks a property or crashes lands in build-fuzz/nalezy/TARGET/ with the
#       log beside it.
#   scripts/fuzz.sh --regrese [TARGET...]   runs each target once over its recorded faults in
#       fuzz/regrese/TARGET/ (no fuzzing) and says which still fail.
#   scripts/fuzz.sh --sestavit   only builds the targets (scripts/test.sh builds them early, in
#       the background, while the tests run).
#
# An input that broke a target becomes a regression case: copy it into fuzz/corpus/TARGET/
# under a name that says what it shows, once the fault is mended (into fuzz/regrese/TARGET/
# while it is not). Exit status 0 only when no target found anything.
set -euo pipefail
cd "$(dirname "$0")/.."

regrese=0
sestavit=0
sekund=30
if [ "${1:-}" = "--regrese" ]; then
  regrese=1
  shift
elif [ "${1:-}" = "--sestavit" ]; then
  sestavit=1
  shift
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  sekund=$1
  shift
fi

build=build-fuzz
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVX_FUZZ=ON -DVX_GUI=OFF -DVX_BENCH=OFF -DBUILD_TESTING=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz
[ "$sestavit" = 0 ] || exit 0

if [ "$#" -gt 0 ]; then
  cile=("$@")
else
  cile=()
  for f in fuzz/fuzz_*.cpp; do cile+=("$(basename "$f" .cpp)"); done
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Scratch folders of the targets stay inside the build folder, also after a crash.
export TMPDIR="$PWD/$build/tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"

# Longest input a target is given: the lists and archives are larger than the record files.
delka() {
  case "$1" in
    fuzz_xml|fuzz_prevod|fuzz_seznam|fuzz_zip) echo 65536 ;;
    *) echo 4096 ;;
  esac
}

if [ "$regrese" = 1 ]; then
  selhalo=0
  proslo=0
  for t in "${cile[@]}"; do
    slozka=fuzz/regrese/$t
    [ -d "$slozka" ] || continue
    for f in "$slozka"/*; do
      [ -f "$f" ] || continue
      if "$build/fuzz/$t" "$f" >"$build/regrese-$t-$(basename "$f").log" 2>&1; then
        echo "regrese: $t $(basename "$f"): prošlo"
        proslo=$((proslo + 1))
      else
        echo "regrese: $t $(basename "$f"): SELHALO"
        grep -m1 -A2 -E "PORUŠENA VLASTNOST|ERROR: " "$build/regrese-$t-$(basename "$f").log" | sed 's/^/    /' || true
        selhalo=$((selhalo + 1))
      fi
    done
  done
  echo "regrese: $proslo passed, $selhalo failed"
  [ "$selhalo" = 0 ]
  exit
fi

spust() {
  local t=$1
  local korpus=$build/korpus/$t nalezy=$build/nalezy/$t log=$build/nalezy/$t.log
  mkdir -p "$korpus" "$nalezy"
  local zacatek=$SECONDS
  if "$build/fuzz/$t" -max_total_time="$sekund" -timeout=20 -rss_limit_mb=2048 -max_len="$(delka "$t")" \
       -artifact_prefix="$nalezy/" -print_final_stats=1 "$korpus" "fuzz/corpus/$t" >"$log" 2>&1; then
    local behu
    behu=$(grep -m1 -oE "stat::number_of_executed_units: *[0-9]+" "$log" | grep -oE "[0-9]+$" || echo "?")
    echo "fuzz: $t: $behu vstupů za $((SECONDS - zacatek)) s, vlastnosti platí"
  else
    echo "fuzz: $t: NALEZENA CHYBA (vstup v $nalezy/, záznam v $log)"
    grep -m1 -A3 -E "PORUŠENA VLASTNOST|ERROR: |runtime error" "$log" | sed 's/^/    /' || true
    return 1
  fi
}

selhalo=0
proslo=0
bezi=0
for t in "${cile[@]}"; do
  if [ "$bezi" -ge 2 ]; then
    if wait -n; then proslo=$((proslo + 1)); else selhalo=$((selhalo + 1)); fi
    bezi=$((bezi - 1))
  fi
  spust "$t" &
  bezi=$((bezi + 1))
done
while [ "$bezi" -gt 0 ]; do
  if wait -n; then proslo=$((proslo + 1)); else selhalo=$((selhalo + 1)); fi
  bezi=$((bezi - 1))
done
echo "fuzz: $proslo passed, $selhalo failed"
[ "$selhalo" = 0 ]
