#pragma once

// Ein wl_buffer aus geteiltem Speicher: eine eigene anonyme Speicherdatei mit Breite × Höhe
// 32-Bit-Pixeln, in den Prozess abgebildet. Solange der Compositor den Puffer liest (vom Anhängen
// bis zu seinem release), ist er belegt und wird nicht beschrieben. Veraltet ist, was seit seinem
// letzten Füllen anderswo gezeichnet wurde und vor dem nächsten Zeigen aus der Fläche nachkommen
// muss. Es wird als Liste von höchstens 64 Rechtecken geführt (darüber als ihre Hülle): ausserhalb
// der Rechtecke gleicht der Puffer der Fläche schon, also gibt das Kopieren der Rechtecke denselben
// Puffer wie das Kopieren ihrer Hülle, nur ohne die Flächen dazwischen.

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/PixelFlaeche.h"

namespace velmor::ui {

class WaylandKern;

class WaylandPuffer {
 public:
  static constexpr std::uint32_t kXrgb8888 = 1, kArgb8888 = 0;
  static constexpr std::size_t kMaxVeraltet = 64;

  // shm ist der gebundene wl_shm; alpha wählt ARGB8888, sonst XRGB8888. Scheitert mit
  // UngueltigeOperationFehler und hinterlässt nichts Offenes.
  WaylandPuffer(void* shm, const WaylandKern& kern, std::int32_t breite, std::int32_t hoehe, bool alpha);
  ~WaylandPuffer() { Dispose(); }
  WaylandPuffer(const WaylandPuffer&) = delete;
  WaylandPuffer& operator=(const WaylandPuffer&) = delete;

  std::span<std::uint32_t> Pixel() noexcept {
    return {pixel_, pixel_ ? static_cast<std::size_t>(groesse_ / 4) : 0};
  }
  // Kopiert, was veraltet ist, und jedes Rechteck, je an Fläche und Puffer geschnitten; ein
  // Rechteck, das in einem anderen liegt, nur einmal. Danach ist nichts mehr veraltet. Die Zahl der
  // kopierten Pixel.
  std::int64_t Fuelle(const graphics::PixelFlaeche& flaeche,
                      std::span<const graphics::PixelRechteck> bereiche);

  void Dispose() noexcept;

  std::int32_t Breite() const noexcept { return breite_; }
  std::int32_t Hoehe() const noexcept { return hoehe_; }
  void* Proxy() const noexcept { return puffer_; }
  int Deskriptor() const noexcept { return fd_; }
  void* Griff() const noexcept { return griff_; }

  // Das Rechteck ist nicht mehr aktuell; ein leeres zählt nicht.
  void MarkiereVeraltet(const graphics::PixelRechteck& r);
  // Die Hülle dessen, was veraltet ist; leer, wenn der Puffer aktuell ist.
  graphics::PixelRechteck Veraltet() const noexcept;
  std::span<const graphics::PixelRechteck> VeralteteRechtecke() const noexcept { return veraltet_; }

  bool belegt = false;

 private:
  std::vector<graphics::PixelRechteck> veraltet_;
  std::vector<graphics::PixelRechteck> liste_;  // Fuelle: was dieses Bild kopiert
  std::uint32_t* pixel_ = nullptr;
  std::int64_t groesse_ = 0;
  void* puffer_ = nullptr;
  void* griff_ = nullptr;
  int fd_ = -1;
  std::int32_t breite_, hoehe_;
};

}  // namespace velmor::ui
