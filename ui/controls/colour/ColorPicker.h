#pragma once

// Der Farbwähler: die kompakte Form der Farbansicht. Ein Klappknopf (Farbknopf) zeigt die Farbe als
// Feld und klappt darunter die ganze Farbansicht auf; alle Eigenschaften, Ereignisse und Teile der
// Farbansicht gelten unverändert. Jede Änderung im Klappteil gilt sofort; Schliessen behält sie.

#include <functional>
#include <string>

#include "ui/controls/colour/ColorView.h"
#include "ui/controls/popups/DropDownButton.h"

namespace velmor::ui {

class ColorPicker;

// Der Knopf des Farbwählers; es gibt ihn, damit die Barrierefreiheit die gewählte Farbe sagt.
class Farbknopf : public DropDownButton {
  VELMOR_TYP()
 public:
  using Peerbauer = std::function<Ref<AutomationPeer>(Farbknopf&)>;
  // Eingetragen von der Bibliothek der Peers; leer: der Peer des Klappknopfs.
  static Peerbauer& PeerHaken();

  void SetzeBesitzer(const Ref<ColorPicker>& besitzer);
  Ref<ColorPicker> Besitzer() const { return besitzer_.lock(); }
  // Die Beschreibung der Farbe des Wählers (Name und Hex-Text), ohne Besitzer leer.
  std::string Wertetext() const;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  Schwach<ColorPicker> besitzer_;
};

class ColorPicker : public ColorView {
  VELMOR_TYP()
 public:
  static constexpr double kKlappbreite = 340;

  const Ref<Farbknopf>& Knopfteil() const noexcept { return knopf_; }

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  Ref<Farbknopf> knopf_;
};

}  // namespace velmor::ui
