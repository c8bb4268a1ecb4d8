// Gezählte Elemente und Attribute gegen xml.etree, natürliche Grössen und Begrenzungsrahmen gegen
// librsvg (Rsvg 2.0 über gi mit Debians python3, tests/data/svgvergleich.py): alle Symbole von
// Adwaita, jedes zehnte von Papirus und die SVG-1.1-Dateien der librsvg-Tests. librsvgs Grösse in
// Pixeln mal 0,75 ist unsere in Punkten, und rsvg-convert zeichnet jede zwanzigste Datei in genau
// diesen Pixeln, aufgerundet. Breite und Höhe des logischen Rechtecks jedes Formelements (in einer
// Kopie mit Ids) sind die unseres Rahmens, auf 0,01 Benutzereinheiten. Die Lage vergleichen wir
// nicht: librsvg rückt das einzelne Element an den Ursprung. Ausgelassen sind Formen mit eigenem
// transform (librsvg wendet ihn an) und solche, deren Geometrie Prozent oder Schriftmasse nennt:
// wir lösen Prozent hier gegen 0 auf, librsvg gegen das Sichtfenster.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "base/tests/Orte.h"
#include "documents/SvgShapes.h"
#include "documents/SvgViewport.h"
#include "documents/SvgXmlLoader.h"
#include "documents/tests/Testbaum.h"

namespace velmor::documents {
namespace {

bool GegenstelleDa() {
  return std::filesystem::exists("/usr/bin/python3") &&
         std::filesystem::exists("/usr/lib/x86_64-linux-gnu/girepository-1.0/Rsvg-2.0.typelib") &&
         std::filesystem::exists("/usr/lib/python3/dist-packages/lxml");
}

void SammleFormen(const SvgElement& e, std::vector<const SvgElement*>& formen) {
  static const std::set<std::string_view> kFormen{"rect",     "circle",  "ellipse", "line",
                                                  "polyline", "polygon", "path"};
  std::vector<const SvgElement*> offen{&e};
  while (!offen.empty()) {
    const SvgElement* k = offen.back();
    offen.pop_back();
    if (kFormen.contains(k->Name()))
      formen.push_back(k);
    for (auto it = k->Children().rbegin(); it != k->Children().rend(); ++it)
      offen.push_back(it->get());
  }
}

bool GeometrieRelativ(const SvgElement& e) {
  if (e.Attribute("transform"))
    return true;
  for (const char* n : {"x", "y", "width", "height", "rx", "ry", "cx", "cy", "r", "x1", "y1", "x2", "y2"})
    if (const auto w = e.Attribute(n);
        w && (w->find('%') != std::string_view::npos || w->find("em") != std::string_view::npos ||
              w->find("ex") != std::string_view::npos))
      return true;
  return false;
}

TEST(SvgRsvgvergleich, GroessenUndRahmenWieLibrsvg) {
  if (!GegenstelleDa())
    GTEST_SKIP() << "gir1.2-rsvg-2.0, python3-gi oder python3-lxml fehlt.";
  std::vector<std::filesystem::path> dateien = testbaum::SvgDateien(
      {testbaum::kAdwaita, "/usr/libexec/installed-tests/RSVG/fixtures/reftests/svg1.1"});
  const auto papirus = testbaum::SvgDateien({testbaum::kPapirus});
  for (std::size_t i = 0; i < papirus.size(); i += 10)
    dateien.push_back(papirus[i]);
  if (dateien.empty())
    GTEST_SKIP() << "Keine SVG-Dateien installiert.";
  const base::TempOrdner ordner;
  std::vector<base::JsonWert> liste;
  for (const auto& d : dateien)
    liste.push_back(base::JsonWert::Text(d.string()));
  const auto auftrag = ordner.Pfad() / "dateien.json";
  std::ofstream(auftrag) << base::SchreibeKompakt(base::JsonWert::Feld(std::move(liste)));
  base::ProzessStart start;
  start.Programm = "/usr/bin/python3";
  start.Argumente = {(::velmor::base::test::Testdaten() / "svgvergleich.py").string(), auftrag.string(),
                     ordner.Pfad().string()};
  start.Eingabe = base::Umleitung::Verwerfen;
  start.Fehlerausgabe = base::Umleitung::Verwerfen;
  auto p = base::Prozess::Starte(start);
  const auto antwort = base::JsonLeser().Lies(p->Ausgabe()->LiesAlles());
  ASSERT_EQ(p->Warte().Code, 0);
  ASSERT_EQ(antwort.Elemente().size(), dateien.size());

  std::size_t groessen = 0, rahmen = 0, gezaehlt = 0, gezeichnet = 0;
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    const auto& ihre = antwort.Elemente()[i];
    std::unique_ptr<SvgElement> wurzel;
    try {
      wurzel = SvgXmlLoader::Load(testbaum::LiesDatei(dateien[i]));
    } catch (const base::FormatFehler&) {
      continue;
    }
    const auto* groesse = ihre.Finde("groesse");
    if (groesse && !groesse->IstNull()) {
      try {
        const auto box = SvgViewport::ParseViewBox(wurzel->Attribute("viewBox").value_or(""));
        const auto g = SvgViewport::NaturalSize(*wurzel, box);
        EXPECT_NEAR(g.Breite, *groesse->Elemente()[0].AlsDouble() * 0.75, 1e-6 * g.Breite) << dateien[i];
        EXPECT_NEAR(g.Hoehe, *groesse->Elemente()[1].AlsDouble() * 0.75, 1e-6 * g.Hoehe) << dateien[i];
        ++groessen;
        // rsvg-convert zeichnet in ganzen Pixeln, aufgerundet.
        if (const auto* png = ihre.Finde("png"); png && !png->IstNull()) {
          EXPECT_EQ(std::ceil(g.Breite / 0.75 - 1e-9), *png->Elemente()[0].AlsDouble()) << dateien[i];
          EXPECT_EQ(std::ceil(g.Hoehe / 0.75 - 1e-9), *png->Elemente()[1].AlsDouble()) << dateien[i];
          ++gezeichnet;
        }
      } catch (const base::FormatFehler&) {
      }
    }
    if (const auto* n = ihre.Finde("elemente")) {
      std::size_t elemente = 0, attribute = 0;
      std::vector<const SvgElement*> offen{wurzel.get()};
      while (!offen.empty()) {
        const SvgElement* k = offen.back();
        offen.pop_back();
        if (k->IstText())
          continue;
        ++elemente;
        attribute += k->Attributes().size();
        for (const auto& kind : k->Children())
          offen.push_back(kind.get());
      }
      EXPECT_EQ(elemente, std::size_t(*n->AlsInt64())) << dateien[i];
      EXPECT_EQ(attribute, std::size_t(*ihre.Finde("attribute")->AlsInt64())) << dateien[i];
      ++gezaehlt;
    }
    std::vector<const SvgElement*> formen;
    SammleFormen(*wurzel, formen);
    const auto ihreFormen = ihre.Finde("formen")->Elemente();
    ASSERT_EQ(formen.size(), ihreFormen.size()) << dateien[i];
    for (std::size_t f = 0; f < formen.size(); ++f) {
      if (ihreFormen[f].IstNull() || GeometrieRelativ(*formen[f]))
        continue;
      std::optional<SvgRechteck> unser;
      try {
        if (const auto form = SvgShapes::Build(*formen[f]))
          unser = SvgBoundingBox::Of(*form);
      } catch (const base::FormatFehler&) {
        continue;
      }
      const auto r = ihreFormen[f].Elemente();
      const double x = *r[0].AlsDouble(), y = *r[1].AlsDouble(), w = *r[2].AlsDouble(), h = *r[3].AlsDouble();
      // Ein leeres Rechteck gibt librsvg auch für Formen, die es nicht zeichnet (in Masken,
      // Beschneidungspfaden, mit display:none).
      if (w == 0 && h == 0)
        continue;
      ASSERT_TRUE(unser.has_value()) << dateien[i] << " Form " << f;
      (void)x, (void)y;
      EXPECT_NEAR(unser->Width, w, 0.01) << dateien[i] << " Form " << f << " <" << formen[f]->Name() << ">";
      EXPECT_NEAR(unser->Height, h, 0.01) << dateien[i] << " Form " << f;
      ++rahmen;
    }
  }
  EXPECT_GT(groessen, 1000u);
  EXPECT_GT(rahmen, 5000u);
  EXPECT_GT(gezaehlt, 4000u);
  EXPECT_GT(gezeichnet, 150u);
}

}  // namespace
}  // namespace velmor::documents
