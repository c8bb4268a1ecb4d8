/*
 * Checks character widths, the packed colour value, hashing of cells, and how a line resizes,
 * clears and stores combining additions. The width and clearing tests walk tables of cases and
 * print the failing input with each mismatch. The line tests for resizing and clearing start from
 * the same helper, which fills every column with visible content, so a column that was wrongly
 * kept or wrongly emptied shows up.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <unordered_set>

#include "terminal/Zeichenbreite.h"
#include "terminal/Zeile.h"
#include "terminal/Zelle.h"

namespace velmor::terminal {
namespace {

TEST(Zeichenbreite, FesteFaelle) {
  struct Fall {
    char32_t cp;
    int breite, mehrdeutigBreit;
  };
  // Columns are code point, normal width, and width when ambiguous characters count as wide. Only
  // rows such as 0x2500 (1, 2) differ between the last two.
  const Fall faelle[] = {
      {0x20, 1, 1},    {0x7E, 1, 1},     {0xA0, 1, 1},     {0xAD, 1, 1},    {0xE9, 1, 1},   {0x00, 0, 0},
      {0x1B, 0, 0},    {0x7F, 0, 0},     {0x9F, 0, 0},     {0x300, 0, 0},   {0x200B, 0, 0}, {0x200D, 0, 0},
      {0xFE0F, 0, 0},  {0x1160, 0, 0},   {0xDC00, 0, 0},   {0x1100, 2, 2},  {0x3000, 2, 2}, {0x4E00, 2, 2},
      {0xAC00, 2, 2},  {0xFF01, 2, 2},   {0x1F600, 2, 2},  {0x20000, 2, 2}, {0x2500, 1, 2}, {0x0416, 1, 2},
      {0x1F321, 1, 1}, {0x10FFFF, 1, 1}, {0x110000, 0, 0}, {0x0391, 1, 2},  {0x266F, 1, 2}, {0x2670, 1, 1},
      {0x20E3, 0, 0},  // Me
      {0x30000, 2, 2}, {0x3FFFD, 2, 2},  {0x3FFFE, 1, 1},  {0x115F, 2, 2},  {0x11FF, 0, 0},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Zeichenbreite::Von(f.cp), f.breite) << std::hex << unsigned(f.cp);
    EXPECT_EQ(Zeichenbreite::Von(f.cp, true), f.mehrdeutigBreit) << std::hex << unsigned(f.cp);
  }
}

TEST(Farbe, DreiFormenNachDemOberstenByte) {
  const Farbe palette(0x01000003u);
  EXPECT_TRUE(palette.IstPalette());
  EXPECT_FALSE(palette.IstVorgabe() || palette.IstRgb());
  EXPECT_EQ(palette.Index(), 3u);
  EXPECT_EQ(palette.Rgb(), 3);
  const Farbe direkt(0x02FF8000u);
  EXPECT_TRUE(direkt.IstRgb());
  EXPECT_EQ(direkt.Index(), 0u);
  EXPECT_EQ(direkt.Rgb(), 0xFF8000);
  EXPECT_EQ(direkt, Farbe::Direkt(0xFF, 0x80, 0));
  EXPECT_TRUE(Farbe().IstVorgabe());
  // A top byte of 0 means default colour even when the lower bytes are not zero.
  EXPECT_TRUE(Farbe(0x00ABCDEFu).IstVorgabe());
  EXPECT_EQ(std::hash<Farbe>()(direkt), 0x02FF8000u);

  std::ostringstream aus;
  aus << palette;
  EXPECT_EQ(
      aus.str(),
      "Farbe { Wert = 16777219, IstVorgabe = false, IstPalette = true, IstRgb = false, Index = 3, Rgb = 3 }");

  // Der Hash unterscheidet jedes Mitglied der Zelle.
  const Zelle z{U'a', Merkmal::Fett, Farbe::Palette(1), Farbe::Palette(2), 7};
  // Starts with the hash of z; each variant below changes exactly one member.
  std::unordered_set<std::size_t> hashes{std::hash<Zelle>()(z)};
  for (Zelle anders : {Zelle{U'b', Merkmal::Fett, Farbe::Palette(1), Farbe::Palette(2), 7},
                       Zelle{U'a', Merkmal::Kursiv, Farbe::Palette(1), Farbe::Palette(2), 7},
                       Zelle{U'a', Merkmal::Fett, Farbe::Palette(2), Farbe::Palette(2), 7},
                       Zelle{U'a', Merkmal::Fett, Farbe::Palette(1), Farbe::Palette(1), 7},
                       Zelle{U'a', Merkmal::Fett, Farbe::Palette(1), Farbe::Palette(2), 8}}) {
    EXPECT_NE(anders, z);
    hashes.insert(std::hash<Zelle>()(anders));
  }
  // One base plus five variants gives 6; a member left out of the hash would make two values
  // coincide and shrink the set.
  EXPECT_EQ(hashes.size(), 6u);
}

// Gives each column its own letter and one U+0301, so tests can follow cell and addition
// separately.
Zeile Beschrieben(int breite) {
  Zeile zeile(breite);
  for (int i = 0; i < breite; ++i) {
    zeile.Zellen[std::size_t(i)] = Zelle{'a' + i, Merkmal::Fett, Farbe::Palette(1), Farbe::Palette(4), 0};
    zeile.HaengeZusatzAn(i, 0x301);
  }
  return zeile;
}

TEST(Zeile, SetzeBreiteSchneidetZusaetzeAbUndFuelltLeer) {
  Zeile zeile = Beschrieben(6);
  zeile.Umgebrochen = true;
  zeile.Groesse = 1;
  zeile.SetzeBreite(3);
  EXPECT_EQ(zeile.Breite(), 3);
  EXPECT_EQ(zeile.Zusaetze->size(), 3u);
  zeile.SetzeBreite(6);
  // Column 4 was cut at width 3, so growing back to 6 must give a default cell without its old
  // addition, while column 2 keeps its own.
  EXPECT_EQ(zeile.Zellen[4], Zelle{});
  EXPECT_EQ(zeile.Zusatz(4), "");
  EXPECT_EQ(zeile.Zusatz(2), "\xCC\x81");
  EXPECT_TRUE(zeile.Umgebrochen);
  EXPECT_EQ(zeile.Groesse, 1);
}

TEST(Zeile, Loesche) {
  struct Fall {
    int von, bis;
    bool selektiv;
    const char* leer;  // '.' geleert, 'x' stehen geblieben
  };
  // The range is half open and clamped to the line: 1 to 4 clears columns 1, 2 and 3, and 5 to 2
  // clears nothing. In the selective rows the protected columns 2 and 3 survive, so 3 to 5 clears
  // only column 4.
  const Fall faelle[] = {
      {5, 2, false, "xxxxxxxx"}, {-3, 99, false, "........"}, {1, 4, false, "x...xxxx"},
      {0, 8, true, "..xx...."},  {3, 5, true, "xxxx.xxx"},
  };
  for (const auto& f : faelle) {
    Zeile zeile = Beschrieben(8);
    for (int i : {2, 3})
      zeile.Zellen[std::size_t(i)].Merkmale |= Merkmal::Geschuetzt;
    zeile.Umgebrochen = true;
    zeile.Loesche(f.von, f.bis, Farbe::Palette(5), f.selektiv);
    for (int i = 0; i < 8; ++i) {
      const bool geleert = f.leer[i] == '.';
      // Comparing against geleert tests both directions: cleared columns equal the blank cell, the
      // others must not.
      EXPECT_EQ(zeile.Zellen[std::size_t(i)] == Zelle::Leer(Farbe::Palette(5)), geleert) << f.von << " " << i;
      EXPECT_EQ(zeile.Zusatz(i).empty(), geleert) << f.von << " " << i;
    }
    EXPECT_TRUE(zeile.Umgebrochen);
  }
}

TEST(Zeile, ZusatzHoechstens32Einheiten) {
  Zeile zeile(4);
  for (int i = 0; i < 40; ++i)
    zeile.HaengeZusatzAn(1, 0x301);
  EXPECT_EQ(zeile.Zusatz(1).size(), 64u);  // 32 Einheiten zu je zwei Bytes
  Zeile kopie = zeile;
  EXPECT_EQ(kopie, zeile);
  // Changing the copy must leave the original alone; if both shared their additions, they would
  // still compare equal.
  kopie.HaengeZusatzAn(2, 0x302);
  EXPECT_NE(kopie, zeile);
}

}  // namespace
}  // namespace velmor::terminal
