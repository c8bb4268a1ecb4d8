/*
 * Keeps the columns of a grid view tied to their view and tells the owning ListView when something
 * about them changes. A changed column property travels from the column through its view to the
 * list; a changed column collection first updates which columns belong to the view and then takes
 * the same last step. Without a view or a list the notification simply ends.
 */
#include "ui/controls/items/GridView.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "ui/controls/items/ListView.h"
#include "ui/core/ResourceDictionary.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {

template class VelmorProperty<WertfunktionRef>;
template class Wertspeicher<WertfunktionRef>;

namespace {

void FrischeAuf(VelmorObject& o) {
  const Ref<GridView> ansicht = static_cast<GridViewColumn&>(o).Ansicht();
  if (!ansicht)
    return;
  if (Ref<ListView> liste = ansicht->Besitzer())
    liste->AnsichtGeaendert();
}

// Builds metadata whose change callback ignores both values and just refreshes the list, so the
// column properties share one reaction.
template <class T>
PropertyMetadata<T> Auffrischend() {
  return PropertyMetadata<T>{.Changed = [](VelmorObject& o, const T&, const T&) { FrischeAuf(o); }};
}

}  // namespace

// ---- Spalte --------------------------------------------------------------------------------------

const Typ& GridViewColumn::KlassenTyp() {
  static const Typ typ("GridViewColumn", &VelmorObject::KlassenTyp(), &GridViewColumn::Einrichten);
  return typ;
}

void GridViewColumn::Einrichten() {
  HeaderProperty = VelmorProperty<>::Register<GridViewColumn, ObjektRef>("Header", Auffrischend<ObjektRef>());
  auto breite = Auffrischend<double>();
  breite.DefaultValue = 100;
  // Zero is allowed; negative values, NaN and infinity are rejected. There is no upper limit here,
  // GekappteBreite applies it when the width is read.
  breite.Validate = [](const double& w) { return std::isfinite(w) && w >= 0; };
  WidthProperty = VelmorProperty<>::Register<GridViewColumn, double>("Width", breite);
  DisplayMemberBindingProperty = VelmorProperty<>::Register<GridViewColumn, WertfunktionRef>(
      "DisplayMemberBinding", Auffrischend<WertfunktionRef>());
  CellTemplateProperty = VelmorProperty<>::Register<GridViewColumn, DataTemplateRef>(
      "CellTemplate", Auffrischend<DataTemplateRef>());
}

void GridViewColumn::SetHeader(std::string text) {
  SetHeader(Neu<Zeichenkette>(std::move(text)));
}

void GridViewColumn::SetDisplayMemberBinding(Wertfunktion f) {
  // An empty function is stored as a null reference, so a non-null binding can be called without a
  // further check.
  SetDisplayMemberBinding(f ? std::make_shared<const Wertfunktion>(std::move(f)) : WertfunktionRef());
}

double GridViewColumn::GekappteBreite() const {
  return std::min(Width(), kMaxBreite);
}

// ---- Ansicht -------------------------------------------------------------------------------------

const Typ& GridView::KlassenTyp() {
  static const Typ typ("GridView", &ViewBase::KlassenTyp());
  return typ;
}

GridView::GridView() : spalten_(Neu<ObservableCollection>()) {}

// Subscribes here and not in the constructor, because shared_from_this works only once a shared
// pointer owns the view.
void GridView::NachDemBau() {
  GridViewColumn::KlassenTyp().StelleInitialisiert();
  // Schwach: die Sammlung kann die Ansicht überleben.
  Schwach<GridView> selbst = std::static_pointer_cast<GridView>(shared_from_this());
  abo_ = spalten_->CollectionChanged().Abonniere(
      [selbst](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& e) {
        if (Ref<GridView> v = selbst.lock())
          v->SpaltenGeaendert(e);
      });
}

// Returns null for an index out of range, an empty entry or an object that is not a
// GridViewColumn; the collection accepts arbitrary objects, so callers must test the result.
GridViewColumn* GridView::Spalte(std::int32_t index) const noexcept {
  const auto& e = spalten_->Elemente();
  if (index < 0 || static_cast<std::size_t>(index) >= e.size())
    return nullptr;
  const ObjektRef& o = e[static_cast<std::size_t>(index)];
  return o && o->TypVon().IstEin(GridViewColumn::KlassenTyp()) ? static_cast<GridViewColumn*>(o.get())
                                                               : nullptr;
}

double GridView::Gesamtbreite() const {
  double summe = 0;
  for (std::int32_t i = 0; i < Anzahl(); ++i)
    if (const GridViewColumn* s = Spalte(i))
      summe += s->GekappteBreite();
  return summe;
}

// Claims the columns now present, then releases those that dropped out. With A and B owned before
// and B and C present now, C is claimed, B stays and A loses its view.
void GridView::SpaltenGeaendert(const NotifyCollectionChangedEventArgs& e) {
  // Wer nicht mehr in der Sammlung steht, gehört nicht mehr der Ansicht; das deckt auch ein Leeren
  // ab, dessen Meldung die alten Einträge nicht nennt.
  std::vector<Schwach<GridViewColumn>> jetzt;
  for (std::int32_t i = 0; i < Anzahl(); ++i)
    if (GridViewColumn* s = Spalte(i)) {
      s->ansicht_ = std::static_pointer_cast<GridView>(shared_from_this());
      jetzt.push_back(std::static_pointer_cast<GridViewColumn>(s->shared_from_this()));
    }
  for (const auto& w : eigene_) {
    const Ref<GridViewColumn> s = w.lock();
    // A column that has since been claimed by another view must keep that link, so only links
    // still pointing here are cleared.
    if (!s || s->ansicht_.lock().get() != this)
      continue;
    if (std::none_of(jetzt.begin(), jetzt.end(), [&](const auto& j) { return j.lock() == s; }))
      s->ansicht_.reset();
  }
  // Ownership is settled and the list informed before the check below can throw, so the error
  // leaves no stale links behind.
  eigene_ = std::move(jetzt);
  if (Ref<ListView> liste = Besitzer())
    liste->AnsichtGeaendert();
  if (e.OldItems)
    for (const ObjektRef& o : *e.OldItems)
      if (!o || !o->TypVon().IstEin(GridViewColumn::KlassenTyp()))
        throw UmwandlungsFehler("Aus den Spalten einer GridView wurde „" +
                                (o ? o->ToString() : std::string()) +
                                "“ entfernt, das keine GridViewColumn ist.");
}

// ---- Klickargumente ------------------------------------------------------------------------------

GridViewColumnHeaderClickEventArgs::GridViewColumnHeaderClickEventArgs(
    const ::velmor::ui::RoutedEvent<>* routedEvent, Ref<GridViewColumn> spalte)
    : RoutedEventArgs(routedEvent), spalte_(std::move(spalte)) {
  // Tests the member, since the parameter has already been moved from.
  if (!spalte_)
    throw base::ArgumentNullFehler("spalte");
}

}  // namespace velmor::ui
