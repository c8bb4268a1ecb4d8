/*
 * Keeps the process-wide registry behind the property factories and answers queries over it.
 * Eintragen, the single writer here, takes ownership, rejects duplicates and hands out the index
 * under one mutex. Fuer reads under that same mutex, while VererbendeEigenschaften reads without
 * it from an immutable list that each inheriting registration replaces with an extended copy.
 */
#include "ui/core/VelmorProperty.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/Fehler.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

namespace {

using Vererbende = std::vector<const VelmorProperty<>*>;

struct Registrierung {
  std::mutex sperre;
  std::map<std::pair<const Typ*, std::string>, VelmorProperty<>*, std::less<>> namen;
  std::vector<std::unique_ptr<VelmorProperty<>>> alle;
  std::int32_t zaehler = 0;
  // Leser laden ohne Sperre; jeder abgelöste Stand bleibt bis zum Prozessende im Archiv.
  std::atomic<const Vererbende*> vererbende{nullptr};
  std::vector<std::unique_ptr<const Vererbende>> archiv;
};

Registrierung& Reg() noexcept {
  static Registrierung registrierung;
  return registrierung;
}

// An empty name also yields true, because all_of holds on an empty range; " \t" is blank, " a" is
// not.
bool IstLeer(std::string_view name) noexcept {
  return std::all_of(name.begin(), name.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  });
}

}  // namespace

// A null Ref matches whatever the class, while an empty any or another stored type gives false.
bool wertart_detail::IstObjektDerKlasse(const std::any& wert, const Typ& klasse) noexcept {
  const auto* objekt = std::any_cast<Ref<VelmorObject>>(&wert);
  return objekt && (!*objekt || (*objekt)->TypVon().IstEin(klasse));
}

VelmorProperty<>::VelmorProperty(std::string name, const Typ& besitzer, bool erbt, bool angehaengt,
                                 bool nurLesbar)
    : name_(std::move(name)),
      besitzer_(&besitzer),
      erbt_(erbt),
      angehaengt_(angehaengt),
      nurLesbar_(nurLesbar) {
  // Tests the member, since the parameter has already been moved from.
  if (IstLeer(name_))
    throw base::ArgumentFehler("Eine Eigenschaft braucht einen Namen, der nicht leer ist.", "name");
}

std::string VelmorProperty<>::ToString() const {
  return besitzer_->Name() + "." + name_;
}

std::mutex& VelmorProperty<>::Sperre() noexcept {
  return Reg().sperre;
}

void VelmorProperty<>::Eintragen(std::unique_ptr<VelmorProperty<>> eigenschaft) {
  auto& reg = Reg();
  std::lock_guard sperre(reg.sperre);
  auto schluessel = std::make_pair(eigenschaft->besitzer_, eigenschaft->name_);
  // The key pairs owner and name, so two types may each register the same name.
  if (reg.namen.count(schluessel))
    throw base::ArgumentFehler("Die Eigenschaft „" + eigenschaft->name_ + "“ ist für " +
                                   eigenschaft->besitzer_->Name() + " bereits registriert.",
                               "name");
  // Erst alles anlegen, was scheitern kann; dann den Index vergeben, damit ein Fehler keinen verbraucht.
  reg.alle.reserve(reg.alle.size() + 1);
  std::unique_ptr<const Vererbende> neueVererbende;
  if (eigenschaft->erbt_) {
    // Relaxed is enough here: the mutex held already orders this load after earlier stores.
    const auto* alt = reg.vererbende.load(std::memory_order_relaxed);
    auto liste = alt ? std::make_unique<Vererbende>(*alt) : std::make_unique<Vererbende>();
    liste->push_back(eigenschaft.get());
    neueVererbende = std::move(liste);
    // Reserved now so that the push_back after publication cannot throw and destroy a list readers
    // already hold.
    reg.archiv.reserve(reg.archiv.size() + 1);
  }
  auto* roh = eigenschaft.get();
  reg.namen.emplace(std::move(schluessel), roh);
  // Set before the release store below, so a reader that finds the property through the list never
  // sees index -1.
  roh->index_ = reg.zaehler++;
  reg.alle.push_back(std::move(eigenschaft));
  if (neueVererbende) {
    reg.vererbende.store(neueVererbende.get(), std::memory_order_release);
    reg.archiv.push_back(std::move(neueVererbende));
  }
}

std::vector<const VelmorProperty<>*> VelmorProperty<>::Fuer(const Typ& typ) {
  // Must precede the lock: class set-up such as Visual::Einrichten registers properties, and
  // Eintragen would block on the same non-recursive mutex.
  typ.StelleInitialisiert();
  auto& reg = Reg();
  std::vector<const VelmorProperty<>*> ergebnis;
  {
    std::lock_guard sperre(reg.sperre);
    for (const auto& e : reg.alle)
      if (!e->angehaengt_ && typ.IstEin(*e->besitzer_))
        ergebnis.push_back(e.get());
  }
  // reg.alle liegt schon in Registrierungsreihenfolge; sortiert wird, damit das nicht vom Lager abhängt.
  std::sort(ergebnis.begin(), ergebnis.end(), [](auto* a, auto* b) { return a->index_ < b->index_; });
  return ergebnis;
}

std::span<const VelmorProperty<>* const> VelmorProperty<>::VererbendeEigenschaften() noexcept {
  // Acquire pairs with the release store in Eintragen, making the list contents visible; null
  // means nothing inheriting is registered yet.
  const auto* liste = Reg().vererbende.load(std::memory_order_acquire);
  return liste ? std::span<const VelmorProperty<>* const>(*liste)
               : std::span<const VelmorProperty<>* const>();
}

}  // namespace velmor::ui
