#pragma once

// Abgeflachte Figuren in Gerätepixeln: nur Strecken, die Punkte aller Figuren hintereinander in
// zwei float-Feldern. Der Besitzer hält den Behälter über viele Füllungen; Leere behält die
// Felder, so dass sie nur wachsen.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmor::graphics {

class Konturen {
 public:
  struct Kontur {
    std::int32_t Start = 0;
    std::int32_t Anzahl = 0;
    bool Geschlossen = false;
  };

  static constexpr std::size_t kAnfangsKapazitaet = 256;

  Konturen() : xs_(kAnfangsKapazitaet), ys_(kAnfangsKapazitaet) {}

  void Leere() noexcept {
    anzahl_ = 0;
    konturen_.clear();
  }
  void Punkt(float x, float y) {
    if (anzahl_ == xs_.size()) {
      xs_.resize(xs_.size() * 2);
      ys_.resize(ys_.size() * 2);
    }
    xs_[anzahl_] = x;
    ys_[anzahl_] = y;
    ++anzahl_;
  }
  // Nimmt die Punkte ab start als eine Figur auf, wenn es welche gibt.
  void BeendeKontur(std::size_t start, bool geschlossen) {
    if (start < anzahl_)
      konturen_.push_back(Kontur{std::int32_t(start), std::int32_t(anzahl_ - start), geschlossen});
  }
  // Wirft die Punkte ab anzahl weg (für eine Figur, die nur aus ihrem Anfangspunkt besteht).
  void Kuerze(std::size_t anzahl) noexcept {
    if (anzahl < anzahl_)
      anzahl_ = anzahl;
  }

  std::size_t Punktzahl() const noexcept { return anzahl_; }
  const float* Xs() const noexcept { return xs_.data(); }
  const float* Ys() const noexcept { return ys_.data(); }
  const std::vector<Kontur>& Liste() const noexcept { return konturen_; }
  std::size_t Kapazitaet() const noexcept { return xs_.size(); }

 private:
  std::vector<float> xs_, ys_;
  std::size_t anzahl_ = 0;
  std::vector<Kontur> konturen_;
};

}  // namespace velmor::graphics
