# Ein Bildschirmleser an einem Diagramm und einem Eigenschaftsraster: liest die Knoten mit Namen,
# Beschreibung (ihre Kanten) und Stelle, wählt einen Knoten, fügt über die Auswahl der Fläche einen
# zweiten hinzu, nimmt den ersten wieder heraus, klappt eine Kategorie des Rasters zu und wieder
# auf; alles als JSON in die Datei des ersten Arguments.
import json
import sys
import time

import pyatspi
import leser
from leser import aktion, aktionen, alle, attribute, finde, warte

aus = {"fehler": []}


def versuche(schluessel, tu):
    try:
        aus[schluessel] = tu()
    except Exception as e:
        aus["fehler"].append(schluessel + ": " + repr(e))


def gewaehlt(flaeche):
    s = flaeche.querySelection()
    return [s.getSelectedChild(i).name for i in range(s.nSelectedChildren)]


def offen(a):
    return a.getState().contains(pyatspi.STATE_EXPANDED)


anwendung = leser.anwendung()
if anwendung is None:
    aus["fehler"].append("keine Anwendung")
else:
    flaeche = finde(anwendung, "Diagramm", "list")
    raster = finde(anwendung, "Eigenschaften")
    if flaeche is None:
        aus["fehler"].append("keine Diagrammfläche")
    if raster is None:
        aus["fehler"].append("kein Eigenschaftsraster")
    if not aus["fehler"]:
        knoten = alle(flaeche, "list item", [])
        versuche("mehrfach", lambda: flaeche.getState().contains(pyatspi.STATE_MULTISELECTABLE))
        versuche("knoten", lambda: [[k.name, k.description, attribute(k).get("posinset"),
                                     attribute(k).get("setsize")] for k in knoten])
        versuche("aktionen", lambda: aktionen(knoten[0]))
        versuche("gewaehlt", lambda: aktion(knoten[1], "select"))
        versuche("auswahl_eins", lambda: warte(lambda: gewaehlt(flaeche), lambda w: w == [knoten[1].name]))
        # Über die Auswahl der Fläche: der erste Knoten kommt hinzu, gezählt wie ein Bildschirmleser
        # zählt, nach seiner Stelle unter seinem Elter (die Fläche rollt ihre Knoten).
        versuche("knoten_elter", lambda: knoten[0].parent.getRoleName())
        versuche("hinzu", lambda: flaeche.querySelection().selectChild(knoten[0].getIndexInParent()))
        versuche("auswahl_zwei", lambda: warte(lambda: gewaehlt(flaeche), lambda w: w is not None and len(w) == 2))
        versuche("heraus", lambda: flaeche.querySelection().deselectSelectedChild(0))
        versuche("auswahl_danach", lambda: warte(lambda: gewaehlt(flaeche), lambda w: w == [knoten[0].name]))
        versuche("knoten_gewaehlt", lambda: warte(lambda: knoten[0].getState().contains(pyatspi.STATE_SELECTED),
                                                  lambda w: w is True))

        kopf = finde(raster, "Layout")
        if kopf is None:
            aus["fehler"].append("keine Kategorie Layout")
        else:
            versuche("kopf_offen", lambda: offen(kopf))
            versuche("kopf_aktionen", lambda: aktionen(kopf))
            versuche("kopf_zu", lambda: aktion(kopf, "collapse"))
            versuche("kopf_danach", lambda: warte(lambda: offen(kopf), lambda w: w is False))
            versuche("kopf_auf", lambda: aktion(kopf, "expand"))
            versuche("kopf_wieder", lambda: warte(lambda: offen(kopf), lambda w: w is True))
with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump(aus, f)
