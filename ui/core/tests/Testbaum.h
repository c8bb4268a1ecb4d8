#pragma once

// Für Tests des visuellen Baums: ein Element und ein blosses Visual (kein Element), die ein
// volles Rechteck ihrer Grösse in einer Farbe zeichnen, ihre OnRender-Aufrufe zählen und auf
// Wunsch Rückrufe für OnRender, HitTestCore (samt Trefferbereich) und SichtbarWieder rufen; die
// Schreibrichtung lässt sich setzen. Dazu Baum, der eine Kette oder Reihe aus ihnen baut.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "graphics/Brush.h"
#include "ui/core/UIElement.h"

namespace velmor::ui::test {

template <class Basis>
class Testknoten : public Basis {
 public:
  static const Typ& KlassenTyp();
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }

  std::shared_ptr<graphics::Brush> Fuellung;
  bool RechtsNachLinks = false;
  std::int32_t Renders = 0;
  std::int32_t Geweckt = 0;
  std::int64_t Gefragt = 0;
  std::function<void(graphics::DrawingContext&)> BeimRendern;
  std::function<bool(double, double)> Treffer;
  // Wo Treffer höchstens trifft; ohne ihn trifft ein eigener Treffer überall.
  std::function<graphics::Rect()> Bereich;

  void SetzeFarbe(graphics::Color farbe) { Fuellung = std::make_shared<graphics::SolidColorBrush>(farbe); }
  bool DarstellungRechtsNachLinks() const override { return RechtsNachLinks; }
  using Visual::EigeneZeichnung;
  // Das eigene HitTestCore, für Treffertests ohne Visual::HitTest.
  bool TrifftSelbst(double x, double y) { return HitTestCore(x, y); }
  // Neue Rückrufe für HitTestCore und Trefferbereich, dem Treffertest gemeldet.
  void SetzeTreffer(std::function<bool(double, double)> treffer, std::function<graphics::Rect()> bereich) {
    Treffer = std::move(treffer);
    Bereich = std::move(bereich);
    this->VerwirfTrefferbereich();
  }

 protected:
  void OnRender(graphics::DrawingContext& kontext) override {
    ++Renders;
    if (Fuellung)
      kontext.DrawRectangle(Fuellung, nullptr, graphics::Rect{0, 0, this->Lage().Width, this->Lage().Height});
    if (BeimRendern)
      BeimRendern(kontext);
  }
  bool HitTestCore(double x, double y) override {
    ++Gefragt;
    return Treffer ? Treffer(x, y) : Basis::HitTestCore(x, y);
  }
  graphics::Rect Trefferbereich() const override {
    return Bereich ? Bereich() : Treffer ? Visual::Ueberall() : Basis::Trefferbereich();
  }
  void SichtbarWieder() override { ++Geweckt; }
};

using Knoten = Testknoten<UIElement>;
using NurVisual = Testknoten<Visual>;

template <>
inline const Typ& Testknoten<UIElement>::KlassenTyp() {
  static const Typ typ("Knoten", &UIElement::KlassenTyp());
  return typ;
}
template <>
inline const Typ& Testknoten<Visual>::KlassenTyp() {
  static const Typ typ("NurVisual", &Visual::KlassenTyp());
  return typ;
}

template <class K = Knoten>
Ref<K> NeuerKnoten(double x, double y, double w, double h, Visual* eltern = nullptr) {
  auto k = Neu<K>();
  k->SetzeLage(x, y, w, h);
  if (eltern)
    eltern->AddVisualChild(k);
  return k;
}

// Ein blosses Visual oder ein Element mit der gegebenen Schreibrichtung, für zufällige Bäume.
inline Ref<Visual> NeuesTestvisual(bool blosses, bool rechtsNachLinks) {
  if (blosses) {
    auto v = Neu<NurVisual>();
    v->RechtsNachLinks = rechtsNachLinks;
    return v;
  }
  auto v = Neu<Knoten>();
  v->RechtsNachLinks = rechtsNachLinks;
  return v;
}

// Ein Element, dessen IsEnabledCore der Test schaltet.
class Sperrknoten : public Knoten {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Sperrknoten", &Knoten::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  bool Frei = true;

 protected:
  bool IsEnabledCore() const override { return Frei; }
};

// Ob a auf dem Weg von b zur Wurzel liegt (b selbst eingeschlossen).
inline bool IstVorfahr(const Visual* a, const Visual* b) {
  for (const Visual* p = b; p; p = p->VisualParent().get())
    if (p == a)
      return true;
  return false;
}

}  // namespace velmor::ui::test
