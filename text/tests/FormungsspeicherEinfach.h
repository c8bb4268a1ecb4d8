/*
 * Keeps shaped runs under their code points and direction in a fixed array that fills from the
 * front. Versuche and Merke share the search in Suche and stamp what they touch from one counter,
 * so both reading and storing again keep an entry fresh. Runs longer than kMaxCodepunkte are
 * neither stored nor found.
 */
#pragma once

// Der Formungsspeicher in seiner einfachen Form, als Massstab für Vergleichstests: gesucht wird über
// alle belegten Plätze, verdrängt der Platz mit der kleinsten Zeit nach einem Gang über alle 256.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "text/Formungsspeicher.h"

namespace velmor::text::test {

class FormungsspeicherEinfach {
 public:
  using Glyphenfeld = Formungsspeicher::Glyphenfeld;
  using Eintrag = Formungsspeicher::Eintrag;
  static constexpr int kPlaetze = Formungsspeicher::kPlaetze;

  FormungsspeicherEinfach() : eintraege_(std::make_unique<Eintrag[]>(kPlaetze)) {}

  // On a miss, glyphen and knapp keep the values the caller put in.
  bool Versuche(std::span<const std::int32_t> codepoints, std::int32_t richtung, Glyphenfeld& glyphen,
                bool* knapp = nullptr) {
    if (codepoints.size() > Formungsspeicher::kMaxCodepunkte)
      return false;
    const int platz = Suche(codepoints, richtung, Formungsspeicher::Streuwert(codepoints, richtung));
    if (platz < 0)
      return false;
    eintraege_[platz].Zeit = ++uhr_;
    glyphen = eintraege_[platz].Glyphen;
    if (knapp)
      *knapp = eintraege_[platz].Knapp;
    return true;
  }

  void Merke(std::span<const std::int32_t> codepoints, std::int32_t richtung, Glyphenfeld glyphen,
             bool knapp = false) {
    if (codepoints.size() > Formungsspeicher::kMaxCodepunkte)
      return;
    const std::uint32_t h = Formungsspeicher::Streuwert(codepoints, richtung);
    // A known key only gets a new stamp; its first glyphs and Knapp stay.
    if (const int platz = Suche(codepoints, richtung, h); platz >= 0) {
      eintraege_[platz].Zeit = ++uhr_;
      return;
    }
    int platz = 0;
    if (anzahl_ < kPlaetze) {
      platz = anzahl_++;
    } else {
      // Each stamp comes from a fresh ++uhr_, so there are no ties. With stamps 7, 3, 9 in the
      // first slots, slot 1 beats its neighbours.
      for (int i = 1; i < kPlaetze; ++i)
        if (eintraege_[i].Zeit < eintraege_[platz].Zeit)
          platz = i;
    }
    eintraege_[platz] =
        Eintrag{h,
                richtung,
                std::make_shared<const std::vector<std::int32_t>>(codepoints.begin(), codepoints.end()),
                std::move(glyphen),
                ++uhr_,
                knapp};
  }

  int Anzahl() const { return anzahl_; }

 private:
  int Suche(std::span<const std::int32_t> codepoints, std::int32_t richtung, std::uint32_t streuwert) const {
    for (int i = 0; i < anzahl_; ++i) {
      const Eintrag& e = eintraege_[i];
      // Different runs can share a hash, so Gleich has the last word.
      if (e.Streuwert == streuwert && e.Richtung == richtung &&
          Formungsspeicher::Gleich(*e.Codepoints, codepoints))
        return i;
    }
    return -1;
  }

  std::unique_ptr<Eintrag[]> eintraege_;
  std::uint64_t uhr_ = 0;
  int anzahl_ = 0;
};

}  // namespace velmor::text::test
