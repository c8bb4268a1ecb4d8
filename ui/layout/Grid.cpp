/*
 * Lays out children in rows and columns whose sizes are fixed, taken from content, or shares of
 * the remaining space. Measuring copies the definitions into one Achse per direction, sorts the
 * children into three phases by whether they touch star tracks, and grows the tracks from what the
 * children ask for. Arranging then reuses those tracks and the cached cells, distributes the final
 * length, writes sizes and offsets back into the definitions and places each child. The
 * definitions know their owning grid, so a changed value marks it. Arranging relies on a preceding
 * measure, because that is where the tracks are set up.
 */
#include "ui/layout/Grid.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"

namespace velmor::ui {

// The static is built on the first call, and the base type before it, because the base's
// KlassenTyp is evaluated as an argument.
const Typ& DefinitionBase::KlassenTyp() {
  static const Typ t("DefinitionBase", &VelmorObject::KlassenTyp());
  return t;
}
const Typ& ColumnDefinition::KlassenTyp() {
  static const Typ t("ColumnDefinition", &DefinitionBase::KlassenTyp());
  return t;
}
const Typ& RowDefinition::KlassenTyp() {
  static const Typ t("RowDefinition", &DefinitionBase::KlassenTyp());
  return t;
}
const Typ& Grid::KlassenTyp() {
  static const Typ t("Grid", &Panel::KlassenTyp(), &Grid::Einrichten);
  return t;
}

// ---- Definitionen ----------------------------------------------------------------------------------

template <class T>
void DefinitionBase::Setze(T& feld, const T& wert) {
  // The access check precedes the comparison, so setting an equal value is checked too. A
  // definition without an owner simply takes the value, and an equal value leaves the grid
  // unmarked.
  if (besitzer_)
    besitzer_->PruefeZugriff();
  if (Wertart<T>::Gleich(feld, wert))
    return;
  feld = wert;
  if (besitzer_)
    besitzer_->Markiere(true);
}

void DefinitionBase::SetzeMin(double wert) {
  // isfinite also rejects NaN, which the comparison with 0 would let through.
  if (!std::isfinite(wert) || wert < 0)
    throw base::ArgumentFehler("Das Minimum " + wertart_detail::Zahl(wert) + " muss endlich und ≥ 0 sein.",
                               "value");
  Setze(min_, wert);
}

// Infinity means no upper limit. A maximum below the minimum is accepted here, whatever the order
// of the setters; Bereite resolves it in favour of the minimum.
void DefinitionBase::SetzeMax(double wert) {
  if (std::isnan(wert) || wert < 0)
    throw base::ArgumentFehler(
        "Das Maximum " + wertart_detail::Zahl(wert) + " muss ≥ 0 sein (unendlich erlaubt).", "value");
  Setze(max_, wert);
}

void DefinitionBase::SetzeLaenge(const GridLength& wert) {
  Setze(laenge_, wert);
}

// Clears the owner so that the definition can join a grid again, and drops the layout results,
// which belonged to the old one.
void DefinitionBase::Loese() noexcept {
  besitzer_ = nullptr;
  actualSize_ = 0;
  offset_ = 0;
}

DefinitionListe::~DefinitionListe() {
  // Others may still hold a Ref to a definition after the grid is gone; with the old pointer its
  // next setter would call into a destroyed grid.
  for (const auto& d : liste_)
    d->besitzer_ = nullptr;
}

void DefinitionListe::FuegeHinzu(const Ref<DefinitionBase>& definition) {
  if (!definition)
    throw base::ArgumentNullFehler("definition");
  grid_.PruefeZugriff();
  // A definition has one owner at a time, as it carries a single pointer and a single set of
  // results. Adding it twice to the same grid fails here too.
  if (definition->besitzer_)
    throw base::UngueltigeOperationFehler(
        "Die Definition gehört schon zu einem Grid; zuerst dort entfernen.");
  definition->besitzer_ = &grid_;
  liste_.push_back(definition);
  grid_.Markiere(true);
}

const Ref<DefinitionBase>& DefinitionListe::An(std::int32_t index) const {
  // The test for negative numbers must precede the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= Count())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  return liste_[static_cast<std::size_t>(index)];
}

void DefinitionListe::Clear() {
  grid_.PruefeZugriff();
  // Detach while the list still holds its references; after clear() a definition may already be
  // destroyed.
  for (const auto& d : liste_)
    d->Loese();
  liste_.clear();
  grid_.Markiere(true);
}

// ---- Achse -------------------------------------------------------------------------------------------

namespace {
// The lower bound is tested first and therefore wins if the bounds cross.
constexpr double Klemme(double v, double lo, double hi) noexcept {
  return v < lo ? lo : v > hi ? hi : v;
}
}  // namespace

// Resets the tracks for a new measure. Without definitions the axis acts as a single 1* track from
// 0 to infinity, so Anzahl is at least 1 and cell 0 exists.
void Grid::Achse::Bereite(std::span<const Ref<DefinitionBase>> definitionen, bool unendlich) {
  Anzahl = std::max<std::int32_t>(static_cast<std::int32_t>(definitionen.size()), 1);
  // The vector grows but does not shrink, so entries past Anzahl may be left over from earlier;
  // loops over all tracks must stop at Anzahl.
  if (Spuren.size() < static_cast<std::size_t>(Anzahl))
    Spuren = std::vector<Spur>(static_cast<std::size_t>(Anzahl));
  Unendlich = unendlich;
  for (std::int32_t i = 0; i < Anzahl; ++i) {
    Spur& s = Spuren[static_cast<std::size_t>(i)];
    if (definitionen.empty()) {
      s.Einheit = GridUnitType::Star;
      s.Wert = 1;
      s.Min = 0;
      s.Max = INFINITY;
    } else {
      const DefinitionBase& d = *definitionen[static_cast<std::size_t>(i)];
      s.Einheit = d.Laenge().GridUnitType();
      s.Wert = d.Laenge().Value();
      s.Min = d.Min();
      // Minimum beats maximum: Min 50 with Max 30 gives a range of 50 to 50.
      s.Max = std::max(d.Max(), d.Min());
    }
    // A pixel track has its size from the start, for example 200 with Max 150 becomes 150. Auto
    // and star tracks begin at their minimum and grow later.
    s.Groesse = s.Einheit == GridUnitType::Pixel ? Klemme(s.Wert, s.Min, s.Max) : s.Min;
    s.Bedarf = 0;
    s.Untergrenze = s.Min;
  }
}

// With infinite length there is no rest to share out, so a star track is then sized by its content
// like an Auto track.
bool Grid::Achse::WieAuto(std::int32_t i) const noexcept {
  switch (Spuren[static_cast<std::size_t>(i)].Einheit) {
    case GridUnitType::Auto:
      return true;
    case GridUnitType::Pixel:
      return false;
    default:
      return Unendlich;
  }
}

bool Grid::Achse::HatStern(std::int32_t start, std::int32_t spanne) const noexcept {
  if (Unendlich)
    return false;
  for (std::int32_t i = start; i < start + spanne; ++i)
    if (Spuren[static_cast<std::size_t>(i)].Einheit == GridUnitType::Star)
      return true;
  return false;
}

double Grid::Achse::Summe(std::int32_t start, std::int32_t spanne) const noexcept {
  double summe = 0;
  for (std::int32_t i = start; i < start + spanne; ++i)
    summe = Gekappt(summe + Spuren[static_cast<std::size_t>(i)].Groesse);
  return summe;
}

// Infinite as soon as one track in the span depends on content, so the child can state its natural
// size; otherwise the sum of the sizes known so far.
double Grid::Achse::Platz(std::int32_t start, std::int32_t spanne) const noexcept {
  for (std::int32_t i = start; i < start + spanne; ++i)
    if (WieAuto(i))
      return INFINITY;
  return Summe(start, spanne);
}

// Grows tracks until the span holds x. A single star track records the need in Bedarf even when
// its size comes from distribution. Over several tracks the shortfall is split evenly among the
// content-sized ones below their maximum. Two Auto tracks at 0 with maxima 30 and infinity and x =
// 100: each is offered 50, the first stops at 30, the second takes the remaining 20 in the next
// round and ends at 70.
void Grid::Achse::Erweitere(std::int32_t start, std::int32_t spanne, double x) noexcept {
  if (spanne == 1) {
    Spur& s = Spuren[static_cast<std::size_t>(start)];
    if (s.Einheit == GridUnitType::Star)
      s.Bedarf = std::max(s.Bedarf, x);
    if (WieAuto(start))
      s.Groesse = Klemme(std::max(s.Groesse, x), s.Min, s.Max);
    return;
  }
  double rest = x - Summe(start, spanne);
  // A round that leaves a rest has brought at least one track to its maximum, so as many rounds as
  // tracks are enough.
  for (std::int32_t runde = 0; runde < spanne && rest > 0; ++runde) {
    std::int32_t n = 0;
    for (std::int32_t i = start; i < start + spanne; ++i)
      if (WieAuto(i) && Spuren[static_cast<std::size_t>(i)].Groesse < Spuren[static_cast<std::size_t>(i)].Max)
        ++n;
    if (n == 0)
      return;
    // Fixed before the loop, since rest shrinks while the shares are handed out.
    const double anteil = rest / n;
    for (std::int32_t i = start; i < start + spanne; ++i) {
      Spur& s = Spuren[static_cast<std::size_t>(i)];
      if (!WieAuto(i) || !(s.Groesse < s.Max))
        continue;
      const double neu = std::min(Gekappt(s.Groesse + anteil), s.Max);
      rest -= neu - s.Groesse;
      s.Groesse = neu;
    }
  }
}

// Shares the space left by the other tracks among the stars by weight, within their limits. Tracks
// that hit a limit are frozen and the rest is shared again. With 300 for three 1* tracks, the
// first with Min 200: the shares are 100 each, the first is raised to 200 and frozen, and the
// other two get 50 each in the next round.
void Grid::Achse::Verteile(double verfuegbar) noexcept {
  const auto spuren = std::span(Spuren).first(static_cast<std::size_t>(Anzahl));
  for (Spur& s : spuren)
    s.Fest = s.Einheit != GridUnitType::Star;
  for (std::int32_t r = 0; r <= Anzahl; ++r) {
    double rest = verfuegbar, gewicht = 0;
    for (const Spur& s : spuren) {
      if (s.Fest)
        rest -= s.Groesse;
      else
        gewicht = Gekappt(gewicht + s.Wert);
    }
    // If the fixed tracks need more than there is, the stars get a share of 0 and fall back to
    // their lower bound.
    rest = std::max(rest, 0.0);
    // Weights may add up to 0, as with 0* tracks alone; the test avoids dividing by it.
    const auto anteil = [&](const Spur& s) { return gewicht > 0 ? s.Wert / gewicht * rest : 0.0; };
    double ueber = 0, unter = 0;
    for (Spur& s : spuren) {
      if (s.Fest)
        continue;
      const double a = anteil(s);
      s.Groesse = Klemme(a, s.Untergrenze, s.Max);
      if (s.Groesse > a)
        ueber = Gekappt(ueber + (s.Groesse - a));
      else
        unter = Gekappt(unter + (a - s.Groesse));
    }
    const double d = ueber - unter;
    // Nothing was clamped, or gains and losses cancel out, so the sizes already fill the rest.
    // Without star tracks this ends the first round.
    if (d == 0)
      return;
    bool neuFest = false;
    for (Spur& s : spuren) {
      if (s.Fest)
        continue;
      const double a = anteil(s);
      // Freezes one side per round: tracks raised to their minimum if too much was given out,
      // tracks held at their maximum if too little. The other side may still change once the rest
      // is recomputed.
      if ((d > 0 && s.Groesse > a) || (d < 0 && s.Groesse < a)) {
        s.Fest = true;
        neuFest = true;
      }
    }
    if (!neuFest)
      return;
  }
}

// Returns the length the axis asks for. Star tracks on a finite axis count with the need of their
// children, not with their share: two stars of 150 each with needs 40 and 60 ask for 100.
double Grid::Achse::SchliesseMessenAb() noexcept {
  double summe = 0;
  for (Spur& s : std::span(Spuren).first(static_cast<std::size_t>(Anzahl))) {
    if (s.Einheit != GridUnitType::Star || Unendlich) {
      if (s.Einheit == GridUnitType::Star)
        s.Bedarf = s.Groesse;
      summe = Gekappt(summe + s.Groesse);
    } else {
      summe = Gekappt(summe + Klemme(s.Bedarf, s.Min, s.Max));
    }
  }
  return summe;
}

// Distributes again, as the final length may differ from the measured one. Stars measured without
// limit do not drop below their content: contents 80 and 20 in a length of 100 give 80 and 20, not
// 50 and 50.
void Grid::Achse::Ordne(double endlaenge) noexcept {
  const auto spuren = std::span(Spuren).first(static_cast<std::size_t>(Anzahl));
  for (Spur& s : spuren)
    s.Untergrenze = s.Einheit == GridUnitType::Star && Unendlich ? std::max(s.Min, s.Bedarf) : s.Min;
  Verteile(endlaenge);
  double versatz = 0;
  for (Spur& s : spuren) {
    s.Versatz = versatz;
    versatz = Gekappt(versatz + s.Groesse);
  }
}

void Grid::Achse::Schreibe(std::span<const Ref<DefinitionBase>> definitionen) const noexcept {
  // An empty list still has one implicit track but no definition to receive its result.
  const std::size_t n = std::min(definitionen.size(), static_cast<std::size_t>(Anzahl));
  for (std::size_t i = 0; i < n; ++i) {
    // Writes the fields directly instead of through Setze, so storing results does not mark the
    // grid again.
    definitionen[i]->actualSize_ = Spuren[i].Groesse;
    definitionen[i]->offset_ = Spuren[i].Versatz;
  }
}

// Narrow spans go first so that wide ones add just what is still lacking. On three empty Auto
// tracks, 100 over the first two gives 50 and 50; 120 over all three then spreads the missing 20.
void Grid::ErweitereNachSpanne(Achse& achse, std::vector<Anspruch>& ansprueche) {
  // Gleich dem Lauf über jede Spanne von 2 bis zur grössten, je über alle Kinder in Reihenfolge;
  // stabil sortiert kostet es nicht Spannen mal Kinder.
  std::stable_sort(ansprueche.begin(), ansprueche.end(),
                   [](const Anspruch& a, const Anspruch& b) { return a.Spanne < b.Spanne; });
  for (const Anspruch& a : ansprueche)
    achse.Erweitere(a.Start, a.Spanne, a.Groesse);
}

// ---- Grid --------------------------------------------------------------------------------------------

void Grid::Einrichten() {
  // Registers one attached cell property; mindestens is 0 for an index and 1 for a span, so a span
  // of 0 fails validation.
  const auto zelle = [](const char* name, std::int32_t standard, std::int32_t mindestens) {
    return VelmorProperty<>::RegisterAttached<Grid, std::int32_t>(
        name,
        PropertyMetadata<std::int32_t>{
            .DefaultValue = standard,
            .Changed = [](VelmorObject& o, const std::int32_t&, const std::int32_t&) { ZelleGeaendert(o); },
            .Validate = [mindestens](const std::int32_t& w) { return w >= mindestens; }});
  };
  RowProperty = zelle("Row", 0, 0);
  ColumnProperty = zelle("Column", 0, 0);
  RowSpanProperty = zelle("RowSpan", 1, 1);
  ColumnSpanProperty = zelle("ColumnSpan", 1, 1);
}

Grid::Grid() : spalten_(*this), zeilen_(*this) {}
Grid::~Grid() = default;

// The property can be set on objects outside a grid, where nothing has to happen. Inside one,
// marking alone would not do: measuring rereads the cell values of a known child only after
// zellenGueltig_ was cleared.
void Grid::ZelleGeaendert(VelmorObject& kind) {
  if (!kind.TypVon().IstEin(Visual::KlassenTyp()))
    return;
  const Ref<Visual> eltern = static_cast<Visual&>(kind).VisualParent();
  if (eltern && eltern->TypVon().IstEin(Grid::KlassenTyp())) {
    static_cast<Grid&>(*eltern).zellenGueltig_ = false;
    static_cast<Grid&>(*eltern).Markiere(true);
  }
}

void Grid::KindEntfernt(Visual& kind) {
  // A child can change its cell while it has no parent, unnoticed by ZelleGeaendert. If it came
  // back to the same place, the cache would still hold the old values.
  zellenGueltig_ = false;
  Panel::KindEntfernt(kind);
}

// Takes column, column span, row, row span in that order and moves them into the existing tracks.
// With 3 columns, column 5 with span 4 becomes column 2 with span 1. The span is compared with the
// tracks left rather than added to the start, so huge spans cannot overflow.
Grid::Zellort Grid::Begrenzt(const std::int32_t (&w)[4]) const noexcept {
  const std::int32_t spalten = spaltenAchse_.Anzahl, zeilen = zeilenAchse_.Anzahl;
  Zellort z;
  z.Spalte = std::min(w[0], spalten - 1);
  z.Spaltenspanne = std::min(w[1], spalten - z.Spalte);
  z.Zeile = std::min(w[2], zeilen - 1);
  z.Zeilenspanne = std::min(w[3], zeilen - z.Zeile);
  return z;
}

Grid::Zellort Grid::Zelle(const UIElement& kind) const {
  const std::int32_t werte[4] = {kind.GetValue(ColumnProperty), kind.GetValue(ColumnSpanProperty),
                                 kind.GetValue(RowProperty), kind.GetValue(RowSpanProperty)};
  return Begrenzt(werte);
}

graphics::Size Grid::MeasureOverride(double breite, double hoehe) {
  Achse& sp = spaltenAchse_;
  Achse& ze = zeilenAchse_;
  // Must come before the children are read, since Begrenzt needs the new track counts.
  sp.Bereite(spalten_.Liste(), breite == INFINITY);
  ze.Bereite(zeilen_.Liste(), hoehe == INFINITY);
  if (!zellenGueltig_)
    zellen_.clear();
  phaseA_.clear();
  phaseB_.clear();
  phaseC_.clear();
  std::optional<Standgriff> griff;
  std::size_t nummer = 0;
  if (KinderAnzahl() > 0) {
    griff.emplace(*this);
    for (std::int32_t i = 0; i < griff->Anzahl(); ++i) {
      UIElement* e = AlsElement(griff->Kind(i));
      if (!e)
        continue;
      if (nummer >= zellen_.size())
        zellen_.resize(nummer + 1);
      Kindzelle& k = zellen_[nummer];
      // Reads the four properties only for a child not cached at this position. The clamped cell
      // is computed anew each time, because the number of tracks may have changed.
      if (k.Element != e) {
        k.Element = e;
        k.Werte[0] = e->GetValue(ColumnProperty);
        k.Werte[1] = e->GetValue(ColumnSpanProperty);
        k.Werte[2] = e->GetValue(RowProperty);
        k.Werte[3] = e->GetValue(RowSpanProperty);
      }
      k.Ort = Begrenzt(k.Werte);
      const Zellort& z = k.Ort;
      ++nummer;
      // Phase C holds children over a star row, B those over a star column alone, A the rest. Each
      // phase needs sizes that the earlier ones settle; stars on an infinite axis do not count.
      if (ze.HatStern(z.Zeile, z.Zeilenspanne))
        phaseC_.push_back(static_cast<std::int32_t>(nummer - 1));
      else if (sp.HatStern(z.Spalte, z.Spaltenspanne))
        phaseB_.push_back(static_cast<std::int32_t>(nummer - 1));
      else
        phaseA_.push_back(static_cast<std::int32_t>(nummer - 1));
    }
  }
  zellen_.resize(nummer);
  zellenGueltig_ = true;
  const auto miss = [&](const Kindzelle& k) {
    k.Element->Measure(sp.Platz(k.Ort.Spalte, k.Ort.Spaltenspanne),
                       ze.Platz(k.Ort.Zeile, k.Ort.Zeilenspanne));
    return k.Element->Bedarf();
  };

  spaltenAnsprueche_.clear();
  zeilenAnsprueche_.clear();
  for (const std::int32_t n : phaseA_) {
    const Kindzelle& k = zellen_[static_cast<std::size_t>(n)];
    const graphics::Size w = miss(k);
    if (k.Ort.Spaltenspanne == 1)
      sp.Erweitere(k.Ort.Spalte, 1, w.Width);
    else
      spaltenAnsprueche_.push_back({k.Ort.Spalte, k.Ort.Spaltenspanne, w.Width});
    if (k.Ort.Zeilenspanne == 1)
      ze.Erweitere(k.Ort.Zeile, 1, w.Height);
    else
      zeilenAnsprueche_.push_back({k.Ort.Zeile, k.Ort.Zeilenspanne, w.Height});
  }
  ErweitereNachSpanne(sp, spaltenAnsprueche_);
  ErweitereNachSpanne(ze, zeilenAnsprueche_);

  // The Auto columns now know the needs of phase A, so the stars can take the rest and phase B is
  // measured with real widths, on which a child's height may depend.
  if (!sp.Unendlich)
    sp.Verteile(breite);

  // The row claims of phase A are already applied; this list now collects those of phase B.
  zeilenAnsprueche_.clear();
  for (const std::int32_t n : phaseB_) {
    const Kindzelle& k = zellen_[static_cast<std::size_t>(n)];
    const graphics::Size w = miss(k);
    if (k.Ort.Spaltenspanne == 1)
      sp.Erweitere(k.Ort.Spalte, 1, w.Width);
    if (k.Ort.Zeilenspanne == 1)
      ze.Erweitere(k.Ort.Zeile, 1, w.Height);
    else
      zeilenAnsprueche_.push_back({k.Ort.Zeile, k.Ort.Zeilenspanne, w.Height});
  }
  ErweitereNachSpanne(ze, zeilenAnsprueche_);

  // Star rows get their height once A and B have sized the Auto rows, just before phase C needs
  // it.
  if (!ze.Unendlich)
    ze.Verteile(hoehe);

  for (const std::int32_t n : phaseC_) {
    const Kindzelle& k = zellen_[static_cast<std::size_t>(n)];
    const graphics::Size w = miss(k);
    // A span over a star column makes no claim, as the star absorbs the space. An Auto column can
    // still grow here; the star columns follow in Ordne.
    if (k.Ort.Spaltenspanne == 1 || !sp.HatStern(k.Ort.Spalte, k.Ort.Spaltenspanne))
      sp.Erweitere(k.Ort.Spalte, k.Ort.Spaltenspanne, w.Width);
    if (k.Ort.Zeilenspanne == 1)
      ze.Erweitere(k.Ort.Zeile, 1, w.Height);
  }
  return {sp.SchliesseMessenAb(), ze.SchliesseMessenAb()};
}

graphics::Size Grid::ArrangeOverride(double breite, double hoehe) {
  // Order matters: Ordne sets the sizes and offsets that Schreibe and the placement below read.
  spaltenAchse_.Ordne(breite);
  zeilenAchse_.Ordne(hoehe);
  spaltenAchse_.Schreibe(spalten_.Liste());
  zeilenAchse_.Schreibe(zeilen_.Liste());
  if (KinderAnzahl() == 0)
    return {breite, hoehe};
  Standgriff griff(*this);
  std::size_t gemessen = 0;
  for (std::int32_t i = 0; i < griff.Anzahl(); ++i) {
    UIElement* e = AlsElement(griff.Kind(i));
    if (!e)
      continue;
    Zellort z;
    // Walks the measured cells in step with the children. The index advances on a match alone, so
    // a child without a measured entry reads its cell from its properties and the following ones
    // still find theirs.
    if (gemessen < zellen_.size() && zellen_[gemessen].Element == e)
      z = zellen_[gemessen++].Ort;
    else
      z = Zelle(*e);
    // A child gets the offset of its first track and the summed size of its span.
    e->Arrange(spaltenAchse_.Spuren[static_cast<std::size_t>(z.Spalte)].Versatz,
               zeilenAchse_.Spuren[static_cast<std::size_t>(z.Zeile)].Versatz,
               spaltenAchse_.Summe(z.Spalte, z.Spaltenspanne), zeilenAchse_.Summe(z.Zeile, z.Zeilenspanne));
  }
  return {breite, hoehe};
}

}  // namespace velmor::ui
