/*
 * Replays a display list, whose y axis points up, into a drawing whose y axis points down; a scene
 * is first played into such a list and then takes the same path. One run walks the elements in
 * order, wraps what it draws in mask, matrix, blend mode and opacity, and caches brushes and
 * recorded sublists. Masks and pattern tiles are recorded by nested runs that write into the same
 * tally of findings. Clips stay open across elements until a group end or the closing of the run,
 * which must come last.
 */
#include "documents/SeitenZeichner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <mutex>
#include <vector>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "documents/ImageGeometry.h"
#include "documents/SvgZeichnung.h"
#include "documents/SzenenAbspieler.h"
#include "fonts/Standardschriften.h"
#include "graphics/Bilddatei.h"
#include "graphics/BitmapSource.h"
#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/GlyphRun.h"
#include "graphics/PathBuilder.h"
#include "graphics/PathGeometry.h"
#include "graphics/Pen.h"

namespace velmor::documents {

namespace {

using graphics::Matrix;
using graphics::PathGeometry;
using graphics::Point;
using graphics::Rect;

// The values index the array in Ersatzschrift, so the order here must match the order of the loads
// there.
enum class Ersatz { Sans = 0, Serif = 1, Mono = 2 };

// Die drei Ersatzschriften, je einmal geladen; eine, die sich nicht laden liess, bleibt leer.
const std::shared_ptr<text::Schrift>& Ersatzschrift(Ersatz art) {
  static const std::array<std::shared_ptr<text::Schrift>, 3> schriften = {
      SeitenZeichner::Lade(std::int32_t(fonts::StandardFont::Helvetica)),
      SeitenZeichner::Lade(std::int32_t(fonts::StandardFont::TimesRoman)),
      SeitenZeichner::Lade(std::int32_t(fonts::StandardFont::Courier)),
  };
  return schriften[std::size_t(art)];
}

// Schlüssel schwach: der Eintrag endet mit dem Schriftobjekt. Die Schrift hält eine eigene Kopie
// der Bytes, damit sie das Schriftobjekt nicht am Leben hält.
std::shared_ptr<text::Schrift> EingebetteteSchrift(const std::shared_ptr<const fonts::TrueTypeFont>& font) {
  // The lock is held during loading too, so two threads asking for the same font load it once.
  // owner_less orders by ownership, which keeps an expired key in its place in the map.
  static std::mutex sperre;
  static std::map<std::weak_ptr<const fonts::TrueTypeFont>, std::shared_ptr<text::Schrift>,
                  std::owner_less<std::weak_ptr<const fonts::TrueTypeFont>>>
      tabelle;
  std::lock_guard halt(sperre);
  std::erase_if(tabelle, [](const auto& eintrag) { return eintrag.first.expired(); });
  auto it = tabelle.find(font);
  if (it != tabelle.end())
    return it->second;
  std::shared_ptr<text::Schrift> schrift;
  try {
    const auto bytes = font->Bytes();
    schrift = text::Schrift::Laden(
        std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end()), 0);
  } catch (const base::FormatFehler&) {
  }
  // A failed load is stored as null, so a font that cannot be read is parsed once and not for each
  // text.
  tabelle.emplace(font, schrift);
  return schrift;
}

// The position in this table becomes the BlendMode value, so the order must follow that enum.
constexpr std::array<std::string_view, 16> kMischmodi = {
    "Normal",    "Multiply",  "Screen",     "Overlay",   "Darken", "Lighten",    "ColorDodge", "ColorBurn",
    "HardLight", "SoftLight", "Difference", "Exclusion", "Hue",    "Saturation", "Color",      "Luminosity"};

// Takes a name from the table or a plain decimal number from 0 to 15: "Overlay" and "3" give the
// same mode, while "16" or "3x" gives nothing and MitStil then pushes no blend mode.
std::optional<graphics::BlendMode> Mischmodus(const std::optional<std::string>& text) {
  if (!text)
    return std::nullopt;
  for (std::size_t i = 0; i < kMischmodi.size(); ++i)
    if (*text == kMischmodi[i])
      return graphics::BlendMode(i);
  int zahl = -1;
  const auto [ende, fehler] = std::from_chars(text->data(), text->data() + text->size(), zahl);
  if (fehler == std::errc() && ende == text->data() + text->size() && zahl >= 0 && zahl < 16)
    return graphics::BlendMode(zahl);
  return std::nullopt;
}

graphics::Color Deckend(const AnzeigeFarbe& f) noexcept {
  return graphics::Color{255, f.R, f.G, f.B};
}

graphics::Color MitDeckkraft(const AnzeigeFarbe& f, double deckkraft) noexcept {
  const double d = std::isfinite(deckkraft) ? std::clamp(deckkraft, 0.0, 1.0) : 0.0;
  return graphics::Color{static_cast<std::uint8_t>(std::lround(d * 255)), f.R, f.G, f.B};
}

struct FarbSchluessel {
  bool operator()(const AnzeigeFarbe& a, const AnzeigeFarbe& b) const noexcept {
    return std::tie(a.R, a.G, a.B) < std::tie(b.R, b.G, b.B);
  }
};

double Wert(const Zahlenliste& werte, std::size_t i) noexcept {
  return werte && i < werte->size() ? (*werte)[i] : 0;
}

}  // namespace

std::shared_ptr<text::Schrift> SeitenZeichner::Lade(std::int32_t standardFont) {
  const auto namen = fonts::Standard14Fonts::Names();
  if (standardFont < 0 || std::size_t(standardFont) >= namen.size())
    return nullptr;
  const auto ressource = fonts::StandardFontOutlineSource::ResourceFor(namen[std::size_t(standardFont)]);
  if (!ressource)
    return nullptr;
  const auto bytes = fonts::StandardFontOutlineSource::Lies(*ressource);
  if (!bytes)
    return nullptr;
  try {
    return text::Schrift::Laden(*bytes, 0);
  } catch (const base::FormatFehler&) {
    return nullptr;
  }
}

// One pass over one element list with its own drawing context and caches. funde is held by
// reference and must outlive the run.
class SeitenZeichner::Lauf {
 public:
  Lauf(Fundliste& funde, double breite, double hoehe) : funde_(funde), breite_(breite), h_(hoehe) {}

  void Zeichne(const AnzeigeElement& e) {
    switch (e.Sorte()) {
      case Elementart::Beschneidung: {
        const auto& b = static_cast<const AnzeigeBeschneidung&>(e);
        // The matrix goes into the clip's points and not onto the stack: the clip stays open for
        // later elements, which bring matrices of their own.
        kontext_.PushClip(Geometrie(b.Art, b.Werte, b.Pfad, b.GeradeUngerade, Abbildung(b.Stil)));
        ++offeneClips_;
        break;
      }
      case Elementart::GruppenEnde:
        // A group end with no open clip is ignored, so group ends pop no more than the clip
        // elements pushed.
        if (offeneClips_ > 0) {
          kontext_.Pop();
          --offeneClips_;
        }
        break;
      case Elementart::Form:
        FormElement(static_cast<const AnzeigeForm&>(e));
        break;
      case Elementart::VerlaufsFlaeche:
        MitStil(e.Stil,
                [&] { VerlaufsFlaeche(static_cast<const AnzeigeVerlaufsFlaeche&>(e), Abbildung(e.Stil)); });
        break;
      case Elementart::Text: {
        const auto& t = static_cast<const AnzeigeText&>(e);
        if (t.Darstellung != TextRenderMode::Invisible)
          MitStil(e.Stil, [&] { Text(t); });
        break;
      }
      case Elementart::Bild:
        MitStil(e.Stil, [&] { Bild(static_cast<const AnzeigeBild&>(e)); });
        break;
      case Elementart::Svg:
        Svg(static_cast<const AnzeigeSvg&>(e));
        break;
    }
  }

  std::shared_ptr<graphics::DrawingList> Schliesse() {
    for (; offeneClips_ > 0; --offeneClips_)
      kontext_.Pop();
    return kontext_.Close();
  }

 private:
  void Fund(const std::string& text) { ++funde_[text]; }

  // Example with h_ = 800, D = 2 and no offset: the y offset becomes 800 - 1600 = -800. A point
  // 100 above the bottom is drawn at 700 and mapped to 2 * 700 - 800 = 600, which is 200 above the
  // bottom.
  Matrix Abbildung(const AnzeigeStil& stil) const noexcept {
    const AnzeigeMatrix& m = stil.Matrix;
    if (m.IstEinheit())
      return Matrix::Identity();
    // Spiegeln, die Seitenmatrix anwenden, zurückspiegeln: ausmultipliziert.
    return Matrix{m.A, -m.B, -m.C, m.D, m.C * h_ + m.E, h_ - m.D * h_ - m.F};
  }

  Rect Rechteck(double x, double y, double w, double h) const noexcept {
    if (w < 0) {
      x += w;
      w = -w;
    }
    // The rectangle's upper edge becomes its y. With h_ = 800, y = 100 and h = 50 that is 650;
    // with h = -50 the rectangle spans 50 to 100 and the result is 700.
    const double oben = h < 0 ? h_ - (y + h) - std::abs(h) : h_ - y - std::abs(h);
    return Rect{x, oben, w, std::abs(h)};
  }

  // Pushes matrix, blend mode and opacity around aktion and pops them in reverse. ohneMatrix is
  // for geometry whose points already contain the matrix, which would otherwise act twice.
  template <class F>
  void MitStil(const AnzeigeStil& stil, F&& aktion, bool ohneMatrix = false) {
    // The mask goes outermost, before the matrix is pushed, so this element's matrix does not move
    // the mask's content.
    if (stil.Maske) {
      auto liste = Unterliste(stil.Maske.get(), stil.Maske->Inhalt);
      kontext_.PushOpacityMask(std::make_shared<graphics::OpacityMask>(
          graphics::OpacityMask{liste, stil.Maske->Luminanz ? graphics::OpacityMaskKind::Luminosity
                                                            : graphics::OpacityMaskKind::Alpha}));
      AnzeigeStil ohne = stil;
      ohne.Maske = nullptr;
      MitStil(ohne, std::forward<F>(aktion), ohneMatrix);
      kontext_.Pop();
      return;
    }
    const Matrix m = ohneMatrix ? Matrix::Identity() : Abbildung(stil);
    const auto modus = Mischmodus(stil.Mischmodus);
    const bool mischen = modus && *modus != graphics::BlendMode::Normal;
    const bool deckkraft = stil.Deckkraft < 1;
    const bool matrix = !m.IsIdentity();
    if (matrix)
      kontext_.PushTransform(m);
    if (mischen)
      kontext_.PushBlendMode(*modus);
    if (deckkraft)
      kontext_.PushOpacity(stil.Deckkraft);
    aktion();
    if (deckkraft)
      kontext_.Pop();
    if (mischen)
      kontext_.Pop();
    if (matrix)
      kontext_.Pop();
  }

  // Splits off fills by gradient or pattern: these are laid out without the element's matrix, so
  // the outline takes the matrix into its points instead, while the stroke follows in a second
  // pass with the matrix pushed. A gradient takes precedence over a pattern.
  void FormElement(const AnzeigeForm& f) {
    if (!f.Fuellen || (!f.Stil.FuellVerlauf && !f.Stil.FuellMuster)) {
      MitStil(f.Stil, [&] { Form(f, f.Fuellen, f.Konturieren); });
      return;
    }
    if (f.Stil.FuellVerlauf) {
      // Without a usable brush or outline the fill is dropped, but the stroke below is still
      // drawn.
      if (const auto pinsel = Verlaufspinsel(f.Stil.FuellVerlauf.get()))
        if (const auto geometrie = Umriss(f, Abbildung(f.Stil)))
          MitStil(
              f.Stil, [&] { kontext_.DrawGeometry(pinsel, nullptr, geometrie); }, true);
    } else if (const auto geometrie = Umriss(f, Abbildung(f.Stil))) {
      MitStil(
          f.Stil, [&] { Kacheln(*f.Stil.FuellMuster, geometrie); }, true);
    }
    if (f.Konturieren)
      MitStil(f.Stil, [&] { Form(f, false, true); });
  }

  void Form(const AnzeigeForm& f, bool fuellen, bool konturieren) {
    const auto pinsel = fuellen ? Pinsel(f.Stil.Fuellung) : nullptr;
    const auto stift = konturieren ? Stift(f.Stil) : nullptr;
    if (!pinsel && !stift)
      return;
    const double w0 = Wert(f.Werte, 0), w1 = Wert(f.Werte, 1), w2 = Wert(f.Werte, 2), w3 = Wert(f.Werte, 3);
    switch (f.Art) {
      case AnzeigeFormArt::Pfad:
        kontext_.DrawGeometry(pinsel, stift, Pfad(f.Pfad, f.GeradeUngerade, Matrix::Identity()));
        break;
      case AnzeigeFormArt::Rechteck:
        kontext_.DrawRectangle(pinsel, stift, Rechteck(w0, w1, w2, w3));
        break;
      case AnzeigeFormArt::Ellipse:
        // The centre uses the signed size and the radii its magnitude: w0 = 100 and w2 = -40 give
        // centre 80 and radius 20.
        kontext_.DrawEllipse(pinsel, stift, w0 + w2 * 0.5, h_ - w1 - w3 * 0.5, std::abs(w2) * 0.5,
                             std::abs(w3) * 0.5);
        break;
      case AnzeigeFormArt::Linie:
        // A line encloses no area, so without a pen there is nothing to draw. Its values are two
        // end points, not a corner and a size.
        if (stift)
          kontext_.DrawLine(stift, w0, h_ - w1, w2, h_ - w3);
        break;
    }
  }

  std::shared_ptr<PathGeometry> Umriss(const AnzeigeForm& f, const Matrix& m) {
    switch (f.Art) {
      case AnzeigeFormArt::Pfad:
      case AnzeigeFormArt::Rechteck:
        return Geometrie(f.Art, f.Werte, f.Pfad, f.GeradeUngerade, m);
      case AnzeigeFormArt::Ellipse: {
        const double w0 = Wert(f.Werte, 0), w1 = Wert(f.Werte, 1), w2 = Wert(f.Werte, 2),
                     w3 = Wert(f.Werte, 3);
        // Built upright first and transformed afterwards, because a centre and two radii cannot
        // express a rotated or skewed ellipse.
        return PathGeometry::Ellipse(w0 + w2 * 0.5, h_ - w1 - w3 * 0.5, std::abs(w2) * 0.5,
                                     std::abs(w3) * 0.5)
            ->Transformiert(m);
      }
      case AnzeigeFormArt::Linie:
        return nullptr;
    }
    return nullptr;
  }

  std::shared_ptr<PathGeometry> Geometrie(AnzeigeFormArt art, const Zahlenliste& werte, const Pfadliste& pfad,
                                          bool geradeUngerade, const Matrix& m) {
    if (art != AnzeigeFormArt::Rechteck)
      return Pfad(pfad, geradeUngerade, m);
    const Rect r = Rechteck(Wert(werte, 0), Wert(werte, 1), Wert(werte, 2), Wert(werte, 3));
    const Point ecken[4] = {m.Transform(Point{r.X, r.Y}), m.Transform(Point{r.X + r.Width, r.Y}),
                            m.Transform(Point{r.X + r.Width, r.Y + r.Height}),
                            m.Transform(Point{r.X, r.Y + r.Height})};
    graphics::PathBuilder b;
    b.MoveTo(ecken[0].X, ecken[0].Y).LineTo(ecken[1].X, ecken[1].Y).LineTo(ecken[2].X, ecken[2].Y);
    b.LineTo(ecken[3].X, ecken[3].Y).Close();
    return b.Build(graphics::FillRule::Nonzero);
  }

  std::shared_ptr<PathGeometry> Pfad(const Pfadliste& schritte, bool geradeUngerade, const Matrix& m) const {
    graphics::PathBuilder b;
    // Flip first, then m: Abbildung has already been worked out for flipped coordinates.
    auto p = [&](double x, double y) { return m.Transform(Point{x, h_ - y}); };
    bool offen = false;
    if (schritte)
      for (const auto& s : *schritte) {
        switch (s.Art) {
          case PfadSchrittArt::MoveTo: {
            const Point q = p(s.X3, s.Y3);
            b.MoveTo(q.X, q.Y);
            offen = true;
            break;
          }
          case PfadSchrittArt::LineTo: {
            const Point q = p(s.X3, s.Y3);
            // After a close or at the start of the path, the line begins at its own end point; it
            // has no length but gives the next step a place to start from.
            if (!offen)
              b.MoveTo(q.X, q.Y);
            b.LineTo(q.X, q.Y);
            offen = true;
            break;
          }
          case PfadSchrittArt::CurveTo: {
            const Point a = p(s.X1, s.Y1), c = p(s.X2, s.Y2), q = p(s.X3, s.Y3);
            if (!offen)
              b.MoveTo(a.X, a.Y);
            b.CubicTo(a.X, a.Y, c.X, c.Y, q.X, q.Y);
            offen = true;
            break;
          }
          default:
            if (offen)
              b.Close();
            offen = false;
        }
      }
    return b.Build(geradeUngerade ? graphics::FillRule::EvenOdd : graphics::FillRule::Nonzero);
  }

  // Null for a negative or non-finite width. A width of 0 is kept, and the dashes are then left
  // undivided.
  std::shared_ptr<graphics::Pen> Stift(const AnzeigeStil& stil) {
    const double breite = stil.Linienbreite;
    if (!std::isfinite(breite) || breite < 0)
      return nullptr;
    // Die Anzeigeliste misst Striche in Benutzereinheiten, der Stift in Linienbreiten: sonst
    // wüchsen die Striche mit der Breite.
    auto inBreiten = [&](double v) {
      // A dash of 6 at width 2 becomes 3. The check after the division catches a quotient that
      // overflowed because the width is tiny.
      if (!std::isfinite(v))
        return 0.0;
      if (breite > 0)
        v /= breite;
      return std::isfinite(v) ? v : 0.0;
    };
    std::vector<double> striche;
    // Unusable dash entries become 0 and are not removed, because dashes and gaps alternate and a
    // missing entry would swap the roles of those after it.
    if (stil.Strichelung)
      for (double v : *stil.Strichelung)
        striche.push_back(std::isfinite(v) && v > 0 ? inBreiten(v) : 0);
    const auto ende = stil.Linienende == LineCap::Round    ? graphics::PenLineCap::Round
                      : stil.Linienende == LineCap::Square ? graphics::PenLineCap::Square
                                                           : graphics::PenLineCap::Flat;
    const auto stoss = stil.Linienstoss == LineJoin::Round   ? graphics::PenLineJoin::Round
                       : stil.Linienstoss == LineJoin::Bevel ? graphics::PenLineJoin::Bevel
                                                             : graphics::PenLineJoin::Miter;
    return std::make_shared<graphics::Pen>(Pinsel(stil.Kontur), breite, 10, ende, stoss,
                                           inBreiten(stil.StrichPhase), striche);
  }

  std::shared_ptr<graphics::Brush> Pinsel(const AnzeigeFarbe& farbe) {
    auto& p = pinsel_[farbe];
    if (!p)
      p = std::make_shared<graphics::SolidColorBrush>(Deckend(farbe));
    return p;
  }

  std::shared_ptr<graphics::Brush> Verlaufspinsel(const AnzeigeVerlauf* v) {
    // Looked up with find because null is a valid result here: a gradient that yields no brush is
    // not built again.
    const auto it = verlaufspinsel_.find(v);
    if (it != verlaufspinsel_.end())
      return it->second;
    auto pinsel = BaueVerlaufspinsel(*v);
    verlaufspinsel_.emplace(v, pinsel);
    return pinsel;
  }

  std::shared_ptr<graphics::Brush> BaueVerlaufspinsel(const AnzeigeVerlauf& v) {
    std::vector<graphics::GradientStop> halte;
    if (v.Halte)
      for (const auto& h : *v.Halte)
        halte.push_back({h.Position, MitDeckkraft(h.Farbe, h.Deckkraft)});
    auto endlich = [](std::initializer_list<double> werte) {
      return std::all_of(werte.begin(), werte.end(), [](double w) { return std::isfinite(w); });
    };
    if (const auto* a = dynamic_cast<const AnzeigeAchsenVerlauf*>(&v)) {
      if (halte.empty() || !endlich({a->X0, a->Y0, a->X1, a->Y1}))
        return nullptr;
      auto p = std::make_shared<graphics::LinearGradientBrush>(halte, Point{a->X0, h_ - a->Y0},
                                                               Point{a->X1, h_ - a->Y1});
      p->SetzeExtend(v.ErweiterungAnfang, v.ErweiterungEnde);
      return p;
    }
    if (const auto* k = dynamic_cast<const AnzeigeKreisVerlauf*>(&v)) {
      if (halte.empty() || !endlich({k->X0, k->Y0, k->R0, k->X1, k->Y1, k->R1}))
        return nullptr;
      // The brush is given the second circle and, as origin, the first, whose radius is expressed
      // as a fraction: R0 = 5 and R1 = 20 give 0.25. The division needs R1 above 0.
      if (k->R1 > 0) {
        auto p =
            std::make_shared<graphics::RadialGradientBrush>(halte, Point{k->X1, h_ - k->Y1}, k->R1, k->R1);
        p->SetzeUrsprung(Point{k->X0, h_ - k->Y0}, k->R0 / k->R1);
        p->SetzeExtend(v.ErweiterungAnfang, v.ErweiterungEnde);
        return p;
      }
      if (k->R0 > 0) {
        // Die Kreise tauschen die Rollen: Halte rückwärts, die Erweiterungen vertauscht.
        std::vector<graphics::GradientStop> umgekehrt;
        // Walking backwards while mirroring the offsets keeps them ascending: 0, 0.3, 1 becomes 0,
        // 0.7, 1.
        for (auto it = halte.rbegin(); it != halte.rend(); ++it)
          umgekehrt.push_back({1 - it->Offset, it->Color});
        auto p = std::make_shared<graphics::RadialGradientBrush>(umgekehrt, Point{k->X0, h_ - k->Y0}, k->R0,
                                                                 k->R0);
        p->SetzeUrsprung(Point{k->X1, h_ - k->Y1}, 0);
        p->SetzeExtend(v.ErweiterungEnde, v.ErweiterungAnfang);
        return p;
      }
      return nullptr;
    }
    if (const auto* g = dynamic_cast<const AnzeigeGitterVerlauf*>(&v)) {
      std::vector<graphics::MeshTriangle> dreiecke;
      if (g->Dreiecke)
        for (const auto& d : *g->Dreiecke) {
          auto punkt = [&](const GitterPunkt& q) { return Point{q.X, h_ - q.Y}; };
          auto farbe = [](const GitterPunkt& q) { return graphics::Color{255, q.R, q.G, q.B}; };
          dreiecke.push_back({punkt(d.A), farbe(d.A), punkt(d.B), farbe(d.B), punkt(d.C), farbe(d.C)});
        }
      return std::make_shared<graphics::MeshGradientBrush>(dreiecke);
    }
    return nullptr;
  }

  // Fills the whole page with the gradient while the element's matrix is pushed. The page corners
  // are therefore sent through the inverse: if the matrix doubles everything, a page edge at 600
  // is given as 300 and lands on 600 again. A matrix without an inverse draws nothing.
  void VerlaufsFlaeche(const AnzeigeVerlaufsFlaeche& e, const Matrix& m) {
    const auto pinsel = e.Verlauf ? Verlaufspinsel(e.Verlauf.get()) : nullptr;
    Matrix inv;
    if (!pinsel || !m.TryInvert(inv))
      return;
    const Point ecken[4] = {inv.Transform(Point{0, 0}), inv.Transform(Point{breite_, 0}),
                            inv.Transform(Point{breite_, h_}), inv.Transform(Point{0, h_})};
    graphics::PathBuilder b;
    b.MoveTo(ecken[0].X, ecken[0].Y).LineTo(ecken[1].X, ecken[1].Y).LineTo(ecken[2].X, ecken[2].Y);
    b.LineTo(ecken[3].X, ecken[3].Y).Close();
    kontext_.DrawGeometry(pinsel, nullptr, b.Build(graphics::FillRule::Nonzero));
  }

  // Records a mask's or a tile's content once per address of its owner. The nested run shares the
  // page size, so its flipping agrees with the outer one, and findings inside are counted once
  // however often the list is used.
  std::shared_ptr<graphics::DrawingList> Unterliste(const void* schluessel, const Elementliste& elemente) {
    auto& liste = unterlisten_[schluessel];
    if (!liste) {
      Lauf neu(funde_, breite_, h_);
      if (elemente)
        for (const auto& e : *elemente)
          if (e)
            neu.Zeichne(*e);
      liste = neu.Schliesse();
    }
    return liste;
  }

  // Covers the geometry with copies of the tile, clipped to its outline. Rows and columns are
  // counted in steps from the page's lower left corner, so neighbouring shapes with the same
  // pattern line up.
  void Kacheln(const AnzeigeMuster& muster, const std::shared_ptr<PathGeometry>& geometrie) {
    const Rect g = geometrie->EngeGrenzen();
    const double tw = muster.Breite, th = muster.Hoehe, sx = muster.SchrittX, sy = muster.SchrittY;
    if (!(g.Width > 0) || !(g.Height > 0) || !(sx > 0) || !(sy > 0))
      return;
    // Als Gleitkommazahlen zählen, bevor etwas ganzzahlig wird: riesige Bereiche laufen sonst über.
    const double ersteSpalte = std::ceil((g.X - tw) / sx), letzteSpalte = std::floor((g.X + g.Width) / sx);
    // Rows count upward, so the flipped range is taken. With h_ = 800, g.Y = 100, height 40, th =
    // 20 and sy = 30, the first is ceil(640 / 30) = 22 and the last floor(700 / 30) = 23.
    // Subtracting th lets in tiles that begin below the geometry but reach into it.
    const double ersteZeile = std::ceil((h_ - g.Y - g.Height - th) / sy),
                 letzteZeile = std::floor((h_ - g.Y) / sy);
    const double spalten = letzteSpalte - ersteSpalte + 1, zeilen = letzteZeile - ersteZeile + 1;
    if (!std::isfinite(spalten) || !std::isfinite(zeilen))
      return;
    if (spalten <= 0 || zeilen <= 0)
      return;
    if (spalten * zeilen > 20000) {
      Fund("Kachelmuster mit zu vielen Kacheln in der Vorschau nicht gezeigt");
      return;
    }
    const auto kachel = Unterliste(&muster, muster.Inhalt);
    kontext_.PushClip(geometrie);
    for (double z = ersteZeile; z <= letzteZeile; ++z)
      for (double s = ersteSpalte; s <= letzteSpalte; ++s) {
        // The tile was recorded already flipped, so moving up by z rows means a negative y: row 22
        // with sy = 30 shifts by -660.
        kontext_.PushTransform(Matrix::CreateTranslation(s * sx, -z * sy));
        kontext_.DrawDrawing(kachel);
        kontext_.Pop();
      }
    kontext_.Pop();
  }

  void Text(const AnzeigeText& t) {
    if (!std::isfinite(t.Groesse) || !(t.Groesse > 0))
      return;
    std::shared_ptr<graphics::IGlyphTypeface> schrift;
    std::vector<std::uint32_t> glyphen;
    std::vector<double> vorschuebe;
    double fett = 0, schraeg = 0;
    const std::u16string text16 = base::Utf8ZuUtf16(t.Text);
    if (t.Schrift && t.Schrift->TrueType()) {
      const auto& tt = t.Schrift->TrueType();
      schrift = EingebetteteSchrift(tt);
      if (!schrift)
        return;
      for (int id : t.Schrift->GlyphIds(text16)) {
        glyphen.push_back(std::uint32_t(std::max(id, 0)));
        vorschuebe.push_back(double(tt->AdvanceWidth(id)) * t.Groesse / tt->UnitsPerEm());
      }
    } else {
      const std::string_view name = fonts::Standard14Fonts::Names()[std::size_t(t.Standard)];
      const bool courier = name.starts_with("Courier"), times = name.starts_with("Times");
      const auto& ersatz = Ersatzschrift(courier ? Ersatz::Mono : times ? Ersatz::Serif : Ersatz::Sans);
      if (!ersatz) {
        Fund("Ersatzschrift fehlt, Text nicht gezeigt");
        return;
      }
      schrift = ersatz;
      const std::string_view glied = kStandardNamen[std::size_t(t.Standard)];
      // The three substitutes are plain faces, so bold is imitated by repeated drawing and slant
      // by a shear; both amounts are set here and applied further down.
      if (glied.find("Bold") != std::string_view::npos)
        fett = courier ? 0.06 : 0.025;
      if (glied.find("Oblique") != std::string_view::npos || glied.find("Italic") != std::string_view::npos)
        schraeg = times ? SeitenZeichner::kSchraegTimes : SeitenZeichner::kSchraegNormal;
      for (std::size_t i = 0; i < text16.size();) {
        const std::size_t anfang = i;
        char32_t cp = text16[i++];
        // Joins a surrogate pair into one code point: D83D DE00 becomes 1F600. An unpaired
        // surrogate goes on with its own value.
        if (cp >= 0xD800 && cp < 0xDC00 && i < text16.size() && text16[i] >= 0xDC00 && text16[i] < 0xE000)
          cp = 0x10000 + ((cp - 0xD800) << 10) + (text16[i++] - 0xDC00);
        glyphen.push_back(std::uint32_t(std::max(ersatz->Font()->GidForCodepoint(cp), 0)));
        // Advances come from the standard font's metrics, not from the substitute's, so the
        // spacing is that of the font asked for. The substring spans both halves of a pair.
        vorschuebe.push_back(fonts::Standard14Fonts::Measure(
            t.Standard, std::u16string_view(text16).substr(anfang, i - anfang), t.Groesse));
      }
    }
    if (glyphen.empty())
      return;
    double summe = 0;
    for (double v : vorschuebe)
      summe += v;
    // Stretches positions, not glyph shapes: advances adding up to 80 in a Breite of 100 give
    // 1.25, so an advance of 8 puts the next glyph at 10. Without a usable width the factor is 1.
    const double k = summe > 0 && std::isfinite(t.Breite) && t.Breite > 0 ? t.Breite / summe : 1;
    std::vector<Point> lagen;
    double x = 0;
    for (double v : vorschuebe) {
      lagen.push_back(Point{k * x, 0});
      x += v;
    }
    const auto pinsel = Pinsel(t.Farbe);
    const double grund = h_ - t.Grundlinie;
    if (!std::isfinite(t.X) || !std::isfinite(grund))
      return;
    // Shear around the baseline: points at y = grund stay put, and with schraeg = 0.2 a point 10
    // above it moves 2 to the right.
    if (schraeg > 0)
      kontext_.PushTransform(Matrix{1, 0, -schraeg, 1, schraeg * grund, 0});
    auto lauf = [&](double versatz) {
      kontext_.DrawGlyphRun(pinsel, std::make_shared<graphics::GlyphRun>(schrift, glyphen, lagen, t.Groesse,
                                                                         t.X + versatz, grund));
    };
    lauf(0);
    // Thickens the strokes with two shifted copies: at size 20 and fett = 0.025 they lie 0.25 and
    // 0.5 to the right.
    if (fett > 0) {
      lauf(t.Groesse * fett * 0.5);
      lauf(t.Groesse * fett);
    }
    if (schraeg > 0)
      kontext_.Pop();
  }

  void Bild(const AnzeigeBild& b) {
    std::shared_ptr<const graphics::BitmapSource> bild;
    try {
      bild = graphics::Bilddatei::Dekodiere(b.Bytes.Bytes());
    } catch (const base::FormatFehler& f) {
      Fund("Bild nicht lesbar, ausgelassen: " + std::string(f.TypName()));
      return;
    } catch (const base::NichtUnterstuetztFehler& f) {
      Fund("Bild nicht lesbar, ausgelassen: " + std::string(f.TypName()));
      return;
    } catch (const base::ArgumentFehler& f) {
      Fund("Bild nicht lesbar, ausgelassen: " + std::string(f.TypName()));
      return;
    }
    const auto& p = b.Platzierung;
    if (!bild || bild->PixelWidth() <= 0 || bild->PixelHeight() <= 0 || !(p.FrameWidth > 0) ||
        !(p.FrameHeight > 0))
      return;
    const Bildrechteck r = ImageGeometry::Compute(p, double(bild->PixelWidth()) / bild->PixelHeight());
    // The tolerance of 0.001 keeps small rounding differences from causing a clip when the image
    // fits the frame.
    const bool zuschneiden = r.X < p.FrameX - 0.001 || r.Y < p.FrameY - 0.001 ||
                             r.X + r.Width > p.FrameX + p.FrameWidth + 0.001 ||
                             r.Y + r.Height > p.FrameY + p.FrameHeight + 0.001;
    if (zuschneiden)
      kontext_.PushClip(Rechteck(p.FrameX, p.FrameY, p.FrameWidth, p.FrameHeight));
    if (kontext_.IstGespiegelt())
      bild = Gespiegelt(*bild);
    kontext_.DrawImage(std::const_pointer_cast<graphics::BitmapSource>(bild),
                       Rechteck(r.X, r.Y, r.Width, r.Height), graphics::BitmapScalingMode::HighQuality);
    if (zuschneiden)
      kontext_.Pop();
  }

  static std::shared_ptr<const graphics::BitmapSource> Gespiegelt(const graphics::BitmapSource& quelle) {
    const std::int32_t w = quelle.PixelWidth(), h = quelle.PixelHeight();
    // Works on a copy because the source is const; each row is reversed in place, 1 2 3 becoming 3
    // 2 1, and the order of the rows stays.
    std::vector<std::uint32_t> pixel(quelle.Pixels());
    for (std::int32_t y = 0; y < h; ++y)
      std::reverse(pixel.begin() + std::ptrdiff_t(y) * w, pixel.begin() + std::ptrdiff_t(y + 1) * w);
    return graphics::BitmapSource::Create(w, h, pixel, quelle.DpiX(), quelle.DpiY());
  }

  // Turns the graphic into display elements and draws them in this same run, so they land in the
  // same context, with the graphic's own style wrapped around them as a whole.
  void Svg(const AnzeigeSvg& s) {
    Anzeigeliste liste;
    try {
      liste = SvgAnzeige::Inhalt(&s);
    } catch (const base::FormatFehler&) {
      Fund("SVG-Grafik nicht lesbar, nur ihr Rahmen gezeigt");
      MitStil(s.Stil, [&] {
        const auto grau = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 160, 160, 160});
        const auto stift = std::make_shared<graphics::Pen>(grau, 0.5, 10, graphics::PenLineCap::Flat,
                                                           graphics::PenLineJoin::Miter);
        kontext_.DrawRectangle(nullptr, stift, Rechteck(s.X, s.Y, s.Breite, s.Hoehe));
      });
      return;
    }
    for (const auto& [text, zahl] : liste.Funde)
      funde_[text] += zahl;
    MitStil(s.Stil, [&] {
      for (const auto& e : liste.Elemente)
        if (e)
          Zeichne(*e);
    });
  }

  // Must keep the order of t.Standard's values, because Text uses that value as the index. The
  // words Bold, Oblique and Italic in these names select the imitated style.
  static constexpr std::array<std::string_view, 12> kStandardNamen = {
      "Helvetica",  "HelveticaBold", "HelveticaOblique", "HelveticaBoldOblique",
      "TimesRoman", "TimesBold",     "TimesItalic",      "TimesBoldItalic",
      "Courier",    "CourierBold",   "CourierOblique",   "CourierBoldOblique"};

  Fundliste& funde_;
  graphics::DrawingContext kontext_;
  std::map<AnzeigeFarbe, std::shared_ptr<graphics::Brush>, FarbSchluessel> pinsel_;
  std::map<const AnzeigeVerlauf*, std::shared_ptr<graphics::Brush>> verlaufspinsel_;
  std::map<const void*, std::shared_ptr<graphics::DrawingList>> unterlisten_;
  double breite_, h_;
  // Counts clips from clipping elements; the clips in Kacheln and Bild are popped where they are
  // pushed.
  std::int32_t offeneClips_ = 0;
};

GezeichneteSeite SeitenZeichner::Zeichne(const Anzeigeliste* liste) {
  if (!liste)
    throw base::ArgumentNullFehler("liste");
  GezeichneteSeite seite;
  seite.Breite = liste->Breite;
  seite.Hoehe = liste->Hoehe;
  // The findings are copied before the run starts, because the run adds to them by reference; the
  // list itself stays unchanged.
  seite.Funde = liste->Funde;
  Lauf lauf(seite.Funde, liste->Breite, liste->Hoehe);
  for (const auto& e : liste->Elemente)
    if (e)
      lauf.Zeichne(*e);
  seite.Zeichnung = lauf.Schliesse();
  return seite;
}

GezeichneteSeite SeitenZeichner::Zeichne(const Seitenszene* szene) {
  if (!szene)
    throw base::ArgumentNullFehler("szene");
  const Anzeigeliste liste = SzenenAbspieler::Spiele(szene);
  return Zeichne(&liste);
}

}  // namespace velmor::documents
