#pragma once

// Der Reiter eines ausgeblendeten Werkzeugfensters auf dem Streifen an einem Rand des Verwalters.
// Ein Klick fährt sein Fenster aus oder, ist es schon draussen, wieder ein. Links und rechts steht
// der Text gedreht und liest sich von oben nach unten; der Rand zur Kante des Verwalters ist 3
// Pixel breit. Das Thema gibt ihm einen leeren Stil, damit die eigene Vorlage bleibt. Für die
// Barrierefreiheit klappt er auf und zu: aufgeklappt, solange sein Fenster draussen ist.

#include "ui/controls/basic/ButtonBase.h"
#include "ui/core/AutomationPeer.h"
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
  // Was Aufklappen und Zuklappen tun: das Fenster aus- oder einfahren.
  void Umschalten();

  Schwach<DockManager> verwalter_;
  Ref<DockContent> inhalt_;
  Dock seite_;
  Ref<TextBlock> text_;

  friend class DockAutoHideTabAutomationPeer;
};

// Der Peer eines Reiters am Rand: aufgeklappt, solange IsShown gilt; Aufklappen (nur, wenn nicht
// gezeigt) und Zuklappen (nur, wenn gezeigt) gehen über RandReiterGeklickt des Verwalters.
class DockAutoHideTabAutomationPeer : public UIElementAutomationPeer, public IExpandCollapseProvider {
  VELMOR_TYP()
 public:
  explicit DockAutoHideTabAutomationPeer(DockAutoHideTab* reiter);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Expand() override;
  void Collapse() override;

 private:
  DockAutoHideTab& Reiter() const;
};

}  // namespace velmor::ui
