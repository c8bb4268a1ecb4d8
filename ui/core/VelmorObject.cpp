#include "ui/core/VelmorObject.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace velmor::ui {

namespace objekt_detail {

std::int32_t ErmittleThread() noexcept {
  threadNummer = static_cast<std::int32_t>(::syscall(SYS_gettid));
  return threadNummer;
}

void WirfNull(const char* parameter) {
  throw base::ArgumentNullFehler(parameter);
}

void WirfStufe(int stufe) {
  throw base::ArgumentBereichFehler("Eine Vorrangstufe liegt zwischen 0 und 6.", "stufe",
                                    std::to_string(stufe));
}

}  // namespace objekt_detail

const Typ& VelmorObject::KlassenTyp() {
  static const Typ typ("VelmorObject", nullptr);
  return typ;
}

VelmorObject::VelmorObject() : besitzer_(AktuellerThread()) {}

VelmorObject::~VelmorObject() = default;

void VelmorObject::Fenster::Warte() noexcept {
  std::this_thread::yield();
}

void VelmorObject::WirfFremdzugriff() const {
  throw base::UngueltigeOperationFehler("Dieses Objekt gehört Thread " + std::to_string(besitzer_) +
                                        "; Thread " + std::to_string(AktuellerThread()) +
                                        " darf es nicht ändern.");
}

Schwach<VelmorObject> VelmorObject::SchwachSelbst() {
  auto selbst = weak_from_this();
  if (selbst.expired())
    throw base::UngueltigeOperationFehler(
        "Ein " + TypVon().Name() +
        " ohne Besitzer kann keine Verweise ausgeben; UI-Objekte entstehen mit Neu.");
  return selbst;
}

void VelmorObject::PruefeSetzbar(Vorrang stufe) const {
  const auto n = static_cast<unsigned>(stufe);
  if (n < static_cast<unsigned>(Vorrang::Theme) || n > static_cast<unsigned>(Vorrang::Lokal))
    throw base::ArgumentBereichFehler("Setzbar sind die Stufen Theme bis Lokal; „Geerbt“ verwaltet der Baum.",
                                      "stufe", std::to_string(n));
}

void VelmorObject::PruefeSchreibbar(const VelmorProperty<>& eigenschaft) const {
  if (eigenschaft.IsReadOnly())
    throw base::UngueltigeOperationFehler(eigenschaft.ToString() +
                                          " ist nur lesbar; schreiben kann nur der Besitzer des Schlüssels.");
}

bool VelmorObject::HasLocalValue(const VelmorProperty<>* eigenschaft) const {
  if (!eigenschaft)
    throw base::ArgumentNullFehler("eigenschaft");
  auto lies = [&] {
    const auto pos = Suche(indizes_, eigenschaft->GlobalIndex());
    return pos >= 0 && speicher_[static_cast<std::size_t>(pos)]->Hat(Vorrang::Lokal);
  };
  if (AktuellerThread() == besitzer_)
    return lies();
  Fenster fenster(*this);
  return lies();
}

std::size_t VelmorObject::SpeicherAnzahl() const {
  if (AktuellerThread() == besitzer_)
    return speicher_.size();
  Fenster fenster(*this);
  return speicher_.size();
}

void VelmorObject::ClearValue(const VelmorProperty<>* eigenschaft, Vorrang stufe) {
  if (!eigenschaft)
    throw base::ArgumentNullFehler("eigenschaft");
  PruefeZugriff();
  PruefeSetzbar(stufe);
  PruefeSchreibbar(*eigenschaft);
  eigenschaft->LoescheStufe(*this, stufe, -1);
}

std::unique_ptr<IVerwerfbar> VelmorObject::Abonniere(const VelmorProperty<>* eigenschaft,
                                                     std::function<void()> geaendert) {
  if (!eigenschaft)
    throw base::ArgumentNullFehler("eigenschaft");
  if (!geaendert)
    throw base::ArgumentNullFehler("geaendert");
  return eigenschaft->Abonniere(*this, std::move(geaendert));
}

VelmorObject* VelmorObject::VererbungsKind(std::int32_t index) {
  throw base::ArgumentBereichFehler("index", std::to_string(index));
}

std::int32_t VelmorObject::Hoehe(std::int32_t tiefe) const {
  if (tiefe >= kMaxBaumtiefe)
    return tiefe;
  std::int32_t hoehe = tiefe;
  const std::int32_t anzahl = VererbungsKinderAnzahl();
  for (std::int32_t i = 0; i < anzahl; ++i)
    // Die Kinder fragen, ohne sie zu ändern; VererbungsKind ist nur nicht const deklariert.
    if (const VelmorObject* kind = const_cast<VelmorObject*>(this)->VererbungsKind(i))
      hoehe = std::max(hoehe, kind->Hoehe(tiefe + 1));
  return hoehe;
}

void VelmorObject::SetzeVererbungsEltern(VelmorObject* eltern) {
  PruefeZugriff();
  Schwach<VelmorObject> schwach;
  if (eltern) {
    schwach = eltern->SchwachSelbst();
    std::int32_t kette = 0;
    for (Ref<VelmorObject> p = schwach.lock(); p; p = p->eltern_.lock()) {
      if (p.get() == this)
        throw base::UngueltigeOperationFehler(
            "Ein Objekt kann nicht von sich selbst oder einem seiner Nachkommen erben.");
      // Die Kette ist nie länger als der Baum; mehr zu zählen lohnt nicht.
      if (++kette > kMaxBaumtiefe)
        break;
    }
    if (kette + Hoehe(1) > kMaxBaumtiefe)
      throw base::ArgumentFehler("Der Baum wäre tiefer als " + std::to_string(kMaxBaumtiefe) + " Ebenen.",
                                 "eltern");
  }
  eltern_ = std::move(schwach);
  eltern_roh_ = eltern;

  std::exception_ptr erster;
  for (const VelmorProperty<>* eigenschaft : VelmorProperty<>::VererbendeEigenschaften()) {
    try {
      eigenschaft->UebernimmVon(eltern, *this, 0);
    } catch (...) {
      if (!erster)
        erster = std::current_exception();
    }
  }
  if (erster)
    std::rethrow_exception(erster);
}

}  // namespace velmor::ui
