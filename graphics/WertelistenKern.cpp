/*
 * Stores the values of a list and tells observers after each append. Add changes the vector and
 * the version under the mutex, then releases it and calls Melde, which walks the weakly held
 * observers in rounds. Two flags tie the methods together: meldet_ marks a running notification,
 * so that nested calls of Melde, Beobachte and Vergiss leave the observer positions alone, and
 * wieder_ asks for another round. Enumerators compare the version they were created with against
 * the current one.
 */
#include "graphics/WertelistenKern.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/Fehler.h"
#include "graphics/Rect.h"

namespace velmor::graphics {

template <typename T>
void WertelistenKern<T>::Add(Werteliste& besitzer, const T& wert) {
  {
    // The block ends before Melde, because std::mutex is not recursive: an observer that calls Add
    // or Kopiere from its callback would otherwise lock the same mutex twice.
    const std::lock_guard<std::mutex> halt(sperre_);
    if (eintraege_.size() >= maximum_)
      throw base::UngueltigeOperationFehler("Die Liste darf höchstens " + std::to_string(maximum_) +
                                            " Einträge haben.");
    // Capacity doubles from 4 but is capped at maximum_: with a maximum of 10 it goes 4, 8, 10.
    if (eintraege_.size() == eintraege_.capacity())
      eintraege_.reserve(std::min(maximum_, std::max<std::size_t>(4, 2 * eintraege_.capacity())));
    eintraege_.push_back(wert);
    ++version_;
  }
  Melde(besitzer);
}

template <typename T>
const T& WertelistenKern<T>::Hole(std::int64_t index) const {
  // Testing the signed index before the cast also stops the enumerator's start value -1, so
  // Current throws before the first MoveNext.
  if (index < 0 || index >= std::int64_t(eintraege_.size()))
    throw base::ArgumentBereichFehler("Der Index " + std::to_string(index) +
                                          " liegt ausserhalb der Liste (0 bis " +
                                          std::to_string(std::int64_t(eintraege_.size()) - 1) + ").",
                                      "index", std::to_string(index));
  return eintraege_[std::size_t(index)];
}

template <typename T>
void WertelistenKern<T>::CopyTo(std::span<T> ziel, std::int64_t index) const {
  if (ziel.data() == nullptr && !eintraege_.empty())
    throw base::ArgumentNullFehler("ziel");
  if (index < 0)
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  // The first test keeps the unsigned subtraction from wrapping. With five places and index 3, two
  // entries fit and three are refused.
  if (index > std::int64_t(ziel.size()) || ziel.size() - std::size_t(index) < eintraege_.size())
    throw base::ArgumentFehler("Das Zielfeld ist zu klein.", "ziel");
  std::copy(eintraege_.begin(), eintraege_.end(), ziel.begin() + index);
}

template <typename T>
void WertelistenKern<T>::Kopiere(std::vector<T>& ziel) const {
  const std::lock_guard<std::mutex> halt(sperre_);
  ziel.assign(eintraege_.begin(), eintraege_.end());
}

template <typename T>
void WertelistenKern<T>::EntferneTote() noexcept {
  std::erase_if(beobachter_, [](const auto& w) { return w.expired(); });
}

template <typename T>
bool WertelistenKern<T>::Beobachte(const std::shared_ptr<IWertelistenBeobachter>& b) {
  if (!b)
    throw base::ArgumentNullFehler("b");
  for (const auto& w : beobachter_)
    if (w.lock() == b)
      return true;
  // Dead entries are not swept during a notification, since shifting positions would make the loop
  // in Melde skip an observer.
  if (beobachter_.size() >= kMaxBeobachter && !meldet_)
    EntferneTote();
  if (beobachter_.size() >= kMaxBeobachter)
    return false;
  if (beobachter_.size() == beobachter_.capacity())
    beobachter_.reserve(std::min(kMaxBeobachter, std::max<std::size_t>(4, 2 * beobachter_.capacity())));
  beobachter_.emplace_back(b);
  return true;
}

template <typename T>
void WertelistenKern<T>::Vergiss(const IWertelistenBeobachter* b) noexcept {
  for (auto it = beobachter_.begin(); it != beobachter_.end(); ++it) {
    const auto lebend = it->lock();
    if (!lebend || lebend.get() != b)
      continue;
    // Während einer Meldung nur leeren; die Schleife der Runde räumt die Stelle weg.
    if (meldet_)
      it->reset();
    else
      beobachter_.erase(it);
    return;
  }
}

template <typename T>
void WertelistenKern<T>::Melde(Werteliste& besitzer) {
  if (beobachter_.empty())
    return;
  // An observer changed the list from within its callback; the outer call picks this up as a
  // further round.
  if (meldet_) {
    wieder_ = true;
    return;
  }
  meldet_ = true;
  std::exception_ptr erster;
  int runden = 0;
  do {
    wieder_ = false;
    // Indexing instead of iterators, because a callback may register an observer and reallocate
    // the vector. The index stays put after an erase, as the next entry has moved into that place.
    for (std::size_t i = 0; i < beobachter_.size();) {
      const auto b = beobachter_[i].lock();
      if (!b) {
        beobachter_.erase(beobachter_.begin() + std::ptrdiff_t(i));
        continue;
      }
      try {
        b->WertelisteGeaendert(besitzer);
      } catch (...) {
        if (!erster)
          erster = std::current_exception();
      }
      ++i;
    }
  } while (wieder_ && ++runden < kMaxRunden);
  // Both flags are reset before the rethrow, so that a failing observer does not block later
  // notifications. The value stays in the list even when Add throws here.
  meldet_ = false;
  wieder_ = false;
  if (erster)
    std::rethrow_exception(erster);
}

template <typename T>
bool WertelistenKern<T>::Aufzaehler::MoveNext() {
  if (kern_->version_ != version_)
    throw base::UngueltigeOperationFehler("Die Liste wurde während des Durchlaufs geändert.");
  ++index_;
  return index_ < std::int64_t(kern_->Count());
}

template class WertelistenKern<Point>;
template class WertelistenKern<double>;

}  // namespace velmor::graphics
