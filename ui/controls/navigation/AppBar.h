/*
 * Declares the bar, its size and behaviour enums and the names for their values. Callers set
 * properties, fill Actions() and link a viewer with SetScrollZiel; the private fields hold the
 * scroll state from which the layout is computed. The part references stay empty until the
 * template has been built.
 */
#pragma once

// Die Kopfleiste einer Seite: ein Navigationsknopf (nur mit Sinnbild), ein Titel und eine Reihe von
// Aktionen in einer Werkzeugleiste. Sie folgt einer Rollansicht: je nach Verhalten gar nicht, mit
// anderem Hintergrund, sobald der Inhalt gerollt ist, schrumpfend von gross auf die kompakte Zeile
// von 64 oder hinausgeschoben um jedes gerollte Pixel.

#include <cstdint>
#include <iterator>
#include <string_view>

#include "ui/core/Control.h"
#include "ui/core/ObservableCollection.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

class Border;
class ContentPresenter;
class Grid;
class ToolBar;

// The numbers serve as indices into the name tables below and as limits in the property
// validators, so a new value has to be added in all three places.
enum class AppBarGroesse : std::uint8_t { Klein = 0, Mittel = 1, Gross = 2 };
enum class AppBarVerhalten : std::uint8_t { Fest = 0, Einfaerben = 1, Zusammenklappen = 2, Verbergen = 3 };

// The argument only selects the overload; its value is not used.
constexpr std::string_view ArtName(AppBarGroesse) noexcept {
  return "AppBarGroesse";
}
// A value outside the table, such as a cast from 3, yields an empty view instead of reading past
// the end.
constexpr std::string_view MitgliedsName(AppBarGroesse w) noexcept {
  constexpr std::string_view namen[] = {"Klein", "Mittel", "Gross"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}
constexpr std::string_view ArtName(AppBarVerhalten) noexcept {
  return "AppBarVerhalten";
}
constexpr std::string_view MitgliedsName(AppBarVerhalten w) noexcept {
  constexpr std::string_view namen[] = {"Fest", "Einfaerben", "Zusammenklappen", "Verbergen"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

// Keeps other translation units from instantiating these templates; AppBar.cpp holds the
// definitions.
extern template class VelmorProperty<AppBarGroesse>;
extern template class Wertspeicher<AppBarGroesse>;
extern template class VelmorProperty<AppBarVerhalten>;
extern template class Wertspeicher<AppBarVerhalten>;

// Instances must be owned by a Ref, because linking a viewer and building the template call
// shared_from_this().
class AppBar : public Control {
  VELMOR_TYP()
 public:
  // Height of the title row, the full height of Klein and the lower limit when folding.
  static constexpr double kKompakt = 64;

  // These pointers are filled by Einrichten and are null before the type has been set up.
  static inline const VelmorProperty<Ref<VelmorObject>>* TitleProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* NavigationIconProperty;
  static inline const VelmorProperty<AppBarGroesse>* GroesseProperty;
  static inline const VelmorProperty<AppBarVerhalten>* VerhaltenProperty;
  static inline const VelmorProperty<PinselRef>* GerolltHintergrundProperty;
  static inline const VelmorPropertyKey<bool>* IsGerolltPropertyKey;
  static inline const VelmorProperty<bool>* IsGerolltProperty;
  static inline const RoutedEvent<RoutedEventArgs>* NavigationClickEvent;

  AppBar();
  ~AppBar() override;

  Ref<VelmorObject> Title() const { return GetValue(TitleProperty); }
  void SetTitle(const Ref<VelmorObject>& w) { SetValue(TitleProperty, w); }
  Ref<VelmorObject> NavigationIcon() const { return GetValue(NavigationIconProperty); }
  void SetNavigationIcon(const Ref<VelmorObject>& w) { SetValue(NavigationIconProperty, w); }
  AppBarGroesse Groesse() const { return GetValue(GroesseProperty); }
  void SetGroesse(AppBarGroesse w) { SetValue(GroesseProperty, w); }
  AppBarVerhalten Verhalten() const { return GetValue(VerhaltenProperty); }
  void SetVerhalten(AppBarVerhalten w) { SetValue(VerhaltenProperty, w); }
  PinselRef GerolltHintergrund() const { return GetValue(GerolltHintergrundProperty); }
  void SetGerolltHintergrund(const PinselRef& w) { SetValue(GerolltHintergrundProperty, w); }
  bool IsGerollt() const { return GetValue(IsGerolltProperty); }

  // Hands out the live list; changing it refills the toolbar through the subscription.
  ObservableCollection& Actions() const noexcept { return *aktionen_; }
  // Null when no viewer is linked or the linked one no longer exists.
  Ref<ScrollViewer> ScrollZiel() const { return ziel_.lock(); }
  // Passing null unlinks the present viewer. A new link starts with nothing hidden.
  void SetScrollZiel(const Ref<ScrollViewer>& ziel);

  double VolleHoehe() const;
  void Stelle();
  void Gerollt(const ScrollChangedEventArgs& e);
  void AktionenGeaendert();

  // Stand für Prüfungen.
  double Versteckt() const noexcept { return versteckt_; }
  // 0 is fully open and 1 is the compact row; outside Zusammenklappen it is 0.
  double Klappung() const noexcept { return klappung_; }
  const Ref<ContentPresenter>& Titelteil() const noexcept { return titel_; }
  const Ref<ContentPresenter>& GrosserTitel() const noexcept { return grosserTitel_; }
  const Ref<ToolBar>& Aktionsleiste() const noexcept { return leiste_; }
  const Ref<Grid>& Raster() const noexcept { return raster_; }

 protected:
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
  Ref<FrameworkElement> Aufbau(class VorlagenKontext& k);

  Ref<ObservableCollection> aktionen_;
  base::Abonnement aktionenAbo_;
  // Weak, so the bar does not extend the viewer's life.
  Schwach<ScrollViewer> ziel_;
  // Kept because removal needs the handler that was added.
  RoutedEventHandler<ScrollChangedEventArgs> rollHandler_;
  // Last vertical offset seen, the base for the next difference.
  double zuletzt_ = 0;
  // Pixels pushed out at the top. Each finite scroll step in Verbergen limits it to 0 up to
  // VolleHoehe().
  double versteckt_ = 0;
  double klappung_ = 0;
  Ref<ContentPresenter> titel_, grosserTitel_;
  Ref<ToolBar> leiste_;
  Ref<Grid> raster_;
  Ref<Border> rahmen_;
};

}  // namespace velmor::ui
