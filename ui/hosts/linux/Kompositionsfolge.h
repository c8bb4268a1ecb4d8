#pragma once

// Vorläufiger und übernommener Text einer Eingabemethode als Eingabeereignisse: eine Komposition
// beginnt vor ihrer ersten Änderung und endet genau einmal. Übernommener Text ohne Komposition wird
// zu Textereignissen je Zeichen, ohne Steuerzeichen (Tab, Enter und Löschen kommen als Tasten).
//
// TextEingabeV3 sammelt die Teile einer Aktualisierung von Waylands text-input (Version 3) bis zu
// ihrem done-Ereignis; der Cursor kommt dort als Byte-Stelle im UTF-8 des vorläufigen Texts.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/core/EingabeEreignis.h"

namespace velmor::ui {

class Kompositionsfolge {
 public:
  using Ziel = std::function<void(const EingabeEreignis&)>;
  static constexpr std::size_t kMaxUebernommen = 4096;

  // ArgumentNullFehler „ziel“.
  explicit Kompositionsfolge(Ziel ziel);

  // cursor ist eine UTF-16-Stelle, -1 für keinen.
  void Vorlaeufig(std::optional<std::string_view> text, std::int32_t cursor, std::int64_t zeit);
  void Uebernimm(std::optional<std::string_view> text, std::int64_t zeit, bool wiederholung);
  void Breche(std::int64_t zeit);
  bool Aktiv() const noexcept { return aktiv; }

 private:
  Ziel ziel;
  bool aktiv = false;
};

class TextEingabeV3 {
 public:
  // ArgumentNullFehler „folge“.
  void Fertig(Kompositionsfolge* folge, std::int64_t zeit);
  void Verlassen(Kompositionsfolge* folge, std::int64_t zeit);

  std::optional<std::string> vorlaeufig;
  std::optional<std::string> uebernommen;
  std::int32_t cursor = -1;

 private:
  void Zuruecksetzen() noexcept;
};

}  // namespace velmor::ui
