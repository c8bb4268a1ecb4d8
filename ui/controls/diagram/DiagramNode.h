#pragma once

// Ein Knoten eines Diagramms: ein Inhaltssteuerelement an (X, Y) in Welteinheiten, so gross, wie
// sein Inhalt es beim letzten Messen wollte (WorldRect). Gehört höchstens einer Diagrammfläche; nur
// sie schreibt IsSelected (über den Schlüssel) und erfährt von Lage- und Grössenänderungen, die ihre
// Kantenwege veralten lassen. Die Vorlage ohne Stil ist ein Rahmen um den Inhalt, dessen Farben bei
// fehlenden Pinseln aus dem Thema kommen.

#include <functional>

#include "graphics/Rect.h"
#include "ui/core/ContentControl.h"

namespace velmor::ui {

class DiagramSurface;

class DiagramNode : public ContentControl {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<double>* XProperty;
  static inline const VelmorProperty<double>* YProperty;
  static inline const VelmorPropertyKey<bool>* IsSelectedPropertyKey;
  static inline const VelmorProperty<bool>* IsSelectedProperty;

  // Die Fabrik des Barrierefreiheitspeers (DiagramNodeAutomationPeer kommt mit der Barrierefreiheit).
  using Peerbauer = std::function<Ref<AutomationPeer>(DiagramNode&)>;
  static Peerbauer& PeerHaken();

  DiagramNode();

  double X() const { return GetValue(XProperty); }
  void SetX(double w) { SetValue(XProperty, w); }
  double Y() const { return GetValue(YProperty); }
  void SetY(double w) { SetValue(YProperty, w); }
  bool IsSelected() const { return GetValue(IsSelectedProperty); }

  // (X, Y, Breite und Höhe des letzten Messens); die einzige Geometrie für Wege, Treffer und Auswahl.
  graphics::Rect WorldRect() const;
  // Die Fläche, deren Knotensammlung den Knoten hält, oder keine.
  Ref<DiagramSurface> Besitzer() const { return besitzer_.lock(); }

 protected:
  graphics::Size MeasureCore(double breite, double hoehe) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  void SichtbarkeitGeaendert(ui::Visibility alt, ui::Visibility neu) override;
  ControlTemplateRef StandardVorlage() const override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  friend class DiagramNodeCollection;
  friend class DiagramSurface;
  static void Einrichten();
  static const VelmorProperty<double>* Lage(std::string_view name);

  Schwach<DiagramSurface> besitzer_;
  graphics::Size gemessen_{};
  bool schonGemessen_ = false;
};

}  // namespace velmor::ui
