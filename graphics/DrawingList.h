#pragma once

// Eine flache Folge von Zeichenbefehlen, die der Rasterisierer abspielt. Eine frische Liste (aus
// DrawingContext::Close) ändert sich nie; eine wiederverwendbare behält Befehlsfeld und eigene
// Geometrien von Aufnahme zu Aufnahme, so dass ein Element, das jedes Bild dieselben Formen malt,
// nichts anlegt. Ihr Inhalt gilt von Close bis zum nächsten Open.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "graphics/DrawingCommand.h"
#include "graphics/PathGeometry.h"

namespace velmor::graphics {

class DrawingList {
  struct Schluessel {};

 public:
  static std::shared_ptr<DrawingList> CreateReusable();
  static const std::shared_ptr<DrawingList>& Empty();

  std::span<const DrawingCommand> Commands() const noexcept { return {befehle_.data(), anzahl_}; }
  std::int32_t Count() const noexcept { return std::int32_t(anzahl_); }
  bool Wiederverwendbar() const noexcept { return wiederverwendbar_; }

  // Für DrawingContext: die eigene Geometrie der nächsten Poolstelle; der Aufrufer überschreibt
  // ihre Punkte.
  const std::shared_ptr<PathGeometry>& EigeneGeometrie(GeometrieForm form);
  // Nur für wiederverwendbare Listen; eine frische ändert sich nie.
  void Uebernimm(std::span<const DrawingCommand> befehle);
  std::size_t Poolgroesse() const noexcept { return pool_.size(); }

  DrawingList(Schluessel, bool wiederverwendbar, std::vector<DrawingCommand> befehle);

 private:
  friend class DrawingContext;
  static std::shared_ptr<DrawingList> Frisch(std::vector<DrawingCommand> befehle);
  void BeginneAufnahme() noexcept { poolNutzung_ = 0; }
  // Übernimmt den Puffer einer Aufnahme durch Tausch statt Kopie; der Puffer kommt leer zurück,
  // mit der Kapazität des bisherigen Befehlsfelds.
  void Tausche(std::vector<DrawingCommand>& puffer);

  std::vector<DrawingCommand> befehle_;
  std::size_t anzahl_ = 0;
  bool wiederverwendbar_;
  std::vector<std::shared_ptr<PathGeometry>> pool_;
  std::size_t poolNutzung_ = 0;
};

}  // namespace velmor::graphics
