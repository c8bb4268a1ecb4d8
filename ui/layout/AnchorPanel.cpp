/*
 * Lays out two panels. AnchorPanel docks children to the edges of the remaining area and moves or
 * stretches the others by how far the panel has grown beyond its design size. FlowLayoutPanel sets
 * children in lines and wraps them at the limit. In both, measuring must come first, because
 * arranging reads each child's Bedarf, and both passes follow the same child order and rules.
 * Changed attached properties make the parent panel measure again.
 */
#include "ui/layout/AnchorPanel.h"

#include <algorithm>
#include <cmath>

#include "ui/layout/Canvas.h"
#include "ui/layout/TableLayoutPanel.h"

namespace velmor::ui {

const Typ& AnchorPanel::KlassenTyp() {
  static const Typ t("AnchorPanel", &Panel::KlassenTyp(), &AnchorPanel::Einrichten);
  return t;
}

const Typ& FlowLayoutPanel::KlassenTyp() {
  static const Typ t("FlowLayoutPanel", &Panel::KlassenTyp(), &FlowLayoutPanel::Einrichten);
  return t;
}

namespace {

// Marks the panel for measuring, for properties that influence its desired size.
template <class T>
void MessenUngueltig(VelmorObject& o, const T&, const T&) {
  static_cast<UIElement&>(o).Markiere(true);
}
// Marks for arranging only, for properties that MeasureOverride does not read.
template <class T>
void AnordnenUngueltig(VelmorObject& o, const T&, const T&) {
  static_cast<UIElement&>(o).Markiere(false);
}
// Separate bits in belegung_, so that anchor and dock of one child can be noted independently.
constexpr std::uint32_t kAnker = 1, kDock = 2;
// Serves as the property's default and as the fallback in AnkerVon. The two have to agree, because
// the default is not noted in belegung_.
constexpr AnchorStyles kStandardAnker = AnchorStyles::Top | AnchorStyles::Left;

// NaN is allowed because it means not set. Negative and infinite sizes are refused.
bool Entwurfsmass(const double& w) {
  return std::isnan(w) || (std::isfinite(w) && w >= 0);
}

// Die entworfene Lage eines verankerten Kinds; nicht gesetzt heisst 0.
double Entworfen(const UIElement& e, const VelmorProperty<double>* eigenschaft) {
  const double w = e.GetValue(eigenschaft);
  return std::isnan(w) ? 0 : w;
}

}  // namespace

void AnchorPanel::Einrichten() {
  // Die entworfenen Lagen sind die des Canvas; dessen Rückruf findet dieses Panel über AnkerPanelTyp.
  Canvas::KlassenTyp().StelleInitialisiert();
  AnkerPanelTyp = &KlassenTyp();
  // Has to be registered before a property changes, since the callbacks below write to it.
  belegung_ = Belegung::Registriere<AnchorPanel>("Belegung");
  AnchorProperty = VelmorProperty<>::RegisterAttached<AnchorPanel, AnchorStyles>(
      "Anchor",
      PropertyMetadata<AnchorStyles>{
          .DefaultValue = kStandardAnker,
          .Changed =
              [](VelmorObject& o, const AnchorStyles&, const AnchorStyles& neu) {
                // The bit has to follow the value: without it AnkerVon would answer with the
                // default and ignore the anchor that was set.
                belegung_.Merke(o, kAnker, neu != kStandardAnker);
                AnkerGeaendert(o);
              },
          .Validate = [](const AnchorStyles& w) { return (static_cast<std::uint8_t>(w) & 0xF0) == 0; }});
  DockProperty = VelmorProperty<>::RegisterAttached<AnchorPanel, DockStyle>(
      "Dock", PropertyMetadata<DockStyle>{
                  .DefaultValue = DockStyle::None,
                  .Changed =
                      [](VelmorObject& o, const DockStyle&, const DockStyle& neu) {
                        belegung_.Merke(o, kDock, neu != DockStyle::None);
                        AnkerGeaendert(o);
                      },
                  .Validate = [](const DockStyle& w) { return static_cast<std::uint8_t>(w) <= 5; }});
  // The design size only affects how far children move in ArrangeOverride, so a new arrangement is
  // enough.
  DesignWidthProperty = VelmorProperty<>::Register<AnchorPanel, double>(
      "DesignWidth",
      PropertyMetadata<double>{
          .DefaultValue = NAN, .Changed = &AnordnenUngueltig<double>, .Validate = &Entwurfsmass});
  DesignHeightProperty = VelmorProperty<>::Register<AnchorPanel, double>(
      "DesignHeight",
      PropertyMetadata<double>{
          .DefaultValue = NAN, .Changed = &AnordnenUngueltig<double>, .Validate = &Entwurfsmass});
  PaddingProperty = VelmorProperty<>::Register<AnchorPanel, Thickness>(
      "Padding", PropertyMetadata<Thickness>{.Changed = &MessenUngueltig<Thickness>,
                                             .Validate = [](const Thickness& w) { return w.IstEndlich(); }});
}

void FlowLayoutPanel::Einrichten() {
  // The direction decides which axis is the main one, and with it the desired size, so measuring
  // has to run again.
  DirectionProperty = VelmorProperty<>::Register<FlowLayoutPanel, FlowLayoutDirection>(
      "Direction", PropertyMetadata<FlowLayoutDirection>{.DefaultValue = FlowLayoutDirection::LeftToRight,
                                                         .Changed = &MessenUngueltig<FlowLayoutDirection>,
                                                         .Validate = [](const FlowLayoutDirection& w) {
                                                           return static_cast<std::uint8_t>(w) <= 3;
                                                         }});
  WrapContentsProperty = VelmorProperty<>::Register<FlowLayoutPanel, bool>(
      "WrapContents", PropertyMetadata<bool>{.DefaultValue = true, .Changed = &MessenUngueltig<bool>});
  // The value belongs to the child, but the line break changes the panel around it, so the parent
  // is the one to measure again.
  FlowBreakProperty = VelmorProperty<>::RegisterAttached<FlowLayoutPanel, bool>(
      "FlowBreak", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) {
        ElternNeuMessen<FlowLayoutPanel>(o);
      }});
}

// ---- Ankerpanel ------------------------------------------------------------------------------------

void AnchorPanel::AnkerGeaendert(VelmorObject& element) {
  ElternNeuMessen<AnchorPanel>(element);
  ElternNeuMessen<TableLayoutPanel>(element);
}

// Reads the property only if the bit says it differs from the default, which spares the lookup for
// children without a dock.
DockStyle AnchorPanel::DockVon(const UIElement& kind) {
  return belegung_.Lies(kind) & kDock ? kind.GetValue(DockProperty) : DockStyle::None;
}

AnchorStyles AnchorPanel::AnkerVon(const UIElement& kind) {
  return belegung_.Lies(kind) & kAnker ? kind.GetValue(AnchorProperty) : kStandardAnker;
}

// Works out position and length along one axis. For position 10, length 50 and growth 100: both
// edges give 10 and 150, the far edge alone 110 and 50, no edge 60 and 50, the near edge alone 10
// and 50. Growth is negative when the panel is smaller than designed.
std::pair<double, double> AnchorPanel::Verankere(bool nah, bool fern, double lage, double laenge,
                                                 double wachstum) {
  if (nah && fern)
    return {lage, Begrenzt(laenge + wachstum)};
  if (fern)
    return {Begrenzt(lage + wachstum), laenge};
  if (!nah)
    return {Begrenzt(lage + wachstum / 2), laenge};
  return {lage, laenge};
}

graphics::Size AnchorPanel::MeasureOverride(double breite, double hoehe) {
  const Thickness p = Padding();
  // The remaining space can fall below 0 when docked children ask for more than there is. It is
  // raised to 0 only when passed to Measure.
  double rw = breite - p.Left - p.Right, rh = hoehe - p.Top - p.Bottom;
  // u and v add up the widths and heights used by docked children, mx and my hold the largest
  // extent reached across them, and ax and ay the extent of the anchored children.
  double u = 0, v = 0, mx = 0, my = 0, ax = 0, ay = 0;
  if (KinderAnzahl() > 0) {
    Standgriff griff(*this);
    // Runs from the last child to the first, so the last one docks outermost. ArrangeOverride has
    // to use the same order, or the sizes would not fit the places.
    for (std::int32_t i = griff.Anzahl() - 1; i >= 0; --i) {
      UIElement* e = AlsElement(griff.Kind(i));
      if (!e)
        continue;
      switch (DockVon(*e)) {
        case DockStyle::Top:
        case DockStyle::Bottom: {
          e->Measure(std::max(rw, 0.0), INFINITY);
          const graphics::Size d = e->Bedarf();
          // The width already taken at the sides is added. After a left child of 50 by 20, a top
          // child of 100 by 30 gives mx = 150 and v = 30.
          mx = std::max(mx, Begrenzt(u + d.Width));
          v = Begrenzt(v + d.Height);
          rh -= d.Height;
          break;
        }
        case DockStyle::Left:
        case DockStyle::Right: {
          e->Measure(INFINITY, std::max(rh, 0.0));
          const graphics::Size d = e->Bedarf();
          my = std::max(my, Begrenzt(v + d.Height));
          u = Begrenzt(u + d.Width);
          rw -= d.Width;
          break;
        }
        // Takes the remaining space but does not reduce it, so docked children that follow are
        // measured against the same area.
        case DockStyle::Fill: {
          e->Measure(std::max(rw, 0.0), std::max(rh, 0.0));
          const graphics::Size d = e->Bedarf();
          mx = std::max(mx, Begrenzt(u + d.Width));
          my = std::max(my, Begrenzt(v + d.Height));
          break;
        }
        default: {
          e->Measure(INFINITY, INFINITY);
          const graphics::Size d = e->Bedarf();
          // Anchored children count from their designed position and ignore the padding as well as
          // the docked siblings.
          ax = std::max(ax, Begrenzt(Entworfen(*e, Canvas::LeftProperty) + d.Width));
          ay = std::max(ay, Begrenzt(Entworfen(*e, Canvas::TopProperty) + d.Height));
          break;
        }
      }
    }
  }
  const double dw = std::max(mx, u), dh = std::max(my, v);
  // Padding is added only where docked children need space. With 5 on each side, a docked width of
  // 150 becomes 160; an anchored extent of 170 would still win.
  return {std::max(ax, dw > 0 ? Begrenzt(dw + p.Left + p.Right) : 0.0),
          std::max(ay, dh > 0 ? Begrenzt(dh + p.Top + p.Bottom) : 0.0)};
}

graphics::Size AnchorPanel::ArrangeOverride(double breite, double hoehe) {
  // The first arranged size becomes the design size, even while the panel is empty. It is kept
  // from then on, so later sizes are measured against it.
  if (std::isnan(entwurfBreite_))
    entwurfBreite_ = breite;
  if (std::isnan(entwurfHoehe_))
    entwurfHoehe_ = hoehe;
  if (KinderAnzahl() == 0)
    return {breite, hoehe};
  const double vorgabeB = DesignWidth(), vorgabeH = DesignHeight();
  // An explicit design size takes precedence over the remembered one. At a width of 500 and a
  // design of 400, the growth is 100.
  const double gx = breite - (std::isnan(vorgabeB) ? entwurfBreite_ : vorgabeB);
  const double gy = hoehe - (std::isnan(vorgabeH) ? entwurfHoehe_ : vorgabeH);
  const Thickness p = Padding();
  double x = p.Left, y = p.Top;
  double rw = std::max(breite - p.Left - p.Right, 0.0), rh = std::max(hoehe - p.Top - p.Bottom, 0.0);
  const auto lege = [](UIElement& e, double lx, double ly, double lb, double lh) {
    e.Arrange(Begrenzt(lx), Begrenzt(ly), Begrenzt(lb), Begrenzt(lh));
  };
  Standgriff griff(*this);
  for (std::int32_t i = griff.Anzahl() - 1; i >= 0; --i) {
    UIElement* e = AlsElement(griff.Kind(i));
    if (!e)
      continue;
    const graphics::Size d = e->Bedarf();
    // Docked children get no more than what is left, so the remaining space never falls below 0
    // here.
    const double cw = std::min(d.Width, rw), ch = std::min(d.Height, rh);
    switch (DockVon(*e)) {
      case DockStyle::Top:
        lege(*e, x, y, rw, ch);
        y += ch;
        rh -= ch;
        break;
      case DockStyle::Bottom:
        // Measured from the far end of the remaining area. With y = 0, rh = 200 and a height of
        // 30, the child starts at 170 and leaves 170. y stays, since nothing was taken at the top.
        lege(*e, x, y + rh - ch, rw, ch);
        rh -= ch;
        break;
      case DockStyle::Left:
        lege(*e, x, y, cw, rh);
        x += cw;
        rw -= cw;
        break;
      case DockStyle::Right:
        lege(*e, x + rw - cw, y, cw, rh);
        rw -= cw;
        break;
      case DockStyle::Fill:
        lege(*e, x, y, rw, rh);
        break;
      default: {
        // Anchored children use the whole panel: neither the remaining area nor the padding
        // enters, only the designed position and the growth.
        const AnchorStyles a = AnkerVon(*e);
        const auto [lx, lb] = Verankere(Hat(a, AnchorStyles::Left), Hat(a, AnchorStyles::Right),
                                        Entworfen(*e, Canvas::LeftProperty), d.Width, gx);
        const auto [ly, lh] = Verankere(Hat(a, AnchorStyles::Top), Hat(a, AnchorStyles::Bottom),
                                        Entworfen(*e, Canvas::TopProperty), d.Height, gy);
        lege(*e, lx, ly, lb, lh);
        break;
      }
    }
  }
  return {breite, hoehe};
}

// ---- Flusspanel ------------------------------------------------------------------------------------

graphics::Size FlowLayoutPanel::MeasureOverride(double breite, double hoehe) {
  const bool waag = Waagrecht(), umbruch = WrapContents();
  const double grenze = waag ? breite : hoehe;
  // s and c are the length and thickness of the open line, laengste and quer those of the lines
  // already closed.
  double s = 0, c = 0, laengste = 0, quer = 0;
  const auto schliesse = [&] {
    laengste = std::max(laengste, s);
    quer = Begrenzt(quer + c);
    s = 0;
    c = 0;
  };
  JedesElement([&](UIElement& e) {
    e.Measure(INFINITY, INFINITY);
    const graphics::Size d = e.Bedarf();
    const double m = waag ? d.Width : d.Height;
    // The test s > 0 keeps a child that is longer than the limit from leaving an empty line before
    // it. With a limit of 100 and widths 60, 30 and 20, the third would reach 110 and starts a new
    // line, so the longest line is 90.
    if (s > 0 && umbruch && Begrenzt(s + m) > grenze)
      schliesse();
    s = Begrenzt(s + m);
    c = std::max(c, waag ? d.Height : d.Width);
    // The break takes effect after this child, which still belongs to the line being closed.
    if (e.GetValue(FlowBreakProperty))
      schliesse();
  });
  // Includes the line still open. After a break on the last child both values are 0 and add
  // nothing.
  const double haupt = std::max(laengste, s), summe = Begrenzt(quer + c);
  return waag ? graphics::Size{haupt, summe} : graphics::Size{summe, haupt};
}

graphics::Size FlowLayoutPanel::ArrangeOverride(double breite, double hoehe) {
  if (KinderAnzahl() == 0)
    return {breite, hoehe};
  const bool waag = Waagrecht(), umbruch = WrapContents();
  const FlowLayoutDirection richtung = Direction();
  const bool rueckwaerts =
      richtung == FlowLayoutDirection::RightToLeft || richtung == FlowLayoutDirection::BottomUp;
  // This is the final size, not the one offered while measuring, so lines can wrap differently if
  // the two differ.
  const double grenze = waag ? breite : hoehe;
  Standgriff griff(*this);
  double q = 0, laenge = 0, dicke = 0;
  std::int32_t anfang = 0;
  // Places the children from anfang up to but not including bis as one line. They can only be
  // placed once the line is complete, and its thickness then moves q on for the next one.
  const auto lege = [&](std::int32_t bis) {
    double pos = 0;
    for (std::int32_t i = anfang; i < bis; ++i) {
      UIElement* e = AlsElement(griff.Kind(i));
      if (!e)
        continue;
      const graphics::Size d = e->Bedarf();
      const double m = waag ? d.Width : d.Height;
      // Backwards, the line is filled from the far end. With a limit of 100, children of 30 and 20
      // start at 70 and 50.
      const double haupt = Begrenzt(rueckwaerts ? grenze - pos - m : pos);
      if (waag)
        e->Arrange(haupt, q, d.Width, d.Height);
      else
        e->Arrange(q, haupt, d.Width, d.Height);
      pos = Begrenzt(pos + m);
    }
    q = Begrenzt(q + dicke);
    anfang = bis;
    laenge = 0;
    dicke = 0;
  };
  for (std::int32_t i = 0; i < griff.Anzahl(); ++i) {
    UIElement* e = AlsElement(griff.Kind(i));
    if (!e)
      continue;
    const graphics::Size d = e->Bedarf();
    const double m = waag ? d.Width : d.Height;
    // Same condition as in MeasureOverride, so equal limits give equal lines. Child i is left out
    // and opens the next line.
    if (laenge > 0 && umbruch && Begrenzt(laenge + m) > grenze)
      lege(i);
    laenge = Begrenzt(laenge + m);
    dicke = std::max(dicke, waag ? d.Height : d.Width);
    // Passing i + 1 includes the child that carries the break.
    if (e->GetValue(FlowBreakProperty))
      lege(i + 1);
  }
  // Places the last open line. If a break has just closed it, the range is empty and nothing
  // happens.
  lege(griff.Anzahl());
  return {breite, hoehe};
}

}  // namespace velmor::ui
