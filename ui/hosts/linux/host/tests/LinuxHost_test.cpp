// Der ganze Lauf des Linux-Hosts auf einem eigenen Xvfb mit einem eigenen Sitzungsbus: Start ohne
// Fenster, das letzte Fenster beendet den Lauf, Tray und Portalverbindung kommen und gehen, die
// AT-SPI-Brücke über einen Ersatz, der den echten Barrierebus von at-spi2-core öffnet.

#include "ui/hosts/linux/host/LinuxHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "base/Fehler.h"
#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "ui/hosts/Anschluesse.h"
#include "ui/hosts/TrayIcon.h"
#include "ui/hosts/linux/dbus/tests/Bus.h"
#include "ui/hosts/linux/portal/Portalverbindung.h"
#include "ui/hosts/linux/taskleiste/SniTaskleiste.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

namespace velmor::ui {
namespace {

using dbus::DBusNachricht;
using dbus::DBusVerbindung;

// Wiederholt schritt() auf dem Dispatcher, bis es true gibt oder die Frist um ist; dann fertig().
void Wiederhole(std::function<bool()> schritt, std::function<void()> fertig,
                std::chrono::steady_clock::time_point frist = std::chrono::steady_clock::now() +
                                                              std::chrono::seconds(10)) {
  Dispatcher::Aktuell()->Post(DispatcherPrioritaet::Hintergrund, [=] {
    if (schritt() || std::chrono::steady_clock::now() > frist)
      fertig();
    else
      Wiederhole(schritt, fertig, frist);
  });
}

class LinuxHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb_.Laeuft())
      GTEST_SKIP() << "Xvfb fehlt";
    setenv("DISPLAY", xvfb_.Name().c_str(), 1);
    // Der Bus nimmt Verbindungen erst an, wenn sein Socket da ist.
    ASSERT_TRUE(bus_.Verbinde());
    werte_ = {{"DISPLAY", xvfb_.Name()}, {"DBUS_SESSION_BUS_ADDRESS", bus_.Adresse()}};
  }
  void TearDown() override { Anschluesse::Registriere(std::shared_ptr<const AtspiAnschluss>()); }
  LinuxHost::Umgebung Umgebung() {
    return [this](const std::string& name) -> std::optional<std::string> {
      const auto it = werte_.find(name);
      return it == werte_.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
  }

  // Ohne -noreset setzt sich der Server zurück, wenn sein letzter Klient geht, und weist neue
  // Verbindungen so lange ab.
  test::Xvfb xvfb_{{"-noreset"}};
  dbus::TestBus bus_;
  std::map<std::string, std::string> werte_;
};

TEST_F(LinuxHostTest, StartOhneFensterRaeumtAufUndEndet) {
  LinuxHost host({}, Umgebung());
  std::shared_ptr<DBusVerbindung> portal;
  std::shared_ptr<ITaskleistendienst> tray;
  bool gelaufen = false;
  host.Starte([&] {
    gelaufen = true;
    EXPECT_TRUE(Dispatcher::Aktuell());
    portal = Portalverbindung::Geteilt();
    tray = TrayIcon::Dienst();
    EXPECT_EQ(host.Weg(), LinuxWeg::X11);
  });
  EXPECT_TRUE(gelaufen);
  ASSERT_TRUE(portal);
  EXPECT_TRUE(portal->Geschlossen());
  EXPECT_TRUE(std::dynamic_pointer_cast<SniTaskleiste>(tray));
  EXPECT_FALSE(Portalverbindung::Geteilt());
  EXPECT_FALSE(TrayIcon::Dienst());
  // Den Dispatcher schuf Starte, also beendete es ihn; die Anzeige bleibt bis Dispose.
  EXPECT_FALSE(Dispatcher::Aktuell());
  EXPECT_TRUE(host.X11());
  host.Dispose();
  EXPECT_FALSE(host.X11());
}

TEST_F(LinuxHostTest, DasLetzteFensterBeendetDenLauf) {
  auto eigener = Dispatcher::Erzeuge();
  LinuxHost host({}, Umgebung());
  int runden = 0;
  std::shared_ptr<IHostWindow> fenster;
  host.Starte([&] {
    FensterOptionen o;
    o.Titel = "Velmor";
    fenster = host.ErzeugeFenster(&o);
    fenster->Zeige();
    // Die Anwendung läuft einige Runden, dann schliesst sie ihr Fenster.
    Wiederhole([&] { return ++runden >= 20; }, [&] { fenster->Dispose(); });
  });
  EXPECT_GE(runden, 20);
  EXPECT_EQ(host.Fensterzahl(), 0u);
  // Den Dispatcher des Aufrufers lässt Starte stehen.
  EXPECT_EQ(Dispatcher::Aktuell(), eigener);
  eigener->Dispose();
}

// Was beim Schliessen des letzten Fensters schon eingereiht ist, läuft noch, samt der Arbeit, die
// es selbst einreiht, und der Lauf endet danach, ohne im Poll einzuschlafen; Arbeit, die sich ohne
// Ende neu einreiht, hält ihn nicht auf.
TEST_F(LinuxHostTest, EingereihteArbeitLaeuftNachDemLetztenFenster) {
  for (const bool endlos : {false, true}) {
    SCOPED_TRACE(endlos ? "mit endloser Arbeit" : "ohne");
    LinuxHost host({}, Umgebung());
    std::shared_ptr<IHostWindow> fenster;
    bool erste = false, zweite = false;
    int runden = 0;
    std::function<void()> wieder = [&] {
      ++runden;
      Dispatcher::Aktuell()->Post(DispatcherPrioritaet::Hintergrund, wieder);
    };
    host.Starte([&] {
      FensterOptionen o;
      o.Titel = "Velmor";
      fenster = host.ErzeugeFenster(&o);
      fenster->Zeige();
      Dispatcher::Aktuell()->Post(DispatcherPrioritaet::Normal, [&] {
        fenster->Dispose();
        Dispatcher::Aktuell()->Post(DispatcherPrioritaet::Normal, [&] {
          erste = true;
          Dispatcher::Aktuell()->Post(DispatcherPrioritaet::Hintergrund, [&] { zweite = true; });
        });
        if (endlos)
          wieder();
      });
    });
    EXPECT_TRUE(erste);
    EXPECT_TRUE(zweite);
    if (endlos) {
      EXPECT_GE(runden, LinuxHost::kMaxNachlauf);
      EXPECT_LE(runden, LinuxHost::kMaxNachlauf + 2);
    }
    EXPECT_EQ(host.Fensterzahl(), 0u);
    EXPECT_FALSE(Dispatcher::Aktuell());
    host.Dispose();
  }
}

TEST_F(LinuxHostTest, FehlerDesStartsVerlassenStarteNachDemAufraeumen) {
  LinuxHost host({}, Umgebung());
  EXPECT_THROW(host.Starte([] { throw base::FormatFehler("kaputt"); }), base::FormatFehler);
  EXPECT_FALSE(TrayIcon::Dienst());
  EXPECT_FALSE(Portalverbindung::Geteilt());
  EXPECT_FALSE(Dispatcher::Aktuell());

  // Ohne DISPLAY und WAYLAND_DISPLAY steht der Satz allein, und auch dann wird aufgeräumt.
  werte_.erase("DISPLAY");
  LinuxHost ohne({}, Umgebung());
  try {
    ohne.Starte([] {});
    ADD_FAILURE() << "kein Fehler";
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_EQ(e.what(), LinuxWahl::kNiemand);
  }
  EXPECT_FALSE(Dispatcher::Aktuell());
  EXPECT_FALSE(Portalverbindung::Geteilt());
}

TEST_F(LinuxHostTest, VerbindenNachEinemFehlschlagNeuVersucht) {
  int versuche = 0;
  LinuxHost::Rueckenden r;
  r.x11 = [&]() -> std::unique_ptr<X11Verbindung> {
    if (++versuche == 1)
      throw base::EaFehler("noch nicht");
    return X11Verbindung::Verbinde();
  };
  LinuxHost host(r, Umgebung());
  FensterOptionen o;
  try {
    host.ErzeugeFenster(&o);
    ADD_FAILURE() << "kein Fehler";
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_EQ(e.what(), std::string(LinuxWahl::kNiemand) + " X11: EaFehler: noch nicht");
  }
  EXPECT_FALSE(host.Verbunden());
  auto fenster = host.ErzeugeFenster(&o);
  EXPECT_TRUE(host.Verbunden());
  EXPECT_EQ(versuche, 2);
  EXPECT_THROW(host.ErzeugeFenster(nullptr), base::ArgumentNullFehler);
  std::string fremd;
  std::thread([&] {
    try {
      host.ErzeugeFenster(&o);
    } catch (const base::UngueltigeOperationFehler& e) {
      fremd = e.what();
    }
  }).join();
  EXPECT_EQ(fremd, "Der Host gehört dem Thread, der ihn zuerst benutzt hat.");
  fenster->Dispose();
  host.Dispose();
}

TEST_F(LinuxHostTest, AktivierungLiestDasAussehenImHintergrundNeu) {
  // Ein gsettings, das dunkel meldet, sobald es die Marke gibt, und jeden Aufruf zählt.
  base::TempOrdner ordner;
  const auto marke = ordner.Pfad() / "dunkel";
  const auto zaehler = ordner.Pfad() / "aufrufe";
  {
    std::ofstream skript(ordner.Pfad() / "gsettings");
    skript << "#!/bin/sh\necho >> '" << zaehler.string() << "'\n"
           << "if [ \"$3\" = color-scheme ] && [ -e '" << marke.string()
           << "' ]; then echo \"'prefer-dark'\"; "
           << "else echo \"'default'\"; fi\n";
  }
  std::filesystem::permissions(ordner.Pfad() / "gsettings", std::filesystem::perms::owner_all);
  const std::string altPfad = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  setenv("PATH", (ordner.Pfad().string() + ":" + altPfad).c_str(), 1);
  werte_["XDG_CURRENT_DESKTOP"] = "GNOME";
  werte_["XDG_CONFIG_HOME"] = ordner.Pfad().string();
  auto aufrufe = [&] {
    std::ifstream d(zaehler);
    return static_cast<int>(std::count(std::istreambuf_iterator<char>(d), {}, '\n'));
  };

  LinuxHost host({}, Umgebung());
  std::vector<SystemDarstellung> gemeldet;
  auto abo =
      host.DarstellungGeaendert().Abonniere([&](const SystemDarstellung& d) { gemeldet.push_back(d); });
  bool dunkelVorher = true;
  int nachStart = 0;
  std::unique_ptr<base::Prozess> fokus;
  int runden = 0;
  host.Starte([&] {
    dunkelVorher = host.LeseSystemDarstellung().Dunkel;
    nachStart = aufrufe();
    FensterOptionen o;
    auto fenster = host.ErzeugeFenster(&o);
    fenster->Zeige();
    std::ofstream(marke.string()) << "1";
    const auto id = std::dynamic_pointer_cast<X11Fenster>(fenster)->FensterId();
    Wiederhole(
        [&, id] {
          // Ist das Fenster abgebildet, gibt ihm xdotool den Fokus: der Server meldet FocusIn.
          if (++runden == 20) {
            base::ProzessStart start;
            start.Programm = "xdotool";
            start.Argumente = {"windowfocus", std::to_string(id)};
            start.Eingabe = start.Ausgabe = start.Fehlerausgabe = base::Umleitung::Verwerfen;
            fokus = base::Prozess::Starte(start);
          }
          return !gemeldet.empty() && gemeldet.back().Dunkel;
        },
        [fenster] { fenster->Dispose(); });
  });
  setenv("PATH", altPfad.c_str(), 1);
  EXPECT_FALSE(dunkelVorher);
  // Das erste Lesen beim Start ist das einzige synchrone; die Anwendung liest danach den Stand.
  EXPECT_EQ(nachStart, 5);
  // Gemeldet wird das erste Lesen und dann die Änderung nach der Aktivierung.
  ASSERT_EQ(gemeldet.size(), 2u);
  EXPECT_FALSE(gemeldet[0].Dunkel);
  EXPECT_TRUE(gemeldet[1].Dunkel);
  EXPECT_TRUE(host.LeseSystemDarstellung().Dunkel);
  EXPECT_EQ(aufrufe(), 10);
}

// Eine Brücke, wie die Barrierefreiheit sie baut: sie fragt den Bus nach der Adresse des
// Barrierebusses, öffnet ihn über die Verbindungsfunktion des Hosts und verlässt ihn beim Abbau.
struct Ersatzbruecke final : IVerwerfbar {
  std::shared_ptr<DBusVerbindung> sitzung, barriere;
  AtspiAnschluss::Verbinder verbinde;
  AtspiAnschluss::Entferner entferne;
  std::optional<std::string> adresse;
  bool entsorgt = false, gefragt = false;
  // Erst nach Hello, wie die echte Brücke: vorher nimmt der Bus keinen Aufruf.
  void Frage() {
    if (gefragt || !sitzung->Name())
      return;
    gefragt = true;
    sitzung->Rufe("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", "", nullptr,
                  [this](const DBusNachricht& m) {
                    if (m.Signatur == "s") {
                      adresse = m.Leser().String();
                      barriere = verbinde(*adresse);
                    }
                  });
  }
  void Dispose() override {
    entsorgt = true;
    if (barriere) {
      entferne(*barriere);
      barriere->Schliesse(nullptr);
    }
    sitzung->Schliesse(nullptr);
  }
};

TEST_F(LinuxHostTest, BarrierebruckeNachNoAtBridge) {
  std::vector<std::shared_ptr<Ersatzbruecke>> bruecken;
  auto anschluss = std::make_shared<AtspiAnschluss>();
  anschluss->Erzeuge = [&](std::shared_ptr<DBusVerbindung> sitzung, AtspiAnschluss::Verbinder verbinde,
                           AtspiAnschluss::Entferner entferne) {
    auto b = std::make_shared<Ersatzbruecke>();
    b->sitzung = std::move(sitzung);
    b->verbinde = std::move(verbinde);
    b->entferne = std::move(entferne);
    bruecken.push_back(b);
    return b;
  };
  // Ohne Anschluss gibt es keine Brücke, wie mit NO_AT_BRIDGE.
  {
    LinuxHost host({}, Umgebung());
    host.Starte([] {});
    EXPECT_TRUE(bruecken.empty());
  }

  Anschluesse::Registriere(anschluss);
  struct Fall {
    std::optional<std::string> wert;
    bool bruecke;
  };
  const Fall faelle[] = {{std::nullopt, true}, {"1", false}, {" 1", true}, {"1 ", true}, {"true", true}};
  for (const auto& f : faelle) {
    bruecken.clear();
    if (f.wert)
      werte_["NO_AT_BRIDGE"] = *f.wert;
    else
      werte_.erase("NO_AT_BRIDGE");
    LinuxHost host({}, Umgebung());
    host.Starte([&] {
      if (bruecken.empty())
        return;
      // Ein Fenster hält die Schleife, bis der Barrierebus von at-spi2-core bereit ist.
      FensterOptionen o;
      auto fenster = host.ErzeugeFenster(&o);
      auto b = bruecken.front();
      Wiederhole(
          [b] {
            b->Frage();
            return b->barriere && b->barriere->Name();
          },
          [fenster] { fenster->Dispose(); });
    });
    ASSERT_EQ(bruecken.size(), f.bruecke ? 1u : 0u) << f.wert.value_or("(keins)");
    if (!f.bruecke)
      continue;
    const auto& b = bruecken.front();
    EXPECT_TRUE(b->entsorgt);
    ASSERT_TRUE(b->adresse) << "der Barrierebus antwortete nicht";
    ASSERT_TRUE(b->barriere);
    EXPECT_TRUE(b->barriere->Geschlossen());
    EXPECT_TRUE(b->sitzung->Geschlossen());
  }
}

}  // namespace
}  // namespace velmor::ui
