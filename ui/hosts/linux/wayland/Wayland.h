#pragma once

// Die Bindung an libwayland-client und libwayland-cursor: jede Funktion leitet eins zu eins an die
// C-Funktion weiter, die beim ersten Aufruf nachgeschlagen und behalten wird (Bibliotheken). Aus
// libwayland-dev kommen nur die Typen; gebunden wird nichts. Jede Anfrage des Systems geht durch
// Sende, das die Argumente in einen genullten Puffer von Acht-Byte-Plätzen kopiert.

#include <wayland-client-core.h>
#include <wayland-cursor.h>

#include <cstdint>
#include <initializer_list>
#include <span>

namespace velmor::ui {

// Ein Argument einer Anfrage, so wie libwayland es liest: ein Platz von acht Bytes.
using WaylandArgument = wl_argument;
static_assert(sizeof(WaylandArgument) == 8);

// Die Plätze für Sende; Zahlen liegen in den unteren vier Bytes, der Rest bleibt null.
namespace wa {
inline WaylandArgument I(std::int32_t wert) noexcept {
  WaylandArgument a{};
  a.i = wert;
  return a;
}
inline WaylandArgument U(std::uint32_t wert) noexcept {
  WaylandArgument a{};
  a.u = wert;
  return a;
}
// 24.8-Festkomma aus einer Gleitkommazahl (gerundet, geklemmt auf den Bereich von int32).
WaylandArgument F(double wert) noexcept;
inline WaylandArgument S(const char* text) noexcept {
  WaylandArgument a{};
  a.s = text;
  return a;
}
inline WaylandArgument O(void* objekt) noexcept {
  WaylandArgument a{};
  a.o = static_cast<wl_object*>(objekt);
  return a;
}
inline WaylandArgument H(std::int32_t fd) noexcept {
  WaylandArgument a{};
  a.h = fd;
  return a;
}
// Die neue Kennung: ein leerer Platz, libwayland setzt sie selbst.
inline WaylandArgument N() noexcept {
  return WaylandArgument{};
}
}  // namespace wa

class Wayland {
 public:
  // So viele Plätze liegen auf dem Stapel; mehr gehen auf die Halde.
  static constexpr std::size_t kStapelPlaetze = 8;
  static constexpr std::uint32_t kZerstoere = 1;  // WL_MARSHAL_FLAG_DESTROY

  Wayland() = delete;

  static wl_display* DisplayConnect(const char* name);
  static void DisplayDisconnect(wl_display* anzeige);
  static int DisplayGetFd(wl_display* anzeige);
  static int DisplayPrepareRead(wl_display* anzeige);
  static int DisplayReadEvents(wl_display* anzeige);
  static void DisplayCancelRead(wl_display* anzeige);
  static int DisplayDispatchPending(wl_display* anzeige);
  static int DisplayFlush(wl_display* anzeige);
  static int DisplayRoundtrip(wl_display* anzeige);
  static int DisplayGetError(wl_display* anzeige);
  static wl_proxy* ProxyMarshalArrayFlags(wl_proxy* proxy, std::uint32_t opcode,
                                          const wl_interface* schnittstelle, std::uint32_t version,
                                          std::uint32_t flags, WaylandArgument* argumente);
  static int ProxyAddListener(void* proxy, const void* tabelle, void* daten);
  static void ProxyDestroy(void* proxy);
  static std::uint32_t ProxyGetVersion(void* proxy);

  static wl_cursor_theme* CursorThemeLoad(const char* name, int groesse, void* shm);
  static void CursorThemeDestroy(wl_cursor_theme* thema);
  static wl_cursor* CursorThemeGetCursor(wl_cursor_theme* thema, const char* name);
  static void* CursorImageGetBuffer(wl_cursor_image* bild);

  // Sendet eine Anfrage und gibt zurück, was die Bibliothek gibt: den neuen Proxy einer Anfrage
  // mit neuer Kennung, sonst nullptr. Ohne Proxy geschieht nichts; Version 0 ist die des Proxys.
  static void* Sende(void* proxy, std::uint32_t opcode, const wl_interface* schnittstelle,
                     std::span<const WaylandArgument> argumente, std::uint32_t flags = 0,
                     std::uint32_t version = 0);
  static void* Sende(void* proxy, std::uint32_t opcode, const wl_interface* schnittstelle,
                     std::initializer_list<WaylandArgument> argumente, std::uint32_t flags = 0,
                     std::uint32_t version = 0) {
    return Sende(proxy, opcode, schnittstelle,
                 std::span<const WaylandArgument>(argumente.begin(), argumente.size()), flags, version);
  }
  // Die Zerstörungsanfrage opcode ohne Argumente; der Proxy ist danach fort.
  static void SendeZerstoerend(void* proxy, std::uint32_t opcode);

  // Die Plätze, die Sende übergibt: max(Anzahl, 1), genullt, dann die Argumente. Für Tests offen.
  static std::size_t Plaetze(std::span<const WaylandArgument> argumente, WaylandArgument* ziel,
                             std::size_t platz) noexcept;
};

}  // namespace velmor::ui
