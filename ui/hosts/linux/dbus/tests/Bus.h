/*
 * Runs a private dbus-daemon for a test and stands in for the poll loop. The constructor starts
 * the daemon, Verbinde retries until its socket exists and then turns the new connection until it
 * has a name, and Drehe can turn several connections together. Waiting is bounded, so a hanging
 * bus yields nullptr or false and not a stuck test.
 */
#pragma once

// Für Tests: ein eigener Sitzungsbus in einem temporären Ordner, Verbindungen zu ihm und eine
// Schleife, die Verbindungen dreht, bis eine Bedingung gilt.

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "ui/hosts/linux/dbus/DBusVerbindung.h"

namespace velmor::ui::dbus {

class TestBus {
 public:
  TestBus() {
    base::ProzessStart start;
    start.Programm = "dbus-daemon";
    start.Argumente = {"--session", "--nofork", "--address=" + Adresse()};
    start.Ausgabe = start.Fehlerausgabe = base::Umleitung::Verwerfen;
    start.Eingabe = base::Umleitung::Verwerfen;
    prozess_ = base::Prozess::Starte(start);
  }
  ~TestBus() { Beende(); }
  void Beende() {
    if (prozess_)
      prozess_->BeendeGruppe();
    prozess_.reset();
  }
  std::string Adresse() const { return "unix:path=" + (ordner_.Pfad() / "bus").string(); }

  // Eine Verbindung, die Bereit erreicht hat, oder nichts.
  std::unique_ptr<DBusVerbindung> Verbinde() {
    std::unique_ptr<DBusSocket> socket;
    // The daemon creates its socket some time after the process started, so up to 250 attempts
    // with 20 ms between them allow about five seconds.
    for (int versuch = 0; versuch < 250 && !socket; ++versuch) {
      socket = DBusSocket::Verbinde(Adresse());
      if (!socket)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!socket)
      return nullptr;
    auto v = std::make_unique<DBusVerbindung>(std::move(socket), static_cast<std::uint32_t>(getuid()));
    auto* roh = v.get();
    // Closing also ends the wait, so a refused login does not cost the full five seconds; the name
    // then decides about success.
    if (!Drehe({roh}, [&] { return roh->Name().has_value() || roh->Geschlossen(); }) || !roh->Name())
      return nullptr;
    return v;
  }

  // Dreht die Verbindungen wie die Poll-Schleife, bis bis() gilt; false nach fünf Sekunden.
  static bool Drehe(const std::vector<DBusVerbindung*>& verbindungen, const std::function<bool()>& bis) {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!bis()) {
      if (std::chrono::steady_clock::now() > ende)
        return false;
      std::vector<pollfd> fds;
      // Each connection can shorten the wait but not lengthen it: one asking for 10 makes it 10,
      // one returning -1 leaves it at 20.
      int warte = 20;
      for (auto* v : verbindungen) {
        const int w = v->Vorbereiten(0);
        if (w >= 0 && w < warte)
          warte = w;
        // Read after Vorbereiten, which may have closed the connection. The descriptor is then -1,
        // which poll skips.
        fds.push_back({v->Deskriptor(), POLLIN, 0});
      }
      poll(fds.data(), fds.size(), warte);
      // Bereit is called without an event too, because it also sends waiting output.
      for (std::size_t i = 0; i < verbindungen.size(); ++i)
        verbindungen[i]->Bereit((fds[i].revents & (POLLIN | POLLERR | POLLHUP)) != 0, 0);
    }
    return true;
  }

 private:
  // Declared before prozess_ and so destroyed after it: the folder with the socket outlives the
  // daemon.
  base::TempOrdner ordner_;
  std::unique_ptr<base::Prozess> prozess_;
};

}  // namespace velmor::ui::dbus
