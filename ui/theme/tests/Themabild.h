#pragma once

// Ein Testfenster unter dem Thema: Schrift DejaVu Sans in 12, lenkbare Uhr, der
// Fensterhintergrund des Themes; Zeiger über die Eingabeverwaltung und Goldbilder nach
// ausgelaufenen Übergängen; auf Wunsch unter einer Fensterwurzel, damit Klappen aufgehen.

#include <chrono>
#include <cstdint>
#include <string>

#include "base/Uhr.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/theme/Klar.h"

namespace velmor::ui::test {
namespace {

// Die Mitte eines Elements in Fensterkoordinaten.
[[maybe_unused]] graphics::Point MitteVon(const Visual& v) {
  const graphics::Rect r =
      Visual::Transformiere(v.LokalZuWurzel(), graphics::Rect{0, 0, v.Lage().Width, v.Lage().Height});
  return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

struct Bild {
  base::Testuhr Zeit;
  LenkbareUhr Uhr{Zeit};
  Baukasten B;
  std::uint32_t Zeiger = 1;

  // Mit ueberlagerung liegt die Leinwand in einer Fensterwurzel, und Popups gehen wirklich auf.
  Bild(const Ref<Theme>& theme, double breite, double hoehe, bool ueberlagerung = false) : B(breite, hoehe) {
    if (ueberlagerung)
      B.MitUeberlagerung();
    Klar::SetzeAlsStandard();
    Textanzeige::TrageEin();
    B.Fenster->Taktuhr = &Uhr;
    B.Wurzel->SetTheme(theme);
    PinselRef grund;
    theme->Resources().TryGet(&Klar::Farben::FensterHintergrund, grund);
    B.Wurzel->SetBackground(grund);
    TextElement::SetSchriftbibliothek(*B.Wurzel, Testbibliothek());
    TextElement::SetFontFamily(*B.Wurzel, "DejaVu Sans");
    TextElement::SetFontSize(*B.Wurzel, 12);
    B.Fenster->Eingabe();
  }
  ~Bild() { Theme::SetzeStandardLieferant(nullptr); }

  // Jeder Zeiger bekommt seine eigene Kennung: mehrere Zellen zugleich unter einem Zeiger.
  void Ueber(Visual& v) {
    const graphics::Point p = MitteVon(v);
    B.Sende(Zeig(EingabeArt::ZeigerBewegt, p.X, p.Y, Zeiger++, ZeigerArt::Maus, ZeigerTasten::Keine));
  }
  void Druck(Visual& v) {
    const graphics::Point p = MitteVon(v);
    B.Drueck(p.X, p.Y, Zeiger++);
  }
  void Male(const std::string& name) {
    for (int i = 0; i < 5; ++i) {
      Uhr.Vergehe(std::chrono::milliseconds(40));
      B.Layout();
      B.Fenster->Bild();
    }
    VergleicheMitGold(name, *B.Fenster);
  }
};

}  // namespace
}  // namespace velmor::ui::test
