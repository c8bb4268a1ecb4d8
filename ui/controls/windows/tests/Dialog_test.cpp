// Fenster als modale Dialoge auf dem Headless-Host, die Standard- und Abbruchtasten mit
// IsDefaulted und das Fenstermenü. Tasten kommen wie vom Desktop über das Host-Fenster.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Border.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/layout/StackPanel.h"

#include <functional>

namespace velmor::ui {

namespace {

// Steht für die Zahlauswahl, die das Fenster nur an ihrem Klassennamen erkennt.
class NumericUpDown : public Border {
  VELMOR_TYP()
};

const Typ& NumericUpDown::KlassenTyp() {
  // This name is what NimmtEnterSelbst compares against; the base type plays no part there.
  static const Typ typ("NumericUpDown", &Border::KlassenTyp());
  return typ;
}

class AbgeleiteteZahl : public NumericUpDown {
  VELMOR_TYP()
};

const Typ& AbgeleiteteZahl::KlassenTyp() {
  // Derived from the type above but with a name of its own, so a comparison by name does not match
  // it.
  static const Typ typ("AbgeleiteteZahl", &NumericUpDown::KlassenTyp());
  return typ;
}

using test::Taste;
using Ergebnis = std::optional<bool>;

// The index follows the order in which the windows were shown; at() throws if there is no such
// window, which fails the test.
std::shared_ptr<HeadlessFenster> HostfensterVon(HeadlessHost& host, std::size_t i) {
  return host.Fenster().at(i);
}

// Wartet die Fortsetzung ab: sie läuft auf dem Dispatcher, nie im Schliessen.
struct Beobachter {
  std::shared_ptr<Dispatcher> D = Dispatcher::Erzeuge();
  ~Beobachter() { D->Dispose(); }
  // The target is nested on purpose: an empty outer optional means the continuation has not run
  // yet, which differs from a result that is itself empty. It is captured by reference and must
  // live until Lauf has finished.
  void Folge(base::Aufgabe<Ergebnis> a, std::optional<Ergebnis>& ziel) {
    a.Dann(*D, [&ziel](Ergebnis e) { ziel = e; });
  }
  void Lauf() {
    // Repeated until the queue is empty, because a continuation may post further work while it
    // runs.
    while (D->Anzahl() > 0)
      D->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  }
};

TEST(Dialog, AblehnungenInFolge) {
  HeadlessHost host;
  auto d = Neu<Window>();
  auto besitzer = Neu<Window>();
  // The inner catch checks the message and throws again, so that EXPECT_THROW can still check the
  // type.
  EXPECT_THROW(
      {
        try {
          d->ZeigeDialogAsync();
        } catch (const base::UngueltigeOperationFehler& f) {
          EXPECT_STREQ(f.what(),
                       "Ein Dialog ohne Host braucht einen gezeigten Owner oder ZeigeDialogAsync(host).");
          throw;
        }
      },
      base::UngueltigeOperationFehler);
  d->SetOwner(besitzer);
  // Having an owner is not enough: without a host of its own it has nothing to pass on to the
  // dialog.
  EXPECT_THROW(d->ZeigeDialogAsync(), base::UngueltigeOperationFehler);  // Besitzer nie gezeigt
  EXPECT_THROW(d->ZeigeDialogAsync(nullptr), base::ArgumentNullFehler);
  // A window that is not shown as a dialog has no task to complete, so even a valid result is
  // refused.
  EXPECT_THROW(d->SetDialogResult(true), base::UngueltigeOperationFehler);

  // Shown plainly, not as a dialog; the next attempt must fail on the window being open.
  d->Show(&host);
  try {
    d->ZeigeDialogAsync(&host);
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_STREQ(f.what(), "Das Fenster ist schon offen; ein Dialog muss neu gezeigt werden.");
  }
  // The refusal came before dialog_ was set, so the plain window has not turned into a dialog.
  EXPECT_FALSE(d->IstOffenerDialog());
  EXPECT_TRUE(d->Close());

  // Show scheitert am geschlossenen Fenster: danach ist es kein offener Dialog.
  EXPECT_THROW(d->ZeigeDialogAsync(&host), base::UngueltigeOperationFehler);
  // Here dialog_ had already been set when Show threw, so this checks the rollback in the catch
  // block.
  EXPECT_FALSE(d->IstOffenerDialog());

  // Ein Besitzer, der schon endete, hat keinen Host mehr.
  besitzer->Show(&host);
  auto e = Neu<Window>();
  e->SetOwner(besitzer);
  besitzer->Close();
  EXPECT_THROW(e->ZeigeDialogAsync(), base::UngueltigeOperationFehler);
}

TEST(Dialog, ZweiDialogeEinesBesitzers) {
  HeadlessHost host;
  Beobachter b;
  auto besitzer = Neu<Window>();
  besitzer->Show(&host);
  // Window 0 belongs to the owner; the dialogs a and c follow as 1 and 2.
  const auto hb = HostfensterVon(host, 0);

  auto a = Neu<Window>();
  a->SetOwner(besitzer);
  auto c = Neu<Window>();
  c->SetOwner(besitzer);
  // Both stay empty until the dispatcher has run the continuations.
  std::optional<Ergebnis> ea, ec;
  b.Folge(a->ZeigeDialogAsync(), ea);
  EXPECT_TRUE(hb->EingabeGesperrt);
  EXPECT_EQ(a->DialogResult(), std::nullopt);
  b.Folge(c->ZeigeDialogAsync(), ec);
  const auto ha = HostfensterVon(host, 1), hc = HostfensterVon(host, 2);
  EXPECT_EQ(ha->Besitzer, hb);
  // Opening the second dialog did not make it active, so its activation further down can only come
  // from the first one ending.
  EXPECT_FALSE(hc->Aktiv());

  // Das Schliessfeld des Hosts: false, der andere Dialog wird aktiv, der Besitzer bleibt gesperrt.
  EXPECT_TRUE(ha->FrageSchliessen());
  EXPECT_FALSE(ea.has_value());  // erst über den Dispatcher
  b.Lauf();
  EXPECT_EQ(ea, Ergebnis(false));
  // One dialog, c, is still open, so the lock must outlast the end of a.
  EXPECT_TRUE(hb->EingabeGesperrt);
  EXPECT_TRUE(hc->Aktiv());
  EXPECT_FALSE(hb->Aktiv());

  // Gesperrt kommt keine Taste an.
  auto knopf = Neu<Button>();
  knopf->SetIsDefault(true);
  int klicks = 0;
  knopf->AddHandler(ButtonBase::ClickEvent,
                    RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) { ++klicks; }));
  besitzer->SetContent(knopf);
  // The frame brings the new content into the visual tree; without it the zero clicks below might
  // only mean that the button was not found yet.
  hb->Takt(16);
  hb->Sende(Taste(Key::Enter));
  EXPECT_EQ(klicks, 0);

  // DialogResult = true schliesst mit true; der letzte Dialog gibt den Besitzer frei.
  c->SetDialogResult(true);
  EXPECT_TRUE(c->IstGeschlossen());
  b.Lauf();
  EXPECT_EQ(ec, Ergebnis(true));
  EXPECT_FALSE(hb->EingabeGesperrt);
  // With no dialog left, the activation goes back to the owner itself.
  EXPECT_TRUE(hb->Aktiv());
  hb->Sende(Taste(Key::Enter));
  // The same key now reaches the same button, which shows that only the lock held it back before.
  EXPECT_EQ(klicks, 1);
  besitzer->Close();
}

TEST(Dialog, AbgelehntesErgebnisUndFortsetzungNachDemEnde) {
  HeadlessHost host;
  Beobachter b;
  auto besitzer = Neu<Window>();
  besitzer->Show(&host);
  auto d = Neu<Window>();
  d->SetOwner(besitzer);
  bool ablehnen = true;
  std::optional<Ergebnis> ergebnis;
  // Starts as true, so the later expectation of false holds only if the Closed handler really ran
  // and saw an unfinished task.
  bool imClosedFertig = true;
  // The handler reads the flag by reference, so the test can switch from refusing to allowing
  // without subscribing again.
  auto a1 = d->Closing().Abonniere([&](Window&, CancelEventArgs& e) { e.Cancel = ablehnen; });
  const auto aufgabe = d->ZeigeDialogAsync();
  // Subscribed after showing, because the handler needs the task that ZeigeDialogAsync returns.
  auto a2 = d->Closed().Abonniere([&](Window&, EventArgs&) { imClosedFertig = aufgabe.IstFertig(); });
  b.Folge(aufgabe, ergebnis);

  d->SetDialogResult(true);
  // The refused Close takes the stored true back, and the dialog stays open with its task pending.
  EXPECT_EQ(d->DialogResult(), std::nullopt);
  EXPECT_TRUE(d->IstOffenerDialog());
  EXPECT_FALSE(aufgabe.IstFertig());
  // An empty result must not start a close, not even one that would be refused.
  d->SetDialogResult(std::nullopt);  // setzt nur
  EXPECT_TRUE(d->IstGezeigt());

  ablehnen = false;
  d->SetDialogResult(true);
  // Closed fires before the task is completed, so a Closed handler still finds it pending.
  EXPECT_FALSE(imClosedFertig);
  // The task is finished as soon as SetDialogResult returns, but its continuation waits for the
  // dispatcher; the two lines check these stages separately.
  EXPECT_TRUE(aufgabe.IstFertig());
  EXPECT_FALSE(ergebnis.has_value());
  b.Lauf();
  EXPECT_EQ(ergebnis, Ergebnis(true));
  EXPECT_EQ(d->DialogResult(), Ergebnis(true));
  EXPECT_FALSE(HostfensterVon(host, 0)->EingabeGesperrt);
  besitzer->Close();
}

TEST(Dialog, OhneBesitzerUndMitDemBesitzerZuEnde) {
  HeadlessHost host;
  Beobachter b;
  auto anderes = Neu<Window>();
  anderes->Show(&host);
  auto d = Neu<Window>();
  std::optional<Ergebnis> e1;
  b.Folge(d->ZeigeDialogAsync(&host), e1);
  // Without an owner there is nothing to lock: neither the unrelated window nor the dialog itself
  // is blocked.
  EXPECT_FALSE(HostfensterVon(host, 0)->EingabeGesperrt);
  EXPECT_FALSE(HostfensterVon(host, 1)->EingabeGesperrt);
  // A plain Close without a DialogResult counts as false.
  d->Close();
  b.Lauf();
  EXPECT_EQ(e1, Ergebnis(false));

  // Endet der Besitzer, endet der Dialog mit; seine Aufgabe mit false.
  auto k = Neu<Window>();
  k->SetOwner(anderes);
  std::optional<Ergebnis> e2;
  b.Folge(k->ZeigeDialogAsync(), e2);
  // The owner cannot be changed while the dialog is open. The dialog therefore stays tied to the
  // window whose input it has locked.
  EXPECT_THROW(k->SetOwner(nullptr), base::UngueltigeOperationFehler);
  anderes->Close();
  b.Lauf();
  EXPECT_EQ(e2, Ergebnis(false));
  // Nobody closed k directly; it ended because its owner did.
  EXPECT_FALSE(k->IstOffenerDialog());
}

// Ein Fenster mit zwei Knöpfen A (TabIndex 5) und B (TabIndex 2) in einem Stapel und einem Feld
// für den Fokus.
struct Knopffenster {
  // Declared first and so destroyed last: the window and the host window go before the host does.
  HeadlessHost Host;
  Ref<Window> W = Neu<Window>();
  Ref<StackPanel> Stapel = Neu<StackPanel>();
  Ref<Button> A = Neu<Button>(), B = Neu<Button>();
  std::vector<std::string> Klicks;
  std::shared_ptr<HeadlessFenster> Hf;

  Knopffenster() {
    A->SetValue(UIElement::TabIndexProperty, 5);
    B->SetValue(UIElement::TabIndexProperty, 2);
    // Each click appends the button's name, so Klicks shows which button was pressed and how
    // often. The handlers capture this, so the fixture must stay where it was created.
    for (const auto& paar : {std::pair{A, "A"}, std::pair{B, "B"}}) {
      paar.first->AddHandler(
          ButtonBase::ClickEvent,
          RoutedEventHandler<RoutedEventArgs>([this, n = std::string(paar.second)](
                                                  VelmorObject&, RoutedEventArgs&) { Klicks.push_back(n); }));
      Stapel->Children().Add(paar.first);
    }
    W->SetContent(Stapel);
    W->Show(&Host);
    Hf = Host.Fenster().at(0);
    // After one frame the content hangs in the visual tree, which the search for default and
    // cancel buttons walks.
    Hf->Takt(16);
  }
  // Closing happens in the destructor body, while all members, including the host, still exist.
  ~Knopffenster() { W->Close(); }
};

TEST(Dialog, StandardUndAbbruchAlsTafel) {
  struct Fall {
    const char* Name;
    // Roles of the two buttons. A keeps TabIndex 5 throughout and B gets BTabIndex, so 2 puts B
    // first and 5 makes a tie that A wins by its place in the stack.
    bool ADefault, ACancel, BDefault, BCancel;
    // BGesperrt disables B and BZu collapses it; in both cases A must win although B has the
    // smaller TabIndex.
    bool BGesperrt, BZu;
    int BTabIndex;
    Key Taste;
    ModifierKeys Mod;
    // The names of the clicked buttons in order; empty means that no button may react.
    std::vector<std::string> Erwartet;
  };
  const auto keine = ModifierKeys::None;
  const Fall faelle[] = {
      {"kleinster TabIndex", true, false, true, false, false, false, 2, Key::Enter, keine, {"B"}},
      {"Gleichstand: der erste im Baum", true, false, true, false, false, false, 5, Key::Enter, keine, {"A"}},
      {"gesperrter Knopf zählt nicht", true, false, true, false, true, false, 2, Key::Enter, keine, {"A"}},
      {"zugeklappter Knopf zählt nicht", true, false, true, false, false, true, 2, Key::Enter, keine, {"A"}},
      {"Escape", false, true, false, true, false, false, 2, Key::Escape, keine, {"B"}},
      {"Escape ohne Abbruchknopf", true, false, true, false, false, false, 2, Key::Escape, keine, {}},
      {"Escape, Abbruch gesperrt", false, false, false, true, true, false, 2, Key::Escape, keine, {}},
      {"Strg+Enter", true, false, false, false, false, false, 2, Key::Enter, ModifierKeys::Control, {}},
      {"Umschalt+Escape", false, true, false, false, false, false, 2, Key::Escape, ModifierKeys::Shift, {}},
      {"Leertaste", true, true, false, false, false, false, 2, Key::Space, keine, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    // A fresh window per case, so clicks and roles cannot carry over from the row before.
    Knopffenster k;
    k.A->SetIsDefault(f.ADefault);
    k.A->SetIsCancel(f.ACancel);
    k.B->SetIsDefault(f.BDefault);
    k.B->SetIsCancel(f.BCancel);
    k.B->SetIsEnabled(!f.BGesperrt);
    if (f.BZu)
      k.B->SetVisibility(Visibility::Collapsed);
    k.B->SetValue(UIElement::TabIndexProperty, f.BTabIndex);
    k.Hf->Sende(Taste(f.Taste, f.Mod));
    EXPECT_EQ(k.Klicks, f.Erwartet);
  }
}

// No click handler is attached to the button, so the closing has to come from its cancel role
// alone.
TEST(Dialog, EscapeImDialogSchliesstMitFalse) {
  HeadlessHost host;
  Beobachter b;
  auto d = Neu<Window>();
  auto abbruch = Neu<Button>();
  abbruch->SetIsCancel(true);
  d->SetContent(abbruch);
  std::optional<Ergebnis> e;
  b.Folge(d->ZeigeDialogAsync(&host), e);
  // Without this first frame the button would not be in the visual tree, and Escape would find no
  // cancel button.
  host.Fenster().at(0)->Takt(16);
  host.Fenster().at(0)->Sende(Taste(Key::Escape));
  EXPECT_TRUE(d->IstGeschlossen());
  b.Lauf();
  EXPECT_EQ(e, Ergebnis(false));
}

TEST(Dialog, ErsterFokusBeimOeffnen) {
  // Ein Feld und zwei Knöpfe; je Fall eine andere Tabfolge. Nach dem ersten Bild hat der erste
  // Tabstopp den Fokus, ohne Tabstopp der Standardknopf, und getippter Text kommt dort an.
  struct Fall {
    const char* Name;
    // OkIndex applies to both buttons. They therefore tie with each other, and OK wins because it
    // is added before Cancel.
    std::int32_t FeldIndex, OkIndex;
    // KnoepfeOhneTab takes both buttons out of the tab order. Together with a collapsed field no
    // stop is left, and the fallback to the default button is put to the test.
    bool FeldZu, FeldGesperrt, KnoepfeOhneTab;
    const char* Erwartet;
  };
  const Fall faelle[] = {
      {"das Feld zuerst im Baum", 0, 0, false, false, false, "Feld"},
      {"der kleinere TabIndex", 3, 1, false, false, false, "OK"},
      {"zugeklapptes Feld", 0, 0, true, false, false, "OK"},
      {"gesperrtes Feld", 0, 0, false, true, false, "OK"},
      {"kein Tabstopp: der Standardknopf", 0, 0, true, false, true, "OK"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    HeadlessHost host;
    Beobachter b;
    auto d = Neu<Window>();
    auto stapel = Neu<StackPanel>();
    auto feld = Neu<TextBox>();
    auto ok = Neu<Button>(), abbrechen = Neu<Button>();
    ok->SetIsDefault(true);
    abbrechen->SetIsCancel(true);
    feld->SetValue(UIElement::TabIndexProperty, f.FeldIndex);
    ok->SetValue(UIElement::TabIndexProperty, f.OkIndex);
    abbrechen->SetValue(UIElement::TabIndexProperty, f.OkIndex);
    if (f.FeldZu)
      feld->SetVisibility(Visibility::Collapsed);
    feld->SetIsEnabled(!f.FeldGesperrt);
    for (const auto& k : {ok, abbrechen})
      k->SetValue(UIElement::IsTabStopProperty, !f.KnoepfeOhneTab);
    for (const Ref<UIElement>& e : std::vector<Ref<UIElement>>{feld, ok, abbrechen})
      stapel->Children().Add(e);
    d->SetContent(stapel);
    std::optional<Ergebnis> e;
    b.Folge(d->ZeigeDialogAsync(&host), e);
    const auto hf = host.Fenster().at(0);
    // The first frame runs the arrange pass in which the dialog sets its initial focus.
    hf->Takt(16);
    const UIElement* fokus = EingabeVerwaltung::Von(d.get())->Fokus();
    // A question mark stands for an unexpected element and a dash for no focus at all, so a
    // failure shows which of the two happened.
    const std::string name = fokus == feld.get() ? "Feld" : fokus == ok.get() ? "OK" : fokus ? "?" : "-";
    EXPECT_EQ(name, f.Erwartet);
    // Typing is tried only where the field has the focus; it shows that the focus also works for
    // text input.
    if (fokus == feld.get()) {
      hf->Sende(EingabeEreignis::Text('x', ModifierKeys::None, 20));
      EXPECT_EQ(feld->Text(), "x");
    }
    // Ein Fokus, den der Dialog danach selbst setzt, bleibt bei späteren Bildern.
    abbrechen->Focus();
    // Forces a second arrange pass. If the request for the first focus were still pending, or were
    // made again, the focus could move away from Cancel here. In the last row this also shows that
    // a button outside the tab order can still take the focus.
    d->InvalidateArrange();
    hf->Takt(32);
    EXPECT_EQ(EingabeVerwaltung::Von(d.get())->Fokus(), abbrechen.get());
    d->Close();
    b.Lauf();
  }
}

TEST(Dialog, IsDefaultedNachDemFokus) {
  Knopffenster k;
  k.A->SetIsDefault(true);
  auto einzeilig = Neu<TextBox>();
  auto mehrzeilig = Neu<TextBox>();
  mehrzeilig->SetAcceptsReturn(true);
  auto zahl = Neu<NumericUpDown>();
  auto darin = Neu<TextBox>();
  // The field has no AcceptsReturn, so only its parent can make it count as taking Enter itself.
  zahl->SetChild(darin);
  for (const Ref<UIElement>& e : std::vector<Ref<UIElement>>{einzeilig, mehrzeilig, zahl})
    k.Stapel->Children().Add(e);
  // Brings the elements added after the first frame into the visual tree, so that they can take
  // the focus.
  k.Hf->Takt(16);

  struct Fall {
    const char* Name;
    UIElement* Fokus;
    bool Erwartet;
  };
  // The order matters, since all rows share one window: the last one returns to the single-line
  // field to show that the mark comes back after it was lost, and it leaves the focus there for
  // the checks below.
  const Fall faelle[] = {
      {"einzeiliges Feld", einzeilig.get(), true}, {"mehrzeiliges Feld", mehrzeilig.get(), false},
      {"in der Zahlauswahl", darin.get(), false},  {"der Standardknopf selbst", k.A.get(), true},
      {"ein anderer Knopf", k.B.get(), false},     {"wieder einzeilig", einzeilig.get(), true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    // Stops the test if the focus is refused, because the following checks would then describe the
    // previous row.
    ASSERT_TRUE(f.Fokus->Focus());
    EXPECT_EQ(k.A->IsDefaulted(), f.Erwartet);
    // The mark on the button and the window's remembered effective button must agree in every row.
    EXPECT_EQ(k.W->WirksamerStandard() == k.A, f.Erwartet);
    EXPECT_FALSE(k.B->IsDefaulted());
  }

  // Ein neuer Standardknopf wird sofort wirksam, der alte verliert die Marke.
  k.B->SetIsDefault(true);
  // B wins with TabIndex 2 against 5, although A is still a default button too. Nothing moved the
  // focus in between.
  EXPECT_TRUE(k.B->IsDefaulted());
  EXPECT_FALSE(k.A->IsDefaulted());
  // B no longer has the role but still carries the mark; the update has to reach it all the same
  // and hand the mark back to A.
  k.B->SetIsDefault(false);
  EXPECT_FALSE(k.B->IsDefaulted());
  EXPECT_TRUE(k.A->IsDefaulted());

  // Im mehrzeiligen Feld geht Enter an das Feld, im einzeiligen an den Standardknopf.
  mehrzeilig->Focus();
  k.Hf->Sende(Taste(Key::Enter));
  // The window must not press the default button when the focused field uses Enter itself.
  EXPECT_TRUE(k.Klicks.empty());
  einzeilig->Focus();
  k.Hf->Sende(Taste(Key::Enter));
  EXPECT_EQ(k.Klicks, std::vector<std::string>{"A"});

  // Ohne Fokus ist nichts markiert, Enter drückt trotzdem über die Wurzel.
  EingabeVerwaltung::Von(k.W.get())->Fokussiere(nullptr);
  EXPECT_FALSE(k.A->IsDefaulted());
  // An explicit update must give the same answer: without a focus no default button is effective,
  // even though Suche still finds A.
  k.W->AktualisiereStandard();
  EXPECT_FALSE(k.A->IsDefaulted());
  // With no focus the key starts at the window root, which counts as belonging to the window, so A
  // is pressed a second time. The mark and the key thus differ here on purpose.
  k.Hf->Sende(Taste(Key::Enter));
  EXPECT_EQ(k.Klicks, (std::vector<std::string>{"A", "A"}));
}

TEST(Dialog, NimmtEnterSelbstNurDieGenaueKlasse) {
  // Eine Unterklasse der Zahlauswahl zählt nicht; Knöpfe jeder Art schon.
  EXPECT_FALSE(Window::NimmtEnterSelbst(Neu<AbgeleiteteZahl>().get()));
  // The element itself is enough; it needs neither a child nor a parent.
  EXPECT_TRUE(Window::NimmtEnterSelbst(Neu<NumericUpDown>().get()));
  EXPECT_TRUE(Window::NimmtEnterSelbst(Neu<Button>().get()));
  // A text box takes Enter only with AcceptsReturn, which is off here.
  EXPECT_FALSE(Window::NimmtEnterSelbst(Neu<TextBox>().get()));
  EXPECT_FALSE(Window::NimmtEnterSelbst(nullptr));
}

// Die gerade Form der Suche: ein Weg in Vorordnung vom Fenster, nicht sichtbare Teilbäume aus,
// höchstens 1024 Ebenen; der kleinste TabIndex gewinnt, bei Gleichstand der erste.
void Gerade(Visual& v, std::int32_t tiefe, bool abbruch, Button*& bester) {
  // A node is judged before its children. Together with the strict comparison of TabIndex this
  // keeps the first button in preorder when values are equal.
  if (v.TypVon().IstEin(Button::KlassenTyp())) {
    auto& b = static_cast<Button&>(v);
    if (b.IsEnabled() && (abbruch ? b.IsCancel() : b.IsDefault()) &&
        (!bester || b.GetValue(UIElement::TabIndexProperty) < bester->GetValue(UIElement::TabIndexProperty)))
      bester = &b;
  }
  // A button at depth kMaxSuchtiefe is still judged, but its children are not visited, which
  // matches the inclusive limit in TiefeUnter.
  if (tiefe >= Window::kMaxSuchtiefe)
    return;
  for (std::int32_t i = 0; i < v.KinderAnzahl(); ++i) {
    const Ref<Visual> k = v.GetVisualChild(i);
    // Visibility is tested on the way into a child, so the starting window is not tested itself,
    // just as in TiefeUnter. A hidden button hides the buttons nested in it as well.
    if (k->Visibility() == Visibility::Visible)
      Gerade(*k, tiefe + 1, abbruch, bester);
  }
}

// Zufällige Bäume aus Stapeln und Knöpfen (auch Knöpfe in Knöpfen), mit Rollen, Sperren,
// Sichtbarkeiten und TabIndex aus kleinen Bereichen, damit Gleichstände häufig sind. Die Suche
// über das Register der Knöpfe gleicht der geraden Form; ein zweites Fenster mit eigenen Knöpfen
// darf nie treffen.
TEST(Dialog, SucheGleichtDemWegDurchDenBaum) {
  // The fixed seed makes each run build the same trees, so a failing round can be repeated.
  std::mt19937 zufall(20261228);
  // Gives a value from 0 to n - 1.
  const auto wuerfel = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
  // A std::function rather than a plain lambda, because the builder has to call itself.
  std::function<Ref<UIElement>(int)> baue = [&](int tiefe) -> Ref<UIElement> {
    // 0 is a stack, 1 a plain button and 2 a button that may hold content. From depth 6 on only
    // plain buttons are made, which ends the recursion.
    const int art = tiefe > 5 ? 1 : wuerfel(3);
    Ref<UIElement> e;
    if (art == 0) {
      auto stapel = Neu<StackPanel>();
      // Between 0 and 4 children, so empty stacks occur as well.
      for (int i = wuerfel(5); i > 0; --i)
        stapel->Children().Add(baue(tiefe + 1));
      e = stapel;
    } else {
      auto b = Neu<Button>();
      // Both roles are drawn independently, one time in three each, so a button can have both or
      // none.
      b->SetIsDefault(wuerfel(3) == 0);
      b->SetIsCancel(wuerfel(3) == 0);
      // Only the values 0 to 2, so many buttons share one and the position in the tree has to
      // decide.
      b->SetValue(UIElement::TabIndexProperty, wuerfel(3));
      if (art == 2 && tiefe < 5)
        b->SetContent(baue(tiefe + 1));
      e = b;
    }
    // About one element in eight is disabled, stacks included, so buttons can also sit inside a
    // disabled parent.
    if (wuerfel(8) == 0)
      e->SetIsEnabled(false);
    // About one in eight is not visible, either Hidden or Collapsed; the search must treat both
    // alike and skip everything below.
    if (wuerfel(8) == 0)
      e->SetVisibility(wuerfel(2) ? Visibility::Hidden : Visibility::Collapsed);
    return e;
  };
  int getroffen = 0;
  for (int runde = 0; runde < 300; ++runde) {
    SCOPED_TRACE(runde);
    auto w = Neu<Window>();
    auto anderes = Neu<Window>();
    auto wurzel = Neu<StackPanel>();
    for (int i = 0; i < 4; ++i)
      wurzel->Children().Add(baue(1));
    w->SetContent(wurzel);
    // Its buttons with a role are in the same register. If the search left out the test for lying
    // under its own window, they would show up as wrong hits.
    anderes->SetContent(baue(1));
    // Vorlagen anwenden, damit die Inhalte im visuellen Baum hängen.
    w->Measure(800, 600);
    anderes->Measure(800, 600);
    for (const bool abbruch : {false, true}) {
      Button* gerade = nullptr;
      Gerade(*w, 0, abbruch, gerade);
      const Ref<Button> register_ = w->Suche(abbruch);
      // Compares the buttons themselves, not just their TabIndex, so a wrongly resolved tie is
      // noticed. Both being null is a match too.
      EXPECT_EQ(register_.get(), gerade);
      getroffen += gerade != nullptr;
    }
  }
  // Die Tafel trifft oft genug, um etwas zu zeigen.
  EXPECT_GT(getroffen, 200);
}

std::vector<std::pair<std::string, bool>> Punkte(ContextMenu& m) {
  std::vector<std::pair<std::string, bool>> punkte;
  // Any other kind of source gives an empty list, which then fails the comparison in the calling
  // test.
  const auto liste = std::dynamic_pointer_cast<ObservableCollection>(m.ItemsSource());
  if (!liste)
    return punkte;
  for (const ObjektRef& p : liste->Elemente()) {
    // Entries that are not menu items, such as separators, become a dash with false, so their
    // places are checked along with the rest.
    if (!p->TypVon().IstEin(MenuItem::KlassenTyp())) {
      punkte.emplace_back("-", false);
      continue;
    }
    const auto& e = static_cast<const MenuItem&>(*p);
    // A header that is not a string shows up as a question mark instead of breaking the
    // comparison.
    const auto* kopf = Zeichenkette::TextVon(e.Header().get());
    punkte.emplace_back(kopf ? *kopf : std::string("?"), e.IsEnabled());
  }
  return punkte;
}

TEST(Dialog, FenstermenueNachZustand) {
  using Zeilen = std::vector<std::pair<std::string, bool>>;
  struct Fall {
    WindowState Zustand;
    // Whether the window has an entry of its own; it must then appear after a second separator.
    bool Eigene;
    Zeilen Erwartet;
  };
  // Restore is disabled only in Normal and Maximize is enabled only in Normal, so a minimized
  // window offers neither Minimize nor Maximize.
  const Fall faelle[] = {
      {WindowState::Normal,
       false,
       {{"Wiederherstellen", false},
        {"Minimieren", true},
        {"Maximieren", true},
        {"-", false},
        {"Schliessen", true}}},
      {WindowState::Maximized,
       true,
       {{"Wiederherstellen", true},
        {"Minimieren", true},
        {"Maximieren", false},
        {"-", false},
        {"Schliessen", true},
        {"-", false},
        {"Über", true}}},
      {WindowState::Minimized,
       false,
       {{"Wiederherstellen", true},
        {"Minimieren", false},
        {"Maximieren", false},
        {"-", false},
        {"Schliessen", true}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(static_cast<int>(f.Zustand));
    HeadlessHost host;
    auto w = Neu<Window>();
    // Set before Show, so the window opens in the state that the menu is expected to reflect.
    w->SetWindowState(f.Zustand);
    if (f.Eigene) {
      auto ueber = Neu<MenuItem>();
      ueber->SetHeader("Über");
      w->SystemMenuItems()->Add(ueber);
    }
    w->Show(&host);
    const auto hf = host.Fenster().at(0);
    // Alt has to be the only modifier; with Shift added the key must not open the menu.
    hf->Sende(Taste(Key::Space, ModifierKeys::Alt | ModifierKeys::Shift));
    EXPECT_FALSE(w->Systemmenue()->IsOpen());
    hf->Sende(Taste(Key::Space, ModifierKeys::Alt));
    ASSERT_TRUE(w->Systemmenue()->IsOpen());
    EXPECT_EQ(Punkte(*w->Systemmenue()), f.Erwartet);
    // Geschlossen zeigt das Menü wieder nur die eigenen Einträge.
    w->Systemmenue()->SetIsOpen(false);
    // It is the same collection object again, not a copy, so entries added later through
    // SystemMenuItems reach the menu directly.
    EXPECT_EQ(w->Systemmenue()->ItemsSource(), std::static_pointer_cast<VelmorObject>(w->SystemMenuItems()));
    w->Close();
  }
}

TEST(Dialog, FenstermenueWirktUndDateiauswahl) {
  HeadlessHost host;
  auto w = Neu<Window>();
  // A window that is not shown has no file picker to give.
  EXPECT_EQ(w->Dateiauswahl(), nullptr);
  w->Show(&host);
  EXPECT_NE(w->Dateiauswahl(), nullptr);
  ASSERT_TRUE(w->OeffneFenstermenue());
  const auto liste = std::dynamic_pointer_cast<ObservableCollection>(w->Systemmenue()->ItemsSource());
  ASSERT_TRUE(liste);
  // Positions in the list: 0 Restore, 1 Minimize, 2 Maximize, 3 separator, 4 Close.
  std::static_pointer_cast<MenuItem>(liste->Item(2))->OnClick();  // Maximieren
  EXPECT_EQ(w->WindowState(), WindowState::Maximized);
  // The change has to reach the host window, not only the property of the window.
  EXPECT_EQ(host.Fenster().at(0)->Zustand(), WindowState::Maximized);
  ASSERT_TRUE(w->OeffneFenstermenue());
  // Fetched again, because each opening puts a new collection into the menu; the first list
  // belongs to the earlier opening.
  const auto zweite = std::dynamic_pointer_cast<ObservableCollection>(w->Systemmenue()->ItemsSource());
  std::static_pointer_cast<MenuItem>(zweite->Item(4))->OnClick();  // Schliessen
  EXPECT_TRUE(w->IstGeschlossen());
  // After closing, the answer is null again, as it was before the window was shown.
  EXPECT_EQ(w->Dateiauswahl(), nullptr);
}

}  // namespace

}  // namespace velmor::ui
