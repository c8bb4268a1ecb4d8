/*
 * Flattens a hierarchical data source into zeilen_, a depth-first list of visible rows, and drives
 * selection, focus and keyboard from that list. Neuaufbau reads everything again from the root
 * items, while Aktualisiere replaces just the rows below one node; both then bring the parent
 * table and the selection indices in line and report a reset. Opening a node, a notification from
 * a child list and the correction during arrange go through Aktualisiere, so the rows change in
 * one place. Row indices are valid until the next such change, which is why longer-lived state is
 * keyed by node. Errors from the data are mostly passed through NachFehlerregel with a fallback,
 * so a failing node appears empty or closed.
 */
#include "ui/controls/treeview/TreeView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/controls/items/Fehlerregel.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/treeview/TreeViewItem.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EventManager.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Panel.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

template class VelmorProperty<BaumdatenRef>;
template class Wertspeicher<BaumdatenRef>;

// A missing node or parent prints as empty text, so a root row X gives "Zeile { Knoten = X, Eltern
// = , Tiefe = 0 }".
std::string Druckform(const TreeView::Zeile& z) {
  return "Zeile { Knoten = " + (z.Knoten ? z.Knoten->ToString() : std::string()) +
         ", Eltern = " + (z.Eltern ? z.Eltern->ToString() : std::string()) +
         ", Tiefe = " + std::to_string(z.Tiefe) + " }";
}

const Typ& TreeView::KlassenTyp() {
  // Einrichten itself calls KlassenTyp(), so it may run only after this static is fully
  // constructed. Entering it from the constructor of Typ would re-enter the initialisation of the
  // same static.
  static const Typ typ("TreeView", &ItemsControl::KlassenTyp(), &TreeView::Einrichten);
  return typ;
}

void TreeView::Einrichten() {
  const Typ* t = &KlassenTyp();
  BaumProperty = VelmorProperty<>::Register<TreeView, BaumdatenRef>(
      "Baum", PropertyMetadata<BaumdatenRef>{
                  .Changed = [](VelmorObject& o, const BaumdatenRef&, const BaumdatenRef&) {
                    auto& b = static_cast<TreeView&>(o);
                    ++b.baumStand_;
                    // The remembered states belong to nodes of the previous data. They must go
                    // before Neuaufbau, because IstAufgeklappt asks them ahead of the data and
                    // would apply old answers to the new tree.
                    b.VergissMerkzettel();
                    b.Neuaufbau();
                  }});
  // The validator admits 0 and finite positive widths; NaN and infinity fail isfinite. Containers
  // receive the indent in PrepareContainerForItemOverride, so a change is reported as a reset
  // while the rows stay as they are.
  EinrueckungProperty = VelmorProperty<>::Register<TreeView, double>(
      "Einrueckung",
      PropertyMetadata<double>{.DefaultValue = 16.0,
                               .Changed =
                                   [](VelmorObject& o, const double&, const double&) {
                                     static_cast<TreeView&>(o).MeldeAnzeigeGeaendert(&GeteilterReset());
                                   },
                               .Validate = [](const double& w) { return std::isfinite(w) && w >= 0; }});
  SelectionModeProperty = VelmorProperty<>::Register<TreeView, ui::SelectionMode>(
      "SelectionMode",
      PropertyMetadata<ui::SelectionMode>{
          .Changed =
              [](VelmorObject& o, const ui::SelectionMode&, const ui::SelectionMode& neu) {
                auto& baum = static_cast<TreeView&>(o);
                baum.auswahl_.SetModus(neu);
                // Die Mehrfachauswahl steht nur im Barrierebaum, nicht im Bild.
                AutomationBeobachtung::Geaendert(&baum);
              },
          .Validate = [](const ui::SelectionMode& m) { return static_cast<std::uint8_t>(m) < 3; }});
  StandardRegelAktivProperty = VelmorProperty<>::Register<TreeView, bool>(
      "StandardRegelAktiv", PropertyMetadata<bool>{.DefaultValue = true});
  MaxFolgeaenderungenProperty = VelmorProperty<>::Register<TreeView, std::int32_t>(
      "MaxFolgeaenderungen",
      PropertyMetadata<std::int32_t>{.DefaultValue = 10000000,
                                     .Validate = [](const std::int32_t& w) { return w >= 0; }});
  SelectionChangedEvent =
      EventManager::Register<SelectionChangedEventArgs>("SelectionChanged", RoutingStrategy::Bubble, t);
  PreviewCheckRegelnAnwendenEvent =
      EventManager::Register<CheckRegelArgs>("PreviewCheckRegelnAnwenden", RoutingStrategy::Tunnel, t);
  CheckRegelnAnwendenEvent =
      EventManager::Register<CheckRegelArgs>("CheckRegelnAnwenden", RoutingStrategy::Bubble, t);
  CheckStatesChangedEvent =
      EventManager::Register<CheckStatesChangedArgs>("CheckStatesChanged", RoutingStrategy::Bubble, t);
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<TreeView&>(s).TasteRunter(e);
                                     }),
                                     false);
  EventManager::RegisterClassHandler(
      t, GotFocusEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        // FokusWeiterreichen gives the focus to a row. Without this test, an event whose source is
        // that row would start the forwarding again as soon as it reached this handler.
        if (e.Source.get() == &s)
          static_cast<TreeView&>(s).FokusWeiterreichen();
      }),
      false);
  RegistriereZiehen();
}

// Both callbacks read zeilen_ at the moment of the call, so the selection model sees every change
// of the rows at once. Indices it already holds do not move by themselves, hence the Verschiebe
// calls in Aktualisiere.
TreeView::TreeView()
    : auswahl_([this] { return ZeilenAnzahl(); },
               [this](std::int32_t i) -> ObjektRef {
                 // An index that has gone stale yields null here instead of reading past the end
                 // of the vector.
                 return i >= 0 && i < ZeilenAnzahl() ? zeilen_[static_cast<std::size_t>(i)].Knoten : nullptr;
               }) {
  SetValue(ItemsPanelProperty, ListBox::Panelvorlage(), Vorrang::Theme);
  AutomationDaten().SetRolle(AutomationRolle::Baum);
  auswahlAbo_ = auswahl_.Geaendert().Abonniere(
      [this](const Objektliste& hinzu, const Objektliste& weg) { AuswahlGeaendert(hinzu, weg); });
}

// The selection callback captures a bare this, so it is ended before the members are destroyed.
TreeView::~TreeView() {
  auswahlAbo_.Beende();
  abos_.clear();
}

ControlTemplateRef TreeView::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<TreeView>(
      [](TreeView& c, VorlagenKontext& k) -> Ref<FrameworkElement> { return ListBox::Rahmen(&c, &k); });
  return vorlage;
}

TreeView::Peerbauer& TreeView::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

// A peer builder stored through PeerHaken takes precedence and is shared by all tree views; with
// an empty hook the base class decides.
Ref<AutomationPeer> TreeView::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : ItemsControl::OnCreateAutomationPeer();
}

// Values are forced into 0 to Deckel, so -5 becomes 0. Existing rows are not trimmed here; the new
// cap counts from the next Neuaufbau or Aktualisiere.
void TreeView::SetzeDeckel(std::int32_t deckel) noexcept {
  deckel_ = std::clamp(deckel, 0, Deckel);
}

// ---- Projektion ----------------------------------------------------------------------------------

std::int32_t TreeView::Projektion::Count() const {
  return besitzer_.ZeilenAnzahl();
}

// Unlike the callback given to the selection model, which answers null, an index outside the rows
// throws here.
ObjektRef TreeView::Projektion::Item(std::int32_t index) const {
  if (index < 0 || index >= besitzer_.ZeilenAnzahl())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  return besitzer_.zeilen_[static_cast<std::size_t>(index)].Knoten;
}

std::int32_t TreeView::Projektion::IndexOf(const ObjektRef& element) const {
  return element ? besitzer_.IndexVon(element) : -1;
}

// The rows are derived from the data, so this list cannot be edited from outside. This and the
// other four modifying methods throw; changes have to be made in the data.
std::int32_t TreeView::Projektion::Add(const ObjektRef&) {
  throw base::NichtUnterstuetztFehler();
}
void TreeView::Projektion::Insert(std::int32_t, const ObjektRef&) {
  throw base::NichtUnterstuetztFehler();
}
void TreeView::Projektion::Remove(const ObjektRef&) {
  throw base::NichtUnterstuetztFehler();
}
void TreeView::Projektion::RemoveAt(std::int32_t) {
  throw base::NichtUnterstuetztFehler();
}
void TreeView::Projektion::Clear() {
  throw base::NichtUnterstuetztFehler();
}

// ---- Abos der Kinderlisten -----------------------------------------------------------------------

TreeView::Abo::Abo(const Ref<TreeView>& ansicht, ObjektRef knoten,
                   std::shared_ptr<INotifyCollectionChanged> liste, std::weak_ptr<Dispatcher> kontext)
    : innen_(std::make_shared<Innen>()), liste_(std::move(liste)) {
  // The callback shares ownership of Innen, so a notification still under way finds valid state
  // even when the Abo is gone. The view is reached through lock(), so a subscription does not keep
  // it alive.
  innen_->ansicht = ansicht;
  innen_->knoten = std::move(knoten);
  innen_->thread = ansicht->Besitzerthread();
  innen_->kontext = std::move(kontext);
  abo_ = liste_->CollectionChanged().Abonniere(
      [innen = innen_](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
        Innen::Rufe(innen);
      });
}

void TreeView::Abo::Rufe() {
  Innen::Rufe(innen_);
}

// The flag falls first: a call that was already posted to the dispatcher can no longer be
// withdrawn, but it finds aktiv false and returns. Only then are the subscription and the list
// released.
void TreeView::Abo::Loese() {
  innen_->aktiv.store(false);
  abo_.Beende();
  liste_ = nullptr;
}

// Runs inside the notification of a data list, so no exception from the body may travel into the
// code that changed the list; it goes to Anwendung instead. On the thread of the control the node
// is re-read at once, on another thread the mistake is reported and the re-read is posted.
void TreeView::Abo::Innen::Rufe(const std::shared_ptr<Innen>& innen) {
  try {
    if (!innen->aktiv.load())
      return;
    const std::int32_t hier = VelmorObject::AktuellerThread();
    if (hier == innen->thread) {
      // The strong reference keeps the view alive until Aktualisiere has returned, even if its
      // last other owner lets go meanwhile.
      const Ref<TreeView> ansicht = innen->ansicht.lock();
      if (!ansicht)
        return;
      ansicht->MerkeKontext();
      ansicht->Aktualisiere(innen->knoten);
      return;
    }
    // Ein fremder Thread hält die Ansicht nie, sonst stürbe sie womöglich dort.
    Anwendung::MeldeAusnahme(std::make_exception_ptr(base::UngueltigeOperationFehler(
        "Eine Kinderliste hat auf Thread " + std::to_string(hier) +
        " gemeldet; der Knoten wird auf dem Thread des Controls neu gelesen.")));
    // Without a remembered dispatcher, or when it no longer exists, it stays at the report and the
    // rows keep their state.
    if (const std::shared_ptr<Dispatcher> d = innen->kontext.lock())
      d->PostKontext([innen] { NachreichenAufControl(innen); });
  } catch (...) {
    Anwendung::MeldeAusnahme(std::current_exception());
  }
}

void TreeView::Abo::Innen::NachreichenAufControl(const std::shared_ptr<Innen>& innen) {
  try {
    // Time passes between posting and running, so the subscription may have been released
    // meanwhile; the flag is therefore tested a second time.
    if (!innen->aktiv.load())
      return;
    if (const Ref<TreeView> ansicht = innen->ansicht.lock())
      ansicht->Aktualisiere(innen->knoten);
  } catch (...) {
    Anwendung::MeldeAusnahme(std::current_exception());
  }
}

// A thread without a current dispatcher leaves the previous value in place. Neuaufbau and
// Aktualisiere call this before they subscribe, because Beobachte hands kontext_ to each new Abo.
void TreeView::MerkeKontext() {
  if (std::shared_ptr<Dispatcher> d = Dispatcher::Aktuell())
    kontext_ = d;
}

void TreeView::Beobachte(const ObjektRef& knoten) {
  Beobachte(Baum().get(), knoten);
}

// Subscribes at most once per node, and only if its child list can report changes. An existing
// entry is never replaced, so whoever wants to follow a new list object has to call LoeseAbo
// first, as Aktualisiere does.
void TreeView::Beobachte(const Baumdaten<>* baum, const ObjektRef& knoten) {
  if (!baum)
    return;
  const ListeRef liste = NachFehlerregel<ListeRef>(nullptr, [&] { return baum->KinderListe(knoten); });
  auto melder = std::dynamic_pointer_cast<INotifyCollectionChanged>(liste);
  // Erst die Liste, dann die Tafel: Blätter ohne Liste kosten so keine Suche in allen Abos.
  if (!melder || abos_.count(knoten))
    return;
  // shared_from_this needs a control that is already held by a shared pointer, so this path must
  // not be reached from the constructor.
  abos_.emplace(knoten, std::make_unique<Abo>(std::static_pointer_cast<TreeView>(shared_from_this()), knoten,
                                              std::move(melder), kontext_));
}

void TreeView::LoeseAbo(const ObjektRef& knoten) {
  const auto it = abos_.find(knoten);
  if (it == abos_.end())
    return;
  // Erst aus der Tafel, dann abbauen: der Abbau darf nichts mehr in der Tafel finden.
  std::unique_ptr<Abo> abo = std::move(it->second);
  abos_.erase(it);
  abo->Loese();
}

// ---- Aufbau und Zustand --------------------------------------------------------------------------

void TreeView::WirfIndex(std::int32_t index) const {
  throw base::ArgumentBereichFehler("Erlaubt ist 0 bis " + std::to_string(ZeilenAnzahl() - 1) + ".", "index",
                                    std::to_string(index));
}

ObjektRef TreeView::KnotenAn(std::int32_t index) const {
  if (index < 0 || index >= ZeilenAnzahl())
    WirfIndex(index);
  return zeilen_[static_cast<std::size_t>(index)].Knoten;
}

std::int32_t TreeView::TiefeAn(std::int32_t index) const {
  if (index < 0 || index >= ZeilenAnzahl())
    WirfIndex(index);
  return zeilen_[static_cast<std::size_t>(index)].Tiefe;
}

// Linear search from the top: a node that stands in several rows is found at the first one. Null
// gives -1 rather than an error, which Neuaufbau uses when there was no current or anchor node.
std::int32_t TreeView::IndexVon(const ObjektRef& knoten) const {
  if (!knoten)
    return -1;
  const std::size_t n = zeilen_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (zeilen_[i].Knoten == knoten)
      return static_cast<std::int32_t>(i);
  return -1;
}

bool TreeView::IstAufgeklappt(const ObjektRef& knoten) {
  if (!knoten)
    throw base::ArgumentNullFehler("knoten");
  // Ein eigener Eintrag besteht nur, weil die Daten das Schreiben ablehnten: er gilt vor ihrer
  // Antwort, sonst öffnete ein lesbarer Schritt ohne Schreiben den Knoten nie.
  if (const auto it = eigeneAufgeklappt_.find(knoten); it != eigeneAufgeklappt_.end())
    return it->second;
  return AufgeklapptIn(Baum().get(), knoten);
}

// Takes the data as a bare pointer so that SammleKinder can read the property once for a whole
// run. LiesAufgeklappt returns whether the data know the state and puts the state itself into
// wert; if they don't know it, the node counts as closed.
bool TreeView::AufgeklapptIn(const Baumdaten<>* baum, const ObjektRef& knoten) {
  if (!eigeneAufgeklappt_.empty())
    if (const auto it = eigeneAufgeklappt_.find(knoten); it != eigeneAufgeklappt_.end())
      return it->second;
  bool wert = false;
  if (baum && NachFehlerregel<bool>(false, [&] { return baum->LiesAufgeklappt(knoten, wert); }))
    return wert;
  return false;
}

// The data are offered the new state first. If they accept it, they are the source from then on
// and the own entry disappears; if they decline or there are none, the state is remembered here.
// Either way Aktualisiere then adds or removes the rows.
void TreeView::SetzeAufgeklappt(const ObjektRef& knoten, bool wert) {
  if (!knoten)
    throw base::ArgumentNullFehler("knoten");
  PruefeZugriff();
  bool liest = false;
  if (const BaumdatenRef baum = Baum()) {
    struct Flagge {
      bool& f;
      ~Flagge() { f = false; }
    } flagge{schreibtAufgeklappt_};
    schreibtAufgeklappt_ = true;
    bool genommen = false;
    try {
      genommen = baum->SchreibeAufgeklappt(knoten, wert);
    } catch (...) {
      schreibtAufgeklappt_ = false;
      // If the application takes the error, the call ends without any change to rows or entries;
      // otherwise the caller gets the exception.
      if (Anwendung::MeldeAusnahme(std::current_exception()))
        return;  // Zeilen und eigene Tafeln bleiben, wie sie waren.
      throw;
    }
    // The guard would clear the flag only at the end of the block, after Aktualisiere. Clearing it
    // here limits it to the call into the data.
    schreibtAufgeklappt_ = false;
    if (genommen) {
      eigeneAufgeklappt_.erase(knoten);
      Aktualisiere(knoten);
      return;
    }
    bool gelesen = false;
    // What counts is the return value, that is, whether the data have an answer at all, not the
    // answer in gelesen. If they do, closing stores false to override it; if they don't, closing
    // just erases the entry, since no entry already means closed.
    liest = NachFehlerregel<bool>(false, [&] { return baum->LiesAufgeklappt(knoten, gelesen); });
  }
  // Zu merken ist „zu“ nur, wenn die Daten sonst „auf“ sagen könnten.
  if (wert || liest)
    eigeneAufgeklappt_[knoten] = wert;
  else
    eigeneAufgeklappt_.erase(knoten);
  Aktualisiere(knoten);
}

bool TreeView::HatKinder(const ObjektRef& knoten) {
  return Anzahl(knoten) > 0;
}

ObjektRef TreeView::Wurzel(std::int32_t index) {
  return NachFehlerregel<ObjektRef>(nullptr, [&] { return Items().Item(index); });
}

std::int32_t TreeView::Anzahl(const ObjektRef& knoten) {
  return AnzahlIn(Baum().get(), knoten);
}

// A negative count such as -1 becomes 0, so the loops and HatKinder can rely on a value that is
// never below zero.
std::int32_t TreeView::AnzahlIn(const Baumdaten<>* baum, const ObjektRef& knoten) {
  if (!baum)
    return 0;
  return std::max(0, NachFehlerregel<std::int32_t>(0, [&] { return baum->AnzahlKinder(knoten); }));
}

// The local reference keeps the data alive while KindIn works with the bare pointer.
ObjektRef TreeView::Kind(const ObjektRef& knoten, std::int32_t index) {
  const BaumdatenRef baum = Baum();
  return KindIn(baum.get(), knoten, index);
}

ObjektRef TreeView::KindIn(const Baumdaten<>* baum, const ObjektRef& knoten, std::int32_t index) {
  if (!baum)
    return nullptr;
  return NachFehlerregel<ObjektRef>(nullptr, [&] { return baum->Kind(knoten, index); });
}

// The flag is set before reporting, so further overruns stay silent while it is set. If the
// application does not take the error, it is thrown on to the caller.
void TreeView::MeldeDeckel() {
  if (deckelGemeldet_)
    return;
  deckelGemeldet_ = true;
  auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(
      "Mehr als " + std::to_string(deckel_) + " sichtbare Knoten; der Rest wird nicht eingereiht."));
  if (!Anwendung::MeldeAusnahme(fehler))
    std::rethrow_exception(fehler);
}

// Walks depth first with its own stack instead of recursion, so deep trees do not use up the call
// stack. If the node at depth 0 has the children A and B and A is open with the child A1, the
// order is A (1), A1 (2), B (1). Rows must lie in this order, because Aktualisiere and the parent
// table find a subtree by depth alone.
void TreeView::SammleKinder(const ObjektRef& knoten, std::int32_t tiefe, std::vector<Zeile>& ziel,
                            bool getrennt) {
  // Die Daten einmal je Lauf gelesen: ein Lauf ruft keinen Code, der Baum ersetzen könnte, ausser
  // über Fehlermeldungen, und die ändern die Zeilen dieses Laufs nicht mehr.
  const BaumdatenRef halt = Baum();
  const Baumdaten<>* baum = halt.get();
  std::vector<Rahmen> stapel;
  Beobachte(baum, knoten);
  stapel.push_back({knoten, 0, AnzahlIn(baum, knoten), tiefe});
  // The cap applies to all rows together. With a separate buffer the existing rows must be added:
  // at a cap of 10 and 8 rows present, two children fit and the third triggers MeldeDeckel. If
  // ziel is zeilen_ itself, its size already contains them.
  const std::size_t schonDa = getrennt ? zeilen_.size() : 0;
  while (!stapel.empty()) {
    Rahmen& r = stapel.back();
    if (r.naechstes >= r.anzahl) {
      stapel.pop_back();
      continue;
    }
    // The position advances before the child is examined. A null child is thus skipped, and after
    // a nested subtree the frame goes on with the next sibling.
    const std::int32_t i = r.naechstes++;
    const std::int32_t kindTiefe = r.tiefe + 1;
    ObjektRef kind =
        baum ? NachFehlerregel<ObjektRef>(nullptr, [&] { return baum->Kind(r.knoten, i); }) : nullptr;
    if (!kind)
      continue;
    if (schonDa + ziel.size() >= static_cast<std::size_t>(deckel_)) {
      MeldeDeckel();
      return;
    }
    ziel.push_back({kind, r.knoten, kindTiefe});
    // A node at depth kMaxTiefe still gets its row but is not expanded, which also ends the walk
    // in data that contain themselves.
    if (kindTiefe < kMaxTiefe && AufgeklapptIn(baum, kind)) {
      // Auch ein leerer aufgeklappter Knoten wird beobachtet: sonst erschiene ein Kind, das ihm
      // später zuwächst, erst, wenn seine Zeile zufällig neu vorbereitet würde.
      Beobachte(baum, kind);
      const std::int32_t n = AnzahlIn(baum, kind);
      if (n > 0)
        stapel.push_back({std::move(kind), 0, n, kindTiefe});  // r gilt danach nicht mehr
    }
  }
}

// Full rebuild from the root items. Current row and anchor are remembered as nodes, because their
// indices mean nothing once the rows are read again.
void TreeView::Neuaufbau() {
  PruefeZugriff();
  const std::int32_t alt = auswahl_.Aktuell(), anker = auswahl_.Anker();
  const ObjektRef aktuellerKnoten = alt >= 0 && alt < ZeilenAnzahl() ? zeilen_[alt].Knoten : nullptr;
  const ObjektRef ankerKnoten = anker >= 0 && anker < ZeilenAnzahl() ? zeilen_[anker].Knoten : nullptr;
  MerkeKontext();
  {
    // The table is already empty while the old subscriptions are torn down, so nothing called
    // meanwhile can find one of them. The clear() after the move is needed because a moved-from
    // container has no guaranteed content.
    auto alteAbos = std::move(abos_);
    abos_.clear();
    alteAbos.clear();
  }
  aufgegeben_.clear();
  // Invalid from here until OrdneEltern has finished. If something throws in between, ElternZeile
  // searches backwards through the rows instead of reading a table that no longer fits.
  elternGueltig_ = false;
  zeilen_.clear();
  const std::int32_t n = NachFehlerregel<std::int32_t>(0, [&] { return Items().Count(); });
  for (std::int32_t i = 0; i < n; ++i) {
    if (zeilen_.size() >= static_cast<std::size_t>(deckel_)) {
      MeldeDeckel();
      break;
    }
    ObjektRef wurzel = Wurzel(i);
    if (!wurzel)
      continue;
    zeilen_.push_back({wurzel, nullptr, 0});
    if (IstAufgeklappt(wurzel)) {
      // Die Wurzel selbst bekommt das Abo, auch wenn der Deckel danach greift.
      SammleKinder(wurzel, 0, zeilen_, false);
      if (deckelGemeldet_ && zeilen_.size() >= static_cast<std::size_t>(deckel_))
        break;
    }
  }
  OrdneEltern();
  std::int32_t neuAktuell = IndexVon(aktuellerKnoten);
  // If the current node has vanished, the first selected node takes its place; if that has no row
  // either, the result is -1.
  if (neuAktuell < 0 && auswahl_.Zahl() > 0) {
    const auto& gewaehlte = auswahl_.Gewaehlte();
    neuAktuell = gewaehlte.empty() ? -1 : IndexVon(gewaehlte.front());
  }
  auswahl_.SetzeAktuell(neuAktuell);
  auswahl_.SetzeAnker(IndexVon(ankerKnoten));
  MeldeAnzeigeGeaendert(&GeteilterReset());
  InvalidateMeasure();
}

// Re-reads one node and replaces the rows below it; the rest of the list stays. A node without a
// row needs nothing, since its state is read when an ancestor opens and gives it one.
void TreeView::Aktualisiere(const ObjektRef& knoten) {
  if (!knoten)
    throw base::ArgumentNullFehler("knoten");
  PruefeZugriff();
  const std::int32_t i = IndexVon(knoten);
  if (i < 0)
    return;
  const auto iu = static_cast<std::size_t>(i);
  const std::int32_t tiefe = zeilen_[iu].Tiefe;
  // The subtree is the run of deeper rows right after the node. With the depths 0, 1, 2, 2, 1 and
  // i = 1, ende stops at 4 and weg is 2.
  std::size_t ende = iu + 1;
  while (ende < zeilen_.size() && zeilen_[ende].Tiefe > tiefe)
    ++ende;
  const auto weg = static_cast<std::int32_t>(ende - iu - 1);
  for (std::size_t j = iu + 1; j < ende; ++j)
    LoeseAbo(zeilen_[j].Knoten);
  // Remembers whether the table was usable and marks it invalid for the duration of the splice. A
  // valid table can be patched by SpleisseEltern; otherwise OrdneEltern builds it anew.
  const bool elternWarenGueltig = std::exchange(elternGueltig_, false);
  std::int32_t dazu = 0;
  if (weg > 0) {
    zeilen_.erase(zeilen_.begin() + static_cast<std::ptrdiff_t>(iu + 1),
                  zeilen_.begin() + static_cast<std::ptrdiff_t>(ende));
    auswahl_.Verschiebe(i + 1, -weg);
  }
  // The node's own subscription goes too, although its row stays: the data may now supply a
  // different list, and Beobachte would leave an existing entry untouched.
  LoeseAbo(knoten);
  aufgegeben_.erase(knoten);
  MerkeKontext();
  if (tiefe < kMaxTiefe && IstAufgeklappt(knoten)) {
    std::vector<Zeile> neu;
    // Collected in a separate vector and inserted in one go, so the rows behind move once and not
    // per child.
    SammleKinder(knoten, tiefe, neu, true);
    if (!neu.empty()) {
      dazu = static_cast<std::int32_t>(neu.size());
      zeilen_.insert(zeilen_.begin() + static_cast<std::ptrdiff_t>(iu + 1),
                     std::make_move_iterator(neu.begin()), std::make_move_iterator(neu.end()));
      auswahl_.Verschiebe(i + 1, dazu);
    }
  }
  if (elternWarenGueltig)
    SpleisseEltern(i, weg, dazu);
  else
    OrdneEltern();
  if (auswahl_.Aktuell() < 0 && auswahl_.Zahl() > 0) {
    const auto& gewaehlte = auswahl_.Gewaehlte();
    if (!gewaehlte.empty())
      auswahl_.SetzeAktuell(IndexVon(gewaehlte.front()));
  }
  MeldeAnzeigeGeaendert(&GeteilterReset());
  InvalidateMeasure();
}

// Needed when the data or the items source change. Both callers run Neuaufbau afterwards, which
// replaces rows and subscriptions; these are not touched here.
void TreeView::VergissMerkzettel() {
  eigeneAufgeklappt_.clear();
  eigeneSperren_.clear();
  eigeneHaken_.clear();
  abgleich_.clear();
  aufgegeben_.clear();
  elternGemeldet_ = false;
}

void TreeView::ScrollIntoView(const ObjektRef& knoten) {
  if (!knoten)
    throw base::ArgumentNullFehler("knoten");
  BringIndexIntoView(IndexVon(knoten));
}

// Compares the rows with the wanted state: a node counts as open if the row right below names it
// as parent. An index outside the rows counts as matching, so it triggers no correction.
bool TreeView::Stimmt(std::int32_t index, bool aufgeklappt) const {
  if (index < 0 || index >= ZeilenAnzahl())
    return true;
  const auto i = static_cast<std::size_t>(index);
  const bool kinderDa = i + 1 < zeilen_.size() && zeilen_[i + 1].Eltern == zeilen_[i].Knoten;
  return kinderDa == aufgeklappt;
}

void TreeView::GleicheAb() {
  if (abgleich_.empty())
    return;
  // Works on a copy of an already emptied set, so requests that arise during the loop wait for the
  // next pass and do not disturb the iteration.
  std::vector<ObjektRef> knoten(abgleich_.begin(), abgleich_.end());
  abgleich_.clear();
  for (const ObjektRef& k : knoten) {
    Aktualisiere(k);
    const std::int32_t i = IndexVon(k);
    // Some differences cannot be settled, for instance when the data count one child but return
    // null for it. Such a node is noted as given up, otherwise prepare and arrange would keep
    // requesting each other. The entry must follow Aktualisiere, which erases it.
    if (i >= 0 && !Stimmt(i, IstAufgeklappt(k)))
      aufgegeben_.insert(k);
  }
}

// ---- Kästchen und Sperren ------------------------------------------------------------------------

bool TreeView::ZeigtHaken() const {
  const BaumdatenRef baum = Baum();
  return baum && baum->HatHakenStufe();
}

// ---- Überschreibungen des ItemsControl -----------------------------------------------------------

bool TreeView::IsItemItsOwnContainerOverride(const ObjektRef&) {
  return false;
}

Ref<UIElement> TreeView::GetContainerForItemOverride() {
  return Neu<TreeViewItem>();
}

// Fills a container from its row and checks in passing whether the rows below still match the
// data. A container without a valid row or element is detached, so it shows no node from earlier
// use.
void TreeView::PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) {
  ItemsControl::PrepareContainerForItemOverride(container, element);
  if (!container.TypVon().IstEin(TreeViewItem::KlassenTyp()))
    return;
  auto& item = static_cast<TreeViewItem&>(container);
  const std::int32_t index = BereitIndex();
  if (index < 0 || index >= ZeilenAnzahl() || !element) {
    item.Loese();
    return;
  }
  const Zeile& z = zeilen_[static_cast<std::size_t>(index)];
  // Copied out of the row, because the following calls run code of the data; a rebuild there would
  // leave z dangling.
  const ObjektRef knoten = z.Knoten;
  const std::int32_t tiefe = z.Tiefe;
  const bool hatKinder = HatKinder(knoten);
  const bool aufgeklappt = IstAufgeklappt(knoten);
  item.Zeige(*this, knoten, tiefe, hatKinder, aufgeklappt, auswahl_.IstGewaehlt(knoten),
             Einrueckung() * tiefe);
  item.ZeigeHaken(ZeigtHaken(), LiesHaken(knoten), LiesSperre(knoten));
  // Near the depth limit or at the row cap, an open node may rightly lack its children, so no
  // comparison takes place.
  if (hatKinder && tiefe + 1 < kMaxTiefe && ZeilenAnzahl() < deckel_) {
    if (Stimmt(index, aufgeklappt))
      aufgegeben_.erase(knoten);
    else if (!aufgegeben_.count(knoten)) {
      // The node is only noted here, since changing the rows while a container is being prepared
      // would shift the indices in use. GleicheAb does it in the next arrange.
      abgleich_.insert(knoten);
      InvalidateArrange();
    }
  }
}

void TreeView::ClearContainerForItemOverride(UIElement& container, const ObjektRef& element) {
  ItemsControl::ClearContainerForItemOverride(container, element);
  if (container.TypVon().IstEin(TreeViewItem::KlassenTyp()))
    static_cast<TreeViewItem&>(container).Loese();
}

// A reset with the same source keeps the remembered states, so opened nodes stay open; a new
// source discards them. Any kind of change leads to a full rebuild.
void TreeView::OnItemsChanged(const NotifyCollectionChangedEventArgs& args) {
  if (args.Action == NotifyCollectionChangedAction::Reset) {
    const ObjektRef quelle = ItemsSource();
    if (quelle != quelle_) {
      quelle_ = quelle;
      VergissMerkzettel();
    }
  }
  Neuaufbau();
}

graphics::Size TreeView::ArrangeOverride(double breite, double hoehe) {
  // Must come before the base class arranges, so that it already works with the corrected rows.
  GleicheAb();
  const graphics::Size groesse = ItemsControl::ArrangeOverride(breite, hoehe);
  TabHalte();
  if (fokusziel_ >= 0)
    if (const Ref<TreeViewItem> c = ContainerAn(fokusziel_)) {
      // Cleared before Focus(), because focusing calls back into the control. Without a container
      // the target remains for the next arrange.
      fokusziel_ = -1;
      c->Focus();
    }
  return groesse;
}

// ---- Auswahl, Fokus und Tasten -------------------------------------------------------------------

Ref<TreeViewItem> TreeView::ContainerAn(std::int32_t index) {
  Ref<UIElement> c = index >= 0 ? Generator().ContainerFromIndex(index) : nullptr;
  if (!c || !c->TypVon().IstEin(TreeViewItem::KlassenTyp()))
    return nullptr;
  return std::static_pointer_cast<TreeViewItem>(c);
}

ObjektRef TreeView::SelectedItem() {
  const auto& gewaehlte = auswahl_.Gewaehlte();
  return gewaehlte.empty() ? nullptr : gewaehlte.front();
}

std::int32_t TreeView::FokusIndex() const {
  if (auswahl_.Aktuell() >= 0)
    return auswahl_.Aktuell();
  return zeilen_.empty() ? -1 : 0;
}

// Order decides: the expander comes first and leaves selection and current row alone, then the
// checkbox, then the mouse buttons. A container without node or index is ignored.
void TreeView::Geklickt(TreeViewItem& container, PointerEventArgs& e, bool aufklapper, bool kaestchen) {
  const ObjektRef knoten = container.Knoten();
  const std::int32_t index = Generator().IndexFromContainer(&container);
  if (!knoten || index < 0)
    return;
  if (aufklapper) {
    if (HatKinder(knoten))
      SetzeAufgeklappt(knoten, !IstAufgeklappt(knoten));
    return;
  }
  if (kaestchen) {
    auswahl_.SetzeAktuell(index);
    if (ZeigtHaken())
      SchalteHaken(knoten, false);
  } else if (e.GeaenderteTaste == ZeigerTasten::Rechts && auswahl_.IstGewaehlt(knoten)) {
    // A right click inside the selection moves just the current row, so a multiple selection
    // survives for whatever acts on it next.
    auswahl_.SetzeAktuell(index);
  } else if (e.GeaenderteTaste == ZeigerTasten::Links && CanReorderItems() &&
             (static_cast<std::uint8_t>(e.Modifikatoren) & 6) == 0 && auswahl_.IstGewaehlt(knoten)) {
    // Ein Druck auf einen gewählten Knoten kann ein Ziehen der ganzen Auswahl beginnen: der Klick
    // wartet auf das Loslassen und entfällt, sobald gezogen wird.
    ausstehenderKlick_ = index;
    return;
  } else {
    // The right button selects without modifiers, whatever keys are held.
    const auto tasten = e.GeaenderteTaste == ZeigerTasten::Rechts
                            ? ModifierKeys::None
                            : static_cast<ModifierKeys>(static_cast<std::uint8_t>(e.Modifikatoren) & 6);
    auswahl_.Klicke(index, tasten);
  }
  InvalidateArrange();
}

// Focus can also reach a row without Bewege, so the current row follows it here and the tab stop
// moves along.
void TreeView::ContainerFokussiert(TreeViewItem& container) {
  const std::int32_t index = Generator().IndexFromContainer(&container);
  if (index < 0)
    return;
  auswahl_.SetzeAktuell(index);
  TabHalte();
}

// Scrolling comes first because it may create the missing container. If there is still none, the
// target is stored and ArrangeOverride sets the focus later.
void TreeView::FokusWeiterreichen() {
  const std::int32_t index = FokusIndex();
  if (index < 0)
    return;
  BringIndexIntoView(index);
  if (const Ref<TreeViewItem> c = ContainerAn(index)) {
    c->Focus();
    return;
  }
  fokusziel_ = index;
  InvalidateArrange();
}

// Among the row containers, just the one of the current row is a tab stop. If it has no container,
// the tree itself takes over, and focus arriving there goes on through FokusWeiterreichen.
void TreeView::TabHalte() {
  const std::int32_t index = FokusIndex();
  const Ref<TreeViewItem> aktuell = ContainerAn(index);
  if (const Ref<Panel> host = Host())
    host->JedesElement([&](UIElement& kind) {
      if (kind.TypVon().IstEin(TreeViewItem::KlassenTyp()))
        kind.SetValue(IsTabStopProperty, &kind == aktuell.get(), Vorrang::Theme);
    });
  SetValue(IsTabStopProperty, aktuell == nullptr, Vorrang::Theme);
}

std::int32_t TreeView::ElternZeile(std::int32_t index) const {
  if (index < 0 || index >= ZeilenAnzahl())
    return -1;
  if (elternGueltig_)
    return elternZeilen_[static_cast<std::size_t>(index)];
  // Ein Spleiss brach mit einem Fehler ab: der Weg rückwärts bis zur nächsten kleineren Tiefe.
  const std::int32_t tiefe = zeilen_[static_cast<std::size_t>(index)].Tiefe;
  for (std::int32_t i = index - 1; i >= 0; --i)
    if (zeilen_[static_cast<std::size_t>(i)].Tiefe < tiefe)
      return i;
  return -1;
}

// Die nächste Zeile darüber mit kleinerer Tiefe, für alle Zeilen in einem Gang: der Stapel hält die
// Kette der offenen Vorfahren, jede Zeile kommt einmal hinein und einmal heraus. Der Gang kostet so
// viel wie der Spleiss, der ihn auslöst; danach ist jede Frage ein Nachschlagen.
void TreeView::OrdneEltern() {
  elternZeilen_.resize(zeilen_.size());
  std::vector<std::int32_t> kette;
  for (std::size_t i = 0; i < zeilen_.size(); ++i) {
    const std::int32_t tiefe = zeilen_[i].Tiefe;
    // For the depths 0, 1, 2, 1 the table becomes -1, 0, 1, 0: at the last row, rows 2 and 1 leave
    // the stack because they are not shallower, and row 0 remains as parent.
    while (!kette.empty() && zeilen_[static_cast<std::size_t>(kette.back())].Tiefe >= tiefe)
      kette.pop_back();
    elternZeilen_[i] = kette.empty() ? -1 : kette.back();
    kette.push_back(static_cast<std::int32_t>(i));
  }
  elternGueltig_ = true;
}

// Nach dem Spleiss unter Zeile i (weg Zeilen entfernt, dazu eingefügt): die neuen Zeilen haben ihre
// Eltern im neuen Stück oder in i; dahinter verschiebt sich nur, wer einen Elter hinter i hat.
void TreeView::SpleisseEltern(std::int32_t i, std::int32_t weg, std::int32_t dazu) {
  const auto anfang = elternZeilen_.begin() + i + 1;
  elternZeilen_.erase(anfang, anfang + weg);
  // The -1 entries are placeholders that the loop below overwrites. begin() is fetched again
  // because erase has invalidated the earlier iterator.
  elternZeilen_.insert(elternZeilen_.begin() + i + 1, static_cast<std::size_t>(dazu), -1);
  // Row i stays at the bottom of the stack and is never popped, so each new row finds a parent, at
  // the latest in i.
  std::vector<std::int32_t> kette{i};
  for (std::int32_t k = i + 1; k <= i + dazu; ++k) {
    const std::int32_t tiefe = zeilen_[static_cast<std::size_t>(k)].Tiefe;
    while (kette.size() > 1 && zeilen_[static_cast<std::size_t>(kette.back())].Tiefe >= tiefe)
      kette.pop_back();
    elternZeilen_[static_cast<std::size_t>(k)] = kette.back();
    kette.push_back(k);
  }
  // With i = 1, weg = 2 and dazu = 3 the offset is 1: a parent 5 becomes 6, while 0 and 1 stay. No
  // remaining row can point into the removed piece, since that was the complete subtree of i.
  const std::int32_t versatz = dazu - weg;
  for (auto it = elternZeilen_.begin() + i + 1 + dazu; it != elternZeilen_.end(); ++it)
    if (*it > i)
      *it += versatz;
  elternGueltig_ = true;
}

// Rows per page less one, so one row stays in view: a height of 200 with rows of 30 gives 6 - 1 =
// 5. Without a ScrollViewer as direct visual parent, or without a usable row height, the step is
// 1.
std::int32_t TreeView::Seite() {
  const Ref<Panel>& host = Host();
  Ref<Visual> eltern = host ? host->VisualParent() : nullptr;
  if (!eltern || &eltern->TypVon() != &ScrollViewer::KlassenTyp())
    return 1;
  const double zeile = ZeilenHoehe(FokusIndex());
  // Written as a negation so that NaN is caught as well.
  if (!(zeile > 0))
    return 1;
  const double seite = std::trunc(static_cast<ScrollViewer&>(*eltern).Viewport().Height / zeile) - 1;
  // Limited before the cast, because converting a double outside the range of int32 is undefined.
  return seite > 0 ? static_cast<std::int32_t>(std::min(seite, 2147483647.0)) : 1;
}

void TreeView::Fokussiere(std::int32_t index) {
  fokusziel_ = index;
  if (const Ref<TreeViewItem> c = ContainerAn(index)) {
    fokusziel_ = -1;
    c->Focus();
  }
}

// Needs at least one row, since clamp with an upper bound of -1 is undefined; TasteRunter returns
// early on an empty list. The scroll precedes the focus so that the target row has a chance of
// having a container.
void TreeView::Bewege(std::int32_t ziel, ModifierKeys tasten) {
  const std::int32_t letzte = ZeilenAnzahl() - 1;
  const std::int32_t t = std::clamp(ziel, 0, letzte);
  auswahl_.Navigiere(t, tasten);
  BringIndexIntoView(t);
  Fokussiere(t);
  InvalidateArrange();
}

void TreeView::TasteRunter(KeyEventArgs& e) {
  if (e.Handled || zeilen_.empty())
    return;
  const Key taste = Schreibrichtung::Waagrecht(this, e.Key);
  const std::int32_t f = FokusIndex(), letzte = ZeilenAnzahl() - 1;
  const auto tasten = static_cast<ModifierKeys>(static_cast<std::uint8_t>(e.Modifikatoren) & 7);
  // Computed in 64 bits because Seite() can return the largest int32 and adding the current index
  // would overflow. The key counts as handled even if the row does not change, as with Up on row
  // 0.
  const auto ziel = [&](std::int64_t t) {
    e.Handled = true;
    Bewege(static_cast<std::int32_t>(std::clamp<std::int64_t>(t, 0, letzte)), tasten);
  };
  switch (taste) {
    case Key::Space: {
      const bool haken = ZeigtHaken();
      if (tasten == ModifierKeys::None && haken) {
        auswahl_.SetzeAktuell(f);
        const ObjektRef knoten = zeilen_[static_cast<std::size_t>(f)].Knoten;
        // The second argument is true only if the current node belongs to a selection of several:
        // with three selected nodes including this one it is true, with this one alone false.
        SchalteHaken(knoten, auswahl_.IstGewaehlt(knoten) && auswahl_.Zahl() > 1);
        e.Handled = true;
        InvalidateArrange();
      } else if (tasten == ModifierKeys::None || tasten == ModifierKeys::Control) {
        auswahl_.SetzeAktuell(f);
        auswahl_.Leertaste(tasten);
        e.Handled = true;
        InvalidateArrange();
      }
      return;
    }
    case Key::Up:
      return ziel(std::int64_t{f} - 1);
    case Key::Down:
      return ziel(std::int64_t{f} + 1);
    case Key::PageUp:
      return ziel(std::int64_t{f} - Seite());
    case Key::PageDown:
      return ziel(std::int64_t{f} + Seite());
    case Key::Home:
      return ziel(0);
    case Key::End:
      return ziel(letzte);
    // An open node with children closes; otherwise the step goes to the parent. On a root there is
    // no parent row, so nothing moves, yet the key is consumed.
    case Key::Left: {
      e.Handled = true;
      const ObjektRef knoten = zeilen_[static_cast<std::size_t>(f)].Knoten;
      if (HatKinder(knoten) && IstAufgeklappt(knoten)) {
        SetzeAufgeklappt(knoten, false);
        return;
      }
      const std::int32_t eltern = ElternZeile(f);
      if (eltern >= 0)
        Bewege(eltern, ModifierKeys::None);
      return;
    }
    // The first press opens a closed node, the next one moves to f + 1, which is its first child
    // because children follow directly below their parent.
    case Key::Right: {
      e.Handled = true;
      const ObjektRef knoten = zeilen_[static_cast<std::size_t>(f)].Knoten;
      if (!HatKinder(knoten))
        return;
      if (IstAufgeklappt(knoten))
        Bewege(f + 1, ModifierKeys::None);
      else
        SetzeAufgeklappt(knoten, true);
      return;
    }
    case Key::A:
      // In Single mode the key stays unhandled, so other handlers can still use it.
      if (tasten == ModifierKeys::Control && SelectionMode() != ui::SelectionMode::Single) {
        auswahl_.AlleAuswaehlen();
        e.Handled = true;
      }
      return;
    default:
      return;
  }
}

// Updates the containers that exist; other rows get their state in
// PrepareContainerForItemOverride. The event comes last, so its handlers find the containers
// already updated.
void TreeView::AuswahlGeaendert(const Objektliste& hinzu, const Objektliste& weg) {
  if (const Ref<Panel> host = Host())
    host->JedesElement([&](UIElement& kind) {
      if (!kind.TypVon().IstEin(TreeViewItem::KlassenTyp()))
        return;
      auto& item = static_cast<TreeViewItem&>(kind);
      if (item.Knoten())
        item.SetzeAusgewaehlt(auswahl_.IstGewaehlt(item.Knoten()));
    });
  InvalidateArrange();
  // Both lists are copied into shared ownership, so a handler can keep them after this call has
  // ended.
  SelectionChangedEventArgs e(SelectionChangedEvent, std::make_shared<const Objektliste>(hinzu),
                              std::make_shared<const Objektliste>(weg));
  RaiseEvent(&e);
}

}  // namespace velmor::ui
