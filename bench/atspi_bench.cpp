// Ein Bildschirmleser läuft über libatspi einmal durch ein Fenster mit gut 9900 Knoten (Rolle,
// Name, Zustände und Kinder jedes Knotens, ohne Zwischenspeicher des Lesers), daneben ebenso viele
// Rundreisen zu einem kleinsten Echo-Dienst aus libdbus auf demselben Barrierebus. Ziel: der Gang
// höchstens das 1,5-fache des Echos.
//
// Die Brücke läuft auf einem eigenen UI-Thread mit ihrer Poll-Schleife, der Leser und der
// Echo-Rufer auf dem Hauptthread, der Echo-Dienst auf einem dritten Thread.

#include <benchmark/benchmark.h>
#include <dbus/dbus.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern "C" {
#include <atspi/atspi.h>
}

#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "ui/accessibility/Barrierebaum.h"
#include "ui/accessibility/atspi/AtspiDienst.h"
#include "ui/core/Border.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/UIElement.h"
#include "ui/hosts/linux/dbus/DBusVerbindung.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

// 100 groups with 98 texts each make 100 * 98 + 100 = 9900 nodes, plus those above the groups.
// Raising either number also needs more layout height in Laufe: the texts are 1 high, so stacked
// they take 9800 of the 10000 given there.
constexpr int kGruppen = 100;
constexpr int kTexte = 98;

using dbus::DBusNachricht;
using dbus::DBusSocket;
using dbus::DBusVerbindung;

// Sitzungsbus, Busstarter mit Barrierebus und Verzeichnis, eingeschalteter Status.
struct Busse {
  Busse() {
    adresse = "unix:path=" + (ordner.Pfad() / "bus").string();
    // The environment has to be set before the first Starte, because the child processes inherit
    // it, and before atspi_init, which runs later in this same process.
    setenv("DBUS_SESSION_BUS_ADDRESS", adresse.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", ordner.Pfad().c_str(), 1);
    // The memory backend keeps accessibility settings out of the user's own stored settings.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // An address in this variable would take precedence in libatspi over asking the session bus,
    // so the reader could end up on a foreign accessibility bus.
    unsetenv("AT_SPI_BUS_ADDRESS");
    daemon = Starte("dbus-daemon", {"--session", "--nofork", "--address=" + adresse});
    // The socket file shows that the daemon is listening. The wait is bounded at 250 * 20 ms = 5
    // s, after which start-up goes on regardless.
    for (int i = 0; i < 250 && !std::filesystem::exists(ordner.Pfad() / "bus"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    starter = Starte("/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"});
    // The call fails as long as nobody answers for org.a11y.Bus, so it is repeated until gdbus
    // exits with 0, at most 100 times with 50 ms pauses.
    for (int i = 0; i < 100; ++i) {
      auto p = Starte("gdbus", {"call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                                "/org/a11y/bus", "--method", "org.freedesktop.DBus.Properties.Set",
                                "org.a11y.Status", "IsEnabled", "<true>"});
      if (p->Warte().Code == 0)
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~Busse() { Stoppe(); }
  void Stoppe() {
    // The launcher is a client of the session bus and therefore ends before the daemon. The resets
    // below make a second call harmless, for instance from the destructor after an explicit
    // Stoppe.
    if (starter)
      starter->BeendeGruppe(std::chrono::milliseconds(2000));
    if (daemon)
      daemon->BeendeGruppe(std::chrono::milliseconds(2000));
    starter.reset();
    daemon.reset();
  }
  static std::unique_ptr<base::Prozess> Starte(const std::string& programm,
                                               std::vector<std::string> argumente) {
    base::ProzessStart s;
    s.Programm = programm;
    s.Argumente = std::move(argumente);
    s.Eingabe = s.Ausgabe = s.Fehlerausgabe = base::Umleitung::Verwerfen;
    return base::Prozess::Starte(s);
  }

  // Declared first and so destroyed last: the folder holding the socket outlives both process
  // objects.
  base::TempOrdner ordner;
  std::string adresse;
  std::unique_ptr<base::Prozess> daemon, starter;
};

// Der UI-Thread: das Fenster, sein Baum und die Brücke mit beiden Verbindungen.
class Oberflaeche {
 public:
  // The thread starts in the initialiser list and uses the atomics at once, which works because
  // faden_ is the last member. The constructor returns only when Laufe has set bereit_, so callers
  // find a connected bridge.
  explicit Oberflaeche(const std::string& sitzung) : faden_([this, sitzung] { Laufe(sitzung); }) {
    while (!bereit_.load())
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~Oberflaeche() {
    halt_ = true;
    faden_.join();
  }
  std::uint64_t Aufrufe() const { return aufrufe_.load(); }

 private:
  // Elements, tree, service and connections are created, used and taken down on this thread. Only
  // the three atomics are shared with the main thread.
  void Laufe(const std::string& sitzung) {
    auto dispatcher = Dispatcher::Erzeuge();
    auto stapel = Neu<StackPanel>();
    for (int g = 0; g < kGruppen; ++g) {
      auto gruppe = Neu<StackPanel>();
      gruppe->AutomationDaten().SetRolle(AutomationRolle::Gruppe);
      gruppe->AutomationDaten().SetName("Gruppe " + std::to_string(g));
      for (int t = 0; t < kTexte; ++t) {
        auto text = Neu<Border>();
        text->SetWidth(40);
        text->SetHeight(1);
        text->AutomationDaten().SetRolle(AutomationRolle::Text);
        // Numbers run on across groups, so each text has its own name: group 2, text 5 becomes 2 *
        // 98 + 5 = 201.
        text->AutomationDaten().SetName("Eintrag " + std::to_string(g * kTexte + t));
        gruppe->FuegeHinzu(text);
      }
      stapel->FuegeHinzu(gruppe);
    }
    auto wurzel = Fensterwurzel::Erzeuge(stapel);
    LayoutManager::Aktualisiere(wurzel.get(), 800, 10000);
    auto baum = std::make_shared<Barrierebaum>(wurzel);

    std::vector<std::shared_ptr<DBusVerbindung>> verbindungen;
    // Used here for the session bus and handed to the service for further connections. Each one it
    // opens lands in verbindungen and is thereby served by the poll loop below; a failed connect
    // yields null and adds nothing.
    auto verbinde = [&](const std::string& a) -> std::shared_ptr<DBusVerbindung> {
      auto s = DBusSocket::Verbinde(a);
      if (!s)
        return nullptr;
      auto v = std::make_shared<DBusVerbindung>(std::move(s), static_cast<std::uint32_t>(getuid()));
      verbindungen.push_back(v);
      return v;
    };
    auto erste = verbinde(sitzung);
    auto dienst = std::make_shared<AtspiDienst>(erste, verbinde, [&](DBusVerbindung& v) {
      std::erase_if(verbindungen, [&](const auto& x) { return x.get() == &v; });
    });
    dienst->Fuege(baum, {}, {});
    base::Abonnement zaehler;
    DBusVerbindung* gezaehlt = nullptr;
    while (!halt_.load()) {
      // The accessibility connection can appear, or be replaced, while the loop runs. Comparing
      // with gezaehlt subscribes once per connection; without it, each pass would subscribe anew.
      if (dienst->Barrierebus() && dienst->Barrierebus().get() != gezaehlt) {
        gezaehlt = dienst->Barrierebus().get();
        zaehler = dienst->Barrierebus()->Aufruf().Abonniere([this](const DBusNachricht&) { ++aufrufe_; });
      }
      if (dienst->Barrierebus() && !dienst->Objekte().ElternBus().empty())
        bereit_ = true;
      // The callbacks given to the service can add to or erase from verbindungen during this pass.
      // The copy keeps the connections alive and keeps index i matching between liste and fds.
      const auto liste = verbindungen;
      std::vector<pollfd> fds;
      for (const auto& v : liste) {
        v->Vorbereiten(0);
        fds.push_back({v->Deskriptor(), POLLIN, 0});
      }
      // The 5 ms limit lets the loop notice halt_ and a changed bus even when nothing arrives.
      // Bereit is then called for each connection, with false where there was no event.
      poll(fds.data(), fds.size(), 5);
      for (std::size_t i = 0; i < liste.size(); ++i)
        liste[i]->Bereit((fds[i].revents & (POLLIN | POLLERR | POLLHUP)) != 0, 0);
    }
    // The subscription ends while the service still exists, and the dispatcher goes last, after
    // everything built on it.
    zaehler.Beende();
    dienst->Dispose();
    baum->Deaktiviere();
    dispatcher->Dispose();
  }

  std::atomic<bool> halt_{false};
  std::atomic<bool> bereit_{false};
  std::atomic<std::uint64_t> aufrufe_{0};
  std::thread faden_;
};

// Ein Echo-Dienst aus libdbus auf dem Barrierebus: jeder Aufruf bekommt eine leere Antwort.
class Echo {
 public:
  // Two private connections keep service and caller apart: after the start, dienst_ is driven by
  // the thread and rufer_ by whoever calls Rufe. name_ is fetched before the thread starts, since
  // both use dienst_.
  explicit Echo(const std::string& adresse) {
    DBusError fehler;
    dbus_error_init(&fehler);
    dienst_ = dbus_connection_open_private(adresse.c_str(), &fehler);
    dbus_bus_register(dienst_, &fehler);
    name_ = dbus_bus_get_unique_name(dienst_);
    faden_ = std::thread([this] {
      // Waits at most 5 ms, so halt_ is seen soon, and returns false once the connection is gone.
      while (!halt_.load() && dbus_connection_read_write(dienst_, 5)) {
        while (DBusMessage* m = dbus_connection_pop_message(dienst_)) {
          // The bus also sends signals such as NameAcquired, which must not be answered.
          if (dbus_message_get_type(m) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
            DBusMessage* r = dbus_message_new_method_return(m);
            dbus_connection_send(dienst_, r, nullptr);
            dbus_message_unref(r);
          }
          dbus_message_unref(m);
        }
        // Pushes the queued replies out before the next wait.
        dbus_connection_flush(dienst_);
      }
    });
    rufer_ = dbus_connection_open_private(adresse.c_str(), &fehler);
    dbus_bus_register(rufer_, &fehler);
  }
  ~Echo() {
    halt_ = true;
    // The thread must be finished before its connection is closed. libdbus requires private
    // connections to be closed before the last unref.
    faden_.join();
    dbus_connection_close(dienst_);
    dbus_connection_unref(dienst_);
    dbus_connection_close(rufer_);
    dbus_connection_unref(rufer_);
  }
  bool Rufe() {
    DBusMessage* m = dbus_message_new_method_call(name_.c_str(), "/echo", "org.example.Echo", "Echo");
    // Blocks until the reply, for at most 5 s. A timeout or an error reply gives null and so
    // false.
    DBusMessage* r = dbus_connection_send_with_reply_and_block(rufer_, m, 5000, nullptr);
    dbus_message_unref(m);
    if (!r)
      return false;
    dbus_message_unref(r);
    return true;
  }

 private:
  DBusConnection* dienst_ = nullptr;
  DBusConnection* rufer_ = nullptr;
  std::string name_;
  std::atomic<bool> halt_{false};
  std::thread faden_;
};

struct Umgebung {
  Umgebung() : oberflaeche(busse.adresse) {
    atspi_init();
    AtspiAccessible* desktop = atspi_get_desktop(0);
    for (int versuch = 0; versuch < 200 && !anwendung; ++versuch) {
      const int n = atspi_accessible_get_child_count(desktop, nullptr);
      for (int i = 0; i < n && !anwendung; ++i) {
        AtspiAccessible* a = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (!a)
          continue;
        gchar* name = atspi_accessible_get_name(a, nullptr);
        if (name && std::string(name) == "Velmor.UI")
          anwendung = a;
        else
          g_object_unref(a);
        g_free(name);
      }
      if (!anwendung)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    g_object_unref(desktop);
    // Without the reader's cache, each query goes over the bus; otherwise later passes would be
    // answered from memory.
    if (anwendung)
      atspi_accessible_set_cache_mask(anwendung, ATSPI_CACHE_NONE);
    DBusConnection* bus = atspi_get_a11y_bus();
    if (bus && dbus_connection_get_is_connected(bus)) {
      // Die Adresse des Barrierebusses fragt der Echo-Dienst wie der Leser beim Sitzungsbus.
      DBusError fehler;
      dbus_error_init(&fehler);
      DBusConnection* sitzung = dbus_connection_open_private(busse.adresse.c_str(), &fehler);
      dbus_bus_register(sitzung, &fehler);
      DBusMessage* m =
          dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
      DBusMessage* r = dbus_connection_send_with_reply_and_block(sitzung, m, 5000, &fehler);
      const char* a = nullptr;
      // The string a points into r, so the Echo must be built before r is released.
      if (r && dbus_message_get_args(r, &fehler, DBUS_TYPE_STRING, &a, DBUS_TYPE_INVALID))
        echo = std::make_unique<Echo>(a);
      dbus_message_unref(m);
      if (r)
        dbus_message_unref(r);
      dbus_connection_close(sitzung);
      dbus_connection_unref(sitzung);
    }
  }

  // Rolle, Name, Zustände und Kinder jedes Knotens, wie ein Leser beim ersten Blick auf ein Fenster.
  std::size_t Gang(AtspiAccessible* a) {
    // Counts the node itself: a leaf returns 1, a group with 98 texts 99.
    std::size_t knoten = 1;
    atspi_accessible_get_role(a, nullptr);
    g_free(atspi_accessible_get_name(a, nullptr));
    g_object_unref(atspi_accessible_get_state_set(a));
    // An error gives -1, and the loop then simply does not run.
    const int n = atspi_accessible_get_child_count(a, nullptr);
    for (int i = 0; i < n; ++i) {
      AtspiAccessible* k = atspi_accessible_get_child_at_index(a, i, nullptr);
      if (!k)
        continue;
      knoten += Gang(k);
      g_object_unref(k);
    }
    return knoten;
  }

  // busse must stand before oberflaeche, whose constructor needs the address and a running bus.
  Busse busse;
  Oberflaeche oberflaeche;
  AtspiAccessible* anwendung = nullptr;
  std::unique_ptr<Echo> echo;
  std::uint64_t rundreisen = 0;
};

// Bleibt bis zum Ende des Prozesses (libatspi hält ihre Verbindung); die Busse enden beim Beenden.
Umgebung& U() {
  static Umgebung* u = [] {
    auto* neu = new Umgebung();
    // The object is never deleted, so its destructor does not run; this handler is what ends the
    // child processes.
    std::atexit([] { U().busse.Stoppe(); });
    return neu;
  }();
  return *u;
}

void BM_LeserGang(benchmark::State& state) {
  auto& u = U();
  if (!u.anwendung) {
    state.SkipWithError("Die Anwendung erschien nicht beim Verzeichnis.");
    return;
  }
  std::size_t knoten = 0;
  std::uint64_t rufe = 0;
  for (auto _ : state) {
    atspi_accessible_clear_cache(u.anwendung);
    // The counter runs on from start-up, so only the difference belongs to this pass. After
    // several iterations the last one's values remain.
    const auto vorher = u.oberflaeche.Aufrufe();
    knoten = u.Gang(u.anwendung);
    rufe = u.oberflaeche.Aufrufe() - vorher;
  }
  u.rundreisen = rufe;
  state.counters["Knoten"] = static_cast<double>(knoten);
  state.counters["Rundreisen"] = static_cast<double>(rufe);
}
BENCHMARK(BM_LeserGang)->Unit(benchmark::kMillisecond)->Iterations(3);

// Relies on BM_LeserGang having run first in the same process, since that fills rundreisen. One
// iteration makes that many calls, so both times compare directly.
void BM_EchoGleichVieleRundreisen(benchmark::State& state) {
  auto& u = U();
  if (!u.echo || u.rundreisen == 0) {
    state.SkipWithError("Kein Echo-Dienst oder kein Gang vorher.");
    return;
  }
  for (auto _ : state)
    for (std::uint64_t i = 0; i < u.rundreisen; ++i)
      if (!u.echo->Rufe()) {
        state.SkipWithError("Das Echo antwortete nicht.");
        return;
      }
  state.counters["Rundreisen"] = static_cast<double>(u.rundreisen);
}
BENCHMARK(BM_EchoGleichVieleRundreisen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace velmor::ui
