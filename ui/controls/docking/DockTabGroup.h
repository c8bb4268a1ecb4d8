#pragma once

// Ein Blatt des Andockbaums: hält die geordneten Inhalte einer Gruppe, zeigt genau einen (den
// gewählten) in seinem Inhaltsplatz und je Inhalt einen Reiter in der Reiterzeile. Eine
// Dokumentgruppe zeigt ihre Reiter über dem Inhalt und nie eine Titelleiste; eine Werkzeuggruppe hat
// eine Titelleiste mit Titel, Anheften und Schliessen und zeigt Reiter (unten) erst ab zwei
// Inhalten. Passen die Reiter nicht, öffnet der Überlaufknopf ein Menü aller Inhalte.
//
// Jede Änderung läuft dieselbe Kette: Änderung der Liste, Geaendert, Synchronisiere, Gewaehlt,
// WahlGeaendert. Fehlende oder falsch getypte Teile der Vorlage werden übersprungen.

#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/docking/DockContentCollection.h"
#include "ui/controls/docking/DockSplitPanel.h"
#include "ui/controls/docking/DockTabHeader.h"
#include "ui/controls/docking/DockTabStrip.h"
#include "ui/core/Border.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/Control.h"

namespace velmor::ui {

class Button;
class TextBlock;

class DockTabGroup : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* IsDocumentGroupProperty;
  static inline const VelmorProperty<bool>* IsActiveProperty;
  static inline const VelmorProperty<bool>* IsFloatingProperty;
  static inline const VelmorProperty<bool>* IsInNativeWindowProperty;
  // Nur ein Inhalt oder nichts.
  static inline const VelmorProperty<Ref<VelmorObject>>* SelectedContentProperty;

  static constexpr const char* kOhneTitel = "(ohne Titel)";

  DockTabGroup();
  // Nur für den Lader einer Anordnung: eine Gruppe, die schon vom Bau an gefüllt wird (siehe
  // BeginneFuellen). Erst BeendeFuellen setzt ihre Sichtbarkeit und gleicht Reiter und Wahl ab.
  class AbBauFuellend {
    friend class DockManager;
    AbBauFuellend() = default;
  };
  explicit DockTabGroup(AbBauFuellend);
  // Von Neu gerufen: erst geteilt besessen darf die Gruppe sich einmal abgleichen.
  void NachDemBau();

  bool IsDocumentGroup() const { return GetValue(IsDocumentGroupProperty); }
  void SetIsDocumentGroup(bool w) { SetValue(IsDocumentGroupProperty, w); }
  bool IsActive() const { return GetValue(IsActiveProperty); }
  void SetIsActive(bool w) { SetValue(IsActiveProperty, w); }
  // Holt die Listen der Speicher in den Cache, die das Setzen einer Eigenschaft gleich liest (der
  // Verwalter setzt IsActive an jeder Gruppe). Ändert nichts.
  void LadeSpeicherVor() const noexcept { VelmorObject::LadeVor(1); }
  bool IsFloating() const { return GetValue(IsFloatingProperty); }
  void SetIsFloating(bool w) { SetValue(IsFloatingProperty, w); }
  bool IsInNativeWindow() const { return GetValue(IsInNativeWindowProperty); }
  void SetIsInNativeWindow(bool w) { SetValue(IsInNativeWindowProperty, w); }
  Ref<DockContent> SelectedContent() const;
  // Für den Besitzerthread, ohne Nachschlagen und ohne Kopie: dieselben Werte wie IsDocumentGroup(),
  // SelectedContent() und Length, MinLength der Gruppe, mitgeführt von den Änderungsrückrufen.
  bool IsDocumentGroupRef() const noexcept { return dokument_; }
  DockContent* SelectedContentRef() const noexcept { return gewaehlt_; }
  const DockKnotenmass& MassRef() const noexcept { return mass_; }
  void SetSelectedContent(const Ref<DockContent>& inhalt) {
    SetValue(SelectedContentProperty, Ref<VelmorObject>(inhalt), Vorrang::Lokal);
  }

  DockContentCollection& Contents() noexcept { return contents_; }
  const DockContentCollection& Contents() const noexcept { return contents_; }
  const std::vector<Ref<DockTabHeader>>& Reiter() const noexcept { return reiter_; }
  const Ref<DockTabStrip>& Reiterstreifen() const noexcept { return streifen_; }
  // Die Reiterzeile der angewandten Vorlage; scheitert, solange keine angewandt ist.
  Ref<FrameworkElement> Reiterleiste() const;

  // Das schwebende Fenster, das die Gruppe trägt, oder keines.
  Ref<VelmorObject> SchwebendesFenster() const noexcept { return fenster_.lock(); }
  void SetSchwebendesFenster(const Ref<VelmorObject>& fenster) noexcept { fenster_ = fenster; }

  base::Abonnierbar<DockTabGroup&, EventArgs&>& WahlGeaendert() noexcept { return wahlGeaendert_; }

  void Geaendert(DockContent* hinzu, DockContent* entfernt, std::int32_t index);
  void TitelGeaendert(DockContent& inhalt);
  void NachVorn(DockContent& inhalt);
  void Synchronisiere();
  void Gewaehlt();

  void TitelSchliessen(VelmorObject& sender, RoutedEventArgs& e);
  void PinGeklickt(VelmorObject& sender, RoutedEventArgs& e);
  void UeberlaufGeklickt(VelmorObject& sender, RoutedEventArgs& e);
  void Taste(KeyEventArgs& e);
  void Gedrueckt(PointerEventArgs& e);

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  friend class DockSplitPanel;
  friend class DockManager;
  static void Einrichten();
  void MeldeWahl();
  // Für das Laden einer Anordnung: eine neue Gruppe, die noch niemand sieht, wird gefüllt, ohne nach
  // jedem Schritt Reiter und Wahl abzugleichen. Die Sichtbarkeit folgt jedem Schritt wie sonst (ihre
  // lokalen Werte bleiben dieselben); BeendeFuellen gleicht den Rest einmal ab. Eine Gruppe, die
  // vom Bau an gefüllt wird, lässt auch die Sichtbarkeit bis dahin liegen: die gerade Form setzt sie
  // schon beim Bau lokal (eine leere Werkzeuggruppe ist eingeklappt), also setzt BeendeFuellen sie
  // dann auch lokal, selbst wenn sie dem Standard gleicht.
  void BeginneFuellen() noexcept { fuellend_ = true; }
  void BeendeFuellen();
  void SetzeSichtbarkeiten();
  static bool Innerhalb(const Ref<VelmorObject>& quelle, const Visual* element);

  std::vector<Ref<DockTabHeader>> reiter_;
  Ref<TextBlock> titel_;
  Ref<Button> titelSchliessen_;
  Ref<Button> ueberlauf_;
  Ref<Button> anheften_;
  Ref<FrameworkElement> reiterleiste_;
  Ref<FrameworkElement> titelleiste_;
  Ref<DockTabStrip> streifen_;
  Ref<Border> inhalt_;
  DockContentCollection contents_;
  Schwach<VelmorObject> fenster_;
  base::Ereignis<DockTabGroup&, EventArgs&> wahlGeaendert_;
  // Eine Kopie der Reiter für Synchronisiere, über die Läufe wiederverwendet.
  std::vector<Ref<DockTabHeader>> alteReiter_;
  DockKnotenmass mass_;
  DockContent* gewaehlt_ = nullptr;
  bool dokument_ = false;
  bool fuellend_ = false;
  bool sichtbarkeitOffen_ = false;
};

}  // namespace velmor::ui
