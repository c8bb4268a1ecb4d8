#pragma once

// Optionsfelder und ihre Gruppen. Ein Optionsfeld gehört zur Gruppe seines wirksamen Namens: der
// eigene GroupName, sonst der von einem Behälter geerbte RadioButtonGroup::GroupName. Mit Namen
// sind alle Optionsfelder dieses Namens im ganzen Baum eine Gruppe; ohne Namen die unbenannten
// Geschwister unter demselben Elter. Die Zugehörigkeit wird bei Bedarf aus dem Baum bestimmt,
// nichts ist angemeldet.
//
// Ankreuzen eines Mitglieds nimmt den Haken der anderen; die Pfeiltasten ziehen ihn weiter
// (mit Umlauf, in rechts-nach-links vertauscht); nur das angekreuzte Mitglied ist Tabstopp (ohne
// angekreuztes jedes), gesetzt auf der Stufe Theme, so dass lokale und Stilwerte gewinnen.
//
// Die Durchläufe der Gruppen teilen eine Arbeitsliste je Thread: ein Durchlauf in einem anderen
// (ein Unchecked-Handler, ein Mitglied, das seine Tabstopps richtet) legt über das Ende und nimmt
// nur weg, was er gelegt hat, auch bei Fehlern. Kein Durchlauf legt Speicher an, sobald die Liste
// ihre Grösse hat.

#include <cstdint>
#include <string>

#include "ui/controls/basic/ToggleButton.h"

namespace velmor::ui {

class RadioButtonGroup {
 public:
  RadioButtonGroup() = delete;
  static const Typ& KlassenTyp();
  static inline const VelmorProperty<std::string>* GroupNameProperty;

  static std::string GetGroupName(const VelmorObject& o);
  // Setzt den Namen auf der Stufe Lokal; ArgumentNullFehler für „element“ ohne Element.
  static void SetGroupName(UIElement* element, const std::string& name);
};

class RadioButton : public ToggleButton {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxElemente = 100000;
  static inline const VelmorProperty<std::string>* GroupNameProperty;

  RadioButton();

  std::string GroupName() const { return GetValue(GroupNameProperty); }
  void SetGroupName(const std::string& w) { SetValue(GroupNameProperty, w); }
  std::string WirksamerName() const;

  // Nimmt den anderen Mitgliedern den Haken.
  void LeereGruppe();
  // Richtet die Tabstopps der eigenen Gruppe.
  void AktualisiereTabHalte();
  // Richtet die Tabstopps der Gruppe, die der Name um das Startelement wählt: mit Namen die
  // Mitglieder im Baum des Startelements, ohne Namen die unbenannten Optionsfelder unter ihm.
  static void AktualisiereGruppe(Visual& start, const std::string& name);
  // Aus dem Elementbaum für jeden entfernten Teilbaum; tut nichts, bevor es Optionsfelder gibt.
  static void NachEntfernen(Visual& entfernt, Visual& eltern);

  // Länge und Kapazität der Arbeitsliste dieses Threads (für Tests und Messungen).
  static std::size_t ArbeitslistenLaenge();
  static std::size_t ArbeitslistenKapazitaet();

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnToggle() override;
  void OnIsCheckedChanged(std::optional<bool> neu) override;

 private:
  static void Einrichten();
  // Mit tabstoppsFolgen richtet der Aufrufer danach die Tabstopps der ganzen Gruppe; die
  // abgehakten Mitglieder sparen sich dann ihren eigenen Durchlauf.
  void Leere(bool tabstoppsFolgen);
  void NameGeaendert(const std::string& vorher);
  void Pfeil(KeyEventArgs& e);

  Schwach<Visual> wurzel_;
};

}  // namespace velmor::ui
