/*
 * Keeps bitmaps in a list ordered by last use, with a map from key to list node. Hole moves a hit
 * to the front; Lege evicts from the back until the new entry fits. Both hold sperre_, so list,
 * map and belegt_ change together.
 */
#include "graphics/Bildcache.h"

#include "base/Fehler.h"

namespace velmor::graphics {

Bildcache::Bildcache(std::int64_t maxBytes) : budget_(maxBytes) {
  if (maxBytes < 0)
    throw base::ArgumentBereichFehler("maxBytes", std::to_string(maxBytes));
}

std::int64_t Bildcache::Groesse(const BitmapSource& bild) noexcept {
  // 300 × 100 pixels count as 160000 bytes; the cast keeps the product in 64 bits.
  return std::int64_t(bild.PixelWidth()) * bild.PixelHeight() * 16 / 3;
}

std::shared_ptr<const BitmapSource> Bildcache::Hole(std::string_view schluessel) {
  std::lock_guard halter(sperre_);
  auto it = nachSchluessel_.find(schluessel);
  if (it == nachSchluessel_.end())
    return nullptr;
  benutzung_.splice(benutzung_.begin(), benutzung_, it->second);
  return it->second->bild;
}

// Takes no lock itself: the caller must already hold sperre_.
void Bildcache::Entferne(std::string_view schluessel) {
  auto it = nachSchluessel_.find(schluessel);
  if (it == nachSchluessel_.end())
    return;
  const auto eintrag = it->second;
  belegt_ -= eintrag->groesse;
  // The map key is a view into the node's string, so the map entry has to go before the node.
  nachSchluessel_.erase(it);
  benutzung_.erase(eintrag);
}

void Bildcache::Lege(std::string schluessel, std::shared_ptr<const BitmapSource> bild) {
  if (!bild)
    throw base::ArgumentNullFehler("bild");
  const std::int64_t groesse = Groesse(*bild);
  std::lock_guard halter(sperre_);
  Entferne(schluessel);
  if (groesse > budget_)
    return;
  while (belegt_ + groesse > budget_ && !benutzung_.empty())
    Entferne(benutzung_.back().schluessel);
  benutzung_.push_front({std::move(schluessel), std::move(bild), groesse});
  nachSchluessel_.emplace(benutzung_.front().schluessel, benutzung_.begin());
  belegt_ += groesse;
}

std::int64_t Bildcache::BelegteBytes() const {
  std::lock_guard halter(sperre_);
  return belegt_;
}

std::size_t Bildcache::Anzahl() const {
  std::lock_guard halter(sperre_);
  return benutzung_.size();
}

}  // namespace velmor::graphics
