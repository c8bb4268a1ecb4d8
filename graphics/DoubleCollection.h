#pragma once

// Zahlen, etwa ein Strichmuster; für ihre Benutzer nur lesbar, gefüllt vom Leser. Text: Zahlen,
// getrennt durch Leerraum und/oder ein Komma.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/WertelistenKern.h"

namespace velmor::graphics {

class DoubleCollection final : public Werteliste {
 public:
  static constexpr std::size_t kMaxLeer = 1000000;

  explicit DoubleCollection(std::size_t maximum = kMaxLeer) : kern_(maximum) {}

  static std::shared_ptr<DoubleCollection> Lies(std::string_view text, std::size_t maximum,
                                                std::string& fehler);

  std::int32_t Count() const noexcept override { return std::int32_t(kern_.Count()); }
  double operator[](std::int64_t index) const { return kern_.Hole(index); }
  // Die Stelle des ersten gleichen Eintrags (NaN findet NaN) oder -1.
  std::int32_t IndexOf(double wert) const noexcept;
  void CopyTo(std::span<double> ziel, std::int64_t index) const { kern_.CopyTo(ziel, index); }
  std::span<const double> Eintraege() const noexcept { return kern_.Eintraege(); }
  // Fügt von jedem Thread an; die Beobachter laufen auf dem anfügenden Thread. Ein Leser auf einem
  // anderen Thread nimmt den Inhalt mit Kopiere.
  void Add(double wert) { kern_.Add(*this, wert); }
  void Kopiere(std::vector<double>& ziel) const { kern_.Kopiere(ziel); }
  WertelistenKern<double>::Aufzaehler GetEnumerator() const noexcept {
    return WertelistenKern<double>::Aufzaehler(kern_);
  }
  bool Beobachte(const std::shared_ptr<IWertelistenBeobachter>& b) { return kern_.Beobachte(b); }
  void Vergiss(const IWertelistenBeobachter* b) noexcept { kern_.Vergiss(b); }
  std::size_t Maximum() const noexcept { return kern_.Maximum(); }

 private:
  WertelistenKern<double> kern_;
};

}  // namespace velmor::graphics
