#pragma once

// Die Bewertungsleiste: eine Reihe Sterne, teilweise gefüllt für Bruchteile, mit Vorschau unter dem
// schwebenden Zeiger, Löschen durch einen zweiten Klick auf den aktuellen Wert und Tasten zum
// Schrittweisen Ändern und für eine getippte Sternzahl. Sie zeichnet sich selbst (keine Vorlage)
// aus den Sinnbildern Stern und Sternumriss im Feld von 16 × 16 und den Pinseln des Themas; als
// Anzeige (IsIndicator) nimmt sie weder Zeiger noch Tasten noch Fokus.
//
// Werte. Rating wird auf ein Vielfaches von StepSize gerundet (Hälften von null weg) und in
// [0, NumStars] geklemmt; ein nicht endlicher Wert wird 0. RatingChanged sagt mit ByUser, ob die
// Änderung von Zeiger oder Tasten dieser Leiste kam, und trägt ein wiederverwendetes Argument (ein
// neues nur für eine Meldung aus einem Handler heraus).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Ereignis.h"
#include "ui/core/Control.h"
#include "ui/core/EingabeArgs.h"

namespace velmor::ui {

struct RatingChangedEventArgs {
  double OldRating = 0;
  double NewRating = 0;
  bool ByUser = false;
};

class RatingBar : public Control {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxSterne = 100;
  static constexpr double kGroesse = 20;
  static constexpr double kAbstand = 4;

  static inline const VelmorProperty<std::int32_t>* NumStarsProperty;
  static inline const VelmorProperty<double>* RatingProperty;
  static inline const VelmorProperty<double>* StepSizeProperty;
  static inline const VelmorProperty<bool>* IsIndicatorProperty;
  static inline const VelmorProperty<bool>* IsClearEnabledProperty;
  static inline const VelmorProperty<bool>* IsDirectionReversedProperty;

  using Peerbauer = std::function<Ref<AutomationPeer>(RatingBar&)>;
  // Eingetragen von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  RatingBar();
  // Zeichnet neu, wenn sich Freigabe, Fokusrahmen oder Vordergrund ändern.
  void NachDemBau();

  std::int32_t NumStars() const { return GetValue(NumStarsProperty); }
  void SetNumStars(std::int32_t w) { SetValue(NumStarsProperty, w); }
  double Rating() const { return GetValue(RatingProperty); }
  void SetRating(double w) { SetValue(RatingProperty, w); }
  double StepSize() const { return GetValue(StepSizeProperty); }
  void SetStepSize(double w) { SetValue(StepSizeProperty, w); }
  bool IsIndicator() const { return GetValue(IsIndicatorProperty); }
  void SetIsIndicator(bool w) { SetValue(IsIndicatorProperty, w); }
  bool IsClearEnabled() const { return GetValue(IsClearEnabledProperty); }
  void SetIsClearEnabled(bool w) { SetValue(IsClearEnabledProperty, w); }
  bool IsDirectionReversed() const { return GetValue(IsDirectionReversedProperty); }
  void SetIsDirectionReversed(bool w) { SetValue(IsDirectionReversedProperty, w); }

  // Abonnieren geht von jedem Thread; ausgelöst wird auf dem UI-Thread. Das Argument gehört der
  // Leiste: wer Werte braucht, kopiert sie.
  base::Abonnierbar<VelmorObject&, const RatingChangedEventArgs&>& RatingChanged() noexcept {
    return ratingChanged_;
  }

  // "Theme.BewertungGroesse" (sonst 20) in [1, 200], "Theme.BewertungAbstand" (sonst 4) in [0, 100].
  double Sterngroesse() const;
  double Sternabstand() const;

  // Setzt Rating als Eingabe des Benutzers (ByUser für die Dauer des Schreibens).
  void SetzeVomBenutzer(double wert);
  // NaN nimmt die Vorschau weg; neu gezeichnet wird nur bei einem anderen Wert.
  void SetzeVorschau(double wert);
  double Vorschau() const noexcept { return vorschau_; }

  // Die Bewertung, für die ein Zeiger an x steht: bis zum Ende des berührten Schritts, nie unter
  // einem Schritt.
  double WertBei(double x) const;
  double SternX(std::int32_t index, double groesse, double abstand) const;
  bool Innen(double x, double y) const;
  // Der Wert einer Zifferntaste, wenn sie gilt.
  std::optional<double> Ziffer(Key taste) const;

  // Der Text für die Barrierefreiheit in der aktuellen Sprache, und in einer Sprache nach ihrer
  // Stelle in Standardtexte::kSprachen.
  std::string Wertetext() const;
  std::string WertetextIn(int sprache) const;

  bool Gedrueckt() const noexcept { return gedrueckt_; }
  bool Loeschkandidat() const noexcept { return kandidat_; }

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  void OnRessourcenGeaendert() override;
  void OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) override;

 private:
  static void Einrichten();
  static void WertGeaendert(VelmorObject& o, const double& alt, const double& neu);
  static void Druck(VelmorObject& sender, PointerEventArgs& e);
  static void Bewegt(VelmorObject& sender, PointerEventArgs& e);
  static void Losgelassen(VelmorObject& sender, PointerEventArgs& e);
  static void Verlassen(VelmorObject& sender, PointerEventArgs& e);
  static void FangVerloren(VelmorObject& sender, PointerEventArgs& e);
  static void Taste(VelmorObject& sender, KeyEventArgs& e);
  std::string Text(int sprache) const;

  bool meldet_ = false;
  bool vomBenutzer_ = false;
  bool kandidat_ = false;
  bool gedrueckt_ = false;
  std::uint32_t zeiger_ = 0;
  double vorschau_;
  double druckWert_ = 0;
  std::unique_ptr<RatingChangedEventArgs> args_;
  base::Ereignis<VelmorObject&, const RatingChangedEventArgs&> ratingChanged_;
  VelmorObject::Abmeldung<bool> freiAbo_;
  VelmorObject::Abmeldung<bool> fokusAbo_;
  VelmorObject::Abmeldung<PinselRef> vordergrundAbo_;
};

}  // namespace velmor::ui
