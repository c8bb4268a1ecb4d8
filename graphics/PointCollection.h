#pragma once

// Punkte einer Polylinie oder eines Polygons, für ihre Benutzer nur lesbar; gefüllt wird sie vom
// Leser. Text: Zahlenpaare, getrennt durch Leerraum und/oder ein Komma ("1,2 3,4").

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/Rect.h"
#include "graphics/WertelistenKern.h"

namespace velmor::graphics {

class PointCollection final : public Werteliste {
 public:
  static constexpr std::size_t kMaxLeer = 1000000;

  explicit PointCollection(std::size_t maximum = kMaxLeer) : kern_(maximum) {}

  // Die Liste oder nichts mit der Meldung in fehler.
  static std::shared_ptr<PointCollection> Lies(std::string_view text, std::size_t maximum,
                                               std::string& fehler);

  std::int32_t Count() const noexcept override { return std::int32_t(kern_.Count()); }
  const Point& operator[](std::int64_t index) const { return kern_.Hole(index); }
  void CopyTo(std::span<Point> ziel, std::int64_t index) const { kern_.CopyTo(ziel, index); }
  std::span<const Point> Eintraege() const noexcept { return kern_.Eintraege(); }
  // Fügt von jedem Thread an; die Beobachter laufen auf dem anfügenden Thread. Ein Leser auf einem
  // anderen Thread nimmt den Inhalt mit Kopiere.
  void Add(const Point& wert) { kern_.Add(*this, wert); }
  void Kopiere(std::vector<Point>& ziel) const { kern_.Kopiere(ziel); }
  WertelistenKern<Point>::Aufzaehler GetEnumerator() const noexcept {
    return WertelistenKern<Point>::Aufzaehler(kern_);
  }
  bool Beobachte(const std::shared_ptr<IWertelistenBeobachter>& b) { return kern_.Beobachte(b); }
  void Vergiss(const IWertelistenBeobachter* b) noexcept { kern_.Vergiss(b); }
  std::size_t Maximum() const noexcept { return kern_.Maximum(); }

 private:
  WertelistenKern<Point> kern_;
};

}  // namespace velmor::graphics
