#pragma once

// Monats- und Wochentagsnamen der Kalender in fünf Sprachformen: Deutsch, Österreichisch (nur der
// Januar weicht ab), Englisch, Französisch, Italienisch. Fest für die Lebensdauer des Prozesses.

#include <array>
#include <string_view>

namespace velmor::ui {

class Kalendertexte {
 public:
  Kalendertexte() = delete;

  struct Sprachtexte {
    std::string_view Sprache;
    std::array<std::string_view, 12> Monate;
    std::array<std::string_view, 12> MonateKurz;
    std::array<std::string_view, 7> Wochentage;  // Sonntag zuerst
    std::array<std::string_view, 7> WochentageKurz;
    std::array<std::string_view, 7> WochentageKnapp;
    std::array<std::string_view, 7> WochentageBuchstabe;
    std::string_view WocheKurz;  // die kurze Beschriftung einer Kalenderwoche
  };

  static const Sprachtexte& De() noexcept;
  static const Sprachtexte& DeAt() noexcept;
  static const Sprachtexte& En() noexcept;
  static const Sprachtexte& Fr() noexcept;
  static const Sprachtexte& It() noexcept;

  // "de", "fr" und "it" genau so geschrieben; alles andere ergibt Englisch. Die österreichische
  // Form erreicht nur die Vorlage "de-AT".
  static const Sprachtexte& Fuer(std::string_view sprache) noexcept;
};

}  // namespace velmor::ui
