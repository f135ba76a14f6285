#!/usr/bin/env bash
# Runs every benchmark of bench/ and prints one table of medians (wall-clock time) with the
# targets: every interactive command within one screen refresh (16 ms), the start-up to the
# mapped main window at most 1.1 × an empty Qt window started the same way, the verified
# export at most 1.2 × a plain copy with sync onto the same medium, a whole precinct
# installation's own work (its CPU time with the flushes returning at once) within 100 ms;
# the installation's time on the clock with its flushes and the number of its flushes are
# shown beside it. Benchmarks are not tests: CI does not run this.
#
# The start-up is measured on the demo precinct installed from the demo kit by the unattended
# installer (home and XDG folders in a temporary folder), in a private Xvfb display without a
# window manager and with a private session bus. Repetitions of the benchmarks of one program
# run in random order, so that the load of a shared machine falls on both sides of a ratio.
#   BUILD=dir       build folder (default build; configured RelWithDebInfo)
#   OPAKOVANI=n     repetitions of each benchmark (default 9); the table gives their medians
#   FILTR=regex     only the benchmarks whose name matches (passed to each program)
# The output of each program (JSON and text) and the table stay in out/bench/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD:-build}
opakovani=${OPAKOVANI:-9}
filtr=${FILTR:-}
out=$root/out/bench

bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_VSE=ON -DVX_BENCH=ON >/dev/null
programy=()
for s in bench/bench_*.cpp; do programy+=("$(basename "$s" .cpp)"); done
cmake --build "$build" -j"$(nproc)" --target "${programy[@]}" VUVidurE sada_demo >/dev/null
build=$(cd "$build" && pwd)

rm -rf "$out"
mkdir -p "$out"
tmp=$(mktemp -d)
pids=()
konec() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap konec EXIT

# ---- The demo precinct, installed as a commission gets it ----
domov=$tmp/domov
mkdir -p "$domov/Plocha"
HOME=$domov XDG_CONFIG_HOME=$domov/.config XDG_DATA_HOME=$domov/.local/share XDG_DESKTOP_DIR=$domov/Plocha \
  "$build/sada-demo/ZOdozav" --adresar "$tmp/Davor" --obec 999999 --okrsek 999 --kolo 1 >/dev/null 2>&1
odkaz=$(ls "$domov/Plocha/"*.desktop)
start_slozka=$(sed -n 's/^Path=//p' "$odkaz")
exec_=$(sed -n 's/^Exec=//p' "$odkaz")
start_program=$(printf '%s' "$exec_" | sed 's/^"\([^"]*\)".*/\1/')
start_argument=$(printf '%s' "$exec_" | sed 's/^"[^"]*" "\([^"]*\)"$/\1/')

# ---- A private display and session bus for the start-up ----
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/displej" 2>/dev/null &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$tmp/displej" ] && break; sleep 0.05; done
[ -s "$tmp/displej" ] || { echo "bench: Xvfb nenahlásil číslo displeje" >&2; exit 1; }
displej=:$(cat "$tmp/displej")
if command -v dbus-daemon >/dev/null; then
  read -r adresa pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
  pids+=("$pid")
else
  adresa=
fi

# ---- Every benchmark ----
for p in "${programy[@]}"; do
  echo "bench: $p" >&2
  argumenty=(--benchmark_repetitions="$opakovani" --benchmark_report_aggregates_only=true
             --benchmark_enable_random_interleaving=true
             --benchmark_out="$out/$p.json" --benchmark_out_format=json)
  [ -n "$filtr" ] && argumenty+=(--benchmark_filter="$filtr")
  if [ "$p" = bench_start ]; then
    mkdir -p -m 700 "$tmp/beh"
    DISPLAY=$displej DBUS_SESSION_BUS_ADDRESS=$adresa HOME=$domov XDG_RUNTIME_DIR=$tmp/beh \
      VX_START_PROGRAM=$start_program VX_START_ARGUMENT=$start_argument VX_START_SLOZKA=$start_slozka \
      "$build/bench/$p" "${argumenty[@]}" >"$out/$p.txt" 2>&1 || echo "bench: $p skončil chybou (viz $out/$p.txt)" >&2
  else
    (cd "$tmp" && env -u DISPLAY "$build/bench/$p" "${argumenty[@]}") >"$out/$p.txt" 2>&1 ||
      echo "bench: $p skončil chybou (viz $out/$p.txt)" >&2
  fi
done

# ---- The table ----
python3 - "$out" "$opakovani" <<'EOF' | tee "$out/tabulka.txt"
import json, os, re, sys

slozka, opakovani = sys.argv[1], sys.argv[2]
NA_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
mediany, chyby, cpu, citace = {}, {}, {}, {}
for jmeno in sorted(os.listdir(slozka)):
    if not jmeno.endswith(".json"):
        continue
    program = jmeno[:-5]
    with open(os.path.join(slozka, jmeno)) as f:
        try:
            data = json.load(f)
        except ValueError:
            continue
    for b in data.get("benchmarks", []):
        # The name without what the program adds: /iterations:5, /repeats:9, /manual_time, /real_time.
        beh = re.sub(r"/(iterations:\d+|repeats:\d+|manual_time|real_time)", "", b.get("run_name", b["name"]))
        if b.get("error_occurred"):
            chyby[(program, beh)] = b.get("error_message", "chyba")
        elif b.get("aggregate_name") == "median":
            mediany[(program, beh)] = b["real_time"] * NA_MS[b["time_unit"]]
            cpu[(program, beh)] = b["cpu_time"] * NA_MS[b["time_unit"]]
            if "zapisy_na_disk" in b:
                citace[(program, beh, "zapisy_na_disk")] = b["zapisy_na_disk"]

def ms(program, beh):
    return mediany.get((program, beh))

# What the targets are about: (row, program, benchmark, limit in ms).
interaktivni = [
    ("opuštění pole hlasů (kandidát 5)", "bench_vstup", "OpusteniPoleHlasu/kandidat_5"),
    ("opuštění pole hlasů (kandidát 20)", "bench_vstup", "OpusteniPoleHlasu/posledni_kandidat_20"),
    ("opuštění pole zapsaných voličů", "bench_vstup", "OpusteniPoctuVolicu"),
    ("změna stránky po změně součtu", "bench_vstup", "ZmenaStranky/po_zmene_souctu"),
    ("F3 až po zobrazený protokol a uložení", "bench_hlavniokno", "F3KontrolySProtokolem"),
    ("závěrečné uložení (kontroly, protokol, soubor O)", "bench_vstup", "ZaverecneUlozeni"),
]
# Ratios: (row, program, measured, yardstick, limit; None: shown for explanation only).
pomery = [
    ("start do zobrazení hlavního okna / okno Qt s nabídkou a stavovým řádkem", "bench_start", "Start/VUVidurE", "Start/okno_s_nabidkou", 1.1),
    ("start do zobrazení hlavního okna / prázdné okno Qt", "bench_start", "Start/VUVidurE", "Start/prazdne_okno", 1.1),
    ("  totéž okno s jedním popiskem / prázdné okno Qt", "bench_start", "Start/okno_s_popiskem", "Start/prazdne_okno", None),
    ("  hlavní okno / okno s jedním popiskem", "bench_start", "Start/VUVidurE", "Start/okno_s_popiskem", None),
    ("ověřený export / kopie a sync, složka na disku", "bench_export", "OveritelnyExport/disk", "ProstaKopieASync/disk", 1.2),
    ("  bezpečná kopie bez čtení zpět / kopie a sync, disk", "bench_export", "BezpecnaKopie/disk", "ProstaKopieASync/disk", None),
    ("ověřený export / kopie a sync, FAT přes FUSE", "bench_export", "OveritelnyExport/fat", "ProstaKopieASync/fat", 1.2),
    ("  bezpečná kopie bez čtení zpět / kopie a sync, FAT", "bench_export", "BezpecnaKopie/fat", "ProstaKopieASync/fat", None),
]

radky = []  # (co, medián, cíl, splněno)
def f(x):
    return "—" if x is None else (f"{x:.3f} ms" if x < 1 else f"{x:.1f} ms")

pouzite = set()
for co, program, meritko, zaklad, mez in pomery:
    a, b = ms(program, meritko), ms(program, zaklad)
    pouzite.update({(program, meritko), (program, zaklad)})
    cil = f"≤ {mez:.1f}×" if mez else ""
    if a is None or b is None:
        duvod = chyby.get((program, meritko)) or chyby.get((program, zaklad)) or "neměřeno"
        radky.append((co, duvod, cil, "—" if mez else ""))
        continue
    pomer = a / b
    radky.append((co, f"{pomer:.2f}× ({f(a)} / {f(b)})", cil, ("ano" if pomer <= mez else "NE") if mez else ""))
for co, program, beh in interaktivni:
    pouzite.add((program, beh))
    x = ms(program, beh)
    radky.append((co, f(x) if x is not None else chyby.get((program, beh), "neměřeno"), "≤ 16 ms",
                  "—" if x is None else ("ano" if x <= 16 else "NE")))
# The installation of a precinct (national lists): its own work has the target, the rest is
# shown beside it.
vlastni, sDiskem = ("bench_instalace", "BM_InstalaceOkrsku/bez_cekani"), ("bench_instalace", "BM_InstalaceOkrsku/disk")
pouzite.update({vlastni, sDiskem})
x = cpu.get(vlastni)
radky.append(("instalace okrsku: vlastní práce (čas CPU, zápisy na disk bez čekání)",
              f(x) if x is not None else chyby.get(vlastni, "neměřeno"), "≤ 100 ms CPU",
              "—" if x is None else ("ano" if x <= 100 else "NE")))
x = ms(*sDiskem)
radky.append(("  celá instalace okrsku (čas na hodinách, se zápisy na disk)",
              f(x) if x is not None else chyby.get(sDiskem, "neměřeno"), "", ""))
x = cpu.get(sDiskem)
radky.append(("  celá instalace okrsku (čas CPU, se zápisy na disk)", f(x) if x is not None else "neměřeno", "", ""))
x = citace.get(sDiskem + ("zapisy_na_disk",))
radky.append(("  zápisů na disk (fsync, fdatasync) při instalaci", "—" if x is None else f"{x:.0f}", "", ""))
for (program, beh), x in sorted(mediany.items()):
    if (program, beh) not in pouzite:
        radky.append((f"{program} {beh}", f(x), "", ""))
for (program, beh), zprava in sorted(chyby.items()):
    if (program, beh) not in pouzite:
        radky.append((f"{program} {beh}", "chyba: " + zprava, "", ""))

hlavicka = ("co", "medián", "cíl", "splněno")
sirky = [max(len(r[i]) for r in radky + [hlavicka]) for i in range(4)]
print(f"Mediány z {opakovani} opakování (čas na hodinách), scripts/bench.sh")
print("  ".join(h.ljust(s) for h, s in zip(hlavicka, sirky)).rstrip())
print("  ".join("-" * s for s in sirky))
for r in radky:
    print("  ".join(c.ljust(s) for c, s in zip(r, sirky)).rstrip())
EOF
