#pragma once

// Seiten hinter Reitern: eine Auswahlleiste mit einem Reiter je Seite und darunter oder darüber die
// jetzige Seite. Unter 600 Einheiten Breite wandert die Leiste nach unten (BarPlacement Auto). Text
// und Sinnbild der Reiter werden beim Neubau aus Children übernommen.

#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "base/Ereignis.h"
#include "ui/controls/navigation/NavigationPage.h"
#include "ui/controls/navigation/SelectorBar.h"

namespace velmor::ui {

class Border;

enum class TabbedPageBarPlacement : std::uint8_t { Auto = 0, Top = 1, Bottom = 2 };

constexpr std::string_view ArtName(TabbedPageBarPlacement) noexcept {
  return "TabbedPageBarPlacement";
}
constexpr std::string_view MitgliedsName(TabbedPageBarPlacement w) noexcept {
  constexpr std::string_view namen[] = {"Auto", "Top", "Bottom"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<TabbedPageBarPlacement>;
extern template class Wertspeicher<TabbedPageBarPlacement>;

class TabbedPage : public Control {
  VELMOR_TYP()
 public:
  static constexpr double kSchmal = 600;
  static constexpr const char* kFremd = "Die Seite gehört nicht zu dieser TabbedPage.";

  static inline const VelmorProperty<TabbedPageBarPlacement>* BarPlacementProperty;

  TabbedPage();
  void NachDemBau();

  TabbedPageBarPlacement BarPlacement() const { return GetValue(BarPlacementProperty); }
  void SetBarPlacement(TabbedPageBarPlacement w) { SetValue(BarPlacementProperty, w); }
  ObservableCollection& Children() const noexcept { return *children_; }
  Ref<ContentPage> CurrentPage() const { return aktuell_; }
  void SetCurrentPage(const Ref<ContentPage>& page);
  base::Abonnierbar<TabbedPage&, const EventArgs&>& CurrentPageChanged() noexcept { return changed_; }

  void Baue();

  const Ref<SelectorBar>& Reiter() const noexcept { return leiste_; }
  const Ref<Border>& Inhaltsteil() const noexcept { return inhalt_; }
  bool LeisteUnten() const noexcept { return unten_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnRender(graphics::DrawingContext& kontext) override;

 private:
  static void Einrichten();
  std::int32_t IndexVon(const ContentPage* page) const;
  void Geklickt();

  Ref<ObservableCollection> children_;
  base::Abonnement childrenAbo_, leisteAbo_;
  Ref<SelectorBar> leiste_;
  Ref<Border> inhalt_;
  Ref<ContentPage> aktuell_;
  bool unten_ = false;
  // Lage und Höhe der Leiste, wie OnRender sie zuletzt zeichnete.
  std::pair<bool, double> gezeichnet_{false, -1};
  base::Ereignis<TabbedPage&, const EventArgs&> changed_;
};

}  // namespace velmor::ui
