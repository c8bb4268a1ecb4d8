# Ein Bildschirmleser im Kleinen: findet die Anwendung beim Verzeichnis, läuft den Baum ab, bedient
# Knopf, Regler und Textfeld und schreibt, was er sah, als JSON in die Datei des ersten Arguments.
import json
import sys

import pyatspi

aus = {"fehler": []}


def knoten(a, tiefe=0):
    kinder = [a.getChildAtIndex(i) for i in range(a.childCount)]
    eintrag = {
        "rolle": a.getRoleName(),
        "name": a.name,
        "zustaende": sorted(pyatspi.stateToString(s) for s in a.getState().getStates()),
        "kinder": [k.path for k in kinder if k is not None],
        "pfad": a.path,
    }
    aus.setdefault("knoten", []).append(eintrag)
    for k in kinder:
        if k is not None and k.path == a.path:
            aus["fehler"].append("eigenes Kind: " + a.path)
        elif k is not None and tiefe < 20:
            knoten(k, tiefe + 1)


def finde(a, name):
    if a.name == name:
        return a
    for i in range(a.childCount):
        k = a.getChildAtIndex(i)
        if k is not None:
            t = finde(k, name)
            if t is not None:
                return t
    return None


desktop = pyatspi.Registry.getDesktop(0)
anwendung = None
for i in range(desktop.childCount):
    a = desktop.getChildAtIndex(i)
    if a is not None and a.name == "Velmor.UI":
        anwendung = a
if anwendung is None:
    aus["fehler"].append("keine Anwendung")
else:
    aus["anwendung"] = {"rolle": anwendung.getRoleName(), "kinder": anwendung.childCount,
                        "toolkit": anwendung.get_toolkit_name()}
    knoten(anwendung)
    knopf = finde(anwendung, "OK")
    aus["klick"] = knopf.queryAction().doAction(0)
    aus["aktionen"] = [knopf.queryAction().getName(i) for i in range(knopf.queryAction().nActions)]
    ext = knopf.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    aus["ausdehnung"] = [ext.x, ext.y, ext.width, ext.height]
    ext = knopf.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    aus["fensterausdehnung"] = [ext.x, ext.y, ext.width, ext.height]
    treffer = anwendung.getChildAtIndex(0).queryComponent().getAccessibleAtPoint(
        aus["ausdehnung"][0] + 1, aus["ausdehnung"][1] + 1, pyatspi.DESKTOP_COORDS)
    aus["treffer"] = treffer.name if treffer is not None else None
    feld = finde(anwendung, "Suche")
    text = feld.queryText()
    aus["text"] = text.getText(0, -1)
    aus["wort"] = list(text.getTextAtOffset(4, pyatspi.TEXT_BOUNDARY_WORD_START))
    aus["zeichen"] = text.characterCount
    aus["gesetzt"] = feld.queryEditableText().setTextContents("neu")
    regler = None
    for e in aus["knoten"]:
        if e["rolle"] == "slider":
            regler = e["pfad"]
    wert = None
    def such(a):
        global wert
        if a.path == regler:
            wert = a
        for i in range(a.childCount):
            k = a.getChildAtIndex(i)
            if k is not None:
                such(k)
    such(anwendung)
    v = wert.queryValue()
    v.currentValue = 30.0
    aus["wert"] = v.currentValue
    # Über dem Bereich: die Brücke zieht den Wert auf das Ende und antwortet ohne Fehler.
    try:
        v.currentValue = 500.0
        aus["ueber"] = True
    except Exception as e:
        aus["fehler"].append("500: " + str(e))

with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump(aus, f)
