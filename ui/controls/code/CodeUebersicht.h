#pragma once

// Zwei Übersichten des ganzen Dokuments in der Vorlage des Code-Editors: die Minimap
// („PART_Minimap“, rechts neben der Textfläche) zeichnet jede Zeile als farbige Striche von zwei
// Pixeln Höhe, ein Zeichen je Pixel, mit einer durchscheinenden Marke über den sichtbaren Zeilen,
// und rollt den Editor beim Drücken und Ziehen; die Übersichtsleiste („PART_Uebersicht“, über dem
// Editor, nie getroffen) markiert am rechten Rand der Textfläche die Zeilen mit Suchtreffern und
// Diagnosen, auf die Höhe des Sichtfelds gestaucht. Beide halten keine Kopie des Dokuments: jede
// Zeichnung liest den Stand des Editors.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class CodeEditor;

class CodeMinimap : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kBreite = 80;
  static constexpr std::uint8_t kMarkenAlpha = 40;

  explicit CodeMinimap(CodeEditor* editor);

  // Wie viele Zeilen passen: die Höhe halbiert, mindestens 1.
  std::int32_t Kapazitaet() const;
  // Die erste gezeigte Zeile des Dokuments.
  std::int32_t Start() const;
  // Die beim letzten Druck festgehaltene erste Zeile (−1 vor dem ersten Druck).
  std::int32_t Festgehalten() const noexcept { return festStart_; }

  void OnRender(graphics::DrawingContext& dc) override;
  // Zeichnet die Spalten [von, bis) einer Zeile: je Lauf ohne Leerraum ein Rechteck.
  static void Zeichne(graphics::DrawingContext& dc, std::u16string_view zeile, std::int32_t von,
                      std::int32_t bis, const PinselRef& pinsel, double y, double breite);
  void Springe(double y);

 private:
  static void Gedrueckt(VelmorObject& sender, PointerEventArgs& e);
  static void Bewegt(VelmorObject& sender, PointerEventArgs& e);
  static void Losgelassen(VelmorObject& sender, PointerEventArgs& e);

  CodeEditor* editor_;
  std::int32_t festStart_ = -1;
  bool gefangen_ = false;
  std::uint32_t zeiger_ = 0;
};

class CodeUebersichtsleiste : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxTrefferzeilen = 1000;

  explicit CodeUebersichtsleiste(CodeEditor* editor);
  void OnRender(graphics::DrawingContext& dc) override;
  // Ob die Leiste jetzt etwas zeichnet (Bedingungen ohne die Marken selbst).
  bool Zeigt() const;
  // Zeichnet neu, wenn sie etwas zeigt oder zuletzt etwas zeigte; sonst bleibt der Schmutzbereich
  // klein.
  void Neu();

 private:
  // Eine Marke: ihr Rechteck und ihre Art (−1 Treffer, sonst die Schwere einer Diagnose).
  struct Marke {
    graphics::Rect Lage;
    int Art = 0;
    bool operator==(const Marke&) const = default;
  };
  // Die Marken, die das Zeichnen jetzt malte, in seiner Reihenfolge.
  void Sammle(std::vector<Marke>& ziel);

  CodeEditor* editor_;
  bool zeigte_ = false;
  std::vector<std::int32_t> zeilen_;
  std::vector<Marke> gezeichnet_, neu_;  // zuletzt gezeichnet; wiederverwendet für Neu
};

}  // namespace velmor::ui
