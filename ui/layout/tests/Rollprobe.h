#pragma once

// Für Tests und Benchmarks des Bildlaufbereichs: ein Feld mit festem Wunsch, das um Sichtbarkeit
// bitten kann, und eine Liste, die selbst rollt: beliebig viele Zeilen, platziert über
// Zeilenhoehen, mit einem festen Vorrat an Zeilenelementen für die sichtbaren Zeilen (wie ein
// virtualisierendes Panel). Die Liste misst jede Zeile, die sie zeigt, nach `Hoehe` nach.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/Fehler.h"
#include "ui/core/FrameworkElement.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/Zeilenhoehen.h"

namespace velmor::ui::test {

class Feld : public FrameworkElement {
  VELMOR_TYP()
 public:
  graphics::Size Wunsch;
  std::int32_t Messungen = 0;

 protected:
  graphics::Size MeasureOverride(double, double) override {
    ++Messungen;
    return Wunsch;
  }
};
inline const Typ& Feld::KlassenTyp() {
  static const Typ typ("Feld", &FrameworkElement::KlassenTyp());
  return typ;
}

inline Ref<Feld> NeuesFeld(double breite, double hoehe) {
  auto f = Neu<Feld>();
  f->Wunsch = graphics::Size{breite, hoehe};
  return f;
}

class Zeilenliste : public FrameworkElement, public IScrollInhalt {
  VELMOR_TYP()
 public:
  static constexpr std::size_t kVorrat = 64;

  Zeilenhoehen Hoehen;
  // Die gemessene Höhe einer Zeile; ohne Rückruf die Grundhöhe.
  std::function<double(std::int32_t)> Hoehe;
  std::int32_t Erste = -1;   // erste sichtbare Zeile der letzten Anordnung
  std::int32_t Gezeigt = 0;  // Zeilen der letzten Anordnung
  std::int32_t Anordnungen = 0;
  std::int32_t Messungen = 0;
  std::int32_t Versatzschreiben = 0;
  bool Scheitere = false;  // SetOffset wirft

  graphics::Size ExtentSize() const override { return {breite_, Hoehen.Oben(Hoehen.Anzahl())}; }
  graphics::Point Offset() const override { return versatz_; }
  void SetOffset(graphics::Point p) override {
    ++Versatzschreiben;
    if (Scheitere)
      throw base::UngueltigeOperationFehler("Versatz abgelehnt");
    const graphics::Size a = ExtentSize();
    p.X = std::clamp(std::isfinite(p.X) ? p.X : 0.0, 0.0, std::max(0.0, a.Width - sicht_.Width));
    p.Y = std::clamp(std::isfinite(p.Y) ? p.Y : 0.0, 0.0, std::max(0.0, a.Height - sicht_.Height));
    if (p.X == versatz_.X && p.Y == versatz_.Y)
      return;
    versatz_ = p;
    InvalidateArrange();
  }
  const std::vector<Ref<Feld>>& Zeilen() const noexcept { return zeilen_; }

 protected:
  graphics::Size MeasureOverride(double b, double h) override {
    ++Messungen;
    if (zeilen_.empty())
      for (std::size_t i = 0; i < kVorrat; ++i) {
        zeilen_.push_back(NeuesFeld(0, 0));
        AddVisualChild(zeilen_.back());
      }
    for (const auto& z : zeilen_)
      z->Measure(b, h);
    return {std::isfinite(b) ? b : 0, std::isfinite(h) ? h : 0};
  }
  graphics::Size ArrangeOverride(double b, double h) override {
    ++Anordnungen;
    breite_ = b;
    sicht_ = graphics::Size{b, h};
    Erste = Hoehen.IndexBei(versatz_.Y);
    Gezeigt = 0;
    for (std::int32_t i = std::max(Erste, 0);
         i < Hoehen.Anzahl() && static_cast<std::size_t>(Gezeigt) < kVorrat; ++i) {
      if (Hoehe)
        Hoehen.Setze(i, Hoehe(i));
      const double oben = Hoehen.Oben(i) - versatz_.Y;
      if (oben >= h)
        break;
      zeilen_[static_cast<std::size_t>(Gezeigt++)]->Arrange(-versatz_.X, oben, b, Hoehen.Hoehe(i));
    }
    return {b, h};
  }

 private:
  graphics::Point versatz_;
  graphics::Size sicht_;
  double breite_ = 0;
  std::vector<Ref<Feld>> zeilen_;
};
inline const Typ& Zeilenliste::KlassenTyp() {
  static const Typ typ("Zeilenliste", &FrameworkElement::KlassenTyp());
  return typ;
}

// Ein innerer Bereich der Höhe 100 über 1000 Einheiten Inhalt, darunter 500 Einheiten mehr: der
// Inhalt eines äusseren Bereichs, der weiterrollt, wenn der innere an der Kante steht.
struct Verschachtelt {
  Ref<ScrollViewer> Innen = Neu<ScrollViewer>();
  Ref<StackPanel> Stapel = Neu<StackPanel>();
  Verschachtelt() {
    Innen->SetContent(NeuesFeld(200, 1000));
    Innen->SetHeight(100);
    Stapel->Children().Add(Innen);
    Stapel->Children().Add(NeuesFeld(200, 500));
  }
};

}  // namespace velmor::ui::test
