/*
 * Implements the values markup bindings read: a check on which types may be stored, a conversion
 * to text, a keyed object and a list. Writers in both containers check the value and the position
 * first, change their storage next and report last, so a handler reads the new state and a
 * rejected call leaves nothing behind. The object keeps its entries in a vector and finds them
 * through an index that also carries the observers of each key. Readers get references, and a
 * missing key or position yields one shared empty value.
 */
#include "ui/markup/VxamlDaten.h"

#include <charconv>
#include <cmath>

#include "base/Fehler.h"

namespace velmor::ui {

namespace {
// Both indexers return a reference, so the empty value for a miss must outlive the call; a local
// one would dangle.
const std::any kNichts;
}

const VxamlObjektRef* VxamlDatenGrenzen::AlsObjekt(const std::any& wert) noexcept {
  return std::any_cast<VxamlObjektRef>(&wert);
}

const VxamlListeRef* VxamlDatenGrenzen::AlsListe(const std::any& wert) noexcept {
  return std::any_cast<VxamlListeRef>(&wert);
}

// Only the exact stored type counts: a float or a const char* is refused although it could be
// converted. A null container pointer is refused too, so readers may dereference what AlsObjekt
// and AlsListe find in a stored value.
bool VxamlDatenGrenzen::IstErlaubt(const std::any& wert) noexcept {
  if (!wert.has_value())
    return true;
  const auto& t = wert.type();
  if (t == typeid(VxamlObjektRef))
    return *AlsObjekt(wert) != nullptr;
  if (t == typeid(VxamlListeRef))
    return *AlsListe(wert) != nullptr;
  return t == typeid(std::string) || t == typeid(bool) || t == typeid(std::int32_t) ||
         t == typeid(std::int64_t) || t == typeid(double);
}

void VxamlDatenGrenzen::Pruefe(const std::any& wert) {
  if (!IstErlaubt(wert))
    throw base::ArgumentFehler(
        "Der Wert ist in VXAML-Daten nicht erlaubt (nur Text, Wahrheitswert, Zahl, Objekt, Liste oder "
        "nichts).",
        "wert");
}

// When the answer is false, text keeps its old content, so callers must look at the result before
// using it.
bool VxamlDatenGrenzen::AlsText(const std::any& wert, std::string& text) {
  if (!wert.has_value()) {
    text.clear();
    return true;
  }
  if (const auto* s = std::any_cast<std::string>(&wert)) {
    text = *s;
    return true;
  }
  if (const auto* b = std::any_cast<bool>(&wert)) {
    text = *b ? "True" : "False";
    return true;
  }
  // The longest int64 takes 20 characters and the shortest form of a double at most 24, so
  // to_chars can't run out of room and r.ec needs no check. A double of 1.0 becomes "1", 0.1
  // becomes "0.1".
  char puffer[64];
  std::to_chars_result r{};
  if (const auto* i = std::any_cast<std::int32_t>(&wert))
    r = std::to_chars(puffer, puffer + sizeof puffer, *i);
  else if (const auto* l = std::any_cast<std::int64_t>(&wert))
    r = std::to_chars(puffer, puffer + sizeof puffer, *l);
  else if (const auto* d = std::any_cast<double>(&wert)) {
    if (!std::isfinite(*d))
      return false;
    r = std::to_chars(puffer, puffer + sizeof puffer, *d);
  } else
    return false;
  text.assign(puffer, r.ptr);
  return true;
}

const std::any& VxamlObjekt::operator[](std::string_view schluessel) const noexcept {
  const std::any* wert = Finde(schluessel);
  return wert ? *wert : kNichts;
}

void VxamlObjekt::Setze(const std::string& schluessel, std::any wert) {
  VxamlDatenGrenzen::Pruefe(wert);
  auto it = index_.find(std::string_view(schluessel));
  if (it == index_.end())
    it = index_.emplace(schluessel, Platz{}).first;
  // A place without an entry was created just now or earlier by GeaendertBei. The entry and its
  // observer slot are appended together, because SetzeAn uses one position for both vectors.
  if (it->second.Eintrag == kKeiner) {
    it->second.Eintrag = eintraege_.size();
    eintraege_.emplace_back(schluessel, std::move(wert));
    beobachterAn_.push_back(it->second.Beobachter);
  } else {
    eintraege_[it->second.Eintrag].second = std::move(wert);
  }
  Melde(schluessel, it->second.Beobachter);
}

void VxamlObjekt::SetzeAn(std::size_t stelle, std::any wert) {
  VxamlDatenGrenzen::Pruefe(wert);
  if (stelle >= eintraege_.size())
    throw base::ArgumentBereichFehler("Die Stelle liegt ausserhalb der Einträge.", "stelle",
                                      std::to_string(stelle));
  eintraege_[stelle].second = std::move(wert);
  Melde(eintraege_[stelle].first, beobachterAn_[stelle]);
}

// Der Beobachter ist eine Kopie, falls ein Handler das Objekt abbaut; ebenso der Schlüssel, wenn ihn
// ein Handler verdrängen könnte: Einträge wandern nie, doch der Vektor kann wachsen.
void VxamlObjekt::Melde(const std::string& schluessel, std::shared_ptr<base::Ereignis<>> beobachter) {
  if (geaendert_.HatAbonnenten())
    geaendert_.Loese(std::string(schluessel));
  if (beobachter)
    beobachter->Loese();
}

// Works for a key that has no value yet: the observer waits in the index, and Setze links it once
// the entry appears. If the entry exists already, its slot in beobachterAn_ must be filled here,
// or SetzeAn would change the value without waking the observer.
base::Abonnierbar<>& VxamlObjekt::GeaendertBei(const std::string& schluessel) {
  auto it = index_.find(std::string_view(schluessel));
  if (it == index_.end())
    it = index_.emplace(schluessel, Platz{}).first;
  if (!it->second.Beobachter) {
    it->second.Beobachter = std::make_shared<base::Ereignis<>>();
    if (it->second.Eintrag != kKeiner)
      beobachterAn_[it->second.Eintrag] = it->second.Beobachter;
  }
  return *it->second.Beobachter;
}

// A key that is only observed has the entry kKeiner, which is the same number as kKeineStelle. It
// therefore counts as missing here, in Finde and in Enthaelt.
std::size_t VxamlObjekt::Stelle(std::string_view schluessel) const noexcept {
  const auto it = index_.find(schluessel);
  return it == index_.end() ? kKeineStelle : it->second.Eintrag;
}

const std::any* VxamlObjekt::Finde(std::string_view schluessel) const noexcept {
  const std::size_t stelle = Stelle(schluessel);
  return stelle == kKeineStelle ? nullptr : &eintraege_[stelle].second;
}

bool VxamlObjekt::Enthaelt(std::string_view schluessel) const noexcept {
  return Finde(schluessel) != nullptr;
}

std::vector<std::string> VxamlObjekt::Schluessel() const {
  std::vector<std::string> namen;
  namen.reserve(eintraege_.size());
  for (const auto& [name, wert] : eintraege_)
    namen.push_back(name);
  return namen;
}

const std::any& VxamlListe::operator[](std::size_t index) const noexcept {
  return index < werte_.size() ? werte_[index] : kNichts;
}

void VxamlListe::FuegeAn(std::any wert) {
  FuegeEin(werte_.size(), std::move(wert));
}

void VxamlListe::FuegeEin(std::size_t index, std::any wert) {
  VxamlDatenGrenzen::Pruefe(wert);
  // An index equal to the size is valid and appends, which FuegeAn relies on; Setze and Entferne
  // refuse it.
  if (index > werte_.size())
    throw base::ArgumentBereichFehler("Der Index liegt ausserhalb der Liste.", "index",
                                      std::to_string(index));
  werte_.insert(werte_.begin() + static_cast<std::ptrdiff_t>(index), std::move(wert));
  geaendert_.Loese({VxamlListenAenderung::Art::Hinzu, index});
}

void VxamlListe::Setze(std::size_t index, std::any wert) {
  VxamlDatenGrenzen::Pruefe(wert);
  if (index >= werte_.size())
    throw base::ArgumentBereichFehler("Der Index liegt ausserhalb der Liste.", "index",
                                      std::to_string(index));
  werte_[index] = std::move(wert);
  geaendert_.Loese({VxamlListenAenderung::Art::Ersetzt, index});
}

void VxamlListe::Entferne(std::size_t index) {
  if (index >= werte_.size())
    throw base::ArgumentBereichFehler("Der Index liegt ausserhalb der Liste.", "index",
                                      std::to_string(index));
  werte_.erase(werte_.begin() + static_cast<std::ptrdiff_t>(index));
  geaendert_.Loese({VxamlListenAenderung::Art::Entfernt, index});
}

// Reports even when the list was already empty.
void VxamlListe::Leere() {
  werte_.clear();
  geaendert_.Loese({VxamlListenAenderung::Art::Geleert, 0});
}

}  // namespace velmor::ui
