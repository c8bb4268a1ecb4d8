#pragma once

// Die Antworten der IDE auf Anfragen des Hosts, soweit sie allein aus den Daten folgen. Absagen
// reisen als Daten: ein Ergebnis mit Ok false und deutschem Fehlertext oder ein TextErgebnis ohne
// Text, nie als JSON-RPC-Fehler.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JsonWert.h"
#include "studio/protocol/HostDatensaetze.h"

namespace velmor::studio::protocol {

struct HostAntworten {
  // Antwort auf "ide/befehl" mit einer Kennung, die das Befehlsverzeichnis nicht kennt.
  static Ergebnis UnbekannterBefehl(std::string_view befehl);

  // Antwort auf "einstellung/lesen": der Text der Einstellung, wenn der Schlüssel in den Grenzen
  // liegt und die Einstellungen unter ihm einen JSON-Text halten; sonst kein Text. suche liefert
  // den Wert unter dem Schlüssel oder nullptr und wird für unbrauchbare Schlüssel nicht gefragt.
  static TextErgebnis Einstellung(const EinstellungParameter& parameter,
                                  const std::function<const base::JsonWert*(std::string_view)>& suche);

  // Die Argumente eines "ide/befehl"; ein fehlendes Feld zählt als leeres.
  static std::vector<Textwert> Argumente(const BefehlParameter& parameter);

  // Ob "aufgaben/geaendert" zählt: eine Kennung in den Grenzen.
  static bool IstAufgabenAenderung(const AktivierenParameter& parameter);
};

// Die Form der Datei mit den abgeschalteten Erweiterungen: genau ein Objekt {"aus":[…]}.
struct SchalterDateiForm {
  static constexpr std::size_t kGroesseMax = 1048576;

  // Die abgeschalteten Kennungen, ordinal sortiert und ohne Doppel; Kennungen, die istGueltigeId
  // nicht bestehen, und null-Einträge fallen weg. Längerer Text als kGroesseMax und JSON, das nicht
  // passt: FormatFehler.
  static std::vector<std::string> Lies(std::string_view text,
                                       const std::function<bool(std::string_view)>& istGueltigeId);
  // Kompakter JSON-Text mit den Kennungen ordinal sortiert und ohne Doppel.
  static std::string Schreibe(std::vector<std::string> aus);
};

}  // namespace velmor::studio::protocol
