// Die Mittel der Seiten: Bilder mit weicher Maske, Deckkraft- und Mischzustände, axiale und radiale
// Schattierungen mit ihren Farbfunktionen und Alphamasken, Dreiecksgitter, Masken und
// Transparenzgruppen. Jedes neue Mittel wird sofort geschrieben und unter seinem Namen in die
// gemeinsamen Ressourcen eingetragen.

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "documents/PdfSchreiber.h"
#include "documents/PdfVektor.h"

namespace velmor::documents {

namespace {

std::string Nummer(std::int64_t n) {
  return std::to_string(n);
}

std::int32_t Promille(double wert) {
  // NaN has to go first, because std::clamp would pass it through and the cast to an integer would
  // then be undefined.
  if (std::isnan(wert))
    wert = 0;
  wert = std::clamp(wert, 0.0, 1.0);
  return static_cast<std::int32_t>(std::nearbyint(wert * 1000));
}

// The enum value is used as the index, so the table must keep the order of graphics::BlendMode. A
// value past its end falls back to Normal.
const char* Modusname(graphics::BlendMode modus) {
  static constexpr const char* kNamen[] = {"Normal",    "Multiply",   "Screen",     "Overlay",
                                           "Darken",    "Lighten",    "ColorDodge", "ColorBurn",
                                           "HardLight", "SoftLight",  "Difference", "Exclusion",
                                           "Hue",       "Saturation", "Color",      "Luminosity"};
  const auto i = static_cast<std::size_t>(modus);
  return i < std::size(kNamen) ? kNamen[i] : "Normal";
}

// High byte first, the order in which a mesh stream packs its coordinates: 0x12345678 becomes 12
// 34 56 78.
void HaengeBe32An(std::vector<std::uint8_t>& ziel, std::uint32_t wert) {
  ziel.push_back(static_cast<std::uint8_t>(wert >> 24));
  ziel.push_back(static_cast<std::uint8_t>(wert >> 16));
  ziel.push_back(static_cast<std::uint8_t>(wert >> 8));
  ziel.push_back(static_cast<std::uint8_t>(wert));
}

}  // namespace

// Splits a picture into an RGB stream and, only if some pixel is not opaque, a grey stream that
// serves as its soft mask. The source pixels carry colour already multiplied by their alpha,
// whereas the PDF gets plain colour beside the mask. The cache goes by object identity, so a
// second use returns the same name and writes nothing.
std::string PdfSchreiber::Bild(const std::shared_ptr<const graphics::BitmapSource>& bild) {
  if (bild == nullptr)
    throw base::ArgumentNullFehler("bild");
  if (const auto it = bilder_.find(bild.get()); it != bilder_.end())
    return it->second.second;
  const std::int64_t breite = bild->PixelWidth(), hoehe = bild->PixelHeight();
  const auto& pixel = bild->Pixels();
  // The streams are sized by the pixel count but declared with /Width and /Height, so the two must
  // agree before anything is written.
  if (static_cast<std::int64_t>(pixel.size()) != breite * hoehe)
    throw base::ArgumentBereichFehler("Das Bild hat mehr oder weniger Pixel als seine Grösse verlangt.",
                                      "bild", std::to_string(pixel.size()));
  PruefeMittel();
  std::vector<std::uint8_t> rgb(pixel.size() * 3), alpha(pixel.size());
  bool durchsichtig = false;
  for (std::size_t i = 0; i < pixel.size(); ++i) {
    const std::uint32_t p = pixel[i];
    const std::uint32_t a = p >> 24;
    alpha[i] = static_cast<std::uint8_t>(a);
    if (a < 255)
      durchsichtig = true;
    // The colour stays at the zeros the vector was created with, and the division by a further
    // down never sees zero.
    if (a == 0)
      continue;
    if (a == 255) {
      rgb[3 * i] = static_cast<std::uint8_t>(p >> 16);
      rgb[3 * i + 1] = static_cast<std::uint8_t>(p >> 8);
      rgb[3 * i + 2] = static_cast<std::uint8_t>(p);
      continue;
    }
    // Undoes the multiplication by alpha; a / 2 rounds to nearest. With a = 128 and c = 64 this is
    // (16320 + 64) / 128 = 128. A channel larger than its alpha would exceed 255 and is capped.
    const auto ent = [a](std::uint32_t c) {
      return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
    };
    rgb[3 * i] = ent((p >> 16) & 0xFF);
    rgb[3 * i + 1] = ent((p >> 8) & 0xFF);
    rgb[3 * i + 2] = ent(p & 0xFF);
  }
  const std::string groesse = "/Width " + Nummer(breite) + " /Height " + Nummer(hoehe);
  std::string maske;
  if (durchsichtig) {
    // The mask is written before the picture, whose dictionary quotes its number.
    const std::int32_t s = Neu();
    Strom(s, "/Type /XObject /Subtype /Image " + groesse + " /ColorSpace /DeviceGray /BitsPerComponent 8",
          alpha);
    maske = " /SMask " + Nummer(s) + " 0 R";
  }
  const std::int32_t n = Neu();
  Strom(n,
        "/Type /XObject /Subtype /Image " + groesse + " /ColorSpace /DeviceRGB /BitsPerComponent 8" + maske,
        rgb);
  std::string name = "Im" + Nummer(n);
  xobjekte_.emplace_back(name, n);
  // The entry keeps the shared pointer beside the name: while it lives, no other picture can
  // appear at the same address and hit this key.
  bilder_.emplace(bild.get(), std::make_pair(bild, name));
  return name;
}

// Yields a graphics state with separate fill and stroke opacity. The rounded pair is the key,
// stroke first, and the dictionary is built from the same rounded values, so equal keys mean equal
// states.
std::string PdfSchreiber::Deckkraft(double fuellung, double strich) {
  const std::int32_t f = Promille(fuellung), s = Promille(strich);
  if (const auto it = deckkraefte_.find({s, f}); it != deckkraefte_.end())
    return it->second;
  PruefeMittel();
  const std::int32_t n = Neu();
  Objekt(n,
         "<< /Type /ExtGState /ca " + PdfVektor::Z(f / 1000.0) + " /CA " + PdfVektor::Z(s / 1000.0) + " >>");
  std::string name = "Gs" + Nummer(n);
  zustaende_.emplace_back(name, n);
  deckkraefte_.emplace(std::make_pair(s, f), name);
  return name;
}

// The name comes from the mode rather than from the object number, so the list of states itself
// serves as the cache.
std::string PdfSchreiber::Mischmodus(graphics::BlendMode modus) {
  std::string name = std::string("Bm") + Modusname(modus);
  if (Enthaelt(zustaende_, name))
    return name;
  PruefeMittel();
  const std::int32_t n = Neu();
  Objekt(n, std::string("<< /Type /ExtGState /BM /") + Modusname(modus) + " >>");
  zustaende_.emplace_back(name, n);
  return name;
}

// Brings the stops of a brush into the form Funktion relies on: sorted, at least two, the first at
// 0 and the last at 1. A single stop at 0.3 becomes 0, 0.3 and 1 in the same colour; no stops at
// all give a default colour at both ends. An offset that is not finite counts as 0.
std::vector<PdfSchreiber::Stopp> PdfSchreiber::Stopps(const graphics::GradientBrush& pinsel) {
  std::vector<Stopp> stopps;
  for (const auto& stopp : pinsel.Stops()) {
    double stelle = stopp.Offset;
    if (!std::isfinite(stelle) || stelle < 0)
      stelle = 0;
    else if (stelle > 1)
      stelle = 1;
    stopps.emplace_back(stelle, stopp.Color);
  }
  // The sort must be stable: two stops at the same offset form a hard edge, and their order
  // decides which colour lies on which side.
  std::stable_sort(stopps.begin(), stopps.end(),
                   [](const Stopp& a, const Stopp& b) { return a.first < b.first; });
  if (stopps.empty())
    stopps.emplace_back(0, graphics::Color{});
  if (stopps.front().first > 0)
    stopps.insert(stopps.begin(), Stopp{0, stopps.front().second});
  if (stopps.back().first < 1)
    stopps.emplace_back(1, stopps.back().second);
  return stopps;
}

// Builds the colour or alpha function of a shading as PDF text. Two stops need one linear
// function; more are stitched together from one linear piece per neighbouring pair, each running
// over its own 0 to 1.
std::string PdfSchreiber::Funktion(std::span<const Stopp> stopps, Anteil anteil) {
  const auto teil = [anteil](graphics::Color c) {
    if (anteil == Anteil::Alpha)
      return PdfVektor::Z(c.A / 255.0);
    return PdfVektor::Z(c.R / 255.0) + " " + PdfVektor::Z(c.G / 255.0) + " " + PdfVektor::Z(c.B / 255.0);
  };
  const auto linear = [&teil](graphics::Color c0, graphics::Color c1) {
    return "<< /FunctionType 2 /Domain [0 1] /C0 [" + teil(c0) + "] /C1 [" + teil(c1) + "] /N 1 >>";
  };
  if (stopps.size() == 2)
    return linear(stopps[0].second, stopps[1].second);
  std::string funktionen, grenzen, kodierungen;
  double grenze = 0;
  for (std::size_t i = 0; i + 1 < stopps.size(); ++i) {
    if (i > 0) {
      funktionen += ' ';
      kodierungen += ' ';
    }
    funktionen += linear(stopps[i].second, stopps[i + 1].second);
    kodierungen += "0 1";
    // Only inner stops are bounds, so n pieces get n - 1 of them; the ends are already given by
    // /Domain.
    if (i + 2 < stopps.size()) {
      // Moves a bound past its predecessor when stops coincide: stops at 0, 0.5, 0.5 and 1 give
      // the bounds 0.5 and 0.500001.
      grenze = std::max(stopps[i + 1].first, grenze + 0.000001);
      if (!grenzen.empty())
        grenzen += ' ';
      grenzen += PdfVektor::Z(std::min(grenze, 1.0));
    }
  }
  return "<< /FunctionType 3 /Domain [0 1] /Functions [" + funktionen + "] /Bounds [" + grenzen +
         "] /Encode [" + kodierungen + "] >>";
}

// Writes the colour shading of a brush and, if a stop is translucent, a graphics state whose soft
// mask carries the alpha. The result names the shading; alpha receives the name of that state, or
// nothing for an opaque brush. Both come from the cache on a repeated call.
std::string PdfSchreiber::Verlauf(const std::shared_ptr<const graphics::GradientBrush>& pinsel,
                                  std::optional<std::string>& alpha) {
  if (pinsel == nullptr)
    throw base::ArgumentNullFehler("pinsel");
  if (const auto it = verlaeufe_.find(pinsel.get()); it != verlaeufe_.end()) {
    alpha = it->second.Alpha;
    return it->second.Name;
  }
  PruefeMittel();
  const auto stopps = Stopps(*pinsel);
  std::string koordinaten;
  const auto* radial = dynamic_cast<const graphics::RadialGradientBrush*>(pinsel.get());
  if (const auto* linear = dynamic_cast<const graphics::LinearGradientBrush*>(pinsel.get())) {
    koordinaten = "/ShadingType 2 /Coords [" + PdfVektor::Z(linear->StartPoint().X) + " " +
                  PdfVektor::Z(linear->StartPoint().Y) + " " + PdfVektor::Z(linear->EndPoint().X) + " " +
                  PdfVektor::Z(linear->EndPoint().Y) + "]";
  } else if (radial != nullptr) {
    // A radial shading is described in the space of its unit circle, with the origin relative to
    // the centre: centre 100, origin 120 and radius 40 give 0.5. Whoever paints it needs the
    // matrix that stretches this circle to the ellipse.
    koordinaten = "/ShadingType 3 /Coords [" +
                  PdfVektor::Z((radial->GradientOrigin().X - radial->Center().X) / radial->RadiusX()) + " " +
                  PdfVektor::Z((radial->GradientOrigin().Y - radial->Center().Y) / radial->RadiusY()) + " " +
                  PdfVektor::Z(radial->OriginRadius()) + " 0 0 1]";
  } else {
    koordinaten = "/ShadingType 3 /Coords [0 0 0 0 0 1]";
  }
  const std::string ausdehnung = std::string("/Extend [") + (pinsel->ExtendStart() ? "true" : "false") + " " +
                                 (pinsel->ExtendEnd() ? "true" : "false") + "]";
  const std::int32_t e = Neu();
  Objekt(e, "<< " + koordinaten + " /ColorSpace /DeviceRGB /Function " + Funktion(stopps, Anteil::Farbe) +
                " " + ausdehnung + " >>");
  std::string name = "Sh" + Nummer(e);
  schattierungen_.emplace_back(name, e);
  std::optional<std::string> alphaName;
  // A shading has no alpha of its own. A second one therefore runs over the same geometry in grey,
  // where the grey value is the alpha, and a luminosity mask reads it back from the group painted
  // with it.
  if (std::any_of(stopps.begin(), stopps.end(), [](const Stopp& s) { return s.second.A < 255; })) {
    const std::int32_t v = Neu();
    Objekt(v, "<< " + koordinaten + " /ColorSpace /DeviceGray /Function " + Funktion(stopps, Anteil::Alpha) +
                  " " + ausdehnung + " >>");
    std::string inhalt;
    // The mask paints by itself, so it has to bring the matrix from unit circle to ellipse along.
    // Linear coordinates are already absolute and need none.
    if (radial != nullptr) {
      PdfVektor::Z(inhalt, radial->RadiusX());
      inhalt += " 0 0 ";
      PdfVektor::Z(inhalt, radial->RadiusY());
      inhalt += ' ';
      PdfVektor::Z(inhalt, radial->Center().X);
      inhalt += ' ';
      PdfVektor::Z(inhalt, radial->Center().Y);
      inhalt += " cm ";
    }
    inhalt += "/S sh";
    const std::int32_t m = Neu();
    Strom(m,
          "/Type /XObject /Subtype /Form /BBox " + std::string(kGrosserRahmen) +
              " /Group << /S /Transparency /CS /DeviceGray >> /Resources << /Shading << /S " + Nummer(v) +
              " 0 R >> >>",
          std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(inhalt.data()), inhalt.size()));
    const std::int32_t x = Neu();
    Objekt(x, "<< /Type /ExtGState /SMask << /S /Luminosity /G " + Nummer(m) + " 0 R >> >>");
    alphaName = "Gs" + Nummer(x);
    zustaende_.emplace_back(*alphaName, x);
  }
  verlaeufe_.emplace(pinsel.get(), VerlaufEintrag{pinsel, name, alphaName});
  alpha = std::move(alphaName);
  return name;
}

// Writes a triangle mesh as a free-form shading. Coordinates are stored as 32-bit fractions of the
// bounding box, which /Decode maps back to real positions; a coordinate that is not finite counts
// as 0.
std::string PdfSchreiber::Gitter(const std::shared_ptr<const graphics::MeshGradientBrush>& pinsel) {
  if (pinsel == nullptr)
    throw base::ArgumentNullFehler("pinsel");
  if (const auto it = gitter_.find(pinsel.get()); it != gitter_.end())
    return it->second.second;
  PruefeMittel();
  const auto endlich = [](double v) { return std::isfinite(v) ? v : 0.0; };
  const auto& dreiecke = pinsel->Triangles();
  double minX = 0, maxX = 1, minY = 0, maxY = 1;
  if (!dreiecke.empty()) {
    minX = minY = INFINITY;
    maxX = maxY = -INFINITY;
    for (const auto& d : dreiecke)
      for (const auto& p : {d.A, d.B, d.C}) {
        minX = std::min(minX, endlich(p.X)), maxX = std::max(maxX, endlich(p.X));
        minY = std::min(minY, endlich(p.Y)), maxY = std::max(maxY, endlich(p.Y));
      }
  }
  // An empty extent would make stelle divide by zero, so it is widened to 1.
  if (!(minX < maxX))
    maxX = minX + 1;
  if (!(minY < maxY))
    maxY = minY + 1;
  // With lo = 10 and hi = 30 the value 20 gives t = 0.5 and is stored as 2147483648.
  const auto stelle = [&endlich](double v, double lo, double hi) {
    const double t = std::clamp((endlich(v) - lo) / (hi - lo), 0.0, 1.0);
    return static_cast<std::uint32_t>(std::nearbyint(t * 4294967295.0));
  };
  std::vector<std::uint8_t> daten;
  daten.reserve(dreiecke.size() * 36);
  for (const auto& d : dreiecke) {
    const std::pair<graphics::Point, graphics::Color> ecken[] = {
        {d.A, d.ColorA}, {d.B, d.ColorB}, {d.C, d.ColorC}};
    for (const auto& [p, c] : ecken) {
      // Flag 0 begins a new triangle, so no corner is shared with the previous one. With two
      // coordinates and three colour bytes a corner takes 12 bytes, a triangle the 36 reserved
      // above.
      daten.push_back(0);
      HaengeBe32An(daten, stelle(p.X, minX, maxX));
      HaengeBe32An(daten, stelle(p.Y, minY, maxY));
      daten.push_back(c.R);
      daten.push_back(c.G);
      daten.push_back(c.B);
    }
  }
  const std::int32_t n = Neu();
  Strom(n,
        "/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 32 /BitsPerComponent 8 /BitsPerFlag 8 "
        "/Decode [" +
            PdfVektor::Z(minX) + " " + PdfVektor::Z(maxX) + " " + PdfVektor::Z(minY) + " " +
            PdfVektor::Z(maxY) + " 0 1 0 1 0 1]",
        daten);
  std::string name = "Sh" + Nummer(n);
  schattierungen_.emplace_back(name, n);
  gitter_.emplace(pinsel.get(), std::make_pair(pinsel, name));
  return name;
}

// Only takes a number and a name; the content waits in aufgeschoben_, since it may hold glyph
// placeholders that SchreibeAufgeschobenes resolves. Other objects may refer to the number at
// once.
std::string PdfSchreiber::Gruppe(std::string inhalt) {
  PruefeMittel();
  if (ressourcen_ == 0)
    ressourcen_ = Neu();
  const std::int32_t a = Neu();
  aufgeschoben_.push_back(Aufgeschoben{std::move(inhalt), 0, 0, a, true});
  std::string name = "Fm" + Nummer(a);
  xobjekte_.emplace_back(name, a);
  return name;
}

// Wraps content in a group and makes it a soft mask, read by brightness or by coverage.
std::string PdfSchreiber::Maske(std::string inhalt, bool luminanz) {
  const std::string gruppe = Gruppe(std::move(inhalt));
  const std::int32_t b = Neu();
  // Cutting off the two letters "Fm" leaves the object number, so this depends on how Gruppe forms
  // its names.
  Objekt(b, std::string("<< /Type /ExtGState /SMask << /S /") + (luminanz ? "Luminosity" : "Alpha") + " /G " +
                gruppe.substr(2) + " 0 R >> >>");
  std::string name = "Gs" + Nummer(b);
  zustaende_.emplace_back(name, b);
  return name;
}

}  // namespace velmor::documents
