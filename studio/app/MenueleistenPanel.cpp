/*
 * Lays menus out in one row and replaces those that don't fit by an overflow entry, which must be
 * the last child. MeasureOverride counts how many fit and stores this in sichtbar_;
 * ArrangeOverride places that many and passes the count to Zeige, which sets the visibilities.
 */
#include "studio/app/MenueleistenPanel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/controls/menus/MenuItem.h"
#include "ui/layout/Layouttypen.h"

namespace velmor::studio::app {

using namespace velmor::ui;

const Typ& MenueleistenPanel::KlassenTyp() {
  static const Typ t("MenueleistenPanel", &Panel::KlassenTyp());
  return t;
}

namespace {

// Writes only on a real change, so a repeated arrange sets nothing anew.
void Setze(UIElement& e, Visibility v) {
  if (e.Visibility() != v)
    e.SetValue(Visual::VisibilityProperty, v);
}

}  // namespace

graphics::Size MenueleistenPanel::MeasureOverride(double breite, double hoehe) {
  std::vector<UIElement*> kinder;
  JedesElement([&](UIElement& e) { kinder.push_back(&e); });
  if (kinder.empty()) {
    sichtbar_ = 0;
    return {0, 0};
  }
  double summe = 0, quer = 0;
  for (UIElement* e : kinder) {
    // Unlimited width yields the natural width the fit is decided by.
    e->Measure(INFINITY, hoehe);
    quer = std::max(quer, e->Bedarf().Height);
  }
  const auto menues = static_cast<std::int32_t>(kinder.size()) - 1;
  for (std::int32_t i = 0; i < menues; ++i)
    summe = Gekappt(summe + kinder[std::size_t(i)]->Bedarf().Width);
  // The overflow entry isn't in the sum, so it costs no room when all menus fit.
  if (!std::isfinite(breite) || summe <= breite) {
    sichtbar_ = menues;
    return {summe, quer};
  }
  // Vorn, was neben dem Überlaufeintrag Platz hat.
  double belegt = kinder.back()->Bedarf().Width;
  // With menus of 50, 60 and 70, an overflow entry of 20 and 140 available, the used width goes
  // 20, 70, 130; the third would need 200, so two stay.
  std::int32_t anzahl = 0;
  while (anzahl < menues && belegt + kinder[std::size_t(anzahl)]->Bedarf().Width <= breite)
    belegt += kinder[std::size_t(anzahl++)]->Bedarf().Width;
  sichtbar_ = anzahl;
  return {std::min(belegt, breite), quer};
}

graphics::Size MenueleistenPanel::ArrangeOverride(double breite, double hoehe) {
  std::vector<UIElement*> kinder;
  JedesElement([&](UIElement& e) { kinder.push_back(&e); });
  if (kinder.empty())
    return {breite, hoehe};
  const auto menues = static_cast<std::int32_t>(kinder.size()) - 1;
  // The children may have changed since the last measure.
  const std::int32_t anzahl = std::clamp(sichtbar_, 0, menues);
  double x = 0;
  for (std::int32_t i = 0; i < menues; ++i) {
    UIElement& e = *kinder[std::size_t(i)];
    if (i < anzahl) {
      e.Arrange(x, 0, e.Bedarf().Width, hoehe);
      x = Gekappt(x + e.Bedarf().Width);
    } else {
      e.Arrange(0, 0, 0, 0);
    }
  }
  UIElement& ueberlauf = *kinder.back();
  if (anzahl < menues)
    ueberlauf.Arrange(x, 0, ueberlauf.Bedarf().Width, hoehe);
  else
    ueberlauf.Arrange(0, 0, 0, 0);
  Zeige(anzahl);
  return {breite, hoehe};
}

void MenueleistenPanel::Zeige(std::int32_t anzahl) {
  std::vector<UIElement*> kinder;
  JedesElement([&](UIElement& e) { kinder.push_back(&e); });
  if (kinder.empty())
    return;
  const auto menues = static_cast<std::int32_t>(kinder.size()) - 1;
  // Hidden, not Collapsed: the next measure still needs the menus' widths.
  for (std::int32_t i = 0; i < menues; ++i)
    Setze(*kinder[std::size_t(i)], i < anzahl ? Visibility::Visible : Visibility::Hidden);
  Setze(*kinder.back(), anzahl < menues ? Visibility::Visible : Visibility::Hidden);
  // Im Untermenü des Überlaufs stehen nur die Abbilder der verborgenen Menüs.
  if (!kinder.back()->TypVon().IstEin(MenuItem::KlassenTyp()))
    return;
  auto& ueberlauf = static_cast<MenuItem&>(*kinder.back());
  // Entry i mirrors menu i, so the order must match; with two of three shown, only entry 2
  // appears.
  std::int32_t i = 0;
  for (std::int32_t j = 0; j < ueberlauf.Items().Count(); ++j)
    if (auto* e = dynamic_cast<UIElement*>(ueberlauf.Items()[j].get()))
      Setze(*e, i++ >= anzahl ? Visibility::Visible : Visibility::Collapsed);
}

}  // namespace velmor::studio::app
