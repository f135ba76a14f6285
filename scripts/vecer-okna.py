#!/usr/bin/python3
'''What the windows of the programs show, read from outside as a screen reader reads it
(AT-SPI on the accessibility bus of the session), for scripts/vecer.sh.

  vecer-okna.py aktivni          the title of the active window, then one line per control
                                 that shows text: "role<TAB>text" (labels, buttons, fields,
                                 the items of a drop-down list as "položka"; a field gives its
                                 content, the others their name)
  vecer-okna.py fokus            "role<TAB>name" of the control that has the keyboard focus
                                 in the active window
  vecer-okna.py text-fokusu      the text in the field that has the keyboard focus
  vecer-okna.py okna             the titles of every window that is shown (for failure reports)

The programs must run with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on the same session bus.
Exit code 0; 1 when there is no active window (nothing printed).
'''
import sys

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

# Controls whose focus state tells where the keyboard is; the page tab and the current cell of
# a grid keep their focus state when the keyboard is elsewhere in the window.
OVLADACE = {'text', 'push button', 'combo box', 'radio button', 'check box', 'table', 'list',
            'spin button', 'password text', 'menu item', 'list item', 'tree', 'tree table'}


def stav(o, s):
    try:
        return o.get_state_set().contains(s)
    except gi.repository.GLib.GError:
        return False


def deti(o):
    try:
        n = o.get_child_count()
    except gi.repository.GLib.GError:
        return
    for i in range(n):
        try:
            c = o.get_child_at_index(i)
        except gi.repository.GLib.GError:
            continue
        if c is not None:
            yield c


def okna():
    plocha = Atspi.get_desktop(0)
    for aplikace in deti(plocha):
        for w in deti(aplikace):  # the top-level windows (a plain widget is a "filler")
            if stav(w, Atspi.StateType.SHOWING):
                yield w


def aktivni_okno():
    for w in okna():
        if stav(w, Atspi.StateType.ACTIVE):
            return w
    return None


def text(o):
    try:
        return Atspi.Text.get_text(o, 0, Atspi.Text.get_character_count(o))
    except gi.repository.GLib.GError:
        return ''


def radky(o):
    for c in deti(o):
        if not stav(c, Atspi.StateType.SHOWING):
            continue
        role = c.get_role_name()
        if role in ('text', 'password text'):
            yield role, text(c)
        elif role in ('label', 'push button', 'list item', 'radio button', 'check box', 'combo box',
                      'page tab', 'menu item', 'status bar'):
            if c.get_name():
                yield role, c.get_name()
        if role == 'combo box':  # the chosen item, then every item of its (closed) list
            for seznam in deti(c):
                if seznam.get_role_name() == 'list':
                    for polozka in deti(seznam):
                        yield 'položka', polozka.get_name()
        else:
            yield from radky(c)


def fokus(o):
    for c in deti(o):
        if not stav(c, Atspi.StateType.SHOWING):
            continue
        if c.get_role_name() in OVLADACE and stav(c, Atspi.StateType.FOCUSED):
            return c
        f = fokus(c)
        if f is not None:
            return f
    return None


def jeden_radek(s):
    return s.replace('\r', ' ').replace('\n', '\\n')


def main():
    prikaz = sys.argv[1] if len(sys.argv) > 1 else ''
    if prikaz == 'okna':
        for w in okna():
            print(('* ' if stav(w, Atspi.StateType.ACTIVE) else '  ') + w.get_name())
        return 0
    w = aktivni_okno()
    if w is None:
        return 1
    if prikaz == 'aktivni':
        print(w.get_name())
        for role, t in radky(w):
            print(f'{role}\t{jeden_radek(t)}')
        return 0
    if prikaz in ('fokus', 'text-fokusu'):
        f = fokus(w)
        if f is not None:
            print(text(f) if prikaz == 'text-fokusu' else f'{f.get_role_name()}\t{jeden_radek(f.get_name())}')
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main())
