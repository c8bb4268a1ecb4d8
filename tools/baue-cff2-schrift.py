#!/usr/bin/python3
# Baut die variable CFF2-Testschrift von fonts/ mit fontTools (Paket python3-fonttools) aus der
# variablen Inter (Paket fonts-inter-variable, SIL Open Font License):
#   cff2var.otf  Achsen wght (100…900, drei Vorlagen) und eine erfundene Achse XTRA (0…100, eine
#                Vorlage mit breiteren Umrissen); avar biegt wght; einige Dutzend Glyphen
# Die Vorlagen sind statische Instanzen der Inter, deren Umrisse als kubische CFF-Kurven gezeichnet
# und von varLib zu CFF2 zusammengeführt werden.
# Aufruf: /usr/bin/python3 tools/baue-cff2-schrift.py fonts/tests/data
import os
import sys
import tempfile

from fontTools import subset
from fontTools.designspaceLib import AxisDescriptor, DesignSpaceDocument, SourceDescriptor
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont
from fontTools.varLib import build as varlib_build
from fontTools.varLib.instancer import instantiateVariableFont

QUELLE = "/usr/share/fonts/truetype/inter-vf/Inter-roman.var.ttf"
TEXT = "AaBbCcegGkMQRSsWxyz&?@0123456789ßé€%ÆøŁ"


class Breiter(TransformPen):
    """Zieht die Umrisse mit der Höhe auseinander: gleiche Punkte, andere Form."""

    def __init__(self, ziel, staerke):
        super().__init__(ziel, (1, 0, 0, 1, 0, 0))
        self._staerke = staerke

    def _t(self, p):
        x, y = p
        return (round(x * (1 + self._staerke) + y * 0.08 * self._staerke), round(y - 0.03 * self._staerke * x))

    def moveTo(self, p):
        self._outPen.moveTo(self._t(p))

    def lineTo(self, p):
        self._outPen.lineTo(self._t(p))

    def curveTo(self, *pts):
        self._outPen.curveTo(*[self._t(p) for p in pts])

    def qCurveTo(self, *pts):
        self._outPen.qCurveTo(*[self._t(p) for p in pts])


def vorlage(grund, wght, breiter, pfad):
    inst = instantiateVariableFont(grund, {"wght": wght}, inplace=False)
    glyphen = inst.getGlyphOrder()
    gs = inst.getGlyphSet()
    hmtx = inst["hmtx"].metrics
    fb = FontBuilder(inst["head"].unitsPerEm, isTTF=False)
    fb.setupGlyphOrder(glyphen)
    fb.setupCharacterMap(inst.getBestCmap())
    zeichen = {}
    for g in glyphen:
        breite = hmtx[g][0]
        stift = T2CharStringPen(breite, None)
        ziel = Breiter(stift, breiter) if breiter else stift
        aufnahme = DecomposingRecordingPen(gs)
        gs[g].draw(aufnahme)
        aufnahme.replay(ziel)
        zeichen[g] = stift.getCharString(optimize=False)
    fb.setupCFF("Velmor-CFF2Test", {"FullName": "Velmor CFF2 Test"}, zeichen, {})
    fb.setupHorizontalMetrics({g: hmtx[g] for g in glyphen})
    fb.setupHorizontalHeader(ascent=inst["hhea"].ascent, descent=inst["hhea"].descent)
    fb.setupNameTable({"familyName": "Velmor CFF2 Test", "styleName": "Regular", "psName": "Velmor-CFF2Test"})
    fb.setupOS2(sTypoAscender=inst["OS/2"].sTypoAscender, usWinAscent=inst["OS/2"].usWinAscent,
                usWinDescent=inst["OS/2"].usWinDescent)
    fb.setupPost()
    fb.save(pfad)


def main():
    ziel = sys.argv[1]
    grund = TTFont(QUELLE)
    optionen = subset.Options()
    optionen.notdef_outline = True
    optionen.layout_features = []
    optionen.name_IDs = [1, 2, 4, 6]
    sub = subset.Subsetter(optionen)
    sub.populate(text=TEXT)
    sub.subset(grund)
    with tempfile.TemporaryDirectory() as tmp:
        ds = DesignSpaceDocument()
        w = AxisDescriptor()
        w.tag, w.name, w.minimum, w.default, w.maximum = "wght", "Weight", 100, 400, 900
        w.map = [(100, 100), (400, 400), (600, 700), (900, 900)]
        ds.addAxis(w)
        x = AxisDescriptor()
        x.tag, x.name, x.minimum, x.default, x.maximum = "XTRA", "Extra", 0, 0, 100
        ds.addAxis(x)
        for name, wght, xtra, breiter in [("duenn", 100, 0, 0), ("normal", 400, 0, 0), ("fett", 900, 0, 0),
                                          ("breit", 400, 100, 0.25)]:
            pfad = os.path.join(tmp, name + ".otf")
            vorlage(grund, wght, breiter, pfad)
            s = SourceDescriptor()
            s.path, s.name = pfad, name
            s.location = {"Weight": wght, "Extra": xtra}
            ds.addSource(s)
        schrift, _, _ = varlib_build(ds)
        schrift.save(os.path.join(ziel, "cff2var.otf"))


if __name__ == "__main__":
    main()
