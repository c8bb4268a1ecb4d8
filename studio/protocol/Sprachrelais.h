#pragma once

// Die Datensätze, mit denen eine Erweiterung einen Sprachserver durch die IDE betreibt, und die
// Grenzen dessen, was sie ihm schicken darf. Die IDE besitzt den Serverprozess und das ganze
// Gespräch mit ihm; die Erweiterung darf weder in Lebenszyklus noch Dokumentabgleich eingreifen.

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "protocols/Datensatz.h"
#include "studio/protocol/Namensraum.h"

namespace velmor::studio::protocol {

using protocols::Abbildung;
using protocols::Feld;
using protocols::RohJson;
using protocols::Textwert;

struct SprachStartParameter {
  Textwert Erweiterung;
  Textwert Sprache;
  Textwert Programm;
  Feld<Textwert> Argumente;  // höchstens SprachGrenzen::kArgumenteMax
  Textwert Arbeitsordner;
  Abbildung Umgebung;               // höchstens SprachGrenzen::kUmgebungMax Einträge
  std::optional<RohJson> Optionen;  // geht als "initializationOptions" an den Server
};
VELMOR_DATENSATZ(SprachStartParameter, Erweiterung, Sprache, Programm, Argumente, Arbeitsordner, Umgebung,
                 Optionen)

struct SprachFrageParameter {
  Textwert Erweiterung;
  Textwert Sprache;
  Textwert Methode;
  std::optional<RohJson> Wert;
};
VELMOR_DATENSATZ(SprachFrageParameter, Erweiterung, Sprache, Methode, Wert)

// "sprache/melden" (an den Server) und "sprache/gemeldet" (vom Server).
struct SprachMeldungParameter {
  Textwert Erweiterung;
  Textwert Sprache;
  Textwert Methode;
  std::optional<RohJson> Wert;
};
VELMOR_DATENSATZ(SprachMeldungParameter, Erweiterung, Sprache, Methode, Wert)

struct SprachZustandParameter {
  Textwert Sprache;
  Textwert Zustand;               // einer der Zustände in SprachGrenzen
  Textwert Grund = std::nullopt;  // nur bei "angehalten"
};
VELMOR_DATENSATZ(SprachZustandParameter, Sprache, Zustand, Grund)

struct SprachGrenzen {
  static constexpr std::size_t kMethodeMax = 128;
  static constexpr std::size_t kArgumenteMax = 256;
  static constexpr std::size_t kUmgebungMax = 256;

  // Die einzige Anfrage, die "sprache/fragen" an den Server weiterreicht.
  static constexpr std::string_view kWeitergereichteAnfrage = "workspace/executeCommand";

  static constexpr std::string_view kStartet = "startet";
  static constexpr std::string_view kBereit = "bereit";
  static constexpr std::string_view kNeugestartet = "neugestartet";
  static constexpr std::string_view kAngehalten = "angehalten";

  // Absagen von "sprache/starten", als Text des TextErgebnis.
  static constexpr std::string_view kKeineSprachdienste = "Velmor.Studio startet keine Sprachserver.";
  static constexpr std::string_view kZuViele = "Zu viele Argumente oder Umgebungsvariablen.";
  static constexpr std::string_view kWirdBeendet = "Velmor.Studio wird beendet.";

  // Die eingebauten Hervorhebungen, gegen die das Manifest eine Sprache prüft, in dieser Folge.
  static constexpr std::array<std::string_view, 10> Hervorhebungen = {
      "csharp", "java", "javascript", "typescript", "json", "xml", "html", "css", "yaml", "sql"};

  // Ob eine Erweiterung diese Meldung an einen Server schicken darf: nicht leer, höchstens
  // kMethodeMax Zeichen, nicht der Lebenszyklus, nichts unter "textDocument/" oder "$/".
  static bool IstErlaubteMeldung(std::string_view methode) noexcept;
  template <std::same_as<Textwert> T>
  static bool IstErlaubteMeldung(const T& methode) noexcept {
    return methode && IstErlaubteMeldung(std::string_view(*methode));
  }
  // Ob "sprache/fragen" die Anfrage weiterreicht (genau kWeitergereichteAnfrage).
  static bool IstWeitergereichteAnfrage(const Textwert& methode) noexcept {
    return methode == kWeitergereichteAnfrage;
  }
  // Ob eine Meldung des Servers an den Host geht: nicht unter "$/" und keine, die die IDE selbst
  // behandelt (Diagnosen, Protokoll- und Benutzermeldungen).
  static bool GehtAnHost(std::string_view methode) noexcept;

  // Die Parameter, die an den Server gehen: der Wert, wenn er ein Objekt oder Feld ist, sonst {}.
  static RohJson ServerParameter(const std::optional<RohJson>& wert);

  // "Die Sprache „{sprache}“ gehört nicht zur Erweiterung „{erweiterung}“."
  static std::string FremdeSprache(std::string_view sprache, std::string_view erweiterung);
  // "Der Sprachserver liess sich nicht starten ({programm}): " und die Meldung des Fehlers.
  static std::string StartFehlgeschlagen(std::string_view programm, std::string_view meldung);
};

}  // namespace velmor::studio::protocol
