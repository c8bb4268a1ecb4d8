/*
 * Works out the IDE's replies to a server's configuration and edit requests; sending them is left
 * to the caller.
 */
#include "protocols/Servermeldungen.h"

#include <string>
#include <vector>

#include "base/Fehler.h"

namespace velmor::protocols {

Feld<std::optional<RohJson>> KonfigurationsAntwort(const ConfigurationParams& parameter,
                                                   const Einstellungsabfrage& abfrage) {
  if (!parameter.Items)
    throw base::ArgumentNullFehler("Die Konfigurationsanfrage nennt keine „items“.", "Items");
  if (!abfrage)
    throw base::ArgumentNullFehler("abfrage");
  std::vector<std::optional<RohJson>> antwort;
  antwort.reserve(parameter.Items.size());
  for (const auto& eintrag : parameter.Items) {
    // Each pass appends exactly one entry, so size() is the index of the current one. With 300
    // entries, indexes 256 to 299 get null without abfrage being called.
    if (antwort.size() >= kKonfigurationsEintraegeMax || !eintrag || !eintrag->Section) {
      antwort.emplace_back();
      continue;
    }
    auto wert = abfrage(*eintrag->Section);
    // A value that was found but holds nothing is answered like a missing one.
    antwort.push_back(wert && wert->HatWert() ? std::move(wert) : std::nullopt);
  }
  return Feld<std::optional<RohJson>>(std::move(antwort));
}

std::optional<ApplyWorkspaceEditResult> BearbeitungsAblehnung(const LspBearbeitung& bearbeitung,
                                                              bool anwenderDa) {
  // The order decides which reason is given: a reader's error outranks file operations, and both
  // outrank the missing user.
  if (bearbeitung.Fehler)
    return ApplyWorkspaceEditResult{false, bearbeitung.Fehler};
  if (bearbeitung.HatDateiOperationen)
    return ApplyWorkspaceEditResult{false, std::string(kDateiOperationenAbgelehnt)};
  if (!anwenderDa)
    return ApplyWorkspaceEditResult{false, std::string(kKeinAnwender)};
  return std::nullopt;
}

}  // namespace velmor::protocols
