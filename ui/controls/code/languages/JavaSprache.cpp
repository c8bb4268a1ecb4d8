/*
 * Cuts Java lines into typed sections in a single pass from left to right. Zerlege first finishes
 * a comment or text block left open by the line before, then classifies the rest, and returns what
 * is open at the end as the state for the next line. The word sets are built once and shared by
 * all calls.
 */
#include "ui/controls/code/languages/JavaSprache.h"

namespace velmor::ui {

const Wortmenge& JavaSprache::Schluesselwoerter() {
  static const Wortmenge menge = Lexerhilfe::Menge(kSchluesselwoerter);
  return menge;
}

const Wortmenge& JavaSprache::Typen() {
  static const Wortmenge menge = Lexerhilfe::Menge(kTypen);
  return menge;
}

const std::shared_ptr<JavaSprache>& JavaSprache::Instanz() {
  static const std::shared_ptr<JavaSprache> instanz = [] {
    Schluesselwoerter();
    Typen();
    return std::make_shared<JavaSprache>();
  }();
  return instanz;
}

// An escape skips two characters, so in a\"""" the quote at 2 doesn't count, the three from 3 on
// close the block, and the result is 6. Near the end substr just returns fewer characters, which
// can't match.
std::size_t JavaSprache::TextblockEnde(std::u16string_view zeile, std::size_t start,
                                       bool& gefunden) noexcept {
  gefunden = false;
  std::size_t i = start;
  while (i < zeile.size()) {
    if (zeile[i] == u'\\' && i + 1 < zeile.size()) {
      i += 2;
    } else if (zeile.substr(i, 3) == u"\"\"\"") {
      gefunden = true;
      return i + 3;
    } else {
      ++i;
    }
  }
  return zeile.size();
}

std::int32_t JavaSprache::Zerlege(std::u16string_view zeile, std::int32_t zustand,
                                  std::vector<CodeAbschnitt>& ziel) {
  const std::size_t n = zeile.size();
  std::size_t a = 0;
  bool gefunden = false;
  // If the end isn't on this line, the whole line is one section and the same state goes on.
  // Values other than 1 and 2 are read as nothing open.
  if (zustand == 1 || zustand == 2) {
    a = zustand == 1 ? Lexerhilfe::BisEnde(zeile, 0, u"*/", gefunden) : TextblockEnde(zeile, 0, gefunden);
    Lexerhilfe::Abschnitt(ziel, 0, a, zustand == 1 ? CodeArt::Kommentar : CodeArt::Zeichenkette);
    if (!gefunden)
      return zustand;
  }
  const Wortmenge& schluessel = Schluesselwoerter();
  const Wortmenge& typen = Typen();
  auto zeichen = [&](std::size_t i) { return i < n ? zeile[i] : u'\0'; };
  while (a < n) {
    const char16_t ch = zeile[a];
    const char16_t c = zeichen(a + 1);
    if (Lexerhilfe::IstLeerraum(ch)) {
      ++a;
    } else if (ch == u'/' && c == u'/') {
      Lexerhilfe::Abschnitt(ziel, a, n, CodeArt::Kommentar);
      return 0;
    } else if (ch == u'/' && c == u'*') {
      const std::size_t e = Lexerhilfe::BisEnde(zeile, a + 2, u"*/", gefunden);
      Lexerhilfe::Abschnitt(ziel, a, e, CodeArt::Kommentar);
      if (!gefunden)
        return 1;
      a = e;
    } else if (ch == u'"' && c == u'"' && zeichen(a + 2) == u'"') {
      const std::size_t e = TextblockEnde(zeile, a + 3, gefunden);
      Lexerhilfe::Abschnitt(ziel, a, e, CodeArt::Zeichenkette);
      if (!gefunden)
        return 2;
      a = e;
    } else if (ch == u'"' || ch == u'\'') {
      const std::size_t e = Lexerhilfe::StringEnde(zeile, a + 1, ch);
      Lexerhilfe::Abschnitt(ziel, a, e, CodeArt::Zeichenkette);
      a = e;
    } else if (ch == u'@' && (Lexerhilfe::IstBuchstabe(c) || c == u'_')) {
      const std::size_t e = Lexerhilfe::WortEnde(zeile, a + 1, u".");
      Lexerhilfe::Abschnitt(ziel, a, e, CodeArt::Typ);
      a = e;
    } else if ((ch == u'.' && Lexerhilfe::IstAsciiZiffer(c)) || Lexerhilfe::IstAsciiZiffer(ch)) {
      const std::size_t e = Lexerhilfe::Zahl(zeile, a, kZahlSuffixe);
      Lexerhilfe::Abschnitt(ziel, a, e, CodeArt::Zahl);
      a = e;
    } else if (Lexerhilfe::IstBuchstabe(ch) || ch == u'$' || ch == u'_') {
      const std::size_t e = Lexerhilfe::WortEnde(zeile, a, u"$");
      const std::u16string_view wort = zeile.substr(a, e - a);
      CodeArt art = CodeArt::Bezeichner;
      // Keywords win over the parenthesis test, so while ( stays a keyword and only other names
      // become functions.
      if (schluessel.contains(wort))
        art = CodeArt::Schluesselwort;
      else if (typen.contains(wort))
        art = CodeArt::Typ;
      else if (Lexerhilfe::VorKlammer(zeile, e))
        art = CodeArt::Funktion;
      Lexerhilfe::Abschnitt(ziel, a, e, art);
      a = e;
    } else if (kOperatoren.find(ch) != std::u16string_view::npos) {
      std::size_t e = a + 1;
      while (e < n && zeile[e] != u'/' && kOperatoren.find(zeile[e]) != std::u16string_view::npos)
        ++e;
      Lexerhilfe::Abschnitt(ziel, a, e, CodeArt::Operator);
      a = e;
    } else {
      // Brackets and other characters get no section, but must be stepped over for the loop to
      // end.
      ++a;
    }
  }
  return 0;
}

}  // namespace velmor::ui
