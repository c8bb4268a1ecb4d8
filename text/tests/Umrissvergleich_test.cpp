// Die Umrisse der Schrift gegen den Umrissleser (Schritt für Schritt) und gegen FreeType (das
// Kontrollrechteck jeder Glyphe), für DejaVu Sans und jede Schrift der Noto-Sans-CJK-Sammlung.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "base/tests/Orte.h"
#include "fonts/tests/FreeTypeGesicht.h"

#include FT_MULTIPLE_MASTERS_H
#include FT_OUTLINE_H

#include "fonts/tests/Schriftbau.h"
#include "text/Schrift.h"

namespace velmor::text {
namespace {

// Der Umriss in der Schreibweise der Aufzeichnung des Lesers; Schliessschritte zählen nicht, denn
// der Leser meldet keine.
std::string AlsText(const graphics::PathGeometry& g) {
  std::vector<std::string> schritte;
  std::size_t p = 0;
  for (const graphics::PathVerb v : g.Verbs()) {
    const int n = graphics::PathGeometry::PunkteJeVerb(v);
    if (v != graphics::PathVerb::Close) {
      std::ostringstream aus;
      aus << "MLQC"[static_cast<int>(v)];
      for (int i = 0; i < n; ++i)
        aus << ' ' << g.Points()[p + i].X << ' ' << g.Points()[p + i].Y;
      schritte.push_back(aus.str());
    }
    p += static_cast<std::size_t>(n);
  }
  std::string t;
  for (const std::string& s : schritte)
    t += (t.empty() ? "" : " ") + s;
  return t;
}

// Das Kontrollrechteck von FreeType neben dem der Geometrie, auf 1 Einheit genau.
void VergleicheRahmen(const graphics::PathGeometry& umriss, FT_Face ft, int g) {
  if (FT_Load_Glyph(ft, static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
    ADD_FAILURE() << "FreeType lädt Glyphe " << g << " nicht";
    return;
  }
  FT_BBox box;
  FT_Outline_Get_CBox(&ft->glyph->outline, &box);
  const graphics::Rect r = umriss.Bounds();
  // CFF-Umrisse rundet FreeType ohne Skalierung auf ganze Einheiten.
  EXPECT_NEAR(r.X, box.xMin, 1) << "Glyphe " << g;
  EXPECT_NEAR(r.Y, box.yMin, 1) << "Glyphe " << g;
  EXPECT_NEAR(r.X + r.Width, box.xMax, 1) << "Glyphe " << g;
  EXPECT_NEAR(r.Y + r.Height, box.yMax, 1) << "Glyphe " << g;
}

// Vergleicht jede schritt-te Glyphe; gibt die Zahl der verglichenen Umrisse zurück.
int Vergleiche(Schrift& schrift, const fonts::test::Gesicht& ft, int schritt) {
  const auto leser = fonts::GlyphBoundsReader::Create(schrift.Font());
  int verglichen = 0;
  for (int g = 0; g < schrift.Font()->GlyphCount(); g += schritt) {
    fonts::test::Aufzeichnung erwartet;
    const bool hat = leser.TryGetOutline(g, erwartet) && !erwartet.schritte.empty();
    std::shared_ptr<graphics::PathGeometry> umriss;
    const bool gefunden = schrift.TryGetGlyphOutline(static_cast<std::uint32_t>(g), umriss);
    EXPECT_EQ(gefunden, hat || g == 0) << "Glyphe " << g;
    if (!hat) {
      if (g != 0) {
        EXPECT_EQ(umriss, Schrift::LeererUmriss());
      }
      continue;
    }
    EXPECT_EQ(AlsText(*umriss), erwartet.Text()) << "Glyphe " << g;
    // Jede Figur ist geschlossen.
    int figuren = 0, geschlossen = 0;
    for (const auto v : umriss->Verbs()) {
      figuren += v == graphics::PathVerb::MoveTo;
      geschlossen += v == graphics::PathVerb::Close;
    }
    EXPECT_EQ(figuren, geschlossen) << "Glyphe " << g;

    VergleicheRahmen(*umriss, ft.face, g);
    ++verglichen;
  }
  return verglichen;
}

TEST(UmrissvergleichTest, DejaVuSansJedeGlyphe) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(daten, "DejaVuSans.ttf", "fonts-dejavu-core");
  const auto schrift = Schrift::Laden(daten);
  fonts::test::Gesicht ft(daten);
  ASSERT_NE(ft.face, nullptr);
  EXPECT_GT(Vergleiche(*schrift, ft, 1), 5000);
}

TEST(UmrissvergleichTest, JedeSchriftDerNotoSansCjkSammlung) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(daten, "NotoSansCJK-Regular.ttc", "fonts-noto-cjk");
  const auto geteilt = std::make_shared<const std::vector<std::uint8_t>>(std::move(daten));
  const int anzahl = Schrift::AnzahlInSammlung(*geteilt);
  EXPECT_GE(anzahl, 10);
  for (int i = 0; i < anzahl; ++i) {
    const auto schrift = Schrift::Laden(geteilt, i);
    fonts::test::Gesicht ft(*geteilt, i);
    ASSERT_NE(ft.face, nullptr);
    EXPECT_EQ(schrift->Familie(), ft.face->family_name);
    // Jede 31. Glyphe: über alle Schriften zusammen mehr als 20000 Umrisse.
    EXPECT_GT(Vergleiche(*schrift, ft, 31), 1500) << "Schrift " << i;
  }
}

// Eine Instanz neben FreeType auf der variablen Schrift an denselben Koordinaten; ohne Koordinaten
// die Schrift selbst. Gibt die Zahl der verglichenen Umrisse zurück.
int VergleicheVariabel(Schrift& schrift, const fonts::test::Gesicht& ft,
                       const std::vector<FT_Fixed>& design) {
  if (!design.empty()) {
    EXPECT_EQ(FT_Set_Var_Design_Coordinates(ft.face, static_cast<FT_UInt>(design.size()),
                                            const_cast<FT_Fixed*>(design.data())),
              0);
  }
  int verglichen = 0;
  for (int g = 0; g < schrift.Font()->GlyphCount(); ++g) {
    std::shared_ptr<graphics::PathGeometry> umriss;
    if (!schrift.TryGetGlyphOutline(static_cast<std::uint32_t>(g), umriss))
      continue;
    VergleicheRahmen(*umriss, ft.face, g);
    ++verglichen;
  }
  return verglichen;
}

TEST(UmrissvergleichTest, InterInstanzMitGewicht700) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(daten, "Inter.var.ttf", "fonts-inter-variable");
  const auto inter = Schrift::Laden(daten);
  const auto fett = inter->Instanz({{"wght", 700}});
  ASSERT_NE(fett, inter);
  EXPECT_EQ(fett->Gewicht(), 700);
  fonts::test::Gesicht ft(daten);
  ASSERT_NE(ft.face, nullptr);
  EXPECT_GT(VergleicheVariabel(*fett, ft, {700 * 65536, 0}), 2000);
}

TEST(UmrissvergleichTest, NurCff2ZeichnetMitDerStandardinstanz) {
  const auto daten = fonts::test::LiesDatei(::velmor::base::test::Testdaten("fonts") / "cff2var.otf");
  ASSERT_TRUE(daten);
  const auto schrift = Schrift::Laden(*daten);
  ASSERT_TRUE(schrift->Font()->Tables().count("CFF2"));
  fonts::test::Gesicht ft(*daten);
  ASSERT_NE(ft.face, nullptr);
  EXPECT_GT(VergleicheVariabel(*schrift, ft, {}), 10);
  // Eine Instanz ist eine statische CFF-Schrift.
  const auto fett = schrift->Instanz({{"wght", 800}});
  ASSERT_NE(fett, schrift);
  EXPECT_TRUE(fett->Font()->HasCffOutlines());
  std::vector<FT_Fixed> design;
  for (const auto& a : schrift->Achsen())
    design.push_back(std::lround((a.Tag == "wght" ? 800 : a.Default) * 65536));
  EXPECT_GT(VergleicheVariabel(*fett, ft, design), 10);
}

}  // namespace
}  // namespace velmor::text
