// Die schnelle Fassung des glyf-Umrisslesers gegen seine schlichte Form (GlyfUmrissAlt.h): jede
// Glyphe echter Schriften der Debian-Pakete, eine kleine Schrift mit allen Arten von Teilen, zufällig
// verdorbene und gekürzte Glyphen und Glyphen, die genau am Ende der Schriftdaten aufhören. Gleich
// heißt: dieselbe Antwort, dieselbe Ausnahme und dieselben Schritte mit Bit für Bit denselben Zahlen,
// für einen quadratischen und einen nur kubischen Empfänger.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fonts/GlyphBoundsReader.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/tests/GlyfUmrissAlt.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

using test::Puffer;

// Jeder Schritt als Art und Bitmuster seiner Zahlen.
class Mitschrift : public IGlyphOutlineSink {
 public:
  std::vector<std::uint64_t> werte;

  void MoveTo(double x, double y) override { Neu('M', {x, y}); }
  void LineTo(double x, double y) override { Neu('L', {x, y}); }
  void CubicTo(double x1, double y1, double x2, double y2, double x, double y) override {
    Neu('C', {x1, y1, x2, y2, x, y});
  }

 protected:
  void Neu(char art, std::initializer_list<double> zahlen) {
    werte.push_back(static_cast<std::uint64_t>(art));
    for (double z : zahlen)
      werte.push_back(std::bit_cast<std::uint64_t>(z));
  }
};

class QuadratischeMitschrift : public Mitschrift, public IQuadraticGlyphOutlineSink {
 public:
  void QuadraticTo(double cx, double cy, double x, double y) override { Neu('Q', {cx, cy, x, y}); }
};

// Antwort, Ausnahme und Schritte eines Aufrufs als ein Vektor.
template <typename Empfaenger, typename Aufruf>
std::vector<std::uint64_t> Ergebnis(Aufruf&& aufruf) {
  Empfaenger e;
  std::uint64_t antwort = 0;
  std::string ausnahme;
  try {
    antwort = aufruf(e) ? 1 : 0;
  } catch (const std::exception& f) {
    ausnahme = f.what();
    antwort = 2;
  }
  e.werte.push_back(antwort);
  for (char c : ausnahme)
    e.werte.push_back(static_cast<std::uint8_t>(c));
  return e.werte;
}

// Leer, wenn alt und neu gleich antworten, sonst was abweicht.
std::string Unterschied(const TrueTypeFont& schrift, int glyphe) {
  const GlyphBoundsReader neu(schrift);
  std::ostringstream aus;
  const auto vergleiche = [&]<typename E>(const char* name) {
    const auto a = Ergebnis<E>([&](E& e) { return test::alt::TryGetOutline(schrift, glyphe, e); });
    const auto n = Ergebnis<E>([&](E& e) { return neu.TryGetOutline(glyphe, e); });
    if (a != n) {
      std::size_t i = 0;
      while (i < a.size() && i < n.size() && a[i] == n[i])
        ++i;
      aus << "Glyphe " << glyphe << " (" << name << "): " << a.size() << " gegen " << n.size()
          << " Werte, verschieden ab " << i << "; ";
    }
  };
  vergleiche.operator()<QuadratischeMitschrift>("quadratisch");
  vergleiche.operator()<Mitschrift>("kubisch");
  if (test::alt::ResolveComposite(schrift, glyphe) != neu.ResolveComposite(glyphe))
    aus << "Glyphe " << glyphe << ": Teile verschieden; ";
  return aus.str();
}

std::shared_ptr<const TrueTypeFont> Lade(const std::string& name) {
  const auto pfad = test::FindeSchrift(name);
  const auto daten = pfad ? test::LiesDatei(*pfad) : std::nullopt;
  return daten ? TrueTypeFont::Parse(std::make_shared<const Puffer>(*daten)) : nullptr;
}

// Die Schriften der Pakete fonts-dejavu-core, fonts-liberation2, fonts-noto-core und fonts-freefont-ttf;
// FreeSerif, FreeSans und Noto tragen gedrehte und skalierte Teile.
constexpr const char* kSchriften[] = {"DejaVuSans.ttf",
                                      "DejaVuSerif-Bold.ttf",
                                      "LiberationSans-Regular.ttf",
                                      "LiberationSerif-Bold.ttf",
                                      "NotoSans-Regular.ttf",
                                      "NotoSerif-Italic.ttf",
                                      "FreeSerif.ttf",
                                      "FreeSans.ttf"};

// Wie viele Glyphen Teile mit Matrix haben, und wie viele einfache es gibt.
struct Arten {
  int einfach = 0;
  int zusammen = 0;
  int mitMatrix = 0;
};

Arten Zaehle(const TrueTypeFont& schrift) {
  Arten a;
  const GlyphBoundsReader leser(schrift);
  for (int g = 0; g < schrift.GlyphCount(); ++g) {
    const auto teile = leser.ResolveComposite(g);
    if (teile.empty()) {
      std::int64_t o = 0, l = 0;
      a.einfach += schrift.TryGlyphLocation(g, o, l) && l >= 10;
      continue;
    }
    ++a.zusammen;
    for (const ComponentPlacement& t : teile)
      if (t.ScaleX != 1 || t.ScaleY != 1 || t.Scale01 != 0 || t.Scale10 != 0) {
        ++a.mitMatrix;
        break;
      }
  }
  return a;
}

TEST(GlyfUmrissVergleich, JedeGlypheEchterSchriften) {
  int schriften = 0;
  bool mitMatrixSchrift = false;
  Arten summe;
  for (const char* name : kSchriften) {
    const auto schrift = Lade(name);
    if (!schrift) {
      std::cout << "Schrift " << name << " fehlt, übersprungen.\n";
      continue;
    }
    ++schriften;
    mitMatrixSchrift |= std::string(name) == "FreeSerif.ttf" || std::string(name) == "NotoSans-Regular.ttf";
    const Arten a = Zaehle(*schrift);
    summe.einfach += a.einfach;
    summe.zusammen += a.zusammen;
    summe.mitMatrix += a.mitMatrix;
    std::string fehler;
    for (int g = -1; g <= schrift->GlyphCount() && fehler.size() < 2000; ++g)
      fehler += Unterschied(*schrift, g);
    EXPECT_EQ(fehler, "") << name;
  }
  if (schriften == 0)
    GTEST_SKIP() << "Keine der Schriften gefunden (Pakete fonts-dejavu-core, fonts-noto-core, "
                    "fonts-freefont-ttf installieren: tools/einrichten.sh).";
  EXPECT_GT(summe.einfach, 1000);
  EXPECT_GT(summe.zusammen, 1000);
  // Ohne FreeSerif und Noto fehlten die Teile mit Matrix.
  if (mitMatrixSchrift) {
    EXPECT_GT(summe.mitMatrix, 100);
  }
}

// Verdirbt je Glyphe ein bis vier Bytes an Ort und Stelle und vergleicht sie danach; die Schrift liest
// ihre Bytes bei jedem Aufruf neu. Dann kürzt es Glyphen über ihren loca-Eintrag (die nächste beginnt
// dann mitten in ihr).
TEST(GlyfUmrissVergleich, VerdorbeneUndGekuerzteGlyphen) {
  int schriften = 0;
  for (const char* name :
       {"DejaVuSans.ttf", "NotoSans-Regular.ttf", "FreeSerif.ttf", "LiberationSans-Regular.ttf"}) {
    const auto pfad = test::FindeSchrift(name);
    const auto datei = pfad ? test::LiesDatei(*pfad) : std::nullopt;
    if (!datei)
      continue;
    ++schriften;
    const auto daten = std::make_shared<Puffer>(*datei);
    const auto schrift = TrueTypeFont::Parse(std::shared_ptr<const Puffer>(daten));
    TableEntry loca, head;
    ASSERT_TRUE(schrift->TryGetTable("loca", loca));
    ASSERT_TRUE(schrift->TryGetTable("head", head));
    const bool lang = LeseS16(daten->data() + head.Offset + 50) == 1;
    std::mt19937 zufall(4711);
    std::string fehler;
    const int glyphen = schrift->GlyphCount();
    for (int runde = 0; runde < 1500 && fehler.size() < 2000; ++runde) {
      const int g = static_cast<int>(zufall() % static_cast<unsigned>(glyphen));
      std::int64_t o = 0, l = 0;
      if (!schrift->TryGlyphLocation(g, o, l) || l == 0)
        continue;
      const auto glyphAnfang = daten->begin() + o;
      const Puffer vorher(glyphAnfang, glyphAnfang + l);
      const int stellen = 1 + static_cast<int>(zufall() % 4);
      for (int k = 0; k < stellen; ++k) {
        // Meist im Kopf und den Kennungen, wo eine Änderung am meisten verschiebt.
        const std::int64_t weit = zufall() % 2 ? std::min<std::int64_t>(l, 40) : l;
        (*daten)[static_cast<std::size_t>(o + static_cast<std::int64_t>(zufall() % weit))] ^=
            static_cast<std::uint8_t>(1u << (zufall() % 8));
      }
      fehler += Unterschied(*schrift, g);
      // Ein zusammengesetzter Nachbar, der die Glyphe vielleicht benutzt.
      fehler += Unterschied(*schrift, (g + 1) % glyphen);
      std::copy(vorher.begin(), vorher.end(), glyphAnfang);

      if (g + 1 < glyphen) {
        const std::int64_t kurz = static_cast<std::int64_t>(zufall() % static_cast<unsigned>(l));
        std::uint8_t* e = daten->data() + loca.Offset + (lang ? 4 : 2) * std::int64_t{g + 1};
        const std::uint32_t alt = lang ? LeseU32(e) : LeseU16(e);
        const std::uint32_t neu = lang ? alt - static_cast<std::uint32_t>(l - kurz)
                                       : alt - static_cast<std::uint32_t>((l - kurz) / 2);
        if (lang)
          SchreibeU32(e, neu);
        else
          SchreibeU16(e, neu);
        fehler += Unterschied(*schrift, g);
        fehler += Unterschied(*schrift, g + 1);
        if (lang)
          SchreibeU32(e, alt);
        else
          SchreibeU16(e, alt);
      }
    }
    EXPECT_EQ(fehler, "") << name;
  }
  if (schriften == 0)
    GTEST_SKIP()
        << "Keine der Schriften gefunden (Paket fonts-dejavu-core installieren: tools/einrichten.sh).";
}

// Eine Schrift, deren Glyphe 1 genau am Ende ihrer Daten aufhört; der Puffer ist genau so lang,
// so dass ASan jedes Lesen dahinter meldet.
std::shared_ptr<const TrueTypeFont> AmEnde(const Puffer& glyphe) {
  Puffer bytes = test::BaueSchrift(test::GlyfTabellen({{}, {}}), 2, 1, 1000, 1);
  const auto probe = TrueTypeFont::Parse(std::make_shared<const Puffer>(bytes));
  TableEntry glyf, loca;
  if (!probe->TryGetTable("glyf", glyf) || !probe->TryGetTable("loca", loca))
    return nullptr;
  const auto anfang = static_cast<std::uint32_t>(bytes.size() - static_cast<std::size_t>(glyf.Offset));
  SchreibeU32(bytes.data() + loca.Offset + 4, anfang);
  SchreibeU32(bytes.data() + loca.Offset + 8, anfang + static_cast<std::uint32_t>(glyphe.size()));
  bytes.insert(bytes.end(), glyphe.begin(), glyphe.end());
  return TrueTypeFont::Parse(std::make_shared<const Puffer>(bytes.begin(), bytes.end()));
}

TEST(GlyfUmrissVergleich, GlyphenAmEndeDerDaten) {
  // Eine Kontur, deren letzte Punkte ihre Koordinaten wiederholen (kein Byte mehr), und eine mit
  // Byte- und Wortkoordinaten am Schluss.
  Puffer gleich = {0, 1, 0, 0, 0, 0, 0, 100, 0, 100, 0, 3, 0, 0};
  test::Bytes(gleich, {0x01, 0x00, 0x37, 0x37});  // Wort, Wort, gleich, gleich
  test::Bytes(gleich, {0x00, 0x50, 0x00, 0x60});
  Puffer gemischt = {0, 1, 0, 0, 0, 0, 0, 100, 0, 100, 0, 3, 0, 0};
  test::Bytes(gemischt, {0x07, 0x01, 0x33, 0x17});  // Bytes, Worte, Bytes positiv, x Byte y gleich
  test::Bytes(gemischt, {0x10, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
  std::vector<Puffer> proben = {gleich, gemischt};
  if (const auto dejavu = Lade("DejaVuSans.ttf")) {
    for (std::uint32_t c : {U'o', U'S', U'@', U'g'}) {
      std::int64_t o = 0, l = 0;
      if (dejavu->TryGlyphLocation(dejavu->GidForCodepoint(c), o, l))
        proben.emplace_back(dejavu->Bytes().begin() + o, dejavu->Bytes().begin() + o + l);
    }
  }
  std::string fehler;
  int gezeichnet = 0;
  for (const Puffer& probe : proben)
    for (std::size_t laenge = 0; laenge <= probe.size(); ++laenge) {
      const auto schrift = AmEnde(Puffer(probe.begin(), probe.begin() + static_cast<std::ptrdiff_t>(laenge)));
      ASSERT_NE(schrift, nullptr);
      fehler += Unterschied(*schrift, 1);
      test::Aufzeichnung a;
      gezeichnet += GlyphBoundsReader(*schrift).TryGetOutline(1, a);
    }
  EXPECT_EQ(fehler, "");
  EXPECT_GE(gezeichnet, 2);  // wenigstens die ganzen Glyphen
}

// Teile aller Arten: Versätze als Bytes und Worte, die drei Matrixformen, Punktabgleich als Bytes und
// Worte (auch mit Matrix und jenseits der Punkte), Schachtelung und ein Teil, der sich selbst enthält.
TEST(GlyfUmrissVergleich, ZusammengesetzteGlyphenAllerArten) {
  const auto dejavu = Lade("DejaVuSans.ttf");
  if (!dejavu)
    GTEST_SKIP()
        << "Schrift DejaVuSans.ttf fehlt (Paket fonts-dejavu-core installieren: tools/einrichten.sh).";
  std::vector<Puffer> glyphen = {{}};
  for (std::uint32_t c : {U'o', U'A', U'i', U'&'}) {
    std::int64_t o = 0, l = 0;
    ASSERT_TRUE(dejavu->TryGlyphLocation(dejavu->GidForCodepoint(c), o, l));
    glyphen.emplace_back(dejavu->Bytes().begin() + o, dejavu->Bytes().begin() + o + l);
  }
  struct Teil {
    int glyphe, flags, a1, a2;
    std::vector<int> matrix;  // F2Dot14-Werte
  };
  const auto zusammen = [](const std::vector<Teil>& teile) {
    Puffer g;
    test::U16(g, 0xFFFF);
    for (int v : {0, 0, 10, 10})
      test::U16(g, v);
    for (std::size_t i = 0; i < teile.size(); ++i) {
      const Teil& t = teile[i];
      const int matrix = t.matrix.size() == 1   ? 0x08
                         : t.matrix.size() == 2 ? 0x40
                         : t.matrix.size() == 4 ? 0x80
                                                : 0;
      test::U16(g, t.flags | matrix | (i + 1 < teile.size() ? 0x20 : 0));
      test::U16(g, t.glyphe);
      if (t.flags & 0x01) {
        test::U16(g, t.a1 & 0xFFFF);
        test::U16(g, t.a2 & 0xFFFF);
      } else {
        test::Bytes(g, {t.a1 & 0xFF, t.a2 & 0xFF});
      }
      for (int m : t.matrix)
        test::U16(g, m & 0xFFFF);
    }
    return g;
  };
  constexpr int kWorte = 0x01, kXy = 0x02;
  const std::vector<std::vector<Teil>> arten = {
      {{1, kXy, 100, -20, {}}, {3, kXy | kWorte, -3000, 700, {}}},
      {{2, kXy, 5, 5, {0x2000}}, {1, kXy, -128, 127, {-0x4000}}},
      {{1, kXy | kWorte, 10, 20, {0x3000, -0x1000}}},
      {{2, kXy, 0, 0, {0x2D41, 0x2D41, -0x2D41, 0x2D41}}, {4, kXy, 9, -9, {0x4000, 0x1000, 0x0800, -0x4000}}},
      {{1, kXy, 0, 0, {}}, {3, 0, 5, 2, {}}},                                       // Punktabgleich, Bytes
      {{2, kXy, 30, 0, {}}, {1, kWorte, 12, 7, {0x3000, 0x100, 0, 0x3800}}},        // Worte und Matrix
      {{1, kXy, 0, 0, {}}, {2, 0, 250, 3, {}}, {3, kWorte, 2, 40000, {}}},          // jenseits der Punkte
      {{4, 0, 0, 0, {}}, {2, kXy, 1, 1, {}}},                                       // Abgleich ohne Eltern
      {{5, kXy, 10, 10, {0x2000}}, {9, kXy, -10, 0, {0x1000, 0x1000, 0, 0x4000}}},  // geschachtelt
      {{14, kXy, 1, 0, {}}},                                                        // enthält sich selbst
      {{10, 0, 3, 1, {}}, {8, 0, 20, 4, {}}},                                       // Abgleich über Ebenen
  };
  for (const auto& teile : arten)
    glyphen.push_back(zusammen(teile));
  const int anzahl = static_cast<int>(glyphen.size());
  const auto schrift = TrueTypeFont::Parse(
      std::make_shared<const Puffer>(test::BaueSchrift(test::GlyfTabellen(glyphen), anzahl, 1, 1000, 1)));
  std::string fehler;
  int gezeichnet = 0;
  for (int g = 0; g < anzahl; ++g) {
    fehler += Unterschied(*schrift, g);
    test::Aufzeichnung a;
    gezeichnet += GlyphBoundsReader(*schrift).TryGetOutline(g, a);
  }
  EXPECT_EQ(fehler, "");
  EXPECT_GE(gezeichnet, 12);
}

// Ein Empfänger, der aus jedem MoveTo denselben Leser nach einer anderen Glyphe fragt: der innere
// Aufruf darf die Puffer des äußeren nicht überschreiben.
TEST(GlyfUmrissVergleich, EmpfaengerLiestAusSeinemRueckruf) {
  const auto schrift = Lade("DejaVuSans.ttf");
  if (!schrift)
    GTEST_SKIP()
        << "Schrift DejaVuSans.ttf fehlt (Paket fonts-dejavu-core installieren: tools/einrichten.sh).";
  const GlyphBoundsReader leser(*schrift);
  struct Neugierig : QuadratischeMitschrift {
    const GlyphBoundsReader* leser = nullptr;
    int andere = 0;
    int innen = 0;
    void MoveTo(double x, double y) override {
      QuadratischeMitschrift::MoveTo(x, y);
      QuadratischeMitschrift tief;
      innen += leser->TryGetOutline(andere, tief);
    }
  };
  std::string fehler;
  int innen = 0;
  for (std::uint32_t c : {U'B', U'\u00C5', U'8', U'\u01FA'}) {
    const int g = schrift->GidForCodepoint(c);
    Neugierig n;
    n.leser = &leser;
    n.andere = schrift->GidForCodepoint(U'\u01FB');  // zusammengesetzt, größer als die meisten
    const bool antwort = leser.TryGetOutline(g, n);
    innen += n.innen;
    QuadratischeMitschrift a;
    if (antwort != test::alt::TryGetOutline(*schrift, g, a) || a.werte != n.werte)
      fehler += "Glyphe " + std::to_string(g) + "; ";
  }
  EXPECT_EQ(fehler, "");
  EXPECT_GT(innen, 4);
}

}  // namespace
}  // namespace velmor::fonts
