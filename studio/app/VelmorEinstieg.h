#pragma once

// Der Einstieg des Programms: Eintragungen der Bibliotheken, Wahl des Hosts, Lauf bis zum Ende,
// dann das Warten auf die Enden, die das Schliessen begann. Ohne Anzeige wird das Hauptfenster
// einmal angeordnet und gezeichnet, als PNG geschrieben und wieder geschlossen.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace velmor::ui {
class Dispatcher;
}

namespace velmor::studio::app {

class App;

struct VelmorEinstieg {
  VelmorEinstieg() = delete;

  // Wie lange das Programm nach dem Schliessen auf die Enden wartet; jedes Ende hat darunter seine
  // eigene, kürzere Frist. VELMOR_ENDE_FRIST (ganze Sekunden, nicht mehr) verkürzt sie.
  static constexpr std::chrono::seconds kEndeFrist{15};
  // Was nach dem Töten der übrigen Kinder noch zu Ende laufen darf.
  static constexpr std::chrono::seconds kNachfrist{3};
  // Die Zeile auf der Fehlerausgabe, wenn Enden die Frist überdauern.
  static constexpr std::string_view kUebrigeKinderText =
      "Velmor.Studio: Die Enden überdauern ihre Frist; die übrigen Kindprozesse werden beendet.";

  // Der Exit-Code des Programms.
  static int Main(int argc, const char* const* argv);

  // Nach dem Lauf, nur im Programm selbst: wartet auf die Enden, die das Schliessen begann, und
  // arbeitet dabei den Dispatcher des UI-Threads ab. Überdauern sie die Frist, tötet es alle
  // Nachkommen des Prozesses ausser dem Nachfolger von „Neu laden“ und lässt den Enden kNachfrist;
  // dann arbeitet es ab, bis der Dispatcher ruhig ist, damit keine Fortsetzung mit ihm verworfen
  // wird. Endet auch dann ein Ende nicht, endet das Programm sofort mit 0 (die Daten des Benutzers
  // sind zu diesem Zeitpunkt gesichert).
  static void Beende(App& app, ui::Dispatcher* dispatcher);
  // kEndeFrist, oder die kürzere aus VELMOR_ENDE_FRIST.
  static std::chrono::steady_clock::duration EndeFrist();

  // Der Lauf ohne Anzeige; schreibt das Bild nach ziel und gibt 0 zurück.
  static int LaufeOhneAnzeige(App& app, const std::filesystem::path& ziel);
  // VELMOR_BILD, sonst "velmor-studio.png" im Arbeitsordner.
  static std::filesystem::path Bildpfad();
};

}  // namespace velmor::studio::app
