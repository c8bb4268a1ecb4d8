#pragma once

// XML und, davon abgeleitet, HTML: ein Zerleger für beide, der Kommentare, CDATA-Abschnitte, offene
// Tags und offene Attributwerte über Zeilen trägt. Zustand: 0 Inhalt, 1 im Kommentar, 2 im
// CDATA-Abschnitt, 3 im Tag, 4 im Attributwert in doppelten, 5 in einfachen Anführungszeichen.
// Vorschläge: nach „</“ das innerste offene Element; HTML dazu seine Element- und Attributnamen
// und im Wert eines bekannten Attributs dessen Werte.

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

class XmlSprache : public ICodeSprache, public ICodeVorschlaege {
 public:
  explicit XmlSprache(std::string name) : name_(std::move(name)) {}

  static const std::shared_ptr<XmlSprache>& Instanz();
  // „XML“ oder „HTML“.
  const std::string& Name() const noexcept { return name_; }

  // Wörter, die die Dokumentwörter auslassen (XML: keine).
  virtual const std::set<std::string>& FesteNamen();
  // Die eigenen Namensvorschläge (XML: keine).
  virtual void EigeneVorschlaege(std::vector<CodeVorschlag>& ziel);
  // Die Werte eines Attributs (XML: keine).
  virtual void AttributWerte(std::u16string_view name, std::vector<CodeVorschlag>& ziel);

  std::int32_t Zerlege(std::u16string_view zeile, std::int32_t zustand,
                       std::vector<CodeAbschnitt>& ziel) final;
  bool IstAusloeser(char16_t zeichen) final { return zeichen == u'<'; }
  bool IstWortzeichen(char16_t zeichen) final { return IstNameZeichen(zeichen); }
  void Vorschlaege(const CodeDokument& dokument, std::int32_t stelle, std::vector<CodeVorschlag>& ziel) final;

  // Hinter dem ersten „-->“ (Zustand 1) oder „]]>“ (Zustand 2) ab start; sonst die Zeilenlänge.
  static std::size_t EndeVon(std::u16string_view zeile, std::size_t start, std::int32_t zustand,
                             bool& gefunden);
  // Das erste zeichen ab start, sonst die Zeilenlänge.
  static std::size_t BisZeichen(std::u16string_view zeile, std::size_t start, char16_t zeichen) noexcept;
  static bool Passt(std::u16string_view zeile, std::size_t stelle, std::u16string_view text) noexcept;
  // Buchstaben, Dezimalziffern, „-“, „.“, „:“ und „_“.
  static bool IstNameZeichen(char16_t zeichen) noexcept {
    if (zeichen < 0x80)
      return ((zeichen | 0x20) >= u'a' && (zeichen | 0x20) <= u'z') || (zeichen >= u'0' && zeichen <= u':') ||
             zeichen == u'-' || zeichen == u'.' || zeichen == u'_';
    return NameZeichenAusserhalbAscii(zeichen);
  }
  static bool NameZeichenAusserhalbAscii(char16_t zeichen) noexcept;
  // Der kleingeschriebene Name des Attributs, in dessen Wert die Stelle steht, oder keiner.
  static std::optional<std::u16string> AttributKontext(std::u16string_view text, std::int32_t stelle);
  // Der Index eines „</“ direkt vor dem Namen, der an der Stelle getippt wird, sonst −1.
  static std::int32_t SchlusstagAnfang(std::u16string_view text, std::int32_t stelle);
  // Der Name des innersten Elements, das vor der Stelle offen bleibt. Anführungszeichen zählen
  // nicht: ein „>“ in einem Attributwert beendet das Tag.
  static std::optional<std::u16string> OffenesElement(std::u16string_view text, std::int32_t stelle);
  // Das gesuchte ab start (gekappt); ohne Treffer die Textlänge minus die Länge des Gesuchten.
  static std::int64_t Suche(std::u16string_view text, std::int64_t start,
                            std::u16string_view gesucht) noexcept;

 private:
  std::string name_;
};

class HtmlSprache final : public XmlSprache {
 public:
  static constexpr std::u16string_view kElemente =
      u"a abbr address area article aside audio b base blockquote body br button canvas caption cite code "
      u"col colgroup data datalist dd del details dfn dialog div dl dt em embed fieldset figcaption figure "
      u"footer form h1 h2 h3 h4 h5 h6 head header hr html i iframe img input ins kbd label legend li link "
      u"main map mark menu meta meter nav noscript object ol optgroup option output p param picture pre "
      u"progress q rp rt ruby s samp script section select slot small source span strong style sub summary "
      u"sup table tbody td template textarea tfoot th thead time title tr track u ul var video wbr";
  static constexpr std::u16string_view kAttribute =
      u"accept action alt async autocomplete autofocus autoplay charset checked class cols colspan content "
      u"contenteditable controls coords data datetime default defer dir disabled download draggable enctype "
      u"for form height href hreflang id lang list loop max maxlength media method min minlength multiple "
      u"muted name novalidate open pattern placeholder poster preload readonly rel required reversed role "
      u"rows rowspan selected sizes span spellcheck src srcset start step style tabindex target title "
      u"translate type value width wrap aria-label aria-hidden aria-expanded aria-controls aria-current role";

  HtmlSprache() : XmlSprache("HTML") {}
  static const std::shared_ptr<HtmlSprache>& Instanz();
  // Attribut (ordinal) → seine Werte, durch Leerzeichen getrennt.
  static const std::map<std::u16string, std::u16string, std::less<>>& Werte();

  const std::set<std::string>& FesteNamen() override;
  void EigeneVorschlaege(std::vector<CodeVorschlag>& ziel) override;
  void AttributWerte(std::u16string_view name, std::vector<CodeVorschlag>& ziel) override;

 private:
  std::vector<CodeVorschlag> namen_;
};

}  // namespace velmor::ui
