#pragma once

// Ein Ribbon in einem Fenster mit Eingabeverwaltung und echter Schrift (DejaVu Sans aus
// fonts-dejavu-core), für die Tests des Ribbons.

#include <string>
#include <vector>

#include "graphics/Brush.h"
#include "ui/controls/commandbars/Ribbon.h"
#include "ui/controls/commandbars/RibbonButton.h"
#include "ui/controls/commandbars/RibbonGroup.h"
#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {

// Nur DejaVu Sans: schnell geladen, und jedes Zeichen der Tests kommt aus ihr.
inline const std::shared_ptr<text::Schriftbibliothek>& Ribbonschrift() {
  static const auto b = Bibliothek({kDejaVuSans});
  return b;
}

inline Ref<RibbonButton> Ribbonknopf(const std::string& label, const char* symbol = "\u2605") {
  auto k = Neu<RibbonButton>();
  k->SetIcon(std::string(symbol));
  k->SetLabel(label);
  return k;
}

// Ein Reiter mit Gruppen aus je einigen Knöpfen.
inline Ref<RibbonTab> Ribbonreiter(const std::string& kopf, int gruppen = 2, int knoepfe = 3) {
  auto r = Neu<RibbonTab>();
  r->SetHeader(kopf);
  for (int g = 0; g < gruppen; ++g) {
    auto gruppe = Neu<RibbonGroup>();
    gruppe->SetHeader(kopf + " " + std::to_string(g + 1));
    for (int k = 0; k < knoepfe; ++k)
      gruppe->Items().Add(Ribbonknopf("Befehl " + std::to_string(k + 1)));
    r->Groups().Add(gruppe);
  }
  return r;
}

struct Ribbonprobe : Probefenster {
  Ref<Canvas> Flaeche;
  Ref<Ribbon> R = Neu<Ribbon>();

  explicit Ribbonprobe(double breite = 800) : Probefenster(Neu<Canvas>()) {
    Flaeche = std::static_pointer_cast<Canvas>(Inhalt);
    TextElement::SetSchriftbibliothek(*Flaeche, Ribbonschrift());
    TextElement::SetFontFamily(*Flaeche, "DejaVu Sans");
    TextElement::SetFontSize(*Flaeche, 12);
    Flaeche->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 255, 255, 255}));
    B = breite + 40;
    R->SetWidth(breite);
    Canvas::SetLeft(R.get(), 10);
    Canvas::SetTop(R.get(), 10);
    Flaeche->Children().Add(R);
  }
  void Fertig() {
    R->ApplyTemplate();
    for (int i = 0; i < 4; ++i)
      Layout();
  }
  // Die Gruppen, die die Leiste zeigt.
  std::vector<RibbonGroup*> Gezeigt() const {
    std::vector<RibbonGroup*> r;
    if (const auto leiste = R->Leiste())
      for (UIElement& e : leiste->Children())
        if (e.Visibility() == Visibility::Visible)
          r.push_back(static_cast<RibbonGroup*>(&e));
    return r;
  }
};

}  // namespace velmor::ui::test
