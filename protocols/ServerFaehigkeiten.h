#pragma once

// Was ein Sprachserver bei "initialize" angekündigt hat, verdichtet auf die Fragen, die der
// Sprachclient vor jeder Anfrage und jeder Dokumentmeldung stellt. Gelesen wird es mit
// LspLeser::Faehigkeiten; die leere Menge (ServerFaehigkeiten{}) gilt, bis die Antwort da ist.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocols/Datensatz.h"
#include "protocols/Sprachfunktionen.h"

namespace velmor::protocols {

// Die Grenzen, bis zu denen den Listen eines Servers geglaubt wird.
inline constexpr std::size_t kAusloeserMax = 32;
inline constexpr std::size_t kTokenTypenMax = 512;
inline constexpr std::size_t kTokenModifikatorenMax = 64;
// Länge eines Auslösezeichens oder Tokennamens in UTF-16-Einheiten.
inline constexpr std::size_t kFaehigkeitsTextMax = 64;

// Abgleicharten von Dokumentänderungen.
inline constexpr std::int32_t kAbgleichKeiner = 0;
inline constexpr std::int32_t kAbgleichGanz = 1;
inline constexpr std::int32_t kAbgleichStueckweise = 2;

namespace detail {
// Eine geteilte leere Liste: zwei leere Fähigkeitsmengen sind so gleich, obwohl Listen nach
// Identität vergleichen.
const Feld<std::string>& LeereTexte();
}  // namespace detail

// Ein Eintrag, der kein Text von 1 bis 64 Zeichen war, ist ein leerer Text an seiner Stelle,
// damit die Indizes der Tokens weiter stimmen.
struct SemanticTokensLegend {
  Feld<std::string> TokenTypes = detail::LeereTexte();
  Feld<std::string> TokenModifiers = detail::LeereTexte();
};
VELMOR_DATENSATZ(SemanticTokensLegend, TokenTypes, TokenModifiers)

struct ServerFaehigkeiten {
  std::int32_t Abgleich = kAbgleichKeiner;  // 0 bis 2
  bool Oeffnen = false;
  bool Speichern = false;
  bool SpeichernMitText = false;
  bool Vorschlaege = false;
  Feld<std::string> VorschlagAusloeser = detail::LeereTexte();
  bool Signaturen = false;
  Feld<std::string> SignaturAusloeser = detail::LeereTexte();
  bool Hover = false;
  bool Definition = false;
  bool Umbenennen = false;
  bool Formatieren = false;
  Verweis<SemanticTokensLegend> Farblegende;  // nur bei vollständigen Tokens mit Legende
  bool DiagnosenAbruf = false;

  // Ob die Anfrage gesendet werden darf.
  bool Bietet(Sprachanfrage anfrage) const noexcept;
  // "didOpen" und "didClose" gehen an einen Server, der sie will oder Änderungen jeder Art will.
  bool WillOeffnenUndSchliessen() const noexcept { return Oeffnen || Abgleich != kAbgleichKeiner; }
  bool WillAenderungen() const noexcept { return Abgleich != kAbgleichKeiner; }
  bool WillSpeichern() const noexcept { return Speichern; }
  // Dann trägt "didSave" den ganzen Text (DidSaveMitText).
  bool WillSpeichernMitText() const noexcept { return Speichern && SpeichernMitText; }
  // Ob das Zeichen vor der Schreibmarke Vorschläge bzw. die Signaturhilfe von selbst startet.
  bool IstVorschlagAusloeser(std::string_view zeichen) const noexcept;
  bool IstSignaturAusloeser(std::string_view zeichen) const noexcept;
};
VELMOR_DATENSATZ(ServerFaehigkeiten, Abgleich, Oeffnen, Speichern, SpeichernMitText, Vorschlaege,
                 VorschlagAusloeser, Signaturen, SignaturAusloeser, Hover, Definition, Umbenennen,
                 Formatieren, Farblegende, DiagnosenAbruf)

}  // namespace velmor::protocols
