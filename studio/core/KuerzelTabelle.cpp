/*
 * Maps key chords of one or two strokes to commands, each optionally under a condition. Belege
 * fills the table and refuses whatever would be ambiguous; Druecke takes one stroke at a time and
 * remembers a first stroke in wartend_ until the next arrives. Chords are compared by their
 * normalised text, so both sides must build it through Tastenkuerzel::Text.
 */
#include "studio/core/KuerzelTabelle.h"

namespace velmor::studio::core {

const KuerzelErgebnis& KuerzelErgebnis::Keines() {
  static const KuerzelErgebnis keines;
  return keines;
}

bool KuerzelTabelle::Belege(std::string befehl, std::string_view kuerzel,
                            const std::optional<std::string>& wenn) {
  const auto akkord = Tastenkuerzel::Lies(kuerzel);
  if (!akkord)
    return false;
  std::optional<protocol::WennAusdruck> bedingung;
  if (wenn) {
    std::string meldung;
    if (!protocol::WennAusdruck::TryLies(*wenn, bedingung, meldung))
      return false;
  }
  const std::string text = Tastenkuerzel::Text(*akkord);
  if (const auto it = belegungen_.find(text); it != belegungen_.end()) {
    for (const Belegung& b : it->second) {
      // Conditions count as equal when their texts match; two bindings without a condition are
      // equal as well.
      const bool gleich = b.wenn ? bedingung && b.wenn->ToString() == bedingung->ToString() : !bedingung;
      if (gleich)
        return false;
    }
  }
  const std::string erste = Tastenkuerzel::Text((*akkord)[0]);
  // A stroke is either a binding of its own or the start of a longer chord, never both. With "A B"
  // bound, "A" is refused here, and the next check refuses the reverse order.
  if (akkord->size() == 1 && ersteTasten_.contains(text))
    return false;
  if (akkord->size() == 2 && belegungen_.contains(erste))
    return false;
  belegungen_[text].push_back({befehl, std::move(bedingung)});
  if (akkord->size() == 2)
    ersteTasten_.insert(erste);
  // try_emplace keeps the first chord of a command as the displayed one; later chords work but do
  // not replace it.
  angezeigt_.try_emplace(std::move(befehl), text);
  return true;
}

std::optional<std::string> KuerzelTabelle::Waehle(std::string_view kuerzel,
                                                  const KontextWerte* kontext) const {
  const auto it = belegungen_.find(kuerzel);
  if (it == belegungen_.end())
    return std::nullopt;
  static const KontextWerte kLeer;
  const protocol::WennNachschlagen nachschlagen = (kontext ? *kontext : kLeer).Nachschlagen();
  // Searched from the back, so among bindings whose conditions hold the one added last wins.
  for (auto b = it->second.rbegin(); b != it->second.rend(); ++b)
    if (!b->wenn || b->wenn->Gilt(nachschlagen))
      return b->befehl;
  return std::nullopt;
}

KuerzelErgebnis KuerzelTabelle::Druecke(std::string_view name, Modifikator mod, const KontextWerte* kontext) {
  Taste taste{mod, Tastenkuerzel::Tastenname(name).value_or(std::string(name))};
  const std::string text = Tastenkuerzel::Text(taste);
  if (wartend_) {
    const std::string zwei = Tastenkuerzel::Text(*wartend_) + " " + text;
    // Cleared before the lookup, so the second stroke ends the wait in any case. If the pair is
    // unbound, that stroke is consumed and not tried on its own.
    wartend_.reset();
    if (auto befehl = Waehle(zwei, kontext))
      return KuerzelErgebnis::Befehl(std::move(*befehl));
    return KuerzelErgebnis::Keines();
  }
  if (auto befehl = Waehle(text, kontext))
    return KuerzelErgebnis::Befehl(std::move(*befehl));
  if (ersteTasten_.contains(text)) {
    wartend_ = taste;
    return KuerzelErgebnis::Wartet(std::move(taste));
  }
  return KuerzelErgebnis::Keines();
}

const std::string* KuerzelTabelle::AngezeigtText(std::string_view befehl) const {
  const auto it = angezeigt_.find(befehl);
  return it == angezeigt_.end() ? nullptr : &it->second;
}

std::optional<std::string> KuerzelTabelle::Angezeigt(std::string_view befehl) const {
  if (const std::string* text = AngezeigtText(befehl))
    return *text;
  return std::nullopt;
}

}  // namespace velmor::studio::core
