#pragma once

// Gerasterte 8-Bit-Deckungsmasken von Glyphen, denn Text ist das meiste, was die Oberfläche malt,
// und dieselben Glyphen kommen jedes Bild in derselben Grösse wieder. Schlüssel: Schrift, Glyphe,
// Massstab in x und y und eine von vier Viertelpixel-Stellen in x; ein Bytebudget mit Verdrängung
// des am längsten Ungenutzten. Die Maske trägt nur Deckung, die Farbe kommt beim Zeichnen dazu.
// Ein Cache gehört einem Rasterisierer und seinem Thread; er sperrt nichts.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "graphics/Akkumulator.h"
#include "graphics/IGlyphTypeface.h"
#include "graphics/Konturen.h"

namespace velmor::graphics {

struct GlyphSchluessel {
  std::shared_ptr<IGlyphTypeface> Schrift;
  std::uint32_t Glyphe = 0;
  double Sx = 0;            // Gerätepixel je Schrifteinheit in x
  double Sy = 0;            // meist negativ: Schriften zählen y nach oben
  std::int32_t StufeX = 0;  // Viertelpixel, 0 bis 3

  friend bool operator==(const GlyphSchluessel& a, const GlyphSchluessel& b) noexcept;
};

class GlyphMaske {
 public:
  std::vector<std::uint8_t> Pixel;  // Breite × Hoehe Deckungsbytes, zeilenweise von oben
  std::int32_t X = 0, Y = 0;        // linke obere Ecke relativ zur ganzen Pixelstelle des Stifts
  std::int32_t Breite = 0, Hoehe = 0;
  bool ZuGross = false;
  GlyphSchluessel Schluessel;

  std::int64_t Kosten() const noexcept { return std::int64_t(Pixel.size()) + kVerwaltung; }
  static constexpr std::int64_t kVerwaltung = 128;
};

class Glyphencache {
 public:
  static constexpr std::int64_t kStandardBudget = 4194304;
  static constexpr double kMaxPixelJeEm = 256;
  static constexpr std::int32_t kMaxMaske = 512;

  explicit Glyphencache(std::int64_t budget = kStandardBudget);

  // Keine Maske heisst: den Umriss füllen (zu gross für den Cache oder für eine Maske).
  std::shared_ptr<const GlyphMaske> Hole(const std::shared_ptr<IGlyphTypeface>& schrift, std::uint32_t glyphe,
                                         std::int32_t stufe, double sx, double sy);
  void Leere() noexcept;
  std::shared_ptr<GlyphMaske> Rastere(const GlyphSchluessel& schluessel);

  std::int64_t Gesamt() const noexcept { return gesamt_; }
  std::int64_t Budget() const noexcept { return budget_; }
  std::size_t Anzahl() const noexcept { return karte_.size(); }

 private:
  struct Streuung {
    std::size_t operator()(const GlyphSchluessel& s) const noexcept;
  };
  using Liste = std::list<std::shared_ptr<const GlyphMaske>>;

  std::unordered_map<GlyphSchluessel, Liste::iterator, Streuung> karte_;
  Liste liste_;
  Akkumulator akku_;
  Konturen konturen_;
  std::vector<float> zeile_;
  std::int64_t budget_, gesamt_ = 0;
};

}  // namespace velmor::graphics
