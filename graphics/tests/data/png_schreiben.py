#!/usr/bin/python3
"""Schreibt Test-PNGs mit zufälligen Werten, jedem Zeilenfilter und wahlweise Adam7.

Aufruf: png_schreiben.py ZIEL BREITE HOEHE FARBTYP TIEFE INTERLACE TRNS SAAT
TRNS: "-" (keiner) oder Hex-Bytes des tRNS-Inhalts; "auto" nimmt den Wert des ersten Pixels als
Schlüssel (Grau und RGB) oder eine Alphaliste (Palette).
"""
import random
import struct
import sys
import zlib

ziel, breite, hoehe, typ, tiefe, interlace, trns, saat = sys.argv[1:]
breite, hoehe, typ, tiefe, interlace, saat = map(int, (breite, hoehe, typ, tiefe, interlace, saat))
zufall = random.Random(saat)
kanaele = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[typ]
hoechster = (1 << tiefe) - 1
# Die Palette hat höchstens 2^tiefe Einträge, wie der Standard es verlangt.
eintraege = min(5, 1 << tiefe) if typ == 3 else 0
grenze = min(hoechster, eintraege - 1) if typ == 3 else hoechster
bild = [[[zufall.randint(0, grenze) for _ in range(kanaele)] for _ in range(breite)] for _ in range(hoehe)]
# Einige Pixel gleichen dem ersten, damit ein Schlüssel mehrfach trifft; bei 16 Bit auch Pixel, die
# nur im höheren Byte gleichen.
for _ in range(max(1, breite * hoehe // 4)):
    y, x = zufall.randrange(hoehe), zufall.randrange(breite)
    bild[y][x] = list(bild[0][0])
    if tiefe == 16 and zufall.random() < 0.5:
        bild[y][x] = [(v & 0xFF00) | ((v + 1) & 0xFF) for v in bild[0][0]]


def zeilenbytes(pixel):
    if tiefe == 8:
        return bytes(v for p in pixel for v in p)
    if tiefe == 16:
        return b"".join(struct.pack(">H", v) for p in pixel for v in p)
    bits, anzahl, aus = 0, 0, bytearray()
    for p in pixel:
        for v in p:
            bits = (bits << tiefe) | v
            anzahl += tiefe
            if anzahl == 8:
                aus.append(bits)
                bits, anzahl = 0, 0
    if anzahl:
        aus.append(bits << (8 - anzahl))
    return bytes(aus)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filtere(zeilen):
    abstand = max(1, kanaele * tiefe // 8)
    aus, oben = bytearray(), bytes(len(zeilen[0])) if zeilen else b""
    for zeile in zeilen:
        f = zufall.randint(0, 4)
        aus.append(f)
        for i, x in enumerate(zeile):
            a = zeile[i - abstand] if i >= abstand else 0
            b = oben[i]
            c = oben[i - abstand] if i >= abstand else 0
            vorhersage = [0, a, b, (a + b) // 2, paeth(a, b, c)][f]
            aus.append((x - vorhersage) & 0xFF)
        oben = zeile
    return bytes(aus)


durchgaenge = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
roh = b""
for (sx, sy, dx, dy) in (durchgaenge if interlace else [(0, 0, 1, 1)]):
    zeilen = [zeilenbytes([bild[y][x] for x in range(sx, breite, dx)]) for y in range(sy, hoehe, dy)]
    zeilen = [z for z in zeilen if z]
    if zeilen:
        roh += filtere(zeilen)


def chunk(art, daten):
    return struct.pack(">I", len(daten)) + art + daten + struct.pack(">I", zlib.crc32(art + daten))


teile = [b"\x89PNG\r\n\x1a\n", chunk(b"IHDR", struct.pack(">IIBBBBB", breite, hoehe, tiefe, typ, 0, 0, interlace))]
if typ == 3:
    teile.append(chunk(b"PLTE", bytes(zufall.randint(0, 255) for _ in range(3 * eintraege))))
if trns == "auto":
    if typ == 3:
        teile.append(chunk(b"tRNS", bytes([0, 128, 255, 7, 200][:eintraege])))
    elif typ in (0, 2):
        teile.append(chunk(b"tRNS", b"".join(struct.pack(">H", v) for v in bild[0][0])))
elif trns != "-":
    teile.append(chunk(b"tRNS", bytes.fromhex(trns)))
teile.append(chunk(b"IDAT", zlib.compress(roh, 9)))
teile.append(chunk(b"IEND", b""))
with open(ziel, "wb") as datei:
    datei.write(b"".join(teile))
