/*
 * Hands out pieces from one process-wide store, first from the free list of the matching size
 * step, otherwise by moving a pointer through the newest block. Gib pushes a piece onto the list
 * from which Nimm later pops it, so a piece keeps its size step for good. Neither asks the switch
 * behind An; that is left to the caller.
 */
#include "ui/core/Objektbereich.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace velmor::ui {

namespace {

struct Frei {
  Frei* naechstes;
};

struct Bereich {
  std::mutex sperre;
  std::array<Frei*, Objektbereich::kGroesstes / Objektbereich::kStufe> frei{};
  std::vector<std::byte*> bloecke;
  std::byte* oben = nullptr;  // das nächste unberührte Stück im jüngsten Block
  std::byte* ende = nullptr;
};

Bereich& DerBereich() {
  // Stirbt nie: Objekte, die beim Beenden fallen, geben noch hierher zurück.
  static Bereich* bereich = new Bereich;
  return *bereich;
}

std::atomic<bool> aus{false};

// Rounds up to a zero-based step: 64 bytes give 0, 65 give 1, 4096 give 63. Zero would wrap
// around, so Nimm rejects it first.
constexpr std::size_t StufeVon(std::size_t bytes) noexcept {
  return (bytes + Objektbereich::kStufe - 1) / Objektbereich::kStufe - 1;
}

}  // namespace

void* Objektbereich::Nimm(std::size_t bytes) {
  if (bytes == 0 || bytes > kGroesstes)
    throw std::bad_alloc();
  const std::size_t stufe = StufeVon(bytes);
  Bereich& b = DerBereich();
  std::lock_guard halt(b.sperre);
  if (Frei* f = b.frei[stufe]) {
    b.frei[stufe] = f->naechstes;
    return f;
  }
  const std::size_t groesse = (stufe + 1) * kStufe;
  // Both pointers start as null, so the first call also lands here.
  if (static_cast<std::size_t>(b.ende - b.oben) < groesse) {
    // Der Rest des alten Blocks bleibt ungenutzt; er ist kleiner als ein Stück der grössten Stufe.
    b.bloecke.reserve(b.bloecke.size() + 1);
    // Room in the list is reserved beforehand, so push_back cannot throw and lose the new block.
    auto* block = static_cast<std::byte*>(::operator new (kBlock, std::align_val_t{kStufe}));
    b.bloecke.push_back(block);
    b.oben = block;
    b.ende = block + kBlock;
  }
  void* stueck = b.oben;
  b.oben += groesse;
  return stueck;
}

void Objektbereich::Gib(void* stueck, std::size_t bytes) noexcept {
  if (!stueck)
    return;
  Bereich& b = DerBereich();
  std::lock_guard halt(b.sperre);
  const std::size_t stufe = StufeVon(bytes);
  auto* f = static_cast<Frei*>(stueck);
  // The link overwrites the start of the dead object's memory.
  f->naechstes = b.frei[stufe];
  b.frei[stufe] = f;
}

bool Objektbereich::Enthaelt(const void* adresse) noexcept {
  Bereich& b = DerBereich();
  std::lock_guard halt(b.sperre);
  const auto* p = static_cast<const std::byte*>(adresse);
  for (const std::byte* block : b.bloecke)
    if (p >= block && p < block + kBlock)
      return true;
  return false;
}

void Objektbereich::SetzeAus(bool wert) noexcept {
  aus.store(wert, std::memory_order_relaxed);
}

bool Objektbereich::An() noexcept {
  return !aus.load(std::memory_order_relaxed);
}

}  // namespace velmor::ui
