#pragma once

// Eine Person (oder eine Gruppe) als Kreis: das Profilbild in den Kreis beschnitten, sonst eine
// graue Scheibe mit den Initialen oder dem Gruppensinnbild, dazu auf Wunsch oben rechts ein kleiner
// Abzeichenkreis mit einem kurzen Text oder einer Zahl. In Code gezeichnet, ohne Vorlage; die beiden
// Texte sind zwei Textblöcke als visuelle Kinder, die keine Treffer nehmen.
//
// Farben aus dem Thema: „Klar.FlaecheGedrueckt“ (Scheibe, sonst #FFC8C8C8), „Klar.TextSekundaer“
// (Gruppe), „Klar.Akzent“ (Abzeichen), „Klar.TextPrimaer“ und „Klar.TextAufAkzent“ (Texte). Der
// Kreis ist nie grösser als 100.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/controls/text/TextBlock.h"
#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class PersonPicture : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kMaxDurchmesser = 100;
  static constexpr std::int32_t kInitialenGewicht = 600;
  // Griffe der Viertelbögen im Verhältnis zum Radius.
  static constexpr double kGriff = 0.5523;

  static inline const VelmorProperty<std::string>* DisplayNameProperty;
  static inline const VelmorProperty<std::string>* InitialsProperty;
  static inline const VelmorProperty<std::string>* BadgeTextProperty;
  static inline const VelmorProperty<std::int32_t>* BadgeNumberProperty;
  static inline const VelmorProperty<BildRef>* ProfilePictureProperty;
  static inline const VelmorProperty<bool>* IsGroupProperty;

  PersonPicture();
  void NachDemBau();

  std::string DisplayName() const { return GetValue(DisplayNameProperty); }
  void SetDisplayName(const std::string& w) { SetValue(DisplayNameProperty, w); }
  std::string Initials() const { return GetValue(InitialsProperty); }
  void SetInitials(const std::string& w) { SetValue(InitialsProperty, w); }
  std::string BadgeText() const { return GetValue(BadgeTextProperty); }
  void SetBadgeText(const std::string& w) { SetValue(BadgeTextProperty, w); }
  std::int32_t BadgeNumber() const { return GetValue(BadgeNumberProperty); }
  void SetBadgeNumber(std::int32_t w) { SetValue(BadgeNumberProperty, w); }
  BildRef ProfilePicture() const { return GetValue(ProfilePictureProperty); }
  void SetProfilePicture(const BildRef& w) { SetValue(ProfilePictureProperty, w); }
  bool IsGroup() const { return GetValue(IsGroupProperty); }
  void SetIsGroup(bool w) { SetValue(IsGroupProperty, w); }

  // Der Text, den das Abzeichen gerade zeigt; leer ohne Abzeichen.
  std::string ShownBadge() const { return abzeichenText_->Text(); }
  // Die Initialen, die gerade gezeigt werden.
  std::string ShownInitials() const { return initialenText_->Text(); }
  const TextBlock& Initialenblock() const noexcept { return *initialenText_; }
  const TextBlock& Abzeichenblock() const noexcept { return *abzeichenText_; }

  // Texte neu bestimmen, neu messen und zeichnen.
  void Aktualisiere();

  // Der erste Codepunkt des ersten und des letzten Teils, die mit einem Buchstaben oder einer
  // Dezimalziffer beginnen, gross geschrieben (einfache Abbildung); Teile trennt Leerraum.
  static std::string InitialenAus(std::string_view name);
  static double Durchmesser(double breite, double hoehe) noexcept;
  // Grösse und Lage des Abzeichens in einem Kreis des Durchmessers e: ein Quadrat oben rechts.
  static graphics::Rect Abzeichen(double e) noexcept;
  // Ein geschlossener Kreis aus vier kubischen Viertelbögen, links beginnend, die Koordinaten auf
  // drei Nachkommastellen gerundet wie im Pfadtext. Nicht endliche Werte: ArgumentFehler.
  static GeometrieRef Kreis(double cx, double cy, double r);
  // Der Pfadtext von Kreis.
  static std::string Kreistext(double cx, double cy, double r);
  // Eine Zahl mit höchstens drei Nachkommastellen, die letzte von null weg gerundet, ohne
  // Nullen am Ende, mit Punkt.
  static std::string Koordinatentext(double wert);
  // Zwei Köpfe mit Schultern, der zweite kleiner und rechts, im Feld e × e.
  static void Gruppe(graphics::DrawingContext& kontext, const PinselRef& pinsel, double e);

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnRender(graphics::DrawingContext& kontext) override;

 private:
  static void Einrichten();
  const GeometrieRef& Beschnitt(double e);

  Ref<TextBlock> initialenText_;
  Ref<TextBlock> abzeichenText_;
  GeometrieRef beschnitt_;
  double beschnittGroesse_ = -1;
};

}  // namespace velmor::ui
