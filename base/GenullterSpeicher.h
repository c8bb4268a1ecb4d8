#pragma once

// Genullter Speicher für grosse Felder, die nur teilweise berührt werden: er kommt genullt vom
// System, gekostet werden also nur die Seiten, die das Programm wirklich anfasst. Ab 2 MB unter
// Linux als eigene Abbildung mit grossen Seiten (ein Seitenfehler je 2 MB statt je 4 KB, und ein
// Suchen über das ganze Feld verfehlt kaum den TLB); darunter und anderswo über calloc.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace velmor::base {

struct GenulltFrei {
  std::size_t abgebildet = 0;  // die Länge der Abbildung; 0 für Speicher aus calloc
  void operator()(void* p) const noexcept;
};

template <class T>
using GenulltesFeld = std::unique_ptr<T[], GenulltFrei>;

namespace genullt_detail {
// Wirft std::bad_alloc, wenn das System den Speicher nicht gibt oder n * groesse überläuft.
void* Hole(std::size_t n, std::size_t groesse, std::size_t& abgebildet);
}  // namespace genullt_detail

// n Elemente, jedes Byte null. Nur für Typen, deren Nullbytes ein gültiger Wert sind.
template <class T>
GenulltesFeld<T> Genullt(std::size_t n) {
  static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>);
  std::size_t abgebildet = 0;
  void* p = genullt_detail::Hole(n, sizeof(T), abgebildet);
  return GenulltesFeld<T>(static_cast<T*>(p), GenulltFrei{abgebildet});
}

}  // namespace velmor::base
