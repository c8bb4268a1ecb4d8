// Der Dialog im Fenster auf dem Headless-Host: Knöpfe nach ihren Texten, Tasten, Schliessen als
// Protokoll der Ereignisse samt Ergebnis der Aufgabe, Fokuskreis mit Tab.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/dialogs/ContentDialog.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

using test::Taste;
using Zeilen = std::vector<std::string>;

// None leaves the switch and shares the final return with any value outside the enumeration.
const char* Name(ContentDialogResult r) {
  switch (r) {
    case ContentDialogResult::Primary:
      return "Primary";
    case ContentDialogResult::Secondary:
      return "Secondary";
    case ContentDialogResult::None:
      break;
  }
  return "None";
}

// Ein gezeigtes Fenster mit einem Knopf draussen und ein Dialog, dessen Ereignisse und Ergebnis
// in ein Protokoll gehen.
struct Buehne {
  std::shared_ptr<Dispatcher> D = Dispatcher::Erzeuge();
  HeadlessHost Host;
  Ref<Window> W = Neu<Window>();
  Ref<StackPanel> Seite = Neu<StackPanel>();
  Ref<Button> Draussen = Neu<Button>();
  // Der Standardknopf der Seite hinter der Karte: Enter aus dem Dialog drückt ihn nie.
  Ref<Button> SeitenStandard = Neu<Button>();
  Ref<ContentDialog> Dialog = Neu<ContentDialog>();
  Ref<TextBox> Feld = Neu<TextBox>();
  std::shared_ptr<HeadlessFenster> Hf;
  Zeilen Log;
  // The handlers read these flags when the event arrives, so a test can still set them after
  // construction.
  bool PrimaerLehntAb = false, ClosingLehntAb = false;
  // The subscriptions are declared last and so are destroyed first, while the log and the flags
  // used by their handlers still exist.
  std::vector<base::Abonnement> abos;

  // The handlers capture this, so the stage must stay where it was built. The window is shown and
  // given one frame here because a dialog needs an owner inside a window.
  Buehne() {
    Textanzeige::TrageEin();
    Seite->Children().Add(Draussen);
    // If Enter escaped from the dialog to the page, the line "Seite" would appear in the log and
    // break the comparison with the expected lines.
    SeitenStandard->SetIsDefault(true);
    SeitenStandard->AddHandler(ButtonBase::ClickEvent,
                               RoutedEventHandler<RoutedEventArgs>(
                                   [this](VelmorObject&, RoutedEventArgs&) { Log.push_back("Seite"); }));
    Seite->Children().Add(SeitenStandard);
    W->SetContent(Seite);
    W->Show(&Host);
    Hf = Host.Fenster().at(0);
    Hf->Takt(16);
    Dialog->SetContent(Feld);
    abos.push_back(
        Dialog->PrimaryButtonClick().Abonniere([this](ContentDialog&, ContentDialogButtonClickEventArgs& a) {
          Log.push_back("Primaer");
          a.Cancel = PrimaerLehntAb;
        }));
    abos.push_back(Dialog->SecondaryButtonClick().Abonniere(
        [this](ContentDialog&, ContentDialogButtonClickEventArgs&) { Log.push_back("Sekundaer"); }));
    abos.push_back(Dialog->CloseButtonClick().Abonniere(
        [this](ContentDialog&, ContentDialogButtonClickEventArgs&) { Log.push_back("Schliessen"); }));
    abos.push_back(
        Dialog->Opened().Abonniere([this](ContentDialog&, EventArgs&) { Log.push_back("Opened"); }));
    abos.push_back(Dialog->Closing().Abonniere([this](ContentDialog&, ContentDialogClosingEventArgs& a) {
      Log.push_back(std::string("Closing ") + Name(a.Result));
      a.Cancel = ClosingLehntAb;
    }));
    abos.push_back(Dialog->Closed().Abonniere([this](ContentDialog& d, ContentDialogClosedEventArgs& a) {
      // By the time Closed is raised the dialog must already count as closed, so a handler may
      // rely on IstOffen.
      EXPECT_FALSE(d.IstOffen());
      Log.push_back(std::string("Closed ") + Name(a.Result));
    }));
  }
  // The order matters: closing the window may end an open dialog and queue its result, Nimm lets
  // that run while the members still exist, and only then is the dispatcher disposed.
  ~Buehne() {
    W->Close();
    Nimm();
    D->Dispose();
  }
  // Focuses the outside button first, so that the tests can check where the focus returns. A
  // failed ASSERT leaves only this function, not the calling test.
  void Zeige() {
    ASSERT_TRUE(Draussen->Focus());
    // The result is delivered through the dispatcher, so "Ergebnis" enters the log only when Nimm
    // works off the queue, after the "Closed" line.
    Dialog->ZeigeAsync(Draussen).Dann(
        *D, [this](ContentDialogResult r) { Log.push_back(std::string("Ergebnis ") + Name(r)); });
    Hf->Takt(32);
  }
  // Empties the queue before reading, including work that is added meanwhile. The log is taken out
  // and left empty, so each call returns only the lines since the previous one.
  Zeilen Nimm() {
    while (D->Anzahl() > 0)
      D->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    return std::exchange(Log, {});
  }
  UIElement* Fokus() const { return EingabeVerwaltung::Von(W.get())->Fokus(); }
};

// Each row sets the button texts, the default button and the refusals, performs one action and
// compares the whole log. An empty expectation means that the action must not raise any event.
TEST(ContentDialog, FaelleAlsProtokoll) {
  enum class Tat { KlickPrimaer, KlickSekundaer, KlickZu, Escape, Enter, EnterImMehrzeiligen };
  struct Fall {
    const char* Name;
    std::string Primaer, Sekundaer, Zu;
    ContentDialogButton Standard;
    bool PrimaerAktiv, PrimaerLehntAb, ClosingLehntAb;
    Tat Tun;
    Zeilen Erwartet;
    bool OffenDanach;
  };
  const auto keiner = ContentDialogButton::None;
  // Without refusal the order is button click, Closing, Closed, result. Cancelling in the click
  // stops before Closing, so only "Primaer" remains; cancelling in Closing leaves "Primaer" and
  // "Closing Primary" and no result. Escape acts like the close button even when that button has
  // no text, and closing that way gives the result None.
  const Fall faelle[] = {
      {"nur Schliessen, Knopf",
       "",
       "",
       "Zu",
       keiner,
       true,
       false,
       false,
       Tat::KlickZu,
       {"Schliessen", "Closing None", "Closed None", "Ergebnis None"},
       false},
      {"nur Schliessen, Escape",
       "",
       "",
       "Zu",
       keiner,
       true,
       false,
       false,
       Tat::Escape,
       {"Schliessen", "Closing None", "Closed None", "Ergebnis None"},
       false},
      {"Escape ohne Schliessknopf",
       "Ja",
       "",
       "",
       keiner,
       true,
       false,
       false,
       Tat::Escape,
       {"Schliessen", "Closing None", "Closed None", "Ergebnis None"},
       false},
      {"Standard Primär gesperrt",
       "Ja",
       "",
       "Zu",
       ContentDialogButton::Primary,
       false,
       false,
       false,
       Tat::Enter,
       {},
       true},
      {"Standard Primär",
       "Ja",
       "",
       "Zu",
       ContentDialogButton::Primary,
       true,
       false,
       false,
       Tat::Enter,
       {"Primaer", "Closing Primary", "Closed Primary", "Ergebnis Primary"},
       false},
      {"Standard Schliessen",
       "Ja",
       "",
       "Zu",
       ContentDialogButton::Close,
       true,
       false,
       false,
       Tat::Enter,
       {"Schliessen", "Closing None", "Closed None", "Ergebnis None"},
       false},
      {"kein Standard", "Ja", "", "Zu", keiner, true, false, false, Tat::Enter, {}, true},
      {"Sekundär",
       "Ja",
       "Nein",
       "Zu",
       keiner,
       true,
       false,
       false,
       Tat::KlickSekundaer,
       {"Sekundaer", "Closing Secondary", "Closed Secondary", "Ergebnis Secondary"},
       false},
      {"Primär lehnt ab", "Ja", "", "", keiner, true, true, false, Tat::KlickPrimaer, {"Primaer"}, true},
      {"Closing lehnt ab",
       "Ja",
       "",
       "",
       keiner,
       true,
       false,
       true,
       Tat::KlickPrimaer,
       {"Primaer", "Closing Primary"},
       true},
      {"Enter im mehrzeiligen Feld",
       "Ja",
       "",
       "",
       ContentDialogButton::Primary,
       true,
       false,
       false,
       Tat::EnterImMehrzeiligen,
       {},
       true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    // A new stage for each row, so that focus, log and dialog state do not carry over.
    Buehne b;
    b.Dialog->SetPrimaryButtonText(f.Primaer);
    b.Dialog->SetSecondaryButtonText(f.Sekundaer);
    b.Dialog->SetCloseButtonText(f.Zu);
    b.Dialog->SetDefaultButton(f.Standard);
    b.Dialog->SetIsPrimaryButtonEnabled(f.PrimaerAktiv);
    b.PrimaerLehntAb = f.PrimaerLehntAb;
    b.ClosingLehntAb = f.ClosingLehntAb;
    b.Zeige();
    // Takes "Opened" out of the log, so the comparison further down sees only what the action
    // caused.
    EXPECT_EQ(b.Nimm(), Zeilen{"Opened"});
    ASSERT_TRUE(b.Dialog->IstOffen());
    // Ein Knopf ist da, genau wenn sein Text gesetzt ist; IsDefault nur am Standardknopf.
    const struct {
      Button* Knopf;
      const std::string& Text;
      ContentDialogButton Art;
    } teile[] = {{b.Dialog->PrimaerTeil().get(), f.Primaer, ContentDialogButton::Primary},
                 {b.Dialog->SekundaerTeil().get(), f.Sekundaer, ContentDialogButton::Secondary},
                 {b.Dialog->SchliessenTeil().get(), f.Zu, ContentDialogButton::Close}};
    // The parts exist even without a text and are merely hidden. In the row with only "Zu", the
    // first two are not visible and the third is. With None as the default button, IsDefault must
    // be false for all three.
    for (const auto& t : teile) {
      ASSERT_TRUE(t.Knopf);
      EXPECT_EQ(t.Knopf->Visibility() == Visibility::Visible, !t.Text.empty());
      EXPECT_EQ(t.Knopf->IsDefault(), t.Art == f.Standard);
    }

    switch (f.Tun) {
      case Tat::KlickPrimaer:
        // Calls the click directly, without pointer input, so neither hit testing nor a focus
        // change by the pointer plays a part.
        b.Dialog->PrimaerTeil()->OnClick();
        break;
      case Tat::KlickSekundaer:
        b.Dialog->SekundaerTeil()->OnClick();
        break;
      case Tat::KlickZu:
        b.Dialog->SchliessenTeil()->OnClick();
        break;
      case Tat::Escape:
        // Sent to the window and not to the dialog, so the key has to reach the dialog through the
        // focus inside the card.
        b.Hf->Sende(Taste(Key::Escape));
        break;
      case Tat::Enter:
        // Aus dem einzeiligen Feld: ein fokussierter Knopf nähme Enter selbst.
        ASSERT_TRUE(b.Feld->Focus());
        b.Hf->Sende(Taste(Key::Enter));
        break;
      case Tat::EnterImMehrzeiligen:
        // With AcceptsReturn the field uses Enter for a line break. The default button "Ja" must
        // then stay untouched, which the empty expectation checks.
        b.Feld->SetAcceptsReturn(true);
        ASSERT_TRUE(b.Feld->Focus());
        b.Hf->Sende(Taste(Key::Enter));
        break;
    }
    EXPECT_EQ(b.Nimm(), f.Erwartet);
    EXPECT_EQ(b.Dialog->IstOffen(), f.OffenDanach);
    if (f.OffenDanach) {
      // Der Fokus bleibt in der Karte.
      EXPECT_NE(b.Fokus(), b.Draussen.get());
    } else {
      // Zeige had focused the outside button, so closing must bring the focus back to it.
      EXPECT_EQ(b.Fokus(), b.Draussen.get());
      EXPECT_EQ(b.Dialog->Eintrag(), nullptr);
    }
  }
}

TEST(ContentDialog, TastenNurOffenUndName) {
  Buehne b;
  b.Dialog->SetCloseButtonText("Zu");
  b.Dialog->SetTitle("Speichern?");
  EXPECT_EQ(b.Dialog->AutomationDaten().Name(), "Speichern?");
  // A title that is an element and not text gives no name; the earlier "Speichern?" must not
  // remain.
  b.Dialog->SetTitle(Neu<Button>());
  EXPECT_EQ(b.Dialog->AutomationDaten().Name(), "");

  // Im Baum, aber nicht offen: Escape und Enter tun nichts.
  b.Seite->Children().Add(b.Dialog);
  b.Hf->Takt(16);
  ASSERT_TRUE(b.Dialog->SchliessenTeil());
  // The focus lies inside the dialog's content, so the key does pass the dialog and is ignored
  // only because it is not open.
  ASSERT_TRUE(b.Feld->Focus());
  b.Hf->Sende(Taste(Key::Escape));
  EXPECT_TRUE(b.Nimm().empty());
  // Takes the dialog out of the page again before Zeige presents it over the window.
  b.Seite->Children().Remove(b.Dialog);

  // Ein offener Dialog lehnt ein zweites Zeigen ab, ein Besitzer ausserhalb eines Fensters auch.
  b.Zeige();
  EXPECT_THROW(b.Dialog->ZeigeAsync(b.Draussen), base::UngueltigeOperationFehler);
  EXPECT_THROW(Neu<ContentDialog>()->ZeigeAsync(Neu<Button>()), base::UngueltigeOperationFehler);
  EXPECT_THROW(Neu<ContentDialog>()->ZeigeAsync(nullptr), base::ArgumentNullFehler);
  // With false the dialog closes without asking: the log has no "Closing" line, and no button
  // click either, as the result is given directly.
  b.Dialog->Schliesse(ContentDialogResult::Secondary, false);
  EXPECT_EQ(b.Nimm(), (Zeilen{"Opened", "Closed Secondary", "Ergebnis Secondary"}));

  // Wieder zeigbar; geht das Fenster zu, endet er ohne Frage.
  b.Zeige();
  // Closing the window also skips "Closing", so a handler cannot hold the dialog open. The result
  // still arrives, as None, so whoever waits for it is not left hanging. The destructor later
  // calls Close on this window once more.
  b.W->Close();
  EXPECT_EQ(b.Nimm(), (Zeilen{"Opened", "Closed None", "Ergebnis None"}));
}

// The circle consists of "Ja", "Zu" and the field, in tree order; the hidden secondary button is
// skipped.
TEST(ContentDialog, TabKreist) {
  Buehne b;
  b.Dialog->SetPrimaryButtonText("Ja");
  b.Dialog->SetSecondaryButtonText("");  // zugeklappt, kein Kandidat
  b.Dialog->SetCloseButtonText("Zu");
  b.Zeige();
  UIElement* ja = b.Dialog->PrimaerTeil().get();
  UIElement* zu = b.Dialog->SchliessenTeil().get();
  UIElement* feld = b.Feld.get();
  // Die Knopfreihe steht im Baum vor dem Inhalt.
  EXPECT_EQ(b.Fokus(), ja);
  struct Schritt {
    ModifierKeys Mod;
    UIElement* Danach;
  };
  // Three steps forward end at the start again, then three backwards do the same. The third and
  // fourth steps cross the seam, once from the field to "Ja" and once from "Ja" to the field.
  const Schritt schritte[] = {{ModifierKeys::None, zu},  {ModifierKeys::None, feld},
                              {ModifierKeys::None, ja},  {ModifierKeys::Shift, feld},
                              {ModifierKeys::Shift, zu}, {ModifierKeys::Shift, ja}};
  for (const Schritt& s : schritte) {
    b.Hf->Sende(Taste(Key::Tab, s.Mod));
    EXPECT_EQ(b.Fokus(), s.Danach);
  }
  // Strg+Tab lässt der Dialog liegen.
  b.Hf->Sende(Taste(Key::Tab, ModifierKeys::Control));
  // Von draussen: vorwärts zum ersten, rückwärts zum letzten.
  ASSERT_TRUE(b.Draussen->Focus());
  // Called directly with the focus outside the card, where there is no current position in the
  // circle. The argument true means backwards.
  b.Dialog->Kreise(false);
  EXPECT_EQ(b.Fokus(), ja);
  ASSERT_TRUE(b.Draussen->Focus());
  b.Dialog->Kreise(true);
  EXPECT_EQ(b.Fokus(), feld);
  b.Dialog->Schliesse(ContentDialogResult::None, true);
}

}  // namespace
}  // namespace velmor::ui
