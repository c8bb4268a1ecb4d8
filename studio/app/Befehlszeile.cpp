/*
 * Works in two passes: the first keeps the arguments that are not options, unchanged, and the
 * second looks each up in the file system and files it as folder or file. Both go through Absolut,
 * and the duplicate check relies on that single spelling.
 */
#include "studio/app/Befehlszeile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace velmor::studio::app {

namespace fs = std::filesystem;

std::string Befehlszeile::Absolut(const std::string& pfad) {
  std::error_code fehler;
  fs::path absolut = fs::absolute(pfad, fehler);
  if (fehler)
    absolut = pfad;
  absolut = absolut.lexically_normal();
  // "ordner/" und "ordner" sind derselbe Ordner.
  if (absolut.has_filename() || absolut == absolut.root_path())
    return absolut.string();
  // "/a/b/" ends in an empty file name, so its parent is "/a/b". The root has no file name either
  // and was returned above.
  return absolut.parent_path().string();
}

Befehlszeile Befehlszeile::Lies(std::span<const std::string> argumente) {
  Befehlszeile b;
  for (const auto& a : argumente)
    if (a.empty() || a.front() != '-')
      b.Pfade.push_back(a);
  // Empty arguments stay in Pfade but are not looked up.
  for (const auto& p : b.Pfade) {
    if (p.empty())
      continue;
    std::error_code fehler;
    const auto stand = fs::status(p, fehler);
    if (fehler)
      continue;
    if (fs::is_directory(stand)) {
      if (!b.Arbeitsordner)
        b.Arbeitsordner = Absolut(p);
    } else if (fs::exists(stand)) {
      auto datei = Absolut(p);
      if (std::find(b.Dateien.begin(), b.Dateien.end(), datei) == b.Dateien.end())
        b.Dateien.push_back(std::move(datei));
    }
  }
  return b;
}

Befehlszeile Befehlszeile::Lies(int argc, const char* const* argv) {
  std::vector<std::string> argumente;
  for (int i = 1; i < argc; ++i)
    if (argv[i])
      argumente.emplace_back(argv[i]);
  return Lies(argumente);
}

}  // namespace velmor::studio::app
