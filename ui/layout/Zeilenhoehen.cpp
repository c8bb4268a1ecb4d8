/*
 * Answers where a row begins and which row lies at a given offset, without an entry per row.
 * Deviations from the base height sit in two parallel vectors sorted by row, and measured rows are
 * kept as ranges; rows not yet measured count with an estimated mean. Setze feeds in heights, Oben
 * sums them up, and IndexBei inverts Oben. The prefix sums over deviations and ranges are caches
 * which changes cut back and queries extend as needed, so even const queries write to them.
 */
#include "ui/layout/Zeilenhoehen.h"

#include <algorithm>
#include <cmath>

namespace velmor::ui {

namespace {

// Höhen über kMaxVersatz wären ohnehin hinter jedem Versatz; gekappt bleibt jede Abweichung und
// jede Summe endlich (zwei Zeilen von 1e308 ergäben sonst eine unendliche Summe und NaN-Kanten).
double Begrenzt(double hoehe) noexcept {
  return hoehe > Zeilenhoehen::kMaxVersatz ? Zeilenhoehen::kMaxVersatz : hoehe;
}

}  // namespace

// Both prefix caches start with a single 0, the sum before the first entry, and keep at least that
// element.
Zeilenhoehen::Zeilenhoehen() : praefix_(1, 0.0), vorBereich_(1, 0) {}

void Zeilenhoehen::SetAnzahl(std::int32_t anzahl) {
  if (anzahl < 0)
    anzahl = 0;
  if (anzahl != anzahl_) {
    anzahl_ = anzahl;
    Leere();
  }
}

void Zeilenhoehen::SetGrundhoehe(double hoehe) {
  // An unusable base height becomes 1, so the division in IndexBei has a positive divisor. Since
  // deviations are relative to the base, a new one discards all measurements.
  hoehe = std::isfinite(hoehe) && hoehe > 0 ? Begrenzt(hoehe) : 1;
  if (hoehe != grundhoehe_) {
    grundhoehe_ = hoehe;
    Leere();
  }
}

// The result is the mean of the measured heights: with base 20 and rows of 20, 26 and 32 the
// deviations sum to 18, and 20 + 18 / 3 = 26.
double Zeilenhoehen::Schaetzung() const noexcept {
  if (gemessen_ > 0 && deltaSumme_ != 0)
    return grundhoehe_ + deltaSumme_ / static_cast<double>(gemessen_);
  return grundhoehe_;
}

void Zeilenhoehen::Leere() {
  deltaZeilen_.clear();
  deltas_.clear();
  bereiche_.clear();
  praefix_.assign(1, 0.0);
  vorBereich_.assign(1, 0);
  gueltigePraefixe_ = 0;
  gueltigeVorBereich_ = 0;
  deltaSumme_ = 0;
  gemessen_ = 0;
}

// Gives the position of the first range that starts after the row. The range just before that
// position is the only one that can contain the row.
std::size_t Zeilenhoehen::BereichNach(std::int32_t zeile) const {
  const auto nach = std::upper_bound(bereiche_.begin(), bereiche_.end(), zeile,
                                     [](std::int32_t z, const Bereich& b) { return z < b.anfang; });
  return static_cast<std::size_t>(nach - bereiche_.begin());
}

void Zeilenhoehen::Gemessen(std::int32_t zeile) {
  // Ranges are half open, sorted and never touch, because neighbours are merged at once: with [3,
  // 5) and [6, 8), row 5 leaves the single range [3, 8). A row already covered is not counted
  // twice.
  const std::size_t p = BereichNach(zeile);
  if (p > 0 && zeile < bereiche_[p - 1].ende)
    return;
  ++gemessen_;
  const bool links = p > 0 && bereiche_[p - 1].ende == zeile;
  const bool rechts = p < bereiche_.size() && bereiche_[p].anfang == zeile + 1;
  if (links && rechts) {
    bereiche_[p - 1].ende = bereiche_[p].ende;
    bereiche_.erase(bereiche_.begin() + static_cast<std::ptrdiff_t>(p));
    VerwerfeBereiche(p - 1);
  } else if (links) {
    bereiche_[p - 1].ende = zeile + 1;
    VerwerfeBereiche(p - 1);
  } else if (rechts) {
    bereiche_[p].anfang = zeile;
    VerwerfeBereiche(p);
  } else if (bereiche_.size() < kMaxBereiche) {
    bereiche_.insert(bereiche_.begin() + static_cast<std::ptrdiff_t>(p), Bereich{zeile, zeile + 1});
    VerwerfeBereiche(p);
  } else {
    // Wer so verstreut misst, springt: das Mittel der neuen Gegend taugt mehr als das alte.
    Leere();
    gemessen_ = 1;
    bereiche_.push_back(Bereich{zeile, zeile + 1});
  }
}

void Zeilenhoehen::Setze(std::int32_t zeile, double hoehe) {
  // As unsigned, a negative row becomes a huge number, so one comparison rejects both ends.
  if (static_cast<std::uint32_t>(zeile) >= static_cast<std::uint32_t>(anzahl_))
    return;
  hoehe = std::isfinite(hoehe) && hoehe > 0 ? Begrenzt(hoehe) : 0;
  // This has to come before the search below: it may empty all tables, and a position found
  // earlier would then be stale.
  Gemessen(zeile);
  const double d = hoehe - grundhoehe_;
  auto pos = std::lower_bound(deltaZeilen_.begin(), deltaZeilen_.end(), zeile);
  auto k = static_cast<std::size_t>(pos - deltaZeilen_.begin());
  if (pos == deltaZeilen_.end() || *pos != zeile) {
    // A row of exactly the base height counts as measured but needs no deviation entry.
    if (d == 0)
      return;
    // When the table is full, everything is dropped and this row starts anew. Leere also forgets
    // its range, hence the second call to Gemessen and the second search.
    if (deltaZeilen_.size() >= kMaxDeltas) {
      Leere();
      Gemessen(zeile);
      pos = std::lower_bound(deltaZeilen_.begin(), deltaZeilen_.end(), zeile);
      k = static_cast<std::size_t>(pos - deltaZeilen_.begin());
    }
    deltaZeilen_.insert(pos, zeile);
    deltas_.insert(deltas_.begin() + static_cast<std::ptrdiff_t>(k), d);
    deltaSumme_ += d;
  } else {
    if (deltas_[k] == d)
      return;
    deltaSumme_ -= deltas_[k];
    if (d == 0) {
      deltaZeilen_.erase(pos);
      deltas_.erase(deltas_.begin() + static_cast<std::ptrdiff_t>(k));
      // Setting the sum to an exact 0 removes rounding residue, which would otherwise still feed
      // Schaetzung.
      if (deltas_.empty())
        deltaSumme_ = 0;
    } else {
      deltas_[k] = d;
      deltaSumme_ += d;
    }
  }
  Verwerfe(k);
}

// praefix_[k] sums the deviations before k, so a change at k leaves entries 0 to k valid. If five
// were valid and position 2 changes, entries from 3 on are recomputed by the next SummeVor that
// needs them.
void Zeilenhoehen::Verwerfe(std::size_t position) {
  gueltigePraefixe_ = std::min(gueltigePraefixe_, position);
  if (praefix_.size() > deltas_.size() + 1)
    praefix_.resize(deltas_.size() + 1);
}

void Zeilenhoehen::VerwerfeBereiche(std::size_t position) {
  gueltigeVorBereich_ = std::min(gueltigeVorBereich_, position);
  // One entry per range is enough, since GemesseneVor adds the last range it needs directly.
  if (vorBereich_.size() > std::max<std::size_t>(bereiche_.size(), 1))
    vorBereich_.resize(std::max<std::size_t>(bereiche_.size(), 1));
}

double Zeilenhoehen::SummeVor(std::size_t k) const {
  for (std::size_t v = gueltigePraefixe_; v < k; ++v) {
    const double naechste = praefix_[v] + deltas_[v];
    if (praefix_.size() <= v + 1)
      praefix_.push_back(naechste);
    else
      praefix_[v + 1] = naechste;
  }
  gueltigePraefixe_ = std::max(gueltigePraefixe_, k);
  return praefix_[k];
}

std::int64_t Zeilenhoehen::GemesseneVor(std::int32_t zeile) const {
  // Die Bereiche sind getrennt und aufsteigend: alle vor dem letzten mit Anfang unter der Zeile
  // zählen ganz, der letzte bis zur Zeile. Das ist derselbe Wert wie der Lauf über alle.
  const auto nach = std::lower_bound(bereiche_.begin(), bereiche_.end(), zeile,
                                     [](const Bereich& b, std::int32_t z) { return b.anfang < z; });
  const auto j = static_cast<std::size_t>(nach - bereiche_.begin());
  if (j == 0)
    return 0;
  const std::size_t letzter = j - 1;
  for (std::size_t v = gueltigeVorBereich_; v < letzter; ++v) {
    const std::int64_t naechste = vorBereich_[v] + (bereiche_[v].ende - bereiche_[v].anfang);
    if (vorBereich_.size() <= v + 1)
      vorBereich_.push_back(naechste);
    else
      vorBereich_[v + 1] = naechste;
  }
  gueltigeVorBereich_ = std::max(gueltigeVorBereich_, letzter);
  const Bereich& b = bereiche_[letzter];
  // With ranges [0, 3) and [5, 9), row 7 gives 3 + (7 - 5) = 5. Row 4 stops at the end of the
  // first range and gives 3.
  return vorBereich_[letzter] + (std::min(zeile, b.ende) - b.anfang);
}

// Three cases in order: a stored deviation, a measured row at exactly the base height, and an
// unmeasured row with the estimate.
double Zeilenhoehen::Hoehe(std::int32_t zeile) const {
  const auto pos = std::lower_bound(deltaZeilen_.begin(), deltaZeilen_.end(), zeile);
  if (pos != deltaZeilen_.end() && *pos == zeile)
    return grundhoehe_ + deltas_[static_cast<std::size_t>(pos - deltaZeilen_.begin())];
  if (const std::size_t p = BereichNach(zeile); p > 0 && zeile < bereiche_[p - 1].ende)
    return grundhoehe_;
  return Schaetzung();
}

// Starts with r base heights, adds the estimate's surplus for unmeasured rows, then the stored
// deviations. With base 20, row 0 at 30 and row 2 at 24, the estimate is 27 and Oben(3) is 60 + 7
// + 14 = 81. Passing anzahl_ gives the bottom edge of the last row.
double Zeilenhoehen::Oben(std::int32_t zeile) const {
  const std::int32_t r = std::clamp(zeile, 0, anzahl_);
  double t = r * grundhoehe_;
  if (gemessen_ > 0 && deltaSumme_ != 0)
    t += static_cast<double>(r - GemesseneVor(r)) * (Schaetzung() - grundhoehe_);
  if (!deltaZeilen_.empty()) {
    const auto unter = std::lower_bound(deltaZeilen_.begin(), deltaZeilen_.end(), r);
    t += SummeVor(static_cast<std::size_t>(unter - deltaZeilen_.begin()));
  }
  return t < kMaxVersatz ? t : kMaxVersatz;
}

std::int32_t Zeilenhoehen::IndexBei(double y) const {
  if (anzahl_ == 0)
    return -1;
  if (!deltaZeilen_.empty()) {
    std::int64_t lo = 0, hi = anzahl_ - 1;
    while (lo < hi) {
      // Finds the last row whose top is not below y in value, relying on Oben not decreasing.
      // Rounding the middle up makes lo = mitte advance even with two candidates left; 64 bits
      // keep the sum from overflowing. A negative or NaN y ends at row 0.
      const std::int64_t mitte = (lo + hi + 1) / 2;
      if (y >= Oben(static_cast<std::int32_t>(mitte)))
        lo = mitte;
      else
        hi = mitte - 1;
    }
    return static_cast<std::int32_t>(lo);
  }
  // Ohne Abweichungen ist jede Zeile, auch die geschätzte, genau eine Grundhöhe hoch. NaN gibt
  // wie bei der Suche oben die erste Zeile.
  const double q = std::floor(y / grundhoehe_);
  if (!(q > 0))
    return 0;
  // Compared as double first, because converting a quotient beyond the int32 range would be
  // undefined.
  if (q >= static_cast<double>(anzahl_ - 1))
    return anzahl_ - 1;
  return static_cast<std::int32_t>(q);
}

std::size_t Zeilenhoehen::Speicher() const noexcept {
  // Counts capacity, not size, so storage still held after Leere is included.
  return sizeof(*this) + deltaZeilen_.capacity() * sizeof(std::int32_t) +
         deltas_.capacity() * sizeof(double) + praefix_.capacity() * sizeof(double) +
         bereiche_.capacity() * sizeof(Bereich) + vorBereich_.capacity() * sizeof(std::int64_t);
}

}  // namespace velmor::ui
