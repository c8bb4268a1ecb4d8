#pragma once

// Leser der Antworten eines Sprachservers. Ein Sprachserver ist ein fremdes Programm: seinen
// Antworten wird nur in festen Grenzen geglaubt, und kein Leser wirft für ihren Inhalt. Ein Wert
// der falschen Art zählt als fehlend, unbrauchbare Einträge fallen weg, Listen enden an Grenzen.
//
// Ein „optionaler Wert“ ist ein Zeiger, der nullptr sein darf; er zeigt in das Dokument der
// Antwort und gilt so lange wie dieses.
//
// Jeder Leser nimmt den Wert der Antwort ("result" oder die Parameter einer Meldung), auch nullptr
// oder etwas ganz anderes, und liefert ein Ergebnis aus LspErgebnisse.h. Längen zählen in
// UTF-16-Einheiten; ein gekürzter Text endet nie mitten in einem Surrogatpaar, er wird dann um das
// ganze Zeichen kürzer. Stellen bleiben, wie der Server sie schickte (auch negativ oder verkehrt
// herum); erst LspPositionen zieht sie an den Text. Die Leser haben keinen Zustand und laufen auf
// jedem Thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JsonWert.h"
#include "protocols/Dokumentsynchronisation.h"
#include "protocols/Location.h"
#include "protocols/LspErgebnisse.h"
#include "protocols/ServerFaehigkeiten.h"

namespace velmor::protocols {

class LspLeser {
 public:
  LspLeser() = delete;

  // Das Mitglied, wenn der Wert ein Objekt ist und das Mitglied einen anderen Wert als null hat;
  // Namen genau nach Groß- und Kleinschreibung, bei doppelten Namen zählt der letzte.
  static const base::JsonWert* Feld(const base::JsonWert* wert, std::string_view name) noexcept;
  // Der Text eines JSON-Texts (zeigt in den Wert), sonst nichts.
  static std::optional<std::string_view> Text(const base::JsonWert* wert) noexcept;
  // Eine als Ganzzahl geschriebene JSON-Zahl im 32-Bit-Bereich; Bruch, Exponent und größere
  // Zahlen zählen als fehlend.
  static std::optional<std::int32_t> Zahl(const base::JsonWert* wert) noexcept;
  // Nur das Literal true.
  static bool Wahr(const base::JsonWert* wert) noexcept;
  // Das Literal true oder irgendein Objekt (ein Anbieter, der mit Optionen angekündigt wurde).
  static bool Bietet(const base::JsonWert* wert) noexcept;
  // Die Texte eines Felds, höchstens maximum: ein Text von 1 bis 64 UTF-16-Einheiten wird
  // genommen, alles andere fällt weg oder wird mit platzhalter ein leerer Text an seiner Stelle.
  // Kein Feld ergibt eine leere Liste.
  static std::vector<std::string> Texte(const base::JsonWert* wert, std::size_t maximum, bool platzhalter);

  // Das Mitglied "capabilities" der Antwort auf "initialize", oder nichts: die leere Menge.
  static ServerFaehigkeiten Faehigkeiten(const base::JsonWert* faehigkeiten);

  // ---- Grenzen --------------------------------------------------------------------------------
  static constexpr std::size_t kUriMax = 2048;
  static constexpr std::size_t kOrteMax = 1000;
  static constexpr std::size_t kHoverTeileMax = 64;
  static constexpr std::size_t kHoverTextMax = 20000;
  static constexpr std::size_t kDiagnoseCodeMax = 100;
  static constexpr std::size_t kDiagnoseQuelleMax = 100;
  static constexpr std::size_t kDiagnoseMeldungMax = 4000;
  static constexpr std::size_t kSignaturenMax = 64;
  static constexpr std::size_t kSignaturParameterMax = 64;
  static constexpr std::size_t kBearbeitungDokumenteMax = 500;
  static constexpr std::size_t kBearbeitungAenderungenMax = 50000;
  static constexpr std::size_t kTextEditsMax = 50000;

  // ---- Antworten ------------------------------------------------------------------------------

  // "textDocument/completion": höchstens maximum Einträge; nie nichts.
  static Vorschlagsliste Vorschlaege(const base::JsonWert* ergebnis, std::size_t maximum);
  // "textDocument/definition": Orte und Ortsverweise (mit dem Auswahlbereich des Ziels).
  static std::vector<Location> Orte(const base::JsonWert* ergebnis);
  // "textDocument/hover": der Inhalt als Klartext, Teile durch eine Leerzeile getrennt.
  static std::optional<std::string> HoverText(const base::JsonWert* ergebnis);
  // Parameter von "textDocument/publishDiagnostics"; höchstens maximum Diagnosen; nie nichts.
  static Diagnosenliste Diagnosen(const base::JsonWert* parameter, std::size_t maximum);
  // "textDocument/diagnostic": nur ein voller Bericht ergibt eine Liste, unter der erfragten URI.
  static std::optional<Diagnosenliste> DiagnosenAbruf(const base::JsonWert* bericht, std::string_view uri,
                                                      std::size_t maximum);
  // "textDocument/signatureHelp": nichts, wenn keine Signatur brauchbar war.
  static std::optional<LspSignaturHilfe> Signaturen(const base::JsonWert* ergebnis);
  // Eine Arbeitsbereichsänderung ("textDocument/rename" oder "edit" von "workspace/applyEdit").
  static LspBearbeitung Bearbeitung(const base::JsonWert* aenderung);
  // "textDocument/formatting".
  static std::vector<TextEdit> TextEdits(const base::JsonWert* ergebnis);
  // "textDocument/semanticTokens/full": die Zahlen in der relativen Form des Protokolls, höchstens
  // maximum Tokens zu fünf Zahlen; leer, wenn eine Zahl unbrauchbar ist.
  static std::vector<std::int32_t> Farben(const base::JsonWert* ergebnis, std::size_t maximum);

  // ---- Bausteine ------------------------------------------------------------------------------

  // Aus "line" und "character", wenn beide Ganzzahlen sind.
  static std::optional<protocols::Position> Stelle(const base::JsonWert* wert) noexcept;
  // Aus "start" und "end", wenn beide Stellen sind; ungeprüft sonst.
  static std::optional<protocols::Range> Bereich(const base::JsonWert* wert) noexcept;
  // Aus "range" und dem Text "newText".
  static std::optional<TextEdit> TextAenderung(const base::JsonWert* wert);
  // Hängt einen Ort oder einen Ortsverweis an orte, wenn er brauchbar ist.
  static void Ort(const base::JsonWert* wert, std::vector<Location>& orte);
  // Ein Markdown-Text, ein MarkupContent oder ein MarkedString mit Sprache, als Klartext.
  static std::optional<std::string> Markiert(const base::JsonWert* wert);
  // Markdown ohne Auszeichnung: Zäune fallen weg, Codeblöcke bleiben wörtlich, höchstens eine
  // Leerzeile in Folge.
  static std::string OhneMarkdown(std::string_view text);
  // Eine Markdown-Zeile außerhalb eines Codeblocks ohne Hervorhebung, Backticks und Fluchtzeichen.
  static std::string Zeile(std::string_view zeile);
};

}  // namespace velmor::protocols
