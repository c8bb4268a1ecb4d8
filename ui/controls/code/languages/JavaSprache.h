#pragma once

// Java: Blockkommentare und Textblöcke laufen über Zeilen; Annotationen mit Punkten sind ein
// Abschnitt der Art Typ. Zustand: 0 nichts offen, 1 im Blockkommentar, 2 im Textblock. Eigene
// Vorschläge hat Java nicht.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/controls/code/CodeArten.h"
#include "ui/controls/code/languages/Lexerhilfe.h"

namespace velmor::ui {

class JavaSprache final : public ICodeSprache {
 public:
  static constexpr std::u16string_view kSchluesselwoerter =
      u"abstract assert break case catch class const continue default do else enum extends final finally "
      u"for goto if implements import instanceof interface native new package private protected public "
      u"return static strictfp super switch synchronized this throw throws transient try volatile while "
      u"var record sealed permits yield true false null";
  static constexpr std::u16string_view kTypen = u"boolean byte char short int long float double void";
  static constexpr std::u16string_view kOperatoren = u"+-*/%=<>!&|^~?:.,;";
  static constexpr std::u16string_view kZahlSuffixe = u"lLfFdD";

  static const std::shared_ptr<JavaSprache>& Instanz();
  static const Wortmenge& Schluesselwoerter();
  static const Wortmenge& Typen();

  std::int32_t Zerlege(std::u16string_view zeile, std::int32_t zustand,
                       std::vector<CodeAbschnitt>& ziel) override;
  // Hinter den ersten drei nicht mit „\“ geschützten Anführungszeichen; sonst die Zeilenlänge.
  static std::size_t TextblockEnde(std::u16string_view zeile, std::size_t start, bool& gefunden) noexcept;
};

}  // namespace velmor::ui
