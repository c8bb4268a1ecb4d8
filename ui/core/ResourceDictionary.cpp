/*
 * Stores resources by key number and looks them up in the dictionary's own entries first, then in
 * the merged dictionaries. A write raises a new generation, and MeldeJetzt carries it upwards to
 * the dictionaries that include this one. The same generation counter stamps dictionaries in
 * Enthaelt and FriereEin, so that a walk recognises what it has already visited. Before freezing,
 * changes belong to one thread; FriereEin ends them for the whole reachable tree and builds a
 * lookup table per dictionary. One global lock guards the back references in einbindende_.
 */
#include "ui/core/ResourceDictionary.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <mutex>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

namespace {

std::atomic<std::uint64_t> generation{0};
std::atomic<std::uint64_t> schluesselNummern{0};

// Relaxed order is enough, because walks need just a number that no other walk has.
std::uint64_t NeueGeneration() noexcept {
  return generation.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::atomic<bool> ohneVerzeichnis{false};

// One lock for all dictionaries, and not a recursive one: code holding it must not call anything
// that takes it again.
std::mutex& GlobaleSperre() {
  static std::mutex sperre;
  return sperre;
}

// Das gemeinsame eingefrorene leere Wörterbuch; seine leere Liste ist die eingebundene Liste jedes
// eingefrorenen Wörterbuchs, das nie eine hatte.
ResourceDictionary& LeeresWoerterbuch() {
  static const Ref<ResourceDictionary> leer = [] {
    auto w = std::make_shared<ResourceDictionary>();
    // The list has to be created before freezing. On a frozen dictionary without a list,
    // MergedDictionaries would call LeeresWoerterbuch again from inside this initialiser.
    w->MergedDictionaries();
    w->FriereEin();
    return w;
  }();
  return *leer;
}

}  // namespace

// ---- Schlüssel ----------------------------------------------------------------------------------

RessourcenSchluesselBasis::RessourcenSchluesselBasis(std::string name)
    : name_(std::move(name)), nummer_(schluesselNummern.fetch_add(1, std::memory_order_relaxed) + 1) {
  // Numbers start at 1, which leaves 0 free to mark an empty slot in the lookup table. A rejected
  // name still uses up its number.
  if (woerterbuch_detail::IstLeer(name_))
    throw base::ArgumentFehler("Ein Schlüssel braucht einen Namen.", "name");
}

namespace woerterbuch_detail {

// LiesCodepunkt moves i forward, so the loop has no step of its own. Empty names and names made up
// of whitespace both count as empty.
bool IstLeer(std::string_view name) {
  for (std::size_t i = 0; i < name.size();)
    if (!base::IstLeerraum(base::LiesCodepunkt(name, i)))
      return false;
  return true;
}

void WirfUmwandlung(const RessourcenSchluesselBasis& schluessel, std::string_view ziel) {
  throw UmwandlungsFehler("Die Ressource „" + schluessel.Name() + "“ hat den Typ " +
                          std::string(schluessel.WertName()) + " und lässt sich nicht in " +
                          std::string(ziel) + " umwandeln.");
}

// The caller must pass the address of a Typ; the cast cannot check it.
bool IstObjektVon(const VelmorObject& objekt, const void* typ) {
  return objekt.TypVon().IstEin(*static_cast<const Typ*>(typ));
}

}  // namespace woerterbuch_detail

// ---- Wörterbuch ---------------------------------------------------------------------------------

ResourceDictionary::ResourceDictionary() = default;

ResourceDictionary::ResourceDictionary(std::int32_t besitzer) : besitzer_(besitzer) {}

ResourceDictionary::~ResourceDictionary() {
  // Wer eingebunden bleibt, soll diesen Verweis nicht länger als nötig tragen; tote Verweise räumt
  // sonst erst das nächste HoleEinbindende ab.
  if (eingebunden_)
    for (const auto& w : eingebunden_->liste_)
      if (w && !w->Eingefroren()) {
        std::lock_guard sperre(GlobaleSperre());
        auto& liste = w->einbindende_;
        liste.erase(std::remove_if(liste.begin(), liste.end(), [](const auto& s) { return s.expired(); }),
                    liste.end());
      }
}

void ResourceDictionary::WirfNull() {
  throw base::ArgumentNullFehler("schluessel");
}

void ResourceDictionary::PruefeSchreiben(bool eingefrorenAblehnen) {
  if (eingefrorenAblehnen && Eingefroren())
    throw base::UngueltigeOperationFehler("Das Wörterbuch ist eingefroren und kann nicht geändert werden.");
  const std::int32_t ich = VelmorObject::AktuellerThread();
  std::int32_t besitzer = besitzer_.load(std::memory_order_relaxed);
  // Owner 0 means unclaimed, and the first writing thread claims it. If threads 3 and 7 race and 3
  // wins, the failed exchange loads 3 into besitzer for thread 7, and the comparison below then
  // throws.
  if (besitzer == 0 && besitzer_.compare_exchange_strong(besitzer, ich, std::memory_order_relaxed))
    return;
  if (besitzer != ich)
    throw base::UngueltigeOperationFehler(
        "Ein Wörterbuch darf nur von dem Thread geändert werden, dem es gehört.");
}

void ResourceDictionary::SetzeGeaendert(std::function<void()> rueckruf) {
  geaendert_ = std::move(rueckruf);
}

ResourceDictionary::EingebundeneListe& ResourceDictionary::MergedDictionaries() {
  if (!eingebunden_) {
    // A frozen dictionary gets the shared empty list instead of a new one, so reading does not
    // write to it. Attempts to change that list throw, since its owner is frozen.
    if (Eingefroren() && this != &LeeresWoerterbuch())
      return *LeeresWoerterbuch().eingebunden_;
    eingebunden_ = std::make_unique<EingebundeneListe>(*this);
  }
  return *eingebunden_;
}

// Own entries win over merged ones, and among merged ones the last wins: with A and B merged in
// that order and both holding number 5, B's entry is returned. The walk is depth first, and
// schritte is one budget shared by all levels. Running out of steps or depth looks the same as not
// found.
const ResourceDictionary::Eintrag* ResourceDictionary::Suche(std::uint64_t nummer, std::int32_t tiefe,
                                                             std::int32_t& schritte) const {
  for (const auto& e : eintraege_)
    if (e.Nummer == nummer)
      return &e;
  if (!eingebunden_ || tiefe >= kMaxSuchtiefe)
    return nullptr;
  const auto& liste = eingebunden_->liste_;
  for (std::size_t i = liste.size(); i-- > 0;) {
    if (++schritte > kMaxSchritte)
      return nullptr;
    if (const Eintrag* treffer = liste[i]->Suche(nummer, tiefe + 1, schritte))
      return treffer;
    if (schritte > kMaxSchritte)
      return nullptr;
  }
  return nullptr;
}

ResourceDictionary::Eintrag* ResourceDictionary::Eigener(std::uint64_t nummer) {
  for (auto& e : eintraege_)
    if (e.Nummer == nummer)
      return &e;
  return nullptr;
}

// Checks neither thread nor frozen state, so that has to be settled before the call. A new entry
// keeps the key's address, so the key must outlive it.
void ResourceDictionary::Schreibe(const RessourcenSchluesselBasis& schluessel,
                                  woerterbuch_detail::Wert wert) {
  if (Eintrag* alt = Eigener(schluessel.Nummer()))
    alt->Wert = std::move(wert);
  else
    eintraege_.push_back(Eintrag{schluessel.Nummer(), &schluessel, std::move(wert)});
  MeldeNeu();
}

std::int32_t ResourceDictionary::MeldeNeu() {
  return MeldeJetzt(NeueGeneration());
}

// Visits the including dictionaries level by level and returns how many it reached. Stamping with
// g at queueing time lets each in once: if L and R include this one and T includes both, L queues
// T, R finds it stamped, and the result is 4. A throwing callback does not stop the others; the
// first exception is rethrown at the end.
std::int32_t ResourceDictionary::MeldeJetzt(std::uint64_t g) {
  struct Stufe {
    Ref<ResourceDictionary> Woerterbuch;
    std::int32_t Ebene;
  };
  // Sich selbst hält der Durchlauf nur, wenn es geteilt besessen ist; ein Rückruf darf den letzten
  // Besitzer fallen lassen.
  Ref<ResourceDictionary> selbst = weak_from_this().lock();
  std::deque<Stufe> schlange;
  stempel_.store(g, std::memory_order_relaxed);
  std::exception_ptr erster;
  std::int32_t gemeldet = 0;
  auto besuche = [&](ResourceDictionary& w, std::int32_t ebene) {
    ++gemeldet;
    if (w.geaendert_) {
      try {
        // The callback runs from a copy, since it may replace geaendert_ while it is running.
        auto rueckruf = w.geaendert_;
        rueckruf();
      } catch (...) {
        if (!erster)
          erster = std::current_exception();
      }
    }
    if (ebene >= kMaxMeldeEbenen)
      return;
    for (auto& e : w.HoleEinbindende())
      if (e->stempel_.load(std::memory_order_relaxed) != g) {
        e->stempel_.store(g, std::memory_order_relaxed);
        schlange.push_back({std::move(e), ebene + 1});
      }
  };
  besuche(*this, 0);
  while (!schlange.empty()) {
    Stufe s = std::move(schlange.front());
    schlange.pop_front();
    besuche(*s.Woerterbuch, s.Ebene);
  }
  if (erster)
    std::rethrow_exception(erster);
  return gemeldet;
}

// Returns owning references and drops expired ones on the way. The lock is released on return, so
// MeldeJetzt can run callbacks that themselves change dictionaries.
std::vector<Ref<ResourceDictionary>> ResourceDictionary::HoleEinbindende() {
  std::vector<Ref<ResourceDictionary>> lebende;
  std::lock_guard sperre(GlobaleSperre());
  auto ende =
      std::remove_if(einbindende_.begin(), einbindende_.end(), [&](const Schwach<ResourceDictionary>& s) {
        auto w = s.lock();
        if (!w)
          return true;
        lebende.push_back(std::move(w));
        return false;
      });
  einbindende_.erase(ende, einbindende_.end());
  return lebende;
}

void ResourceDictionary::TrageEin(ResourceDictionary& einbindendes) {
  // A frozen dictionary does not change any more, so nobody needs to hear from it. This also lets
  // threads other than its owner include it.
  if (Eingefroren())
    return;
  PruefeSchreiben(false);
  // If the including dictionary is not held by a Ref, this is an empty reference: it gets cleared
  // away and no change is reported there.
  auto schwach = einbindendes.weak_from_this();
  std::lock_guard sperre(GlobaleSperre());
  einbindende_.push_back(std::move(schwach));
}

// Removes one match per call, because a dictionary included twice is also entered twice. Going
// backwards keeps the remaining indices valid after an erase.
void ResourceDictionary::TrageAus(ResourceDictionary& einbindendes) {
  std::lock_guard sperre(GlobaleSperre());
  for (std::size_t i = einbindende_.size(); i-- > 0;) {
    auto w = einbindende_[i].lock();
    if (!w) {
      einbindende_.erase(einbindende_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (w.get() == &einbindendes) {
      einbindende_.erase(einbindende_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

// True means "do not include": the target was found, or the depth or step limit was reached before
// that could be ruled out. If A includes B and A is to go into B, the walk from A meets B and the
// inclusion is refused. A branch already stamped with g has been examined and yields false.
bool ResourceDictionary::Enthaelt(const ResourceDictionary& ziel, std::uint64_t g, std::int32_t tiefe,
                                  std::int32_t& schritte) {
  if (this == &ziel)
    return true;
  if (!eingebunden_ || eingebunden_->liste_.empty() || stempel_.load(std::memory_order_relaxed) == g)
    return false;
  stempel_.store(g, std::memory_order_relaxed);
  if (tiefe > kMaxSuchtiefe - 1)
    return true;
  for (const auto& w : eingebunden_->liste_) {
    if (++schritte > kMaxSchritte)
      return true;
    if (w->Enthaelt(ziel, g, tiefe + 1, schritte))
      return true;
  }
  return false;
}

// The flag is just stored; BaueVerzeichnis builds its table regardless.
void ResourceDictionary::SetzeOhneVerzeichnis(bool an) noexcept {
  ohneVerzeichnis.store(an, std::memory_order_relaxed);
}

bool ResourceDictionary::OhneVerzeichnis() noexcept {
  return ohneVerzeichnis.load(std::memory_order_relaxed);
}

void ResourceDictionary::BaueVerzeichnis() {
  // Jede Nummer, die Suche finden kann, steht in einem der erreichbaren Wörterbücher (hier ohne Grenze
  // gesammelt); für jede fragt das Verzeichnis Suche selbst, mit ihren Grenzen der Tiefe und Schritte.
  std::vector<std::uint64_t> nummern;
  // Visited dictionaries are kept in a local list, not stamped, so already frozen and perhaps
  // shared ones are not written to.
  std::vector<const ResourceDictionary*> gesehen;
  std::vector<const ResourceDictionary*> stapel{this};
  while (!stapel.empty()) {
    const ResourceDictionary* w = stapel.back();
    stapel.pop_back();
    if (std::find(gesehen.begin(), gesehen.end(), w) != gesehen.end())
      continue;
    gesehen.push_back(w);
    for (const auto& e : w->eintraege_)
      nummern.push_back(e.Nummer);
    if (w->eingebunden_)
      for (const auto& m : w->eingebunden_->liste_)
        stapel.push_back(m.get());
  }
  std::sort(nummern.begin(), nummern.end());
  nummern.erase(std::unique(nummern.begin(), nummern.end()), nummern.end());
  auto v = std::make_unique<Verzeichnis>();
  // The size is a power of two, so the mask can replace a modulo, and at least twice the count, so
  // probing always meets an empty slot. Numbers 1, 9 and 12 give size 8: 1 takes slot 1, 9 also
  // maps to 1 and moves to 2, 12 takes 4.
  std::size_t groesse = 4;
  while (groesse < 2 * nummern.size())
    groesse *= 2;
  v->Faecher.resize(groesse);
  v->Maske = groesse - 1;
  for (const std::uint64_t n : nummern) {
    std::int32_t schritte = 1;
    // A number that Suche cannot reach within its limits gets no slot, so the table misses it just
    // as Suche does.
    if (const Eintrag* treffer = Suche(n, 0, schritte)) {
      std::uint64_t i = n & v->Maske;
      while (v->Faecher[i].Nummer != 0)
        i = (i + 1) & v->Maske;
      v->Faecher[i] = Verzeichnis::Fach{n, treffer};
    }
  }
  // Release order publishes the pointer after the table is filled, so a reader that loads it with
  // acquire sees complete slots.
  verzeichnisBesitz_ = std::move(v);
  verzeichnis_.store(verzeichnisBesitz_.get(), std::memory_order_release);
}

// Returns how many dictionaries this call froze: 2 for a root with one open and one frozen child,
// 0 when repeated. An already frozen root skips the thread check.
std::int32_t ResourceDictionary::FriereEin() {
  if (!Eingefroren())
    PruefeSchreiben(false);
  const std::uint64_t g = NeueGeneration();
  std::int32_t anzahl = 0;
  std::vector<ResourceDictionary*> neu;
  std::vector<ResourceDictionary*> stapel{this};
  while (!stapel.empty()) {
    ResourceDictionary* w = stapel.back();
    stapel.pop_back();
    // Schon Eingefrorenes ist samt allem Eingebundenen fertig: es wird weder gezählt noch
    // gestempelt, so schreibt das Einfrieren nie in geteilte Wörterbücher.
    if (w->Eingefroren() || w->stempel_.load(std::memory_order_relaxed) == g)
      continue;
    w->stempel_.store(g, std::memory_order_relaxed);
    if (w->eingebunden_)
      for (const auto& m : w->eingebunden_->liste_)
        stapel.push_back(m.get());
    {
      // Eingefroren merkt sich niemand mehr seine Einbindenden.
      std::lock_guard sperre(GlobaleSperre());
      w->einbindende_.clear();
    }
    w->eingefroren_.store(true, std::memory_order_release);
    neu.push_back(w);
    ++anzahl;
  }
  // Erst jetzt ist alles Erreichbare eingefroren.
  for (ResourceDictionary* w : neu)
    w->BaueVerzeichnis();
  return anzahl;
}

// ---- Eingebundene Liste -------------------------------------------------------------------------

const Ref<ResourceDictionary>& ResourceDictionary::EingebundeneListe::operator[](std::size_t index) const {
  if (index >= liste_.size())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  return liste_[index];
}

// Runs before the list is touched, so a refused dictionary leaves it as it was. Including a
// dictionary in itself fails here too, since Enthaelt compares the start first.
void ResourceDictionary::EingebundeneListe::Pruefe(const Ref<ResourceDictionary>& w) {
  if (!w)
    throw base::ArgumentNullFehler("item");
  besitzer_.PruefeSchreiben(true);
  std::int32_t schritte = 0;
  if (w->Enthaelt(besitzer_, NeueGeneration(), 0, schritte))
    throw base::UngueltigeOperationFehler(
        "Das Wörterbuch enthält das einbindende schon (Kreis) oder ist zu tief verschachtelt.");
  if (liste_.size() >= kMaxEingebunden)
    throw base::UngueltigeOperationFehler("Ein Wörterbuch bindet höchstens " +
                                          std::to_string(kMaxEingebunden) + " weitere ein.");
}

// Appending gives the new dictionary precedence over those merged earlier, as Suche starts from
// the end.
void ResourceDictionary::EingebundeneListe::Add(const Ref<ResourceDictionary>& w) {
  Insert(liste_.size(), w);
}

void ResourceDictionary::EingebundeneListe::Insert(std::size_t index, const Ref<ResourceDictionary>& w) {
  Pruefe(w);
  if (index > liste_.size())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  // TrageEin comes first because it throws if w belongs to another thread, and the list is then
  // still unchanged. A callback's exception from MeldeNeu, by contrast, reaches the caller with
  // the inclusion already in effect.
  w->TrageEin(besitzer_);
  liste_.insert(liste_.begin() + static_cast<std::ptrdiff_t>(index), w);
  besitzer_.MeldeNeu();
}

bool ResourceDictionary::EingebundeneListe::Remove(const Ref<ResourceDictionary>& w) {
  besitzer_.PruefeSchreiben(true);
  // Compares by identity and takes the first match from the front; null is simply not found.
  const auto pos = std::find(liste_.begin(), liste_.end(), w);
  if (pos == liste_.end())
    return false;
  RemoveAt(static_cast<std::size_t>(pos - liste_.begin()));
  return true;
}

void ResourceDictionary::EingebundeneListe::RemoveAt(std::size_t index) {
  besitzer_.PruefeSchreiben(true);
  if (index >= liste_.size())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  // The copy keeps the dictionary alive past the erase, until the change has been reported.
  Ref<ResourceDictionary> w = liste_[index];
  w->TrageAus(besitzer_);
  liste_.erase(liste_.begin() + static_cast<std::ptrdiff_t>(index));
  besitzer_.MeldeNeu();
}

void ResourceDictionary::EingebundeneListe::Clear() {
  besitzer_.PruefeSchreiben(true);
  // An empty list reports nothing; otherwise one report covers all removals.
  if (liste_.empty())
    return;
  for (const auto& w : liste_)
    w->TrageAus(besitzer_);
  liste_.clear();
  besitzer_.MeldeNeu();
}

}  // namespace velmor::ui
