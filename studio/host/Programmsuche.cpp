/*
 * Turns a program name into the path of an executable, or reports that it lies in the workspace. A
 * slash in the name chooses between a single fixed path and a walk through the search path, where
 * the first hit wins. Both ways test the workspace before the execute permission.
 */
#include "studio/host/Programmsuche.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace velmor::studio::host {

namespace fs = std::filesystem;

namespace {

// weakly_canonical also accepts a path whose last parts do not exist; if it fails, the path is
// only normalised as text.
fs::path Aufgeloest(const fs::path& pfad) {
  std::error_code fehler;
  fs::path voll = fs::weakly_canonical(pfad, fehler);
  return fehler ? pfad.lexically_normal() : voll;
}

// Directories carry the execute bit too, hence the test for a regular file.
bool IstAusfuehrbar(const fs::path& pfad) {
  std::error_code fehler;
  return fs::is_regular_file(pfad, fehler) && ::access(pfad.c_str(), X_OK) == 0;
}

}  // namespace

// Compares part by part, so "/w/projekt2" does not count as inside "/w/projekt", which a plain
// prefix test would accept.
bool Programmsuche::LiegtIn(const fs::path& pfad, const fs::path& ordner) {
  const fs::path p = Aufgeloest(pfad);
  const fs::path o = Aufgeloest(ordner);
  auto ip = p.begin();
  for (auto io = o.begin(); io != o.end(); ++io, ++ip) {
    if (io->empty())  // der leere Teil nach einem Schrägstrich am Ende
      continue;
    if (ip == p.end() || *ip != *io)
      return false;
  }
  return true;
}

Programmfund Programmsuche::Finde(std::string_view programm, const fs::path& erweiterungsordner,
                                  const std::optional<std::string>& arbeitsordner,
                                  std::string_view suchpfad) {
  Programmfund fund;
  if (programm.empty())
    return fund;
  const auto imArbeitsbereich = [&](const fs::path& p) {
    return arbeitsordner && !arbeitsordner->empty() && LiegtIn(p, *arbeitsordner);
  };
  if (programm.find('/') != std::string_view::npos) {
    fs::path pfad(programm);
    if (pfad.is_relative())
      pfad = erweiterungsordner / pfad;
    pfad = pfad.lexically_normal();
    if (imArbeitsbereich(pfad)) {
      fund.ImArbeitsbereich = true;
      return fund;
    }
    if (IstAusfuehrbar(pfad))
      fund.Pfad = pfad.string();
    return fund;
  }
  while (!suchpfad.empty()) {
    const std::size_t ende = suchpfad.find(':');
    const std::string_view eintrag = suchpfad.substr(0, ende);
    suchpfad = ende == std::string_view::npos ? std::string_view() : suchpfad.substr(ende + 1);
    // Leere und relative Einträge meinen den Arbeitsordner des Hosts; sie zählen nicht.
    if (eintrag.empty() || eintrag.front() != '/')
      continue;
    const fs::path ordner(eintrag);
    // A skipped entry leaves ImArbeitsbereich false: the search goes on and may end as a plain
    // miss.
    if (imArbeitsbereich(ordner))
      continue;
    const fs::path pfad = ordner / programm;
    if (IstAusfuehrbar(pfad)) {
      fund.Pfad = pfad.string();
      return fund;
    }
  }
  return fund;
}

Programmfund Programmsuche::Finde(std::string_view programm, const fs::path& erweiterungsordner,
                                  const std::optional<std::string>& arbeitsordner) {
  const char* pfad = std::getenv("PATH");
  return Finde(programm, erweiterungsordner, arbeitsordner, pfad ? pfad : "/usr/bin:/bin");
}

}  // namespace velmor::studio::host
