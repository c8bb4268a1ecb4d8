/*
 * Checks how gradients are built from colour stops: normalising the stops, rejecting bad
 * arguments, and comparing and printing the results. Stops are made with S and turned into one
 * line of text by Stopptext, so a whole list can be compared as a string. The error cases are
 * stored as callables and run in one loop that checks the message and the parameter name together.
 */
#include "documents/Verlauf.h"
#include "documents/Grafikwerte.h"

#include "base/Fehler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace velmor::documents {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Wrapped in a shared pointer because the gradient functions take lists of these, in which an
// element may also be null.
std::shared_ptr<const ColorStop> S(double p, std::vector<double> k) {
  return std::make_shared<const ColorStop>(p, k);
}

// Each stop becomes "position:components", with a comma after every component and a space after
// every stop; the expected strings carry these trailing characters too.
std::string Stopptext(const std::vector<ColorStop>& stopps) {
  std::string t;
  for (const auto& s : stopps) {
    t += graphics::Zahltext(s.Position()) + ":";
    for (double k : s.Components())
      t += graphics::Zahltext(k) + ",";
    t += " ";
  }
  return t;
}

TEST(Verlauf, NormalisiertStopps) {
  struct Fall {
    std::shared_ptr<const Farbraum> raum;
    std::vector<std::shared_ptr<const ColorStop>> stopps;
    std::string erwartet;
  };
  // Missing ends are filled with the nearest colour: stops at 0.2 and 0.8 gain copies at 0 and 1.
  // Positions are clamped and sorted, so 1.5 and -0.5 become 1 and 0 and swap places. Two stops at
  // 0.5 both survive in input order, which gives a hard edge. Components are clamped to 0 to 1,
  // but infinity and NaN both become 0.
  const Fall faelle[] = {
      {Farbraum::DeviceRGB(),
       {S(0.2, {1, 0, 0}), S(0.8, {0, 0, 1})},
       "0:1,0,0, 0.2:1,0,0, 0.8:0,0,1, 1:0,0,1, "},
      {Farbraum::DeviceGray(), {S(1.5, {1}), S(-0.5, {0})}, "0:0, 1:1, "},
      {Farbraum::DeviceGray(), {S(0.5, {0.1}), S(0.5, {0.9})}, "0:0.1, 0.5:0.1, 0.5:0.9, 1:0.9, "},
      {Farbraum::DeviceRGB(), {S(0, {kInf, kNaN, 1.2}), S(1, {-1, 0.5, 1})}, "0:0,0,1, 1:0,0.5,1, "},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Stopptext(Verlauf::NormalisiereStopps(f.raum, f.stopps)), f.erwartet);
}

TEST(Verlauf, Fehler) {
  struct Fall {
    std::function<void()> tat;
    std::string parameter;
    std::string meldung;  // leer: ArgumentNull
  };
  // Valid stops, so that a case using them fails through its other arguments alone.
  const std::vector<std::shared_ptr<const ColorStop>> zwei = {S(0, {0}), S(1, {1})};
  // The cases also fix the order of the checks. With radii -1 and -2 it is r0 that is reported,
  // and r1 is named once r0 is valid. With r0 NaN and r1 negative the message is the one about
  // finite geometry, so finiteness is tested before the sign. The empty braces in a stop list
  // stand for a null stop.
  const Fall faelle[] = {
      {[] { ColorStop(kNaN, std::vector<double>{1}); }, "position",
       "Die Position eines Farbstopps muss endlich sein (weder NaN noch unendlich)."},
      {[] { ColorStop(0, std::vector<double>{}); }, "components",
       "Ein Farbstopp braucht mindestens eine Komponente."},
      {[] {
         Verlauf::NormalisiereStopps(Farbraum::DeviceGray(), std::vector{S(0, {1, 2, 3}), S(1, {1})});
       },
       "stops", "Der Farbraum hat 1 Komponenten, ein Farbstopp hat aber 3."},
      {[] { Verlauf::NormalisiereStopps(Farbraum::DeviceGray(), std::vector{S(0, {1})}); }, "stops",
       "Ein Verlauf braucht mindestens zwei Farbstopps; angegeben sind 1."},
      {[&] { Verlauf::NormalisiereStopps(nullptr, zwei); }, "colorSpace", ""},
      {[] {
         Verlauf::NormalisiereStopps(Farbraum::DeviceGray(), std::vector{S(0, {1}), {}});
       },
       "stops", ""},
      {[&] { Verlauf::Kreis(Farbraum::DeviceGray(), zwei, true, true, 0, 0, -1, 0, 0, -2); }, "r0",
       "Ein Kreisradius darf nicht negativ sein."},
      {[&] { Verlauf::Kreis(Farbraum::DeviceGray(), zwei, true, true, 0, 0, 1, 0, 0, -2); }, "r1",
       "Ein Kreisradius darf nicht negativ sein."},
      {[&] { Verlauf::Kreis(Farbraum::DeviceGray(), zwei, true, true, 0, 0, kNaN, 0, 0, -2); }, "r0",
       "Die Geometrie eines Verlaufs muss endlich sein (weder NaN noch unendlich) — sonst stuende „NaN\" im "
       "Content-Stream."},
      {[&] { Verlauf::Achse(Farbraum::DeviceGray(), zwei, true, true, 0, 0, 0, -kInf); }, "y1",
       "Die Geometrie eines Verlaufs muss endlich sein (weder NaN noch unendlich) — sonst stuende „NaN\" im "
       "Content-Stream."},
  };
  for (const auto& f : faelle) {
    try {
      f.tat();
      // Reached when nothing was thrown.
      ADD_FAILURE() << f.parameter;
    } catch (const base::ArgumentNullFehler& e) {
      // A null error is right just for the cases without a message.
      EXPECT_TRUE(f.meldung.empty()) << e.what();
      EXPECT_EQ(e.Parameter(), f.parameter);
    } catch (const base::ArgumentFehler& e) {
      // A case that expects a null error fails here, since its empty meldung does not equal the
      // text.
      EXPECT_EQ(e.what(), f.meldung);
      EXPECT_EQ(e.Parameter(), f.parameter);
    }
  }
}

TEST(Verlauf, FarbraeumeUndDruckform) {
  EXPECT_EQ(Farbraum::DeviceGray()->Komponenten(), 1);
  EXPECT_EQ(Farbraum::DeviceCMYK()->Komponenten(), 4);
  EXPECT_EQ(Farbraum::DeviceRGB()->Druckform(),
            "GeraeteFarbraum { Komponenten = 3, IstPalette = False, Name = DeviceRGB }");
  // Compares by value: a separately built colour space with the same name is equal.
  EXPECT_EQ(*Farbraum::DeviceRGB(), GeraeteFarbraum("DeviceRGB"));
  // Names are case-sensitive, so the lower-case spelling has no component count.
  EXPECT_THROW(GeraeteFarbraum("devicergb").Komponenten(), base::UngueltigeOperationFehler);
  // Compares the pointers themselves: repeated calls return the same instance.
  EXPECT_EQ(Farbraum::DeviceRGB(), Farbraum::DeviceRGB());

  const std::vector<std::shared_ptr<const ColorStop>> zwei = {S(0, {0}), S(1, {1})};
  auto a = Verlauf::Achse(Farbraum::DeviceGray(), zwei, true, false, 1, 2, 3, 4.5);
  EXPECT_EQ(a->Druckform(),
            "AchsenVerlauf { Farbraum = GeraeteFarbraum { Komponenten = 1, IstPalette = False, Name = "
            "DeviceGray }, "
            "Stopps = ColorStop[], X0 = 1, Y0 = 2, X1 = 3, Y1 = 4.5, ErweiterungAnfang = True, "
            "ErweiterungEnde = False }");
  // Same arguments as for a, so the stop list built by each call is what sets the two apart.
  auto b = Verlauf::Achse(Farbraum::DeviceGray(), zwei, true, false, 1, 2, 3, 4.5);
  // Die Stoppliste vergleicht sich über ihre Identität.
  EXPECT_FALSE(*a == *b);
  EXPECT_TRUE(*a == *a);
  auto k = Verlauf::Kreis(Farbraum::DeviceGray(), zwei, true, false, 1, 2, 0, 3, 4.5, 1);
  // The cast compares both as the base type; an axial and a radial gradient are unequal there.
  EXPECT_FALSE(static_cast<const Verlauf&>(*a) == *k);

  // Corners left as empty braces are zero-initialised, so comparing d with itself meets no NaN.
  GitterDreieck d{{1, 2, 3, 4, 5}, {}, {}};
  EXPECT_EQ(Druckform(d.A), "GitterPunkt { X = 1, Y = 2, R = 3, G = 4, B = 5 }");
  EXPECT_EQ(d, d);
  EXPECT_EQ(Druckform(TextRenderMode::FillStrokeClip), "FillStrokeClip");
}

}  // namespace
}  // namespace velmor::documents
