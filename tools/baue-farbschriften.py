#!/usr/bin/python3
# Baut die kleinen Farbschriften der Tests von fonts/ mit fontTools (Paket python3-fonttools):
#   sbix.ttf   zwei sbix-Stufen mit PNG-, Verweis-, Kreis- und unbrauchbaren Sätzen
#   colr0.ttf  COLR-Ebenen (Version 0) und zwei CPAL-Paletten
#   colr1.ttf  ein COLR-Farbgraph (Version 1) mit fvar-Achse, Variationsspeicher und Indexabbildung
# Aufruf: /usr/bin/python3 tools/baue-farbschriften.py fonts/tests/data
# Die Tests nennen, was jede Glyphe ergeben muss; wer hier etwas ändert, ändert es dort mit.
import struct
import sys
import zlib

from fontTools.colorLib.builder import buildCOLR, buildCPAL
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables import otTables as ot
from fontTools.ttLib.tables.sbixGlyph import Glyph as SbixGlyph
from fontTools.ttLib.tables.sbixStrike import Strike
from fontTools.varLib.builder import buildDeltaSetIndexMap
from fontTools.varLib.varStore import OnlineVarStoreBuilder

NAMEN = [".notdef"] + [chr(c) for c in range(ord("A"), ord("Z") + 1)] + ["g%d" % i for i in range(1, 10)]


def png(breite, hoehe, farbe):
    def block(art, daten):
        return struct.pack(">I", len(daten)) + art + daten + struct.pack(">I", zlib.crc32(art + daten))

    zeilen = b"".join(b"\0" + bytes(farbe) * breite for _ in range(hoehe))
    kopf = struct.pack(">IIBBBBB", breite, hoehe, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + block(b"IHDR", kopf) + block(b"IDAT", zlib.compress(zeilen)) + block(b"IEND", b"")


def grundschrift(achsen=None):
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(NAMEN)
    fb.setupCharacterMap({ord(n): n for n in NAMEN if len(n) == 1})
    glyphen = {}
    for i, n in enumerate(NAMEN):
        stift = TTGlyphPen(None)
        stift.moveTo((0, 0))
        stift.lineTo((0, 100 + i))
        stift.lineTo((100, 100 + i))
        stift.lineTo((100, 0))
        stift.closePath()
        glyphen[n] = stift.glyph()
    fb.setupGlyf(glyphen)
    fb.setupHorizontalMetrics({n: (600, 0) for n in NAMEN})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Velmor Farbtest", "styleName": "Regular"})
    fb.setupOS2()
    fb.setupPost()
    if achsen:
        fb.setupFvar(achsen, [])
    return fb


def sbix(ziel):
    fb = grundschrift()
    tabelle = newTable("sbix")
    klein = Strike(ppem=20, resolution=72)
    klein.glyphs["A"] = SbixGlyph(glyphName="A", graphicType="png ", imageData=png(4, 4, (255, 0, 0, 255)),
                                  originOffsetX=1, originOffsetY=-2)
    gross = Strike(ppem=40, resolution=72)
    gross.glyphs["A"] = SbixGlyph(glyphName="A", graphicType="png ", imageData=png(8, 6, (0, 0, 255, 255)),
                                  originOffsetX=3, originOffsetY=-1)
    gid = fb.font.getGlyphID
    verweise = {"B": "A", "C": "D", "D": "C"}
    for name, nach in verweise.items():
        gross.glyphs[name] = SbixGlyph(glyphName=name, graphicType="dupe", imageData=struct.pack(">H", gid(nach)))
    gross.glyphs["E"] = SbixGlyph(glyphName="E", graphicType="png ", imageData=b"kein PNG, nur Text" * 3)
    gross.glyphs["F"] = SbixGlyph(glyphName="F", graphicType="jpg ", imageData=b"\xff\xd8\xff" + b"\0" * 30)
    tabelle.strikes = {20: klein, 40: gross}
    fb.font["sbix"] = tabelle
    fb.save(ziel + "/sbix.ttf")


PALETTEN = [
    [(0x30 / 255, 0x20 / 255, 0x10 / 255, 1.0), (0.0, 0.0, 1.0, 0.5), (1.0, 1.0, 1.0, 1.0)],
    [(1.0, 0.0, 0.0, 1.0), (0.0, 1.0, 0.0, 1.0), (0.0, 0.0, 0.0, 0.25)],
]


def colr0(ziel):
    fb = grundschrift()
    fb.font["COLR"] = buildCOLR({"A": [("B", 0), ("C", 1), ("D", 0xFFFF)], "E": [("F", 2)]}, version=0)
    fb.font["CPAL"] = buildCPAL(PALETTEN)
    fb.save(ziel + "/colr0.ttf")


def glyphe(name, fuellung):
    return {"Format": ot.PaintFormat.PaintGlyph, "Glyph": name, "Paint": fuellung}


def solid(index, alpha=1.0):
    return {"Format": ot.PaintFormat.PaintSolid, "PaletteIndex": index, "Alpha": alpha}


def linie(stopps, extend=ot.ExtendMode.PAD):
    return {"Extend": extend, "ColorStop": [{"StopOffset": o, "PaletteIndex": p, "Alpha": a} for o, p, a in stopps]}


def colr1(ziel):
    fb = grundschrift([("wght", 100, 400, 900, "Weight")])
    # Eine Region auf wght (0, 1, 1); Indexabbildung: 0..2 Verschiebung und Alpha, 3..6 Verlauf.
    speicher = OnlineVarStoreBuilder(["wght"])
    speicher.setSupports([{"wght": (0.0, 1.0, 1.0)}])
    indizes = [speicher.storeDeltas([d]) for d in (40, -20, -8192, 10, 0, 5, 20)]
    speicher.setSupports([{"wght": (-1.0, -1.0, 0.0)}, {"wght": (0.0, 0.5, 1.0)}])
    indizes.append(speicher.storeDeltas([300, 70000]))
    varstore = speicher.finish()
    abbildung = buildDeltaSetIndexMap(indizes)

    graph = {
        # Verlauf im um 90° gedrehten Raum, die Ebene selbst untransformiert.
        "g1": glyphe("B", {"Format": ot.PaintFormat.PaintRotate, "angle": 90.0,
                           "Paint": {"Format": ot.PaintFormat.PaintLinearGradient,
                                     "ColorLine": linie([(0.0, 0, 1.0), (1.0, 1, 0.5)], ot.ExtendMode.REPEAT),
                                     "x0": 0, "y0": 0, "x1": 100, "y1": 0, "x2": 0, "y2": 100}}),
        "g2": {"Format": ot.PaintFormat.PaintComposite, "CompositeMode": ot.CompositeMode.MULTIPLY,
               "SourcePaint": glyphe("C", solid(1, 0.5)), "BackdropPaint": glyphe("B", solid(0))},
        "g3": glyphe("B", {"Format": ot.PaintFormat.PaintSweepGradient, "ColorLine": linie([(0.0, 2, 1.0)]),
                           "centerX": 10, "centerY": 20, "startAngle": 180.0, "endAngle": 360.0}),
        "g4": glyphe("B", {"Format": ot.PaintFormat.PaintScaleUniform, "scale": 1.5,
                           "Paint": {"Format": ot.PaintFormat.PaintRadialGradient,
                                     "ColorLine": linie([(0.0, 0, 1.0)], ot.ExtendMode.REFLECT),
                                     "x0": 10, "y0": 0, "r0": 5, "x1": 20, "y1": 0, "r1": 50}}),
        "g5": {"Format": ot.PaintFormat.PaintColrLayers,
               "Layers": [glyphe("B", solid(0)), {"Format": ot.PaintFormat.PaintColrGlyph, "Glyph": "g5"}]},
        "g6": glyphe("D", solid(0xFFFF, 0.5)),
        "g7": {"Format": ot.PaintFormat.PaintVarTranslate, "dx": 10, "dy": 20, "VarIndexBase": 0,
               "Paint": glyphe("E", {"Format": ot.PaintFormat.PaintVarSolid, "PaletteIndex": 1, "Alpha": 1.0,
                                     "VarIndexBase": 2})},
        "g8": glyphe("F", {"Format": ot.PaintFormat.PaintVarRadialGradient,
                           "ColorLine": {"Extend": ot.ExtendMode.PAD, "ColorStop": [
                               {"StopOffset": 0.25, "PaletteIndex": 2, "Alpha": 1.0, "VarIndexBase": 7}]},
                           "x0": 0, "y0": 0, "r0": 10, "x1": 100, "y1": 0, "r1": 20, "VarIndexBase": 3}),
        "g9": {"Format": ot.PaintFormat.PaintSkew, "xSkewAngle": 45.0, "ySkewAngle": 0.0,
               "Paint": {"Format": ot.PaintFormat.PaintTranslate, "dx": 5, "dy": 6, "Paint": glyphe("G", solid(2))}},
    }
    fb.font["COLR"] = buildCOLR(graph, version=1, varStore=varstore, varIndexMap=abbildung)
    fb.font["CPAL"] = buildCPAL(PALETTEN)
    fb.save(ziel + "/colr1.ttf")


if __name__ == "__main__":
    ziel = sys.argv[1] if len(sys.argv) > 1 else "fonts/tests/data"
    sbix(ziel)
    colr0(ziel)
    colr1(ziel)
