# Ein Bildschirmleser an der Terminalansicht mit einer Shell auf einer echten Pseudokonsole: liest
# die Zeile am Caret, meldet in der Datei des zweiten Arguments, dass er zuhört, und sammelt die
# Ansagen neuer Ausgabe, bis eine das dritte Argument enthält; alles als JSON in die erste Datei.
import json
import os
import sys
import time

import pyatspi
from gi.repository import GLib
import leser
from leser import finde

aus = {"fehler": [], "ansagen": []}
gesucht = sys.argv[3]


def melde(stand):
    with open(sys.argv[2] + ".neu", "w") as f:
        f.write(stand)
    os.replace(sys.argv[2] + ".neu", sys.argv[2])


def ansage(e):
    aus["ansagen"].append({"text": str(e.any_data), "dringlichkeit": e.detail1})
    if gesucht in str(e.any_data):
        pyatspi.Registry.stop()


anwendung = leser.anwendung()
terminal = finde(anwendung, "Terminal") if anwendung is not None else None
if terminal is None:
    aus["fehler"].append("kein Terminal")
else:
    t = terminal.queryText()
    ende = time.monotonic() + 10
    zeile = ""
    while time.monotonic() < ende:
        zeile = t.getTextAtOffset(t.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
        if zeile.startswith("$"):
            break
        time.sleep(0.05)
    aus["rolle"] = terminal.getRoleName()
    aus["mehrzeilig"] = terminal.getState().contains(pyatspi.STATE_MULTI_LINE)
    aus["zeile"] = zeile
    pyatspi.Registry.registerEventListener(ansage, "object:announcement")
    GLib.timeout_add(200, lambda: melde("bereit") and False)
    GLib.timeout_add(20000, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    aus["text"] = t.getText(0, t.characterCount)
with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump(aus, f)
