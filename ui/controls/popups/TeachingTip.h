#pragma once

// Ein Lernhinweis: eine kleine Karte mit Titel, Untertitel, wahlweise Inhalt und bis zu zwei
// Knöpfen neben einem Ziel, auf der Überlagerungsebene des Fensters. Das Element selbst bleibt an
// seiner Stelle im Baum unsichtbar (keine Vorlage, Grösse null); die Karte (TeachingTip::Karte)
// wird einmal gebaut und bei jedem Öffnen aufgefrischt und liegt in einem Eintrag
// (TeachingTip::Eintrag), der bei jedem Öffnen neu entsteht. Öffnen und Schliessen folgen
// „IsOpen“; Closing kann jedes Schliessen verweigern.
//
// Verlässt der Besitzer des Eintrags (das Ziel oder ohne Ziel der Hinweis selbst) den Baum, endet
// der offene Zustand: „IsOpen“ wird false und Closed kommt mit Programmatisch, ohne Closing.

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "base/Ereignis.h"
#include "ui/core/Border.h"
#include "ui/core/ContentControl.h"
#include "ui/core/OverlayEbene.h"

namespace velmor::ui {

class Button;
class ContentPresenter;
class TextBlock;

enum class TeachingTipPlacementMode : std::uint8_t {
  Auto = 0,
  Top = 1,
  Bottom = 2,
  Left = 3,
  Right = 4,
  Center = 5
};

constexpr std::string_view ArtName(TeachingTipPlacementMode) noexcept {
  return "TeachingTipPlacementMode";
}
constexpr std::string_view MitgliedsName(TeachingTipPlacementMode w) noexcept {
  constexpr std::string_view namen[] = {"Auto", "Top", "Bottom", "Left", "Right", "Center"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

enum class TeachingTipCloseReason : std::uint8_t { Knopf = 0, LeichtesSchliessen = 1, Programmatisch = 2 };

struct TeachingTipClosingEventArgs {
  TeachingTipCloseReason Reason = TeachingTipCloseReason::Programmatisch;
  bool Cancel = false;
};

struct TeachingTipClosedEventArgs {
  TeachingTipCloseReason Reason = TeachingTipCloseReason::Programmatisch;
};

struct TeachingTipEventArgs {};

class TeachingTip : public ContentControl {
  VELMOR_TYP()
 public:
  class Karte;
  class Eintrag;

  static inline const VelmorProperty<bool>* IsOpenProperty;
  static inline const VelmorProperty<std::string>* TitleProperty;
  static inline const VelmorProperty<std::string>* SubtitleProperty;
  static inline const VelmorProperty<std::string>* ActionButtonContentProperty;
  static inline const VelmorProperty<std::string>* CloseButtonContentProperty;
  static inline const VelmorProperty<Ref<FrameworkElement>>* TargetProperty;
  static inline const VelmorProperty<TeachingTipPlacementMode>* PreferredPlacementProperty;
  static inline const VelmorProperty<bool>* IsLightDismissEnabledProperty;

  // Abstand zwischen Karte und Ziel und zum Fensterrand ohne Ziel.
  static constexpr double kAbstand = 12;

  TeachingTip();

  bool IsOpen() const { return GetValue(IsOpenProperty); }
  void SetIsOpen(bool w) { SetValue(IsOpenProperty, w); }
  std::string Title() const { return GetValue(TitleProperty); }
  void SetTitle(const std::string& w) { SetValue(TitleProperty, w); }
  std::string Subtitle() const { return GetValue(SubtitleProperty); }
  void SetSubtitle(const std::string& w) { SetValue(SubtitleProperty, w); }
  std::string ActionButtonContent() const { return GetValue(ActionButtonContentProperty); }
  void SetActionButtonContent(const std::string& w) { SetValue(ActionButtonContentProperty, w); }
  std::string CloseButtonContent() const { return GetValue(CloseButtonContentProperty); }
  void SetCloseButtonContent(const std::string& w) { SetValue(CloseButtonContentProperty, w); }
  Ref<FrameworkElement> Target() const { return GetValue(TargetProperty); }
  void SetTarget(const Ref<FrameworkElement>& w) { SetValue(TargetProperty, w); }
  TeachingTipPlacementMode PreferredPlacement() const { return GetValue(PreferredPlacementProperty); }
  void SetPreferredPlacement(TeachingTipPlacementMode w) { SetValue(PreferredPlacementProperty, w); }
  bool IsLightDismissEnabled() const { return GetValue(IsLightDismissEnabledProperty); }
  void SetIsLightDismissEnabled(bool w) { SetValue(IsLightDismissEnabledProperty, w); }

  base::Abonnierbar<TeachingTip&, TeachingTipEventArgs&>& ActionButtonClick() noexcept {
    return aktionsklick_;
  }
  base::Abonnierbar<TeachingTip&, TeachingTipEventArgs&>& CloseButtonClick() noexcept {
    return schliessklick_;
  }
  base::Abonnierbar<TeachingTip&, TeachingTipClosingEventArgs&>& Closing() noexcept { return closing_; }
  base::Abonnierbar<TeachingTip&, TeachingTipClosedEventArgs&>& Closed() noexcept { return closed_; }

  void OffenGeaendert(bool offen);
  void Oeffne();
  // false, wenn ein Handler von Closing abbrach.
  bool Schliesse(TeachingTipCloseReason grund);
  // Wo die Karte liegt; die Lage des Elements selbst bleibt erreichbar.
  graphics::Point Lage(double breite, double hoehe, double kartenBreite, double kartenHoehe) const;
  using ContentControl::Lage;

  const Ref<Karte>& KarteVon() const noexcept { return karte_; }
  const Ref<Eintrag>& Offen() const noexcept { return eintrag_; }

  // Registriert eine Texteigenschaft des Hinweises.
  static const VelmorProperty<std::string>* Text(const char* name);

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  ControlTemplateRef StandardVorlage() const override { return nullptr; }

 private:
  friend class Karte;
  friend class Eintrag;
  static void Einrichten();
  void SchreibeOffen(bool offen);
  void KarteAuffrischen();
  // Der Besitzer des offenen Eintrags verliess den Baum.
  void BesitzerVerloren(const Eintrag& eintrag);

  Ref<Karte> karte_;
  Ref<Eintrag> eintrag_;
  bool schreibt_ = false;

  base::Ereignis<TeachingTip&, TeachingTipEventArgs&> aktionsklick_, schliessklick_;
  base::Ereignis<TeachingTip&, TeachingTipClosingEventArgs&> closing_;
  base::Ereignis<TeachingTip&, TeachingTipClosedEventArgs&> closed_;
};

class TeachingTip::Karte : public Border {
  VELMOR_TYP()
 public:
  explicit Karte(TeachingTip& tipp);
  // Baut die Teile, sobald die Karte geteilt besessen ist.
  void NachDemBau();

  void Aktualisiere();
  // Der Weg des Schliessknopfs, des Kreuzes und von Escape.
  void Geklickt();

  const Ref<TextBlock>& Titel() const noexcept { return titel_; }
  const Ref<TextBlock>& Untertitel() const noexcept { return untertitel_; }
  const Ref<ContentPresenter>& Inhalt() const noexcept { return inhalt_; }
  const Ref<Button>& Kreuz() const noexcept { return kreuz_; }
  const Ref<Button>& Aktionsknopf() const noexcept { return aktion_; }
  const Ref<Button>& Schliessknopf() const noexcept { return schliessen_; }

 private:
  Schwach<VelmorObject> tipp_;
  Ref<TextBlock> titel_;
  Ref<TextBlock> untertitel_;
  Ref<ContentPresenter> inhalt_;
  Ref<Button> kreuz_;
  Ref<Button> aktion_;
  Ref<Button> schliessen_;
  TeachingTip* Tipp() const;
};

class TeachingTip::Eintrag : public OverlayEintrag {
  VELMOR_TYP()
 public:
  Eintrag(const Ref<UIElement>& besitzer, TeachingTip& tipp);

  graphics::Point Platziere(double breite, double hoehe, double kindBreite, double kindHoehe) override;
  void OnSchliessenVerlangt() override;
  void OnBesitzerVerloren() override;

 private:
  Schwach<VelmorObject> tipp_;
  TeachingTip* Tipp() const;
};

}  // namespace velmor::ui
