// Die Gruppenleiste des Ribbons. Die Verkleinerung läuft in Runden von der letzten zur ersten
// Gruppe, je Gruppe und Runde um höchstens eine Stufe, bis alles passt oder eine ganze Runde nichts
// mehr ändert. Eine Stufe, die die Anwendung gesetzt hat (Lokal), bleibt; eine, die ein Stil oder
// Auslöser über der Stufe Theme festhält, ändert sich beim Schreiben auf Theme nicht: solche Gruppen
// zählen als nicht verkleinerbar, damit die Runden sicher enden.

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/Pen.h"
#include "ui/controls/commandbars/Ribbon.h"

namespace velmor::ui {

namespace {

RibbonGroup* AlsGruppe(UIElement& e) noexcept {
  return e.TypVon().IstEin(RibbonGroup::KlassenTyp()) ? static_cast<RibbonGroup*>(&e) : nullptr;
}

const std::shared_ptr<graphics::Pen>& Trennstift() {
  static const std::shared_ptr<graphics::Pen> stift = std::make_shared<graphics::Pen>(
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{0x30, 0x80, 0x80, 0x80}), 1.0);
  return stift;
}

RibbonGroupStufe Naechste(RibbonGroupStufe s) noexcept {
  return static_cast<RibbonGroupStufe>(static_cast<std::uint8_t>(s) + 1);
}

}  // namespace

const Typ& Ribbon::Gruppenleiste::KlassenTyp() {
  static const Typ typ("Ribbon.Gruppenleiste", &Panel::KlassenTyp());
  return typ;
}

graphics::Size Ribbon::Gruppenleiste::MeasureOverride(double breite, double hoehe) {
  std::vector<RibbonGroup*> aktiv;
  JedesElement([&](UIElement& e) {
    RibbonGroup* g = AlsGruppe(e);
    if (!g)
      return;
    if (g->Visibility() == Visibility::Visible)
      aktiv.push_back(g);
    else
      g->Measure(0, 0);
  });
  for (RibbonGroup* g : aktiv)
    if (!g->HasLocalValue(RibbonGroup::StufeProperty))
      g->SetValue(RibbonGroup::StufeProperty, RibbonGroupStufe::Gross, Vorrang::Theme);
  const auto summe = [&]() {
    double w = 0;
    for (RibbonGroup* g : aktiv) {
      g->Measure(INFINITY, hoehe);
      w += g->Bedarf().Width;
    }
    return w;
  };
  double w = summe();
  schritte_ = 0;
  while (w > breite) {
    bool geaendert = false;
    for (auto i = aktiv.rbegin(); i != aktiv.rend() && w > breite; ++i) {
      RibbonGroup* g = *i;
      if (g->HasLocalValue(RibbonGroup::StufeProperty) || g->Stufe() == RibbonGroupStufe::Zugeklappt)
        continue;
      const RibbonGroupStufe vorher = g->Stufe();
      g->SetValue(RibbonGroup::StufeProperty, Naechste(vorher), Vorrang::Theme);
      if (g->Stufe() == vorher)
        continue;  // von einem Stil oder Auslöser festgehalten
      w = summe();
      geaendert = true;
      ++schritte_;
    }
    if (!geaendert)
      break;
  }
  const bool einzeilig = !aktiv.empty() && aktiv.front()->Einzeilig();
  return {std::isfinite(breite) ? std::min(w, breite) : w, einzeilig ? kEinzeiligeHoehe : kHoehe};
}

graphics::Size Ribbon::Gruppenleiste::ArrangeOverride(double breite, double hoehe) {
  double x = 0;
  std::vector<double> kanten;
  JedesElement([&](UIElement& e) {
    if (e.Visibility() != Visibility::Visible) {
      e.Arrange(0, 0, 0, 0);
      return;
    }
    e.Arrange(x, kOben, e.Bedarf().Width, e.Bedarf().Height);
    x += e.Bedarf().Width;
    if (AlsGruppe(e))
      kanten.push_back(x);
  });
  // Die Trennstriche hängen an den Breiten der Gruppen; die Zeichnung nur neu, wenn sie wandern.
  if (kanten != kanten_ || hoehe != hoehe_) {
    hoehe_ = hoehe;
    kanten_ = std::move(kanten);
    InvalidateVisual();
  }
  return {breite, hoehe};
}

void Ribbon::Gruppenleiste::OnRender(graphics::DrawingContext& kontext) {
  Panel::OnRender(kontext);
  // Von 6 bis 82 in der klassischen Höhe; in der einzeiligen Leiste (36) endet der Strich 6 über
  // ihrem Rand, statt 46 Einheiten unter das Ribbon in fremden Inhalt zu ragen.
  const double unten = std::min(82.0, Lage().Height - 6);
  if (unten <= 6)
    return;
  double x = 0;
  JedesElement([&](UIElement& e) {
    if (!AlsGruppe(e) || e.Visibility() != Visibility::Visible)
      return;
    x += e.Bedarf().Width;
    kontext.DrawLine(Trennstift(), x - 0.5, 6, x - 0.5, unten);
  });
}

}  // namespace velmor::ui
