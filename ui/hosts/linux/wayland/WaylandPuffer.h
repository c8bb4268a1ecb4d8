#pragma once

// Ein wl_buffer aus geteiltem Speicher: eine eigene anonyme Speicherdatei mit Breite × Höhe
// 32-Bit-Pixeln, in den Prozess abgebildet. Solange der Compositor den Puffer liest (vom Anhängen
// bis zu seinem release), ist er belegt und wird nicht beschrieben. Das veraltete Rechteck ist,
// was seit seinem letzten Füllen anderswo gezeichnet wurde und vor dem nächsten Zeigen aus der
// Fläche nachkommen muss.

#include <cstdint>
#include <span>

#include "graphics/PixelFlaeche.h"

namespace velmor::ui {

class WaylandKern;

class WaylandPuffer {
 public:
  static constexpr std::uint32_t kXrgb8888 = 1, kArgb8888 = 0;

  // shm ist der gebundene wl_shm; alpha wählt ARGB8888, sonst XRGB8888. Scheitert mit
  // UngueltigeOperationFehler und hinterlässt nichts Offenes.
  WaylandPuffer(void* shm, const WaylandKern& kern, std::int32_t breite, std::int32_t hoehe, bool alpha);
  ~WaylandPuffer() { Dispose(); }
  WaylandPuffer(const WaylandPuffer&) = delete;
  WaylandPuffer& operator=(const WaylandPuffer&) = delete;

  std::span<std::uint32_t> Pixel() noexcept {
    return {pixel_, pixel_ ? static_cast<std::size_t>(groesse_ / 4) : 0};
  }
  // Erst das veraltete Rechteck, dann jedes Rechteck, je an Fläche und Puffer geschnitten; danach
  // ist nichts mehr veraltet. Die Zahl der kopierten Pixel.
  std::int64_t Fuelle(const graphics::PixelFlaeche& flaeche,
                      std::span<const graphics::PixelRechteck> bereiche);

  void Dispose() noexcept;

  std::int32_t Breite() const noexcept { return breite_; }
  std::int32_t Hoehe() const noexcept { return hoehe_; }
  void* Proxy() const noexcept { return puffer_; }
  int Deskriptor() const noexcept { return fd_; }
  void* Griff() const noexcept { return griff_; }

  bool belegt = false;
  graphics::PixelRechteck veraltet;

 private:
  std::uint32_t* pixel_ = nullptr;
  std::int64_t groesse_ = 0;
  void* puffer_ = nullptr;
  void* griff_ = nullptr;
  int fd_ = -1;
  std::int32_t breite_, hoehe_;
};

}  // namespace velmor::ui
