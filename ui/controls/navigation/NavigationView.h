/*
 * Declares the item and view classes of a navigation shell, together with the display-mode enum
 * and the event data they use. Most accessors are thin calls into the property system, so a value
 * written through a setter is held there and not in a field. View and item follow the same scheme:
 * an observable collection of entries, a subscription and a vector of strong references to items.
 * The links upward from an item are weak, so ownership runs down the tree only. The view also
 * keeps references to its template parts and two private kinds of event, which callers reach
 * through subscribable references.
 */
#pragma once

// Die Hülle einer Anwendung: ein Bereich mit (auch verschachtelten) Navigationseinträgen, einem
// Zurückknopf und einem Umschalter, darüber ein Kopf und daneben der Inhalt. Die Breite wählt die
// Anordnung (ab 840 der volle Bereich links, ab 600 nur Sinnbilder, darunter eine Leiste unten);
// Bereich und Inhalt liegen in einer SplitView. Der Zurückknopf folgt einem Frame oder meldet
// BackRequested.

#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/navigation/Frame.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/ContentControl.h"
#include "ui/core/ObservableCollection.h"

namespace velmor::ui {

class Button;
class ContentPresenter;
class DockPanel;
class NavigationView;
class SplitView;
class StackPanel;

// The values start at 0 and have no gaps because MitgliedsName uses them directly as array
// indices. A new mode needs its name at the same position there.
enum class NavigationViewPaneDisplayMode : std::uint8_t {
  Auto = 0,
  Left = 1,
  LeftCompact = 2,
  LeftMinimal = 3,
  Top = 4,
  Bottom = 5
};

// The overload is picked by the argument's type alone; its value is ignored.
constexpr std::string_view ArtName(NavigationViewPaneDisplayMode) noexcept {
  return "NavigationViewPaneDisplayMode";
}
// A value outside the table yields an empty view instead of reading past the array: Top is 4 and
// gives "Top", while a cast 6 fails 6 < 6. The views point at string literals, so they stay valid
// after the return.
constexpr std::string_view MitgliedsName(NavigationViewPaneDisplayMode w) noexcept {
  constexpr std::string_view namen[] = {"Auto", "Left", "LeftCompact", "LeftMinimal", "Top", "Bottom"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

// Suppresses implicit instantiation in the files that include this header. One source file has to
// hold the matching explicit instantiations, otherwise linking fails.
extern template class VelmorProperty<NavigationViewPaneDisplayMode>;
extern template class Wertspeicher<NavigationViewPaneDisplayMode>;

class NavigationViewItem : public ContentControl {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxTiefe = 64;
  enum class Variante : std::uint8_t { Liste = 0, Oben = 1, Unten = 2 };

  // These are assignable pointers to const properties, null from static initialization until they
  // are set. The accessors below pass them on without a check, so they must be set before the
  // first use.
  static inline const VelmorProperty<Ref<VelmorObject>>* IconProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* BadgeProperty;
  static inline const VelmorProperty<bool>* IsExpandedProperty;
  static inline const VelmorProperty<bool>* SelectsOnInvokedProperty;
  // IsSelected has a getter but no setter in this class; the key is kept apart from the readable
  // property next to it.
  static inline const VelmorPropertyKey<bool>* IsSelectedPropertyKey;
  static inline const VelmorProperty<bool>* IsSelectedProperty;

  NavigationViewItem();
  ~NavigationViewItem() override;

  Ref<VelmorObject> Icon() const { return GetValue(IconProperty); }
  void SetIcon(const Ref<VelmorObject>& w) { SetValue(IconProperty, w); }
  Ref<VelmorObject> Badge() const { return GetValue(BadgeProperty); }
  void SetBadge(const Ref<VelmorObject>& w) { SetValue(BadgeProperty, w); }
  bool IsExpanded() const { return GetValue(IsExpandedProperty); }
  void SetIsExpanded(bool w) { SetValue(IsExpandedProperty, w); }
  bool SelectsOnInvoked() const { return GetValue(SelectsOnInvokedProperty); }
  void SetSelectsOnInvoked(bool w) { SetValue(SelectsOnInvokedProperty, w); }
  bool IsSelected() const { return GetValue(IsSelectedProperty); }

  // Hands out the collection by mutable reference even from a const item. It dereferences without
  // a check, so eintraege_ must be set for as long as the item is in use.
  ObservableCollection& MenuItems() const noexcept { return *eintraege_; }
  // The strong reference taken by lock() ends with this call, so the returned pointer does not
  // keep the parent alive. It is null when there is no parent or the parent is already gone; use
  // it at once and do not store it.
  NavigationViewItem* Eltern() const { return eltern_.lock().get(); }
  // Die Ansicht des obersten Eintrags über die Eltern, höchstens 64 Schritte hinauf.
  NavigationView* NavigationsAnsicht() const;
  Variante Anordnung() const noexcept { return variante_; }
  void SetAnordnung(Variante v);
  bool Kompakt() const noexcept { return kompakt_; }
  void SetKompakt(bool k);
  // Das Panel der Kinder der jetzigen Vorlage (nur in der Liste mit Kindern).
  const Ref<StackPanel>& Kinderpanel() const noexcept { return kinder_; }

 protected:
  ControlTemplateRef StandardVorlage() const override;

 private:
  // Gives the view access to the private links and fields of an item, such as eltern_, ansicht_
  // and bekannt_.
  friend class NavigationView;
  static void Einrichten();
  static Ref<FrameworkElement> Aufbau(NavigationViewItem& item, VorlagenKontext& k);
  void KinderGeaendert();

  Ref<ObservableCollection> eintraege_;
  // Declared after eintraege_ and therefore destroyed before it, so the collection reference is
  // still held when the subscription goes.
  base::Abonnement abo_;
  // Strong references: an item listed here stays alive even if the collection has already let go
  // of it.
  std::vector<Ref<NavigationViewItem>> bekannt_;
  // Weak, since a strong pointer up combined with strong pointers down would form a cycle that
  // never frees itself.
  Schwach<NavigationViewItem> eltern_;
  Schwach<NavigationView> ansicht_;
  Variante variante_ = Variante::Liste;
  bool kompakt_ = false;
  Ref<ContentPresenter> beschriftung_;
  Ref<StackPanel> kinder_;
};

// Shared by ItemInvoked and SelectionChanged. Item is a strong reference, so the entry lives at
// least as long as the arguments; it is empty unless set.
struct NavigationViewEventArgs : EventArgs {
  Ref<NavigationViewItem> Item;
};

class NavigationView : public Control {
  VELMOR_TYP()
 public:
  // kKompakt has to stay below kVoll, or the middle range described at the top would vanish.
  static constexpr double kVoll = 840;
  static constexpr double kKompakt = 600;

  using Modus = NavigationViewPaneDisplayMode;

  static inline const VelmorProperty<Ref<VelmorObject>>* ContentProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* HeaderProperty;
  static inline const VelmorProperty<Modus>* PaneDisplayModeProperty;
  // The requested mode is writable through SetPaneDisplayMode, whereas the active one has only a
  // getter and this key. Read AktiverModus for the arrangement in force, because the request may
  // be Auto.
  static inline const VelmorPropertyKey<Modus>* AktiverModusPropertyKey;
  static inline const VelmorProperty<Modus>* AktiverModusProperty;
  // Typed as a general VelmorObject, so the property can hold something that is no
  // NavigationViewItem; the getter SelectedItem has to narrow the type.
  static inline const VelmorProperty<Ref<VelmorObject>>* SelectedItemProperty;
  static inline const VelmorProperty<bool>* IsPaneOpenProperty;
  static inline const VelmorProperty<bool>* IsBackButtonVisibleProperty;
  static inline const VelmorProperty<bool>* IsBackEnabledProperty;
  static inline const VelmorProperty<double>* OpenPaneLengthProperty;
  static inline const VelmorProperty<double>* CompactPaneLengthProperty;
  static inline const VelmorProperty<PinselRef>* AuswahlPinselProperty;

  NavigationView();
  ~NavigationView() override;

  Ref<VelmorObject> Content() const { return GetValue(ContentProperty); }
  void SetContent(const Ref<VelmorObject>& w) { SetValue(ContentProperty, w); }
  Ref<VelmorObject> Header() const { return GetValue(HeaderProperty); }
  void SetHeader(const Ref<VelmorObject>& w) { SetValue(HeaderProperty, w); }
  Modus PaneDisplayMode() const { return GetValue(PaneDisplayModeProperty); }
  void SetPaneDisplayMode(Modus w) { SetValue(PaneDisplayModeProperty, w); }
  Modus AktiverModus() const { return GetValue(AktiverModusProperty); }
  Ref<NavigationViewItem> SelectedItem() const;
  void SetSelectedItem(const Ref<NavigationViewItem>& w) {
    // Widens the reference to the property's exact value type. An empty reference stays empty,
    // which clears the property.
    SetValue(SelectedItemProperty, Ref<VelmorObject>(w));
  }
  bool IsPaneOpen() const { return GetValue(IsPaneOpenProperty); }
  void SetIsPaneOpen(bool w) { SetValue(IsPaneOpenProperty, w); }
  bool IsBackButtonVisible() const { return GetValue(IsBackButtonVisibleProperty); }
  void SetIsBackButtonVisible(bool w) { SetValue(IsBackButtonVisibleProperty, w); }
  bool IsBackEnabled() const { return GetValue(IsBackEnabledProperty); }
  void SetIsBackEnabled(bool w) { SetValue(IsBackEnabledProperty, w); }
  double OpenPaneLength() const { return GetValue(OpenPaneLengthProperty); }
  void SetOpenPaneLength(double w) { SetValue(OpenPaneLengthProperty, w); }
  double CompactPaneLength() const { return GetValue(CompactPaneLengthProperty); }
  void SetCompactPaneLength(double w) { SetValue(CompactPaneLengthProperty, w); }
  PinselRef AuswahlPinsel() const { return GetValue(AuswahlPinselProperty); }
  void SetAuswahlPinsel(const PinselRef& w) { SetValue(AuswahlPinselProperty, w); }

  ObservableCollection& MenuItems() const noexcept { return *eintraege_; }
  const Ref<ui::Frame>& ZurueckFrame() const noexcept { return frame_; }
  void SetZurueckFrame(const Ref<ui::Frame>& frame);

  // Exposes the event as Abonnierbar, the type for subscribing, while the Ereignis object itself
  // stays private.
  base::Abonnierbar<NavigationView&, const NavigationViewEventArgs&>& ItemInvoked() noexcept {
    return invoked_;
  }
  base::Abonnierbar<NavigationView&, const NavigationViewEventArgs&>& SelectionChanged() noexcept {
    return selection_;
  }
  base::Abonnierbar<NavigationView&, const EventArgs&>& BackRequested() noexcept { return back_; }

  void GeheZurueck();
  void Ausgeloest(NavigationViewItem& item);
  void Stelle();

  // Die Teile der Vorlage (für Tests und Themen).
  const Ref<ui::SplitView>& Teilung() const noexcept { return teilung_; }
  // These getters return references to the members and not copies. Whoever needs a part beyond a
  // change of template should copy the Ref, and must expect it to be empty before a template has
  // supplied it.
  const Ref<Button>& Zurueckknopf() const noexcept { return zurueck_; }
  const Ref<Button>& Umschalter() const noexcept { return umschalter_; }
  const Ref<Button>& ObenUmschalter() const noexcept { return obenUmschalter_; }
  const Ref<StackPanel>& Liste() const noexcept { return liste_; }
  const Ref<StackPanel>& Obenleiste() const noexcept { return oben_; }
  const Ref<StackPanel>& Untenleiste() const noexcept { return unten_; }

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  static Ref<FrameworkElement> Aufbau(NavigationView& v, VorlagenKontext& k);
  void EintraegeGeaendert();
  void AuswahlGeaendert(const Ref<VelmorObject>& alt, const Ref<VelmorObject>& neu);

  Ref<ObservableCollection> eintraege_;
  base::Abonnement abo_;
  std::vector<Ref<NavigationViewItem>> bekannt_;
  Ref<ui::Frame> frame_;
  // Comes after frame_, so on destruction the subscription ends while the view still holds the
  // frame.
  base::Abonnement frameAbo_;
  base::Abonnement geschlossenAbo_;
  base::Ereignis<NavigationView&, const NavigationViewEventArgs&> invoked_, selection_;
  base::Ereignis<NavigationView&, const EventArgs&> back_;
  Ref<ui::SplitView> teilung_;
  Ref<Button> zurueck_, umschalter_, obenUmschalter_;
  Ref<StackPanel> liste_, oben_, unten_;
};

}  // namespace velmor::ui
