/*
 * Draws an SVG document onto an IZeichenflaeche and returns a report of what was left out or
 * simplified. Zeichne loads the tree, places the drawing in the target rectangle and starts a
 * Lauf, which first collects ids and style sheets and then walks the tree. Element works out the
 * style and hands over to Form, Text, Bild or Verwende; MitRahmen wraps them in transform and
 * clipping. Counters shared by the whole run stop documents that would draw too much.
 * SvgAnzeige::Inhalt sends the same path into a recorder and plays the result back as a display
 * list.
 */
#include "documents/SvgZeichnung.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Base64.h"
#include "base/Fehler.h"
#include "base/Utf.h"
#include "documents/CssParser.h"
#include "documents/CssText.h"
#include "documents/SvgGradient.h"
#include "documents/SvgLength.h"
#include "documents/SvgMatrix.h"
#include "documents/SvgNumberScanner.h"
#include "documents/SvgShapes.h"
#include "documents/SvgStyle.h"
#include "documents/SvgTextFont.h"
#include "documents/SvgViewport.h"
#include "documents/SvgXmlLoader.h"
#include "documents/SzenenAbspieler.h"

namespace velmor::documents {

namespace {

using Farbe = std::array<double, 3>;
using csstext::Trimme;

bool BeginntOhneFall(std::string_view text, std::string_view wort) noexcept {
  return text.size() >= wort.size() && base::GleichOhneAsciiFall(text.substr(0, wort.size()), wort);
}

struct Rahmenversatz {
  double X = 0, Y = 0;
};

// A shape of a clipPath with the matrix that takes it into the coordinates of the clipped element.
struct ClipTeil {
  SvgShape Form;
  SvgMatrix Matrix;
  bool GeradeUngerade = false;
};

// A piece of text with one style, positioned in user units. Without a Farbwert it is not drawn,
// but its width has still moved the text after it.
struct Textlauf {
  std::string Text;
  std::optional<std::array<double, 3>> Farbwert;
  double X = 0, Y = 0, Groesse = 16, Deckkraft = 1;
  fonts::StandardFont Schrift = fonts::StandardFont::Helvetica;
};

Zahlenliste Liste(std::span<const double> werte) {
  return std::make_shared<const std::vector<double>>(werte.begin(), werte.end());
}

// These elements are passed over without a finding, children included. Some take effect through
// references, such as clipPath and the gradients, and tspan is read by SammleText.
const std::set<std::string_view, std::less<>>& Ungezeichnet() {
  static const std::set<std::string_view, std::less<>> namen = {"defs",
                                                                "symbol",
                                                                "clipPath",
                                                                "mask",
                                                                "pattern",
                                                                "marker",
                                                                "linearGradient",
                                                                "radialGradient",
                                                                "stop",
                                                                "style",
                                                                "script",
                                                                "title",
                                                                "desc",
                                                                "metadata",
                                                                "tspan",
                                                                "mpath",
                                                                "filter",
                                                                "animate",
                                                                "animateColor",
                                                                "animateMotion",
                                                                "animateTransform",
                                                                "set"};
  return namen;
}

// Build can return nothing for a known shape as well. This test keeps such an element from being
// reported as unsupported.
bool IstFormname(std::string_view n) noexcept {
  return n == "line" || n == "path" || n == "rect" || n == "circle" || n == "ellipse" || n == "polygon" ||
         n == "polyline";
}

}  // namespace

// The state of one drawing. The caches use element addresses as keys, so the tree must outlive the
// run and stay unchanged; surface, limits and collector are borrowed.
class SvgZeichnung::Lauf {
 public:
  Lauf(IZeichenflaeche& flaeche, const SvgLimits& grenzen, SvgFindingCollector& funde,
       const SvgElement& wurzel, double sichtBreite, double sichtHoehe)
      : flaeche_(flaeche),
        grenzen_(grenzen),
        funde_(funde),
        abgleich_(grenzen.MaxSelectorWork, "SVG: "),
        sichtBreite_(sichtBreite),
        sichtHoehe_(sichtHoehe) {
    Sammle(wurzel);
  }

  void Zeichne(const SvgElement& wurzel) {
    const SvgStyle stil = SvgStyle::Inherit(SvgStyle::Default(), wurzel, blatt_.get(), &abgleich_);
    Kinder(wurzel, stil, 0, 1);
  }

 private:
  // Runs from the constructor, since ids and style sheet must be complete before drawing: a use
  // may point to an element further down. An explicit stack replaces recursion.
  void Sammle(const SvgElement& wurzel) {
    std::vector<std::string> texte;
    std::vector<std::pair<const SvgElement*, int>> stapel{{&wurzel, 0}};
    while (!stapel.empty()) {
      const auto [e, tiefe] = stapel.back();
      stapel.pop_back();
      if (tiefe > grenzen_.MaxDepth)
        throw base::FormatFehler("SVG: die Elemente sind tiefer als " + std::to_string(grenzen_.MaxDepth) +
                                 " geschachtelt.");
      // try_emplace leaves an existing entry alone, so with duplicate ids the first in document
      // order stays.
      if (const auto id = e->Id(); id && !id->empty())
        ids_.try_emplace(std::string(*id), e);
      if (e->Name() == "style") {
        const auto typ = e->Attribute("type");
        const std::string_view t = typ ? Trimme(*typ) : std::string_view();
        if (t.empty() || t == "text/css")
          texte.emplace_back(Trimme(e->Text()));
      }
      // Umgekehrt auf den Stapel, damit die Dokumentreihenfolge gilt (das erste id gewinnt).
      const auto& kinder = e->Children();
      for (auto it = kinder.rbegin(); it != kinder.rend(); ++it)
        stapel.push_back({it->get(), tiefe + 1});
    }
    if (texte.empty()) {
      blatt_ = CssStylesheet::Empty();
      return;
    }
    // All style elements are parsed as one sheet in document order; the line break keeps the end
    // of one from running into the start of the next.
    std::string css;
    for (const auto& t : texte) {
      if (!css.empty())
        css += '\n';
      css += t;
    }
    blatt_ = CssParser::Parse(css);
  }

  void Fund(const std::string& code, const std::string& meldung) {
    funde_.Add(SvgFindingSeverity::Warning, code, meldung);
  }

  // Jede Ausgabe an die Fläche zählt; so kann kein Dokument über Verweise unbegrenzt ausgeben.
  void Ausgabe(std::int64_t menge) {
    // Called ahead of the output it stands for, so the surface does not receive the part that
    // breaks the limit.
    ausgabe_ += menge;
    if (ausgabe_ > grenzen_.MaxCharacters)
      throw base::FormatFehler("SVG: die Zeichnung würde mehr als " + std::to_string(grenzen_.MaxCharacters) +
                               " Pfadsegmente, Zeichen und Farbhalte ausgeben.");
  }

  // Jedes besuchte Element zählt, auch verborgene und jedes Mal, wenn ein use es zeichnet.
  void ZaehleElement() {
    if (++gezeichnet_ > grenzen_.MaxDrawnElements)
      throw base::FormatFehler("SVG: es würden mehr als " + std::to_string(grenzen_.MaxDrawnElements) +
                               " Elemente gezeichnet.");
  }

  void Kinder(const SvgElement& e, const SvgStyle& stil, int useTiefe, double faktor) {
    for (const auto& kind : e.Children())
      Element(*kind, stil, useTiefe, faktor);
  }

  void Element(const SvgElement& e, const SvgStyle& eltern, int useTiefe, double faktor) {
    // Text nodes are drawn by SammleText; here, between other elements, they mean nothing and do
    // not count.
    if (e.IstText())
      return;
    ZaehleElement();
    const SvgStyle stil = SvgStyle::Inherit(eltern, e, blatt_.get(), &abgleich_);
    // Leaves before the findings, so an invisible element reports neither filter nor mask, and its
    // children are not visited.
    if (!stil.Visible)
      return;
    // Als Attribut, im style-Attribut oder aus dem Stilblatt: gemeldet wird, was gilt.
    if (stil.Filter)
      Fund("SVG_FILTER_PREVIEW",
           "Ein Filter wird in dieser Ausgabe nicht gerechnet; das Element erscheint ungefiltert.");
    if (stil.Mask)
      Fund("SVG_MASK_PREVIEW",
           "Eine Maske wird in dieser Ausgabe nicht angewandt; das Element erscheint unmaskiert.");
    const std::string_view name = e.Name();
    if (name == "g" || name == "a" || name == "switch") {
      // Group opacity travels down as a factor: a shape with 0.5 in a group with 0.5 is drawn with
      // 0.25.
      MitRahmen(e, std::nullopt, [&] { Kinder(e, stil, useTiefe, faktor * stil.Opacity); });
    } else if (name == "svg") {
      MitRahmen(e, Rahmenversatz{Laenge(e, "x"), Laenge(e, "y")},
                [&] { Kinder(e, stil, useTiefe, faktor * stil.Opacity); });
    } else if (name == "use") {
      // Verwende opens its own frame, because it must resolve the reference and check for cycles
      // first.
      Verwende(e, stil, useTiefe, faktor);
    } else if (name == "text") {
      MitRahmen(e, std::nullopt, [&] { Text(e, stil, faktor); });
    } else if (name == "image") {
      MitRahmen(e, std::nullopt, [&] { Bild(e); });
    } else if (name == "textPath" || name == "tref") {
      Fund("SVG_TEXTPATH_SKIPPED",
           "Ein <" + std::string(name) + "> wurde übergangen (Text entlang eines Pfads).");
    } else if (name == "foreignObject") {
      Fund("SVG_FOREIGNOBJECT_SKIPPED", "Ein <foreignObject> (Fremdinhalt) wird nicht gezeichnet.");
    } else if (Ungezeichnet().contains(name)) {
    } else if (const auto form = SvgShapes::Build(e, grenzen_)) {
      if (e.Attribute("marker-start") || e.Attribute("marker-mid") || e.Attribute("marker-end"))
        Fund("SVG_MARKER_PREVIEW", "Marker (Pfeilspitzen) werden in dieser Ausgabe nicht gezeichnet.");
      MitRahmen(e, std::nullopt, [&] { Form(*form, stil, faktor); });
    } else if (!IstFormname(name)) {
      Fund("SVG_ELEMENT_SKIPPED",
           "Das Element <" + std::string(name) + "> wird nicht unterstützt und wurde übergangen.");
    }
  }

  template <class F>
  void MitRahmen(const SvgElement& e, std::optional<Rahmenversatz> versatz, F&& aktion) {
    SvgMatrix t;
    if (const auto tr = e.Attribute("transform"))
      t = SvgTransformParser::Parse(*tr);
    // The offset acts before the transform: with x = 10 and scale(2) the content starts at 20.
    if (versatz && (versatz->X != 0 || versatz->Y != 0))
      t = SvgMatrix::Concat(t, SvgMatrix::Translate(versatz->X, versatz->Y));
    const auto clip = Beschneidung(e);
    // With nothing to undo, the content is drawn without Save and Restore.
    if (t == SvgMatrix::Identity() && !clip) {
      aktion();
      return;
    }
    flaeche_.Save();
    // Must precede the clip path, whose coordinates are those of the transformed element.
    if (t != SvgMatrix::Identity())
      flaeche_.ConcatMatrix(t.A, t.B, t.C, t.D, t.E, t.F);
    if (clip) {
      bool geradeUngerade = false;
      // The parts are gathered into one path and clipped once. Clipping part by part would leave
      // their intersection instead of their union.
      for (const auto& teil : *clip) {
        Geometrie(teil.Form, &teil.Matrix);
        geradeUngerade = geradeUngerade || teil.GeradeUngerade;
      }
      // A clipPath without shapes hides the element. The lone MoveTo gives the clip a path that
      // encloses no area.
      if (clip->empty()) {
        Ausgabe(1);
        flaeche_.MoveTo(0, 0);
      }
      if (geradeUngerade)
        flaeche_.ClipPathEvenOdd();
      else
        flaeche_.ClipPath();
    }
    aktion();
    flaeche_.Restore();
  }

  // nullopt means "draw unclipped", an empty list means "hide everything"; MitRahmen relies on the
  // difference. A value that is not a url(…), such as "none", gives nullopt without a finding.
  std::optional<std::vector<ClipTeil>> Beschneidung(const SvgElement& e) {
    const auto attr = e.Attribute("clip-path");
    if (!attr)
      return std::nullopt;
    const std::string_view wert = Trimme(*attr);
    if (!BeginntOhneFall(wert, "url("))
      return std::nullopt;
    const SvgElement* ziel = Ziel(wert);
    if (ziel && ziel->Name() == "clipPath") {
      if (ziel->Attribute("clipPathUnits") == std::optional<std::string_view>("objectBoundingBox")) {
        Fund("SVG_CLIPUNITS_PREVIEW",
             "Ein <clipPath> in Objekt-Einheiten wird in dieser Ausgabe nicht angewandt.");
        return std::nullopt;
      }
      SvgMatrix ct;
      if (const auto tr = ziel->Attribute("transform"))
        ct = SvgTransformParser::Parse(*tr);
      // The clipPath inherits from the default style, not from the element it clips.
      const SvgStyle clipStil = SvgStyle::Inherit(SvgStyle::Default(), *ziel, blatt_.get(), &abgleich_);
      std::vector<ClipTeil> teile;
      for (const auto& kind : ziel->Children()) {
        if (kind->IstText())
          continue;
        const SvgStyle stil = SvgStyle::Inherit(clipStil, *kind, blatt_.get(), &abgleich_);
        auto form = SvgShapes::Build(*kind, grenzen_);
        // Children that yield no shape add nothing. If none yields one, the list stays empty and
        // the element disappears.
        if (!form)
          continue;
        // The child's own transform acts first, then that of the clipPath.
        SvgMatrix m = ct;
        if (const auto tr = kind->Attribute("transform"))
          m = SvgMatrix::Concat(ct, SvgTransformParser::Parse(*tr));
        teile.push_back({std::move(*form), m, stil.ClipEvenOdd});
      }
      return teile;
    }
    // Reached for an unknown id and also for an id that belongs to some other kind of element.
    Fund("SVG_CLIPPATH_UNRESOLVED", "Ein 'clip-path' verweist auf '" + std::string(wert) +
                                        "' — dazu gibt es kein <clipPath>; nicht beschnitten.");
    return std::nullopt;
  }

  const SvgElement* Ziel(std::string_view text) const {
    // Accepts a plain "#a" as well as a url form: "url( '#a' )" is cut to "'#a'", then to "#a",
    // and looked up as "a". A missing bracket, a lone "#" or an address outside the document gives
    // nullptr.
    text = Trimme(text);
    if (BeginntOhneFall(text, "url(") && text.size() > 3) {
      const std::size_t zu = text.find(')', 4);
      text = zu == std::string_view::npos ? std::string_view() : Trimme(text.substr(4, zu - 4));
      while (!text.empty() && (text.front() == '"' || text.front() == '\''))
        text.remove_prefix(1);
      while (!text.empty() && (text.back() == '"' || text.back() == '\''))
        text.remove_suffix(1);
    }
    if (text.size() < 2 || text[0] != '#')
      return nullptr;
    const auto it = ids_.find(text.substr(1));
    return it == ids_.end() ? nullptr : it->second;
  }

  // For ids that come without "#", as in SvgPaint::ReferenceId; Ziel expects the attribute text.
  const SvgElement* IdZiel(std::string_view id) const {
    const auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
  }

  void Verwende(const SvgElement& e, const SvgStyle& stil, int useTiefe, double faktor) {
    const auto attr = e.Attribute("href");
    const std::string href(attr ? Trimme(*attr) : std::string_view());
    const SvgElement* ziel = Ziel(href);
    if (!ziel) {
      Fund("SVG_USE_UNRESOLVED", "Ein <use> verweist auf '" + href + "' — dazu gibt es kein Element.");
      return;
    }
    // Tested before the reference is entered in verwendet_, so this error leaves no entry behind.
    if (useTiefe >= grenzen_.MaxUseDepth)
      throw base::FormatFehler("SVG: die <use>-Verweise sind tiefer als " +
                               std::to_string(grenzen_.MaxUseDepth) + " geschachtelt.");
    // The set holds the references open on the current path. Two uses of "#a" side by side are
    // fine, since the first is removed before the second starts; a use of "#a" inside "#a" finds
    // the entry and throws. The guard below is created after the insertion and destroyed before
    // href, which it refers to.
    if (!verwendet_.insert(href).second)
      throw base::FormatFehler("SVG: der <use>-Verweis auf '" + href + "' ist zyklisch.");
    // Der Verweis verlässt die Menge auch, wenn ein Fehler durchläuft.
    struct Austragen {
      std::set<std::string, std::less<>>& menge;
      const std::string& href;
      ~Austragen() { menge.erase(href); }
    } austragen{verwendet_, href};
    MitRahmen(e, Rahmenversatz{Laenge(e, "x"), Laenge(e, "y")}, [&] {
      // A symbol's children are drawn directly because Element passes over symbols. This skips
      // Element's own multiplication, so the symbol's opacity enters the factor here.
      if (ziel->Name() == "symbol") {
        const SvgStyle symbol = SvgStyle::Inherit(stil, *ziel, blatt_.get(), &abgleich_);
        Kinder(*ziel, symbol, useTiefe + 1, faktor * stil.Opacity * symbol.Opacity);
      } else {
        // Without the target's opacity, which Element multiplies in itself.
        Element(*ziel, stil, useTiefe + 1, faktor * stil.Opacity);
      }
    });
  }

  void Form(const SvgShape& form, const SvgStyle& stil, double faktor) {
    // currentColor must be resolved here: FarbeVon returns no colour for that kind.
    const SvgPaint& fuellart = stil.Fill.Kind == SvgPaintKind::CurrentColor ? stil.Color : stil.Fill;
    std::optional<Farbe> fuellung;
    bool verlauf = false;
    if (form.Fillable && fuellart.Kind == SvgPaintKind::Reference && fuellart.ReferenceId) {
      if (const SvgElement* g = IdZiel(*fuellart.ReferenceId); g && SvgGradient::IsGradient(*g)) {
        const SvgGradient& aufgeloest = Aufgeloest(*g);
        // A gradient with a single stop colour is painted as a plain fill and needs no shading.
        if (const auto einfarbig = aufgeloest.SingleStopColor()) {
          fuellung = Farbe{einfarbig->Red, einfarbig->Green, einfarbig->Blue};
        } else {
          Verlaufsfuellung(form, stil, aufgeloest, faktor);
        }
        // Set even if Verlaufsfuellung drew nothing, for instance on a shape without height.
        // Otherwise FarbeVon would step in with the gradient's middle colour.
        verlauf = true;
      }
    }
    if (!verlauf && form.Fillable)
      fuellung = FarbeVon(fuellart, "fill");
    std::optional<Farbe> kontur;
    if (stil.StrokeWidth > 0)
      kontur = FarbeVon(stil.Stroke.Kind == SvgPaintKind::CurrentColor ? stil.Color : stil.Stroke, "stroke");
    if (fuellung) {
      // Fill and stroke each get their own Save and Restore. Deckkraft sets nothing at full
      // opacity, so a translucent fill would otherwise carry over to an opaque stroke.
      flaeche_.Save();
      flaeche_.SetFillColor(Liste(*fuellung));
      Deckkraft(faktor * stil.Opacity * stil.FillOpacity);
      Geometrie(form, nullptr);
      if (stil.FillEvenOdd)
        flaeche_.FillPathEvenOdd();
      else
        flaeche_.FillPath();
      flaeche_.Restore();
    }
    if (kontur) {
      flaeche_.Save();
      flaeche_.SetStrokeColor(Liste(*kontur));
      Deckkraft(faktor * stil.Opacity * stil.StrokeOpacity);
      flaeche_.SetLineWidth(stil.StrokeWidth);
      flaeche_.SetLineCap(stil.LineCap);
      flaeche_.SetLineJoin(stil.LineJoin);
      // Dash entries count as output too, as they are handed over again for each stroked shape.
      Ausgabe(std::int64_t(stil.DashArray().size()));
      flaeche_.SetDashPattern(Liste(stil.DashArray()), stil.StrokeDashOffset);
      Geometrie(form, nullptr);
      flaeche_.StrokePath();
      flaeche_.Restore();
    }
  }

  void Verlaufsfuellung(const SvgShape& form, const SvgStyle& stil, const SvgGradient& g, double faktor) {
    const auto b = SvgBoundingBox::Of(form);
    // In bounding box units the box is the scale of the gradient. Without width or height there is
    // none, and nothing is drawn.
    if (g.ObjectBoundingBox && !(b && b->Width > 0 && b->Height > 0))
      return;
    bool genaehert = false;
    std::shared_ptr<const Verlauf> schattierung;
    // Ohne Kacheln in Benutzereinheiten hängt die Schattierung nicht am Rahmen der Form: einmal je
    // Verlauf bauen, nicht je Form.
    if (g.ObjectBoundingBox || g.Spread == SvgSpreadMethod::Pad) {
      auto it = schattierungen_.find(&g);
      // A null result is stored as well, so a gradient without a shading is not built again. The
      // approximation flag is kept alongside, so later shapes report it too.
      if (it == schattierungen_.end()) {
        auto neu = SvgGradient::BuildShading(g, b, genaehert, sichtBreite_, sichtHoehe_);
        it = schattierungen_.emplace(&g, std::pair{std::move(neu), genaehert}).first;
      }
      schattierung = it->second.first;
      genaehert = it->second.second;
    } else {
      schattierung = SvgGradient::BuildShading(g, b, genaehert, sichtBreite_, sichtHoehe_);
    }
    if (!schattierung)
      return;
    if (genaehert)
      Fund("SVG_GRADIENT_SPREAD_APPROXIMATED",
           "Ein Verlauf mit spreadMethod reflect/repeat liess sich nicht kacheln und erscheint mit pad.");
    // Takes the unit square to the shape's box: for a box at (10, 20) of 100 x 50, gradient point
    // (0.5, 0.5) becomes (60, 45). The gradient's own transform acts before that.
    const SvgMatrix u = g.ObjectBoundingBox ? SvgMatrix::Concat(SvgMatrix::Translate(b->X, b->Y),
                                                                SvgMatrix::Scale(b->Width, b->Height))
                                            : SvgMatrix::Identity();
    const SvgMatrix m = SvgMatrix::Concat(u, g.Transform);
    if (!m.IsFinite())
      return;
    std::size_t halte = 0;
    if (const auto* a = dynamic_cast<const AchsenVerlauf*>(schattierung.get()))
      halte = a->Stopps->size();
    else if (const auto* k = dynamic_cast<const KreisVerlauf*>(schattierung.get()))
      halte = k->Stopps->size();
    Ausgabe(std::int64_t(halte));
    flaeche_.Save();
    Deckkraft(faktor * stil.Opacity * stil.FillOpacity);
    // The path must be set as clip before the matrix changes: the shape is in user units, while
    // the matrix applies to the shading alone.
    Geometrie(form, nullptr);
    if (stil.FillEvenOdd)
      flaeche_.ClipPathEvenOdd();
    else
      flaeche_.ClipPath();
    flaeche_.ConcatMatrix(m.A, m.B, m.C, m.D, m.E, m.F);
    flaeche_.FillWithShading(schattierung);
    flaeche_.Restore();
  }

  // Ein Verlauf hängt nur an seinem Element, nicht am Stil: einmal je Lauf auflösen, sonst kosteten
  // viele Formen über einem Verlauf mit vielen Halten Formen mal Halte, auch ohne Ausgabe.
  const SvgGradient& Aufgeloest(const SvgElement& g) {
    auto it = verlaeufe_.find(&g);
    if (it == verlaeufe_.end())
      it = verlaeufe_.emplace(&g, SvgGradient::Resolve(g, [this](std::string_view id) { return IdZiel(id); }))
               .first;
    return it->second;
  }

  // Returns one plain colour or nothing. A gradient reference yields its middle colour with a
  // finding, other references their fallback, and without a fallback a finding is all that
  // remains. Fill tries real gradients first; strokes and text come straight here.
  std::optional<Farbe> FarbeVon(const SvgPaint& p, std::string_view eigenschaft) {
    if (p.Kind == SvgPaintKind::Color)
      return Farbe{p.Red, p.Green, p.Blue};
    if (p.Kind != SvgPaintKind::Reference)
      return std::nullopt;
    const SvgElement* ziel = p.ReferenceId ? IdZiel(*p.ReferenceId) : nullptr;
    // A gradient without a usable stop has no middle and goes on to the fallback like any other
    // reference.
    if (ziel && SvgGradient::IsGradient(*ziel))
      if (const auto mitte = GemerkteMitte(*ziel)) {
        Fund("SVG_GRADIENT_PREVIEW", "Ein Verlauf erscheint in dieser Ausgabe in der Farbe seiner Mitte.");
        return mitte;
      }
    if (p.Fallback)
      return p.Fallback->Kind == SvgPaintKind::Color
                 ? std::optional<Farbe>(Farbe{p.Fallback->Red, p.Fallback->Green, p.Fallback->Blue})
                 : std::nullopt;
    Fund("SVG_PAINT_PREVIEW", "Ein '" + std::string(eigenschaft) + "' mit Verweis auf '" +
                                  p.ReferenceId.value_or("") + "' (Muster o. ä.) wird nicht gemalt.");
    return std::nullopt;
  }

  // "No middle" is remembered as well, so the chain of references is not followed again for each
  // shape.
  std::optional<Farbe> GemerkteMitte(const SvgElement& g) {
    auto it = mitten_.find(&g);
    if (it == mitten_.end())
      it = mitten_.emplace(&g, Mitte(g, 0)).first;
    return it->second;
  }

  // Finds the colour at offset 0.5.
  std::optional<Farbe> Mitte(const SvgElement& g, int tiefe) {
    std::vector<const SvgElement*> stopps;
    for (const auto& k : g.Children())
      if (k->Name() == "stop")
        stopps.push_back(k.get());
    // Without stops of its own the gradient takes those of its href target. The limit of 8 steps
    // also ends references that form a circle.
    if (stopps.empty()) {
      if (tiefe >= 8)
        return std::nullopt;
      const auto href = g.Attribute("href");
      const SvgElement* ziel = href ? Ziel(*href) : nullptr;
      return ziel ? Mitte(*ziel, tiefe + 1) : std::nullopt;
    }
    std::vector<std::pair<double, Farbe>> halte;
    double vorher = 0;
    for (const SvgElement* s : stopps) {
      const auto angaben = SvgGradient::StyleDeclarations(*s);
      std::string farbtext = "black";
      const auto deklariert =
          std::find_if(angaben.begin(), angaben.end(), [](const auto& a) { return a.first == "stop-color"; });
      // The style declaration wins over the attribute. Without either the stop is black, and so is
      // a value that is not a plain colour.
      if (deklariert != angaben.end())
        farbtext = deklariert->second;
      else if (const auto a = s->Attribute("stop-color"))
        farbtext = std::string(*a);
      const SvgPaint p = SvgPaintParser::Parse(farbtext);
      const Farbe f = p.Kind == SvgPaintKind::Color ? Farbe{p.Red, p.Green, p.Blue} : Farbe{0, 0, 0};
      const auto o = s->Attribute("offset");
      std::string_view ot = Trimme(o ? *o : "0");
      double lage = 0;
      const bool prozent = !ot.empty() && ot.back() == '%';
      if (prozent)
        ot = Trimme(ot.substr(0, ot.size() - 1));
      if (!ot.empty()) {
        SvgNumberScanner leser(ot);
        double zahl = 0;
        // Unlesbares gilt wie ein nicht endlicher Versatz: 0.
        try {
          lage = leser.TryReadNumber(zahl) && leser.AmEnde() ? (prozent ? zahl / 100 : zahl) : 0;
        } catch (const base::FormatFehler&) {
          lage = 0;
        }
      }
      if (!std::isfinite(lage) || lage < 0)
        lage = 0;
      // Offsets are held within 0 to 1 and may not fall back behind the previous stop: 0.6
      // followed by 0.3 becomes 0.6 and 0.6. The search below relies on this order.
      lage = std::max(std::min(lage, 1.0), vorher);
      vorher = lage;
      halte.push_back({lage, f});
    }
    // The first stop at or after the middle. If it is the very first, its colour holds; if there
    // is none, the last colour does.
    const auto it = std::find_if(halte.begin(), halte.end(), [](const auto& h) { return h.first >= 0.5; });
    if (it == halte.begin())
      return it->second;
    if (it == halte.end())
      return halte.back().second;
    const auto& [o0, f0] = *(it - 1);
    const auto& [o1, f1] = *it;
    // Example: stops at 0.2 and 0.7 give t = 0.3 / 0.5 = 0.6, so the result is 60 percent of the
    // way to the second colour.
    const double t = o0 < o1 ? (0.5 - o0) / (o1 - o0) : 0;
    return Farbe{f0[0] + (f1[0] - f0[0]) * t, f0[1] + (f1[1] - f0[1]) * t, f0[2] + (f1[2] - f0[2]) * t};
  }

  void Deckkraft(double wert) {
    // Full opacity and NaN leave the surface's value untouched, so callers must open a Save first
    // to start from the value outside.
    if (std::isnan(wert))
      return;
    wert = std::clamp(wert, 0.0, 1.0);
    if (wert < 1)
      flaeche_.SetOpacity(wert);
  }

  // Sends the shape to the surface as a path and leaves painting or clipping to the caller. With a
  // matrix the points are converted here, because clip parts with different transforms have to
  // share one path.
  void Geometrie(const SvgShape& form, const SvgMatrix* m) {
    auto p = [&](double x, double y) { return m ? SvgMatrix::Apply(*m, x, y) : std::pair{x, y}; };
    if (form.Rectangle) {
      // Five steps: one MoveTo, three LineTo and one ClosePath. All four corners are converted
      // singly, so a rotated rectangle stays correct.
      Ausgabe(5);
      const auto& r = *form.Rectangle;
      auto [x0, y0] = p(r.X, r.Y);
      auto [x1, y1] = p(r.X + r.Width, r.Y);
      auto [x2, y2] = p(r.X + r.Width, r.Y + r.Height);
      auto [x3, y3] = p(r.X, r.Y + r.Height);
      flaeche_.MoveTo(x0, y0).LineTo(x1, y1).LineTo(x2, y2).LineTo(x3, y3).ClosePath();
      return;
    }
    Ausgabe(std::int64_t(form.Segments.size()));
    for (const auto& s : form.Segments) {
      switch (s.Kind) {
        case SvgSegmentKind::MoveTo: {
          const auto [x, y] = p(s.X, s.Y);
          flaeche_.MoveTo(x, y);
          break;
        }
        case SvgSegmentKind::LineTo: {
          const auto [x, y] = p(s.X, s.Y);
          flaeche_.LineTo(x, y);
          break;
        }
        case SvgSegmentKind::CurveTo: {
          // Converting the control points is enough, as an affine map of a Bézier curve is the
          // curve of the mapped points.
          const auto [x1, y1] = p(s.X1, s.Y1);
          const auto [x2, y2] = p(s.X2, s.Y2);
          const auto [x, y] = p(s.X, s.Y);
          flaeche_.CurveTo(x1, y1, x2, y2, x, y);
          break;
        }
        default:
          flaeche_.ClosePath();
      }
    }
  }

  static double Laenge(const SvgElement& e, std::string_view name) {
    const auto a = e.Attribute(name);
    // Missing, blank and non-finite all give 0. Where absence matters, as with x and y of a tspan,
    // the caller must ask for the attribute itself.
    if (!a || Trimme(*a).empty())
      return 0;
    const double v = SvgLength::ParseUserUnits(*a, 0);
    return std::isfinite(v) ? v : 0;
  }

  // X and Y are the pen position, carried through nested tspans. EigenesX records that a tspan set
  // an absolute x, which switches off the anchor shift in Text.
  struct Textstand {
    std::vector<Textlauf> Laeufe;
    double X = 0, Y = 0;
    bool EigenesX = false;
  };

  void SammleText(const SvgElement& e, const SvgStyle& stil, double faktor, Textstand& stand) {
    for (const auto& kind : e.Children()) {
      if (kind->IstText()) {
        std::string text;
        bool leer = false;
        for (char c : Trimme(kind->Text())) {
          // Runs of whitespace shrink to one space, written once the next character arrives: "a",
          // line break, two spaces, "b" becomes "a b".
          if (csstext::IstLeer(c)) {
            leer = true;
            continue;
          }
          if (leer && !text.empty())
            text += ' ';
          leer = false;
          text += c;
        }
        if (text.empty())
          continue;
        // Trimming took away the gap between runs, so each later run brings its own space. It must
        // go in before measuring, or the following text would sit too far left.
        if (!stand.Laeufe.empty())
          text.insert(text.begin(), ' ');
        Textlauf lauf;
        lauf.Schrift = SvgTextFont::Resolve(stil.FontFamily, stil.Bold, stil.Italic);
        lauf.Farbwert =
            FarbeVon(stil.Fill.Kind == SvgPaintKind::CurrentColor ? stil.Color : stil.Fill, "fill");
        // The run takes the pen position before Measure moves it on. The text may be moved away
        // only after measuring.
        lauf.X = stand.X, lauf.Y = stand.Y, lauf.Groesse = stil.FontSize;
        lauf.Deckkraft = faktor * stil.Opacity * stil.FillOpacity;
        stand.X += fonts::Standard14Fonts::Measure(lauf.Schrift, base::Utf8ZuUtf16(text), stil.FontSize);
        lauf.Text = std::move(text);
        stand.Laeufe.push_back(std::move(lauf));
      } else if (kind->Name() == "tspan") {
        const SvgStyle eigen = SvgStyle::Inherit(stil, *kind, blatt_.get(), &abgleich_);
        if (!eigen.Visible)
          continue;
        // An absolute x replaces the pen position and dx is then added to it: x = 50 with dx = 5
        // starts at 55.
        if (kind->Attribute("x")) {
          stand.X = Laenge(*kind, "x");
          stand.EigenesX = true;
        }
        if (kind->Attribute("y"))
          stand.Y = Laenge(*kind, "y");
        stand.X += Laenge(*kind, "dx");
        stand.Y += Laenge(*kind, "dy");
        SammleText(*kind, eigen, faktor, stand);
      }
    }
  }

  void Text(const SvgElement& e, const SvgStyle& stil, double faktor) {
    Textstand stand;
    stand.X = Laenge(e, "x"), stand.Y = Laenge(e, "y");
    const double anfang = stand.X;
    SammleText(e, stil, faktor, stand);
    double versatz = 0;
    // Needs the total width, so drawing waits until all runs are collected. With start 100, width
    // 40 and a middle anchor the text runs from 80 to 120.
    if (!stand.EigenesX && stil.TextAnchor != SvgTextAnchor::Start) {
      const double w = stand.X - anfang;
      versatz = stil.TextAnchor == SvgTextAnchor::Middle ? -w / 2 : -w;
    }
    for (auto& lauf : stand.Laeufe) {
      if (!lauf.Farbwert)
        continue;
      Ausgabe(std::int64_t(lauf.Text.size()));
      flaeche_.Save();
      Deckkraft(lauf.Deckkraft);
      // The page matrix flips y, which would turn glyphs upside down. The -1 flips them back, and
      // since the position sits in the matrix, DrawText starts at 0, 0.
      flaeche_.ConcatMatrix(1, 0, 0, -1, lauf.X + versatz, lauf.Y);
      flaeche_.DrawText(std::move(lauf.Text), lauf.Schrift, Liste(*lauf.Farbwert), 0, 0, lauf.Groesse);
      flaeche_.Restore();
    }
  }

  void Bild(const SvgElement& e) {
    const auto attr = e.Attribute("href");
    const std::string_view href = attr ? Trimme(*attr) : std::string_view();
    const std::size_t komma = href.find(',');
    const std::string_view kopf = komma == std::string_view::npos ? href : href.substr(0, komma);
    // Accepts only "data:" with a head ending in ";base64", in any letter case. The length test
    // must stand before the substr, which cuts off seven characters.
    if (!BeginntOhneFall(href, "data:") || komma == std::string_view::npos || kopf.size() <= 6 ||
        !base::GleichOhneAsciiFall(kopf.substr(kopf.size() - 7), ";base64")) {
      Fund("SVG_IMAGE_SKIPPED", "Ein <image> ohne eingebettete Daten (data:…;base64) wird nicht geladen.");
      return;
    }
    // Umbrochene Daten sind üblich: ASCII-Leerraum fällt vor dem Dekodieren weg.
    std::string daten;
    for (char c : Trimme(href.substr(komma + 1)))
      if (!csstext::IstLeer(c))
        daten += c;
    std::string bytes;
    // Unreadable data costs just this image: the error becomes a finding and the drawing goes on.
    try {
      bytes = base::DekodiereBase64(daten);
    } catch (const base::FormatFehler&) {
      Fund("SVG_IMAGE_SKIPPED", "Ein <image> hat unlesbare eingebettete Daten.");
      return;
    }
    const double x = Laenge(e, "x"), y = Laenge(e, "y"), w = Laenge(e, "width"), h = Laenge(e, "height");
    // A missing width or height reads as 0 here, so such an image is left out without a finding.
    if (!(w > 0) || !(h > 0))
      return;
    Ausgabe(std::int64_t(daten.size()));
    ImagePlacement platz = ImagePlacement::Frame(x, y, w, h);
    const auto par = e.Attribute("preserveAspectRatio");
    platz.Fit = par && *par == "none"                               ? ImageFit::Stretch
                : par && par->size() > 4 && par->ends_with("slice") ? ImageFit::Cover
                                                                    : ImageFit::Contain;
    platz.Anchor = ImageAnchor::Center;
    auto feld = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    flaeche_.Save();
    // Turns the image upright within its frame: for y = 30 and h = 20 the offset is 80, so 30 goes
    // to 50 and 50 to 30, and the frame stays in place.
    flaeche_.ConcatMatrix(1, 0, 0, -1, 0, 2 * y + h);
    flaeche_.DrawImage(Bytebereich::Ganz(std::move(feld)), platz);
    flaeche_.Restore();
  }

  IZeichenflaeche& flaeche_;
  const SvgLimits& grenzen_;
  SvgFindingCollector& funde_;
  // std::less<> lets a string_view be looked up without building a string.
  std::map<std::string, const SvgElement*, std::less<>> ids_;
  std::set<std::string, std::less<>> verwendet_;
  std::shared_ptr<const CssStylesheet> blatt_;
  // Ein Gedächtnis der Selektoren für die ganze Zeichnung; sein Budget ist eine der Grenzen.
  CssAbgleich abgleich_;
  // Must remain a container with stable addresses: schattierungen_ uses pointers to these entries
  // as keys.
  std::map<const SvgElement*, SvgGradient> verlaeufe_;
  std::map<const SvgElement*, std::optional<Farbe>> mitten_;
  std::map<const SvgGradient*, std::pair<std::shared_ptr<const Verlauf>, bool>> schattierungen_;
  double sichtBreite_, sichtHoehe_;
  std::int32_t gezeichnet_ = 0;
  std::int64_t ausgabe_ = 0;
};

SvgConversionReport SvgZeichnung::Zeichne(std::string_view bytes, IZeichenflaeche* flaeche, bool einpassen,
                                          const SvgLimits* limits, double x, double y, double breite,
                                          double hoehe) {
  if (!flaeche)
    throw base::ArgumentNullFehler("flaeche");
  // A local copy, since Lauf keeps a reference to the limits for its whole life.
  const SvgLimits grenzen = limits ? *limits : SvgLimits{};
  // Loading and measuring come before the rectangle is checked, so an unreadable file throws even
  // if the target rectangle is unusable. Such a rectangle alone gives an empty report.
  const auto wurzel = SvgXmlLoader::Load(bytes, grenzen);
  const auto vbText = wurzel->Attribute("viewBox");
  const auto viewBox = vbText ? SvgViewport::ParseViewBox(*vbText) : std::nullopt;
  const auto natur = SvgViewport::NaturalSize(*wurzel, viewBox);
  SvgFindingCollector funde;
  const double nw = natur.Breite, nh = natur.Hoehe;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(breite) || !std::isfinite(hoehe) ||
      !(breite > 0) || !(hoehe > 0) || !std::isfinite(nw) || !std::isfinite(nh) || !(nw > 0) || !(nh > 0))
    return funde.Build();
  if (einpassen) {
    // Fits the drawing in without distortion and centres it: 200 x 100 in a 100 x 100 target gives
    // s = 0.5, a height of 50 and a y shift of 25. Without einpassen both axes stretch on their
    // own to fill the target.
    const double s = std::min(breite / nw, hoehe / nh);
    x += (breite - nw * s) * 0.5;
    y += (hoehe - nh * s) * 0.5;
    breite = nw * s;
    hoehe = nh * s;
  }
  const auto par = wurzel->Attribute("preserveAspectRatio");
  const auto abbildung = SvgViewport::Create(viewBox, par ? *par : std::string_view(), nw, nh);
  const SvgMatrix& m = abbildung.Matrix;
  flaeche->Save();
  // The order matters: the clip is in the caller's coordinates, the next matrix scales natural
  // points into the target rectangle, and the last takes user units to natural points.
  flaeche->ClipRectangle(x, y, breite, hoehe);
  flaeche->ConcatMatrix(breite / nw, 0, 0, hoehe / nh, x, y);
  flaeche->ConcatMatrix(m.A, m.B, m.C, m.D, m.E, m.F);
  // The width and height passed are those of the visible area in user units; Lauf passes them on
  // when it builds gradient shadings.
  Lauf lauf(*flaeche, grenzen, funde, *wurzel, abbildung.MaxX - abbildung.MinX,
            abbildung.MaxY - abbildung.MinY);
  lauf.Zeichne(*wurzel);
  flaeche->Restore();
  return funde.Build();
}

SvgConversionReport SvgZeichnung::Zeichne(std::span<const std::byte> bytes, IZeichenflaeche* flaeche,
                                          bool einpassen, const SvgLimits* limits, double x, double y,
                                          double breite, double hoehe) {
  return Zeichne(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), flaeche,
                 einpassen, limits, x, y, breite, hoehe);
}

Anzeigeliste SvgAnzeige::Inhalt(const AnzeigeSvg* svg, const SvgLimits& limits) {
  if (!svg)
    throw base::ArgumentNullFehler("svg");
  AufzeichnendeZeichenflaeche aufzeichner;
  const auto bytes = svg->Bytes.Bytes();
  const auto bericht =
      SvgZeichnung::Zeichne(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                            &aufzeichner, svg->Einpassen, &limits, svg->X, svg->Y, svg->Breite, svg->Hoehe);
  Anzeigeliste liste = SzenenAbspieler::Spiele(aufzeichner.Szene().get());
  // The message is the key, so findings with the same text add up their counts.
  for (const auto& f : bericht.Findings)
    liste.Funde["SVG: " + f.Message] += f.Count;
  return liste;
}

}  // namespace velmor::documents
