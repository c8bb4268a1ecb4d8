// Die Fabriken der Eingabeereignisse als Tor für Host-Eingaben: Klemmen, der Schnitt der Komposition
// an einem Paar, die Reparatur des Cursors, ungültiges UTF-8 und Codepunkte, Gleichheit und Hash,
// die Textformen.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/core/EingabeEreignis.h"

namespace velmor::ui {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kUnendlich = std::numeric_limits<double>::infinity();

TEST(EingabeEreignis, ZeigerArtenUndDruck) {
  // The accepted kinds are not one run of numbers: 0 to 2 and 4 to 5 pass, while 3 between them is
  // refused below. A check against an upper bound alone would let 3 through.
  for (int art : {0, 1, 2, 4, 5})
    EXPECT_NO_THROW(EingabeEreignis::Zeiger(EingabeArt(art), 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                            ZeigerTasten::Keine, ModifierKeys::None, 0, 0, 0, 0));
  for (int art : {3, 6, 12, 200}) {
    // EXPECT_THROW could not look into the error, so the test catches it and reads parameter,
    // value and message. ADD_FAILURE marks the case in which nothing was thrown.
    try {
      EingabeEreignis::Zeiger(EingabeArt(art), 1, ZeigerArt::Maus, ZeigerTasten::Keine, ZeigerTasten::Keine,
                              ModifierKeys::None, 0, 0, 0, 0);
      ADD_FAILURE() << art;
    } catch (const base::ArgumentBereichFehler& f) {
      EXPECT_EQ(f.Parameter(), "art");
      EXPECT_EQ(f.Wert(), std::to_string(art));
      EXPECT_NE(std::string(f.what()).find("Keine Zeigerart (für das Rad gilt EingabeEreignis.Rad)."),
                std::string::npos);
    }
  }
  // Pressure ends up between 0 and 1, with NaN turned into 0 and infinity into 1. 0.25 has an
  // exact float form, so EXPECT_EQ can compare it without a tolerance.
  struct Fall {
    float druck, soll;
  } faelle[] = {{float(kNaN), 0}, {1.5f, 1}, {-0.2f, 0}, {0.25f, 0.25f}, {float(kUnendlich), 1}};
  for (const auto& f : faelle) {
    const auto e = EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 7, ZeigerArt::Stift, ZeigerTasten::Links,
                                           ZeigerTasten::Keine, ModifierKeys::Shift, 5, 1, 2, f.druck);
    EXPECT_EQ(e.Druck, f.soll) << f.druck;
    EXPECT_TRUE(e.IstZeiger());
  }
}

TEST(EingabeEreignis, RadTasteTextAblage) {
  // Wheel values stop at 100 in either direction, but infinity becomes 0 and not the limit, unlike
  // the pressure above.
  struct Fall {
    double ein, soll;
  } faelle[] = {{kUnendlich, 0}, {-kUnendlich, 0}, {kNaN, 0}, {250, 100}, {-250, -100}, {-3.5, -3.5}};
  for (const auto& f : faelle) {
    const auto e = EingabeEreignis::Rad(1, ModifierKeys::None, 0, 0, 0, f.ein, -f.ein);
    EXPECT_EQ(e.RadX, f.soll);
    EXPECT_EQ(e.RadY, f.soll == 0 ? 0 : -f.soll);
    EXPECT_EQ(e.Art, EingabeArt::ZeigerRad);
    EXPECT_TRUE(e.IstZeiger());
  }
  // A release drops the repeat flag even though true is passed in; a press with the same arguments
  // keeps it.
  const auto los = EingabeEreignis::Taste(false, Key::A, ModifierKeys::None, true, 3);
  EXPECT_EQ(los.Art, EingabeArt::TasteLosgelassen);
  EXPECT_FALSE(los.Wiederholung);
  EXPECT_FALSE(los.IstZeiger());
  EXPECT_TRUE(EingabeEreignis::Taste(true, Key::A, ModifierKeys::None, true, 3).Wiederholung);

  // Both ends of the surrogate range, the first number past U+10FFFF and a negative one become
  // U+FFFD. 0x1F600 does not fit into 16 bits and must still come through unchanged.
  struct Zeichen {
    std::int32_t ein, soll;
  } zeichen[] = {{'a', 'a'},       {0x1F600, 0x1F600}, {0xD800, 0xFFFD},
                 {0xDFFF, 0xFFFD}, {0x110000, 0xFFFD}, {-1, 0xFFFD}};
  for (const auto& z : zeichen)
    EXPECT_EQ(EingabeEreignis::Text(z.ein, ModifierKeys::None, 0).Zeichen, z.soll) << z.ein;

  EXPECT_EQ(EingabeEreignis::Ablage(EingabeArt::AblageDarueber, nullptr, DragDropEffects(0xFF),
                                    ModifierKeys::None, 0, 0, 0)
                .Erlaubt,
            DragDropEffects::All);
  EXPECT_THROW(EingabeEreignis::Ablage(EingabeArt::Zurueck, nullptr, DragDropEffects::None,
                                       ModifierKeys::None, 0, 0, 0),
               base::ArgumentBereichFehler);
  EXPECT_THROW(EingabeEreignis::Komposition(EingabeArt::Text, "", 0, 0), base::ArgumentBereichFehler);
}

TEST(EingabeEreignis, KompositionSchnittUndCursor) {
  const std::string pi = "\xF0\x9F\x98\x80";  // ausserhalb der BMP, zwei UTF-16-Einheiten
  // The text is cut at 4096 UTF-16 units, but not inside a pair. In the first row a cut at 4096
  // would separate the two halves, so 4095 units remain; in the second the pair ends exactly at
  // 4096 and stays. A negative or too large cursor goes to the end of the cut text, so -1 on 5000
  // letters gives 4096. Between two halves it moves back to the start of the pair, from 2 to 1.
  struct Fall {
    std::string text;
    std::int32_t cursor;
    std::size_t laenge;  // in UTF-16-Einheiten
    std::int32_t sollCursor;
  } faelle[] = {
      {std::string(4095, 'a') + pi + std::string(903, 'b'), 2, 4095, 2},  // Einheit 4095 ist hohe Hälfte
      {std::string(4094, 'a') + pi + std::string(903, 'b'), 9999, 4096, 4096},
      {std::string(5000, 'a'), -1, 4096, 4096},
      {"a" + pi + "b", 2, 4, 1},  // zwischen den Hälften
      {"a" + pi + "b", 3, 4, 3},
      {"a" + pi + "b", -7, 4, 4},
      {"", 5, 0, 0},
      {"x\xFFy", 3, 3, 3},  // ungültiges Byte wird U+FFFD
  };
  for (const auto& f : faelle) {
    const auto e = EingabeEreignis::Komposition(EingabeArt::KompositionAenderung, f.text, f.cursor, 1);
    EXPECT_TRUE(base::IstGueltigesUtf8(e.KompositionsText));
    EXPECT_EQ(base::Utf16Laenge(e.KompositionsText), f.laenge) << f.text.size();
    EXPECT_EQ(e.KompositionsCursor, f.sollCursor) << f.text.size() << " " << f.cursor;
  }
  EXPECT_EQ(EingabeEreignis::Komposition(EingabeArt::KompositionEnde, "x\xFFy", 0, 0).KompositionsText,
            "x\xEF\xBF\xBDy");
}

TEST(EingabeEreignis, GleichheitHashUndText) {
  // X is NaN here, which plain == on doubles calls unequal to itself. Equality and hash both have
  // to treat it as equal, or the set further down would keep two copies of a.
  const auto a = EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 3, ZeigerArt::Touch,
                                         ZeigerTasten::Links, ZeigerTasten::Links,
                                         ModifierKeys::Control | ModifierKeys::Shift, 10, kNaN, 2, 0.5f);
  auto b = a;
  EXPECT_EQ(a, b);  // NaN gleich NaN
  EXPECT_EQ(a.Hash(), b.Hash());
  b.Position.Y = 3;
  EXPECT_NE(a, b);
  auto d1 = a, d2 = a;
  // The addresses of the events stand in as DataObject pointers that are compared but not
  // followed. The empty deleter keeps shared_ptr from freeing stack memory.
  d1.Daten = std::shared_ptr<DataObject>(reinterpret_cast<DataObject*>(&d1), [](DataObject*) {});
  d2.Daten = std::shared_ptr<DataObject>(reinterpret_cast<DataObject*>(&d2), [](DataObject*) {});
  EXPECT_NE(d1, d2);  // nur die Identität der Daten unterscheidet
  std::unordered_set<EingabeEreignis> menge{a, a, EingabeEreignis::Text('x', ModifierKeys::None, 0)};
  EXPECT_EQ(menge.size(), 2u);

  // The character is printed as UTF-8, so 0xE9 gives the bytes C3 A9. Null data leaves an empty
  // place.
  EXPECT_EQ(
      EingabeEreignis::Text(0xE9, ModifierKeys::Alt, 4).ToString(),
      "EingabeEreignis { Art = Text, Zeit = 4, ZeigerId = 0, ZeigerArt = Maus, Position = Point { X = 0, "
      "Y = 0 }, Tasten = Keine, GeaenderteTaste = Keine, Druck = 0, RadX = 0, RadY = 0, Key = None, "
      "Modifikatoren = Alt, Wiederholung = False, Zeichen = \xC3\xA9, KompositionsText = , "
      "KompositionsCursor = 0, Daten = , Erlaubt = None, IstZeiger = False }");
  EXPECT_NE(a.ToString().find("Modifikatoren = Control, Shift"), std::string::npos);
  EXPECT_NE(EingabeEreignis::Taste(true, Key::OemBackslash, ModifierKeys::None, false, 0)
                .ToString()
                .find("Key = OemBackslash"),
            std::string::npos);

  TexteingabeZustand z, y;
  EXPECT_EQ(z, y);
  EXPECT_EQ(z.Hash(), y.Hash());
  y.Caret.Width = kNaN;
  z.Caret.Width = kNaN;
  EXPECT_EQ(z, y);
  y.Kennwort = true;
  EXPECT_NE(z, y);
  EXPECT_EQ(TexteingabeZustand{}.ToString(),
            "TexteingabeZustand { Aktiv = False, ImeErlaubt = False, Caret = " +
                graphics::Druckform(graphics::Rect{}) +
                ", Tastatur = Text, Aktion = Standard, Mehrzeilig = False, Kennwort = False }");
}

TEST(EingabeEreignis, TastenNamenInReihenfolge) {
  // The rows sit at the edges of blocks, so a name added or lost inside one shifts its end:
  // letters run from 32 to 57, which is 26, and F keys from 74 to 97, which is 24. 119 is one past
  // the last name and yields an empty text.
  struct Fall {
    int wert;
    std::string_view name;
  } faelle[] = {{0, "None"},       {10, "Left"},  {13, "Down"},     {22, "D0"},        {31, "D9"},
                {32, "A"},         {57, "Z"},     {58, "NumPad0"},  {74, "F1"},        {97, "F24"},
                {98, "LeftShift"}, {105, "RWin"}, {107, "OemPlus"}, {109, "OemMinus"}, {118, "OemBackslash"},
                {119, ""}};
  for (const auto& f : faelle)
    EXPECT_EQ(MitgliedsName(Key(f.wert)), f.name) << f.wert;
}

}  // namespace
}  // namespace velmor::ui
