#pragma once

// Ein Selector, der je ein Element als ganze Seite zeigt. Geblättert wird durch Wischen (Ziehen
// oder Werfen mit Finger oder Stift), Pfeiltasten, Pos1 und Ende oder SelectedIndex; jeder Wechsel
// schiebt die Seiten 250 ms kubisch auslaufend, ohne dass das Bild springt. Es leben höchstens drei
// Seitenelemente: die vorige, die gewählte und die nächste. Mit IsLooping geht es rundherum (ein
// Element: keine Nachbarn; zwei: das andere nur als vorige Seite). Eine verbundene Stellenanzeige
// zeigt die Stelle und blättert selbst.

#include <cstdint>
#include <vector>

#include "ui/controls/items/Selector.h"
#include "ui/core/TaktTeilnehmer.h"
#include "ui/layout/Layouttypen.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

class EingabeVerwaltung;
class IndicatorView;
class KeyEventArgs;
class ManipulationStartedEventArgs;
class ManipulationDeltaEventArgs;
class ManipulationInertiaStartingEventArgs;
class ManipulationCompletedEventArgs;

class Carousel : public Selector, public ITaktTeilnehmer {
  VELMOR_TYP()
 public:
  static constexpr std::int64_t kDauer = 250;
  static constexpr double kWiderstand = 0.3;
  static constexpr double kWurf = 300;

  static inline const VelmorProperty<ui::Orientation>* OrientationProperty;
  static inline const VelmorProperty<bool>* IsLoopingProperty;

  // Die Seiten: je Kind eine Platznummer, -1 vorige, 0 gewählte, +1 nächste Seite.
  class Seiten : public Panel {
    VELMOR_TYP()
   public:
    const std::vector<std::int32_t>& Plaetze() const noexcept { return plaetze_; }

   protected:
    graphics::Size MeasureOverride(double breite, double hoehe) override;
    graphics::Size ArrangeOverride(double breite, double hoehe) override;

   private:
    friend class Carousel;
    Schwach<Carousel> karussell_;
    std::vector<std::int32_t> plaetze_;
  };

  Carousel();

  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation w) { SetValue(OrientationProperty, w); }
  bool IsLooping() const { return GetValue(IsLoopingProperty); }
  void SetIsLooping(bool w) { SetValue(IsLoopingProperty, w); }

  Ref<::velmor::ui::IndicatorView> IndicatorView() const { return anzeige_.lock(); }
  void SetIndicatorView(const Ref<::velmor::ui::IndicatorView>& anzeige);

  // Der Elementindex, für den der logische Index i steht, oder -1.
  std::int32_t Index(std::int32_t i);
  void Blaettere(std::int32_t index, std::int32_t richtung);
  bool Springe(std::int32_t index);
  void Raste(double geschwindigkeit);
  void Gleite(double von);
  void Halte();
  // Die Ausdehnung einer Seite entlang der Ausrichtung.
  double Seite() const;

  double Versatz() const noexcept { return versatz_; }
  bool Gleitet() const noexcept { return laeuft_; }
  bool Zieht() const noexcept { return zieht_; }
  const Ref<Seiten>& SeitenPanel() const noexcept { return seiten_; }

  bool Takt(std::int64_t jetzt) override;

  void OnItemsChanged(const NotifyCollectionChangedEventArgs& args) override;
  void OnSelectionChanged(SelectionChangedEventArgs& e) override;

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  void Ausrichtung();
  void Realisiere();
  void Benenne();
  void Neu();
  double Entlang(double x, double y) const;
  void Begonnen(ManipulationStartedEventArgs& e);
  void Gezogen(ManipulationDeltaEventArgs& e);
  void Geworfen(ManipulationInertiaStartingEventArgs& e);
  void Beendet(ManipulationCompletedEventArgs& e);
  static void Taste(VelmorObject& sender, KeyEventArgs& e);
  bool Naechste(std::int32_t richtung);

  Ref<Seiten> seiten_;
  Schwach<::velmor::ui::IndicatorView> anzeige_;
  std::int32_t gemerkt_ = -1;
  double versatz_ = 0;
  bool laeuft_ = false;
  EingabeVerwaltung* verwaltung_ = nullptr;
  double startVersatz_ = 0;
  bool startBekannt_ = false;
  std::int64_t startZeit_ = 0;
  bool zieht_ = false;
  double ziehStart_ = 0;
  bool blaettert_ = false;
};

}  // namespace velmor::ui
