// Knopfgrundlage und Knopf: Folgen von Zeiger- und Tastenereignissen mit der Spur von IsPressed und
// den Klicks, das wiederverwendete Argument und verschachtelte Klicks, werfende Handler, Befehle
// (Sperre über IsEnabledCore, laufender Befehl, Parameter, ein Befehl, der seinen Knopf überlebt),
// Flyout und Abbrechen über Stellvertreter der Fensternaht, IsDefault.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/tests/Knopfbaum.h"
#include "ui/core/Anwendung.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

TEST(ButtonBase, EreignisfolgenMitSpurUndKlicks) {
  // For example, pressing inside gives +, moving to (200, 150) gives -, coming back to (60, 20)
  // gives + again, and the release there gives - and then K, together +-+-K. The button covers x
  // from 10 up to but not including 110, which is why a release at (110, 30) does not click.
  struct Fall {
    const char* name;
    ClickMode modus;
    std::vector<EingabeEreignis> folge;
    std::string spur;  // IsPressed und Klicks in ihrer Reihenfolge
    // True only for the sequence that ends while the space key is still down; the others must
    // leave the button unpressed.
    bool gedruecktDanach = false;
  };
  // Knopf bei (10, 10) 100 × 40; (50, 30) liegt drin, (200, 150) draussen.
  const Fall faelle[] = {
      {"drücken, loslassen", ClickMode::Release, {Runter(50, 30), Hoch(50, 30)}, "+-K"},
      {"hinaus, draussen los", ClickMode::Release, {Runter(50, 30), Hin(200, 150), Hoch(200, 150)}, "+-"},
      {"ohne Bewegung draussen los", ClickMode::Release, {Runter(50, 30), Hoch(200, 150)}, "+-"},
      {"hinaus und zurück",
       ClickMode::Release,
       {Runter(50, 30), Hin(200, 150), Hin(60, 20), Hoch(60, 20)},
       "+-+-K"},
      {"rechte Kante ist draussen", ClickMode::Release, {Runter(50, 30), Hin(110, 30), Hoch(110, 30)}, "+-"},
      {"Press klickt beim Drücken", ClickMode::Press, {Runter(50, 30), Hoch(50, 30)}, "+K-"},
      {"rechte Taste",
       ClickMode::Release,
       {Runter(50, 30, 1, ZeigerTasten::Rechts), Hoch(50, 30, 1, ZeigerTasten::Rechts)},
       ""},
      {"zweiter Zeiger",
       ClickMode::Release,
       {Runter(50, 30, 1), Runter(60, 30, 2), Hoch(60, 30, 2), Hoch(50, 30, 1)},
       "+-K"},
      {"Leertaste", ClickMode::Release, {Taste(Key::Space), Taste(Key::Space, false)}, "+-K"},
      {"Leertaste mit Press", ClickMode::Press, {Taste(Key::Space), Taste(Key::Space, false)}, "+K-"},
      {"Leertaste wiederholt",
       ClickMode::Release,
       {Taste(Key::Space), Taste(Key::Space, true, ModifierKeys::None, true), Taste(Key::Space, false)},
       "+-K"},
      {"Umschalt+Leertaste",
       ClickMode::Release,
       {Taste(Key::Space, true, ModifierKeys::Shift), Taste(Key::Space, false, ModifierKeys::Shift)},
       ""},
      {"Enter wiederholt",
       ClickMode::Release,
       {Taste(Key::Enter), Taste(Key::Enter, true, ModifierKeys::None, true), Taste(Key::Enter, false)},
       "KK"},
      {"Strg+Enter", ClickMode::Release, {Taste(Key::Enter, true, ModifierKeys::Control)}, ""},
      {"Leertaste hält über verlorenen Fang",
       ClickMode::Release,
       {Taste(Key::Space), Runter(50, 30), Abbruch(50, 30)},
       "+",
       true},
      {"... bis sie hochkommt",
       ClickMode::Release,
       {Taste(Key::Space), Runter(50, 30), Abbruch(50, 30), Taste(Key::Space, false)},
       "+-K"},
      {"Fang verloren ohne Leertaste", ClickMode::Release, {Runter(50, 30), Abbruch(50, 30)}, "+-"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // A new tree for each case, so that a held key, a capture or an old trace cannot leak into the
    // next sequence.
    Knopfbaum t;
    auto k = t.Lege<ButtonBase>(10, 10);
    k->SetClickMode(f.modus);
    // The key sequences reach the button only through the focus, so a failure here would make
    // their results meaningless.
    ASSERT_TRUE(k->Focus());
    for (const auto& e : f.folge)
      t.Sende(e);
    EXPECT_EQ(t.Nimm(), f.spur);
    EXPECT_EQ(k->IsPressed(), f.gedruecktDanach);
  }
}

// The result of Sende tells whether the event was handled. What the button does not act on, such
// as the right button, Shift+Space or a letter, must stay unhandled so that others can still use
// it.
TEST(ButtonBase, BehandeltNurWasEsAngeht) {
  Knopfbaum t;
  auto k = t.Lege<ButtonBase>(10, 10);
  ASSERT_TRUE(k->Focus());
  EXPECT_FALSE(t.Sende(Runter(50, 30, 1, ZeigerTasten::Rechts)));
  EXPECT_TRUE(t.Sende(Runter(50, 30)));
  EXPECT_TRUE(t.Sende(Hoch(50, 30)));
  EXPECT_FALSE(t.Sende(Taste(Key::Space, true, ModifierKeys::Shift)));
  EXPECT_FALSE(t.Sende(Taste(Key::A)));
  EXPECT_TRUE(t.Sende(Taste(Key::Enter)));
}

TEST(ButtonBase, AbgewiesenerFangFokusverlustUndSperre) {
  {
    SCOPED_TRACE("abgewiesener Fang: behandelt, nicht gedrückt");
    Knopfbaum t;
    auto k = t.Lege<ButtonBase>(10, 10);
    // Vor dem Klassenhandler unsichtbar: die Eingabe weist den Fang ab.
    k->AddHandler(UIElement::PreviewPointerPressedEvent,
                  RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs&) {
                    static_cast<UIElement&>(s).SetVisibility(Visibility::Hidden);
                  }));
    EXPECT_TRUE(t.Sende(Runter(50, 30)));
    EXPECT_FALSE(k->IsPressed());
    t.Sende(Hoch(50, 30));
    // Not even a + may appear: the press was refused before IsPressed changed, so the release has
    // nothing to end.
    EXPECT_EQ(t.Nimm(), "");
  }
  {
    SCOPED_TRACE("Fokus geht mitten im Druck");
    Knopfbaum t;
    auto k = t.Lege<ButtonBase>(10, 10);
    auto anderer = t.Lege<ButtonBase>(150, 10);
    ASSERT_TRUE(k->Focus());
    t.Sende(Runter(50, 30));
    // From here the pointer and the space key both hold the button; the trace still shows a single
    // + because IsPressed changes only once.
    t.Sende(Taste(Key::Space));
    // Losing the focus has to end both holds at once: IsPressed falls and the capture of pointer 1
    // is given up. The release and the key up that follow arrive too late to click.
    ASSERT_TRUE(anderer->Focus());
    EXPECT_FALSE(k->IsPressed());
    EXPECT_FALSE(k->HasPointerCapture(1));
    t.Sende(Hoch(50, 30));
    t.Sende(Taste(Key::Space, false));
    EXPECT_EQ(t.Nimm(), "+-");
  }
  {
    SCOPED_TRACE("gesperrt beim Loslassen: ungedrückt, kein Klick");
    Knopfbaum t;
    auto k = t.Lege<ButtonBase>(10, 10);
    ASSERT_TRUE(k->Focus());
    t.Sende(Taste(Key::Space));
    // Disabled between key down and key up, so the press has already begun and must end with - but
    // without K.
    k->SetIsEnabled(false);
    t.Sende(Taste(Key::Space, false));
    EXPECT_FALSE(k->IsPressed());
    EXPECT_EQ(t.Nimm(), "+-");
  }
}

TEST(ButtonBase, EinArgumentFuerAlleVerschachtelteBekommenEigene) {
  Knopfbaum t;
  auto k = t.Lege<ButtonBase>(10, 10);
  std::vector<const RoutedEventArgs*> gesehen;
  int tiefe = 0;
  k->AddHandler(ButtonBase::ClickEvent,
                RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs& e) {
                  gesehen.push_back(&e);
                  // Only the first call goes in here; the nested click finds tiefe at 1 and merely
                  // records its argument, which stops the recursion.
                  if (tiefe++ == 0) {
                    // Set before nesting so that a nested click reusing this object would reset
                    // the flag and fail the check after it.
                    e.Handled = true;
                    k->OnClick();  // verschachtelt
                    // Das äussere Argument ist unberührt.
                    EXPECT_TRUE(e.Handled);
                    EXPECT_EQ(e.Source.get(), k.get());
                  }
                }));
  k->OnClick();
  ASSERT_EQ(gesehen.size(), 2u);
  // The outer handler records its argument before it nests, so index 0 is the shared object and
  // index 1 the nested click's own.
  EXPECT_EQ(gesehen[0], k->KlickArgs());
  EXPECT_NE(gesehen[1], gesehen[0]);
  // Der nächste Klick nimmt dasselbe Objekt, zurückgesetzt.
  tiefe = 5;
  gesehen.clear();
  // With tiefe at 5 the first handler no longer sets Handled, so this one sees false only if the
  // flag left by the earlier click was reset.
  k->AddHandler(ButtonBase::ClickEvent,
                RoutedEventHandler<RoutedEventArgs>(
                    [&](VelmorObject&, RoutedEventArgs& e) { EXPECT_FALSE(e.Handled); }));
  k->OnClick();
  ASSERT_EQ(gesehen.size(), 1u);
  EXPECT_EQ(gesehen[0], k->KlickArgs());
}

// An exception from a handler leaves OnClick unchanged and skips the command. It must also end the
// running click, or every later click would count as nested.
TEST(ButtonBase, WerfenderHandlerStelltDieMarkeWiederHerUndLaesstDenBefehlAus) {
  Knopfbaum t;
  auto k = t.Lege<ButtonBase>(10, 10);
  int ausgefuehrt = 0;
  k->SetCommand(std::make_shared<RelayCommand>([&] { ++ausgefuehrt; }));
  bool werfen = true;
  const RoutedEventArgs* zweiter = nullptr;
  k->AddHandler(ButtonBase::ClickEvent,
                RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs& e) {
                  if (werfen)
                    throw base::UngueltigeOperationFehler("Handler scheitert.");
                  zweiter = &e;
                }));
  EXPECT_EQ(Meldung([&] { k->OnClick(); }), "Handler scheitert.");
  EXPECT_EQ(ausgefuehrt, 0);
  // Die Marke ist zurück: der nächste Klick nimmt wieder das geteilte Argument.
  werfen = false;
  k->OnClick();
  // If the mark were still set after the exception, this click would get an argument of its own
  // and the addresses would differ.
  EXPECT_EQ(zweiter, k->KlickArgs());
  // Two clicks but one execution, since the first one never got as far as the command.
  EXPECT_EQ(ausgefuehrt, 1);
}

TEST(ButtonBase, BefehlSperrtUndLaeuftNachDenHandlern) {
  Knopfbaum t;
  auto k = t.Lege<ButtonBase>(10, 10);
  EXPECT_TRUE(k->IsEnabled());
  bool darf = true;
  std::vector<std::string> log;
  Ref<VelmorObject> gesehenerParameter;
  std::shared_ptr<RelayCommand> befehl;
  befehl = std::make_shared<RelayCommand>(
      [&] {
        log.push_back("Befehl");
        // Während er läuft, ist der Knopf gesperrt.
        k->PruefeCommand();
        log.push_back(k->IsEnabled() ? "offen" : "gesperrt");
      },
      [&] { return darf; });
  k->AddHandler(
      ButtonBase::ClickEvent,
      RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) { log.push_back("Click"); }));
  k->SetCommand(befehl);
  EXPECT_EQ(befehl->Abonnenten(), 1u);
  ASSERT_TRUE(k->Focus());
  t.Sende(Taste(Key::Enter));
  // Fixes the order: the Click handlers run first, then the command.
  EXPECT_EQ(log, (std::vector<std::string>{"Click", "Befehl", "gesperrt"}));
  k->PruefeCommand();
  EXPECT_TRUE(k->IsEnabled());

  // Die Prüfung wird falsch und wieder wahr: der Knopf folgt über CanExecuteChanged.
  darf = false;
  // Changing darf alone goes unnoticed; the button asks the command again only because of this
  // notification.
  befehl->MeldeGeaendert();
  EXPECT_FALSE(k->IsEnabled());
  log.clear();
  t.Sende(Taste(Key::Enter));
  EXPECT_TRUE(log.empty());
  darf = true;
  befehl->MeldeGeaendert();
  EXPECT_TRUE(k->IsEnabled());

  // Ein anderer Parameter fragt neu; ein Kind unter einem gesperrten Elter bleibt gesperrt.
  darf = false;
  // No notification is sent here: setting the parameter must by itself make the button ask again
  // and find darf false. Going back to null below counts as a change too.
  k->SetCommandParameter(Neu<VelmorObject>());
  EXPECT_FALSE(k->IsEnabled());
  darf = true;
  k->SetCommandParameter(nullptr);
  EXPECT_TRUE(k->IsEnabled());

  // Ohne Befehl sperrt die Regel nie; der alte Befehl verliert sein Abonnement.
  darf = false;
  befehl->MeldeGeaendert();
  // The button is disabled at this point and darf stays false, so it can become enabled only
  // because the command is gone.
  k->SetCommand(nullptr);
  EXPECT_TRUE(k->IsEnabled());
  EXPECT_EQ(befehl->Abonnenten(), 0u);
}

// The subscription must not own the button. If the command held a strong reference, schwach would
// not expire at the end of the block and the subscriber count would stay at 2.
TEST(ButtonBase, BefehlUeberlebtSeinenKnopf) {
  auto befehl = std::make_shared<RelayCommand>([] {});
  std::weak_ptr<ButtonBase> schwach;
  {
    auto k = Neu<Button>();
    k->SetCommand(befehl);
    auto zweiter = Neu<Button>();
    zweiter->SetCommand(befehl);
    EXPECT_EQ(befehl->Abonnenten(), 2u);
    schwach = k;
  }
  EXPECT_TRUE(schwach.expired());
  EXPECT_EQ(befehl->Abonnenten(), 0u);
  befehl->MeldeGeaendert();  // trifft niemanden mehr
}

// Ein Arbeitsthread meldet CanExecuteChanged: der Knopf prüft auf seinem Thread nach, wenn dessen
// Dispatcher die Arbeit ausführt.
TEST(ButtonBase, BefehlAusAnderemThreadGemeldet) {
  auto dispatcher = Dispatcher::Erzeuge();
  std::atomic<bool> darf = true;
  auto befehl = std::make_shared<RelayCommand>([] {}, [&] { return darf.load(); });
  auto k = Neu<Button>();
  k->SetCommand(befehl);
  darf = false;
  // The join ensures that the notification is finished before the check. That the button is still
  // enabled then shows that the worker only queued the query.
  std::thread([&] { befehl->MeldeGeaendert(); }).join();
  EXPECT_TRUE(k->IsEnabled());
  // Runs the queued work on the button's own thread; only now does it read darf as false.
  dispatcher->Abarbeiten(DispatcherPrioritaet::Normal);
  EXPECT_FALSE(k->IsEnabled());
  dispatcher->Dispose();
}

TEST(ButtonBase, UngueltigerKlickmodusAendertNichts) {
  auto k = Neu<ButtonBase>();
  // Press is set first so that the final check shows the earlier value was kept when 2, which is
  // not a valid mode, was refused.
  k->SetClickMode(ClickMode::Press);
  const std::string m = Meldung([&] { k->SetClickMode(static_cast<ClickMode>(2)); });
  EXPECT_NE(m.find("ClickMode"), std::string::npos) << m;
  EXPECT_EQ(k->ClickMode(), ClickMode::Press);
}

TEST(ButtonBase, AutomationUndPeerUeberDenHaken) {
  auto k = Neu<ButtonBase>();
  EXPECT_EQ(k->AutomationDaten().Rolle(), AutomationRolle::Schaltflaeche);
  EXPECT_EQ(k->AutomationDaten().Aktionen(), AutomationAktionen::Ausloesen);
  auto peer = UIElementAutomationPeer::CreatePeerForElement(k.get());
  ASSERT_TRUE(peer);
  EXPECT_TRUE(peer->TypVon().IstEin(UIElementAutomationPeer::KlassenTyp()));

  // Starts with a value the test does not expect, so the comparison below can hold only if the
  // hook was called and wrote its argument.
  Knopfpeer verlangt = Knopfpeer::RadioButton;
  ButtonBase::PeerHaken() = [&](ButtonBase& b, Knopfpeer art) {
    verlangt = art;
    return std::make_shared<UIElementAutomationPeer>(&b);
  };
  auto zweiter = Neu<Button>();
  EXPECT_TRUE(UIElementAutomationPeer::CreatePeerForElement(zweiter.get()));
  EXPECT_EQ(verlangt, Knopfpeer::ButtonBase);
  // The hook captures the local verlangt by reference and outlives this test, so it has to be
  // removed before the function returns.
  ButtonBase::PeerHaken() = nullptr;
}

// Stellvertreter des Fensters und der Flyouts.
struct Fensterprobe : VelmorObject {
  bool dialog = true;
  // Empty means that no result has been set yet, which is different from false, the result of
  // cancelling.
  std::optional<bool> ergebnis;
  // Counts the writes, so that a second write of the same value would show up as well.
  int gesetzt = 0;
  int standard = 0;
};

class Naht : public ::testing::Test {
 protected:
  void SetUp() override {
    fenster_ = Neu<Fensterprobe>();
    auto& h = Fensternaht::Eintrag();
    // The callback ignores the element and returns the same window for each one; with imFenster_
    // false it returns null, as for a button outside a window.
    h.FensterVon = [this](UIElement&) -> Ref<VelmorObject> { return imFenster_ ? fenster_ : nullptr; };
    h.AktualisiereStandard = [](VelmorObject& f) { ++static_cast<Fensterprobe&>(f).standard; };
    h.IstOffenerDialog = [](VelmorObject& f) { return static_cast<Fensterprobe&>(f).dialog; };
    h.DialogResult = [](VelmorObject& f) { return static_cast<Fensterprobe&>(f).ergebnis; };
    h.SetDialogResult = [](VelmorObject& f, std::optional<bool> w) {
      auto& p = static_cast<Fensterprobe&>(f);
      p.ergebnis = w;
      ++p.gesetzt;
    };
  }
  // The callbacks are shared and one of them captures this fixture, so they must be gone before it
  // is destroyed.
  void TearDown() override { Fensternaht::Eintrag() = {}; }
  Ref<Fensterprobe> fenster_;
  bool imFenster_ = true;
};

// Ein Flyout, das nur aufschreibt, wo es geöffnet wird.
class Probeflyout final : public FlyoutBase {
 public:
  // The pointers serve only for comparison and do not keep the target alive.
  std::vector<std::pair<UIElement*, std::optional<graphics::Point>>> Gezeigt;

 protected:
  bool OeffneAn(UIElement& ziel, std::optional<graphics::Point> punkt) override {
    Gezeigt.emplace_back(&ziel, punkt);
    // Reports success, on which the flyout counts as open; the test checks this through IsOpen.
    return true;
  }
};

TEST_F(Naht, AbbrechenSetztDasErgebnisNurEinmalUndNurImDialog) {
  Knopfbaum t;
  auto k = t.Lege<Button>(10, 10);
  k->SetIsCancel(true);
  k->OnClick();
  EXPECT_EQ(fenster_->ergebnis, std::optional<bool>(false));
  EXPECT_EQ(fenster_->gesetzt, 1);
  // Schon gesetzt: kein zweites Ergebnis.
  fenster_->ergebnis = true;
  k->OnClick();
  EXPECT_EQ(fenster_->ergebnis, std::optional<bool>(true));
  EXPECT_EQ(fenster_->gesetzt, 1);
  // Kein Dialog, kein Fenster: nur der Klick.
  fenster_->ergebnis.reset();
  fenster_->dialog = false;
  k->OnClick();
  imFenster_ = false;
  // Set back to true so that the missing window is the only reason why this click sets no result.
  fenster_->dialog = true;
  k->OnClick();
  EXPECT_EQ(fenster_->gesetzt, 1);
  // All four clicks raise Click, whether a result was set or not. There is no + or - because
  // OnClick is called directly, without a press.
  EXPECT_EQ(t.Nimm(), "KKKK");
  // Ohne IsCancel nichts.
  imFenster_ = true;
  k->SetIsCancel(false);
  k->OnClick();
  EXPECT_EQ(fenster_->gesetzt, 1);
}

TEST_F(Naht, FlyoutNachDemKlickAmKnopf) {
  Knopfbaum t;
  auto k = t.Lege<Button>(10, 10);
  auto flyout = Neu<Probeflyout>();
  k->SetFlyout(flyout);
  k->AddHandler(ButtonBase::ClickEvent,
                RoutedEventHandler<RoutedEventArgs>(
                    [&](VelmorObject&, RoutedEventArgs&) { EXPECT_TRUE(flyout->Gezeigt.empty()); }));
  std::int32_t oeffnet = 0;
  auto abo = flyout->Opening().Abonniere([&](FlyoutBase&, EventArgs&) { ++oeffnet; });
  // Ohne Überlagerungsebene über dem Knopf zeigt sich nichts.
  t.Sende(Runter(50, 30));
  t.Sende(Hoch(50, 30));
  EXPECT_EQ(t.Nimm(), "+-K");
  // The click itself went through, but without an overlay layer the flyout does not even raise
  // Opening.
  EXPECT_EQ(oeffnet, 0);
  // Unter einer Fensterwurzel öffnet der Klick das Flyout am Knopf.
  auto leinwand = Neu<Canvas>();
  auto wurzel = Fensterwurzel::Erzeuge(leinwand);
  auto im = Neu<Button>();
  leinwand->FuegeHinzu(im);
  // The same flyout now belongs to a second button, so the counter and the list Gezeigt carry on
  // from the failed attempt, both still empty.
  im->SetFlyout(flyout);
  im->OnClick();
  EXPECT_EQ(oeffnet, 1);
  ASSERT_EQ(flyout->Gezeigt.size(), 1u);
  EXPECT_EQ(flyout->Gezeigt[0].first, im.get());
  // A click passes no point, so the flyout is placed by the button alone.
  EXPECT_EQ(flyout->Gezeigt[0].second, std::nullopt);
  EXPECT_TRUE(flyout->IsOpen());
}

// Each change of IsDefault asks the window to update its default button, once for on and once for
// off, which gives 2. Without a window the property can still be set, but the count stays at 2.
TEST_F(Naht, IsDefaultAusLoeschtIsDefaultedUndFragtDasFenster) {
  auto k = Neu<Button>();
  k->SetIsDefault(true);
  EXPECT_EQ(fenster_->standard, 1);
  k->SetIsDefaulted(true);  // wie vom Fenster
  k->SetIsDefault(false);
  EXPECT_FALSE(k->IsDefaulted());
  EXPECT_EQ(fenster_->standard, 2);
  imFenster_ = false;
  k->SetIsDefault(true);
  EXPECT_EQ(fenster_->standard, 2);
}

}  // namespace
}  // namespace velmor::ui::test
