/*
 * Cuts CSS into typed sections line by line and supplies completion words for a cursor position.
 * Zerlege takes the state returned for the line before and hands back the one for the next, so
 * lines have to be fed in order. Vorschlaege asks WertKontext whether the position lies in a
 * value, offers either that property's words from Werte with the global ones or the name list made
 * by Baue, and then lets the document's own words follow.
 */
#include "ui/controls/code/languages/CssSprache.h"

#include <algorithm>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/languages/Lexerhilfe.h"

namespace velmor::ui {

namespace {

constexpr std::u16string_view kAnzeige = u"visible hidden scroll auto clip";
constexpr std::u16string_view kAusrichtung = u"flex-start flex-end center stretch baseline";

// Lower-cases one UTF-16 unit for Passt. A surrogate is no character by itself and passes
// unchanged, as does a unit whose lower-case form needs more than 16 bits; Passt can therefore
// compare index by index.
char16_t Klein(char16_t c) noexcept {
  if (c >= 0xD800 && c <= 0xDFFF)
    return c;
  const char32_t k = base::KleinEinfach(c);
  return k <= 0xFFFF ? static_cast<char16_t>(k) : c;
}

}  // namespace

// Werte runs inside the initialiser so that the table is complete before a caller gets the
// instance; statics are destroyed in reverse order, so it also outlives this pointer.
const std::shared_ptr<CssSprache>& CssSprache::Instanz() {
  static const std::shared_ptr<CssSprache> instanz = [] {
    Werte();
    return std::make_shared<CssSprache>();
  }();
  return instanz;
}

// Lookups are exact: a property typed as Color finds no entry and gets only the global words.
const std::map<std::u16string, std::u16string, std::less<>>& CssSprache::Werte() {
  static const std::map<std::u16string, std::u16string, std::less<>> werte = {
      {u"display",
       u"none block inline inline-block flex inline-flex grid inline-grid flow-root contents table"},
      {u"position", u"static relative absolute fixed sticky"},
      {u"color", std::u16string(kFarben)},
      {u"background-color", std::u16string(kFarben)},
      {u"border-color", std::u16string(kFarben)},
      {u"outline-color", std::u16string(kFarben)},
      {u"text-align", u"left right center justify start end"},
      {u"vertical-align", u"baseline top middle bottom sub super text-top text-bottom"},
      {u"font-weight", u"normal bold bolder lighter 100 200 300 400 500 600 700 800 900"},
      {u"font-style", u"normal italic oblique"},
      {u"text-transform", u"none uppercase lowercase capitalize"},
      {u"text-decoration", u"none underline overline line-through"},
      {u"cursor", u"auto default pointer text move not-allowed grab grabbing wait help crosshair progress"},
      {u"overflow", std::u16string(kAnzeige)},
      {u"overflow-x", std::u16string(kAnzeige)},
      {u"overflow-y", std::u16string(kAnzeige)},
      {u"white-space", u"normal nowrap pre pre-wrap pre-line break-spaces"},
      {u"flex-direction", u"row row-reverse column column-reverse"},
      {u"flex-wrap", u"nowrap wrap wrap-reverse"},
      {u"justify-content", u"flex-start flex-end center space-between space-around space-evenly stretch"},
      {u"align-items", std::u16string(kAusrichtung)},
      {u"align-content", u"flex-start flex-end center space-between space-around stretch"},
      {u"align-self", u"auto " + std::u16string(kAusrichtung)},
      {u"border-style", u"none solid dashed dotted double groove ridge inset outset"},
      {u"visibility", u"visible hidden collapse"},
      {u"box-sizing", u"content-box border-box"},
      {u"float", u"left right none"},
      {u"clear", u"none left right both"},
      {u"object-fit", u"fill contain cover none scale-down"},
      {u"pointer-events", u"auto none"},
      {u"user-select", u"auto none text all"},
      {u"background-repeat", u"repeat repeat-x repeat-y no-repeat space round"},
      {u"list-style", u"none disc circle square decimal lower-alpha upper-alpha"},
  };
  return werte;
}

bool CssSprache::WortCss(char16_t c) noexcept {
  return Lexerhilfe::IstBuchstabe(c) || Lexerhilfe::IstZiffer(c) || c == u'-' || c == u'_';
}

bool CssSprache::IstWortzeichen(char16_t c) {
  return WortCss(c) || c == u'@';
}

std::size_t CssSprache::BisKommentarEnde(std::u16string_view zeile, std::size_t start, bool& gefunden) {
  return Lexerhilfe::BisEnde(zeile, start, u"*/", gefunden);
}

std::size_t CssSprache::BisZeichenkettenEnde(std::u16string_view zeile, std::size_t start,
                                             char16_t anfuehrer) noexcept {
  return Lexerhilfe::StringEnde(zeile, start, anfuehrer);
}

// The exponent is taken only if a digit or sign follows the e, which keeps it apart from units: in
// 1.5em the m rules it out and em is read as the unit, while 1e3px takes e3 first and then px. A
// percent sign ends the number at once.
std::size_t CssSprache::Zahl(std::u16string_view zeile, std::size_t start) noexcept {
  const std::size_t n = zeile.size();
  std::size_t i = start;
  if (i < n && zeile[i] == u'-')
    ++i;
  while (i < n && (Lexerhilfe::IstAsciiZiffer(zeile[i]) || zeile[i] == u'.'))
    ++i;
  if (i + 1 < n && (zeile[i] == u'e' || zeile[i] == u'E') &&
      (Lexerhilfe::IstAsciiZiffer(zeile[i + 1]) || zeile[i + 1] == u'+' || zeile[i + 1] == u'-')) {
    i += 2;
    while (i < n && Lexerhilfe::IstAsciiZiffer(zeile[i]))
      ++i;
  }
  if (i < n && zeile[i] == u'%')
    return i + 1;
  while (i < n && (Lexerhilfe::IstBuchstabe(zeile[i]) || zeile[i] == u'_'))
    ++i;
  return i;
}

bool CssSprache::NurHex(std::u16string_view zeichen) noexcept {
  return std::all_of(zeichen.begin(), zeichen.end(), [](char16_t c) { return Lexerhilfe::IstHexZiffer(c); });
}

// klein must already be in lower case, since only the line's side is folded. The first test keeps
// the subtraction from wrapping when stelle lies past the end.
bool CssSprache::Passt(std::u16string_view zeile, std::size_t stelle, std::u16string_view klein) noexcept {
  if (stelle > zeile.size() || zeile.size() - stelle < klein.size())
    return false;
  for (std::size_t i = 0; i < klein.size(); ++i)
    if (Klein(zeile[stelle + i]) != klein[i])
      return false;
  return true;
}

std::int32_t CssSprache::Zerlege(std::u16string_view zeile, std::int32_t zustand,
                                 std::vector<CodeAbschnitt>& ziel) {
  const std::size_t n = zeile.size();
  // Shifted unsigned so that a negative state can't give a negative depth: -1 becomes 16777215 and
  // is cut to kMaxTiefe, 8388607.
  std::int32_t tiefe =
      static_cast<std::int32_t>(std::min<std::uint32_t>(static_cast<std::uint32_t>(zustand) >> 8, kMaxTiefe));
  const auto offen = [&] { return tiefe * 256 + 1; };
  const auto woerterAb = [&](std::size_t i) {
    while (i < n && WortCss(zeile[i]))
      ++i;
    return i;
  };
  std::size_t e = 0;
  bool gefunden = false;
  if (zustand & 1) {
    e = BisKommentarEnde(zeile, 0, gefunden);
    Lexerhilfe::Abschnitt(ziel, 0, e, CodeArt::Kommentar);
    if (!gefunden)
      return offen();
  }
  // Each branch must move e forward, or the loop would not end. Order matters: comments, strings
  // and numbers are tried before the general operator and word branches, which would take their
  // first character too.
  while (e < n) {
    const char16_t ch = zeile[e];
    const char16_t c = e + 1 < n ? zeile[e + 1] : u'\0';
    if (Lexerhilfe::IstLeerraum(ch)) {
      ++e;
    } else if (ch == u'/' && c == u'*') {
      const std::size_t f = BisKommentarEnde(zeile, e + 2, gefunden);
      Lexerhilfe::Abschnitt(ziel, e, f, CodeArt::Kommentar);
      if (!gefunden)
        return offen();
      e = f;
    } else if (ch == u'"' || ch == u'\'') {
      const std::size_t f = BisZeichenkettenEnde(zeile, e + 1, ch);
      Lexerhilfe::Abschnitt(ziel, e, f, CodeArt::Zeichenkette);
      e = f;
    } else if (ch == u'{' || ch == u'}') {
      Lexerhilfe::Abschnitt(ziel, e, e + 1, CodeArt::Operator);
      // An unmatched closing brace at depth 0 is ignored, as a negative depth would spoil the
      // state for the lines after it.
      if (ch == u'{')
        tiefe = std::min(tiefe + 1, kMaxTiefe);
      else if (tiefe > 0)
        --tiefe;
      ++e;
    } else if (ch == u'@' && WortCss(c)) {
      const std::size_t f = woerterAb(e + 1);
      Lexerhilfe::Abschnitt(ziel, e, f, CodeArt::Schluesselwort);
      e = f;
    } else if (ch == u'!' && Passt(zeile, e, u"!important")) {
      Lexerhilfe::Abschnitt(ziel, e, e + 10, CodeArt::Schluesselwort);
      e += 10;
    } else if (ch == u'#' && WortCss(c)) {
      const std::size_t f = woerterAb(e + 1);
      // k counts the characters after the #. In #fff there are 3 hex digits, so it becomes a
      // number; #main has 4 but m is no hex digit, and #abcde has 5, so both are names.
      const std::size_t k = f - e - 1;
      const bool farbe = (k == 3 || k == 4 || k == 6 || k == 8) && NurHex(zeile.substr(e + 1, k));
      Lexerhilfe::Abschnitt(ziel, e, f, farbe ? CodeArt::Zahl : CodeArt::Bezeichner);
      // Has to come before the class and word branches, because WortCss accepts digits and the
      // minus: .5em would otherwise be a class and 10px a word. The minus of -webkit-box falls
      // through to the word branch.
      e = f;
    } else if ((ch == u'.' && Lexerhilfe::IstAsciiZiffer(c)) || Lexerhilfe::IstAsciiZiffer(ch) ||
               (ch == u'-' && (Lexerhilfe::IstAsciiZiffer(c) || c == u'.'))) {
      const std::size_t f = Zahl(zeile, e);
      Lexerhilfe::Abschnitt(ziel, e, f, CodeArt::Zahl);
      e = f;
    } else if (ch == u'.' && WortCss(c)) {
      const std::size_t f = woerterAb(e + 1);
      Lexerhilfe::Abschnitt(ziel, e, f, CodeArt::Bezeichner);
      e = f;
    } else if (ch == u':' && tiefe == 0) {
      std::size_t f = e + 1;
      if (f < n && zeile[f] == u':')
        ++f;
      f = woerterAb(f);
      Lexerhilfe::Abschnitt(ziel, e, f, CodeArt::Funktion);
      e = f;
    } else if (!WortCss(ch)) {
      Lexerhilfe::Abschnitt(ziel, e, e + 1, CodeArt::Operator);
      ++e;
    } else {
      const std::size_t f = woerterAb(e);
      // Looks past blanks for a colon to tell property from value: inside braces, color : red
      // makes color a Typ and red a Bezeichner. Only this line is searched, and e moves just to f,
      // so the next rounds handle blanks and colon.
      std::size_t k = f;
      while (k < n && Lexerhilfe::IstLeerraum(zeile[k]))
        ++k;
      Lexerhilfe::Abschnitt(ziel, e, f,
                            tiefe > 0 && k < n && zeile[k] == u':' ? CodeArt::Typ : CodeArt::Bezeichner);
      e = f;
    }
  }
  return tiefe * 256;
}

// Counts braces from the start of the text; with no more opened than closed, the position is
// outside a block. Then it walks back to the nearest separator. For "a { color : re" it steps over
// re, meets the colon, drops the blank before it and returns color; for "a { co" it meets the
// brace and returns nothing.
std::optional<std::u16string> CssSprache::WertKontext(std::u16string_view text, std::int32_t stelle) {
  std::size_t p =
      static_cast<std::size_t>(std::clamp<std::int64_t>(stelle, 0, static_cast<std::int64_t>(text.size())));
  if (p == 0)
    return std::nullopt;
  std::int64_t auf = 0, zu = 0;
  for (std::size_t i = 0; i < p; ++i) {
    if (text[i] == u'{')
      ++auf;
    else if (text[i] == u'}')
      ++zu;
  }
  if (auf <= zu)
    return std::nullopt;
  while (p > 0 && WortCss(text[p - 1]))
    --p;
  while (p > 0) {
    const char16_t c = text[--p];
    if (c == u';' || c == u'{' || c == u'}')
      return std::nullopt;
    if (c == u':') {
      while (p > 0 && (text[p - 1] == u' ' || text[p - 1] == u'\t'))
        --p;
      std::size_t a = p;
      while (a > 0 && WortCss(text[a - 1]))
        --a;
      return std::u16string(text.substr(a, p - a));
    }
  }
  return std::nullopt;
}

// A word found in several lists keeps the kind of the first. Sorting by text puts names with a
// colon first, then those with @, then plain letters.
std::vector<CodeVorschlag> CssSprache::Baue() {
  std::vector<CodeVorschlag> liste;
  std::set<std::u16string_view> gesehen;
  for (const auto& [woerter, art] : {std::pair{kEigenschaften, CodeVorschlagArt::Typ},
                                     std::pair{kAtRegeln, CodeVorschlagArt::Schluesselwort},
                                     std::pair{kPseudo, CodeVorschlagArt::Funktion}})
    for (const std::u16string_view w : Lexerhilfe::Woerter(woerter))
      if (gesehen.insert(w).second)
        liste.emplace_back(base::Utf16ZuUtf8(w), art);
  std::stable_sort(liste.begin(), liste.end(),
                   [](const CodeVorschlag& a, const CodeVorschlag& b) { return a.Text < b.Text; });
  return liste;
}

const std::set<std::string>& CssSprache::FesteNamen() {
  static const std::set<std::string> namen = [] {
    std::set<std::string> m;
    const auto dazu = [&](std::u16string_view woerter) {
      for (const std::u16string_view w : Lexerhilfe::Woerter(woerter))
        m.insert(base::Utf16ZuUtf8(w));
    };
    for (const std::u16string_view w : {kEigenschaften, kAtRegeln, kPseudo, kGlobal, kFarben})
      dazu(w);
    for (const auto& [name, werte] : Werte())
      dazu(werte);
    return m;
  }();
  return namen;
}

void CssSprache::Vorschlaege(const CodeDokument& dokument, std::int32_t stelle,
                             std::vector<CodeVorschlag>& ziel) {
  const std::u16string text = dokument.Text();
  if (const std::optional<std::u16string> k = WertKontext(text, stelle)) {
    const auto& werte = Werte();
    const auto it = werte.find(*k);
    // The space keeps the last value from merging with the first global word, as in stickyauto. An
    // empty or unknown property leaves only kGlobal.
    std::u16string woerter = it != werte.end() ? it->second + u" " : std::u16string();
    woerter += kGlobal;
    std::set<std::u16string_view> gesehen;
    for (const std::u16string_view w : Lexerhilfe::Woerter(woerter))
      if (gesehen.insert(w).second)
        ziel.emplace_back(base::Utf16ZuUtf8(w), CodeVorschlagArt::Text);
  } else {
    if (namen_.empty())
      namen_ = Baue();
    ziel.insert(ziel.end(), namen_.begin(), namen_.end());
  }
  // Static because its address is passed on; it can't be IstWortzeichen itself, which is a virtual
  // member and needs an object.
  static const Vorschlagshilfe::Wortzeichen wortzeichen = [](char16_t z) { return WortCss(z) || z == u'@'; };
  Vorschlagshilfe::Dokumentwoerter(&dokument, stelle, &wortzeichen, &ziel, &FesteNamen(), 3);
}

}  // namespace velmor::ui
