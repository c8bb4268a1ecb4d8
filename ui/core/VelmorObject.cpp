#include "ui/core/VelmorObject.h"

#include "ui/core/Vorabladen.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

namespace velmor::ui {

namespace objekt_detail {

std::int32_t ErmittleThread() noexcept {
  threadNummer = static_cast<std::int32_t>(::syscall(SYS_gettid));
  return threadNummer;
}

// Eine Runde über die Kinder verbringt sonst die meiste Zeit mit Warten auf den Speicher: Objekt,
// Listen und Speicher jedes Kinds liegen je für sich auf dem Heap, und das Lesen des einen zeigt erst
// auf das nächste. Deshalb drei Kinder voraus der Kopf des Objekts, zwei voraus (dessen Zeiger nun
// geladen sind) seine Listen, eins voraus die Speicher. Ein Kind kostet weit mehr als eine Antwort
// des Speichers; weiter voraus verdrängt es nur, was noch gebraucht wird.
void LadeKinderVor(const std::vector<Ref<VelmorObject>>& liste, std::int32_t i,
                   std::int32_t anzahl) noexcept {
  if (ohneVorabladen.load(std::memory_order_relaxed))
    return;
  const std::size_t n = std::min(liste.size(), static_cast<std::size_t>(anzahl));
  const auto kind = [&](std::size_t abstand) -> const VelmorObject* {
    const std::size_t j = static_cast<std::size_t>(i) + abstand;
    return j < n ? liste[j].get() : nullptr;
  };
  // Am Anfang der Runde ist noch kein Kind vorgeholt, und die meisten Elemente einer Vorlage haben
  // ein bis drei Kinder: dann die Köpfe der ersten drei (LadeErbenVor hat sie meist schon angestoßen)
  // und die Listen der ersten zwei, das erste Kind also gleich selbst.
  if (i == 0) {
    for (std::size_t j = 0; j < 3; ++j)
      if (const VelmorObject* k = kind(j))
        VorabZweiZeilen(k);
    if (const VelmorObject* k = kind(0))
      k->LadeVor(1);
    if (const VelmorObject* k = kind(1))
      k->LadeVor(1);
  }
  if (const VelmorObject* k = kind(3))
    VorabZweiZeilen(k);
  if (const VelmorObject* k = kind(2))
    k->LadeVor(1);
  if (const VelmorObject* k = kind(1))
    k->LadeVor(2);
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

void VelmorObject::LadeVor(int stufe) const noexcept {
  if (stufe == 1) {
    // Die Indizes und dahinter die Zeiger auf die Speicher, in einer Zuteilung.
    objekt_detail::Vorab(speicher_.Indizes(), 0);
    for (std::uintptr_t b = 0; b < speicher_.size() * sizeof(Wertspeicher<>*); b += 64)
      objekt_detail::Vorab(speicher_.Speicher(), b);
    return;
  }
  // Die ersten zwei Zeilen tragen Maske, Eigenschaft, Wert und die unteren Fächer.
  for (const Wertspeicher<>* speicher : speicher_) {
    objekt_detail::VorabZweiZeilen(speicher);
  }
}

VelmorObject::~VelmorObject() = default;

VelmorObject::Speicherliste::~Speicherliste() {
  for (Wertspeicher<>* speicher : *this)
    delete speicher;
  ::operator delete(daten_);
}

void VelmorObject::Speicherliste::Wachse() {
  // Der Platz bleibt gerade: die Zeiger hinter den Indizes beginnen auf einer Grenze von acht Bytes.
  const std::size_t platz = std::max<std::size_t>(4, 2 * std::size_t{platz_});
  const std::size_t bytes = platz * (sizeof(std::int32_t) + sizeof(Wertspeicher<>*));
  auto* neu = static_cast<std::byte*>(::operator new(bytes));
  std::copy_n(Indizes(), anzahl_, reinterpret_cast<std::int32_t*>(neu));
  std::copy_n(Speicher(), anzahl_, reinterpret_cast<Wertspeicher<>**>(neu + platz * sizeof(std::int32_t)));
  ::operator delete(daten_);
  daten_ = neu;
  platz_ = static_cast<std::uint32_t>(platz);
}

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
    const auto pos = Suche(speicher_, eigenschaft->GlobalIndex());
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

bool VelmorObject::HaeltVererbbares() const noexcept {
  for (const auto& speicher : speicher_)
    if (speicher->Erbt && speicher->Maske != 0)
      return true;
  return false;
}

bool VelmorObject::HaeltGeerbtes() const noexcept {
  for (const auto& speicher : speicher_)
    if (speicher->Erbt && speicher->Hat(Vorrang::Geerbt))
      return true;
  return false;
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

  // Hält der Elter keinen Wert einer vererbenden Eigenschaft und das Kind keinen geerbten, setzt
  // UebernimmVon nichts und räumt nichts: jede Eigenschaft fände auf beiden Seiten keine Stufe. Ein
  // frisch gebauter Teilbaum hängt so ein, ohne alle vererbenden Eigenschaften nachzuschlagen.
  if (!(eltern && eltern->HaeltVererbbares()) && !HaeltGeerbtes() &&
      !objekt_detail::erbeGanz.load(std::memory_order_relaxed))
    return;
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
