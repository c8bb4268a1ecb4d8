// Drehfelder im Testfenster: Knöpfe, Tasten und Rad über die Eingabeverwaltung als Tabelle über
// erlaubte Richtungen, AllowSpin und Fokus; die geteilten Argumente, die Lagen der drei Anordnungen
// und Goldbilder der Anordnungen, Symbole und Knopfzustände.

#include "ui/controls/basic/Spinner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/Zuteilungszahl.h"
#include "graphics/Brush.h"
#include "ui/controls/basic/tests/Knopfbaum.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Border.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {
namespace {

PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, r, g, b));
}

// W is declared before F because members are initialised in declaration order and F takes W. The
// handlers capture this, so after a copy or move they would still write into the old object. The
// second text box at y = 60 gives focus a place outside the spinner.
struct Drehbaum {
  Ref<Canvas> W = Neu<Canvas>();
  test::Testfenster F{W, 300, 100};
  Ref<ButtonSpinner> s = Neu<ButtonSpinner>();
  Ref<TextBox> inhalt = Neu<TextBox>();
  Ref<TextBox> draussen = Neu<TextBox>();
  std::string log;
  // Addresses kept for comparing identity; the vector does not own them. An argument made for a
  // nested spin need not outlive its event, so dereference an entry only once it is known to be
  // the shared one.
  std::vector<const SpinEventArgs*> args;
  bool behandelt = false;

  Drehbaum() {
    Textanzeige::TrageEin();
    TextElement::SetSchriftbibliothek(*W, test::Testbibliothek());
    TextElement::SetFontFamily(*W, "DejaVu Sans");
    W->SetWidth(300);
    W->SetHeight(100);
    s->SetContent(inhalt);
    s->SetWidth(200);
    s->SetHeight(30);
    Canvas::SetLeft(s.get(), 10);
    Canvas::SetTop(s.get(), 10);
    draussen->SetWidth(100);
    Canvas::SetTop(draussen.get(), 60);
    W->FuegeHinzu(s);
    W->FuegeHinzu(draussen);
    s->AddHandler(Spinner::SpinEvent, [this](VelmorObject&, SpinEventArgs& e) {
      log += e.Direction == SpinDirection::Increase ? "+" : "-";
      if (e.FromWheel)
        log += "r";
      args.push_back(&e);
    });
    // The trailing true in the registrations also delivers events that are already handled;
    // without it behandelt could not become true at the root. Key releases are not observed, so
    // the second half of Taste does not overwrite the result.
    const auto merke = [this](VelmorObject&, RoutedEventArgs& e) { behandelt = e.Handled; };
    W->AddHandler(UIElement::KeyDownEvent, RoutedEventHandler<KeyEventArgs>(merke), true);
    W->AddHandler(UIElement::PointerWheelChangedEvent, RoutedEventHandler<PointerWheelEventArgs>(merke),
                  true);
    W->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>(merke), true);
    F.Eingabe();
    Ordne();
  }
  void Ordne() { LayoutManager::Aktualisiere(W.get(), 300, 100); }
  ButtonBase& Knopf(bool erhoehen) {
    return *s->GetTemplateChild<ButtonBase>(erhoehen ? ButtonSpinner::kErhoehen : ButtonSpinner::kVerringern,
                                            true);
  }
  // Halves the final size in the element's own coordinates and maps that point to the root, where
  // input is sent. For the spinner this gives (10 + 200 / 2, 10 + 30 / 2) = (110, 25). The layout
  // must be current.
  graphics::Point Mitte(UIElement& e) {
    const graphics::Rect r = e.Endlage();
    return e.LokalZuWurzel().Transform(r.Width / 2, r.Height / 2);
  }
  void Klicke(UIElement& e) {
    const graphics::Point p = Mitte(e);
    F.Sende(test::Runter(p.X, p.Y));
    F.Sende(test::Hoch(p.X, p.Y));
    Ordne();
  }
  void Taste(Key k) {
    F.Sende(EingabeEreignis::Taste(true, k, ModifierKeys::None, false, 0));
    F.Sende(EingabeEreignis::Taste(false, k, ModifierKeys::None, false, 0));
  }
  // The wheel turns over the content in every case, so a row with focus outside differs by focus
  // alone and not by pointer position.
  void Rad(double delta) {
    const graphics::Point p = Mitte(*inhalt);
    F.Sende(EingabeEreignis::Rad(1, ModifierKeys::None, 0, p.X, p.Y, 0, delta));
  }
};

enum class Eingabe { KnopfHoch, KnopfRunter, Hoch, Runter, RadHoch, RadRunter };

TEST(ButtonSpinner, EingabenAlsTabelle) {
  using V = ValidSpinDirections;
  using E = Eingabe;
  struct Fall {
    V richtungen;
    bool erlaubt;
    bool fokusInnen;
    E eingabe;
    const char* log;
    bool behandelt;
  };
  const V beide = V::Increase | V::Decrease;
  const Fall faelle[] = {
      {beide, true, true, E::KnopfHoch, "+", true},
      {beide, true, true, E::KnopfRunter, "-", true},
      {beide, true, true, E::Hoch, "+", true},
      {beide, true, true, E::Runter, "-", true},
      {beide, true, true, E::RadHoch, "+r", true},
      {beide, true, true, E::RadRunter, "-r", true},
      // Ohne Fokus im Drehfeld geht das Rad weiter nach oben; Klicks wirken trotzdem.
      {beide, true, false, E::RadHoch, "", false},
      {beide, true, false, E::KnopfHoch, "+", true},
      // Nur Erhöhen: Runter tut nichts, ist aber behandelt; der Knopf ist gesperrt.
      {V::Increase, true, true, E::Runter, "", true},
      {V::Increase, true, true, E::RadRunter, "", true},
      {V::Increase, true, true, E::KnopfRunter, "", false},
      {V::Increase, true, true, E::Hoch, "+", true},
      {V::None, true, true, E::KnopfHoch, "", false},
      // AllowSpin aus: alles bleibt unbehandelt.
      {beide, false, true, E::Hoch, "", false},
      {beide, false, true, E::RadHoch, "", false},
      {beide, false, true, E::KnopfHoch, "", false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(f.richtungen) << f.erlaubt << f.fokusInnen
                                    << static_cast<int>(f.eingabe));
    Drehbaum d;
    d.s->SetValidSpinDirection(f.richtungen);
    d.s->SetAllowSpin(f.erlaubt);
    d.F.Eingabe().Fokussiere(f.fokusInnen ? d.inhalt.get() : d.draussen.get());
    d.Ordne();
    // A button is enabled when AllowSpin is on and its own direction is allowed. With V::Increase
    // and AllowSpin on, the first check expects true and the second false.
    EXPECT_EQ(d.Knopf(true).IsEnabled(), f.erlaubt && Hat(f.richtungen, V::Increase));
    EXPECT_EQ(d.Knopf(false).IsEnabled(), f.erlaubt && Hat(f.richtungen, V::Decrease));
    switch (f.eingabe) {
      case E::KnopfHoch:
        d.Klicke(d.Knopf(true));
        break;
      case E::KnopfRunter:
        d.Klicke(d.Knopf(false));
        break;
      case E::Hoch:
        d.Taste(Key::Up);
        break;
      case E::Runter:
        d.Taste(Key::Down);
        break;
      case E::RadHoch:
        d.Rad(120);
        break;
      case E::RadRunter:
        d.Rad(-120);
        break;
    }
    EXPECT_EQ(d.log, f.log);
    // A disabled button raises no click, so behandelt keeps its initial false. A key or wheel turn
    // in a direction that is merely not allowed is consumed and gives true.
    EXPECT_EQ(d.behandelt, f.behandelt);
  }
}

TEST(ButtonSpinner, TeileUndPruefung) {
  Drehbaum d;
  EXPECT_FALSE(d.s->GetValue(UIElement::FocusableProperty));
  for (bool erhoehen : {true, false}) {
    auto& k = d.Knopf(erhoehen);
    EXPECT_TRUE(k.TypVon().IstEin(Drehknopf::KlassenTyp()));
    EXPECT_FALSE(k.GetValue(UIElement::FocusableProperty));
    EXPECT_FALSE(k.GetValue(UIElement::IsTabStopProperty));
    EXPECT_EQ(k.AutomationDaten().Name(), erhoehen ? "Erhöhen" : "Verringern");
  }
  EXPECT_ANY_THROW(d.s->SetValidSpinDirection(static_cast<ValidSpinDirections>(4)));
  EXPECT_ANY_THROW(d.s->SetButtonSpinnerLocation(static_cast<Location>(2)));
  // Verborgene Knöpfe: Tasten drehen weiter.
  d.s->SetShowButtonSpinner(false);
  d.Ordne();
  EXPECT_EQ(d.Knopf(true).Visibility(), Visibility::Collapsed);
  d.F.Eingabe().Fokussiere(d.inhalt.get());
  d.Taste(Key::Up);
  // A delta of -1 is enough for one spin; it is not measured against the 120 used in the table.
  // The key press gives + and this gives -r.
  d.Rad(-1);
  EXPECT_EQ(d.log, "+-r");
}

TEST(Spinner, GeteilteUndVerschachtelteArgumente) {
  Drehbaum d;
  std::vector<SpinDirection> innen;
  // Limits the nested spin to the first Increase. Without it each of the five repeated spins below
  // would raise a Decrease inside itself, and args would hold other objects than args[0].
  bool einmal = true;
  d.s->AddHandler(Spinner::SpinEvent, [&](VelmorObject&, SpinEventArgs& e) {
    if (einmal && e.Direction == SpinDirection::Increase) {
      einmal = false;
      // Raises the same event while the outer one is still being handled. The fixture's handler
      // was added first, so it has already logged + for the outer spin and now logs - for the
      // inner one.
      d.s->Drehe(SpinDirection::Decrease, false);
      // Das äussere Argument bleibt, wie es war.
      innen.push_back(e.Direction);
    }
  });
  EXPECT_TRUE(d.s->Drehe(SpinDirection::Increase, false));
  ASSERT_EQ(d.args.size(), 2u);
  EXPECT_EQ(d.log, "+-");
  EXPECT_EQ(innen, std::vector<SpinDirection>{SpinDirection::Increase});
  // Shared arguments are looked up by direction and wheel flag. The outer spin used the shared
  // object, while the nested one got its own, so a shared Decrease argument does not exist yet.
  EXPECT_EQ(d.args[0], d.s->GeteiltesArgument(SpinDirection::Increase, false));
  EXPECT_EQ(d.s->GeteiltesArgument(SpinDirection::Decrease, false), nullptr) << "das innere war ein eigenes";
  // Wiederholte Spins nehmen dasselbe Objekt, ohne Quelle danach.
  for (int i = 0; i < 5; ++i)
    d.s->Drehe(SpinDirection::Increase, false);
  // Starts at 2 to pass over args[1], which belongs to the nested spin.
  for (std::size_t i = 2; i < d.args.size(); ++i)
    EXPECT_EQ(d.args[i], d.args[0]);
  EXPECT_EQ(d.args[0]->Source, nullptr);
  // Ein werfender Handler stellt den Lauf wieder her: danach ist das Argument wieder geteilt.
  d.s->AddHandler(Spinner::SpinEvent, [](VelmorObject&, SpinEventArgs& e) {
    if (e.FromWheel)
      throw std::runtime_error("Handler");
  });
  EXPECT_ANY_THROW(d.s->Drehe(SpinDirection::Increase, true));
  d.args.clear();
  d.s->Drehe(SpinDirection::Increase, false);
  ASSERT_EQ(d.args.size(), 1u);
  // A spin still taken for nested would get an object of its own, as the Decrease above did, and
  // this comparison would fail.
  EXPECT_EQ(d.args[0], d.s->GeteiltesArgument(SpinDirection::Increase, false));
}

// Wiederholte Spins ohne Verschachtelung legen nach dem ersten je Art nichts mehr an (gezählt vom
// ersetzten new dieses Programms).
TEST(Spinner, WiederholteSpinsOhneZuteilung) {
  Drehbaum d;
  // A separate spinner, because the fixture's handler on d.s appends to log and args, which can
  // allocate as they grow. The handler here just counts.
  auto s = Neu<ButtonSpinner>();
  d.W->FuegeHinzu(s);
  d.Ordne();
  int spins = 0;
  s->AddHandler(Spinner::SpinEvent, [&spins](VelmorObject&, SpinEventArgs&) { ++spins; });
  // Two sources times two directions: these four spins create the shared argument of each kind
  // before counting begins, and make the expected total 4 + 100.
  for (bool rad : {false, true})
    for (auto r : {SpinDirection::Increase, SpinDirection::Decrease})
      s->Drehe(r, rad);
  const auto vorher = bench::gZuteilungen.load();
  for (int i = 0; i < 100; ++i)
    s->Drehe(i % 2 ? SpinDirection::Increase : SpinDirection::Decrease, i % 3 == 0);
  EXPECT_EQ(bench::gZuteilungen.load() - vorher, 0u);
  EXPECT_EQ(spins, 104);
  // Der Zähler zählt wirklich.
  int* volatile probe = new int(1);
  // The volatile pointer keeps the new and delete pair from being optimised away, which C++
  // permits. Without a real allocation the check below could not show that the counter works.
  delete probe;
  EXPECT_GT(bench::gZuteilungen.load(), vorher);
}

TEST(ButtonSpinner, LagenDerDreiAnordnungen) {
  using Z = ButtonSpinner::Zelle;
  struct Fall {
    const char* anordnung;
    Location ort;
    Z erhoehen, verringern;
  };
  // A cell reads column, row, row span: {3, 1, 1} is column 3, second row, one row high, while {4,
  // 0, 2} spans both rows. The divided arrangement ignores the location, so its two rows expect
  // the same cells.
  const Fall faelle[] = {
      {"", Location::Right, {4, 0, 2}, {3, 0, 2}},
      {"", Location::Left, {0, 0, 2}, {1, 0, 2}},
      {"geteilt", Location::Right, {4, 0, 2}, {0, 0, 2}},
      {"geteilt", Location::Left, {4, 0, 2}, {0, 0, 2}},
      {"uebereinander", Location::Right, {3, 0, 1}, {3, 1, 1}},
      {"uebereinander", Location::Left, {1, 0, 1}, {1, 1, 1}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.anordnung) + (f.ort == Location::Left ? " links" : " rechts"));
    Drehbaum d;
    // The arrangement is a resource on W, an ancestor of the spinner, and must be set before the
    // layout below. The empty name sets neither key and tests the default.
    if (std::string(f.anordnung) == "geteilt")
      d.W->Resources().Setze(&ThemeMasse::DrehknopfGeteilt, true);
    if (std::string(f.anordnung) == "uebereinander")
      d.W->Resources().Setze(&ThemeMasse::DrehknopfUebereinander, true);
    d.s->SetButtonSpinnerLocation(f.ort);
    d.Ordne();
    EXPECT_EQ(ButtonSpinner::Lage(*d.s, true), f.erhoehen);
    EXPECT_EQ(ButtonSpinner::Lage(*d.s, false), f.verringern);
    // Die Vorlage folgt: Zelle und Trennstrich zur Seite des Inhalts.
    for (bool erhoehen : {true, false}) {
      auto& k = d.Knopf(erhoehen);
      const Z z = erhoehen ? f.erhoehen : f.verringern;
      EXPECT_EQ(Grid::GetColumn(&k), z.Spalte);
      EXPECT_EQ(Grid::GetRow(&k), z.Zeile);
      EXPECT_EQ(Grid::GetRowSpan(&k), z.Zeilen);
      // Columns 0 and 1 lie left of the content and carry the line on their right edge; columns 3
      // and 4 lie right of it and carry it on their left edge. In the divided arrangement each
      // button therefore has a different edge drawn.
      EXPECT_EQ(k.BorderThickness(), z.Spalte > 1 ? (Thickness{1, 0, 0, 0}) : (Thickness{0, 0, 1, 0}));
      EXPECT_EQ(k.Width(), ButtonSpinner::kKnopfBreite);
    }
  }
}

// Sechs Drehfelder: nebeneinander rechts und links, geteilt, übereinander links mit Plus und Minus,
// eines nur mit Erhöhen (der untere Knopf gesperrt) und eines mit gedrücktem Knopf.
TEST(ButtonSpinner, Goldbilder) {
  auto w = Neu<Canvas>();
  w->SetWidth(280);
  w->SetHeight(120);
  w->SetBackground(Voll(255, 255, 255));
  w->Resources().Setze(&Klar::Farben::FlaecheGedrueckt, Voll(120, 120, 200));
  w->Resources().Setze(&ThemeFarben::DrehknopfTrenner, Voll(90, 90, 90));
  w->Resources().Setze(&Klar::Farben::TextPrimaer, Voll(20, 20, 20));
  w->Resources().Setze(&Klar::Farben::TextAus, Voll(190, 190, 190));
  std::vector<Ref<ButtonSpinner>> felder;
  for (int i = 0; i < 6; ++i) {
    auto s = Neu<ButtonSpinner>();
    auto flaeche = Neu<Border>();
    flaeche->SetBackground(Voll(220, 235, 220));
    s->SetContent(flaeche);
    s->SetBorderBrush(Voll(60, 60, 60));
    s->SetBorderThickness(Thickness{1, 1, 1, 1});
    s->SetWidth(120);
    s->SetHeight(32);
    // Two columns and three rows: field 3 sits at (150, 44) and field 5 at (150, 82), which ends
    // at x = 270 and y = 114, inside the 280 × 120 canvas.
    Canvas::SetLeft(s.get(), 10 + (i % 2) * 140);
    Canvas::SetTop(s.get(), 6 + (i / 2) * 38);
    w->FuegeHinzu(s);
    felder.push_back(s);
  }
  felder[1]->SetButtonSpinnerLocation(Location::Left);
  // Set on the single spinner, so the arrangement does not spread to the other fields as a
  // resource on w would.
  felder[2]->Resources().Setze(&ThemeMasse::DrehknopfGeteilt, true);
  felder[3]->Resources().Setze(&ThemeMasse::DrehknopfUebereinander, true);
  felder[3]->Resources().Setze(&ThemeMasse::DrehknopfPlusMinus, true);
  felder[3]->SetButtonSpinnerLocation(Location::Left);
  felder[4]->SetValidSpinDirection(ValidSpinDirections::Increase);
  test::Testfenster fenster(w, 280, 120);
  fenster.Eingabe();
  ASSERT_TRUE(LayoutManager::Aktualisiere(w.get(), 280, 120));
  auto& gedrueckt = *felder[5]->GetTemplateChild<ButtonBase>(ButtonSpinner::kVerringern, true);
  const graphics::Rect r = gedrueckt.Endlage();
  const graphics::Point p = gedrueckt.LokalZuWurzel().Transform(r.Width / 2, r.Height / 2);
  // No release follows, since it would end the pressed state before the image is taken.
  fenster.Sende(test::Runter(p.X, p.Y));
  ASSERT_TRUE(gedrueckt.IsPressed());
  LayoutManager::Aktualisiere(w.get(), 280, 120);
  fenster.Bild();
  test::VergleicheMitGold("drehfelder", fenster);
}

}  // namespace
}  // namespace velmor::ui
