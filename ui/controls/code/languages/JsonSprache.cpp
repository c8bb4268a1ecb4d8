/*
 * Splits JSON into coloured sections one line at a time and offers completion words. Zerlege takes
 * the state returned for the previous line, appends its sections to the caller's vector and
 * returns the state for the next line, so lines have to be fed in order. The class keeps no
 * document state, which is why one shared instance is enough.
 */
#include "ui/controls/code/languages/JsonSprache.h"

#include "ui/controls/code/languages/Lexerhilfe.h"

namespace velmor::ui {

const std::shared_ptr<JsonSprache>& JsonSprache::Instanz() {
  static const std::shared_ptr<JsonSprache> instanz = std::make_shared<JsonSprache>();
  return instanz;
}

const std::set<std::string>& JsonSprache::LiteralMenge() {
  static const std::set<std::string> menge(Literale.begin(), Literale.end());
  return menge;
}

std::size_t JsonSprache::BisKommentarEnde(std::u16string_view zeile, std::size_t start, bool& gefunden) {
  return Lexerhilfe::BisEnde(zeile, start, u"*/", gefunden);
}

std::size_t JsonSprache::BisZeichenkettenEnde(std::u16string_view zeile, std::size_t start) noexcept {
  return Lexerhilfe::StringEnde(zeile, start, u'"');
}

// Takes "-1.5e+x" up to index 6: sign, digits, point, digits, exponent letter and its sign are
// each optional, and the scan simply stops at the first unit that fits none of them.
std::size_t JsonSprache::Zahl(std::u16string_view zeile, std::size_t start) noexcept {
  const std::size_t n = zeile.size();
  std::size_t i = start;
  auto ziffern = [&] {
    while (i < n && Lexerhilfe::IstAsciiZiffer(zeile[i]))
      ++i;
  };
  if (i < n && zeile[i] == u'-')
    ++i;
  ziffern();
  if (i < n && zeile[i] == u'.') {
    ++i;
    ziffern();
  }
  if (i < n && (zeile[i] == u'e' || zeile[i] == u'E')) {
    ++i;
    if (i < n && (zeile[i] == u'+' || zeile[i] == u'-'))
      ++i;
    ziffern();
  }
  return i;
}

std::int32_t JsonSprache::Zerlege(std::u16string_view zeile, std::int32_t zustand,
                                  std::vector<CodeAbschnitt>& ziel) {
  const std::size_t n = zeile.size();
  std::size_t b = 0;
  bool gefunden = false;
  if (zustand == 1) {
    // An empty line inside a comment yields no section, yet still returns 1, because nothing was
    // found.
    b = BisKommentarEnde(zeile, 0, gefunden);
    Lexerhilfe::Abschnitt(ziel, 0, b, CodeArt::Kommentar);
    if (!gefunden)
      return 1;
  }
  while (b < n) {
    const char16_t ch = zeile[b];
    // At the last unit the lookahead is a NUL, which matches neither a comment mark nor a digit,
    // so no branch reads past the line.
    const char16_t c = b + 1 < n ? zeile[b + 1] : u'\0';
    if (Lexerhilfe::IstLeerraum(ch)) {
      ++b;
    } else if (ch == u'/' && c == u'/') {
      Lexerhilfe::Abschnitt(ziel, b, n, CodeArt::Kommentar);
      return 0;
    } else if (ch == u'/' && c == u'*') {
      const std::size_t e = BisKommentarEnde(zeile, b + 2, gefunden);
      Lexerhilfe::Abschnitt(ziel, b, e, CodeArt::Kommentar);
      if (!gefunden)
        return 1;
      b = e;
    } else if (ch == u'"') {
      const std::size_t e = BisZeichenkettenEnde(zeile, b + 1);
      // k only peeks past blanks. For "a" followed by a blank and a colon, e is 3 and k is 4, so
      // the text becomes a key, while scanning resumes at 3 and the colon gets its own operator
      // section.
      std::size_t k = e;
      while (k < n && Lexerhilfe::IstLeerraum(zeile[k]))
        ++k;
      Lexerhilfe::Abschnitt(ziel, b, e, k < n && zeile[k] == u':' ? CodeArt::Typ : CodeArt::Zeichenkette);
      b = e;
    } else if ((ch == u'-' && Lexerhilfe::IstAsciiZiffer(c)) || Lexerhilfe::IstAsciiZiffer(ch)) {
      const std::size_t e = Zahl(zeile, b);
      Lexerhilfe::Abschnitt(ziel, b, e, CodeArt::Zahl);
      b = e;
    } else if (Lexerhilfe::IstBuchstabe(ch)) {
      std::size_t e = b + 1;
      while (e < n && Lexerhilfe::IstBuchstabe(zeile[e]))
        ++e;
      const std::u16string_view wort = zeile.substr(b, e - b);
      const bool literal = wort == u"true" || wort == u"false" || wort == u"null";
      Lexerhilfe::Abschnitt(ziel, b, e, literal ? CodeArt::Schluesselwort : CodeArt::Bezeichner);
      b = e;
    } else {
      Lexerhilfe::Abschnitt(ziel, b, b + 1, CodeArt::Operator);
      ++b;
    }
  }
  return 0;
}

void JsonSprache::Vorschlaege(const CodeDokument& dokument, std::int32_t stelle,
                              std::vector<CodeVorschlag>& ziel) {
  Vorschlagshilfe::AusListe(Literale, CodeVorschlagArt::Schluesselwort, ziel);
  static const Vorschlagshilfe::Wortzeichen wortzeichen = [](char16_t z) {
    return Lexerhilfe::IstBuchstabe(z) || Lexerhilfe::IstZiffer(z) || z == u'_';
  };
  Vorschlagshilfe::Dokumentwoerter(&dokument, stelle, &wortzeichen, &ziel, &LiteralMenge(), 3);
}

}  // namespace velmor::ui
