#pragma once

// Ein eigener Sitzungsbus mit dem Busstarter von at-spi2-core (oder einem anderen Statusdienst),
// für Tests der Brücke und der Peers gegen echte Gegenstellen: Verbindungen, die wie die
// Poll-Schleife gedreht werden, Kindprogramme mit der Umgebung des Busses (gdbus, pyatspi) und
// das Schalten des Status. Die Brücke selbst (dienst_) legt jeder Test nach seiner Art an.

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/JsonWert.h"
#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "ui/accessibility/atspi/AtspiDienst.h"
#include "ui/hosts/linux/dbus/DBusVerbindung.h"
#include "ui/hosts/linux/dbus/tests/Bus.h"

namespace velmor::ui::test {
namespace {

constexpr const char* kStarter = "/usr/libexec/at-spi-bus-launcher";
constexpr const char* kPython = "/usr/bin/python3";

// Ein Teil eines JSON-Objekts, das ein Leser geschrieben hat; fehlt er, ein Fehler und ein leerer.
const base::JsonWert& Teil(const base::JsonWert& o, std::string_view name) {
  static const base::JsonWert leer;
  const auto* w = o.Finde(name);
  EXPECT_NE(w, nullptr) << name;
  return w ? *w : leer;
}

class Barrierebustest : public ::testing::Test {
 protected:
  using Umgebungsliste = std::vector<std::pair<std::string, std::optional<std::string>>>;

  // Der Dienst, dem "org.a11y.Bus" gehört: der Busstarter von at-spi2-core.
  virtual std::pair<std::string, std::vector<std::string>> Statusdienst() {
    return {kStarter, {"--launch-immediately"}};
  }
  // Was je Runde des Drehens ausser den Verbindungen noch laufen soll (etwa ein Bild des Fensters).
  virtual void Takt() {}

  void SetUp() override {
    const auto [programm, argumente] = Statusdienst();
    if (!std::filesystem::exists(programm))
      GTEST_SKIP() << programm << " fehlt";
    base::ProzessStart s;
    s.Programm = programm;
    s.Argumente = argumente;
    s.Umgebung = Umgebung();
    s.Eingabe = s.Ausgabe = s.Fehlerausgabe = base::Umleitung::Verwerfen;
    starter_ = base::Prozess::Starte(s);
    sitzung_ = Verbinde(bus_.Adresse());
    ASSERT_TRUE(sitzung_);
    ASSERT_TRUE(Drehe([&] { return sitzung_->Name().has_value(); }));
    // Der Starter hat seinen Namen, sobald er auf GetNameOwner antwortet.
    ASSERT_TRUE(Drehe([&] { return NameDa("org.a11y.Bus"); }));
  }
  void TearDown() override {
    if (dienst_)
      dienst_->Dispose();
    dienst_.reset();
    if (starter_)
      starter_->BeendeGruppe(std::chrono::milliseconds(2000));
  }

  Umgebungsliste Umgebung() {
    return {{"DBUS_SESSION_BUS_ADDRESS", bus_.Adresse()},
            {"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"AT_SPI_BUS_ADDRESS", std::nullopt},
            {"GSETTINGS_BACKEND", "memory"},
            {"NO_AT_BRIDGE", "1"},
            {"XDG_RUNTIME_DIR", laufzeit_.Pfad().string()},
            {"HOME", laufzeit_.Pfad().string()}};
  }

  std::shared_ptr<dbus::DBusVerbindung> Verbinde(const std::string& adresse) {
    auto socket = dbus::DBusSocket::Verbinde(adresse);
    for (int i = 0; i < 250 && !socket; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      socket = dbus::DBusSocket::Verbinde(adresse);
    }
    if (!socket)
      return nullptr;
    auto v = std::make_shared<dbus::DBusVerbindung>(std::move(socket), static_cast<std::uint32_t>(getuid()));
    verbindungen_.push_back(v.get());
    return v;
  }
  void Entferne(dbus::DBusVerbindung& v) { std::erase(verbindungen_, &v); }

  // Dreht alle Verbindungen wie die Poll-Schleife, bis bis() gilt; false nach der Frist.
  bool Drehe(const std::function<bool()>& bis, std::chrono::milliseconds frist = std::chrono::seconds(10)) {
    const auto ende = std::chrono::steady_clock::now() + frist;
    while (!bis()) {
      if (std::chrono::steady_clock::now() > ende)
        return false;
      const auto liste = verbindungen_;
      std::vector<pollfd> fds;
      for (auto* v : liste) {
        v->Vorbereiten(0);
        fds.push_back({v->Deskriptor(), POLLIN, 0});
      }
      poll(fds.data(), fds.size(), 10);
      for (std::size_t i = 0; i < liste.size(); ++i)
        if (std::find(verbindungen_.begin(), verbindungen_.end(), liste[i]) != verbindungen_.end())
          liste[i]->Bereit((fds[i].revents & (POLLIN | POLLERR | POLLHUP)) != 0, 0);
      Takt();
    }
    return true;
  }

  bool NameDa(const std::string& name) {
    bool da = false, fertig = false;
    dbus::DBusSchreiber w;
    w.String(name);
    sitzung_->Rufe("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                   "s", &w, [&](const dbus::DBusNachricht& m) {
                     fertig = true;
                     da = m.Signatur == "b" && m.Leser().Bool();
                   });
    Drehe([&] { return fertig; });
    return da;
  }

  // Ein Programm mit der Umgebung des Busses; gedreht wird, bis es endet (höchstens eine Minute).
  int Laufe(const std::string& programm, std::vector<std::string> argumente, Umgebungsliste dazu = {}) {
    base::ProzessStart s;
    s.Programm = programm;
    s.Argumente = std::move(argumente);
    s.Umgebung = Umgebung();
    s.Umgebung.insert(s.Umgebung.end(), dazu.begin(), dazu.end());
    s.Eingabe = s.Ausgabe = base::Umleitung::Verwerfen;
    // Was ein scheiterndes Kind sagt, steht im Protokoll des Tests.
    s.Fehlerausgabe = base::Umleitung::Erben;
    auto p = base::Prozess::Starte(s);
    std::optional<base::ProzessEnde> ende;
    Drehe([&] { return (ende = p->Ende()).has_value(); }, std::chrono::seconds(60));
    if (!ende) {
      p->ToeteGruppe();
      return -1;
    }
    return ende->Code;
  }

  // Schaltet org.a11y.Status.IsEnabled über gdbus, wie es eine Sitzung täte.
  void SchalteStatus(bool an) {
    ASSERT_EQ(Laufe("gdbus", {"call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                              "--method", "org.freedesktop.DBus.Properties.Set", "org.a11y.Status",
                              "IsEnabled", an ? "<true>" : "<false>"}),
              0);
  }

  dbus::TestBus bus_;
  base::TempOrdner laufzeit_;
  std::unique_ptr<base::Prozess> starter_;
  std::vector<dbus::DBusVerbindung*> verbindungen_;
  std::shared_ptr<dbus::DBusVerbindung> sitzung_;
  std::shared_ptr<AtspiDienst> dienst_;
  std::shared_ptr<dbus::DBusVerbindung> brueckensitzung_;
};

}  // namespace
}  // namespace velmor::ui::test
