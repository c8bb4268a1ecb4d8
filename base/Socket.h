#pragma once

// Stromsockets für Gegenstellen auf demselben Rechner: TCP (Debug-Adapter, die auf einem Port
// hören) und Unix-Domain-Sockets. Verbindungen sind Datenströme; Adressen werden nur numerisch
// angenommen, es gibt keine Namensauflösung.
//
// Unix-Pfade, die mit „@“ beginnen, liegen im abstrakten Namensraum von Linux (ohne Datei).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/Dateideskriptor.h"
#include "base/Datenstrom.h"

namespace velmor::base {

class Socket {
 public:
  using Frist = std::chrono::steady_clock::time_point;

  // adresse: eine numerische IPv4- oder IPv6-Adresse („127.0.0.1“, „::1“) oder „localhost“ für
  // 127.0.0.1. EaFehler „Verbindung zu 127.0.0.1:4711 fehlgeschlagen: …“, zur Frist einer mit
  // Fehlernummer ETIMEDOUT.
  static std::unique_ptr<Datenstrom> VerbindeTcp(std::string_view adresse, std::uint16_t port, Frist frist);
  static std::unique_ptr<Datenstrom> VerbindeUnix(std::string_view pfad, Frist frist);
};

// Ein hörender Socket. Schliesse darf von jedem Thread kommen und beendet ein wartendes Nimm.
class SocketHoerer {
 public:
  using Frist = std::chrono::steady_clock::time_point;

  // Port 0 wählt einen freien Port; Port() nennt ihn.
  static std::unique_ptr<SocketHoerer> HoereTcp(std::string_view adresse = "127.0.0.1",
                                                std::uint16_t port = 0);
  // Legt die Socketdatei an; Schliesse entfernt sie wieder. Eine vorhandene Datei ist ein Fehler.
  static std::unique_ptr<SocketHoerer> HoereUnix(std::string_view pfad);

 private:
  struct Schluessel {
    explicit Schluessel() = default;
  };

 public:
  SocketHoerer(Schluessel, Dateideskriptor fd, std::string adresse, std::uint16_t port, std::string datei);
  SocketHoerer(const SocketHoerer&) = delete;
  SocketHoerer& operator=(const SocketHoerer&) = delete;
  ~SocketHoerer();

  // 0 für Unix-Sockets.
  std::uint16_t Port() const noexcept { return port_; }
  // „127.0.0.1:4711“, „[::1]:4711“ oder der Pfad.
  const std::string& Adresse() const noexcept { return adresse_; }

  // Wartet auf die nächste Verbindung; ObjektVerworfenFehler, wenn der Hörer geschlossen ist oder
  // während des Wartens geschlossen wird.
  std::unique_ptr<Datenstrom> Nimm();
  // Wie Nimm, aber nichts, wenn bis zur Frist keine Verbindung kam.
  std::unique_ptr<Datenstrom> Nimm(Frist frist);

  void Schliesse() noexcept;

 private:
  std::unique_ptr<Datenstrom> NimmBis(std::optional<Frist> frist);

  Dateideskriptor fd_;
  Dateideskriptor wecker_;  // eventfd, von Schliesse ausgelöst
  std::string adresse_;
  std::uint16_t port_;
  std::string datei_;  // zu entfernende Socketdatei oder leer

  std::mutex sperre_;
  std::condition_variable losgelassen_;
  int aktiv_ = 0;
  bool geschlossen_ = false;
  bool zu_ = false;
};

}  // namespace velmor::base
