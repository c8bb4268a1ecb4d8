// Füttert den Pfaddaten-Leser und die Leser der Punkt- und Zahlenlisten mit beliebigen Bytes. Keiner
// darf werfen; ein angenommener Pfad hat nur endliche Punkte, passende Verben und übersteht die
// Treffertests, ein abgelehnter nennt eine Stelle; Parse wirft genau dann, wenn Lies ablehnt.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "base/Fehler.h"
#include "fuzz/Pruefe.h"
#include "graphics/DoubleCollection.h"
#include "graphics/Pen.h"
#include "graphics/Pfadleser.h"
#include "graphics/PointCollection.h"

using velmor::fuzzziel::Pruefe;

using namespace velmor::graphics;

// Runs one text through the reader that reports errors by value and through the throwing parser,
// and holds the two outcomes against each other. An accepted geometry is then walked and probed,
// and last the same bytes go to both list readers with a cap of 64 entries. The view borrows the
// fuzzer's buffer, so it has no terminating zero and may hold zero bytes inside.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  std::string fehler;
  const auto g = PathGeometry::Pfadleser::Lies(text, fehler);
  bool geworfen = false;
  try {
    PathGeometry::Parse(text);
  } catch (const velmor::base::FormatFehler& e) {
    geworfen = true;
    Pruefe(e.Meldung() == fehler);
  }
  Pruefe(geworfen == !g);
  if (!g) {
    Pruefe(fehler == "Ungültiger Pfad." || fehler.find("; Stelle ") != std::string::npos);
  } else {
    Pruefe(fehler.empty());
    std::size_t punkte = 0;
    // Verbs carry no coordinates; the points lie in one flat list, so a wrong sum would make a
    // walker run past its end or leave points over.
    for (PathVerb v : g->Verbs())
      punkte += std::size_t(PathGeometry::PunkteJeVerb(v));
    Pruefe(punkte == g->Points().size());
    for (const Point& p : g->Points())
      Pruefe(std::isfinite(p.X) && std::isfinite(p.Y));
    Pruefe(g->Verbs().empty() || g->Verbs().front() == PathVerb::MoveTo);
    const Rect enge = g->EngeGrenzen();
    // Finite points can still give an infinite width: -1e308 and 1e308 lie 2e308 apart, beyond the
    // range of double. Such bounds are let through.
    Pruefe(std::isfinite(enge.Width) ? enge.Width >= 0 && enge.Height >= 0 : true);
    const Pen stift(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0}), 2, 4, PenLineCap::Round,
                    PenLineJoin::Miter);
    for (const Point& p : g->Points()) {
      (void)g->Contains(p.X + 0.25, p.Y - 0.25);
      (void)g->StrokeContains(&stift, p.X, p.Y + 0.5);
    }
  }
  std::string punktfehler, zahlfehler;
  const auto punktliste = PointCollection::Lies(text, 64, punktfehler);
  Pruefe(!punktliste == !punktfehler.empty());
  Pruefe(!punktliste || punktliste->Count() <= 64);
  const auto zahlen = DoubleCollection::Lies(text, 64, zahlfehler);
  Pruefe(!zahlen == !zahlfehler.empty());
  return 0;
}
