// Die Bewertungsleiste im Testfenster: Begrenzen und abgelehnte Sternzahlen, die Geometrie als
// Tabelle, Druck-, Zieh- und Loslassfolgen mit dem Löschkandidaten, Vorschau, Tasten, ByUser und
// neue Argumente für verschachtelte Meldungen, der Text für die Barrierefreiheit in drei Sprachen
// und Goldbilder (Bruchteile, Vorschau, gesperrt, Fokus, umgekehrt).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "ui/controls/basic/RatingBar.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Goldbild.h"

namespace velmor::ui::test {
namespace {

// Alpha is fixed at 255, so a star painted with this brush covers what lies below it and the gold
// pictures show the colour that was passed in.
PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, r, g, b));
}

// Fünf Sterne zu 20 mit Abstand 4 an (0, 0), 116 × 20.
struct Leiste {
  Baukasten B{300, 100};
  Ref<RatingBar> R = Neu<RatingBar>();
  std::vector<RatingChangedEventArgs> meldungen;
  // The handler behind this subscription captures this and writes to meldungen, so a Leiste must
  // stay where it was built. Members go in reverse order, which ends abo before the vector it
  // fills.
  base::Abonnement abo;
  Leiste() {
    B.Fenster->Eingabe();
    B.Lege(R, 0, 0, 116, 20);
    abo = R->RatingChanged().Abonniere(
        [this](VelmorObject&, const RatingChangedEventArgs& a) { meldungen.push_back(a); });
  }
};

TEST(RatingBar, StandardwerteUndGroesse) {
  auto r = Neu<RatingBar>();
  EXPECT_EQ(r->NumStars(), 5);
  EXPECT_EQ(r->Rating(), 0);
  EXPECT_EQ(r->StepSize(), 1);
  EXPECT_TRUE(r->IsClearEnabled());
  EXPECT_TRUE(r->GetValue(UIElement::FocusableProperty));
  EXPECT_EQ(r->AutomationDaten().Rolle(), AutomationRolle::Schieberegler);
  EXPECT_EQ(r->AutomationDaten().Aktionen(), AutomationAktionen::WertSetzen);
  r->Measure(INFINITY, INFINITY);
  // Five stars of 20 with four gaps of 4 give 100 + 16 = 116. A gap lies between stars, not after
  // the last one.
  EXPECT_EQ(r->Bedarf(), (graphics::Size{116, 20}));
  r->SetPadding(Thickness{1, 2, 3, 4});
  r->SetNumStars(3);
  r->Measure(INFINITY, INFINITY);
  // Three stars take 3 · 20 + 2 · 4 = 68. The padding adds 1 + 3 to the width and 2 + 4 to the
  // height of 20.
  EXPECT_EQ(r->Bedarf(), (graphics::Size{68 + 4, 26}));
  r->SetIsIndicator(true);
  EXPECT_FALSE(r->GetValue(UIElement::FocusableProperty));
}

// A wish is rounded to the nearest multiple of the step and then held between 0 and the number of
// stars. Halves go up: 2.25 / 0.5 = 4.5 becomes 5 steps, so 2.5. A step that does not divide the
// stars stays on its own grid: 1 / 0.3 = 3.33 becomes 3 steps, so 0.9. NAN gives 0, and so does
// INFINITY, which is not cut to 5.
TEST(RatingBar, Begrenzen) {
  struct Fall {
    double schritt;
    std::int32_t sterne;
    double wunsch, erwartet;
  } faelle[] = {
      {0.5, 5, 3.7, 3.5},  {1, 5, 7, 5},  {0.5, 5, 2.25, 2.5}, {0.5, 5, 2.2, 2}, {1, 5, NAN, 0},
      {1, 5, INFINITY, 0}, {1, 5, -2, 0}, {0.3, 5, 1, 0.9},    {1, 10, 7.5, 8},  {2, 5, 4.9, 4},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wunsch);
    auto r = Neu<RatingBar>();
    r->SetNumStars(f.sterne);
    r->SetStepSize(f.schritt);
    r->SetRating(f.wunsch);
    // A tolerance is needed because a multiple such as 3 · 0.3 is not exactly 0.9 in a double.
    EXPECT_NEAR(r->Rating(), f.erwartet, 1e-12);
  }
  // Weniger Sterne oder ein anderer Schritt begrenzen neu, der Wunsch bleibt liegen.
  auto r = Neu<RatingBar>();
  r->SetRating(4);
  r->SetNumStars(3);
  EXPECT_EQ(r->Rating(), 3);
  r->SetNumStars(5);
  // The 4 comes back without another SetRating: the rating is worked out again from the stored
  // wish, not from the 3 it was cut to.
  EXPECT_EQ(r->Rating(), 4);
  // The stored wish is still 4, and 4 / 3 = 1.33 rounds to one step of 3.
  r->SetStepSize(3);
  EXPECT_EQ(r->Rating(), 3);
}

TEST(RatingBar, AbgelehnteWerte) {
  auto r = Neu<RatingBar>();
  for (const std::int32_t n : {0, 101, -3}) {
    try {
      r->SetNumStars(n);
      // Reached only if the setter did not throw. The failure is recorded and the loop goes on to
      // the next number.
      ADD_FAILURE() << n;
    } catch (const base::ArgumentBereichFehler& f) {
      EXPECT_STREQ(f.what(), "1 bis 100 Sterne.");
      EXPECT_EQ(f.Parameter(), "NumStars");
    }
    // A rejected number must leave the old value standing, so the default 5 is checked after each
    // attempt.
    EXPECT_EQ(r->NumStars(), 5);
  }
  // 100 is the last number accepted; 101 in the loop above is the first one refused.
  r->SetNumStars(100);
  EXPECT_EQ(r->NumStars(), 100);
  // A step must be finite and greater than zero. The message is checked just for the name of the
  // property, not for its full wording.
  for (const double s : {0.0, -1.0, double(NAN), double(INFINITY)}) {
    try {
      r->SetStepSize(s);
      ADD_FAILURE() << s;
    } catch (const base::ArgumentFehler& f) {
      EXPECT_NE(std::string(f.what()).find("StepSize"), std::string::npos) << f.what();
    }
    EXPECT_EQ(r->StepSize(), 1);
  }
}

// WertBei rounds up to the next step, unlike SetRating. Star 1 starts at 24, so x = 30 is (30 −
// 24) / 20 = 0.3 into it and the raw value 1.3 becomes 2, or 1.5 with half steps. A point before
// the first star still gives one step, and a step of 7 is cut to the 5 stars.
TEST(RatingBar, Geometrie) {
  struct Fall {
    std::string name;
    double groesse, abstand;
    Thickness rand;
    bool umgekehrt;
    // x is the pointer position and wert the rating expected there; stern0 and stern1 are the left
    // edges of the first two stars. Reversed, the first star sits at the right: 116 − 20 = 96, or
    // 90 with a right padding of 6. There x = 80 lies 110 − 80 = 30 from the start, again 1.3, so
    // 1.5.
    double x, schritt, wert, stern0, stern1;
  } faelle[] = {
      {"zweiter Stern", 20, 4, {}, false, 30, 1, 2, 0, 24},
      {"halbe Schritte", 20, 4, {}, false, 30, 0.5, 1.5, 0, 24},
      {"ganz links ein Schritt", 20, 4, {}, false, 0, 1, 1, 0, 24},
      {"links ausserhalb", 20, 4, {}, false, -50, 0.5, 0.5, 0, 24},
      {"Lücke zählt als Ende", 20, 4, {}, false, 22, 0.5, 1, 0, 24},
      {"rechts ausserhalb", 20, 4, {}, false, 500, 1, 5, 0, 24},
      {"Rand", 20, 4, {10, 0, 0, 0}, false, 40, 1, 2, 10, 34},
      {"umgekehrt", 20, 4, {}, true, 100, 1, 1, 96, 72},
      {"umgekehrt mit Rand", 20, 4, {0, 0, 6, 0}, true, 80, 0.5, 1.5, 90, 66},
      {"kleine Sterne ohne Abstand", 10, 0, {}, false, 25, 0.25, 2.5, 0, 10},
      {"Schritt grösser als alle", 20, 4, {}, false, 5, 7, 5, 0, 24},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Leiste l;
    l.R->Resources().Setze(&ThemeMasse::BewertungGroesse, f.groesse);
    l.R->Resources().Setze(&ThemeMasse::BewertungAbstand, f.abstand);
    l.R->SetPadding(f.rand);
    l.R->SetIsDirectionReversed(f.umgekehrt);
    l.R->SetStepSize(f.schritt);
    // The reversed rows measure from the right edge, so the bar has to be laid out with its new
    // sizes before it is asked for positions.
    l.B.Layout();
    EXPECT_EQ(l.R->Sterngroesse(), f.groesse);
    EXPECT_DOUBLE_EQ(l.R->WertBei(f.x), f.wert);
    EXPECT_DOUBLE_EQ(l.R->SternX(0, f.groesse, f.abstand), f.stern0);
    EXPECT_DOUBLE_EQ(l.R->SternX(1, f.groesse, f.abstand), f.stern1);
  }
  Leiste l;
  // NAN is treated like a point before the first star and yields one step, not 0 and not NAN.
  EXPECT_EQ(l.R->WertBei(NAN), 1);
  // Values from the resources are limited when they are read: a star size of 1000 comes back as
  // 200, a gap of −3 as 0.
  l.R->Resources().Setze(&ThemeMasse::BewertungGroesse, 1000.0);
  l.R->Resources().Setze(&ThemeMasse::BewertungAbstand, -3.0);
  EXPECT_EQ(l.R->Sterngroesse(), 200);
  EXPECT_EQ(l.R->Sternabstand(), 0);
}

// Eine Folge von Zeigerschritten: d drücken, b bewegen, l loslassen, f Fang verlieren.
struct Schritt {
  char art;
  // The default 10 is the middle of the bar, which is 20 high, so a step that names just x stays
  // on it. The rows that leave it downwards pass y = 60.
  double x, y = 10;
};

TEST(RatingBar, DrueckenZiehenLoslassen) {
  // Star 3 covers 48 to 68, star 4 covers 72 to 92 and star 5 covers 96 to 116, so x = 60, 90 and
  // 100 mean 3, 4 and 5. Clearing needs a press on the star that equals the current rating and a
  // release without having been on another star in between. Once another star was touched, coming
  // back to 60 keeps the 3.
  struct Fall {
    std::string name;
    double anfang;
    std::vector<Schritt> folge;
    double ende;
    bool loeschen = true;
  } faelle[] = {
      {"setzt beim Druck", 1, {{'d', 60}, {'l', 60}}, 3},
      {"derselbe Stern löscht", 3, {{'d', 60}, {'l', 60}}, 0},
      {"ohne Löschen bleibt er", 3, {{'d', 60}, {'l', 60}}, 3, false},
      {"anderer Stern vor dem Loslassen", 3, {{'d', 60}, {'b', 90}, {'l', 90}}, 4},
      {"hin und zurück löscht nicht", 3, {{'d', 60}, {'b', 90}, {'b', 60}, {'l', 60}}, 3},
      {"innerhalb desselben Sterns löscht", 3, {{'d', 50}, {'b', 66}, {'l', 66}}, 0},
      {"hinaus und los stellt her", 2, {{'d', 100}, {'b', 100, 60}, {'l', 100, 60}}, 2},
      {"hinaus ziehen zeigt den alten", 2, {{'d', 100}, {'b', 250, 10}}, 2},
      {"Fangverlust behält den Wert", 1, {{'d', 100}, {'f', 100}, {'l', 100}}, 5},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Leiste l;
    l.R->SetRating(f.anfang);
    l.R->SetIsClearEnabled(f.loeschen);
    // SetRating above reports with ByUser false. Without this clear, that message would fail the
    // check after the sequence.
    l.meldungen.clear();
    for (const Schritt& s : f.folge) {
      switch (s.art) {
        case 'd':
          l.B.Drueck(s.x, s.y);
          break;
        case 'b':
          l.B.Beweg(s.x, s.y);
          break;
        case 'l':
          l.B.Lass(s.x, s.y);
          break;
        case 'f':
          l.B.Fenster->Eingabe().GibFrei(l.R.get(), 1);
          break;
      }
    }
    EXPECT_EQ(l.R->Rating(), f.ende);
    // This checks whatever messages came but not how many; a row that ends at its starting value
    // may have passed through others.
    for (const auto& m : l.meldungen)
      EXPECT_TRUE(m.ByUser);
  }
}

TEST(RatingBar, Vorschau) {
  Leiste l;
  l.R->SetRating(1);
  l.B.Beweg(70, 10);
  // x = 70 lies in the gap between star 3, which ends at 68, and star 4, which starts at 72. The
  // gap counts as the end of the star before it.
  EXPECT_EQ(l.R->Vorschau(), 3);
  l.B.Beweg(200, 60);  // hinaus
  // NAN stands for no preview. It is unequal to itself, so it has to be tested with isnan.
  EXPECT_TRUE(std::isnan(l.R->Vorschau()));
  l.B.Beweg(30, 10);
  EXPECT_EQ(l.R->Vorschau(), 2);
  l.B.Drueck(30, 10);
  // Pressing sets the rating to 2 and ends the preview, though the pointer is still over the star.
  EXPECT_TRUE(std::isnan(l.R->Vorschau()));
  l.B.Lass(30, 10);
  l.R->SetIsIndicator(true);
  l.B.Beweg(90, 10);
  EXPECT_TRUE(std::isnan(l.R->Vorschau()));
  l.B.Drueck(90, 10);
  // The 2 comes from the press at x = 30. As an indicator the bar shows no preview at 90 and
  // ignores the press there.
  EXPECT_EQ(l.R->Rating(), 2);
}

TEST(RatingBar, Tasten) {
  // A key counts as handled if the bar understands it, even when the value cannot move: Down at 1
  // without clearing stays at 1 and is handled. Not handled are a digit above the number of stars,
  // 0 when clearing is off, and any key on an indicator.
  struct Fall {
    std::string name;
    Key taste;
    double anfang, ende;
    bool behandelt = true;
    // Rows without special settings leave this empty. Calling an empty std::function would throw,
    // so the loop tests it first.
    std::function<void(RatingBar&)> richte = nullptr;
  } faelle[] = {
      {"Ende", Key::End, 2, 5},
      {"Pos1", Key::Home, 2, 0},
      {"Pos1 ohne Löschen", Key::Home, 2, 0.5, true,
       [](RatingBar& r) {
         // With clearing off, Home cannot go to 0 and stops at the smallest step, here 0.5.
         r.SetIsClearEnabled(false);
         r.SetStepSize(0.5);
       }},
      {"Hoch", Key::Up, 2, 3},
      {"Runter", Key::Down, 2, 1},
      {"Rechts", Key::Right, 2, 3},
      {"Links", Key::Left, 2, 1},
      {"umgekehrt Links", Key::Left, 2, 3, true, [](RatingBar& r) { r.SetIsDirectionReversed(true); }},
      {"rechts nach links", Key::Right, 2, 1, true,
       [](RatingBar& r) { r.SetFlowDirection(FlowDirection::RightToLeft); }},
      {"Runter ohne Löschen bleibt ein Schritt", Key::Down, 1, 1, true,
       [](RatingBar& r) { r.SetIsClearEnabled(false); }},
      {"Runter bis null", Key::Down, 1, 0},
      {"Ziffer 4", Key::D4, 1, 4},
      {"Ziffernblock 3", Key::NumPad3, 1, 3},
      {"Ziffer 7 zu gross", Key::D7, 1, 1, false},
      {"Ziffer 0", Key::D0, 3, 0},
      {"Ziffer 0 ohne Löschen", Key::NumPad0, 3, 3, false, [](RatingBar& r) { r.SetIsClearEnabled(false); }},
      {"anzeigend nichts", Key::End, 2, 2, false, [](RatingBar& r) { r.SetIsIndicator(true); }},
      {"andere Taste", Key::A, 2, 2, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Leiste l;
    l.R->SetRating(f.anfang);
    if (f.richte)
      f.richte(*l.R);
    // Emptied after the rating and the settings are in place, so that the count below covers the
    // key alone.
    l.meldungen.clear();
    KeyEventArgs e(UIElement::KeyDownEvent);
    e.Key = f.taste;
    e.Source = l.R;
    // The event goes straight to the bar without focus. This also reaches the indicator, which
    // cannot be focused, and shows that the bar itself ignores the key.
    l.R->RaiseEvent(&e);
    EXPECT_EQ(e.Handled, f.behandelt);
    EXPECT_EQ(l.R->Rating(), f.ende);
    if (f.ende != f.anfang) {
      // One key press must give one message, even if the value jumps, as from 2 to 5. ASSERT stops
      // here because the next lines read element 0.
      ASSERT_EQ(l.meldungen.size(), 1u);
      EXPECT_TRUE(l.meldungen[0].ByUser);
      EXPECT_EQ(l.meldungen[0].OldRating, f.anfang);
    }
  }
}

TEST(RatingBar, MeldungenMitEigenenArgumentenBeiVerschachtelung) {
  auto r = Neu<RatingBar>();
  std::vector<const void*> adressen;
  std::vector<RatingChangedEventArgs> werte;
  auto abo = r->RatingChanged().Abonniere([&](VelmorObject& o, const RatingChangedEventArgs& a) {
    // The address is kept just for comparison and is not followed later; the contents are copied
    // into werte.
    adressen.push_back(&a);
    werte.push_back(a);
    // The nested change sets 4, for which this condition is false, so the recursion ends after one
    // level. The push before it puts the outer message at index 0 and the nested one at index 1.
    if (a.NewRating == 2)
      static_cast<RatingBar&>(o).SetzeVomBenutzer(4);
  });
  r->SetRating(2);
  ASSERT_EQ(werte.size(), 2u);
  EXPECT_FALSE(werte[0].ByUser);
  EXPECT_TRUE(werte[1].ByUser);
  // The old value is already 2, so the outer change had taken effect before its message went out.
  EXPECT_EQ(werte[1].OldRating, 2);
  // The outer message is still being delivered while the nested one is raised. Sharing one
  // argument object would overwrite values that outer handlers may still read.
  EXPECT_NE(adressen[0], adressen[1]);
  r->SetRating(1);
  ASSERT_EQ(adressen.size(), 3u);
  // This message is not nested, so it gets the same argument object as the first one again.
  EXPECT_EQ(adressen[2], adressen[0]);
  EXPECT_FALSE(werte[2].ByUser);
}

TEST(RatingBar, Wertetext) {
  // The texts show the indices: 0 is German, 1 English, 2 French. The decimal sign follows the
  // language, whole numbers carry no decimals, and 0 has its own wording.
  struct Fall {
    double wert;
    std::int32_t sterne;
    int sprache;
    std::string text;
  } faelle[] = {
      {2.5, 5, 0, "2,5 von 5 Sternen"}, {2.5, 5, 1, "2.5 of 5 stars"},      {0, 5, 0, "Keine Bewertung"},
      {3, 10, 0, "3 von 10 Sternen"},   {1.25, 5, 2, "1,25 étoiles sur 5"}, {4, 5, 1, "4 of 5 stars"},
  };
  for (const Fall& f : faelle) {
    auto r = Neu<RatingBar>();
    r->SetNumStars(f.sterne);
    // Quarter steps let 1.25 and 2.5 through unchanged; the default step of 1 would round them
    // before the text is made.
    r->SetStepSize(0.25);
    r->SetRating(f.wert);
    EXPECT_EQ(r->WertetextIn(f.sprache), f.text);
  }
  auto r = Neu<RatingBar>();
  r->SetStepSize(0.5);
  r->SetRating(2.5);
  EXPECT_EQ(r->Wertetext(), "2,5 von 5 Sternen");
}

// ---- Goldbilder -------------------------------------------------------------------------------

TEST(RatingBar, Goldbilder) {
  struct Fall {
    std::string name;
    std::function<void(Leiste&)> richte;
  } faelle[] = {
      {"bewertung_bruchteile",
       [](Leiste& l) {
         l.R->SetStepSize(0.25);
         l.R->SetRating(2.75);
       }},
      {"bewertung_vorschau",
       [](Leiste& l) {
         l.R->SetRating(1);
         // With the bar shifted by 2, x = 80 is 78 within it. Star 4 starts at 72, so the picture
         // shows a preview of 4 over a rating of 1.
         l.B.Beweg(80, 10);
       }},
      {"bewertung_aus",
       [](Leiste& l) {
         l.R->SetRating(3);
         l.R->SetIsEnabled(false);
       }},
      {"bewertung_fokus",
       [](Leiste& l) {
         l.R->SetRating(2);
         l.B.Tippe(Key::Tab);
       }},
      {"bewertung_umgekehrt",
       [](Leiste& l) {
         l.R->SetStepSize(0.5);
         l.R->SetRating(1.5);
         l.R->SetIsDirectionReversed(true);
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Leiste l;
    auto& res = l.B.Wurzel->Resources();
    // The colours are set at the root, so the pictures do not depend on the defaults of the theme.
    res.Setze(&ThemeFarben::BewertungStern, Voll(240, 170, 20));
    res.Setze(&ThemeFarben::BewertungLeer, Voll(120, 120, 120));
    res.Setze(&ThemeFarben::BewertungVorschau, Voll(250, 120, 40));
    res.Setze(&ThemeFarben::BewertungAus, Voll(200, 200, 200));
    res.Setze(&Klar::Farben::FokusAussen, Voll(0, 0, 0));
    Canvas::SetLeft(l.R.get(), 2);
    Canvas::SetTop(l.R.get(), 2);
    l.R->SetHeight(24);
    // The bar must have its place before richte runs, because some rows send pointer moves or
    // keys. The second layout takes in what richte changed.
    l.B.Layout();
    f.richte(l);
    l.B.Layout();
    // 120 × 28 leaves a border of 2 around the shifted bar of 116 × 24.
    Testfenster fenster(l.B.Wurzel, 120, 28);
    fenster.Bild();
    VergleicheMitGold(f.name, fenster);
  }
}

}  // namespace
}  // namespace velmor::ui::test
