#pragma once

// Die Zeiger einer X-Verbindung: die 14 Standardarten werden einmal gemacht (erst die Namen des
// Zeigerthemas, dann die Glyphe der X-Zeigerschrift), Bildzeiger je Cursor-Objekt behalten, höchstens
// 32, danach wird der Vorrat geleert, damit der Server nicht beliebig viele Zeiger hält. Ohne
// libXcursor bleiben nur die Zeigerschrift und der leere Zeiger.

#include <array>
#include <unordered_map>

#include "ui/core/Cursor.h"
#include "ui/hosts/linux/x11/X11Kopf.h"

namespace velmor::ui {

class X11Zeiger {
 public:
  static constexpr std::size_t kMaxBilder = 32;

  X11Zeiger(Display* display, ::Window wurzel) noexcept : display_(display), wurzel_(wurzel) {}
  ~X11Zeiger() { Dispose(); }
  X11Zeiger(const X11Zeiger&) = delete;
  X11Zeiger& operator=(const X11Zeiger&) = delete;

  // 0, wenn sich kein Zeiger machen ließ; XDefineCursor mit 0 gibt dem Fenster den der Eltern.
  ::Cursor Handle(const ui::Cursor& cursor);
  ::Cursor Standard(CursorArt art);
  void Dispose() noexcept;

  std::size_t BilderImVorrat() const noexcept { return bilder_.size(); }
  bool OhneXcursor() const noexcept { return ohneXcursor_; }
  // Für Hosts, die libXcursor nicht nutzen wollen, und für Tests des Rückfalls.
  void VerzichteAufXcursor() noexcept { ohneXcursor_ = true; }

 private:
  ::Cursor Bild(const graphics::BitmapSource& bild, std::int32_t x, std::int32_t y);
  ::Cursor AusThema(CursorArt art);

  Display* display_;
  ::Window wurzel_;
  std::array<::Cursor, 14> standard_{};
  std::unordered_map<const ui::Cursor*, ::Cursor> bilder_;
  bool ohneXcursor_ = false;
};

}  // namespace velmor::ui
