// Lädt beliebige Bytes als SVG-Datei mit kleinen Grenzen und liest dann für jedes Element die Werte
// (Längen, Farben, Transformationen, viewBox, Ausrichtung, Grösse und Abbildung) und die Form mit
// ihrem Rahmen. Es darf nur FormatFehler "SVG: …" geben; ein geladener Baum hält die Grenzen.

#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Fehler.h"
#include "documents/SvgLength.h"
#include "documents/SvgMatrix.h"
#include "documents/SvgPaint.h"
#include "documents/SvgShapes.h"
#include "documents/SvgViewport.h"
#include "documents/SvgXmlLoader.h"
#include "fuzz/Pruefe.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor::documents;

namespace {

// A FormatFehler ends only the attempt in f, so the caller goes on with its next check; any other
// exception passes through and ends the run.
template <class F>
void Versuche(F&& f) {
  try {
    f();
  } catch (const velmor::base::FormatFehler& e) {
    Pruefe(e.Meldung().starts_with("SVG:"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  SvgLimits grenzen;
  grenzen.MaxCharacters = 4096;
  grenzen.MaxDepth = 12;
  grenzen.MaxElements = 200;
  grenzen.MaxPathSegments = 500;
  std::unique_ptr<SvgElement> wurzel;
  Versuche([&] {
    wurzel = SvgXmlLoader::Load(std::string_view(reinterpret_cast<const char*>(daten), groesse), grenzen);
  });
  if (!wurzel)
    return 0;
  Pruefe(wurzel->Name() == "svg");
  // The three steps share one attempt because each builds on the one before: the box feeds the
  // natural size, and that size feeds the mapping. A missing attribute is read as empty text.
  Versuche([&] {
    const auto box = SvgViewport::ParseViewBox(wurzel->Attribute("viewBox").value_or(""));
    const auto g = SvgViewport::NaturalSize(*wurzel, box);
    Pruefe(g.Breite > 0 && g.Hoehe > 0 && std::isfinite(g.Breite) && std::isfinite(g.Hoehe));
    const auto a =
        SvgViewport::Create(box, wurzel->Attribute("preserveAspectRatio").value_or(""), g.Breite, g.Hoehe);
    Pruefe(a.Matrix.IsFinite() && a.MinX <= a.MaxX && a.MinY <= a.MaxY);
  });
  // An explicit stack replaces recursion. The root starts at depth 1 and children get their
  // parent's depth plus one, so an element at depth 12 passes and one at 13 fails. The raw
  // pointers hold because wurzel keeps the tree until the end.
  std::vector<std::pair<const SvgElement*, int>> offen{{wurzel.get(), 1}};
  int elemente = 0;
  while (!offen.empty()) {
    const SvgElement* e = offen.back().first;
    const int tiefe = offen.back().second;
    offen.pop_back();
    // Text nodes count neither as elements nor towards the depth, yet their attributes and form
    // are still tried below.
    if (!e->IstText()) {
      ++elemente;
      Pruefe(tiefe <= grenzen.MaxDepth);
    }
    for (const auto& attribut : e->Attributes()) {
      // Each value goes to all three readers whatever the attribute's name, in separate attempts
      // so that one refusal does not skip the next reader.
      const std::string& wert = attribut.second;
      Versuche([&] { (void)SvgLength::ParseUserUnits(wert, 100); });
      Versuche([&] { (void)SvgPaintParser::Parse(wert); });
      Versuche([&] { (void)SvgTransformParser::Parse(wert); });
    }
    Versuche([&] {
      if (const auto form = SvgShapes::Build(*e, grenzen)) {
        Pruefe(form->Segments.size() <= std::size_t(grenzen.MaxPathSegments));
        if (const auto r = SvgBoundingBox::Of(*form); r && !form->Rectangle)
          Pruefe(r->Width >= 0 && r->Height >= 0);
      }
    });
    for (const auto& k : e->Children()) {
      Pruefe(k->ParentElement() == e);
      offen.push_back({k.get(), tiefe + 1});
    }
  }
  Pruefe(elemente <= grenzen.MaxElements);
  return 0;
}
