#pragma once

// Aufklappbare Einzelheiten einer Dialogkarte: oben ein Expander, darunter der Text der
// Einzelheiten als auswählbarer Textblock (der Benutzer kann eine Fehlermeldung kopieren),
// umbrechend und ohne Tabstopp. Kopftext und Vorlage des Expanders setzt das Thema; es zeigt den
// Text auch, wenn der Expander aufgeht. Bis dahin ist der Text zugeklappt.

#include "ui/layout/StackPanel.h"

namespace velmor::ui {

class Expander;
class SelectableTextBlock;

class DetailsAnsicht : public StackPanel {
  VELMOR_TYP()
 public:
  DetailsAnsicht();
  void NachDemBau();

  const Ref<ui::Expander>& Expander() const noexcept { return expander_; }
  const Ref<SelectableTextBlock>& Text() const noexcept { return text_; }

 private:
  Ref<ui::Expander> expander_;
  Ref<SelectableTextBlock> text_;
};

}  // namespace velmor::ui
