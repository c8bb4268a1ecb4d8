#pragma once

// Die Werkzeugleiste: ein Elementbehälter, dessen Einträge (Knöpfe, Umschalter, Trenner, beliebige
// Elemente) in einer Zeile oder Spalte stehen. Knöpfe und Trenner bekommen den Leistenstil des
// Themas unter festen Schlüsseln; was nicht passt, rückt von hinten her Stück für Stück in ein
// Überlaufmenü hinter dem Knopf „…“ am Ende der Leiste. In einem ToolBarTray zeigt die Leiste
// einen Griff, mit dem man sie zwischen die Bänder zieht.
//
// Der Überlaufzustand jedes Eintrags lebt im Eintrag selbst (IsOverflowItem und Visibility
// Hidden) und wird bei jedem Messen des ToolBarPanel neu entschieden. Das Menü wird bei jedem
// Öffnen neu gefüllt, damit es die aktuellen Einträge mit ihrem Zustand zeigt.

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "base/Ereignis.h"
#include "ui/controls/items/ItemsControl.h"
#include "ui/core/ResourceDictionary.h"
#include "ui/layout/Layouttypen.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

class Button;
class ButtonBase;
class ContextMenu;
class Grid;
class MenuItem;
class Panel;
class Thumb;

enum class OverflowMode : std::uint8_t { AsNeeded = 0, Always = 1, Never = 2 };

constexpr std::string_view ArtName(OverflowMode) noexcept {
  return "OverflowMode";
}
constexpr std::string_view MitgliedsName(OverflowMode w) noexcept {
  constexpr std::string_view namen[] = {"AsNeeded", "Always", "Never"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<OverflowMode>;
extern template class Wertspeicher<OverflowMode>;
extern template class VelmorProperty<std::optional<std::string>>;
extern template class Wertspeicher<std::optional<std::string>>;

class ToolBar : public ItemsControl {
  VELMOR_TYP()
 public:
  // Solange kein Überlaufknopf gemessen wurde, hält die Leiste so viel Länge für ihn frei.
  static constexpr double kUeberlaufReserve = 32;
  static constexpr double kGriffDicke = 10;

  static inline const VelmorProperty<ui::Orientation>* OrientationProperty;
  static inline const VelmorProperty<std::int32_t>* BandProperty;
  static inline const VelmorProperty<std::int32_t>* BandIndexProperty;
  static inline const VelmorProperty<bool>* IsOverflowOpenProperty;
  static inline const VelmorPropertyKey<bool>* HasOverflowItemsPropertyKey;
  static inline const VelmorProperty<bool>* HasOverflowItemsProperty;
  static inline const VelmorProperty<ui::OverflowMode>* OverflowModeProperty;
  static inline const VelmorProperty<std::optional<std::string>>* OverflowTextProperty;
  static inline const VelmorPropertyKey<bool>* IsOverflowItemPropertyKey;
  static inline const VelmorProperty<bool>* IsOverflowItemProperty;

  // Die Schlüssel, unter denen das Thema die Stile der Leistenknöpfe und Trenner ablegt.
  static const RessourcenSchluessel<Ref<ui::Style>>& ButtonStyleKey();
  static const RessourcenSchluessel<Ref<ui::Style>>& ToggleButtonStyleKey();
  static const RessourcenSchluessel<Ref<ui::Style>>& SeparatorStyleKey();
  static const RessourcenSchluessel<Ref<ui::Style>>& VerticalSeparatorStyleKey();

  ToolBar();
  ~ToolBar() override;

  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation w) { SetValue(OrientationProperty, w); }
  std::int32_t Band() const { return GetValue(BandProperty); }
  void SetBand(std::int32_t w) { SetValue(BandProperty, w); }
  std::int32_t BandIndex() const { return GetValue(BandIndexProperty); }
  void SetBandIndex(std::int32_t w) { SetValue(BandIndexProperty, w); }
  bool IsOverflowOpen() const { return GetValue(IsOverflowOpenProperty); }
  void SetIsOverflowOpen(bool w) { SetValue(IsOverflowOpenProperty, w); }
  bool HasOverflowItems() const { return GetValue(HasOverflowItemsProperty); }

  // Die angehängten Eigenschaften der Einträge. ArgumentNullFehler „element“.
  static ui::OverflowMode GetOverflowMode(const UIElement* element);
  static void SetOverflowMode(UIElement* element, ui::OverflowMode w);
  static std::optional<std::string> GetOverflowText(const UIElement* element);
  static void SetOverflowText(UIElement* element, std::optional<std::string> w);
  static bool GetIsOverflowItem(const UIElement* element);

  // Nur Knöpfe und Trenner können in den Überlauf.
  static bool KannUeberlaufen(const UIElement& eintrag);
  // Gibt einem Eintrag seinen Leistenstil auf der Stufe Theme.
  void Leistenstil(UIElement& eintrag);
  // Die kleinste Länge entlang der Leiste, die sie braucht: Griff, Überlaufreserve, Rand.
  double Mindestlaenge() const;
  static void SetzeUeberlauf(ToolBar& leiste, bool ueberlauf);
  static void SetzeIstUeberlauf(UIElement& eintrag, bool ueberlauf);
  // Der Menüeintrag, der im Überlauf für einen Knopf steht.
  static Ref<MenuItem> Stellvertreter(ButtonBase& knopf);
  void FuelleMenue();

  const Ref<ContextMenu>& UeberlaufMenue() const noexcept { return menue_; }
  Ref<Thumb> Griff() const noexcept { return griff_.lock(); }
  Ref<Button> UeberlaufKnopf() const noexcept { return knopf_.lock(); }
  Ref<Panel> Elementhost() const noexcept { return host_.lock(); }
  double UeberlaufReserve() const noexcept { return reserve_; }

  // Vom Bau der Vorlage: merkt sich die Teile und richtet sie nach der Ausrichtung.
  void OrdneVorlage(const Ref<Grid>& grid, const Ref<Panel>& host, const Ref<Thumb>& griff,
                    const Ref<Button>& knopf);

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
  void AusrichtungGewechselt();
  void UeberlaufGewechselt(bool offen);

  Ref<ContextMenu> menue_;
  base::Abonnement menueAbo_;
  Schwach<Grid> grid_;
  Schwach<Panel> host_;
  Schwach<Thumb> griff_;
  Schwach<Button> knopf_;
  double reserve_ = kUeberlaufReserve;
};

// Das Panel der Werkzeugleiste: misst die Einträge, entscheidet den Überlauf und legt den Rest
// in eine Reihe.
class ToolBarPanel : public Panel {
  VELMOR_TYP()
 public:
  Ref<ToolBar> Leiste() const;
  bool Waagrecht() const;
  // Bringt einen Eintrag in den Überlauf oder zurück; schreibt nur, wenn sich etwas ändert.
  static void Setze(UIElement& eintrag, bool ueberlauf);

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
};

}  // namespace velmor::ui
