// Die Füllfiguren der Goldbilder gegen pixman. Beide bekommen dieselben abgeflachten Strecken (aus
// dem eigenen Abflacher), verglichen wird also nur die Deckung: der Test zerlegt die Figur selbst
// unter ihrer Füllregel in Trapeze (Streifen zwischen allen Eck- und Schnitthöhen, darin die Spannen
// mit Umlaufzahl ungleich 0 oder ungerade), pixman rastert sie in eine PIXMAN_a8-Maske und
// verschmilzt damit eine Vollfarbe über Weiss.
//
// Toleranz: pixman tastet eine a8-Maske in einem Raster von 17 × 15 Punkten je Pixel ab, der
// Rasterisierer rechnet die Fläche genau. Eine Kante auf einer Viertelpixelstelle zählt bei pixman
// darum bis zu einer halben Abtastzeile (8 von 255) anders, und das für jedes Pixel entlang der Kante.
// Der Test lässt pixman darum viermal so fein rastern und mittelt über 4 × 4 Pixel (68 × 60 Punkte je
// Pixel): dann bleibt je Kante höchstens eine halbe feine Zeile (etwa 2 von 255), mit dem Runden von
// Maske und Verschmelzen höchstens 3 je Kanal und im Mittel über die Randpixel unter 0,75. Ganz innen
// und ganz aussen sind beide genau. Eine falsche Flächenformel oder Füllregel liegt weit darüber.
//
// Ausgenommen sind Pixel, in denen sich Kanten zweier Teilfiguren treffen oder eine Figur sich selbst
// schneidet: dort liegen Flächen verschiedener Umlaufzahl im selben Pixel, und der Rasterisierer
// summiert ihre Anteile mit Vorzeichen, bevor er die Füllregel anwendet (so legt es seine
// Flächendeckung fest); pixman wendet sie je Abtastpunkt an. Diese Pixel werden gezählt, nicht geprüft.

#include <gtest/gtest.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/Zufallsfolge.h"
#include "graphics/Abflacher.h"
#include "graphics/DrawingContext.h"
#include "graphics/PathBuilder.h"
#include "graphics/Rasterisierer.h"
#include "graphics/tests/Fuellfiguren.h"

namespace velmor::graphics {
namespace {

constexpr int kSeite = testhilfe::kFigurenseite;
constexpr int kFein = 4;
constexpr int kMaxAbweichung = 3;
constexpr double kMaxMittelRand = 0.75;

struct Kante {
  double x0, y0, x1, y1;
  int figur;
};

std::vector<Kante> KantenVon(const Konturen& k) {
  std::vector<Kante> kanten;
  const float* xs = k.Xs();
  const float* ys = k.Ys();
  int figur = 0;
  for (const auto& f : k.Liste()) {
    for (std::int32_t i = 0; i < f.Anzahl; ++i) {
      const std::int32_t p = f.Start + i, q = f.Start + (i + 1) % f.Anzahl;
      kanten.push_back({xs[p], ys[p], xs[q], ys[q], figur});
    }
    ++figur;
  }
  return kanten;
}

bool Schneiden(const Kante& a, const Kante& b, double& sx, double& sy) {
  const double dax = a.x1 - a.x0, day = a.y1 - a.y0, dbx = b.x1 - b.x0, dby = b.y1 - b.y0;
  const double nenner = dax * dby - day * dbx;
  if (nenner == 0)
    return false;
  const double s = ((b.x0 - a.x0) * dby - (b.y0 - a.y0) * dbx) / nenner;
  const double t = ((b.x0 - a.x0) * day - (b.y0 - a.y0) * dax) / nenner;
  if (s < 0 || s > 1 || t < 0 || t > 1)
    return false;
  sx = a.x0 + s * dax, sy = a.y0 + s * day;
  return true;
}

pixman_fixed_t Fest(double v) {
  return pixman_fixed_t(std::lround(v * 65536));
}

pixman_line_fixed_t Linie(const Kante& k) {
  return {{Fest(k.x0), Fest(k.y0)}, {Fest(k.x1), Fest(k.y1)}};
}

// Streifen zwischen je zwei aufeinanderfolgenden Höhen aus Ecken und Schnittpunkten; darin kreuzt
// keine Kante eine andere, die Reihenfolge nach x gilt also für den ganzen Streifen.
std::vector<pixman_trapezoid_t> Trapeze(const std::vector<Kante>& kanten, FillRule regel) {
  std::vector<double> hoehen;
  for (const auto& k : kanten)
    hoehen.insert(hoehen.end(), {k.y0, k.y1});
  for (std::size_t i = 0; i < kanten.size(); ++i)
    for (std::size_t j = i + 1; j < kanten.size(); ++j) {
      double sx, sy;
      if (Schneiden(kanten[i], kanten[j], sx, sy))
        hoehen.push_back(sy);
    }
  std::sort(hoehen.begin(), hoehen.end());
  hoehen.erase(std::unique(hoehen.begin(), hoehen.end()), hoehen.end());
  std::vector<pixman_trapezoid_t> trapeze;
  for (std::size_t h = 0; h + 1 < hoehen.size(); ++h) {
    const double oben = hoehen[h], unten = hoehen[h + 1], mitte = (oben + unten) / 2;
    if (Fest(unten) <= Fest(oben))
      continue;
    std::vector<std::pair<double, std::size_t>> kreuzend;
    for (std::size_t i = 0; i < kanten.size(); ++i) {
      const Kante& k = kanten[i];
      if (std::min(k.y0, k.y1) <= oben && std::max(k.y0, k.y1) >= unten && k.y0 != k.y1)
        kreuzend.push_back({k.x0 + (mitte - k.y0) * (k.x1 - k.x0) / (k.y1 - k.y0), i});
    }
    std::sort(kreuzend.begin(), kreuzend.end());
    int umlauf = 0;
    std::size_t links = 0;
    for (std::size_t i = 0; i < kreuzend.size(); ++i) {
      const Kante& k = kanten[kreuzend[i].second];
      const bool vorher = regel == FillRule::Nonzero ? umlauf != 0 : umlauf % 2 != 0;
      umlauf += k.y1 > k.y0 ? 1 : -1;
      const bool nachher = regel == FillRule::Nonzero ? umlauf != 0 : umlauf % 2 != 0;
      if (!vorher && nachher)
        links = kreuzend[i].second;
      if (vorher && !nachher)
        trapeze.push_back({Fest(oben), Fest(unten), Linie(kanten[links]), Linie(k)});
    }
  }
  return trapeze;
}

template <typename T, void (*Frei)(T*)>
struct Zeiger {
  std::unique_ptr<T, decltype(Frei)> p;
  explicit Zeiger(T* roh) : p(roh, Frei) {}
  T* get() const { return p.get(); }
};
void BildFrei(pixman_image_t* b) {
  pixman_image_unref(b);
}
using Bild = Zeiger<pixman_image_t, BildFrei>;

constexpr Color kFarbe{255, 30, 60, 160};

std::vector<std::uint32_t> VonPixman(const std::vector<pixman_trapezoid_t>& trapeze) {
  constexpr int kFeinSeite = kSeite * kFein;
  Bild fein(pixman_image_create_bits(PIXMAN_a8, kFeinSeite, kFeinSeite, nullptr, 0));
  for (const auto& t : trapeze)
    pixman_rasterize_trapezoid(fein.get(), &t, 0, 0);
  // Im Mittel über kFein × kFein Pixel verkleinert, gerundet.
  Bild maske(pixman_image_create_bits(PIXMAN_a8, kSeite, kSeite, nullptr, 0));
  const auto* d = reinterpret_cast<const std::uint8_t*>(pixman_image_get_data(fein.get()));
  auto* m = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(maske.get()));
  const int feinSchritt = pixman_image_get_stride(fein.get()), schritt = pixman_image_get_stride(maske.get());
  for (int y = 0; y < kSeite; ++y)
    for (int x = 0; x < kSeite; ++x) {
      int summe = 0;
      for (int fy = 0; fy < kFein; ++fy)
        for (int fx = 0; fx < kFein; ++fx)
          summe += d[(y * kFein + fy) * feinSchritt + x * kFein + fx];
      m[y * schritt + x] = std::uint8_t((summe + kFein * kFein / 2) / (kFein * kFein));
    }
  std::vector<std::uint32_t> pixel(std::size_t(kSeite) * kSeite, 0xffffffffu);
  Bild ziel(pixman_image_create_bits(PIXMAN_a8r8g8b8, kSeite, kSeite, pixel.data(), kSeite * 4));
  const pixman_color_t farbe{std::uint16_t(kFarbe.R * 257), std::uint16_t(kFarbe.G * 257),
                             std::uint16_t(kFarbe.B * 257), std::uint16_t(kFarbe.A * 257)};
  Bild quelle(pixman_image_create_solid_fill(&farbe));
  pixman_image_composite32(PIXMAN_OP_OVER, quelle.get(), maske.get(), ziel.get(), 0, 0, 0, 0, 0, 0, kSeite,
                           kSeite);
  return pixel;
}

std::vector<std::uint32_t> Eigenes(const std::shared_ptr<PathGeometry>& g) {
  DrawingContext k;
  k.DrawGeometry(std::make_shared<SolidColorBrush>(kFarbe), nullptr, g);
  const auto liste = k.Close();
  PixelFlaeche f(kSeite, kSeite);
  std::fill(f.Pixel().begin(), f.Pixel().end(), 0xffffffffu);
  Rasterisierer r;
  r.Zeichne(liste.get(), &f, f.Gesamt(), 1);
  return f.Pixel();
}

// Die Pixel, die eine Strecke berührt (in feinen Schritten abgegangen, mit einem Rand von 0,01).
std::set<int> Beruehrt(const Kante& k) {
  std::set<int> pixel;
  const double laenge = std::hypot(k.x1 - k.x0, k.y1 - k.y0);
  const int schritte = int(std::ceil(laenge / 0.02)) + 1;
  for (int i = 0; i <= schritte; ++i) {
    const double t = double(i) / schritte, x = k.x0 + t * (k.x1 - k.x0), y = k.y0 + t * (k.y1 - k.y0);
    for (double dx : {-0.01, 0.01})
      for (double dy : {-0.01, 0.01}) {
        const int px = int(std::floor(x + dx)), py = int(std::floor(y + dy));
        if (px >= 0 && py >= 0 && px < kSeite && py < kSeite)
          pixel.insert(py * kSeite + px);
      }
  }
  return pixel;
}

// Pixel, in denen Flächen verschiedener Umlaufzahl aneinanderstossen: Kanten zweier Teilfiguren im
// selben Pixel, oder zwei Kanten derselben Figur, die sich schneiden (nicht nur in ihrer gemeinsamen Ecke).
std::set<int> Kreuzungspixel(const std::vector<Kante>& kanten) {
  std::vector<std::set<int>> beruehrt;
  for (const auto& k : kanten)
    beruehrt.push_back(Beruehrt(k));
  std::set<int> aus;
  for (std::size_t i = 0; i < kanten.size(); ++i)
    for (std::size_t j = i + 1; j < kanten.size(); ++j) {
      const Kante &a = kanten[i], &b = kanten[j];
      bool konflikt = a.figur != b.figur;
      double sx, sy;
      if (!konflikt && Schneiden(a, b, sx, sy)) {
        const bool gemeinsameEcke = (sx == a.x0 && sy == a.y0) || (sx == a.x1 && sy == a.y1);
        konflikt = !gemeinsameEcke;
      }
      if (!konflikt)
        continue;
      for (int p : beruehrt[i])
        if (beruehrt[j].count(p))
          aus.insert(p);
    }
  return aus;
}

void Vergleiche(const testhilfe::Fuellfigur& figur) {
  Konturen k;
  ASSERT_TRUE(Abflacher::Flache(*figur.geometrie, Matrix::Identity(), k)) << figur.name;
  const auto kanten = KantenVon(k);
  auto feinKanten = kanten;
  for (auto& e : feinKanten)
    e.x0 *= kFein, e.y0 *= kFein, e.x1 *= kFein, e.y1 *= kFein;
  const auto trapeze = Trapeze(feinKanten, figur.geometrie->FillRule());
  ASSERT_FALSE(trapeze.empty()) << figur.name;
  const auto soll = VonPixman(trapeze), ist = Eigenes(figur.geometrie);
  const auto kreuzung = Kreuzungspixel(kanten);
  const std::uint32_t voll = PixelFlaeche::Vormultipliziert(kFarbe);
  int groesste = 0, rand = 0, ueber = 0, erstes = -1, abweichendeKreuzungen = 0;
  double summe = 0;
  for (int p = 0; p < kSeite * kSeite; ++p) {
    const std::uint32_t a = soll[std::size_t(p)], b = ist[std::size_t(p)];
    int d = 0;
    for (int s : {0, 8, 16, 24})
      d = std::max(d, std::abs(int((a >> s) & 255) - int((b >> s) & 255)));
    if (kreuzung.count(p)) {
      abweichendeKreuzungen += d > kMaxAbweichung;
      continue;
    }
    if (!(a == b && (a == 0xffffffffu || a == voll))) {
      ++rand;
      summe += d;
    }
    groesste = std::max(groesste, d);
    if (d > kMaxAbweichung && ueber++ == 0)
      erstes = p;
  }
  const double mittel = summe / std::max(rand, 1);
  std::printf(
      "%s: %zu Trapeze, %d Randpixel, im Mittel %.2f, höchstens %d; %zu Kreuzungspixel, %d davon "
      "ausserhalb der Toleranz\n",
      figur.name.c_str(), trapeze.size(), rand, mittel, groesste, kreuzung.size(), abweichendeKreuzungen);
  EXPECT_EQ(ueber, 0) << figur.name << ": " << ueber << " Pixel über " << kMaxAbweichung
                      << ", das erste bei (" << erstes % kSeite << ", " << erstes / kSeite << "): pixman "
                      << std::hex << soll[std::size_t(std::max(erstes, 0))] << ", eigen "
                      << ist[std::size_t(std::max(erstes, 0))];
  EXPECT_LT(mittel, kMaxMittelRand) << figur.name;
  EXPECT_GT(rand, 40) << figur.name;
}

TEST(Pixmanvergleich, FuellfigurenWiePixman) {
  for (const auto& figur : testhilfe::Fuellfiguren())
    Vergleiche(figur);
}

// Zufällige Vielecke, die sich vielfach selbst schneiden, unter beiden Regeln: wo sie sich
// überschlagen, entstehen Flächen mit Umlaufzahl 2 und mehr (dort unterscheiden sich die Regeln).
// Die Kreuzungspixel sind hier viele, aber die Flächen dazwischen prüfen, ob jede Umlaufzahl die
// richtige Deckung bekommt.
TEST(Pixmanvergleich, ZufaelligeVieleckeWiePixman) {
  base::Zufallsfolge folge(20261221);
  const auto bruch = [&folge](double von, double bis) { return folge.Bruch(von, bis); };
  for (int i = 0; i < 12; ++i) {
    PathBuilder b;
    const int ecken = 5 + i % 5;
    b.MoveTo(bruch(3, 45), bruch(3, 45));
    for (int e = 1; e < ecken; ++e)
      b.LineTo(bruch(3, 45), bruch(3, 45));
    b.Close();
    for (FillRule regel : {FillRule::Nonzero, FillRule::EvenOdd})
      Vergleiche({"zufall_" + std::to_string(i) + (regel == FillRule::Nonzero ? "_nonzero" : "_evenodd"),
                  b.Build(regel)});
  }
}

}  // namespace
}  // namespace velmor::graphics
