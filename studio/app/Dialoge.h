#pragma once

// Die modalen Dialoge der IDE: eine Meldung mit Knöpfen, eine Textfrage, eine Auswahl aus einer
// Liste und die Wahl eines Ordners oder einer Datei. Die ersten drei sind kleine Fenster auf einem
// gemeinsamen Rahmen, modal zu ihrem Besitzer gezeigt (Window::ZeigeDialogAsync); die beiden
// letzten fragen die Dateiauswahl des Host-Fensters des Besitzers (das Portal des Desktops oder die
// Antworten des Headless-Hosts).
//
// Nur auf dem UI-Thread. Jeder Dialog gibt sofort eine Aufgabe zurück, deren Fortsetzung nach dem
// Schliessen auf dem UI-Thread läuft. Abbrechen ist kein Fehler: dann ist das Ergebnis leer. Fehler
// der Dateiauswahl und ein Besitzer, der nicht gezeigt ist, kommen als Fehler der Aufgabe.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Aufgabe.h"
#include "studio/protocol/MeldungsArt.h"
#include "ui/core/Ref.h"

namespace velmor::ui {
class Button;
class StackPanel;
class Window;
}  // namespace velmor::ui

namespace velmor::studio::app {

class Dialoge {
 public:
  Dialoge() = delete;

  // Mehr Knöpfe zeigt eine Meldung nicht; weitere Texte fallen weg.
  static constexpr std::size_t kMaxKnoepfe = 8;
  static constexpr double kMeldungsbreite = 460, kAuswahlbreite = 620;
  static constexpr double kHoehe = 200, kAuswahlhoehe = 360, kListenhoehe = 220;
  static constexpr double kRand = 16, kAbstand = 12, kKnopfabstand = 8, kKnopfbreite = 90;
  // Der Knopf einer Meldung mit diesem Text ist ihr Abbruchknopf: Escape drückt ihn.
  static constexpr std::string_view kAbbrechen = "Abbrechen";

  // Das Fenster eines Dialogs und der senkrechte Stapel seines Inhalts, in den der Dialog seine
  // Teile von oben nach unten legt. Das Thema des Besitzers gilt lokal, so folgt der Dialog einem
  // hellen oder dunklen Hauptfenster. ArgumentNullFehler „besitzer“.
  struct Rahmen {
    ui::Ref<ui::Window> Fenster;
    ui::Ref<ui::StackPanel> Inhalt;
  };
  static Rahmen Grundfenster(const ui::Ref<ui::Window>& besitzer, std::string titel, double breite);
  // Eine waagrechte Reihe rechtsbündiger Knöpfe, in den Inhalt gelegt.
  static ui::Ref<ui::StackPanel> Knopfreihe(ui::StackPanel& inhalt);
  static ui::Ref<ui::Button> Knopf(ui::StackPanel& reihe, std::string text);

  // Der Text des gewählten Knopfs. Ohne Knöpfe steht „OK“ da, das nichts ergibt; nur die ersten acht
  // Texte werden Knöpfe, der erste ist der Standardknopf.
  static base::Aufgabe<std::optional<std::string>> MeldungAsync(ui::Ref<ui::Window> besitzer,
                                                                protocol::MeldungsArt art, std::string text,
                                                                std::vector<std::string> knoepfe);
  // Der Text des Felds nach „OK“ oder Enter, auch der leere.
  static base::Aufgabe<std::optional<std::string>> EingabeAsync(ui::Ref<ui::Window> besitzer,
                                                                std::string frage, std::string vorgabe);
  // Der Index der gewählten Zeile nach „Gehe zu“ oder Enter.
  static base::Aufgabe<std::optional<std::int32_t>> AuswahlAsync(ui::Ref<ui::Window> besitzer,
                                                                 std::string titel,
                                                                 std::vector<std::string> zeilen);
  // Der erste gewählte Ordner oder die erste gewählte Datei; leer ohne Dateiauswahl (auch vor dem
  // Zeigen des Besitzers) oder wenn sie das nicht kann.
  static base::Aufgabe<std::optional<std::string>> OrdnerAsync(ui::Ref<ui::Window> besitzer,
                                                               std::string titel);
  static base::Aufgabe<std::optional<std::string>> DateiAsync(ui::Ref<ui::Window> besitzer,
                                                              std::string titel);
};

}  // namespace velmor::studio::app
