#pragma once

// Ein Befehl der IDE: was ein Menüeintrag, eine Leistenschaltfläche, ein Tastenkürzel, die
// Befehlspalette oder eine Erweiterung auslösen kann. Gleich sind zwei Befehle mit gleichen
// Texten und derselben Aktion (dasselbe Funktionsobjekt, nicht eine gleich lautende Kopie).

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/Aufgabe.h"

namespace velmor::studio::core {

// Nimmt die Argumente (nie fehlend, leer, wenn der Aufrufer keine gab) und endet später.
using BefehlsAktion = std::function<base::Aufgabe<void>(const std::vector<std::string>& argumente)>;

struct StudioBefehl {
  std::string Id;
  std::string Titel;
  std::optional<std::string> Kategorie;
  std::optional<std::string> Symbol;
  std::shared_ptr<const BefehlsAktion> Ausfuehren;

  static std::shared_ptr<const BefehlsAktion> Aktion(BefehlsAktion aktion) {
    return std::make_shared<const BefehlsAktion>(std::move(aktion));
  }

  friend bool operator==(const StudioBefehl&, const StudioBefehl&) = default;
};

// "StudioBefehl { Id = a, Titel = b, Kategorie = , Symbol = , Ausfuehren = BefehlsAktion }"
std::string Druckform(const StudioBefehl& befehl);
std::ostream& operator<<(std::ostream& aus, const StudioBefehl& befehl);

}  // namespace velmor::studio::core
