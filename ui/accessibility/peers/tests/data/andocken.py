# Ein Bildschirmleser an Reitern und Assistent: liest die Reiter einer Gruppe mit ihrer Stelle,
# wählt einen, versucht den gewählten abzuwählen, liest die Schritte des Assistenten und wählt einen
# späteren (abgelehnt) und einen früheren; alles als JSON in die Datei des ersten Arguments.
import json
import sys
import time

import pyatspi
import leser
from leser import aktion, alle, attribute, finde, warte

aus = {"fehler": []}


anwendung = leser.anwendung()
if anwendung is None:
    aus["fehler"].append("keine Anwendung")
else:
    gruppe = alle(anwendung, "page tab list", [])
    if not gruppe:
        aus["fehler"].append("keine Reitergruppe")
    else:
        reiter = alle(gruppe[0], "page tab", [])
        aus["reiter"] = [[r.name, attribute(r).get("posinset"), attribute(r).get("setsize")] for r in reiter]
        aus["reiter_gewaehlt"] = aktion(reiter[1], "select")
        aus["reiter_auswahl"] = warte(lambda: [c.name for c in [gruppe[0].querySelection().getSelectedChild(0)]],
                                      lambda w: w == [reiter[1].name])
        try:
            aus["reiter_abgewaehlt"] = gruppe[0].querySelection().deselectChild(1)
        except Exception as e:
            aus["reiter_abgewaehlt"] = repr(e)
    schritte = finde(anwendung, "Schritte")
    if schritte is None:
        aus["fehler"].append("keine Schrittliste")
    else:
        zeilen = [s for s in alle(schritte, "list item", [])]
        if not zeilen:
            zeilen = [schritte.getChildAtIndex(i) for i in range(schritte.childCount)]
        aus["schritte"] = [[s.name, s.description] for s in zeilen]
        aus["schritt_vor"] = aktion(zeilen[2], "select")
        aus["schritt_zurueck"] = aktion(zeilen[0], "select")
with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump(aus, f)
