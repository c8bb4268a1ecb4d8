/*
 * Creates a memory file, maps it and has the compositor make a wl_buffer from it, then copies
 * picture parts from a surface into the mapping. MarkiereVeraltet collects rectangles that have
 * fallen behind, and Fuelle copies them together with the caller's own and leaves the list empty.
 * The compositor's release arrives through the handle registered in the constructor and clears
 * belegt. Dispose gives everything back and is also run by the destructor.
 */
#include "ui/hosts/linux/wayland/WaylandPuffer.h"

#include <sys/mman.h>

#include <string>

#include "base/Fehler.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/Ziehformate.h"
#include "ui/hosts/linux/wayland/Wayland.h"
#include "ui/hosts/linux/wayland/WaylandGriff.h"
#include "ui/hosts/linux/wayland/WaylandKern.h"
#include "ui/hosts/linux/wayland/WaylandRueckrufe.h"

namespace velmor::ui {

namespace {

// Shared edges count as inside, so a rectangle contains itself. With an outer 0,0,10,10, the inner
// 5,5,5,5 passes because 5 + 5 <= 10.
bool Enthaelt(const graphics::PixelRechteck& aussen, const graphics::PixelRechteck& innen) noexcept {
  return innen.X >= aussen.X && innen.Y >= aussen.Y && innen.X + innen.Breite <= aussen.X + aussen.Breite &&
         innen.Y + innen.Hoehe <= aussen.Y + aussen.Hoehe;
}

// Fügt r hinzu, wenn es in keinem Rechteck der Liste liegt, und nimmt die heraus, die in r liegen.
void Fuege(std::vector<graphics::PixelRechteck>& liste, const graphics::PixelRechteck& r) {
  if (r.IstLeer())
    return;
  for (const auto& l : liste)
    if (Enthaelt(l, r))
      return;
  std::erase_if(liste, [&](const graphics::PixelRechteck& l) { return Enthaelt(r, l); });
  liste.push_back(r);
}

[[noreturn]] void Scheitere(const char* aufruf, int fehler) {
  throw base::UngueltigeOperationFehler(std::string(aufruf) + " ist gescheitert (errno " +
                                        std::to_string(fehler) + ").");
}

}  // namespace

// Four bytes per pixel: 800 × 600 gives 1920000. The width is widened first, so the product is
// computed in 64 bits.
WaylandPuffer::WaylandPuffer(void* shm, const WaylandKern& kern, std::int32_t breite, std::int32_t hoehe,
                             bool alpha)
    : groesse_(std::int64_t{breite} * hoehe * 4), breite_(breite), hoehe_(hoehe) {
  fd_ = Libc::MemfdCreate("velmor-ui", MFD_CLOEXEC);
  if (fd_ < 0)
    Scheitere("memfd_create", Libc::LetzterFehler());
  if (Libc::Ftruncate(fd_, groesse_) != 0) {
    // The error number is saved before Close, which may overwrite it. The descriptor must be
    // closed here, because the destructor does not run for an object whose constructor throws.
    const int fehler = Libc::LetzterFehler();
    Libc::Close(std::exchange(fd_, -1));
    Scheitere("ftruncate", fehler);
  }
  // The mapping must be shared. With a private one, writes would stay in this process and the
  // compositor would not see them through the descriptor.
  void* p =
      Libc::Mmap(nullptr, static_cast<std::size_t>(groesse_), PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (p == MAP_FAILED) {
    const int fehler = Libc::LetzterFehler();
    Libc::Close(std::exchange(fd_, -1));
    Scheitere("mmap", fehler);
  }
  pixel_ = static_cast<std::uint32_t*>(p);
  try {
    // Request 0 of wl_shm creates a pool from the descriptor and its size in bytes.
    void* pool = Wayland::Sende(shm, 0, kern.ShmPool,
                                {wa::N(), wa::H(fd_), wa::I(static_cast<std::int32_t>(groesse_))});
    // One buffer fills the whole pool: offset 0, and a row length in bytes of four times the
    // width, so 3200 for 800 pixels.
    puffer_ = Wayland::Sende(pool, 0, kern.Buffer,
                             {wa::N(), wa::I(0), wa::I(breite), wa::I(hoehe), wa::I(breite * 4),
                              wa::U(alpha ? kArgb8888 : kXrgb8888)});
    // Der Puffer hält den Speicher beim Compositor; der Pool wird nicht mehr gebraucht.
    Wayland::SendeZerstoerend(pool, 1);
    // The listener gets the number from WaylandGriff instead of this, so a release that arrives
    // late cannot reach a destroyed object.
    griff_ = WaylandGriff::Neu(WaylandArt::Puffer, this);
    if (puffer_)
      Wayland::ProxyAddListener(puffer_, WaylandRueckrufe::Puffer(), griff_);
  } catch (...) {
    if (puffer_)
      Wayland::SendeZerstoerend(std::exchange(puffer_, nullptr), 0);
    // The failure may have come before Neu. The handle is then still null, which Frei ignores.
    WaylandGriff::Frei(std::exchange(griff_, nullptr));
    Libc::Munmap(std::exchange(pixel_, nullptr), static_cast<std::size_t>(groesse_));
    Libc::Close(std::exchange(fd_, -1));
    throw;
  }
  // A new buffer holds no picture yet, so all of it counts as stale and the first Fuelle copies
  // the full area.
  veraltet_.push_back({0, 0, breite, hoehe});
}

void WaylandPuffer::MarkiereVeraltet(const graphics::PixelRechteck& r) {
  Fuege(veraltet_, r);
  if (veraltet_.size() > kMaxVeraltet) {
    // Reached with the 65th rectangle. The hull is computed as a value before assign replaces the
    // list it was computed from.
    const auto h = Veraltet();
    veraltet_.assign(1, h);
  }
}

graphics::PixelRechteck WaylandPuffer::Veraltet() const noexcept {
  graphics::PixelRechteck h{};
  for (const auto& r : veraltet_)
    h = Pixelkopie::Huelle(h, r);
  return h;
}

std::int64_t WaylandPuffer::Fuelle(const graphics::PixelFlaeche& flaeche,
                                   std::span<const graphics::PixelRechteck> bereiche) {
  if (!pixel_)
    return 0;
  // Counted in pixels, not bytes, to match the uint32_t pointer.
  const std::int64_t laenge = groesse_ / 4;
  // Beide Listen behalten ihren Speicher: ein Bild legt nichts an.
  liste_.clear();
  // The swap moves the stale rectangles into the working list and leaves veraltet_ empty. Passing
  // the caller's areas through Fuege as well keeps a part that lies inside another from being
  // copied twice.
  liste_.swap(veraltet_);
  for (const auto& r : bereiche)
    Fuege(liste_, r);
  // Den Puffer liest erst der Compositor, nicht dieses Programm: ein ganzes Bild geht am Cache vorbei.
  std::int64_t n = 0;
  for (const auto& r : liste_)
    n += Pixelkopie::KopiereStroemend(&flaeche, r, pixel_, laenge, breite_, hoehe_);
  return n;
}

// Each resource is reset as it is released, so a second call, such as the one from the destructor,
// returns at once.
void WaylandPuffer::Dispose() noexcept {
  if (!puffer_ && !pixel_ && fd_ < 0)
    return;
  if (puffer_) {
    try {
      Wayland::SendeZerstoerend(puffer_, 0);
    } catch (...) {
      // Ohne Bibliothek gibt es auch keinen Proxy mehr, der zu zerstören wäre.
    }
    puffer_ = nullptr;
  }
  // From here on a late release resolves to no target, so PufferFrei leaves this object alone.
  WaylandGriff::Frei(std::exchange(griff_, nullptr));
  if (pixel_)
    Libc::Munmap(std::exchange(pixel_, nullptr), static_cast<std::size_t>(groesse_));
  if (fd_ >= 0)
    Libc::Close(std::exchange(fd_, -1));
  belegt = false;
}

}  // namespace velmor::ui
