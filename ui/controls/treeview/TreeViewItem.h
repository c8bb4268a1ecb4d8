#pragma once

// Der Zeilencontainer der Baumansicht. Das virtualisierende Panel verwendet wenige davon für die
// sichtbaren Zeilen wieder; jeder zeigt einen Knoten zur Zeit, den ihm die Ansicht beim Vorbereiten
// gibt (Zeige) und beim Räumen wieder nimmt (Loese). Für seine Vorlage trägt er die Tatsachen der
// Zeile als nur lesbare Eigenschaften (Tiefe, Einzug, Kinder, Auswahl, Kästchen, Sperre) und den
// aufgeklappten Zustand als schreibbare, die er an die Ansicht weitergibt. Er beobachtet die drei
// Zustände seines Knotens in den Baumdaten, damit eine Änderung von aussen sofort erscheint; Rückrufe
// fremder Threads verwirft er (die Kinderlisten der Ansicht decken den Aufbau über Threads ab).
//
// Besitz: die Ansicht hält das Panel und damit die Container; der Container hält seine Ansicht
// schwach, den Knoten stark (solange er ihn zeigt), und die drei Abonnements, die jedes Zeige und
// Loese zuerst beendet.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/treeview/Baumdaten.h"
#include "ui/core/ContentControl.h"

namespace velmor::ui {

class CheckBox;
class TreeView;

class TreeViewItem : public ContentControl {
  VELMOR_TYP()
 public:
  static constexpr double kAufklapper = 16;
  static constexpr double kKaestchen = 20;
  static constexpr double kZeichen = 12;
  static constexpr std::int32_t kMaxSchritte = 1024;

  static inline const VelmorProperty<std::int32_t>* TiefeProperty;
  static inline const VelmorProperty<double>* EinzugProperty;
  static inline const VelmorProperty<bool>* HatKinderProperty;
  static inline const VelmorProperty<bool>* IsSelectedProperty;
  static inline const VelmorProperty<bool>* HatHakenProperty;
  static inline const VelmorProperty<std::optional<bool>>* IsCheckedProperty;
  static inline const VelmorProperty<bool>* IsLockedProperty;
  static inline const VelmorProperty<std::string>* SperrgrundProperty;
  static inline const VelmorProperty<bool>* IsExpandedProperty;

  TreeViewItem();
  ~TreeViewItem() override;

  std::int32_t Tiefe() const { return GetValue(TiefeProperty); }
  double Einzug() const { return GetValue(EinzugProperty); }
  bool HatKinder() const { return GetValue(HatKinderProperty); }
  bool IsSelected() const { return GetValue(IsSelectedProperty); }
  bool HatHaken() const { return GetValue(HatHakenProperty); }
  std::optional<bool> IsChecked() const { return GetValue(IsCheckedProperty); }
  bool IsLocked() const { return GetValue(IsLockedProperty); }
  std::string Sperrgrund() const { return GetValue(SperrgrundProperty); }
  bool IsExpanded() const { return GetValue(IsExpandedProperty); }
  void SetIsExpanded(bool w) { SetValue(IsExpandedProperty, w); }

  Ref<TreeView> Besitzer() const noexcept { return besitzer_.lock(); }
  const ObjektRef& Knoten() const noexcept { return knoten_; }
  // Wie viele der drei Abonnements in die Baumdaten bestehen.
  std::int32_t AboAnzahl() const noexcept;

  // Von der Ansicht gerufen.
  void Zeige(TreeView& ansicht, const ObjektRef& knoten, std::int32_t tiefe, bool hatKinder, bool aufgeklappt,
             bool ausgewaehlt, double einzug);
  void ZeigeHaken(bool zeigen, const Baumdaten<>::Hakenwert& haken, const Baumdaten<>::Grund& grund);
  void SetzeAusgewaehlt(bool wert);
  void Loese();

  // Rückrufe der Baumdaten, von jedem Thread.
  void DatenAufgeklappt();
  void DatenHaken();

  // Ob das Quellelement im benannten Teil der Vorlage liegt.
  bool Trifft(std::string_view teil, const Visual* quelle);

  // Die Bauer der Vorlage, für diese Vorlage und die des Themas. Kaestchen umgibt das Kästchen, das
  // der Aufrufer anlegte, mit dem Teil „PART_Kaestchen“; Zeile baut die ganze Zeile aus Einzug,
  // dem Aufklappzeichen im Teil „PART_Aufklapper“, den weiteren Teilen und dem Inhalt.
  static Ref<FrameworkElement> Kaestchen(VorlagenKontext* k, const Ref<CheckBox>& anzeige);
  static Ref<FrameworkElement> Zeile(VorlagenKontext* k, const Ref<FrameworkElement>& zeichen,
                                     const std::vector<Ref<UIElement>>& weitere);
  // Die Zeile der eingebauten Vorlage: Zeichen (über ZeichenHaken), Kästchen und Inhalt; das Thema
  // legt sie in seine Zeilenfläche.
  static Ref<FrameworkElement> Standardzeile(VorlagenKontext& k);
  // Das Aufklappzeichen der eingebauten Vorlage, eingetragen vom Thema (ein gezeichnetes Zeichen,
  // das IsExpanded und Foreground folgt); ohne Eintrag ein leeres Feld derselben Grösse.
  using Zeichenbauer = std::function<Ref<FrameworkElement>(VorlagenKontext& k)>;
  static Zeichenbauer& ZeichenHaken();
  // Der Peer der Barrierefreiheit (TreeViewItemAutomationPeer), eingetragen von ihrer Bibliothek;
  // ohne Eintrag der Peer des Elements aus seinen Daten (Rolle, Zustand, Aktionen).
  using Peerbauer = std::function<Ref<AutomationPeer>(TreeViewItem&)>;
  static Peerbauer& PeerHaken();

 protected:
  ControlTemplateRef StandardVorlage() const override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  static void Einrichten();
  static void Gedrueckt(VelmorObject& sender, PointerEventArgs& e);
  static void Fokussiert(VelmorObject& sender, RoutedEventArgs& e);
  void AufgeklapptGeaendert(bool neu);
  void LoeseAbos();
  Baumdaten<>::Rueckruf Rueckruf(void (TreeViewItem::*methode)());

  static inline const VelmorPropertyKey<std::int32_t>* TiefePropertyKey;
  static inline const VelmorPropertyKey<double>* EinzugPropertyKey;
  static inline const VelmorPropertyKey<bool>* HatKinderPropertyKey;
  static inline const VelmorPropertyKey<bool>* IsSelectedPropertyKey;
  static inline const VelmorPropertyKey<bool>* HatHakenPropertyKey;
  static inline const VelmorPropertyKey<std::optional<bool>>* IsCheckedPropertyKey;
  static inline const VelmorPropertyKey<bool>* IsLockedPropertyKey;
  static inline const VelmorPropertyKey<std::string>* SperrgrundPropertyKey;

  Schwach<TreeView> besitzer_;
  ObjektRef knoten_;
  bool zeigt_ = false;
  Baumdaten<>::Abo aboAufgeklappt_;
  Baumdaten<>::Abo aboHaken_;
  Baumdaten<>::Abo aboSperre_;
};

}  // namespace velmor::ui
