// Vergleicht den allgemeinen und den hebräischen Weg mit hb-shape (Clusterstufe 0), je Weg mit
// den Merkmalen abgeschaltet, die der Weg nicht anwendet: Glyphen, Cluster, Vorschübe und
// Versätze auf Wortlisten und einem Lizenztext, mit echten Schriften aus Debian-Paketen.

#include <gtest/gtest.h>
#include <iconv.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/tests/Schriftbau.h"
#include "text/TextShaper.h"

namespace velmor::text {
namespace {

namespace fs = std::filesystem;

// Merkmale, die hb-shape von sich aus anwendet und die der jeweilige Weg nicht kennt.
const char* const kOhneAllgemein =
    "-locl,-rlig,-calt,-rclt,-dist,-abvm,-blwm,-curs,-rvrn,-ltra,-ltrm,-rtla,-rtlm,-frac,-numr,-dnom";
const char* const kOhneHebraeisch =
    "-locl,-liga,-clig,-rclt,-mkmk,-abvm,-blwm,-curs,-rvrn,-ltra,-ltrm,-rtla,-rtlm,-frac,-numr,-dnom";

std::string Lies(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), {});
}

std::string NachUtf8(const std::string& text, const std::string& kodierung) {
  if (kodierung == "UTF-8")
    return text;
  iconv_t cd = iconv_open("UTF-8", kodierung.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1))
    return {};
  std::string aus(text.size() * 4 + 16, '\0');
  char* ein = const_cast<char*>(text.data());
  std::size_t einRest = text.size(), ausRest = aus.size();
  char* ziel = aus.data();
  iconv(cd, &ein, &einRest, &ziel, &ausRest);
  iconv_close(cd);
  aus.resize(aus.size() - ausRest);
  return aus;
}

// Zeilen zu je zehn Wörtern aus einem Hunspell-Wörterbuch oder einer Wortliste.
std::vector<std::string> Wortzeilen(const fs::path& dic, int woerter) {
  std::string kodierung = "UTF-8";
  fs::path aff = dic;
  aff.replace_extension(".aff");
  if (fs::exists(aff)) {
    std::istringstream a(Lies(aff));
    for (std::string z; std::getline(a, z);)
      if (z.rfind("SET ", 0) == 0) {
        kodierung = z.substr(4);
        while (!kodierung.empty() && (kodierung.back() == '\r' || kodierung.back() == ' '))
          kodierung.pop_back();
      }
  }
  std::istringstream ein(NachUtf8(Lies(dic), kodierung));
  std::vector<std::string> alle;
  for (std::string z; std::getline(ein, z);) {
    z = z.substr(0, z.find('/'));
    if (z.empty() || z.find_first_of("\t0123456789") == 0)
      continue;
    alle.push_back(z);
  }
  std::vector<std::string> zeilen;
  const std::size_t schritt = std::max<std::size_t>(1, alle.size() / static_cast<std::size_t>(woerter));
  std::string zeile;
  int n = 0;
  for (std::size_t i = 0; i < alle.size(); i += schritt) {
    zeile += (zeile.empty() ? "" : " ") + alle[i];
    if (++n % 10 == 0) {
      zeilen.push_back(zeile);
      zeile.clear();
    }
  }
  if (!zeile.empty())
    zeilen.push_back(zeile);
  return zeilen;
}

std::vector<std::string> Lizenzzeilen() {
  std::istringstream ein(Lies("/usr/share/common-licenses/GPL-3"));
  std::vector<std::string> zeilen;
  for (std::string z; std::getline(ein, z);)
    if (z.find_first_not_of(' ') != std::string::npos)
      zeilen.push_back(z.substr(z.find_first_not_of(' ')));
  return zeilen;
}

// hb-shape über alle Zeilen einer Datei; je Zeile das JSON-Feld der Glyphen.
std::vector<std::vector<ShapedGlyph>> HbShape(const fs::path& schrift, const std::vector<std::string>& zeilen,
                                              const std::string& merkmale, bool rtl) {
  const fs::path datei =
      fs::temp_directory_path() / ("formen-vergleich-" + std::to_string(::getpid()) + ".txt");
  {
    std::ofstream aus(datei);
    for (const std::string& z : zeilen)
      aus << z << '\n';
  }
  const std::string befehl =
      "hb-shape --output-format=json --no-glyph-names --cluster-level=0 --features=" + merkmale +
      (rtl ? " --direction=rtl" : " --direction=ltr") + " '" + schrift.string() + "' --text-file='" +
      datei.string() + "'";
  std::vector<std::vector<ShapedGlyph>> ergebnis;
  std::unique_ptr<FILE, int (*)(FILE*)> rohr(::popen(befehl.c_str(), "r"), ::pclose);
  if (!rohr)
    return ergebnis;
  std::string alles;
  char puffer[65536];
  for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, rohr.get())) > 0;)
    alles.append(puffer, n);
  rohr.reset();
  fs::remove(datei);
  std::istringstream ein(alles);
  for (std::string z; std::getline(ein, z);) {
    std::vector<ShapedGlyph> glyphen;
    for (std::size_t p = 0; (p = z.find("{\"g\":", p)) != std::string::npos; ++p) {
      ShapedGlyph g;
      int ay = 0;
      std::sscanf(z.c_str() + p, "{\"g\":%d,\"cl\":%d,\"dx\":%d,\"dy\":%d,\"ax\":%d,\"ay\":%d", &g.Glyph,
                  &g.Cluster, &g.XOffset, &g.YOffset, &g.XAdvance, &ay);
      glyphen.push_back(g);
    }
    ergebnis.push_back(std::move(glyphen));
  }
  return ergebnis;
}

std::vector<std::int32_t> Codepunkte(const std::string& utf8) {
  std::vector<std::int32_t> cps;
  for (std::size_t p = 0; p < utf8.size();)
    cps.push_back(static_cast<std::int32_t>(base::LiesCodepunkt(utf8, p)));
  return cps;
}

struct Fall {
  const char* schrift;
  const char* texte;  // "latein", "griechisch", "kyrillisch", "hebraeisch", "lizenz"
};

// Russische Wörter mit Betonungszeichen hinter dem ersten Vokal, dazu gestapelte Marken hinter
// Konsonanten: Zeichen ohne vorgefertigte Form, so dass nur Markenpositionierung sie setzt.
std::vector<std::string> Markenzeilen() {
  std::vector<std::string> zeilen;
  const std::string vokale = "аеиоуыэюяАЕИОУЫЭЮЯ";
  const char* const stapel[] = {"\u0301", "\u0301\u0308", "\u0323", "\u0323\u0301", "\u0301\u0304"};
  int n = 0;
  for (std::string z : Wortzeilen("/usr/share/hunspell/ru_RU.dic", 2000)) {
    std::string neu;
    bool betont = false;
    for (std::size_t p = 0; p < z.size();) {
      const std::size_t a = p;
      const char32_t c = base::LiesCodepunkt(z, p);
      neu.append(z, a, p - a);
      if (c == U' ')
        betont = false;
      else if (!betont && vokale.find(z.substr(a, p - a)) != std::string::npos) {
        neu += stapel[n++ % 5];
        betont = true;
      }
    }
    zeilen.push_back(neu);
  }
  return zeilen;
}

std::vector<std::string> Texte(const std::string& art) {
  if (art == "marken")
    return Markenzeilen();
  if (art == "lizenz")
    return Lizenzzeilen();
  if (art == "latein")
    return Wortzeilen("/usr/share/dict/american-english", 3000);
  if (art == "griechisch")
    return Wortzeilen("/usr/share/hunspell/el_GR.dic", 3000);
  if (art == "kyrillisch")
    return Wortzeilen("/usr/share/hunspell/ru_RU.dic", 3000);
  return Wortzeilen("/usr/share/hunspell/he_IL.dic", 3000);
}

// Liberation Sans fehlt bei den Marken: die Schrift hat keine Anker für sie, und hb-shape setzt
// sie dann nach ihren Umrissen (eigene Rückfallregel), während sie hier an ihrer Stiftstelle bleiben.
class FormenVergleich : public ::testing::TestWithParam<Fall> {};

TEST_P(FormenVergleich, GleichtHbShape) {
  const Fall f = GetParam();
  const auto pfad = fonts::test::FindeSchrift(f.schrift);
  if (!pfad)
    GTEST_SKIP() << f.schrift << " fehlt";
  const std::vector<std::string> zeilen = Texte(f.texte);
  if (zeilen.empty())
    GTEST_SKIP() << "Texte " << f.texte << " fehlen";
  const std::string bytes = Lies(*pfad);
  const auto font = fonts::TrueTypeFont::Parse(
      fonts::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  const bool rtl = std::string(f.texte) == "hebraeisch";
  const auto erwartet = HbShape(*pfad, zeilen, rtl ? kOhneHebraeisch : kOhneAllgemein, rtl);
  ASSERT_EQ(erwartet.size(), zeilen.size());
  int abweichend = 0;
  std::size_t glyphen = 0, geformt = 0;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const auto cps = Codepunkte(zeilen[i]);
    const auto ist = TextShaper::ShapeVisual(cps, font.get(), rtl ? 1 : 0, true);
    glyphen += ist.size();
    // Zählt die Glyphen, die Ersetzung oder Positionierung verändert haben, damit der Vergleich
    // nicht unbemerkt nur Nennglyphen prüft.
    for (std::size_t k = 0; k < ist.size(); ++k) {
      const int nenn =
          font->GidForCodepoint(static_cast<std::uint32_t>(cps[static_cast<std::size_t>(ist[k].Cluster)]));
      if (ist[k].Glyph != nenn || ist[k].XAdvance != font->AdvanceWidth(ist[k].Glyph) ||
          ist[k].XOffset != 0 || ist[k].YOffset != 0)
        ++geformt;
    }
    if (ist == erwartet[i])
      continue;
    if (++abweichend <= 3) {
      std::ostringstream a;
      a << "Zeile " << i << ": " << zeilen[i] << "\n";
      for (std::size_t k = 0; k < std::max(ist.size(), erwartet[i].size()); ++k) {
        if (k < ist.size() && k < erwartet[i].size() && ist[k] == erwartet[i][k])
          continue;
        a << "  " << k << ": ist " << (k < ist.size() ? ::testing::PrintToString(ist[k]) : "-") << "  hb "
          << (k < erwartet[i].size() ? ::testing::PrintToString(erwartet[i][k]) : "-") << "\n";
      }
      ADD_FAILURE() << a.str();
    }
  }
  EXPECT_EQ(abweichend, 0) << "von " << zeilen.size() << " Zeilen";
  EXPECT_GT(glyphen, 1000u);
  RecordProperty("geformt", static_cast<int>(geformt));
  std::printf("%s: %zu Zeilen, %zu Glyphen, %zu geformt\n", f.schrift, zeilen.size(), glyphen, geformt);
}

INSTANTIATE_TEST_SUITE_P(
    Schriften, FormenVergleich,
    ::testing::Values(Fall{"DejaVuSans.ttf", "latein"}, Fall{"DejaVuSans.ttf", "griechisch"},
                      Fall{"DejaVuSans.ttf", "kyrillisch"}, Fall{"DejaVuSans.ttf", "lizenz"},
                      Fall{"NotoSans-Regular.ttf", "latein"}, Fall{"NotoSans-Regular.ttf", "griechisch"},
                      Fall{"NotoSans-Regular.ttf", "kyrillisch"}, Fall{"NotoSans-Regular.ttf", "lizenz"},
                      Fall{"NotoSansHebrew-Regular.ttf", "hebraeisch"}, Fall{"DejaVuSans.ttf", "hebraeisch"},
                      Fall{"LiberationSans-Regular.ttf", "latein"},
                      Fall{"LiberationSans-Regular.ttf", "kyrillisch"},
                      Fall{"LiberationSans-Regular.ttf", "lizenz"}, Fall{"FreeSans.ttf", "latein"},
                      Fall{"FreeSans.ttf", "griechisch"}, Fall{"FreeSans.ttf", "lizenz"},
                      Fall{"FreeSans.ttf", "hebraeisch"}, Fall{"DejaVuSans.ttf", "marken"},
                      Fall{"NotoSans-Regular.ttf", "marken"}, Fall{"FreeSans.ttf", "marken"}),
    [](const auto& info) {
      std::string n = std::string(info.param.schrift) + "_" + info.param.texte;
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
          c = '_';
      return n;
    });

}  // namespace
}  // namespace velmor::text
