/*
 * Turns toolkit cursors into X cursor ids and keeps them for one display connection. A cursor with
 * a bitmap goes through the picture cache first; if no picture cursor can be made, the standard
 * one of its kind is used, taken from the theme or else from the cursor font. A missing libXcursor
 * sets one shared flag that both Xcursor paths check before they try again.
 */
#include "ui/hosts/linux/x11/X11Zeiger.h"

#include "ui/hosts/linux/Bibliotheken.h"
#include "ui/hosts/linux/LinuxCursor.h"
#include "ui/hosts/linux/x11/X11.h"

namespace velmor::ui {

::Cursor X11Zeiger::Handle(const ui::Cursor& cursor) {
  if (const auto& bild = cursor.Bild()) {
    if (auto it = bilder_.find(&cursor); it != bilder_.end())
      return it->second;
    if (::Cursor c = Bild(*bild, cursor.HotspotX(), cursor.HotspotY())) {
      // Runs only once the new cursor exists, so a failed build leaves the cache as it was. With
      // 32 entries stored, the next new picture frees them all and the map restarts with one.
      if (bilder_.size() >= kMaxBilder) {
        for (const auto& [_, alt] : bilder_)
          Xcursor::FreeCursor(display_, alt);
        bilder_.clear();
      }
      bilder_.emplace(&cursor, c);
      return c;
    }
  }
  return Standard(cursor.Art());
}

::Cursor X11Zeiger::Bild(const graphics::BitmapSource& bild, std::int32_t x, std::int32_t y) {
  if (ohneXcursor_)
    return 0;
  try {
    XcursorImage* b = Xcursor::ImageCreate(bild.PixelWidth(), bild.PixelHeight());
    if (!b)
      return 0;
    b->xhot = static_cast<XcursorDim>(x);
    b->yhot = static_cast<XcursorDim>(y);
    ::Cursor c = 0;
    try {
      if (LinuxCursor::Kopiere(bild, b->pixels, std::int64_t{bild.PixelWidth()} * bild.PixelHeight()))
        c = Xcursor::ImageLoadCursor(display_, b);
    } catch (...) {
      Xcursor::ImageDestroy(b);
      throw;
    }
    Xcursor::ImageDestroy(b);
    return c;
  } catch (const BibliothekFehltFehler&) {
    ohneXcursor_ = true;
    return 0;
  }
}

::Cursor X11Zeiger::AusThema(CursorArt art) {
  if (ohneXcursor_)
    return 0;
  try {
    for (std::string_view name : LinuxCursor::Namen(art))
      if (::Cursor c = Xcursor::LibraryLoadCursor(display_, name))
        return c;
  } catch (const BibliothekFehltFehler&) {
    ohneXcursor_ = true;
  }
  return 0;
}

::Cursor X11Zeiger::Standard(CursorArt art) {
  auto i = static_cast<std::size_t>(art);
  if (i >= standard_.size())
    art = CursorArt::Arrow, i = 0;
  if (standard_[i])
    return standard_[i];
  ::Cursor c = 0;
  if (art == CursorArt::None) {
    const char leer = 0;
    // The single zero bit is both source and mask, so nothing gets painted. The pixmap can go
    // right after, because the server's cursor no longer needs it.
    if (Pixmap p = Xcursor::CreateBitmapFromData(display_, wurzel_, &leer, 1, 1)) {
      XColor schwarz{};
      c = Xcursor::CreatePixmapCursor(display_, p, p, &schwarz, &schwarz, 0, 0);
      Xcursor::FreePixmap(display_, p);
    }
  } else {
    c = AusThema(art);
    if (!c)
      c = Xcursor::CreateFontCursor(display_, static_cast<unsigned>(LinuxCursor::Glyphe(art)));
  }
  // A 0 is stored too, but the check above reads it as empty, so the next call tries again.
  standard_[i] = c;
  return c;
}

void X11Zeiger::Dispose() noexcept {
  if (!display_)
    return;
  try {
    // Each slot is zeroed as it is freed, so a second call, such as the one from the destructor,
    // finds nothing to free twice.
    for (::Cursor& c : standard_)
      if (c)
        Xcursor::FreeCursor(display_, std::exchange(c, 0));
    for (const auto& [_, c] : bilder_)
      Xcursor::FreeCursor(display_, c);
  } catch (...) {
    // Ohne libX11 gibt es auch keine Zeiger, die freizugeben wären.
  }
  bilder_.clear();
}

}  // namespace velmor::ui
