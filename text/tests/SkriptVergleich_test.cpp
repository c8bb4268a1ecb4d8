// Vergleicht die Skriptformer mit hb-shape (Clusterstufe 0, die Merkmale abgeschaltet, die der
// Former nicht anwendet) auf Wortlisten und Zufallssilben, mit echten Schriften aus Debian-Paketen.
// Die Former weichen gewollt ab, wo ihre festen Regeln anders sind als die von HarfBuzz (siehe die
// Kommentare der Fälle); gemessen wird der Anteil der Wörter, die ganz übereinstimmen, und der,
// deren Glyphen und Cluster übereinstimmen. Die Schwellen liegen knapp unter dem gemessenen Stand,
// so dass jede neue Abweichung auffällt.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/tests/Schriftbau.h"
#include "text/ScriptItemizer.h"
#include "text/TextShaper.h"
#include "text/tests/HbVergleich.h"

namespace velmor::text {
namespace {

// Was hb-shape je Weg von sich aus anwendet und der Former nicht kennt.
const char* const kOhneArabisch = "-stch,-rvrn,-rtla,-rtlm";
const char* const kOhneIndisch = "-pref,-liga,-rlig,-curs,-rclt,-rvrn,-ltra,-ltrm";
const char* const kOhneThai =
    "-ccmp,-locl,-liga,-clig,-calt,-rlig,-kern,-mkmk,-rvrn,-ltra,-ltrm,-dist,-abvm,-blwm,-curs";

struct Fall {
  const char* schrift;
  const char* texte;
  double ganz;     // Mindestanteil der Wörter, die ganz übereinstimmen
  double glyphen;  // Mindestanteil der Wörter mit gleichen Glyphen und Clustern
  int woerter = 3000;
  // Welche Wörter andere Glyphen oder Cluster haben dürfen als hb-shape; leer: nur gemessen.
  bool (*erklaert)(const std::vector<std::int32_t>&) = nullptr;
};

// Keine Abweichung der Glyphen ist erklärt: jede fällt auf.
bool Keine(const std::vector<std::int32_t>&) {
  return false;
}

// hb-shape stellt NIKHAHIT vor Tonzeichen und legt SARA AM in den Cluster ihrer Basis; der Former
// verfolgt beide Stücke zur SARA AM.
bool MitSaraAm(const std::vector<std::int32_t>& cps) {
  return std::find(cps.begin(), cps.end(), 0x0E33) != cps.end();
}

// Zufallssilben eines Blocks: Konsonant (mit Nukta), Virama und Konsonant bis zweimal, dazu
// ZWJ oder ZWNJ nach dem Virama, abhängige Vokale, Bindu und Visarga; zwei Silben je Wort.
std::vector<std::string> Zufallssilben(std::int32_t von, std::int32_t bis, unsigned saat) {
  std::vector<std::int32_t> konsonanten, viramas, nuktas, vokale, zeichen;
  for (std::int32_t cp = von; cp <= bis; ++cp) {
    switch (IndicCategory::Raw(cp) & 63) {
      case 1:
        konsonanten.push_back(cp);
        break;
      case 17:
      case 18:
      case 19:
        viramas.push_back(cp);
        break;
      case 20:
        nuktas.push_back(cp);
        break;
      case 16:
        vokale.push_back(cp);
        break;
      case 21:
      case 22:
        zeichen.push_back(cp);
        break;
      default:
        break;
    }
  }
  std::mt19937 zufall(saat);
  const auto eins = [&](const std::vector<std::int32_t>& v) {
    return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(zufall)];
  };
  const auto wurf = [&](int prozent) { return static_cast<int>(zufall() % 100) < prozent; };
  std::vector<std::string> zeilen;
  for (int w = 0; w < 2000 && !konsonanten.empty(); ++w) {
    std::u32string wort;
    for (int s = 0; s < 2; ++s) {
      wort += static_cast<char32_t>(eins(konsonanten));
      if (!nuktas.empty() && wurf(10))
        wort += static_cast<char32_t>(eins(nuktas));
      for (int k = 0; k < 2 && !viramas.empty() && wurf(35); ++k) {
        wort += static_cast<char32_t>(eins(viramas));
        if (wurf(10))
          wort += wurf(50) ? U'\u200D' : U'\u200C';
        wort += static_cast<char32_t>(eins(konsonanten));
      }
      if (!vokale.empty() && wurf(60))
        wort += static_cast<char32_t>(eins(vokale));
      if (!zeichen.empty() && wurf(15))
        wort += static_cast<char32_t>(eins(zeichen));
    }
    std::string utf8;
    for (char32_t c : wort)
      base::HaengeUtf8An(utf8, c);
    zeilen.push_back(utf8);
  }
  return zeilen;
}

std::vector<std::string> Texte(const std::string& art, int woerter) {
  struct Block {
    const char* name;
    std::int32_t von, bis;
  };
  static const Block bloecke[] = {{"devanagari", 0x0900, 0x097F}, {"bengali", 0x0980, 0x09FF},
                                  {"tamil", 0x0B80, 0x0BFF},      {"telugu", 0x0C00, 0x0C7F},
                                  {"kannada", 0x0C80, 0x0CFF},    {"malayalam", 0x0D00, 0x0D7F},
                                  {"myanmar", 0x1000, 0x109F},    {"khmer", 0x1780, 0x17FF}};
  for (const Block& b : bloecke)
    if (art == std::string(b.name) + "-silben")
      return Zufallssilben(b.von, b.bis, static_cast<unsigned>(b.von));
  const char* const woerterbuecher[][2] = {{"arabisch", "ar"},  {"devanagari", "hi_IN"}, {"bengali", "bn_IN"},
                                           {"telugu", "te_IN"}, {"malayalam", "ml_IN"},  {"thai", "th_TH"}};
  // Nur Wörter der Schrift selbst: lateinische Einträge und Richtungszeichen formt hb-shape mit fester
  // Richtung, der Former nach dem bidirektionalen Algorithmus.
  const auto eigen = [](const std::string& wort) {
    for (std::int32_t cp : test::Codepunkte(wort))
      if (cp < 0x0300 || (cp >= 0x2000 && cp <= 0x206F && cp != 0x200C && cp != 0x200D))
        return false;
    return true;
  };
  std::vector<std::string> zeilen;
  for (const auto& [name, datei] : woerterbuecher)
    if (art == name)
      for (std::string& z :
           test::Wortzeilen(std::string("/usr/share/hunspell/") + datei + ".dic", woerter, 1))
        if (eigen(z))
          zeilen.push_back(std::move(z));
  return zeilen;
}

// Das assamesische RA + VIRAMA bildet bei hb-shape auch ein Reph, beim Former nicht; RA + VIRAMA mitten
// in einer Konsonantenkette (hinter einem Virama) fasst hb-shape mit dem Konsonanten davor zu dessen
// Halbform, der Former nicht; ZWJ und ZWNJ behalten ihre Glyphe der Zeichentabelle, hb-shape zeigt sie
// als seine unsichtbare Glyphe.
bool RaOderJoiner(const std::vector<std::int32_t>& cps) {
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (cps[i] == 0x200C || cps[i] == 0x200D)
      return true;
    if (i + 1 < cps.size() && cps[i] == 0x09F0 && cps[i + 1] == 0x09CD)
      return true;
    if (i >= 1 && i + 1 < cps.size() && (IndicCategory::Raw(cps[i - 1]) & 63) == 17 &&
        ((cps[i] == 0x0930 && cps[i + 1] == 0x094D) || (cps[i] == 0x09B0 && cps[i + 1] == 0x09CD)))
      return true;
  }
  return false;
}

class SkriptVergleich : public ::testing::TestWithParam<Fall> {};

TEST_P(SkriptVergleich, GleichtHbShape) {
  const Fall f = GetParam();
  const auto pfad = fonts::test::FindeSchrift(f.schrift);
  if (!pfad)
    GTEST_SKIP() << f.schrift << " fehlt (tools/einrichten.sh)";
  const std::vector<std::string> zeilen = Texte(f.texte, f.woerter);
  if (zeilen.empty())
    GTEST_SKIP() << "Texte " << f.texte << " fehlen (tools/einrichten.sh)";
  const std::string bytes = test::Lies(*pfad);
  const auto font = fonts::TrueTypeFont::Parse(
      fonts::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  const std::string art = f.texte;
  const bool rtl = art == "arabisch";
  const bool indisch = !rtl && art != "thai";
  const char* merkmale = rtl ? kOhneArabisch : art == "thai" ? kOhneThai : kOhneIndisch;
  const auto erwartet = test::HbShape(*pfad, zeilen, merkmale, rtl);
  ASSERT_EQ(erwartet.size(), zeilen.size());
  int ganz = 0, gleicheGlyphen = 0, gezeigt = 0;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const auto cps = test::Codepunkte(zeilen[i]);
    const auto ist = TextShaper::ShapeVisual(cps, font.get(), rtl ? 1 : 0, true);
    const auto& hb = erwartet[i];
    if (ist == hb) {
      ++ganz;
      ++gleicheGlyphen;
      continue;
    }
    // Indische Silben tragen alle den Cluster ihres ersten Codepunkts, hb-shape teilt sie in
    // Grapheme: dort zählen nur die Glyphen.
    bool glyphenGleich = ist.size() == hb.size();
    for (std::size_t k = 0; glyphenGleich && k < ist.size(); ++k)
      glyphenGleich = ist[k].Glyph == hb[k].Glyph && (indisch || ist[k].Cluster == hb[k].Cluster);
    gleicheGlyphen += glyphenGleich;
    if (!glyphenGleich && f.erklaert && !f.erklaert(cps))
      ADD_FAILURE() << "unerklärte Abweichung in Zeile " << i << ": " << zeilen[i];
    // VELMOR_VERGLEICH_ZEIGEN=1 zeigt die ersten 40 Abweichungen, =glyphen nur die der Glyphen.
    const char* zeigen = std::getenv("VELMOR_VERGLEICH_ZEIGEN");
    if (zeigen && (!glyphenGleich || std::string(zeigen) != "glyphen") && gezeigt++ < 40) {
      std::printf("%s Zeile %zu: %s\n", glyphenGleich ? "Lage" : "Glyphen", i, zeilen[i].c_str());
      for (std::size_t k = 0; k < std::max(ist.size(), hb.size()); ++k)
        std::printf("  %zu: ist %s  hb %s\n", k,
                    k < ist.size() ? ::testing::PrintToString(ist[k]).c_str() : "-",
                    k < hb.size() ? ::testing::PrintToString(hb[k]).c_str() : "-");
    }
  }
  const double n = static_cast<double>(zeilen.size());
  std::printf("%s %s: %zu Wörter, ganz gleich %.1f %%, Glyphen (und außer indisch Cluster) gleich %.1f %%\n",
              f.schrift, f.texte, zeilen.size(), 100 * ganz / n, 100 * gleicheGlyphen / n);
  RecordProperty("ganz", ganz);
  RecordProperty("glyphen", gleicheGlyphen);
  EXPECT_GE(ganz / n, f.ganz);
  EXPECT_GE(gleicheGlyphen / n, f.glyphen);
}

INSTANTIATE_TEST_SUITE_P(
    Schriften, SkriptVergleich,
    ::testing::Values(
        Fall{"NotoNaskhArabic-Regular.ttf", "arabisch", 0.995, 0.995, 3000, Keine},
        Fall{"NotoSansArabic-Regular.ttf", "arabisch", 0.995, 0.995, 3000, Keine},
        Fall{"DejaVuSans.ttf", "arabisch", 0.995, 0.995, 3000, Keine},
        Fall{"Amiri-Regular.ttf", "arabisch", 0.995, 0.995, 600, Keine},
        Fall{"Scheherazade-Regular.ttf", "arabisch", 0.995, 0.995, 3000, Keine},
        // Thai: die TLWG-Schriften haben nicht für jedes Paar aus Basis und Marke Anker; solche
        // Marken bleiben wie bei hb-shape stehen (ihre Umrisse sind schon versetzt gezeichnet). Die
        // Anker gelten je Teiltabelle (FreeSerif und die TLWG-Schriften zählen die Markenklassen der
        // unteren und der oberen Marken je neu; flach zusammengelegt standen untere Marken am oberen
        // Anker, und TlwgTypo, Laksaman und FreeSerif stimmten nur zu 78, 86 und 29 % überein). Die
        // übrigen Abweichungen kommen aus GSUB und "mkmk", die der Former nicht anwendet.
        Fall{"NotoSansThai-Regular.ttf", "thai", 0.94, 0.94, 3000, MitSaraAm},
        Fall{"Garuda.ttf", "thai", 0.94, 0.94, 3000, MitSaraAm},
        Fall{"Kinnari.ttf", "thai", 0.94, 0.94, 3000, MitSaraAm},
        Fall{"Loma.ttf", "thai", 0.94, 0.94, 3000, MitSaraAm},
        Fall{"Norasi.ttf", "thai", 0.94, 0.94, 3000, MitSaraAm},
        Fall{"Sawasdee.ttf", "thai", 0.94, 0.94, 3000, MitSaraAm},
        Fall{"TlwgTypo.ttf", "thai", 0.94, 0.94, 3000, MitSaraAm},
        Fall{"Waree.ttf", "thai", 0.94, 0.94, 3000, MitSaraAm},
        Fall{"Purisa.ttf", "thai", 0.92, 0.94, 3000, MitSaraAm},
        Fall{"Umpush.ttf", "thai", 0.94, 0.94, 3000, MitSaraAm},
        Fall{"Laksaman.ttf", "thai", 0.94, 0.94, 3000, MitSaraAm},
        Fall{"FreeSerif.ttf", "thai", 0.94, 0.94, 3000, MitSaraAm},
        // Indisch: die Glyphen einer Silbe tragen den Cluster ihres ersten Codepunkts (hb-shape:
        // Grapheme); linke Vokalzeichen stehen außer in Devanagari und Bengalisch vor dem ersten
        // Konsonanten statt vor der Basis; die Merkmale wirken in fester Folge auf die Silbe in logischer
        // Reihenfolge (kein Umstellen des Virama der neueren indischen Skriptkennungen, keine Unterformen vor
        // der Basis wie in Telugu und Kannada, kein Umstellen in Khmer und Myanmar). Lohit Devanagari (Wörter
        // und Silben) und Lohit Bengali (Wörter) weichen in den Glyphen nur dort ab, wo RaOderJoiner es
        // erklärt; bei bengalischen Zufallssilben schneidet hb-shape lange Konsonantenketten zudem anders in
        // Silben.
        Fall{"NotoSansDevanagari-Regular.ttf", "devanagari", 0.87, 0.998},
        Fall{"NotoSansDevanagari-Regular.ttf", "devanagari-silben", 0.465, 0.94},
        Fall{"Lohit-Devanagari.ttf", "devanagari", 0.865, 0.998, 3000, RaOderJoiner},
        Fall{"Lohit-Devanagari.ttf", "devanagari-silben", 0.48, 0.96, 3000, RaOderJoiner},
        Fall{"NotoSansBengali-Regular.ttf", "bengali", 0.995, 0.998},
        Fall{"NotoSansBengali-Regular.ttf", "bengali-silben", 0.495, 0.915},
        Fall{"Lohit-Bengali.ttf", "bengali", 0.995, 0.998, 3000, RaOderJoiner},
        Fall{"Lohit-Bengali.ttf", "bengali-silben", 0.515, 0.94},
        Fall{"NotoSansTamil-Regular.ttf", "tamil-silben", 0.425, 0.805},
        Fall{"NotoSansMalayalam-Regular.ttf", "malayalam", 0.485, 0.59},
        Fall{"NotoSansMalayalam-Regular.ttf", "malayalam-silben", 0.415, 0.835},
        Fall{"NotoSansTelugu-Regular.ttf", "telugu", 0.465, 0.465},
        Fall{"NotoSansTelugu-Regular.ttf", "telugu-silben", 0.43, 0.46},
        Fall{"NotoSansKannada-Regular.ttf", "kannada-silben", 0.395, 0.435},
        Fall{"NotoSansKhmer-Regular.ttf", "khmer-silben", 0.285, 0.41},
        Fall{"NotoSansMyanmar-Regular.ttf", "myanmar-silben", 0.44, 0.645},
        Fall{"Padauk-Regular.ttf", "myanmar-silben", 0.295, 0.695}),
    [](const auto& info) { return test::Testname(info.param.schrift, info.param.texte); });

}  // namespace
}  // namespace velmor::text
