#pragma once

// Für Tests der Stile: eine Elementkette Feld ← Knopf und ein Nachbar, mit Wahrheitseigenschaften
// für Trigger, einer geprüften Zahl, einem Pinsel und einer nur lesbaren Eigenschaft. Dazu ein
// austauschbares Standardtheme.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "graphics/Brush.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/StilZustand.h"
#include "ui/core/Style.h"
#include "ui/core/Theme.h"
#include "ui/core/tests/Testobjekte.h"

namespace velmor::ui::test {

class Feld : public FrameworkElement {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* Gedrueckt;
  static inline const VelmorProperty<bool>* Ueber;
  static inline const VelmorProperty<double>* Zahl;  // nur ≥ 0
  static inline const VelmorProperty<std::int32_t>* Ganz;
  static inline const VelmorProperty<PinselRef>* Pinsel;
  static inline const VelmorProperty<double>* Angehaengt;
  static inline const VelmorPropertyKey<std::int32_t>* NurLesbar;

  std::int32_t Auffrischungen = 0;
  std::int32_t Themewechsel = 0;
  std::function<void()> BeimAuffrischen;

  static void Einrichten() {
    Gedrueckt = VelmorProperty<>::Register<Feld, bool>("Gedrueckt");
    Ueber = VelmorProperty<>::Register<Feld, bool>("Ueber");
    Zahl = VelmorProperty<>::Register<Feld, double>(
        "Zahl", PropertyMetadata<double>{.Validate = [](const double& w) { return w >= 0; }});
    Ganz = VelmorProperty<>::Register<Feld, std::int32_t>("Ganz");
    Pinsel = VelmorProperty<>::Register<Feld, PinselRef>("Pinsel");
    Angehaengt = VelmorProperty<>::RegisterAttached<Feld, double>("Angehaengt");
    NurLesbar = VelmorProperty<>::RegisterReadOnly<Feld, std::int32_t>("NurLesbar");
  }

 protected:
  void OnRessourcenGeaendert() override {
    ++Auffrischungen;
    if (BeimAuffrischen)
      BeimAuffrischen();
  }
  void OnThemeChanged(const ui::Theme&, const ui::Theme&) override { ++Themewechsel; }
};

class Knopf : public Feld {
  VELMOR_TYP()
};

class Nachbar : public FrameworkElement {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<double>* Eigene;
  static void Einrichten() { Eigene = VelmorProperty<>::Register<Nachbar, double>("Eigene"); }
};

inline const Typ& Feld::KlassenTyp() {
  static const Typ t("Feld", &FrameworkElement::KlassenTyp(), &Feld::Einrichten);
  return t;
}
inline const Typ& Knopf::KlassenTyp() {
  static const Typ t("Knopf", &Feld::KlassenTyp());
  return t;
}
inline const Typ& Nachbar::KlassenTyp() {
  static const Typ t("Nachbar", &FrameworkElement::KlassenTyp(), &Nachbar::Einrichten);
  return t;
}

// Registriert die Eigenschaften aller Testklassen.
inline void RichteTestklassenEin() {
  Knopf::KlassenTyp().StelleInitialisiert();
  Nachbar::KlassenTyp().StelleInitialisiert();
}

// Die Quelldateien, die diesen Kopf einbinden. Alle Tests des Kerns teilen sich ein Programm: die
// Testklassen werden nur eingerichtet, wenn ein Test aus einer dieser Dateien läuft, damit die
// übrigen Tests die Registrierung so sehen wie in einem eigenen Programm.
inline std::set<std::string>& Stiltestdateien() {
  static std::set<std::string> dateien;
  return dateien;
}
namespace {
[[maybe_unused]] const bool stiltestdateiGemeldet = Stiltestdateien().insert(__BASE_FILE__).second;
}  // namespace

struct StiltestEinrichtung : ::testing::Environment {
  void SetUp() override {
    const auto& einheit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < einheit.total_test_suite_count(); ++i) {
      const auto& suite = *einheit.GetTestSuite(i);
      for (int j = 0; j < suite.total_test_count(); ++j) {
        const auto& test = *suite.GetTestInfo(j);
        if (test.should_run() && Stiltestdateien().contains(test.file())) {
          RichteTestklassenEin();
          return;
        }
      }
    }
  }
};
inline const auto* const stiltestEinrichtung = ::testing::AddGlobalTestEnvironment(new StiltestEinrichtung);

// Das Standardtheme der Tests; leer, solange ein Test keins setzt.
inline Ref<Theme>& TestStandard() {
  static Ref<Theme> theme;
  return theme;
}

struct StandardthemeBereich {
  explicit StandardthemeBereich(Ref<Theme> theme) {
    TestStandard() = std::move(theme);
    Theme::SetzeStandardLieferant([]() -> Ref<Theme> { return TestStandard(); });
  }
  ~StandardthemeBereich() {
    Theme::SetzeStandardLieferant(nullptr);
    TestStandard() = nullptr;
  }
};

inline PinselRef Vollfarbe(std::uint8_t rot) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, rot, 0, 0));
}

}  // namespace velmor::ui::test
