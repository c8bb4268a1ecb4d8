/*
 * Holds the path of the open folder and derives file paths from it. Oeffne normalises before it
 * compares, so two spellings of one folder count as no change. Ordner returns a copy made under
 * the lock, and Einstellungsdatei works on that copy. Schreibziel uses no member.
 */
#include "studio/core/Arbeitsbereich.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "base/Dateien.h"
#include "base/Fehler.h"

namespace velmor::studio::core {

namespace fs = std::filesystem;

std::string Arbeitsbereich::Normalisiere(const std::string& pfad) {
  fs::path normal = fs::absolute(fs::path(pfad)).lexically_normal();
  // "/a/b/" und "/a/b" sind derselbe Ordner; nur die Wurzel behält ihren Schrägstrich.
  if (!normal.has_filename() && normal.has_relative_path())
    normal = normal.parent_path();
  return normal.string();
}

fs::path Arbeitsbereich::Schreibziel(const fs::path& ordner, const fs::path& datei) {
  const fs::path wurzel = base::LoeseVerknuepfungen(ordner);
  fs::path ziel = base::LoeseVerknuepfungen(datei);
  const auto [w, z] = std::mismatch(wurzel.begin(), wurzel.end(), ziel.begin(), ziel.end());
  // The comparison goes by path component, so "/a/bc" does not count as inside "/a/b". If ziel
  // ends together with wurzel, it is the folder itself and is refused too.
  if (w != wurzel.end() || z == ziel.end())
    throw base::EaFehler("„" + datei.string() + "“ führt aus dem Arbeitsbereich „" + ordner.string() +
                             "“ hinaus (nach „" + ziel.string() + "“) und wird nicht geschrieben.",
                         EPERM);
  return ziel;
}

std::optional<std::string> Arbeitsbereich::Ordner() const {
  std::lock_guard sperre(sperre_);
  return ordner_;
}

std::optional<std::string> Arbeitsbereich::Einstellungsdatei() const {
  const auto ordner = Ordner();
  if (!ordner)
    return std::nullopt;
  return (fs::path(*ordner) / ".vmstudio" / "einstellungen.json").string();
}

void Arbeitsbereich::Oeffne(const std::optional<std::string>& ordner) {
  std::optional<std::string> neu;
  if (ordner)
    neu = Normalisiere(*ordner);
  {
    std::lock_guard sperre(sperre_);
    if (neu == ordner_)
      return;
    ordner_ = std::move(neu);
  }
  // Fires after the lock is released, because a handler that calls Ordner would otherwise block on
  // the same non-recursive mutex.
  geaendert_.Loese();
}

}  // namespace velmor::studio::core
