#pragma once

// Setzt einen Text zu einem TextLayout: dekodiert ihn in Codepunkte, teilt ihn an harten Umbrüchen
// in Absätze, bestimmt je Absatz die bidi-Ebenen, wählt je Codepunkt eine Schrift (mit Ersatz je
// Zeichen aus der Schriftbibliothek), misst durch das Formen über den Formungsspeicher der Schrift,
// bricht Zeilen nach Zeilenumbruch, richtet aus, ordnet Läufe sichtbar und legt die Caretkanten
// jedes Codepunkts fest. Jeder Aufruf steht für sich; die Aufrufer behalten das letzte Layout.

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/Schrift.h"
#include "text/Schriftbibliothek.h"
#include "text/TextLayout.h"
#include "text/Zeilenumbruch.h"

namespace velmor::text {

// Ein Abschnitt des Texts: Laenge UTF-16-Einheiten mit Schrift und Groesse; Kennung wählt beim
// Zeichnen den Pinsel.
struct TextAbschnitt {
  int Laenge = 0;
  std::shared_ptr<text::Schrift> Schrift;
  double Groesse = 0;
  int Kennung = 0;

  // Die Schrift nach Identität, NaN gleich NaN.
  bool operator==(const TextAbschnitt& o) const noexcept {
    return Laenge == o.Laenge && Schrift == o.Schrift && Kennung == o.Kennung &&
           (Groesse == o.Groesse || (std::isnan(Groesse) && std::isnan(o.Groesse)));
  }
};

std::ostream& operator<<(std::ostream& aus, const TextAbschnitt& a);

enum class TextAusrichtung {
  Links = 0,
  Mitte = 1,
  Rechts = 2,
  Anfang = 3,  // links in Absätzen von links nach rechts, sonst rechts
  Ende = 4,
  Blocksatz = 5,
};

class TextFormatierer {
 public:
  // Für den Ersatz je Zeichen; ohne nimmt jeder Codepunkt die Schrift seines Abschnitts.
  std::shared_ptr<Schriftbibliothek> Bibliothek;
  // Jeder Absatz läuft von rechts nach links; sonst bestimmt sein Text die Richtung.
  bool RechtsNachLinks = false;

  // Eine Schrift für den ganzen Text. ArgumentNullFehler "schrift", ArgumentBereichFehler "groesse".
  std::shared_ptr<TextLayout> Formatiere(std::u16string_view text, const std::shared_ptr<Schrift>& schrift,
                                         TextAusrichtung ausrichtung, double groesse, double maxBreite);
  // Unendliche Breite bricht nie um. ArgumentFehler "abschnitte", "maxBreite".
  std::shared_ptr<TextLayout> Formatiere(std::u16string_view text, std::span<const TextAbschnitt> abschnitte,
                                         TextAusrichtung ausrichtung, double maxBreite);

  // NaN, nicht über 0 oder über 1e6: ArgumentBereichFehler mit dem Namen.
  static void PruefeGroesse(std::string_view name, double groesse);

 private:
  struct Zeile;
  struct Lauf;
  class Satz;
};

}  // namespace velmor::text
