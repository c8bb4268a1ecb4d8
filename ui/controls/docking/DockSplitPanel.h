#pragma once

// Der innere Knoten des Andockbaums: legt seine Kinder in eine Zeile (waagrecht) oder Spalte
// (senkrecht), jedes mit eigener Länge (Pixel oder Sternanteil des Rests) und eigenem Minimum, mit
// einer Lücke von 4 Pixeln zwischen Nachbarn, in der der Benutzer zieht. Zusammengeklappte Kinder
// fallen samt ihrer Lücke heraus.
//
// Die Teilung merkt sich die Pixellängen, die ihr letztes Layout jedem sichtbaren Kind gab; alle
// Operationen der Teiler arbeiten auf diesen Zahlen, und SetzeTrenner schreibt sie sofort nach, so
// dass wiederholte Tasten ohne Layout dazwischen vom verschobenen Teiler ausgehen.
//
// Verteilen: erst bekommen Pixelkinder ihren Wert (mindestens ihr Minimum), dann teilen sich die
// Sternkinder den Rest nach Gewicht; ein Sternkind, dessen Anteil unter sein Minimum fiele, wird auf
// dem Minimum festgelegt und nie wieder betrachtet. Reicht der Platz nicht, geben Pixelkinder nach
// ihrem Spielraum über dem Minimum nach; unter die Minimen geht keiner, die Kinder laufen dann über
// das Ende hinaus.

#include <cstdint>
#include <vector>

#include "ui/core/EingabeArgs.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

// Die wirksamen Werte von Length und MinLength eines Knotens des Baums (Teilung oder Gruppe),
// mitgeführt von den Änderungsrückrufen der beiden Eigenschaften: wer viele Knoten nacheinander
// liest (das Schreiben der Anordnung), liest sie ohne Nachschlagen im Speicher der Eigenschaften.
struct DockKnotenmass {
  GridLength Laenge{1, GridUnitType::Star};
  double Min = 40;
};

class DockSplitPanel : public Panel {
  VELMOR_TYP()
 public:
  static constexpr double kLuecke = 4;
  static constexpr double kTastenschritt = 10;
  static constexpr double kMinimum = 40;
  static constexpr double kKleinstesGewicht = 0.000001;

  static inline const VelmorProperty<ui::Orientation>* OrientationProperty;
  static inline const VelmorProperty<GridLength>* LengthProperty;
  static inline const VelmorProperty<double>* MinLengthProperty;

  DockSplitPanel() = default;
  // Von Neu gerufen: die mitgeführten Werte beginnen bei den wirksamen.
  void NachDemBau();

  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  // Für den Besitzerthread: dieselben Werte wie Orientation() und Length, MinLength dieser Teilung.
  ui::Orientation OrientationRef() const noexcept { return richtung_; }
  const DockKnotenmass& MassRef() const noexcept { return mass_; }
  // Die mitgeführten Werte eines Knotens, oder nullptr für ein Element, das keine führt.
  static DockKnotenmass* MassVon(VelmorObject& element) noexcept;
  static DockKnotenmass LiesMass(UIElement& element);
  void SetOrientation(ui::Orientation w) { SetValue(OrientationProperty, w); }

  static GridLength GetLength(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(LengthProperty);
  }
  static void SetLength(UIElement* element, const GridLength& w) {
    Pruefelement(element, KlassenTyp()).SetValue(LengthProperty, w, Vorrang::Lokal);
  }
  static double GetMinLength(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(MinLengthProperty);
  }
  static void SetMinLength(UIElement* element, double w) {
    Pruefelement(element, KlassenTyp()).SetValue(MinLengthProperty, w, Vorrang::Lokal);
  }

  std::int32_t TrennerAnzahl() const noexcept;
  // Das Rechteck der Lücke in Koordinaten der Teilung.
  graphics::Rect TrennerLage(std::int32_t index) const;
  // Die Länge des Kinds vor der Lücke und ihr erlaubter Bereich; false für einen fremden Index.
  bool LiesTrenner(std::int32_t index, double& lage, double& min, double& max) const;
  void SetzeTrenner(std::int32_t index, double lage);
  // Die Lücke unter einem Punkt in Koordinaten der Teilung, oder -1.
  std::int32_t Trenner(double x, double y) const;
  double Achse(const PointerEventArgs& e) const;
  static GridLength Neu(const GridLength& alt, double neuPixel, double altPixel);

  // Die Schritte von Messen und Anordnen, offen für die Teilerebene und die Tests.
  void Sammle();
  double Luecken() const noexcept;
  double Natuerlich() const;
  void Verteile(double verfuegbar);

  const std::vector<Ref<UIElement>>& Elemente() const noexcept { return elemente_; }
  const std::vector<double>& Laengen() const noexcept { return laengen_; }
  std::int32_t ZugIndex() const noexcept { return zugIndex_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  void Gedrueckt(PointerEventArgs& e);
  void Bewegt(PointerEventArgs& e);
  void Losgelassen(PointerEventArgs& e);
  bool Zeile() const { return Orientation() == ui::Orientation::Horizontal; }

  // Gehalten bis zum nächsten Sammeln, damit ein inzwischen entferntes Kind nie ins Leere zeigt.
  std::vector<Ref<UIElement>> elemente_;
  std::vector<double> laengen_;
  double zugStart_ = 0;
  double startLaenge1_ = 0;
  double startLaenge2_ = 0;
  std::int32_t zugIndex_ = -1;
  std::uint32_t zugZeiger_ = 0;
  // Die Art jedes Kinds im Verteilen, über die Läufe wiederverwendet.
  std::vector<std::uint8_t> art_;
  GridLength startMass1_;
  GridLength startMass2_;
  DockKnotenmass mass_;
  ui::Orientation richtung_ = ui::Orientation::Horizontal;
};

}  // namespace velmor::ui
