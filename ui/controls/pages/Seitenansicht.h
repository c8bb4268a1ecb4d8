#pragma once

// Zeigt die Seiten eines gesetzten Dokuments untereinander, jede als weisses Blatt mit weichem
// Schatten, von Seitenpunkten auf Bildschirmeinheiten skaliert (Massstab, Vorgabe 4/3). Gemalt
// werden die Seiten genau einmal je neuer Szenenliste (SeitenZeichner::Zeichne); Zeichnen spielt
// nur die behaltenen Zeichnungen unter Beschnitt und Transformation ab, Massstab und Abstand kosten
// einen Layoutdurchgang. Das Element nimmt keine Eingaben.
//
// Jede Seite zeichnet ein eigenes Blatt, ein Visual unter der Ansicht an seiner Seitenlage: so
// nimmt ein Bild in einer Rollansicht nur die Blätter auf, die es berührt, statt für jede der
// vielen Seiten einen Beschnitt über die ganze Fläche zu rastern.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "documents/SeitenZeichner.h"
#include "ui/controls/pages/LayoutDocument.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/Wertart.h"

namespace velmor::ui {

// Szenenlisten vergleichen nach Identität: dieselben Szenen in einer neuen Liste malen neu.
template <>
struct Wertart<SzenenRef> {
  static constexpr std::string_view Name = "Objekt";
  static bool Gleich(const SzenenRef& a, const SzenenRef& b) noexcept { return a == b; }
  static std::string Text(const SzenenRef& w) {
    return w ? std::to_string(w->size()) + " Seitenszenen" : std::string();
  }
};

class Seitenansicht : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kStandardMassstab = 4.0 / 3.0;
  static constexpr double kMaxMassstab = 100;
  static constexpr double kStandardAbstand = 16;
  static constexpr double kSchattenVersatz = 2;

  static inline const VelmorProperty<LayoutDocumentRef>* DokumentProperty;
  static inline const VelmorProperty<SzenenRef>* SzenenProperty;
  static inline const VelmorProperty<double>* MassstabProperty;
  static inline const VelmorProperty<double>* SeitenabstandProperty;

  Seitenansicht();

  LayoutDocumentRef Dokument() const { return GetValue(DokumentProperty); }
  void SetDokument(const LayoutDocumentRef& w) { SetValue(DokumentProperty, w); }
  SzenenRef Szenen() const { return GetValue(SzenenProperty); }
  void SetSzenen(const SzenenRef& w) { SetValue(SzenenProperty, w); }
  double Massstab() const { return GetValue(MassstabProperty); }
  void SetMassstab(double w) { SetValue(MassstabProperty, w); }
  double Seitenabstand() const { return GetValue(SeitenabstandProperty); }
  void SetSeitenabstand(double w) { SetValue(SeitenabstandProperty, w); }

  // Malt jede Szene neu (ohne Liste keine Seiten) und misst neu. Eine fehlende Szene scheitert mit
  // dem ArgumentNullFehler des Seitenmalers; dann bleiben keine Seiten stehen.
  void Neu();
  void NeuMessen();
  // Die Lage einer Seite in Elementkoordinaten, nichts ab der Seitenzahl.
  std::optional<graphics::Rect> Seitenlage(std::int32_t index) const;
  // Die grösste Breite aller Seiten in Punkten, 0 ohne Seiten.
  double Breiteste() const;
  // Die gemalten Seiten mit ihren Funden (gezeigt werden die Funde nicht).
  const std::vector<documents::GezeichneteSeite>& Seiten() const noexcept { return seiten_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  // Nimmt die Seiten des neuen Dokuments nach Szenen.
  void Setze(const LayoutDocumentRef& dokument);

  class Blatt;
  class Inhalt;
  void SetzeSeiten(std::vector<documents::GezeichneteSeite> seiten);

  std::vector<documents::GezeichneteSeite> seiten_;
  std::vector<Ref<Blatt>> blaetter_;
};

extern template class VelmorProperty<LayoutDocumentRef>;
extern template class Wertspeicher<LayoutDocumentRef>;
extern template class VelmorProperty<SzenenRef>;
extern template class Wertspeicher<SzenenRef>;

}  // namespace velmor::ui
