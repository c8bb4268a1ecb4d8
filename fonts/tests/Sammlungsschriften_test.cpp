// Schriften einer Sammlung an Ort und Stelle gegen dieselbe Schrift, erst als eigenständige Datei
// herausgelöst: jede Schrift der installierten Sammlungen (Noto CJK) gibt dieselben Werte (Kopf,
// Metriken jeder Glyphe, Zeichentabelle Eintrag für Eintrag, Namen, Umrisse), und verdorbene
// Sammlungen enden mit derselben Meldung oder beide ohne.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/Zufallsfolge.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/SfntWriter.h"
#include "fonts/TrueTypeCollection.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

using test::Puffer;

// Alles, was eine Schrift nach aussen zeigt, als Text: Tabellen ohne ihre Offsets (die zählen in der
// Sammlung von deren Anfang), Kopfwerte, Namen, jede Zeichenzuordnung, Vorschub und Rahmen jeder
// schritt-ten Glyphe.
std::string Abbild(const TrueTypeFont& s, int schritt) {
  std::string a;
  for (const auto& [tag, e] : s.Tables())
    a += tag + ":" + std::to_string(e.Length) + " ";
  a += "\n" + std::to_string(s.UnitsPerEm()) + " " + std::to_string(s.GlyphCount()) + " " +
       std::to_string(s.NumberOfHMetrics()) + " " + std::to_string(s.Ascender()) + " " +
       std::to_string(s.Descender()) + " " + std::to_string(s.IndexToLocFormat()) + " " +
       std::to_string(s.XMin()) + " " + std::to_string(s.YMax()) + " " + std::to_string(s.HasCffOutlines()) +
       std::to_string(s.IsCidKeyedCff()) + "\n" + s.FamilyName().value_or("-") + "/" +
       s.SubfamilyName().value_or("-") + "\n";
  s.Cmap().ForEach(
      [&](std::uint32_t c, std::uint32_t g) { a += std::to_string(c) + "=" + std::to_string(g) + " "; });
  a += "\n" + std::to_string(s.Cmap().Count()) + "\n";
  const auto schrift = std::shared_ptr<const TrueTypeFont>(&s, [](const TrueTypeFont*) {});
  const auto leser = GlyphBoundsReader::Create(schrift);
  for (int g = 0; g < s.GlyphCount(); g += schritt) {
    a += std::to_string(s.AdvanceWidth(g)) + "," + std::to_string(s.LeftSideBearing(g));
    GlyphBounds r;
    if (leser.TryGetBounds(g, r))
      a += "[" + std::to_string(r.XMin) + "," + std::to_string(r.YMin) + "," + std::to_string(r.XMax) + "," +
           std::to_string(r.YMax) + "]";
    a += " ";
  }
  return a;
}

std::string Ausgang(const std::function<std::shared_ptr<const TrueTypeFont>()>& lies) {
  try {
    lies();
    return "";
  } catch (const base::Fehler& f) {
    return std::string(f.TypName()) + ": " + f.what();
  }
}

TEST(Sammlungsschriften, AnOrtUndStelleWieHerausgeloest) {
  int schriften = 0;
  for (const char* name : {"NotoSansCJK-Regular.ttc", "NotoSerifCJK-Bold.ttc"}) {
    const auto pfad = test::FindeSchrift(name);
    if (!pfad)
      continue;
    const auto datei = std::make_shared<const Puffer>(*test::LiesDatei(*pfad));
    const int anzahl = TrueTypeCollection::FontCount(*datei);
    for (int i = 0; i < anzahl; ++i) {
      const auto vorOrt = TrueTypeCollection::ParseFont(datei, i);
      const auto heraus = TrueTypeFont::Parse(TrueTypeCollection::ExtractFont(*datei, i));
      EXPECT_EQ(vorOrt->Bytes().data(), datei->data()) << "die Sammlung wird geteilt, nicht kopiert";
      ASSERT_EQ(Abbild(*vorOrt, 97), Abbild(*heraus, 97)) << name << ", Schrift " << i;
      ++schriften;
    }
  }
  if (schriften == 0)
    GTEST_SKIP() << "keine Sammlung (Paket fonts-noto-cjk, tools/einrichten.sh)";
}

// Eine kleine Sammlung aus zwei Schriften, die sich glyf und loca teilen.
Puffer KleineSammlung() {
  const auto glyf = test::GlyfTabellen({{}, {}, {}, {}});
  const Puffer a = test::BaueSchrift(glyf), b = test::BaueSchrift(glyf, 4, 2);
  Puffer t;
  test::Bytes(t, {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 2});
  test::U32(t, 20);
  test::U32(t, 0);  // zweiter Kopf, unten gesetzt
  // Kopf und Verzeichnis jeder Schrift, die Tabellen kommen danach.
  const auto haenge = [&](const Puffer& schrift) {
    const std::size_t kopf = t.size(), tabellen = std::size_t(LeseU16(schrift.data() + 4));
    t.insert(t.end(), schrift.begin(), schrift.begin() + std::ptrdiff_t(12 + 16 * tabellen));
    return kopf;
  };
  const std::size_t k1 = haenge(a);
  const std::size_t k2 = haenge(b);
  // Die Tabellen beider Schriften dahinter; ihre Offsets im Verzeichnis werden umgesetzt.
  for (auto [kopf, schrift] : {std::pair{k1, &a}, {k2, &b}}) {
    const std::size_t tabellen = LeseU16(schrift->data() + 4);
    for (std::size_t j = 0; j < tabellen; ++j) {
      std::uint8_t* satz = t.data() + kopf + 12 + 16 * j;
      const std::uint32_t alt = LeseU32(satz + 8), laenge = LeseU32(satz + 12);
      const std::uint32_t neu = std::uint32_t(t.size());
      t.insert(t.end(), schrift->begin() + alt, schrift->begin() + alt + laenge);
      while (t.size() % 4)
        t.push_back(0);
      satz = t.data() + kopf + 12 + 16 * j;
      satz[8] = std::uint8_t(neu >> 24), satz[9] = std::uint8_t(neu >> 16), satz[10] = std::uint8_t(neu >> 8),
      satz[11] = std::uint8_t(neu);
    }
  }
  t[16] = std::uint8_t(k2 >> 24), t[17] = std::uint8_t(k2 >> 16), t[18] = std::uint8_t(k2 >> 8),
  t[19] = std::uint8_t(k2);
  return t;
}

TEST(Sammlungsschriften, VerdorbeneSammlungenMitDerselbenMeldung) {
  const Puffer gut = KleineSammlung();
  ASSERT_EQ(TrueTypeCollection::FontCount(gut), 2);
  base::Zufallsfolge z(205);
  int fehler = 0;
  for (int fall = 0; fall < 3000; ++fall) {
    Puffer p = gut;
    // Meist im Kopf und in den Verzeichnissen, wo die Prüfungen stehen; mal abgeschnitten.
    const int art = int(z.Naechste() >> 62);
    if (art == 0) {
      p.resize(std::size_t(z.Bruch(0, double(p.size()))));
    } else {
      for (int i = 0; i < 1 + art; ++i) {
        const std::size_t stelle = std::size_t(z.Bruch(0, art == 3 ? double(p.size()) : 220.0));
        if (stelle < p.size())
          p[stelle] = std::uint8_t(z.Naechste() >> 56);
      }
    }
    const auto datei = std::make_shared<const Puffer>(p);
    for (int index : {0, 1, 2}) {
      const std::string a = Ausgang([&] { return TrueTypeCollection::ParseFont(datei, index); });
      const std::string b = Ausgang([&] {
        if (!TrueTypeCollection::IsCollection(*datei))
          return TrueTypeCollection::ParseFont(ByteSpan(*datei), index);
        return TrueTypeFont::Parse(TrueTypeCollection::ExtractFont(*datei, index));
      });
      ASSERT_EQ(a, b) << "Fall " << fall << ", Schrift " << index;
      fehler += !a.empty();
    }
  }
  EXPECT_GT(fehler, 1000);
}

}  // namespace
}  // namespace velmor::fonts
