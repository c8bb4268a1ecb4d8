#pragma once

// Prozessbäume und hörende Sockets nach dem Bild, das /proc von ihnen gibt.
//
// Beenden: ein Kind in eigener Gruppe erreicht base::Prozess::ToeteGruppe, dessen Nachkommen mit
// eigener Gruppe aber nicht. Genau das tun Starter wie der von debugpy: sie legen das debuggte
// Programm in eine neue Gruppe und räumen sie nur bei einem geordneten Ende ab. Stirbt der Starter
// an SIGKILL, bliebe das Programm zurück. ToeteBaum sammelt darum erst alle Nachkommen, hält sie
// mit SIGSTOP an (so entsteht keiner mehr neu, und keiner wandert zu init, bevor er gezählt ist)
// und tötet dann jeden einzeln und die Gruppe des Kindes.
//
// Sockets: /proc/net/tcp und /proc/net/tcp6 nennen zu jedem hörenden Socket Besitzer und Inode;
// /proc/<pid>/fd zeigt, welcher Prozess den Socket offen hält.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmor::base {
class Prozess;
}

namespace velmor::studio::core {

class Prozessbaum {
 public:
  // Alle lebenden Nachkommen von wurzel, ohne wurzel selbst; verschonte Prozesse und ihre
  // Nachkommen fehlen.
  static std::vector<pid_t> Nachkommen(pid_t wurzel, const std::set<pid_t>& verschont = {});
  // Die Inodes der Sockets, die der Prozess offen hält; leer, wenn er fehlt.
  static std::set<std::uint64_t> SocketInodes(pid_t pid);

  // Tötet das Kind, seine Gruppe und jeden Nachkommen, auch solche in eigener Gruppe, und holt das
  // Kind ab. Ein schon beendetes Kind wird nur abgeholt. Wirft nicht.
  static void ToeteBaum(base::Prozess& prozess) noexcept;
  // Tötet jeden lebenden Nachkommen von wurzel (ohne wurzel selbst) und die Gruppen, die seine
  // Kinder führen, auf dieselbe Weise: erst alle anhalten, dann töten. Verschonte Prozesse bleiben
  // samt ihren Nachkommen unberührt. Abgeholt wird nicht; das tun die Besitzer der Prozesse oder,
  // nach dem Ende von wurzel, dessen Erbe. Gibt die Zahl der getöteten Prozesse; wirft nicht.
  static std::size_t ToeteNachkommen(pid_t wurzel, const std::set<pid_t>& verschont = {}) noexcept;

  struct Hoerer {
    std::uint32_t Benutzer = 0;
    std::uint64_t Inode = 0;
    bool operator==(const Hoerer&) const = default;
  };
  // Die Sockets, die an dem Port hören und eine Verbindung zu 127.0.0.1 annähmen (an 127.0.0.1,
  // an 0.0.0.0, an :: oder an ::ffff:127.0.0.1 gebunden).
  static std::vector<Hoerer> HoererAufLoopback(std::uint16_t port);
  // Dasselbe aus dem Text einer Tabelle im Format von /proc/net/tcp oder /proc/net/tcp6.
  static std::vector<Hoerer> HoererAusTabelle(const std::string& tabelle, std::uint16_t port);

  // Prüft, ob die Hörer dem Benutzer gehören und, mit adapter, von diesem Prozess oder einem
  // seiner Nachkommen offen gehalten werden. Nichts, wenn alle passen; sonst der deutsche Grund.
  static std::optional<std::string> PruefeHoerer(const std::vector<Hoerer>& hoerer, std::uint16_t port,
                                                 std::uint32_t benutzer, std::optional<pid_t> adapter);
};

}  // namespace velmor::studio::core
