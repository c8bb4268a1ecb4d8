# Gegenstelle der SVG-Vergleichstests über librsvg (Rsvg 2.0 über gi, Debians python3). Liest eine
# JSON-Liste von Dateipfaden aus der genannten Datei und schreibt je Datei:
#   {"groesse": [Breite, Höhe] in Pixeln oder null, "formen": [Rahmen oder null, ...],
#    "elemente": Zahl, "attribute": Zahl, "png": [Breite, Höhe] oder null}
# "png" ist die Grösse des Bilds, das rsvg-convert (librsvg2-bin) für jede zwanzigste Datei zeichnet.
# Elemente und Attribute zählt xml.etree über dem Baum ohne fremde Teilbäume; Attribute je Element
# unter ihrem lokalen Namen, jeder Name einmal.
# Die Rahmen gehören zu den Formelementen (rect circle ellipse line polyline polygon path) in
# Dokumentreihenfolge, ohne Teilbäume fremder Namensräume ausserhalb von foreignObject, wie der
# Lader sie behält. Elemente ohne eindeutige Id bekommen in einer Kopie im genannten Ordner eine;
# der Rahmen ist librsvgs logisches Rechteck [x, y, w, h] in Benutzereinheiten des Elements.
import json
import os
import struct
import subprocess
import sys

import gi

gi.require_version("Rsvg", "2.0")
from gi.repository import Rsvg  # noqa: E402
from lxml import etree  # noqa: E402

SVG = "http://www.w3.org/2000/svg"
FORMEN = {"rect", "circle", "ellipse", "line", "polyline", "polygon", "path"}


def zaehle(pfad):
    import xml.etree.ElementTree as ET

    elemente = attribute = 0
    stapel = [(ET.parse(pfad).getroot(), False)]
    while stapel:
        el, unter_fremd = stapel.pop()
        ns, _, name = el.tag[1:].partition("}") if el.tag.startswith("{") else ("", "", el.tag)
        if ns not in ("", SVG) and not unter_fremd:
            continue
        elemente += 1
        attribute += len({k.rpartition("}")[2] for k in el.attrib})
        stapel.extend((k, unter_fremd or name == "foreignObject") for k in el)
    return elemente, attribute


def formelemente(wurzel):
    gefunden = []
    stapel = [(wurzel, False)]
    while stapel:
        el, unter_fremd = stapel.pop()
        if not isinstance(el.tag, str):
            continue
        q = etree.QName(el)
        if q.namespace not in (None, SVG) and not unter_fremd:
            continue
        if q.localname in FORMEN and q.namespace in (None, SVG):
            gefunden.append(el)
        kinder = [(k, unter_fremd or q.localname == "foreignObject") for k in el]
        stapel.extend(reversed(kinder))
    return gefunden


def main():
    with open(sys.argv[1], encoding="utf-8") as ein:
        dateien = json.load(ein)
    ordner = sys.argv[2]
    parser = etree.XMLParser(resolve_entities=False, no_network=True)
    antworten = []
    for nummer, pfad in enumerate(dateien):
        eintrag = {"groesse": None, "formen": []}
        try:
            baum = etree.parse(pfad, parser)
        except etree.XMLSyntaxError:
            antworten.append(eintrag)
            continue
        wurzel = baum.getroot()
        ids = {}
        for el in wurzel.iter():
            if isinstance(el.tag, str) and el.get("id") is not None:
                ids[el.get("id")] = ids.get(el.get("id"), 0) + 1
        formen = formelemente(wurzel)
        namen = []
        for i, el in enumerate(formen):
            alt = el.get("id")
            if alt is not None and ids[alt] == 1:
                namen.append(alt)
            elif alt is None:
                el.set("id", "velmor-%d" % i)
                namen.append("velmor-%d" % i)
            else:
                namen.append(None)
        kopie = os.path.join(ordner, "kopie%d.svg" % nummer)
        baum.write(kopie)
        try:
            h = Rsvg.Handle.new_from_file(kopie)
        except Exception:
            antworten.append(eintrag)
            continue
        eintrag["elemente"], eintrag["attribute"] = zaehle(pfad)
        eintrag["png"] = None
        if nummer % 20 == 0 and os.path.exists("/usr/bin/rsvg-convert"):
            bild = os.path.join(ordner, "bild.png")
            if subprocess.run(["/usr/bin/rsvg-convert", "-f", "png", "-o", bild, pfad],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
                with open(bild, "rb") as b:
                    kopf = b.read(24)
                eintrag["png"] = list(struct.unpack(">II", kopf[16:24]))
                os.remove(bild)
        ok, breite, hoehe = h.get_intrinsic_size_in_pixels()
        eintrag["groesse"] = [breite, hoehe] if ok else None
        for name in namen:
            rahmen = None
            if name is not None:
                try:
                    ok, tinte, logisch = h.get_geometry_for_element("#" + name)
                    if ok:
                        rahmen = [logisch.x, logisch.y, logisch.width, logisch.height]
                except Exception:
                    pass
            eintrag["formen"].append(rahmen)
        os.remove(kopie)
        antworten.append(eintrag)
    json.dump(antworten, sys.stdout)


main()
