#pragma once

// Die Ansicht eines Eingabefelds: das Element im Bildlaufbereich seiner Vorlage. Sie setzt den
// Anzeigetext der Box mit deren Schrift, misst und ordnet sich und das Caret, zeichnet Auswahl,
// Text, den gewählten Text in eigener Farbe, die Unterstreichung einer Komposition und gedämpfte
// Zeichen, und beantwortet die Layoutfragen der Box (Caret, Zeilenhöhe, Layout).
//
// Das Layout bleibt, solange seine sechs Eingaben gleich bleiben; der Text zählt dabei nach
// Identität des geteilten Anzeigetexts, so setzt eine unveränderte Box in keinem Bild neu. Die
// Auswahlform bleibt je Layout und Bereich. Gewählter Text kostet ein zweites, auf die Auswahl
// beschnittenes Zeichnen desselben Layouts statt eines zweiten Layouts.

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/PathGeometry.h"
#include "text/TextFormatierer.h"
#include "text/TextLayout.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class TextBoxBase;

class TextAnsicht : public FrameworkElement {
  VELMOR_TYP()
 public:
  // Das Caret: ein gefülltes Rechteck über seine ganze Grösse, nie getroffen.
  class CaretStrich : public FrameworkElement {
    VELMOR_TYP()
   public:
    PinselRef Pinsel;

   protected:
    void OnRender(graphics::DrawingContext& kontext) override;
    bool HitTestCore(double x, double y) override;

   private:
    static void Einrichten() {}
  };

  static constexpr int kMaxGedaempft = 4096;

  explicit TextAnsicht(TextBoxBase& besitzer);
  void NachDemBau();

  // Macht das Layout für die Breite oder nimmt das behaltene.
  const std::shared_ptr<text::TextLayout>& Setze(double breite);
  // Das Layout zum jetzigen Text und zur letzten Breite; leer vor der ersten Breite.
  const std::shared_ptr<text::TextLayout>& AktuellesLayout();
  double ZeilenHoehe() const;
  graphics::Rect CaretBei(int index);
  bool LinksBuendig(text::TextAusrichtung ausrichtung) const;

  CaretStrich& Strich() const noexcept { return *strich_; }
  const std::shared_ptr<text::TextLayout>& Layout() const noexcept { return layout_; }
  // Wie oft der Formatierer setzte.
  std::int64_t Satzlaeufe() const noexcept { return satzlaeufe_; }

  // Ob das letzte Zeichnen eine Auswahl oder Unterstreichung enthielt: ohne beide ändert ein
  // Caretschritt die eigene Zeichnung nicht, nur die Lage des Carets.
  bool ZeichneteMarken() const noexcept { return zeichneteMarken_; }

  // Der Bildlaufbereich der Box hat sich bewegt: reicht das Gezeichnete nicht mehr, neu zeichnen.
  void PruefeSichtbereich();
  // Zeichnet nur die Zeilen um das Sichtfeld (eines darüber und darunter); aus, zeichnet alles.
  static inline bool Ausschnitt = true;

  // Die Box geht: die Ansicht fragt sie nicht mehr.
  void Trenne() noexcept { besitzer_ = nullptr; }

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  bool BleibtUngespiegelt() const override { return true; }
  void SchreibrichtungGeaendert() override;

 private:
  static void Einrichten();
  void LeereLayout();
  const std::shared_ptr<graphics::PathGeometry>& AuswahlFlaeche();
  void Unterstreiche(graphics::DrawingContext& kontext, const PinselRef& pinsel);
  void ZeichneText(graphics::DrawingContext& kontext, const PinselRef& pinsel);
  void ZeichneZeilen(graphics::DrawingContext& kontext, const PinselRef& pinsel);
  // Der senkrechte Bereich, den das Sichtfeld mit Rand braucht; ohne Sichtfeld alles.
  std::pair<double, double> Sichtbereich() const;

  TextBoxBase* besitzer_;
  Ref<CaretStrich> strich_;
  std::vector<graphics::Rect> auswahlrechtecke_;
  std::shared_ptr<graphics::PathGeometry> auswahlgeometrie_;
  std::shared_ptr<text::TextLayout> auswahlLayout_;
  std::vector<graphics::Rect> hilfsrechtecke_;
  std::shared_ptr<const std::u16string> layoutText_;
  std::shared_ptr<text::Schrift> layoutSchrift_;
  std::shared_ptr<text::TextLayout> layout_;
  double layoutGroesse_ = 0;
  double layoutBreite_;
  int auswahlVon_ = -1;
  int auswahlBis_ = 0;
  text::TextAusrichtung layoutAusrichtung_ = text::TextAusrichtung::Anfang;
  bool layoutRechtsNachLinks_ = false;
  text::TextFormatierer formatierer_;
  std::int64_t satzlaeufe_ = 0;
  bool zeichneteMarken_ = false;
  bool imMessen_ = false;
  double gezeichnetOben_ = -INFINITY;
  double gezeichnetUnten_ = INFINITY;
};

}  // namespace velmor::ui
