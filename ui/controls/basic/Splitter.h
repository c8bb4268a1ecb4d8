#pragma once

// Der Teiler im Dockpanel: ein Griff unter den Kindern eines DockPanel, an dieselbe Seite gedockt
// wie das Kind, das er ändert. Ziehen oder eine Pfeiltaste setzt Width (links, rechts) oder Height
// (oben, unten) seines Nachbarn: des nächsten sichtbaren Kinds vor ihm mit demselben Dock. Die
// Grösse bleibt zwischen MinSize und dem, was dem Füllkind MinExtra lässt.
//
// Ziehen. Der Weg seit dem Druck kommt in Wurzelkoordinaten und geht durch die Umkehrung des
// linearen Teils der Transformation des Dockpanels (skaliert, gespiegelt). Ein abgebrochenes Ziehen
// stellt den lokalen Wert des Nachbarn vom Beginn wieder her, auch „keiner“: ein automatisch
// bemessener Nachbar bleibt automatisch.

#include <functional>
#include <optional>

#include "base/Ereignis.h"
#include "ui/controls/basic/Thumb.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui {

struct SplitterEventArgs {
  // Die neue Grösse des Nachbarn.
  double NeueGroesse = 0;
};

class Splitter : public Thumb {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<double>* SplitterWidthProperty;
  static inline const VelmorProperty<double>* MinSizeProperty;
  static inline const VelmorProperty<double>* MinExtraProperty;
  static inline const VelmorProperty<double>* KeyboardIncrementProperty;

  using Handler = std::function<void(Splitter&, const SplitterEventArgs&)>;
  using Peerbauer = std::function<Ref<AutomationPeer>(Splitter&)>;
  // Der Platz für den Peer der Barrierefreiheit; leer gilt der Peer der Elementbasis.
  static Peerbauer& PeerHaken();

  Splitter();
  ~Splitter() override;

  double SplitterWidth() const { return GetValue(SplitterWidthProperty); }
  void SetSplitterWidth(double w) { SetValue(SplitterWidthProperty, w); }
  double MinSize() const { return GetValue(MinSizeProperty); }
  void SetMinSize(double w) { SetValue(MinSizeProperty, w); }
  double MinExtra() const { return GetValue(MinExtraProperty); }
  void SetMinExtra(double w) { SetValue(MinExtraProperty, w); }
  double KeyboardIncrement() const { return GetValue(KeyboardIncrementProperty); }
  void SetKeyboardIncrement(double w) { SetValue(KeyboardIncrementProperty, w); }

  bool IsVertical() const;
  // Die Grösse des Nachbarn, ohne einen -1.
  double SplitPosition() const;
  // Wie eine Taste: begrenzt, mit beiden Ereignissen; ohne Nachbarn nichts.
  void SetSplitPosition(double wert);

  // Vor dem Setzen der Grösse (nicht abbrechbar) und danach; Handler von jedem Thread, gerufen auf
  // dem UI-Thread.
  base::Abonnierbar<Splitter&, const SplitterEventArgs&>& SplitterMoving() noexcept { return moving_; }
  base::Abonnierbar<Splitter&, const SplitterEventArgs&>& SplitterMoved() noexcept { return moved_; }

  Ref<FrameworkElement> Nachbar() const;
  double Groesse(const FrameworkElement& nachbar) const;
  std::pair<double, double> Grenzen(const FrameworkElement& nachbar) const;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  static void ZiehenBeginnt(VelmorObject& sender, ZiehArgs& e);
  static void Gezogen(VelmorObject& sender, ZiehArgs& e);
  static void ZiehenEnde(VelmorObject& sender, ZiehArgs& e);
  static void Taste(VelmorObject& sender, KeyEventArgs& e);
  static void ZeigeZeiger(VelmorObject& sender, PointerEventArgs& e);

  void Setze(FrameworkElement& nachbar, bool melden, double groesse);
  void Schreibe(FrameworkElement& nachbar, double groesse);
  void Melde(base::Ereignis<Splitter&, const SplitterEventArgs&>& ereignis, double groesse);
  // Der Weg seit dem Druck in Koordinaten des Dockpanels; nullopt bei einer nicht umkehrbaren Matrix.
  std::optional<double> Neu(const ZiehArgs& e) const;

  // Ein Geschwister: nur schwach gehalten, wie alles, was zur Seite zeigt.
  Schwach<FrameworkElement> ziehNachbar_;
  base::Ereignis<Splitter&, const SplitterEventArgs&> moving_;
  base::Ereignis<Splitter&, const SplitterEventArgs&> moved_;
  double startGroesse_ = 0;
  // Der lokale Wert von Width oder Height des Nachbarn beim Beginn; leer, wenn er keinen hatte.
  std::optional<double> startLokal_;
};

}  // namespace velmor::ui
