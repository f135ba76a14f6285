#!/usr/bin/env bash
# Where the time of the test command (scripts/test.sh) went, read from what its run left:
#   - the phases (build/faze-testu.log, written by scripts/test.sh): wall time of each and the
#     CPU time (user + system) of the processes it waited for;
#   - each build (build/, build-asan/, build-fuzz/: their .ninja_log): compile time summed per
#     target (the N longest targets and the N longest files), link time per program, Qt's moc;
#   - each test run (build/ and build-asan/: ctest's Testing/Temporary/LastTest.log, the
#     labels from ctest itself): the tests' time summed per label (per test program where a
#     test has no label) and the N longest tests;
#   - the fuzz targets' runs (build-fuzz/nalezy/*.log).
#   scripts/doba-testu.sh [-n N] [FOLDER...]   N lines per list (default 12); the build folders
#                                              (default build build-asan build-fuzz)
# Compile and test times are the sums of the single steps: with two running at once they add
# up to about twice the wall time of their phase.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PYTHON'
import json
import os
import re
import subprocess
import sys
from collections import defaultdict

args = sys.argv[1:]
top = 12
if len(args) >= 2 and args[0] == "-n":
    top = int(args[1])
    args = args[2:]
folders = args or ["build", "build-asan", "build-fuzz"]


def sec(x):
    return f"{x:8.1f} s"


def cas_times(t):
    # "1m2.345s" -> 62.345
    m = re.fullmatch(r"(\d+)m([\d.]+)s", t)
    return int(m.group(1)) * 60 + float(m.group(2)) if m else 0.0


def faze():
    path = "build/faze-testu.log"
    if not os.path.exists(path):
        print(f"(bez {path}: fáze zapisuje scripts/test.sh)\n")
        return
    zacatky = {}
    radky = []
    poradi = []
    for r in open(path, encoding="utf-8"):
        p = r.split()
        if len(p) < 5:
            continue
        t, kdy, co = float(p[0]), p[1], p[2]
        cpu = cas_times(p[3]) + cas_times(p[4])
        if kdy == "start":
            zacatky[co] = (t, cpu)
            poradi.append(co)
        elif co in zacatky:
            t0, c0 = zacatky[co]
            radky.append((co, t - t0, cpu - c0, t0))
    if not radky:
        return
    zacatek = min(r[3] for r in radky)
    print("Fáze testovacího příkazu (od začátku | trvání | CPU user+sys dokončených procesů)")
    for co in poradi:
        for r in radky:
            if r[0] == co:
                print(f"  {co:20} +{r[3] - zacatek:7.0f} s  {sec(r[1])}  CPU {sec(r[2])}")
    otevrene = [co for co in poradi if all(r[0] != co for r in radky)]
    if otevrene:
        print("  nedokončené fáze: " + ", ".join(otevrene))
    print("  (CPU procesů na pozadí se připočte fázi, ve které na ně skript počkal)")
    print()


def ninja(folder):
    path = os.path.join(folder, ".ninja_log")
    if not os.path.exists(path):
        return
    posledni = {}
    for r in open(path, encoding="utf-8", errors="replace"):
        if r.startswith("#"):
            continue
        p = r.rstrip("\n").split("\t")
        if len(p) < 5:
            continue
        posledni[p[3]] = (int(p[0]), int(p[1]), p[3])
    # One step may have several outputs (same start and end): counted once.
    kroky = {}
    for start, end, out in posledni.values():
        kroky.setdefault((start, end), []).append(out)
    preklad = defaultdict(float)
    soubory = []
    spojeni = []
    moc = defaultdict(float)
    ostatni = []
    konec = 0
    for (start, end), outs in kroky.items():
        d = (end - start) / 1000.0
        konec = max(konec, end)
        outs = sorted(outs, key=lambda o: (o.startswith("/"), len(o)))
        o = outs[0]
        m = re.search(r"CMakeFiles/([^/]+)\.dir/(.*)\.o$", o)
        if m:
            preklad[m.group(1)] += d
            soubory.append((d, m.group(1) + ": " + m.group(2)))
        elif "_autogen" in o:
            moc[o.split("/")[-2].replace("_autogen", "")] += d
        elif o.endswith(".a") or "CMakeFiles" not in o and "." not in os.path.basename(o) \
                or any(x.endswith("_tests.cmake") for x in outs):
            spojeni.append((d, o))
        else:
            ostatni.append((d, o))
    print(f"Sestavení {folder}: {len(kroky)} kroků, konec po {konec / 1000.0:.0f} s od spuštění ninja")
    print(f"  překlad {sec(sum(preklad.values()))} ({len(soubory)} souborů), spojení {sec(sum(d for d, _ in spojeni))}"
          f" ({len(spojeni)}), moc {sec(sum(moc.values()))}, ostatní {sec(sum(d for d, _ in ostatni))}")
    print(f"  překlad podle cíle (nejdelších {top}):")
    for t, d in sorted(preklad.items(), key=lambda x: -x[1])[:top]:
        n = sum(1 for _, s in soubory if s.startswith(t + ": "))
        print(f"    {sec(d)}  {t} ({n} souborů)")
    print(f"  nejdelší překlady souborů:")
    for d, s in sorted(soubory, reverse=True)[:top]:
        print(f"    {sec(d)}  {s}")
    print(f"  spojení (nejdelších {top}; u testovacích programů s výpisem jejich testů):")
    for d, o in sorted(spojeni, reverse=True)[:top]:
        print(f"    {sec(d)}  {o}")
    if ostatni:
        print("  ostatní kroky:")
        for d, o in sorted(ostatni, reverse=True)[:top]:
            if d >= 0.5:
                print(f"    {sec(d)}  {o}")
    print()


def stitky(folder):
    # ctest's listing rewrites the logs of the last run: they are put back as they were.
    temp = os.path.join(folder, "Testing", "Temporary")
    logy = {}
    for f in os.listdir(temp) if os.path.isdir(temp) else []:
        with open(os.path.join(temp, f), "rb") as x:
            logy[f] = x.read()
    try:
        j = json.loads(subprocess.run(["ctest", "--test-dir", folder, "--show-only=json-v1"],
                                      capture_output=True, text=True, check=True).stdout)
    except (subprocess.CalledProcessError, json.JSONDecodeError, FileNotFoundError):
        return {}
    finally:
        for f, obsah in logy.items():
            with open(os.path.join(temp, f), "wb") as x:
                x.write(obsah)
    v = {}
    for t in j.get("tests", []):
        label = None
        for p in t.get("properties", []):
            if p.get("name") == "LABELS" and p.get("value"):
                label = ",".join(p["value"])
        if not label:
            cmd = t.get("command") or ["?"]
            label = os.path.basename(cmd[0])
            if label in ("bash", "python3", "sh") and len(cmd) > 1:
                label = os.path.basename(cmd[1])
            label = "program " + label
        else:
            label = "štítek " + label
        v[t["name"]] = label
    return v


def ctest(folder):
    path = os.path.join(folder, "Testing", "Temporary", "LastTest.log")
    if not os.path.exists(path):
        return
    label = stitky(folder)
    casy = {}
    jmeno = None
    for r in open(path, encoding="utf-8", errors="replace"):
        m = re.match(r"^\d+/\d+ Test: (.*)$", r.rstrip("\n"))
        if m:
            jmeno = m.group(1)
            continue
        m = re.match(r"^Test time =\s*([\d.]+) sec", r)
        if m and jmeno is not None:
            casy[jmeno] = float(m.group(1))
            jmeno = None
    if not casy:
        return
    skupiny = defaultdict(lambda: [0.0, 0])
    for n, d in casy.items():
        s = skupiny[label.get(n, "?")]
        s[0] += d
        s[1] += 1
    print(f"Testy {folder}: {len(casy)} testů, součet jejich časů {sec(sum(casy.values()))}")
    print("  podle štítku (bez štítku podle programu):")
    for k, (d, n) in sorted(skupiny.items(), key=lambda x: -x[1][0]):
        print(f"    {sec(d)}  {k} ({n} testů)")
    print(f"  nejdelší testy:")
    for n, d in sorted(casy.items(), key=lambda x: -x[1])[:top]:
        print(f"    {sec(d)}  {n}")
    print()


def fuzz(folder):
    slozka = os.path.join(folder, "nalezy")
    if not os.path.isdir(slozka):
        return
    radky = []
    for f in sorted(os.listdir(slozka)):
        if not f.endswith(".log"):
            continue
        t = open(os.path.join(slozka, f), encoding="utf-8", errors="replace").read()
        m = re.search(r"stat::number_of_executed_units:\s*(\d+)", t)
        radky.append((f[:-4], m.group(1) if m else "?"))
    if radky:
        print(f"Fuzzing {folder}: {len(radky)} cílů (vstupů: " + ", ".join(f"{a} {b}" for a, b in radky) + ")")
        print()


faze()
for f in folders:
    ninja(f)
    ctest(f)
    fuzz(f)
PYTHON
