#pragma once

// Der Einstieg des Programms: Eintragungen der Bibliotheken, Wahl des Hosts, Lauf bis zum Ende,
// dann das Warten auf die Enden, die das Schliessen begann. Ohne Anzeige wird das Hauptfenster
// einmal angeordnet und gezeichnet, als PNG geschrieben und wieder geschlossen.

#include <filesystem>
#include <string>

namespace velmor::studio::app {

class App;

struct VelmorEinstieg {
  VelmorEinstieg() = delete;

  // Der Exit-Code des Programms.
  static int Main(int argc, const char* const* argv);

  // Der Lauf ohne Anzeige; schreibt das Bild nach ziel und gibt 0 zurück.
  static int LaufeOhneAnzeige(App& app, const std::filesystem::path& ziel);
  // VELMOR_BILD, sonst "velmor-studio.png" im Arbeitsordner.
  static std::filesystem::path Bildpfad();
};

}  // namespace velmor::studio::app
