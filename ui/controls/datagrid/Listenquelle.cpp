/*
 * Adapts a list to the row source that the grid reads and turns the list's change events into row
 * changes. Erzeuge ties the two together; from then on an event runs through Weiterleitung::Rufe
 * and ListeGeaendert to MeldeAenderung. Reads go straight to the list, and an exception it throws
 * there goes to MeldeSicher instead of to the reader.
 */
#include "ui/controls/datagrid/Listenquelle.h"

#include <algorithm>

#include "base/Fehler.h"
#include "ui/controls/items/ItemCollection.h"

namespace velmor::ui {

Listenquelle::Weiterleitung::Weiterleitung(std::weak_ptr<Listenquelle> quelle, std::shared_ptr<IList> liste)
    : quelle_(std::move(quelle)), liste_(std::move(liste)) {}

void Listenquelle::Weiterleitung::Rufe(const NotifyCollectionChangedEventArgs& args) {
  if (geloest_.load(std::memory_order_acquire))
    return;
  if (auto quelle = quelle_.lock()) {
    quelle->ListeGeaendert(args);
    return;
  }
  Loese();
}

// The list's event holds the handler, the handler holds this object, and this object holds the
// list: a ring that lasts until it is cut here. The exchange lets one caller through, so two
// threads never move liste_ at once.
void Listenquelle::Weiterleitung::Loese() noexcept {
  if (geloest_.exchange(true, std::memory_order_acq_rel))
    return;
  // Erst der Verweis auf die Liste, dann der Handler; die Liste stirbt erst danach.
  std::shared_ptr<IList> liste = std::move(liste_);
  abo_.Beende();
}

std::shared_ptr<Listenquelle> Listenquelle::Erzeuge(std::shared_ptr<IList> liste) {
  if (!liste)
    throw base::ArgumentNullFehler("liste");
  auto quelle = std::make_shared<Listenquelle>(Schluessel{}, liste);
  if (auto* meldend = dynamic_cast<INotifyCollectionChanged*>(liste.get())) {
    auto w = std::make_shared<Weiterleitung>(quelle, liste);
    w->abo_ = meldend->CollectionChanged().Abonniere(
        [w](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& args) {
          w->Rufe(args);
        });
    quelle->weiterleitung_ = std::move(w);
  }
  return quelle;
}

Listenquelle::Listenquelle(Schluessel, std::shared_ptr<IList> liste) : liste_(std::move(liste)) {}

Listenquelle::~Listenquelle() {
  if (weiterleitung_)
    weiterleitung_->Loese();
}

std::int32_t Listenquelle::Anzahl() {
  try {
    // A negative count becomes 0. If Count throws, the last good count stands, or 0 before the
    // first one.
    letzteAnzahl_ = std::max(liste_->Count(), 0);
  } catch (...) {
    MeldeSicher(std::current_exception());
  }
  return letzteAnzahl_;
}

Zeilenzustand Listenquelle::Zustand(std::int32_t index, ObjektRef& element) {
  element.reset();
  if (index < 0 || index >= Anzahl())
    return Zeilenzustand::Keine;
  try {
    element = liste_->Item(index);
    return Zeilenzustand::Vorhanden;
  } catch (...) {
    element.reset();
    MeldeSicher(std::current_exception());
    return Zeilenzustand::Fehler;
  }
}

void Listenquelle::Trenne() {
  if (auto w = std::move(weiterleitung_))
    w->Loese();
}

void Listenquelle::Neugelesen() {
  // With a forwarder in place the list reports its changes itself, and Neu would come twice. After
  // Trenne the pointer is null, so this call reports again.
  if (!weiterleitung_)
    MeldeAenderung({ZeilenAenderungsArt::Neu, 0, 0});
}

void Listenquelle::ListeGeaendert(const NotifyCollectionChangedEventArgs& args) {
  if (!ItemCollection::Passt(args)) {
    MeldeAenderung({ZeilenAenderungsArt::Neu, 0, 0});
    return;
  }
  switch (args.Action) {
    case NotifyCollectionChangedAction::Add:
      MeldeAenderung({ZeilenAenderungsArt::Eingefuegt, args.NewStartingIndex,
                      static_cast<std::int32_t>(args.NewItems->size())});
      break;
    case NotifyCollectionChangedAction::Remove:
      MeldeAenderung({ZeilenAenderungsArt::Entfernt, args.OldStartingIndex,
                      static_cast<std::int32_t>(args.OldItems->size())});
      break;
    case NotifyCollectionChangedAction::Replace:
      MeldeAenderung({ZeilenAenderungsArt::Ersetzt, args.NewStartingIndex,
                      static_cast<std::int32_t>(args.NewItems->size())});
      break;
    case NotifyCollectionChangedAction::Move:
      // The second index counts in the list from which the row is already gone: old 0 and new 2
      // turn A B C into B C, then into B C A.
      MeldeAenderung({ZeilenAenderungsArt::Entfernt, args.OldStartingIndex, 1});
      MeldeAenderung({ZeilenAenderungsArt::Eingefuegt, args.NewStartingIndex, 1});
      break;
    case NotifyCollectionChangedAction::Reset:
      MeldeAenderung({ZeilenAenderungsArt::Neu, 0, 0});
      break;
  }
}

}  // namespace velmor::ui
