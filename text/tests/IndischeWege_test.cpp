// Die indischen Former mit ihren Stufen und gemerkten Antworten je Schrift gegen die einfache Form
// (tests/IndischEinfach.h: Merkmal für Merkmal, alles je Silbe neu gefragt): gleiche Glyphen,
// gleiche Herkunft, gleiche Lagen nach GPOS und gleicher Rest des Absatzbudgets, auf Wörtern aus den
// Hunspell-Wörterbüchern und Zufallssilben mit echten Schriften, auch wenn das Budget mitten im
// Absatz ausgeht (kalt, wieder voll und warm).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "fonts/tests/Schriftbau.h"
#include "text/BrahmicShaper.h"
#include "text/LayoutMotor.h"
#include "text/ScriptItemizer.h"
#include "text/tests/HbVergleich.h"
#include "text/tests/IndischEinfach.h"

namespace velmor::text {
namespace {

struct Fall {
  const char* schrift;
  int art;                // -1 Devanagari, sonst die Art des BrahmicShaper
  const char* woerter;    // Hunspell-Wörterbuch oder nullptr
  std::int32_t von, bis;  // Block der Zufallssilben
};

// Zufallswörter aus zwei Silben: Konsonant (mit Nukta), bis zu zwei Mal Virama und Konsonant (auch
// mit ZWJ oder ZWNJ dazwischen), RA + VIRAMA davor, Vokalzeichen (auch linke) und Zeichen danach.
std::vector<std::vector<std::int32_t>> Zufallszeilen(std::int32_t von, std::int32_t bis, int zeilen) {
  std::vector<std::int32_t> konsonanten, viramas, nuktas, vokale, zeichen;
  std::int32_t ra = 0;
  for (std::int32_t cp = von; cp <= bis; ++cp) {
    const int k = IndicCategory::Raw(cp) & 63;
    if (k == 1)
      konsonanten.push_back(cp);
    else if (k >= 17 && k <= 19)
      viramas.push_back(cp);
    else if (k == 20)
      nuktas.push_back(cp);
    else if (k == 16)
      vokale.push_back(cp);
    else if (k == 21 || k == 22)
      zeichen.push_back(cp);
    if (cp == 0x0930 || cp == 0x09B0)
      ra = cp;
  }
  std::mt19937 zufall(static_cast<unsigned>(von));
  const auto eins = [&](const std::vector<std::int32_t>& v) { return v[zufall() % v.size()]; };
  const auto wurf = [&](int prozent) { return static_cast<int>(zufall() % 100) < prozent; };
  std::vector<std::vector<std::int32_t>> ergebnis;
  for (int z = 0; z < zeilen && !konsonanten.empty(); ++z) {
    std::vector<std::int32_t> zeile;
    for (int w = 0; w < 8; ++w) {
      for (int s = 0; s < 2; ++s) {
        if (ra && !viramas.empty() && wurf(15)) {
          zeile.push_back(ra);
          zeile.push_back(viramas[0]);
        }
        zeile.push_back(eins(konsonanten));
        if (!nuktas.empty() && wurf(10))
          zeile.push_back(eins(nuktas));
        for (int k = 0; k < 2 && !viramas.empty() && wurf(40); ++k) {
          zeile.push_back(eins(viramas));
          if (wurf(10))
            zeile.push_back(wurf(50) ? 0x200D : 0x200C);
          zeile.push_back(eins(konsonanten));
        }
        if (!vokale.empty() && wurf(60))
          zeile.push_back(eins(vokale));
        if (!zeichen.empty() && wurf(15))
          zeile.push_back(eins(zeichen));
      }
      zeile.push_back(' ');
    }
    ergebnis.push_back(std::move(zeile));
  }
  return ergebnis;
}

std::vector<std::vector<std::int32_t>> Zeilen(const Fall& f) {
  std::vector<std::vector<std::int32_t>> zeilen = Zufallszeilen(f.von, f.bis, 150);
  if (f.woerter)
    for (const std::string& z :
         test::Wortzeilen(std::string("/usr/share/hunspell/") + f.woerter + ".dic", 1500))
      zeilen.push_back(test::Codepunkte(z));
  return zeilen;
}

std::unique_ptr<IndischeSilben> Former(const fonts::TrueTypeFont& font, int art) {
  if (art < 0)
    return DevanagariShaper::For(font);
  return BrahmicShaper::For(art, font);
}

class IndischeWege : public ::testing::TestWithParam<Fall> {};

// Ein Gang über die Zeilen: je Zeile ein Lauf, beide Former mit demselben Budget; nullptr heißt
// je Zeile das volle Budget eines Absatzes.
void Vergleiche(const fonts::TrueTypeFont& font, const Fall& f,
                const std::vector<std::vector<std::int32_t>>& zeilen, const std::int64_t* budget,
                const char* gang) {
  std::int64_t rest = budget ? *budget : 0, restEinfach = rest;
  int abweichungen = 0;
  for (std::size_t i = 0; i < zeilen.size() && abweichungen < 5; ++i) {
    if (!budget)
      rest = restEinfach = LayoutMotor::Budget(zeilen[i].size());
    std::vector<int> tracking, trackingEinfach;
    const auto ist = Former(font, f.art)->ShapePositionedTracked(zeilen[i], &tracking, &rest);
    const auto soll =
        test::IndischEinfach(font, f.art).ShapePositionedTracked(zeilen[i], &trackingEinfach, &restEinfach);
    if (ist != soll || tracking != trackingEinfach || rest != restEinfach) {
      ++abweichungen;
      ADD_FAILURE() << gang << ", Zeile " << i << ": " << ::testing::PrintToString(ist) << " statt "
                    << ::testing::PrintToString(soll) << ", Herkunft " << ::testing::PrintToString(tracking)
                    << " statt " << ::testing::PrintToString(trackingEinfach) << ", Budget " << rest
                    << " statt " << restEinfach;
    }
  }
}

TEST_P(IndischeWege, GleichDerEinfachenForm) {
  const Fall f = GetParam();
  const auto pfad = fonts::test::FindeSchrift(f.schrift);
  if (!pfad)
    GTEST_SKIP() << f.schrift << " fehlt (tools/einrichten.sh)";
  const std::string bytes = test::Lies(*pfad);
  const auto laden = [&] {
    return fonts::TrueTypeFont::Parse(
        fonts::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  };
  const auto zeilen = Zeilen(f);
  ASSERT_GT(zeilen.size(), 100u);
  Vergleiche(*laden(), f, zeilen, nullptr, "voll");
  // Das Budget geht unterwegs aus: kalt (die ersten Antworten entstehen unter knappem Budget),
  // dann mit vollem Budget (was unter Erschöpfung gefragt war, gilt nicht weiter) und warm.
  for (const std::int64_t budget : {0, 1, 7, 40, 300, 2000, 20000}) {
    const auto font = laden();
    const std::vector<std::vector<std::int32_t>> teil(zeilen.begin(), zeilen.begin() + 40);
    const std::string name = "Budget " + std::to_string(budget);
    Vergleiche(*font, f, teil, &budget, (name + " kalt").c_str());
    Vergleiche(*font, f, teil, nullptr, (name + " voll").c_str());
    Vergleiche(*font, f, teil, &budget, (name + " warm").c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Schriften, IndischeWege,
                         ::testing::Values(Fall{"NotoSansDevanagari-Regular.ttf", -1, "hi_IN", 0x0900,
                                                0x097F},
                                           Fall{"Lohit-Devanagari.ttf", -1, "hi_IN", 0x0900, 0x097F},
                                           Fall{"Gargi.ttf", -1, nullptr, 0x0900, 0x097F},
                                           Fall{"Samyak-Devanagari.ttf", -1, nullptr, 0x0900, 0x097F},
                                           Fall{"NotoSansBengali-Regular.ttf", 1, "bn_IN", 0x0980, 0x09FF},
                                           Fall{"Lohit-Bengali.ttf", 1, "bn_IN", 0x0980, 0x09FF},
                                           Fall{"Mukti.ttf", 1, nullptr, 0x0980, 0x09FF},
                                           Fall{"LikhanNormal.ttf", 1, nullptr, 0x0980, 0x09FF},
                                           Fall{"Ani.ttf", 1, nullptr, 0x0980, 0x09FF},
                                           Fall{"NotoSansTamil-Regular.ttf", 0, nullptr, 0x0B80, 0x0BFF},
                                           Fall{"NotoSansMalayalam-Regular.ttf", 2, "ml_IN", 0x0D00, 0x0D7F},
                                           Fall{"NotoSansTelugu-Regular.ttf", 3, "te_IN", 0x0C00, 0x0C7F},
                                           Fall{"NotoSansKannada-Regular.ttf", 4, nullptr, 0x0C80, 0x0CFF},
                                           Fall{"NotoSansKhmer-Regular.ttf", 5, nullptr, 0x1780, 0x17FF},
                                           Fall{"NotoSansMyanmar-Regular.ttf", 6, nullptr, 0x1000, 0x109F}),
                         [](const auto& info) { return test::Testname(info.param.schrift, "indisch"); });

}  // namespace
}  // namespace velmor::text
