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

#include "base/JsonLeser.h"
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

  // Lässt tests/data/<skript>.py laufen und liest, was es nach <skript>.json schrieb.
  Leserergebnis LaufeLeser(const std::string& skript) {
    const auto datei = laufzeit_.Pfad() / (skript + ".json");
    EXPECT_EQ(
        Laufe(kPython,
              {"-X", "faulthandler", (base::test::Testdaten() / (skript + ".py")).string(), datei.string()},
              {{"DBUS_FATAL_WARNINGS", "0"}}),
        0)
        << skript;
    return LiesErgebnis(datei);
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
    if (e.Wert.IstObjekt())
      EXPECT_TRUE(Teil(e.Wert, "fehler").Elemente().empty()) << e.Text;
    return e;
  }
};

}  // namespace
}  // namespace velmor::ui::test
