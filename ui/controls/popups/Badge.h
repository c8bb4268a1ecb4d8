#pragma once

// Abzeichen. InfoBadge zeigt eine Zahl (über dem Höchstwert den Höchstwert mit „+“), ein Sinnbild
// oder einen blossen Punkt in der Farbe seiner Schwere. Badge hängt an jedes Element über
// „Inhalt“ ein Abzeichen, das ein Eintrag der Überlagerungsebene mittig über die rechte obere
// Ecke des Elements legt. Der Eintrag geht nach dem ersten Anordnen im Fenster auf (über den
// Haken UIElement::BadgeHaken, den Badge::TrageEin setzt), folgt der Lage und der Sichtbarkeit
// des Elements (Hidden, nie geschlossen) und kostet nichts, solange das Element nicht angeordnet
// wird. Als Eintrag, der seinem Besitzer folgt, platziert ihn die Ebene nur, wenn sich Ort, Grösse
// oder Sichtbarkeit des Elements oder eines Vorfahren geändert hat (OverlayEbene.h).

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "ui/core/Control.h"
#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/OverlayEbene.h"

namespace velmor::ui {

enum class InfoBadgeSeverity : std::uint8_t {
  Attention = 0,
  Informational = 1,
  Success = 2,
  Caution = 3,
  Critical = 4
};

constexpr std::string_view ArtName(InfoBadgeSeverity) noexcept {
  return "InfoBadgeSeverity";
}
constexpr std::string_view MitgliedsName(InfoBadgeSeverity w) noexcept {
  constexpr std::string_view namen[] = {"Attention", "Informational", "Success", "Caution", "Critical"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

class InfoBadge : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::int32_t>* ValueProperty;
  static inline const VelmorProperty<std::int32_t>* MaxValueProperty;
  static inline const VelmorProperty<GeometrieRef>* IconProperty;
  static inline const VelmorProperty<InfoBadgeSeverity>* SeverityProperty;

  static constexpr double kPunkt = 8;
  static constexpr double kHoehe = 16;

  InfoBadge();

  std::int32_t Value() const { return GetValue(ValueProperty); }
  void SetValue(std::int32_t w) { Control::SetValue(ValueProperty, w); }
  std::int32_t MaxValue() const { return GetValue(MaxValueProperty); }
  void SetMaxValue(std::int32_t w) { Control::SetValue(MaxValueProperty, w); }
  GeometrieRef Icon() const { return GetValue(IconProperty); }
  void SetIcon(const GeometrieRef& w) { Control::SetValue(IconProperty, w); }
  InfoBadgeSeverity Severity() const { return GetValue(SeverityProperty); }
  void SetSeverity(InfoBadgeSeverity w) { Control::SetValue(SeverityProperty, w); }
  using Control::SetValue;

  // Ein Punkt: kein Sinnbild und ein negativer Wert.
  bool IstPunkt() const;
  // Der gezeigte Text: leer mit Sinnbild oder negativem Wert.
  std::string Anzeige() const;
  // Die Fläche der Schwere aus dem Thema, sonst die feste Ersatzfarbe.
  PinselRef Farbe(InfoBadgeSeverity schwere) const;
  // Text und Sinnbild: „TextAufAkzent“, sonst Weiss.
  PinselRef Textfarbe() const;
  void Geaendert();

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
};

class Badge {
 public:
  class Eintrag;

  static inline const VelmorProperty<Ref<UIElement>>* InhaltProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* BadgeEintragProperty;

  static constexpr std::int32_t kMaxSchritte = 1024;

  Badge() = delete;
  static const Typ& KlassenTyp();

  // Setzt den Haken nach dem Anordnen; einmal beim Start, und spätestens beim ersten Abzeichen.
  static void TrageEin();

  // Lokal; ArgumentNullFehler „element“.
  static void SetInhalt(UIElement* element, const Ref<UIElement>& inhalt);
  static Ref<UIElement> GetInhalt(const UIElement* element);
  static Ref<Eintrag> EintragVon(const UIElement& element);

  static void Gewechselt(UIElement& element, const Ref<UIElement>& inhalt);
  static void Angeordnet(UIElement& element);

 private:
  static void Einrichten();
};

class Badge::Eintrag : public OverlayEintrag {
  VELMOR_TYP()
 public:
  explicit Eintrag(const Ref<UIElement>& besitzer);

  // Weder das Element noch einer seiner Eltern (höchstens 1024) ist verborgen.
  static bool Sichtbar(const UIElement& element);

  graphics::Point Platziere(double breite, double hoehe, double kindBreite, double kindHoehe) override;
  bool FolgtSichtbarkeit() const override { return true; }
  bool FolgtBesitzer() const override { return true; }
  // Schliesst wie jeder Eintrag und markiert das Element, damit sein nächstes Anordnen in einem
  // Fenster den Eintrag wieder öffnet, auch an derselben Stelle.
  void OnBesitzerVerloren() override;
};

}  // namespace velmor::ui
