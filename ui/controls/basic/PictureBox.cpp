/*
 * Draws a picture in a field with an optional border and works out where the picture sits. A
 * change of picture, size mode or border asks for a new measure and a redraw. A change of
 * ImageLocation runs Lade, which ends in SetImage and so joins the same path. While drawing,
 * Bildlage places the picture inside the border whose width Rand reports, and the border is
 * painted last.
 */
#include "ui/controls/basic/PictureBox.h"

#include <algorithm>
#include <exception>

#include "base/Fehler.h"
#include "graphics/Bilddatei.h"
#include "graphics/DrawingContext.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

const Typ& PictureBox::KlassenTyp() {
  static const Typ typ("PictureBox", &FrameworkElement::KlassenTyp(), &PictureBox::Einrichten);
  return typ;
}

namespace {

template <class T>
void Neumessen(VelmorObject& o, const T&, const T&) {
  auto& e = static_cast<UIElement&>(o);
  e.InvalidateMeasure();
  e.InvalidateVisual();
}

}  // namespace

void PictureBox::Einrichten() {
  ImageProperty = VelmorProperty<>::Register<PictureBox, BildRef>(
      "Image", PropertyMetadata<BildRef>{.Changed = &Neumessen<BildRef>});
  SizeModeProperty = VelmorProperty<>::Register<PictureBox, PictureBoxSizeMode>(
      "SizeMode", PropertyMetadata<PictureBoxSizeMode>{.Changed = &Neumessen<PictureBoxSizeMode>,
                                                       .Validate = [](const PictureBoxSizeMode& w) {
                                                         // Accepts the numeric values 0 to 4, one for each
                                                         // mode that Bildlage handles; a cast from 5 or more
                                                         // is turned down.
                                                         return static_cast<std::uint8_t>(w) < 5;
                                                       }});
  BorderStyleProperty = VelmorProperty<>::Register<PictureBox, ui::BorderStyle>(
      "BorderStyle", PropertyMetadata<ui::BorderStyle>{.Changed = &Neumessen<ui::BorderStyle>,
                                                       .Validate = [](const ui::BorderStyle& w) {
                                                         return static_cast<std::uint8_t>(w) < 3;
                                                       }});
  ImageLocationProperty = VelmorProperty<>::Register<PictureBox, std::string>(
      "ImageLocation", PropertyMetadata<std::string>{
                           .Changed = [](VelmorObject& o, const std::string&, const std::string& neu) {
                             static_cast<PictureBox&>(o).Lade(neu);
                           }});
}

PictureBox::PictureBox() {
  AutomationDaten().SetRolle(AutomationRolle::Bild);
  SetValue(ClipToBoundsProperty, true);
}

void PictureBox::Lade(const std::string& pfad) {
  PruefeZugriff();
  // Stays empty for an empty path and for the three swallowed error types, so SetImage below
  // clears the previous picture instead of leaving it next to a new path.
  BildRef bild;
  if (!pfad.empty()) {
    // Derselbe Weg wie Bildquelle::AusDatei (der gemeinsame Bildcache), aber die Fehler der Datei
    // und ihres Inhalts sind hier ein leeres Feld und keine Meldung.
    try {
      bild = graphics::Bilddatei::Lade(pfad);
    } catch (const base::EaFehler&) {
    } catch (const base::FormatFehler&) {
    } catch (const base::NichtUnterstuetztFehler&) {
    } catch (...) {
      // If the error is not taken over there, it is thrown on and SetImage is not reached, so
      // Image keeps its old value. If it is taken over, Image becomes empty.
      if (!Anwendung::MeldeAusnahme(std::current_exception()))
        throw;
    }
  }
  SetImage(bild);
}

double PictureBox::Rand() const noexcept {
  switch (BorderStyle()) {
    case ui::BorderStyle::FixedSingle:
      return 1;
    case ui::BorderStyle::Fixed3D:
      return 2;
    case ui::BorderStyle::None:
      break;
  }
  return 0;
}

// Works in coordinates of the area inside the border; OnRender adds the border width. A picture
// larger than the area gets a negative offset in CenterImage: 160 wide in 100 gives X = -30.
graphics::Rect PictureBox::Bildlage(double w, double h) const {
  const BildRef bild = Image();
  if (!bild)
    return {};
  const double iw = bild->Width(), ih = bild->Height();
  switch (SizeMode()) {
    case PictureBoxSizeMode::StretchImage:
      return {0, 0, w, h};
    case PictureBoxSizeMode::CenterImage:
      return {(w - iw) / 2, (h - ih) / 2, iw, ih};
    case PictureBoxSizeMode::Zoom:
      if (iw > 0 && ih > 0) {
        // The smaller ratio makes both sides fit. A 200×100 picture in 100×80 gives min(0.5, 0.8)
        // = 0.5, so it is drawn 100×50 at (0, 15).
        const double s = std::min(w / iw, h / ih);
        return {(w - iw * s) / 2, (h - ih * s) / 2, iw * s, ih * s};
      }
      break;
    case PictureBoxSizeMode::Normal:
    case PictureBoxSizeMode::AutoSize:
      break;
  }
  return {0, 0, iw, ih};
}

graphics::Size PictureBox::MeasureOverride(double, double) {
  // Outside AutoSize the wish does not depend on the picture, so loading another one leaves the
  // desired size alone.
  if (SizeMode() != PictureBoxSizeMode::AutoSize)
    return {kStandardBreite, kStandardHoehe};
  const double b = Rand();
  const BildRef bild = Image();
  if (!bild)
    return {2 * b, 2 * b};
  return {bild->Width() + 2 * b, bild->Height() + 2 * b};
}

void PictureBox::OnRender(graphics::DrawingContext& kontext) {
  const graphics::Rect lage = Lage();
  const double b = Rand();
  // A field narrower than its two border sides would give a negative size, hence the floor of 0.
  const double breite = std::max(lage.Width - 2 * b, 0.0), hoehe = std::max(lage.Height - 2 * b, 0.0);
  if (const BildRef bild = Image()) {
    const graphics::Rect r = Bildlage(breite, hoehe);
    if (r.Width > 0 && r.Height > 0) {
      kontext.PushClip(graphics::Rect{b, b, breite, hoehe});
      // Bilder sind unveränderlich; die Zeichenbefehle nehmen sie nur ohne const entgegen.
      kontext.DrawImage(std::const_pointer_cast<graphics::BitmapSource>(bild),
                        {r.X + b, r.Y + b, r.Width, r.Height}, graphics::BitmapScalingMode::Unspecified);
      kontext.Pop();
    }
  }
  if (!(b > 0))
    return;
  const PinselRef pinsel = SuchePinsel(*this, Klar::Farben::RandStark);
  if (!pinsel)
    return;
  // The pen is kept between redraws and replaced when the theme brush or the border width differs.
  if (!stift_ || stift_->Brush() != pinsel || stift_->Thickness() != b)
    stift_ = std::make_shared<graphics::Pen>(pinsel, b);
  // The stroke lies centred on the outline, so the rectangle is inset by half its width. With b =
  // 2 and a width of 100 it runs from 1 to 99, and the stroke fills 0 to 2 and 98 to 100.
  kontext.DrawRectangle(nullptr, stift_,
                        {b / 2, b / 2, std::max(lage.Width - b, 0.0), std::max(lage.Height - b, 0.0)});
}

}  // namespace velmor::ui
