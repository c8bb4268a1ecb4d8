#pragma once

// Zahlen für PDF-Text: auf vier Nachkommastellen zur geraden Zahl gerundet und ohne Exponent,
// Gruppierung oder folgende Nullen geschrieben, immer mit "." als Trenner. Seitengrössen und der
// Inhalt der Seiten teilen diese eine Form.

#include <string>

namespace velmor::documents {

// Rundet x auf vier Nachkommastellen, Hälften zur geraden Zahl; Beträge ab 1e16 bleiben.
double RundeVierStellen(double x) noexcept;

// Schreibt einen schon gerundeten endlichen Wert: mindestens eine Ziffer vor dem Punkt, höchstens
// vier danach, keine folgenden Nullen, kein Punkt ohne Nachkommastellen; −0 wird "0".
void HaengeVierStellenAn(std::string& ziel, double gerundet);
// Dasselbe über die Formatierung der C-Bibliothek: die einfache Form, an der sich die schnelle misst.
void HaengeVierStellenGenauAn(std::string& ziel, double gerundet);

}  // namespace velmor::documents
