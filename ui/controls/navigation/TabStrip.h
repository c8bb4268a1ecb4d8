#pragma once

// Eine Reihe von Reiterköpfen ohne Inhaltsfläche: nebeneinander in natürlicher Breite und waagrecht
// rollbar oder zu gleichen Teilen der Breite. Unter dem gewählten Reiter liegt ein Strich von 3
// Einheiten, der in 200 ms (kubisch auslaufend) vom vorigen Reiter zum neuen gleitet; ohne Fenster
// oder bei reduzierter Bewegung springt er, und im Ruhezustand folgt er dem Layout sofort. Reiter
// können einen Schliessknopf tragen; er und die mittlere Maustaste bitten die Anwendung über
// TabCloseRequested, den Reiter zu schliessen; die Leiste selbst entfernt nie einen.

#include <cstdint>
#include <iterator>
#include <string_view>

#include "base/Ereignis.h"
#include "ui/controls/items/Selector.h"
#include "ui/core/ContentControl.h"
#include "ui/core/TaktTeilnehmer.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

class KeyEventArgs;
class EingabeVerwaltung;

enum class TabStripModus : std::uint8_t { Fest = 0, Rollbar = 1 };

constexpr std::string_view ArtName(TabStripModus) noexcept {
  return "TabStripModus";
}
constexpr std::string_view MitgliedsName(TabStripModus w) noexcept {
  constexpr std::string_view namen[] = {"Fest", "Rollbar"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<TabStripModus>;
extern template class Wertspeicher<TabStripModus>;

class TabStripItem;

struct TabCloseRequestedEventArgs {
  ObjektRef Item;
  Ref<TabStripItem> Tab;
};

class TabStrip : public Selector, public ITaktTeilnehmer {
  VELMOR_TYP()
 public:
  static constexpr double kStrich = 3;
  static constexpr std::int64_t kGleitzeit = 200;

  static inline const VelmorProperty<TabStripModus>* ModusProperty;
  static inline const VelmorProperty<PinselRef>* UnterstrichProperty;

  // Das Panel der Köpfe: misst jedes Kind in natürlicher Breite, teilt im Modus Fest die Breite
  // gleich und zeichnet den Unterstrich seiner Leiste.
  class TabStripPanel : public Panel {
    VELMOR_TYP()
   public:
    // Die nächste Leiste unter den visuellen Vorfahren, höchstens 16 Stufen hinauf.
    TabStrip* Besitzer() const;

   protected:
    graphics::Size MeasureOverride(double breite, double hoehe) override;
    graphics::Size ArrangeOverride(double breite, double hoehe) override;
    void OnRender(graphics::DrawingContext& kontext) override;
  };

  struct Strecke {
    double X = 0;
    double Breite = 0;
    friend bool operator==(const Strecke&, const Strecke&) = default;
  };

  TabStrip();

  TabStripModus Modus() const { return GetValue(ModusProperty); }
  void SetModus(TabStripModus w) { SetValue(ModusProperty, w); }
  PinselRef Unterstrich() const { return GetValue(UnterstrichProperty); }
  void SetUnterstrich(const PinselRef& w) { SetValue(UnterstrichProperty, w); }

  base::Abonnierbar<TabStrip&, const TabCloseRequestedEventArgs&>& TabCloseRequested() noexcept {
    return schliessen_;
  }

  std::int32_t Naechster(std::int32_t start, std::int32_t step, bool wrap);
  // Die Lage des Unterstrichs im Panel (x und Breite) beim jetzigen Fortschritt.
  Strecke UnterstrichLage() const;
  double Fortschritt() const noexcept { return fortschritt_; }
  bool Gleitet() const noexcept { return laeuft_; }
  void SchliessenAngefragt(TabStripItem& container);

  bool Takt(std::int64_t jetzt) override;

 protected:
  ControlTemplateRef StandardVorlage() const override;
  bool IsItemItsOwnContainerOverride(const ObjektRef& element) override;
  Ref<UIElement> GetContainerForItemOverride() override;
  void OnItemsChanged(const NotifyCollectionChangedEventArgs& args) override;
  void OnSelectionChanged(SelectionChangedEventArgs& e) override;

 private:
  static void Einrichten();
  void Taste(KeyEventArgs& e);
  void PanelNeu(bool anordnen);

  base::Ereignis<TabStrip&, const TabCloseRequestedEventArgs&> schliessen_;
  Strecke start_, ziel_;
  double fortschritt_ = 1;
  bool laeuft_ = false;
  bool ersterTakt_ = false;
  std::int64_t startZeit_ = 0;
  EingabeVerwaltung* verwaltung_ = nullptr;
};

class TabStripItem : public ContentControl {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* IsClosableProperty;

  TabStripItem();
  void NachDemBau();

  bool IsClosable() const { return GetValue(IsClosableProperty); }
  void SetIsClosable(bool w) { SetValue(IsClosableProperty, w); }
  // Bittet die Leiste, deren Container dieser Reiter ist, ihn zu schliessen.
  void Schliessen();
  TabStrip* Besitzer() const;

 protected:
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
};

}  // namespace velmor::ui
