/*
 * Holds the non-template part of the protocol records: deriving JSON names, looking up map
 * entries, reading, writing and printing raw JSON, and limiting nesting. The templates in the
 * header call DruckeRoh for raw members. AusText and PruefeTiefe apply the same depth limit, one
 * while reading text, the other to a value already in memory.
 */
#include "protocols/Datensatz.h"

#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "protocols/JsonVertrag.h"

namespace velmor::protocols {

namespace {

constexpr bool IstGross(char c) {
  return c >= 'A' && c <= 'Z';
}

// Counts nested containers: 1 gives 0, [] gives 1, [[1]] gives 2. The result stops at grenze + 1,
// which is enough to tell "too deep" and also bounds the recursion.
std::size_t Tiefe(const base::JsonWert& wert, std::size_t grenze) {
  if (!wert.IstFeld() && !wert.IstObjekt())
    return 0;
  if (grenze == 0)
    return 1;  // schon zu tief: nicht weiter absteigen
  std::size_t tiefste = 0;
  if (wert.IstFeld()) {
    for (const auto& element : wert.Elemente()) {
      tiefste = std::max(tiefste, Tiefe(element, grenze - 1));
      if (tiefste >= grenze)
        break;
    }
  } else {
    for (const auto& m : wert.Mitglieder()) {
      tiefste = std::max(tiefste, Tiefe(m.wert, grenze - 1));
      if (tiefste >= grenze)
        break;
    }
  }
  return tiefste + 1;
}

}  // namespace

std::string CamelCase(std::string_view name) {
  std::string ergebnis(name);
  if (ergebnis.empty() || !IstGross(ergebnis[0]))
    return ergebnis;
  for (std::size_t i = 0; i < ergebnis.size(); ++i) {
    // Needed only at index 1, since the first letter is lowered whatever follows it. Later rounds
    // are reached only after the look-ahead below saw a capital.
    if (i == 1 && !IstGross(ergebnis[i]))
      break;
    const bool folgt = i + 1 < ergebnis.size();
    // A capital before a non-capital starts the next word and stays, and a digit counts as a
    // non-capital: "UTF8" becomes "utF8". Before a space it ends its word and is lowered: "AB C"
    // becomes "ab C".
    if (i > 0 && folgt && !IstGross(ergebnis[i + 1])) {
      if (ergebnis[i + 1] == ' ')
        ergebnis[i] = base::KleinAscii(ergebnis[i]);
      break;
    }
    ergebnis[i] = base::KleinAscii(ergebnis[i]);
  }
  return ergebnis;
}

const Textwert* Abbildung::Finde(std::string_view schluessel) const noexcept {
  if (!zeiger_)
    return nullptr;
  // Searching from the back lets the last duplicate win. nullptr means the key is absent, while a
  // pointer to an empty Textwert means it is present with null.
  for (auto it = zeiger_->rbegin(); it != zeiger_->rend(); ++it)
    if (it->first == schluessel)
      return &it->second;
  return nullptr;
}

RohJson RohJson::AusText(std::string_view json) {
  base::JsonLeseOptionen optionen;
  optionen.maxTiefe = kJsonTiefeMax;
  return RohJson(base::JsonLeser(optionen).Lies(json));
}

std::string RohJson::AlsText() const {
  return wert_ ? base::SchreibeKompakt(*wert_) : std::string();
}

namespace detail {

void DruckeRoh(std::string& ziel, const RohJson& wert) {
  if (!wert.HatWert())
    return;
  const base::JsonWert& w = wert.Wert();
  switch (w.Art()) {
    // Prints nothing, just like a RohJson without a value; AlsText does tell the two apart.
    case base::JsonArt::Null:
      return;
    case base::JsonArt::Wahrheitswert:
      ziel += w.Wahrheit() ? "True" : "False";
      return;
    case base::JsonArt::Text:
      ziel += w.Inhalt();
      return;
    default:
      ziel += base::SchreibeKompakt(w);
  }
}

// Always throws. An empty name stands for a value that is not a member, and erwartet completes the
// sentence before the full stop.
void WirfArt(std::string_view name, std::string_view erwartet) {
  std::string meldung = "JSON: ";
  if (name.empty())
    meldung += "Erwartet wurde ";
  else
    meldung += "Das Mitglied „" + std::string(name) + "“ erwartet ";
  meldung += std::string(erwartet) + ".";
  throw base::FormatFehler(meldung);
}

void PruefeTiefe(const base::JsonWert& wert) {
  if (Tiefe(wert, kJsonTiefeMax) > kJsonTiefeMax)
    throw base::FormatFehler("JSON: Der Wert ist tiefer als " + std::to_string(kJsonTiefeMax) +
                             " Ebenen verschachtelt.");
}

}  // namespace detail

}  // namespace velmor::protocols
