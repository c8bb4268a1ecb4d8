/*
 * Splits XML and HTML lines into coloured sections and gathers completion suggestions for the
 * caret position. Colouring works line by line: Zerlege takes the state the previous line
 * returned, so lines must be processed in order. Completion works on the whole text instead and
 * scans it afresh on each call, using no lexer state. Vorschlaege first asks AttributKontext
 * whether the caret is in an attribute value, and otherwise uses SchlusstagAnfang and
 * OffenesElement to offer the matching closing name. The HTML half contributes its element names,
 * attribute names and value lists, which are built once and then reused.
 */
#include "ui/controls/code/languages/XmlSprache.h"

#include <algorithm>
#include <cstring>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/languages/Lexerhilfe.h"

namespace velmor::ui {

namespace {

// Lowercases unit by unit, so the result has as many units as the input. Surrogates are skipped
// because half a pair is no character of its own, and a mapping beyond 0xFFFF is dropped because
// it would not fit into one unit.
std::u16string Klein(std::u16string_view text) {
  std::u16string aus(text);
  for (char16_t& c : aus) {
    if (c >= 0xD800 && c <= 0xDFFF)
      continue;
    const char32_t k = base::KleinEinfach(c);
    if (k <= 0xFFFF)
      c = static_cast<char16_t>(k);
  }
  return aus;
}

// Das erste zeichen ab start oder npos; vier Einheiten auf einmal (die Suche nach dem offenen
// Element läuft über den ganzen Text vor dem Caret).
std::size_t Finde(std::u16string_view t, std::size_t start, char16_t zeichen) noexcept {
  const std::size_t n = t.size();
  std::size_t i = start;
  constexpr std::uint64_t kEins = 0x0001000100010001ull, kHoch = 0x8000800080008000ull;
  // Repeats the unit in all four lanes; for „<“ (0x3C) that gives 0x003C003C003C003C.
  const std::uint64_t muster = kEins * zeichen;
  for (; i + 4 <= n; i += 4) {
    std::uint64_t v;
    // memcpy because t.data() + i need not be aligned for a 64-bit read.
    std::memcpy(&v, t.data() + i, sizeof v);
    v ^= muster;
    // After the XOR a matching lane is zero, and only then can the expression be non-zero: a
    // borrow into a higher lane needs a zero lane below it. The test just says that a hit lies
    // among these four units; the loop below finds which one, and also handles the last up to
    // three units.
    if (((v - kEins) & ~v & kHoch) != 0)
      break;
  }
  for (; i < n; ++i)
    if (t[i] == zeichen)
      return i;
  return std::u16string_view::npos;
}

// A negative position becomes 0 and one past the end becomes the length, so the callers can index
// with the result without further checks.
std::size_t Geklemmt(std::int32_t stelle, std::size_t laenge) {
  return static_cast<std::size_t>(std::clamp<std::int64_t>(stelle, 0, static_cast<std::int64_t>(laenge)));
}

}  // namespace

const std::shared_ptr<XmlSprache>& XmlSprache::Instanz() {
  static const std::shared_ptr<XmlSprache> instanz = std::make_shared<XmlSprache>("XML");
  return instanz;
}

const std::set<std::string>& XmlSprache::FesteNamen() {
  static const std::set<std::string> keine;
  return keine;
}

void XmlSprache::EigeneVorschlaege(std::vector<CodeVorschlag>&) {}

void XmlSprache::AttributWerte(std::u16string_view, std::vector<CodeVorschlag>&) {}

bool XmlSprache::NameZeichenAusserhalbAscii(char16_t c) noexcept {
  return Lexerhilfe::IstBuchstabe(c) || Lexerhilfe::IstZiffer(c);
}

// State 1 looks for the end of a comment, any other value for the end of CDATA. Zerlege uses the
// result both as the end of the section and as the place to go on, and relies on gefunden to know
// whether the construct stays open.
std::size_t XmlSprache::EndeVon(std::u16string_view zeile, std::size_t start, std::int32_t zustand,
                                bool& gefunden) {
  return Lexerhilfe::BisEnde(zeile, start, zustand == 1 ? u"-->" : u"]]>", gefunden);
}

// Without a hit the result is the line length, never npos; callers recognise a missing character
// by comparing with it. A start at the line end, as after a quote in the last column, gives the
// same answer.
std::size_t XmlSprache::BisZeichen(std::u16string_view zeile, std::size_t start, char16_t zeichen) noexcept {
  if (start >= zeile.size())
    return zeile.size();
  return std::min(zeile.find(zeichen, start), zeile.size());
}

bool XmlSprache::Passt(std::u16string_view zeile, std::size_t stelle, std::u16string_view text) noexcept {
  // The length check must come first: substr throws for a position beyond the end, and in a
  // noexcept function that would end the program.
  return stelle <= zeile.size() && zeile.substr(stelle).starts_with(text);
}

// States: 0 text, 1 comment, 2 CDATA, 3 inside a tag, 4 inside "…", 5 inside '…'. The part before
// the loop finishes what the previous line left open. Each pass of the loop then advances by at
// least one unit, and plain text gets no section.
std::int32_t XmlSprache::Zerlege(std::u16string_view zeile, std::int32_t zustand,
                                 std::vector<CodeAbschnitt>& ziel) {
  const std::size_t n = zeile.size();
  std::size_t a = 0;
  bool gefunden = false;
  if (zustand == 1 || zustand == 2) {
    a = EndeVon(zeile, 0, zustand, gefunden);
    Lexerhilfe::Abschnitt(ziel, 0, a, zustand == 1 ? CodeArt::Kommentar : CodeArt::Zeichenkette);
    if (!gefunden)
      return zustand;
    zustand = 0;
  } else if (zustand == 4 || zustand == 5) {
    const std::size_t q = BisZeichen(zeile, 0, zustand == 4 ? u'"' : u'\'');
    if (q == n) {
      Lexerhilfe::Abschnitt(ziel, 0, n, CodeArt::Zeichenkette);
      return zustand;
    }
    Lexerhilfe::Abschnitt(ziel, 0, q + 1, CodeArt::Zeichenkette);
    a = q + 1;
    // Quoted strings are only recognised inside tags, so after the closing quote the tag goes on.
    zustand = 3;
  } else if (zustand != 3) {
    // Any unknown state counts as text.
    zustand = 0;
  }
  const auto namenAb = [&](std::size_t i) {
    while (i < n && IstNameZeichen(zeile[i]))
      ++i;
    return i;
  };
  while (a < n) {
    const char16_t ch = zeile[a];
    if (zustand == 3) {
      if (Lexerhilfe::IstLeerraum(ch)) {
        ++a;
      } else if (ch == u'>') {
        Lexerhilfe::Abschnitt(ziel, a, a + 1, CodeArt::Operator);
        ++a;
        zustand = 0;
      } else if ((ch == u'/' || ch == u'?') && a + 1 < n && zeile[a + 1] == u'>') {
        Lexerhilfe::Abschnitt(ziel, a, a + 2, CodeArt::Operator);
        a += 2;
        zustand = 0;
      } else if (ch == u'"' || ch == u'\'') {
        const std::size_t e = BisZeichen(zeile, a + 1, ch);
        if (e == n) {
          Lexerhilfe::Abschnitt(ziel, a, n, CodeArt::Zeichenkette);
          // The quote kind must survive the line break, because a string opened with one kind may
          // contain the other.
          return ch == u'"' ? 4 : 5;
        }
        Lexerhilfe::Abschnitt(ziel, a, e + 1, CodeArt::Zeichenkette);
        a = e + 1;
      } else if (IstNameZeichen(ch)) {
        const std::size_t e = namenAb(a);
        Lexerhilfe::Abschnitt(ziel, a, e, CodeArt::Bezeichner);
        a = e;
      } else {
        Lexerhilfe::Abschnitt(ziel, a, a + 1, CodeArt::Operator);
        ++a;
      }
      continue;
    }
    if (ch == u'<') {
      if (Passt(zeile, a, u"<!--")) {
        // The search starts behind the four opening characters, so that their dashes cannot count
        // as part of „-->“.
        const std::size_t e = EndeVon(zeile, a + 4, 1, gefunden);
        Lexerhilfe::Abschnitt(ziel, a, e, CodeArt::Kommentar);
        if (!gefunden)
          return 1;
        a = e;
      } else if (Passt(zeile, a, u"<![CDATA[")) {
        const std::size_t e = EndeVon(zeile, a + 9, 2, gefunden);
        Lexerhilfe::Abschnitt(ziel, a, e, CodeArt::Zeichenkette);
        if (!gefunden)
          return 2;
        a = e;
      } else {
        const char16_t c = a + 1 < n ? zeile[a + 1] : u'\0';
        // „</“, „<!“ and „<?“ form one operator of two units. In „<!DOCTYPE html>“ the word
        // DOCTYPE becomes a type, html an identifier in state 3, and „>“ returns to text.
        const std::size_t oeffner = c == u'!' || c == u'/' || c == u'?' ? 2 : 1;
        Lexerhilfe::Abschnitt(ziel, a, a + oeffner, CodeArt::Operator);
        a += oeffner;
        while (a < n && Lexerhilfe::IstLeerraum(zeile[a]))
          ++a;
        const std::size_t e = namenAb(a);
        Lexerhilfe::Abschnitt(ziel, a, e, c == u'!' ? CodeArt::Typ : CodeArt::Schluesselwort);
        a = e;
        zustand = 3;
      }
    } else if (ch == u'&') {
      std::size_t e = a + 1;
      // The semicolon may stand at most 13 units behind „&“, leaving room for 12 units between
      // them. „&amp;“ becomes one section of five units; in „R&D“ only the „&“ is stepped over and
      // the rest is read as ordinary text.
      while (e < n && e <= a + 13 && zeile[e] != u';' && zeile[e] != u'<' &&
             !Lexerhilfe::IstLeerraum(zeile[e]))
        ++e;
      if (e < n && e <= a + 13 && zeile[e] == u';') {
        Lexerhilfe::Abschnitt(ziel, a, e + 1, CodeArt::Operator);
        a = e + 1;
      } else {
        ++a;
      }
    } else {
      ++a;
    }
  }
  // Open comments, CDATA and strings have already returned above, so only 0 and 3 remain here.
  return zustand == 3 ? 3 : 0;
}

// Gives the lowercased name of the attribute whose value holds the caret, otherwise nullopt. It
// goes back to the last „<“ before the caret, gives up if a „>“ lies between, and then reads the
// attributes forward. For „<input type="te“ with the caret at 15, the name ends at 11, the quote
// at 12 has no partner before the caret, and the result is „type“.
std::optional<std::u16string> XmlSprache::AttributKontext(std::u16string_view t, std::int32_t stelle) {
  const std::size_t p = Geklemmt(stelle, t.size());
  if (t.empty())
    return std::nullopt;
  const std::size_t l = t.rfind(u'<', p > 0 ? p - 1 : 0);
  if (l == std::u16string_view::npos)
    return std::nullopt;
  for (std::size_t i = l + 1; i < p; ++i)
    if (t[i] == u'>')
      return std::nullopt;
  const std::size_t n = t.size();
  const auto leer = [&](std::size_t i) {
    while (i < n && Lexerhilfe::IstLeerraum(t[i]))
      ++i;
    return i;
  };
  std::size_t d = l + 1;
  while (d < n && IstNameZeichen(t[d]))
    ++d;
  for (;;) {
    if (d >= p)
      return std::nullopt;
    d = leer(d);
    const std::size_t anfang = d;
    std::size_t j = d;
    while (j < n && IstNameZeichen(t[j]))
      ++j;
    const std::u16string_view name = t.substr(anfang, j - anfang);
    const std::size_t nachName = j;
    j = leer(j);
    if (j < p && t[j] == u'=') {
      d = leer(j + 1);
      // The caret stands right behind „=“ or in the space after it, which already counts as the
      // value.
      if (d >= p)
        return Klein(name);
      if (t[d] == u'"' || t[d] == u'\'') {
        // Only the text before the caret is searched: a closing quote at or behind it means that
        // the caret is still inside the value.
        const std::size_t zu = t.substr(0, p).find(t[d], d + 1);
        if (zu == std::u16string_view::npos)
          return Klein(name);
        d = zu + 1;
      } else {
        while (d < p && !Lexerhilfe::IstLeerraum(t[d]) && t[d] != u'>')
          ++d;
        if (d == p)
          return Klein(name);
      }
    } else {
      // Without a name, as at a „/“, one unit is skipped so that the loop always advances. An
      // attribute without a value is passed over as a whole.
      d = name.empty() && nachName == j ? anfang + 1 : j;
    }
  }
}

// Returns the position of „</“ if only name characters lie between it and the caret, otherwise -1.
// In „<a></a“ with the caret at 6 the result is 3.
std::int32_t XmlSprache::SchlusstagAnfang(std::u16string_view t, std::int32_t stelle) {
  std::size_t p = Geklemmt(stelle, t.size());
  while (p > 0 && IstNameZeichen(t[p - 1]))
    --p;
  if (p < 2 || t[p - 2] != u'<' || t[p - 1] != u'/')
    return -1;
  return static_cast<std::int32_t>(p - 2);
}

std::int64_t XmlSprache::Suche(std::u16string_view t, std::int64_t start,
                               std::u16string_view gesucht) noexcept {
  const auto s =
      static_cast<std::size_t>(std::clamp<std::int64_t>(start, 0, static_cast<std::int64_t>(t.size())));
  const std::size_t i = gesucht.size() == 1 ? Finde(t, s, gesucht[0]) : t.find(gesucht, s);
  // Without a hit the result is the text length minus the length of the search text, so that
  // callers who add that length land exactly on the end. With 10 units and a missing „-->“ this
  // gives 7, and 7 + 3 ends the scan.
  if (i == std::u16string_view::npos)
    return static_cast<std::int64_t>(t.size()) - static_cast<std::int64_t>(gesucht.size());
  return static_cast<std::int64_t>(i);
}

// Finds the innermost element still open before the caret by keeping a stack of opening tags. For
// „<a><b></b>“ with the caret at the end, a and b are pushed, b is popped and „a“ remains.
// Comments, CDATA, declarations and processing instructions are jumped over, so tags within them
// do not count. The stack holds views into t; only the result is copied.
std::optional<std::u16string> XmlSprache::OffenesElement(std::u16string_view t, std::int32_t stelle) {
  const auto b = static_cast<std::int64_t>(Geklemmt(stelle, t.size()));
  const auto n = static_cast<std::int64_t>(t.size());
  std::vector<std::u16string_view> stapel;
  const auto bei = [&](std::int64_t i) { return i >= 0 && i < n ? t[static_cast<std::size_t>(i)] : u'\0'; };
  const auto passt = [&](std::int64_t i, std::u16string_view s) {
    return t.substr(static_cast<std::size_t>(i)).starts_with(s);
  };
  std::int64_t c = 0;
  while (c < b) {
    if (bei(c) != u'<') {
      const std::size_t naechstes = Finde(t, static_cast<std::size_t>(c), u'<');
      c = naechstes == std::u16string_view::npos ? b : std::min(static_cast<std::int64_t>(naechstes), b);
    } else if (passt(c, u"<!--")) {
      c = Suche(t, c + 4, u"-->") + 3;
    } else if (passt(c, u"<![CDATA[")) {
      c = Suche(t, c + 9, u"]]>") + 3;
    } else if (bei(c + 1) == u'!' || bei(c + 1) == u'?') {
      c = Suche(t, c + 2, u">") + 1;
    } else {
      const bool schluss = c + 1 < b && bei(c + 1) == u'/';
      const std::int64_t anfang = c + (schluss ? 2 : 1);
      std::int64_t ende = anfang;
      while (ende < n && IstNameZeichen(t[static_cast<std::size_t>(ende)]))
        ++ende;
      // Searched in the whole text, not just up to the caret, so a tag that begins before the
      // caret is read completely.
      const std::int64_t e = Suche(t, ende, u">");
      const bool selbst = bei(e - 1) == u'/';
      if (schluss) {
        // A closing tag with nothing open is ignored.
        if (!stapel.empty())
          stapel.pop_back();
      } else if (!selbst && ende > anfang) {
        stapel.push_back(t.substr(static_cast<std::size_t>(anfang), static_cast<std::size_t>(ende - anfang)));
      }
      c = std::max(e + 1, c + 1);
    }
  }
  if (stapel.empty())
    return std::nullopt;
  return std::u16string(stapel.back());
}

// In an attribute value only its known values are offered, elsewhere the closing name and the
// language's own names; words from the document are added in both cases.
void XmlSprache::Vorschlaege(const CodeDokument& dokument, std::int32_t stelle,
                             std::vector<CodeVorschlag>& ziel) {
  const std::u16string t = dokument.Text();
  if (const auto k = AttributKontext(t, stelle)) {
    AttributWerte(*k, ziel);
  } else {
    const std::int32_t s = SchlusstagAnfang(t, stelle);
    // The scan stops at „</“ itself, so the unfinished closing tag does not remove the element it
    // is meant to close. In „<ul><li></“ this offers „li“, in the spelling of the opening tag.
    if (s >= 0)
      if (const auto name = OffenesElement(t, s); name && !name->empty())
        ziel.emplace_back(base::Utf16ZuUtf8(*name), CodeVorschlagArt::Schluesselwort, "Schlusstag");
    EigeneVorschlaege(ziel);
  }
  static const Vorschlagshilfe::Wortzeichen wortzeichen = [](char16_t z) { return IstNameZeichen(z); };
  Vorschlagshilfe::Dokumentwoerter(&dokument, stelle, &wortzeichen, &ziel, &FesteNamen(), 3);
}

const std::shared_ptr<HtmlSprache>& HtmlSprache::Instanz() {
  static const std::shared_ptr<HtmlSprache> instanz = [] {
    // Builds the map before the instance is complete; statics are destroyed in reverse order, so
    // the map outlives the instance's static pointer.
    Werte();
    return std::make_shared<HtmlSprache>();
  }();
  return instanz;
}

// Keys must be lowercase, because AttributKontext delivers lowercased names and the lookup is
// exact. The values are one string separated by spaces. std::less<> allows a lookup by view
// without building a string.
const std::map<std::u16string, std::u16string, std::less<>>& HtmlSprache::Werte() {
  static const std::map<std::u16string, std::u16string, std::less<>> werte = {
      {u"type",
       u"text password email number tel url search checkbox radio submit button reset file date time color "
       u"range hidden"},
      {u"method", u"get post dialog"},
      {u"target", u"_blank _self _parent _top"},
      {u"rel",
       u"stylesheet icon canonical nofollow noopener noreferrer preload prefetch alternate author help "
       u"license next prev"},
      {u"dir", u"ltr rtl auto"},
      {u"loading", u"lazy eager"},
      {u"crossorigin", u"anonymous use-credentials"},
      {u"autocomplete", u"on off"},
      {u"contenteditable", u"true false"},
      {u"draggable", u"true false"},
      {u"spellcheck", u"true false"},
      {u"translate", u"yes no"},
      {u"preload", u"none metadata auto"},
      {u"wrap", u"soft hard"},
      {u"enctype", u"application/x-www-form-urlencoded multipart/form-data text/plain"},
      {u"referrerpolicy", u"no-referrer origin same-origin strict-origin unsafe-url"},
      {u"aria-hidden", u"true false"},
      {u"aria-expanded", u"true false"},
      {u"aria-current", u"page step location date time true false"},
  };
  return werte;
}

const std::set<std::string>& HtmlSprache::FesteNamen() {
  static const std::set<std::string> namen = [] {
    std::set<std::string> m;
    for (const std::u16string_view woerter : {kElemente, kAttribute})
      for (const std::u16string_view w : Lexerhilfe::Woerter(woerter))
        m.insert(base::Utf16ZuUtf8(w));
    return m;
  }();
  return namen;
}

void HtmlSprache::EigeneVorschlaege(std::vector<CodeVorschlag>& ziel) {
  // The list is built on the first call and copied into ziel on each one.
  if (namen_.empty()) {
    std::vector<CodeVorschlag> liste;
    std::set<std::u16string_view> gesehen;
    for (const auto& [woerter, art] : {std::pair{kElemente, CodeVorschlagArt::Schluesselwort},
                                       std::pair{kAttribute, CodeVorschlagArt::Variable}})
      for (const std::u16string_view w : Lexerhilfe::Woerter(woerter))
        if (gesehen.insert(w).second)
          liste.emplace_back(base::Utf16ZuUtf8(w), art);
    std::stable_sort(liste.begin(), liste.end(),
                     [](const CodeVorschlag& a, const CodeVorschlag& b) { return a.Text < b.Text; });
    namen_ = std::move(liste);
  }
  ziel.insert(ziel.end(), namen_.begin(), namen_.end());
}

void HtmlSprache::AttributWerte(std::u16string_view name, std::vector<CodeVorschlag>& ziel) {
  const auto& werte = Werte();
  const auto it = werte.find(name);
  // An attribute without an entry adds nothing, which also covers an empty name.
  if (it == werte.end())
    return;
  for (const std::u16string_view w : Lexerhilfe::Woerter(it->second))
    ziel.emplace_back(base::Utf16ZuUtf8(w), CodeVorschlagArt::Text);
}

}  // namespace velmor::ui
