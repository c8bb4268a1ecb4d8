/*
 * Answers accessibility scroll requests for a ScrollViewer by converting its offset, viewport and
 * extent into percentages and back. Queries and commands alike build an Achse per direction from
 * the control's current values, and that struct does the arithmetic. The two commands check the
 * element first and then both axes, and move the viewer with one call at the end, so a rejected
 * request scrolls neither direction.
 */
#include "ui/accessibility/peers/Bildlaufpeer.h"

#include <algorithm>
#include <cmath>

#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

namespace {

constexpr const char* kKeinBildlauf = "In dieser Richtung gibt es keinen Bildlauf.";

struct Achse {
  double Versatz;
  double Sicht;
  double Ausdehnung;
  ScrollBarVisibility Leiste;

  // The strict comparison keeps Ausdehnung - Sicht above zero, which Prozent relies on when it
  // divides.
  bool Rollbar() const { return Leiste != ScrollBarVisibility::Disabled && Ausdehnung > Sicht; }
  double Prozent() const {
    if (!Rollbar())
      return -1;
    // With offset 150, view 200 and extent 800 this is 150 / 600 * 100 = 25. An offset outside the
    // scroll range is held to 0 or 100.
    return std::clamp(Versatz / (Ausdehnung - Sicht) * 100, 0.0, 100.0);
  }
  double Sichtanteil() const {
    // Written as a negation so that NaN also lands here, along with zero; empty content counts as
    // fully visible.
    if (!(Ausdehnung > 0))
      return 100;
    // Content smaller than the view would exceed 100, for example 300 / 200 gives 150, hence the
    // clamp.
    return std::clamp(Sicht / Ausdehnung * 100, 0.0, 100.0);
  }
  double Schritt(ScrollAmount menge) const {
    switch (menge) {
      case ScrollAmount::PageBack:
        return -Sicht;
      case ScrollAmount::StepBack:
        return -ScrollViewerAutomationPeer::kSchritt;
      case ScrollAmount::None:
        return 0;
      case ScrollAmount::PageForward:
        return Sicht;
      case ScrollAmount::StepForward:
        return ScrollViewerAutomationPeer::kSchritt;
    }
    return 0;
  }
  // Der neue Versatz für den Prozentwert; -1 gibt NaN, das die Achse stehen lässt.
  double Ziel(double prozent) const {
    // Tested before Rollbar, so a caller can pass -1 for an axis that cannot scroll, the same
    // value Prozent reports for it.
    if (prozent == -1)
      return std::nan("");
    if (!Rollbar())
      throw base::UngueltigeOperationFehler(kKeinBildlauf);
    Ablehnung::PruefeIntervall("prozent", prozent, 0, 100);
    // Inverse of Prozent: 25 percent of a 600 range gives offset 150.
    return (Ausdehnung - Sicht) * prozent / 100;
  }
};

Achse Waagrecht(const ScrollViewer& s) {
  return {s.Offset().X, s.Viewport().Width, s.Extent().Width, s.HorizontalScrollBarVisibility()};
}

Achse Senkrecht(const ScrollViewer& s) {
  return {s.Offset().Y, s.Viewport().Height, s.Extent().Height, s.VerticalScrollBarVisibility()};
}

}  // namespace

const Typ& ScrollViewerAutomationPeer::KlassenTyp() {
  static const Typ typ("ScrollViewerAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

ScrollViewerAutomationPeer::ScrollViewerAutomationPeer(ScrollViewer* rollbereich)
    : UIElementAutomationPeer(rollbereich) {}

ScrollViewer& ScrollViewerAutomationPeer::Rollbereich() const {
  return static_cast<ScrollViewer&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> ScrollViewerAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Scroll)
    return std::static_pointer_cast<ScrollViewerAutomationPeer>(shared_from_this());
  return UIElementAutomationPeer::GetPattern(art);
}

double ScrollViewerAutomationPeer::HorizontalScrollPercent() const {
  return Waagrecht(Rollbereich()).Prozent();
}

double ScrollViewerAutomationPeer::VerticalScrollPercent() const {
  return Senkrecht(Rollbereich()).Prozent();
}

double ScrollViewerAutomationPeer::HorizontalViewSize() const {
  return Waagrecht(Rollbereich()).Sichtanteil();
}

double ScrollViewerAutomationPeer::VerticalViewSize() const {
  return Senkrecht(Rollbereich()).Sichtanteil();
}

bool ScrollViewerAutomationPeer::HorizontallyScrollable() const {
  return Waagrecht(Rollbereich()).Rollbar();
}

bool ScrollViewerAutomationPeer::VerticallyScrollable() const {
  return Senkrecht(Rollbereich()).Rollbar();
}

void ScrollViewerAutomationPeer::Scroll(ScrollAmount horizontal, ScrollAmount vertical) {
  auto& s = Rollbereich();
  ElementNotEnabledException::WennInaktiv(&s, Ablehnung::Bildlauf);
  const Achse h = Waagrecht(s), v = Senkrecht(s);
  // None is exempt, so a viewer that only scrolls vertically still accepts a vertical step.
  if ((horizontal != ScrollAmount::None && !h.Rollbar()) || (vertical != ScrollAmount::None && !v.Rollbar()))
    throw base::UngueltigeOperationFehler(kKeinBildlauf);
  s.ScrolleUm(h.Schritt(horizontal), v.Schritt(vertical));
}

void ScrollViewerAutomationPeer::SetScrollPercent(double horizontal, double vertical) {
  auto& s = Rollbereich();
  ElementNotEnabledException::WennInaktiv(&s, Ablehnung::Bildlauf);
  const double x = Waagrecht(s).Ziel(horizontal);
  const double y = Senkrecht(s).Ziel(vertical);
  s.ScrolleZu(x, y);
}

}  // namespace velmor::ui
