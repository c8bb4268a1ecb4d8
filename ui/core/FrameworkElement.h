#pragma once

// Die Basis jedes Elements, das das System baut: das Grössenmodell aller Layouts (Breite und Höhe
// mit Minimum und Maximum, Rand, Ausrichtung, der Inhalt aus MeasureOverride und ArrangeOverride),
// Namen und Namenssuche, die Schreibrichtung mit Spiegelung und Bitten, etwas sichtbar zu machen.
//
// Grenzen. Eine feste Breite legt beide Grenzen fest (zwischen Minimum und Maximum geklemmt), eine
// automatische (NaN) gibt den Bereich [Minimum, Maximum]; das Minimum gewinnt gegen das Maximum.
// Der gewünschte Platz übersteigt nie den verfügbaren; der angeordnete darf es.

#include <string>
#include <string_view>
#include <vector>

#include "ui/core/UIElement.h"

namespace velmor::ui {

enum class RightToLeft : std::uint8_t { No = 0, Yes = 1, Inherit = 2 };

class FrameworkElement;

struct RequestBringIntoViewEventArgs : RoutedEventArgs {
  RequestBringIntoViewEventArgs(const ::velmor::ui::RoutedEvent<>* ereignis, Ref<FrameworkElement> element,
                                const graphics::Rect& rechteck)
      : RoutedEventArgs(ereignis), TargetObject(std::move(element)), TargetRect(rechteck) {}
  Ref<FrameworkElement> TargetObject;
  graphics::Rect TargetRect;  // in den Koordinaten des Elements
};

class FrameworkElement : public UIElement {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<Ref<VelmorObject>>* DataContextProperty;
  static inline const VelmorProperty<double>* WidthProperty;
  static inline const VelmorProperty<double>* HeightProperty;
  static inline const VelmorProperty<double>* MinWidthProperty;
  static inline const VelmorProperty<double>* MinHeightProperty;
  static inline const VelmorProperty<double>* MaxWidthProperty;
  static inline const VelmorProperty<double>* MaxHeightProperty;
  static inline const VelmorProperty<Thickness>* MarginProperty;
  static inline const VelmorProperty<ui::HorizontalAlignment>* HorizontalAlignmentProperty;
  static inline const VelmorProperty<ui::VerticalAlignment>* VerticalAlignmentProperty;
  static inline const VelmorProperty<std::string>* NameProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* TagProperty;
  static inline const VelmorProperty<ui::FlowDirection>* FlowDirectionProperty;
  static inline const RoutedEvent<RequestBringIntoViewEventArgs>* RequestBringIntoViewEvent;

  // Registriert eine Längeneigenschaft: negativ nie, NaN und unendlich nur, wo erlaubt; jede
  // Änderung misst neu.
  static const VelmorProperty<double>* Laenge(std::string_view name, double standard, bool nanErlaubt,
                                              bool unendlichErlaubt);
  // Untere und obere Grenze einer Länge aus Wert, Minimum und Maximum.
  static std::pair<double, double> Grenzen(double wert, double minimum, double maximum) noexcept;
  // Der Versatz in einem Platz für eine Ausrichtung (Left/Top 0, Center 1, Right/Bottom 2, Stretch 3).
  static double Versatz(std::uint8_t ausrichtung, double platz, double groesse) noexcept;
  static bool IstName(std::string_view name);

  double Width() const { return GetValue(WidthProperty); }
  void SetWidth(double w) { SetValue(WidthProperty, w); }
  double Height() const { return GetValue(HeightProperty); }
  void SetHeight(double w) { SetValue(HeightProperty, w); }
  Thickness Margin() const { return GetValue(MarginProperty); }
  void SetMargin(const Thickness& w) { SetValue(MarginProperty, w); }
  ui::HorizontalAlignment HorizontalAlignment() const { return GetValue(HorizontalAlignmentProperty); }
  void SetHorizontalAlignment(ui::HorizontalAlignment w) { SetValue(HorizontalAlignmentProperty, w); }
  ui::VerticalAlignment VerticalAlignment() const { return GetValue(VerticalAlignmentProperty); }
  void SetVerticalAlignment(ui::VerticalAlignment w) { SetValue(VerticalAlignmentProperty, w); }
  std::string Name() const { return GetValue(NameProperty); }
  void SetName(const std::string& w) { SetValue(NameProperty, w); }
  ui::FlowDirection FlowDirection() const { return GetValue(FlowDirectionProperty); }
  // MatchParent löscht den eigenen Wert; das Element erbt dann wieder.
  void SetFlowDirection(ui::FlowDirection w);
  ui::RightToLeft RightToLeft() const;
  void SetRightToLeft(ui::RightToLeft w);
  graphics::Size UngekappterBedarf() const noexcept { return ungekappt_; }

  Ref<FrameworkElement> FindName(std::string_view name);
  void BringIntoView();
  void BringIntoView(double x, double y, double breite, double hoehe);

  bool DarstellungRechtsNachLinks() const override;

 protected:
  virtual graphics::Size MeasureOverride(double breite, double hoehe);
  virtual graphics::Size ArrangeOverride(double breite, double hoehe);
  // true für ein Element, das die Schreibrichtung selbst behandelt, statt gespiegelt gezeichnet zu
  // werden; seine Kinder spiegelt dann das Layout.
  virtual bool BleibtUngespiegelt() const { return false; }
  virtual void SchreibrichtungGeaendert() {}
  virtual void OnRessourcenGeaendert();
  // Ein eigener Namensbereich (Benutzersteuerelement, Fenster): FindName findet ihn über seinen
  // Namen, sucht aber nicht in ihm.
  virtual bool IstNamensbereich() const { return false; }
  // Was FindName ausser den visuellen Kindern durchsucht (das Kind eines Popups, der Inhalt eines
  // Inhaltssteuerelements); zuletzt angehängt heisst zuerst durchsucht.
  virtual void WeitereNamensKinder(std::vector<Ref<VelmorObject>>& stapel) { (void)stapel; }

  graphics::Size MeasureCore(double breite, double hoehe) override;
  void ArrangeCore(double x, double y, double breite, double hoehe) override;

 private:
  static void Einrichten();
  void RichtungGeaendert();

  graphics::Size ungekappt_;
};

}  // namespace velmor::ui
