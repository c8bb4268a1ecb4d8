# Ein fremdes XDND-Programm für die Tests, mit python-xlib: als Quelle, als Ziel oder als Dritter.
# Befehle kommen zeilenweise auf der Standardeingabe, jede Beobachtung geht als Zeile hinaus.
#
#   ziel X Y B H MODUS [TYP] [ADRESSE]  ein Ziel anlegen; MODUS: copy, move, link (nimmt so an),
#                                       lehnt (nimmt nie an), nie (nimmt an, meldet nie Fertig),
#                                       direkt (Direktablage an ADRESSE), dritter (wie direkt, doch
#                                       zuerst fragt ein anderes Fenster); TYP wird beim Abwurf geholt
#   verschachtelt X Y B H               ein Ziel (copy) in einem Fenster mit zu alter Fassung 2
#   quelle TYP...                       eine Quelle, die die XdndSelection besitzt
#   enter ZIEL [FASSUNG]                XdndEnter mit den Typen der Quelle
#   position ZIEL X Y AKTION            XdndPosition (AKTION: copy, move, link, ask, none)
#   leave ZIEL / drop ZIEL
#   schreibe FENSTER EIGENSCHAFT TEXT   als Dritter eine Eigenschaft setzen (Typ text/plain)
#   frage ZIEL                          als Dritter die Direktablage der XdndSelection anfragen
#   ende
import os
import select
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event

d = display.Display()
wurzel = d.screen().root
atome = {}


def atom(name):
    if name not in atome:
        atome[name] = d.intern_atom(name)
    return atome[name]


def name(a):
    if a == 0:
        return "None"
    try:
        return d.get_atom_name(a)
    except Exception:
        return "?"


def sage(*teile):
    sys.stdout.write(" ".join(str(t) for t in teile) + "\n")
    sys.stdout.flush()


AKTIONEN = {"copy": "XdndActionCopy", "move": "XdndActionMove", "link": "XdndActionLink",
            "ask": "XdndActionAsk"}


def aktion(wort):
    return atom(AKTIONEN[wort]) if wort in AKTIONEN else 0


def sende(fenster_id, typ, werte):
    ziel = d.create_resource_object("window", fenster_id)
    e = event.ClientMessage(window=ziel, client_type=atom(typ), data=(32, list(werte) + [0] * (5 - len(werte))))
    ziel.send_event(e, event_mask=0, propagate=False)
    d.flush()


class Ziel:
    def __init__(self, x, y, b, h, modus, typ, adresse, eltern=None):
        self.w = (eltern or wurzel).create_window(x, y, b, h, 0, X.CopyFromParent, override_redirect=True,
                                                  event_mask=X.PropertyChangeMask)
        self.w.change_property(atom("XdndAware"), Xatom.ATOM, 32, [5])
        self.w.map()
        self.modus, self.typ, self.adresse = modus, typ, adresse
        self.quelle = 0
        d.sync()
        sage("ziel", self.w.id)

    def nachricht(self, e):
        typ = name(e.client_type)
        l = e.data[1]
        if typ == "XdndEnter":
            self.quelle = l[0]
            mehr = l[1] & 1
            typen = [name(t) for t in l[2:5] if t]
            if mehr:
                q = d.create_resource_object("window", l[0])
                p = q.get_full_property(atom("XdndTypeList"), Xatom.ATOM)
                typen = [name(t) for t in p.value] if p else []
            sage("enter", l[1] >> 24, mehr, *typen)
        elif typ == "XdndPosition":
            sage("position", (l[2] >> 16) & 0xFFFF, l[2] & 0xFFFF, name(l[4]))
            nimmt = self.modus not in ("lehnt",)
            wahl = aktion(self.modus) if self.modus in AKTIONEN else aktion("copy")
            sende(self.quelle, "XdndStatus", [self.w.id, (1 if nimmt else 0) | 2, 0, 0, wahl if nimmt else 0])
        elif typ == "XdndLeave":
            sage("leave")
        elif typ == "XdndDrop":
            sage("drop", l[2])
            if self.modus in ("direkt", "dritter"):
                q = d.create_resource_object("window", self.quelle)
                if self.adresse != "-":
                    q.change_property(atom("XdndDirectSave0"), atom("text/plain"), 8, self.adresse.encode())
                if self.modus == "dritter":
                    sage("dritter", wandle(dritter, "XdndDirectSave0"))
                antwort = wandle(self.w, "XdndDirectSave0")
                sage("direkt", antwort)
                sende(self.quelle, "XdndFinished", [self.w.id, 1 if antwort == "S" else 0, aktion("copy")])
            elif self.modus == "nie":
                pass
            else:
                if self.typ and self.typ != "-":
                    sage("daten", self.typ, wandle(self.w, self.typ))
                erfolg = self.modus != "lehnt"
                sende(self.quelle, "XdndFinished",
                      [self.w.id, 1 if erfolg else 0, aktion(self.modus) if erfolg else 0])


def wandle(fenster, ziel):
    # Holt die XdndSelection als ziel; "-" bei Ablehnung oder ohne Antwort.
    fenster.convert_selection(atom("XdndSelection"), atom(ziel), atom("GEGENSTELLE"), X.CurrentTime)
    d.flush()
    while True:
        r, _, _ = select.select([d.fileno()], [], [], 3)
        if not r and not d.pending_events():
            return "-"
        while d.pending_events():
            e = d.next_event()
            if e.type == X.SelectionNotify and e.requestor.id == fenster.id:
                if e.property == 0:
                    return "-"
                p = fenster.get_full_property(atom("GEGENSTELLE"), X.AnyPropertyType)
                if p is None:
                    return "-"
                wert = p.value
                if isinstance(wert, bytes):
                    return wert.decode("utf-8", "replace").replace("\r", "\\r").replace("\n", "\\n")
                return ",".join(name(a) for a in wert)
            verteile(e)


class Quelle:
    INHALT = {"text/uri-list": b"file:///tmp/a%20b\r\n", "text/plain;charset=utf-8": "Grüße".encode(),
              "text/plain": b"schlicht", "UTF8_STRING": "Grüße".encode(), "text/html": b"<b>fett</b>"}

    def __init__(self, typen):
        self.w = wurzel.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.typen = typen
        self.w.change_property(atom("XdndTypeList"), Xatom.ATOM, 32, [atom(t) for t in typen])
        self.w.set_selection_owner(atom("XdndSelection"), X.CurrentTime)
        d.sync()
        sage("quelle", self.w.id)

    def nachricht(self, e):
        typ = name(e.client_type)
        l = e.data[1]
        if typ == "XdndStatus":
            sage("status", l[1] & 1, name(l[4]))
        elif typ == "XdndFinished":
            sage("finished", l[1] & 1, name(l[2]))

    def anfrage(self, e):
        ziel = name(e.target)
        sage("anfrage", ziel)
        eigenschaft = e.property or e.target
        wert = self.INHALT.get(ziel)
        if wert is not None:
            e.requestor.change_property(eigenschaft, e.target, 8, wert)
        else:
            eigenschaft = 0
        antwort = event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                        target=e.target, property=eigenschaft)
        e.requestor.send_event(antwort)
        d.flush()


ziele = {}
quelle = None
dritter = wurzel.create_window(0, 0, 1, 1, 0, X.CopyFromParent)


def verteile(e):
    if e.type == X.ClientMessage:
        if e.window.id in ziele:
            ziele[e.window.id].nachricht(e)
        elif quelle and e.window.id == quelle.w.id:
            quelle.nachricht(e)
    elif e.type == X.SelectionRequest and quelle:
        quelle.anfrage(e)


def befehl(teile):
    global quelle
    wort, rest = teile[0], teile[1:]
    if wort == "ziel":
        x, y, b, h = (int(v) for v in rest[:4])
        modus = rest[4]
        z = Ziel(x, y, b, h, modus, rest[5] if len(rest) > 5 else None, rest[6] if len(rest) > 6 else "-")
        ziele[z.w.id] = z
    elif wort == "verschachtelt":
        # Aussen ein Fenster mit XdndAware 2 (zu alt), darin ein Ziel, das kopiert.
        x, y, b, h = (int(v) for v in rest[:4])
        aussen = wurzel.create_window(x, y, b, h, 0, X.CopyFromParent, override_redirect=True)
        aussen.change_property(atom("XdndAware"), Xatom.ATOM, 32, [2])
        aussen.map()
        z = Ziel(0, 0, b, h, "copy", "text/plain", "-", aussen)
        ziele[z.w.id] = z
    elif wort == "quelle":
        quelle = Quelle(rest)
    elif wort == "enter":
        fassung = int(rest[1]) if len(rest) > 1 else 5
        typen = [atom(t) for t in quelle.typen]
        werte = [quelle.w.id, (fassung << 24) | (1 if len(typen) > 3 else 0)] + (typen[:3] + [0, 0, 0])[:3]
        sende(int(rest[0]), "XdndEnter", werte)
    elif wort == "position":
        ziel, x, y = int(rest[0]), int(rest[1]), int(rest[2])
        sende(ziel, "XdndPosition", [quelle.w.id, 0, (x << 16) | y, X.CurrentTime, aktion(rest[3])])
    elif wort == "leave":
        sende(int(rest[0]), "XdndLeave", [quelle.w.id])
    elif wort == "drop":
        sende(int(rest[0]), "XdndDrop", [quelle.w.id, 0, X.CurrentTime])
    elif wort == "schreibe":
        w = d.create_resource_object("window", int(rest[0]))
        w.change_property(atom(rest[1]), atom("text/plain"), 8, " ".join(rest[2:]).encode())
        d.sync()
        sage("geschrieben")
    elif wort == "frage":
        sage("gefragt", wandle(dritter, "XdndDirectSave0"))
    elif wort == "ende":
        sys.exit(0)


sage("bereit")
puffer = b""
while True:
    while d.pending_events():
        verteile(d.next_event())
    r, _, _ = select.select([0, d.fileno()], [], [], 1)
    if 0 in r:
        stueck = os.read(0, 4096)
        if not stueck:
            break
        puffer += stueck
        while b"\n" in puffer:
            zeile, puffer = puffer.split(b"\n", 1)
            if zeile.split():
                befehl(zeile.decode().split())
