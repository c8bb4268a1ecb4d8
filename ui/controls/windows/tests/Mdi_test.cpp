// MDI im Headless-Fenster über seine Eingabeverwaltung: Kaskade, Aktivierung nach dem Schliessen,
// Tasten gegen die Aktivierungsfolge, Ziehen und Grössenändern als Tafel, minimierte Leisten, die
// Fensterliste, ControlBox und der Reiterbetrieb.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/windows/MdiClient.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Cursor.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

using Zeilen = std::vector<std::string>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Shared setup for the tests that need a live window: the MdiClient becomes the content of a
// Window shown on the headless host, and the tests then drive it through Hf with made-up frames,
// pointer events and keys. Abos is declared last and so is destroyed first, while Protokoll, which
// its handlers write to, still exists.
struct Mdifenster {
  HeadlessHost Host;
  Ref<Window> W = Neu<Window>();
  Ref<MdiClient> C = Neu<MdiClient>();
  std::shared_ptr<HeadlessFenster> Hf;
  // The made-up clock in milliseconds. Bild moves it on, and the input helpers stamp their events
  // with it, so no test depends on real time.
  std::int64_t Zeit = 0;
  // Activation log in order of arrival: a title followed by "+" for activated and "-" for
  // deactivated.
  Zeilen Protokoll;
  std::vector<base::Abonnement> Abos;

  // The mode is set before the client enters the window, so the first frame already lays it out in
  // that mode. Fenster().at(0) has to come after Show, because it throws while the host has no
  // window. The closing Bild leaves Zeit at 16.
  explicit Mdifenster(MdiDarstellung d = MdiDarstellung::Fenster) {
    Textanzeige::TrageEin();
    C->SetDarstellung(d);
    W->SetContent(C);
    W->Show(&Host);
    Hf = Host.Fenster().at(0);
    Bild();
  }
  // Closing runs in the destructor body, before any member is destroyed, so handlers that fire
  // during the close still find Protokoll intact.
  ~Mdifenster() { W->Close(); }

  // One frame: the clock goes forward by 16 and the window ticks with the new time. Tests call it
  // after changing positions or states, so that layout is up to date before they send pointer
  // coordinates.
  void Bild() { Hf->Takt(Zeit += 16); }
  // Ein Kind mit einem fokussierbaren Knopf als Inhalt.
  Ref<MdiChildWindow> Kind(const std::string& titel) {
    // The client gets no position for this child, so it is placed by the cascade.
    auto k = Neu<MdiChildWindow>();
    k->SetTitle(titel);
    auto knopf = Neu<Button>();
    knopf->SetContent(titel);
    // Frei vom Rand: den Druck auf die Ränder nähme sonst der Knopf.
    knopf->SetValue(FrameworkElement::MarginProperty, Thickness{8, 8, 8, 8});
    k->SetContent(knopf);
    // Both subscriptions are made before the child is added. Adding already activates it, and a
    // later subscription would miss that first "+" entry.
    Abos.push_back(k->Activated().Abonniere(
        [this, titel](MdiChildWindow&, EventArgs&) { Protokoll.push_back(titel + "+"); }));
    Abos.push_back(k->Deactivate().Abonniere(
        [this, titel](MdiChildWindow&, EventArgs&) { Protokoll.push_back(titel + "-"); }));
    // Adding activates the new child and deactivates the previous one: A followed by B logs "A+",
    // "A-", "B+".
    C->MdiChildren().Add(k);
    return k;
  }
  // Die linke Taste: gedrückt, gehalten bewegt, losgelassen.
  void Zeiger(EingabeArt art, double x, double y, std::int64_t zeit = 0) {
    // Describes the buttons still down after the event, so a release reports none. Together with
    // geaendert this gives: press = Links held and Links changed, move = Links held and nothing
    // changed, release = nothing held and Links changed.
    const ZeigerTasten gehalten =
        art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::Keine : ZeigerTasten::Links;
    const ZeigerTasten geaendert =
        art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : ZeigerTasten::Links;
    // A zeit of 0 stands for the current Zeit, so a time of 0 cannot be sent explicitly. An
    // explicit time applies to this one event and does not move the clock.
    Hf->Sende(EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, gehalten, geaendert, ModifierKeys::None,
                                      zeit ? zeit : Zeit, x, y, 0.5f));
  }
  // Sends press and release with the same time and the same modifiers. The modifier keys
  // themselves are not sent as key events of their own.
  void Taste(Key k, ModifierKeys m) {
    Hf->Sende(EingabeEreignis::Taste(true, k, m, false, Zeit));
    Hf->Sende(EingabeEreignis::Taste(false, k, m, false, Zeit));
  }
  // Hands out the log and leaves it empty, so each expectation sees just the entries since the
  // previous call.
  Zeilen Nimm() { return std::exchange(Protokoll, {}); }
};

TEST(Mdi, NeunFensterKaskadiert) {
  Mdifenster f;
  std::vector<double> lagen;
  for (int i = 0; i < 9; ++i) {
    auto k = f.Kind("K" + std::to_string(i));
    // Checked right after adding, without a frame in between: the cascade position is assigned on
    // adding, not during layout.
    EXPECT_EQ(k->Left(), k->Top());
    lagen.push_back(k->Left());
  }
  // The offset grows by 24 and starts over after eight windows: the eighth lies at 7 × 24 = 168,
  // the ninth at 0 again.
  EXPECT_EQ(lagen, (std::vector<double>{0, 24, 48, 72, 96, 120, 144, 168, 0}));
  // Ein Fenster mit eigener Lage behält sie und zählt nicht weiter.
  auto eigen = Neu<MdiChildWindow>();
  // One coordinate is enough to count as a position of its own. Top stays NaN, the value for "not
  // set", and is not filled in by the cascade.
  eigen->SetLeft(300);
  f.C->MdiChildren().Add(eigen);
  EXPECT_TRUE(std::isnan(eigen->Top()));  // nur Left war gesetzt
  // K9 is the tenth window placed by the cascade, so it gets the second step, 24. Had the window
  // at 300 been counted, the result would be 48.
  EXPECT_EQ(f.Kind("K9")->Left(), 24);
  // Im Fensterbetrieb steht jedes Kind im Baum, das zuletzt aktivierte zuletzt.
  f.Bild();
  // Nine cascaded windows, the one with its own position and K9 make 11. The active child is last
  // in the tree, at index 10.
  EXPECT_EQ(f.C->KinderAnzahl(), 11);
  EXPECT_EQ(f.C->GetVisualChild(10), f.C->AktivesKind());
}

// Each refused call has to leave the client usable, since the same client and child serve all the
// checks. The last part shows that null is a permitted argument for ActivateMdiChild, while a
// child of no client is not.
TEST(Mdi, AblehnungenDerSammlung) {
  Mdifenster f;
  auto k = f.Kind("A");
  EXPECT_THROW(f.C->MdiChildren().Add(nullptr), base::ArgumentNullFehler);
  // Written out as try and catch because EXPECT_THROW checks just the type, and here the message
  // text counts too. ADD_FAILURE reports the case in which nothing is thrown.
  try {
    f.C->MdiChildren().Add(k);
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_STREQ(e.what(), "Das Fenster gehört schon zu einem MdiClient.");
  }
  auto fremd = Neu<MdiChildWindow>();
  EXPECT_THROW(f.C->ActivateMdiChild(fremd), base::ArgumentFehler);
  EXPECT_THROW(k->SetWindowState(WindowState::FullScreen), base::ArgumentFehler);
  // Infinity is refused although NaN is a legal value for a position that is not set.
  EXPECT_THROW(k->SetLeft(std::numeric_limits<double>::infinity()), base::ArgumentFehler);
  // The cast produces a value that is neither of the two modes used in these tests, and the setter
  // has to reject it.
  EXPECT_THROW(f.C->SetDarstellung(static_cast<MdiDarstellung>(2)), base::ArgumentFehler);
  // Null takes the activation away from A without passing it to another child. A was active since
  // it was added.
  f.C->ActivateMdiChild(nullptr);
  EXPECT_EQ(f.C->AktivesKind(), nullptr);
  EXPECT_FALSE(k->IsActive());
}

TEST(Mdi, AktivierungNachDemSchliessen) {
  Mdifenster f(MdiDarstellung::Reiter);
  auto a = f.Kind("A");
  auto b = f.Kind("B");
  auto c = f.Kind("C");
  // Adding three children in a row gives one change of activation each, and the old child reports
  // "-" before the new one reports "+".
  EXPECT_EQ(f.Nimm(), (Zeilen{"A+", "A-", "B+", "B-", "C+"}));
  // Brings the activation order to B, A, C. In the collection B is the neighbour of C, so closing
  // C can tell "activated before" from "next to it". The Nimm that follows drops the entries of
  // these two steps.
  f.C->ActivateMdiChild(a);
  f.C->ActivateMdiChild(c);
  f.Nimm();
  f.Bild();
  // Im Reiterbetrieb stehen nur die Leiste und das aktive Kind im Baum.
  EXPECT_EQ(f.C->KinderAnzahl(), 2);
  // Index 0 is the tab bar, index 1 the active child. B remains in the collection but has no
  // visual parent while it is inactive.
  EXPECT_EQ(f.C->GetVisualChild(1), c);
  EXPECT_EQ(b->VisualParent(), nullptr);
  EXPECT_TRUE(c->Reiterinhalt());

  // Ein Closing-Handler lehnt ab, dann nicht mehr.
  bool ablehnen = true;
  // The handler captures ablehnen by reference, so changing the variable below is enough to let
  // the second Close through. abo must stay alive for as long as the handler is needed.
  auto abo = c->Closing().Abonniere([&](MdiChildWindow&, CancelEventArgs& e) { e.Cancel = ablehnen; });
  // A cancelled Close returns false and leaves the child in the collection.
  EXPECT_FALSE(c->Close());
  EXPECT_EQ(f.C->MdiChildren().Count(), 3);
  ablehnen = false;
  int geschlossen = 0;
  auto zu = c->Closed().Abonniere([&](MdiChildWindow&, EventArgs&) { ++geschlossen; });
  EXPECT_TRUE(c->Close());
  EXPECT_EQ(geschlossen, 1);
  // After closing, the child is released completely: it has no client and no longer counts as tab
  // content.
  EXPECT_EQ(c->Client(), nullptr);
  EXPECT_FALSE(c->Reiterinhalt());
  // Das vor C aktivierte: A.
  EXPECT_EQ(f.C->AktivesKind(), a);
  EXPECT_EQ(f.Nimm(), (Zeilen{"C-", "A+"}));

  // Leeren aktiviert keins der entfernten Fenster.
  f.C->MdiChildren().Clear();
  // Removing one child passes the activation on, but Clear must not do so. The log would otherwise
  // show "B+" for a window that is being removed as well. Only "A-" is allowed.
  EXPECT_EQ(f.C->AktivesKind(), nullptr);
  EXPECT_EQ(f.Nimm(), (Zeilen{"A-"}));
  EXPECT_FALSE(a->IsActive());
  EXPECT_FALSE(b->IsActive());
  f.Bild();
  EXPECT_EQ(f.C->KinderAnzahl(), 1);  // nur die leere Leiste
}

TEST(Mdi, StrgTabFolgtDerSammlungNichtDerAktivierung) {
  Mdifenster f;
  auto a = f.Kind("A");
  auto b = f.Kind("B");
  auto c = f.Kind("C");
  // Collection order A, B, C and activation order C, B, A differ on purpose, so the steps below
  // show which of them the keys follow.
  f.C->ActivateMdiChild(b);
  f.C->ActivateMdiChild(a);  // Aktivierungsfolge C, B, A
  f.Bild();
  // The keys arrive at the focused element, so the focus has to be inside a child before the first
  // one is sent.
  ASSERT_TRUE(static_cast<UIElement&>(*a->Content()).Focus());
  struct Schritt {
    Key Taste;
    ModifierKeys Mod;
    const char* Aktiv;
  };
  const auto strg = ModifierKeys::Control;
  // The two flags are joined through int and cast back to ModifierKeys.
  const auto strgUmschalt = static_cast<ModifierKeys>(static_cast<int>(ModifierKeys::Control) |
                                                      static_cast<int>(ModifierKeys::Shift));
  // The steps build on each other, starting at A. Ctrl+Tab goes A, B, C and wraps to A; with Shift
  // it goes back from A to C; Ctrl+F6 goes forward from C to A. Ctrl+Shift+F4 closes nothing, and
  // Tab without Ctrl does not change the active child.
  const Schritt schritte[] = {{Key::Tab, strg, "B"},
                              {Key::Tab, strg, "C"},
                              {Key::Tab, strg, "A"},
                              {Key::Tab, strgUmschalt, "C"},
                              {Key::F6, strg, "A"},
                              {Key::F4, strgUmschalt, "A"},
                              {Key::Tab, ModifierKeys::None, "A"}};
  for (const Schritt& s : schritte) {
    f.Taste(s.Taste, s.Mod);
    f.Bild();
    // ASSERT instead of EXPECT, because the next line dereferences the active child.
    ASSERT_TRUE(f.C->AktivesKind());
    EXPECT_EQ(f.C->AktivesKind()->Title(), s.Aktiv);
    // Der Fokus folgt ins aktive Kind.
    if (s.Mod == strg) {
      // The focus has to land on the content of the new active child, here its button. Without
      // that the next key would still go to the previous child.
      EXPECT_EQ(EingabeVerwaltung::Von(f.C.get())->Fokus(), f.C->AktivesKind()->Content().get());
    }
  }
  // Strg+F4 schliesst das aktive.
  f.Taste(Key::F4, strg);
  EXPECT_EQ(f.C->MdiChildren().Count(), 2);
  EXPECT_EQ(a->Client(), nullptr);
}

TEST(Mdi, ZiehenUndGroesseAlsTafel) {
  using K = MdiChildWindow;
  // One row: the edges being dragged (0 moves the whole window), the pointer distance, and the
  // rectangle expected as x, y, width, height.
  struct Fall {
    const char* Name;
    std::uint8_t Kanten;
    double Dx, Dy;
    graphics::Rect Ergebnis;
  };
  // Right edge at 100 + 300 = 400, bottom edge at 50 + 200 = 250. These two stay fixed when the
  // left or top edge is dragged.
  const graphics::Rect start{100, 50, 300, 200};
  // The smallest size is 120 × 60, and the opposite edge holds still: left +500 ends at 400 - 120
  // = 280, top +300 at 250 - 60 = 190. The top never goes above 0: top -80 gives y = 0 and height
  // 250. To the left there is no such limit, so x may become -50.
  const Fall faelle[] = {
      {"verschieben", 0, 30, 20, {130, 70, 300, 200}},
      {"über den Rand hinauf", 0, 0, -80, {100, 0, 300, 200}},
      {"nach links hinaus", 0, -150, 0, {-50, 50, 300, 200}},
      {"links +500", K::kLinks, 500, 0, {280, 50, 120, 200}},
      {"links -40", K::kLinks, -40, 0, {60, 50, 340, 200}},
      {"rechts -500", K::kRechts, -500, 0, {100, 50, 120, 200}},
      {"oben +300", K::kOben, 0, 300, {100, 190, 300, 60}},
      {"oben -80", K::kOben, 0, -80, {100, 0, 300, 250}},
      {"unten -500", K::kUnten, 0, -500, {100, 50, 300, 60}},
      {"unten rechts", static_cast<std::uint8_t>(K::kUnten | K::kRechts), 10, 5, {100, 50, 310, 205}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    EXPECT_EQ(MdiChildWindow::Gezogen(start, fall.Kanten, fall.Dx, fall.Dy), fall.Ergebnis);
  }
}

TEST(Mdi, ZiehenMitDemZeiger) {
  Mdifenster f;
  // Position and size are set explicitly, so that the pointer coordinates below can be worked out
  // from 100, 50, 300 × 200.
  auto k = f.Kind("A");
  k->SetLeft(100);
  k->SetTop(50);
  k->SetValue(FrameworkElement::WidthProperty, 300.0);
  k->SetValue(FrameworkElement::HeightProperty, 200.0);
  f.Bild();
  // Titelleiste: verschieben.
  f.Zeiger(EingabeArt::ZeigerGedrueckt, 150, 60);
  EXPECT_TRUE(f.C->ZugLaeuft());
  // The distance is +30 and -50, so Left becomes 130 and Top 50 - 50 = 0.
  f.Zeiger(EingabeArt::ZeigerBewegt, 180, 10);
  f.Zeiger(EingabeArt::ZeigerLosgelassen, 180, 10);
  EXPECT_FALSE(f.C->ZugLaeuft());
  EXPECT_EQ(k->Left(), 130);
  EXPECT_EQ(k->Top(), 0);
  f.Bild();
  // Linker Rand: Grösse; nie schmaler als 120, die rechte Kante bleibt.
  f.Zeiger(EingabeArt::ZeigerGedrueckt, 132, 100, f.Zeit + 1000);
  // The distance is +500, but the right edge stays at 130 + 300 = 430. With the smallest width of
  // 120 this gives Left = 310.
  f.Zeiger(EingabeArt::ZeigerBewegt, 632, 100);
  f.Zeiger(EingabeArt::ZeigerLosgelassen, 632, 100);
  EXPECT_EQ(k->Left(), 310);
  EXPECT_EQ(k->GetValue(FrameworkElement::WidthProperty), 120);
  // Der Zeiger über dem Rand zeigt den Doppelpfeil.
  f.Bild();
  // One unit inside the new left edge at 310. No press comes before it, so this is about the
  // pointer shape and not about a drag.
  f.Zeiger(EingabeArt::ZeigerBewegt, 311, 100);
  ASSERT_TRUE(k->GetValue(UIElement::CursorProperty));
  EXPECT_EQ(k->GetValue(UIElement::CursorProperty), Cursors::Von(CursorArt::SizeWE));
}

TEST(Mdi, DoppelterDruckAufDieTitelleiste) {
  // With and without MaximizeBox: the double press maximises in the first case and must have no
  // effect in the second. Each round gets a new window, so no press from the previous round
  // carries over.
  for (const bool maxBox : {true, false}) {
    SCOPED_TRACE(maxBox);
    Mdifenster f;
    auto k = f.Kind("A");
    k->SetMaximizeBox(maxBox);
    f.Bild();
    // Explicit times, because Bild moves the clock by just 16. The second press follows 400 ms
    // later and is 3 and 2 units away, which still counts as a double press.
    f.Zeiger(EingabeArt::ZeigerGedrueckt, 50, 12, 1000);
    f.Zeiger(EingabeArt::ZeigerLosgelassen, 50, 12, 1050);
    f.Zeiger(EingabeArt::ZeigerGedrueckt, 53, 14, 1400);
    f.Zeiger(EingabeArt::ZeigerLosgelassen, 53, 14, 1450);
    EXPECT_EQ(k->WindowState(), maxBox ? WindowState::Maximized : WindowState::Normal);
    // Zu spät ist kein doppelter Druck.
    k->SetWindowState(WindowState::Normal);
    // The first round has maximised the window. After the reset a frame is needed so that the
    // title bar is back at its normal place before the next press.
    f.Bild();
    f.Zeiger(EingabeArt::ZeigerGedrueckt, 50, 12, 3000);
    f.Zeiger(EingabeArt::ZeigerLosgelassen, 50, 12, 3000);
    // 501 ms after the press at 3000: too late to count as a double press, although the position
    // is the same.
    f.Zeiger(EingabeArt::ZeigerGedrueckt, 50, 12, 3501);
    f.Zeiger(EingabeArt::ZeigerLosgelassen, 50, 12, 3501);
    EXPECT_EQ(k->WindowState(), WindowState::Normal);
  }
}

TEST(Mdi, MinimierteLeistenVonUntenLinks) {
  // Needs no window: the client is measured and arranged by hand, so the available area of 500 ×
  // 400 is known exactly.
  auto c = Neu<MdiClient>();
  c->SetDarstellung(MdiDarstellung::Fenster);
  std::vector<Ref<MdiChildWindow>> kinder;
  for (int i = 0; i < 5; ++i) {
    auto k = Neu<MdiChildWindow>();
    c->MdiChildren().Add(k);
    k->SetWindowState(WindowState::Minimized);
    kinder.push_back(k);
  }
  // The maximised window is not part of the row of bars: it takes no slot and receives the whole
  // area, including the strip where the bars lie.
  auto gross = Neu<MdiChildWindow>();
  c->MdiChildren().Add(gross);
  gross->SetWindowState(WindowState::Maximized);
  c->Measure(500, 400);
  c->Arrange(0, 0, 500, 400);
  // Each bar is 160 × 30. Three fit side by side into 500 (480), a fourth would need 640, so the
  // fourth starts a new row. The rows grow upwards: 400 - 30 = 370, then 340.
  const graphics::Rect soll[] = {
      {0, 370, 160, 30}, {160, 370, 160, 30}, {320, 370, 160, 30}, {0, 340, 160, 30}, {160, 340, 160, 30}};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(kinder[static_cast<std::size_t>(i)]->Lage(), soll[i]) << i;
  EXPECT_EQ(gross->Lage(), (graphics::Rect{0, 0, 500, 400}));
}

TEST(Mdi, FensterlisteMitHoechstensNeun) {
  Mdifenster f;
  auto menue = Neu<MenuItem>();
  menue->SetHeader("_Fenster");
  // An entry of the application itself. The window list has to be appended after it and must leave
  // it alone when the list moves away.
  auto eigener = Neu<MenuItem>();
  eigener->SetHeader("Nebeneinander");
  menue->Items().Add(eigener);
  f.C->SetWindowListMenuItem(menue);
  EXPECT_EQ(menue->Items().Count(), 1);  // ohne Kinder nichts
  std::vector<Ref<MdiChildWindow>> kinder;
  for (int i = 1; i <= 12; ++i)
    kinder.push_back(f.Kind("Dok " + std::to_string(i)));
  // The application's own entry, a separator and nine windows. Documents 10 to 12 are not listed.
  ASSERT_EQ(menue->Items().Count(), 1 + 1 + 9);
  EXPECT_TRUE(menue->Items()[1]->TypVon().IstEin(Separator::KlassenTyp()));
  // Entry 1 lies at index 2, behind the own entry and the separator. The item is fetched anew on
  // each call, so the checks also hold when the list has been rebuilt in the meantime.
  const auto eintrag = [&](int i) { return std::static_pointer_cast<MenuItem>(menue->Items()[1 + i]); };
  // The number comes before the title, with the underscore in front of the digit.
  EXPECT_EQ(eintrag(1)->Header()->ToString(), "_1 Dok 1");
  for (int i = 1; i <= 9; ++i)
    EXPECT_EQ(eintrag(i)->IsChecked(), false) << i;  // aktiv ist Dok 12, nicht in der Liste

  // Ein Klick stellt ein minimiertes Fenster wieder her und aktiviert es.
  kinder[2]->SetWindowState(WindowState::Minimized);
  MenuItem::Betaetige(*eintrag(3), false);
  EXPECT_EQ(f.C->AktivesKind(), kinder[2]);
  EXPECT_EQ(kinder[2]->WindowState(), WindowState::Normal);
  EXPECT_TRUE(eintrag(3)->IsChecked());
  EXPECT_FALSE(eintrag(1)->IsChecked());

  // Der Klick auf den Eintrag des aktiven Fensters lässt es angekreuzt.
  MenuItem::Betaetige(*eintrag(3), false);
  EXPECT_EQ(f.C->AktivesKind(), kinder[2]);
  EXPECT_TRUE(eintrag(3)->IsChecked());

  // Ein neuer Titel erscheint; ein anderer Menüeintrag nimmt die Liste mit.
  kinder[0]->SetTitle("Neu");
  EXPECT_EQ(eintrag(1)->Header()->ToString(), "_1 Neu");
  auto anderes = Neu<MenuItem>();
  // The list moves as a whole: the old item is left with its own entry, and the new one receives
  // separator plus nine windows, ten in all.
  f.C->SetWindowListMenuItem(anderes);
  EXPECT_EQ(menue->Items().Count(), 1);
  EXPECT_EQ(menue->Items()[0], eigener);
  EXPECT_EQ(anderes->Items().Count(), 10);
}

TEST(Mdi, ControlBoxUndKnoepfe) {
  Mdifenster f;
  auto k = f.Kind("A");
  // The buttons come from the template and can be looked up by name after this frame.
  f.Bild();
  // Looks up a template part by name on each call. The result may be empty, which is why the first
  // lookup is secured with an ASSERT.
  const auto knopf = [&](const char* name) { return k->GetTemplateChild<Button>(name); };
  ASSERT_TRUE(knopf("PART_Schliessen"));
  const auto sichtbar = [&](const char* name) { return knopf(name)->Visibility() == Visibility::Visible; };
  // Inputs are Box, Min, Max; expected visibility is S for close, Ma for maximise, Mi for
  // minimise. Mind the order: the inputs put Min before Max, the results Ma before Mi.
  struct Fall {
    bool Box, Min, Max;
    bool S, Ma, Mi;
  };
  // MinimizeBox and MaximizeBox each hide their own button. ControlBox = false hides all three,
  // even with both others set to true.
  const Fall faelle[] = {{true, true, true, true, true, true},
                         {true, false, true, true, true, false},
                         {true, true, false, true, false, true},
                         {false, true, true, false, false, false}};
  for (const Fall& fall : faelle) {
    k->SetControlBox(fall.Box);
    k->SetMinimizeBox(fall.Min);
    k->SetMaximizeBox(fall.Max);
    EXPECT_EQ(sichtbar("PART_Schliessen"), fall.S);
    EXPECT_EQ(sichtbar("PART_Maximieren"), fall.Ma);
    EXPECT_EQ(sichtbar("PART_Minimieren"), fall.Mi);
  }
  // The last row left ControlBox off. MinimizeBox and MaximizeBox are still true from that row.
  k->SetControlBox(true);
  EXPECT_EQ(knopf("PART_Maximieren")->AutomationDaten().Name(), "Maximieren");
  k->SetWindowState(WindowState::Maximized);
  // The accessible name tells what a press does now, so it changes together with the window state.
  EXPECT_EQ(knopf("PART_Maximieren")->AutomationDaten().Name(), "Wiederherstellen");
  k->SetWindowState(WindowState::Minimized);
  EXPECT_EQ(knopf("PART_Minimieren")->AutomationDaten().Name(), "Wiederherstellen");
  EXPECT_EQ(k->GetTemplateChild<ContentPresenter>("PART_Inhalt")->Visibility(), Visibility::Collapsed);
  // Der Minimieren-Knopf stellt wieder her.
  RoutedEventArgs klick(ButtonBase::ClickEvent);
  // Raises the click event directly on the button, without pointer coordinates. The window was
  // maximised before it was minimised, yet it returns to Normal.
  knopf("PART_Minimieren")->RaiseEvent(&klick);
  EXPECT_EQ(k->WindowState(), WindowState::Normal);
}

TEST(Mdi, Reiterleiste) {
  Mdifenster f(MdiDarstellung::Reiter);
  auto a = f.Kind("A");
  auto b = f.Kind("B");
  f.Bild();
  // The bar has one entry per child, in the order of the collection.
  const auto& leiste = f.C->Reiterleiste();
  ASSERT_TRUE(leiste);
  ASSERT_EQ(leiste->Children().Count(), 2);
  // Each entry is a StackPanel whose first child is the tab's toggle button. Fetching it on each
  // call means the checks after a change of mode look at the current entry.
  const auto reiter = [&](int i) {
    auto& paar = static_cast<StackPanel&>(*leiste->Children()[i]);
    return std::static_pointer_cast<ToggleButton>(paar.Children()[0]);
  };
  // B was added last and is therefore active, so its tab is the one that is checked.
  EXPECT_EQ(reiter(0)->IsChecked(), false);
  EXPECT_EQ(reiter(1)->IsChecked(), true);
  EXPECT_EQ(reiter(1)->AutomationDaten().Name(), "B");
  // Die Titelleiste ist im Reiterbetrieb eingeklappt.
  EXPECT_EQ(b->GetTemplateChild<Border>("PART_Titelleiste")->Visibility(), Visibility::Collapsed);
  // Zum Fensterbetrieb und zurück.
  f.C->SetDarstellung(MdiDarstellung::Fenster);
  // The count is 2 in both modes, but for different reasons: here it is the two children, in tab
  // mode the bar and the active child.
  EXPECT_EQ(f.C->KinderAnzahl(), 2);
  EXPECT_FALSE(b->Reiterinhalt());
  f.C->SetDarstellung(MdiDarstellung::Reiter);
  // Activating through the client has to move the mark in the bar as well.
  f.C->ActivateMdiChild(a);
  EXPECT_EQ(reiter(0)->IsChecked(), true);
  EXPECT_EQ(reiter(1)->IsChecked(), false);
  // B is inactive and not in the tree at this point, and its tab still has to take over the new
  // title.
  b->SetTitle("Bneu");
  EXPECT_EQ(reiter(1)->AutomationDaten().Name(), "Bneu");
}

}  // namespace
}  // namespace velmor::ui
