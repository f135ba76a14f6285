#!/usr/bin/env python3
"""Reads a system-call trace (strace -f -tt -y, see scripts/trvalost.sh) and tells what a
power cut right after the traced run could lose under the folder KOREN:

  - a rename of a file whose content or permissions were not flushed before it, when the file
    is still there at the end (a working copy deleted later is counted apart),
  - a file written in the run that still exists at its end and was not flushed after its
    last write or permission change,
  - a folder changed in the run (a file created, renamed into or out of it, deleted, a
    folder made or removed in it) and not flushed after its last change.

A file is on the disk under its final name only when it was flushed before its rename and
its folder was flushed after. What is there at the end is read from the trace itself: files
and folders removed later in the run are not counted, the changes in them went with them.

  trvalost.py KOREN TRACE…     prints the findings and one line of counts
"""
import os
import re
import sys

RADEK = re.compile(r'^(?:\[pid\s+(\d+)\]\s+|(\d+)\s+)?(?:\d\d:\d\d:\d\d\.\d+\s+)?(.*)$')
VOLANI = re.compile(r'^(\w+)\((.*)\)\s+=\s+(-?\d+|\?)(?:<([^>]*)>)?')


def argumenty(text):
    """Splits the arguments of a call at top-level commas (strings and brackets kept)."""
    v, akt, hloubka, i = [], '', 0, 0
    while i < len(text):
        c = text[i]
        if c == '"':
            j = i + 1
            while j < len(text) and text[j] != '"':
                j += 2 if text[j] == '\\' else 1
            akt += text[i:j + 1]
            i = j + 1
            continue
        if c in '[{(':
            hloubka += 1
        elif c in ']})':
            hloubka -= 1
        if c == ',' and hloubka == 0:
            v.append(akt.strip())
            akt = ''
        else:
            akt += c
        i += 1
    if akt.strip():
        v.append(akt.strip())
    return v


def retezec(a):
    a = a.strip()
    if a.endswith('...'):
        a = a[:-3]
    if not a.startswith('"'):
        return None
    return bytes(a[1:-1], 'utf-8').decode('unicode_escape').encode('latin-1').decode('utf-8', 'replace')


def fd_cesta(a):
    """The path strace -y shows for a descriptor argument ("3</a/b>"), or the cwd for AT_FDCWD."""
    m = re.match(r'^(?:-?\d+|AT_FDCWD)<(.*)>$', a.strip())
    return m.group(1) if m else None


def cesta_at(dirfd, jmeno):
    if jmeno is None:
        return None
    if jmeno.startswith('/'):
        return os.path.normpath(jmeno)
    zaklad = fd_cesta(dirfd)
    return os.path.normpath(os.path.join(zaklad, jmeno)) if zaklad else None


class Stav:
    def __init__(self, koren):
        self.koren = os.path.normpath(koren)
        self.cas = 0
        self.spinave = {}        # file path -> what is not flushed ("obsah", "práva")
        self.zapsane = set()     # file paths written in the run (under their current name)
        self.slozky = set()      # folders known to exist (made or flushed in the run)
        self.zmena = {}          # folder -> time of its last change
        self.flush = {}          # folder -> time of its last flush
        self.smazane_slozky = set()
        self.nalezy = []
        self.prejmenovani = 0
        self.prejmenovani_spinave = 0
        self.na_miste = {}  # path -> the finding of an unflushed file renamed there, while it is there

    def uvnitr(self, p):
        return p is not None and (p == self.koren or p.startswith(self.koren + '/'))

    def zmenena(self, slozka):
        if self.uvnitr(slozka):
            self.cas += 1
            self.zmena[slozka] = self.cas

    def spinavy(self, p, co):
        if self.uvnitr(p):
            self.spinave.setdefault(p, set()).add(co)
            self.zapsane.add(p)

    def volani(self, jmeno, args, vysledek, dekorace):
        if vysledek == '?' or (vysledek.startswith('-') and vysledek != '-1') or vysledek == '-1':
            return
        if jmeno in ('open', 'openat', 'creat'):
            if jmeno == 'openat':
                p, priznaky = cesta_at(args[0], retezec(args[1])), args[2] if len(args) > 2 else ''
            elif jmeno == 'open':
                p, priznaky = cesta_at('AT_FDCWD', retezec(args[0])), args[1] if len(args) > 1 else ''
            else:
                p, priznaky = cesta_at('AT_FDCWD', retezec(args[0])), 'O_CREAT|O_TRUNC'
            if dekorace:
                p = os.path.normpath(dekorace)
            if 'O_CREAT' in priznaky and 'O_DIRECTORY' not in priznaky:
                self.zmenena(os.path.dirname(p))
                self.spinavy(p, 'obsah')
            if 'O_TRUNC' in priznaky:
                self.spinavy(p, 'obsah')
        elif jmeno in ('write', 'pwrite64', 'writev', 'pwritev', 'ftruncate', 'fallocate'):
            self.spinavy(fd_cesta(args[0]), 'obsah')
        elif jmeno in ('fchmod',):
            self.spinavy(fd_cesta(args[0]), 'práva')
        elif jmeno in ('chmod',):
            self.spinavy(cesta_at('AT_FDCWD', retezec(args[0])), 'práva')
        elif jmeno in ('fchmodat',):
            self.spinavy(cesta_at(args[0], retezec(args[1])), 'práva')
        elif jmeno in ('fsync', 'fdatasync'):
            p = fd_cesta(args[0])
            if not self.uvnitr(p):
                return
            self.cas += 1
            if p in self.spinave:
                del self.spinave[p]
            self.flush[p] = self.cas
        elif jmeno in ('rename', 'renameat', 'renameat2'):
            if jmeno == 'rename':
                z, na = cesta_at('AT_FDCWD', retezec(args[0])), cesta_at('AT_FDCWD', retezec(args[1]))
            else:
                z, na = cesta_at(args[0], retezec(args[1])), cesta_at(args[2], retezec(args[3]))
            if not (self.uvnitr(z) or self.uvnitr(na)):
                return
            self.prejmenovani += 1
            nalez = self.na_miste.pop(z, None)
            self.na_miste.pop(na, None)
            if z in self.spinave:
                self.prejmenovani_spinave += 1
                nalez = 'přejmenován nezapsaný (%s): %s -> %s' % (', '.join(sorted(self.spinave[z])), z, na)
            if nalez:
                self.na_miste[na] = nalez
            # the file and what is known of it move to the new name
            self.spinave.pop(na, None)
            self.zapsane.discard(na)
            if z in self.spinave:
                self.spinave[na] = self.spinave.pop(z)
            if z in self.zapsane:
                self.zapsane.discard(z)
                self.zapsane.add(na)
            if z in self.slozky:
                self.slozky.discard(z)
                self.slozky.add(na)
            self.zmenena(os.path.dirname(z))
            self.zmenena(os.path.dirname(na))
        elif jmeno in ('unlink', 'unlinkat', 'rmdir'):
            if jmeno == 'unlinkat':
                p = cesta_at(args[0], retezec(args[1]))
                slozka = len(args) > 2 and 'AT_REMOVEDIR' in args[2]
            else:
                p = cesta_at('AT_FDCWD', retezec(args[0]))
                slozka = jmeno == 'rmdir'
            if not self.uvnitr(p):
                return
            self.spinave.pop(p, None)
            self.zapsane.discard(p)
            self.na_miste.pop(p, None)
            if slozka:
                self.smazane_slozky.add(p)
                self.slozky.discard(p)
            self.zmenena(os.path.dirname(p))
        elif jmeno in ('mkdir', 'mkdirat'):
            p = cesta_at('AT_FDCWD', retezec(args[0])) if jmeno == 'mkdir' else cesta_at(args[0], retezec(args[1]))
            if not self.uvnitr(p):
                return
            self.smazane_slozky.discard(p)
            self.slozky.add(p)
            self.zmenena(os.path.dirname(p))

    def vysledek(self):
        zustaly = [self.na_miste[p] for p in sorted(self.na_miste)]
        self.nalezy.extend(zustaly)
        soubory = sorted(p for p in self.zapsane if p in self.spinave)
        for p in soubory:
            self.nalezy.append('soubor nezapsán na disk (%s): %s' % (', '.join(sorted(self.spinave[p])), p))
        slozky = sorted(s for s, t in self.zmena.items()
                        if self.flush.get(s, 0) < t and s not in self.smazane_slozky)
        for s in slozky:
            self.nalezy.append('složka nezapsána po změně: %s' % s)
        return zustaly, soubory, slozky


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    stav = Stav(sys.argv[1])
    rozpracovane = {}
    for soubor in sys.argv[2:]:
        with open(soubor, encoding='utf-8', errors='replace') as f:
            for radek in f:
                radek = radek.rstrip('\n')
                m = RADEK.match(radek)
                if not m:
                    continue
                pid, zbytek = m.group(1) or m.group(2) or '', m.group(3)
                if zbytek.endswith('<unfinished ...>'):
                    rozpracovane[pid] = zbytek[:-len('<unfinished ...>')].rstrip()
                    continue
                r = re.match(r'^<\.\.\. \w+ resumed>\s*(.*)$', zbytek)
                if r:
                    zbytek = rozpracovane.pop(pid, '') + r.group(1)
                v = VOLANI.match(zbytek)
                if not v:
                    continue
                stav.volani(v.group(1), argumenty(v.group(2)), v.group(3), v.group(4))
    zustaly, soubory, slozky = stav.vysledek()
    for n in stav.nalezy:
        print(n)
    print('přejmenování: %d, z toho nezapsaných souborů: %d (na konci ještě na místě: %d); soubory nezapsané '
          'na disk: %d; složky nezapsané po změně: %d' % (stav.prejmenovani, stav.prejmenovani_spinave,
                                                         len(zustaly), len(soubory), len(slozky)))
    return 1 if zustaly or soubory or slozky else 0


if __name__ == '__main__':
    sys.exit(main())
