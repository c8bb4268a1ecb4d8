# Ein Bildschirmleser an zusammengesetzten Steuerelementen: liest und bearbeitet ein mehrzeiliges
# Textfeld (Caret, Auswahl, Wort und Zeile), ein Maskenfeld (ein abgelehnter Text antwortet
# False), ein Kennwortfeld, ein Datengitter als Tabelle samt einer bearbeiteten Zelle, einen Baum
# mit Auf- und Zuklappen, das Tagesraster eines Kalenders und die Werte dreier Wähler; schreibt die
# Antworten als JSON in die Datei des ersten Arguments.
import json
import sys
import time

import pyatspi
from gi.repository import GLib
import leser
from leser import aktion, aktionen, alle, attribute, finde, warte

aus = {"fehler": []}


def erstes(a, rolle):
    if a.getRoleName() == rolle:
        return a
    for i in range(a.childCount):
        k = a.getChildAtIndex(i)
        if k is not None:
            t = erstes(k, rolle)
            if t is not None:
                return t
    return None


def versuche(schluessel, tu):
    try:
        aus[schluessel] = tu()
    except Exception as e:
        aus["fehler"].append(schluessel + ": " + repr(e))


def text(a):
    t = a.queryText()
    return t.getText(0, t.characterCount)


# Die Antwort von tu und die Ansagen, die danach kommen, bis eine gesucht enthält (höchstens
# sekunden lang); jede Ansage mit ihrem Text und ihrer Dringlichkeit.
def mit_ansagen(tu, gesucht, sekunden=5.0):
    gehoert = []
    uhr = [None]
    gefunden = [False]

    # Ereignisse kommen auch während späterer Aufrufe an, dann ohne laufende Schleife.
    def ansage(e):
        gehoert.append({"text": str(e.any_data), "dringlichkeit": e.detail1})
        if gesucht in str(e.any_data) and not gefunden[0]:
            gefunden[0] = True
            pyatspi.Registry.stop()

    def ende():
        uhr[0] = None
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(ansage, "object:announcement")
    try:
        antwort = tu()
        uhr[0] = GLib.timeout_add(int(sekunden * 1000), ende)
        pyatspi.Registry.start()
    finally:
        if uhr[0] is not None:
            GLib.source_remove(uhr[0])
        pyatspi.Registry.deregisterEventListener(ansage, "object:announcement")
    return {"antwort": antwort, "ansagen": gehoert}


anwendung = leser.anwendung()
if anwendung is None:
    aus["fehler"].append("keine Anwendung")
else:
    teile = {n: finde(anwendung, n) for n in ["Notiz", "PLZ", "Kennwort", "Tabelle", "Baum", "Kalender",
                                              "Rechnungsdatum", "Termin", "Beginn"]}
    for n, t in teile.items():
        if t is None:
            aus["fehler"].append("nicht gefunden: " + n)
    if not aus["fehler"]:
        notiz = teile["Notiz"]
        t = notiz.queryText()
        versuche("notiz_text", lambda: text(notiz))
        versuche("notiz_laenge", lambda: t.characterCount)
        versuche("notiz_mehrzeilig", lambda: notiz.getState().contains(pyatspi.STATE_MULTI_LINE))
        versuche("notiz_caret_gesetzt", lambda: t.setCaretOffset(5))
        versuche("notiz_caret", lambda: warte(lambda: t.caretOffset, lambda w: w == 5))
        versuche("notiz_auswahl_gesetzt", lambda: t.addSelection(0, 5))
        versuche("notiz_auswahl", lambda: warte(lambda: list(t.getSelection(0)), lambda w: w == [0, 5]))
        versuche("notiz_wort", lambda: list(t.getTextAtOffset(14, pyatspi.TEXT_BOUNDARY_WORD_START)))
        versuche("notiz_zeile", lambda: list(t.getTextAtOffset(14, pyatspi.TEXT_BOUNDARY_LINE_START)))
        versuche("notiz_gesetzt", lambda: notiz.queryEditableText().setTextContents("Neu\nText"))
        versuche("notiz_danach", lambda: warte(lambda: text(notiz), lambda w: w == "Neu\nText"))

        plz = teile["PLZ"]
        versuche("plz_abgelehnt", lambda: plz.queryEditableText().setTextContents("abcd"))
        versuche("plz_gesetzt", lambda: plz.queryEditableText().setTextContents("8000"))
        versuche("plz_text", lambda: warte(lambda: text(plz), lambda w: w == "8000"))

        kennwort = teile["Kennwort"]
        versuche("kennwort_rolle", lambda: kennwort.getRoleName())
        versuche("kennwort_text", lambda: text(kennwort))

        tab = teile["Tabelle"].queryTable()
        versuche("tabelle_zeilen", lambda: tab.nRows)
        versuche("tabelle_spalten", lambda: tab.nColumns)
        versuche("tabelle_zelle", lambda: tab.getAccessibleAt(2, 0).name)
        versuche("tabelle_kopf", lambda: tab.getColumnHeader(1).name)
        versuche("tabelle_gewaehlt_gesetzt", lambda: tab.addRowSelection(3))
        versuche("tabelle_gewaehlt", lambda: warte(lambda: list(tab.getSelectedRows()), lambda w: w == [3]))

        # Eine Zelle bearbeiten: ihr Text, die Ablehnung mit der Meldung des Gitters, dann ein Wert,
        # den es annimmt; die Spalte der Namen bleibt nur lesbar.
        zelle = tab.getAccessibleAt(2, 1)
        versuche("zelle_text", lambda: text(zelle))
        versuche("zelle_bearbeitbar", lambda: zelle.getState().contains(pyatspi.STATE_EDITABLE))
        versuche("name_nur_lesbar", lambda: tab.getAccessibleAt(2, 0).getState().contains(pyatspi.STATE_READ_ONLY))
        versuche("zelle_abgelehnt",
                 lambda: mit_ansagen(lambda: zelle.queryEditableText().setTextContents("viel"), "„viel“"))
        versuche("zelle_gesetzt", lambda: zelle.queryEditableText().setTextContents("12"))
        versuche("zelle_danach", lambda: warte(lambda: text(tab.getAccessibleAt(2, 1)), lambda w: w == "12"))

        baum = teile["Baum"]
        zeilen = alle(baum, "tree item", [])
        if len(zeilen) != 2:
            aus["fehler"].append("Baumzeilen: " + str(len(zeilen)))
        else:
            a = zeilen[0]
            versuche("baum_a_stufe", lambda: attribute(a).get("level"))
            versuche("baum_a_aktionen_vorher", lambda: aktionen(a))
            versuche("baum_aufgeklappt", lambda: aktion(a, "expand"))
            offen = warte(lambda: alle(baum, "tree item", []), lambda w: w is not None and len(w) == 4)
            versuche("baum_offen_zeilen", lambda: len(offen))
            versuche("baum_a2_stufe", lambda: attribute(offen[2]).get("level"))
            versuche("baum_a2_stelle", lambda: attribute(offen[2]).get("posinset"))
            versuche("baum_a_aktionen_offen", lambda: warte(lambda: aktionen(offen[0]), lambda w: w and w[0] == "collapse"))
            versuche("baum_zugeklappt", lambda: aktion(offen[0], "collapse"))
            versuche("baum_zu_zeilen", lambda: len(warte(lambda: alle(baum, "tree item", []),
                                                         lambda w: w is not None and len(w) == 2)))

        raster = erstes(teile["Kalender"], "table")
        if raster is None:
            aus["fehler"].append("nicht gefunden: Tagesraster")
        else:
            r = raster.queryTable()
            versuche("kalender_zeilen", lambda: r.nRows)
            versuche("kalender_spalten", lambda: r.nColumns)
            versuche("kalender_zelle", lambda: r.getAccessibleAt(2, 0).name)
            versuche("kalender_kopf", lambda: r.getColumnHeader(0).name)
            versuche("kalender_gewaehlt", lambda: aktion(finde(raster, "Montag, 10. Juni 2024"), "select"))
            versuche("kalender_gesperrt", lambda: aktion(finde(raster, "Donnerstag, 20. Juni 2024"), "select"))

        rechnung, termin, beginn = teile["Rechnungsdatum"], teile["Termin"], teile["Beginn"]
        versuche("rechnung_text", lambda: text(rechnung))
        versuche("termin_text", lambda: text(termin))
        versuche("beginn_text", lambda: text(beginn))
        versuche("beginn_bearbeitbar", lambda: beginn.getState().contains(pyatspi.STATE_EDITABLE))
        versuche("rechnung_gesetzt", lambda: rechnung.queryEditableText().setTextContents("08.03.2024"))
        versuche("rechnung_danach", lambda: warte(lambda: text(rechnung), lambda w: w == "08.03.2024"))
        versuche("beginn_gesetzt", lambda: beginn.queryEditableText().setTextContents("14:45"))
        versuche("beginn_danach", lambda: warte(lambda: text(beginn), lambda w: w == "14:45"))
        versuche("beginn_abgelehnt",
                 lambda: mit_ansagen(lambda: beginn.queryEditableText().setTextContents("Mittag"), "„Mittag“"))
        versuche("termin_abgelehnt",
                 lambda: mit_ansagen(lambda: termin.queryEditableText().setTextContents("morgen"), "„morgen“"))

with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump(aus, f)
