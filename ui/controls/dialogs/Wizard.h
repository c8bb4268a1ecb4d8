#pragma once

// Der Assistent: führt durch eine Folge von Seiten, eine zur Zeit, mit Kopf (Titel und
// Beschreibung), Fehlerzeile, den Knöpfen Zurück, Weiter (auf der letzten Seite Fertig stellen),
// Fertig stellen (früher, wo eine Seite es erlaubt) und Abbrechen und einer nummerierten
// Schrittliste daneben. Gegangen wird nur zwischen einbezogenen Seiten; vorwärts prüft die Seite
// sich selbst. Der Assistent schliesst kein Fenster: er meldet Finished oder Cancelled.
//
// Der Index. Die erste eingefügte Seite wird die aktuelle, einbezogen oder nicht. Einfügen und
// Entfernen führen den Index nach, ohne Seitenwechsel zu melden oder zu prüfen.
//
// Die Schrittliste. Jede Auffrischung baut die Liste der Schritte neu aus einem Vorrat je Seite;
// die Kinder des Panels werden nur ersetzt, wenn sich die Folge der Schritte geändert hat.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/dialogs/WizardPage.h"
#include "ui/controls/dialogs/WizardPageCollection.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/Control.h"

namespace velmor::ui {

class Border;
class Button;
class KeyEventArgs;
class Panel;
class TextBlock;
class WizardStepItem;

struct WizardPageChangingEventArgs : CancelEventArgs {
  Ref<WizardPage> OldPage, NewPage;
};

struct WizardPageChangedEventArgs : EventArgs {
  Ref<WizardPage> OldPage, NewPage;
};

class Wizard : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* ShowStepListProperty;

  using Peerbauer = std::function<Ref<AutomationPeer>(Wizard&)>;
  // Eingetragen von der Bibliothek der Peers; leer: kein eigener Peer.
  static Peerbauer& PeerHaken();

  Wizard();
  ~Wizard() override;

  WizardPageCollection& Pages() noexcept { return pages_; }
  const WizardPageCollection& Pages() const noexcept { return pages_; }
  bool ShowStepList() const { return GetValue(ShowStepListProperty); }
  void SetShowStepList(bool w) { SetValue(ShowStepListProperty, w); }

  std::int32_t AktuellerIndex() const noexcept { return index_; }
  Ref<WizardPage> CurrentPage() const;
  bool CanGoBack() const;
  bool IsLastPage() const;
  const std::optional<std::string>& Fehlertext() const noexcept { return fehler_; }
  bool Besucht(const WizardPage* seite) const { return besucht_.count(seite) > 0; }

  base::Abonnierbar<Wizard&, WizardPageChangingEventArgs&>& PageChanging() noexcept { return pageChanging_; }
  base::Abonnierbar<Wizard&, WizardPageChangedEventArgs&>& PageChanged() noexcept { return pageChanged_; }
  base::Abonnierbar<Wizard&, EventArgs&>& Finished() noexcept { return finished_; }
  base::Abonnierbar<Wizard&, CancelEventArgs&>& Cancelling() noexcept { return cancelling_; }
  base::Abonnierbar<Wizard&, EventArgs&>& Cancelled() noexcept { return cancelled_; }

  bool GoNext();
  bool GoBack();
  // ArgumentNullFehler „page“.
  bool GoBackTo(const Ref<WizardPage>& page);
  bool Finish();
  bool Cancel();

  // Die nächste und die vorige einbezogene Seite, -1 ohne.
  std::int32_t Naechste(std::int32_t index) const;
  std::int32_t Vorige(std::int32_t index) const;
  bool Wechsle(std::int32_t index);
  // Zeigt den Fehler der letzten Prüfung oder löscht ihn (nullopt) und sagt ihn an.
  void Melde(std::optional<std::string> text);
  void Aktualisiere();
  void Schritte();
  // Aus der Sammlung: der Index nach einer Einfügung oder Entnahme.
  void SeiteDazu(std::int32_t index);
  void SeiteWeg(std::int32_t index, const WizardPage* seite);
  void AllesWeg();

  // Die Schritte in der Folge der letzten Auffrischung und die Teile der Vorlage.
  const std::vector<Ref<WizardStepItem>>& Schrittfolge() const noexcept { return schritte_; }
  const Ref<Button>& ZurueckTeil() const noexcept { return zurueck_; }
  const Ref<Button>& WeiterTeil() const noexcept { return weiter_; }
  const Ref<Button>& FertigTeil() const noexcept { return fertig_; }
  const Ref<Button>& AbbrechenTeil() const noexcept { return abbrechen_; }
  const Ref<TextBlock>& TitelTeil() const noexcept { return titel_; }
  const Ref<TextBlock>& BeschreibungTeil() const noexcept { return beschreibung_; }
  const Ref<TextBlock>& FehlerTeil() const noexcept { return fehlerText_; }
  const Ref<Border>& InhaltTeil() const noexcept { return inhalt_; }
  const Ref<Border>& SchritteTeil() const noexcept { return schritteRahmen_; }
  const Ref<Panel>& SchrittlisteTeil() const noexcept { return schrittliste_; }

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  static void Einrichten();
  static void Taste(VelmorObject& sender, KeyEventArgs& e);
  void ZurueckGeklickt(VelmorObject& sender, RoutedEventArgs& e);
  void WeiterGeklickt(VelmorObject& sender, RoutedEventArgs& e);
  void FertigGeklickt(VelmorObject& sender, RoutedEventArgs& e);
  void AbbrechenGeklickt(VelmorObject& sender, RoutedEventArgs& e);
  void Verbinde(Ref<Button>& teil, const char* name,
                void (Wizard::*handler)(VelmorObject&, RoutedEventArgs&));
  bool Weiter();

  WizardPageCollection pages_{*this};
  std::int32_t index_ = -1;
  std::optional<std::string> fehler_;
  std::unordered_set<const WizardPage*> besucht_;
  std::unordered_map<const WizardPage*, Ref<WizardStepItem>> vorrat_;
  std::vector<Ref<WizardStepItem>> schritte_;

  Ref<TextBlock> titel_, beschreibung_, fehlerText_;
  Ref<Border> inhalt_, schritteRahmen_;
  Ref<Panel> schrittliste_;
  Ref<Button> zurueck_, weiter_, fertig_, abbrechen_;

  base::Ereignis<Wizard&, WizardPageChangingEventArgs&> pageChanging_;
  base::Ereignis<Wizard&, WizardPageChangedEventArgs&> pageChanged_;
  base::Ereignis<Wizard&, EventArgs&> finished_;
  base::Ereignis<Wizard&, CancelEventArgs&> cancelling_;
  base::Ereignis<Wizard&, EventArgs&> cancelled_;
};

}  // namespace velmor::ui
