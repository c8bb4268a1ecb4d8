# Ein Bildschirmleser, der ein Formular bedient: findet die Anwendung beim Verzeichnis, drückt,
# schaltet, klappt auf, wählt und setzt Werte über die Schnittstellen von AT-SPI und schreibt die
# Antworten als JSON in die Datei des ersten Arguments.
import json
import sys
import time

import pyatspi
from gi.repository import Atspi
import leser
from leser import aktionen, alle, finde, warte

aus = {"fehler": []}


def aktion(a, name):
    if name in aktionen(a):
        return leser.aktion(a, name)
    aus["fehler"].append("keine Aktion " + name + " an " + a.name)
    return None


def setze(name, wert):
    v = finde(anwendung, name).queryValue()
    try:
        v.currentValue = wert
        return True
    except Exception:
        return False


# Ein Wert über dem Ende: ob das Setzen ohne Fehler antwortet, und der Wert, der dann ankommt.
def ueber(name, wert, ende):
    gesetzt = setze(name, wert)
    return [gesetzt, warte(lambda: finde(anwendung, name).queryValue().currentValue, lambda w: w == ende)]


anwendung = leser.anwendung()
if anwendung is None:
    aus["fehler"].append("keine Anwendung")
else:
    for name in ["Los", "Merken", "Fett", "Datei", "Mehr", "Farben", "Lautstärke", "Anzahl", "Bewertung", "Erweitert",
                 "Spaltenteiler", "Rotkanal"]:
        if finde(anwendung, name) is None:
            aus["fehler"].append("nicht gefunden: " + name)
    if not aus["fehler"]:
        aus["knopf"] = aktion(finde(anwendung, "Los"), "click")
        aus["kaestchen"] = aktion(finde(anwendung, "Merken"), "toggle")
        aus["teilknopf"] = aktion(finde(anwendung, "Fett"), "toggle")
        aus["menue"] = aktion(finde(anwendung, "Datei"), "expand")
        aus["klappknopf"] = aktion(finde(anwendung, "Mehr"), "expand")
        liste = finde(anwendung, "Farben")
        eintraege = alle(liste, "list item", [])
        aus["eintraege"] = [e.name for e in eintraege]
        aus["gewaehlt"] = aktion(eintraege[1], "select") if len(eintraege) > 1 else None
        aus["regler_ausserhalb"] = ueber("Lautstärke", 50.0, 10.0)
        aus["regler"] = setze("Lautstärke", 7.0)
        aus["zahl"] = setze("Anzahl", 3.0)
        aus["sterne_ausserhalb"] = ueber("Bewertung", 6.0, 5.0)
        aus["sterne"] = setze("Bewertung", 4.0)
        aus["reiter"] = aktion(finde(anwendung, "Erweitert"), "select")
        aus["teiler"] = setze("Spaltenteiler", 150.0)
        aus["farbregler_ausserhalb"] = ueber("Rotkanal", 256.0, 255.0)
        aus["farbregler"] = setze("Rotkanal", 200.0)
        rot = finde(anwendung, "Rotkanal")
        aus["farbregler_text"] = warte(lambda: Atspi.Value.get_text(rot), lambda w: w == "Rot 200")
        datum = finde(anwendung, "Datum")
        tag = finde(datum, "Tag") if datum is not None else None
        if tag is None:
            aus["fehler"].append("nicht gefunden: Tag")
        else:
            v = tag.queryValue()
            try:
                v.currentValue = 15.0
                aus["segment"] = True
            except Exception:
                aus["segment"] = False
            aus["segment_text"] = warte(lambda: Atspi.Value.get_text(tag), lambda w: w == "15")
        lang = alle(finde(anwendung, "Lang"), "list item", [])
        if lang:
            aus["gerollt"] = lang[-1].queryComponent().scrollTo(pyatspi.SCROLL_ANYWHERE)
            aus["gerollt_name"] = lang[-1].name

with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump(aus, f)
