# Ein Ersatz für einen Debug-Adapter, den die Tests des Debugdienstes als echtes Kind starten:
# ohne Argumente über Standardein- und -ausgabe, mit "--port P" als Hörer an 127.0.0.1:P, der jede
# Verbindung auf einem eigenen Thread bedient und weiter hört.
#
# Auf die Fehlerausgabe (die der Dienst in den Kanal „Debuggen“ schreibt) gehen "ersatz-pid <pid>",
# "verbunden" je Verbindung, "anfrage <befehl>" je Anfrage und bei setBreakpoints Pfad und Zeilen.
# Haltepunkte in Pfaden mit "offen" bestätigt er nie, alle anderen sofort.
#
# Was nach configurationDone geschieht, sagen die Argumente von launch:
#   "halt": true      ein stopped-Ereignis
#   "kind": {...}     die Gegenanfrage startDebugging mit dieser Konfiguration
#   "enkel": true     ein Enkel in eigener Sitzung (setsid), seine Kennung als "enkel <pid>"
#   "bleibt": true    disconnect beendet den Prozess nicht

import json
import os
import socket
import subprocess
import sys
import threading

ausgabe_sperre = threading.Lock()


def melde(text):
    with ausgabe_sperre:
        sys.stderr.write(text + "\n")
        sys.stderr.flush()


class Verbindung:
    def __init__(self, lies, schreibe, stdio):
        self.lies = lies
        self.schreibe = schreibe
        self.stdio = stdio
        self.seq = 0
        self.sperre = threading.Lock()
        self.argumente = {}

    def sende(self, nachricht):
        with self.sperre:
            self.seq += 1
            nachricht["seq"] = self.seq
            daten = json.dumps(nachricht).encode("utf-8")
            self.schreibe(b"Content-Length: %d\r\n\r\n" % len(daten) + daten)

    def antworte(self, anfrage, body=None):
        antwort = {"type": "response", "request_seq": anfrage["seq"], "command": anfrage["command"],
                   "success": True}
        if body is not None:
            antwort["body"] = body
        self.sende(antwort)

    def ereignis(self, name, body=None):
        nachricht = {"type": "event", "event": name}
        if body is not None:
            nachricht["body"] = body
        self.sende(nachricht)

    def naechste(self):
        laenge = None
        while True:
            zeile = self.lies_zeile()
            if zeile is None:
                return None
            if zeile == b"":
                break
            name, _, wert = zeile.partition(b":")
            if name.strip().lower() == b"content-length":
                laenge = int(wert.strip())
        daten = self.lies_genau(laenge)
        return None if daten is None else json.loads(daten)

    def lies_zeile(self):
        zeile = b""
        while not zeile.endswith(b"\r\n"):
            b = self.lies(1)
            if not b:
                return None
            zeile += b
        return zeile[:-2]

    def lies_genau(self, n):
        daten = b""
        while len(daten) < n:
            stueck = self.lies(n - len(daten))
            if not stueck:
                return None
            daten += stueck
        return daten

    def nach_konfiguration(self):
        a = self.argumente
        if a.get("enkel"):
            enkel = subprocess.Popen(["sleep", "60"], start_new_session=True)
            melde("enkel %d" % enkel.pid)
        if a.get("halt"):
            self.ereignis("stopped", {"reason": "breakpoint", "threadId": 1, "allThreadsStopped": True})
        if "kind" in a:
            self.sende({"type": "request", "command": "startDebugging",
                        "arguments": {"request": "launch", "configuration": a["kind"]}})

    def bediene(self):
        melde("verbunden")
        while True:
            anfrage = self.naechste()
            if anfrage is None:
                return
            if anfrage.get("type") != "request":
                continue
            befehl = anfrage["command"]
            melde("anfrage " + befehl)
            if befehl == "initialize":
                self.antworte(anfrage, {"supportsConfigurationDoneRequest": True})
            elif befehl in ("launch", "attach"):
                self.argumente = anfrage.get("arguments") or {}
                self.antworte(anfrage)
                self.ereignis("initialized")
            elif befehl == "setBreakpoints":
                argumente = anfrage.get("arguments", {})
                zeilen = [b["line"] for b in argumente.get("breakpoints", [])]
                pfad = argumente.get("source", {}).get("path") or ""
                melde("haltepunkte %s %s" % (pfad, zeilen))
                bestaetigt = "offen" not in pfad
                self.antworte(anfrage, {"breakpoints": [{"verified": bestaetigt, "line": z} for z in zeilen]})
            elif befehl == "configurationDone":
                self.antworte(anfrage)
                self.nach_konfiguration()
            elif befehl == "threads":
                self.antworte(anfrage, {"threads": [{"id": 1, "name": "haupt"}]})
            elif befehl == "disconnect":
                self.antworte(anfrage)
                if self.stdio and not self.argumente.get("bleibt"):
                    sys.exit(0)
                return
            else:
                self.antworte(anfrage)


def main():
    melde("ersatz-pid %d" % os.getpid())
    if len(sys.argv) >= 3 and sys.argv[1] == "--port":
        hoerer = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        hoerer.bind(("127.0.0.1", int(sys.argv[2])))
        hoerer.listen(8)
        while True:
            s, _ = hoerer.accept()

            def schreibe(daten, s=s):
                s.sendall(daten)

            v = Verbindung(s.recv, schreibe, False)
            threading.Thread(target=v.bediene, daemon=True).start()
    else:
        ein = sys.stdin.buffer
        aus = sys.stdout.buffer

        def schreibe(daten):
            aus.write(daten)
            aus.flush()

        v = Verbindung(ein.read1, schreibe, True)
        v.bediene()
        if v.argumente.get("bleibt"):
            threading.Event().wait()  # bis der Dienst den Prozess beendet


if __name__ == "__main__":
    main()
