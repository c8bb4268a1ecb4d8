#!/usr/bin/python3
# Startdaten der Schrift-Fuzz-Ziele aus den Testschriften und Paketschriften (python3-fonttools,
# fonts-liberation2, fonts-dejavu-core). Tabellen einer Eingabe sind durch "|TEIL|" getrennt.
# Aufruf: /usr/bin/python3 tools/baue-schriftsaaten.py   (aus der Wurzel des Repositorys)
import os
import struct

from fontTools.ttLib import TTFont

TRENNER = b"|TEIL|"


def tabellen(pfad, *tags):
    f = TTFont(pfad)
    return [f.reader[t] if t in f.reader else b"" for t in tags]


def schreibe(ziel, name, teile):
    os.makedirs("fuzz/seeds/" + ziel, exist_ok=True)
    with open("fuzz/seeds/%s/%s" % (ziel, name), "wb") as aus:
        aus.write(TRENNER.join(teile))


def kleines_cbdt():
    # Eine Stufe (ppem 20) für Glyphen 1 bis 2, Indexformat 1, Bildformat 17.
    bild = struct.pack(">BBbbBI", 4, 4, 0, 4, 5, 8) + b"\x89PNG\r\n\x1a\n"
    cbdt = struct.pack(">I", 0x00030000) + bild + bild
    feld = 8 + 48
    satz = struct.pack(">IIII", feld, 8 + 8 + 12, 1, 0) + b"\0" * 24 + struct.pack(">HHBBBb", 1, 2, 20, 20, 32, 1)
    index = struct.pack(">HHI", 1, 2, 8) + struct.pack(">HHI", 1, 17, 4) + struct.pack(">III", 0, len(bild), 2 * len(bild))
    return struct.pack(">II", 0x00030000, 1) + satz + index, cbdt


if __name__ == "__main__":
    liberation = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
    dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    daten = "fonts/tests/data/"
    schreibe("kerning_fuzz", "liberation", tabellen(liberation, "GPOS", "kern"))
    schreibe("ligaturen_fuzz", "dejavu", tabellen(dejavu, "GSUB"))
    # Das Formen bekommt Glyphennummern als Codepunkte (16 Bit, klein-endian) nach einem Kopfbyte.
    for name, pfad, text in [("hebraeisch", "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf", "שָׁלוֹם עוֹלָם"),
                             ("dejavu", dejavu, "ffi AVA ä́ i\u0308")]:
        f = TTFont(pfad)
        cmap = f.getBestCmap()
        gids = [f.getGlyphID(cmap.get(ord(c), ".notdef")) for c in text]
        schreibe("formen_fuzz", name, tabellen(pfad, "GSUB", "GPOS", "GDEF") + [b"\0" + struct.pack("<%dH" % len(gids), *gids)])
    # Die Skriptformer: ein Kopfbyte wählt den Former, danach Abstände der Codepunkte vom Anfang
    # des Blocks (16 Bit, klein-endian).
    noto = "/usr/share/fonts/truetype/noto/"
    for name, datei, former, anfang, text in [
            ("arabisch", "NotoNaskhArabic-Regular.ttf", 0, 0x0600, "بِسْمِ ٱللَّهِ لأن كتب"),
            ("devanagari", "NotoSansDevanagari-Regular.ttf", 1, 0x0900, "र्कि क्षत्रिय हिन्दी"),
            ("bengali", "NotoSansBengali-Regular.ttf", 3, 0x0980, "র্কো বাংলা"),
            ("tamil", "NotoSansTamil-Regular.ttf", 2, 0x0B80, "கொ தமிழ்"),
            ("thai", "NotoSansThai-Regular.ttf", 9, 0x0E00, "กำ ภาษาไทย กุ่")]:
        werte = [ord(c) - anfang if ord(c) >= anfang else 0xFFFF for c in text if c != " "]
        schreibe("skripte_fuzz", name, tabellen(noto + datei, "GSUB", "GPOS", "GDEF") +
                 [bytes([former]) + struct.pack("<%dH" % len(werte), *werte)])
    cblc, cbdt = kleines_cbdt()
    schreibe("farbbitmaps_fuzz", "cbdt", [cblc, cbdt, b""])
    schreibe("farbbitmaps_fuzz", "sbix", [b"", b""] + tabellen(daten + "sbix.ttf", "sbix"))
    schreibe("colr0_fuzz", "colr0", tabellen(daten + "colr0.ttf", "COLR", "CPAL"))
    colr, cpal = tabellen(daten + "colr1.ttf", "COLR", "CPAL")
    speicher = struct.unpack(">I", colr[30:34])[0]
    schreibe("colr1_fuzz", "colr1", [colr, cpal, colr[speicher:]])
    # Vor den Teilen von cff2_fuzz stehen zwei Bytes: Glyphenzahl und Achsenwerte.
    cff2, fvar, avar = tabellen(daten + "cff2var.otf", "CFF2", "fvar", "avar")
    schreibe("cff2_fuzz", "inter", [b"\x05\x80" + cff2, fvar, avar])
    schreibe("cff2_fuzz", "inter-vorgabe", [b"\x00\x4b" + cff2, fvar, b""])
    # Vor den Teilen von gvar_fuzz stehen fünf Bytes: Glyphenzahl, loca-Format und zwei Achsenwerte;
    # dazu ein kleiner Ausschnitt der variablen Inter mit einfachen und zusammengesetzten Glyphen.
    from fontTools import subset
    inter = TTFont("/usr/share/fonts/truetype/inter-vf/Inter-roman.var.ttf")
    opt = subset.Options()
    opt.notdef_outline = True
    opt.recalc_bounds = False
    sub = subset.Subsetter(opt)
    sub.populate(text="AÄio")
    sub.subset(inter)
    import tempfile
    handle, ausschnitt = tempfile.mkstemp(suffix=".ttf")
    os.close(handle)
    inter.save(ausschnitt)
    klein = TTFont(ausschnitt)
    n = klein["maxp"].numGlyphs
    lang = klein["head"].indexToLocFormat
    teile = tabellen(ausschnitt, "fvar", "gvar", "glyf", "loca")
    kopf = struct.pack(">HBBB", n, lang, 0xC0, 0x40)
    schreibe("gvar_fuzz", "inter", [kopf + teile[0], b"", teile[1], teile[2], teile[3]])
    avar = struct.pack(">HHHHH", 1, 0, 0, 1, 3) + struct.pack(">6h", -16384, -16384, 0, 0, 16384, 16384)
    schreibe("gvar_fuzz", "inter-avar", [struct.pack(">HBBB", n, lang, 0x20, 0x90) + teile[0], avar, teile[1], teile[2], teile[3]])
    os.remove(ausschnitt)

    # Ganze Schriften für schrift_fuzz: eine Sammlung zweier Testschriften, WOFF und WOFF2.
    from fontTools.ttLib import TTCollection
    os.makedirs("fuzz/seeds/schrift_fuzz", exist_ok=True)
    sammlung = TTCollection()
    sammlung.fonts = [TTFont(daten + "colr0.ttf"), TTFont(daten + "sbix.ttf")]
    sammlung.save("fuzz/seeds/schrift_fuzz/sammlung.ttc")
    for art, pfad in [("woff", daten + "colr1.ttf"), ("woff2", daten + "cff2var.otf")]:
        f = TTFont(pfad)
        f.flavor = art
        f.save("fuzz/seeds/schrift_fuzz/" + os.path.basename(pfad).split(".")[0] + "." + art)
    os.makedirs("fuzz/seeds/schriftvariationen_fuzz", exist_ok=True)
    for name, text in [("paare", "\"wght\" 650, slnt -10"), ("gemischt", "'wdth' 75.5e0 ,ital 1,weight 3, \"opsz")]:
        with open("fuzz/seeds/schriftvariationen_fuzz/" + name, "w") as aus:
            aus.write(text)
