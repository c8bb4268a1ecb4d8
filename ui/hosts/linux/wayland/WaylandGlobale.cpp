/*
 * Keeps a bounded table of announced globals by their numeric name, and separately picks the
 * xdg_toplevel requests that lead to a window state.
 */
#include "ui/hosts/linux/wayland/WaylandGlobale.h"

namespace velmor::ui {

bool WaylandGlobale::Merke(std::uint32_t name, std::string schnittstelle, void* proxy) {
  auto it = eintraege_.find(name);
  // Checked before the limit, so an existing name can be replaced even when the table is full.
  if (it != eintraege_.end()) {
    it->second = {std::move(schnittstelle), proxy};
    return true;
  }
  if (eintraege_.size() >= kMax)
    return false;
  eintraege_.emplace(name, std::make_pair(std::move(schnittstelle), proxy));
  return true;
}

bool WaylandGlobale::Entferne(std::uint32_t name, std::string& schnittstelle, void*& proxy) {
  auto it = eintraege_.find(name);
  if (it == eintraege_.end()) {
    schnittstelle.clear();
    proxy = nullptr;
    return false;
  }
  schnittstelle = std::move(it->second.first);
  // The proxy is handed to the caller and not destroyed here.
  proxy = it->second.second;
  eintraege_.erase(it);
  return true;
}

// Fullscreen is left before the maximized state changes, so a fullscreen window going to Normal
// gets 12 and then 10, any other just 10. The arrays are static, so the returned span stays valid
// after the call.
std::span<const std::uint32_t> WaylandZustand::Anfragen(WindowState ziel, bool vollbild) noexcept {
  static constexpr std::uint32_t kNormalVoll[] = {kUnsetFullscreen, kUnsetMaximized};
  static constexpr std::uint32_t kNormal[] = {kUnsetMaximized};
  static constexpr std::uint32_t kMinimiert[] = {kSetMinimized};
  static constexpr std::uint32_t kMaxVoll[] = {kUnsetFullscreen, kSetMaximized};
  static constexpr std::uint32_t kMax[] = {kSetMaximized};
  static constexpr std::uint32_t kVoll[] = {kSetFullscreen};
  switch (ziel) {
    case WindowState::Normal:
      return vollbild ? std::span<const std::uint32_t>(kNormalVoll) : std::span<const std::uint32_t>(kNormal);
    case WindowState::Minimized:
      return kMinimiert;
    case WindowState::Maximized:
      return vollbild ? std::span<const std::uint32_t>(kMaxVoll) : std::span<const std::uint32_t>(kMax);
    case WindowState::FullScreen:
      return kVoll;
  }
  // A value outside the enumeration yields no requests.
  return {};
}

}  // namespace velmor::ui
