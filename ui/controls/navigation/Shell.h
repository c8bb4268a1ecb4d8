#pragma once

// Ein Anwendungsrahmen im Stil mobiler Oberflächen: ein ausklappbares Menü listet die Einträge der
// Shell, eine untere Reiterleiste die Sektionen des jetzigen Eintrags, eine obere die Inhalte der
// jetzigen Sektion, und der Inhaltsbereich zeigt die Navigationsseite der Sektion mit der Seite des
// jetzigen Inhalts als Wurzel. Der Ort ist der Pfad der Routen vom Eintrag bis zum Inhalt.
//
// Jede Änderung von Eintrag, Sektion oder Inhalt baut die Shell neu; auch das Setzen des jetzigen
// Inhalts einer Sektion, damit ein Klick auf die obere Leiste die neue Seite zeigt.

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/navigation/NavigationPage.h"

namespace velmor::ui {

class Border;
class DockPanel;
class ScrollViewer;
class SelectorBar;
class Shell;
class SplitView;
class StackPanel;

enum class FlyoutBehavior : std::uint8_t { Disabled = 0, Flyout = 1, Locked = 2 };

constexpr std::string_view ArtName(FlyoutBehavior) noexcept {
  return "FlyoutBehavior";
}
constexpr std::string_view MitgliedsName(FlyoutBehavior w) noexcept {
  constexpr std::string_view namen[] = {"Disabled", "Flyout", "Locked"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<FlyoutBehavior>;
extern template class Wertspeicher<FlyoutBehavior>;

// Die gemeinsame Grundlage der drei Arten von Einträgen; schlichte Felder.
class BaseShellItem : public VelmorObject {
  VELMOR_TYP()
 public:
  std::string Title;
  GeometrieRef Icon;
  bool IsVisible = true;

  // Die gesetzte Route, sonst der Titel ohne Leerzeichen in invarianter Kleinschreibung.
  std::string Route() const;
  void SetRoute(std::string route) { route_ = std::move(route); }
  Ref<ui::Shell> Besitzer() const { return besitzer_.lock(); }

 protected:
  // Baut die Shell neu, zu der der Eintrag gehört.
  void BaueShell() const;

 private:
  friend class Shell;
  std::optional<std::string> route_;
  Schwach<ui::Shell> besitzer_;
};

class ShellContent : public BaseShellItem {
  VELMOR_TYP()
 public:
  Ref<ContentPage> Seite;
};

class ShellSection : public BaseShellItem {
  VELMOR_TYP()
 public:
  static constexpr const char* kFremd = "Der Inhalt gehört nicht zu dieser Sektion.";

  ShellSection();

  ObservableCollection& Items() const noexcept { return *items_; }
  Ref<ShellContent> CurrentItem() const { return aktuell_; }
  void SetCurrentItem(const Ref<ShellContent>& inhalt);
  // Die Navigationsseite der Sektion, angelegt beim ersten Gebrauch.
  const Ref<NavigationPage>& Stapel();

  std::vector<Ref<ShellContent>> Inhalte() const;

 private:
  void Geaendert();

  Ref<ObservableCollection> items_;
  base::Abonnement itemsAbo_;
  Ref<ShellContent> aktuell_;
  Ref<NavigationPage> stapel_;
};

class ShellItem : public BaseShellItem {
  VELMOR_TYP()
 public:
  static constexpr const char* kFremd = "Die Sektion gehört nicht zu diesem Eintrag.";

  ShellItem();

  ObservableCollection& Items() const noexcept { return *items_; }
  Ref<ShellSection> CurrentItem() const { return aktuell_; }
  void SetCurrentItem(const Ref<ShellSection>& sektion);

  std::vector<Ref<ShellSection>> Sektionen() const;

 private:
  void Geaendert();

  Ref<ObservableCollection> items_;
  base::Abonnement itemsAbo_;
  Ref<ShellSection> aktuell_;
};

struct ShellNavigatedEventArgs : EventArgs {
  std::string VorherigerOrt;
  std::string NeuerOrt;
};

struct ShellNavigatingEventArgs : CancelEventArgs {
  std::string Ziel;
};

class Shell : public Control {
  VELMOR_TYP()
 public:
  static constexpr const char* kFremd = "Der Eintrag gehört nicht zu dieser Shell.";

  static inline const VelmorProperty<ui::FlyoutBehavior>* FlyoutBehaviorProperty;

  Shell();
  void NachDemBau();

  ui::FlyoutBehavior FlyoutBehavior() const { return GetValue(FlyoutBehaviorProperty); }
  void SetFlyoutBehavior(ui::FlyoutBehavior w) { SetValue(FlyoutBehaviorProperty, w); }
  bool FlyoutIsPresented() const;
  void SetFlyoutIsPresented(bool offen);
  ObservableCollection& Items() const noexcept { return *items_; }
  Ref<ShellItem> CurrentItem() const { return aktuell_; }
  void SetCurrentItem(const Ref<ShellItem>& eintrag);
  std::string Ort() const;

  base::Abonnierbar<Shell&, const ShellNavigatedEventArgs&>& Navigated() noexcept { return navigated_; }
  base::Abonnierbar<Shell&, ShellNavigatingEventArgs&>& Navigating() noexcept { return navigating_; }

  void Neu();
  void Geaendert();
  void Haenge(ShellItem& eintrag);
  void Reiter(bool oben);
  bool BautNeu() const noexcept { return baut_; }

  std::vector<Ref<ShellItem>> Eintraege() const;

  // Teile des Baums für Prüfungen.
  const Ref<SplitView>& Ansicht() const noexcept { return ansicht_; }
  const Ref<StackPanel>& Menue() const noexcept { return menue_; }
  const Ref<SelectorBar>& ObereLeiste() const noexcept { return oben_; }
  const Ref<SelectorBar>& UntereLeiste() const noexcept { return unten_; }
  const Ref<Border>& Inhaltsteil() const noexcept { return inhalt_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  template <class T>
  static void Fuelle(SelectorBar& leiste, const std::vector<Ref<T>>& eintraege, const T* gewaehlt);

  Ref<ObservableCollection> items_;
  base::Abonnement itemsAbo_, obenAbo_, untenAbo_;
  Ref<ShellItem> aktuell_;
  Ref<SplitView> ansicht_;
  Ref<ScrollViewer> rolle_;
  Ref<StackPanel> menue_;
  Ref<DockPanel> tafel_;
  Ref<SelectorBar> oben_, unten_;
  Ref<Border> inhalt_;
  bool baut_ = false;
  base::Ereignis<Shell&, const ShellNavigatedEventArgs&> navigated_;
  base::Ereignis<Shell&, ShellNavigatingEventArgs&> navigating_;
};

}  // namespace velmor::ui
