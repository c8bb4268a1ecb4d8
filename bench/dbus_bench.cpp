// Ein Methodenaufruf hin und zurück über einen eigenen Sitzungsbus: unsere Verbindung neben
// libdbus. Beide fragen den Bus selbst (org.freedesktop.DBus.Peer.Ping), sodass nur Schreiben,
// Senden, Lesen und Zuordnen der Antwort gemessen werden, nicht ein zweiter Teilnehmer.

#include <benchmark/benchmark.h>
#include <dbus/dbus.h>

#include <memory>
#include <string>

#include "ui/hosts/linux/dbus/tests/Bus.h"

namespace velmor::ui::dbus {
namespace {

TestBus& Bus() {
  static TestBus bus;
  return bus;
}

void BM_UnsereVerbindungPing(benchmark::State& state) {
  auto verbindung = Bus().Verbinde();
  if (!verbindung) {
    state.SkipWithError("Der eigene Sitzungsbus ist nicht erreichbar.");
    return;
  }
  auto* roh = verbindung.get();
  for (auto _ : state) {
    bool fertig = false;
    roh->Rufe("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Peer", "Ping", "",
              nullptr, [&](const DBusNachricht&) { fertig = true; });
    if (!TestBus::Drehe({roh}, [&] { return fertig || roh->Geschlossen(); }) || !fertig) {
      state.SkipWithError("Keine Antwort vom Bus.");
      return;
    }
  }
}
BENCHMARK(BM_UnsereVerbindungPing)->Unit(benchmark::kMicrosecond);

void BM_LibdbusPing(benchmark::State& state) {
  // Dieselbe Verbindungsart: ein eigener Socket zur Busadresse, angemeldet mit Hello.
  DBusError fehler;
  dbus_error_init(&fehler);
  DBusConnection* verbindung = dbus_connection_open_private(Bus().Adresse().c_str(), &fehler);
  if (!verbindung || !dbus_bus_register(verbindung, &fehler)) {
    dbus_error_free(&fehler);
    if (verbindung) {
      dbus_connection_close(verbindung);
      dbus_connection_unref(verbindung);
    }
    state.SkipWithError("libdbus erreicht den eigenen Sitzungsbus nicht.");
    return;
  }
  for (auto _ : state) {
    DBusMessage* aufruf = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                       "org.freedesktop.DBus.Peer", "Ping");
    DBusMessage* antwort = dbus_connection_send_with_reply_and_block(verbindung, aufruf, 5000, &fehler);
    dbus_message_unref(aufruf);
    if (!antwort) {
      dbus_error_free(&fehler);
      state.SkipWithError("Keine Antwort vom Bus.");
      break;
    }
    dbus_message_unref(antwort);
  }
  dbus_connection_close(verbindung);
  dbus_connection_unref(verbindung);
}
BENCHMARK(BM_LibdbusPing)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui::dbus
