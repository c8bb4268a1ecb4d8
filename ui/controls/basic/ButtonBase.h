#pragma once

// Die Grundlage jedes klickbaren Steuerelements: ein linker Druck mit Loslassen, die Leertaste
// oder Enter werden ein Click, IsPressed zeigt den gedrückten Zustand für die Vorlagen, und ein
// angehängter Befehl läuft nach allen Click-Handlern. Knöpfe, Umschalter, Optionsfelder, Chips,
// Spaltenköpfe und Reiter leiten davon ab: die virtuellen Operationen und ihre Reihenfolge
// (OnClick, OnIsPressedChanged, ImKlickbereich) sind ein Vertrag.
//
// Ein Befehl sperrt den Knopf über IsEnabledCore, solange er nicht darf oder läuft. Sein
// Beobachter hält den Knopf nur schwach und wird gelöst, wenn der Knopf stirbt oder den Befehl
// wechselt: kein langlebiger Befehl hält Knöpfe am Leben oder behält tote Abonnenten.
//
// Der Peer der Barrierefreiheit kommt über PeerHaken von der Bibliothek der Peers; bis dahin ist
// es der Elementpeer des Kerns.

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/controls/basic/Befehlsbeobachter.h"
#include "ui/controls/basic/Knopftypen.h"
#include "ui/core/ContentControl.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/GeteilteArgumente.h"

namespace velmor::ui {

class AutomationPeer;
class Dispatcher;

// Welcher Peer verlangt wird.
enum class Knopfpeer : std::uint8_t {
  ButtonBase = 0,
  ToggleButton = 1,
  RadioButton = 2,
  HyperlinkButton = 3
};

class ButtonBase : public ContentControl {
  VELMOR_TYP()
 public:
  static inline const RoutedEvent<RoutedEventArgs>* ClickEvent;
  static inline const VelmorPropertyKey<bool>* IsPressedPropertyKey;
  static inline const VelmorProperty<bool>* IsPressedProperty;
  static inline const VelmorProperty<ui::ClickMode>* ClickModeProperty;
  static inline const VelmorProperty<RelayCommandRef>* CommandProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* CommandParameterProperty;

  using Peerbauer = std::function<Ref<AutomationPeer>(ButtonBase&, Knopfpeer)>;
  // Eingetragen beim Start von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  // Beobachtet CanExecuteChanged eines Befehls für einen Knopf, den er nur schwach hält.
  using BefehlsBeobachter = Befehlsbeobachter;

  ButtonBase();
  ~ButtonBase() override;

  bool IsPressed() const { return GetValue(IsPressedProperty); }
  ui::ClickMode ClickMode() const { return GetValue(ClickModeProperty); }
  void SetClickMode(ui::ClickMode w) { SetValue(ClickModeProperty, w); }
  RelayCommandRef Command() const { return GetValue(CommandProperty); }
  void SetCommand(const RelayCommandRef& w) { SetValue(CommandProperty, w); }
  Ref<VelmorObject> CommandParameter() const { return GetValue(CommandParameterProperty); }
  void SetCommandParameter(const Ref<VelmorObject>& w) { SetValue(CommandParameterProperty, w); }

  // Schreibt IsPressed über den Schlüssel; bei einer Änderung folgt OnIsPressedChanged.
  void SetzeGedrueckt(bool gedrueckt);
  // Beendet jeden Druck (beim Verlust des Fokus).
  void Abbrechen();
  // Ob die Zeigerposition des Ereignisses im Klickbereich liegt.
  bool Enthaelt(const PointerEventArgs& e);
  // Die zwischengespeicherte Antwort des Befehls neu bestimmen.
  void PruefeCommand();

  // Für Tests und Messungen: das wiederverwendete Argument und der laufende Beobachter.
  const RoutedEventArgs* KlickArgs() const noexcept { return klickArgs_.Objekt(); }
  const std::shared_ptr<BefehlsBeobachter>& Beobachter() const noexcept { return befehlsBeobachter_; }

  virtual void OnClick();

 protected:
  virtual void OnIsPressedChanged(bool neu);
  // Ob ein Punkt in eigenen Koordinaten für Druck und Loslassen drinnen liegt.
  virtual bool ImKlickbereich(ZeigerArt art, double x, double y);

  bool IsEnabledCore() const override { return befehlErlaubt_; }
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  // Der Peer der Art über den Haken, sonst der Elementpeer.
  Ref<AutomationPeer> KnopfPeer(Knopfpeer art);

 private:
  static void Einrichten();
  void CommandGewechselt(const RelayCommandRef& alt, const RelayCommandRef& neu);
  void Gedrueckt(PointerEventArgs& e);
  void Bewegt(PointerEventArgs& e);
  void Losgelassen(PointerEventArgs& e);
  void FangVerloren(PointerEventArgs& e);
  void TasteRunter(KeyEventArgs& e);
  void TasteHoch(KeyEventArgs& e);
  void LoeseZeiger();

  bool spaceGedrueckt_ = false;
  bool befehlErlaubt_ = true;
  std::shared_ptr<BefehlsBeobachter> befehlsBeobachter_;
  GeteilteArgumente<RoutedEventArgs> klickArgs_;
  bool zeigerGedrueckt_ = false;
  std::uint32_t zeigerId_ = 0;
};

}  // namespace velmor::ui
