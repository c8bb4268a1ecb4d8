// Die Seitenansicht: Grössen und Lagen der Blätter, die Prüfung von Massstab und Abstand, gemalt
// wird nur bei neuen Szenen, Dokumente mit ihren Fehlern, und im Testfenster Schatten, Blatt und
// ein Inhalt, der auf das Blatt beschnitten wird.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "base/Fehler.h"
#include "documents/Seitenszene.h"
#include "documents/TextStyle.h"
#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/pages/Seitenansicht.h"
#include "ui/core/Anwendung.h"
#include "ui/core/AutomationDaten.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui::test {
namespace {

// A scene with a size and no content, enough for tests that only look at measuring and positions.
std::shared_ptr<const documents::Seitenszene> Leer(double breite, double hoehe) {
  auto s = std::make_shared<documents::Seitenszene>();
  s->Breite = breite;
  s->Hoehe = hoehe;
  return s;
}

// Builds a new list object on each call, while the scenes in it are shared. Tests that compare
// lists or drawings depend on this difference.
SzenenRef Liste(std::initializer_list<std::shared_ptr<const documents::Seitenszene>> szenen) {
  return std::make_shared<const Szenenliste>(szenen);
}

// Eine Seite, deren rotes Rechteck weit über das Blatt hinausragt.
std::shared_ptr<const documents::Seitenszene> Ueberstehend(double breite, double hoehe) {
  documents::AufzeichnendeZeichenflaeche f(documents::Seitenmass{breite, hoehe});
  f.SetFillColor(documents::Liste({1, 0, 0}));
  // The rectangle reaches 100 beyond the sheet on each side, so red outside the sheet would reveal
  // missing clipping.
  f.MoveTo(-100, -100).LineTo(breite + 100, -100).LineTo(breite + 100, hoehe + 100).LineTo(-100, hoehe + 100);
  f.ClosePath().FillPath();
  return f.Szene();
}

graphics::Size Gemessen(Seitenansicht& a) {
  // Measured without a limit, so the result is what the view itself asks for and not what a
  // container grants.
  a.Measure(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
  return a.Bedarf();
}

TEST(Seitenansicht, OhneSzenenNichtsZuMessenUndZuZeichnen) {
  auto a = Neu<Seitenansicht>();
  EXPECT_EQ(a->AutomationDaten().Rolle(), AutomationRolle::Bild);
  EXPECT_EQ(Gemessen(*a).Width, 0);
  EXPECT_EQ(Gemessen(*a).Height, 0);
  EXPECT_FALSE(a->Seitenlage(0));
  EXPECT_EQ(a->Breiteste(), 0);
  Baukasten b(200, 200);
  b.Lege(a, 0, 0, 200, 200);
  b.Fenster->Bild();
  // Samples each seventh pixel in both directions, 29 × 29 points, and stops at the first one that
  // is not white.
  for (std::int32_t y = 0; y < 200; y += 7)
    for (std::int32_t x = 0; x < 200; x += 7)
      ASSERT_EQ(b.Fenster->Pixel(x, y), Testfenster::kWeiss);
}

TEST(Seitenansicht, ZweiA4SeitenUndEineSchmaleMittig) {
  auto a = Neu<Seitenansicht>();
  a->SetSzenen(Liste({Leer(595, 842), Leer(595, 842)}));
  ASSERT_EQ(a->Seiten().size(), 2u);
  // The scale that applies when none is set. A width of 595 becomes 793.33, plus a gap of 16 on
  // both sides gives 825.33. The height is 16 + 2 × (1122.67 + 16) = 2293.33.
  const double s = 4.0 / 3.0;
  const graphics::Size g = Gemessen(*a);
  EXPECT_NEAR(g.Width, 595 * s + 32, 1e-9);
  EXPECT_NEAR(g.Height, 16 + 2 * (842 * s + 16), 1e-9);
  const auto zweite = a->Seitenlage(1);
  ASSERT_TRUE(zweite);
  // Gap, first sheet, gap: 16 + 1122.67 + 16 = 1154.67. Neighbouring sheets share one gap.
  EXPECT_NEAR(zweite->Y, 16 + 842 * s + 16, 1e-9);
  EXPECT_NEAR(zweite->X, 16, 1e-9);
  EXPECT_NEAR(zweite->Width, 595 * s, 1e-9);
  // An index past the end or below zero gives an empty result instead of an error.
  EXPECT_FALSE(a->Seitenlage(2));
  EXPECT_FALSE(a->Seitenlage(-1));

  a->SetSzenen(Liste({Leer(600, 100), Leer(300, 50), Leer(600, 100)}));
  a->SetMassstab(1);
  a->SetSeitenabstand(10);
  EXPECT_EQ(a->Breiteste(), 600);
  const auto mitte = a->Seitenlage(1);
  ASSERT_TRUE(mitte);
  // The widest sheet sets the column, and narrower ones are centred in it: (600 - 300) / 2 = 150,
  // plus the gap of 10.
  EXPECT_DOUBLE_EQ(mitte->X, 10 + 150);
  EXPECT_DOUBLE_EQ(mitte->Y, 10 + 100 + 10);
  EXPECT_DOUBLE_EQ(mitte->Width, 300);
  EXPECT_DOUBLE_EQ(mitte->Height, 50);
  EXPECT_DOUBLE_EQ(Gemessen(*a).Width, 620);
  // The gap on top, then each sheet with the gap below it: 10 + 110 + 60 + 110 = 290.
  EXPECT_DOUBLE_EQ(Gemessen(*a).Height, 10 + 110 + 60 + 110);
}

TEST(Seitenansicht, MassstabUndAbstandGeprueft) {
  // Gilt says whether the property must accept the value. The scale allows values above 0 up to
  // 100, the gap starts at 0; neither takes NaN or infinity.
  struct Fall {
    const VelmorProperty<double>* Eigenschaft;
    double Wert;
    bool Gilt;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  auto a = Neu<Seitenansicht>();
  const Fall faelle[] = {
      {Seitenansicht::MassstabProperty, 0, false},        {Seitenansicht::MassstabProperty, -1, false},
      {Seitenansicht::MassstabProperty, nan, false},      {Seitenansicht::MassstabProperty, inf, false},
      {Seitenansicht::MassstabProperty, 101, false},      {Seitenansicht::MassstabProperty, 100, true},
      {Seitenansicht::MassstabProperty, 0.01, true},      {Seitenansicht::SeitenabstandProperty, 0, true},
      {Seitenansicht::SeitenabstandProperty, -1, false},  {Seitenansicht::SeitenabstandProperty, inf, false},
      {Seitenansicht::SeitenabstandProperty, nan, false}, {Seitenansicht::SeitenabstandProperty, 500, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.Eigenschaft->Name()) + " = " + std::to_string(f.Wert));
    // Back to the default, so a value accepted in one row does not influence the next.
    a->ClearValue(f.Eigenschaft);
    const double vorher = a->GetValue(f.Eigenschaft);
    if (f.Gilt) {
      a->SetValue(f.Eigenschaft, f.Wert);
      EXPECT_EQ(a->GetValue(f.Eigenschaft), f.Wert);
    } else {
      try {
        a->SetValue(f.Eigenschaft, f.Wert);
        // Reached only if the setter did not throw, which is the failure for a row that must be
        // refused.
        ADD_FAILURE() << "angenommen";
      } catch (const base::ArgumentFehler& e) {
        // The message has to name the property, so that a caller can tell which value was refused.
        EXPECT_NE(std::string(e.what()).find(f.Eigenschaft->Name()), std::string::npos) << e.what();
      }
      // A refused value must leave the previous one in place.
      EXPECT_EQ(a->GetValue(f.Eigenschaft), vorher);
    }
  }
}

TEST(Seitenansicht, MassstabMaltNichtNeuSzenenSchon) {
  auto a = Neu<Seitenansicht>();
  a->SetSzenen(Liste({Ueberstehend(100, 100)}));
  const auto zeichnung = a->Seiten().at(0).Zeichnung;
  ASSERT_TRUE(zeichnung);
  // Measuring first makes the view valid, so the invalid state checked below can only come from
  // the new scale and gap.
  Gemessen(*a);
  a->SetMassstab(2);
  a->SetSeitenabstand(3);
  EXPECT_TRUE(a->MessungUngueltig());
  // Scale and gap change the layout but not the recorded drawing, which must still be the same
  // object.
  EXPECT_EQ(a->Seiten().at(0).Zeichnung, zeichnung);
  // 100 × 2 for the sheet and 3 on both sides give 206.
  EXPECT_DOUBLE_EQ(Gemessen(*a).Width, 206);
  // Dieselben Szenen in einer neuen Liste malen neu.
  a->SetSzenen(Liste({a->Szenen()->at(0)}));
  // What counts is the new list, not whether its scenes are already known.
  EXPECT_NE(a->Seiten().at(0).Zeichnung, zeichnung);
  a->SetSzenen(nullptr);
  EXPECT_TRUE(a->Seiten().empty());
}

TEST(Seitenansicht, FehlendeSzeneErreichtDenSetzer) {
  auto a = Neu<Seitenansicht>();
  a->SetSzenen(Liste({Leer(10, 10)}));
  EXPECT_THROW(a->SetSzenen(Liste({Leer(10, 10), nullptr})), base::ArgumentNullFehler);
  // Neither the page from before nor the valid first scene of the refused list remains.
  EXPECT_TRUE(a->Seiten().empty());
}

// Hands out whatever Gib returns or throws, and counts the requests. Gib must be filled before the
// document is set, since calling an empty std::function throws.
class Testdokument final : public LayoutDocument {
 public:
  std::function<SzenenRef()> Gib;
  std::int32_t Fragen = 0;
  SzenenRef Seitenszenen() override {
    ++Fragen;
    return Gib();
  }
};

TEST(Seitenansicht, DokumentGibtSeineSzenenOderKeine) {
  auto a = Neu<Seitenansicht>();
  auto d = std::make_shared<Testdokument>();
  const SzenenRef zwei = Liste({Leer(100, 200), Leer(100, 200)});
  d->Gib = [&] { return zwei; };
  a->SetDokument(d);
  EXPECT_EQ(d->Fragen, 1);
  // The view takes over the very list the document returned, not a copy.
  EXPECT_EQ(a->Szenen(), zwei);
  EXPECT_EQ(a->Seiten().size(), 2u);

  struct Fall {
    const char* Name;
    std::function<SzenenRef()> Wirft;
  };
  // These three kinds of error count as a document without scenes: the setter does not throw and
  // the view becomes empty.
  const Fall geschluckt[] = {
      {"ungültig", []() -> SzenenRef { throw base::UngueltigeOperationFehler("noch nicht gesetzt"); }},
      {"nicht unterstützt", []() -> SzenenRef { throw base::NichtUnterstuetztFehler(); }},
      {"Argument", []() -> SzenenRef { throw base::ArgumentBereichFehler("seite", "7"); }},
  };
  for (const Fall& f : geschluckt) {
    SCOPED_TRACE(f.Name);
    // Filled again before each case, so an empty view afterwards shows that the failing document
    // cleared it.
    a->SetSzenen(zwei);
    auto neu = std::make_shared<Testdokument>();
    neu->Gib = f.Wirft;
    a->SetDokument(neu);
    EXPECT_EQ(a->Szenen(), nullptr);
    EXPECT_TRUE(a->Seiten().empty());
  }
  auto kaputt = std::make_shared<Testdokument>();
  kaputt->Gib = []() -> SzenenRef { throw std::runtime_error("Platte voll"); };
  // An error outside those three kinds is not swallowed and reaches the caller of the setter.
  EXPECT_THROW(a->SetDokument(kaputt), std::runtime_error);

  a->SetSzenen(zwei);
  a->SetDokument(nullptr);
  // Removing the document also clears scenes that had been set directly.
  EXPECT_EQ(a->Szenen(), nullptr);
}

TEST(Seitenansicht, SchattenBlattUndBeschnittenerInhalt) {
  auto a = Neu<Seitenansicht>();
  a->SetMassstab(1);
  a->SetSeitenabstand(10);
  a->SetSzenen(Liste({Ueberstehend(60, 40)}));
  Baukasten b(100, 80);
  b.Lege(a, 0, 0, 100, 80);
  b.Fenster->Bild();
  // Opaque red with alpha in the top byte; a blended edge pixel would not count.
  const auto rot = [&](std::int32_t x, std::int32_t y) { return b.Fenster->Pixel(x, y) == 0xFFFF0000u; };
  // Das Blatt steht bei (10, 10) mit 60 × 40; innen rot, aussen nie.
  EXPECT_TRUE(rot(10, 10));
  // The last pixel that belongs to the sheet: 10 + 60 - 1 and 10 + 40 - 1.
  EXPECT_TRUE(rot(69, 49));
  EXPECT_TRUE(rot(40, 30));
  EXPECT_EQ(b.Fenster->Pixel(5, 5), Testfenster::kWeiss);
  EXPECT_EQ(b.Fenster->Pixel(90, 70), Testfenster::kWeiss);
  // Rechts und unten der Schatten, um 2 versetzt: Schwarz mit Deckkraft 60 über Weiss.
  for (const auto& [x, y] : {std::pair{70, 20}, std::pair{71, 30}, std::pair{40, 51}}) {
    const std::uint32_t p = b.Fenster->Pixel(x, y);
    EXPECT_FALSE(rot(x, y));
    const std::uint32_t g = p & 0xFFu;
    // The low byte is blue, and black at 60 of 255 over white leaves 255 - 60 = 195 there. The
    // tolerance of 2 allows for rounding in blending.
    EXPECT_NEAR(static_cast<double>(g), 255.0 * (1 - 60.0 / 255), 2) << std::hex << p;
  }
  // The sheet ends before x = 70 and the shadow reaches 2 further, so 72 is the first column
  // without it.
  EXPECT_EQ(b.Fenster->Pixel(72, 30), Testfenster::kWeiss);
}

// In einer Rollansicht nimmt ein Bild nur die Blätter auf, die es berührt: je Blatt ein Schatten.
TEST(Seitenansicht, BildNimmtNurSichtbareBlaetterAuf) {
  auto a = Neu<Seitenansicht>();
  a->SetMassstab(1);
  a->SetSeitenabstand(10);
  auto szenen = std::make_shared<Szenenliste>();
  for (int i = 0; i < 50; ++i)
    szenen->push_back(Ueberstehend(100, 100));
  a->SetSzenen(szenen);
  auto rollen = Neu<ScrollViewer>();
  rollen->SetContent(a);
  ASSERT_TRUE(LayoutManager::Aktualisiere(rollen.get(), 200, 250));
  // Records one frame into a fresh context and counts the fills in the shadow colour, black with
  // alpha 60. As each sheet draws one shadow, the count equals the number of sheets recorded.
  const auto schatten = [&] {
    graphics::DrawingContext k;
    rollen->Zeichne(&k, graphics::PixelRechteck{0, 0, 200, 250}, 1.0);
    const auto liste = k.Close();
    std::int32_t n = 0;
    for (const auto& c : liste->Commands()) {
      // Null for other kinds of brush, which is why voll is tested before its colour is read.
      const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(c.Brush.get());
      n += c.Kind == graphics::DrawingCommandKind::DrawGeometry && voll &&
           voll->Color() == graphics::Color{60, 0, 0, 0};
    }
    return n;
  };
  // Oben: Blätter bei 10, 120 und 230 (das dritte ragt ins Bild).
  EXPECT_EQ(schatten(), 3);
  // Bei 2000 bis 2250: die Blätter bei 1990, 2100 und 2210.
  rollen->ScrolleZu(0, 2000);
  // The new offset needs another layout pass before the next frame is recorded.
  ASSERT_TRUE(LayoutManager::Aktualisiere(rollen.get(), 200, 250));
  // Sheets begin at 10 + 110 × i. Number 17 ends at 1980, its shadow at 1982, just above the
  // visible part; number 21 begins at 2320, below it. That leaves 18, 19 and 20.
  EXPECT_EQ(schatten(), 3);
}

}  // namespace
}  // namespace velmor::ui::test
