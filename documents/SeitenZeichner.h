#pragma once

// Malt eine Seite (Anzeigeliste oder Seitenszene) in eine DrawingList des Zeichenmodells: die
// einzige Stelle, an der Anzeigeelemente zu Pinseln, Stiften, Geometrien, Glyphenläufen und Bildern
// werden. Die Seite liegt y nach oben mit dem Ursprung links unten, das Zeichenmodell y nach unten:
// jeder Punkt (x, y) wird (x, H − y). Was sich nicht zeigen lässt, wird gezählt statt zu scheitern;
// die Liste ist immer ausgeglichen (jedes Push hat sein Pop).
//
// Text in Standardschriften steht in drei Ersatzschriften (serifenlos, Serifen, dicktengleich) mit
// den Breiten der Standardschrift; fett und kursiv werden nachgemacht. Die Ersatzschriften werden
// einmal und threadsicher geladen; die Schrift einer eingebetteten TrueType-Schrift lebt nicht
// länger als deren Schriftobjekt.

#include <map>
#include <memory>
#include <string>

#include "documents/Anzeigeliste.h"
#include "documents/Seitenszene.h"
#include "graphics/DrawingList.h"
#include "text/Schrift.h"

namespace velmor::documents {

struct GezeichneteSeite {
  static constexpr std::string_view kSatzname = "GezeichneteSeite";
  double Breite = 0;
  double Hoehe = 0;
  std::shared_ptr<graphics::DrawingList> Zeichnung;
  Fundliste Funde;
};

class SeitenZeichner {
 public:
  static constexpr double kSchraegNormal = 0.2125565616700221;  // tan 12°
  static constexpr double kSchraegTimes = 0.2773245440598385;   // tan 15.5°

  // Ohne Szene ArgumentNullFehler "szene".
  static GezeichneteSeite Zeichne(const Seitenszene* szene);
  // Ohne Liste ArgumentNullFehler "liste".
  static GezeichneteSeite Zeichne(const Anzeigeliste* liste);
  // Die Umrissschrift einer Standardschrift, oder nichts, wenn sie fehlt oder nicht lesbar ist.
  static std::shared_ptr<text::Schrift> Lade(std::int32_t standardFont);

  class Lauf;
};

}  // namespace velmor::documents
