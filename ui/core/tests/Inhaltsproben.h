#pragma once

// Für Tests und Benchmarks der Inhaltssteuerelemente: Stellvertreter für das, was die Bibliotheken
// über dem Kern eintragen. Ein Textelement, das je Zeichen 8 × 16 wünscht, ein Rechteck zeichnet und
// seine OnRender-Aufrufe zählt; ein Pfeil (ein Rahmen mit Form), eine waagrechte Reihe und ein
// Andockpanel als Vorlagen von Expander und Gruppenrahmen, gebaut wie die eingebauten.

#include <algorithm>
#include <cstdint>
#include <string>

#include "graphics/Brush.h"
#include "ui/core/Expander.h"
#include "ui/core/GroupBox.h"

namespace velmor::ui::test {

class Textprobe : public FrameworkElement {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::string>* TextProperty;
  static inline std::int64_t RendersGesamt = 0;
  std::int32_t Renders = 0;

  std::string Text() const { return GetValue(TextProperty); }

  static void Einrichten() {
    TextProperty = VelmorProperty<>::Register<Textprobe, std::string>(
        "Text", PropertyMetadata<std::string>{.Changed = [](VelmorObject& o, const auto&, const auto&) {
          auto& t = static_cast<Textprobe&>(o);
          t.Markiere(true);
          t.InvalidateVisual();
        }});
  }

 protected:
  graphics::Size MeasureOverride(double, double) override {
    return {8.0 * static_cast<double>(Text().size()), 16};
  }
  void OnRender(graphics::DrawingContext& k) override {
    ++Renders;
    ++RendersGesamt;
    static const auto pinsel = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 20, 20, 20});
    k.DrawRectangle(pinsel, nullptr, graphics::Rect{0, 0, Lage().Width, Lage().Height});
  }
};
inline const Typ& Textprobe::KlassenTyp() {
  static const Typ typ("Textprobe", &FrameworkElement::KlassenTyp(), &Textprobe::Einrichten);
  return typ;
}

// Der Pfeil: 12 × 12, seine Form gebunden an Expander::Zeichen.
class Pfeilprobe : public Border {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<GlyphenForm>* FormProperty;
  GlyphenForm Form() const { return GetValue(FormProperty); }
  static void Einrichten() { FormProperty = VelmorProperty<>::Register<Pfeilprobe, GlyphenForm>("Form"); }
};
inline const Typ& Pfeilprobe::KlassenTyp() {
  static const Typ typ("Pfeilprobe", &Border::KlassenTyp(), &Pfeilprobe::Einrichten);
  return typ;
}

// Kinder nebeneinander mit 8 Abstand.
class Reihenprobe : public FrameworkElement {
  VELMOR_TYP()
 protected:
  graphics::Size MeasureOverride(double, double h) override {
    graphics::Size s;
    Standgriff griff(*this);
    for (std::int32_t i = 0; i < griff.Anzahl(); ++i) {
      auto& k = static_cast<UIElement&>(*griff.Kind(i));
      k.Measure(INFINITY, h);
      s.Width += k.Bedarf().Width + (i > 0 ? 8 : 0);
      s.Height = std::max(s.Height, k.Bedarf().Height);
    }
    return s;
  }
  graphics::Size ArrangeOverride(double b, double h) override {
    double x = 0;
    Standgriff griff(*this);
    for (std::int32_t i = 0; i < griff.Anzahl(); ++i) {
      auto& k = static_cast<UIElement&>(*griff.Kind(i));
      k.Arrange(x, 0, k.Bedarf().Width, h);
      x += k.Bedarf().Width + 8;
    }
    return {b, h};
  }
};
inline const Typ& Reihenprobe::KlassenTyp() {
  static const Typ typ("Reihenprobe", &FrameworkElement::KlassenTyp());
  return typ;
}

// Ein Andockpanel: jedes Kind ausser dem letzten an seiner Seite, das letzte füllt den Rest.
class Andockprobe : public FrameworkElement {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<Andockseite>* SeiteProperty;
  static void Einrichten() {
    SeiteProperty = VelmorProperty<>::RegisterAttached<Andockprobe, Andockseite>(
        "Seite", PropertyMetadata<Andockseite>{.DefaultValue = Andockseite::Left,
                                               .Changed = [](VelmorObject& o, const auto&, const auto&) {
                                                 if (auto e = static_cast<Visual&>(o).VisualParent())
                                                   static_cast<UIElement&>(*e).InvalidateMeasure();
                                               }});
  }
  void FuegeHinzu(const Ref<UIElement>& kind) {
    AddVisualChild(kind);
    InvalidateMeasure();
  }

 protected:
  graphics::Size MeasureOverride(double b, double h) override { return Lege(b, h, false); }
  graphics::Size ArrangeOverride(double b, double h) override {
    Lege(b, h, true);
    return {b, h};
  }

 private:
  graphics::Size Lege(double b, double h, bool ordnen) {
    double l = 0, o = 0, r = b, u = h;
    graphics::Size bedarf;
    Standgriff griff(*this);
    for (std::int32_t i = 0; i < griff.Anzahl(); ++i) {
      auto& k = static_cast<UIElement&>(*griff.Kind(i));
      const double rb = std::max(0.0, r - l), rh = std::max(0.0, u - o);
      if (!ordnen)
        k.Measure(rb, rh);
      const auto w = k.Bedarf();
      bedarf.Width = std::max(bedarf.Width, w.Width);
      bedarf.Height += w.Height;
      if (i + 1 == griff.Anzahl()) {
        if (ordnen)
          k.Arrange(l, o, rb, rh);
        break;
      }
      switch (k.GetValue(SeiteProperty)) {
        case Andockseite::Left:
          if (ordnen)
            k.Arrange(l, o, w.Width, rh);
          l += w.Width;
          break;
        case Andockseite::Top:
          if (ordnen)
            k.Arrange(l, o, rb, w.Height);
          o += w.Height;
          break;
        case Andockseite::Right:
          if (ordnen)
            k.Arrange(r - w.Width, o, w.Width, rh);
          r -= w.Width;
          break;
        case Andockseite::Bottom:
          if (ordnen)
            k.Arrange(l, u - w.Height, rb, w.Height);
          u -= w.Height;
          break;
      }
    }
    return bedarf;
  }
};
inline const Typ& Andockprobe::KlassenTyp() {
  static const Typ typ("Andockprobe", &FrameworkElement::KlassenTyp(), &Andockprobe::Einrichten);
  return typ;
}

// Trägt die Stellvertreter ein, wie es die Bibliotheken über dem Kern beim Start tun.
inline void TrageInhaltsprobenEin() {
  // Angehängte Eigenschaften tragen Kinder, bevor es je ein solches Panel gab.
  Andockprobe::KlassenTyp().StelleInitialisiert();
  ContentPresenter::TextHaken() = {
      .Neu = [] { return Neu<Textprobe>(); },
      .SetzeText = [](UIElement& e, const std::string& text) { e.SetValue(Textprobe::TextProperty, text); }};
  // Wie die eingebaute Vorlage: Pfeil und Kopf in einer Reihe in der Kopfzeile, die Kopfzeile nach
  // der Richtung angedockt, der Inhalt im Rest.
  Expander::VorlagenHaken() = [](Expander&, VorlagenKontext& k) -> Ref<FrameworkElement> {
    auto pfeil = Neu<Pfeilprobe>();
    pfeil->SetWidth(12);
    pfeil->SetHeight(12);
    Expander::BindeZeichen(k, pfeil, Pfeilprobe::FormProperty);
    auto reihe = Neu<Reihenprobe>();
    reihe->AddVisualChild(k.Teil("Pfeil", pfeil));
    reihe->AddVisualChild(HeaderedContentControl::Kopfdarsteller(&k));
    auto kopfzeile = Expander::Kopfzeile(k, reihe);
    Expander::BindeKopfseite(k, kopfzeile, Andockprobe::SeiteProperty);
    auto wurzel = Neu<Andockprobe>();
    wurzel->FuegeHinzu(kopfzeile);
    wurzel->FuegeHinzu(Expander::Inhaltsteil(k));
    return wurzel;
  };
  GroupBox::VorlagenHaken() = [](GroupBox&, VorlagenKontext& k) -> Ref<FrameworkElement> {
    auto kopf = GroupBox::Kopfteil(k);
    kopf->SetValue(Andockprobe::SeiteProperty, Andockseite::Top);
    auto wurzel = Neu<Andockprobe>();
    wurzel->FuegeHinzu(kopf);
    wurzel->FuegeHinzu(k.Teil("Rahmen", GroupBox::Rahmenteil(k)));
    return wurzel;
  };
}

}  // namespace velmor::ui::test
