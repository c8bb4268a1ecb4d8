/*
 * Draws the band for one group of a data grid and passes left presses on it back to the grid.
 * Zeige stores the group's level, first row, text, row count and collapsed flag, then asks for a
 * new measure and paint; layout and painting work from those stored values. A press hands the
 * stored level and first row to SchalteGruppe and leaves the band's own state alone, so the arrow
 * turns once Zeige is called with the new flag.
 */
#include "ui/controls/datagrid/DataGridGroupHeader.h"

#include <algorithm>
#include <cmath>

#include "base/Utf.h"
#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/Matrix.h"
#include "graphics/PathGeometry.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/text/Zelltext.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EventManager.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

namespace {

PinselRef Vollton(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

PinselRef Pinsel(const FrameworkElement& e, const RessourcenSchluessel<PinselRef>& schluessel,
                 const PinselRef& ersatz) {
  PinselRef p;
  // The lookup is not const, hence the cast. A resource that is found but holds null counts as
  // missing, so callers get ersatz instead of an empty brush.
  if (const_cast<FrameworkElement&>(e).TryFindResource(&schluessel, p) && p)
    return p;
  return ersatz;
}

}  // namespace

const Typ& DataGridGroupHeader::KlassenTyp() {
  static const Typ typ("DataGridGroupHeader", &FrameworkElement::KlassenTyp(),
                       &DataGridGroupHeader::Einrichten);
  return typ;
}

void DataGridGroupHeader::Einrichten() {
  EventManager::RegisterClassHandler(
      &KlassenTyp(), PointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>(
          [](VelmorObject& s, PointerEventArgs& e) { static_cast<DataGridGroupHeader&>(s).Gedrueckt(e); }));
}

DataGridGroupHeader::DataGridGroupHeader(DataGrid* gitter) : gitter_(gitter) {
  SetValue(ClipToBoundsProperty, true, Vorrang::Lokal);
  textElement_ = Neu<Zelltext>();
  textElement_->SetTextAlignment(text::TextAusrichtung::Links);
}

void DataGridGroupHeader::NachDemBau() {
  AddVisualChild(textElement_);
}

void DataGridGroupHeader::Zeige(std::int32_t stufe, std::int32_t ersteZeile, const std::string& text,
                                std::int32_t anzahl, bool zugeklappt) {
  // Level and first row start at -1, so the first call with a real group gets past this check.
  if (stufe == stufe_ && ersteZeile == ersteZeile_ && anzahl == anzahl_ && zugeklappt == zugeklappt_ &&
      text == text_)
    return;
  stufe_ = stufe;
  ersteZeile_ = ersteZeile;
  anzahl_ = anzahl;
  zugeklappt_ = zugeklappt;
  text_ = text;
  const std::u16string t = base::Utf8ZuUtf16(text_);
  // Cuts the text at kMaxZeichen UTF-16 units, while text_ keeps the full string for Text() and
  // the comparison above.
  textElement_->SetzeText(t.data(),
                          static_cast<std::int32_t>(std::min<std::size_t>(t.size(), Zelltext::kMaxZeichen)));
  InvalidateMeasure();
  InvalidateVisual();
}

graphics::Size DataGridGroupHeader::MeasureOverride(double breite, double hoehe) {
  // An unbounded or NaN width becomes 0, so the band asks for no width of its own.
  if (!std::isfinite(breite))
    breite = 0;
  // One step more than the level leaves room for the arrow: level 0 indents the text by 16, level
  // 2 by 48. The initial level -1 counts as 0.
  const double einzug = kEinzug * std::max(0, stufe_) + kEinzug;
  textElement_->Measure(std::max(0.0, breite - einzug), hoehe);
  if (std::isfinite(hoehe))
    return {breite, hoehe};
  return {breite, gitter_ ? gitter_->ZeilenHoehe() : DataGrid::kStandardZeilenhoehe};
}

graphics::Size DataGridGroupHeader::ArrangeOverride(double breite, double hoehe) {
  // Must stay the same formula as in MeasureOverride, or the text would be placed in a width it
  // was not measured for.
  const double einzug = kEinzug * std::max(0, stufe_) + kEinzug;
  textElement_->Arrange(einzug, 0, std::max(0.0, breite - einzug), hoehe);
  return {breite, hoehe};
}

void DataGridGroupHeader::OnRender(graphics::DrawingContext& kontext) {
  const double w = Endlage().Width, h = Endlage().Height;
  // The negated form also turns away NaN sizes, which a plain test for <= 0 would let through.
  if (!(w > 0 && h > 0))
    return;
  // The fallback brushes are built at the first paint and then shared by all bands.
  static const PinselRef flaeche = Vollton(0xEB, 0xEB, 0xEB);
  static const PinselRef linie = Vollton(0xC8, 0xC8, 0xC8);
  static const PinselRef pfeil = Vollton(0x50, 0x50, 0x50);
  kontext.DrawRectangle(Pinsel(*this, ThemeFarben::GitterKopf, flaeche), nullptr, {0, 0, w, h});
  kontext.DrawRectangle(Pinsel(*this, ThemeFarben::GitterLinie, linie), nullptr, {0, h - 1, w, 1});
  static const std::shared_ptr<graphics::PathGeometry> unten =
      graphics::PathGeometry::Parse("M -4,-2 L 4,-2 L 0,3 Z");
  static const std::shared_ptr<graphics::PathGeometry> rechts =
      graphics::PathGeometry::Parse("M -2,-4 L 3,0 L -2,4 Z");
  // Both arrows are outlined around the origin, so the shift sets their centre. At level 1 in a
  // band 24 high this is (24, 12), left of the text that starts at 32. The Pop below must match
  // this push.
  kontext.PushTransform(graphics::Matrix::CreateTranslation(kEinzug * std::max(0, stufe_) + 8, h / 2));
  kontext.DrawGeometry(Pinsel(*this, ThemeFarben::TextPrimaer, pfeil), nullptr, zugeklappt_ ? rechts : unten);
  kontext.Pop();
}

bool DataGridGroupHeader::HitTestCore(double x, double y) {
  return x >= 0 && y >= 0 && x < Endlage().Width && y < Endlage().Height;
}

void DataGridGroupHeader::SchreibrichtungGeaendert() {
  textElement_->SetValue(Zelltext::TextAlignmentProperty,
                         FlowDirection() == ui::FlowDirection::RightToLeft ? text::TextAusrichtung::Rechts
                                                                           : text::TextAusrichtung::Links,
                         Vorrang::Lokal);
}

void DataGridGroupHeader::Gedrueckt(PointerEventArgs& args) {
  // Other buttons, presses already handled and a band without a grid leave the event untouched, so
  // it can travel on.
  if (args.Handled || args.GeaenderteTaste != ZeigerTasten::Links || !gitter_)
    return;
  args.Handled = true;
  gitter_->SchalteGruppe(stufe_, ersteZeile_);
}

}  // namespace velmor::ui
