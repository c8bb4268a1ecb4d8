/*
 * Lays children out in a grid whose track sizes come from style objects, child wishes and the room
 * on offer. MeasureOverride lets Platziere assign cells, with Zellbelegung finding free ones, then
 * measures the children and has Spurlaengen turn styles and wishes into lengths. ArrangeOverride
 * reuses those lengths or recomputes them from the stored spans, and OnRender draws the lines from
 * the arranged ones. Assigned places are kept until the child list, a coordinate, a span, a count
 * or the grow style changes; a style change only asks for a new measure.
 */
#include "ui/layout/TableLayoutPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/Fehler.h"
#include "graphics/DrawingContext.h"
#include "ui/core/Themeschluessel.h"
#include "ui/layout/AnchorPanel.h"

namespace velmor::ui {

const Typ& TableLayoutStyle::KlassenTyp() {
  static const Typ t("TableLayoutStyle", &VelmorObject::KlassenTyp());
  return t;
}
const Typ& ColumnStyle::KlassenTyp() {
  static const Typ t("ColumnStyle", &TableLayoutStyle::KlassenTyp());
  return t;
}
const Typ& RowStyle::KlassenTyp() {
  static const Typ t("RowStyle", &TableLayoutStyle::KlassenTyp());
  return t;
}
const Typ& TableLayoutPanel::KlassenTyp() {
  static const Typ t("TableLayoutPanel", &Panel::KlassenTyp(), &TableLayoutPanel::Einrichten);
  return t;
}

namespace {

std::string Zahl(std::int64_t w) {
  return wertart_detail::Zahl(w);
}

double PruefeGroesse(double wert) {
  if (!std::isfinite(wert) || wert < 0)
    throw base::ArgumentBereichFehler(TableLayoutStyle::kGroesseUngueltig, "wert",
                                      wertart_detail::Zahl(wert));
  return wert;
}

constexpr std::int64_t kOhneEnde = std::numeric_limits<std::int64_t>::max();

}  // namespace

// ---- Stile -----------------------------------------------------------------------------------------

TableLayoutStyle::TableLayoutStyle(ui::SizeType art, double groesse) : groesse_(PruefeGroesse(groesse)) {
  SetSizeType(art);
}

void TableLayoutStyle::SetSizeType(ui::SizeType wert) {
  if (static_cast<std::uint8_t>(wert) > 2)
    throw base::ArgumentBereichFehler("value", Wertart<ui::SizeType>::Text(wert));
  if (owner_)
    owner_->PruefeZugriff();
  if (art_ == wert)
    return;
  art_ = wert;
  Geaendert();
}

void TableLayoutStyle::SetzeGroesse(double wert) {
  PruefeGroesse(wert);
  if (owner_)
    owner_->PruefeZugriff();
  if (groesse_ == wert)
    return;
  groesse_ = wert;
  Geaendert();
}

void TableLayoutStyle::Geaendert() {
  if (owner_)
    owner_->Markiere(true);
}

// A style can outlive the list through another Ref, so its back pointer is cut here; otherwise a
// later setter would call into a destroyed panel.
TableLayoutStyleListe::~TableLayoutStyleListe() {
  for (const auto& s : liste_)
    s->owner_ = nullptr;
}

// Accepts only a style without an owner, since owner_ can name just one panel to notify; inserting
// the same style twice into one list throws as well. An index equal to Count() appends.
void TableLayoutStyleListe::FuegeEin(std::int32_t index, const Ref<TableLayoutStyle>& stil) {
  if (!stil)
    throw base::ArgumentNullFehler("item");
  panel_.PruefeZugriff();
  if (stil->owner_)
    throw base::UngueltigeOperationFehler(kSchonVergeben);
  if (index < 0 || index > Count())
    throw base::ArgumentBereichFehler("index", Zahl(index));
  stil->owner_ = &panel_;
  liste_.insert(liste_.begin() + index, stil);
  panel_.Markiere(true);
}

bool TableLayoutStyleListe::Entferne(const TableLayoutStyle* stil) {
  const auto it = std::find_if(liste_.begin(), liste_.end(), [&](const auto& s) { return s.get() == stil; });
  if (!stil || it == liste_.end())
    return false;
  RemoveAt(static_cast<std::int32_t>(it - liste_.begin()));
  return true;
}

void TableLayoutStyleListe::RemoveAt(std::int32_t index) {
  panel_.PruefeZugriff();
  if (index < 0 || index >= Count())
    throw base::ArgumentBereichFehler("index", Zahl(index));
  // The back pointer is cleared before erase, because erase may release the last reference to the
  // style.
  const auto it = liste_.begin() + index;
  (*it)->owner_ = nullptr;
  liste_.erase(it);
  panel_.Markiere(true);
}

void TableLayoutStyleListe::Clear() {
  panel_.PruefeZugriff();
  for (const auto& s : liste_)
    s->owner_ = nullptr;
  liste_.clear();
  panel_.Markiere(true);
}

const Ref<TableLayoutStyle>& TableLayoutStyleListe::An(std::int32_t index) const {
  if (index < 0 || index >= Count())
    throw base::ArgumentBereichFehler("index", Zahl(index));
  return liste_[static_cast<std::size_t>(index)];
}

// ---- Zellbelegung ----------------------------------------------------------------------------------------

void TableLayoutPanel::Zellbelegung::Trenne(std::int64_t linie) {
  auto it = std::prev(baender_.upper_bound(linie));
  if (it->first != linie)
    baender_.emplace_hint(std::next(it), linie, it->second);
}

// Marks lines l0 to l1 and positions s0 to s1 as occupied, both ends exclusive. Cutting at both
// edges first means the loop changes whole bands only, so lines outside the rectangle keep their
// sections.
void TableLayoutPanel::Zellbelegung::Markiere(std::int64_t l0, std::int64_t l1, std::int64_t s0,
                                              std::int64_t s1) {
  if (l0 >= l1 || s0 >= s1)
    return;
  Trenne(l0);
  Trenne(l1);
  for (auto it = baender_.find(l0); it != baender_.end() && it->first < l1; ++it) {
    Abschnitte& a = it->second;
    std::int64_t von = s0, bis = s1;
    // Sections that overlap or merely touch the new one are merged, which keeps them sorted and
    // disjoint, as Erster needs. With 0–2 and 4–6 stored, marking 2–4 absorbs both and stores 0–6.
    auto j = a.upper_bound(von);
    if (j != a.begin() && std::prev(j)->second >= von)
      --j;
    while (j != a.end() && j->first <= bis) {
      von = std::min(von, j->first);
      bis = std::max(bis, j->second);
      j = a.erase(j);
    }
    a.emplace_hint(j, von, bis);
  }
}

// Reports where a blocking section ends on the fast axis and where its band ends on the slow one,
// so that the caller can jump past it. Bands are checked in ascending order and the first hit
// wins; {-1, -1} means the window is free.
TableLayoutPanel::Zellbelegung::Treffer TableLayoutPanel::Zellbelegung::Erster(std::int64_t l0,
                                                                               std::int64_t l1,
                                                                               std::int64_t s0,
                                                                               std::int64_t s1) const {
  for (auto it = std::prev(baender_.upper_bound(l0)); it != baender_.end() && it->first < l1; ++it) {
    const Abschnitte& a = it->second;
    const auto ende = [&] {
      const auto n = std::next(it);
      return n == baender_.end() ? kOhneEnde : n->first;
    };
    auto j = a.upper_bound(s0);
    // A section that starts before s0 can still reach into the window. One that ends exactly at s0
    // doesn't block, as ends are exclusive.
    if (j != a.begin() && std::prev(j)->second > s0)
      return {std::prev(j)->second, ende()};
    if (j != a.end() && j->first < s1)
      return {j->second, ende()};
  }
  return {-1, -1};
}

// ---- Panel -------------------------------------------------------------------------------------------

void TableLayoutPanel::Einrichten() {
  // ArrangeOverride reads dock and anchor settings through AnchorPanel, so that type is set up
  // along with this one.
  AnchorPanel::KlassenTyp().StelleInitialisiert();
  // Attached properties sit on a child, so their change handler has to find the panel through the
  // parent; the others sit on the panel itself and can discard its placement directly.
  const auto zahl = [](const char* name, bool angehaengt, std::int32_t standard, std::int32_t von,
                       std::int32_t bis) {
    PropertyMetadata<std::int32_t> m{.DefaultValue = standard, .Validate = [von, bis](const std::int32_t& w) {
                                       return w >= von && w <= bis;
                                     }};
    if (angehaengt) {
      m.Changed = [](VelmorObject& o, const std::int32_t&, const std::int32_t&) { KoordinateGeaendert(o); };
      return VelmorProperty<>::RegisterAttached<TableLayoutPanel, std::int32_t>(name, std::move(m));
    }
    m.Changed = [](VelmorObject& o, const std::int32_t&, const std::int32_t&) { PlatzUngueltig(o); };
    return VelmorProperty<>::Register<TableLayoutPanel, std::int32_t>(name, std::move(m));
  };
  // -1 means that the child states no wish on this axis, and Platziere looks for a place.
  ColumnProperty = zahl("Column", true, -1, -1, 10000);
  RowProperty = zahl("Row", true, -1, -1, 10000);
  ColumnSpanProperty = zahl("ColumnSpan", true, 1, 1, 10000);
  RowSpanProperty = zahl("RowSpan", true, 1, 1, 10000);
  ColumnCountProperty = zahl("ColumnCount", false, 0, 0, 10000);
  RowCountProperty = zahl("RowCount", false, 0, 0, 10000);
  GrowStyleProperty = VelmorProperty<>::Register<TableLayoutPanel, TableLayoutPanelGrowStyle>(
      "GrowStyle",
      PropertyMetadata<TableLayoutPanelGrowStyle>{
          .DefaultValue = TableLayoutPanelGrowStyle::AddRows,
          .Changed = [](VelmorObject& o, const TableLayoutPanelGrowStyle&,
                        const TableLayoutPanelGrowStyle&) { PlatzUngueltig(o); },
          .Validate = [](const TableLayoutPanelGrowStyle& w) { return static_cast<std::uint8_t>(w) < 3; }});
  CellBorderStyleProperty = VelmorProperty<>::Register<TableLayoutPanel, TableLayoutPanelCellBorderStyle>(
      "CellBorderStyle",
      PropertyMetadata<TableLayoutPanelCellBorderStyle>{
          .Changed =
              [](VelmorObject& o, const TableLayoutPanelCellBorderStyle&,
                 const TableLayoutPanelCellBorderStyle&) {
                // Lines take up room, so the tracks need a new measure, but the cells don't depend
                // on them and the placement stays valid.
                auto& t = static_cast<TableLayoutPanel&>(o);
                t.Markiere(true);
                t.InvalidateVisual();
              },
          .Validate =
              [](const TableLayoutPanelCellBorderStyle& w) { return static_cast<std::uint8_t>(w) < 2; }});
  CellBorderBrushProperty = VelmorProperty<>::Register<TableLayoutPanel, PinselRef>(
      "CellBorderBrush",
      PropertyMetadata<PinselRef>{.Changed = [](VelmorObject& o, const PinselRef&, const PinselRef&) {
        static_cast<TableLayoutPanel&>(o).InvalidateVisual();
      }});
}

TableLayoutPanel::TableLayoutPanel() : columnStyles_(*this), rowStyles_(*this) {}

void TableLayoutPanel::PlatzUngueltig(VelmorObject& panel) {
  auto& t = static_cast<TableLayoutPanel&>(panel);
  t.platzUngueltig_ = true;
  t.Markiere(true);
}

// An attached coordinate can be set on any object. Without a visual parent of this type there is
// no placement to discard.
void TableLayoutPanel::KoordinateGeaendert(VelmorObject& kind) {
  if (!kind.TypVon().IstEin(Visual::KlassenTyp()))
    return;
  const Ref<Visual> eltern = static_cast<Visual&>(kind).VisualParent();
  if (eltern && eltern->TypVon().IstEin(KlassenTyp()))
    PlatzUngueltig(*eltern);
}

void TableLayoutPanel::KindEntfernt(Visual& kind) {
  // Danach könnte ein neues Kind an der Adresse des alten liegen; der Vergleich der Kinder allein
  // sähe das nicht.
  platzUngueltig_ = true;
  Panel::KindEntfernt(kind);
}

bool TableLayoutPanel::KinderWieZuletzt(const Standgriff& griff) const {
  if (platzUngueltig_ || static_cast<std::size_t>(griff.Anzahl()) != platzVisuals_.size())
    return false;
  for (std::int32_t i = 0; i < griff.Anzahl(); ++i)
    if (griff.Kind(i) != platzVisuals_[static_cast<std::size_t>(i)])
      return false;
  return true;
}

UIElement& TableLayoutPanel::Element(UIElement* e) {
  if (!e)
    throw base::ArgumentNullFehler("e");
  // Einrichten fills the property pointers, so the type must be set up before a caller uses an
  // attached property on the element.
  KlassenTyp().StelleInitialisiert();
  return *e;
}

// Answers from the last placement, so later changes show only after the next measure. A child that
// is null, unknown or without a place gives {-1, -1}.
TableLayoutPanelCellPosition TableLayoutPanel::Zelle(const UIElement* kind) const {
  for (std::size_t i = 0; i < platzKinder_.size(); ++i)
    if (kind && platzKinder_[i] == kind && plaetze_[i].Spalte >= 0)
      return {static_cast<std::int32_t>(plaetze_[i].Spalte), static_cast<std::int32_t>(plaetze_[i].Zeile)};
  return {-1, -1};
}

// Compares areas, not positions: in a fixed 2 × 2 grid with three single cells, a child spanning
// two columns makes 3 + 2 = 5 > 4 and is refused. A child that passes may still find no fitting
// gap later. The sum has 64 bits because one child alone can claim 10000 × 10000 cells.
void TableLayoutPanel::PruefeNeuesKind(const Ref<UIElement>& kind) {
  const std::int32_t c = ColumnCount(), r = RowCount();
  if (!kind || GrowStyle() != TableLayoutPanelGrowStyle::FixedSize || c <= 0 || r <= 0)
    return;
  const auto zellen = [](const UIElement& e) {
    return std::int64_t{e.GetValue(ColumnSpanProperty)} * e.GetValue(RowSpanProperty);
  };
  std::int64_t summe = zellen(*kind);
  JedesElement([&](UIElement& e) { summe += zellen(e); });
  if (summe > std::int64_t{c} * r)
    throw base::ArgumentFehler(
        "Das TableLayoutPanel ist voll (" + Zahl(c) + " × " + Zahl(r) + " Zellen, GrowStyle FixedSize).",
        "kind");
}

// Die Suche arbeitet in Linien der langsamen Achse und Stellen der schnellen: beim zeilenweisen Füllen
// sind das Zeilen und Spalten, sonst umgekehrt; eine Position p ist Linie p / L, Stelle p mod L.
void TableLayoutPanel::Platziere() {
  std::int64_t c = std::max(ColumnCount(), 0), r = std::max(RowCount(), 0);
  // With neither count set, the panel acts as a single column that grows downwards.
  if (c == 0 && r == 0)
    c = 1;
  const bool fest = GrowStyle() == TableLayoutPanelGrowStyle::FixedSize && c > 0 && r > 0;
  const bool zeilenweise = c > 0;
  const std::int64_t l = zeilenweise ? c : r;
  std::int64_t spalten = c, zeilen = r;
  Zellbelegung belegt;

  Standgriff griff(*this);
  if (KinderWieZuletzt(griff))
    return;
  platzUngueltig_ = false;
  const std::int32_t n = griff.Anzahl();
  plaetze_.assign(static_cast<std::size_t>(n), Platz{});
  platzKinder_.assign(static_cast<std::size_t>(n), nullptr);
  platzVisuals_.assign(static_cast<std::size_t>(n), nullptr);
  struct Wunsch {
    std::int64_t spalte, zeile, spaltenSpanne, zeilenSpanne;
  };
  std::vector<Wunsch> wuensche(static_cast<std::size_t>(n));
  // Records the place, blocks its cells for later searches and widens the grid to include it.
  // Overlap isn't checked here, so two children with the same explicit cell share it.
  const auto lege = [&](std::size_t i, std::int64_t spalte, std::int64_t zeile) {
    const Wunsch& w = wuensche[i];
    plaetze_[i] = Platz{spalte, zeile, w.spaltenSpanne, w.zeilenSpanne};
    if (zeilenweise)
      belegt.Markiere(zeile, zeile + w.zeilenSpanne, spalte, spalte + w.spaltenSpanne);
    else
      belegt.Markiere(spalte, spalte + w.spaltenSpanne, zeile, zeile + w.zeilenSpanne);
    spalten = std::max(spalten, spalte + w.spaltenSpanne);
    zeilen = std::max(zeilen, zeile + w.zeilenSpanne);
  };

  // Children with both coordinates go first, whatever their order in the list, so that the
  // automatic ones flow around them.
  for (std::int32_t i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    platzVisuals_[k] = griff.Kind(i);
    const UIElement* e = AlsElement(griff.Kind(i));
    if (!e)
      continue;
    platzKinder_[k] = e;
    wuensche[k] = Wunsch{e->GetValue(ColumnProperty), e->GetValue(RowProperty),
                         e->GetValue(ColumnSpanProperty), e->GetValue(RowSpanProperty)};
    if (wuensche[k].spalte >= 0 && wuensche[k].zeile >= 0)
      lege(k, wuensche[k].spalte, wuensche[k].zeile);
  }

  // Searches start from d. Only a child without any wish moves it, to just behind its own start,
  // so such children keep their order.
  std::int64_t d = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    const Wunsch& w = wuensche[i];
    if (!platzKinder_[i] || (w.spalte >= 0 && w.zeile >= 0))
      continue;
    const std::int64_t stelle = zeilenweise ? w.spalte : w.zeile;
    const std::int64_t linie = zeilenweise ? w.zeile : w.spalte;
    const std::int64_t schnell = zeilenweise ? w.spaltenSpanne : w.zeilenSpanne;
    const std::int64_t langsam = zeilenweise ? w.zeilenSpanne : w.spaltenSpanne;
    const auto nimm = [&](std::int64_t lin, std::int64_t st) {
      if (zeilenweise)
        lege(i, st, lin);
      else
        lege(i, lin, st);
    };

    // The wished position lies outside the line or the span would overrun it, as with position 2
    // and span 2 in a line of 3. A fixed grid leaves such a child without a place; otherwise the
    // search keeps the position and jumps past each blocking band.
    if (stelle >= 0 && (stelle >= l || (stelle > 0 && stelle + schnell > l))) {
      if (fest)
        continue;
      for (std::int64_t lin = d / l;;) {
        const Zellbelegung::Treffer t = belegt.Erster(lin, lin + langsam, stelle, stelle + schnell);
        if (t.SchnellEnde < 0) {
          nimm(lin, stelle);
          break;
        }
        lin = t.LangsamEnde;
      }
      continue;
    }

    bool frei = false;  // die eigenen Koordinaten gelten nicht mehr
    std::int64_t p = d;
    // Ein Sprung überspringt nur Positionen, die die Suche Schritt für Schritt auch verwürfe, und
    // führt höchstens an den Beginn der nächsten Linie (wo sie eine gewünschte Linie aufgäbe).
    const auto springe = [&](std::int64_t neu) { p = neu; };
    for (;;) {
      const std::int64_t lin = p / l, st = p % l;
      if (fest && lin >= r)
        break;
      if (!frei && linie >= 0 && lin > linie) {
        frei = true;
        p = d;
        continue;
      }
      if (!frei && linie >= 0 && lin < linie) {
        springe(linie * l);
        continue;
      }
      if (!frei && stelle >= 0 && st != stelle) {
        springe(st < stelle ? lin * l + stelle : (lin + 1) * l + stelle);
        continue;
      }
      // A span that would run over the line end moves to the next line. Position 0 is exempt,
      // since a span longer than the whole line would otherwise never find a start.
      if (st > 0 && st + schnell > l) {
        springe((lin + 1) * l);
        continue;
      }
      const Zellbelegung::Treffer t = belegt.Erster(lin, lin + langsam, st, st + schnell);
      if (t.SchnellEnde < 0) {
        nimm(lin, st);
        if (w.spalte < 0 && w.zeile < 0)
          d = p + 1;
        break;
      }
      // Goes on right behind the blocking section: in a line of 4 with 1–3 occupied, a search at 1
      // continues at 3. A section that reaches the line end leads to the next line.
      springe(t.SchnellEnde < l ? lin * l + t.SchnellEnde : (lin + 1) * l);
    }
  }
  // Clamping before the cast keeps a very large extent from wrapping to a negative count.
  constexpr std::int64_t kGrenze = std::numeric_limits<std::int32_t>::max();
  spalten_ = static_cast<std::int32_t>(std::min(spalten, kGrenze));
  zeilen_ = static_cast<std::int32_t>(std::min(zeilen, kGrenze));
}

// Works in a fixed order: absolute sizes, wishes of children in one track, wishes of spanning
// children, then percent shares. Each step reads lengths set by the earlier ones, so the order
// matters. Tracks without a style count as AutoSize.
std::vector<double> TableLayoutPanel::Spurlaengen(std::span<const Ref<TableLayoutStyle>> stile,
                                                  std::int64_t spuren, std::span<const Spanne> kinder,
                                                  double verfuegbar, double rand) {
  const auto n = static_cast<std::size_t>(std::max<std::int64_t>(spuren, 0));
  // Every track has a line before it and one more closes the grid: 3 tracks in a room of 100 with
  // rand 1 leave 100 - 4 = 96.
  const double a = verfuegbar - rand * (static_cast<double>(n) + 1);
  const bool unbegrenzt = !std::isfinite(a);
  std::vector<double> laenge(n, 0.0);
  std::vector<SizeType> art(n, SizeType::AutoSize);
  std::vector<double> gewicht(n, 0.0);
  for (std::size_t k = 0; k < n && k < stile.size(); ++k) {
    art[k] = stile[k]->SizeType();
    gewicht[k] = stile[k]->Groesse();
    if (art[k] == SizeType::Absolute)
      laenge[k] = gewicht[k];
  }
  // Cuts a span at the end of the grid; one reduced to a single track is then treated like a child
  // without a span.
  const auto begrenzt = [&](const Spanne& s) {
    return std::min<std::int64_t>(s.Laenge, static_cast<std::int64_t>(n) - s.Anfang);
  };
  for (const Spanne& s : kinder) {
    if (s.Anfang < 0 || static_cast<std::size_t>(s.Anfang) >= n || begrenzt(s) != 1)
      continue;
    const auto k = static_cast<std::size_t>(s.Anfang);
    if (art[k] == SizeType::AutoSize || (art[k] == SizeType::Percent && unbegrenzt))
      laenge[k] = std::max(laenge[k], s.Wunsch);
  }
  for (const Spanne& s : kinder) {
    if (s.Anfang < 0 || static_cast<std::size_t>(s.Anfang) >= n || begrenzt(s) <= 1)
      continue;
    const auto von = static_cast<std::size_t>(s.Anfang), bis = von + static_cast<std::size_t>(begrenzt(s));
    double summe = 0;
    std::size_t letzte = n;
    for (std::size_t k = von; k < bis; ++k) {
      summe = Begrenzt(summe + laenge[k]);
      if (art[k] == SizeType::AutoSize)
        letzte = k;
    }
    // The last AutoSize track in the span takes the whole shortfall: lengths 30 and 20 with a wish
    // of 80 become 30 and 50. Without an AutoSize track the wish has no effect.
    if (letzte < n && summe < s.Wunsch)
      laenge[letzte] = Begrenzt(laenge[letzte] + (s.Wunsch - summe));
  }
  double gewichte = 0, andere = 0;
  for (std::size_t k = 0; k < n; ++k)
    if (art[k] == SizeType::Percent)
      gewichte = Begrenzt(gewichte + gewicht[k]);
    else
      andere = Begrenzt(andere + laenge[k]);
  if (gewichte > 0) {
    if (unbegrenzt) {
      // One common factor keeps the ratio of the percent tracks while each still holds its
      // content. Weights 25 and 75 with contents 50 and 60 give f = max(2, 0.8) = 2, so the
      // lengths become 50 and 150.
      double f = 0;
      for (std::size_t k = 0; k < n; ++k)
        if (art[k] == SizeType::Percent && gewicht[k] > 0)
          f = std::max(f, laenge[k] / gewicht[k]);
      for (std::size_t k = 0; k < n; ++k)
        if (art[k] == SizeType::Percent)
          laenge[k] = Begrenzt(gewicht[k] * f);
    } else {
      // Weights needn't add up to 100: 1 and 3 share a rest of 80 as 20 and 60. When the other
      // tracks use up the room, percent tracks shrink to 0.
      const double rest = std::max(0.0, a - andere);
      for (std::size_t k = 0; k < n; ++k)
        if (art[k] == SizeType::Percent) {
          double x = gewicht[k] * rest / gewichte;
          // The product can overflow although the share itself is moderate; dividing first avoids
          // that.
          if (!std::isfinite(x))
            x = gewicht[k] / gewichte * rest;
          laenge[k] = Begrenzt(x);
        }
    }
  }
  return laenge;
}

UIElement* TableLayoutPanel::KindAn(const Standgriff& griff, std::int32_t i) const {
  const auto k = static_cast<std::size_t>(i);
  Visual* v = griff.Kind(i);
  // Die Elemente der Platzierung sind bekannt; nur andere Kinder brauchen die Typprüfung.
  return k < platzKinder_.size() && platzKinder_[k] == v && v ? static_cast<UIElement*>(v) : AlsElement(v);
}

namespace {

double Summe(std::span<const double> laengen, double rand) {
  double s = rand;
  for (double l : laengen)
    s = Begrenzt(s + l + rand);
  return s;
}

// Anfang jeder Spur und das Ende der letzten: rand + Summe (Länge + rand) der Spuren davor.
std::vector<double> Anfaenge(std::span<const double> laengen, double rand) {
  // Lengths 10 and 20 with rand 1 give 1, 12, 33. The extra last entry lets the end of a span be
  // looked up like a start.
  std::vector<double> a(laengen.size() + 1);
  a[0] = rand;
  for (std::size_t k = 0; k < laengen.size(); ++k)
    a[k + 1] = Begrenzt(a[k] + laengen[k] + rand);
  return a;
}

// Lage und Länge eines Kinds in seiner Zelle auf einer Achse.
std::pair<double, double> Richte(bool nah, bool fern, double anfang, double zelle, double wunsch) {
  if (nah && fern)
    return {anfang, zelle};
  // A wish larger than the cell is cut to it. In a cell of 100 that starts at 10, a wish of 40
  // lies at 10 when near, at 70 when far and at 40 when neither edge is held.
  const double l = std::min(wunsch, zelle);
  if (nah)
    return {anfang, l};
  if (fern)
    return {anfang + zelle - l, l};
  return {anfang + (zelle - l) / 2, l};
}

}  // namespace

graphics::Size TableLayoutPanel::MeasureOverride(double breite, double hoehe) {
  Platziere();
  spaltenSpannen_.clear();
  zeilenSpannen_.clear();
  if (KinderAnzahl() > 0) {
    Standgriff griff(*this);
    for (std::int32_t i = 0; i < griff.Anzahl(); ++i) {
      UIElement* e = KindAn(griff, i);
      if (!e)
        continue;
      // The tracks aren't known yet, so the child is asked for its wish without limits. Elements
      // without a place are measured too, but claim no track.
      e->Measure(INFINITY, INFINITY);
      const Platz& p = plaetze_[static_cast<std::size_t>(i)];
      if (p.Spalte < 0)
        continue;
      const graphics::Size d = e->Bedarf();
      spaltenSpannen_.push_back({p.Spalte, p.SpaltenSpanne, d.Width});
      zeilenSpannen_.push_back({p.Zeile, p.ZeilenSpanne, d.Height});
    }
  }
  const double b = CellBorderStyle() == TableLayoutPanelCellBorderStyle::Single ? 1 : 0;
  gemessenMit_ = {breite, hoehe};
  gemesseneBreiten_ = Spurlaengen(columnStyles_.Liste(), spalten_, spaltenSpannen_, breite, b);
  gemesseneHoehen_ = Spurlaengen(rowStyles_.Liste(), zeilen_, zeilenSpannen_, hoehe, b);
  return {Summe(gemesseneBreiten_, b), Summe(gemesseneHoehen_, b)};
}

graphics::Size TableLayoutPanel::ArrangeOverride(double breite, double hoehe) {
  // Zwischen Messen und Anordnen ändern sich weder Kinder noch Stile, ohne dass neu gemessen
  // würde: bei gleichem Platz sind die Spuren die gemessenen.
  const double b = CellBorderStyle() == TableLayoutPanelCellBorderStyle::Single ? 1 : 0;
  // Only an axis whose room differs is recomputed, from the spans stored while measuring; percent
  // tracks measured without limit get their real shares here.
  std::vector<double> breiten =
      breite == gemessenMit_.Width ? gemesseneBreiten_
                                   : Spurlaengen(columnStyles_.Liste(), spalten_, spaltenSpannen_, breite, b);
  std::vector<double> hoehen = hoehe == gemessenMit_.Height
                                   ? gemesseneHoehen_
                                   : Spurlaengen(rowStyles_.Liste(), zeilen_, zeilenSpannen_, hoehe, b);
  // Die Linien folgen den Spuren, auch wenn das Panel seine Grösse behält.
  if (b > 0 && (breiten != breiten_ || hoehen != hoehen_))
    InvalidateVisual();
  breiten_ = std::move(breiten);
  hoehen_ = std::move(hoehen);
  if (KinderAnzahl() == 0)
    return {breite, hoehe};
  const std::vector<double> x = Anfaenge(breiten_, b), y = Anfaenge(hoehen_, b);
  Standgriff griff(*this);
  for (std::int32_t i = 0; i < griff.Anzahl(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    UIElement* e = KindAn(griff, i);
    if (!e)
      continue;
    // An unplaced child gets an empty rectangle, so it doesn't keep the area of an earlier
    // arrangement.
    if (k >= plaetze_.size() || platzKinder_[k] != e || plaetze_[k].Spalte < 0) {
      e->Arrange(0, 0, 0, 0);
      continue;
    }
    const Platz& p = plaetze_[k];
    const auto ende = [](const std::vector<double>& a, std::int64_t von, std::int64_t spanne) {
      return a[static_cast<std::size_t>(std::min<std::int64_t>(von + spanne, std::ssize(a) - 1))];
    };
    const double zx = x[static_cast<std::size_t>(p.Spalte)], zy = y[static_cast<std::size_t>(p.Zeile)];
    // The span ends where the next track starts, less one line. With starts 1, 12, 33 and b = 1,
    // two tracks from the first give 33 - 1 - 1 = 31, which is 10 + 20 plus the line between them.
    const double zb = std::max(0.0, ende(x, p.Spalte, p.SpaltenSpanne) - zx - b);
    const double zh = std::max(0.0, ende(y, p.Zeile, p.ZeilenSpanne) - zy - b);
    bool hn = false, hf = false, vn = false, vf = false;
    // A dock setting is translated into held edges and takes precedence; anchors are read only in
    // the default case. Top holds left, right and top, so the child fills the width and keeps its
    // wished height.
    switch (AnchorPanel::DockVon(*e)) {
      case DockStyle::Fill:
        hn = hf = vn = vf = true;
        break;
      case DockStyle::Top:
        hn = hf = vn = true;
        break;
      case DockStyle::Bottom:
        hn = hf = vf = true;
        break;
      case DockStyle::Left:
        hn = vn = vf = true;
        break;
      case DockStyle::Right:
        hf = vn = vf = true;
        break;
      default: {
        const AnchorStyles a = AnchorPanel::AnkerVon(*e);
        hn = Hat(a, AnchorStyles::Left);
        hf = Hat(a, AnchorStyles::Right);
        vn = Hat(a, AnchorStyles::Top);
        vf = Hat(a, AnchorStyles::Bottom);
        break;
      }
    }
    const graphics::Size d = e->Bedarf();
    const auto [lx, lb] = Richte(hn, hf, zx, zb, d.Width);
    const auto [ly, lh] = Richte(vn, vf, zy, zh, d.Height);
    e->Arrange(Begrenzt(lx), Begrenzt(ly), lb, lh);
  }
  return {breite, hoehe};
}

// Der eigene Pinsel, sonst der Rand aus den Ressourcen (am Panel, seinen Vorfahren, im Thema),
// sonst ein deckendes Grau. Der Rand des Themas liegt unter „Klar.Rand“.
PinselRef TableLayoutPanel::RandPinsel() {
  if (PinselRef eigener = CellBorderBrush())
    return eigener;
  // An entry that is found but empty doesn't count, so the result is never null.
  if (PinselRef ausThema; TryFindResource(&Klar::Farben::Rand, ausThema) && ausThema)
    return ausThema;
  static const PinselRef grau =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 128, 128, 128));
  return grau;
}

void TableLayoutPanel::OnRender(graphics::DrawingContext& kontext) {
  Panel::OnRender(kontext);
  if (CellBorderStyle() != TableLayoutPanelCellBorderStyle::Single || (breiten_.empty() && hoehen_.empty()))
    return;
  const PinselRef pinsel = RandPinsel();
  const double hoch = Summe(hoehen_, 1), breit = Summe(breiten_, 1);
  double x = 0;
  // There is one line more than there are tracks: lengths 10 and 20 give lines at 0, 11 and 32,
  // each directly before a start computed by Anfaenge, and the last one closes the grid.
  for (std::size_t i = 0; i <= breiten_.size(); ++i) {
    kontext.DrawRectangle(pinsel, nullptr, graphics::Rect{x, 0, 1, hoch});
    if (i < breiten_.size())
      x = Begrenzt(x + breiten_[i] + 1);
  }
  double y = 0;
  for (std::size_t i = 0; i <= hoehen_.size(); ++i) {
    kontext.DrawRectangle(pinsel, nullptr, graphics::Rect{0, y, breit, 1});
    if (i < hoehen_.size())
      y = Begrenzt(y + hoehen_[i] + 1);
  }
}

}  // namespace velmor::ui
