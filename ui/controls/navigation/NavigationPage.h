#pragma once

// Seitennavigation im Stil mobiler Oberflächen: eine NavigationPage hält einen Stapel von
// ContentPages (höchstens 1000) und zeigt die oberste unter einer Leiste mit Zurückknopf,
// Menüknopf, Titel, den Knöpfen der Werkzeugeinträge der Seite und einem Menü „…“ für die
// nachrangigen Einträge. Die Leiste wird bei jeder Auffrischung ganz neu gebaut. Nichts bewegt sich;
// die asynchronen Formen geben fertige Aufgaben zurück.
//
// SetzeWurzel prüft die neue Seite, bevor es den Stapel leert: eine abgelehnte Seite lässt Stapel
// und gezeigte Seite stehen. Eine Seite dieses Stapels darf neue Wurzel werden.

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "ui/controls/navigation/Frame.h"
#include "ui/core/Control.h"
#include "ui/core/ObservableCollection.h"

namespace velmor::ui {

class Border;
class Button;
class DockPanel;
class NavigationPage;
class StackPanel;
class TextBlock;

enum class ToolbarItemOrder : std::uint8_t { Default = 0, Primary = 1, Secondary = 2 };

// Die schlichte Beschreibung eines Befehls der Leiste; spätere Änderungen der Felder zeigt die
// Leiste erst bei ihrer nächsten Auffrischung.
class ToolbarItem : public VelmorObject {
  VELMOR_TYP()
 public:
  std::string Text;
  GeometrieRef Icon;
  ToolbarItemOrder Order = ToolbarItemOrder::Default;
  bool IsEnabled = true;

  base::Abonnierbar<ToolbarItem&, const EventArgs&>& Clicked() noexcept { return clicked_; }
  void Melde();

 private:
  base::Ereignis<ToolbarItem&, const EventArgs&> clicked_;
};

class ContentPage : public Page {
  VELMOR_TYP()
 public:
  ContentPage();

  ObservableCollection& ToolbarItems() const noexcept { return *toolbarItems_; }
  GeometrieRef Icon() const { return icon_; }
  void SetIcon(const GeometrieRef& w);
  // Die Navigationsseite, deren Stapel die Seite hält, oder keine.
  Ref<NavigationPage> Besitzer() const { return besitzer_.lock(); }

  base::Abonnierbar<ContentPage&, const EventArgs&>& Appearing() noexcept { return appearing_; }
  base::Abonnierbar<ContentPage&, const EventArgs&>& Disappearing() noexcept { return disappearing_; }
  void MeldeErscheinen();
  void MeldeVerschwinden();

 private:
  friend class NavigationPage;
  static void Einrichten();

  Ref<ObservableCollection> toolbarItems_;
  base::Abonnement toolbarAbo_;
  GeometrieRef icon_;
  Schwach<NavigationPage> besitzer_;
  base::Ereignis<ContentPage&, const EventArgs&> appearing_, disappearing_;
};

struct PageNavigationEventArgs : EventArgs {
  Ref<ContentPage> Page;
};

class NavigationPage : public Control {
  VELMOR_TYP()
 public:
  static constexpr std::size_t kStapel = 1000;
  static constexpr const char* kSchonGehalten = "Die Seite liegt schon in einer Navigation.";

  static inline const VelmorProperty<bool>* HasNavigationBarProperty;
  static inline const VelmorProperty<bool>* HasBackButtonProperty;
  static inline const VelmorProperty<PinselRef>* BarBackgroundProperty;

  NavigationPage();
  void NachDemBau();

  static bool GetHasNavigationBar(const VelmorObject* page);
  static void SetHasNavigationBar(VelmorObject* page, bool wert);
  static bool GetHasBackButton(const VelmorObject* page);
  static void SetHasBackButton(VelmorObject* page, bool wert);
  PinselRef BarBackground() const { return GetValue(BarBackgroundProperty); }
  void SetBarBackground(const PinselRef& w) { SetValue(BarBackgroundProperty, w); }

  using Navigationsereignis = base::Abonnierbar<NavigationPage&, const PageNavigationEventArgs&>;
  Navigationsereignis& Pushed() noexcept { return pushed_; }
  Navigationsereignis& Popped() noexcept { return popped_; }
  Navigationsereignis& PoppedToRoot() noexcept { return poppedToRoot_; }

  base::Aufgabe<void> PushAsync(const Ref<ContentPage>& page, bool animiert = true);
  base::Aufgabe<Ref<ContentPage>> PopAsync(bool animiert = true);
  base::Aufgabe<void> SetzeWurzel(const Ref<ContentPage>& page);
  bool ZurueckGehen();

  Ref<ContentPage> RootPage() const { return stapel_.empty() ? nullptr : stapel_.front(); }
  Ref<ContentPage> CurrentPage() const { return stapel_.empty() ? nullptr : stapel_.back(); }
  const std::vector<Ref<ContentPage>>& Stapel() const noexcept { return stapel_; }

  // Gesetzt von der Shell: läuft beim Klick auf den Menüknopf.
  std::function<void()> MenueAktion;

  void Aktualisiere();

  // Teile des Baums für Prüfungen und die Shell.
  const Ref<Border>& Leiste() const noexcept { return leiste_; }
  const Ref<Button>& Zurueckknopf() const noexcept { return zurueck_; }
  const Ref<Button>& Menueknopf() const noexcept { return menue_; }
  const Ref<Button>& Mehrknopf() const noexcept { return mehr_; }
  const Ref<TextBlock>& Titel() const noexcept { return titel_; }
  const Ref<StackPanel>& Werkzeuge() const noexcept { return werkzeuge_; }
  const Ref<Border>& Inhaltsteil() const noexcept { return inhalt_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  static void SchalterGeaendert(VelmorObject& o);
  void Pruefe(const ContentPage& page) const;
  void Lege(const Ref<ContentPage>& page);
  void Zeige();
  void Zurueck(RoutedEventArgs& e);

  std::vector<Ref<ContentPage>> stapel_;
  Ref<DockPanel> wurzel_;
  Ref<Border> leiste_;
  Ref<DockPanel> leistenPanel_;
  Ref<Button> zurueck_, menue_, mehr_;
  Ref<TextBlock> titel_;
  Ref<StackPanel> werkzeuge_;
  Ref<Border> inhalt_;
  base::Ereignis<NavigationPage&, const PageNavigationEventArgs&> pushed_, popped_, poppedToRoot_;
};

}  // namespace velmor::ui
