#!/usr/bin/python3
'''The controls of the active window as a screen reader meets them (AT-SPI), for
scripts/pristupnost.sh.

  pristupnost.py okno TITUL [--cekej S] [--tab]

waits (S seconds, 15 by default) until the active window is titled TITUL, then prints one
table of every control shown in it: role, accessible name, the label tied to it (labelled-by),
whether the keyboard can reach it, and with --tab its place in the order that Tab and
Shift+Tab go through (xdotool keys to the active window; a step that opens another window or
leaves this one ends the walk). It fails (exit code 1) when a control that takes the keyboard
has no name, has no role, or, with --tab, is reached by neither Tab nor Shift+Tab (a radio
button is reached with the arrows from the chosen one of its group, and counts as reached).
Exit code 2: the window did not come.

The programs run with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on the same session bus.
'''
import importlib.util
import os
import subprocess
import sys
import time

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

# Roles of the controls that take the keyboard.
OVLADACE = {'text', 'password text', 'push button', 'combo box', 'radio button', 'check box', 'table', 'list',
            'spin button', 'page tab list', 'tree', 'tree table', 'toggle button', 'slider', 'scroll bar'}


def _okna_vecera():
    '''The evening's reader of windows (scripts/vecer-okna.py): its states, children, active window.'''
    cesta = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'vecer-okna.py')
    popis = importlib.util.spec_from_file_location('vecer_okna', cesta)
    modul = importlib.util.module_from_spec(popis)
    popis.loader.exec_module(modul)
    return modul


_VECER = _okna_vecera()
stav = _VECER.stav
aktivni_okno = _VECER.aktivni_okno


def deti(o):
    '''The children of an object with their indices.'''
    return enumerate(_VECER.deti(o))


def jmeno(o):
    try:
        return (o.get_name() or '').strip()
    except gi.repository.GLib.GError:
        return ''


def role(o):
    try:
        return o.get_role_name() or ''
    except gi.repository.GLib.GError:
        return ''


def popisky(o):
    '''The names of the labels tied to the control.'''
    v = []
    try:
        for r in o.get_relation_set():
            if r.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                for i in range(r.get_n_targets()):
                    v.append(jmeno(r.get_target(i)))
    except gi.repository.GLib.GError:
        pass
    return v


def ovladace(o, cesta=()):
    '''Every control shown in the window, depth first, with its path of child indices. The
    items of lists, tables and drop-down lists are their control's content, not controls.'''
    for i, c in deti(o):
        if not stav(c, Atspi.StateType.SHOWING):
            continue
        p = cesta + (i,)
        yield p, c
        if role(c) not in ('combo box', 'table', 'list', 'tree', 'tree table', 'page tab list'):
            yield from ovladace(c, p)


def fokus(o, cesta=()):
    for i, c in deti(o):
        if not stav(c, Atspi.StateType.SHOWING):
            continue
        p = cesta + (i,)
        if role(c) in OVLADACE and stav(c, Atspi.StateType.FOCUSED):
            return p
        f = fokus(c, p)
        if f is not None:
            return f
    return None


def cekej_na(titul, limit):
    konec = time.time() + limit
    while time.time() < konec:
        w = aktivni_okno()
        if w is not None and jmeno(w) == titul:
            time.sleep(0.3)
            return aktivni_okno()
        time.sleep(0.1)
    return None


def prochazka(titul, klavesa, kroku):
    '''The controls the key reaches one after another, from the focused one; None for a step
    after which another window is active.'''
    w = aktivni_okno()
    poradi = [fokus(w)]
    for _ in range(kroku):
        subprocess.run(['xdotool', 'key', klavesa], check=False)
        f = None
        for _ in range(10):  # the focus may move a moment after the key
            time.sleep(0.05)
            w = aktivni_okno()
            if w is None or jmeno(w) != titul:
                return poradi, False
            f = fokus(w)
            if f is not None and f != poradi[-1]:
                break
        if f is not None and f == poradi[0]:
            break
        poradi.append(f)
    return poradi, True


def main():
    if len(sys.argv) < 3 or sys.argv[1] != 'okno':
        print(__doc__, file=sys.stderr)
        return 2
    titul = sys.argv[2]
    limit = 15.0
    tab = '--tab' in sys.argv
    if '--cekej' in sys.argv:
        limit = float(sys.argv[sys.argv.index('--cekej') + 1])
    w = cekej_na(titul, limit)
    if w is None:
        print(f'Okno „{titul}“ nepřišlo (aktivní je „{jmeno(aktivni_okno()) if aktivni_okno() else "žádné"}“).',
              file=sys.stderr)
        return 2
    radky = [(p, role(c), jmeno(c), popisky(c), stav(c, Atspi.StateType.FOCUSABLE) and
              stav(c, Atspi.StateType.SENSITIVE) and role(c) in OVLADACE) for p, c in ovladace(w)]
    klavesnice = [r for r in radky if r[4]]
    mista = {}
    vse = True
    if tab:
        kroku = 2 * len(klavesnice) + 4
        vpred, vse1 = prochazka(titul, 'Tab', kroku)
        vzad, vse2 = prochazka(titul, 'shift+Tab', kroku) if vse1 else ([], False)
        vse = vse1 and vse2
        for i, p in enumerate(vpred):
            if p is not None:
                mista.setdefault(p, str(i + 1))
        for i, p in enumerate(vzad):
            if p is not None and p not in mista:
                mista[p] = f'-{i}' if i else '1'
    chyby = []
    print(f'== {titul}')
    print(f'{"role":<16} {"jméno":<60} {"popisek":<28} {"klávesnice":<10} {"pořadí":<6}')
    for p, r, j, l, k in radky:
        if r in ('filler', 'panel', 'scroll pane', 'viewport', 'unknown', 'page tab') and not k:
            continue
        misto = mista.get(p, '-') if (tab and k) else ''
        if k and r == 'radio button' and misto == '-':
            misto = 'šipky'
        print(f'{r:<16} {(j or "(BEZ JMÉNA)")[:60]:<60} {", ".join(l)[:28]:<28} {"ano" if k else "ne":<10} {misto:<6}')
        if k and not j:
            chyby.append(f'{r} bez jména')
        if k and not r:
            chyby.append(f'„{j}“ bez role')
        if tab and vse and k and misto == '-':
            chyby.append(f'{r} „{j}“: Tab ani Shift+Tab se k němu nedostane')
    if tab and not vse:
        print('(procházka klávesou Tab skončila otevřením jiného okna)')
    for c in chyby:
        print(f'CHYBA: {c}')
    print(f'-- {len(klavesnice)} ovládacích prvků pro klávesnici, {len(chyby)} chyb')
    return 1 if chyby else 0


if __name__ == '__main__':
    sys.exit(main())
