/*
 * Gives libwayland a number in pointer form as user data and keeps, in one process-wide table
 * under a mutex, the owner and kind behind it. Neu enters an owner, Ziel turns the number back
 * into that owner, and Frei ends the entry, after which the number resolves to nullptr.
 */
#include "ui/hosts/linux/wayland/WaylandGriff.h"

#include <mutex>
#include <unordered_map>
#include <utility>

namespace velmor::ui {

namespace {

struct Tafel {
  std::mutex sperre;
  std::unordered_map<std::uintptr_t, std::pair<WaylandArt, void*>> eintraege;
  // Starts at 1, because 0 would become a null pointer, which Ziel and Frei treat as no handle.
  std::uintptr_t naechste = 1;
};

// The table is allocated once and not deleted, so handles can still be looked up while static
// objects are being destroyed.
Tafel& Griffe() {
  static auto* t = new Tafel();
  return *t;
}

}  // namespace

void* WaylandGriff::Neu(WaylandArt art, void* besitzer) {
  auto& t = Griffe();
  std::lock_guard lock(t.sperre);
  const std::uintptr_t n = t.naechste++;
  t.eintraege.emplace(n, std::make_pair(art, besitzer));
  return reinterpret_cast<void*>(n);
}

// The lock covers only the lookup. It does not keep the returned owner alive once the method has
// returned.
void* WaylandGriff::Ziel(WaylandArt art, void* griff) noexcept {
  if (!griff)
    return nullptr;
  auto& t = Griffe();
  std::lock_guard lock(t.sperre);
  auto it = t.eintraege.find(reinterpret_cast<std::uintptr_t>(griff));
  if (it == t.eintraege.end() || it->second.first != art)
    return nullptr;
  return it->second.second;
}

void WaylandGriff::Frei(void* griff) noexcept {
  if (!griff)
    return;
  auto& t = Griffe();
  std::lock_guard lock(t.sperre);
  t.eintraege.erase(reinterpret_cast<std::uintptr_t>(griff));
}

std::size_t WaylandGriff::Anzahl() noexcept {
  auto& t = Griffe();
  std::lock_guard lock(t.sperre);
  return t.eintraege.size();
}

}  // namespace velmor::ui
