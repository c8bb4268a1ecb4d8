/*
 * Serves a print job from memory for the print tests. Seite() builds a fresh element tree on each
 * request and takes the total from the stored setup, so switching Quer through SetzeEinrichtung
 * changes both the page count and the headings of pages built afterwards. The heading and page
 * builders are static, so a test can produce the expected text or page without a job and compare
 * it with what was printed.
 */
#pragma once

// Ein Druckauftrag für die Tests: Seiten aus einem Rahmen mit Überschrift „Seite i von n“, einer
// farbigen Fläche und einem Kreis; hoch und quer mit eigenen Seitenzahlen. Zählt, wie oft nach
// Seiten und Einrichtung gefragt wurde.

#include <memory>
#include <string>

#include "graphics/Brush.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/hosts/Dienste.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/shapes/Shape.h"

namespace velmor::ui::test {

class Testauftrag final : public Druckauftrag {
 public:
  Testauftrag(std::int32_t hoch, std::int32_t quer, Seiteneinrichtung e = {})
      : hoch_(hoch), quer_(quer), einrichtung_(std::move(e)) {}

  std::string Name = "Prüfbericht";
  // Mutable because Seite() is const and still has to count its calls.
  mutable std::int32_t Seitenfragen = 0;
  std::int32_t Einrichtungen = 0;

  std::string Titel() const override { return Name; }
  std::int32_t Seitenzahl() const override { return einrichtung_.Quer ? quer_ : hoch_; }
  Seiteneinrichtung Einrichtung() const override { return einrichtung_; }
  void SetzeEinrichtung(const Seiteneinrichtung& e) override {
    einrichtung_ = e;
    ++Einrichtungen;
  }
  // index counts from zero. The total is read at the time of the call, so it matches the setup
  // stored then.
  std::shared_ptr<UIElement> Seite(std::int32_t index) const override {
    ++Seitenfragen;
    return Baue(index, Seitenzahl());
  }

  // Turns the zero-based index into a page number: index 0 of 3 gives "Seite 1 von 3".
  static std::string Ueberschrift(std::int32_t index, std::int32_t anzahl) {
    return "Seite " + std::to_string(index + 1) + " von " + std::to_string(anzahl);
  }

  static Ref<UIElement> Baue(std::int32_t index, std::int32_t anzahl) {
    auto blatt = Neu<Border>();
    blatt->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 255, 255, 255}));
    auto stapel = Neu<StackPanel>();
    auto titel = Neu<TextBlock>();
    titel->SetText(Ueberschrift(index, anzahl));
    TextElement::SetFontSize(*titel, 28);
    titel->SetMargin(Thickness{48, 48, 48, 16});
    stapel->FuegeHinzu(titel);
    auto flaeche = Neu<Border>();
    // For indices from zero up, the remainder keeps the tone between 0 and 160, so the cast to one
    // byte loses nothing. Index 7 gives 40 * 2 = 80, and the colours repeat after five pages.
    const std::uint8_t ton = static_cast<std::uint8_t>(40 * (index % 5));
    flaeche->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, ton, 90, 200}));
    flaeche->SetWidth(300);
    flaeche->SetHeight(120);
    flaeche->SetMargin(Thickness{48, 0, 0, 16});
    flaeche->SetHorizontalAlignment(HorizontalAlignment::Left);
    stapel->FuegeHinzu(flaeche);
    auto kreis = Neu<Ellipse>();
    kreis->SetWidth(160);
    kreis->SetHeight(160);
    kreis->SetFill(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 230, 120, 20}));
    kreis->SetMargin(Thickness{48, 0, 0, 0});
    kreis->SetHorizontalAlignment(HorizontalAlignment::Left);
    stapel->FuegeHinzu(kreis);
    blatt->SetChild(stapel);
    return blatt;
  }

 private:
  std::int32_t hoch_, quer_;
  Seiteneinrichtung einrichtung_;
};

}  // namespace velmor::ui::test
