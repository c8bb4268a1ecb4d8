#pragma once

// Ein kleiner flacher Knopf mit einer Glyphe: Schliessen, Anheften und Überlauf in Titelleisten,
// Reitern, Streifen und schwebenden Fenstern. Er bringt seine eigene Vorlage mit; das Thema gibt
// ihm einen leeren Stil, damit der Knopfstil ihn nicht erreicht.

#include <string>

#include "ui/controls/basic/Button.h"

namespace velmor::ui {

class DockSymbolKnopf : public Button {
  VELMOR_TYP()
 public:
  DockSymbolKnopf(GeometrieRef symbol, const std::string& name);

  const GeometrieRef& Symbol() const noexcept { return symbol_; }

  // Die Vorlage der Klasse, einmal gebaut.
  static const ControlTemplateRef& Vorlage();

 private:
  GeometrieRef symbol_;
};

}  // namespace velmor::ui
