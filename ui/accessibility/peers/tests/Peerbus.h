#pragma once

// Peers über den Barrierebus: pyatspi als Leser gegen die Brücke, die den Baum eines Testfensters
// einbettet. Ein Leserskript liegt in tests/data und schreibt sein Ergebnis als JSON-Objekt mit
// einer Liste "fehler" in die Datei, die es als erstes Argument bekommt.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/JsonLeser.h"
#include "base/Prozess.h"
#include "base/tests/Orte.h"
#include "ui/accessibility/atspi/tests/Barrierebus.h"

namespace velmor::ui::test {
namespace {

class Peerbustest : public Barrierebustest {
 protected:
  struct Leserergebnis {
    base::JsonWert Wert;
    std::string Text;
  };

  void SetUp() override {
    if (!std::filesystem::exists(kPython))
      GTEST_SKIP() << kPython << " fehlt";
    Barrierebustest::SetUp();
  }

  // Schaltet den Status ein, hängt die Brücke an den Bus und meldet den Baum an; danach gilt
  // HasFailure(), wenn er nicht eingebettet wurde.
  void Bette(const std::shared_ptr<Barrierebaum>& baum) {
    SchalteStatus(true);
    auto sitzung = Verbinde(bus_.Adresse());
    ASSERT_TRUE(sitzung);
    brueckensitzung_ = sitzung;
    dienst_ = std::make_shared<AtspiDienst>(
        sitzung, [this](const std::string& a) { return Verbinde(a); },
        [this](dbus::DBusVerbindung& v) { Entferne(v); });
    dienst_->Fuege(
        baum, [] { return 1.0; }, [] { return std::int64_t{0}; });
    ASSERT_TRUE(Drehe([&] {
      return dienst_->Barrierebus() && dienst_->Barrierebus()->Name() &&
             !dienst_->Objekte().ElternBus().empty();
    })) << "nicht eingebettet";
  }

  // Lässt tests/data/<skript>.py laufen und liest, was es nach <skript>.json schrieb. Der Leser läuft
  // mit tödlichen Warnungen von libdbus, wie ein Bildschirmleser in der Grundeinstellung.
  Leserergebnis LaufeLeser(const std::string& skript) {
    const auto datei = laufzeit_.Pfad() / (skript + ".json");
    EXPECT_EQ(
        Laufe(kPython,
              {"-X", "faulthandler", (base::test::Testdaten() / (skript + ".py")).string(), datei.string()},
              {{"DBUS_FATAL_WARNINGS", "1"}}),
        0)
        << skript;
    return LiesErgebnis(datei);
  }

  // Ein Leser, der Schritt für Schritt arbeitet: tests/data/<skript>.py bekommt die Datei seines
  // Ergebnisses, eine Datei, in die er schreibt, was er zuletzt gelesen hat, und die weiteren Argumente.
  struct Schrittleser {
    std::filesystem::path Datei;
    std::filesystem::path Stand;
    std::unique_ptr<base::Prozess> Prozess;
  };
  Schrittleser StarteSchrittleser(const std::string& skript, const std::string& ergebnis,
                                  const std::string& stand, const std::vector<std::string>& weitere) {
    Schrittleser l{laufzeit_.Pfad() / ergebnis, laufzeit_.Pfad() / stand, nullptr};
    base::ProzessStart s;
    s.Programm = kPython;
    s.Argumente = {"-X", "faulthandler", (base::test::Testdaten() / (skript + ".py")).string(),
                   l.Datei.string(), l.Stand.string()};
    s.Argumente.insert(s.Argumente.end(), weitere.begin(), weitere.end());
    s.Umgebung = Umgebung();
    s.Eingabe = s.Ausgabe = base::Umleitung::Verwerfen;
    s.Fehlerausgabe = base::Umleitung::Erben;
    l.Prozess = base::Prozess::Starte(s);
    return l;
  }
  // Dreht, bis der Leser stand gemeldet hat oder geendet ist (höchstens 20 Sekunden).
  bool Gelesen(const Schrittleser& l, const std::string& stand) {
    return Drehe(
        [&] {
          std::ifstream e(l.Stand);
          std::string z;
          std::getline(e, z);
          return z == stand || l.Prozess->Ende().has_value();
        },
        std::chrono::seconds(20));
  }

  static std::string Dateitext(const std::filesystem::path& datei) {
    std::ifstream ein(datei);
    std::stringstream inhalt;
    inhalt << ein.rdbuf();
    return inhalt.str();
  }

  // Das Ergebnis eines Lesers; ein Fehler, wenn es kein Objekt ist oder der Leser Fehler nennt.
  static Leserergebnis LiesErgebnis(const std::filesystem::path& datei) {
    const std::string text = Dateitext(datei);
    Leserergebnis e{base::JsonLeser().Lies(text), text};
    EXPECT_TRUE(e.Wert.IstObjekt()) << e.Text;
    if (e.Wert.IstObjekt()) {
      EXPECT_TRUE(Teil(e.Wert, "fehler").Elemente().empty()) << e.Text;
    }
    return e;
  }
};

}  // namespace
}  // namespace velmor::ui::test
