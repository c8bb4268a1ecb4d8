#pragma once

// Ein Inhalt mit einem Bereich am linken oder rechten Rand. Der Bereich öffnet und schliesst sich
// in 200 ms (kubisch auslaufend, eine Teilstrecke anteilig kürzer) auf dem Bildtakt. In den
// Überlagerungsarten liegt er über dem Inhalt hinter einem abdunkelnden Schleier und schliesst bei
// einem Druck daneben, Escape, einer Bitte um Zurück oder einem Wischen; in den eingebetteten Arten
// schiebt er den Inhalt beiseite. Die kompakten Arten lassen geschlossen einen schmalen Streifen
// stehen. Ein abgebrochenes Schliessen wird still zurückgenommen.

#include <cstdint>
#include <iterator>
#include <string_view>

#include "base/Ereignis.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/Control.h"
#include "ui/core/TaktTeilnehmer.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

class EingabeVerwaltung;
class KeyEventArgs;
class GewischtEventArgs;

enum class SplitViewDisplayMode : std::uint8_t {
  Overlay = 0,
  Inline = 1,
  CompactOverlay = 2,
  CompactInline = 3
};
enum class SplitViewPanePlacement : std::uint8_t { Left = 0, Right = 1 };

constexpr std::string_view ArtName(SplitViewDisplayMode) noexcept {
  return "SplitViewDisplayMode";
}
constexpr std::string_view MitgliedsName(SplitViewDisplayMode w) noexcept {
  constexpr std::string_view namen[] = {"Overlay", "Inline", "CompactOverlay", "CompactInline"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}
constexpr std::string_view ArtName(SplitViewPanePlacement) noexcept {
  return "SplitViewPanePlacement";
}
constexpr std::string_view MitgliedsName(SplitViewPanePlacement w) noexcept {
  constexpr std::string_view namen[] = {"Left", "Right"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<SplitViewDisplayMode>;
extern template class Wertspeicher<SplitViewDisplayMode>;
extern template class VelmorProperty<SplitViewPanePlacement>;
extern template class Wertspeicher<SplitViewPanePlacement>;

class SplitView : public Control, public ITaktTeilnehmer {
  VELMOR_TYP()
 public:
  static constexpr std::int64_t kDauer = 200;
  static constexpr std::int32_t kStillstand = 16;
  static constexpr double kWischRand = 20;

  static inline const VelmorProperty<Ref<VelmorObject>>* ContentProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* PaneProperty;
  static inline const VelmorProperty<bool>* IsPaneOpenProperty;
  static inline const VelmorProperty<SplitViewDisplayMode>* DisplayModeProperty;
  static inline const VelmorProperty<SplitViewPanePlacement>* PanePlacementProperty;
  static inline const VelmorProperty<double>* OpenPaneLengthProperty;
  static inline const VelmorProperty<double>* CompactPaneLengthProperty;
  static inline const VelmorProperty<PinselRef>* PaneBackgroundProperty;
  static inline const VelmorProperty<PinselRef>* LightDismissOverlayBrushProperty;

  // Die Fläche der Vorlage: Inhalt, Schleier und Bereich übereinander.
  class Flaeche : public Panel {
    VELMOR_TYP()
   public:
    SplitView* Ansicht() const { return ansicht_.lock().get(); }
    // Schreibt Schleier, Sichtbarkeit und Masse des Bereichs aus dem Zustand der Ansicht.
    void Stelle();

   protected:
    graphics::Size MeasureOverride(double breite, double hoehe) override;
    graphics::Size ArrangeOverride(double breite, double hoehe) override;

   private:
    friend class SplitView;
    Schwach<SplitView> ansicht_;
  };

  // Der Beschnitt des Bereichs: hält die volle Breite des Bereichs und schiebt ihn ohne kompakten
  // Streifen vom Rand herein.
  class Ausschnitt : public Panel {
    VELMOR_TYP()
   public:
    Ausschnitt();
    double VolleBreite() const noexcept { return voll_; }

   protected:
    graphics::Size MeasureOverride(double breite, double hoehe) override;
    graphics::Size ArrangeOverride(double breite, double hoehe) override;

   private:
    friend class Flaeche;
    double voll_ = 0;
    bool gleitet_ = false;
    bool links_ = true;
  };

  SplitView();

  Ref<VelmorObject> Content() const { return GetValue(ContentProperty); }
  void SetContent(const Ref<VelmorObject>& w) { SetValue(ContentProperty, w); }
  Ref<VelmorObject> Pane() const { return GetValue(PaneProperty); }
  void SetPane(const Ref<VelmorObject>& w) { SetValue(PaneProperty, w); }
  bool IsPaneOpen() const { return GetValue(IsPaneOpenProperty); }
  void SetIsPaneOpen(bool w) { SetValue(IsPaneOpenProperty, w); }
  SplitViewDisplayMode DisplayMode() const { return GetValue(DisplayModeProperty); }
  void SetDisplayMode(SplitViewDisplayMode w) { SetValue(DisplayModeProperty, w); }
  SplitViewPanePlacement PanePlacement() const { return GetValue(PanePlacementProperty); }
  void SetPanePlacement(SplitViewPanePlacement w) { SetValue(PanePlacementProperty, w); }
  double OpenPaneLength() const { return GetValue(OpenPaneLengthProperty); }
  void SetOpenPaneLength(double w) { SetValue(OpenPaneLengthProperty, w); }
  double CompactPaneLength() const { return GetValue(CompactPaneLengthProperty); }
  void SetCompactPaneLength(double w) { SetValue(CompactPaneLengthProperty, w); }
  PinselRef PaneBackground() const { return GetValue(PaneBackgroundProperty); }
  void SetPaneBackground(const PinselRef& w) { SetValue(PaneBackgroundProperty, w); }
  PinselRef LightDismissOverlayBrush() const { return GetValue(LightDismissOverlayBrushProperty); }
  void SetLightDismissOverlayBrush(const PinselRef& w) { SetValue(LightDismissOverlayBrushProperty, w); }

  base::Abonnierbar<SplitView&, const EventArgs&>& PaneOpening() noexcept { return opening_; }
  base::Abonnierbar<SplitView&, const EventArgs&>& PaneOpened() noexcept { return opened_; }
  base::Abonnierbar<SplitView&, CancelEventArgs&>& PaneClosing() noexcept { return closing_; }
  base::Abonnierbar<SplitView&, const EventArgs&>& PaneClosed() noexcept { return closed_; }

  // Schliesst den Bereich; false, wenn ein Handler von PaneClosing abgebrochen hat.
  bool Schliesse();

  double Geschlossen() const;
  double SichtbareBreite() const;
  bool SchliesstLeicht() const;
  double Platz() const;
  // 0 geschlossen bis 1 offen.
  double Offenheit() const noexcept { return offen_; }
  bool Bewegt() const noexcept { return laeuft_; }

  bool Takt(std::int64_t jetzt) override;

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  static Ref<FrameworkElement> Aufbau(SplitView& v, VorlagenKontext& k);
  void OffenGeaendert(bool neu);
  void Bewege(double ziel);
  void Halte();
  void Fertig();
  void StelleBereich();
  void Taste(KeyEventArgs& e);
  void Zurueck(RoutedEventArgs& e);
  void Wisch(GewischtEventArgs& e);

  base::Ereignis<SplitView&, const EventArgs&> opening_, opened_, closed_;
  base::Ereignis<SplitView&, CancelEventArgs&> closing_;
  double offen_ = 0;
  double von_ = 0, ziel_ = 0;
  bool laeuft_ = false;
  bool ersterTakt_ = false;
  std::int64_t startZeit_ = 0;
  std::int32_t stillstand_ = 0;
  EingabeVerwaltung* verwaltung_ = nullptr;
  bool unterdrueckt_ = false;
  Schwach<Flaeche> flaeche_;
};

}  // namespace velmor::ui
