/*
 * Checks a row of page dots: which slice of it is shown, how position and count stay in range, how
 * pointer and keys move the position, what is painted and where the count comes from. Range checks
 * use a bare view, input checks a simulated window, painting checks real pixels. State enters
 * through setters, an items source or a bound list, and the last two keep feeding the view until
 * they are replaced or detached. Count is set before position, since a position is clamped to the
 * count in force.
 */
#include "ui/controls/navigation/IndicatorView.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/FlowDirection.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui {
namespace {

PinselRef Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{a, r, g, b});
}

// Eine Anzeige über die ganze Breite von 600 (Reihe mittig), 12 hoch.
struct Anzeige : test::Probefenster {
  Ref<IndicatorView> A;
  // The view is created in the base initialiser, before the members of this struct exist, and is
  // then fetched back from Inhalt. The unchecked cast holds because Inhalt was built as an
  // IndicatorView.
  Anzeige() : Probefenster(Neu<IndicatorView>()) {
    A = std::static_pointer_cast<IndicatorView>(Inhalt);
    A->SetHorizontalAlignment(HorizontalAlignment::Stretch);
    A->SetVerticalAlignment(VerticalAlignment::Top);
    Layout();
  }
  // Returns the result of the press alone, which tells whether the view took the click; the
  // release just ends the gesture.
  bool Klick(double x) {
    const bool r = Zeiger(EingabeArt::ZeigerGedrueckt, {x, 6});
    Zeiger(EingabeArt::ZeigerLosgelassen, {x, 6});
    return r;
  }
};

// A source that can merely be walked: it offers no size and reports no changes, so the view has to
// count it step by step. The elements are null, so counting may not rely on them.
class Folge final : public VelmorObject, public IEnumerable {
  VELMOR_TYP()
 public:
  explicit Folge(std::int64_t n) : n_(n) {}
  // Each call hands out a fresh run with its own copy of n, so one walk does not disturb another.
  // With n = 2 MoveNext gives true, true, false, because i is compared before it is raised.
  std::unique_ptr<IEnumerator> GetEnumerator() override {
    struct Lauf final : IEnumerator {
      std::int64_t i = 0, n = 0;
      bool MoveNext() override { return i++ < n; }
      ObjektRef Current() const override { return nullptr; }
    };
    auto l = std::make_unique<Lauf>();
    l->n = n_;
    return l;
  }

 private:
  std::int64_t n_;
};

const Typ& Folge::KlassenTyp() {
  static const Typ t("Folge", &VelmorObject::KlassenTyp());
  return t;
}

// The first shown dot is the position minus half the visible number, in integer division, held
// between 0 and count minus visible. For 10 dots, 5 visible and position 5 that is 5 - 2 = 3; at
// position 9 the 7 is pulled back to 10 - 5 = 5. With 0 visible nothing is subtracted, so position
// 4 stays 4.
TEST(IndicatorView, FensterDerPunkte) {
  struct Fall {
    std::int32_t anzahl, maximal, position;
    bool einzelnVerbergen;
    std::int32_t sichtbar, erster;
  };
  constexpr std::int32_t alle = std::numeric_limits<std::int32_t>::max();
  const Fall faelle[] = {
      {10, 5, 0, true, 5, 0},    {10, 5, 1, true, 5, 0},   {10, 5, 2, true, 5, 0},   {10, 5, 5, true, 5, 3},
      {10, 5, 9, true, 5, 5},    {10, 4, 5, true, 4, 3},   {3, alle, 2, true, 3, 0}, {1, alle, 0, true, 0, 0},
      {1, alle, 0, false, 1, 0}, {0, alle, 0, true, 0, 0}, {10, 0, 4, true, 0, 4},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.anzahl << " / " << f.maximal << " @ " << f.position);
    auto a = Neu<IndicatorView>();
    a->SetCount(f.anzahl);
    a->SetMaximumVisible(f.maximal);
    a->SetHideSingle(f.einzelnVerbergen);
    a->SetPosition(f.position);
    EXPECT_EQ(a->Sichtbar(), f.sichtbar);
    EXPECT_EQ(a->ErsterSichtbarer(), f.erster);
    a->Measure(1000, 1000);
    // At the default size a cell is 12 wide, so 5 dots need 60. A row without dots takes no height
    // either, for instance a single dot while hiding is on.
    EXPECT_EQ(a->Bedarf().Width, 12.0 * f.sichtbar);
    EXPECT_EQ(a->Bedarf().Height, f.sichtbar > 0 ? 12.0 : 0.0);
  }
}

// Positions out of range are clamped silently, while invalid sizes, counts and shapes throw. Six
// dots turn 9 into 5 and -3 into 0, and cutting the count to 3 drags position 5 down to 2.
TEST(IndicatorView, PruefungUndGezwungeneStelle) {
  auto a = Neu<IndicatorView>();
  a->SetCount(6);
  a->SetPosition(9);
  EXPECT_EQ(a->Position(), 5);
  a->SetPosition(-3);
  EXPECT_EQ(a->Position(), 0);
  a->SetPosition(5);
  a->SetCount(3);
  EXPECT_EQ(a->Position(), 2);
  // Valid sizes lie above 0 and go up to 1000. NaN needs its own case because ordered comparisons
  // with it are false, so a check such as g <= 0 would let it pass.
  for (double g :
       {0.0, -1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1000.5})
    EXPECT_THROW(a->SetIndicatorSize(g), base::ArgumentFehler) << g;
  a->SetIndicatorSize(1000);
  EXPECT_THROW(a->SetCount(-1), base::ArgumentFehler);
  EXPECT_THROW(a->SetMaximumVisible(-1), base::ArgumentFehler);
  EXPECT_THROW(a->SetIndicatorsShape(static_cast<IndicatorShape>(2)), base::ArgumentFehler);
  EXPECT_EQ(a->Count(), 3);
  EXPECT_TRUE(a->GetValue(UIElement::FocusableProperty));
}

TEST(IndicatorView, TreffenUndTasten) {
  Anzeige f;
  f.A->SetCount(10);
  f.A->SetMaximumVisible(5);
  f.Layout();
  // Die Reihe von 60 steht mittig ab 270; Zellen zu 12, die Lücken zwischen den Punkten zählen mit.
  EXPECT_EQ(f.A->PunktBei(270), 0);
  // Cells are half open: 293.9 lies 23.9 into the row and falls in cell 1, while 330 is the first
  // value past cell 4.
  EXPECT_EQ(f.A->PunktBei(293.9), 1);
  EXPECT_EQ(f.A->PunktBei(329.9), 4);
  EXPECT_EQ(f.A->PunktBei(330), -1);
  EXPECT_EQ(f.A->PunktBei(269.9), -1);
  EXPECT_TRUE(f.Klick(270 + 2 * 12 + 1));  // am Rand der Zelle, nicht auf dem Punkt
  EXPECT_EQ(f.A->Position(), 2);
  EXPECT_TRUE(f.Klick(329));
  EXPECT_EQ(f.A->Position(), 4);
  EXPECT_FALSE(f.Klick(100));  // neben der Reihe
  EXPECT_EQ(f.A->Position(), 4);
  // A dot does lie at 271, so it is the button that leaves this press unhandled.
  EXPECT_FALSE(f.Zeiger(EingabeArt::ZeigerGedrueckt, {271, 6}, ZeigerTasten::Rechts));
  EXPECT_EQ(f.A->Position(), 4);

  ASSERT_TRUE(f.A->Focus());
  EXPECT_TRUE(f.Taste(Key::Right));
  EXPECT_EQ(f.A->Position(), 5);
  EXPECT_TRUE(f.Taste(Key::Left));
  EXPECT_EQ(f.A->Position(), 4);
  EXPECT_FALSE(f.Taste(Key::Right, ModifierKeys::Control));
  EXPECT_FALSE(f.Taste(Key::Up));
  f.A->SetPosition(9);
  EXPECT_FALSE(f.Taste(Key::Right));  // am Ende nicht behandelt
  EXPECT_EQ(f.A->Position(), 9);
  f.A->SetFlowDirection(FlowDirection::RightToLeft);
  EXPECT_FALSE(f.Taste(Key::Left));  // von rechts nach links ist Links vorwärts
  EXPECT_TRUE(f.Taste(Key::Right));
  EXPECT_EQ(f.A->Position(), 8);
}

TEST(IndicatorView, BlasseFarbenUndZeichnen) {
  auto a = Neu<IndicatorView>();
  // The alpha of 40 must not carry over: the pale brush gets 102 in place of it, not multiplied by
  // it.
  const PinselRef rot = Farbe(255, 0, 0, 40);
  const PinselRef b1 = a->Blass(rot);
  const auto* v = dynamic_cast<const graphics::SolidColorBrush*>(b1.get());
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Color(), (graphics::Color{102, 255, 0, 0}));
  // This compares pointers. An opaque red finds the brush made from the translucent one, so reuse
  // does not depend on the alpha passed in.
  EXPECT_EQ(a->Blass(Farbe(255, 0, 0)), b1);  // gleiche Farbe, derselbe Pinsel
  const PinselRef gruen = a->Blass(Farbe(0, 128, 0));
  EXPECT_NE(gruen, b1);
  const graphics::GradientStop stopps[] = {{0, graphics::Color{255, 1, 2, 3}},
                                           {1, graphics::Color{255, 4, 5, 6}}};
  const PinselRef verlauf =
      std::make_shared<graphics::LinearGradientBrush>(stopps, graphics::Point{0, 0}, graphics::Point{1, 0});
  // A gradient has no single colour to fade, so a middle grey with the same alpha takes its place.
  EXPECT_EQ(static_cast<const graphics::SolidColorBrush&>(*a->Blass(verlauf)).Color(),
            (graphics::Color{102, 128, 128, 128}));

  // Gezeichnet: rot gewählt, die anderen blass rot auf Weiss; ohne jede Farbe nichts.
  auto inhalt = Neu<IndicatorView>();
  inhalt->SetCount(3);
  inhalt->SetPosition(1);
  inhalt->SetIndicatorSize(10);
  auto wurzel = Fensterwurzel::Erzeuge(inhalt);
  test::Testfenster t(wurzel, 48, 16);
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 48, 16));
  t.Bild();
  for (int x = 0; x < 48; ++x)
    EXPECT_EQ(t.Pixel(x, 8), test::Testfenster::kWeiss) << x;
  inhalt->SetSelectedIndicatorColor(Farbe(255, 0, 0));
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 48, 16));
  t.Bild();
  // Reihe 48 breit ab 0: Mitten bei 8, 24, 40.
  EXPECT_EQ(t.Pixel(24, 8), 0xFFFF0000u);
  // Alpha 102 is 0.4, so over white the green and blue parts come to 0.6 * 255 = 153, which is
  // 0x99.
  EXPECT_EQ(t.Pixel(8, 8), 0xFFFF9999u);
  EXPECT_EQ(t.Pixel(40, 8), 0xFFFF9999u);
  EXPECT_EQ(t.Pixel(16, 8), test::Testfenster::kWeiss);  // zwischen den Punkten
  // Der geerbte Vordergrund statt einer Farbe, eine eigene Normalfarbe, Quadrate bis in die Ecke.
  inhalt->ClearValue(IndicatorView::SelectedIndicatorColorProperty, Vorrang::Lokal);
  TextElement::SetForeground(*inhalt, Farbe(0, 0, 255));
  inhalt->SetIndicatorColor(Farbe(0, 0, 0));
  inhalt->SetIndicatorsShape(IndicatorShape::Square);
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 48, 16));
  t.Bild();
  EXPECT_EQ(t.Pixel(24, 8), 0xFF0000FFu);
  // At size 10 a cell is 16 wide. The square sits centred in it and covers 3 to 13, so pixel 3 is
  // filled and pixel 2 is not.
  EXPECT_EQ(t.Pixel(3, 3), 0xFF000000u);
  EXPECT_EQ(t.Pixel(2, 2), test::Testfenster::kWeiss);
}

TEST(IndicatorView, ZaehltDieQuelle) {
  auto a = Neu<IndicatorView>();
  auto liste = Neu<ObservableCollection>();
  for (const char* w : {"a", "b", "c"})
    liste->Add(Neu<Zeichenkette>(w));
  a->SetItemsSource(liste);
  EXPECT_EQ(a->Count(), 3);
  liste->Add(Neu<Zeichenkette>("d"));
  EXPECT_EQ(a->Count(), 4);
  a->SetPosition(3);
  // The removal lowers the count to 3, and the clamp then moves position 3 to 2.
  liste->RemoveAt(0);
  EXPECT_EQ(a->Count(), 3);
  EXPECT_EQ(a->Position(), 2);
  // Keine Quelle: der letzte Stand bleibt, und die alte Liste meldet nichts mehr.
  a->SetItemsSource(nullptr);
  EXPECT_EQ(a->Count(), 3);
  liste->Clear();
  EXPECT_EQ(a->Count(), 3);
  // Eine blosse Folge wird gezählt, höchstens bis eine Million.
  a->SetItemsSource(Neu<Folge>(7));
  EXPECT_EQ(a->Count(), 7);
  a->SetItemsSource(Neu<Folge>(2500000));
  EXPECT_EQ(a->Count(), IndicatorView::kMaxZaehlen);
  // Das Abonnement zieht mit um: die neue Liste meldet, die alte nicht.
  auto zweite = Neu<ObservableCollection>();
  a->SetItemsSource(liste);
  a->SetItemsSource(zweite);
  // liste is empty too since the Clear above, so 0 would fit either source; the two Add calls
  // below tell them apart.
  EXPECT_EQ(a->Count(), 0);
  liste->Add(Neu<Zeichenkette>("x"));
  EXPECT_EQ(a->Count(), 0);
  zweite->Add(Neu<Zeichenkette>("y"));
  EXPECT_EQ(a->Count(), 1);
}

// Binding starts by taking over count and selection from the list; after that a change on either
// side reaches the other.
TEST(IndicatorView, FolgtEinerListeInBeideRichtungen) {
  auto a = Neu<IndicatorView>();
  auto l = Neu<ListBox>();
  for (const char* w : {"a", "b", "c", "d"})
    l->Items().Add(Neu<Zeichenkette>(w));
  l->SetSelectedIndex(2);
  a->Verbinde(l);
  a->Verbinde(l);  // noch einmal: nichts
  EXPECT_EQ(a->Count(), 4);
  EXPECT_EQ(a->Position(), 2);
  a->SetPosition(3);
  EXPECT_EQ(l->SelectedIndex(), 3);
  l->SetSelectedIndex(0);
  EXPECT_EQ(a->Position(), 0);
  // Eine leere Auswahl gibt 0, ohne die Liste zurückzuschreiben.
  l->SetSelectedIndex(-1);
  EXPECT_EQ(a->Position(), 0);
  EXPECT_EQ(l->SelectedIndex(), -1);
  l->Items().Add(Neu<Zeichenkette>("e"));
  EXPECT_EQ(a->Count(), 5);
  // Gelöst folgt keiner mehr dem anderen.
  a->Verbinde(nullptr);
  l->Items().Add(Neu<Zeichenkette>("f"));
  l->SetSelectedIndex(4);
  // The last count stays at 5 although the list now holds 6 entries.
  EXPECT_EQ(a->Count(), 5);
  EXPECT_EQ(a->Position(), 0);
  a->SetPosition(2);
  EXPECT_EQ(l->SelectedIndex(), 4);
}

}  // namespace
}  // namespace velmor::ui
