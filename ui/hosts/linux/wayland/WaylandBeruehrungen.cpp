#include "ui/hosts/linux/wayland/WaylandBeruehrungen.h"

#include <cmath>
#include <vector>

namespace velmor::ui {

namespace {

constexpr float kAufgesetzt = 0.5f;

}  // namespace

std::uint32_t WaylandBeruehrungen::ZeigerId(std::int32_t id) noexcept {
  return id < 0 ? kErsteZeigerId : kErsteZeigerId + static_cast<std::uint32_t>(id);
}

std::size_t WaylandBeruehrungen::Lagen(WaylandFenster* fenster) const noexcept {
  const auto it = lagen.find(fenster);
  return it == lagen.end() ? 0 : it->second.size();
}

graphics::Point WaylandBeruehrungen::LetzteLage(WaylandFenster* fenster, std::int32_t id) const noexcept {
  if (const auto f = lagen.find(fenster); f != lagen.end())
    if (const auto l = f->second.find(id); l != f->second.end())
      return l->second;
  return {};
}

void WaylandBeruehrungen::Beruehrung(EingabeArt art, WaylandFenster* fenster, std::int32_t id, double x,
                                     double y, ModifierKeys modifikatoren, std::int64_t zeit,
                                     const Ziel& gib) {
  if (art == EingabeArt::ZeigerGedrueckt) {
    if (!fenster || beruehrungen.size() >= kMaxFinger)
      return;
    beruehrungen[id] = fenster;
  } else {
    const auto it = beruehrungen.find(id);
    if (it == beruehrungen.end())
      return;
    fenster = it->second;
  }
  const bool auf = art == EingabeArt::ZeigerLosgelassen;
  graphics::Point lage{x, y};
  if (auf) {
    lage = LetzteLage(fenster, id);
  } else {
    auto& eigene = lagen[fenster];
    if (eigene.size() < kMaxFinger || eigene.contains(id))
      eigene[id] = lage;
  }
  const std::uint32_t zeiger = ZeigerId(id);
  const ZeigerTasten tasten = auf ? ZeigerTasten::Keine : ZeigerTasten::Links;
  const ZeigerTasten geaendert = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : ZeigerTasten::Links;
  const EingabeEreignis e =
      EingabeEreignis::Zeiger(art, zeiger, ZeigerArt::Touch, tasten, geaendert, modifikatoren, zeit, lage.X,
                              lage.Y, auf ? 0.0f : kAufgesetzt);
  if (auf) {
    beruehrungen.erase(id);
    if (const auto f = lagen.find(fenster); f != lagen.end()) {
      f->second.erase(id);
      if (f->second.empty())
        lagen.erase(f);
    }
  }
  if (gib)
    gib(fenster, e);
  if (auf && gib)
    gib(fenster,
        EingabeEreignis::Zeiger(EingabeArt::ZeigerVerlassen, zeiger, ZeigerArt::Touch, ZeigerTasten::Keine,
                                ZeigerTasten::Keine, modifikatoren, zeit, lage.X, lage.Y, 0.0f));
}

void WaylandBeruehrungen::Abbruch(ModifierKeys modifikatoren, std::int64_t zeit, const Ziel& gib) {
  // Erst leeren, dann melden: ein Handler darf das Fenster schliessen.
  std::vector<std::pair<WaylandFenster*, EingabeEreignis>> meldungen;
  for (const auto& [id, fenster] : beruehrungen) {
    const graphics::Point lage = LetzteLage(fenster, id);
    meldungen.emplace_back(
        fenster, EingabeEreignis::Zeiger(EingabeArt::ZeigerAbgebrochen, ZeigerId(id), ZeigerArt::Touch,
                                         ZeigerTasten::Keine, ZeigerTasten::Keine, modifikatoren, zeit,
                                         lage.X, lage.Y, 0.0f));
  }
  beruehrungen.clear();
  lagen.clear();
  if (gib)
    for (const auto& [fenster, e] : meldungen)
      gib(fenster, e);
}

void WaylandBeruehrungen::Entferne(WaylandFenster* fenster) {
  std::erase_if(beruehrungen, [fenster](const auto& b) { return b.second == fenster; });
  lagen.erase(fenster);
}

}  // namespace velmor::ui
