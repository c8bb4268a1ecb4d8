#pragma once

// Die Datensätze der Anfrage "debug/adapter": womit die IDE einen Debug-Adapter erfragt und wie der
// Erweiterungshost antwortet. Was vom Host kommt, prüft DebugGrenzen, bevor es benutzt wird.

#include <cstdint>
#include <optional>

#include "studio/protocol/Namensraum.h"

namespace velmor::studio::protocol {

struct DebugKonfiguration {
  // Die Debugger-Art (DebugGrenzen::IstTyp).
  Textwert Typ;
  // "launch" oder "attach".
  Textwert Anfrage;
  // Die Argumente der launch- oder attach-Anfrage an den Adapter; wird immer geschrieben.
  RohJson Argumente;
};
VELMOR_DATENSATZ(DebugKonfiguration, Typ, Anfrage, Argumente)

struct DebugAdapterStart {
  // Das Adapterprogramm; darf fehlen, wenn Port gegeben ist.
  Textwert Programm;
  Feld<Textwert> Argumente;
  Textwert Arbeitsordner;
  Abbildung Umgebung;
  // Ein lokaler TCP-Port, an dem der Adapter hört.
  std::optional<std::int32_t> Port;
  // Ersetzt für diese Sitzung die Konfiguration des Benutzers.
  Verweis<DebugKonfiguration> Konfiguration;
};
VELMOR_DATENSATZ(DebugAdapterStart, Programm, Argumente, Arbeitsordner, Umgebung, Port, Konfiguration)

struct DebugAdapterParameter {
  Textwert Erweiterung;
  Textwert Typ;
  Verweis<DebugKonfiguration> Konfiguration;
};
VELMOR_DATENSATZ(DebugAdapterParameter, Erweiterung, Typ, Konfiguration)

struct DebugAdapterErgebnis {
  Verweis<DebugAdapterStart> Start;
  // Warum es keinen Adapter gibt; nur ohne Start von Bedeutung.
  Textwert Fehler;
};
VELMOR_DATENSATZ(DebugAdapterErgebnis, Start, Fehler)

}  // namespace velmor::studio::protocol
