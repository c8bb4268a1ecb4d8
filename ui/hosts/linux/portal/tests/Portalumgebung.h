/*
 * Gives tests a bus, two connections and a loop, and starts the mock portal as a child process.
 * The services use one connection, while the other schedules the mock's behaviour and reads back
 * what it recorded. Both hang on the same loop, so even a control call such as Plane turns it and
 * can move the services' pending requests forward. Tests using the mock must check bereit first.
 */
#pragma once

// Für Tests: ein eigener Sitzungsbus mit einem Desktop-Portal aus python3-dbusmock
// (tests/data/portal_attrappe.py), eine Poll-Schleife mit Dispatcher wie auf dem UI-Thread, eine
// Verbindung für die Dienste und eine zum Steuern der Attrappe.

#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Prozess.h"
#include "base/tests/Orte.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/linux/LinuxSchleife.h"
#include "ui/hosts/linux/LinuxWarten.h"
#include "ui/hosts/linux/dbus/tests/Bus.h"

namespace velmor::ui::test {

// Lässt die Schleife höchstens 20 ms schlafen, damit ein Test seine Frist prüfen kann.
class Uhrquelle final : public ISchleifenQuelle {
 public:
  int Deskriptor() const override { return -1; }
  // Bis looks at its deadline only between two rounds; without this limit a silent bus could hold
  // a round for longer.
  int Vorbereiten(std::int64_t) override { return 20; }
  void Bereit(bool, std::int64_t) override {}
};

class Portalumgebung {
 public:
  // bereit becomes true only once the bus reports an owner for the portal's name. A missing
  // connection or mitPortal set to false returns earlier and leaves it false.
  explicit Portalumgebung(bool mitPortal = true) {
    verbindung = bus.Verbinde();
    steuer = bus.Verbinde();
    if (!verbindung || !steuer)
      return;
    schleife.Melde(&uhr);
    schleife.Melde(verbindung.get());
    schleife.Melde(steuer.get());
    if (!mitPortal)
      return;
    base::ProzessStart start;
    start.Programm = "/usr/bin/python3";
    start.Argumente = {"-m", "dbusmock", "--session", "-t",
                       (::velmor::base::test::Testdaten() / "portal_attrappe.py").string()};
    start.Umgebung = {{"DBUS_SESSION_BUS_ADDRESS", bus.Adresse()}};
    start.Eingabe = start.Ausgabe = start.Fehlerausgabe = base::Umleitung::Verwerfen;
    attrappe = base::Prozess::Starte(start);
    // The child needs time to claim its name, so the question is repeated; each Frage turns the
    // loop itself inside this outer wait.
    bereit = Bis([&] {
      dbus::DBusSchreiber s;
      s.String("org.freedesktop.portal.Desktop");
      const auto a = Frage("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                           "NameHasOwner", "s", &s);
      if (a.Signatur != "b")
        return false;
      return a.Leser().Bool();
    });
  }
  ~Portalumgebung() {
    // The loop was given raw pointers to uhr and both connections, so it is shut down before those
    // members are destroyed.
    schleife.Dispose();
    dispatcher->Dispose();
    if (attrappe)
      attrappe->BeendeGruppe(std::chrono::milliseconds(500));
  }

  // Dreht Runden, bis bis() gilt; false nach zehn Sekunden.
  bool Bis(const std::function<bool()>& bis, std::chrono::milliseconds frist = std::chrono::seconds(10)) {
    // The condition is tested before the first round, so one that already holds returns true
    // without turning the loop.
    const auto ende = std::chrono::steady_clock::now() + frist;
    while (!bis()) {
      if (std::chrono::steady_clock::now() > ende)
        return false;
      schleife.Runde(*dispatcher);
    }
    return true;
  }
  void Drehe(std::chrono::milliseconds dauer) {
    // The condition never holds, so the loop turns for the whole duration; the result carries no
    // meaning here.
    Bis([] { return false; }, dauer);
  }
  template <class T>
  bool Fertig(const base::Aufgabe<T>& a) {
    return Bis([&] { return a.IstFertig(); });
  }

  // Ein Aufruf der Steuerverbindung, auf dessen Antwort gewartet wird.
  dbus::DBusNachricht Frage(std::string_view ziel, std::string_view pfad, std::string_view schnittstelle,
                            std::string_view mitglied, std::string_view sig, const dbus::DBusSchreiber* k) {
    std::optional<dbus::DBusNachricht> antwort;
    steuer->Rufe(ziel, pfad, schnittstelle, mitglied, sig, k,
                 [&](const dbus::DBusNachricht& m) { antwort = dbus::DBusNachricht(m).Behalte(); });
    Bis([&] { return antwort.has_value(); }, std::chrono::seconds(5));
    // If no answer arrives in five seconds, an empty message is returned. That is why callers
    // compare Signatur before they read.
    return antwort.value_or(dbus::DBusNachricht());
  }
  dbus::DBusNachricht Steuere(std::string_view mitglied, std::string_view sig = "",
                              const std::vector<std::string>& texte = {}) {
    dbus::DBusSchreiber s;
    for (const auto& t : texte)
      s.String(t);
    return Frage("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", "org.velmor.Attrappe",
                 mitglied, sig, texte.empty() ? nullptr : &s);
  }
  void Plane(const std::string& methode, const std::string& art) { Steuere("Plane", "ss", {methode, art}); }
  std::string Letzte(const std::string& methode) {
    const auto a = Steuere("Letzte", "s", {methode});
    return a.Signatur == "s" ? a.Leser().String() : std::string();
  }
  std::vector<std::string> Geschlossen() {
    const auto a = Steuere("Geschlossen");
    std::vector<std::string> pfade;
    if (a.Signatur != "as")
      return pfade;
    auto l = a.Leser();
    // Feld returns the position where the array ends; the elements are read until the reader gets
    // there.
    const auto ende = l.Feld(4);
    while (l.Position() < ende)
      pfade.push_back(l.String());
    return pfade;
  }
  std::string Gedruckt() {
    const auto a = Steuere("Gedruckt");
    if (a.Signatur != "ay")
      return {};
    auto l = a.Leser();
    const auto ende = l.Feld(1);
    std::string bytes;
    while (l.Position() < ende)
      bytes += static_cast<char>(l.Byte());
    return bytes;
  }

  // Members are destroyed in reverse order, so the order here matters: the bus outlives the child
  // and both connections, and warten outlives the loop that points to it.
  dbus::TestBus bus;
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  LinuxWarten warten;
  LinuxSchleife schleife{&warten};
  Uhrquelle uhr;
  std::shared_ptr<dbus::DBusVerbindung> verbindung;
  std::unique_ptr<dbus::DBusVerbindung> steuer;
  std::unique_ptr<base::Prozess> attrappe;
  bool bereit = false;
};

}  // namespace velmor::ui::test
