#pragma once

// Datei-URIs, wie Sprachserver (und die IDE selbst) sie schreiben, zurück in lokale Pfade. Nichts
// hier wirft für den Inhalt einer URI: was keine brauchbare lokale Datei-URI ist, ergibt keinen
// Pfad. Ein Pfad klettert nie über seine Wurzel ("/../x" ist "/x"), eine Netzfreigabe
// ("file://rechner/freigabe") ist kein lokaler Pfad, und Laufwerksbuchstaben werden zur
// Windows-Form ("file:///c:/x" ist "C:\x"), damit URIs aus Windows-Projekten vergleichbar bleiben.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmor::protocols {

class Dateiuri {
 public:
  Dateiuri() = delete;

  // Längere URIs (in UTF-16-Einheiten) werden nicht gelesen.
  static constexpr std::size_t kUriLaengeMax = 2048;

  // Der lokale Pfad einer Datei-URI, oder nichts.
  static std::optional<std::string> Pfad(std::string_view uri);

  // Die Gegenrichtung: ein absoluter Pfad ("/…") als "file:///…". Außer den nicht reservierten
  // Zeichen (Buchstaben, Ziffern, "-._~") und "/" wird jedes Byte als %XX geschrieben, so wie
  // Sprachserver es erwarten; Pfad liest das Ergebnis zurück in denselben Pfad. Ein relativer Pfad
  // oder einer mit NUL ergibt ArgumentFehler (Parameter "pfad").
  static std::string Von(std::string_view pfad);

  // Gleicher Text, oder beide ergeben einen Pfad und die Pfade sind gleich (genau, mit Groß- und
  // Kleinschreibung).
  static bool Gleich(std::string_view a, std::string_view b);

  // Die Wurzel eines Laufwerks: der Buchstabe groß, ":" und ein umgekehrter Schrägstrich.
  static std::string Laufwerkspfad(char laufwerk);

  struct Normalform {
    std::string Pfad;
    std::size_t Segmente = 0;  // wie viele Abschnitte übrig blieben
  };
  // Zerlegt text am Trenner, lässt leere Abschnitte und "." weg, ".." nimmt den letzten Abschnitt
  // zurück (an der Wurzel nichts) und fügt die übrigen mit dem Trenner hinter praefix an.
  static Normalform Normalisiert(std::string_view text, char trenner, std::string_view praefix);
};

}  // namespace velmor::protocols
