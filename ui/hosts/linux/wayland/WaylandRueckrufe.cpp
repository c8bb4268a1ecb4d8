#include "ui/hosts/linux/wayland/WaylandRueckrufe.h"

#include <cstring>

#include "ui/hosts/linux/Ausnahmefalle.h"
#include "ui/hosts/linux/LinuxText.h"
#include "ui/hosts/linux/wayland/Wayland.h"
#include "ui/hosts/linux/wayland/WaylandGriff.h"
#include "ui/hosts/linux/wayland/WaylandPuffer.h"

namespace velmor::ui {

namespace {

using Fn = void (*)();

template <class T>
constexpr WaylandArt kArt = WaylandArt::Puffer;
template <>
constexpr WaylandArt kArt<WaylandPuffer> = WaylandArt::Puffer;

// Schritte 2 bis 5 jedes Rückrufs: Besitzer auflösen, Handler rufen, Fehler behalten.
template <class T, class F>
void Auf(void* daten, F&& f) noexcept {
  try {
    if (auto* ziel = static_cast<T*>(WaylandGriff::Ziel(kArt<T>, daten)))
      f(*ziel);
  } catch (...) {
    Ausnahmefalle::MerkeAktuellen();
  }
}

// ---- wl_buffer ----
void PufferFrei(void* d, void*) noexcept {
  Auf<WaylandPuffer>(d, [](WaylandPuffer& p) { p.belegt = false; });
}
const Fn kPuffer[] = {reinterpret_cast<Fn>(&PufferFrei)};

}  // namespace

std::string WaylandRueckrufe::Text(const char* text, std::int64_t grenze) {
  if (!text)
    return {};
  return Textumwandlung::AusUtf8(text, Textumwandlung::Laenge(text, grenze), kMaxEinheiten);
}

std::optional<std::string> WaylandRueckrufe::TextOderNichts(const char* text, std::int64_t grenze) {
  if (!text)
    return std::nullopt;
  return Text(text, grenze);
}

std::size_t WaylandRueckrufe::Zustaende(const wl_array* feld, std::uint32_t (&ziel)[kMaxZustaende]) noexcept {
  if (!feld || !feld->data)
    return 0;
  const std::size_t n = std::min(feld->size / 4, kMaxZustaende);
  std::memcpy(ziel, feld->data, n * 4);
  return n;
}

const void* WaylandRueckrufe::Puffer() noexcept {
  return kPuffer;
}

}  // namespace velmor::ui
