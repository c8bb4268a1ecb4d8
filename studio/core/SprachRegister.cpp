/*
 * Merges the languages of successive manifests into two maps, one from language id to contribution
 * and owner, one from file ending to language id, and answers lookups from them. A path is
 * resolved in steps: its name yields an ending, the ending an id, the id the contribution. Lookups
 * return copies, so callers hold nothing that points into the maps.
 */
#include "studio/core/SprachRegister.h"

#include "base/Unicode.h"

namespace velmor::studio::core {

std::vector<std::string> SprachRegister::Trage(const protocol::Manifest& manifest) {
  std::vector<std::string> warnungen;
  for (const protocol::SprachBeitrag& sprache : manifest.Beitraege.Sprachen) {
    if (const auto da = sprachen_.find(sprache.Id); da != sprachen_.end()) {
      // Die Endungen einer abgelehnten Sprache fallen mit ihr, auch freie: sie führten sonst zu
      // einer Sprache, die diese Erweiterung gar nicht bedient.
      warnungen.push_back("Die Sprache „" + sprache.Id + "“ meldet schon „" + da->second.erweiterung +
                          "“ an; die von „" + manifest.Id + "“ wird übergangen.");
      continue;
    }
    sprachen_.emplace(sprache.Id, Eintrag{sprache, manifest.Id});
    for (const std::string& endung : sprache.Endungen) {
      // try_emplace leaves a taken ending as it is, so platz->second still names the language that
      // came first. Lookups use what Endung returns, so a key must be lower case and without the
      // dot to be found.
      const auto [platz, neu] = endungen_.try_emplace(endung, sprache.Id);
      if (!neu)
        warnungen.push_back("Die Endung ." + endung + " gehört schon zu „" + platz->second + "“; „" +
                            manifest.Id + "“ (" + sprache.Id + ") bekommt sie nicht.");
    }
  }
  return warnungen;
}

std::optional<std::string> SprachRegister::Endung(std::string_view pfad) {
  // The folder part goes first, or its dots would count: "src.d/Makefile" has no ending, while
  // "a.tar.gz" gives "gz" and ".profile" gives "profile".
  const std::size_t trenner = pfad.find_last_of("/\\");
  const std::string_view name = trenner == std::string_view::npos ? pfad : pfad.substr(trenner + 1);
  const std::size_t punkt = name.rfind('.');
  if (punkt == std::string_view::npos || punkt + 1 == name.size())
    return std::nullopt;
  return base::KleinEinfach(name.substr(punkt + 1));
}

std::optional<protocol::SprachBeitrag> SprachRegister::NachPfad(std::string_view pfad) const {
  const auto endung = Endung(pfad);
  if (!endung)
    return std::nullopt;
  const auto sprache = endungen_.find(*endung);
  if (sprache == endungen_.end())
    return std::nullopt;
  return Sprache(sprache->second);
}

std::optional<protocol::SprachBeitrag> SprachRegister::Sprache(std::string_view id) const {
  const auto eintrag = sprachen_.find(id);
  if (eintrag == sprachen_.end())
    return std::nullopt;
  return eintrag->second.beitrag;
}

std::optional<std::string> SprachRegister::Erweiterung(std::string_view id) const {
  const auto eintrag = sprachen_.find(id);
  if (eintrag == sprachen_.end())
    return std::nullopt;
  return eintrag->second.erweiterung;
}

}  // namespace velmor::studio::core
