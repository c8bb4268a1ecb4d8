// Variable Schriften: Achsen, Instanzen zu Achswerten und die Achswerte eines gewünschten Stils.

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/Fehler.h"
#include "text/Schrift.h"
#include "text/SchriftFehler.h"

namespace velmor::text {

// An instance has its axis values built in, so it passes the question on to the font it came from,
// which still knows the full ranges.
const std::vector<fonts::VariationAxis>& Schrift::Achsen() {
  if (basis_)
    return basis_->Achsen();
  // The list is read once, even with several threads, and does not change afterwards, so the
  // returned reference stays valid as long as the font. If an exception leaves the lambda, the
  // next call tries again.
  std::call_once(achsenEinmal_, [&] {
    achsen_ = intern::Duldsam(
        [&] {
          return fonts::VariableFont::IsVariable(*font_) ? fonts::VariableFont::Axes(*font_)
                                                         : std::vector<fonts::VariationAxis>{};
        },
        [] { return std::vector<fonts::VariationAxis>{}; });
  });
  return achsen_;
}

std::string Schrift::Schluessel(const Achswerte& achsen) {
  std::string schluessel;
  for (const auto& [tag, wert] : achsen) {
    char zahl[32];
    const auto ende = std::to_chars(zahl, zahl + sizeof zahl, wert).ptr;
    if (!schluessel.empty())
      schluessel += ',';
    schluessel.append(tag).append("=").append(zahl, ende);
  }
  return schluessel;
}

// Clamping and dropping default values gives equal wishes equal keys. With an axis from 100 to 900
// and default 400, a wish for 1200 becomes "wght=900", while 400 leaves nothing and returns the
// font itself.
std::shared_ptr<Schrift> Schrift::Instanz(const Achswerte& achsen) {
  if (basis_) {
    Achswerte gemischt = achsen;
    gemischt.insert(einstellungen_->begin(), einstellungen_->end());  // die gegebenen gewinnen
    return basis_->Instanz(gemischt);
  }
  Achswerte behalten;
  for (const fonts::VariationAxis& a : Achsen()) {
    const auto it = achsen.find(a.Tag);
    if (it == achsen.end() || !std::isfinite(it->second))
      continue;
    // std::clamp needs its bounds in order, which the font data does not guarantee.
    const double wert = std::clamp(it->second, std::min(a.Min, a.Max), std::max(a.Min, a.Max));
    if (wert != a.Default)
      behalten.emplace(a.Tag, wert);
  }
  if (behalten.empty())
    return shared_from_this();
  const std::string schluessel = Schluessel(behalten);
  {
    std::lock_guard lock(instanzsperre_);
    // The map holds weak pointers, so an instance lives as long as its users and an expired entry
    // is built anew.
    if (auto it = instanzen_.find(schluessel); it != instanzen_.end())
      if (auto instanz = it->second.lock())
        return instanz;
  }
  // Building runs without the lock so that other requests need not wait; that is why the map is
  // searched again afterwards.
  std::shared_ptr<Schrift> neu = intern::Duldsam(
      [&] {
        auto bytes = std::make_shared<const std::vector<std::uint8_t>>(
            fonts::VariableFont::Instantiate(font_.get(), &behalten));
        return std::make_shared<Schrift>(fonts::TrueTypeFont::Parse(std::move(bytes)), shared_from_this(),
                                         behalten);
      },
      [] { return std::shared_ptr<Schrift>(); });
  if (!neu)
    return shared_from_this();
  std::lock_guard lock(instanzsperre_);
  if (auto it = instanzen_.find(schluessel); it != instanzen_.end())
    if (auto frueher = it->second.lock())
      return frueher;  // ein anderer Thread war schneller
  // Expired entries go first. If that is not enough, the whole map is emptied, which costs sharing
  // but leaves instances in use intact.
  if (instanzen_.size() >= kMaxInstanzen) {
    std::erase_if(instanzen_, [](const auto& e) { return e.second.expired(); });
    if (instanzen_.size() >= kMaxInstanzen)
      instanzen_.clear();
  }
  instanzen_[schluessel] = neu;
  return neu;
}

Schrift::Achswerte Schrift::AchswerteFuer(int gewicht, int breitenklasse, bool kursiv) {
  Achswerte werte;
  bool ital = false;
  for (const fonts::VariationAxis& a : Achsen()) {
    if (a.Tag == "wght")
      werte[a.Tag] = gewicht;
    else if (a.Tag == "wdth")
      werte[a.Tag] = BreiteInProzent(breitenklasse);
    else if (a.Tag == "ital")
      werte[a.Tag] = kursiv ? 1 : 0, ital = true;
  }
  // Slant stands in for italics when there is no italic axis: with a range from -12 to 0, kursiv
  // gives -12 and upright 0.
  if (!ital)
    for (const fonts::VariationAxis& a : Achsen())
      if (a.Tag == "slnt" && a.Min < 0) {
        werte[a.Tag] = kursiv ? a.Min : 0;
        break;
      }
  return werte;
}

}  // namespace velmor::text
