/*
 * Stores shaped runs in a fixed set of slots and hands them back on a repeated key. Entries and
 * chain links are parallel arrays indexed by the same slot number, and the buckets hold slot
 * numbers too. Versuche and Merke hash the key before taking the lock, then let Suche walk one
 * bucket; a hit passes through Benutze, which makes the slot the newest. A filled slot sits in
 * exactly one bucket chain and once in the usage chain, so recycling it means unlinking it from
 * both before its entry is overwritten.
 */
#include "text/Formungsspeicher.h"

#include <algorithm>

namespace velmor::text {

Formungsspeicher::Formungsspeicher()
    : eintraege_(std::make_unique<Eintrag[]>(kPlaetze)),
      glieder_(std::make_unique<Glied[]>(kPlaetze)),
      faecher_(std::make_unique<std::int16_t[]>(kFaecher)) {
  // make_unique zeroes the buckets, and 0 is a valid slot number; without this fill an empty
  // bucket would seem to start at slot 0.
  std::fill_n(faecher_.get(), kFaecher, std::int16_t{-1});
}

std::uint32_t Formungsspeicher::Streuwert(std::span<const std::int32_t> codepoints,
                                          std::int32_t richtung) noexcept {
  // FNV-1a über die Richtung und jeden Codepunkt als ganzes Wort: genügt, um die Vergleiche der
  // Codepunkte fast immer zu sparen.
  std::uint32_t h = 2166136261u;
  auto mische = [&h](std::uint32_t wert) { h = (h ^ wert) * 16777619u; };
  mische(static_cast<std::uint32_t>(richtung));
  for (const std::int32_t cp : codepoints)
    mische(static_cast<std::uint32_t>(cp));
  return h;
}

bool Formungsspeicher::Gleich(std::span<const std::int32_t> eintrag,
                              std::span<const std::int32_t> codepoints) noexcept {
  if (eintrag.size() != codepoints.size())
    return false;
  for (std::size_t i = 0; i < eintrag.size(); ++i)
    if (eintrag[i] != codepoints[i])
      return false;
  return true;
}

int Formungsspeicher::Suche(std::span<const std::int32_t> codepoints, std::int32_t richtung,
                            std::uint32_t streuwert) const noexcept {
  // Different hashes can share a bucket: 488 and 1000 both land in 488, since 1000 % 512 = 488.
  // The full hash is therefore compared before the codepoints. Codepoints can be dereferenced
  // because only filled slots are linked.
  for (int i = faecher_[streuwert % kFaecher]; i >= 0; i = glieder_[i].ImFach) {
    const Eintrag& e = eintraege_[i];
    if (e.Streuwert == streuwert && e.Richtung == richtung && Gleich(*e.Codepoints, codepoints))
      return i;
  }
  return -1;
}

// The slot must not be in the usage chain at this point; its bucket link stays untouched.
void Formungsspeicher::HaengeAn(int platz) noexcept {
  Glied& g = glieder_[platz];
  g.Frueher = static_cast<std::int16_t>(neuester_);
  g.Spaeter = -1;
  if (neuester_ >= 0)
    glieder_[neuester_].Spaeter = static_cast<std::int16_t>(platz);
  else
    aeltester_ = platz;
  neuester_ = platz;
}

// Leaves the slot's own links stale; HaengeAn rewrites them.
void Formungsspeicher::LoeseAusFolge(int platz) noexcept {
  const Glied& g = glieder_[platz];
  if (g.Frueher >= 0)
    glieder_[g.Frueher].Spaeter = g.Spaeter;
  else
    aeltester_ = g.Spaeter;
  if (g.Spaeter >= 0)
    glieder_[g.Spaeter].Frueher = g.Frueher;
  else
    neuester_ = g.Frueher;
}

// Finds the bucket through the hash still stored in the entry, so it must run before the entry is
// replaced. The slot has to be in that bucket, as the walk has no other end.
void Formungsspeicher::LoeseAusFach(int platz) noexcept {
  std::int16_t* stelle = &faecher_[eintraege_[platz].Streuwert % kFaecher];
  while (*stelle != platz)
    stelle = &glieder_[*stelle].ImFach;
  *stelle = glieder_[platz].ImFach;
}

void Formungsspeicher::Benutze(int platz) noexcept {
  eintraege_[platz].Zeit = ++uhr_;
  if (platz == neuester_)
    return;
  LoeseAusFolge(platz);
  HaengeAn(platz);
}

bool Formungsspeicher::Versuche(std::span<const std::int32_t> codepoints, std::int32_t richtung,
                                Glyphenfeld& glyphen, bool* knapp) {
  if (codepoints.size() > kMaxCodepunkte)
    return false;
  const std::uint32_t h = Streuwert(codepoints, richtung);
  std::lock_guard lock(sperre_);
  const int platz = Suche(codepoints, richtung, h);
  if (platz < 0)
    return false;
  Benutze(platz);
  // Copying the shared pointer under the lock keeps the glyphs alive for the caller even if the
  // slot is recycled right afterwards.
  glyphen = eintraege_[platz].Glyphen;
  if (knapp)
    *knapp = eintraege_[platz].Knapp;
  return true;
}

void Formungsspeicher::Merke(std::span<const std::int32_t> codepoints, std::int32_t richtung,
                             Glyphenfeld glyphen, bool knapp) {
  if (codepoints.size() > kMaxCodepunkte)
    return;
  const std::uint32_t h = Streuwert(codepoints, richtung);
  // Die Kopie entsteht vor der Sperre; wird sie nicht gebraucht, war sie billig.
  auto kopie = std::make_shared<const std::vector<std::int32_t>>(codepoints.begin(), codepoints.end());
  std::lock_guard lock(sperre_);
  if (const int platz = Suche(codepoints, richtung, h); platz >= 0) {
    Benutze(platz);
    return;
  }
  int platz = 0;
  // Slots are never given back singly, so until the store is full the count is also the next
  // unused slot.
  if (anzahl_ < kPlaetze) {
    platz = anzahl_++;
  } else {
    platz = aeltester_;
    LoeseAusFolge(platz);
    LoeseAusFach(platz);
  }
  eintraege_[platz] = Eintrag{h, richtung, std::move(kopie), std::move(glyphen), ++uhr_, knapp};
  // The slot becomes the head of its bucket; the former head, or -1, becomes its successor.
  std::int16_t& fach = faecher_[h % kFaecher];
  glieder_[platz].ImFach = fach;
  fach = static_cast<std::int16_t>(platz);
  HaengeAn(platz);
}

int Formungsspeicher::Anzahl() const {
  std::lock_guard lock(sperre_);
  return anzahl_;
}

std::ostream& operator<<(std::ostream& aus, const Formungsspeicher::Eintrag& e) {
  aus << "Eintrag { Streuwert = " << e.Streuwert << ", Richtung = " << e.Richtung << ", Codepoints = [";
  if (e.Codepoints)
    for (std::size_t i = 0; i < e.Codepoints->size(); ++i)
      aus << (i ? ", " : "") << (*e.Codepoints)[i];
  aus << "], Glyphen = [";
  if (e.Glyphen)
    for (std::size_t i = 0; i < e.Glyphen->size(); ++i)
      aus << (i ? ", " : "") << (*e.Glyphen)[i];
  return aus << "], Zeit = " << e.Zeit << ", Knapp = " << e.Knapp << " }";
}

}  // namespace velmor::text
