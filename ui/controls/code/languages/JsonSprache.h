#pragma once

// JSON mit Zeilen- und Blockkommentaren. Schlüssel eines Objekts erkennt der Zerleger am „:“
// dahinter auf derselben Zeile und färbt sie als Typ; eine Zeichenkette endet spätestens mit der
// Zeile. Zustand: 0 nichts offen, 1 im Blockkommentar.

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/code/CodeArten.h"
#include "ui/controls/code/CodeHilfen.h"

namespace velmor::ui {

class JsonSprache final : public ICodeSprache, public ICodeVorschlaege {
 public:
  // Die drei Literale in ihrer Folge.
  static constexpr std::array<std::string_view, 3> Literale = {"true", "false", "null"};

  static const std::shared_ptr<JsonSprache>& Instanz();

  std::int32_t Zerlege(std::u16string_view zeile, std::int32_t zustand,
                       std::vector<CodeAbschnitt>& ziel) override;
  bool IstAusloeser(char16_t) override { return false; }
  // Die Literale, dann die Wörter des Dokuments (Buchstaben, Ziffern, „_“; ab drei Zeichen).
  void Vorschlaege(const CodeDokument& dokument, std::int32_t stelle,
                   std::vector<CodeVorschlag>& ziel) override;

  // Hinter dem ersten „*/“ ab start; sonst die Zeilenlänge und gefunden = false.
  static std::size_t BisKommentarEnde(std::u16string_view zeile, std::size_t start, bool& gefunden);
  // Hinter dem ersten nicht mit „\“ geschützten Anführungszeichen; sonst die Zeilenlänge.
  static std::size_t BisZeichenkettenEnde(std::u16string_view zeile, std::size_t start) noexcept;
  // „-“, Ziffern, „.“ mit Ziffern, „e“ mit Vorzeichen und Ziffern; „.“ und „e“ auch ohne Ziffer.
  static std::size_t Zahl(std::u16string_view zeile, std::size_t start) noexcept;
  // Die Literale als Menge der Wörter, die die Dokumentwörter auslassen.
  static const std::set<std::string>& LiteralMenge();
};

}  // namespace velmor::ui
