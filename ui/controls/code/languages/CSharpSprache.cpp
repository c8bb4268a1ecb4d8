/*
 * Colours C# line by line and offers completion words. Zerlege first finishes what the previous
 * line left open, then cuts the rest into sections and returns the state that the caller must pass
 * in with the following line. The helpers ending in Ende return the position behind the closing
 * mark, and those with gefunden report whether it was on this line; if not, the state stays open.
 * The keyword and type lists serve both halves: as sets for colouring, and as suggestions that the
 * document words must not repeat.
 */
#include "ui/controls/code/languages/CSharpSprache.h"

#include <algorithm>
#include <utility>

#include "base/Utf.h"

namespace velmor::ui {

const std::shared_ptr<CSharpSprache>& CSharpSprache::Instanz() {
  static const std::shared_ptr<CSharpSprache> instanz = [] {
    // Builds both word sets before the instance exists, so the first Zerlege need not build them.
    // Function-local statics are destroyed in reverse order of completion, so the sets also
    // outlive this static pointer.
    Schluesselwoerter();
    Typen();
    return std::make_shared<CSharpSprache>();
  }();
  return instanz;
}

const Wortmenge& CSharpSprache::Schluesselwoerter() {
  static const Wortmenge menge = Menge(kSchluesselwoerter);
  return menge;
}

const Wortmenge& CSharpSprache::Typen() {
  static const Wortmenge menge = Menge(kTypen);
  return menge;
}

const std::set<std::string>& CSharpSprache::Fest() {
  static const std::set<std::string> fest = [] {
    std::set<std::string> m;
    for (const Wortmenge* w : {&Schluesselwoerter(), &Typen()})
      for (const std::u16string& wort : *w)
        m.insert(base::Utf16ZuUtf8(wort));
    return m;
  }();
  return fest;
}

std::size_t CSharpSprache::BisBlockEnde(std::u16string_view zeile, std::size_t start, bool& gefunden) {
  return Lexerhilfe::BisEnde(zeile, start, u"*/", gefunden);
}

std::size_t CSharpSprache::WoertlichEnde(std::u16string_view zeile, std::size_t start,
                                         bool& gefunden) noexcept {
  gefunden = false;
  std::size_t i = start;
  while (i < zeile.size()) {
    if (zeile[i] == u'"') {
      // In a""b" the pair at 1 is skipped as content and the quote at 4 closes, giving 5. A lone
      // quote at the end of the line closes too, since no partner can follow on the next line.
      if (i + 1 < zeile.size() && zeile[i + 1] == u'"') {
        i += 2;
        continue;
      }
      gefunden = true;
      return i + 1;
    }
    ++i;
  }
  return zeile.size();
}

std::size_t CSharpSprache::RohEnde(std::u16string_view zeile, std::size_t start, std::int64_t n,
                                   bool& gefunden) noexcept {
  gefunden = false;
  std::size_t i = start;
  while (i < zeile.size()) {
    if (zeile[i] != u'"') {
      ++i;
      continue;
    }
    const std::size_t folge = i;
    while (i < zeile.size() && zeile[i] == u'"')
      ++i;
    // The run is counted whole before it is compared. With n = 3, in ""x"""" the first two quotes
    // are content, and the run of four closes and returns 7, behind its last quote.
    if (static_cast<std::int64_t>(i - folge) >= n) {
      gefunden = true;
      return i;
    }
  }
  return zeile.size();
}

std::size_t CSharpSprache::Zahl(std::u16string_view zeile, std::size_t start) noexcept {
  const std::size_t n = zeile.size();
  std::size_t i = start;
  // Moves i over the characters that pass the test; it may take none, which is how .5 gets past
  // the integer part.
  auto nimm = [&](auto pruefe) {
    while (i < n && pruefe(zeile[i]))
      ++i;
  };
  const auto zifferOderStrich = [](char16_t c) { return Lexerhilfe::IstAsciiZiffer(c) || c == u'_'; };
  if (i + 1 < n && zeile[i] == u'0' &&
      (zeile[i + 1] == u'x' || zeile[i + 1] == u'X' || zeile[i + 1] == u'b' || zeile[i + 1] == u'B')) {
    i += 2;
    nimm([](char16_t c) { return Lexerhilfe::IstHexZiffer(c) || c == u'_'; });
  } else {
    nimm(zifferOderStrich);
    // The point belongs to the number only if a digit follows: 1.5e-3f is taken whole, while
    // 1.ToString() stops after the 1 and 1..5 leaves the two points to the operators.
    if (i + 1 < n && zeile[i] == u'.' && Lexerhilfe::IstAsciiZiffer(zeile[i + 1])) {
      ++i;
      nimm(zifferOderStrich);
    }
    if (i < n && (zeile[i] == u'e' || zeile[i] == u'E')) {
      ++i;
      if (i < n && (zeile[i] == u'+' || zeile[i] == u'-'))
        ++i;
      nimm([](char16_t c) { return Lexerhilfe::IstAsciiZiffer(c); });
    }
  }
  nimm([](char16_t c) { return kZahlSuffixe.find(c) != std::u16string_view::npos; });
  return i;
}

bool CSharpSprache::ErstesZeichen(std::u16string_view zeile, std::size_t stelle) noexcept {
  for (std::size_t i = 0; i < stelle && i < zeile.size(); ++i)
    if (!Lexerhilfe::IstLeerraum(zeile[i]))
      return false;
  return true;
}

std::int32_t CSharpSprache::Zerlege(std::u16string_view zeile, std::int32_t zustand,
                                    std::vector<CodeAbschnitt>& ziel) {
  const std::size_t n = zeile.size();
  std::size_t h = 0;
  bool gefunden = false;
  // The low byte selects the kind. Kind 3 keeps its quote count above it: three quotes give 3 *
  // 256 + 3 = 771, and 771 >> 8 is 3 again. After a close the scan goes on at h, behind the
  // closing mark.
  switch (zustand & 0xFF) {
    case 1:
      h = BisBlockEnde(zeile, 0, gefunden);
      Lexerhilfe::Abschnitt(ziel, 0, h, CodeArt::Kommentar);
      if (!gefunden)
        return 1;
      break;
    case 2:
      h = WoertlichEnde(zeile, 0, gefunden);
      Lexerhilfe::Abschnitt(ziel, 0, h, CodeArt::Zeichenkette);
      if (!gefunden)
        return 2;
      break;
    case 3:
      h = RohEnde(zeile, 0, static_cast<std::int64_t>(zustand >> 8), gefunden);
      Lexerhilfe::Abschnitt(ziel, 0, h, CodeArt::Zeichenkette);
      // The state goes back unchanged, so the quote count survives any number of lines, empty ones
      // included.
      if (!gefunden)
        return zustand;
      break;
    default:
      break;
  }
  const Wortmenge& schluessel = Schluesselwoerter();
  const Wortmenge& typen = Typen();
  // Gives a zero character past the end, so the branches can look one or two characters ahead
  // without a bounds check.
  auto zeichen = [&](std::size_t i) { return i < n ? zeile[i] : u'\0'; };
  // The order of the branches decides: comments come before operators because / is also an
  // operator, and three quotes come before one, which would otherwise read the first two as an
  // empty string. Each branch moves h forward or returns, so the loop ends.
  while (h < n) {
    const char16_t ch = zeile[h];
    const char16_t c = zeichen(h + 1);
    if (Lexerhilfe::IstLeerraum(ch)) {
      ++h;
    } else if (ch == u'#' && ErstesZeichen(zeile, h)) {
      Lexerhilfe::Abschnitt(ziel, h, n, CodeArt::Schluesselwort);
      return 0;
    } else if (ch == u'/' && c == u'/') {
      Lexerhilfe::Abschnitt(ziel, h, n, CodeArt::Kommentar);
      return 0;
    } else if (ch == u'/' && c == u'*') {
      const std::size_t e = BisBlockEnde(zeile, h + 2, gefunden);
      Lexerhilfe::Abschnitt(ziel, h, e, CodeArt::Kommentar);
      if (!gefunden)
        return 1;
      h = e;
    } else if (ch == u'"' && c == u'"' && zeichen(h + 2) == u'"') {
      std::size_t folge = h;
      while (folge < n && zeile[folge] == u'"')
        ++folge;
      // Capped so that the state below still fits in 32 bits. Four quotes return 4 * 256 + 3 =
      // 1027, and the following lines then need a run of at least four to close.
      const std::int32_t anzahl =
          static_cast<std::int32_t>(std::min<std::size_t>(folge - h, kMaxRohAnfuehrer));
      const std::size_t e = RohEnde(zeile, folge, anzahl, gefunden);
      Lexerhilfe::Abschnitt(ziel, h, e, CodeArt::Zeichenkette);
      if (!gefunden)
        return anzahl * 256 + 3;
      h = e;
    } else if ((ch == u'@' && c == u'"') ||
               (((ch == u'$' && c == u'@') || (ch == u'@' && c == u'$')) && zeichen(h + 2) == u'"')) {
      // Starts behind the opening quote, after two characters for @" and three for $@" or @$".
      // Starting on the quote itself would take it for the closing one.
      const std::size_t e = WoertlichEnde(zeile, c == u'"' ? h + 2 : h + 3, gefunden);
      Lexerhilfe::Abschnitt(ziel, h, e, CodeArt::Zeichenkette);
      if (!gefunden)
        return 2;
      h = e;
    } else if (ch == u'"' || (ch == u'$' && c == u'"')) {
      // Ordinary strings and character literals set no state, so one left open does not colour the
      // next line.
      const std::size_t e = StringEnde(zeile, ch == u'"' ? h + 1 : h + 2);
      Lexerhilfe::Abschnitt(ziel, h, e, CodeArt::Zeichenkette);
      h = e;
    } else if (ch == u'\'') {
      const std::size_t e = ZeichenEnde(zeile, h + 1);
      Lexerhilfe::Abschnitt(ziel, h, e, CodeArt::Zeichenkette);
      h = e;
    } else if ((ch == u'.' && Lexerhilfe::IstAsciiZiffer(c)) || Lexerhilfe::IstAsciiZiffer(ch)) {
      const std::size_t e = Zahl(zeile, h);
      Lexerhilfe::Abschnitt(ziel, h, e, CodeArt::Zahl);
      h = e;
    } else if (Lexerhilfe::IstBuchstabe(ch) || ch == u'_') {
      const std::size_t e = Lexerhilfe::WortEnde(zeile, h, {});
      const std::u16string_view wort = zeile.substr(h, e - h);
      CodeArt art = CodeArt::Bezeichner;
      // The sets are asked before the bracket test, so if ( stays a keyword and does not become a
      // function. Context plays no part: a word such as value is a keyword wherever it stands.
      if (schluessel.contains(wort))
        art = CodeArt::Schluesselwort;
      else if (typen.contains(wort))
        art = CodeArt::Typ;
      else if (Lexerhilfe::VorKlammer(zeile, e))
        art = CodeArt::Funktion;
      Lexerhilfe::Abschnitt(ziel, h, e, art);
      h = e;
    } else if (kOperatoren.find(ch) != std::u16string_view::npos) {
      std::size_t e = h + 1;
      while (e < n && kOperatoren.find(zeile[e]) != std::u16string_view::npos &&
             !(zeile[e] == u'/' && (zeichen(e + 1) == u'/' || zeichen(e + 1) == u'*')))
        ++e;
      Lexerhilfe::Abschnitt(ziel, h, e, CodeArt::Operator);
      h = e;
    } else {
      // Brackets and other characters no branch knows get no section.
      ++h;
    }
  }
  return 0;
}

void CSharpSprache::Vorschlaege(const CodeDokument& dokument, std::int32_t stelle,
                                std::vector<CodeVorschlag>& ziel) {
  if (fest_.empty()) {
    std::vector<CodeVorschlag> liste;
    for (const auto& [woerter, art] : {std::pair{kSchluesselwoerter, CodeVorschlagArt::Schluesselwort},
                                       std::pair{kTypen, CodeVorschlagArt::Typ}})
      for (std::size_t i = 0; i <= woerter.size();) {
        const std::size_t leer = std::min(woerter.find(u' ', i), woerter.size());
        if (leer > i)
          liste.emplace_back(base::Utf16ZuUtf8(woerter.substr(i, leer - i)), art);
        i = leer + 1;
      }
    std::stable_sort(liste.begin(), liste.end(),
                     [](const CodeVorschlag& a, const CodeVorschlag& b) { return a.Text < b.Text; });
    fest_ = std::move(liste);
  }
  // Appends without clearing ziel, so entries already there stay in front.
  ziel.insert(ziel.end(), fest_.begin(), fest_.end());
  // Static because its address is passed on, and so it is built only once.
  static const Vorschlagshilfe::Wortzeichen wortzeichen = [](char16_t z) {
    return Lexerhilfe::IstBuchstabe(z) || Lexerhilfe::IstZiffer(z) || z == u'_';
  };
  Vorschlagshilfe::Dokumentwoerter(&dokument, stelle, &wortzeichen, &ziel, &Fest(), 3);
}

}  // namespace velmor::ui
