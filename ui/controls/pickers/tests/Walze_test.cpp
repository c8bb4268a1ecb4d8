/*
 * Drives a wheel of selectable entries through keys, typed characters, mouse wheel and pointer,
 * and checks the chosen index, the visible rows and the running offset. Input goes through a probe
 * that lays out and focuses the wheel first, because rows exist and keys arrive only after that.
 * Motion is checked on a steerable clock, so offsets are exact numbers rather than timing guesses.
 * The last test covers the change event when handlers nest or throw.
 */
#include "ui/controls/pickers/Walze.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "ui/controls/pickers/tests/Probe.h"
#include "ui/controls/text/Zelltext.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui::test {
namespace {

// The wheel sits at (10, 10) rather than at the origin, so a mix-up of local and root coordinates
// shows up in the pointer tests. Layout runs before Focus.
struct Walzenprobe : Probe<Walze> {
  explicit Walzenprobe(Ref<Walze> w) : Probe<Walze>(std::move(w)) {
    Canvas::SetTop(e.get(), 10);
    Canvas::SetLeft(e.get(), 10);
    Ordne();
    e->Focus();
  }
  // Joins the row texts from top to bottom, including the two rows that lie just outside the
  // visible area.
  std::string Zeilen() {
    std::string s;
    for (int i = 0; i < e->ZeilenAnzahl(); ++i)
      s += (i ? "|" : "") + e->Zeile(i)->Text()->Text();
    return s;
  }
  // Eine Stelle der Walze in Koordinaten der Wurzel, y in ihrem eigenen Raum.
  graphics::Point Stelle(double y) { return e->LokalZuWurzel().Transform(20, y); }
};

// Arguments in order: number of entries, endless or not, first value, step, two-digit text. An
// optional list of texts can follow.
Ref<Walze> Stunden() {
  return Neu<Walze>(24, true, 0, 1, true);
}

TEST(Walze, EintraegeUndZeilen) {
  Meldungen m;
  Walzenprobe p(Stunden());
  EXPECT_EQ(p.e->ZeilenAnzahl(), 7);
  // Five rows are visible and one more waits above and below. With entry 0 in the middle, the
  // endless wheel continues upwards with 23, 22, 21.
  EXPECT_EQ(p.Zeilen(), "21|22|23|00|01|02|03");
  EXPECT_EQ(p.e->Bedarf().Height, 5 * 32);
  // The text is first value + index × step, so index 2 gives −1 + 2 × 5 = 9. A bounded wheel
  // answers −1 for a position before its first entry.
  auto begrenzt = Neu<Walze>(3, false, -1, 5, false);
  EXPECT_EQ(begrenzt->EintragText(0), "-1");
  EXPECT_EQ(begrenzt->EintragText(2), "9");
  EXPECT_EQ(begrenzt->EintragIm(-1), -1);
  // A count or step of 0 is raised to 1 instead of being refused.
  EXPECT_EQ(Neu<Walze>(0, false, 0, 0, false)->Anzahl(), 1);
  EXPECT_EQ(Neu<Walze>(5, false, 0, 0, false)->Schritt(), 1);
  // The list of texts decides the count, 2 here despite the 1 passed in, and a text of 60
  // characters is cut to 44.
  auto lang = Neu<Walze>(1, false, 0, 1, false, std::vector<std::string>{std::string(60, 'x'), "b"});
  EXPECT_EQ(lang->EintragText(0).size(), 44u);
  EXPECT_EQ(lang->Anzahl(), 2);
  // The corrections so far are silent; cutting 1500 entries to 1000 is the one that leaves a
  // message.
  EXPECT_TRUE(m.Texte.empty());
  auto viele = Neu<Walze>(1500, false, 0, 1, false);
  EXPECT_EQ(viele->Anzahl(), 1000);
  EXPECT_EQ(m.Texte,
            std::vector<std::string>{"Eine Walze hat höchstens 1000 Einträge; die weiteren entfallen."});
}

TEST(Walze, TastenBegrenztUndEndlos) {
  Walzenprobe ampm(Neu<Walze>(2, false, 0, 1, false, std::vector<std::string>{"AM", "PM"}));
  // A bounded wheel stops at its ends: Up on entry 0 and Down on the last entry change nothing.
  ampm.Taste(Key::Up);
  EXPECT_EQ(ampm.e->Gewaehlt(), 0);
  ampm.Taste(Key::End);
  EXPECT_EQ(ampm.e->Gewaehlt(), 1);
  ampm.Taste(Key::Down);
  EXPECT_EQ(ampm.e->Gewaehlt(), 1);
  ampm.Taste(Key::Home);
  EXPECT_EQ(ampm.e->Gewaehlt(), 0);
  // A letter picks the entry that begins with it, regardless of case; one without a match leaves
  // the choice alone.
  ampm.Tippe(U"p");
  EXPECT_EQ(ampm.e->Gewaehlt(), 1);
  ampm.Tippe(U"x");
  EXPECT_EQ(ampm.e->Gewaehlt(), 1);
  // With Control held the key is not taken, otherwise Up would move from 1 to 0.
  ampm.Taste(Key::Up, ModifierKeys::Control);
  EXPECT_EQ(ampm.e->Gewaehlt(), 1);

  Walzenprobe p(Neu<Walze>(60, true, 0, 1, true));
  int meldungen = 0;
  auto abo = p.e->GewaehltGeaendert().Abonniere([&](Walze&) { ++meldungen; });
  p.Taste(Key::Up);
  EXPECT_EQ(p.e->Gewaehlt(), 59);
  // A page is five entries and wraps: 59 + 5 = 64 becomes 4, and 4 − 5 = −1 becomes 59 again.
  p.Taste(Key::PageDown);
  EXPECT_EQ(p.e->Gewaehlt(), 4);
  p.Taste(Key::PageUp);
  EXPECT_EQ(p.e->Gewaehlt(), 59);
  EXPECT_EQ(meldungen, 3);
  // The choice is already 59 and stays there, so no fourth event follows.
  p.e->SetGewaehlt(-1);
  EXPECT_EQ(p.e->Gewaehlt(), 59);
  EXPECT_EQ(meldungen, 3);
}

TEST(Walze, BewegungDenKuerzerenWegUndBisNull) {
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  Walzenprobe p(Neu<Walze>(60, true, 0, 1, true));
  p.F.Taktuhr = &uhr;
  p.e->SetGewaehlt(59);
  EXPECT_EQ(p.e->Versatz(), 0);  // ohne Bewegung
  p.Taste(Key::Down);
  EXPECT_EQ(p.e->Gewaehlt(), 0);
  // The first frame comes before the clock moves, so the whole way is still ahead. It is 1 row,
  // not 59, since 59 to 0 goes over the seam.
  p.F.Bild();
  EXPECT_NEAR(p.e->Versatz(), 1.0, 1e-9);
  uhr.Vergehe(std::chrono::milliseconds(60));
  p.F.Bild();
  const double mitte = p.e->Versatz();
  EXPECT_GT(mitte, 0);
  EXPECT_LT(mitte, 0.5);  // 1 − (1 − t)³ bei t = ½ ist 0,875
  EXPECT_NEAR(mitte, 0.125, 1e-6);
  p.Ordne();
  // Die Zeilen liegen beim Versatz.
  EXPECT_NEAR(p.e->Zeile(1)->Endlage().Y, mitte * 32, 1e-6);
  // With 160 ms in total the motion is over, and the offset is exactly 0, not merely close to it.
  uhr.Vergehe(std::chrono::milliseconds(100));
  p.F.Bild();
  EXPECT_EQ(p.e->Versatz(), 0);
  // Ein Sprung von 11 nach 0 über Gewaehlt bewegt nichts.
  Walzenprobe z(Neu<Walze>(12, true, 1, 1, false));
  z.F.Taktuhr = &uhr;
  z.e->SetGewaehlt(11);
  z.e->SetGewaehlt(0);
  z.F.Bild();
  EXPECT_EQ(z.e->Versatz(), 0);
}

TEST(Walze, Ziffern) {
  const struct {
    int anzahl, schritt;
    std::u32string_view tasten;
    int gewaehlt;
  } faelle[] = {
      {24, 1, U"1", 1},  {24, 1, U"15", 15}, {24, 1, U"25", 5}, {24, 1, U"99", 9},       {4, 15, U"3", 0},
      {4, 15, U"30", 2}, {4, 15, U"45", 3},  {60, 1, U"5", 5},  {1000, 1, U"12345", 45},
  };
  for (const auto& f : faelle) {
    Walzenprobe p(Neu<Walze>(f.anzahl, true, 0, f.schritt, true));
    p.Tippe(f.tasten);
    EXPECT_EQ(p.e->Gewaehlt(), f.gewaehlt) << f.anzahl << "/" << f.schritt;
  }
  // Nach vier ausstehenden Ziffern beginnt die fünfte eine neue Zahl: 10000 wird nicht gewählt.
  Walzenprobe gross(Neu<Walze>(3, false, 1000, 9000, false));
  gross.Tippe(U"1000");
  EXPECT_EQ(gross.e->GetippteZiffern(), 4);
  gross.Tippe(U"0");
  EXPECT_EQ(gross.e->Gewaehlt(), 0);
  Walzenprobe p(Stunden());
  p.Tippe(U"1");
  EXPECT_EQ(p.e->GetippteZiffern(), 1);
  // Another key ends the pending number: 1 is chosen, Down moves on to 2 and the digit count drops
  // to 0.
  p.Taste(Key::Down);
  EXPECT_EQ(p.e->GetippteZiffern(), 0);
  p.Tippe(U"a");
  EXPECT_EQ(p.e->Gewaehlt(), 2);
}

TEST(Walze, RadZiehenUndKlicken) {
  Walzenprobe p(Stunden());
  // One event moves one entry however far it turns: 360 goes from 0 to 23, just as −120 goes one
  // entry back.
  p.Rad(*p.e, 360);
  EXPECT_EQ(p.e->Gewaehlt(), 23);
  p.Rad(*p.e, -120);
  EXPECT_EQ(p.e->Gewaehlt(), 0);

  // Ein Klick auf die zweite Zeile von oben wählt den Eintrag eins über dem gewählten.
  const auto zug = [&](double von, double nach) {
    const graphics::Point a = p.Stelle(von), b = p.Stelle(nach);
    p.Zeiger(EingabeArt::ZeigerGedrueckt, a.X, a.Y);
    p.Zeiger(EingabeArt::ZeigerBewegt, b.X, b.Y);
    p.Zeiger(EingabeArt::ZeigerLosgelassen, b.X, b.Y);
  };
  // Rows are 32 high, so y = 40 lies in the second visible row and the chosen entry in the third,
  // from 64 to 96.
  zug(40, 40);
  EXPECT_EQ(p.e->Gewaehlt(), 23);
  zug(40, 36.1);  // 3,9 nach oben: kein Zug, also ein Klick auf dieselbe Zeile
  EXPECT_EQ(p.e->Gewaehlt(), 22);
  zug(80, 76);  // 4 ohne ganze Zeile: weder Zug noch Klick
  EXPECT_EQ(p.e->Gewaehlt(), 22);
  // The pointer travels 69 units upwards, which makes two whole rows; the 5 left over are dropped.
  // 22 + 2 = 24 wraps to 0.
  zug(150, 150 - 2 * 32 - 5);  // zwei ganze Zeilen nach oben
  EXPECT_EQ(p.e->Gewaehlt(), 0);
  zug(10, 10 + 32);  // eine Zeile nach unten
  EXPECT_EQ(p.e->Gewaehlt(), 23);

  // A disabled wheel takes neither wheel turns nor clicks, so 23 stays.
  p.e->SetIsEnabled(false);
  p.Rad(*p.e, 120);
  zug(10, 10);
  EXPECT_EQ(p.e->Gewaehlt(), 23);
}

TEST(Walze, ThemaUndFarben) {
  const auto pinsel = [](std::uint8_t r) {
    return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, 0, 0});
  };
  const PinselRef band = pinsel(1), text = pinsel(2), auswahl = pinsel(3), aus = pinsel(4);
  // Theme values are corrected before use. The row count ends up odd so that there is a middle
  // row: 14 becomes 15, while 0 and 16 fall back to 5. A height of 7 or infinity falls back to 32,
  // and 300 is capped at 200.
  const struct {
    std::int32_t zeilen;
    double hoehe;
    int erwartetZeilen;
    double erwartetHoehe;
  } faelle[] = {{14, 7, 15, 32}, {0, INFINITY, 5, 32}, {16, 300, 5, 200}, {3, 20, 3, 20}};
  for (const auto& f : faelle) {
    Walzenprobe p(Stunden());
    auto& res = p.W->Resources();
    res.Setze(&ThemeMasse::WalzeZeilen, f.zeilen);
    res.Setze(&ThemeMasse::WalzeZeilenHoehe, f.hoehe);
    res.Setze(&ThemeFarben::WalzeAuswahlFlaeche, band);
    res.Setze(&ThemeFarben::WalzeText, text);
    res.Setze(&ThemeFarben::WalzeAuswahlText, auswahl);
    res.Setze(&ThemeFarben::WalzeTextAus, aus);
    // The probe has already laid out once with default values, so the new resources need another
    // pass to reach the rows.
    p.Ordne();
    EXPECT_EQ(p.e->SichtbareZeilen(), f.erwartetZeilen);
    EXPECT_EQ(p.e->Zeilenhoehe(), f.erwartetHoehe);
    EXPECT_EQ(p.e->ZeilenAnzahl(), f.erwartetZeilen + 2);
    EXPECT_EQ(p.e->Band()->Background(), band);
    EXPECT_EQ(p.e->Band()->Height(), f.erwartetHoehe);
    // Row 0 is the hidden one above, hence the 1: with 3 visible rows the middle is row 2 of 0 to
    // 4.
    const int mitte = 1 + f.erwartetZeilen / 2;
    EXPECT_EQ(TextElement::GetForeground(*p.e->Zeile(mitte)), auswahl);
    EXPECT_EQ(TextElement::GetForeground(*p.e->Zeile(0)), text);
  }
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

TEST(Walze, GewaehltGeaendertVerschachtelt) {
  Meldungen m;
  auto w = Neu<Walze>(60, true, 0, 1, true);
  int aufrufe = 0;
  // The handler changes the choice from within its own event. Call 1 sets 2, call 8 sets 9; that
  // value is kept, but its event is dropped with one message, which ends the recursion.
  auto abo = w->GewaehltGeaendert().Abonniere([&](Walze& x) {
    ++aufrufe;
    x.SetGewaehlt(x.Gewaehlt() + 1);
  });
  w->SetGewaehlt(1);
  EXPECT_EQ(aufrufe, 8);
  EXPECT_EQ(w->Gewaehlt(), 9);
  EXPECT_EQ(m.Texte,
            std::vector<std::string>{
                "GewaehltGeaendert wurde 8-mal verschachtelt ausgelöst; die weiteren Meldungen entfallen."});
  // Dropping the subscription removes the first handler, which would otherwise nest again and
  // raise the count of the second one.
  abo = {};
  // Ein angenommener Fehler eines Handlers verlässt die Walze nicht; die übrigen laufen.
  int zweiter = 0;
  auto a = w->GewaehltGeaendert().Abonniere([](Walze&) { throw std::runtime_error("kaputt"); });
  auto b = w->GewaehltGeaendert().Abonniere([&](Walze&) { ++zweiter; });
  EXPECT_NO_THROW(w->SetGewaehlt(20));
  EXPECT_EQ(zweiter, 1);
}

}  // namespace
}  // namespace velmor::ui::test
