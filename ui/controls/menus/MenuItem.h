#pragma once

// Der Eintrag jedes Menüs: Menüleiste, Kontextmenüs, Menü-Flyouts, Überlaufmenüs. Er zeigt einen
// Kopf mit Zugriffstaste, einen Kürzeltext, einen Haken und, wenn er eigene Einträge hat, ein
// Untermenü in einem Popup. Ein Klick kreuzt an (wenn ankreuzbar), schliesst sein Menü, löst Click
// aus und führt seinen Befehl aus, in dieser Reihenfolge.
//
// Die Bedienung offener Menüs (Zeiger, Tasten, Zugriffstasten, Öffnen und Schliessen der
// Untermenüs, höchstens 32 Ebenen) steht in MenuItemNavigation.cpp.
//
// Besitz. Der Befehl hält seinen Beobachter nur schwach, der Beobachter den Eintrag ebenso. Das
// Popup des Untermenüs gehört zur Vorlage.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Ereignis.h"
#include "ui/controls/basic/Befehlsbeobachter.h"
#include "ui/controls/basic/Knopftypen.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/core/Befehl.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/GlyphenForm.h"

namespace velmor::ui {

class Border;
class Dispatcher;
class MenuBase;
class Popup;

enum class MenuItemRole : std::uint8_t {
  TopLevelItem = 0,
  TopLevelHeader = 1,
  SubmenuItem = 2,
  SubmenuHeader = 3
};

constexpr std::string_view ArtName(MenuItemRole) noexcept {
  return "MenuItemRole";
}
constexpr std::string_view MitgliedsName(MenuItemRole w) noexcept {
  constexpr std::string_view namen[] = {"TopLevelItem", "TopLevelHeader", "SubmenuItem", "SubmenuHeader"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<MenuItemRole>;
extern template class Wertspeicher<MenuItemRole>;

// Liest die Zugriffstaste aus einem Kopftext: „_“ vor einem Zeichen verschwindet und macht das
// erste Buchstaben- oder Ziffernzeichen zur Taste (gross geschrieben), „__“ zeigt einen Strich,
// ein „_“ am Ende bleibt stehen. Köpfe kommen auch aus Manifesten von Erweiterungen.
struct Kopftext {
  std::string Anzeige;
  bool HatTaste = false;
  char16_t Taste = 0;

  static Kopftext Lies(std::string_view kopf);
  // Gross geschrieben wie die Zugriffstasten: a–z durch das Fallbit, sonst die invariante Abbildung.
  static char16_t Gross(char16_t zeichen) noexcept;
};

class MenuItem : public HeaderedItemsControl {
  VELMOR_TYP()
 public:
  // Die Tiefe, ab der sich kein Untermenü mehr öffnet.
  static constexpr std::int32_t kMaxTiefe = 32;
  // So weit gehen die Wege nach oben.
  static constexpr std::int32_t kMaxSchritte = 1024;

  static inline const VelmorProperty<RelayCommandRef>* CommandProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* CommandParameterProperty;
  static inline const VelmorProperty<bool>* IsCheckableProperty;
  static inline const VelmorProperty<bool>* IsCheckedProperty;
  static inline const VelmorProperty<std::string>* InputGestureTextProperty;
  static inline const VelmorProperty<bool>* IsSubmenuOpenProperty;
  static inline const VelmorPropertyKey<MenuItemRole>* RolePropertyKey;
  static inline const VelmorProperty<MenuItemRole>* RoleProperty;
  static inline const VelmorPropertyKey<Ref<VelmorObject>>* AnzeigeKopfPropertyKey;
  static inline const VelmorProperty<Ref<VelmorObject>>* AnzeigeKopfProperty;
  static inline const RoutedEvent<RoutedEventArgs>* ClickEvent;

  using Peerbauer = std::function<Ref<AutomationPeer>(MenuItem&)>;
  // Eingetragen von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();
  // Das gezeichnete Zeichen des Themas (Haken, Pfeil) in der Grösse; leer: ein leeres Feld.
  using Zeichenbauer = std::function<Ref<FrameworkElement>(GlyphenForm form, double groesse)>;
  static Zeichenbauer& ZeichenHaken();

  using BefehlsBeobachter = Befehlsbeobachter;

  MenuItem();
  ~MenuItem() override;

  RelayCommandRef Command() const { return GetValue(CommandProperty); }
  void SetCommand(const RelayCommandRef& w) { SetValue(CommandProperty, w); }
  Ref<VelmorObject> CommandParameter() const { return GetValue(CommandParameterProperty); }
  void SetCommandParameter(const Ref<VelmorObject>& w) { SetValue(CommandParameterProperty, w); }
  bool IsCheckable() const { return GetValue(IsCheckableProperty); }
  void SetIsCheckable(bool w) { SetValue(IsCheckableProperty, w); }
  bool IsChecked() const { return GetValue(IsCheckedProperty); }
  void SetIsChecked(bool w) { SetValue(IsCheckedProperty, w); }
  std::string InputGestureText() const { return GetValue(InputGestureTextProperty); }
  void SetInputGestureText(std::string w) { SetValue(InputGestureTextProperty, std::move(w)); }
  bool IsSubmenuOpen() const { return GetValue(IsSubmenuOpenProperty); }
  void SetIsSubmenuOpen(bool w) { SetValue(IsSubmenuOpenProperty, w); }
  MenuItemRole Role() const { return GetValue(RoleProperty); }
  Ref<VelmorObject> AnzeigeKopf() const { return GetValue(AnzeigeKopfProperty); }

  bool HatTaste() const noexcept { return hatTaste_; }
  char16_t Zugriffstaste() const noexcept { return taste_; }
  const Ref<Popup>& UntermenuePopup() const noexcept { return popup_; }
  bool DarfLaufen() const noexcept { return darf_; }

  // Der Klick; Unterklassen erweitern ihn.
  virtual void OnClick();

  static void Vorbereiten(UIElement& container, const ObjektRef& element, const DataTemplateRef& vorlage);
  void AktualisiereRolle();
  void AutomationNeu();
  static void CommandGewechselt(MenuItem& eintrag, const RelayCommandRef& neu);
  static void PruefeCommand(MenuItem& eintrag);

  // Bausteine der Vorlage, auch für das Thema. ArgumentNullFehler „k“ und „flaeche“.
  static Ref<Border> Zeile(VorlagenKontext* k, const Ref<Border>& flaeche, const Ref<UIElement>& haken,
                           const Ref<UIElement>& pfeil);
  static Ref<Popup> Klappe(VorlagenKontext* k, const Ref<Border>& flaeche);

  // Wege nach oben.
  static Ref<MenuBase> Wurzel(const MenuItem& eintrag);
  static std::int32_t Tiefe(const MenuItem& eintrag);
  static Ref<MenuItem> ObersterKopf(const MenuItem& eintrag);
  static Ref<MenuItem> Kopf(const Visual* visual);

  // Bedienung (MenuItemNavigation.cpp).
  static void Betaetige(MenuItem& eintrag, bool fokusZuerst);
  static bool ZugriffstasteDruecken(ItemsControl& menue, char16_t zeichen);
  static bool HatZugriffstaste(const MenuItem& eintrag, char16_t zeichen);
  static std::optional<char16_t> Zeichen(Key taste) noexcept;
  static std::optional<char16_t> ZeichenAusText(std::int32_t codepunkt) noexcept;
  static bool FokussiereErsten(MenuItem& eintrag);
  static Ref<MenuItem> Nachbar(ItemsControl& menue, int richtung, const MenuItem& eintrag);
  static void WechsleLeiste(MenuItem& eintrag, int richtung);
  static void UntermenueGeaendert(MenuItem& eintrag, bool offen);
  static void PopupZu(MenuItem& eintrag);
  // Ein Eintrag, den die Bedienung betreten darf: freigegeben und sichtbar.
  static bool Nutzbar(const MenuItem& eintrag);

  bool IsItemItsOwnContainerOverride(const ObjektRef& element) override;
  Ref<UIElement> GetContainerForItemOverride() override;
  void PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) override;
  void OnItemsChanged(const NotifyCollectionChangedEventArgs& args) override;
  void OnHeaderChanged(const Ref<VelmorObject>& kopf) override;

 protected:
  // Der Klick in seinen Schritten; ohne umschalten bleibt IsChecked, wie es ist.
  void Klicke(bool umschalten);
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  bool IsEnabledCore() const override { return darf_; }
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  static void Gedrueckt(MenuItem& e, PointerEventArgs& a);
  static void Losgelassen(MenuItem& e, PointerEventArgs& a);
  static void Betreten(MenuItem& e, PointerEventArgs& a);
  static void TasteRunter(MenuItem& e, KeyEventArgs& a);
  static void TextRunter(MenuItem& e, TextInputEventArgs& a);
  // Schliesst das ganze Menü mit Fokusrückgabe.
  static void SchliesseMenue(MenuItem& e);

  std::shared_ptr<BefehlsBeobachter> beobachter_;
  Ref<Popup> popup_;
  base::Abonnement popupAbo_;
  bool darf_ = true;
  bool hatTaste_ = false;
  char16_t taste_ = 0;
};

// Die MenuItem-Behälter eines Elementbehälters in der Reihenfolge der Elemente; Trenner, andere
// Elemente und fehlende Behälter fehlen.
class KinderFolge {
 public:
  explicit KinderFolge(const ItemsControl& menue) : menue_(&menue) {}
  class Iterator {
   public:
    Iterator(const ItemsControl* menue, std::int32_t i, std::int32_t n);
    Ref<MenuItem> operator*() const { return aktuell_; }
    Iterator& operator++();
    bool operator!=(const Iterator& o) const { return i_ != o.i_; }

   private:
    void Suche();
    const ItemsControl* menue_;
    std::int32_t i_, n_;
    Ref<MenuItem> aktuell_;
  };
  Iterator begin() const;
  Iterator end() const;

 private:
  const ItemsControl* menue_;
};

}  // namespace velmor::ui
