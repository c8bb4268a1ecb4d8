#pragma once

// Welche Sprachen die Erweiterungen bringen, wem jede gehört und welche Dateiendungen zu welcher
// Sprache führen. Wer eine Sprache oder eine Endung zuerst meldet, behält sie; spätere Meldungen
// werden Warnungen. Beide Tafeln wachsen nur.
//
// Threads: ohne Sperre. Die Erweiterungsverwaltung füllt das Register beim Start auf dem
// UI-Thread, bevor Sprachdienste und Debugdienst es von Pool-Threads aus lesen; danach wird es
// nur noch gelesen.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "studio/protocol/Manifest.h"

namespace velmor::studio::core {

class SprachRegister {
 public:
  SprachRegister() = default;
  SprachRegister(const SprachRegister&) = delete;
  SprachRegister& operator=(const SprachRegister&) = delete;

  // Trägt die Sprachen des Manifests ein; die Warnungen in der Folge ihres Entstehens.
  std::vector<std::string> Trage(const protocol::Manifest& manifest);

  // Die Sprache einer Datei nach der Endung ihres Namens ("\" zählt wie "/"), oder nichts.
  std::optional<protocol::SprachBeitrag> NachPfad(std::string_view pfad) const;
  std::optional<protocol::SprachBeitrag> Sprache(std::string_view id) const;
  // Die Kennung der Erweiterung, der die Sprache gehört.
  std::optional<std::string> Erweiterung(std::string_view id) const;

  // Die Endung eines Pfads klein geschrieben, ohne Punkt; nichts ohne Punkt oder mit Punkt am Ende.
  static std::optional<std::string> Endung(std::string_view pfad);

 private:
  struct Eintrag {
    protocol::SprachBeitrag beitrag;
    std::string erweiterung;
  };
  std::map<std::string, Eintrag, std::less<>> sprachen_;
  std::map<std::string, std::string, std::less<>> endungen_;
};

}  // namespace velmor::studio::core
