/*
 * Holds a flat list as one shared, immutable snapshot that is replaced as a whole. Readers index
 * or search the current snapshot, the IList editing calls throw, and Setze swaps the pointer and
 * then raises a reset. Gruppenteil entries compare by value, so a rebuilt marker equals its
 * predecessor.
 */
#include "ui/controls/items/Flachliste.h"

#include <functional>

#include "base/Fehler.h"

namespace velmor::ui {

const Typ& Gruppenteil::KlassenTyp() {
  static const Typ typ("Gruppenteil", &VelmorObject::KlassenTyp());
  return typ;
}

std::string Gruppenteil::ToString() const {
  return "Gruppenteil { Gruppe = " + (gruppe_ ? gruppe_->ToString() : std::string()) +
         ", Kopf = " + (kopf_ ? "True" : "False") + " }";
}

bool Gruppenteil::Equals(const VelmorObject& anderes) const noexcept {
  if (&anderes.TypVon() != &KlassenTyp())
    return false;
  const auto& g = static_cast<const Gruppenteil&>(anderes);
  return g.kopf_ == kopf_ && GleicheObjekte(g.gruppe_, gruppe_);
}

// Uses the same two fields as Equals, so equal markers hash alike. A group hash of 5 gives 11 for
// the header and 10 for the footer.
std::size_t Gruppenteil::GetHashCode() const noexcept {
  return ObjektStreuung{}(gruppe_)*2 + (kopf_ ? 1 : 0);
}

const Typ& Flachliste::KlassenTyp() {
  static const Typ typ("Flachliste", &VelmorObject::KlassenTyp());
  return typ;
}

Flachliste::Flachliste() : inhalt_(std::make_shared<const Objektliste>()) {}

ObjektRef Flachliste::Item(std::int32_t index) const {
  if (index < 0 || index >= Count())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  return (*inhalt_)[static_cast<std::size_t>(index)];
}

// Linear search by equality; of several equal entries the first index wins.
std::int32_t Flachliste::IndexOf(const ObjektRef& element) const {
  const Objektliste& l = *inhalt_;
  for (std::size_t i = 0; i < l.size(); ++i)
    if (GleicheObjekte(l[i], element))
      return static_cast<std::int32_t>(i);
  return -1;
}

std::int32_t Flachliste::Add(const ObjektRef&) {
  throw base::NichtUnterstuetztFehler(kNurLesbar);
}
void Flachliste::Insert(std::int32_t, const ObjektRef&) {
  throw base::NichtUnterstuetztFehler(kNurLesbar);
}
void Flachliste::Remove(const ObjektRef&) {
  throw base::NichtUnterstuetztFehler(kNurLesbar);
}
void Flachliste::RemoveAt(std::int32_t) {
  throw base::NichtUnterstuetztFehler(kNurLesbar);
}
void Flachliste::Clear() {
  throw base::NichtUnterstuetztFehler(kNurLesbar);
}

void Flachliste::Setze(const Objektliste& eintraege) {
  Setze(std::make_shared<const Objektliste>(eintraege));
}

void Flachliste::Setze(Inhalt eintraege) {
  PruefeZugriff();
  // Null becomes an empty list because Count and Item dereference inhalt_ unchecked. The swap
  // precedes the reset, so handlers already read the new content.
  inhalt_ = eintraege ? std::move(eintraege) : std::make_shared<const Objektliste>();
  geaendert_.Loese(*this, NotifyCollectionChangedEventArgs::GeteilterReset());
}

}  // namespace velmor::ui
