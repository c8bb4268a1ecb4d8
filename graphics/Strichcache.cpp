/*
 * Keeps the coverage of strokes in sets chosen by a hash of path, pen and matrix, and confirms a
 * hash match by comparing the full key. Neu takes an entry out of the byte count and hides it from
 * Finde, the caller fills in the value, and then either Fertig or Verwirf must follow to count its
 * memory again. The counter uhr_ stamps entries on a hit and on completion, and the stamps decide
 * which one is replaced.
 */
#include "graphics/Strichcache.h"

#include <bit>
#include <cstring>

namespace velmor::graphics {

namespace {

// Bit für Bit: -0 und 0 sind verschiedene Schlüssel, NaN ist sich selbst gleich.
std::uint64_t Bits(double d) noexcept {
  return std::bit_cast<std::uint64_t>(d);
}

std::uint64_t Mische(std::uint64_t h, std::uint64_t w) noexcept {
  // The shifted h makes order count, so equal values in swapped fields normally hash differently.
  h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h * 0xff51afd7ed558ccdull;
}

std::array<double, 6> Felder(const Matrix& m) noexcept {
  return {m.M11, m.M12, m.M21, m.M22, m.OffsetX, m.OffsetY};
}

template <class T>
bool GleicheBits(const T* a, const T* b, std::size_t n) noexcept {
  // An empty vector may hand out a null pointer, which memcmp must not get even for zero bytes.
  return n == 0 || std::memcmp(a, b, n * sizeof(T)) == 0;
}

}  // namespace

std::uint64_t Strichcache::Pruefsumme(const PathGeometry& geometrie, const Pen& stift,
                                      const Matrix& matrix) noexcept {
  std::uint64_t h = 0x243f6a8885a308d3ull;
  for (const double d : Felder(matrix))
    h = Mische(h, Bits(d));
  h = Mische(h, Bits(stift.Thickness()));
  h = Mische(h, Bits(stift.MiterLimit()));
  h = Mische(h, Bits(stift.DashOffset()));
  // The cap goes above the low eight bits: cap 1 with join 0 gives 256, cap 0 with join 1 gives 1.
  h = Mische(h, std::uint64_t(stift.LineCap()) << 8 | std::uint64_t(stift.LineJoin()));
  for (const double d : stift.DashArray())
    h = Mische(h, Bits(d));
  const auto& verben = geometrie.Verbs();
  h = Mische(h, verben.size());
  for (const PathVerb v : verben)
    h = Mische(h, std::uint64_t(v));
  for (const Point& p : geometrie.Points())
    h = Mische(Mische(h, Bits(p.X)), Bits(p.Y));
  return h;
}

bool Strichcache::Gleich(const Eintrag& e, const PathGeometry& geometrie, const Pen& stift,
                         const Matrix& matrix) noexcept {
  const std::array<double, 6> m = Felder(matrix);
  const std::array<double, 3> s = {stift.Thickness(), stift.MiterLimit(), stift.DashOffset()};
  const auto& verben = geometrie.Verbs();
  const auto punkte = geometrie.Points();
  // Sizes are checked before contents because GleicheBits reads the same count from both sides.
  // The last step needs Point to be two adjacent doubles and nothing else.
  return GleicheBits(e.matrix.data(), m.data(), m.size()) &&
         GleicheBits(e.stift.data(), s.data(), s.size()) && e.ende == stift.LineCap() &&
         e.ecke == stift.LineJoin() && e.muster.size() == stift.DashArray().size() &&
         GleicheBits(e.muster.data(), stift.DashArray().data(), e.muster.size()) &&
         e.verben.size() == verben.size() && GleicheBits(e.verben.data(), verben.data(), verben.size()) &&
         e.punkte.size() == punkte.size() &&
         GleicheBits(reinterpret_cast<const double*>(e.punkte.data()),
                     reinterpret_cast<const double*>(punkte.data()), 2 * punkte.size());
}

// The pointer holds only until the next Neu or Fertig, which may overwrite or empty the entry.
const Strichcache::Eintrag* Strichcache::Finde(const PathGeometry& geometrie, const Pen& stift,
                                               const Matrix& matrix, std::uint64_t pruefsumme) noexcept {
  for (Eintrag& e : saetze_[pruefsumme % kSaetze])
    if (e.benutzt != 0 && e.pruefsumme == pruefsumme && Gleich(e, geometrie, stift, matrix)) {
      e.benutzt = ++uhr_;
      ++treffer_;
      return &e;
    }
  return nullptr;
}

bool Strichcache::ZweitesMal(std::uint64_t pruefsumme) noexcept {
  // Die Bits über denen der Sätze wählen die Stelle, damit ein voller Satz nicht auch hier kollidiert.
  std::uint64_t& stelle = gesehen_[(pruefsumme >> 7) % kGesehen];
  if (stelle == pruefsumme)
    return true;
  // A differing hash takes the slot over, so a stroke displaced here counts as new when it
  // returns.
  stelle = pruefsumme;
  return false;
}

// Capacity, not size: a replaced entry keeps its allocations, and they count against the budget.
std::size_t Strichcache::Groesse(const Eintrag& e) noexcept {
  return e.zeilen.capacity() * sizeof(std::uint32_t) + e.stuecke.capacity() * sizeof(Stueck) +
         e.punkte.capacity() * sizeof(Point) + e.verben.capacity() * sizeof(PathVerb) +
         e.muster.capacity() * sizeof(double);
}

Strichcache::Eintrag& Strichcache::Neu(const PathGeometry& geometrie, const Pen& stift, const Matrix& matrix,
                                       std::uint64_t pruefsumme) {
  auto& satz = saetze_[pruefsumme % kSaetze];
  Eintrag* opfer = &satz[0];
  for (Eintrag& e : satz) {
    if (e.benutzt != 0 && e.pruefsumme == pruefsumme && Gleich(e, geometrie, stift, matrix)) {
      opfer = &e;
      break;
    }
    // Free entries carry stamp 0 and so go first: of 7, 3, 0 and 9 the third is taken.
    if (e.benutzt < opfer->benutzt)
      opfer = &e;
  }
  Eintrag& e = *opfer;
  // Must come before the assignments below, which can change the capacities being subtracted.
  bytes_ -= Groesse(e);
  e.pruefsumme = pruefsumme;
  e.benutzt = 0;  // erst Fertig macht ihn gültig
  e.matrix = Felder(matrix);
  e.stift = {stift.Thickness(), stift.MiterLimit(), stift.DashOffset()};
  e.ende = stift.LineCap();
  e.ecke = stift.LineJoin();
  e.muster.assign(stift.DashArray().begin(), stift.DashArray().end());
  e.verben.assign(geometrie.Verbs().begin(), geometrie.Verbs().end());
  e.punkte.assign(geometrie.Points().begin(), geometrie.Points().end());
  e.zeilen.clear();
  e.stuecke.clear();
  // Ein ersetzter Eintrag wächst sonst, wann immer ein längerer Strich an seine Stelle kommt.
  e.stuecke.reserve(kMindestStuecke);
  e.zeilen.reserve(kMindestZeilen);
  return e;
}

void Strichcache::Fertig(Eintrag& e) {
  e.benutzt = ++uhr_;
  bytes_ += Groesse(e);
  if (bytes_ <= kBudget)
    return;
  // Selten: lieber alles auf einmal freigeben als Einträge einzeln nach Grösse verdrängen.
  for (auto& satz : saetze_)
    for (Eintrag& x : satz)
      if (&x != &e)
        x = Eintrag{};
  // Only e is left, even if it alone exceeds the budget.
  bytes_ = Groesse(e);
}

void Strichcache::Verwirf(Eintrag& e) noexcept {
  // With stamp 0 it is not found and is replaced first; its memory still counts.
  e.benutzt = 0;
  bytes_ += Groesse(e);
}

std::size_t Strichcache::Eintraege() const noexcept {
  std::size_t n = 0;
  for (const auto& satz : saetze_)
    for (const Eintrag& e : satz)
      n += e.benutzt != 0;
  return n;
}

}  // namespace velmor::graphics
