/*
 * Keeps what the list shows in step with its view and its group function. With a group function
 * set, Gruppiere sorts Items into buckets and fills gruppen_ and anzeige_; without one, Anzeige()
 * falls back to the list of the ListBox. The panel reads the groups and the closed keys in zu_
 * when it measures, so a change to them has to be followed by a message to the panel or by
 * VergissZeilenhoehe. A change of view goes to the header row, to the realised containers and to
 * the panel, in that order.
 */
#include "ui/controls/items/ListView.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "base/Fehler.h"
#include "ui/controls/items/GridViewHeaderRowPresenter.h"
#include "ui/controls/items/Kopfrahmen.h"
#include "ui/controls/items/ListViewItem.h"
#include "ui/controls/items/ListViewPanel.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Border.h"
#include "ui/core/EventManager.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Grid.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

// Counterparts of the extern template declarations in the header: units that include it create no
// copy of their own and link against these two.
template class VelmorProperty<GruppenfunktionRef>;
template class Wertspeicher<GruppenfunktionRef>;

namespace {

// Steht in den zugeklappten Schlüsseln für die Gruppe ohne Schlüssel; gleich nur sich selbst.
class KeinSchluessel final : public VelmorObject {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("KeinSchluessel", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
};

}  // namespace

std::string Druckform(const ListViewGruppe& g) {
  return "ListViewGruppe { Schluessel = " + (g.Schluessel ? g.Schluessel->ToString() : std::string()) +
         ", Text = " + g.Text + ", Start = " + std::to_string(g.Start) +
         ", Anzahl = " + std::to_string(g.Anzahl) + " }";
}

// ---- Angezeigte Liste ----------------------------------------------------------------------------

ObjektRef ListView::Anzeigeliste::Item(std::int32_t index) const {
  // The check comes before the cast to size_t, which would turn -1 into a huge position.
  if (index < 0 || index >= Count())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  return Elemente[static_cast<std::size_t>(index)];
}

std::int32_t ListView::Anzeigeliste::IndexOf(const ObjektRef& element) const {
  // Erst nach Identität, dann nach Gleichheit, wie die Sicht der Elemente.
  for (std::size_t i = 0; i < Elemente.size(); ++i)
    if (Elemente[i] == element)
      return static_cast<std::int32_t>(i);
  // Runs only when no entry is the very same object. With equal but distinct objects at 2 and 5,
  // asking for the one at 5 gives 5; asking for a third equal one gives 2.
  for (std::size_t i = 0; i < Elemente.size(); ++i)
    if (GleicheObjekte(Elemente[i], element))
      return static_cast<std::int32_t>(i);
  return -1;
}

// This and the four methods below refuse, because the list is derived: Gruppiere replaces its
// contents as a whole, and changes belong in Items.
std::int32_t ListView::Anzeigeliste::Add(const ObjektRef&) {
  throw base::NichtUnterstuetztFehler();
}
void ListView::Anzeigeliste::Insert(std::int32_t, const ObjektRef&) {
  throw base::NichtUnterstuetztFehler();
}
void ListView::Anzeigeliste::Remove(const ObjektRef&) {
  throw base::NichtUnterstuetztFehler();
}
void ListView::Anzeigeliste::RemoveAt(std::int32_t) {
  throw base::NichtUnterstuetztFehler();
}
void ListView::Anzeigeliste::Clear() {
  throw base::NichtUnterstuetztFehler();
}

// ---- Einrichtung ---------------------------------------------------------------------------------

const Typ& ListView::KlassenTyp() {
  static const Typ typ("ListView", &ListBox::KlassenTyp(), &ListView::Einrichten);
  return typ;
}

void ListView::Einrichten() {
  ViewProperty = VelmorProperty<>::Register<ListView, ViewBaseRef>(
      "View",
      PropertyMetadata<ViewBaseRef>{
          .Changed = [](VelmorObject& o, const ViewBaseRef& alt,
                        const ViewBaseRef& neu) { static_cast<ListView&>(o).AnsichtGewechselt(alt, neu); },
          // Vor dem Speichern: eine fremde Ansicht ändert nichts.
          .Coerce = [](VelmorObject& o, const ViewBaseRef& w) -> ViewBaseRef {
            if (w) {
              // Null and a view that has no owner or already belongs to this list pass. Throwing
              // here leaves the stored value and both owners untouched, since AnsichtGewechselt
              // has not run yet.
              const Ref<ListView> jetzt = w->Besitzer();
              if (jetzt && jetzt.get() != &o)
                throw base::UngueltigeOperationFehler(ViewBase::kFremd);
            }
            return w;
          }});
  GroupByProperty = VelmorProperty<>::Register<ListView, GruppenfunktionRef>(
      "GroupBy", PropertyMetadata<GruppenfunktionRef>{
                     .Changed = [](VelmorObject& o, const GruppenfunktionRef&, const GruppenfunktionRef&) {
                       // The selection is emptied, because its indices count in the displayed list
                       // and would point at other elements after the regrouping.
                       static_cast<ListView&>(o).Gruppiere(true);
                     }});
  ColumnHeaderClickEvent = EventManager::Register<GridViewColumnHeaderClickEventArgs>(
      "ColumnHeaderClick", RoutingStrategy::Bubble, &KlassenTyp());
  GridViewColumn::KlassenTyp().StelleInitialisiert();
  IconView::KlassenTyp().StelleInitialisiert();
  TileView::KlassenTyp().StelleInitialisiert();
}

const ItemsPanelTemplateRef& ListView::Panelvorlage() {
  // One template for all lists; each call of its function creates a new panel.
  static const ItemsPanelTemplateRef vorlage =
      std::make_shared<ItemsPanelTemplate>([]() -> Ref<ui::Panel> { return Neu<ListViewPanel>(); });
  return vorlage;
}

ListView::ListView() {
  SetValue(ItemsPanelProperty, Panelvorlage(), Vorrang::Theme);
}

const ObjektRef& ListView::OhneSchluessel() {
  // Has to stay a single instance: the object equals only itself, so a second one would not be
  // found in zu_.
  static const ObjektRef kein = Neu<KeinSchluessel>();
  return kein;
}

void ListView::SetGroupBy(Gruppenfunktion f) {
  // An empty function is stored as a null reference, so OnItemsChanged can tell from the pointer
  // alone that nothing is grouped.
  SetGroupBy(f ? std::make_shared<const Gruppenfunktion>(std::move(f)) : GruppenfunktionRef());
}

ListViewPanel* ListView::Panel() const noexcept {
  const Ref<ui::Panel>& host = Host();
  // Another items panel may be set, so callers have to expect null. The type check has to come
  // before the static_cast.
  return host && host->TypVon().IstEin(ListViewPanel::KlassenTyp()) ? static_cast<ListViewPanel*>(host.get())
                                                                    : nullptr;
}

bool ListView::IstZu(const ObjektRef& schluessel) const {
  return zu_.count(schluessel ? schluessel : OhneSchluessel()) > 0;
}

// ---- Vorlage -------------------------------------------------------------------------------------

ControlTemplateRef ListView::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<ListView>(
      [](ListView& c, VorlagenKontext& k) -> Ref<FrameworkElement> { return MitKopf(&c, &k); });
  return vorlage;
}

Ref<FrameworkElement> ListView::MitKopf(ListView* liste, VorlagenKontext* k) {
  if (!liste)
    throw base::ArgumentNullFehler("liste");
  if (!k)
    throw base::ArgumentNullFehler("k");
  auto kopf = k->Teil("PART_Kopf", Neu<GridViewHeaderRowPresenter>());
  auto bereich = k->Teil("PART_ScrollViewer", Neu<ScrollViewer>());
  bereich->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Auto);
  bereich->SetVerticalScrollBarVisibility(ScrollBarVisibility::Auto);
  // The padding of the control becomes the margin of the scroll area only, so the header row is
  // not moved in by it.
  k->Binde(bereich, FrameworkElement::MarginProperty, Control::PaddingProperty);
  bereich->SetContent(ItemsControl::ElementPanel(k));
  return KopfUeberBereich(*k, kopf, bereich);
}

void ListView::OnApplyTemplate() {
  ListBox::OnApplyTemplate();
  // A template without this part leaves kopf_ null; AnsichtGeaendert checks for that.
  kopf_ = GetTemplateChild<GridViewHeaderRowPresenter>("PART_Kopf");
  if (kopf_)
    kopf_->Verbinde(this);
}

// ---- Container -----------------------------------------------------------------------------------

bool ListView::IsItemItsOwnContainerOverride(const ObjektRef& element) {
  // Compares the exact type, not IstEin: an element of a class derived from ListViewItem does not
  // count as its own container, nor does null.
  return element && &element->TypVon() == &ListViewItem::KlassenTyp();
}

Ref<UIElement> ListView::GetContainerForItemOverride() {
  return Neu<ListViewItem>();
}

void ListView::PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) {
  // The base goes first, so that Zeige has the last word on the content and can put the table row
  // in its place.
  ListBox::PrepareContainerForItemOverride(container, element);
  if (container.TypVon().IstEin(ListViewItem::KlassenTyp()))
    static_cast<ListViewItem&>(container).Zeige(View().get(), element);
}

// ---- Ansicht -------------------------------------------------------------------------------------

void ListView::AnsichtGewechselt(const ViewBaseRef& alt, const ViewBaseRef& neu) {
  // The old view is released only if it still belongs to this list, so an owner set elsewhere in
  // the meantime is not wiped out.
  if (alt && alt->Besitzer().get() == this)
    alt->SetBesitzer(nullptr);
  if (neu)
    neu->SetBesitzer(this);
  AnsichtGeaendert();
}

void ListView::AnsichtGeaendert() {
  PruefeZugriff();
  if (kopf_)
    kopf_->Verbinde(this);
  ListViewPanel* panel = Panel();
  if (!panel)
    return;
  // panel is a raw pointer; this reference keeps it alive while Zeige runs on the containers.
  const Ref<ui::Panel> halt = Host();
  ViewBase* ansicht = View().get();
  const auto& aktive = panel->Aktive();
  // aktive is the panel's own vector, not a copy, so its size is read again on each round.
  for (std::size_t i = 0; i < aktive.size(); ++i) {
    const ListViewPanel::Eintrag& e = aktive[i];
    if (e.Container && e.Container->TypVon().IstEin(ListViewItem::KlassenTyp()))
      static_cast<ListViewItem&>(*e.Container).Zeige(ansicht, LiesElement(e.Index));
  }
  // Rows of the new view may have another height, so the measured one must not carry over.
  panel->VergissZeilenhoehe();
}

// ---- Gruppen -------------------------------------------------------------------------------------

void ListView::Gruppiere(bool auswahlLeeren) {
  PruefeZugriff();
  // This reference keeps the function alive through the loop, even if a call to it sets another
  // GroupBy.
  const GruppenfunktionRef f = GroupBy();
  // The second test is needed because the overload taking a GruppenfunktionRef can store a
  // reference to an empty function.
  if (!f || !*f) {
    gruppen_.clear();
    anzeige_.Aktiv = false;
    anzeige_.Elemente.clear();
  } else {
    // Erst alles gebaut, dann übernommen: ein Fehler, der durchläuft, lässt die alten Gruppen stehen.
    ItemCollection& items = Items();
    const std::int32_t n = std::max(0, items.Count());
    std::vector<ObjektRef> elemente;
    elemente.reserve(static_cast<std::size_t>(n));
    eimerVon_.resize(static_cast<std::size_t>(n));
    std::unordered_map<std::string, std::int32_t> eimer;
    // Points at the keys inside eimer. This holds because unordered_map does not move its nodes
    // when it rehashes; a flat container would break it.
    std::vector<const std::string*> schluessel;  // keiner für den Eimer ohne Schlüssel
    std::vector<std::int32_t> anzahl;
    std::int32_t ohne = -1;
    for (std::int32_t i = 0; i < n; ++i) {
      ObjektRef element = items.Item(i);
      std::optional<std::string> k;
      try {
        k = (*f)(element);
      } catch (...) {
        // If Melde returns false, the exception goes on to the caller; only local data and the
        // scratch vector eimerVon_ have been written by then.
        if (!Anwendung::Melde(std::current_exception()))
          throw;
        k.reset();
      }
      std::int32_t b;
      if (!k) {
        // This bucket is created at its first element, so the group without a key takes its place
        // by first appearance like the others.
        if (ohne < 0) {
          ohne = static_cast<std::int32_t>(anzahl.size());
          schluessel.push_back(nullptr);
          anzahl.push_back(0);
        }
        b = ohne;
      } else {
        // The number of buckets so far becomes the number of a new one, so schluessel and anzahl
        // have to grow together. For a known key try_emplace changes nothing and it->second gives
        // the old bucket.
        const auto [it, neu] = eimer.try_emplace(std::move(*k), static_cast<std::int32_t>(anzahl.size()));
        if (neu) {
          schluessel.push_back(&it->first);
          anzahl.push_back(0);
        }
        b = it->second;
      }
      eimerVon_[static_cast<std::size_t>(i)] = b;
      ++anzahl[static_cast<std::size_t>(b)];
      elemente.push_back(std::move(element));
    }
    std::vector<ListViewGruppe> gruppen;
    gruppen.reserve(anzahl.size());
    // stelle holds the next free position of each bucket. Keys B, A, B, none give buckets 0, 1, 0,
    // 2 with counts 2, 1, 1, hence starts 0, 2, 3 and the titles "B (2)", "A (1)" and " (1)".
    std::vector<std::int32_t> stelle(anzahl.size());
    std::int32_t start = 0;
    for (std::size_t b = 0; b < anzahl.size(); ++b) {
      stelle[b] = start;
      const std::string* s = schluessel[b];
      gruppen.push_back(ListViewGruppe{s ? Neu<Zeichenkette>(*s) : nullptr,
                                       (s ? *s : std::string()) + " (" + std::to_string(anzahl[b]) + ")",
                                       start, anzahl[b]});
      start += anzahl[b];
    }
    std::vector<ObjektRef> anzeige(static_cast<std::size_t>(n));
    // Walks the elements in their old order, so the order inside a group is kept. In the example
    // above, items 0, 1, 2, 3 land at 0, 2, 1, 3.
    for (std::size_t i = 0; i < elemente.size(); ++i)
      anzeige[static_cast<std::size_t>(stelle[static_cast<std::size_t>(eimerVon_[i])]++)] =
          std::move(elemente[i]);
    // Only moves from here on, so groups and displayed list change together.
    gruppen_ = std::move(gruppen);
    anzeige_.Elemente = std::move(anzeige);
    anzeige_.Aktiv = true;
  }
  // OnItemsChanged passes false: it leaves the selection to the base and sends the message itself.
  if (auswahlLeeren) {
    Modell().Leere();
    MeldeAnzeigeGeaendert(&GeteilterReset());
  }
}

void ListView::OnItemsChanged(const NotifyCollectionChangedEventArgs& args) {
  if (!GroupBy()) {
    ListBox::OnItemsChanged(args);
    return;
  }
  // Regrouping comes first, so that the base already finds the new displayed list. It gets a reset
  // instead of args, whose indices count in Items: an element added at the end of Items may stand
  // in the middle of the displayed list.
  Gruppiere(false);
  ListBox::OnItemsChanged(GeteilterReset());
  MeldeAnzeigeGeaendert(&GeteilterReset());
}

void ListView::SchalteGruppe(const ObjektRef& schluessel) {
  PruefeZugriff();
  const ObjektRef& k = schluessel ? schluessel : OhneSchluessel();
  // Only the key is switched. The elements of a closed group keep their places in the displayed
  // list, so selection indices stay valid.
  if (const auto it = zu_.find(k); it != zu_.end())
    zu_.erase(it);
  else
    zu_.insert(k);
  // Asks for a new measure, in which the panel reads IstZu again and plans its sections.
  if (ListViewPanel* panel = Panel())
    panel->VergissZeilenhoehe();
}

// ---- Tasten --------------------------------------------------------------------------------------

std::pair<bool, std::int32_t> ListView::Navigationsziel(Key taste, std::int32_t von, std::int32_t anzahl) {
  // From here on only k counts; the unmapped taste must not be compared.
  const Key k = Schreibrichtung::Waagrecht(this, taste);
  ListViewPanel* panel = Panel();
  if (!panel)
    return {false, -1};
  // Rows have no neighbours to the side, so left and right are reported as not handled.
  if (!panel->IstRaster() && (k == Key::Left || k == Key::Right))
    return {false, -1};
  // A negative start, as with no current element, counts as element 0.
  von = std::max(von, 0);
  switch (k) {
    case Key::PageUp:
    case Key::PageDown:
      return {true, panel->Seitenziel(von, k == Key::PageDown)};
    case Key::End:
      // Searches backwards from the last index, so with the last group closed End lands on the
      // last element of an open one. An empty list gives -1.
      return {true, panel->Weiter(anzahl - 1, -1)};
    case Key::Home:
      return {true, panel->Weiter(0, +1)};
    case Key::Left:
    case Key::Up:
    case Key::Right:
    case Key::Down:
      return {true, panel->Nachbar(von, k)};
    default:
      return {false, -1};
  }
}

}  // namespace velmor::ui
