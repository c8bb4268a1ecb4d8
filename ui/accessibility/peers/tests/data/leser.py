# Was die Leserskripte der Bustests gemeinsam brauchen: Suchen im Baum, Aktionen, Attribute, Warten
# auf den nächsten Stand und die Anwendung auf dem Bus.

import time

import pyatspi


def finde(a, name, rolle=None):
    if a.name == name and (rolle is None or a.getRoleName() == rolle):
        return a
    for i in range(a.childCount):
        k = a.getChildAtIndex(i)
        if k is not None:
            t = finde(k, name, rolle)
            if t is not None:
                return t
    return None


def alle(a, rolle, liste):
    if a.getRoleName() == rolle:
        liste.append(a)
    for i in range(a.childCount):
        k = a.getChildAtIndex(i)
        if k is not None:
            alle(k, rolle, liste)
    return liste


# Führt die Aktion des Namens aus; None, wenn es sie nicht gibt.
def aktion(a, name):
    act = a.queryAction()
    for i in range(act.nActions):
        if act.getName(i) == name:
            return act.doAction(i)
    return None


def aktionen(a):
    act = a.queryAction()
    return [act.getName(i) for i in range(act.nActions)]


def attribute(a):
    return dict(x.split(":", 1) for x in a.getAttributes())


# Eine Aktion geht über die Schlange des Fensters; was sie ändert, steht erst im nächsten Stand.
def warte(lies, passt, sekunden=5.0):
    ende = time.monotonic() + sekunden
    while True:
        try:
            w = lies()
        except Exception:
            w = None
        if passt(w) or time.monotonic() > ende:
            return w
        time.sleep(0.05)


# Die Anwendung „Velmor.UI“ auf dem Bus, sonst None.
def anwendung():
    desktop = pyatspi.Registry.getDesktop(0)
    gefunden = None
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name == "Velmor.UI":
            gefunden = a
    return gefunden
