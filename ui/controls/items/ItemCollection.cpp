/*
 * Offers its elements from one of three stores: the local list, an IList read live, or a copy of
 * any other enumerable source. Local edits and SetzeQuelle end in Melde, which tells the owner
 * first and the subscribers after. A source that reports changes is watched through a
 * Weiterleitung: Rufe passes reports from the owning thread to QuelleGeaendert and answers those
 * from another thread with a posted Neuaufbau. While a source is set, the local list is empty and
 * locked.
 */
#include "ui/controls/items/ItemCollection.h"

#include <string>

#include "ui/controls/items/Fehlerregel.h"
#include "ui/core/Dispatcher.h"

namespace velmor::ui {

namespace {

std::int32_t Groesse(const std::vector<ObjektRef>& liste) noexcept {
  return static_cast<std::int32_t>(liste.size());
}

[[noreturn]] void WirfIndex(std::int32_t index) {
  throw base::ArgumentBereichFehler("Index ausserhalb der Elemente.", "index", std::to_string(index));
}

std::size_t Anzahl(const std::optional<Objektliste>& liste) noexcept {
  return liste ? liste->size() : 0;
}

// Walks the collection by index and keeps it alive. The version is taken at the first MoveNext,
// not at construction, so changes made in between do not count; after that a change makes the next
// step throw as long as elements remain.
class Lauf final : public IEnumerator {
 public:
  explicit Lauf(Ref<ItemCollection> sammlung) : sammlung_(std::move(sammlung)) {}
  bool MoveNext() override {
    if (index_ < 0)
      version_ = sammlung_->Version();
    const std::int32_t naechster = index_ + 1;
    if (naechster >= sammlung_->Count()) {
      aktuell_ = nullptr;
      return false;
    }
    if (sammlung_->Version() != version_)
      throw base::UngueltigeOperationFehler("Die Elemente wurden während der Aufzählung geändert.");
    index_ = naechster;
    aktuell_ = sammlung_->Item(index_);
    return true;
  }
  ObjektRef Current() const override { return aktuell_; }

 private:
  Ref<ItemCollection> sammlung_;
  std::int32_t index_ = -1;
  std::int32_t version_ = 0;
  ObjektRef aktuell_;
};

}  // namespace

const Typ& ItemCollection::KlassenTyp() {
  static const Typ typ("ItemCollection", &VelmorObject::KlassenTyp());
  return typ;
}

ItemCollection::ItemCollection(VelmorObject* besitzer, Rueckruf rueckruf)
    : besitzer_(besitzer), geaendertRueckruf_(std::move(rueckruf)) {}

ItemCollection::~ItemCollection() {
  // The source's event holds the handler, the handler holds the Weiterleitung, and that again
  // holds the source; without Loese this ring would outlive the collection.
  if (weiterleitung_)
    weiterleitung_->Loese();
}

void ItemCollection::LoeseBesitzer() noexcept {
  // For an owner that goes before the collection: later reports still reach the subscribers, but
  // no longer the callback.
  besitzer_ = nullptr;
  geaendertRueckruf_ = nullptr;
}

// ---- Lesen ---------------------------------------------------------------------------------------

std::int32_t ItemCollection::Count() const {
  if (quelleListe_) {
    return NachFehlerregel<std::int32_t>(0, [&] {
      const std::int32_t n = quelleListe_->Count();
      return n < 0 ? 0 : n;
    });
  }
  return Groesse(Lesbar());
}

ObjektRef ItemCollection::Item(std::int32_t index) const {
  if (index < 0 || index >= Count())
    WirfIndex(index);
  if (quelleListe_)
    return NachFehlerregel<ObjektRef>(nullptr, [&] { return quelleListe_->Item(index); });
  return Lesbar()[static_cast<std::size_t>(index)];
}

std::int32_t ItemCollection::IndexOf(const ObjektRef& element) const {
  if (quelleListe_)
    return NachFehlerregel<std::int32_t>(-1, [&] { return quelleListe_->IndexOf(element); });
  const auto& liste = Lesbar();
  for (std::size_t i = 0; i < liste.size(); ++i)
    if (GleicheObjekte(liste[i], element))
      return static_cast<std::int32_t>(i);
  return -1;
}

std::unique_ptr<IEnumerator> ItemCollection::GetEnumerator() {
  return std::make_unique<Lauf>(std::static_pointer_cast<ItemCollection>(shared_from_this()));
}

// ---- Lokale Änderungen ---------------------------------------------------------------------------

void ItemCollection::PruefeLokal() const {
  PruefeZugriff();
  if (quelle_)
    throw base::UngueltigeOperationFehler("ItemsSource ist gesetzt: die Elemente sind nur lesbar.");
}

std::int32_t ItemCollection::Add(const ObjektRef& element) {
  PruefeLokal();
  lokal_.push_back(element);
  const std::int32_t index = Groesse(lokal_) - 1;
  Melde(NotifyCollectionChangedEventArgs::Hinzu({element}, index));
  return index;
}

void ItemCollection::Insert(std::int32_t index, const ObjektRef& element) {
  PruefeLokal();
  // With 3 elements the indexes 0 to 3 are valid, and 3 appends.
  if (index < 0 || index > Groesse(lokal_))
    WirfIndex(index);
  lokal_.insert(lokal_.begin() + index, element);
  Melde(NotifyCollectionChangedEventArgs::Hinzu({element}, index));
}

void ItemCollection::Remove(const ObjektRef& element) {
  PruefeLokal();
  // Only the first match goes; without one nothing changes and nothing is reported.
  for (std::size_t i = 0; i < lokal_.size(); ++i)
    if (GleicheObjekte(lokal_[i], element)) {
      RemoveAt(static_cast<std::int32_t>(i));
      return;
    }
}

void ItemCollection::RemoveAt(std::int32_t index) {
  PruefeLokal();
  if (index < 0 || index >= Groesse(lokal_))
    WirfIndex(index);
  // Taken out before the erase, since the report still has to carry the removed element.
  ObjektRef alt = std::move(lokal_[static_cast<std::size_t>(index)]);
  lokal_.erase(lokal_.begin() + index);
  Melde(NotifyCollectionChangedEventArgs::Weg({std::move(alt)}, index));
}

void ItemCollection::Clear() {
  PruefeLokal();
  if (lokal_.empty())
    return;
  // Die alten Elemente sterben erst nach der Meldung: der Besitzer räumt ihre Container noch.
  std::vector<ObjektRef> alt = std::move(lokal_);
  lokal_.clear();
  Melde(NotifyCollectionChangedEventArgs::GeteilterReset());
}

void ItemCollection::Melde(const NotifyCollectionChangedEventArgs& args) {
  // Counted before anyone is told, so a running enumeration notices the change even if a handler
  // throws.
  ++version_;
  // If the limit were 2, the depths 0, 1 and 2 would be delivered and the fourth nested report
  // dropped.
  if (meldeTiefe_ > kMaxVerschachtelt) {
    // Ein Abonnent ändert die Elemente bei jeder Meldung: hier ist Schluss, sonst liefe der Stapel über.
    ueberlauf_ = true;
    auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(kUnruhig));
    if (!Anwendung::MeldeAusnahme(fehler))
      std::rethrow_exception(fehler);
    return;
  }
  ++meldeTiefe_;
  try {
    if (geaendertRueckruf_) {
      // The copy keeps the callback alive while it runs, should it lead to LoeseBesitzer, which
      // clears the member.
      const Rueckruf rueckruf = geaendertRueckruf_;
      rueckruf(args);
    }
    if (geaendert_.HatAbonnenten())
      geaendert_.Loese(*this, args);
  } catch (...) {
    --meldeTiefe_;
    NachUeberlauf();
    throw;
  }
  --meldeTiefe_;
  NachUeberlauf();
}

// Melde calls this after each delivered report, even one that threw; only the outermost, back at
// depth 0, acts on it.
void ItemCollection::NachUeberlauf() {
  // Die übersprungenen Änderungen holt der Besitzer mit einem Reset nach; die Abonnenten nicht,
  // sonst begänne der Kreis von vorn.
  if (meldeTiefe_ != 0 || !ueberlauf_)
    return;
  ueberlauf_ = false;
  if (geaendertRueckruf_) {
    const Rueckruf rueckruf = geaendertRueckruf_;
    NachFehlerregel([&] { rueckruf(NotifyCollectionChangedEventArgs::GeteilterReset()); });
  }
}

// ---- Quelle --------------------------------------------------------------------------------------

ItemCollection::Abzug ItemCollection::Kopiere(IEnumerable& quelle) {
  Abzug abzug;
  bool laenger = false;
  {
    std::unique_ptr<IEnumerator> lauf;
    NachFehlerregel([&] {
      lauf = quelle.GetEnumerator();
      while (lauf && lauf->MoveNext()) {
        // Tested before the append: exactly kMaxKopie elements pass, and only a further one marks
        // the source as too long. What was read up to here is kept.
        if (Groesse(abzug.liste) >= kMaxKopie) {
          laenger = true;
          break;
        }
        abzug.liste.push_back(lauf->Current());
      }
    });
  }
  if (laenger) {
    auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(
        "Die Quelle hat mehr als " + std::to_string(kMaxKopie) +
        " Elemente; der Rest wird nicht gezeigt (eine IList wird ohne Deckel gelesen)."));
    // An error that nobody takes is not thrown here but handed back, so the caller can install the
    // shortened copy first.
    if (!Anwendung::MeldeAusnahme(fehler))
      abzug.deckel = fehler;
  }
  return abzug;
}

void ItemCollection::SetzeQuelle(const ObjektRef& neu) {
  PruefeZugriff();
  if (neu && !quelle_ && !lokal_.empty())
    throw base::UngueltigeOperationFehler(
        "Items ist nicht leer: vor dem Setzen von ItemsSource zuerst Items leeren.");
  // An IList is read through quelleListe_ on each access; any other source must at least be
  // enumerable and is copied.
  auto* liste = dynamic_cast<IList*>(neu.get());
  auto* folge = dynamic_cast<IEnumerable*>(neu.get());
  if (neu && !folge)
    throw base::ArgumentFehler("ItemsSource muss eine Liste oder eine aufzählbare Folge sein.", "quelle");

  // Die Kopie entsteht vor jeder Änderung: scheitert das Lesen unbehandelt, bleibt die alte Quelle.
  std::unique_ptr<std::vector<ObjektRef>> kopie;
  std::exception_ptr deckel;
  if (neu && !liste) {
    Abzug abzug = Kopiere(*folge);
    kopie = std::make_unique<std::vector<ObjektRef>>(std::move(abzug.liste));
    deckel = abzug.deckel;
  }

  // The old source is cut off first, so it cannot report into the half-changed state.
  if (weiterleitung_)
    weiterleitung_->Loese();
  weiterleitung_ = nullptr;
  // alt keeps the old source alive to the end of the method, past the report below. quelleListe_
  // is a bare pointer and relies on quelle_ holding the new source.
  const ObjektRef alt = std::exchange(quelle_, neu);
  quelleListe_ = liste;
  kopie_ = std::move(kopie);
  lokal_.clear();
  std::shared_ptr<Dispatcher> kontext = Dispatcher::Aktuell();
  if (auto* melder = dynamic_cast<INotifyCollectionChanged*>(neu.get()))
    weiterleitung_ = Weiterleitung::Erzeuge(std::static_pointer_cast<ItemCollection>(shared_from_this()), neu,
                                            *melder, std::move(kontext));
  // Auch wenn die Quelle zu lang war: die Kopie ist ersetzt, also erst melden, dann werfen.
  Melde(NotifyCollectionChangedEventArgs::GeteilterReset());
  if (deckel)
    std::rethrow_exception(deckel);
}

// Decides whether a report carries enough to patch the copy: start indexes that are not negative,
// and the element lists its action needs. Replace needs equal counts, Move exactly one element;
// Reset says nothing about the contents and calls for a new read.
bool ItemCollection::Passt(const NotifyCollectionChangedEventArgs& a) noexcept {
  switch (a.Action) {
    case NotifyCollectionChangedAction::Add:
      return a.NewStartingIndex >= 0 && Anzahl(a.NewItems) > 0;
    case NotifyCollectionChangedAction::Remove:
      return a.OldStartingIndex >= 0 && Anzahl(a.OldItems) > 0;
    case NotifyCollectionChangedAction::Replace:
      return a.NewStartingIndex >= 0 && Anzahl(a.NewItems) > 0 && a.OldItems &&
             a.OldItems->size() == a.NewItems->size();
    case NotifyCollectionChangedAction::Move:
      return a.OldStartingIndex >= 0 && a.NewStartingIndex >= 0 && Anzahl(a.NewItems) == 1;
    case NotifyCollectionChangedAction::Reset:
      return false;
  }
  return false;
}

// Applies a report to the copy in place, which must exist. A false result means the copy is
// untouched and the caller must read the source again, for instance when the indexes do not fit
// the copy.
bool ItemCollection::Uebernimm(const NotifyCollectionChangedEventArgs& a) {
  if (!Passt(a))
    return false;
  auto& k = *kopie_;
  // Kept in 64 bits, so a start index near the 32-bit limit plus a count cannot overflow in the
  // checks below.
  const auto n = static_cast<std::int64_t>(k.size());
  switch (a.Action) {
    case NotifyCollectionChangedAction::Add: {
      const auto neu = static_cast<std::int64_t>(a.NewItems->size());
      if (a.NewStartingIndex > n || n + neu > kMaxKopie)
        return false;
      k.insert(k.begin() + a.NewStartingIndex, a.NewItems->begin(), a.NewItems->end());
      return true;
    }
    case NotifyCollectionChangedAction::Remove: {
      const auto alt = static_cast<std::int64_t>(a.OldItems->size());
      // With 5 elements, removing 2 from index 3 fits, from index 4 it does not.
      if (a.OldStartingIndex + alt > n)
        return false;
      k.erase(k.begin() + a.OldStartingIndex, k.begin() + a.OldStartingIndex + alt);
      return true;
    }
    case NotifyCollectionChangedAction::Replace: {
      const auto neu = static_cast<std::int64_t>(a.NewItems->size());
      if (a.NewStartingIndex + neu > n)
        return false;
      std::copy(a.NewItems->begin(), a.NewItems->end(), k.begin() + a.NewStartingIndex);
      return true;
    }
    case NotifyCollectionChangedAction::Move: {
      if (a.OldStartingIndex >= n || a.NewStartingIndex >= n)
        return false;
      ObjektRef element = std::move(k[static_cast<std::size_t>(a.OldStartingIndex)]);
      // The target index counts after the removal: A B C D with a move from 0 to 2 becomes B C D,
      // then B C A D.
      k.erase(k.begin() + a.OldStartingIndex);
      k.insert(k.begin() + a.NewStartingIndex, std::move(element));
      return true;
    }
    case NotifyCollectionChangedAction::Reset:
      return false;
  }
  return false;
}

void ItemCollection::QuelleGeaendert(const INotifyCollectionChanged& sender,
                                     const NotifyCollectionChangedEventArgs& args) {
  if (&sender != dynamic_cast<const INotifyCollectionChanged*>(quelle_.get()))
    return;
  // Renewed on reports from the owning thread, since a later report from another thread has to be
  // posted through this Dispatcher.
  if (auto kontext = Dispatcher::Aktuell(); kontext && weiterleitung_)
    weiterleitung_->SetzeKontext(std::move(kontext));
  // Die Quelle bekommt nie einen Fehler zurück: alles wird gemeldet, was die Anwendung auch sagt.
  try {
    // Without a copy the source is an IList and the report passes through as it is; a copy must be
    // brought up to date before anyone hears of the change.
    if (kopie_ && !Uebernimm(args)) {
      Abzug abzug = Kopiere(*dynamic_cast<IEnumerable*>(quelle_.get()));
      *kopie_ = std::move(abzug.liste);
      Melde(NotifyCollectionChangedEventArgs::GeteilterReset());
      if (abzug.deckel)
        std::rethrow_exception(abzug.deckel);
      return;
    }
    Melde(args);
  } catch (...) {
    Anwendung::MeldeAusnahme(std::current_exception());
  }
}

void ItemCollection::Neuaufbau(const Weiterleitung* von) {
  // Nur für die Quelle, die noch gilt: eine ersetzte hat eine andere Weiterleitung.
  if (!quelle_ || weiterleitung_.get() != von)
    return;
  std::exception_ptr deckel;
  if (kopie_) {
    Abzug abzug = Kopiere(*dynamic_cast<IEnumerable*>(quelle_.get()));
    *kopie_ = std::move(abzug.liste);
    deckel = abzug.deckel;
  }
  Melde(NotifyCollectionChangedEventArgs::GeteilterReset());
  if (deckel)
    std::rethrow_exception(deckel);
}

// ---- Weiterleitung -------------------------------------------------------------------------------

std::shared_ptr<ItemCollection::Weiterleitung> ItemCollection::Weiterleitung::Erzeuge(
    const Ref<ItemCollection>& sammlung, const ObjektRef& quelle, INotifyCollectionChanged& melder,
    std::shared_ptr<Dispatcher> kontext) {
  auto w = std::make_shared<Weiterleitung>(Schluessel{}, sammlung, quelle, std::move(kontext));
  // Das Abonnement hält die Weiterleitung: sie lebt, solange die Quelle sie rufen kann.
  auto abo = melder.CollectionChanged().Abonniere(
      [w](const INotifyCollectionChanged& sender, const NotifyCollectionChangedEventArgs& args) {
        w->Rufe(sender, args);
      });
  // The lock is needed already here, because the source may be reporting from another thread by
  // now.
  std::lock_guard sperre(w->sperre_);
  w->abo_ = std::move(abo);
  return w;
}

// The thread is noted now so that Rufe can compare it without touching the collection from a
// foreign thread.
ItemCollection::Weiterleitung::Weiterleitung(Schluessel, const Ref<ItemCollection>& sammlung,
                                             const ObjektRef& quelle, std::shared_ptr<Dispatcher> kontext)
    : sammlung_(sammlung), thread_(sammlung->Besitzerthread()), quelle_(quelle), kontext_(kontext) {}

void ItemCollection::Weiterleitung::Loese() {
  base::Abonnement abo;
  ObjektRef quelle;
  {
    std::lock_guard sperre(sperre_);
    // Both members are moved out under the lock and released after it, so the destruction of the
    // source cannot run while the lock is held.
    abo = std::move(abo_);
    quelle = std::move(quelle_);
  }
  // Ausserhalb der Sperre: das Abbestellen baut womöglich den Handler samt dieser Weiterleitung ab.
  abo.Beende();
}

bool ItemCollection::Weiterleitung::Geloest() const {
  std::lock_guard sperre(sperre_);
  return !abo_.IstAktiv();
}

void ItemCollection::Weiterleitung::SetzeKontext(std::shared_ptr<Dispatcher> kontext) {
  std::lock_guard sperre(sperre_);
  kontext_ = kontext;
}

void ItemCollection::Weiterleitung::Rufe(const INotifyCollectionChanged& sender,
                                         const NotifyCollectionChangedEventArgs& args) {
  if (VelmorObject::AktuellerThread() == thread_) {
    // If the collection is gone, the first report on its thread ends the subscription instead.
    if (Ref<ItemCollection> sammlung = sammlung_.lock())
      sammlung->QuelleGeaendert(sender, args);
    else
      Loese();
    return;
  }
  Anwendung::MeldeAusnahme(std::make_exception_ptr(base::UngueltigeOperationFehler(
      "ItemsSource hat auf Thread " + std::to_string(VelmorObject::AktuellerThread()) +
      " gemeldet; die Elemente werden auf dem Thread des Controls neu gelesen.")));
  std::shared_ptr<Dispatcher> kontext;
  {
    std::lock_guard sperre(sperre_);
    if (!abo_.IstAktiv())
      return;
    kontext = kontext_.lock();
  }
  if (!kontext)
    return;
  // Only weak pointers travel with the job: if the collection or this forwarding is gone by then,
  // nothing happens. The event arguments stay behind, since the source may have changed again
  // before the job runs and is read afresh anyway.
  kontext->PostKontext([sammlung = sammlung_, selbst = weak_from_this()] {
    Ref<ItemCollection> s = sammlung.lock();
    auto w = selbst.lock();
    if (s && w)
      s->Neuaufbau(w.get());
  });
}

}  // namespace velmor::ui
