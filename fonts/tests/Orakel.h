#pragma once

// Zweite Meinungen als Kindprozesse: hb-shape und fontTools unter dem Python des Systems. Fehlt
// ein Werkzeug, überspringt der Test mit einer Meldung.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/Prozess.h"

namespace velmor::fonts::test {

// Die Standardausgabe des Programms, nichts, wenn es fehlt oder nicht mit 0 endet.
inline std::optional<std::string> FuehreAus(const std::string& programm,
                                            const std::vector<std::string>& argumente) {
  std::unique_ptr<base::Prozess> kind;
  try {
    kind = base::Prozess::Starte({.Programm = programm,
                                  .Argumente = argumente,
                                  .Eingabe = base::Umleitung::Verwerfen,
                                  .Fehlerausgabe = base::Umleitung::Erben});
  } catch (const base::Fehler&) {
    return std::nullopt;
  }
  std::string aus = kind->Ausgabe()->LiesAlles();
  if (kind->Warte().Code != 0)
    return std::nullopt;
  return aus;
}

// Führt ein Python-Skript mit fontTools aus; die Argumente stehen in sys.argv[1:].
inline std::optional<std::string> FontTools(const std::string& skript,
                                            const std::vector<std::string>& argumente) {
  std::vector<std::string> alle = {"-c", skript};
  alle.insert(alle.end(), argumente.begin(), argumente.end());
  return FuehreAus("/usr/bin/python3", alle);
}

inline void SchreibeDatei(const std::filesystem::path& pfad, const std::string& inhalt) {
  std::ofstream(pfad, std::ios::binary) << inhalt;
}

}  // namespace velmor::fonts::test
