/*
 * Hands out zeroed memory from mmap or calloc and releases it the matching way. The mapped length
 * links the two halves: Hole reports it, GenulltFrei carries it, and 0 means calloc.
 */
#include "base/GenullterSpeicher.h"

#include <cstdlib>
#include <limits>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace velmor::base {

namespace {
constexpr std::size_t kGrosseSeite = std::size_t{2} << 20;
}  // namespace

void GenulltFrei::operator()(void* p) const noexcept {
#if defined(__linux__)
  if (abgebildet) {
    munmap(p, abgebildet);
    return;
  }
#endif
  std::free(p);
}

void* genullt_detail::Hole(std::size_t n, std::size_t groesse, std::size_t& abgebildet) {
  abgebildet = 0;
  // Checked before multiplying, since a wrapped product could map far too little; the test for 0
  // guards the division.
  if (groesse != 0 && n > std::numeric_limits<std::size_t>::max() / groesse)
    throw std::bad_alloc();
  const std::size_t bytes = n * groesse;
#if defined(__linux__)
  if (bytes >= kGrosseSeite) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
      throw std::bad_alloc();
    // Nur ein Wunsch: ohne grosse Seiten bleibt es eine gewöhnliche genullte Abbildung.
    madvise(p, bytes, MADV_HUGEPAGE);
    abgebildet = bytes;
    return p;
  }
#endif
  // Zero counts become 1, so a null result can only mean failure.
  void* p = std::calloc(n == 0 ? 1 : n, groesse == 0 ? 1 : groesse);
  if (!p)
    throw std::bad_alloc();
  return p;
}

}  // namespace velmor::base
