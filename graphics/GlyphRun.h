#pragma once

// Glyphen einer Schrift und Grösse, an Stellen auf der Grundlinie relativ zum Ursprung (in
// Zeichnungseinheiten, y nach unten). Glyphe i wird mit [s, 0, 0, −s, OriginX + Positions[i].X,
// OriginY + Positions[i].Y] gezeichnet, s = EmSize / UnitsPerEm. Ein öffentlich gebauter Lauf
// ist unveränderlich; ein Lauf mit Kapazität wird mit Setze an Ort und Stelle neu gefüllt, so dass
// eine Zeile, die jedes Bild neu gemalt wird, nichts anlegt.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "graphics/IGlyphTypeface.h"
#include "graphics/Rect.h"

namespace velmor::graphics {

class GlyphRun {
 public:
  // Obergrenze der Feldlänge beim Wachsen (die grösste Länge eines Felds der Laufzeit).
  static constexpr std::int64_t kMaxKapazitaet = 2147483591;

  // texte: je Glyphe der Text, für den sie steht (die erste Glyphe eines Clusters trägt den ganzen
  // Cluster, die übrigen ""), oder nichts. Wer Text auslesbar schreibt (PDF), nimmt ihn von hier.
  GlyphRun(std::shared_ptr<IGlyphTypeface> typeface, std::span<const std::uint32_t> glyphIds,
           std::span<const Point> positions, double emSize, double originX, double originY,
           std::shared_ptr<const std::vector<std::string>> texte = nullptr);
  explicit GlyphRun(std::int32_t kapazitaet);

  void Setze(std::shared_ptr<IGlyphTypeface> typeface, std::span<const std::uint32_t> glyphIds,
             std::span<const Point> positions, double emSize, double originX, double originY);
  static void Pruefe(const IGlyphTypeface* typeface, std::size_t ids, std::size_t positionen, double emSize);

  // Eine Schrift ohne alles: 1000 Einheiten je Em, keine Umrisse, keine Farben.
  static const std::shared_ptr<IGlyphTypeface>& OhneUmrisse();

  const std::shared_ptr<IGlyphTypeface>& Typeface() const noexcept { return schrift_; }
  std::span<const std::uint32_t> GlyphIds() const noexcept { return {ids_.data(), std::size_t(anzahl_)}; }
  std::span<const Point> Positions() const noexcept { return {positionen_.data(), std::size_t(anzahl_)}; }
  std::size_t Kapazitaet() const noexcept { return ids_.size(); }
  double EmSize() const noexcept { return emSize_; }
  double OriginX() const noexcept { return originX_; }
  double OriginY() const noexcept { return originY_; }
  std::int32_t Count() const noexcept { return anzahl_; }
  bool Wiederverwendbar() const noexcept { return wiederverwendbar_; }
  // nullptr, wenn der Lauf keine Texte kennt; sonst genau Count() Einträge.
  const std::vector<std::string>* Texte() const noexcept { return texte_.get(); }

 private:
  std::shared_ptr<IGlyphTypeface> schrift_;
  std::vector<std::uint32_t> ids_;
  std::vector<Point> positionen_;
  std::shared_ptr<const std::vector<std::string>> texte_;
  double emSize_ = 1, originX_ = 0, originY_ = 0;
  std::int32_t anzahl_ = 0;
  bool wiederverwendbar_ = false;
};

}  // namespace velmor::graphics
