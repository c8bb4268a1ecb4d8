/*
 * Turns the properties of a shape into a geometry and a pen, fits the geometry to the space given
 * by layout, paints it and tests points against it. Property callbacks drop the stored geometry or
 * pen and raise its version; the next reader rebuilds it. Measuring reads the defining geometry,
 * arranging derives the fitted one from it, or from the arranged size for ellipse and rectangle,
 * and painting, hit testing and ink bounds use that fitted result, so an arrange pass must come
 * first. List changes act at once on the owner thread; from other threads they set flags that a
 * posted task or the next measure pass takes up.
 */
#include "ui/layout/shapes/Shape.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "graphics/PathBuilder.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Streckung.h"

namespace velmor::ui {

// The explicit instantiations that match the extern template declarations in the header. Code
// including the header instantiates none of these itself, so a type added to the list gets its
// definitions here.
#define VELMOR_FORMTYP(T)           \
  template class VelmorProperty<T>; \
  template class Wertspeicher<T>;
VELMOR_FORMTYPEN(VELMOR_FORMTYP)
#undef VELMOR_FORMTYP

const Typ& Shape::KlassenTyp() {
  // Built once, on the first call. Asking for the parent's type among the arguments makes the
  // parent exist before this one, whichever class is used first.
  static const Typ t("Shape", &FrameworkElement::KlassenTyp(), &Shape::Einrichten);
  return t;
}
const Typ& Ellipse::KlassenTyp() {
  static const Typ t("Ellipse", &Shape::KlassenTyp(), &Ellipse::Einrichten);
  return t;
}
const Typ& Rectangle::KlassenTyp() {
  static const Typ t("Rectangle", &Shape::KlassenTyp(), &Rectangle::Einrichten);
  return t;
}
const Typ& Line::KlassenTyp() {
  static const Typ t("Line", &Shape::KlassenTyp(), &Line::Einrichten);
  return t;
}
const Typ& Path::KlassenTyp() {
  static const Typ t("Path", &Shape::KlassenTyp(), &Path::Einrichten);
  return t;
}
const Typ& Polyline::KlassenTyp() {
  static const Typ t("Polyline", &Shape::KlassenTyp(), &Polyline::Einrichten);
  return t;
}
const Typ& Polygon::KlassenTyp() {
  // Has no setup function of its own: a polygon shares the properties of Polyline and differs in
  // that Polyline::DefiningGeometry checks for this type and closes the outline.
  static const Typ t("Polygon", &Polyline::KlassenTyp());
  return t;
}

// Die Rückrufe der Eigenschaften erreichen die geschützten Teile der Form über diesen Zugang.
struct FormIntern {
  // The cast is not checked at run time, so the callbacks using it belong only on properties of
  // Shape and types derived from it.
  static Shape& Von(VelmorObject& o) { return static_cast<Shape&>(o); }
  // For pen properties that leave the size alone: measuring depends on the thickness and on
  // whether a brush exists, not on dashes, joins or caps. The ink is recalculated because join and
  // miter limit decide how far corners stick out.
  static void Stiftwechsel(VelmorObject& o) {
    Shape& s = Von(o);
    s.VerwirfStift();
    s.InvalidateVisual();
    s.BerechneTinte();
  }
  static void Geometriewechsel(VelmorObject& o) {
    Shape& s = Von(o);
    s.NeuGeometrie();
  }
  static void Folge(VelmorObject& o, graphics::Werteliste* alt, graphics::Werteliste* neu) {
    Von(o).Folge(alt, neu);
  }
  static void Strichliste(Shape& s, graphics::Werteliste* liste) { s.strichliste_ = liste; }
};

namespace {

bool Endlich(double w) noexcept {
  return std::isfinite(w);
}
bool Endlich(const graphics::Rect& r) noexcept {
  return Endlich(r.X) && Endlich(r.Y) && Endlich(r.Width) && Endlich(r.Height);
}
bool Endlich(const graphics::PathGeometry& g) noexcept {
  for (const graphics::Point& p : g.Points())
    if (!Endlich(p.X) || !Endlich(p.Y))
      return false;
  // Finite points can still span an infinite extent: from -1e308 to 1e308 the difference
  // overflows. Hence the bounds are tested as well.
  return Endlich(g.Bounds());
}
double Null(double w) noexcept {
  return Endlich(w) ? w : 0.0;
}

// Spielt die Schritte über einen PathBuilder neu ab, jede nicht endliche Koordinate als 0.
GeometrieZeiger Bereinige(const graphics::PathGeometry& g) {
  graphics::PathBuilder b;
  const auto punkte = g.Points();
  std::size_t i = 0;
  // Reads relative to the first point of the current step; i is captured by reference, so the
  // lambda moves along with the loop.
  const auto p = [&](std::size_t k) { return graphics::Point{Null(punkte[i + k].X), Null(punkte[i + k].Y)}; };
  for (const graphics::PathVerb v : g.Verbs()) {
    const int n = graphics::PathGeometry::PunkteJeVerb(v);
    // Ends the replay when the points run out, so p never reads past the end; the steps before it
    // are kept. With a MoveTo and a CubicTo but three points, 1 + 3 > 3 stops at the cubic and the
    // MoveTo remains.
    if (i + static_cast<std::size_t>(n) > punkte.size())
      break;
    switch (v) {
      case graphics::PathVerb::MoveTo:
        b.MoveTo(p(0).X, p(0).Y);
        break;
      case graphics::PathVerb::LineTo:
        b.LineTo(p(0).X, p(0).Y);
        break;
      case graphics::PathVerb::QuadraticTo:
        b.QuadraticTo(p(0).X, p(0).Y, p(1).X, p(1).Y);
        break;
      case graphics::PathVerb::CubicTo:
        b.CubicTo(p(0).X, p(0).Y, p(1).X, p(1).Y, p(2).X, p(2).Y);
        break;
      case graphics::PathVerb::Close:
        b.Close();
        break;
    }
    i += static_cast<std::size_t>(n);
  }
  return b.Build(g.FillRule());
}

// The answer of Melde is dropped on purpose: these errors leave a usable shape behind, unlike
// those in Geometrie, which are rethrown when Melde returns false.
void Berichte(std::exception_ptr fehler) {
  (void)Anwendung::Melde(std::move(fehler));
}

bool kEndlich(const double& w) {
  return std::isfinite(w);
}

}  // namespace

void Shape::Einrichten() {
  FillProperty = VelmorProperty<>::Register<Shape, PinselRef>(
      "Fill", PropertyMetadata<PinselRef>{.Changed = [](VelmorObject& o, const PinselRef&, const PinselRef&) {
        // A repaint is enough, since the fill is part of neither the size, the pen nor the ink.
        FormIntern::Von(o).InvalidateVisual();
      }});
  StrokeProperty = VelmorProperty<>::Register<Shape, PinselRef>(
      "Stroke",
      PropertyMetadata<PinselRef>{.Changed = [](VelmorObject& o, const PinselRef& alt, const PinselRef& neu) {
        Shape& s = FormIntern::Von(o);
        s.VerwirfStift();
        // Going to or from no brush switches the effective thickness, say from 0 to 3, and with it
        // the size. Swapping one brush for another does not, so the ink is then updated right here
        // instead of in ArrangeOverride.
        const bool wechsel = (alt == nullptr) != (neu == nullptr);
        if (wechsel)
          s.InvalidateMeasure();
        s.InvalidateVisual();
        if (!wechsel)
          s.BerechneTinte();
      }});
  StrokeThicknessProperty = VelmorProperty<>::Register<Shape, double>(
      "StrokeThickness",
      PropertyMetadata<double>{
          .DefaultValue = 1.0,
          .Changed =
              [](VelmorObject& o, const double&, const double&) {
                Shape& s = FormIntern::Von(o);
                s.VerwirfStift();
                // The thickness is part of the measured size and of the key that ArrangeOverride
                // compares, so the fitted geometry and the ink follow in the layout pass.
                s.InvalidateMeasure();
                s.InvalidateVisual();
              },
          .Validate = [](const double& w) { return std::isfinite(w) && w >= 0 && w <= 10000; }});
  StrokeDashArrayProperty = VelmorProperty<>::Register<Shape, ZahlenRef>(
      "StrokeDashArray",
      PropertyMetadata<ZahlenRef>{.Changed = [](VelmorObject& o, const ZahlenRef& alt, const ZahlenRef& neu) {
        Shape& s = FormIntern::Von(o);
        FormIntern::Folge(o, alt.get(), neu.get());
        // WertelisteGeaendert tells dashes from points by this address alone. If it still named
        // the old list, a change to the new dashes would be taken for a change of geometry.
        FormIntern::Strichliste(s, neu.get());
        FormIntern::Stiftwechsel(o);
      }});
  // Generic in the value type, so the same callback serves the double, join and cap properties.
  const auto stift = [](VelmorObject& o, const auto&, const auto&) { FormIntern::Stiftwechsel(o); };
  StrokeDashOffsetProperty = VelmorProperty<>::Register<Shape, double>(
      "StrokeDashOffset", PropertyMetadata<double>{.Changed = stift, .Validate = kEndlich});
  StrokeLineJoinProperty = VelmorProperty<>::Register<Shape, graphics::PenLineJoin>(
      "StrokeLineJoin", PropertyMetadata<graphics::PenLineJoin>{
                            .Changed = stift, .Validate = [](const graphics::PenLineJoin& w) {
                              // The unsigned cast lets one comparison check both ends: a negative
                              // value becomes very large and is refused.
                              return static_cast<std::uint32_t>(w) <= 2;
                            }});
  StrokeMiterLimitProperty = VelmorProperty<>::Register<Shape, double>(
      "StrokeMiterLimit",
      PropertyMetadata<double>{.DefaultValue = 10.0, .Changed = stift, .Validate = [](const double& w) {
                                 return std::isfinite(w) && w >= 1;
                               }});
  StrokeLineCapProperty = VelmorProperty<>::Register<Shape, graphics::PenLineCap>(
      "StrokeLineCap",
      PropertyMetadata<graphics::PenLineCap>{.Changed = stift, .Validate = [](const graphics::PenLineCap& w) {
                                               return static_cast<std::uint32_t>(w) <= 2;
                                             }});
  StretchProperty = VelmorProperty<>::Register<Shape, ui::Stretch>(
      "Stretch", PropertyMetadata<ui::Stretch>{
                     .DefaultValue = ui::Stretch::None,
                     .Changed = [](VelmorObject& o, const ui::Stretch&,
                                   const ui::Stretch&) { FormIntern::Geometriewechsel(o); },
                     .Validate = [](const ui::Stretch& w) { return static_cast<std::uint8_t>(w) < 4; }});
}

// Taken at construction because WertelisteGeaendert may need it while running on another thread.
// The weak reference does not keep the dispatcher alive.
Shape::Shape() : dispatcher_(Dispatcher::Aktuell()) {}

Shape::~Shape() {
  if (const ZahlenRef muster = StrokeDashArray())
    muster->Vergiss(this);
}

double Shape::WirksameDicke() const {
  // Without a brush the thickness counts as 0, so a shape with thickness 5 and no stroke reserves
  // no room for an outline.
  return Stroke() ? StrokeThickness() : 0.0;
}

void Shape::VerwirfGeometrie() {
  geometrie_.reset();
  geometrieGueltig_ = false;
  // Lets a build that is under way notice that its input has changed. The number is only compared
  // for equality, so wrapping round at the end of its range does no harm by itself.
  ++geometrieVersion_;
}

void Shape::VerwirfStift() {
  stift_.reset();
  stiftGueltig_ = false;
  ++stiftVersion_;
}

void Shape::NeuGeometrie() {
  // The fitted geometry stays in place and can still be painted; ArrangeOverride replaces it once
  // it sees the new version.
  VerwirfGeometrie();
  InvalidateMeasure();
  InvalidateVisual();
}

void Shape::Folge(graphics::Werteliste* alt, graphics::Werteliste* neu) {
  const auto vergiss = [this](graphics::Werteliste* l) {
    if (auto* z = dynamic_cast<graphics::DoubleCollection*>(l))
      z->Vergiss(this);
    else if (auto* p = dynamic_cast<graphics::PointCollection*>(l))
      p->Vergiss(this);
  };
  // The old list is left before the new one is joined. In reverse order, passing the same list
  // twice would end with the shape no longer subscribed.
  if (alt != nullptr)
    vergiss(alt);
  if (neu == nullptr)
    return;
  // Shares ownership with the element but points at its observer base. shared_from_this requires
  // that a shared_ptr already owns the shape, so a list cannot be followed from within a
  // constructor.
  const std::shared_ptr<graphics::IWertelistenBeobachter> ich(
      shared_from_this(), static_cast<graphics::IWertelistenBeobachter*>(this));
  bool angenommen = true;
  if (auto* z = dynamic_cast<graphics::DoubleCollection*>(neu))
    angenommen = z->Beobachte(ich);
  else if (auto* p = dynamic_cast<graphics::PointCollection*>(neu))
    angenommen = p->Beobachte(ich);
  if (!angenommen)
    Berichte(std::make_exception_ptr(base::UngueltigeOperationFehler(
        "Die Liste wird schon von " + std::to_string(graphics::WertelistenKern<double>::kMaxBeobachter) +
        " Elementen beobachtet; diese Form folgt ihren Änderungen nicht.")));
}

GeometrieZeiger Shape::Geometrie() {
  // Tests the flag and not the pointer, because null is a valid stored result: an empty shape is
  // not rebuilt on each call.
  if (geometrieGueltig_)
    return geometrie_;
  const std::uint32_t version = geometrieVersion_;
  GeometrieZeiger g;
  try {
    g = DefiningGeometry();
    if (g && !Endlich(*g))
      g = Bereinige(*g);
  } catch (...) {
    // A reported error counts as an empty shape and is stored like one, so it does not return on
    // each pass but only after the next invalidation. If Melde declines, the exception leaves with
    // the store untouched.
    if (!Anwendung::Melde(std::current_exception()))
      throw;
    g.reset();
  }
  ++zaehler_.Geometrien;
  // If the version moved during the build, say from 7 to 8, the caller still gets this result, but
  // the next call builds again.
  if (version == geometrieVersion_) {
    geometrie_ = g;
    geometrieGueltig_ = true;
  }
  return g;
}

const std::shared_ptr<graphics::Pen>& Shape::Stift() {
  if (stiftGueltig_)
    return stift_;
  const std::uint32_t version = stiftVersion_;
  std::shared_ptr<graphics::Pen> stift;
  const PinselRef pinsel = Stroke();
  const double dicke = StrokeThickness();
  bool schlecht = false;
  // Without a brush or with thickness 0 the pen stays null, and that null is stored as valid too.
  // OnRender and HitTestCore read it as no outline.
  if (pinsel && dicke != 0) {
    std::vector<double> muster;
    if (const ZahlenRef liste = StrokeDashArray())
      liste->Kopiere(muster);
    for (const double w : muster)
      if (std::isnan(w) || w < 0)
        schlecht = true;
    if (schlecht)
      muster.clear();
    stift = std::make_shared<graphics::Pen>(pinsel, dicke, StrokeMiterLimit(), StrokeLineCap(),
                                            StrokeLineJoin(), StrokeDashOffset(), muster);
  }
  ++zaehler_.Stifte;
  if (version == stiftVersion_) {
    stift_ = std::move(stift);
    stiftGueltig_ = true;
  } else {
    // The method returns a reference, so even an outdated pen has to live in the member. The flag
    // stays false and the next call builds a new one.
    stift_ = std::move(stift);
  }
  // Reported after storing, so that a handler asking for the pen again gets the stored one, if the
  // version held, and does not build and report in a circle.
  if (schlecht)
    Berichte(std::make_exception_ptr(base::ArgumentFehler(
        "Das Strichmuster (StrokeDashArray) enthält einen negativen Wert und wird übergangen; die Kontur "
        "ist durchgezogen.",
        "StrokeDashArray")));
  return stift_;
}

graphics::Size Shape::MesseForm(double breite, double hoehe, double dicke) {
  const GeometrieZeiger g = Geometrie();
  if (!g || g->Points().empty())
    return {0, 0};
  const graphics::Rect r = g->EngeGrenzen();
  const ui::Stretch art = Stretch();
  // Without stretching, the size counts from the origin and not from the left edge of the
  // geometry: X 10, width 20 and thickness 4 give 10 + 20 + 2 = 32. A shape lying wholly at
  // negative coordinates beyond its outline gives 0.
  if (art == ui::Stretch::None)
    return {std::max(0.0, r.X + r.Width + dicke / 2), std::max(0.0, r.Y + r.Height + dicke / 2)};
  const auto [fx, fy] = Streckung::FormFaktor(art, r.Width, r.Height, breite, hoehe, dicke);
  graphics::Size s{r.Width * fx + dicke, r.Height * fy + dicke};
  // The scaled geometry may be larger than the offer on one axis. The wish is capped at the offer,
  // and OnRender clips the rest.
  if (art == ui::Stretch::UniformToFill) {
    s.Width = std::min(s.Width, breite);
    s.Height = std::min(s.Height, hoehe);
  }
  return s;
}

GeometrieZeiger Shape::BaueGerendert(double breite, double hoehe, double dicke) {
  const GeometrieZeiger g = Geometrie();
  if (!g || g->Points().empty())
    return nullptr;
  const ui::Stretch art = Stretch();
  if (art == ui::Stretch::None)
    return g;
  const graphics::Rect r = g->EngeGrenzen();
  const auto [fx, fy] = Streckung::FormFaktor(art, r.Width, r.Height, breite, hoehe, dicke);
  // Scales and moves the left edge to half the thickness, so the outline begins at 0. With X 10,
  // width 20, factor 2 and thickness 4 the shift is -18: the edge at 10 lands on 2, the one at 30
  // on 42, and the outline ends at 44.
  const graphics::Matrix m{fx, 0, 0, fy, -r.X * fx + dicke / 2, -r.Y * fy + dicke / 2};
  // Keeping the proportions can leave room on one axis, so the render size shrinks to what is
  // covered. This overwrites the size ArrangeOverride set before the call, and becomes its return
  // value.
  if (art == ui::Stretch::Uniform) {
    const double b = r.Width * fx + dicke, h = r.Height * fy + dicke;
    if (Endlich(b) && Endlich(h))
      SetzeRenderGroesse(b, h);
  }
  return g->Transformiert(m);
}

graphics::Size Shape::MeasureOverride(double breite, double hoehe) {
  // Takes up changes from other threads first, so this pass already measures the new geometry.
  VerarbeiteOffene();
  graphics::Size s = MesseForm(breite, hoehe, WirksameDicke());
  // Written as a negation so that NaN, infinity and negative values all end as 0.
  if (!(Endlich(s.Width) && s.Width > 0))
    s.Width = 0;
  if (!(Endlich(s.Height) && s.Height > 0))
    s.Height = 0;
  return s;
}

graphics::Size Shape::ArrangeOverride(double breite, double hoehe) {
  const double dicke = WirksameDicke();
  const ui::Stretch art = Stretch();
  // With the same space, thickness, stretch and version the fitted geometry is kept. The ink is
  // still checked, because join and miter limit are not part of this key.
  if (anordnung_.gueltig && anordnung_.breite == breite && anordnung_.hoehe == hoehe &&
      anordnung_.dicke == dicke && anordnung_.streckung == art && anordnung_.version == geometrieVersion_) {
    BerechneTinte();
    return {renderBreite_, renderHoehe_};
  }
  SetzeRenderGroesse(breite, hoehe);
  const std::uint32_t version = geometrieVersion_;
  GeometrieZeiger g = BaueGerendert(breite, hoehe, dicke);
  // Scaling can overflow even a finite geometry. Such a result is dropped, and the shape then
  // neither paints nor is hit.
  if (g && !Endlich(*g))
    g.reset();
  ++zaehler_.Gerenderte;
  gerendert_ = std::move(g);
  // Marked valid only if the version held during the build; otherwise the next arrange pass builds
  // again.
  anordnung_ = Anordnung{version == geometrieVersion_, dicke, version, art, breite, hoehe};
  BerechneTinte();
  return {renderBreite_, renderHoehe_};
}

void Shape::BerechneTinte() {
  graphics::Rect neu;
  // UniformToFill is clipped to the render size when painted, so it has no ink beyond the element
  // and keeps the empty rectangle.
  if (gerendert_ && Stretch() != ui::Stretch::UniformToFill) {
    const graphics::Rect r = gerendert_->Bounds();
    // A mitred corner reaches out by half the thickness times the limit, a square cap by at most
    // the root of two. Thickness 4 and limit 10 add 20 on each side, while round joins add about
    // 2.83.
    const double faktor = StrokeLineJoin() == graphics::PenLineJoin::Miter
                              ? std::max(StrokeMiterLimit(), kWurzelZwei)
                              : kWurzelZwei;
    const double g = WirksameDicke() * 0.5 * faktor;
    neu = graphics::Rect{r.X - g, r.Y - g, r.Width + 2 * g, r.Height + 2 * g};
    if (!Endlich(neu))
      neu = graphics::Rect{};
  }
  // NaN counts as equal to NaN here; otherwise a rectangle containing one would trigger a repaint
  // on each call.
  const auto gleich = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  if (gleich(neu.X, tinte_.X) && gleich(neu.Y, tinte_.Y) && gleich(neu.Width, tinte_.Width) &&
      gleich(neu.Height, tinte_.Height))
    return;
  // Vorher und nachher, damit der alte und der neue Bereich schmutzig werden.
  InvalidateVisual();
  tinte_ = neu;
  InvalidateVisual();
}

graphics::Rect Shape::Zeichenbereich() const {
  const graphics::Rect eigen = FrameworkElement::Zeichenbereich();
  if (tinte_.IsEmpty())
    return eigen;
  return eigen.IsEmpty() ? tinte_ : eigen.Union(tinte_);
}

void Shape::OnRender(graphics::DrawingContext& kontext) {
  if (!gerendert_)
    return;
  const PinselRef fuellung = Fill();
  const std::shared_ptr<graphics::Pen> stift = Stift();
  if (!fuellung && !stift)
    return;
  const bool beschneiden = Stretch() == ui::Stretch::UniformToFill;
  if (beschneiden) {
    if (!beschnitt_ || beschnittBreite_ != renderBreite_ || beschnittHoehe_ != renderHoehe_) {
      beschnitt_ = graphics::PathGeometry::Rectangle(0, 0, renderBreite_, renderHoehe_);
      beschnittBreite_ = renderBreite_;
      beschnittHoehe_ = renderHoehe_;
      ++zaehler_.Beschnitte;
    }
    kontext.PushClip(beschnitt_);
  }
  kontext.DrawGeometry(fuellung, stift, gerendert_);
  if (beschneiden)
    kontext.Pop();
}

bool Shape::HitTestCore(double x, double y) {
  if (!gerendert_)
    return false;
  // The inside counts only with a fill brush; an unfilled shape is hit on its outline alone.
  if (Fill() && gerendert_->Contains(x, y))
    return true;
  const std::shared_ptr<graphics::Pen> stift = Stift();
  return stift && gerendert_->StrokeContains(stift.get(), x, y);
}

graphics::Rect Shape::Trefferbereich() const {
  if (!gerendert_)
    return graphics::Rect{0, 0, -1, -1};
  // Die Fläche trifft nur in ihren Grenzen, der Strich höchstens um die halbe Dicke mal der Gehrung
  // daneben; hier ohne den Stift, den erst HitTestCore anlegt, und doppelt gerechnet gegen Rundung.
  const double gehrung = StrokeMiterLimit();
  if (!std::isfinite(gehrung))
    return Ueberall();
  const graphics::Rect g = gerendert_->Bounds();
  // For thickness 4 and limit 10 this gives 40 where the corner reaches 20. The floor of 1.5 lies
  // above the root of two and so covers square caps at limit 1. The second term grows with the
  // coordinates: a sum of 1e6 adds 0.001.
  const double rand = std::abs(StrokeThickness()) * std::max(1.5, gehrung) +
                      1e-9 * (std::abs(g.X) + std::abs(g.Y) + std::abs(g.Width) + std::abs(g.Height)) +
                      1e-300;
  return graphics::Rect{g.X - rand, g.Y - rand, g.Width + 2 * rand, g.Height + 2 * rand};
}

void Shape::StrichGeaendert() {
  VerwirfStift();
  InvalidateVisual();
  BerechneTinte();
}

void Shape::WertelisteGeaendert(graphics::Werteliste& liste) {
  const bool strich = &liste == strichliste_;
  if (AktuellerThread() == Besitzerthread()) {
    if (strich)
      StrichGeaendert();
    else
      NeuGeometrie();
    return;
  }
  (strich ? offenStrich_ : offenPunkte_).store(1, std::memory_order_release);
  // The flag above is set before this exchange. Whoever finds 1 can rely on the waiting task,
  // which clears this mark before it reads the flags; a hundred changes before it runs post one
  // task.
  if (gepostet_.exchange(1, std::memory_order_acq_rel) != 0)
    return;
  const std::shared_ptr<Dispatcher> d = dispatcher_.lock();
  if (!d) {
    // Cleared again because no task is on its way; left at 1, it would keep later changes from
    // posting. The flag of the change stays set for the next measure pass.
    gepostet_.store(0, std::memory_order_release);
    return;
  }
  try {
    const Schwach<Shape> schwach = std::static_pointer_cast<Shape>(shared_from_this());
    ++zaehler_.Posten;
    d->Post(DispatcherPrioritaet::Normal, [schwach] {
      if (const Ref<Shape> s = schwach.lock())
        s->VerarbeiteOffene();
    });
  } catch (const base::ObjektVerworfenFehler&) {
    gepostet_.store(0, std::memory_order_release);
  } catch (const base::UngueltigeOperationFehler&) {
    gepostet_.store(0, std::memory_order_release);
  }
}

void Shape::VerarbeiteOffene() {
  // Must come before the flags are read. The other way round, a change arriving in between would
  // find the mark still set, post nothing and wait for the next measure pass.
  gepostet_.store(0, std::memory_order_release);
  // Reads and clears in one step, so a change arriving later sets the flag anew. If a measure pass
  // was faster, the posted task finds 0 and does nothing.
  const bool strich = offenStrich_.exchange(0, std::memory_order_acq_rel) != 0;
  const bool punkte = offenPunkte_.exchange(0, std::memory_order_acq_rel) != 0;
  try {
    if (strich)
      StrichGeaendert();
    if (punkte)
      NeuGeometrie();
  } catch (...) {
    if (!Anwendung::Melde(std::current_exception()))
      throw;
  }
}

// Ellipse und Rechteck.

graphics::Size Shape::FlaechenWunsch(double breite, double hoehe, double dicke) const {
  if (Stretch() != ui::Stretch::UniformToFill || (std::isinf(breite) && std::isinf(hoehe)))
    return {dicke, dicke};
  // Asks for a square: the larger side if both are finite, otherwise the finite one. 200 by 100
  // gives 200 by 200, and infinite by 100 gives 100 by 100.
  const double seite =
      std::isinf(breite) || std::isinf(hoehe) ? std::min(breite, hoehe) : std::max(breite, hoehe);
  return {seite, seite};
}

bool Shape::Zeichenflaeche(double breite, double hoehe, double dicke, graphics::Rect& flaeche) const {
  // For 100 by 60 and thickness 10, Fill gives 90 by 50, Uniform 50 by 50 and UniformToFill 90 by
  // 90, each starting at 5, 5. An outline thicker than the space leaves 0 and not a negative side.
  double w = std::max(0.0, breite - dicke), h = std::max(0.0, hoehe - dicke);
  switch (Stretch()) {
    case ui::Stretch::None:
      return false;
    case ui::Stretch::Fill:
      break;
    case ui::Stretch::Uniform:
      w = h = std::min(w, h);
      break;
    case ui::Stretch::UniformToFill:
      w = h = std::max(w, h);
      break;
  }
  flaeche = graphics::Rect{dicke / 2, dicke / 2, w, h};
  return true;
}

void Ellipse::Einrichten() {
  // With the default None inherited from Shape, Zeichenflaeche would return false and a new
  // ellipse would draw nothing.
  StretchProperty->OverrideMetadata(&Ellipse::KlassenTyp(), ui::Stretch::Fill);
}

graphics::Size Ellipse::MesseForm(double breite, double hoehe, double dicke) {
  return FlaechenWunsch(breite, hoehe, dicke);
}

GeometrieZeiger Ellipse::BaueGerendert(double breite, double hoehe, double dicke) {
  graphics::Rect f;
  if (!Zeichenflaeche(breite, hoehe, dicke, f))
    return nullptr;
  return graphics::PathGeometry::Ellipse(f.X + f.Width / 2, f.Y + f.Height / 2, f.Width / 2, f.Height / 2);
}

void Rectangle::Einrichten() {
  StretchProperty->OverrideMetadata(&Rectangle::KlassenTyp(), ui::Stretch::Fill);
  const auto radius = PropertyMetadata<double>{
      .Changed = [](VelmorObject& o, const double&, const double&) { FormIntern::Geometriewechsel(o); },
      .Validate = [](const double& w) { return std::isfinite(w) && w >= 0; }};
  RadiusXProperty = VelmorProperty<>::Register<Rectangle, double>("RadiusX", radius);
  RadiusYProperty = VelmorProperty<>::Register<Rectangle, double>("RadiusY", radius);
}

graphics::Size Rectangle::MesseForm(double breite, double hoehe, double dicke) {
  return FlaechenWunsch(breite, hoehe, dicke);
}

GeometrieZeiger Rectangle::BaueGerendert(double breite, double hoehe, double dicke) {
  graphics::Rect f;
  if (!Zeichenflaeche(breite, hoehe, dicke, f))
    return nullptr;
  const double rx = RadiusX(), ry = RadiusY();
  // Rounding takes both radii: 8 and 0 give square corners.
  if (rx > 0 && ry > 0)
    return graphics::PathGeometry::RoundedRectangle(f.X, f.Y, f.Width, f.Height, rx, ry);
  return graphics::PathGeometry::Rectangle(f.X, f.Y, f.Width, f.Height);
}

// Linie, Pfad, Polylinie.

void Line::Einrichten() {
  const auto punkt = PropertyMetadata<double>{
      .Changed = [](VelmorObject& o, const double&, const double&) { FormIntern::Geometriewechsel(o); },
      .Validate = kEndlich};
  X1Property = VelmorProperty<>::Register<Line, double>("X1", punkt);
  Y1Property = VelmorProperty<>::Register<Line, double>("Y1", punkt);
  X2Property = VelmorProperty<>::Register<Line, double>("X2", punkt);
  Y2Property = VelmorProperty<>::Register<Line, double>("Y2", punkt);
}

GeometrieZeiger Line::DefiningGeometry() {
  return graphics::PathGeometry::Linie(X1(), Y1(), X2(), Y2());
}

void Path::Einrichten() {
  DataProperty = VelmorProperty<>::Register<Path, GeometrieRef>(
      "Data", PropertyMetadata<GeometrieRef>{
                  .Changed = [](VelmorObject& o, const GeometrieRef&, const GeometrieRef&) {
                    FormIntern::Geometriewechsel(o);
                  }});
}

GeometrieZeiger Path::DefiningGeometry() {
  // Handed on without a copy. Bereinige builds a new geometry where values are not finite, so the
  // one that was set is not altered.
  return Data();
}

void Polyline::Einrichten() {
  PointsProperty = VelmorProperty<>::Register<Polyline, PunkteRef>(
      "Points",
      PropertyMetadata<PunkteRef>{.Changed = [](VelmorObject& o, const PunkteRef& alt, const PunkteRef& neu) {
        FormIntern::Folge(o, alt.get(), neu.get());
        FormIntern::Geometriewechsel(o);
      }});
  FillRuleProperty = VelmorProperty<>::Register<Polyline, graphics::FillRule>(
      "FillRule",
      PropertyMetadata<graphics::FillRule>{
          .Changed = [](VelmorObject& o, const graphics::FillRule&,
                        const graphics::FillRule&) { FormIntern::Geometriewechsel(o); },
          .Validate = [](const graphics::FillRule& w) { return static_cast<std::uint32_t>(w) <= 1; }});
}

PunkteRef Polyline::Points() {
  PunkteRef punkte = GetValue(PointsProperty);
  // A list is created only on the owner thread and only if nothing was set locally, so a null set
  // on purpose stays null and other threads may get null. SetValue runs the change callback, which
  // subscribes the shape to the new list.
  if (!punkte && AktuellerThread() == Besitzerthread() && !HasLocalValue(PointsProperty)) {
    punkte = std::make_shared<graphics::PointCollection>(kMaxPunkte);
    SetValue(PointsProperty, punkte);
  }
  return punkte;
}

GeometrieZeiger Polyline::DefiningGeometry() {
  // Reads the property directly instead of through Points, which could create a list here; its
  // callback would raise the version in the middle of the build and keep the result from being
  // stored.
  const PunkteRef liste = GetValue(PointsProperty);
  if (!liste)
    return nullptr;
  std::vector<graphics::Point> punkte;
  // Works on one copy, so the count and the points stay consistent while another thread appends.
  liste->Kopiere(punkte);
  if (punkte.empty())
    return nullptr;
  graphics::PathBuilder b;
  b.MoveTo(punkte[0].X, punkte[0].Y);
  for (std::size_t i = 1; i < punkte.size(); ++i)
    b.LineTo(punkte[i].X, punkte[i].Y);
  if (TypVon().IstEin(Polygon::KlassenTyp()))
    b.Close();
  return b.Uebergib(FillRule());
}

}  // namespace velmor::ui
