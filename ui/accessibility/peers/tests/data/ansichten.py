# Ein Bildschirmleser an einer Listenansicht und einer Auswahlleiste: liest die Zeilen der Ansicht
# mit ihrer Stelle, wählt eine und liest die Auswahl der Liste zurück, wählt über die Liste eine
# andere (sie ersetzt die erste) und wählt einen Eintrag der Auswahlleiste; alles als JSON in die
# Datei des ersten Arguments.
import json
import sys

import pyatspi
import leser
from leser import aktion, alle, attribute, finde, warte

aus = {"fehler": []}


anwendung = leser.anwendung()
if anwendung is None:
    aus["fehler"].append("keine Anwendung")
else:
    ansicht = finde(anwendung, "Dateien", "list")
    if ansicht is None:
        aus["fehler"].append("keine Listenansicht")
    else:
        zeilen = alle(ansicht, "list item", [])
        aus["zeilen"] = [[z.name, attribute(z).get("posinset"), attribute(z).get("setsize")] for z in zeilen]
        if len(zeilen) > 2:
            aus["zeile_gewaehlt"] = aktion(zeilen[2], "select")
            auswahl = ansicht.querySelection()
            aus["auswahl"] = warte(lambda: [auswahl.getSelectedChild(0).name] if auswahl.nSelectedChildren == 1
                                   else None, lambda w: w == [zeilen[2].name])
            aus["andere_wahl"] = auswahl.selectChild(0)
            aus["andere_auswahl"] = warte(lambda: [auswahl.getSelectedChild(0).name] if auswahl.nSelectedChildren == 1
                                          else None, lambda w: w == [zeilen[0].name])
    leiste = finde(anwendung, "Ansichten", "page tab list")
    if leiste is None:
        aus["fehler"].append("keine Auswahlleiste")
    else:
        eintraege = alle(leiste, "page tab", [])
        aus["eintraege"] = [e.name for e in eintraege]
        if len(eintraege) > 1:
            aus["eintrag_gewaehlt"] = aktion(eintraege[1], "click")
            aus["eintrag_zustand"] = warte(
                lambda: eintraege[1].getState().contains(pyatspi.STATE_SELECTED), lambda w: w is True)
with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump(aus, f)
