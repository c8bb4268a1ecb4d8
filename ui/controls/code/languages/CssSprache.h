#pragma once

// CSS: Kommentare und die Tiefe offener Klammern laufen über Zeilen, damit der Zerleger Selektoren
// (ausserhalb) von Deklarationen (innerhalb) unterscheidet. Zustand: Bit 0 im Blockkommentar, ab Bit
// 8 die Klammertiefe (nie unter 0, gekappt, so dass Tiefe × 256 + 1 in 32 Bits passt). Vorschläge:
// im Wert einer Deklaration die Werte der Eigenschaft und die globalen, sonst die 129 Namen, dann
// die Wörter des Dokuments.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/code/CodeArten.h"
#include "ui/controls/code/CodeHilfen.h"

namespace velmor::ui {

class CssSprache final : public ICodeSprache, public ICodeVorschlaege {
 public:
  static constexpr std::u16string_view kEigenschaften =
      u"align-content align-items align-self animation background background-color background-image "
      u"background-position background-repeat background-size border border-bottom border-color "
      u"border-left border-radius border-right border-style border-top border-width bottom box-shadow "
      u"box-sizing clear color columns content cursor direction display filter flex flex-basis "
      u"flex-direction flex-grow flex-shrink flex-wrap float font font-family font-size font-style "
      u"font-weight gap grid grid-area grid-column grid-gap grid-row grid-template grid-template-columns "
      u"grid-template-rows height justify-content justify-items left letter-spacing line-height "
      u"list-style margin margin-bottom margin-left margin-right margin-top max-height max-width "
      u"min-height min-width object-fit opacity order outline overflow overflow-x overflow-y padding "
      u"padding-bottom padding-left padding-right padding-top place-items pointer-events position right "
      u"text-align text-decoration text-overflow text-shadow text-transform top transform transition "
      u"transition-duration user-select vertical-align visibility white-space width word-break word-wrap "
      u"z-index";
  static constexpr std::u16string_view kAtRegeln =
      u"@media @import @font-face @keyframes @supports @charset @namespace @page @container @layer";
  static constexpr std::u16string_view kPseudo =
      u":hover :focus :active :visited :first-child :last-child :nth-child :not :checked :disabled :root "
      u":before :after ::before ::after ::placeholder ::selection ::first-line ::first-letter";
  static constexpr std::u16string_view kGlobal = u"auto none inherit initial unset";
  static constexpr std::u16string_view kFarben =
      u"currentColor transparent black white red green blue yellow orange purple gray grey silver maroon "
      u"navy teal aqua lime fuchsia olive";
  // Die grösste Tiefe, bei der Tiefe × 256 + 1 noch in 32 Bits passt.
  static constexpr std::int32_t kMaxTiefe = (INT32_MAX - 1) / 256;

  static const std::shared_ptr<CssSprache>& Instanz();
  // Eigenschaft (ordinal) → ihre Werte, durch Leerzeichen getrennt.
  static const std::map<std::u16string, std::u16string, std::less<>>& Werte();

  std::int32_t Zerlege(std::u16string_view zeile, std::int32_t zustand,
                       std::vector<CodeAbschnitt>& ziel) override;
  bool IstAusloeser(char16_t zeichen) override { return zeichen == u':' || zeichen == u'@'; }
  // Buchstaben, Dezimalziffern, „-“, „@“ und „_“.
  bool IstWortzeichen(char16_t zeichen) override;
  void Vorschlaege(const CodeDokument& dokument, std::int32_t stelle,
                   std::vector<CodeVorschlag>& ziel) override;

  static std::size_t BisKommentarEnde(std::u16string_view zeile, std::size_t start, bool& gefunden);
  // Ein „\“ überspringt sich und das nächste Zeichen; hinter dem ersten ungeschützten Anführer.
  static std::size_t BisZeichenkettenEnde(std::u16string_view zeile, std::size_t start,
                                          char16_t anfuehrer) noexcept;
  // Ein „-“, Ziffern und Punkte, ein Exponent, dann „%“ oder eine Einheit aus Buchstaben und „_“.
  static std::size_t Zahl(std::u16string_view zeile, std::size_t start) noexcept;
  static bool NurHex(std::u16string_view zeichen) noexcept;
  // Steht klein (ein Zeichen der Zeile nach dem anderen kleingeschrieben) an der Stelle?
  static bool Passt(std::u16string_view zeile, std::size_t stelle, std::u16string_view klein) noexcept;
  // Buchstaben, Dezimalziffern, „-“ und „_“.
  static bool WortCss(char16_t zeichen) noexcept;
  // Die Eigenschaft, in deren Wert die Stelle steht (leer ohne Namen vor dem „:“), oder keine.
  static std::optional<std::u16string> WertKontext(std::u16string_view text, std::int32_t stelle);
  // Die Namen: Eigenschaften als Typ, At-Regeln als Schlüsselwort, Pseudoklassen als Funktion,
  // ordinal sortiert.
  static std::vector<CodeVorschlag> Baue();
  // Alle festen Namen und Werte, die die Dokumentwörter auslassen.
  static const std::set<std::string>& FesteNamen();

 private:
  std::vector<CodeVorschlag> namen_;
};

}  // namespace velmor::ui
