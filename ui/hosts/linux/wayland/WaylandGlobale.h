#pragma once

// Kleine Bausteine der Wayland-Teile: die Globalen, die der Compositor später wieder entfernen
// kann, und die Anfragen, die ein Fenster in einen Zustand bringen.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>

#include "ui/hosts/Host.h"

namespace velmor::ui {

class WaylandGlobale {
 public:
  static constexpr std::size_t kMax = 256;

  // Überschreibt einen vorhandenen Namen; ein neuer Name bei vollen 256 Einträgen ergibt false.
  bool Merke(std::uint32_t name, std::string schnittstelle, void* proxy);
  // Nimmt den Eintrag heraus; false mit leerem Namen und nullptr, wenn es keinen gibt.
  bool Entferne(std::uint32_t name, std::string& schnittstelle, void*& proxy);
  std::size_t Anzahl() const noexcept { return eintraege_.size(); }

 private:
  std::map<std::uint32_t, std::pair<std::string, void*>> eintraege_;
};

class WaylandZustand {
 public:
  // Die Opcodes von xdg_toplevel.
  static constexpr std::uint32_t kSetParent = 1, kSetTitle = 2, kSetAppId = 3, kSetMaximized = 9,
                                 kUnsetMaximized = 10, kSetFullscreen = 11, kUnsetFullscreen = 12,
                                 kSetMinimized = 13;

  WaylandZustand() = delete;
  // Die Anfragen in Sendereihenfolge, die ein Fenster in den Zustand bringen.
  static std::span<const std::uint32_t> Anfragen(WindowState ziel, bool vollbild) noexcept;
};

}  // namespace velmor::ui
