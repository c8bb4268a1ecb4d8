/*
 * Tracks which rectangles a changing selection frame covers and reports just the changes. Baue
 * sorts the four sides of the fixed entries into separate lists; Schritt then rechecks the fixed
 * entries whose sides lie in the strip a frame bound has crossed since the last step. Living
 * entries are tested at every step. Baue must run first, as Schritt otherwise returns two empty
 * lists.
 */
#include "ui/controls/diagram/Rahmenauswahl.h"

#include <algorithm>
#include <cmath>

namespace velmor::ui {

namespace {

bool OhneNaN(const Rahmenauswahl::Grenzen& g) noexcept {
  return !std::isnan(g.X0) && !std::isnan(g.Y0) && !std::isnan(g.X1) && !std::isnan(g.Y1);
}

// Strips find entries by side position, a full pass by index; sorting makes the reported order the
// same for both.
void Ordne(std::vector<std::uint32_t>& v) {
  std::sort(v.begin(), v.end());
}

}  // namespace

void Rahmenauswahl::Leere() {
  gebaut_ = false;
  vorher_ = false;
  rechtecke_.clear();
  drin_.clear();
  fest_.clear();
  lebend_.clear();
  links_.clear();
  oben_.clear();
  rechts_.clear();
  unten_.clear();
}

void Rahmenauswahl::Baue(const std::vector<graphics::Rect>& rechtecke, const std::vector<Art>& arten) {
  // Membership starts from nothing, so the first step after building tests all fixed entries and
  // reports the covered ones as new.
  Leere();
  rechtecke_ = rechtecke;
  drin_.assign(rechtecke.size(), 0);
  for (std::uint32_t i = 0; i < rechtecke.size(); ++i) {
    const graphics::Rect& r = rechtecke[i];
    // Entries without a given kind count as fixed. A kind other than the two handled below lands
    // in no list and is never reported.
    Art art = i < arten.size() ? arten[i] : Art::Fest;
    // Ein NaN lässt sich nicht sortieren; solche Einträge fragt jeder Schritt einzeln.
    if (art == Art::Fest &&
        (std::isnan(r.X) || std::isnan(r.Y) || std::isnan(r.Right()) || std::isnan(r.Bottom())))
      art = Art::Lebend;
    if (art == Art::Fest)
      fest_.push_back(i);
    else if (art == Art::Lebend)
      lebend_.push_back(i);
  }
  const auto folge = [&](std::vector<Kante>& v, auto wert) {
    v.reserve(fest_.size());
    for (const std::uint32_t i : fest_)
      v.push_back({wert(rechtecke_[i]), i});
    std::sort(v.begin(), v.end(), [](const Kante& a, const Kante& b) { return a.Wert < b.Wert; });
  };
  folge(links_, [](const graphics::Rect& r) { return r.X; });
  folge(oben_, [](const graphics::Rect& r) { return r.Y; });
  folge(rechts_, [](const graphics::Rect& r) { return r.Right(); });
  folge(unten_, [](const graphics::Rect& r) { return r.Bottom(); });
  gebaut_ = true;
}

void Rahmenauswahl::Pruefe(std::uint32_t i, bool jetzt, std::vector<std::uint32_t>& rein,
                           std::vector<std::uint32_t>& raus) {
  // Reports a change against the stored state, so testing an entry twice with the same result adds
  // it once.
  if (jetzt == (drin_[i] != 0))
    return;
  drin_[i] = jetzt ? 1 : 0;
  (jetzt ? rein : raus).push_back(i);
}

void Rahmenauswahl::Streife(const std::vector<Kante>& folge, double a, double b, const Grenzen& g,
                            std::vector<std::uint32_t>& rein, std::vector<std::uint32_t>& raus) {
  if (a == b)
    return;
  // The bound may move either way. From 100 to 80, all sides from 80 to 100 are rechecked, both
  // ends included.
  const double von = std::min(a, b), bis = std::max(a, b);
  auto it =
      std::lower_bound(folge.begin(), folge.end(), von, [](const Kante& k, double w) { return k.Wert < w; });
  for (; it != folge.end() && it->Wert <= bis; ++it)
    Pruefe(it->Index, Liegt(rechtecke_[it->Index], g), rein, raus);
}

void Rahmenauswahl::Schritt(const Grenzen& g, const Leser& lies, std::vector<std::uint32_t>& rein,
                            std::vector<std::uint32_t>& raus) {
  rein.clear();
  raus.clear();
  if (!gebaut_)
    return;
  // Strips need a valid previous frame and a valid current one, because NaN has no place in a
  // sorted list.
  const bool streifen = vorher_ && OhneNaN(g);
  if (streifen) {
    Streife(links_, alt_.X0, g.X0, g, rein, raus);
    Streife(oben_, alt_.Y0, g.Y0, g, rein, raus);
    Streife(rechts_, alt_.X1, g.X1, g, rein, raus);
    Streife(unten_, alt_.Y1, g.Y1, g, rein, raus);
  } else {
    for (const std::uint32_t i : fest_)
      Pruefe(i, Liegt(rechtecke_[i], g), rein, raus);
  }
  // These rectangles may move between steps, so they are read through lies if it is set; otherwise
  // the ones stored by Baue serve.
  for (const std::uint32_t i : lebend_)
    Pruefe(i, Liegt(lies ? lies(i) : rechtecke_[i], g), rein, raus);
  alt_ = g;
  // After a frame with NaN the next step makes a full pass again, since no strip can start from
  // it.
  vorher_ = OhneNaN(g);
  // Ein Eintrag kann an mehreren Kanten gestreift werden, wechselt aber nur einmal.
  Ordne(rein);
  Ordne(raus);
}

}  // namespace velmor::ui
