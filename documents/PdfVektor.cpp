/*
 * Turns a drawing list into PDF content operators, appended to one growing string, and asks
 * IPdfMittel for the name of each image, state, shading, font or form it refers to. Seite sets the
 * page matrix and hands over to Inhalt, which walks the commands and keeps a stack of open pushes.
 * Shapes go through Geometrie and Fuelle, glyph runs through Text, and both write their numbers
 * through Z. While a group is open, the string holds only that group's content; closing it makes a
 * form of that content and puts the outer text back with a reference to the form.
 */
#include "documents/PdfVektor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Utf.h"
#include "documents/FontEmbedder.h"
#include "documents/PdfZahl.h"
#include "text/Schrift.h"

namespace velmor::documents {

namespace {

using graphics::DrawingCommandKind;

// The state kept between a group's push and its pop. Aussen holds everything written before the
// push, because the working string is reused for the inside of the group.
struct OffeneGruppe {
  std::string Aussen;
  std::shared_ptr<graphics::OpacityMask> Maske;
  double Deckkraft = 1;
  graphics::BlendMode Modus = graphics::BlendMode::Normal;
};

// Expects text to hold only the inside of the group. That content must go to Gruppe before Aussen
// is moved back, or it would be overwritten. One state is chosen: a mask wins over a blend mode,
// and a blend mode over plain opacity. The q and Q around the form keep that state from reaching
// whatever is drawn next.
void SchliesseGruppe(std::string& text, OffeneGruppe& gruppe, IPdfMittel& mittel, int tiefe) {
  const std::string form = mittel.Gruppe(std::move(text));
  std::string zustand;
  if (gruppe.Maske != nullptr) {
    std::string maske;
    // A mask without a drawing is still registered, with empty content.
    if (gruppe.Maske->Drawing != nullptr)
      PdfVektor::Inhalt(maske, *gruppe.Maske->Drawing, mittel, tiefe);
    zustand = mittel.Maske(std::move(maske), gruppe.Maske->Kind == graphics::OpacityMaskKind::Luminosity);
  } else if (gruppe.Modus != graphics::BlendMode::Normal) {
    zustand = mittel.Mischmodus(gruppe.Modus);
  } else {
    zustand = mittel.Deckkraft(gruppe.Deckkraft, gruppe.Deckkraft);
  }
  text = std::move(gruppe.Aussen);
  text += "q /";
  text += zustand;
  text += " gs /";
  text += form;
  text += " Do Q\n";
}

}  // namespace

// NaN and infinity have no notation in PDF, so they become 0; writing nothing would leave the
// operator one operand short. Finite values are rounded and then limited to plus or minus
// 32000000.
void PdfVektor::Z(std::string& text, double x) {
  if (!std::isfinite(x)) {
    text += '0';
    return;
  }
  x = std::clamp(RundeVierStellen(x), -32000000.0, 32000000.0);
  HaengeVierStellenAn(text, x);
}

std::string PdfVektor::Z(double x) {
  std::string text;
  Z(text, x);
  return text;
}

void PdfVektor::Punkt(std::string& text, double x, double y) {
  Z(text, x);
  text += ' ';
  Z(text, y);
}

void PdfVektor::Matrix(std::string& text, const graphics::Matrix& m) {
  Z(text, m.M11);
  text += ' ';
  Z(text, m.M12);
  text += ' ';
  Z(text, m.M21);
  text += ' ';
  Z(text, m.M22);
  text += ' ';
  Z(text, m.OffsetX);
  text += ' ';
  Z(text, m.OffsetY);
}

// Maps 0 to 255 onto 0 to 1, so 51 becomes 0.2. Alpha is not written here; callers set it through
// a Deckkraft state.
void PdfVektor::Rgb(std::string& text, graphics::Color c) {
  Z(text, c.R / 255.0);
  text += ' ';
  Z(text, c.G / 255.0);
  text += ' ';
  Z(text, c.B / 255.0);
}

// Reduces a brush to one colour: its own, the first stop's, or the first corner of the first
// triangle. A null brush fails each cast and ends at the default colour.
graphics::Color PdfVektor::Farbe(const graphics::Brush* pinsel) noexcept {
  if (const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(pinsel))
    return voll->Color();
  if (const auto* verlauf = dynamic_cast<const graphics::GradientBrush*>(pinsel))
    return verlauf->Stops().empty() ? graphics::Color{} : verlauf->Stops().front().Color;
  if (const auto* gitter = dynamic_cast<const graphics::MeshGradientBrush*>(pinsel))
    return gitter->Triangles().empty() ? graphics::Color{} : gitter->Triangles().front().ColorA;
  return graphics::Color{};
}

// Dash lengths and offset are multiples of the pen thickness: {2, 1} at thickness 3 gives dashes
// of 6 and gaps of 3. An empty result leaves the line solid.
std::string PdfVektor::Muster(const graphics::Pen& stift) {
  const auto& feld = stift.DashArray();
  if (feld.empty())
    return {};
  double summe = 0;
  for (const double eintrag : feld)
    summe += eintrag * stift.Thickness();
  // Written as a negation so that a NaN sum is caught too. With a positive thickness, passing this
  // test means at least one entry is positive; PDF does not allow a dash array of zeros only.
  if (!(summe >= 0.1))
    return {};
  std::string text = "[";
  for (std::size_t i = 0; i < feld.size(); ++i) {
    if (i > 0)
      text += ' ';
    Z(text, std::max(feld[i], 0.0) * stift.Thickness());
  }
  text += "] ";
  Z(text, stift.DashOffset() * stift.Thickness());
  text += " d ";
  return text;
}

// Each verb takes its points from the shared list in order: one for a move or line, two for a
// quadratic, three for a cubic, none for a close. A verb with too few points left is skipped and
// takes none.
void PdfVektor::Pfad(std::string& text, const graphics::PathGeometry& geometrie) {
  const auto punkte = geometrie.Points();
  std::size_t i = 0;
  graphics::Point aktuell{};
  for (const graphics::PathVerb verb : geometrie.Verbs()) {
    switch (verb) {
      case graphics::PathVerb::MoveTo:
      case graphics::PathVerb::LineTo:
        if (i + 1 > punkte.size())
          continue;
        aktuell = punkte[i++];
        Punkt(text, aktuell.X, aktuell.Y);
        text += verb == graphics::PathVerb::MoveTo ? " m\n" : " l\n";
        break;
      case graphics::PathVerb::QuadraticTo: {
        if (i + 2 > punkte.size())
          continue;
        // PDF has only cubic curves, so the control points are moved two thirds of the way from
        // each end towards q. From (0,0) with q (3,3) and p (6,0) they become (2,2) and (4,2),
        // which gives the same curve.
        const graphics::Point q = punkte[i], p = punkte[i + 1];
        i += 2;
        Punkt(text, aktuell.X + 2.0 / 3.0 * (q.X - aktuell.X), aktuell.Y + 2.0 / 3.0 * (q.Y - aktuell.Y));
        text += ' ';
        Punkt(text, p.X + 2.0 / 3.0 * (q.X - p.X), p.Y + 2.0 / 3.0 * (q.Y - p.Y));
        text += ' ';
        Punkt(text, p.X, p.Y);
        text += " c\n";
        aktuell = p;
        break;
      }
      case graphics::PathVerb::CubicTo:
        if (i + 3 > punkte.size())
          continue;
        Punkt(text, punkte[i].X, punkte[i].Y);
        text += ' ';
        Punkt(text, punkte[i + 1].X, punkte[i + 1].Y);
        text += ' ';
        Punkt(text, punkte[i + 2].X, punkte[i + 2].Y);
        text += " c\n";
        aktuell = punkte[i + 2];
        i += 3;
        break;
      case graphics::PathVerb::Close:
        text += "h\n";
        break;
    }
  }
}

// Under the nonzero rule, overlapping contours that run the same way stay filled, where even-odd
// would leave holes. Returns the same object if the rule already fits, otherwise a new geometry,
// so the one passed in is not changed. The pointer must not be null.
std::shared_ptr<const graphics::PathGeometry> PdfVektor::NonzeroKopie(
    const std::shared_ptr<graphics::PathGeometry>& geometrie) {
  if (geometrie->FillRule() == graphics::FillRule::Nonzero)
    return geometrie;
  const auto punkte = geometrie->Points();
  return std::make_shared<graphics::PathGeometry>(geometrie->GeteiltesVerbfeld(),
                                                  std::vector<graphics::Point>(punkte.begin(), punkte.end()),
                                                  graphics::FillRule::Nonzero);
}

// Meshes and gradients make the path a clip and paint the shading through it with sh; any other
// brush fills the path with a single colour. The star in regel turns W or f into its even-odd
// form.
void PdfVektor::Fuelle(std::string& text, const graphics::PathGeometry& geometrie,
                       const std::shared_ptr<graphics::Brush>& pinsel, IPdfMittel& mittel) {
  const char* regel = geometrie.FillRule() == graphics::FillRule::EvenOdd ? "*" : "";
  if (auto gitter = std::dynamic_pointer_cast<const graphics::MeshGradientBrush>(pinsel)) {
    text += "q ";
    Pfad(text, geometrie);
    text += "W";
    text += regel;
    text += " n /";
    text += mittel.Gitter(gitter);
    text += " sh Q\n";
    return;
  }
  if (auto verlauf = std::dynamic_pointer_cast<const graphics::GradientBrush>(pinsel)) {
    std::optional<std::string> alpha;
    const std::string name = mittel.Verlauf(verlauf, alpha);
    text += "q ";
    Pfad(text, geometrie);
    text += "W";
    text += regel;
    text += " n ";
    // The alpha state has to come before the radial cm, because a soft mask takes the matrix in
    // force when gs runs.
    if (alpha) {
      text += '/';
      text += *alpha;
      text += " gs ";
    }
    // Maps the unit circle onto the ellipse: (1,0) lands at Center.X + RadiusX, Center.Y. The clip
    // path is already written by now, so this matrix does not scale it.
    if (const auto* radial = dynamic_cast<const graphics::RadialGradientBrush*>(verlauf.get())) {
      Z(text, radial->RadiusX());
      text += " 0 0 ";
      Z(text, radial->RadiusY());
      text += ' ';
      Punkt(text, radial->Center().X, radial->Center().Y);
      text += " cm ";
    }
    text += '/';
    text += name;
    text += " sh Q\n";
    return;
  }
  const graphics::Color c = Farbe(pinsel.get());
  if (c.A == 0)
    return;
  text += "q ";
  if (c.A != 255) {
    text += '/';
    text += mittel.Deckkraft(c.A / 255.0, 1);
    text += " gs ";
  }
  Rgb(text, c);
  text += " rg\n";
  Pfad(text, geometrie);
  text += "f";
  text += regel;
  text += " Q\n";
}

// The fill comes first, so the stroke lies on top of it. The path is written once for each, since
// a painting operator uses it up.
void PdfVektor::Geometrie(std::string& text, const graphics::PathGeometry& geometrie,
                          const std::shared_ptr<graphics::Brush>& pinsel, const graphics::Pen* stift,
                          IPdfMittel& mittel) {
  if (geometrie.Verbs().empty())
    return;
  if (pinsel != nullptr)
    Fuelle(text, geometrie, pinsel, mittel);
  // Also stops a NaN thickness. A width of 0 must not get through, because PDF draws it as the
  // thinnest line the device can make.
  if (stift == nullptr || !(stift->Thickness() > 0))
    return;
  const graphics::Color c = Farbe(stift->Brush().get());
  text += "q ";
  if (c.A != 255) {
    text += '/';
    text += mittel.Deckkraft(1, c.A / 255.0);
    text += " gs ";
  }
  Z(text, stift->Thickness());
  text += " w ";
  switch (stift->LineCap()) {
    case graphics::PenLineCap::Flat:
      text += '0';
      break;
    case graphics::PenLineCap::Round:
      text += '1';
      break;
    case graphics::PenLineCap::Square:
      text += '2';
      break;
  }
  text += " J ";
  switch (stift->LineJoin()) {
    case graphics::PenLineJoin::Miter:
      text += '0';
      break;
    case graphics::PenLineJoin::Round:
      text += '1';
      break;
    case graphics::PenLineJoin::Bevel:
      text += '2';
      break;
  }
  text += " j ";
  Z(text, stift->MiterLimit());
  text += " M ";
  text += Muster(*stift);
  Rgb(text, c);
  text += " RG\n";
  Pfad(text, geometrie);
  text += "S Q\n";
}

// A run with a real font and a solid brush becomes PDF text; otherwise each glyph outline is
// filled as a path, which also works for gradients and meshes.
void PdfVektor::Text(std::string& text, const graphics::GlyphRun& lauf,
                     const std::shared_ptr<graphics::Brush>& pinsel, IPdfMittel& mittel) {
  const auto& schrift = lauf.Typeface();
  if (lauf.Count() == 0 || !(lauf.EmSize() > 0) || schrift == nullptr)
    return;
  const auto ids = lauf.GlyphIds();
  const auto stellen = lauf.Positions();
  const std::vector<std::string>* texte = lauf.Texte();
  const auto* gesicht = dynamic_cast<const text::Schrift*>(schrift.get());
  const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(pinsel.get());
  if (gesicht != nullptr && gesicht->Font() != nullptr && voll != nullptr) {
    const graphics::Color c = voll->Color();
    if (c.A == 0)
      return;
    const auto& font = gesicht->Font();
    text += "q ";
    if (c.A < 255) {
      text += '/';
      text += mittel.Deckkraft(c.A / 255.0, 1);
      text += " gs ";
    }
    Rgb(text, c);
    text += " rg BT /";
    text += mittel.Schrift(font);
    text += ' ';
    Z(text, lauf.EmSize());
    text += " Tf\n";
    // Ein Cluster beginnt an einer Glyphe mit Text und reicht über die folgenden ohne. Eine Glyphe
    // hat in der ToUnicode-Tabelle nur einen Text; wo der Cluster damit nicht herauskäme (mehrere
    // Glyphen, oder die Glyphe steht schon für anderen Text), sagt ActualText, wofür er steht.
    for (std::size_t i = 0; i < ids.size();) {
      const std::string_view eigen = texte ? std::string_view((*texte)[i]) : std::string_view();
      std::size_t ende = i + 1;
      // For the texts "fi", "", "x" the first cluster covers glyphs 0 and 1 and gets a span, while
      // "x" stands alone and needs one only if passt comes back false. A glyph without text at the
      // start of a run forms its own step.
      if (!eigen.empty())
        while (ende < ids.size() && (*texte)[ende].empty())
          ++ende;
      bool passt = true;
      // Asked before anything of the cluster is written, because passt decides whether a span must
      // be opened first. The result is reused for the first glyph below.
      const std::string erste = mittel.Glyphe(font, ids[i], eigen, &passt);
      const bool spanne = !eigen.empty() && (ende - i > 1 || !passt);
      if (spanne) {
        text += "/Span << /ActualText <FEFF";
        // FEFF marks the string as UTF-16BE. LiesCodepunkt moves pos forward, so the loop has no
        // step of its own.
        for (std::size_t pos = 0; pos < eigen.size();)
          text += Type0FontBuilder::Utf16BeHex(base::LiesCodepunkt(eigen, pos));
        text += "> >> BDC\n";
      }
      for (std::size_t k = i; k < ende; ++k) {
        // Each glyph gets its own absolute matrix, so positions come from the run and not from the
        // font's advance widths. The -1 undoes the page's downward y axis, which would otherwise
        // turn the letters upside down.
        text += "1 0 0 -1 ";
        Punkt(text, stellen[k].X + lauf.OriginX(), stellen[k].Y + lauf.OriginY());
        text += " Tm ";
        text += k == i ? erste : mittel.Glyphe(font, ids[k]);
        text += " Tj\n";
      }
      if (spanne)
        text += "EMC\n";
      i = ende;
    }
    text += "ET Q\n";
    return;
  }
  if (schrift == graphics::GlyphRun::OhneUmrisse())
    return;
  const int em = schrift->UnitsPerEm();
  const double s = lauf.EmSize() / (em > 0 ? em : 1000);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    std::shared_ptr<graphics::PathGeometry> umriss;
    // Glyphs without an outline, such as a space, are skipped; the others do not shift, since each
    // has its own position.
    if (!schrift->TryGetGlyphOutline(ids[i], umriss) || umriss == nullptr || umriss->Verbs().empty())
      continue;
    text += "q ";
    Z(text, s);
    text += " 0 0 ";
    Z(text, -s);
    text += ' ';
    Punkt(text, stellen[i].X + lauf.OriginX(), stellen[i].Y + lauf.OriginY());
    text += " cm\n";
    Fuelle(text, *NonzeroKopie(umriss), pinsel, mittel);
    text += "Q\n";
  }
}

// Each push adds exactly one entry to marken, even when it has no effect, so every Pop meets its
// own push. gruppen grows only with Art::Gruppe entries. From kMaxTiefe on, a push is recorded as
// Leer: its effect is dropped, but the content inside is still drawn.
void PdfVektor::Inhalt(std::string& text, const graphics::DrawingList& liste, IPdfMittel& mittel, int tiefe) {
  std::vector<Art> marken;
  std::vector<OffeneGruppe> gruppen;
  const auto offen = [&] { return tiefe + static_cast<int>(marken.size()); };
  const auto schliesse = [&] {
    const Art art = marken.back();
    marken.pop_back();
    if (art == Art::Zustand) {
      text += "Q\n";
    } else if (art == Art::Gruppe) {
      OffeneGruppe gruppe = std::move(gruppen.back());
      gruppen.pop_back();
      SchliesseGruppe(text, gruppe, mittel, offen());
    }
  };
  for (const auto& befehl : liste.Commands()) {
    switch (befehl.Kind) {
      case DrawingCommandKind::DrawGeometry:
        if (befehl.Geometry != nullptr)
          Geometrie(text, *befehl.Geometry, befehl.Brush, befehl.Pen.get(), mittel);
        break;
      case DrawingCommandKind::PushTransform:
        if (offen() >= kMaxTiefe) {
          marken.push_back(Art::Leer);
          break;
        }
        text += "q ";
        Matrix(text, befehl.Transform);
        text += " cm\n";
        marken.push_back(Art::Zustand);
        break;
      case DrawingCommandKind::PushClip:
        if (offen() >= kMaxTiefe || befehl.Geometry == nullptr) {
          marken.push_back(Art::Leer);
          break;
        }
        text += "q ";
        Pfad(text, *befehl.Geometry);
        text += befehl.Geometry->FillRule() == graphics::FillRule::EvenOdd ? "W* n\n" : "W n\n";
        marken.push_back(Art::Zustand);
        break;
      case DrawingCommandKind::PushOpacity:
      case DrawingCommandKind::PushBlendMode:
      case DrawingCommandKind::PushOpacityMask: {
        if (offen() >= kMaxTiefe) {
          marken.push_back(Art::Leer);
          break;
        }
        OffeneGruppe gruppe;
        gruppe.Aussen = std::move(text);
        if (befehl.Kind == DrawingCommandKind::PushOpacityMask)
          gruppe.Maske = befehl.Mask;
        gruppe.Deckkraft = befehl.Opacity;
        if (befehl.Kind == DrawingCommandKind::PushBlendMode)
          gruppe.Modus = befehl.Blend;
        gruppen.push_back(std::move(gruppe));
        // A moved-from string has no guaranteed content, so the group explicitly starts with an
        // empty one.
        text = std::string();
        marken.push_back(Art::Gruppe);
        break;
      }
      case DrawingCommandKind::Pop:
        // A Pop with nothing open is ignored, so it cannot write a stray Q.
        if (!marken.empty())
          schliesse();
        break;
      case DrawingCommandKind::DrawGlyphRun:
        if (befehl.GlyphRun != nullptr && befehl.Brush != nullptr)
          Text(text, *befehl.GlyphRun, befehl.Brush, mittel);
        break;
      case DrawingCommandKind::DrawImage: {
        auto bild = std::dynamic_pointer_cast<const graphics::BitmapSource>(befehl.Image);
        if (bild == nullptr)
          break;
        const std::string name = mittel.Bild(bild);
        text += "q ";
        Matrix(text, befehl.Transform);
        // PDF places an image in the unit square with its top row at y = 1. The second matrix maps
        // y to 1 - y, so the top row lies at y = 0 before Transform is applied.
        text += " cm 1 0 0 -1 0 1 cm /";
        text += name;
        text += " Do Q\n";
        break;
      }
    }
  }
  // Closes pushes left open at the end, innermost first. Without this, a q would lack its Q, and
  // text still parked in Aussen would be lost.
  while (!marken.empty())
    schliesse();
}

// Scales by 0.75 and flips y, so the list's origin is the top left corner: with hoehe 842, the
// point (100,100) lands at (75, 767).
std::string PdfVektor::Seite(const graphics::DrawingList& liste, IPdfMittel& mittel, double hoehe) {
  std::string text = "0.75 0 0 -0.75 0 ";
  Z(text, hoehe);
  text += " cm\n";
  Inhalt(text, liste, mittel);
  return text;
}

}  // namespace velmor::documents
