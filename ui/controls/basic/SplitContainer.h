#pragma once

// Zwei Bereiche mit einem beweglichen Teiler dazwischen: Panel1 und Panel2 nebeneinander
// (Orientation Vertical) oder übereinander (Horizontal), getrennt durch einen GridSplitter der
// Breite SplitterWidth. SplitterDistance ist die Grösse des ersten Bereichs. Gebaut aus einem Grid
// mit drei Definitionen entlang der Achse; jede Änderung einer Eigenschaft baut sie beim nächsten
// Messen oder Anordnen neu, und nach einem Anordnen ohne Neubau folgt SplitterDistance dem, was das
// Grid ausgelegt hat. Eigene Schreibzugriffe auf SplitterDistance planen keinen Neubau.
//
// Ereignisse. SplitterMoving vor jeder Bewegung des Teilers mit einem wiederverwendeten,
// abbrechbaren Argument; SplitterMoved danach. Fehler der Handler gehen an die Fehlersenke der
// Anwendung und halten nichts auf.

#include <cstdint>
#include <string_view>

#include "base/Ereignis.h"
#include "ui/controls/basic/GridSplitter.h"
#include "ui/core/CancelEventArgs.h"

namespace velmor::ui {

class ContentPresenter;

enum class FixedPanel : std::uint8_t { None = 0, Panel1 = 1, Panel2 = 2 };

constexpr std::string_view ArtName(FixedPanel) noexcept {
  return "FixedPanel";
}
constexpr std::string_view MitgliedsName(FixedPanel w) noexcept {
  constexpr std::string_view namen[] = {"None", "Panel1", "Panel2"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<FixedPanel>;
extern template class Wertspeicher<FixedPanel>;

struct SplitterCancelEventArgs : CancelEventArgs {
  // Die vorgeschlagene Grösse des ersten Bereichs.
  double Abstand = 0;
};

class SplitContainer : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<Ref<VelmorObject>>* Panel1Property;
  static inline const VelmorProperty<Ref<VelmorObject>>* Panel2Property;
  static inline const VelmorProperty<ui::Orientation>* OrientationProperty;
  static inline const VelmorProperty<double>* SplitterDistanceProperty;
  static inline const VelmorProperty<double>* SplitterWidthProperty;
  static inline const VelmorProperty<double>* Panel1MinSizeProperty;
  static inline const VelmorProperty<double>* Panel2MinSizeProperty;
  static inline const VelmorProperty<ui::FixedPanel>* FixedPanelProperty;
  static inline const VelmorProperty<bool>* IsSplitterFixedProperty;
  static inline const VelmorProperty<bool>* Panel1CollapsedProperty;
  static inline const VelmorProperty<bool>* Panel2CollapsedProperty;

  SplitContainer();
  ~SplitContainer() override;

  Ref<VelmorObject> Panel1() const { return GetValue(Panel1Property); }
  void SetPanel1(const Ref<VelmorObject>& w) { SetValue(Panel1Property, w); }
  Ref<VelmorObject> Panel2() const { return GetValue(Panel2Property); }
  void SetPanel2(const Ref<VelmorObject>& w) { SetValue(Panel2Property, w); }
  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation w) { SetValue(OrientationProperty, w); }
  double SplitterDistance() const { return GetValue(SplitterDistanceProperty); }
  void SetSplitterDistance(double w) { SetValue(SplitterDistanceProperty, w); }
  double SplitterWidth() const { return GetValue(SplitterWidthProperty); }
  void SetSplitterWidth(double w) { SetValue(SplitterWidthProperty, w); }
  double Panel1MinSize() const { return GetValue(Panel1MinSizeProperty); }
  void SetPanel1MinSize(double w) { SetValue(Panel1MinSizeProperty, w); }
  double Panel2MinSize() const { return GetValue(Panel2MinSizeProperty); }
  void SetPanel2MinSize(double w) { SetValue(Panel2MinSizeProperty, w); }
  ui::FixedPanel FixedPanel() const { return GetValue(FixedPanelProperty); }
  void SetFixedPanel(ui::FixedPanel w) { SetValue(FixedPanelProperty, w); }
  bool IsSplitterFixed() const { return GetValue(IsSplitterFixedProperty); }
  void SetIsSplitterFixed(bool w) { SetValue(IsSplitterFixedProperty, w); }
  bool Panel1Collapsed() const { return GetValue(Panel1CollapsedProperty); }
  void SetPanel1Collapsed(bool w) { SetValue(Panel1CollapsedProperty, w); }
  bool Panel2Collapsed() const { return GetValue(Panel2CollapsedProperty); }
  void SetPanel2Collapsed(bool w) { SetValue(Panel2CollapsedProperty, w); }

  // Handler von jedem Thread, gerufen auf dem UI-Thread.
  base::Abonnierbar<SplitContainer&, SplitterCancelEventArgs&>& SplitterMoving() noexcept { return moving_; }
  base::Abonnierbar<SplitContainer&, const EventArgs&>& SplitterMoved() noexcept { return moved_; }

  // Die Teile der angewandten Vorlage, oder keine.
  const Ref<Grid>& Raster() const noexcept { return raster_; }
  const Ref<GridSplitter>& Teiler() const noexcept { return teiler_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  static void Ungueltig(VelmorObject& o);
  bool WendeAn(double laenge);
  void SetzeGrenzen(bool senkrecht, double laenge);
  void PlatziereKind(UIElement& element, bool senkrecht, std::int32_t index);
  void SetzeDistanz(double distanz);
  void FuehreNach();
  bool VorBewegung(double groesse);
  void NachBewegung();
  DefinitionListe& Achse(bool senkrecht);

  bool anwendenNoetig_ = true;
  bool setztAbstand_ = false;
  Ref<Grid> raster_;
  Ref<FrameworkElement> bereich1_, bereich2_;
  Ref<GridSplitter> teiler_;
  SplitterCancelEventArgs bewegungsArgs_;
  base::Ereignis<SplitContainer&, SplitterCancelEventArgs&> moving_;
  base::Ereignis<SplitContainer&, const EventArgs&> moved_;
  double letzteLaenge_ = 0;
};

}  // namespace velmor::ui
