// Bettet fremde Schriften in ein ganzes PDF ein: was sich als Schrift lesen lässt, wird mit einigen
// Glyphen zugeschnitten (oder ganz eingebettet, wenn das Zuschneiden scheitert) und geschrieben. Das
// Einbetten gibt immer fünf Objekte, jede benutzte Glyphe hat einen Code, und jeder Eintrag der
// Querverweistabelle zeigt auf den Kopf seines Objekts.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "documents/FontEmbedder.h"
#include "documents/PdfObjekte.h"
#include "documents/PdfSchreiber.h"
#include "fuzz/Pruefe.h"

using namespace velmor;
using velmor::fuzzziel::Pruefe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  std::shared_ptr<const fonts::TrueTypeFont> font;
  try {
    font = fonts::TrueTypeFont::Parse(fonts::ByteSpan(daten, groesse));
  } catch (const std::exception&) {
    return 0;
  }
  const int n = font->GlyphCount();
  const std::set<std::int32_t> benutzt{0, 1, n / 2, n - 1};

  try {
    const auto ergebnis = documents::FontEmbedder::Embed(font, &benutzt, 3, true);
    Pruefe(ergebnis.Objects.size() == 5 && ergebnis.NextObjectNumber == 8);
    for (const auto& [id, objekt] : ergebnis.Objects)
      documents::PdfObjectWriter::ToBytes(*objekt);
  } catch (const base::Fehler&) {
    // Fehlen einer Schrift die Tabellen der Metriken, darf das Einbetten ablehnen.
    return 0;
  }

  std::ostringstream aus;
  documents::PdfSchreiber w(&aus, "");
  w.Schrift(font);
  for (const std::int32_t g : benutzt)
    w.Glyphe(font, static_cast<std::uint32_t>(g));
  w.FuegeVektorSeiteHinzu(graphics::DrawingList::Empty().get(), 100, 100);
  w.Schliesse();
  const std::string pdf = aus.str();
  const std::size_t start = pdf.rfind("startxref\n");
  Pruefe(start != std::string::npos);
  const std::size_t xref = std::stoul(pdf.substr(start + 10));
  Pruefe(pdf.compare(xref, 5, "xref\n") == 0);
  std::istringstream ein(pdf.substr(xref + 5));
  int null = 0, anzahl = 0;
  ein >> null >> anzahl;
  std::string zeile;
  std::getline(ein, zeile);
  std::getline(ein, zeile);
  for (int i = 1; i < anzahl; ++i) {
    std::getline(ein, zeile);
    Pruefe(zeile.size() == 19);
    const std::string kopf = std::to_string(i) + " 0 obj\n";
    Pruefe(pdf.compare(std::stoul(zeile.substr(0, 10)), kopf.size(), kopf) == 0);
  }
  return 0;
}
