#pragma once

// Das Fenster: die Wurzel eines eigenen Elementbaums, gezeigt in einem Fenster des Hosts. Show
// öffnet die Fensterverbindung, die das Fenster als Inhalt unter eine Fensterwurzel legt; danach
// halten sich Fenster und Host-Fenster in beide Richtungen auf Stand. Was im Code gesetzt wird
// (Titel, Grösse, Zustand, Lage), geht an das Host-Fenster; was der Host meldet, schreibt das
// Fenster in seine Eigenschaften, unter der Marke „vom Host“, damit nichts zurückhallt.
//
// Schliessen wird ausgehandelt: erst fragt das Fenster seine Closing-Handler, dann seine
// gezeigten besessenen Fenster; erst wenn niemand ablehnt, endet es. Beende läuft genau einmal
// und immer bis zum Ende: besessene Fenster zu, Closed, dann der Abschluss eines Dialogs. Ein
// Fehler eines Handlers geht an die Fehlersenke; behandelt zählt er beim Fragen als Ablehnung,
// unbehandelt läuft er weiter, nachdem der Zustand stimmt.
//
// Besitz. Ein Besitzer hält seine besessenen Fenster; Owner zeigt nur schwach zurück. Das Fenster
// hält seine Verbindung, solange es gezeigt ist. UI-Thread; Show, Close und Owner prüfen ihn.
//
// Dialoge. ZeigeDialogAsync zeigt das Fenster als modalen Dialog seines Besitzers: dessen
// Host-Fenster nimmt keine Eingabe mehr an, bis der letzte seiner gezeigten Dialoge endet. Die
// Aufgabe endet mit dem Fenster, gleich wodurch, mit true nur nach DialogResult = true; ihre
// Fortsetzungen laufen nie im Schliessen selbst. Nach dem ersten Anordnen nimmt der erste
// Tabstopp des Dialogs den Fokus (ohne einen der Standardknopf), sofern bis dahin niemand einen
// gesetzt hat: was gleich nach dem Erscheinen getippt wird, geht so nicht verloren.
//
// Tasten. Enter und Escape drücken den Standard- und den Abbruchknopf (der mit dem kleinsten
// TabIndex gewinnt), Alt+Leertaste öffnet das Fenstermenü. IsDefaulted zeigt den Standardknopf nur,
// solange ein Element den Fokus hat, das Enter nicht selbst nimmt.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "ui/controls/windows/Fenstertypen.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/ContentControl.h"
#include "ui/hosts/Host.h"

namespace velmor::ui {

class Button;
class ContextMenu;
class FensterVerbindung;
class IDateiauswahl;
class KeyEventArgs;
class MenuItem;
class ObservableCollection;

class Window : public ContentControl {
  VELMOR_TYP()
 public:
  static constexpr double kStandardBreite = 800;
  static constexpr double kStandardHoehe = 600;
  // Grösster Betrag von Left und Top; Meldungen des Hosts werden darauf geklemmt.
  static constexpr double kMaxLage = 1000000;
  // So viele Fenster dürfen über einem Fenster in der Besitzerkette stehen.
  static constexpr std::int32_t kMaxBesitzerkette = 1024;
  // So viele Elemente sieht FensterVon an: das Element selbst und 1023 Vorfahren.
  static constexpr std::int32_t kFensterVonElemente = 1024;
  // So tief unter dem Fenster sucht es Standard- und Abbruchknopf.
  static constexpr std::int32_t kMaxSuchtiefe = 1024;
  // So viele Elemente sieht NimmtEnterSelbst hinauf an.
  static constexpr std::int32_t kMaxEnterElemente = 1024;

  static inline const VelmorProperty<std::string>* TitleProperty;
  static inline const VelmorProperty<ui::WindowState>* WindowStateProperty;
  static inline const VelmorPropertyKey<bool>* IsActivePropertyKey;
  static inline const VelmorProperty<bool>* IsActiveProperty;
  static inline const VelmorProperty<double>* LeftProperty;
  static inline const VelmorProperty<double>* TopProperty;
  static inline const VelmorProperty<bool>* ShowInTaskbarProperty;

  Window();
  ~Window() override;
  void NachDemBau();

  std::string Title() const { return GetValue(TitleProperty); }
  void SetTitle(std::string w) { SetValue(TitleProperty, std::move(w)); }
  ui::WindowState WindowState() const { return GetValue(WindowStateProperty); }
  void SetWindowState(ui::WindowState w) { SetValue(WindowStateProperty, w); }
  bool IsActive() const { return GetValue(IsActiveProperty); }
  double Left() const { return GetValue(LeftProperty); }
  void SetLeft(double w) { SetValue(LeftProperty, w); }
  double Top() const { return GetValue(TopProperty); }
  void SetTop(double w) { SetValue(TopProperty, w); }
  bool ShowInTaskbar() const { return GetValue(ShowInTaskbarProperty); }
  void SetShowInTaskbar(bool w) { SetValue(ShowInTaskbarProperty, w); }

  // Zeigt das Fenster auf dem Host; ein gezeigtes wird nur aktiviert. ArgumentNullFehler „host“.
  void Show(IVelmorHost* host);
  // Fragt und schliesst, wenn niemand ablehnt; false, wenn abgelehnt wurde.
  bool Close();

  Ref<Window> Owner() const { return owner_.lock(); }
  void SetOwner(const Ref<Window>& besitzer);
  // Die besessenen Fenster in der Reihenfolge, in der sie diesen Besitzer bekamen.
  const std::vector<Ref<Window>>& OwnedWindows() const noexcept { return besessene_; }

  // Width und Height, wo nicht NaN, sonst 800 × 600.
  graphics::Size Wunschgroesse() const;
  // Gezeigt, und der Host kennt die Lage seines Fensters.
  bool HatLage() const;
  bool IstGezeigt() const noexcept { return verbindung_ != nullptr; }
  bool IstGeschlossen() const noexcept { return geschlossen_; }
  // Während der Frage vor dem Schliessen: Closing läuft, danach die besessenen Fenster.
  bool FragtSchliessen() const noexcept { return fragt_; }
  const std::shared_ptr<FensterVerbindung>& Verbindung() const noexcept { return verbindung_; }
  IVelmorHost* Host() const noexcept { return host_; }
  // Das Fenster als Hauptfenster einer Anwendung (VelmorAnwendung::ErzeugeHauptfenster); die
  // Anbindung hält das Fenster.
  std::shared_ptr<IAnwendungsfenster> Anwendungsfenster();

  // Das erste Fenster auf dem Weg vom Element durch seine visuellen Eltern, höchstens 1024
  // Elemente weit; keins darüber hinaus oder oben am Baum.
  static Ref<Window> FensterVon(const Visual* element);

  base::Abonnierbar<Window&, CancelEventArgs&>& Closing() noexcept { return closing_; }
  base::Abonnierbar<Window&, EventArgs&>& Closed() noexcept { return closed_; }
  base::Abonnierbar<Window&, EventArgs&>& LocationChanged() noexcept { return locationChanged_; }

  // Die Meldungen des Hosts; Show abonniert sie an der Verbindung.
  void VomHostGroesse(double breite, double hoehe);
  void VomHostZustand(ui::WindowState zustand);
  void VomHostAktiv(bool aktiv);
  void VomHostSchliessen(CancelEventArgs& args);
  void VomHostGeschlossen();
  void VomHostLage(double x, double y);

  // ---- Dialoge ----
  // Zeigt das Fenster als Dialog über den Host seines gezeigten Besitzers.
  base::Aufgabe<std::optional<bool>> ZeigeDialogAsync();
  // ArgumentNullFehler „host“; ein gezeigtes Fenster lehnt ab, ebenso alles, was Show ablehnt.
  base::Aufgabe<std::optional<bool>> ZeigeDialogAsync(IVelmorHost* host);
  std::optional<bool> DialogResult() const noexcept { return dialogResult_; }
  // Nur in einem offenen Dialog; ein Wert schliesst ihn, ein abgelehntes Schliessen setzt zurück.
  void SetDialogResult(std::optional<bool> ergebnis);
  // Mit ZeigeDialogAsync gezeigt und noch nicht geendet.
  bool IstOffenerDialog() const noexcept { return dialog_.has_value(); }

  // ---- Tasten ----
  // Enter und Escape ohne Umschalttaste: drückt den Standard- oder Abbruchknopf.
  void StandardTaste(KeyEventArgs& e);
  // Alt+Leertaste: das Fenstermenü, ausser der Host zeigt sein eigenes.
  void SystemTaste(KeyEventArgs& e);
  void AktualisiereStandard();
  void KeinStandardWirksam();
  // Der Knopf, dessen IsDefaulted das Fenster gerade gesetzt hat, oder keiner.
  Ref<Button> WirksamerStandard() const { return wirksam_.lock(); }
  // Der freigegebene Standard- (Enter) oder Abbruchknopf (Escape) mit dem kleinsten TabIndex.
  Ref<Button> Suche(bool abbruch);
  // Ob das Element Enter selbst nimmt: Knöpfe, mehrzeilige Textfelder und alles in einer
  // Zahlauswahl (NumericUpDown).
  static bool NimmtEnterSelbst(const UIElement* element);

  // ---- Fenstermenü ----
  // Die Einträge, die die Anwendung an das Fenstermenü hängt; beim ersten Lesen angelegt.
  const Ref<ObservableCollection>& SystemMenuItems();
  // Das Menü, das Alt+Leertaste öffnet; beim ersten Ruf angelegt.
  const Ref<ContextMenu>& Systemmenue();
  // Füllt das Menü nach dem Zustand und öffnet es oben links; true, wenn es offen ist.
  bool OeffneFenstermenue();
  static Ref<MenuItem> Eintrag(std::string text, bool aktiv, std::function<void(Window&)> aktion,
                               const Ref<Window>& fenster);

  // Die Dateiauswahl des Host-Fensters, solange das Fenster gezeigt ist; sonst keine.
  std::shared_ptr<IDateiauswahl> Dateiauswahl() const;

 protected:
  ControlTemplateRef StandardVorlage() const override;
  // Der Name für die Barrierefreiheit folgt dem Titel, nicht einem Text als Inhalt.
  void OnContentChanged(const Ref<VelmorObject>&) override {}
  virtual void OnClosing(CancelEventArgs& args);
  virtual void OnClosed(EventArgs& args);
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

  // true, wenn abgelehnt wurde.
  bool FrageSchliessen();
  bool BesesseneBrechenAb();
  void Beende();
  void BeendeBesessene();
  // Schliesst einen offenen Dialog ab; ohne Dialog nichts.
  void BeendeDialog();

 private:
  class Anbindung;
  static void Einrichten();
  static void FuelleNaehte();
  template <class F>
  void VomHost(F&& aktion);
  void GroesseGesetzt();
  void LageGesetzt();
  void LageVorDemZeigen();
  // Schliesst ein besessenes Fenster ohne zu fragen.
  void SchliesseOhneFrage();
  void SetzeWirksam(Button* standard, bool wirksam);
  void SperreHostfenster(bool gesperrt);
  // Der erste Fokus eines eben gezeigten Dialogs; false, solange der Baum noch nicht im Fenster ist.
  bool FokussiereErstes();

  bool geschlossen_ = false;
  bool fragt_ = false;
  bool vomHost_ = false;
  IVelmorHost* host_ = nullptr;
  std::shared_ptr<FensterVerbindung> verbindung_;
  std::vector<base::Abonnement> meldungen_;
  Schwach<Window> owner_;
  std::vector<Ref<Window>> besessene_;
  bool hatHostLage_ = false;
  graphics::Point hostLage_;
  std::shared_ptr<Anbindung> anbindung_;
  std::unique_ptr<IVerwerfbar> breiteAbo_, hoeheAbo_;
  std::optional<base::AufgabenQuelle<std::optional<bool>>> dialog_;
  std::optional<bool> dialogResult_;
  bool ersterFokus_ = false;
  Schwach<Button> wirksam_;
  Ref<ObservableCollection> systemMenuItems_;
  Ref<ContextMenu> systemmenue_;
  base::Abonnement systemmenueZu_;

  base::Ereignis<Window&, CancelEventArgs&> closing_;
  base::Ereignis<Window&, EventArgs&> closed_;
  base::Ereignis<Window&, EventArgs&> locationChanged_;
};

}  // namespace velmor::ui
