/*
 * Colours one line of YAML at a time and offers completion words, keeping no state between lines.
 * Zerlege walks the line left to right with a single index: indentation, document marker, sequence
 * dashes, an optional key, then the remaining values. Each stage starts where the previous one
 * stopped, so a key is looked for only after the dashes. The static helpers return end positions
 * or classify a word without changing anything, and plain text that matches no rule gets no
 * section.
 */
#include "ui/controls/code/languages/YamlSprache.h"

#include "base/Unicode.h"
#include "ui/controls/code/languages/Lexerhilfe.h"

namespace velmor::ui {

const std::shared_ptr<YamlSprache>& YamlSprache::Instanz() {
  static const std::shared_ptr<YamlSprache> instanz = std::make_shared<YamlSprache>();
  return instanz;
}

// Holds the literals as owned strings, because the document word search takes a set of
// std::string. It is built once, on the first call.
const std::set<std::string>& YamlSprache::LiteralMenge() {
  static const std::set<std::string> menge(Literale.begin(), Literale.end());
  return menge;
}

// Accepts stelle equal to the line length and returns false, so callers can pass an end position
// unchecked. "a: b" and "a:" match at 1, "a:b" does not.
bool YamlSprache::DoppelpunktDanach(std::u16string_view zeile, std::size_t stelle) noexcept {
  return stelle < zeile.size() && zeile[stelle] == u':' &&
         (stelle + 1 == zeile.size() || zeile[stelle + 1] == u' ');
}

std::size_t YamlSprache::BisZeichenkettenEnde(std::u16string_view zeile, std::size_t start,
                                              char16_t anfuehrer) noexcept {
  std::size_t i = start;
  while (i < zeile.size()) {
    // The escaped character is skipped together with its backslash, so "a\"b" ends at its last
    // quote. A backslash at the very end of the line takes the ordinary step, which keeps i within
    // the line.
    if (anfuehrer == u'"' && zeile[i] == u'\\' && i + 1 < zeile.size()) {
      i += 2;
      continue;
    }
    if (zeile[i] == anfuehrer)
      return i + 1;
    ++i;
  }
  return zeile.size();
}

YamlSprache::Schluessel YamlSprache::SchluesselEnde(std::u16string_view zeile, std::size_t p) noexcept {
  const Schluessel keiner{p, p, false};
  if (p >= zeile.size())
    return keiner;
  if (zeile[p] == u'"' || zeile[p] == u'\'') {
    const std::size_t q = BisZeichenkettenEnde(zeile, p + 1, zeile[p]);
    return DoppelpunktDanach(zeile, q) ? Schluessel{p, q, true} : keiner;
  }
  for (std::size_t i = p; i < zeile.size(); ++i) {
    // Ein „#“ am Zeilenanfang oder nach einem Leerzeichen beginnt einen Kommentar, auch an p selbst:
    // eine auskommentierte Zeile „# name: wert“ hat keinen Schlüssel.
    if (zeile[i] == u'#' && (i == 0 || zeile[i - 1] == u' '))
      return keiner;
    if (zeile[i] == u':' && DoppelpunktDanach(zeile, i))
      return Schluessel{p, i, false};
  }
  return keiner;
}

bool YamlSprache::IstWahrheit(std::u16string_view wort) noexcept {
  // Must come before the loop: klein has room for 8 units, and the longest accepted word has 5.
  if (wort.size() > 8)
    return false;
  char16_t klein[8];
  for (std::size_t i = 0; i < wort.size(); ++i) {
    const char16_t c = wort[i];
    // Half of a surrogate pair is not a character of its own, so it is kept unfolded. A result
    // beyond 16 bits also keeps the original unit, so the length never changes.
    const char32_t k = c >= 0xD800 && c <= 0xDFFF ? c : base::KleinEinfach(c);
    klein[i] = k <= 0xFFFF ? static_cast<char16_t>(k) : c;
  }
  const std::u16string_view w(klein, wort.size());
  return w == u"~" || w == u"no" || w == u"on" || w == u"off" || w == u"yes" || w == u"true" ||
         w == u"null" || w == u"false";
}

bool YamlSprache::IstZahl(std::u16string_view wort) noexcept {
  std::size_t i = 0;
  if (!wort.empty() && (wort[0] == u'+' || wort[0] == u'-'))
    ++i;
  if (i >= wort.size())
    return false;
  bool punkt = false;
  std::size_t ziffern = 0;
  for (; i < wort.size(); ++i) {
    const char16_t c = wort[i];
    if (Lexerhilfe::IstAsciiZiffer(c)) {
      ++ziffern;
    } else if (c == u'.') {
      if (punkt)
        return false;
      // "1.5e-3" passes: the sign is consumed together with the "e". "1e" fails because nothing
      // follows the "e", and "2024-01-01" fails at its first inner "-".
      punkt = true;
    } else if ((c == u'e' || c == u'E') && ziffern > 0 && i + 1 < wort.size()) {
      if (wort[i + 1] == u'+' || wort[i + 1] == u'-')
        ++i;
    } else {
      return false;
    }
  }
  return ziffern > 0;
}

std::int32_t YamlSprache::Zerlege(std::u16string_view zeile, std::int32_t, std::vector<CodeAbschnitt>& ziel) {
  const std::size_t n = zeile.size();
  std::size_t a = 0;
  while (a < n && zeile[a] == u' ')
    ++a;
  // Matches only when the marker is the whole line. The dash loop below would not colour it, since
  // the first "-" is followed by another "-".
  if (a == 0 && (zeile == u"---" || zeile == u"...")) {
    Lexerhilfe::Abschnitt(ziel, 0, 3, CodeArt::Operator);
    return 0;
  }
  // Nested sequences may share a line: "- - a" yields two operators. "-5" is left for the number
  // test because no space follows the dash.
  while (a < n && zeile[a] == u'-' && (a + 1 == n || zeile[a + 1] == u' ')) {
    Lexerhilfe::Abschnitt(ziel, a, a + 1, CodeArt::Operator);
    ++a;
    while (a < n && zeile[a] == u' ')
      ++a;
  }
  const Schluessel s = SchluesselEnde(zeile, a);
  // An end equal to a means there is no key; this also covers a line part that starts with the
  // colon itself.
  if (s.Ende > a) {
    Lexerhilfe::Abschnitt(ziel, s.Anfang, s.Ende, s.Angefuehrt ? CodeArt::Zeichenkette : CodeArt::Typ);
    a = s.Ende;
    while (a < n && zeile[a] == u' ')
      ++a;
    if (a < n && zeile[a] == u':') {
      Lexerhilfe::Abschnitt(ziel, a, a + 1, CodeArt::Operator);
      ++a;
    }
  }
  while (a < n) {
    const char16_t ch = zeile[a];
    if (ch == u' ') {
      ++a;
    } else if (ch == u'#' && (a == 0 || zeile[a - 1] == u' ')) {
      Lexerhilfe::Abschnitt(ziel, a, n, CodeArt::Kommentar);
      return 0;
    } else if (ch == u'"' || ch == u'\'') {
      const std::size_t e = BisZeichenkettenEnde(zeile, a + 1, ch);
      Lexerhilfe::Abschnitt(ziel, a, e, CodeArt::Zeichenkette);
      a = e;
    } else if ((ch == u'!' || ch == u'&' || ch == u'*') && a + 1 < n &&
               !Lexerhilfe::IstLeerraum(zeile[a + 1])) {
      std::size_t e = a + 1;
      while (e < n && !Lexerhilfe::IstLeerraum(zeile[e]))
        ++e;
      Lexerhilfe::Abschnitt(ziel, a, e, CodeArt::Variable);
      a = e;
    } else if (std::u16string_view(u">,[]{|}").find(ch) != std::u16string_view::npos) {
      Lexerhilfe::Abschnitt(ziel, a, a + 1, CodeArt::Operator);
      ++a;
    } else if (ch == u'~' && (a + 1 == n || zeile[a + 1] == u' ')) {
      Lexerhilfe::Abschnitt(ziel, a, a + 1, CodeArt::Schluesselwort);
      // A "#" inside a word, as in "a#b", is stepped over without a section. The word branch stops
      // at "#", so without this case it would find an empty word there and the loop would never
      // advance.
      ++a;
    } else if (ch == u'#') {
      ++a;
    } else {
      std::size_t e = a;
      while (e < n && zeile[e] != u' ' && zeile[e] != u',' && zeile[e] != u'#')
        ++e;
      const std::u16string_view wort = zeile.substr(a, e - a);
      if (IstZahl(wort))
        Lexerhilfe::Abschnitt(ziel, a, e, CodeArt::Zahl);
      else if (IstWahrheit(wort))
        Lexerhilfe::Abschnitt(ziel, a, e, CodeArt::Schluesselwort);
      a = e;
    }
  }
  return 0;
}

void YamlSprache::Vorschlaege(const CodeDokument& dokument, std::int32_t stelle,
                              std::vector<CodeVorschlag>& ziel) {
  // Literals go in first, and the same set is handed to the document search so that they are not
  // offered twice. "~" is coloured as a keyword but is not among the suggestions.
  Vorschlagshilfe::AusListe(Literale, CodeVorschlagArt::Schluesselwort, ziel);
  static const Vorschlagshilfe::Wortzeichen wortzeichen = [](char16_t z) {
    return Lexerhilfe::IstBuchstabe(z) || Lexerhilfe::IstZiffer(z) || z == u'-' || z == u'_';
  };
  Vorschlagshilfe::Dokumentwoerter(&dokument, stelle, &wortzeichen, &ziel, &LiteralMenge(), 3);
}

}  // namespace velmor::ui
