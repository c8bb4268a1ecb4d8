#pragma once

// Für Vergleichstests: true lässt MerkeAnkerVor (Visual.cpp) wieder jedes Kind mit Ankern suchen,
// auch wenn die Anker des Teilbaums schon gefunden sind (die gerade Form); false hört nach dem
// letzten auf.
//
// geraderPlatzierweg: true lässt das Vormerken und Platzieren folgender Einträge die früheren Wege
// gehen: die Ebene eines Eintrags, die Sichtbarkeit der Vorfahren eines Abzeichens und der Elter im
// Anordnen über gesperrte Elternverweise, die Liste offener Einträge des Besitzers gehalten, jeder
// vorgemerkte Eintrag beim Vormerken und Vorholen gehalten, die Sichtbarkeit im Anordnen über den
// Wertspeicher und die Spiegelung in SetzeLage für jede Meldung neu gefragt. false nimmt auf dem
// Besitzerthread die rohen Zeiger und gemerkten Werte.
//
// geraderVormerkweg: true lässt MerkeAnkerVor jeden Besitzer vormerken, sobald der Gang ihn findet;
// false sucht erst alle Besitzer und holt ihre Listen offener Einträge und die Einträge Stufe für
// Stufe über alle zugleich vor (nur mit Vorabladen, auf dem Besitzerthread und ohne die geraden
// Wege), dann merkt es sie in derselben Folge vor.

namespace velmor::ui {

extern bool geraderAnkerweg;
extern bool geraderPlatzierweg;
extern bool geraderVormerkweg;

}  // namespace velmor::ui
