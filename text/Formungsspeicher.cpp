#include "text/Formungsspeicher.h"

namespace velmor::text {

Formungsspeicher::Formungsspeicher() : eintraege_(std::make_unique<Eintrag[]>(kPlaetze)) {}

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
  for (int i = 0; i < anzahl_; ++i) {
    const Eintrag& e = eintraege_[i];
    if (e.Streuwert == streuwert && e.Richtung == richtung && Gleich(*e.Codepoints, codepoints))
      return i;
  }
  return -1;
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
  eintraege_[platz].Zeit = ++uhr_;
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
    eintraege_[platz].Zeit = ++uhr_;
    return;
  }
  int platz = 0;
  if (anzahl_ < kPlaetze) {
    platz = anzahl_++;
  } else {
    for (int i = 1; i < kPlaetze; ++i)
      if (eintraege_[i].Zeit < eintraege_[platz].Zeit)
        platz = i;
  }
  eintraege_[platz] = Eintrag{h, richtung, std::move(kopie), std::move(glyphen), ++uhr_, knapp};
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
