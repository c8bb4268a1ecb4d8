#pragma once

// Formulare nach Art klassischer Formulardesigner. Das Ankerpanel dockt Kinder von hinten nach vorn
// an seine Ränder (das letzte Kind sitzt aussen) und hält die übrigen an ihrer entworfenen Lage
// (Canvas::Left und Canvas::Top, NaN als 0); wächst das Panel über seine Entwurfsgrösse, verschiebt
// oder streckt es sie nach den Rändern, an denen sie verankert sind. Die Entwurfsgrösse ist die
// Grösse der ersten Anordnung, solange DesignWidth und DesignHeight sie nicht vorgeben. Padding
// zählt nur, wenn es angedockte Kinder gibt.
//
// Das Flusspanel legt Kinder in einer von vier Richtungen hintereinander und bricht in eine neue
// Zeile (oder Spalte) um, wenn das nächste Kind nicht mehr passt oder ein Kind FlowBreak trägt.

#include <utility>

#include "ui/core/Thickness.h"
#include "ui/layout/Belegung.h"
#include "ui/layout/Formulartypen.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

class AnchorPanel : public Panel {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<AnchorStyles>* AnchorProperty;
  static inline const VelmorProperty<DockStyle>* DockProperty;
  static inline const VelmorProperty<double>* DesignWidthProperty;
  static inline const VelmorProperty<double>* DesignHeightProperty;
  static inline const VelmorProperty<Thickness>* PaddingProperty;

  static AnchorStyles GetAnchor(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(AnchorProperty);
  }
  static void SetAnchor(UIElement* element, AnchorStyles w) {
    Pruefelement(element, KlassenTyp()).SetValue(AnchorProperty, w, Vorrang::Lokal);
  }
  static DockStyle GetDock(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(DockProperty);
  }
  static void SetDock(UIElement* element, DockStyle w) {
    Pruefelement(element, KlassenTyp()).SetValue(DockProperty, w, Vorrang::Lokal);
  }

  double DesignWidth() const { return GetValue(DesignWidthProperty); }
  void SetDesignWidth(double w) { SetValue(DesignWidthProperty, w); }
  double DesignHeight() const { return GetValue(DesignHeightProperty); }
  void SetDesignHeight(double w) { SetValue(DesignHeightProperty, w); }
  Thickness Padding() const { return GetValue(PaddingProperty); }
  void SetPadding(const Thickness& w) { SetValue(PaddingProperty, w); }

  // Rückruf von Anchor und Dock: ein Anker- oder Tabellenpanel als Elter misst neu.
  static void AnkerGeaendert(VelmorObject& element);
  // Lage und Länge auf einer Achse nach dem Wachstum des Panels: an beiden Rändern verankert wächst
  // die Länge, nur am fernen rückt die Lage ganz, an keinem um die Hälfte, nur am nahen nichts.
  static std::pair<double, double> Verankere(bool nah, bool fern, double lage, double laenge,
                                             double wachstum);
  // Dock und Anchor eines Kinds, die Standardwerte ohne Suche im Speicher des Kinds, wenn seine
  // Belegung sie nicht als gesetzt führt (Anker- und Tabellenpanel lesen sie je Anordnung).
  static DockStyle DockVon(const UIElement& kind);
  static AnchorStyles AnkerVon(const UIElement& kind);

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  static inline Belegung belegung_;

  double entwurfBreite_ = NAN;  // von der ersten Anordnung, danach fest
  double entwurfHoehe_ = NAN;
};

class FlowLayoutPanel : public Panel {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<FlowLayoutDirection>* DirectionProperty;
  static inline const VelmorProperty<bool>* WrapContentsProperty;
  static inline const VelmorProperty<bool>* FlowBreakProperty;

  static bool GetFlowBreak(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(FlowBreakProperty);
  }
  static void SetFlowBreak(UIElement* element, bool w) {
    Pruefelement(element, KlassenTyp()).SetValue(FlowBreakProperty, w, Vorrang::Lokal);
  }

  FlowLayoutDirection Direction() const { return GetValue(DirectionProperty); }
  void SetDirection(FlowLayoutDirection w) { SetValue(DirectionProperty, w); }
  bool WrapContents() const { return GetValue(WrapContentsProperty); }
  void SetWrapContents(bool w) { SetValue(WrapContentsProperty, w); }
  bool Waagrecht() const {
    const FlowLayoutDirection d = Direction();
    return d == FlowLayoutDirection::LeftToRight || d == FlowLayoutDirection::RightToLeft;
  }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
};

}  // namespace velmor::ui
