#pragma once

// Der Grundordner der Anwendung: der Ordner des eigenen Programms, aus /proc/self/exe gelesen.

#include <optional>
#include <string>

namespace velmor::studio::app {

// Der Pfad des laufenden Programms; nichts ohne /proc.
std::optional<std::string> EigenesProgramm();
// Sein Ordner; ohne /proc der Arbeitsordner des Prozesses.
std::string Grundordner();

}  // namespace velmor::studio::app
