#pragma once

// Ein Rahmen für Seiten: die jetzige Seite, ein Zurück- und ein Vorwärtsstapel von Einträgen (je
// höchstens 100, der älteste fällt heraus), das abbrechbare Navigating, Navigated und
// NavigationFailed. Jede Navigation geht durch Gehe; ein Schritt zurück spielt den Übergang
// umgekehrt. Ob ein Eintrag seine Seite behält, entscheidet ihr NavigationCacheMode.

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "base/Ereignis.h"
#include "ui/controls/navigation/TransitioningContentControl.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/IList.h"

namespace velmor::ui {

class Frame;

enum class NavigationMode : std::uint8_t { New = 0, Back = 1, Forward = 2 };
enum class NavigationCacheMode : std::uint8_t { Disabled = 0, Enabled = 1, Required = 2 };

constexpr std::string_view ArtName(NavigationCacheMode) noexcept {
  return "NavigationCacheMode";
}
constexpr std::string_view MitgliedsName(NavigationCacheMode w) noexcept {
  constexpr std::string_view namen[] = {"Disabled", "Enabled", "Required"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<NavigationCacheMode>;
extern template class Wertspeicher<NavigationCacheMode>;

// Die Basis der Seiten eines Rahmens, mit Titel (auch der Name für die Barrierefreiheit).
class Page : public ContentControl {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::string>* TitleProperty;
  static inline const VelmorProperty<ui::NavigationCacheMode>* NavigationCacheModeProperty;

  Page();

  std::string Title() const { return GetValue(TitleProperty); }
  void SetTitle(std::string w) { SetValue(TitleProperty, std::move(w)); }
  ui::NavigationCacheMode NavigationCacheMode() const { return GetValue(NavigationCacheModeProperty); }
  void SetNavigationCacheMode(ui::NavigationCacheMode w) { SetValue(NavigationCacheModeProperty, w); }
  // Der Rahmen, der die Seite gerade zeigt, oder keiner.
  Ref<ui::Frame> Rahmen() const { return rahmen_.lock(); }

 private:
  friend class Frame;
  static void Einrichten();
  Schwach<ui::Frame> rahmen_;
};

// Ein Schritt der Geschichte.
struct PageStackEntry {
  ObjektRef Target;
  std::function<Ref<UIElement>()> Factory;
  Ref<UIElement> CachedPage;
};
using PageStackEntryRef = std::shared_ptr<PageStackEntry>;

struct NavigatingCancelEventArgs : CancelEventArgs {
  ObjektRef Target;
  NavigationMode Mode = NavigationMode::New;
};

struct NavigationEventArgs : EventArgs {
  Ref<UIElement> Content;
  ObjektRef Target;
  NavigationMode Mode = NavigationMode::New;
};

struct NavigationFailedEventArgs : EventArgs {
  std::exception_ptr Exception;
  bool Handled = false;
};

class Frame : public TransitioningContentControl {
  VELMOR_TYP()
 public:
  static constexpr std::size_t kStapel = 100;
  static constexpr const char* kSchonUnterwegs =
      "Navigieren aus einem Navigationsereignis heraus ist nicht erlaubt.";

  static inline const VelmorPropertyKey<bool>* CanGoBackPropertyKey;
  static inline const VelmorProperty<bool>* CanGoBackProperty;
  static inline const VelmorPropertyKey<bool>* CanGoForwardPropertyKey;
  static inline const VelmorProperty<bool>* CanGoForwardProperty;

  Frame();

  bool CanGoBack() const { return GetValue(CanGoBackProperty); }
  bool CanGoForward() const { return GetValue(CanGoForwardProperty); }

  base::Abonnierbar<Frame&, NavigatingCancelEventArgs&>& Navigating() noexcept { return navigating_; }
  base::Abonnierbar<Frame&, const NavigationEventArgs&>& Navigated() noexcept { return navigated_; }
  base::Abonnierbar<Frame&, NavigationFailedEventArgs&>& NavigationFailed() noexcept { return failed_; }

  // Zum neuesten Eintrag des Zurückstapels; false, wenn er leer ist oder die Navigation nicht
  // stattfand.
  bool GoBack();
  // Der Kern jeder Navigation.
  bool Gehe(const PageStackEntryRef& entry, NavigationMode mode);

  const std::deque<PageStackEntryRef>& Zurueckstapel() const noexcept { return zurueck_; }
  const std::deque<PageStackEntryRef>& Vorwaertsstapel() const noexcept { return vor_; }
  const PageStackEntryRef& Aktuell() const noexcept { return aktuell_; }

 private:
  static void Einrichten();
  static void Behalte(PageStackEntry& entry, const Ref<UIElement>& seite);
  static void Lege(std::deque<PageStackEntryRef>& stapel, const PageStackEntryRef& entry,
                   const Ref<UIElement>& inhalt);
  bool Navigiere(const PageStackEntryRef& entry, NavigationMode mode);
  void StapelZustand();

  base::Ereignis<Frame&, NavigatingCancelEventArgs&> navigating_;
  base::Ereignis<Frame&, const NavigationEventArgs&> navigated_;
  base::Ereignis<Frame&, NavigationFailedEventArgs&> failed_;
  std::deque<PageStackEntryRef> zurueck_, vor_;
  PageStackEntryRef aktuell_;
  bool navigiert_ = false;
};

}  // namespace velmor::ui
