#pragma once

// Ein eigener Speicherbereich für Objekte, die einzeln mitten in einem grossen Baum entstehen und
// dessen Zellen sonst auseinanderschieben: ein Abzeichen und sein Eintrag. Eine Klasse mit
// `static constexpr bool kEigenerBereich = true` legt Neu hierher (Ref.h); der Durchgang über die
// Zellen liest dann dichter (gemessen in bench/abzeichen_bench.cpp). Am Verhalten ändert das
// nichts, nur die Adressen.
//
// Der Bereich nimmt Blöcke zu 256 KiB und gibt sie nie zurück; darin Stücke in Stufen zu 64 Bytes
// (bis 4 KiB, grössere und stärker ausgerichtete kommen vom gewöhnlichen new), jede Stufe mit ihrer
// Liste freier Stücke. Ein Objekt stirbt auf dem Thread, der die letzte Ref fallen lässt: Nehmen
// und Geben gehen unter einer Sperre. Der Bereich selbst stirbt nie, damit auch Objekte, die erst
// beim Beenden fallen, ihn noch finden.

#include <cstddef>
#include <new>

namespace velmor::ui {

class Objektbereich {
 public:
  static constexpr std::size_t kStufe = 64;
  static constexpr std::size_t kGroesstes = 4096;
  static constexpr std::size_t kBlock = 256 * 1024;

  Objektbereich() = delete;

  // bytes höchstens kGroesstes; wirft std::bad_alloc.
  static void* Nimm(std::size_t bytes);
  // Mit derselben Zahl wie beim Nehmen.
  static void Gib(void* stueck, std::size_t bytes) noexcept;
  // Ob die Adresse in einem Block des Bereichs liegt; für Tests.
  static bool Enthaelt(const void* adresse) noexcept;

  // Schaltet den Bereich für neue Objekte ab (Neu legt sie wie jedes andere an); schon angelegte
  // geben ihren Speicher weiter hierher zurück. Für Vergleichstests und Benchmarks.
  static void SetzeAus(bool aus) noexcept;
  static bool An() noexcept;
};

// Der Zuteiler, den Neu an allocate_shared gibt: Objekt und Zählblock in einem Stück des Bereichs.
template <class T>
struct BereichsZuteiler {
  using value_type = T;

  BereichsZuteiler() noexcept = default;
  template <class U>
  BereichsZuteiler(const BereichsZuteiler<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (!Passt(n))
      return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{alignof(T)}));
    return static_cast<T*>(Objektbereich::Nimm(sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (!Passt(n))
      ::operator delete (p, std::align_val_t{alignof(T)});
    else
      Objektbereich::Gib(p, sizeof(T));
  }
  // Ein einzelnes Stück, das eine Stufe fasst und mit 64 Bytes ausgerichtet genug ist.
  static constexpr bool Passt(std::size_t n) noexcept {
    return n == 1 && alignof(T) <= Objektbereich::kStufe && sizeof(T) <= Objektbereich::kGroesstes;
  }

  template <class U>
  bool operator==(const BereichsZuteiler<U>&) const noexcept {
    return true;
  }
};

}  // namespace velmor::ui
