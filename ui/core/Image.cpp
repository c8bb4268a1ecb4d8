#include "ui/core/Image.h"

#include <cmath>
#include <exception>

#include "graphics/Bilddatei.h"
#include "graphics/DrawingContext.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {

const Typ& Image::KlassenTyp() {
  static const Typ t("Image", &FrameworkElement::KlassenTyp(), &Image::Einrichten);
  return t;
}

namespace {
void Neuzeichnen(VelmorObject& o) {
  static_cast<Visual&>(o).InvalidateVisual();
}
void MessenUndZeichnen(VelmorObject& o) {
  static_cast<UIElement&>(o).InvalidateMeasure();
  Neuzeichnen(o);
}
bool Halboffen(const graphics::Rect& r, double x, double y) noexcept {
  return x >= r.X && y >= r.Y && x < r.X + r.Width && y < r.Y + r.Height;
}
}  // namespace

void Image::Einrichten() {
  SourceProperty = VelmorProperty<>::Register<Image, BildRef>(
      "Source", PropertyMetadata<BildRef>{.Changed = [](VelmorObject& o, const BildRef&, const BildRef&) {
        MessenUndZeichnen(o);
      }});
  StretchProperty = VelmorProperty<>::Register<Image, ui::Stretch>(
      "Stretch",
      PropertyMetadata<ui::Stretch>{
          .DefaultValue = ui::Stretch::Uniform,
          .Changed = [](VelmorObject& o, const ui::Stretch&, const ui::Stretch&) { MessenUndZeichnen(o); },
          .Validate = [](const ui::Stretch& w) { return static_cast<std::uint8_t>(w) < 4; }});
  StretchDirectionProperty = VelmorProperty<>::Register<Image, ui::StretchDirection>(
      "StretchDirection",
      PropertyMetadata<ui::StretchDirection>{
          .DefaultValue = ui::StretchDirection::Both,
          .Changed = [](VelmorObject& o, const ui::StretchDirection&,
                        const ui::StretchDirection&) { MessenUndZeichnen(o); },
          .Validate = [](const ui::StretchDirection& w) { return static_cast<std::uint8_t>(w) < 3; }});
  BitmapScalingModeProperty = VelmorProperty<>::Register<Image, graphics::BitmapScalingMode>(
      "BitmapScalingMode",
      PropertyMetadata<graphics::BitmapScalingMode>{
          .Changed = [](VelmorObject& o, const graphics::BitmapScalingMode&,
                        const graphics::BitmapScalingMode&) { Neuzeichnen(o); },
          .Validate = [](const graphics::BitmapScalingMode& w) { return static_cast<std::uint8_t>(w) < 4; }});
}

graphics::Size Image::Skaliert(double breite, double hoehe) const {
  const BildRef quelle = Source();
  if (!quelle)
    return {0, 0};
  const double sw = quelle->Width(), sh = quelle->Height();
  const auto [fx, fy] = Streckung::Faktor(Stretch(), StretchDirection(), sw, sh, breite, hoehe);
  return {sw * fx, sh * fy};
}

graphics::Rect Image::Ziel() const {
  const graphics::Rect lage = Lage();
  const graphics::Size s = Skaliert(lage.Width, lage.Height);
  return {(lage.Width - s.Width) * 0.5, (lage.Height - s.Height) * 0.5, s.Width, s.Height};
}

const std::shared_ptr<graphics::PathGeometry>& Image::Beschnitt() {
  const graphics::Rect lage = Lage();
  const auto gleich = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  if (!beschnitt_ || !gleich(beschnittBreite_, lage.Width) || !gleich(beschnittHoehe_, lage.Height)) {
    beschnitt_ = graphics::PathGeometry::Rectangle(0, 0, lage.Width, lage.Height);
    beschnittBreite_ = lage.Width;
    beschnittHoehe_ = lage.Height;
  }
  return beschnitt_;
}

graphics::Size Image::MeasureOverride(double breite, double hoehe) {
  return Skaliert(breite, hoehe);
}

graphics::Size Image::ArrangeOverride(double breite, double hoehe) {
  return {breite, hoehe};
}

void Image::OnRender(graphics::DrawingContext& kontext) {
  const BildRef quelle = Source();
  const graphics::Rect lage = Lage();
  if (!quelle || !(lage.Width > 0) || !(lage.Height > 0))
    return;
  const graphics::Rect r = Ziel();
  const bool beschneiden = r.X < 0 || r.Y < 0 || r.X + r.Width > lage.Width || r.Y + r.Height > lage.Height;
  if (beschneiden)
    kontext.PushClip(Beschnitt());
  // Bilder sind unveränderlich; die Zeichenbefehle nehmen sie nur ohne const entgegen.
  kontext.DrawImage(std::const_pointer_cast<graphics::BitmapSource>(quelle), r, BitmapScalingMode());
  if (beschneiden)
    kontext.Pop();
}

bool Image::HitTestCore(double x, double y) {
  if (!Source())
    return false;
  const graphics::Rect lage = Lage();
  return Halboffen(graphics::Rect{0, 0, lage.Width, lage.Height}, x, y) && Halboffen(Ziel(), x, y);
}

BildRef Bildquelle::AusDatei(const std::filesystem::path& pfad) {
  try {
    return graphics::Bilddatei::Lade(pfad);
  } catch (...) {
    if (Anwendung::MeldeAusnahme(std::current_exception()))
      return nullptr;
    throw;
  }
}

}  // namespace velmor::ui
