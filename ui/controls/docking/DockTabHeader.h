#pragma once

// Der Reiter eines Inhalts in seiner Gruppe: Titel, ein Schliessknopf (nur in Dokumentgruppen),
// Auswahl und Zeigerverhalten. Er klickt schon beim Drücken; ein linker Druck wählt den Inhalt,
// macht ihn zum aktiven und übergibt den Druck dem Ziehen des Verwalters, ein mittlerer schliesst
// ihn. Die Gruppe legt den Reiter an und hält ihn, solange der Inhalt in ihr steht.

#include <cstdint>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ButtonBase.h"

namespace velmor::ui {

class DockContent;
class DockTabGroup;
class TextBlock;

class DockTabHeader : public ButtonBase {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* IsSelectedProperty;

  DockTabHeader(const Ref<DockTabGroup>& gruppe, const Ref<DockContent>& inhalt);

  bool IsSelected() const { return GetValue(IsSelectedProperty); }
  void SetIsSelected(bool w) { SetValue(IsSelectedProperty, w, Vorrang::Lokal); }

  Ref<DockTabGroup> Group() const noexcept { return gruppe_.lock(); }
  // Der Inhalt, für den der Reiter steht (nicht der Inhalt des Knopfs).
  const Ref<DockContent>& Inhalt() const noexcept { return inhalt_; }

  void Waehle();
  void Aktualisiere();
  void Schliessen(VelmorObject& sender, RoutedEventArgs& args);
  void OnClick() override;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  static void Gedrueckt(VelmorObject& sender, PointerEventArgs& e);
  RoutedEventHandler<RoutedEventArgs> SchliessHandler();

  // Was Aktualisiere zuletzt zeigte: der Anzeigestand des Inhalts und ob die Gruppe eine
  // Dokumentgruppe war; gleich beides, bleibt alles, wie es ist.
  std::uint64_t gezeigt_ = UINT64_MAX;
  std::int8_t dokument_ = -1;
  Ref<Button> schliessen_;
  Ref<TextBlock> text_;
  Schwach<DockTabGroup> gruppe_;
  // Der Reiter lebt nur, solange sein Inhalt in der Gruppe steht; er hält ihn wie die Gruppe.
  Ref<DockContent> inhalt_;
};

}  // namespace velmor::ui
