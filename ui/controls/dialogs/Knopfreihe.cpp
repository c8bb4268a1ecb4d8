/*
 * Lays out the visible children as a row or a stack, in two passes. Measuring takes their natural
 * sizes, chooses the form and keeps it in gestapelt_. Arranging does not decide again but follows
 * that flag, so a measure has to come first. Both passes leave out collapsed children, so the gaps
 * are counted between visible ones only.
 */
#include "ui/controls/dialogs/Knopfreihe.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

const Typ& Knopfreihe::KlassenTyp() {
  static const Typ typ("Knopfreihe", &Panel::KlassenTyp());
  return typ;
}

void Knopfreihe::NachDemBau() {
  Panel::NachDemBau();
  (void)Abonniere(ThemeProperty, [this] { Markiere(true); });
}

bool Knopfreihe::Schalter(const RessourcenSchluessel<bool>& schluessel) const {
  bool wert = false;
  return TryFindResource(&schluessel, wert) && wert;
}

double Knopfreihe::Abstand() const {
  double wert = kStandardAbstand;
  if (!TryFindResource(&ThemeMasse::DialogKnopfAbstand, wert) || !std::isfinite(wert) || wert < 0)
    return kStandardAbstand;
  return std::min(wert, kMaxAbstand);
}

namespace {

struct Summen {
  std::int32_t Anzahl = 0;
  double BreiteMax = 0, HoeheMax = 0, Breiten = 0, Hoehen = 0;
};

}  // namespace

graphics::Size Knopfreihe::MeasureOverride(double breite, double) {
  const double abstand = Abstand();
  const bool textknoepfe = Schalter(ThemeMasse::DialogTextknoepfe);
  Summen s;
  JedesElement([&](UIElement& e) {
    // Unbounded, so that Bedarf() reports the natural size and the sum can show whether the row
    // fits.
    e.Measure(INFINITY, INFINITY);
    if (Zusammengeklappt(e))
      return;
    const graphics::Size b = e.Bedarf();
    ++s.Anzahl;
    s.BreiteMax = std::max(s.BreiteMax, b.Width);
    s.HoeheMax = std::max(s.HoeheMax, b.Height);
    s.Breiten += b.Width;
    s.Hoehen += b.Height;
  });
  const double n = s.Anzahl;
  const double breiten = textknoepfe ? s.Breiten : n * s.BreiteMax;
  // Widths 60, 80, 100 and gap 8 need 3 * 100 + 16 = 316 at equal width, but 240 + 16 = 256 as
  // text buttons; at breite 300 only the former overflows.
  const double reihe = std::max(n - 1, 0.0) * abstand + breiten;
  // A single button stays a row even if it is too wide, and an unbounded breite never causes an
  // overflow.
  gestapelt_ =
      s.Anzahl > 1 && ((Schalter(ThemeMasse::DialogKnoepfeGestapelt) && s.Anzahl >= 3) || reihe > breite);
  if (gestapelt_)
    return {s.BreiteMax, (n - 1) * abstand + s.Hoehen};
  return {reihe, s.HoeheMax};
}

graphics::Size Knopfreihe::ArrangeOverride(double breite, double hoehe) {
  const double abstand = Abstand();
  const bool textknoepfe = Schalter(ThemeMasse::DialogTextknoepfe);
  const bool mittig = Schalter(ThemeMasse::DialogTextMittig);
  std::vector<UIElement*> sichtbar;
  Summen s;
  JedesElement([&](UIElement& e) {
    if (LegeLeerWennZusammengeklappt(e))
      return;
    sichtbar.push_back(&e);
    ++s.Anzahl;
    s.BreiteMax = std::max(s.BreiteMax, e.Bedarf().Width);
    s.Breiten += e.Bedarf().Width;
  });
  const double n = s.Anzahl;
  if (gestapelt_) {
    double y = 0;
    for (UIElement* e : sichtbar) {
      const graphics::Size b = e->Bedarf();
      if (textknoepfe) {
        // Limited to breite so that the right-aligned x cannot become negative.
        const double w = std::min(b.Width, breite);
        e->Arrange(breite - w, y, w, b.Height);
      } else {
        e->Arrange(0, y, breite, b.Height);
      }
      y += b.Height + abstand;
    }
    return {breite, hoehe};
  }
  // In the centred style, breite 316 with three buttons and gap 8 gives (316 - 16) / 3 = 100 each;
  // the limit of 0 applies when the gaps alone exceed breite.
  const double gleich = mittig ? std::max((breite - (n - 1) * abstand) / n, 0.0) : s.BreiteMax;
  const double gesamt = std::max(n - 1, 0.0) * abstand + (textknoepfe ? s.Breiten : n * gleich);
  double x = mittig ? 0 : std::max(breite - gesamt, 0.0);
  // Turns round only the local list, not the children; a stack has already returned above and
  // keeps their order.
  if (Schalter(ThemeMasse::DialogBestaetigenZuletzt))
    std::reverse(sichtbar.begin(), sichtbar.end());
  for (UIElement* e : sichtbar) {
    const double w = textknoepfe ? e->Bedarf().Width : gleich;
    e->Arrange(x, 0, w, hoehe);
    x += w + abstand;
  }
  return {breite, hoehe};
}

}  // namespace velmor::ui
