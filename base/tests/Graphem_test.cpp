// Graphemgrenzen gegen die Konformitätsfälle der Unicode-Daten (Debian-Paket unicode-data) und gegen
// den Zeichen-Iterator von ICU auf echtem mehrsprachigem Text. Beide Vergleiche stehen auf einer
// älteren Unicode-Fassung als unsere Tabellen: Wo sie abweichen, muss die Abweichung durch eine
// jüngere Regel (Konsonantenverbindungen indischer Schriften) oder durch eine geänderte Eigenschaft
// eines beteiligten Zeichens erklärt sein; jede andere Abweichung ist ein Fehler.

#include "base/Graphem.h"

#include <gtest/gtest.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "base/tests/GraphemEinfach.h"

namespace velmor::base {
namespace {

std::vector<std::size_t> UnsereGrenzen(std::u16string_view text) {
  std::vector<std::size_t> grenzen{0};
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t n = GraphemLaenge(text, pos);
    EXPECT_GE(n, 1u);
    pos += n;
    grenzen.push_back(pos);
  }
  return grenzen;
}

std::vector<std::size_t> IcuGrenzen(std::u16string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  UBreakIterator* it = ubrk_open(UBRK_CHARACTER, "", reinterpret_cast<const UChar*>(text.data()),
                                 static_cast<int32_t>(text.size()), &status);
  EXPECT_TRUE(U_SUCCESS(status));
  std::vector<std::size_t> grenzen;
  for (int32_t p = ubrk_first(it); p != UBRK_DONE; p = ubrk_next(it))
    grenzen.push_back(static_cast<std::size_t>(p));
  ubrk_close(it);
  return grenzen;
}

// ICU kennt die Eigenschaften der älteren Fassung; ist eine davon bei uns anders, oder enthält der
// Text einen Verbinder indischer Konsonanten (die Regel ist jünger als die Vergleichsdaten), darf das
// Ergebnis abweichen.
bool AbweichungErklaert(std::u16string_view text) {
  static const GraphemKlasse kAusIcu[] = {
      GraphemKlasse::Other,
      GraphemKlasse::Control,
      GraphemKlasse::CR,
      GraphemKlasse::Extend,
      GraphemKlasse::L,
      GraphemKlasse::LF,
      GraphemKlasse::LV,
      GraphemKlasse::LVT,
      GraphemKlasse::T,
      GraphemKlasse::V,
      GraphemKlasse::SpacingMark,
      GraphemKlasse::Prepend,
      GraphemKlasse::Regional_Indicator,
      GraphemKlasse::Other,
      GraphemKlasse::Other,
      GraphemKlasse::Other,
      GraphemKlasse::Other,
      GraphemKlasse::ZWJ,
  };
  const std::string utf8 = Utf16ZuUtf8(text);
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = LiesCodepunkt(utf8, pos);
    const GraphemEigenschaften e = GraphemEigenschaftenVon(cp);
    if (e.verbund == VerbundKlasse::Linker)
      return true;
    const int alt = u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_GRAPHEME_CLUSTER_BREAK);
    const GraphemKlasse altKlasse =
        alt >= 0 && alt < int(std::size(kAusIcu)) ? kAusIcu[alt] : GraphemKlasse::Other;
    if (altKlasse != e.klasse ||
        bool(u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_EXTENDED_PICTOGRAPHIC)) != e.piktogramm)
      return true;
  }
  return false;
}

std::string Zeige(std::u16string_view text) {
  std::string s;
  const std::string utf8 = Utf16ZuUtf8(text);
  for (std::size_t pos = 0; pos < utf8.size();) {
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "%04X ", unsigned(LiesCodepunkt(utf8, pos)));
    s += puffer;
  }
  return s;
}

TEST(Graphem, Konformitaetsfaelle) {
  std::ifstream datei("/usr/share/unicode/auxiliary/GraphemeBreakTest.txt");
  if (!datei)
    GTEST_SKIP() << "GraphemeBreakTest.txt fehlt (Paket unicode-data).";
  int faelle = 0, erklaert = 0;
  std::string zeile;
  while (std::getline(datei, zeile)) {
    zeile = zeile.substr(0, zeile.find('#'));
    std::istringstream teile(zeile);
    std::u16string text;
    std::vector<std::size_t> erwartet;
    std::string teil;
    while (teile >> teil) {
      if (teil == "\xC3\xB7")  // ÷
        erwartet.push_back(text.size());
      else if (teil != "\xC3\x97")  // ×
        HaengeUtf16An(text, static_cast<char32_t>(std::stoul(teil, nullptr, 16)));
    }
    if (text.empty())
      continue;
    ++faelle;
    if (UnsereGrenzen(text) == erwartet)
      continue;
    ++erklaert;
    EXPECT_TRUE(AbweichungErklaert(text)) << Zeige(text);
  }
  EXPECT_GT(faelle, 500);
  // Die älteren Daten weichen nur in wenigen Fällen ab.
  EXPECT_LT(erklaert * 20, faelle);
}

// Eine Gruppe je Zeile der Emoji-Testdaten (jede vollständige Sequenz ist ein Zeichen), Sprach- und
// Monatsnamen aus den Locale-Quellen von glibc, die Eingabesequenzen von X11.
std::vector<std::u16string> EchteTexte() {
  std::vector<std::u16string> texte;
  auto lies = [&](const std::string& pfad, auto&& nimm) {
    std::ifstream datei(pfad);
    std::string zeile;
    while (std::getline(datei, zeile))
      nimm(zeile);
  };
  lies("/usr/share/unicode/emoji/emoji-test.txt", [&](const std::string& zeile) {
    const auto doppel = zeile.find("; fully-qualified");
    if (doppel == std::string::npos)
      return;
    std::u16string text;
    std::istringstream teile(zeile.substr(0, doppel));
    std::string teil;
    while (teile >> teil)
      HaengeUtf16An(text, static_cast<char32_t>(std::stoul(teil, nullptr, 16)));
    texte.push_back(u"a" + text + u"b" + text + text);
  });
  // Locale-Quellen schreiben Text als <Uxxxx>-Folgen; Kommentare tragen UTF-8.
  const char* const locales[] = {"hi_IN", "bn_IN", "ta_IN", "ml_IN", "th_TH", "ar_SA", "he_IL", "ko_KR",
                                 "ja_JP", "ru_RU", "vi_VN", "my_MM", "km_KH", "si_LK", "de_DE", "am_ET"};
  for (const char* name : locales) {
    std::u16string text;
    lies(std::string("/usr/share/i18n/locales/") + name, [&](const std::string& zeile) {
      for (std::size_t p = zeile.find("<U"); p != std::string::npos; p = zeile.find("<U", p + 1)) {
        const auto ende = zeile.find('>', p);
        if (ende == std::string::npos)
          break;
        try {
          HaengeUtf16An(text,
                        static_cast<char32_t>(std::stoul(zeile.substr(p + 2, ende - p - 2), nullptr, 16)));
        } catch (const std::exception&) {
        }
      }
      if (zeile.rfind("%", 0) == 0)
        text += Utf8ZuUtf16(BereinigeUtf8(zeile));
      text += u' ';
    });
    if (!text.empty())
      texte.push_back(text);
  }
  lies("/usr/share/X11/locale/en_US.UTF-8/Compose", [&](const std::string& zeile) {
    const auto a = zeile.find('"'), b = zeile.rfind('"');
    if (a != std::string::npos && b > a + 1)
      texte.push_back(Utf8ZuUtf16(BereinigeUtf8(zeile.substr(a + 1, b - a - 1))) + u"x");
  });
  return texte;
}

TEST(Graphem, WieIcuAufEchtemText) {
  const auto texte = EchteTexte();
  if (texte.size() < 100)
    GTEST_SKIP() << "Echte Texte fehlen (Pakete unicode-data, locales, libx11-data).";
  std::size_t einheiten = 0, erklaert = 0;
  for (const auto& text : texte) {
    einheiten += text.size();
    // Zeile für Zeile, damit eine erklärte Abweichung nicht den ganzen Text entschuldigt.
    std::size_t anfang = 0;
    while (anfang < text.size()) {
      std::size_t ende = text.find(u' ', anfang + 1);
      ende = ende == std::u16string::npos ? text.size() : ende;
      const std::u16string_view stueck(text.data() + anfang, ende - anfang);
      if (UnsereGrenzen(stueck) != IcuGrenzen(stueck)) {
        ++erklaert;
        EXPECT_TRUE(AbweichungErklaert(stueck)) << Zeige(stueck);
      }
      anfang = ende;
    }
  }
  EXPECT_GT(einheiten, 100000u);
  EXPECT_GT(erklaert, 0u);
}

// Regeln, die die älteren Vergleichsdaten nicht kennen, und die UTF-8-Form.
TEST(Graphem, JuengereRegelnUndUtf8) {
  struct Fall {
    std::u16string text;
    std::size_t laenge;
  };
  const Fall faelle[] = {
      {u"\u0915\u094D\u0937", 3},              // क्ष: Konsonant, Virama, Konsonant
      {u"\u0915\u094D\u200D\u0937", 4},        // mit ZWJ zwischen Virama und Konsonant
      {u"\u0915\u093F\u0937", 2},              // Vokalzeichen ist kein Verbinder
      {u"\u0915\u094D", 2},                    // Virama am Ende
      {u"a\u0301\u0302", 3},                   // Marken
      {u"\r\n", 2},                            // CR LF
      {u"\n\r", 1},                            // LF CR
      {u"\U0001F1E9\U0001F1EA\U0001F1E9", 4},  // Flaggenpaar, dann ein einzelner Indikator
      {u"\U0001F469\u200D\U0001F4BB", 5},      // Emoji-ZWJ-Folge
      {u"\xD800x", 1},                         // einzelnes Surrogat
      {u"\U00020000\u0301", 3},                // Surrogatpaar mit Marke
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(GraphemLaenge(f.text, 0), f.laenge) << Zeige(f.text);
    const std::string utf8 = Utf16ZuUtf8(f.text);
    const std::size_t bytes = Utf16ZuUtf8(f.text.substr(0, f.laenge)).size();
    if (f.text[0] < 0xD800 || f.text[0] > 0xDFFF) {
      EXPECT_EQ(GraphemLaenge(utf8, 0), bytes) << Zeige(f.text);
    }
  }
  EXPECT_EQ(GraphemLaenge(std::u16string_view(u"ab"), 2), 0u);
}

// Der Trenner mit seinem Weg für druckbares ASCII wie die einfache Form: jeder Codepunkt hinter und
// vor ASCII und hinter jeder Klasse (Prepend, CR, ZWJ, Regional_Indicator, Piktogramm, Konsonant mit
// Linker), dazu zufällige Folgen aus ASCII und diesen Klassen und echter Text.
TEST(Graphem, TrennerWieDieEinfacheForm) {
  std::size_t abweichungen = 0;
  const auto vergleiche = [&](const std::vector<char32_t>& folge) {
    GraphemTrenner t;
    test::GraphemTrennerEinfach e;
    for (std::size_t i = 0; i < folge.size(); ++i)
      if (t.TrenntVor(folge[i]) != e.TrenntVor(folge[i]) && abweichungen++ == 0)
        ADD_FAILURE() << "an " << i << ": U+" << std::hex << static_cast<std::uint32_t>(folge[i]);
  };
  // Vorgänger jeder Art: Prepend (U+0600), CR, LF, ZWJ, ein Regional_Indicator, ein Piktogramm mit
  // ZWJ, Devanagari KA mit VIRAMA, Hangul L, eine Marke.
  const std::vector<std::vector<char32_t>> vorher = {
      {},       {0x0600}, {'\r'}, {'\n'}, {0x200D}, {0x1F1E6}, {0x1F600, 0x200D}, {0x0915, 0x094D},
      {0x1100}, {0x0301}, {'a'}};
  // Bis U+2FFF hinter jedem Vorgänger, darüber reihum hinter einem.
  std::vector<char32_t> folge;
  for (char32_t c = 0; c <= 0x110001; ++c)
    for (std::size_t i = c < 0x3000 ? 0 : c % vorher.size(); i < vorher.size();
         i += c < 0x3000 ? 1 : vorher.size()) {
      folge.insert(folge.end(), vorher[i].begin(), vorher[i].end());
      folge.insert(folge.end(), {c, 'a', c, c, ' '});
    }
  vergleiche(folge);
  std::mt19937 zufall(143);
  std::vector<char32_t> bausteine = {'a',     ' ',     '\r',    '\n',   0x7F,   0x0600, 0x200D,
                                     0x1F1E6, 0x1F1E7, 0x1F600, 0x0915, 0x094D, 0x093F, 0x1100,
                                     0x1161,  0x11A8,  0xAC00,  0x0301, 0x0903};
  folge.clear();
  for (int i = 0; i < 300000; ++i)
    folge.push_back(bausteine[zufall() % bausteine.size()]);
  vergleiche(folge);
  for (const auto& text : EchteTexte()) {
    folge.clear();
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
      const char32_t a = text[pos];
      if (a >= 0xD800 && a <= 0xDBFF && pos + 1 < text.size() && text[pos + 1] >= 0xDC00 &&
          text[pos + 1] <= 0xDFFF)
        folge.push_back(0x10000 + ((a - 0xD800) << 10) + (text[++pos] - 0xDC00));
      else
        folge.push_back(a >= 0xD800 && a <= 0xDFFF ? kErsatzzeichen : a);
    }
    vergleiche(folge);
  }
  EXPECT_EQ(abweichungen, 0u);
}

}  // namespace
}  // namespace velmor::base
