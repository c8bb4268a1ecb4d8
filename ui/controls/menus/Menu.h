#pragma once

// Die Menüleiste eines Fensters: eine waagerechte Reihe oberster Einträge, erreichbar mit Alt
// allein, F10 und Alt+Buchstabe, die der Host statt im Fenster in seiner eigenen Menüleiste zeigen
// kann. Die Tasten hört die Leiste an der Fensterwurzel ab (auch behandelte), bevor der Fokus sie
// sieht; ob Alt allein gedrückt war, merkt sich jeder UI-Thread einmal für alle Leisten.

#include <cstdint>
#include <memory>

#include "ui/controls/menus/MenuBase.h"

namespace velmor::ui {

class Fensterwurzel;
class IMenueQuelle;

class Menu : public MenuBase {
  VELMOR_TYP()
 public:
  // So viele Elemente besucht die Suche nach der Leiste höchstens.
  static constexpr std::int32_t kMaxSuche = 100000;

  static inline const VelmorProperty<bool>* IsMainMenuProperty;
  static inline const VelmorProperty<bool>* SystemleisteProperty;

  using Peerbauer = std::function<Ref<AutomationPeer>(Menu&)>;
  static Peerbauer& PeerHaken();

  Menu();

  bool IsMainMenu() const { return GetValue(IsMainMenuProperty); }
  void SetIsMainMenu(bool w) { SetValue(IsMainMenuProperty, w); }
  bool Systemleiste() const { return GetValue(SystemleisteProperty); }
  void SetSystemleiste(bool w) { SetValue(SystemleisteProperty, w); }
  bool ImSystem() const noexcept { return imSystem_; }

  static Ref<Menu> Hauptmenue(const Fensterwurzel& wurzel);
  static bool Aktiviere(Menu& menue);
  static bool UmschaltenMenuemodus(const Fensterwurzel& wurzel);
  static Ref<Menu> Systemmenue(const Fensterwurzel& wurzel);
  static void SetzeImSystem(Menu& menue, bool gezeigt);
  // Ob Alt gerade allein gedrückt ist (je Thread).
  static bool AltAllein() noexcept;

  // Die Einträge eines Menüs so, wie der Host sie liest.
  static std::shared_ptr<IMenueQuelle> Quelle(const Ref<ItemsControl>& menue);
  // Trägt Systemmenue und SetzeImSystem beim Host ein; einmal beim Start.
  static void RegistriereBeimHost();

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
  static void TasteImFenster(VelmorObject& wurzel, KeyEventArgs& e);
  static void F10ImFenster(VelmorObject& wurzel, KeyEventArgs& e);
  static void TasteLosImFenster(VelmorObject& wurzel, KeyEventArgs& e);
  static void TextImFenster(VelmorObject& wurzel, TextInputEventArgs& e);

  bool imSystem_ = false;
};

}  // namespace velmor::ui
