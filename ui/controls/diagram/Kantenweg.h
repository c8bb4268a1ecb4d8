#pragma once

// Der schlichte Weg einer Kante zwischen zwei Kästen in Welteinheiten: eine Strecke zwischen den
// Rändern oder, rechtwinklig, höchstens zwei Knicke. Reine Funktionen ohne Zustand; Zwischenspeicher,
// Spurversätze und Hindernisse hält die Diagrammfläche.

#include <vector>

#include "graphics/Rect.h"
#include "ui/controls/diagram/Kantenarten.h"

namespace velmor::ui::Kantenweg {

using Punkt = graphics::Point;
using Kasten = graphics::Rect;
using Punkte = std::vector<Punkt>;

// Mittelpunkt (x + Breite / 2, y + Höhe / 2).
Punkt Mitte(const Kasten& r) noexcept;
// Der Punkt auf halber Länge des Wegs; ein leerer Weg gibt (0, 0), einer nur aus Strecken der Länge
// 0 seinen ersten Punkt.
Punkt Mitte(const Punkte& weg) noexcept;
// Euklidische Länge einer Strecke und eines ganzen Wegs.
double Laenge(const Punkt& p, const Punkt& q) noexcept;
double Laenge(const Punkte& weg) noexcept;

// Der Parameter t, an dem p + t·v (p im Kasten) dessen Rand in Richtung v erreicht.
double Austritt(const Kasten& r, const Punkt& p, const Punkt& v) noexcept;

// Leert `weg` und füllt ihn nach der Art: der Versatz wird auf ±(kleinste Seite / 2 − 1) begrenzt;
// rechtwinklig, wenn die Kästen auf einer Achse auseinanderliegen, sonst gerade.
void Bestimme(EdgeRouting art, Punkte& weg, const Kasten& a, const Kasten& b, double versatz);
// Die um `versatz` quer verschobene Mittellinie vom Austritt aus a bis zum Eintritt in b; bei gleicher
// Mitte bleibt der Weg leer.
void Gerade(Punkte& weg, const Kasten& a, const Kasten& b, double versatz);
// Waagrechte Form zuerst, dann senkrechte; überlappen die Kästen auf beiden Achsen, false und nichts
// angehängt.
bool Rechtwinklig(Punkte& weg, const Kasten& a, const Kasten& b, double k);

}  // namespace velmor::ui::Kantenweg
