#pragma once

// Der Container der Listen: ein Inhaltssteuerelement, dessen ganze Zeile den Zeiger nimmt (ein
// geteilter, ganz durchsichtiger Hintergrund auf der Stufe Theme), das Drücke und den Fokus an
// seine Liste meldet und seinen Auswahlzustand der Barrierefreiheit sagt.

#include <functional>

#include "ui/core/ContentControl.h"

namespace velmor::ui {

class ListBoxItem : public ContentControl {
  VELMOR_TYP()
 public:
  ListBoxItem();
  void NachDemBau();

  // Der Peer der Barrierefreiheit (SelectorItemAutomationPeer), eingetragen von ihrer Bibliothek;
  // ohne Eintrag der Peer des Elements.
  using Peerbauer = std::function<Ref<AutomationPeer>(ListBoxItem&)>;
  static Peerbauer& PeerHaken();

  // Der geteilte durchsichtige Pinsel (Alpha 0, Weiss), auch für andere Container, die über ihre
  // ganze Fläche Zeiger nehmen müssen.
  static const PinselRef& Durchsichtig();
  // Die Vorlage einer Zeile: ein Rahmen mit dem Presenter des Inhalts, der Hintergrund gebunden.
  static Ref<FrameworkElement> Zeile(Control* c, VorlagenKontext* k);

 protected:
  ControlTemplateRef StandardVorlage() const override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  static void Einrichten();
  static void Gedrueckt(VelmorObject& sender, PointerEventArgs& e);
  static void Fokussiert(VelmorObject& sender, RoutedEventArgs& e);
};

}  // namespace velmor::ui
