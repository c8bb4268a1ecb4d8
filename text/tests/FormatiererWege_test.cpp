// Die schnellen Wege des Textsatzes (behaltene Arbeitsfelder, die Glyphen des Messens für die
// Zeilen, auch ohne die Leerzeichen am Ende, Clustertexte ohne Sortieren) gegen die einfachen
// (FormatiererProbe.h): jedes Feld des Layouts gleich, in Schriften der Debian-Pakete, deren
// Leerzeichen unbeteiligt ist oder nicht. Anders als im PDF zählt hier auch der Vorschub der
// letzten Glyphe vor dem Leerzeichen (Caretkanten, Breite des Laufs).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "fonts/tests/Schriftbau.h"
#include "text/FormatiererProbe.h"
#include "text/Schrift.h"
#include "text/TextFormatierer.h"

namespace velmor::text {
namespace {

void VergleicheLayouts(const TextLayout& a, const TextLayout& b) {
  ASSERT_EQ(a.Zeilen().size(), b.Zeilen().size());
  for (std::size_t z = 0; z < a.Zeilen().size(); ++z) {
    SCOPED_TRACE("Zeile " + std::to_string(z));
    const TextZeile& x = a.Zeilen()[z];
    const TextZeile& y = b.Zeilen()[z];
    EXPECT_EQ(x.X, y.X);
    EXPECT_EQ(x.Y, y.Y);
    EXPECT_EQ(x.Grundlinie, y.Grundlinie);
    EXPECT_EQ(x.Hoehe, y.Hoehe);
    EXPECT_EQ(x.Breite, y.Breite);
    EXPECT_EQ(x.Start, y.Start);
    EXPECT_EQ(x.Laenge, y.Laenge);
    EXPECT_EQ(x.RechtsNachLinks, y.RechtsNachLinks);
    ASSERT_EQ(x.Laeufe.size(), y.Laeufe.size());
    for (std::size_t l = 0; l < x.Laeufe.size(); ++l) {
      SCOPED_TRACE("Lauf " + std::to_string(l));
      const GlyphenLauf& p = x.Laeufe[l];
      const GlyphenLauf& q = y.Laeufe[l];
      EXPECT_EQ(p.Glyphen, q.Glyphen);
      ASSERT_EQ(p.Positionen.size(), q.Positionen.size());
      for (std::size_t i = 0; i < p.Positionen.size(); ++i) {
        EXPECT_EQ(p.Positionen[i].X, q.Positionen[i].X) << i;
        EXPECT_EQ(p.Positionen[i].Y, q.Positionen[i].Y) << i;
      }
      EXPECT_EQ(p.Cluster, q.Cluster);
      ASSERT_EQ(p.Texte == nullptr, q.Texte == nullptr);
      if (p.Texte) {
        EXPECT_EQ(*p.Texte, *q.Texte);
      }
      EXPECT_EQ(p.Schrift, q.Schrift);
      EXPECT_EQ(p.Groesse, q.Groesse);
      EXPECT_EQ(p.X, q.X);
      EXPECT_EQ(p.Breite, q.Breite);
      EXPECT_EQ(p.Kennung, q.Kennung);
    }
  }
  const auto gleich = [](std::span<const double> u, std::span<const double> v) {
    return std::equal(u.begin(), u.end(), v.begin(), v.end());
  };
  EXPECT_TRUE(gleich(a.LinkeKante(), b.LinkeKante()));
  EXPECT_TRUE(gleich(a.RechteKante(), b.RechteKante()));
  EXPECT_EQ(a.RechtsNachLinks(), b.RechtsNachLinks());
  EXPECT_EQ(a.Breite(), b.Breite());
  EXPECT_EQ(a.Hoehe(), b.Hoehe());
}

TEST(FormatiererWege, SchnellWieEinfachInPaketschriften) {
  const char* const kSchriften[] = {
      "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
      "/usr/share/fonts/truetype/freefont/FreeSerif.ttf",
  };
  // Zeilen, die auf Buchstaben enden, die das Leerzeichen dahinter unterschneidet (Liberation
  // Serif: A, L, P, T, V, W, Y, ’), mit Leerzeichen, Tab und anderem Leerraum am Ende,
  // Hebräisch und Arabisch (auch allein und ganz rechts nach links), Marken, Ziffern.
  const char* const kTexte[] = {
      "Kerning AV ",
      "PLAY  ",
      "Wort T\tVW ",
      "office affine fi ",
      "Ende.\u2009 ",
      "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd ",
      "AV \u05e9\u05dc\u05d5\u05dd 123 ",
      "\u0645\u0631\u062d\u0628\u0627 \u0628\u0643 ",
      "e\u0301 a\u0308 Y\u2019 ",
      "Silben\u00adtrennung Zeilen\u00adumbruch L ",
      "   ",
      "Zwei Zeilen AV \nzweite PLAY ",
  };
  const double kBreiten[] = {INFINITY, 40, 75};
  for (const char* pfad : kSchriften) {
    const auto bytes = fonts::test::LiesDatei(pfad);
    if (!bytes)
      GTEST_SKIP() << pfad << " fehlt";
    const auto schrift = Schrift::Laden(std::make_shared<const std::vector<std::uint8_t>>(*bytes));
    for (const char* text : kTexte)
      for (double breite : kBreiten)
        for (bool rtl : {false, true})
          for (auto ausrichtung : {TextAusrichtung::Anfang, TextAusrichtung::Blocksatz}) {
            SCOPED_TRACE(std::string(pfad) + " \"" + text + "\" " + std::to_string(breite) +
                         (rtl ? " rtl" : "") + " " + std::to_string(static_cast<int>(ausrichtung)));
            const std::u16string t = base::Utf8ZuUtf16(text);
            const auto setze = [&](bool einfach) {
              probe::FormatiererEinfach() = einfach;
              TextFormatierer f;
              f.RechtsNachLinks = rtl;
              auto layout = f.Formatiere(t, schrift, ausrichtung, 12, breite);
              probe::FormatiererEinfach() = false;
              return layout;
            };
            // Schnell zuerst: der Formungsspeicher kennt die gekürzten Läufe dann noch nicht.
            const auto schnell = setze(false);
            const auto einfach = setze(true);
            VergleicheLayouts(*schnell, *einfach);
          }
  }
}

}  // namespace
}  // namespace velmor::text
