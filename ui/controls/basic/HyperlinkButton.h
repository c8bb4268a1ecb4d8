#pragma once

// Ein Knopf, der wie ein Verweis navigiert: ein Klick setzt IsVisited, kündigt die Adresse als
// RequestNavigate des Verweises am Knopf an, öffnet sie über den Öffner der Anwendung (nur http,
// https, mailto), ruft Click und führt den Befehl aus. Fehler der Handler sammelt er wie der
// Verweis und wirft den ersten am Ende; Handler, die immer wieder klicken, schneidet er bei 16
// Stufen gemeldet ab. Der Hilfetext seiner Barrierefreiheit ist die gezeigte Form des Ziels.

#include "ui/controls/basic/ButtonBase.h"
#include "ui/controls/text/Hyperlink.h"

namespace velmor::ui {

class HyperlinkButton : public ButtonBase {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<UriRef>* NavigateUriProperty;
  static inline const VelmorProperty<bool>* IsVisitedProperty;

  UriRef NavigateUri() const { return GetValue(NavigateUriProperty); }
  void SetNavigateUri(const UriRef& w) { SetValue(NavigateUriProperty, w); }
  // Liest den Text als Adresse; FormatFehler mit deutscher Meldung, wenn er keine ist.
  void SetNavigateUri(std::string_view text);
  bool IsVisited() const { return GetValue(IsVisitedProperty); }
  void SetIsVisited(bool w) { SetValue(IsVisitedProperty, w); }

  std::int32_t Tiefe() const noexcept { return tiefe_; }

  void OnClick() override;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  static void Einrichten();

  std::int32_t tiefe_ = 0;
};

}  // namespace velmor::ui
