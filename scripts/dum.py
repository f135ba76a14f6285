#!/usr/bin/env python3
"""The house: the project's rooms and the include arrows between them.

A room is a folder that holds code (common, common/tisk, commission/entry, installer/okno,
tools/galerie, bench, ...). A test folder (`tests/` beside the code) belongs to the room it
tests: its files are counted in that room, and the includes it makes are drawn as dashed
arrows, apart from the code's own (solid) ones, because a test reaching into another room
for a fixture is no dependency of the program. The folders under the top-level `tests/` (test
support shared by many rooms) are rooms of their own made of test files, their arrows
dashed as well. Cycles are looked for among the solid arrows only and flagged.

An include is resolved as the compiler would find it in this project: next to the including
file, then from the project root, then (a bare file name reached through a library's include
folder) the one file of that name in the project; when several files share the name, the
one in the including room, else the one in the folder of a library the room's
CMakeLists.txt links (its test program's libraries for a test file), else the one nearest in
the folder tree. Includes of files outside the project (<...>, Qt, generated files) are not
arrows.

    scripts/dum.py             the Mermaid block, then the table
    scripts/dum.py --mermaid   only the Mermaid `flowchart` block (for README.md)
    scripts/dum.py --tabulka   only the plain table
    scripts/dum.py --kod       ... without the tests' (dashed) arrows, either output
    scripts/dum.py --nejasne   the includes of a file name several files share, and where
                               each was resolved (to check the resolution)
"""
import argparse
import os
import re
import sys
from collections import defaultdict

KOREN = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PRIPONY = (".cpp", ".h", ".hpp", ".cc")
VYNECHANE = {"build", "out", ".git", "corpus", "regrese"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def soubory(pripony=PRIPONY):
    for koren, slozky, jmena in os.walk(KOREN):
        slozky[:] = sorted(s for s in slozky if s not in VYNECHANE and not s.startswith((".", "build")))
        for j in sorted(jmena):
            if j.endswith(pripony):
                yield os.path.relpath(os.path.join(koren, j), KOREN)


def mistnost(cesta):
    """(room, is a test file) of a project file."""
    slozka = os.path.dirname(cesta)
    casti = slozka.split("/") if slozka else []
    if len(casti) > 1 and casti[-1] == "tests":
        return "/".join(casti[:-1]), True
    return slozka or ".", "tests" in casti


def spolecna_delka(a, b):
    n = 0
    for x, y in zip(a.split("/"), b.split("/")):
        if x != y:
            break
        n += 1
    return n


def knihovny():
    """(folder of each library by name, libraries named by each room's code and tests)."""
    slozky, pouzite = {}, {}
    definice = re.compile(r"\b(?:vx_library|add_library)\(\s*([A-Za-z0-9_]+)")
    testy = re.compile(r"\bvx_tests\(([^)]*)\)")
    for s in soubory(("CMakeLists.txt",)):
        slozka = os.path.dirname(s) or "."
        with open(os.path.join(KOREN, s), encoding="utf-8") as f:
            text = re.sub(r"#.*", "", f.read())
        for jmeno in definice.findall(text):
            slozky[jmeno] = slozka
        volani = " ".join(testy.findall(text))
        pouzite[(slozka, True)] = set(re.findall(r"\b\w+\b", volani))
        pouzite[(slozka, False)] = set(re.findall(r"\b\w+\b", testy.sub("", text)))
    return slozky, pouzite


NEJASNE = []


def vyres(zdroj, jmeno, vsechny, podle_jmena, cmake):
    """The project file an include of `zdroj` names, or None."""
    cil = vyres_jmeno(zdroj, jmeno, vsechny, podle_jmena, cmake)
    if cil and len(podle_jmena.get(os.path.basename(jmeno), [])) > 1 and "/" not in jmeno:
        NEJASNE.append((zdroj, jmeno, cil))
    return cil


def vyres_jmeno(zdroj, jmeno, vsechny, podle_jmena, cmake):
    slozka = os.path.dirname(zdroj)
    for kandidat in (os.path.normpath(os.path.join(slozka, jmeno)), os.path.normpath(jmeno)):
        if kandidat in vsechny:
            return kandidat
    moznosti = podle_jmena.get(os.path.basename(jmeno), [])
    moznosti = [m for m in moznosti if m.endswith(jmeno)]
    if len(moznosti) == 1:
        return moznosti[0]
    if not moznosti:
        return None
    vlastni = mistnost(zdroj)[0]
    v_mistnosti = [m for m in moznosti if mistnost(m)[0] == vlastni and not mistnost(m)[1]]
    if len(v_mistnosti) == 1:
        return v_mistnosti[0]
    slozky, pouzite = cmake
    linkovane = {slozky[k] for k in pouzite.get((vlastni, mistnost(zdroj)[1]), ()) if k in slozky}
    v_knihovnach = [m for m in moznosti if os.path.dirname(m) in linkovane]
    if len(v_knihovnach) == 1:
        return v_knihovnach[0]
    return max(moznosti, key=lambda m: (spolecna_delka(m, zdroj), m))


def cykly(uzly, hrany):
    """Strongly connected components with more than one room (Tarjan)."""
    index, nizky, zasobnik, na_zasobniku, vysledek = {}, {}, [], set(), []
    citac = [0]

    def navstiv(v):
        index[v] = nizky[v] = citac[0]
        citac[0] += 1
        zasobnik.append(v)
        na_zasobniku.add(v)
        for w in sorted(hrany.get(v, ())):
            if w not in index:
                navstiv(w)
                nizky[v] = min(nizky[v], nizky[w])
            elif w in na_zasobniku:
                nizky[v] = min(nizky[v], index[w])
        if nizky[v] == index[v]:
            slozka = []
            while True:
                w = zasobnik.pop()
                na_zasobniku.discard(w)
                slozka.append(w)
                if w == v:
                    break
            if len(slozka) > 1:
                vysledek.append(sorted(slozka))

    sys.setrecursionlimit(10000)
    for v in sorted(uzly):
        if v not in index:
            navstiv(v)
    return vysledek


def zmer():
    vsechny = sorted(soubory())
    mnozina = set(vsechny)
    cmake = knihovny()
    podle_jmena = defaultdict(list)
    for s in vsechny:
        podle_jmena[os.path.basename(s)].append(s)
    mistnosti = defaultdict(lambda: {"souboru": 0, "radku": 0, "testu": 0})
    kod = defaultdict(int)    # (from, to) -> include lines of the code
    testy = defaultdict(int)  # (from, to) -> include lines of its tests
    for s in vsechny:
        m, test = mistnost(s)
        with open(os.path.join(KOREN, s), encoding="utf-8", errors="replace") as f:
            text = f.read()
        zaznam = mistnosti[m]
        zaznam["testu" if test else "souboru"] += 1
        zaznam["radku"] += text.count("\n")
        for jmeno in INCLUDE.findall(text):
            cil = vyres(s, jmeno, mnozina, podle_jmena, cmake)
            if cil is None:
                continue
            m2 = mistnost(cil)[0]
            if m2 != m:
                (testy if test else kod)[(m, m2)] += 1
    hrany = defaultdict(set)
    for a, b in kod:
        hrany[a].add(b)
    return mistnosti, kod, testy, cykly(mistnosti.keys(), hrany)


def ident(m):
    return "m_" + re.sub(r"[^A-Za-z0-9]", "_", m)


def mermaid(mistnosti, kod, testy, cyklicke):
    v_cyklu = {m for c in cyklicke for m in c}
    radky = ["```mermaid", "flowchart LR"]
    for m in sorted(mistnosti):
        trida = ":::cyklus" if m in v_cyklu else ""
        radky.append(f'    {ident(m)}["{m}"]{trida}')
    for (a, b), n in sorted(kod.items()):
        radky.append(f"    {ident(a)} -->|{n}| {ident(b)}")
    for (a, b), n in sorted(testy.items()):
        radky.append(f"    {ident(a)} -.->|{n}| {ident(b)}")
    if v_cyklu:
        radky.append("    classDef cyklus fill:#fdd,stroke:#c00,stroke-width:2px")
    radky.append("```")
    return "\n".join(radky)


def tabulka(mistnosti, kod, testy, cyklicke):
    radky = ["Rooms (files of the code, files of its tests, lines):"]
    sirka = max(len(m) for m in mistnosti)
    for m in sorted(mistnosti):
        z = mistnosti[m]
        radky.append(f"  {m:<{sirka}}  {z['souboru']:>3} {z['testu']:>3} {z['radku']:>6}")
    radky.append("")
    radky.append("Arrows (room -> room it includes from: include lines of the code + of its tests):")
    for a, b in sorted(set(kod) | set(testy)):
        radky.append(f"  {a:<{sirka}} -> {b:<{sirka}}  {kod.get((a, b), 0):>4} + {testy.get((a, b), 0):>3}")
    radky.append("")
    radky.append(f"Rooms: {len(mistnosti)}, arrows of the code: {len(kod)}, "
                 f"arrows of tests only: {len(set(testy) - set(kod))}")
    if cyklicke:
        for c in cyklicke:
            radky.append("CYCLE: " + " <-> ".join(c))
    else:
        radky.append("Cycles: none")
    return "\n".join(radky)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--mermaid", action="store_true", help="only the Mermaid block")
    p.add_argument("--tabulka", action="store_true", help="only the plain table")
    p.add_argument("--kod", action="store_true", help="without the arrows of the tests")
    p.add_argument("--nejasne", action="store_true", help="the includes of shared file names")
    a = p.parse_args()
    data = zmer()
    if a.kod:
        data = (data[0], data[1], {}, data[3])
    if a.nejasne:
        for zdroj, jmeno, cil in NEJASNE:
            print(f"{zdroj}: {jmeno} -> {cil}")
        return 0
    if not a.tabulka:
        print(mermaid(*data))
    if not a.mermaid:
        if not a.tabulka:
            print()
        print(tabulka(*data))
    return 1 if data[3] else 0


if __name__ == "__main__":
    sys.exit(main())
