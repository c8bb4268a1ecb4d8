#pragma once

// Beobachtet CanExecuteChanged eines Befehls für ein Steuerelement, das er nicht festhält. Jeder
// Thread darf melden; nachgeprüft wird immer auf dem Thread des Besitzers, über dessen Dispatcher.
// Knöpfe und Menüeinträge teilen ihn.

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/controls/basic/Knopftypen.h"

namespace velmor::ui {

class Dispatcher;

class Befehlsbeobachter : public std::enable_shared_from_this<Befehlsbeobachter> {
 public:
  // `pruefe` hält das Steuerelement nur schwach, läuft auf dem Thread `besitzer` und gibt false,
  // wenn es das Steuerelement nicht mehr gibt: dann bestellt der Beobachter ab.
  Befehlsbeobachter(RelayCommandRef befehl, std::int32_t besitzer, std::function<bool()> pruefe);
  ~Befehlsbeobachter();
  Befehlsbeobachter(const Befehlsbeobachter&) = delete;
  Befehlsbeobachter& operator=(const Befehlsbeobachter&) = delete;
  // Abonniert; getrennt vom Bau, weil der Handler den Beobachter schwach hält.
  void Verbinde();
  void Loese();
  void Geaendert();
  const RelayCommandRef& Befehl() const noexcept { return befehl_; }

 private:
  RelayCommandRef befehl_;
  std::weak_ptr<Dispatcher> dispatcher_;
  std::int32_t besitzer_;
  std::function<bool()> pruefe_;
  std::uint64_t nummer_ = 0;
};

}  // namespace velmor::ui
