#pragma once

// JavaScript und, mit mehr Schlüsselwörtern und eingebauten Typen, TypeScript. Ein „/“ beginnt
// einen regulären Ausdruck nur, wo kein Wert davor steht. Zustand: Bits 0 bis 7 die Art (0 Code,
// 1 Blockkommentar, 2 Text einer Vorlage, 3 in einer Ersetzung „${…}“), ab Bit 8 die Tiefe der
// in der Ersetzung offenen Klammern (höchstens 65 535). Eigene Vorschläge gibt es nicht.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/code/CodeArten.h"
#include "ui/controls/code/languages/Lexerhilfe.h"

namespace velmor::ui {

class JavaScriptSprache final : public ICodeSprache {
 public:
  static constexpr std::u16string_view kSchluesselwoerter =
      u"break case catch class const continue debugger default delete do else export extends finally for "
      u"function if import in instanceof new return super switch this throw try typeof var void while with "
      u"yield let static async await of get set null undefined true false from";
  static constexpr std::u16string_view kTypeScriptSchluesselwoerter =
      u"interface type enum implements declare readonly abstract as satisfies keyof infer namespace module "
      u"private protected public is asserts unique override accessor";
  static constexpr std::u16string_view kTypeScriptTypen =
      u"number string boolean any unknown never object symbol bigint";
  // Nach diesen Schlüsselwörtern darf ein regulärer Ausdruck folgen.
  static constexpr std::u16string_view kVorRegex =
      u"return typeof case do else in of new delete void throw yield await instanceof";
  static constexpr std::u16string_view kOperatoren = u"+-*/%=<>!&|^~?:.,;";
  static constexpr std::int32_t kMaxTiefe = 65535;

  struct Regex {
    bool Gefunden = false;
    std::size_t Ende = 0;
    bool operator==(const Regex&) const = default;
  };

  JavaScriptSprache(std::string name, std::u16string_view zusatzwoerter, std::u16string_view typen);

  static const std::shared_ptr<JavaScriptSprache>& Instanz();
  static const std::shared_ptr<JavaScriptSprache>& TypeScript();
  static const Wortmenge& VorRegex();

  const std::string& Name() const noexcept { return name_; }
  const Wortmenge& Schluesselwoerter() const noexcept { return schluessel_; }
  const Wortmenge& Typen() const noexcept { return typen_; }

  std::int32_t Zerlege(std::u16string_view zeile, std::int32_t zustand,
                       std::vector<CodeAbschnitt>& ziel) override;
  // Text einer Vorlage ab stelle; gibt die Art danach (0 geschlossen, 2 offen, 3 Ersetzung) und
  // setzt die Tiefe auf 0.
  static std::int32_t VorlageWeiter(std::u16string_view zeile, std::size_t& stelle,
                                    std::vector<CodeAbschnitt>& ziel, std::int32_t& tiefe);
  // Ein regulärer Ausdruck ab dem „/“ an p, samt Schaltern dahinter.
  static Regex RegexEnde(std::u16string_view zeile, std::size_t p) noexcept;

 private:
  std::string name_;
  Wortmenge schluessel_, typen_;
};

}  // namespace velmor::ui
