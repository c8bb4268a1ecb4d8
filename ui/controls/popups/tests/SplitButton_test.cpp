/*
 * Checks a split button and its toggling variant through pointer, keyboard and automation peers.
 * Teilfenster records handlers and commands as letters in one string, so a single comparison
 * covers what ran, how often and in which order. Table rows list actions that Spiele turns into
 * input on a fresh window. Further tests swap in templates that lack one part and check that the
 * remaining ways of triggering and opening still work. Key tests need the focus on the button
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/popups/Klapppeers.h"
#include "ui/controls/popups/SplitButton.h"
#include "ui/controls/popups/ToggleSplitButton.h"
#include "ui/controls/popups/tests/Klappfenster.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui::test {
namespace {

// Die eingebaute Vorlage, deren Teile den Zeiger überall treffen.
const ControlTemplateRef& TreffendeVorlage() {
  static const ControlTemplateRef v =
      ControlTemplate::Fuer<SplitButton>([](SplitButton& s, VorlagenKontext& k) -> Ref<FrameworkElement> {
        // The built-in tree is created first, because the parts can be looked up by name only once
        // they are registered in k. Just their own templates are replaced; the structure stays the
        // built-in one.
        auto wurzel = SplitButton::Baue(s, &k);
        for (const char* name : {SplitButton::kHauptteil, SplitButton::kKlappteil})
          std::static_pointer_cast<Control>(k.SucheTeil(name))->SetTemplate(Flaechenvorlage());
        return wurzel;
      });
  return v;
}

// Nur der Klappteil.
const ControlTemplateRef& OhneHauptteil() {
  static const ControlTemplateRef v =
      ControlTemplate::Fuer<SplitButton>([](SplitButton&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto neben = k.Teil(SplitButton::kKlappteil, Neu<Button>());
        neben->SetTemplate(Flaechenvorlage());
        return neben;
      });
  return v;
}

// Log letters: K is the button's own click, B its command, and P a part's click that reached the
// canvas. The usual "KB" therefore shows that the click comes before the command and that nothing
// leaked out.
template <class K = SplitButton>
struct Teilfenster : Klappfenster {
  // Setze belongs to the base class, which is already complete when this member is initialised.
  // The button is thus in the tree before the constructor body changes its template.
  Ref<K> Knopf = Setze(Neu<K>(), 50, 50, 120, 30);
  std::string Log;
  Teilfenster() {
    Knopf->SetTemplate(TreffendeVorlage());
    Knopf->SetContent("Los");
    Knopf->AddHandler(SplitButton::ClickEvent, [this](VelmorObject&, RoutedEventArgs&) { Log += "K"; });
    // Ein Click der Teile darf nicht über den SplitButton hinaus laufen.
    Inhalt->AddHandler(ButtonBase::ClickEvent, [this](VelmorObject&, RoutedEventArgs&) { Log += "P"; });
    auto befehl = std::make_shared<RelayCommand>([this] { Log += "B"; });
    Knopf->SetCommand(befehl);
    Knopf->SetCommandParameter(Neu<Zeichenkette>("x"));
    // Applies the new template, so that the parts exist before a test asks for them.
    Layout();
  }
};

enum class Tat { KlickHaupt, Enter, SpaceRunter, SpaceWieder, SpaceHoch, FokusWeg, Peer };

struct Fall {
  const char* Name;
  std::vector<Tat> Taten;
  std::string Log;
  bool HauptGesperrt = false;
  bool KnopfGesperrt = false;
};

// Turns one action into real input, so the tests go through the same path as a user; Peer goes
// through the automation interface instead.
void Spiele(Teilfenster<>& f, Tat t) {
  switch (t) {
    case Tat::KlickHaupt:
      f.Klick(*f.Knopf->Hauptteil());
      break;
    case Tat::Enter:
      f.Taste(Key::Enter);
      break;
    case Tat::SpaceRunter:
      f.Taste(Key::Space);
      break;
    case Tat::SpaceWieder:
      // The last argument marks the key event as an auto-repeat.
      f.Taste(Key::Space, ModifierKeys::None, true);
      break;
    case Tat::SpaceHoch:
      f.TasteLos(Key::Space);
      break;
    case Tat::FokusWeg:
      f.V.Fokussiere(nullptr);
      break;
    case Tat::Peer: {
      auto peer = UIElementAutomationPeer::CreatePeerForElement(f.Knopf.get());
      std::dynamic_pointer_cast<IInvokeProvider>(peer->GetPattern(PatternInterface::Invoke))->Invoke();
      break;
    }
  }
}

TEST(SplitButton, AktionenAlsProtokoll) {
  // Enter acts when pressed, Space when released. A held Space still gives one "KB", a repeat
  // without a first press arms nothing, and losing the focus cancels a pending Space, so its
  // release leaves the log empty.
  const std::vector<Fall> faelle = {
      {"Klick", {Tat::KlickHaupt}, "KB"},
      {"Enter", {Tat::Enter}, "KB"},
      {"Space beim Loslassen", {Tat::SpaceRunter}, ""},
      {"Space ganz", {Tat::SpaceRunter, Tat::SpaceHoch}, "KB"},
      {"Space gehalten", {Tat::SpaceRunter, Tat::SpaceWieder, Tat::SpaceWieder, Tat::SpaceHoch}, "KB"},
      {"Wiederholung allein", {Tat::SpaceWieder, Tat::SpaceHoch}, ""},
      {"Fokus verloren", {Tat::SpaceRunter, Tat::FokusWeg, Tat::SpaceHoch}, ""},
      {"Peer", {Tat::Peer}, "KB"},
      {"Hauptteil gesperrt", {Tat::Enter, Tat::SpaceRunter, Tat::SpaceHoch, Tat::Peer}, "", true},
  };
  for (const Fall& c : faelle) {
    Teilfenster<> f;
    // Disables the main part alone. The button itself can still take the focus, so the empty log
    // shows that keys and peer respect the state of the part.
    if (c.HauptGesperrt)
      f.Knopf->Hauptteil()->SetValue(UIElement::IsEnabledProperty, false);
    ASSERT_TRUE(f.Knopf->Focus()) << c.Name;
    for (const Tat t : c.Taten)
      Spiele(f, t);
    EXPECT_EQ(f.Log, c.Log) << c.Name;
  }
}

TEST(SplitButton, GesperrterKnopfTutNichts) {
  Teilfenster<> f;
  f.Knopf->SetValue(UIElement::IsEnabledProperty, false);
  // Called directly, past all input handling, so the method itself must refuse while the button is
  // disabled.
  f.Knopf->LoeseHauptteilAus();
  EXPECT_EQ(f.Log, "");
}

TEST(SplitButton, BefehlMitParameterAufDemHauptteil) {
  Teilfenster<> f;
  auto befehl = std::make_shared<RelayCommand>([] {});
  f.Knopf->SetCommand(befehl);
  EXPECT_EQ(f.Knopf->Hauptteil()->Command(), befehl);
  EXPECT_EQ(f.Knopf->Hauptteil()->CommandParameter(), f.Knopf->CommandParameter());
  // The main part takes neither focus nor tab stop, so the split button remains the one focus
  // target and receives the keys.
  EXPECT_FALSE(f.Knopf->Hauptteil()->GetValue(UIElement::FocusableProperty));
  EXPECT_FALSE(f.Knopf->Hauptteil()->GetValue(UIElement::IsTabStopProperty));
  const auto& neben = f.Knopf->Nebenteil();
  EXPECT_EQ(neben->AutomationDaten().Name(), Standardtexte::Text(Standardtext::WeitereOptionen));
  EXPECT_TRUE(Enthaelt(neben->AutomationDaten().Zustand(), AutomationZustand::HatPopup));
  EXPECT_EQ(f.Knopf->AutomationDaten().Rolle(), AutomationRolle::Teilknopf);
}

TEST(SplitButton, OhneHauptteilLaeuftDerBefehlTrotzdem) {
  Teilfenster<> f;
  f.Knopf->SetTemplate(OhneHauptteil());
  f.Layout();
  // With no main part there is no inner button to carry the command, yet Enter must still give
  // click and command in the usual order.
  EXPECT_FALSE(f.Knopf->Hauptteil());
  ASSERT_TRUE(f.Knopf->Focus());
  f.Taste(Key::Enter);
  EXPECT_EQ(f.Log, "KB");
  // Ein Befehl, der nicht darf, läuft auch hier nicht.
  f.Knopf->SetCommand(std::make_shared<RelayCommand>([&] { f.Log += "X"; }, [] { return false; }));
  f.Knopf->LoeseHauptteilAus();
  // The click is still raised, which adds one K to "KB", but the command that may not execute adds
  // no X.
  EXPECT_EQ(f.Log, "KBK");
}

TEST(SplitButton, KlappteilOeffnetUnterDemKnopf) {
  Teilfenster<> f;
  auto block = Neu<Border>();
  block->SetWidth(40);
  block->SetHeight(40);
  f.Knopf->SetFlyout(block);
  f.Klick(*f.Knopf->Nebenteil());
  // Opening the flyout counts as neither a click nor a command.
  EXPECT_EQ(f.Log, "");
  ASSERT_TRUE(f.Knopf->IsFlyoutOpen());
  const graphics::Rect r = Klappfenster::Kasten(*f.Knopf->Klappe().Flaeche());
  // The flyout is aligned with the button's left edge at 50. Its top is 50 + 30 for the button's
  // bottom edge plus a gap of 4, which gives 84.
  EXPECT_DOUBLE_EQ(r.X, 50);
  EXPECT_DOUBLE_EQ(r.Y, 84);

  // Eine neue Vorlage schliesst zuerst und schliesst die Teile neu an.
  const Ref<ButtonBase> alterHaupt = f.Knopf->Hauptteil();
  f.Knopf->SetTemplate(OhneHauptteil());
  f.Layout();
  EXPECT_FALSE(f.Knopf->IsFlyoutOpen());
  // The flyout's content must be released too, otherwise it would still hang in the old tree.
  EXPECT_FALSE(block->VisualParent());
  EXPECT_FALSE(alterHaupt->Command());
  f.Log.clear();
  alterHaupt->OnClick();
  EXPECT_EQ(f.Log, "");

  // Tasten klappen auf.
  ASSERT_TRUE(f.Knopf->Focus());
  // Control+F4 must not open the flyout, whereas Alt+Down does; plain F4 is covered in the next
  // test.
  f.Taste(Key::F4, ModifierKeys::Control);
  EXPECT_FALSE(f.Knopf->IsFlyoutOpen());
  f.Taste(Key::Down, ModifierKeys::Alt);
  EXPECT_TRUE(f.Knopf->IsFlyoutOpen());
}

TEST(SplitButton, OhneKlappteilNurTastenUndPeer) {
  Teilfenster<> f;
  static const ControlTemplateRef nurHaupt =
      ControlTemplate::Fuer<SplitButton>([](SplitButton&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto haupt = k.Teil(SplitButton::kHauptteil, Neu<Button>());
        haupt->SetTemplate(Flaechenvorlage());
        return haupt;
      });
  f.Knopf->SetTemplate(nurHaupt);
  f.Knopf->SetFlyout(Neu<Border>());
  f.Layout();
  EXPECT_FALSE(f.Knopf->Nebenteil());
  // The main part fills the whole button here, so a click at its centre (110, 65) triggers the
  // action and leaves the flyout closed.
  f.Klick(*f.Knopf);
  EXPECT_FALSE(f.Knopf->IsFlyoutOpen());
  EXPECT_EQ(f.Log, "KB");
  ASSERT_TRUE(f.Knopf->Focus());
  // Opening by key does not depend on the drop-down part being in the template.
  f.Taste(Key::F4);
  EXPECT_TRUE(f.Knopf->IsFlyoutOpen());
}

TEST(SplitButton, PeerKlapptAuf) {
  Teilfenster<> f;
  auto block = Neu<Border>();
  f.Knopf->SetFlyout(block);
  auto peer = UIElementAutomationPeer::CreatePeerForElement(f.Knopf.get());
  // The cast gives null if the peer does not offer this pattern, which the assertion catches
  // before it is used.
  auto muster =
      std::dynamic_pointer_cast<IExpandCollapseProvider>(peer->GetPattern(PatternInterface::ExpandCollapse));
  ASSERT_TRUE(muster);
  muster->Expand();
  EXPECT_TRUE(f.Knopf->IsFlyoutOpen());
  muster->Collapse();
  EXPECT_FALSE(f.Knopf->IsFlyoutOpen());
}

TEST(ToggleSplitButton, SchaltetVorDemKlickUndDerBefehlZuletzt) {
  Teilfenster<ToggleSplitButton> f;
  // Logs T when switched on and t when switched off. The handler runs at the moment of the change,
  // which makes its place in the sequence visible.
  base::Abonnement abo = f.Knopf->IsCheckedChanged().Abonniere(
      [&](ToggleSplitButton& k, EventArgs&) { f.Log += k.IsChecked() ? "T" : "t"; });
  f.Klick(*f.Knopf->Hauptteil());
  // The state changes first, so click handlers and the command already see the new value. Enter
  // then repeats the sequence with the opposite state and appends "tKB".
  EXPECT_EQ(f.Log, "TKB");
  EXPECT_TRUE(f.Knopf->IsChecked());
  ASSERT_TRUE(f.Knopf->Focus());
  f.Taste(Key::Enter);
  EXPECT_EQ(f.Log, "TKBtKB");
  EXPECT_FALSE(f.Knopf->IsChecked());

  auto peer = UIElementAutomationPeer::CreatePeerForElement(f.Knopf.get());
  auto umschalter = std::dynamic_pointer_cast<IToggleProvider>(peer->GetPattern(PatternInterface::Toggle));
  ASSERT_TRUE(umschalter);
  // The button is unchecked at this point, so one Toggle through the peer must switch it on, and
  // the automation state has to follow.
  umschalter->Toggle();
  EXPECT_EQ(umschalter->ToggleState(), ToggleState::On);
  EXPECT_TRUE(Enthaelt(f.Knopf->AutomationDaten().Zustand(), AutomationZustand::Angekreuzt));
}

TEST(SplitButton, BaueOhneKontext) {
  auto s = Neu<SplitButton>();
  // The control is valid, so the exception is due to the null template context alone.
  EXPECT_THROW(SplitButton::Baue(*s, nullptr), base::ArgumentNullFehler);
}

}  // namespace
}  // namespace velmor::ui::test
