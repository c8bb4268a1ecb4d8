/*
 * Turns nodes delivered by a callback into a tree that loads its branches on demand. Opening an
 * entry ends in SetOffen, whether the tree writes through its binding or Klappe is called;
 * SetOffen asks the opener set by Neu to run LadeKinderAsync, whose answer replaces the child
 * list. Commands from double tap, Enter and the context menu all go out through the one executor.
 * A non-null child list marks an entry that can be opened. NachDemBau must have run before
 * anything uses baum_ or wurzeln_.
 */
#include "studio/app/BaumAnsicht.h"

#include <utility>

#include "base/Fehler.h"
#include "studio/app/Kontextmenue.h"
#include "ui/controls/treeview/Baumdaten.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/core/BindingPath.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/GestenArgs.h"

namespace velmor::studio::app {

using namespace velmor::ui;

// ---- BaumEintrag --------------------------------------------------------------------------------

const Typ& BaumEintrag::KlassenTyp() {
  static const Typ t("BaumEintrag", &VelmorObject::KlassenTyp());
  return t;
}

const protocol::BaumKnoten& BaumEintrag::Platzhalter() {
  static const protocol::BaumKnoten knoten{std::string("…"), std::string("Wird geladen…")};
  return knoten;
}

BaumEintrag::BaumEintrag(protocol::BaumKnoten knoten) : knoten_(std::move(knoten)) {
  // Read from the member, since the parameter has already been moved from. The one-element list
  // makes Kinder() non-null before anything is loaded; the placeholder's own node has no children,
  // so building it does not recurse.
  if (knoten_.HatKinder)
    kinder_ = ui::Neu<ObservableCollection>(std::vector<ObjektRef>{ui::Neu<BaumEintrag>(Platzhalter())});
}

void BaumEintrag::SetOffen(bool offen) {
  // Klappe may set the same state twice, through the tree and directly; the second call ends here,
  // with no further notification or request.
  if (offen == offen_)
    return;
  offen_ = offen;
  geaendert_.Loese("Offen");
  // geladen_ is set by LadeKinderAsync, not here. Entries built without Neu, such as the
  // placeholder, have no opener, hence the last check.
  if (offen_ && !geladen_ && BeimOeffnen)
    BeimOeffnen(*this);
}

void BaumEintrag::SetzeKinder(Ref<ObservableCollection> kinder) {
  kinder_ = std::move(kinder);
  geaendert_.Loese("Kinder");
}

std::string BaumEintrag::ToString() const {
  return knoten_.Text.value_or(std::string());
}

// ---- BaumAnsicht --------------------------------------------------------------------------------

const Typ& BaumAnsicht::KlassenTyp() {
  static const Typ t("BaumAnsicht", &DockPane::KlassenTyp());
  return t;
}

BaumAnsicht::BaumAnsicht(protocol::AnsichtsBeitrag beitrag, Kinderfunktion kinder, Ausfuehrer ausfuehren,
                         Menuefunktion menue)
    : beitrag_(std::move(beitrag)),
      kinder_(std::move(kinder)),
      ausfuehren_(std::move(ausfuehren)),
      menue_(std::move(menue)) {
  // The members are checked because the parameters are already moved from. menue_ may stay empty:
  // then no context menu is attached and Kontexteintraege returns an empty list.
  if (!kinder_)
    throw base::ArgumentNullFehler("kinder");
  if (!ausfuehren_)
    throw base::ArgumentNullFehler("ausfuehren");
}

void BaumAnsicht::NachDemBau() {
  DockPane::NachDemBau();
  SetId(beitrag_.Id);
  SetTitle(beitrag_.Titel);
  // An empty list from the start lets LadeNeuAsync search *wurzeln_ before the first load has
  // finished.
  wurzeln_ = ui::Neu<ObservableCollection>();
  baum_ = ui::Neu<TreeView>();
  auto daten =
      std::make_shared<Baumdaten<BaumEintrag>>([](BaumEintrag& e) -> ListeRef { return e.Kinder(); });
  daten->Aufgeklappt = BindingPath::Stufe<BaumEintrag, bool>(
      "Offen", [](BaumEintrag& e) { return e.Offen(); },
      [](BaumEintrag& e, const bool& w) { e.SetOffen(w); });
  baum_->SetBaum(daten);
  baum_->SetItemsSource(wurzeln_);

  // The handlers hold the pane weakly: the pane owns baum_, so a strong reference stored there
  // would form a cycle. weak_from_this() needs an object already owned by a shared pointer, so
  // this cannot move into the constructor.
  const Schwach<VelmorObject> schwach = weak_from_this();
  const auto selbst = [schwach]() -> Ref<BaumAnsicht> {
    return std::static_pointer_cast<BaumAnsicht>(schwach.lock());
  };
  baum_->AddHandler(UIElement::DoubleTappedEvent, [selbst](VelmorObject&, TappedEventArgs& e) {
    if (const auto a = selbst()) {
      e.Handled = true;
      a->FuehreAusAsync(a->Gewaehlt());
    }
  });
  baum_->AddHandler(UIElement::KeyDownEvent, [selbst](VelmorObject&, KeyEventArgs& e) {
    const auto a = selbst();
    if (!a || e.Key != Key::Enter)
      return;
    const auto eintrag = a->Gewaehlt();
    // Without a command the key stays unhandled, so Enter never reaches the open/close branch of
    // FuehreAusAsync; a double tap does.
    if (!eintrag || !eintrag->Knoten().Befehl)
      return;
    e.Handled = true;
    a->FuehreAusAsync(eintrag);
  });
  if (menue_)
    Kontextmenue::Haenge(
        *baum_,
        [selbst] {
          const auto a = selbst();
          return a ? a->Kontexteintraege() : std::vector<core::MenueEintrag>();
        },
        [selbst](const std::string& befehl) {
          if (const auto a = selbst())
            a->FuehreMenuebefehlAus(befehl);
        });
  SetContent(baum_);
}

Ref<BaumEintrag> BaumAnsicht::Gewaehlt() const {
  return std::dynamic_pointer_cast<BaumEintrag>(baum_->SelectedItem());
}

std::vector<core::MenueEintrag> BaumAnsicht::Kontexteintraege() const {
  const auto eintrag = Gewaehlt();
  if (!menue_ || !eintrag)
    return {};
  return menue_(std::string(kMenueOrt) + beitrag_.Id, eintrag->Knoten().Kontext);
}

// Unlike FuehreAusAsync, this puts the node's Id first: Id "a" with arguments "x" and null gives
// "a", "x", "". With nothing selected the command still runs, with an empty argument list.
base::Aufgabe<void> BaumAnsicht::FuehreMenuebefehlAus(std::string befehl) {
  const auto eintrag = Gewaehlt();
  std::vector<std::string> argumente;
  if (eintrag) {
    argumente.push_back(eintrag->Knoten().Id.value_or(std::string()));
    for (auto& a : Argumente(eintrag->Knoten()))
      argumente.push_back(std::move(a));
  }
  return ausfuehren_(std::move(befehl), std::move(argumente));
}

std::vector<std::string> BaumAnsicht::Argumente(const protocol::BaumKnoten& knoten) {
  std::vector<std::string> argumente;
  argumente.reserve(knoten.Argumente.size());
  for (const auto& a : knoten.Argumente)
    argumente.push_back(a.value_or(std::string()));
  return argumente;
}

Ref<BaumEintrag> BaumAnsicht::Neu(protocol::BaumKnoten knoten) {
  auto eintrag = ui::Neu<BaumEintrag>(std::move(knoten));
  // The entry's opener must not keep the pane alive either; once the pane is gone, opening an
  // entry loads nothing.
  const Schwach<VelmorObject> schwach = weak_from_this();
  eintrag->BeimOeffnen = [schwach](BaumEintrag& e) {
    if (const auto a = std::static_pointer_cast<BaumAnsicht>(schwach.lock()))
      a->LadeKinderAsync(std::static_pointer_cast<BaumEintrag>(e.shared_from_this()));
  };
  return eintrag;
}

std::vector<ObjektRef> BaumAnsicht::NeueEintraege(const Knotenliste& knoten) {
  std::vector<ObjektRef> eintraege;
  eintraege.reserve(knoten.size());
  // Null references are dropped, so the result can be shorter than the answer.
  for (const auto& k : knoten)
    if (k)
      eintraege.push_back(Neu(*k));
  return eintraege;
}

base::Aufgabe<void> BaumAnsicht::LadeAsync() {
  // Keeps the pane alive while the coroutine is suspended; the members are used again after the
  // wait.
  const Ref<BaumAnsicht> halten = std::static_pointer_cast<BaumAnsicht>(shared_from_this());
  const Knotenliste knoten = co_await kinder_(beitrag_.Id, std::nullopt, {});
  // Eine neue Liste statt Leeren und Anfügen je Knoten: die Baumansicht baut ihre Zeilen so einmal
  // statt einmal je Knoten neu.
  wurzeln_ = ui::Neu<ObservableCollection>(NeueEintraege(knoten));
  baum_->SetItemsSource(wurzeln_);
  // Counts the entries actually built: an answer of one node and one null still counts as a single
  // root.
  if (wurzeln_->Count() == 1) {
    const auto wurzel = std::dynamic_pointer_cast<BaumEintrag>(wurzeln_->Item(0));
    if (wurzel && wurzel->Kinder()) {
      // Load first, then open: geladen_ is set by then, so the SetOffen inside Klappe does not
      // start a second request.
      co_await LadeKinderAsync(wurzel);
      Klappe(*wurzel, true);
    }
  }
}

base::Aufgabe<void> BaumAnsicht::LadeKinderAsync(Ref<BaumEintrag> eintrag) {
  if (!eintrag || !eintrag->Kinder())
    co_return;
  const Ref<BaumAnsicht> halten = std::static_pointer_cast<BaumAnsicht>(shared_from_this());
  // Set before the wait, so that opening the entry while the request is running does not send
  // another. The flag is not tested here, which is why LadeNeuAsync can load the same entry again.
  eintrag->SetzeGeladen();
  const Knotenliste knoten = co_await kinder_(beitrag_.Id, eintrag->Knoten().Id, {});
  // Wie bei den Wurzeln eine neue Liste; die Baumansicht liest den Teilbaum einmal neu.
  eintrag->SetzeKinder(ui::Neu<ObservableCollection>(NeueEintraege(knoten)));
  baum_->Aktualisiere(eintrag);
}

base::Aufgabe<void> BaumAnsicht::LadeNeuAsync(std::optional<std::string> knoten) {
  // An Id that Finde does not know falls through to loading the roots.
  if (knoten)
    if (const auto eintrag = Finde(*wurzeln_, *knoten))
      return LadeKinderAsync(eintrag);
  return LadeAsync();
}

base::Aufgabe<void> BaumAnsicht::FuehreAusAsync(Ref<BaumEintrag> eintrag) {
  if (!eintrag)
    return base::Aufgabe<void>::Fertig();
  // A command takes precedence: an entry with both a command and children is not opened or closed
  // here.
  if (const auto& befehl = eintrag->Knoten().Befehl)
    return ausfuehren_(*befehl, Argumente(eintrag->Knoten()));
  if (eintrag->Kinder())
    Klappe(*eintrag, !eintrag->Offen());
  return base::Aufgabe<void>::Fertig();
}

void BaumAnsicht::Klappe(BaumEintrag& eintrag, bool offen) {
  // Über die Baumansicht, damit ihre Zeilen folgen, auch solange sie keine Container hat.
  baum_->SetzeAufgeklappt(eintrag.shared_from_this(), offen);
  // Does nothing if the tree has already written the state through the binding.
  eintrag.SetOffen(offen);
}

Ref<BaumEintrag> BaumAnsicht::Finde(const ObservableCollection& eintraege, std::string_view id) {
  // Ein eigener Stapel statt Rekursion: Bäume der Erweiterungen dürfen beliebig tief sein.
  std::vector<std::pair<const ObservableCollection*, std::size_t>> stapel{{&eintraege, 0}};
  while (!stapel.empty()) {
    // References into the top of the stack: index++ below stores the progress there, so the search
    // resumes at the next sibling after a subtree. emplace_back may invalidate both, so they must
    // not be used after it.
    auto& [liste, index] = stapel.back();
    if (index >= liste->Elemente().size()) {
      stapel.pop_back();
      continue;
    }
    const auto eintrag = std::dynamic_pointer_cast<BaumEintrag>(liste->Elemente()[index++]);
    if (!eintrag)
      continue;
    // A node without an Id compares unequal to every text, even the empty one.
    if (eintrag->Knoten().Id == id)
      return eintrag;
    if (eintrag->Geladen() && eintrag->Kinder())
      stapel.emplace_back(eintrag->Kinder().get(), 0);
  }
  return nullptr;
}

}  // namespace velmor::studio::app
