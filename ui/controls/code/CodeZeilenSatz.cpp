/*
 * Splits a line into tab and text pieces laid end to end, then answers questions about width,
 * caret position and hit testing from them. Setze measures and lays out each run at once and keeps
 * the layouts. SetzeInTeilen only cuts the line; Bis later fills in positions and widths from the
 * front, because each X is the sum of the widths before it. The const queries therefore change the
 * mutable members of a line in parts and call Bis before they read X or Breite of a piece.
 */
#include "ui/controls/code/CodeZeilenSatz.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include <fmt/format.h>

namespace velmor::ui {

std::shared_ptr<const CodeZeilenSatz> CodeZeilenSatz::Setze(const char16_t* zeichen, std::int32_t anzahl,
                                                            const Stuecksetzer& setzer, double tabBreite) {
  auto satz = std::make_shared<CodeZeilenSatz>();
  anzahl = std::max(anzahl, 0);
  satz->laenge_ = anzahl;
  double x = 0;
  for (std::int32_t i = 0; i < anzahl;) {
    if (zeichen[i] == u'\t') {
      // Next stop strictly right of x: with tabBreite 40, x = 50 gives (1 + 1) * 40 = 80, so the
      // tab is 30 wide. An x a rounding error below 80 counts as 80 and moves on to 120. A
      // tabBreite of zero or less gives a tab without width.
      const double ende = tabBreite > 0 ? (std::floor(x / tabBreite + kStoppToleranz) + 1) * tabBreite : x;
      satz->stuecke_.push_back({i, 1, nullptr, x, ende - x});
      x = ende;
      ++i;
      continue;
    }
    std::int32_t j = i;
    while (j < anzahl && zeichen[j] != u'\t')
      ++j;
    std::shared_ptr<text::TextLayout> layout = setzer(i, j - i);
    const double breite = layout ? layout->Breite() : 0;
    satz->stuecke_.push_back({i, j - i, std::move(layout), x, breite});
    x += breite;
    i = j;
  }
  satz->breite_ = x;
  return satz;
}

std::shared_ptr<const CodeZeilenSatz> CodeZeilenSatz::SetzeInTeilen(
    const char16_t* zeichen, std::int32_t anzahl, std::span<const std::int32_t> grenzen,
    std::shared_ptr<Quelle> quelle, double tabBreite, const CodeZeilenSatz* vorher, std::int32_t gleichBis) {
  auto satz = std::make_shared<CodeZeilenSatz>();
  anzahl = std::max(anzahl, 0);
  satz->laenge_ = anzahl;
  satz->tabBreite_ = tabBreite;
  satz->quelle_ = std::move(quelle);
  std::size_t g = 0;
  for (std::int32_t i = 0; i < anzahl;) {
    if (zeichen[i] == u'\t') {
      satz->stuecke_.push_back({i, 1, nullptr, 0, 0});
      satz->tab_.push_back(true);
      ++i;
      continue;
    }
    // g only moves forward, so the boundaries must ascend. For "ab", a tab and "cdef" with the
    // boundary 5, the pieces are [0,2), the tab [2,3), [3,5) and [5,7).
    while (g < grenzen.size() && grenzen[g] <= i)
      ++g;
    const std::int32_t grenze = g < grenzen.size() ? grenzen[g] : anzahl;
    std::int32_t j = i;
    while (j < grenze && zeichen[j] != u'\t')
      ++j;
    satz->stuecke_.push_back({i, j - i, nullptr, 0, 0});
    satz->tab_.push_back(false);
    i = j;
  }
  // Only a line in parts has tab_ and bekannt_ to take over, and another tab width would shift the
  // positions.
  if (vorher && vorher->quelle_ && vorher->tabBreite_ == tabBreite) {
    const std::size_t n = std::min(vorher->bekannt_, satz->stuecke_.size());
    std::size_t k = 0;
    // Stops at the first difference, even if later pieces match again: their X depends on the
    // widths before them. Only pieces that vorher has already measured are taken over.
    for (; k < n; ++k) {
      const Stueck &alt = vorher->stuecke_[k], &neu = satz->stuecke_[k];
      if (alt.Anfang != neu.Anfang || alt.Laenge != neu.Laenge || neu.Anfang + neu.Laenge > gleichBis ||
          vorher->tab_[k] != satz->tab_[k])
        break;
      satz->stuecke_[k].X = alt.X;
      satz->stuecke_[k].Breite = alt.Breite;
    }
    satz->bekannt_ = k;
    // Bis continues from breite_, so it must be the right edge of the last piece taken over.
    satz->breite_ = k > 0 ? satz->stuecke_[k - 1].X + satz->stuecke_[k - 1].Breite : 0;
  }
  return satz;
}

void CodeZeilenSatz::Bis(std::size_t k) const {
  // Resumes at the first unmeasured piece and does nothing if k is already known. On entry to each
  // round breite_ is the left edge of piece bekannt_; a k past the end stops at the last piece.
  for (; bekannt_ <= k && bekannt_ < stuecke_.size(); ++bekannt_) {
    Stueck& s = stuecke_[bekannt_];
    const double x = breite_;
    s.X = x;
    if (tab_[bekannt_])
      s.Breite = tabBreite_ > 0 ? (std::floor(x / tabBreite_ + kStoppToleranz) + 1) * tabBreite_ - x : 0;
    else
      s.Breite = quelle_->Breite(s.Anfang, s.Laenge);
    breite_ = x + s.Breite;
  }
}

std::shared_ptr<text::TextLayout> CodeZeilenSatz::LayoutVon(std::size_t k) const {
  if (!quelle_)
    return stuecke_[k].Layout;
  return tab_[k] ? nullptr : quelle_->Layout(stuecke_[k].Anfang, stuecke_[k].Laenge);
}

std::span<const CodeZeilenSatz::Stueck> CodeZeilenSatz::Stuecke() const {
  if (quelle_ && !stuecke_.empty())
    Bis(stuecke_.size() - 1);
  return stuecke_;
}

double CodeZeilenSatz::Breite() const {
  if (quelle_ && !stuecke_.empty())
    Bis(stuecke_.size() - 1);
  return breite_;
}

void CodeZeilenSatz::Sichtbare(double von, double bis, std::vector<Stueck>& ziel) const {
  ziel.clear();
  for (std::size_t k = 0; k < stuecke_.size(); ++k) {
    if (quelle_)
      Bis(k);
    const Stueck& s = stuecke_[k];
    // Measuring goes no further than the first piece that starts at or beyond bis, so the rest of
    // a long line stays unmeasured.
    if (s.X >= bis)
      break;
    // A piece that ends exactly at von is left out, but one of zero width standing exactly at von
    // is kept.
    if (s.X + s.Breite <= von && !(s.Breite == 0 && s.X == von))
      continue;
    // The layout goes into the copy only; in a line in parts the stored piece stays without one.
    Stueck t = s;
    t.Layout = LayoutVon(k);
    ziel.push_back(std::move(t));
  }
}

double CodeZeilenSatz::CaretX(std::int32_t spalte) const {
  spalte = std::clamp(spalte, 0, laenge_);
  if (stuecke_.empty())
    return breite_;
  // Das erste Stück, dessen Ende hinter der Spalte liegt; am Zeilenende das letzte.
  auto it = std::partition_point(stuecke_.begin(), stuecke_.end(),
                                 [&](const Stueck& s) { return s.Anfang + s.Laenge <= spalte; });
  if (it == stuecke_.end())
    it = stuecke_.end() - 1;
  const auto k = static_cast<std::size_t>(it - stuecke_.begin());
  if (quelle_)
    Bis(k);
  const Stueck& s = *it;
  const bool tab = quelle_ ? tab_[k] : !s.Layout;
  if (tab)
    return spalte > s.Anfang ? s.X + s.Breite : s.X;
  // In Teilen läuft die Zeile von links nach rechts: ein Teil beginnt an seinem linken Rand.
  if (quelle_ && spalte == s.Anfang)
    return s.X;
  return s.X + LayoutVon(k)->Caret(spalte - s.Anfang).X;
}

std::int32_t CodeZeilenSatz::SpalteBei(double x) const {
  // Written as a negation so that NaN also ends at column 0, along with zero and negative values.
  if (!(x > 0))
    return 0;
  std::size_t k;
  if (quelle_) {
    // Die Breiten von vorn, bis ein Stück über x hinausreicht.
    k = 0;
    for (; k < stuecke_.size(); ++k) {
      Bis(k);
      if (stuecke_[k].X + stuecke_[k].Breite > x)
        break;
    }
  } else {
    // Here the positions are complete, so bisecting replaces the walk from the front.
    k = static_cast<std::size_t>(
        std::partition_point(stuecke_.begin(), stuecke_.end(),
                             [&](const Stueck& s) { return !(s.X + s.Breite > x); }) -
        stuecke_.begin());
  }
  if (k == stuecke_.size())
    return laenge_;
  const Stueck& s = stuecke_[k];
  const bool tab = quelle_ ? tab_[k] : !s.Layout;
  // A tab from 50 to 80 has its middle at 65: x = 60 gives the tab's own column, x = 70 the one
  // after it.
  if (tab)
    return x < s.X + s.Breite / 2 ? s.Anfang : s.Anfang + 1;
  return s.Anfang + std::clamp(LayoutVon(k)->IndexBei(x - s.X, 0), 0, s.Laenge);
}

std::string Druckform(const CodeZeilenSatz::Stueck& s) {
  return fmt::format("Stueck {{ Anfang = {}, Laenge = {}, Layout = {}, X = {}, Breite = {} }}", s.Anfang,
                     s.Laenge, s.Layout ? "TextLayout" : "", s.X, s.Breite);
}
std::ostream& operator<<(std::ostream& aus, const CodeZeilenSatz::Stueck& s) {
  return aus << Druckform(s);
}

}  // namespace velmor::ui
