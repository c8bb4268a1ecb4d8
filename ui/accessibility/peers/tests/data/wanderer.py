# Ein Bildschirmleser, der einem Formular beim Tabben folgt: bei jedem Fokus liest er Rolle, Name,
# Zustände und, wo es einen gibt, den Wert samt Text. In die Datei des zweiten Arguments schreibt er, wie viele
# Fokusereignisse er beantwortet hat (0, sobald er hört); nach so vielen, wie das dritte Argument
# sagt, schreibt er alles als JSON in die Datei des ersten.
import json
import os
import sys

import pyatspi
from gi.repository import Atspi, GLib

aus = {"fokus": [], "fehler": []}
anzahl = int(sys.argv[3])


def melde(stand):
    with open(sys.argv[2] + ".neu", "w") as f:
        f.write(stand)
    os.replace(sys.argv[2] + ".neu", sys.argv[2])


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
        eintrag["wert"] = a.queryValue().currentValue
        eintrag["text"] = Atspi.Value.get_text(a) or ""
    except NotImplementedError:
        pass
    aus["fokus"].append(eintrag)
    melde(str(len(aus["fokus"])))
    if len(aus["fokus"]) >= anzahl:
        pyatspi.Registry.stop()


pyatspi.Registry.registerEventListener(fokus, "object:state-changed:focused")
GLib.timeout_add(200, lambda: melde("0") and False)
GLib.timeout_add(30000, lambda: pyatspi.Registry.stop())
pyatspi.Registry.start()
with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump(aus, f)
