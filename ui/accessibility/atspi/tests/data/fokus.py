# Ein Bildschirmleser, der auf Fokus- und Kinderereignisse hört: bei jedem Fokus fragt er Rolle,
# Name, Beschreibung, Zustände, die Zeile am Caret und den Wert; nach jeder Änderung der Kinder
# liest er die Kinder der Quelle. In die Datei des zweiten Arguments schreibt er, wie viele
# Fokusereignisse er schon beantwortet hat (0, sobald er hört), am Ende alles als JSON in die des
# ersten.
import json
import os
import sys

import pyatspi
from gi.repository import GLib

aus = {"fokus": [], "kinder": [], "fehler": []}


def fokus(e):
    if not e.detail1:
        return
    a = e.source
    eintrag = {
        "pfad": a.path,
        "rolle": a.getRoleName(),
        "name": a.name,
        "beschreibung": a.description,
        "zustaende": sorted(pyatspi.stateToString(s) for s in a.getState().getStates()),
    }
    try:
        t = a.queryText()
        eintrag["zeile"] = t.getTextAtOffset(t.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
    except NotImplementedError:
        pass
    try:
        eintrag["wert"] = a.queryValue().currentValue
    except NotImplementedError:
        pass
    aus["fokus"].append(eintrag)
    melde(str(len(aus["fokus"])))
    if len(aus["fokus"]) >= 2 and aus["kinder"]:
        pyatspi.Registry.stop()


def kinder(e):
    a = e.source
    pfade = []
    for i in range(a.childCount):
        k = a.getChildAtIndex(i)
        if k is not None:
            pfade.append(k.path)
            if k.path == a.path:
                aus["fehler"].append("eigenes Kind: " + a.path)
    aus["kinder"].append({"pfad": a.path, "kinder": pfade})
    if len(aus["fokus"]) >= 2:
        pyatspi.Registry.stop()


pyatspi.Registry.registerEventListener(fokus, "object:state-changed:focused")
pyatspi.Registry.registerEventListener(kinder, "object:children-changed")


def melde(stand):
    with open(sys.argv[2] + ".neu", "w") as f:
        f.write(stand)
    os.replace(sys.argv[2] + ".neu", sys.argv[2])


GLib.timeout_add(200, lambda: melde("0") and False)
GLib.timeout_add(15000, lambda: pyatspi.Registry.stop())
pyatspi.Registry.start()
with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump(aus, f)
