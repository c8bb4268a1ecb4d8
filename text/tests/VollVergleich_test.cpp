// Vergleicht das Formen mit allen Merkmalen, die hb-shape von sich aus anwendet, auf arabischen,
// urdu-, Devanagari- und bengalischen Schriften aus Debian-Paketen: je Schrift der Anteil der
// Wörter, deren Glyphen, Cluster und Lagen ganz mit hb-shape übereinstimmen, und der Anteil mit
// gleichen Glyphen. Indische Silben tragen gewollt alle den Cluster ihres ersten Codepunkts
// (hb-shape teilt sie in Grapheme), dort zählen für "ganz" nur Glyphen und Lagen. Die Schwellen
// liegen knapp unter dem gemessenen Stand.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/tests/Schriftbau.h"
#include "text/TextShaper.h"
#include "text/tests/HbVergleich.h"

namespace velmor::text {
namespace {

struct Fall {
  const char* schrift;
  const char* texte;  // "arabisch", "vokalisiert", "urdu", "devanagari", "bengali"
  double ganz;
  double glyphen;
};

// Arabische Wörter mit Vokalzeichen: hinter jedem Buchstaben mit halber Wahrscheinlichkeit eins
// der Harakat, manchmal zwei (Schadda und Vokal), so dass Marken auf Ligaturen (LAM-ALEF) und
// gestapelte Marken vorkommen.
std::vector<std::string> Vokalisiert(const std::vector<std::string>& woerter) {
  std::mt19937 zufall(78);
  static const char32_t kVokale[] = {0x064E, 0x064F, 0x0650, 0x0652, 0x064B, 0x064D};
  std::vector<std::string> aus;
  for (const std::string& w : woerter) {
    std::string z;
    for (std::int32_t cp : test::Codepunkte(w)) {
      base::HaengeUtf8An(z, static_cast<char32_t>(cp));
      if (cp < 0x0621 || cp > 0x064A || zufall() % 2)
        continue;
      if (zufall() % 4 == 0)
        base::HaengeUtf8An(z, U'\u0651');
      base::HaengeUtf8An(z, kVokale[zufall() % 6]);
    }
    aus.push_back(z);
  }
  return aus;
}

// Urdu: arabische Wörter, in denen die Buchstaben, die Urdu anders schreibt, durch ihre
// Urdu-Formen ersetzt sind (HEH GOAL, KEHEH, FARSI YEH, YEH BARREE am Wortende), dazu TTEH und
// DDAL an festen Stellen.
std::vector<std::string> Urdu(const std::vector<std::string>& woerter) {
  std::vector<std::string> aus;
  std::size_t n = 0;
  for (const std::string& w : woerter) {
    std::vector<std::int32_t> cps = test::Codepunkte(w);
    for (std::size_t i = 0; i < cps.size(); ++i) {
      std::int32_t& c = cps[i];
      if (c == 0x0647)
        c = 0x06C1;
      else if (c == 0x0643)
        c = 0x06A9;
      else if (c == 0x064A)
        c = i + 1 == cps.size() && n % 2 ? 0x06D2 : 0x06CC;
      else if (c == 0x062A && n % 3 == 0)
        c = 0x0679;
      else if (c == 0x062F && n % 3 == 1)
        c = 0x0688;
    }
    ++n;
    std::string z;
    for (std::int32_t c : cps)
      base::HaengeUtf8An(z, static_cast<char32_t>(c));
    aus.push_back(z);
  }
  return aus;
}

std::vector<std::string> Texte(const std::string& art) {
  const auto nurSchrift = [](std::vector<std::string> zeilen, std::int32_t von, std::int32_t bis) {
    std::vector<std::string> aus;
    for (std::string& z : zeilen) {
      bool gut = !z.empty();
      for (std::int32_t cp : test::Codepunkte(z))
        gut = gut && ((cp >= von && cp <= bis) || cp == 0x200C || cp == 0x200D);
      if (gut)
        aus.push_back(std::move(z));
    }
    return aus;
  };
  const auto woerter = [](const char* datei, int n) {
    return test::Wortzeilen(std::string("/usr/share/hunspell/") + datei + ".dic", n, 1);
  };
  if (art == "arabisch")
    return nurSchrift(woerter("ar", 1500), 0x0600, 0x06FF);
  if (art == "vokalisiert")
    return Vokalisiert(nurSchrift(woerter("ar", 1500), 0x0600, 0x06FF));
  if (art == "urdu")
    return Urdu(nurSchrift(woerter("ar", 1500), 0x0600, 0x06FF));
  if (art == "devanagari")
    return nurSchrift(woerter("hi_IN", 1500), 0x0900, 0x097F);
  if (art == "bengali")
    return nurSchrift(woerter("bn_IN", 1500), 0x0980, 0x09FF);
  return {};
}

class VollVergleich : public ::testing::TestWithParam<Fall> {};

TEST_P(VollVergleich, GleichtHbShape) {
  const Fall f = GetParam();
  const auto pfad = fonts::test::FindeSchrift(f.schrift);
  if (!pfad)
    GTEST_SKIP() << f.schrift << " fehlt (tools/einrichten.sh)";
  const std::vector<std::string> zeilen = Texte(f.texte);
  if (zeilen.empty())
    GTEST_SKIP() << "Texte " << f.texte << " fehlen (tools/einrichten.sh)";
  const std::string bytes = test::Lies(*pfad);
  const auto font = fonts::TrueTypeFont::Parse(
      fonts::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(font);
  const std::string art = f.texte;
  const bool indisch = art == "devanagari" || art == "bengali";
  const bool rtl = !indisch;
  const auto erwartet = test::HbShape(*pfad, zeilen, "", rtl);
  ASSERT_EQ(erwartet.size(), zeilen.size());
  int ganz = 0, gleicheGlyphen = 0, gezeigt = 0;
  const char* zeigen = std::getenv("VELMOR_VERGLEICH_ZEIGEN");
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const auto cps = test::Codepunkte(zeilen[i]);
    const auto ist = TextShaper::ShapeVisual(cps, font.get(), rtl ? 1 : 0, true);
    const auto& hb = erwartet[i];
    bool glyphenGleich = ist.size() == hb.size();
    bool lageGleich = glyphenGleich;
    for (std::size_t k = 0; glyphenGleich && k < ist.size(); ++k) {
      glyphenGleich = ist[k].Glyph == hb[k].Glyph && (indisch || ist[k].Cluster == hb[k].Cluster);
      lageGleich = lageGleich && ist[k].XAdvance == hb[k].XAdvance && ist[k].XOffset == hb[k].XOffset &&
                   ist[k].YOffset == hb[k].YOffset;
    }
    gleicheGlyphen += glyphenGleich;
    ganz += glyphenGleich && lageGleich;
    // VELMOR_VERGLEICH_ZEIGEN=1 zeigt die ersten 40 Abweichungen, =glyphen nur die der Glyphen.
    if (zeigen && !(glyphenGleich && lageGleich) && (!glyphenGleich || std::string(zeigen) != "glyphen") &&
        gezeigt++ < 40) {
      std::printf("%s Zeile %zu: %s\n", glyphenGleich ? "Lage" : "Glyphen", i, zeilen[i].c_str());
      for (std::size_t k = 0; k < std::max(ist.size(), hb.size()); ++k)
        std::printf("  %zu: ist %s  hb %s\n", k,
                    k < ist.size() ? ::testing::PrintToString(ist[k]).c_str() : "-",
                    k < hb.size() ? ::testing::PrintToString(hb[k]).c_str() : "-");
    }
  }
  const double n = static_cast<double>(zeilen.size());
  std::printf("%s %s: %zu Wörter, ganz gleich %.1f %%, Glyphen gleich %.1f %%\n", f.schrift, f.texte,
              zeilen.size(), 100 * ganz / n, 100 * gleicheGlyphen / n);
  RecordProperty("ganz", ganz);
  RecordProperty("glyphen", gleicheGlyphen);
  EXPECT_GE(ganz / n, f.ganz);
  EXPECT_GE(gleicheGlyphen / n, f.glyphen);
}

// Wörter je Schrift, Glyph für Glyph gegen hb-shape; gibt zurück, wie viele Schriften da waren.
struct Woerterfall {
  const char* schrift;
  std::vector<std::string> woerter;
};

int VergleicheGlyphen(std::span<const Woerterfall> faelle) {
  int gepruefte = 0;
  for (const Woerterfall& f : faelle) {
    const auto pfad = fonts::test::FindeSchrift(f.schrift);
    if (!pfad)
      continue;
    ++gepruefte;
    const std::string bytes = test::Lies(*pfad);
    const auto font = fonts::TrueTypeFont::Parse(
        fonts::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_TRUE(font) << f.schrift;
    if (!font)
      continue;
    const auto erwartet = test::HbShape(*pfad, f.woerter, "", false);
    EXPECT_EQ(erwartet.size(), f.woerter.size());
    if (erwartet.size() != f.woerter.size())
      continue;
    for (std::size_t i = 0; i < f.woerter.size(); ++i) {
      std::vector<int> ist, hb;
      for (const auto& g : TextShaper::ShapeVisual(test::Codepunkte(f.woerter[i]), font.get(), 0, true))
        ist.push_back(g.Glyph);
      for (const auto& g : erwartet[i])
        hb.push_back(g.Glyph);
      EXPECT_EQ(ist, hb) << f.schrift << ": " << f.woerter[i];
    }
  }
  return gepruefte;
}

// Konjunkte mit RA in Schriften, die die Unterform des RA als RA + VIRAMA ablegen (ältere Debian-
// Schriften): hb-shape bildet sie, ohne sichtbares Virama.
TEST(VollVergleich, RaKonjunkteAelterSchriften) {
  const std::vector<std::string> deva = {"प्र", "श्री", "क्र", "ट्रेन", "प्रकाश", "क्रम", "द्र", "र्क", "र्क्र"};
  const std::vector<std::string> beng = {"ন্দ্র", "প্র", "ক্র", "শ্রী", "র্ক", "চন্দ্র", "ব্রত"};
  const Woerterfall faelle[] = {{"Gargi.ttf", deva},
                                {"Samyak-Devanagari.ttf", deva},
                                {"Mukti.ttf", beng},
                                {"LikhanNormal.ttf", beng},
                                {"Ani.ttf", beng}};
  const int gepruefte = VergleicheGlyphen(faelle);
  if (gepruefte == 0)
    GTEST_SKIP() << "fonts-gargi, fonts-samyak-deva, fonts-beng-extra fehlen (tools/einrichten.sh)";
}

// Die Plätze in der Silbe an einzelnen Wörtern, Glyphen wie hb-shape: das Reph vor Bindu (Devanagari
// hinter Vokalzeichen, auch linken, mit denen es Ligaturen bildet; Bengalisch vor rechten
// Vokalzeichen und YA-Phala, hinter unteren), U- und UU-Zeichen vor dem YA-Phala, ein linkes
// Vokalzeichen hinter einem allein gebliebenen VIRAMA.
TEST(VollVergleich, PlaetzeInDerSilbe) {
  const std::vector<std::string> deva = {"अर्से", "तुर्की", "मूर्तियों", "इमर्जेंसी", "र्कं",
                                         "र्कु",  "र्क्",   "शख़्शियतें", "र्कॉं"};
  const std::vector<std::string> beng = {"র্কু", "র্কং", "র্কা", "র্ক্য", "র্ক্যু", "ন্যূনতা", "ধর্ম্য", "কাঙ্চি", "খিঁচো"};
  const Woerterfall faelle[] = {
      {"NotoSansDevanagari-Regular.ttf", deva}, {"Lohit-Devanagari.ttf", deva}, {"Gargi.ttf", deva},
      {"NotoSansBengali-Regular.ttf", beng},    {"Lohit-Bengali.ttf", beng},    {"Mukti.ttf", beng}};
  const int gepruefte = VergleicheGlyphen(faelle);
  if (gepruefte == 0)
    GTEST_SKIP() << "Noto, Lohit, Gargi und Mukti fehlen (tools/einrichten.sh)";
}

// Gargi und Mukti haben keine Markenlagen in GPOS: dort bleiben die hmtx-Vorschübe, die hb-shape
// durch eigene Lagen ersetzt. In Likhan hat YYA hinter BHA und RA bei hb-shape eine andere Glyphe.
INSTANTIATE_TEST_SUITE_P(Schriften, VollVergleich,
                         ::testing::Values(Fall{"NotoNaskhArabic-Regular.ttf", "arabisch", 0.995, 0.995},
                                           Fall{"NotoNaskhArabic-Regular.ttf", "vokalisiert", 0.995, 0.995},
                                           Fall{"Scheherazade-Regular.ttf", "arabisch", 0.995, 0.995},
                                           Fall{"Scheherazade-Regular.ttf", "vokalisiert", 0.995, 0.995},
                                           Fall{"NotoNastaliqUrdu-Regular.ttf", "urdu", 0.995, 0.995},
                                           Fall{"NotoSansDevanagari-Regular.ttf", "devanagari", 0.998, 0.998},
                                           Fall{"Lohit-Devanagari.ttf", "devanagari", 0.998, 0.998},
                                           Fall{"NotoSansBengali-Regular.ttf", "bengali", 0.998, 0.998},
                                           Fall{"Lohit-Bengali.ttf", "bengali", 0.998, 0.998},
                                           Fall{"Gargi.ttf", "devanagari", 0.78, 0.998},
                                           Fall{"Samyak-Devanagari.ttf", "devanagari", 0.998, 0.998},
                                           Fall{"Mukti.ttf", "bengali", 0.725, 0.998},
                                           Fall{"LikhanNormal.ttf", "bengali", 0.965, 0.995}),
                         [](const auto& info) {
                           return test::Testname(info.param.schrift, info.param.texte);
                         });

}  // namespace
}  // namespace velmor::text
