/*
 * Finds the folder of the running program by resolving the link /proc/self/exe; if the link cannot
 * be read, the current working folder takes its place and nothing is reported.
 */
#include "studio/app/Grundordner.h"

#include <filesystem>
#include <system_error>

namespace velmor::studio::app {

namespace fs = std::filesystem;

std::optional<std::string> EigenesProgramm() {
  std::error_code fehler;
  const fs::path selbst = fs::read_symlink("/proc/self/exe", fehler);
  if (fehler || selbst.empty())
    return std::nullopt;
  return selbst.string();
}

std::string Grundordner() {
  if (auto programm = EigenesProgramm())
    return fs::path(*programm).parent_path().string();
  std::error_code fehler;
  return fs::current_path(fehler).string();
}

}  // namespace velmor::studio::app
