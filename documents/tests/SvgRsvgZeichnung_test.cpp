// Zeichnet echte Symbole (Adwaita, Papirus, Breeze) und die SVG-1.1-Dateien von librsvg2-tests in
// natürlicher Pixelgrösse durch Zeichnung, Abspieler, Seitenmaler und Rasterisierer und vergleicht
// jedes Pixel mit rsvg-convert. Jede Datei zeichnet oder scheitert mit einer Meldung "SVG: …".
// Jede Datei der Stichprobe hat ihre gemessene Abweichung als Grenze (tests/data/rsvg-zeichnung.txt),
// auch die mit Dingen, die diese Ausgabe bewusst anders zeigt (Filter, Masken, Marker, Muster, Text,
// Bilder, Gruppendeckkraft, verschachtelte Sichtfenster …); über alle gezählt müssen einfache Formen
// bis auf Kanten stimmen, Verläufe etwas lockerer.
// Aus jedem Satz wird jede n-te Datei genommen, damit der Test in Sekunden bleibt.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "base/tests/Orte.h"
#include "documents/SeitenZeichner.h"
#include "documents/SvgViewport.h"
#include "documents/SvgXmlLoader.h"
#include "documents/SvgZeichnung.h"
#include "documents/tests/Testbaum.h"
#include "graphics/Bilddatei.h"
#include "graphics/BitmapSource.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/Rasterisierer.h"

namespace velmor::documents {
namespace {

constexpr const char* kRsvg = "/usr/bin/rsvg-convert";

std::optional<std::string> Rsvg(const std::filesystem::path& datei) {
  base::ProzessStart start;
  start.Programm = kRsvg;
  start.Argumente = {datei.string()};
  start.Eingabe = base::Umleitung::Verwerfen;
  start.Fehlerausgabe = base::Umleitung::Verwerfen;
  auto p = base::Prozess::Starte(start);
  std::string png = p->Ausgabe()->LiesAlles();
  if (p->Warte().Code != 0 || png.empty())
    return std::nullopt;
  return png;
}

// Unsere Pixel in natürlicher Grösse; nichts, wenn die Datei mit "SVG: …" scheitert.
std::optional<graphics::PixelFlaeche> Unsere(const std::string& bytes, std::int32_t w, std::int32_t h,
                                             std::string& fehler) {
  const auto wurzel = SvgXmlLoader::Load(bytes);
  const auto box = SvgViewport::ParseViewBox(wurzel->Attribute("viewBox").value_or(""));
  const auto natur = SvgViewport::NaturalSize(*wurzel, box);
  auto svg = std::make_shared<AnzeigeSvg>(0, AnzeigeStil{});
  svg->Bytes =
      Bytebereich::Ganz(std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end()));
  svg->Breite = natur.Breite, svg->Hoehe = natur.Hoehe;
  Anzeigeliste seite;
  seite.Breite = natur.Breite, seite.Hoehe = natur.Hoehe;
  // Erst prüfen, ob die Zeichnung selbst scheitert: der Maler zeigte sonst still den Rahmen.
  try {
    SvgAnzeige::Inhalt(svg.get());
  } catch (const base::FormatFehler& f) {
    fehler = f.what();
    return std::nullopt;
  }
  seite.Elemente.push_back(svg);
  const auto gemalt = SeitenZeichner::Zeichne(&seite);
  graphics::PixelFlaeche flaeche(w, h);
  graphics::Rasterisierer r;
  r.Zeichne(gemalt.Zeichnung.get(), &flaeche, flaeche.Gesamt(), 4.0 / 3);
  return flaeche;
}

enum class Klasse { Einfach, Verlauf, Abweichend };

// grund nennt, woran eine bewusst abweichende Datei erkannt wurde.
Klasse KlasseVon(const std::string& text, std::string& grund) {
  static constexpr std::string_view kAbweichend[] = {"filter",
                                                     "mask",
                                                     "marker",
                                                     "pattern",
                                                     "<text",
                                                     "<image",
                                                     "<switch",
                                                     "<symbol",
                                                     "em\"",
                                                     "ex\"",
                                                     "rgba",
                                                     "hsl",
                                                     "@",
                                                     "textPath",
                                                     "foreignObject",
                                                     "display",
                                                     "visibility",
                                                     "stroke-miterlimit",
                                                     "preserveAspectRatio",
                                                     "overflow",
                                                     "<a ",
                                                     "xml:space",
                                                     "spreadMethod"};
  for (std::string_view wort : kAbweichend)
    if (text.find(wort) != std::string::npos) {
      grund = wort;
      return Klasse::Abweichend;
    }
  // Verschachtelte Sichtfenster wendet diese Ausgabe nicht an.
  const auto erstes = text.find("<svg");
  if (erstes != std::string::npos && text.find("<svg", erstes + 1) != std::string::npos) {
    grund = "<svg in <svg";
    return Klasse::Abweichend;
  }
  // Deckkraft an Gruppen wirkt hier je Kind: wie Verläufe lockerer vergleichen.
  return text.find("Gradient") != std::string::npos || text.find("opacity") != std::string::npos
             ? Klasse::Verlauf
             : Klasse::Einfach;
}

// Anteil der Pixel, deren grösste Kanalabweichung über 48 liegt (Kanten glätten beide anders).
double Abweichung(const graphics::PixelFlaeche& unsere, const graphics::BitmapSource& ihre) {
  std::size_t anders = 0;
  const auto& a = unsere.Pixel();
  const auto& b = ihre.Pixels();
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    int d = 0;
    for (int k = 0; k < 32; k += 8)
      d = std::max(d, std::abs(int((a[i] >> k) & 0xFF) - int((b[i] >> k) & 0xFF)));
    anders += d > 48;
  }
  return a.empty() ? 0 : double(anders) / double(a.size());
}

// Was jede Datei der Stichprobe ergeben soll (tests/data/rsvg-zeichnung.txt): die grösste erlaubte
// Abweichung (gemessen, mit etwas Luft) oder "scheitert" für eine Datei, die mit "SVG: …" scheitern
// muss. Schlüssel: der Satz und der Pfad in ihm.
struct Erwartung {
  bool scheitert = false;
  double grenze = 0;
};

std::map<std::string, Erwartung> Erwartungen() {
  std::map<std::string, Erwartung> tafel;
  std::ifstream ein(::velmor::base::test::Testdaten() / "rsvg-zeichnung.txt");
  std::string zeile;
  while (std::getline(ein, zeile)) {
    if (zeile.empty() || zeile[0] == '#')
      continue;
    const auto trenner = zeile.rfind(' ');
    const std::string wert = zeile.substr(trenner + 1);
    Erwartung e;
    if (wert == "scheitert")
      e.scheitert = true;
    else
      e.grenze = std::stod(wert);
    tafel[zeile.substr(0, trenner)] = e;
  }
  return tafel;
}

// Jede Datei der Stichprobe muss halten, was die Tafel für sie sagt, auch die Dateien, die diese
// Ausgabe bewusst anders zeigt: so fällt jede Verschlechterung auf. Eine Datei, die die Tafel nicht
// kennt (ein anderer Paketstand), muss die Grenze ihrer Klasse halten. Mit VELMOR_RSVG_MESSEN=1
// gibt der Test die Tafel in ihrer Form neu aus.
TEST(SvgRsvgZeichnung, SymboleWieRsvgConvert) {
  if (!std::filesystem::exists(kRsvg))
    GTEST_SKIP() << "librsvg2-bin fehlt.";
  struct Satz {
    const char* name;
    const char* ordner;
    std::size_t schritt;
  };
  const Satz saetze[] = {{"adwaita", testbaum::kAdwaita, 4},
                         {"papirus", testbaum::kPapirus, 400},
                         {"breeze", "/usr/share/icons/breeze", 120},
                         {"svg1.1", "/usr/libexec/installed-tests/RSVG/fixtures/reftests/svg1.1", 8}};
  const auto tafel = Erwartungen();
  const bool messen = std::getenv("VELMOR_RSVG_MESSEN") != nullptr;
  if (!messen) {
    ASSERT_GT(tafel.size(), 100u) << "tests/data/rsvg-zeichnung.txt fehlt oder ist leer";
  }
  std::size_t zahl[3] = {}, gut[3] = {}, gescheitert = 0, gesamt = 0, bekannt = 0;
  std::vector<std::string> schlecht, besser;
  std::map<std::string, std::vector<std::string>> bewusst;
  for (const auto& s : saetze) {
    const auto dateien = testbaum::SvgDateien({s.ordner});
    for (std::size_t i = 0; i < dateien.size(); i += s.schritt) {
      const auto& datei = dateien[i];
      const std::string schluessel =
          std::string(s.name) + "/" + std::filesystem::relative(datei, s.ordner).generic_string();
      const auto erwartet = tafel.find(schluessel);
      bekannt += erwartet != tafel.end();
      const std::string text = testbaum::LiesDatei(datei);
      ++gesamt;
      std::string fehler;
      std::optional<graphics::PixelFlaeche> unsere;
      std::shared_ptr<const graphics::BitmapSource> ihre;
      try {
        const auto png = Rsvg(datei);
        if (!png)
          continue;
        ihre = graphics::Bilddatei::Dekodiere(
            std::span(reinterpret_cast<const std::uint8_t*>(png->data()), png->size()));
        // Eine viel zu grosse natürliche Grösse gehört nicht in diesen Vergleich.
        if (std::int64_t(ihre->PixelWidth()) * ihre->PixelHeight() > 4'000'000)
          continue;
        unsere = Unsere(text, ihre->PixelWidth(), ihre->PixelHeight(), fehler);
      } catch (const base::FormatFehler& f) {
        fehler = f.what();
      }
      if (!unsere) {
        ++gescheitert;
        if (messen)
          std::cout << schluessel << " scheitert\n";
        EXPECT_TRUE(fehler.starts_with("SVG:")) << datei << ": " << fehler;
        EXPECT_TRUE(erwartet == tafel.end() || erwartet->second.scheitert)
            << schluessel << " scheitert neu: " << fehler;
        continue;
      }
      std::string grund;
      const Klasse k = KlasseVon(text, grund);
      const double a = Abweichung(*unsere, *ihre);
      if (messen)
        std::cout << schluessel << " " << std::ceil((a * 1.05 + 0.002) * 1e4) / 1e4 << "\n";
      const double klassengrenze = k == Klasse::Einfach ? 0.02 : k == Klasse::Verlauf ? 0.10 : 2;
      ++zahl[int(k)];
      if (a <= klassengrenze)
        ++gut[int(k)];
      if (erwartet != tafel.end()) {
        if (erwartet->second.scheitert)
          besser.push_back(schluessel + " zeichnet jetzt (" + std::to_string(a) + ")");
        else
          EXPECT_LE(a, erwartet->second.grenze) << schluessel;
      } else if (a > klassengrenze) {
        ADD_FAILURE() << schluessel << " (nicht in der Tafel): Abweichung " << a << " über " << klassengrenze;
      }
      if (a > klassengrenze)
        schlecht.push_back(datei.string() + " (" + std::to_string(a) + ")");
      // Die bewussten Abweichungen mit ihren Dateien, wo sie sichtbar sind.
      if (k == Klasse::Abweichend && a > 0.02)
        bewusst[grund].push_back(datei.filename().string() + " (" + std::to_string(a) + ")");
    }
  }
  std::cerr << "Dateien " << gesamt << " (" << bekannt << " in der Tafel), gescheitert mit SVG-Meldung "
            << gescheitert << "; einfach " << gut[0] << "/" << zahl[0] << ", Verläufe " << gut[1] << "/"
            << zahl[1] << ", bewusst abweichend " << zahl[2] << "\n";
  for (const auto& s : schlecht)
    std::cerr << "  abweichend: " << s << "\n";
  for (const auto& [grund, dateien] : bewusst) {
    std::cerr << "  bewusst anders wegen " << grund << ":";
    for (const auto& d : dateien)
      std::cerr << " " << d;
    std::cerr << "\n";
  }
  for (const auto& b : besser)
    std::cerr << "  besser als die Tafel: " << b << "\n";
  ASSERT_GT(gesamt, 0u);
  // Ein kleiner Rest darf an Dingen scheitern, die die Klassen nicht erkennen; mehr ist ein Fehler.
  EXPECT_GE(double(gut[0]), 0.95 * double(zahl[0]));
  EXPECT_GE(double(gut[1]), 0.85 * double(zahl[1]));
}

// Striche bei mehreren Breiten: die Anzeigeliste misst Striche in Benutzereinheiten, der Stift in
// Linienbreiten. Ohne Umrechnung wüchsen die Striche mit der Breite und wichen hier sichtbar ab.
TEST(SvgRsvgZeichnung, StricheBeiMehrerenBreiten) {
  if (!std::filesystem::exists(kRsvg))
    GTEST_SKIP() << "librsvg2-bin fehlt.";
  const base::TempOrdner ordner;
  for (const char* breite : {"1", "3", "8"}) {
    const std::string svg = std::string(
                                "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='40'>"
                                "<path d='M4 20H116' stroke='#000' stroke-width='") +
                            breite + "' stroke-dasharray='12 6' stroke-dashoffset='3'/></svg>";
    const auto datei = ordner.Pfad() / (std::string("strich") + breite + ".svg");
    std::ofstream(datei) << svg;
    const auto png = Rsvg(datei);
    ASSERT_TRUE(png);
    const auto ihre = graphics::Bilddatei::Dekodiere(
        std::span(reinterpret_cast<const std::uint8_t*>(png->data()), png->size()));
    std::string fehler;
    const auto unsere = Unsere(svg, ihre->PixelWidth(), ihre->PixelHeight(), fehler);
    ASSERT_TRUE(unsere) << fehler;
    EXPECT_LE(Abweichung(*unsere, *ihre), 0.01) << "Breite " << breite;
  }
}

// Durchsichtige Halte: Schatten und Glanzlichter echter Symbole verlaufen ins Durchsichtige. Jeder
// Halt behält seine Deckkraft, linear und radial, auch mit aufgefüllten Enden.
TEST(SvgRsvgZeichnung, DurchsichtigeHalteWieRsvgConvert) {
  if (!std::filesystem::exists(kRsvg))
    GTEST_SKIP() << "librsvg2-bin fehlt.";
  const base::TempOrdner ordner;
  const char* faelle[] = {
      "<linearGradient id='v'><stop offset='0' stop-color='#c00'/>"
      "<stop offset='1' stop-color='#00c' stop-opacity='0'/></linearGradient>"
      "<rect width='120' height='40' fill='url(#v)'/>",
      "<radialGradient id='v'><stop offset='0.2' stop-color='#000' stop-opacity='0.6'/>"
      "<stop offset='0.9' stop-color='#000' stop-opacity='0'/></radialGradient>"
      "<rect x='10' width='100' height='40' fill='#fc0'/><ellipse cx='60' cy='20' rx='50' ry='18' "
      "fill='url(#v)'/>",
      "<linearGradient id='v' x2='0' y2='1'><stop offset='0' stop-color='#fff' stop-opacity='0.8'/>"
      "<stop offset='0.5' stop-color='#fff' style='stop-opacity:0.1'/></linearGradient>"
      "<rect width='120' height='40' fill='#36c'/><rect width='120' height='40' fill='url(#v)'/>",
  };
  int nummer = 0;
  for (const char* inhalt : faelle) {
    const std::string svg =
        std::string("<svg xmlns='http://www.w3.org/2000/svg' width='120' height='40'>") + inhalt + "</svg>";
    const auto datei = ordner.Pfad() / ("halte" + std::to_string(nummer++) + ".svg");
    std::ofstream(datei) << svg;
    const auto png = Rsvg(datei);
    ASSERT_TRUE(png);
    const auto ihre = graphics::Bilddatei::Dekodiere(
        std::span(reinterpret_cast<const std::uint8_t*>(png->data()), png->size()));
    std::string fehler;
    const auto unsere = Unsere(svg, ihre->PixelWidth(), ihre->PixelHeight(), fehler);
    ASSERT_TRUE(unsere) << fehler;
    EXPECT_LE(Abweichung(*unsere, *ihre), 0.01) << inhalt;
  }
}

}  // namespace
}  // namespace velmor::documents
