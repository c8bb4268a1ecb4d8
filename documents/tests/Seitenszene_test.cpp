/*
 * Checks that a recording canvas turns drawing calls into a list of commands and text calls also
 * into positioned words. The scene is shared with the canvas and keeps growing after it has been
 * fetched.
 */
#include "documents/Seitenszene.h"

#include <gtest/gtest.h>

namespace velmor::documents {
namespace {

TEST(Seitenszene, ZeichnetAuf) {
  AufzeichnendeZeichenflaeche flaeche;
  const auto szene = flaeche.Szene();
  // The default page is A4 in points: 210 · 72 / 25.4 and 297 · 72 / 25.4.
  EXPECT_EQ(szene->Breite, 595.2755905511812);
  EXPECT_EQ(szene->Hoehe, 841.8897637795277);
  EXPECT_EQ(flaeche.Szene(), szene);

  flaeche.Save().Save().MoveTo(1, 2).SetLineCap(LineCap::Round);
  flaeche.DrawText("Hallo", fonts::StandardFont::Helvetica, nullptr, 10, 20, 9);
  ASSERT_EQ(szene->Befehle.size(), 5u);  // auch nach dem Lesen der Szene aufgezeichnet
  // Compares pointers: calls without operands share one empty list.
  EXPECT_EQ(szene->Befehle[0].Argumente, szene->Befehle[1].Argumente);
  EXPECT_EQ(szene->Befehle[0].Argumente, KeineOperanden());
  EXPECT_EQ(Druckform(szene->Befehle[2]), "SzenenBefehl { Befehl = MoveTo, Argumente = Object[] }");

  const auto& text = szene->Befehle[4];
  EXPECT_EQ(text.Befehl, "DrawText");
  // The recorded order differs from the call: position comes before font and size, and the null
  // argument goes last as an empty value.
  ASSERT_EQ(text.Argumente->size(), 6u);
  const auto& a = *text.Argumente;
  EXPECT_EQ(std::get<std::string>(a[0]), "Hallo");
  EXPECT_EQ(std::get<double>(a[1]), 10);
  EXPECT_EQ(std::get<double>(a[2]), 20);
  EXPECT_EQ(std::get<fonts::StandardFont>(a[3]), fonts::StandardFont::Helvetica);
  EXPECT_EQ(std::get<double>(a[4]), 9);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(a[5]));
  EXPECT_TRUE(std::holds_alternative<LineCap>((*szene->Befehle[3].Argumente)[0]));

  ASSERT_EQ(szene->Woerter.size(), 1u);
  const auto& wort = szene->Woerter[0];
  EXPECT_EQ(wort.X, 10);
  EXPECT_EQ(wort.Grundlinie, 20);
  EXPECT_EQ(wort.Stil->FontSize, 9);
  EXPECT_EQ(wort.Stil->Font, fonts::StandardFont::Helvetica);
  EXPECT_EQ(wort.Stil->Color, nullptr);

  AufzeichnendeZeichenflaeche letter(PageSize::Letter);
  // Letter is 8.5 inches wide, and 8.5 · 72 = 612.
  EXPECT_EQ(letter.Szene()->Breite, 612);
}

}  // namespace
}  // namespace velmor::documents
