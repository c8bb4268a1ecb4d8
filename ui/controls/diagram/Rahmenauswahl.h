#pragma once

// Wer im Auswahlrahmen liegt, Schritt für Schritt. Ein Eintrag liegt drin, wenn sein Rechteck ganz im
// Rahmen liegt (X ≥ x0, Y ≥ y0, rechts ≤ x1, unten ≤ y1). Wechselt er zwischen zwei Rahmen, so
// wechselt eine der vier Bedingungen, also liegt die betroffene Kante des Eintrags zwischen der alten
// und der neuen Rahmenkante. Vier nach diesen Kanten sortierte Folgen geben daher je Schritt genau die
// Einträge zu prüfen, an denen eine Rahmenkante vorbeizog; alle anderen bleiben, wie sie waren.
//
// Die Rechtecke gelten vom Bau bis zum nächsten Bau; wer sie ändert, baut neu. Ausgeschlossene
// Einträge sind nie drin; "lebende" werden in jedem Schritt über den Leser neu gefragt (für Einträge,
// deren Rechteck sich ohne Meldung ändern kann). Ein Rahmen mit NaN, und der erste Schritt nach dem
// Bau, prüfen alle.

#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/Rect.h"

namespace velmor::ui {

class Rahmenauswahl {
 public:
  enum class Art : std::uint8_t { Ausgeschlossen, Fest, Lebend };
  struct Grenzen {
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  };
  using Leser = std::function<graphics::Rect(std::uint32_t)>;

  // Die Rechtecke in Sammlungsreihenfolge, je mit seiner Art; danach liegt keiner drin.
  void Baue(const std::vector<graphics::Rect>& rechtecke, const std::vector<Art>& arten);
  void Leere();
  bool Gebaut() const noexcept { return gebaut_; }
  std::size_t Anzahl() const noexcept { return drin_.size(); }
  bool Drin(std::uint32_t i) const noexcept { return drin_[i] != 0; }

  // Geht zum Rahmen `g` und schreibt die Einträge, die hinein- und die hinauswechselten, je aufsteigend.
  void Schritt(const Grenzen& g, const Leser& lies, std::vector<std::uint32_t>& rein,
               std::vector<std::uint32_t>& raus);

  // Die Bedingung selbst, für alle Wege gleich.
  static bool Liegt(const graphics::Rect& w, const Grenzen& g) noexcept {
    return w.X >= g.X0 && w.Y >= g.Y0 && w.Right() <= g.X1 && w.Bottom() <= g.Y1;
  }

 private:
  struct Kante {
    double Wert;
    std::uint32_t Index;
  };
  void Pruefe(std::uint32_t i, bool jetzt, std::vector<std::uint32_t>& rein,
              std::vector<std::uint32_t>& raus);
  void Streife(const std::vector<Kante>& folge, double a, double b, const Grenzen& g,
               std::vector<std::uint32_t>& rein, std::vector<std::uint32_t>& raus);

  bool gebaut_ = false;
  bool vorher_ = false;  // ob `alt_` ein Rahmen ohne NaN ist, von dem aus gestreift werden kann
  Grenzen alt_{};
  std::vector<graphics::Rect> rechtecke_;
  std::vector<std::uint8_t> drin_;
  std::vector<std::uint32_t> fest_;
  std::vector<std::uint32_t> lebend_;
  std::vector<Kante> links_, oben_, rechts_, unten_;
};

}  // namespace velmor::ui
