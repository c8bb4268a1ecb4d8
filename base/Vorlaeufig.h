#pragma once

// Setzt einen Wert für die Dauer eines Blocks und stellt beim Verlassen den vorigen wieder her,
// auch bei einer Ausnahme: Marken gegen Wiedereintritt, Tiefen verschachtelter Meldungen
// (Vorlaeufig wache(tiefe, tiefe + 1)).

#include <utility>

namespace velmor::base {

template <class T>
class Vorlaeufig {
 public:
  Vorlaeufig(T& ziel, T wert) : ziel_(ziel), vorher_(std::exchange(ziel, std::move(wert))) {}
  ~Vorlaeufig() { ziel_ = std::move(vorher_); }
  Vorlaeufig(const Vorlaeufig&) = delete;
  Vorlaeufig& operator=(const Vorlaeufig&) = delete;

 private:
  T& ziel_;
  T vorher_;
};

}  // namespace velmor::base
