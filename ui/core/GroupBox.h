#pragma once

// Ein Gruppenrahmen: der Kopf oben, darunter ein Rahmen um den Inhalt. Nimmt weder Fokus noch
// Tabstopp. Wie beim Expander liegt die Vorlage (ein Andockpanel) über dem Kern und kommt über
// VorlagenHaken; die Teile hier sind der Kopf mit seinem Abstand und der Rahmen um den Inhalt.

#include <functional>

#include "ui/core/Border.h"
#include "ui/core/HeaderedContentControl.h"

namespace velmor::ui {

class AutomationPeer;

class GroupBox : public HeaderedContentControl {
  VELMOR_TYP()
 public:
  using Vorlagenbauer = std::function<Ref<FrameworkElement>(GroupBox&, VorlagenKontext&)>;
  using Peerbauer = std::function<Ref<AutomationPeer>(GroupBox&)>;
  static Vorlagenbauer& VorlagenHaken();
  static Peerbauer& PeerHaken();

  // Ohne Kontext ArgumentNullFehler für „k“, ohne eingetragenen Bauer ein Fehler, der das sagt.
  static Ref<FrameworkElement> Aufbau(VorlagenKontext* k);
  // Der Kopf mit dem Abstand 4 nach unten.
  static Ref<ContentPresenter> Kopfteil(VorlagenKontext& k);
  // Der Rahmen um den Inhalt, gebunden an Hintergrund, Rahmenpinsel, Rahmenbreite und Ecken.
  static Ref<Border> Rahmenteil(VorlagenKontext& k);

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
};

}  // namespace velmor::ui
