#pragma once

// Farbräume und Verläufe der Seitenszenen. Jede Zahl, die einen Verlauf verlässt, ist endlich:
// die Fabriken prüfen die Geometrie, und die Stopps werden so geordnet und aufgefüllt, dass sie
// genau bei 0 beginnen, genau bei 1 enden und jede Komponente in 0..1 liegt. So muss kein
// Schreiber je "NaN" ausgeben.

#include "documents/Satz.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace velmor::documents {

// Die Farbräume sind eine geschlossene Familie; zwei sind gleich, wenn Art und Mitglieder gleich sind.
class Farbraum {
 public:
  virtual ~Farbraum() = default;
  // Die Anzahl der Farbkomponenten; ein unbekannter Gerätefarbraum ist ein UngueltigeOperationFehler.
  virtual int Komponenten() const = 0;
  virtual bool IstPalette() const { return false; }
  virtual bool Gleich(const Farbraum& anderer) const = 0;
  virtual std::string Druckform() const = 0;
  // Der Name der Art, wie Funde ihn nennen.
  virtual std::string_view Artname() const = 0;

  static const std::shared_ptr<const Farbraum>& DeviceGray();
  static const std::shared_ptr<const Farbraum>& DeviceRGB();
  static const std::shared_ptr<const Farbraum>& DeviceCMYK();
};

inline bool operator==(const Farbraum& a, const Farbraum& b) {
  return a.Gleich(b);
}

class GeraeteFarbraum final : public Farbraum {
 public:
  explicit GeraeteFarbraum(std::string name) : Name(std::move(name)) {}
  int Komponenten() const override;
  bool Gleich(const Farbraum& anderer) const override;
  std::string Druckform() const override;
  std::string_view Artname() const override { return "GeraeteFarbraum"; }

  const std::string Name;
};

// Ein Farbstopp hält eine eigene Kopie seiner Komponenten und seine Deckkraft (0..1; NaN wird 0).
class ColorStop {
 public:
  static constexpr std::string_view kSatzname = "ColorStop";
  ColorStop(double position, std::span<const double> components, double opacity = 1);

  double Position() const noexcept { return position_; }
  std::span<const double> Components() const noexcept { return components_; }
  double Opacity() const noexcept { return opacity_; }

 private:
  double position_;
  std::vector<double> components_;
  double opacity_;
};

using Stoppliste = std::shared_ptr<const std::vector<ColorStop>>;

class AchsenVerlauf;
class KreisVerlauf;

// Die Verläufe sind eine geschlossene Familie: AchsenVerlauf und KreisVerlauf.
class Verlauf {
 public:
  virtual ~Verlauf() = default;
  virtual bool Gleich(const Verlauf& anderer) const = 0;
  virtual std::string Druckform() const = 0;
  virtual std::string_view Artname() const = 0;

  static std::shared_ptr<const AchsenVerlauf> Achse(std::shared_ptr<const Farbraum> colorSpace,
                                                    std::span<const std::shared_ptr<const ColorStop>> stops,
                                                    bool erweiterungAnfang, bool erweiterungEnde, double x0,
                                                    double y0, double x1, double y1);
  static std::shared_ptr<const KreisVerlauf> Kreis(std::shared_ptr<const Farbraum> colorSpace,
                                                   std::span<const std::shared_ptr<const ColorStop>> stops,
                                                   bool erweiterungAnfang, bool erweiterungEnde, double x0,
                                                   double y0, double r0, double x1, double y1, double r1);
  // Ordnet, klemmt und füllt die Stopps auf (mindestens zwei, von genau 0 bis genau 1).
  static std::vector<ColorStop> NormalisiereStopps(const std::shared_ptr<const Farbraum>& colorSpace,
                                                   std::span<const std::shared_ptr<const ColorStop>> stops);
  // 0..1; NaN und Unendlich werden 0.
  static double Klemme(double wert) noexcept;
  static std::vector<double> Saeubere(std::span<const double> values);
  static void RequireFinite(const char* parameter, double wert);
};

inline bool operator==(const Verlauf& a, const Verlauf& b) {
  return a.Gleich(b);
}

class AchsenVerlauf final : public Verlauf {
 public:
  VELMOR_SATZART(AchsenVerlauf, Verlauf)
  std::string_view Artname() const override { return kSatzname; }
  AchsenVerlauf(std::shared_ptr<const class Farbraum> farbraum, Stoppliste stopps, double x0, double y0,
                double x1, double y1, bool anfang, bool ende)
      : Farbraum(std::move(farbraum)),
        Stopps(std::move(stopps)),
        X0(x0),
        Y0(y0),
        X1(x1),
        Y1(y1),
        ErweiterungAnfang(anfang),
        ErweiterungEnde(ende) {}

  std::shared_ptr<const class Farbraum> Farbraum;
  Stoppliste Stopps;
  double X0, Y0, X1, Y1;
  bool ErweiterungAnfang, ErweiterungEnde;
};
BOOST_DESCRIBE_STRUCT(AchsenVerlauf, (),
                      (Farbraum, Stopps, X0, Y0, X1, Y1, ErweiterungAnfang, ErweiterungEnde))

class KreisVerlauf final : public Verlauf {
 public:
  VELMOR_SATZART(KreisVerlauf, Verlauf)
  std::string_view Artname() const override { return kSatzname; }
  KreisVerlauf(std::shared_ptr<const class Farbraum> farbraum, Stoppliste stopps, double x0, double y0,
               double r0, double x1, double y1, double r1, bool anfang, bool ende)
      : Farbraum(std::move(farbraum)),
        Stopps(std::move(stopps)),
        X0(x0),
        Y0(y0),
        R0(r0),
        X1(x1),
        Y1(y1),
        R1(r1),
        ErweiterungAnfang(anfang),
        ErweiterungEnde(ende) {}

  std::shared_ptr<const class Farbraum> Farbraum;
  Stoppliste Stopps;
  double X0, Y0, R0, X1, Y1, R1;
  bool ErweiterungAnfang, ErweiterungEnde;
};
BOOST_DESCRIBE_STRUCT(KreisVerlauf, (),
                      (Farbraum, Stopps, X0, Y0, R0, X1, Y1, R1, ErweiterungAnfang, ErweiterungEnde))

}  // namespace velmor::documents
