#!/usr/bin/env python3
"""What the kit's programs load, and that nothing else is needed.

  knihovny.py pribal --cil SLOZKA --ladeni SLOZKA PROGRAM...
      Puts the programs into SLOZKA stripped (their debug information goes to
      SLOZKA_LADENI/.build-id/xx/yyyy.debug, where gdb finds it by the build-id), and beside
      them in "knihovny/" every shared library they and the Qt plugins they use load (all but
      the desktop base set; also those a plugin opens by name), the plugins ("knihovny/plugins/"), the Czech translation of
      Qt's standard buttons ("knihovny/translations/"), the Liberation fonts the programs
      print with ("knihovny/fonts/") and the licences of what is bundled
      ("knihovny/licence/"), and a qt.conf that points Qt there. The programs find the
      libraries by their RPATH "$ORIGIN/knihovny" (set when they are linked). Ends with the
      check of `over`.
  knihovny.py over SLOZKA...
      Every ELF file in the folders (programs, libraries, plugins) must find each library it
      needs in its folder's "knihovny/" or in the desktop base set; a library outside both
      fails the check, named with the file that needs it.
  knihovny.py nactene LOG --koren KOREN --sada SLOZKA...
      Reads an LD_DEBUG=libs log of a run in the system at KOREN and fails on a library
      loaded from outside the given folders (paths inside that system) that is neither a
      file of the desktop base set of that system nor loaded by one.
  knihovny.py zaklad [--koren KOREN]
      Lists the file names of the base set's libraries (of this system, or of the one at KOREN).

The base set is scripts/zaklad-plochy.txt: Debian packages; what they depend on belongs to
the base set too (the system installs it with them).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys

KOREN_PROJEKTU = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOUBOR_ZAKLADU = os.path.join(KOREN_PROJEKTU, "scripts", "zaklad-plochy.txt")
KNIHOVNY = "knihovny"

# The Qt plugins the programs load, by kind:
#   platforms: xcb for the desktop, offscreen for the installer without a display;
#   xcbglintegrations: what the xcb plugin loads for its windows;
#   platforminputcontexts: compose, the xcb plugin's default (dead keys of a Czech keyboard);
#   printsupport: the CUPS printers.
# No image format plugin: the programs draw their pictures and decode none.
PLUGINY = [
    "platforms/libqxcb.so",
    "platforms/libqoffscreen.so",
    "xcbglintegrations/libqxcb-glx-integration.so",
    "xcbglintegrations/libqxcb-egl-integration.so",
    "platforminputcontexts/libcomposeplatforminputcontextplugin.so",
    "printsupport/libcupsprintersupport.so",
]
# Libraries a plugin opens itself when they are there, by name (not in any NEEDED): the xcb
# plugin takes the desktop's cursor themes through Xcursor (without it, the X server's plain
# cursors).
OTEVIRANE = ["libXcursor.so.1"]
# The families the programs print and show with ("Arial" and "Courier New" stand for them).
PISMA = [f"Liberation{r}-{s}.ttf" for r in ("Sans", "Mono") for s in ("Regular", "Bold", "Italic", "BoldItalic")]
SLOZKA_PISEM = "/usr/share/fonts/truetype/liberation"
PREKLADY = ["qtbase_cs.qm"]

QT_CONF = f"""[Paths]
Prefix = {KNIHOVNY}
Plugins = plugins
Translations = translations
Data = .
"""


def chyba(text):
    print(f"knihovny.py: {text}", file=sys.stderr)
    sys.exit(1)


def spust(*prikaz, **kw):
    return subprocess.run(prikaz, check=True, stdout=subprocess.PIPE, text=True, **kw).stdout


# ---- ELF files ----

def je_elf(cesta):
    try:
        with open(cesta, "rb") as f:
            return f.read(4) == b"\x7fELF"
    except OSError:
        return False


def potrebne(cesta):
    """The NEEDED entries of an ELF file, in order."""
    vystup = spust("readelf", "-dW", cesta)
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", vystup)


def build_id(cesta):
    m = re.search(r"Build ID: ([0-9a-f]+)", spust("readelf", "-nW", cesta))
    return m.group(1) if m else None


def ma_ladeni(cesta):
    return ".debug_info" in spust("readelf", "-SW", cesta)


# ---- The base set ----

def dpkg_query(koren, *argumenty):
    prikaz = ["dpkg-query"]
    if koren:
        prikaz.append(f"--admindir={koren}/var/lib/dpkg")
    return subprocess.run(prikaz + list(argumenty), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True).stdout


def balicky_zakladu():
    with open(SOUBOR_ZAKLADU, encoding="utf-8") as f:
        radky = [r.split("#")[0].strip() for r in f]
    return [r for r in radky if r]


def bez_usr(cesta):
    """A path as merged /usr makes it (/lib/x and /usr/lib/x are one file)."""
    return re.sub(r"^/usr/", "/", os.path.normpath(cesta))


def soubory_zakladu(koren=None):
    """The shared libraries of the base set: their paths (see bez_usr)."""
    baliky = balicky_zakladu()
    nainstalovane = set(dpkg_query(koren, "-W", "-f=${Package} ${db:Status-Status}\n", *baliky).splitlines())
    chybi = [b for b in baliky if f"{b} installed" not in nainstalovane]
    if chybi:
        chyba("balíčky základní sady nejsou v systému nainstalovány: " + ", ".join(chybi))
    cesty = set()
    for radek in dpkg_query(koren, "-L", *baliky).splitlines():
        jmeno = os.path.basename(radek)
        if re.search(r"\.so(\.[0-9]+)*$", jmeno) or jmeno.startswith("ld-linux"):
            cesty.add(bez_usr(radek))
    return cesty


def knihovny_zakladu(koren=None):
    """The file names of the shared libraries of the base set."""
    return {os.path.basename(c) for c in soubory_zakladu(koren)}


# ---- Finding and bundling ----

def mapa_ldconfig():
    mapa = {}
    for radek in spust("ldconfig", "-p").splitlines():
        m = re.match(r"\s*(\S+) \(([^)]*)\) => (\S+)", radek)
        if m and "x86-64" in m.group(2) and m.group(1) not in mapa:
            mapa[m.group(1)] = m.group(3)
    return mapa


def balicek_souboru(cesty):
    """The Debian package of each file (merged /usr: both spellings are asked for)."""
    kandidati = {}
    for c in cesty:
        r = os.path.realpath(c)
        for k in {c, r, re.sub(r"^/usr/lib/", "/lib/", r), re.sub(r"^/lib/", "/usr/lib/", r)}:
            kandidati[k] = c
    vysledek = {}
    for radek in dpkg_query(None, "-S", *sorted(kandidati)).splitlines():
        m = re.match(r"([^:,]+)(?::[a-z0-9]+)?: (.+)$", radek)
        if m and m.group(2) in kandidati:
            vysledek[kandidati[m.group(2)]] = m.group(1)
    return vysledek


def kopiruj(z, na, prava=0o644):
    """A copy with fixed permissions (the kit's bytes must not depend on the machine's umask)."""
    os.makedirs(os.path.dirname(na), exist_ok=True)
    shutil.copyfile(z, na)
    os.chmod(na, prava)


def qt_cesta(dotaz):
    return spust("qtpaths6", "--query", dotaz).strip()


def pribal(argumenty):
    cil = os.path.abspath(argumenty.cil)
    knihovny = os.path.join(cil, KNIHOVNY)
    zaklad = knihovny_zakladu()
    os.makedirs(cil, exist_ok=True)
    shutil.rmtree(knihovny, ignore_errors=True)

    # The programs: stripped, the debug information kept by the build-id.
    for program in argumenty.programy:
        jmeno = os.path.basename(program)
        vystup = os.path.join(cil, jmeno)
        bid = build_id(program)
        if not bid:
            chyba(f"program {program} nemá build-id")
        if ma_ladeni(program):
            ladici = os.path.join(argumenty.ladeni, ".build-id", bid[:2], bid[2:] + ".debug")
            os.makedirs(os.path.dirname(ladici), exist_ok=True)
            subprocess.run(["objcopy", "--only-keep-debug", program, ladici], check=True)
        subprocess.run(["objcopy", "--strip-all", program, vystup], check=True)
        os.chmod(vystup, 0o755)
        if "$ORIGIN/knihovny" not in spust("readelf", "-dW", vystup):
            chyba(f"program {program} nemá RPATH $ORIGIN/{KNIHOVNY}")
        with open(os.path.join(cil, "qt.conf"), "w", encoding="utf-8") as f:
            f.write(QT_CONF)

    # The plugins, then every library needed by what is in the kit, level by level.
    slozka_pluginu = qt_cesta("QT_INSTALL_PLUGINS")
    fronta = [os.path.join(cil, os.path.basename(p)) for p in argumenty.programy]
    for p in PLUGINY:
        na = os.path.join(knihovny, "plugins", p)
        kopiruj(os.path.join(slozka_pluginu, p), na)
        fronta.append(na)
    ldconfig = mapa_ldconfig()
    puvod = {}
    for nazev in OTEVIRANE:
        puvod[nazev] = ldconfig[nazev]
        kopiruj(ldconfig[nazev], os.path.join(knihovny, nazev))
        fronta.append(os.path.join(knihovny, nazev))
    while fronta:
        soubor = fronta.pop(0)
        for nazev in potrebne(soubor):
            if nazev in zaklad or nazev in puvod:
                continue
            if nazev not in ldconfig:
                chyba(f"knihovna {nazev} (potřebuje ji {os.path.relpath(soubor, cil)}) není v tomto systému "
                      f"ani v základní sadě plochy ({os.path.relpath(SOUBOR_ZAKLADU, KOREN_PROJEKTU)})")
            puvod[nazev] = ldconfig[nazev]
            na = os.path.join(knihovny, nazev)
            kopiruj(ldconfig[nazev], na)
            fronta.append(na)

    # Fonts, the translation, and the licences of everything bundled.
    for p in PISMA:
        kopiruj(os.path.join(SLOZKA_PISEM, p), os.path.join(knihovny, "fonts", p))
    slozka_prekladu = qt_cesta("QT_INSTALL_TRANSLATIONS")
    for p in PREKLADY:
        kopiruj(os.path.join(slozka_prekladu, p), os.path.join(knihovny, "translations", p))
    zdroje = list(puvod.values()) + [os.path.join(slozka_pluginu, p) for p in PLUGINY] + \
        [os.path.join(SLOZKA_PISEM, PISMA[0]), os.path.join(slozka_prekladu, PREKLADY[0])]
    balicky = balicek_souboru(zdroje)
    for z in zdroje:
        if z not in balicky:
            chyba(f"soubor {z} nepatří žádnému balíčku systému; jeho licenci nelze přiložit")
    for b in sorted(set(balicky.values())):
        kopiruj(f"/usr/share/doc/{b}/copyright", os.path.join(knihovny, "licence", b + ".txt"))

    over([cil], zaklad)
    velikost = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(cil) for f in fs)
    print(f"{cil}: {len(argumenty.programy)} programy, {len(puvod)} knihoven, {len(PLUGINY)} pluginů, "
          f"{velikost / 1e6:.1f} MB")


def over(slozky, zaklad=None):
    """Every ELF file finds what it needs in its folder's "knihovny/" or in the base set."""
    if zaklad is None:
        zaklad = knihovny_zakladu()
    chyby = []
    for slozka in slozky:
        slozka = os.path.abspath(slozka)
        knihovny = os.path.join(slozka, KNIHOVNY)
        for adresar, podslozky, soubory in os.walk(slozka):
            podslozky.sort()
            for s in sorted(soubory):
                cesta = os.path.join(adresar, s)
                if os.path.islink(cesta) or not je_elf(cesta):
                    continue
                for nazev in potrebne(cesta):
                    if nazev not in zaklad and not os.path.isfile(os.path.join(knihovny, nazev)):
                        chyby.append(f"knihovna {nazev} (potřebuje ji {os.path.relpath(cesta, slozka)}) není v "
                                     f"základní sadě plochy ({os.path.relpath(SOUBOR_ZAKLADU, KOREN_PROJEKTU)}) "
                                     f"ani ve složce {knihovny}")
    if chyby:
        chyba("\n  ".join(["sada není úplná:"] + chyby))


def nactene(argumenty):
    """Libraries of an LD_DEBUG=libs log loaded from outside the kit and the base set.

    A library loaded from outside the given folders must be a file of the base set, or one
    that such a file (or one of theirs) needed or loaded itself: what the base set brings is
    the system's. What the kit's own files need from outside must be the base set."""
    zaklad = soubory_zakladu(os.path.abspath(argumenty.koren))
    sady = [os.path.normpath(s) + "/" for s in argumenty.sada]
    v_sade = lambda c: any(os.path.normpath(c).startswith(s) for s in sady)
    pozadavky = []          # (path loaded, by whom)
    nazev = kym = cesta = None
    with open(argumenty.log, encoding="utf-8", errors="replace") as f:
        for radek in f:
            # "file=X [0];  needed by Y [0]", then the tries, then "file=X [0];  generating link
            # map" when X was found and loaded (a dlopen that finds nothing ends without it).
            m = re.search(r"\bfile=(\S+) \[\d+\];\s+(?:needed|dynamically loaded) by (\S+)", radek)
            if m:
                nazev, kym = m.group(1), m.group(2)
                cesta = nazev if nazev.startswith("/") else None
                continue
            m = re.search(r"trying file=(\S+)", radek)
            if m and nazev is not None:
                cesta = m.group(1)
                continue
            m = re.search(r"\bfile=(\S+) \[\d+\];\s+generating link map", radek)
            if m and m.group(1) == nazev and cesta is not None:
                pozadavky.append((cesta, kym))
                nazev = None
    if not pozadavky:
        chyba(f"{argumenty.log} nezaznamenal žádnou načtenou knihovnu (LD_DEBUG=libs)")
    systemove, chyby = set(zaklad), []
    # In the order of loading: a library of the system's is the system's business from there on.
    for c, k in pozadavky:
        if v_sade(c):
            continue
        if bez_usr(c) in zaklad or bez_usr(k) in systemove:
            systemove.add(bez_usr(c))
        else:
            chyby.append(f"{c} (potřebuje ji {k})")
    print(f"{os.path.basename(argumenty.log)}: {len(pozadavky)} načtených knihoven, "
          f"{sum(1 for c, _ in pozadavky if v_sade(c))} ze sady")
    if chyby:
        chyba("\n  ".join(["načteny knihovny mimo sadu a mimo základní sadu plochy:"] + chyby))


def main():
    hlavni = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    prikazy = hlavni.add_subparsers(dest="prikaz", required=True)
    p = prikazy.add_parser("pribal")
    p.add_argument("--cil", required=True)
    p.add_argument("--ladeni", required=True)
    p.add_argument("programy", nargs="+")
    p = prikazy.add_parser("over")
    p.add_argument("slozky", nargs="+")
    p = prikazy.add_parser("nactene")
    p.add_argument("log")
    p.add_argument("--koren", required=True)
    p.add_argument("--sada", action="append", default=[])
    p = prikazy.add_parser("zaklad")
    p.add_argument("--koren")
    a = hlavni.parse_args()
    if a.prikaz == "pribal":
        pribal(a)
    elif a.prikaz == "over":
        over(a.slozky)
    elif a.prikaz == "nactene":
        nactene(a)
    else:
        print("\n".join(sorted(knihovny_zakladu(a.koren))))


if __name__ == "__main__":
    main()
