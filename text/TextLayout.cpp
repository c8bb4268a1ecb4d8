/*
 * Answers position queries on a finished layout and draws it. The queries turn a UTF-16 offset
 * into a code point through cp_, find its line and read the stored caret edges; IndexBei goes the
 * opposite way and returns through textindex_. Both need at least one line and the extra end entry
 * in cp_. Drawing walks lines and runs, and a run reuses its GlyphRun while its origin stays the
 * same.
 */
#include "text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Fehler.h"

namespace velmor::text {

namespace {

// NaN is unequal to itself, so a plain == would miss the cache and build a new GlyphRun on each
// draw at a NaN origin.
bool GleichOderBeideNaN(double a, double b) noexcept {
  return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

// The cache compares the origin and nothing else, so glyphs, positions, font and size must stay
// fixed once the run has been drawn.
std::shared_ptr<graphics::GlyphRun> GlyphenLauf::AlsGlyphRun(double x, double y) const {
  for (const auto& l : laeufe_)
    if (l && GleichOderBeideNaN(l->OriginX(), x) && GleichOderBeideNaN(l->OriginY(), y))
      return l;
  auto lauf =
      std::make_shared<graphics::GlyphRun>(Schrift, Glyphen, Positionen, Groesse, x, y,
                                           Texte && Texte->size() == Glyphen.size() ? Texte : nullptr);
  // Slots are overwritten in build order: a fifth distinct origin replaces the first one built,
  // and a cache hit does not renew its slot.
  laeufe_[static_cast<std::size_t>(zeiger_)] = lauf;
  zeiger_ = (zeiger_ + 1) % kGespeicherteLaeufe;
  return lauf;
}

int TextLayout::ZeileVonCp(int cp) const noexcept {
  const auto it = std::upper_bound(zeilen_.begin(), zeilen_.end(), cp,
                                   [](int c, const TextZeile& z) { return c < z.Start; });
  return it == zeilen_.begin() ? 0 : static_cast<int>(it - zeilen_.begin()) - 1;
}

int TextLayout::GraphemAnfang(int c) const noexcept {
  if (c <= 0)
    return c;
  // c == anzahl_ is the end of the text, a valid caret place without an entry in graphem_, and is
  // returned unchanged.
  while (c > 0 && c < anzahl_ && !graphem_[static_cast<std::size_t>(c)])
    --c;
  return c;
}

double TextLayout::CaretX(int zeile, int c) const noexcept {
  const TextZeile& z = zeilen_[static_cast<std::size_t>(zeile)];
  // The caret stands at the leading edge of c: left in left-to-right text, right otherwise. At the
  // line end it takes the trailing edge of the last code point instead.
  if (c < z.Start + z.Laenge) {
    const auto i = static_cast<std::size_t>(c);
    return rtl_[i] ? rechts_[i] : links_[i];
  }
  if (z.Laenge == 0)
    return z.X;
  const auto i = static_cast<std::size_t>(c - 1);
  return rtl_[i] ? links_[i] : rechts_[i];
}

graphics::Rect TextLayout::Caret(int textindex) const {
  const int i = std::clamp(textindex, 0, Textlaenge());
  const int c = GraphemAnfang(cp_[static_cast<std::size_t>(i)]);
  const int zeile = ZeileVonCp(c);
  const TextZeile& z = zeilen_[static_cast<std::size_t>(zeile)];
  return {CaretX(zeile, c), z.Y, 0, z.Hoehe};
}

int TextLayout::IndexBei(double x, double y) const {
  if (std::isnan(x))
    x = 0;
  // An infinite x would make each distance infinite, no candidate would beat the start value, and
  // the line start would win.
  x = std::clamp(x, -1e12, 1e12);
  if (std::isnan(y))
    y = 0;
  // Die Zeilen liegen von oben nach unten: die erste, deren Unterkante unter y liegt, sonst die letzte.
  const auto it = std::partition_point(zeilen_.begin(), zeilen_.end(),
                                       [&](const TextZeile& z) { return !(z.Y + z.Hoehe > y); });
  const int zeile = static_cast<int>(std::min(it - zeilen_.begin(), std::ptrdiff_t(zeilen_.size()) - 1));
  const TextZeile& z = zeilen_[static_cast<std::size_t>(zeile)];
  // Trailing hard breaks are left out, so a hit to the right of "ab" plus a newline lands before
  // the newline.
  int ende = z.Start + z.Laenge;
  while (ende > z.Start && hart_[static_cast<std::size_t>(ende - 1)])
    --ende;
  // Das Ende einer umgebrochenen Zeile ist der Anfang der nächsten und gehört zu ihr.
  if (ende == z.Start + z.Laenge && zeile + 1 < static_cast<int>(zeilen_.size()) && z.Laenge > 0)
    ende = GraphemAnfang(z.Start + z.Laenge - 1);
  int beste = z.Start;
  double abstand = std::numeric_limits<double>::infinity();
  // ende itself is a candidate. It can equal anzahl_, so the bound is tested before graphem_ is
  // read. On equal distance the earlier place stays.
  for (int p = z.Start; p <= ende; ++p) {
    if (p < anzahl_ && !graphem_[static_cast<std::size_t>(p)])
      continue;
    const double d = std::abs(CaretX(zeile, p) - x);
    if (d < abstand) {
      abstand = d;
      beste = p;
    }
  }
  return textindex_[static_cast<std::size_t>(beste)];
}

void TextLayout::Auswahl(int von, int bis, std::vector<graphics::Rect>* ziel) const {
  if (!ziel)
    throw base::ArgumentNullFehler("ziel");
  if (von > bis)
    std::swap(von, bis);
  von = std::clamp(von, 0, Textlaenge());
  bis = std::clamp(bis, 0, Textlaenge());
  // Two offsets within the same code point select nothing.
  const int a = cp_[static_cast<std::size_t>(von)], b = cp_[static_cast<std::size_t>(bis)];
  if (a >= b)
    return;
  constexpr double kEps = 1e-6;
  for (std::size_t k = static_cast<std::size_t>(ZeileVonCp(a)); k < zeilen_.size() && zeilen_[k].Start < b;
       ++k) {
    const TextZeile& z = zeilen_[k];
    const std::size_t ersterDerZeile = ziel->size();
    for (int c = std::max(a, z.Start); c < std::min(b, z.Start + z.Laenge); ++c) {
      const double l = links_[static_cast<std::size_t>(c)], r = rechts_[static_cast<std::size_t>(c)];
      // The negated comparison also skips edges that are NaN.
      if (!(r - l > kEps))
        continue;
      // Merging is limited to rectangles added for this line, so earlier contents of ziel stay
      // untouched.
      if (ziel->size() > ersterDerZeile) {
        graphics::Rect& letztes = ziel->back();
        // Touching on either side counts, as right-to-left text grows leftwards: 20 to 26 followed
        // by 10 to 20 becomes 10 to 26. A gap, as in mixed directions, starts a new rectangle.
        if (l <= letztes.Right() + kEps && r >= letztes.Left() - kEps) {
          const double neuL = std::min(letztes.Left(), l), neuR = std::max(letztes.Right(), r);
          letztes.X = neuL;
          letztes.Width = neuR - neuL;
          continue;
        }
      }
      ziel->push_back({l, z.Y, r - l, z.Hoehe});
    }
  }
}

bool TextZeichner::Zurueck(graphics::DrawingContext& dc, double x, double breite) {
  if (!dc.IstGespiegelt() || !std::isfinite(x) || !std::isfinite(breite))
    return false;
  // Swaps the two line ends: x 10 and width 40 give the offset 60, so 10 maps to 50 and 50 to 10.
  // On true the caller owes a Pop.
  dc.PushTransform(graphics::Matrix{-1, 0, 0, 1, 2 * x + breite, 0});
  return true;
}

namespace {

// Die Linien eines Laufs über seine ganze Breite, jede mit ihrer Mitte auf ihrer Lage.
void Verziere(graphics::DrawingContext& dc, const GlyphenLauf& l, std::uint8_t art, double x,
              double grundlinie, const std::shared_ptr<graphics::Brush>& pinsel) {
  if (!l.Schrift || !(l.Breite > 0))
    return;
  const Schrift& s = *l.Schrift;
  const Schrift::Linie unter = s.Unterstrich(), durch = s.Durchstrich();
  // The order must match the bits of Verzierung. The overline's centre lies half a thickness below
  // the ascent, so its upper edge meets the ascent.
  const Schrift::Linie linien[] = {unter, durch, {s.Aufstieg() - unter.Dicke / 2, unter.Dicke}};
  for (int i = 0; i < 3; ++i) {
    if (!(art & (1 << i)))
      continue;
    const double dicke = std::max(linien[i].Dicke * l.Groesse, 1.0);
    // Lage counts upwards from the baseline in units of the font size while y grows downwards,
    // hence the subtraction.
    const double mitte = grundlinie - linien[i].Lage * l.Groesse;
    dc.DrawRectangle(pinsel, nullptr, graphics::Rect{x, mitte - dicke / 2, l.Breite, dicke});
  }
}

template <class Pinsel, class Art>
void Zeichne(graphics::DrawingContext& dc, const TextLayout& layout, double x, double y, Pinsel&& pinsel,
             Art&& art) {
  for (const TextZeile& z : layout.Zeilen()) {
    const bool gepusht = TextZeichner::Zurueck(dc, x + z.X, z.Breite);
    for (const GlyphenLauf& l : z.Laeufe) {
      if (!l.Glyphen.empty())
        dc.DrawGlyphRun(pinsel(l), l.AlsGlyphRun(x + z.X + l.X, y + z.Grundlinie));
      // Lines are drawn after the glyphs and thus over them; a run without glyphs can still get
      // them.
      if (const std::uint8_t a = art(l))
        Verziere(dc, l, a, x + z.X + l.X, y + z.Grundlinie, pinsel(l));
    }
    if (gepusht)
      dc.Pop();
  }
}

}  // namespace

void TextZeichner::DrawTextLayout(graphics::DrawingContext* dc, const std::shared_ptr<graphics::Brush>& brush,
                                  const TextLayout* layout, double x, double y) {
  if (!dc)
    throw base::ArgumentNullFehler("dc");
  if (!brush)
    throw base::ArgumentNullFehler("brush");
  if (!layout)
    throw base::ArgumentNullFehler("layout");
  Zeichne(
      *dc, *layout, x, y,
      [&](const GlyphenLauf&) -> const std::shared_ptr<graphics::Brush>& { return brush; },
      [](const GlyphenLauf&) { return std::uint8_t{0}; });
}

void TextZeichner::DrawTextLayout(graphics::DrawingContext* dc,
                                  std::span<const std::shared_ptr<graphics::Brush>> brushes,
                                  const TextLayout* layout, double x, double y,
                                  std::span<const std::uint8_t> verzierungen) {
  if (!dc)
    throw base::ArgumentNullFehler("dc");
  if (!layout)
    throw base::ArgumentNullFehler("layout");
  if (brushes.empty())
    return;
  const int letzter = static_cast<int>(brushes.size()) - 1;
  const int letzteArt = static_cast<int>(verzierungen.size()) - 1;
  Zeichne(
      *dc, *layout, x, y,
      [&](const GlyphenLauf& l) -> const std::shared_ptr<graphics::Brush>& {
        // With three brushes, Kennung 7 takes the last and -1 the first.
        return brushes[static_cast<std::size_t>(std::clamp(l.Kennung, 0, letzter))];
      },
      [&](const GlyphenLauf& l) {
        // The empty list is tested first because std::clamp needs an upper bound not below the
        // lower one.
        return letzteArt < 0 ? std::uint8_t{0}
                             : verzierungen[static_cast<std::size_t>(std::clamp(l.Kennung, 0, letzteArt))];
      });
}

}  // namespace velmor::text
