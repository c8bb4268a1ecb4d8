/*
 * Forwards calls to the Wayland client and cursor libraries through function objects that are
 * created on the first call and then kept. Requests go through Sende, which settles the version,
 * copies the arguments into a zeroed buffer and passes them to the marshalling function. Reading
 * events takes several calls in a fixed order: prepare, then either read or cancel, then dispatch.
 */
#include "ui/hosts/linux/wayland/Wayland.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "ui/hosts/linux/Bibliotheken.h"

namespace velmor::ui {

namespace {

constexpr const char* kClient = "libwayland-client";
constexpr const char* kCursor = "libwayland-cursor";

// Used as a static local in each wrapper, so the language guarantees a single construction even if
// several threads make the first call.
template <class Sig>
using F = NativeFunktion<Sig>;

}  // namespace

WaylandArgument wa::F(double wert) noexcept {
  WaylandArgument a{};
  // 1.5 becomes 384. NaN and infinity become 0, since clamp would let NaN through to the cast.
  double v = std::isfinite(wert) ? std::round(wert * 256.0) : 0.0;
  // Must come before the cast, as converting a double outside the int32 range is undefined: 1e9 *
  // 256 ends at 2147483647.
  v = std::clamp(v, -2147483648.0, 2147483647.0);
  a.f = static_cast<wl_fixed_t>(v);
  return a;
}

wl_display* Wayland::DisplayConnect(const char* name) {
  static F<wl_display*(const char*)> f{kClient, "wl_display_connect"};
  return f(name);
}
void Wayland::DisplayDisconnect(wl_display* d) {
  static F<void(wl_display*)> f{kClient, "wl_display_disconnect"};
  f(d);
}
int Wayland::DisplayGetFd(wl_display* d) {
  static F<int(wl_display*)> f{kClient, "wl_display_get_fd"};
  return f(d);
}
// Fails with -1 while events are still queued; these have to be dispatched first. After success,
// exactly one DisplayReadEvents or DisplayCancelRead must follow, or other reading threads wait
// forever.
int Wayland::DisplayPrepareRead(wl_display* d) {
  static F<int(wl_display*)> f{kClient, "wl_display_prepare_read"};
  return f(d);
}
// Only moves events from the socket into the queues; the listeners run in DisplayDispatchPending.
int Wayland::DisplayReadEvents(wl_display* d) {
  static F<int(wl_display*)> f{kClient, "wl_display_read_events"};
  return f(d);
}
void Wayland::DisplayCancelRead(wl_display* d) {
  static F<void(wl_display*)> f{kClient, "wl_display_cancel_read"};
  f(d);
}
int Wayland::DisplayDispatchPending(wl_display* d) {
  static F<int(wl_display*)> f{kClient, "wl_display_dispatch_pending"};
  return f(d);
}
// -1 with EAGAIN means the socket is full: wait until it is writable and flush again.
int Wayland::DisplayFlush(wl_display* d) {
  static F<int(wl_display*)> f{kClient, "wl_display_flush"};
  return f(d);
}
// Blocks until the server has handled all earlier requests and dispatches events meanwhile, so
// listeners can run inside this call.
int Wayland::DisplayRoundtrip(wl_display* d) {
  static F<int(wl_display*)> f{kClient, "wl_display_roundtrip"};
  return f(d);
}
int Wayland::DisplayGetError(wl_display* d) {
  static F<int(wl_display*)> f{kClient, "wl_display_get_error"};
  return f(d);
}
wl_proxy* Wayland::ProxyMarshalArrayFlags(wl_proxy* p, std::uint32_t opcode, const wl_interface* s,
                                          std::uint32_t version, std::uint32_t flags, WaylandArgument* a) {
  static F<wl_proxy*(wl_proxy*, std::uint32_t, const wl_interface*, std::uint32_t, std::uint32_t,
                     WaylandArgument*)>
      f{kClient, "wl_proxy_marshal_array_flags"};
  return f(p, opcode, s, version, flags, a);
}
// libwayland keeps both pointers without copying, so table and data must outlive the proxy. A
// proxy takes one listener; a second call returns -1.
int Wayland::ProxyAddListener(void* p, const void* tabelle, void* daten) {
  static F<int(wl_proxy*, void (**)(void), void*)> f{kClient, "wl_proxy_add_listener"};
  // libwayland liest die Tabelle nur; die Signatur verlangt einen veränderlichen Zeiger.
  return f(static_cast<wl_proxy*>(p), reinterpret_cast<void (**)(void)>(const_cast<void*>(tabelle)), daten);
}
// Frees the client side only; the server learns nothing of it, unlike with SendeZerstoerend.
void Wayland::ProxyDestroy(void* p) {
  static F<void(wl_proxy*)> f{kClient, "wl_proxy_destroy"};
  f(static_cast<wl_proxy*>(p));
}
std::uint32_t Wayland::ProxyGetVersion(void* p) {
  static F<std::uint32_t(wl_proxy*)> f{kClient, "wl_proxy_get_version"};
  return f(static_cast<wl_proxy*>(p));
}

wl_cursor_theme* Wayland::CursorThemeLoad(const char* name, int groesse, void* shm) {
  static F<wl_cursor_theme*(const char*, int, void*)> f{kCursor, "wl_cursor_theme_load"};
  return f(name, groesse, shm);
}
void Wayland::CursorThemeDestroy(wl_cursor_theme* t) {
  static F<void(wl_cursor_theme*)> f{kCursor, "wl_cursor_theme_destroy"};
  f(t);
}
wl_cursor* Wayland::CursorThemeGetCursor(wl_cursor_theme* t, const char* name) {
  static F<wl_cursor*(wl_cursor_theme*, const char*)> f{kCursor, "wl_cursor_theme_get_cursor"};
  return f(t, name);
}
// The buffer belongs to the cursor image and must not be destroyed by the caller.
void* Wayland::CursorImageGetBuffer(wl_cursor_image* b) {
  static F<void*(wl_cursor_image*)> f{kCursor, "wl_cursor_image_get_buffer"};
  return f(b);
}

std::size_t Wayland::Plaetze(std::span<const WaylandArgument> argumente, WaylandArgument* ziel,
                             std::size_t platz) noexcept {
  const std::size_t n = std::max<std::size_t>(argumente.size(), 1);
  // Too little room leaves the target untouched and returns 0, a value that success never gives
  // because n is at least 1.
  if (n > platz)
    return 0;
  std::memset(static_cast<void*>(ziel), 0, n * sizeof(WaylandArgument));
  if (!argumente.empty())
    std::memcpy(static_cast<void*>(ziel), argumente.data(), argumente.size() * sizeof(WaylandArgument));
  return n;
}

void* Wayland::Sende(void* proxy, std::uint32_t opcode, const wl_interface* schnittstelle,
                     std::span<const WaylandArgument> argumente, std::uint32_t flags, std::uint32_t version) {
  if (!proxy)
    return nullptr;
  // Objects created by the request normally inherit the proxy's version; a binding has to name its
  // own.
  if (version == 0)
    version = ProxyGetVersion(proxy);
  WaylandArgument stapel[kStapelPlaetze];
  std::vector<WaylandArgument> halde;
  WaylandArgument* puffer = stapel;
  if (argumente.size() > kStapelPlaetze) {
    halde.resize(argumente.size());
    puffer = halde.data();
  }
  // The room always suffices, so the result needs no check: 0 arguments need 1 of 8 places, 9
  // arguments get 9 on the heap.
  Plaetze(argumente, puffer, std::max(argumente.size(), kStapelPlaetze));
  return ProxyMarshalArrayFlags(static_cast<wl_proxy*>(proxy), opcode, schnittstelle, version, flags, puffer);
}

// The flag destroys the proxy in the same step as the request is sent, so callers must drop their
// pointer afterwards.
void Wayland::SendeZerstoerend(void* proxy, std::uint32_t opcode) {
  if (proxy)
    Sende(proxy, opcode, nullptr, std::span<const WaylandArgument>{}, kZerstoere);
}

}  // namespace velmor::ui
