#include "ui/hosts/linux/LinuxWahl.h"

#include "base/Utf.h"

namespace velmor::ui {

bool LinuxWahl::Ist(const std::optional<std::string>& backend, std::string_view name) noexcept {
  return backend && base::GleichOhneAsciiFall(*backend, name);
}

LinuxWeg LinuxWahl::WaehleWeg(const std::optional<std::string>& backend, bool hatWayland,
                              bool waylandHatRahmen, bool hatX11) {
  if (Ist(backend, "x11") && hatX11)
    return LinuxWeg::X11;
  if (hatWayland && (waylandHatRahmen || Ist(backend, "wayland")))
    return LinuxWeg::Wayland;
  if (!hatX11)
    return hatWayland ? LinuxWeg::Wayland : LinuxWeg::Keiner;
  return LinuxWeg::X11;
}

std::string LinuxWahl::Zeile(std::string_view name, const std::exception& fehler) {
  // Fremde Ausnahmen tragen keinen stabilen Typnamen; sie zählen als allgemeiner Fehler.
  const auto* eigener = dynamic_cast<const base::Fehler*>(&fehler);
  const std::string_view typ = eigener ? eigener->TypName() : std::string_view("Fehler");
  std::string zeile(name);
  zeile += ": ";
  zeile += typ;
  zeile += ": ";
  zeile += fehler.what();
  return zeile;
}

std::string LinuxWahl::Niemand(const std::vector<std::string>& fehler) {
  std::string text(kNiemand);
  for (const auto& f : fehler) {
    text += ' ';
    text += f;
  }
  return text;
}

}  // namespace velmor::ui
