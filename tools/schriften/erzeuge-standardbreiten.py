#!/usr/bin/python3
"""Erzeugt fonts/StandardBreiten.cpp: die Breiten der zwölf lateinischen Standardschriften von PDF
für die Codes 32 bis 126 und die WinAnsi-Codes 128 bis 255, aus den metrisch gleichen AFM-Dateien
der URW-Schriften (Debian: fonts-urw-base35). Die Glyphe eines Codes ist die, die WinAnsi (Windows
1252) ihm zuweist, ihr Name der nach der Adobe Glyph List (fontTools.agl).

Besonderheiten: die schrägen Schnitte nehmen die Tabellen ihrer geraden; die vier Courier teilen eine
Tabelle mit 600 für jeden Code; der Euro hat 556 (Helvetica), 500 (Times) und 600 (Courier); die in
WinAnsi freien Codes 0x81, 0x8D, 0x8F, 0x90, 0x9D und die hochgestellten Ziffern 0xB2, 0xB3, 0xB9
haben keine Breite (-1). Wie in PDFs WinAnsiEncoding stehen 0xA0 für "space" und 0xAD für "hyphen".

Aufruf: tools/schriften/erzeuge-standardbreiten.py > fonts/StandardBreiten.cpp
"""
import sys
from fontTools import agl

AFM = "/usr/share/fonts/type1/urw-base35/"
SCHRIFTEN = [
    ("Helvetica", "NimbusSans-Regular", 556),
    ("HelveticaBold", "NimbusSans-Bold", 556),
    ("TimesRoman", "NimbusRoman-Regular", 500),
    ("TimesBold", "NimbusRoman-Bold", 500),
    ("TimesItalic", "NimbusRoman-Italic", 500),
    ("TimesBoldItalic", "NimbusRoman-BoldItalic", 500),
]
OHNE = {0x81, 0x8D, 0x8F, 0x90, 0x9D, 0xB2, 0xB3, 0xB9}


def breiten(datei):
    w = {}
    for zeile in open(AFM + datei + ".afm", encoding="latin-1"):
        if zeile.startswith("C "):
            teile = dict(t.strip().split(" ", 1) for t in zeile.split(";") if t.strip())
            w[teile["N"].strip()] = int(float(teile["WX"]))
    return w


# Wie PDFs WinAnsiEncoding: das geschützte Leerzeichen ist "space", der weiche Trennstrich "hyphen".
PDF_NAMEN = {0xA0: "space", 0xAD: "hyphen"}


def name(code):
    if code in PDF_NAMEN:
        return PDF_NAMEN[code]
    zeichen = bytes([code]).decode("cp1252")
    return agl.UV2AGL[ord(zeichen)]


def tabellen(datei, euro):
    w = breiten(datei)
    ascii_ = [w[name(c)] for c in range(32, 127)]
    hoch = []
    for c in range(128, 256):
        if c in OHNE:
            hoch.append(-1)
        elif c == 0x80:
            hoch.append(euro)
        else:
            hoch.append(w[name(c)])
    return ascii_, hoch


def zeilen(werte):
    return ",\n".join("    " + ", ".join(f"{v:4d}" for v in werte[i:i + 16]) for i in range(0, len(werte), 16))


aus = sys.stdout
aus.write("// Erzeugt von tools/schriften/erzeuge-standardbreiten.py aus den AFM-Dateien von fonts-urw-base35.\n")
aus.write("// Nicht von Hand ändern.\n\n#include \"fonts/StandardBreiten.h\"\n\nnamespace velmor::fonts::standardbreiten {\n\n")
for kennung, datei, euro in SCHRIFTEN:
    a, h = tabellen(datei, euro)
    aus.write(f"// {datei}\nconst std::int16_t k{kennung}Ascii[95] = {{\n{zeilen(a)}}};\n")
    aus.write(f"const std::int16_t k{kennung}WinAnsi[128] = {{\n{zeilen(h)}}};\n\n")
aus.write("}  // namespace velmor::fonts::standardbreiten\n")
