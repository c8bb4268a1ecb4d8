#pragma once

// Besitz der UI-Objekte: gezählte Referenzen (Ref) für Besitz, schwache (Schwach) für
// Rückverweise, Zwischenspeicher und Beobachter. Ein Objekt stirbt, sobald die letzte Ref fällt,
// auf dem Thread, der sie fallen lässt. Erzeugt wird nur mit Neu, damit jedes Objekt geteilt
// besessen ist und schwache Verweise auf sich ausgeben kann; Neu stellt vorher sicher, dass die
// statische Einrichtung der Klasse (ihre Eigenschaften) gelaufen ist.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace velmor::ui {

class VelmorObject;
class Typ;

template <class T>
using Ref = std::shared_ptr<T>;

template <class T>
using Schwach = std::weak_ptr<T>;

namespace objekt_detail {
// Der Rest: Platz für die ersten Wertspeicher eines Objekts gleich hinter ihm, in derselben
// Zuteilung wie Objekt und Zählwerk, so gross, wie die Objekte der Klasse im Mittel an Speichern
// hielten (Typ::Speicherrest). Neu teilt ihn mit zu; der Bau des VelmorObject übernimmt ihn über
// dieses Angebot des Threads, wenn er in dem Block liegt, den es beschreibt. Ohne Rest (ohneRest,
// für den Vergleich in Tests) hat jeder Speicher seine eigene Zuteilung.
struct Restangebot {
  std::byte* Anfang = nullptr;      // der Block
  std::byte* Objektende = nullptr;  // Ende von Zählwerk und Objekt
  std::byte* Rest = nullptr;        // Anfang des Rests, auf 16 Bytes ausgerichtet
  std::uint32_t Groesse = 0;        // 0: kein Angebot
};
inline thread_local Restangebot restangebot{};
inline std::atomic<bool> ohneRest{false};
// Beim Abbau eines mit Neu erzeugten Objekts: was seine Speicher brauchten, für den Rest der
// nächsten Objekte der Klasse.
void LerneSpeicherbedarf(const Typ& typ, const VelmorObject& objekt) noexcept;

// Der Zuteiler, mit dem Neu ein Objekt der Klasse O anlegt; hinter Zählwerk und Objekt folgt der
// Rest.
template <class T, class O>
struct Objektzuteiler {
  using value_type = T;
  Objektzuteiler() noexcept = default;
  template <class U>
  Objektzuteiler(const Objektzuteiler<U, O>&) noexcept {}
  template <class U>
  struct rebind {
    using other = Objektzuteiler<U, O>;
  };

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    const std::uint32_t rest = ohneRest.load(std::memory_order_relaxed) ? 0 : O::KlassenTyp().Speicherrest();
    if (rest == 0)
      return static_cast<T*>(::operator new(bytes));
    const std::size_t kopf = (bytes + 15) & ~std::size_t{15};
    auto* block = static_cast<std::byte*>(::operator new(kopf + rest));
    restangebot = {block, block + bytes, block + kopf, rest};
    return reinterpret_cast<T*>(block);
  }
  void deallocate(T* p, std::size_t) noexcept { ::operator delete(static_cast<void*>(p)); }
  template <class U>
  void destroy(U* p) noexcept {
    if constexpr (std::is_same_v<U, O>)
      LerneSpeicherbedarf(O::KlassenTyp(), *p);
    p->~U();
  }
  friend bool operator==(const Objektzuteiler&, const Objektzuteiler&) noexcept { return true; }
};

// Räumt ein Angebot, das kein Bau übernommen hat (etwa weil der Bau vorher scheiterte).
struct Angebotsende {
  Angebotsende() noexcept = default;
  Angebotsende(const Angebotsende&) = delete;
  Angebotsende& operator=(const Angebotsende&) = delete;
  ~Angebotsende() { restangebot.Groesse = 0; }
};
}  // namespace objekt_detail

// Klassen ohne Typbeschreibung (Stile, Themes, Wörterbücher) entstehen ebenso. Wer NachDemBau
// anbietet, bekommt es gerufen, sobald das Objekt geteilt besessen und ganz gebaut ist (ein
// Element wendet dort den Stil seines Themes an).
//
// UI-Objekte (mit Typbeschreibung) entstehen mit ihrem Rest für die ersten Wertspeicher (siehe
// objekt_detail::Restangebot).
template <class T, class... A>
Ref<T> Neu(A&&... argumente) {
  Ref<T> objekt;
  if constexpr (requires { T::KlassenTyp(); }) {
    T::KlassenTyp().StelleInitialisiert();
    objekt_detail::Angebotsende ende;
    objekt = std::allocate_shared<T>(objekt_detail::Objektzuteiler<T, T>{}, std::forward<A>(argumente)...);
  } else {
    objekt = std::make_shared<T>(std::forward<A>(argumente)...);
  }
  if constexpr (requires { objekt->NachDemBau(); })
    objekt->NachDemBau();
  return objekt;
}

}  // namespace velmor::ui
