/*
 * Joins fixed names to a base folder; the disk is asked only whether the host program exists and
 * where the own executable lies.
 */
#include "studio/core/StudioOrdner.h"

#include <filesystem>
#include <system_error>

#include "base/Dateien.h"

namespace velmor::studio::core {

namespace fs = std::filesystem;

std::string StudioOrdner::Konfiguration() {
  return (base::XdgConfigHome() / kName).string();
}

std::string StudioOrdner::HostIn(const std::string& programmOrdner) {
  const fs::path ordner = fs::path(programmOrdner) / kHostOrdner;
  const fs::path programm = ordner / kHostProgramm;
  std::error_code fehler;
  // With the error_code overload a missing or unreadable path does not throw but counts as no
  // file, so the library path is returned.
  if (fs::is_regular_file(programm, fehler))
    return programm.string();
  return (ordner / (std::string(kHostProgramm) + std::string(kHostBibliotheksEndung))).string();
}

std::string StudioOrdner::Host() {
  std::error_code fehler;
  const fs::path selbst = fs::read_symlink("/proc/self/exe", fehler);
  // Ohne /proc bleibt nur der Arbeitsordner als Ort des Programms.
  return HostIn(fehler ? fs::current_path(fehler).string() : selbst.parent_path().string());
}

}  // namespace velmor::studio::core
