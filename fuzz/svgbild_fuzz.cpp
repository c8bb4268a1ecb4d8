// Bytes durch die ganze Bildkette: SVG-Zeichnung auf die aufzeichnende Fläche mit kleinen Grenzen,
// Abspielen zur Anzeigeliste, Malen zur Zeichenliste und Rastern in eine kleine Pixelfläche. Es darf
// nur FormatFehler "SVG: …" geben, und jede Zeichenliste ist ausgeglichen.

#include <cstdint>
#include <string_view>

#include "base/Fehler.h"
#include "documents/SeitenZeichner.h"
#include "documents/SvgZeichnung.h"
#include "documents/SzenenAbspieler.h"
#include "fuzz/Pruefe.h"
#include "graphics/DrawingCommand.h"
#include "graphics/DrawingList.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/Rasterisierer.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor::documents;
using velmor::graphics::DrawingCommandKind;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  SvgLimits grenzen;
  grenzen.MaxCharacters = 20000;
  grenzen.MaxDepth = 12;
  grenzen.MaxElements = 300;
  grenzen.MaxPathSegments = 500;
  grenzen.MaxUseDepth = 4;
  grenzen.MaxDrawnElements = 2000;
  AufzeichnendeZeichenflaeche flaeche;
  try {
    SvgZeichnung::Zeichne(std::string_view(reinterpret_cast<const char*>(daten), groesse), &flaeche, true,
                          &grenzen, 0, 0, 48, 48);
  } catch (const velmor::base::FormatFehler& e) {
    Pruefe(e.Meldung().starts_with("SVG:"));
    return 0;
  }
  const Anzeigeliste liste = SzenenAbspieler::Spiele(flaeche.Szene().get());
  const GezeichneteSeite seite = SeitenZeichner::Zeichne(&liste);
  int offen = 0;
  for (const auto& b : seite.Zeichnung->Commands()) {
    if (b.Kind == DrawingCommandKind::Pop)
      --offen;
    else if (b.Kind != DrawingCommandKind::DrawGeometry && b.Kind != DrawingCommandKind::DrawGlyphRun &&
             b.Kind != DrawingCommandKind::DrawImage)
      ++offen;
    Pruefe(offen >= 0);
  }
  Pruefe(offen == 0);
  velmor::graphics::PixelFlaeche pixel(64, 64);
  velmor::graphics::Rasterisierer r;
  r.Zeichne(seite.Zeichnung.get(), &pixel, pixel.Gesamt(), 4.0 / 3);
  return 0;
}
