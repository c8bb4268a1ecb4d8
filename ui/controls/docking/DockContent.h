#pragma once

// Ein andockbares Fenster: ein Werkzeugfenster (DockPane) oder ein Dokument (DockDocument). Beide
// Klassen fügen nichts hinzu; das Andocken unterscheidet sie nach ihrer Klasse. Ein Inhalt steht zu
// jeder Zeit höchstens an einem Platz: in einer Gruppe (Gruppe gesetzt) oder im Streifen eines
// Verwalters (VersteckManager gesetzt). Gruppe und FruehereGruppe schreibt nur die Inhaltsliste
// der Gruppe; alle drei Verweise sind schwach.
//
// Schliessen löst den Inhalt nicht auf: die Anwendung kann ihn später wieder zeigen.

#include <cstdint>
#include <memory>
#include <string>

#include "base/Ereignis.h"
#include "ui/controls/docking/Dockverwaltung.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/ContentControl.h"

namespace velmor::ui {

class DockTabGroup;

class DockContent : public ContentControl {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::string>* TitleProperty;
  static inline const VelmorProperty<std::string>* IdProperty;
  static inline const VelmorProperty<bool>* CanCloseProperty;

  std::string Title() const { return GetValue(TitleProperty); }
  // Der wirksame Titel ohne Kopie, für den Besitzerthread.
  const std::string& TitleRef() const noexcept { return titel_; }
  void SetTitle(const std::string& w) { SetValue(TitleProperty, w); }
  std::string Id() const { return GetValue(IdProperty); }
  // Die wirksame Id ohne Kopie, für den Besitzerthread (das Suchen nach Id vergleicht jeden Inhalt).
  const std::string& IdRef() const noexcept { return id_; }
  void SetId(const std::string& w) { SetValue(IdProperty, w); }
  bool CanClose() const { return GetValue(CanCloseProperty); }
  void SetCanClose(bool w) { SetValue(CanCloseProperty, w); }

  Ref<DockTabGroup> Gruppe() const noexcept { return gruppe_.lock(); }
  Ref<DockTabGroup> FruehereGruppe() const noexcept { return fruehere_.lock(); }
  std::shared_ptr<IDockVerwalter> VersteckManager() const noexcept { return versteck_.lock(); }
  // Für das Ausblenden und den Lader gespeicherter Anordnungen.
  void SetVersteckManager(const std::shared_ptr<IDockVerwalter>& verwalter) noexcept {
    versteck_ = verwalter;
  }

  base::Abonnierbar<DockContent&, CancelEventArgs&>& Closing() noexcept { return closing_; }
  base::Abonnierbar<DockContent&, EventArgs&>& Closed() noexcept { return closed_; }

  // Zählt jede Änderung von Title und CanClose: wer beides zeigt, frischt nur nach einer neuen auf.
  std::uint64_t Anzeigestand() const noexcept { return anzeigestand_; }

  // true, wenn der Inhalt geschlossen wurde; false, wenn er nicht darf oder ein Handler abbrach.
  bool Close();

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  friend class DockContentCollection;
  static void Einrichten();
  template <class T>
  static void MeldeGruppe(VelmorObject& o, const T&, const T&);

  std::uint64_t anzeigestand_ = 0;
  std::string id_;
  std::string titel_;
  Schwach<DockTabGroup> gruppe_;
  Schwach<DockTabGroup> fruehere_;
  std::weak_ptr<IDockVerwalter> versteck_;
  base::Ereignis<DockContent&, CancelEventArgs&> closing_;
  base::Ereignis<DockContent&, EventArgs&> closed_;
};

// Ein Werkzeugfenster: nur es kann ausgeblendet werden und bekommt beim Schliessen einen Platz gemerkt.
class DockPane : public DockContent {
  VELMOR_TYP()
};

// Ein Dokument: es geht in die Dokumentgruppe.
class DockDocument : public DockContent {
  VELMOR_TYP()
};

}  // namespace velmor::ui
