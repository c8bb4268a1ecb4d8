'''Ein Desktop-Portal für Tests: FileChooser.OpenFile, Print.PreparePrint und Print,
Screenshot.PickColor und Request.Close, gesteuert über org.velmor.Attrappe.

Jede Anfrage legt ihr Anfrageobjekt an und antwortet nach der Rückgabe mit Response, wie es ihr
Plan sagt: "antworte" (Code 0 mit Ergebnissen), "warte" (nie, bis Close), "spaet" (nach 1,5 s), "fehler" (eine
Fehlerantwort), "umziehen" (ein anderer Anfragepfad, dort die Antwort), "abbruch" (Code 1).
'''

import os

import dbus
import dbus.service
from dbusmock import mockobject
from gi.repository import GLib

BUS_NAME = 'org.freedesktop.portal.Desktop'
MAIN_OBJ = '/org/freedesktop/portal/desktop'
MAIN_IFACE = 'org.freedesktop.portal.FileChooser'
SYSTEM_BUS = False

ANFRAGE = 'org.freedesktop.portal.Request'
STEUER = 'org.velmor.Attrappe'
DRUCK = 'org.freedesktop.portal.Print'
FOTO = 'org.freedesktop.portal.Screenshot'


def load(mock, parameters):
    mock.plan = {}
    mock.geschlossen = []
    mock.gedruckt = b''
    mock.letzte = {}
    mock.umgezogen = 0


def _text(wert):
    '''Eine feste Textform der Argumente, die der Test vergleicht.'''
    if isinstance(wert, (dbus.Dictionary, dict)):
        return '{' + ', '.join(f'{k}: {_text(v)}' for k, v in wert.items()) + '}'
    if isinstance(wert, dbus.Boolean):
        return 'true' if wert else 'false'
    if isinstance(wert, dbus.Array) and wert.signature == 'y':
        return repr(bytes(wert))
    if isinstance(wert, (dbus.Array, dbus.Struct, list, tuple)):
        return '[' + ', '.join(_text(v) for v in wert) + ']'
    if isinstance(wert, (dbus.Double, float)):
        return repr(float(wert))
    if isinstance(wert, (dbus.String, str, dbus.ObjectPath)):
        return repr(str(wert))
    return str(int(wert))


def _anfrage(self, sender, methode, argumente, optionen, ergebnisse):
    self.letzte[methode] = _text(argumente)
    name = sender[1:].replace('.', '_')
    pfad = f'/org/freedesktop/portal/desktop/request/{name}/{optionen["handle_token"]}'
    art = self.plan.get(methode, 'antworte')
    if art == 'fehler':
        raise dbus.exceptions.DBusException('kaputt', name='org.freedesktop.portal.Error.Failed')
    if art == 'umziehen':
        self.umgezogen += 1
        pfad = f'/org/freedesktop/portal/desktop/request/anders/{self.umgezogen}'
    if pfad not in mockobject.objects:
        self.AddObject(pfad, ANFRAGE, {}, [])
        mockobject.objects[pfad].AddMethod(
            ANFRAGE, 'Close', '', '',
            'import dbusmock.mockobject as mo; mo.objects["' + MAIN_OBJ + '"].geschlossen.append(self.path)')
    if art in ('antworte', 'umziehen', 'abbruch', 'spaet'):
        code = 1 if art == 'abbruch' else 0

        def antworte():
            self._emit_signal(ANFRAGE, 'Response', 'ua{sv}', [code, ergebnisse if code == 0 else {}],
                              {'path': pfad})
            return False
        GLib.timeout_add(1500 if art == 'spaet' else 30, antworte)
    return dbus.ObjectPath(pfad)


@dbus.service.method(MAIN_IFACE, in_signature='ssa{sv}', out_signature='o', sender_keyword='sender')
def OpenFile(self, eltern, titel, optionen, sender=None):
    uris = dbus.Array(['file://localhost/tmp/a%20b', 'file://server/x', 'https://example.org/y', 'file:///tmp/c'],
                      signature='s')
    return _anfrage(self, sender, 'OpenFile', [eltern, titel, optionen], optionen,
                    {'uris': uris, 'choices': dbus.Array([], signature='(ss)')})


@dbus.service.method(DRUCK, in_signature='ssa{sv}a{sv}a{sv}', out_signature='o', sender_keyword='sender')
def PreparePrint(self, eltern, titel, einstellungen, seite, optionen, sender=None):
    return _anfrage(self, sender, 'PreparePrint', [eltern, titel, einstellungen, seite, optionen], optionen,
                    {'token': dbus.UInt32(77), 'settings': dbus.Dictionary({}, signature='sv')})


@dbus.service.method(DRUCK, in_signature='ssha{sv}', out_signature='o', sender_keyword='sender')
def Print(self, eltern, titel, datei, optionen, sender=None):
    fd = datei.take()
    daten = b''
    while True:
        stueck = os.read(fd, 65536)
        if not stueck:
            break
        daten += stueck
    os.close(fd)
    self.gedruckt = daten
    return _anfrage(self, sender, 'Print', [eltern, titel, optionen], optionen, {})


@dbus.service.method(FOTO, in_signature='sa{sv}', out_signature='o', sender_keyword='sender')
def PickColor(self, eltern, optionen, sender=None):
    farbe = dbus.Struct([dbus.Double(0.5), dbus.Double(1.2), dbus.Double(-0.1)], signature='ddd')
    return _anfrage(self, sender, 'PickColor', [eltern, optionen], optionen, {'color': farbe})


@dbus.service.method(STEUER, in_signature='ss', out_signature='')
def Plane(self, methode, art):
    self.plan[methode] = art


@dbus.service.method(STEUER, in_signature='s', out_signature='s')
def Letzte(self, methode):
    return self.letzte.get(methode, '')


@dbus.service.method(STEUER, in_signature='', out_signature='as')
def Geschlossen(self):
    return dbus.Array(self.geschlossen, signature='s')


@dbus.service.method(STEUER, in_signature='', out_signature='ay')
def Gedruckt(self):
    return dbus.ByteArray(self.gedruckt)
