#pragma once

// Der Reiter eines ausgeblendeten Werkzeugfensters auf dem Streifen an einem Rand des Verwalters.
// Ein Klick fährt sein Fenster aus oder, ist es schon draussen, wieder ein. Links und rechts steht
// der Text gedreht und liest sich von oben nach unten; der Rand zur Kante des Verwalters ist 3
// Pixel breit. Das Thema gibt ihm einen leeren Stil, damit die eigene Vorlage bleibt.

#include "ui/controls/basic/ButtonBase.h"
#include "ui/layout/Layouttypen.h"

namespace velmor::ui {

class DockContent;
class DockManager;
class TextBlock;

class DockAutoHideTab : public ButtonBase {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* IsShownProperty;

  DockAutoHideTab(const Ref<DockManager>& verwalter, const Ref<DockContent>& inhalt, Dock seite);

  bool IsShown() const { return GetValue(IsShownProperty); }
  void SetIsShown(bool w) { SetValue(IsShownProperty, w, Vorrang::Lokal); }
  Ref<DockManager> Manager() const noexcept { return verwalter_.lock(); }
  const Ref<DockContent>& Pane() const noexcept { return inhalt_; }
  Dock Seite() const noexcept { return seite_; }

  // Übernimmt den Titel des Fensters in Text und Namen.
  void Aktualisiere();

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  void OnClick() override;

 private:
  static void Einrichten();

  Schwach<DockManager> verwalter_;
  Ref<DockContent> inhalt_;
  Dock seite_;
  Ref<TextBlock> text_;
};

}  // namespace velmor::ui
