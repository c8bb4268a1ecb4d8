// Die Naht der Bildlaufleisten mit einer Probeleiste: ohne Füllung keine Leisten, einmal gefüllt,
// das Nachführen aus Ausdehnung, Sichtfeld und Versatz und das Abonnement des Werts.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ui/core/FrameworkElement.h"
#include "ui/layout/Bildlaufleisten.h"

namespace velmor::ui::test {
namespace {

// Bar used by the seam below. Its three property pointers stay null until Einrichten has
// registered them. Richtung and Schritt are plain fields that only record what the Neu callback
// received.
class Probeleiste : public FrameworkElement {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<double>* MaxProperty;
  static inline const VelmorProperty<double>* SichtProperty;
  static inline const VelmorProperty<double>* WertProperty;
  Orientation Richtung = Orientation::Vertical;
  double Schritt = 0;
  static void Einrichten() {
    MaxProperty = VelmorProperty<>::Register<Probeleiste, double>("Max");
    SichtProperty = VelmorProperty<>::Register<Probeleiste, double>("Sicht");
    WertProperty = VelmorProperty<>::Register<Probeleiste, double>("Wert");
  }
};
// The function-local static is built once, on the first call, and its initialiser calls the base
// class's KlassenTyp first, so the parent type exists before this one names it.
const Typ& Probeleiste::KlassenTyp() {
  static const Typ t("Probeleiste", &FrameworkElement::KlassenTyp(), &Probeleiste::Einrichten);
  return t;
}

Bildlaufleisten::Naht Probenaht() {
  return {.Neu =
              [](Orientation o, double schritt) {
                auto l = Neu<Probeleiste>();
                l->Richtung = o;
                l->Schritt = schritt;
                return Ref<UIElement>(l);
              },
          .Schreibe =
              [](UIElement& l, double maximum, double sicht, double wert) {
                // The value is written last, so a listener on WertProperty already sees the new
                // maximum and viewport.
                l.SetValue(Probeleiste::MaxProperty, maximum);
                l.SetValue(Probeleiste::SichtProperty, sicht);
                l.SetValue(Probeleiste::WertProperty, wert);
              },
          .AbonniereWert =
              [](UIElement& l, std::function<void(double)> b) {
                // The lambda holds the bar by reference and reads the value itself, because the
                // notification carries none. The subscription must therefore not fire after the
                // bar is gone.
                return l.Abonniere(Probeleiste::WertProperty,
                                   [&l, b = std::move(b)] { b(l.GetValue(Probeleiste::WertProperty)); });
              }};
}

TEST(Bildlaufleisten, EinmalGefuelltUndNachgefuehrt) {
  std::unique_ptr<IVerwerfbar> abo;
  // The filling is shared static state, so this line holds only while nothing earlier in the same
  // program has called Fuelle.
  EXPECT_FALSE(Bildlaufleisten::Gefuellt());
  EXPECT_EQ(Bildlaufleisten::NeueLeiste(
                Orientation::Vertical, [](double) {}, abo),
            nullptr);
  // A rejected empty seam does not count as the one permitted filling; otherwise the next call
  // would throw.
  EXPECT_THROW(Bildlaufleisten::Fuelle({}), base::ArgumentNullFehler);
  Bildlaufleisten::Fuelle(Probenaht());
  EXPECT_THROW(Bildlaufleisten::Fuelle(Probenaht()), base::UngueltigeOperationFehler);

  std::vector<double> gehoert;
  auto l = Bildlaufleisten::NeueLeiste(
      Orientation::Horizontal, [&](double w) { gehoert.push_back(w); }, abo);
  ASSERT_NE(l, nullptr);
  ASSERT_NE(abo, nullptr);
  auto& p = static_cast<Probeleiste&>(*l);
  EXPECT_EQ(p.Richtung, Orientation::Horizontal);
  EXPECT_EQ(p.Schritt, 16);

  struct Fall {
    double ausdehnung, sicht, versatz;
    double max, sichtfeld, wert;
    bool an;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // 1000 − 100 gives a maximum of 900. Content of 80 in a viewport of 100 gives 0, not −20, and
  // disables the bar. An infinite extent and a NaN offset both end at 0.
  for (const Fall& f : std::vector<Fall>{{1000, 100, 450, 900, 100, 450, true},
                                         {80, 100, 0, 0, 100, 0, false},
                                         {inf, 100, std::nan(""), 0, 100, 0, false}}) {
    Bildlaufleisten::Fuehre(*l, f.ausdehnung, f.sicht, f.versatz);
    EXPECT_EQ(l->GetValue(Probeleiste::MaxProperty), f.max);
    EXPECT_EQ(l->GetValue(Probeleiste::SichtProperty), f.sichtfeld);
    EXPECT_EQ(l->GetValue(Probeleiste::WertProperty), f.wert);
    EXPECT_EQ(l->IsEnabled(), f.an);
  }
  // Three updates, but two notifications: the last one writes 0 over 0, which is no change.
  EXPECT_EQ(gehoert, (std::vector<double>{450, 0}));
  abo->Dispose();
  l->SetValue(Probeleiste::WertProperty, 7.0);
  EXPECT_EQ(gehoert.size(), 2u);
}

}  // namespace
}  // namespace velmor::ui::test
