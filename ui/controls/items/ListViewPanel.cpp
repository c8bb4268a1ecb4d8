/*
 * Realises only the containers near the visible part and computes the places of all the others.
 * Each measure fixes columns, row height and sections, clamps the offset and then fills aktiv_;
 * ArrangeOverride only shifts the stored places by the offset. Keys and scrolling into view work
 * on the sections of the last measure. aktiv_ stays sorted by index, which the search and the
 * reuse of containers depend on.
 */
#include "ui/controls/items/ListViewPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/controls/items/GridViewHeaderRowPresenter.h"
#include "ui/controls/items/ListView.h"
#include "ui/controls/items/ListViewGroupHeader.h"

namespace velmor::ui {

namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();
// Mehr Spalten kann keine Zeile zeigen: so viele Elemente durchläuft ein Gang höchstens.
constexpr double kMaxSpalten = 100000;

std::int32_t Zeilen(std::int32_t anzahl, std::int32_t spalten) noexcept {
  // Rounds up: 7 elements in 3 columns give (7 + 3 - 1) / 3 = 3 rows. The sum is formed in 64 bits
  // so it can't overflow; spalten has to be at least 1.
  return static_cast<std::int32_t>((std::int64_t{anzahl} + spalten - 1) / spalten);
}

}  // namespace

std::string Druckform(const ListViewPanel::Abschnitt& a) {
  return "Abschnitt { Gruppe = " + std::to_string(a.Gruppe) + ", Start = " + std::to_string(a.Start) +
         ", Anzahl = " + std::to_string(a.Anzahl) + ", Kopf = " + (a.Kopf ? "True" : "False") +
         ", Zu = " + (a.Zu ? "True" : "False") + ", Oben = " + std::to_string(a.Oben) +
         ", Zeilen = " + std::to_string(a.Zeilen) + " }";
}

std::string Druckform(const ListViewPanel::Eintrag& e) {
  return "Eintrag { Index = " + std::to_string(e.Index) +
         ", Container = " + (e.Container ? e.Container->ToString() : std::string()) +
         ", Lage = " + graphics::Druckform(e.Lage) + " }";
}

const Typ& ListViewPanel::KlassenTyp() {
  static const Typ typ("ListViewPanel", &VirtualizingPanel::KlassenTyp());
  return typ;
}

ListViewPanel::ListViewPanel() = default;

Ref<ListView> ListViewPanel::Liste() const {
  Ref<ItemsControl> besitzer = ItemsControl::GetItemsOwner(this);
  return besitzer && besitzer->TypVon().IstEin(ListView::KlassenTyp())
             ? std::static_pointer_cast<ListView>(besitzer)
             : nullptr;
}

std::int32_t ListViewPanel::Anzahl() const {
  const Ref<ListView> l = Liste();
  return l ? l->AnzeigeAnzahl() : 0;
}

bool ListViewPanel::IstRaster() const {
  const Ref<ListView> l = Liste();
  const ViewBaseRef v = l ? l->View() : nullptr;
  // No view at all counts as rows, like a GridView.
  return v && !v->TypVon().IstEin(GridView::KlassenTyp());
}

ListViewPanel::Zellen ListViewPanel::Anordnung() const {
  const Ref<ListView> l = Liste();
  const ViewBaseRef v = l ? l->View() : nullptr;
  if (v && v->TypVon().IstEin(IconView::KlassenTyp())) {
    const auto [b, h] = static_cast<const IconView&>(*v).Zelle();
    return {b, h, true};
  }
  if (v && v->TypVon().IstEin(TileView::KlassenTyp())) {
    const auto [b, h] = static_cast<const TileView&>(*v).Zelle();
    return {b, h, true};
  }
  // Without icon or tile cells the panel lays out full-width rows.
  return {};
}

void ListViewPanel::VergissZeilenhoehe() {
  // NaN stands for "not known". The tests for zeilenhoehe_ > 0 fail on it, so ZeilenHoehe measures
  // again.
  zeilenhoehe_ = std::numeric_limits<double>::quiet_NaN();
  InvalidateMeasure();
  InvalidateArrange();
}

// ---- Abschnitte ----------------------------------------------------------------------------------

void ListViewPanel::Plane(std::int32_t anzahl, double h) {
  abschnitte_.clear();
  double y = 0;
  const Ref<ListView> l = Liste();
  if (l && !l->Gruppen().empty()) {
    const auto& gruppen = l->Gruppen();
    abschnitte_.reserve(gruppen.size());
    for (std::size_t g = 0; g < gruppen.size(); ++g) {
      const ListViewGruppe& gruppe = gruppen[g];
      // A closed group gets no rows but keeps Start and Anzahl, so indices behind it do not shift.
      const bool zu = l->IstZu(gruppe.Schluessel);
      const std::int32_t zeilen = zu ? 0 : Zeilen(gruppe.Anzahl, spalten_);
      abschnitte_.push_back({static_cast<std::int32_t>(g), gruppe.Start, gruppe.Anzahl, true, zu, y, zeilen});
      // With rows of 20, an open group of 7 in 3 columns takes 60 plus its header; a closed one
      // takes only the header.
      y += zeilen * h + kKopfhoehe;
    }
  } else if (anzahl > 0) {
    const std::int32_t zeilen = Zeilen(anzahl, spalten_);
    abschnitte_.push_back({-1, 0, anzahl, false, false, 0, zeilen});
    y = zeilen * h;
  }
  ausdehnungH_ = y;
}

std::int32_t ListViewPanel::AbschnittVon(std::int32_t index) const {
  // Finds the first section that starts behind the index; the one before it is the candidate. With
  // starts 0, 2, 3, index 2 leads to the second section. The starts have to ascend, which
  // Gruppiere ensures as no group is empty.
  const auto it = std::upper_bound(abschnitte_.begin(), abschnitte_.end(), index,
                                   [](std::int32_t i, const Abschnitt& a) { return i < a.Start; });
  if (it == abschnitte_.begin())
    return -1;
  const Abschnitt& a = *std::prev(it);
  // Needed for an index behind the last section, for which there is still a candidate.
  return index < std::int64_t{a.Start} + a.Anzahl
             ? static_cast<std::int32_t>(std::prev(it) - abschnitte_.begin())
             : -1;
}

std::int32_t ListViewPanel::AbschnittBei(double y) const {
  const auto it = std::upper_bound(abschnitte_.begin(), abschnitte_.end(), y,
                                   [](double w, const Abschnitt& a) { return w < a.Oben; });
  // Anything above the first section gives 0, and so does an empty plan; callers have to check for
  // that one first.
  return it == abschnitte_.begin() ? 0 : static_cast<std::int32_t>(std::prev(it) - abschnitte_.begin());
}

ListViewPanel::Platz ListViewPanel::Lage(std::int32_t index) const {
  const std::int32_t s = AbschnittVon(index);
  // Elements of a closed group have no place.
  if (s < 0 || abschnitte_[static_cast<std::size_t>(s)].Zu)
    return {};
  const Abschnitt& a = abschnitte_[static_cast<std::size_t>(s)];
  const std::int32_t c = spalten_, i = index - a.Start;
  // Until a height is known, 1 keeps NaN out of the coordinates.
  const double h = zeilenhoehe_ > 0 ? zeilenhoehe_ : 1;
  // Counted inside the section: index 7 in a section starting at 3 has i = 4, so with 3 columns it
  // stands in row 1, column 1. The place is in content coordinates, without the scroll offset.
  const double y = a.Oben + (a.Kopf ? kKopfhoehe : 0) + (i / c) * h;
  const Zellen z = Anordnung();
  if (z.Raster)
    return {true, (i % c) * z.Breite, y, z.Breite, h};
  return {true, 0, y, ausdehnungB_, h};
}

bool ListViewPanel::Sichtbar(std::int32_t index) const {
  const std::int32_t s = AbschnittVon(index);
  return s >= 0 && !abschnitte_[static_cast<std::size_t>(s)].Zu;
}

std::int32_t ListViewPanel::Weiter(std::int32_t index, std::int32_t schritt) const {
  // A step of 0 only asks about the index itself; in the loop it would never leave a closed group.
  if (schritt == 0)
    return Sichtbar(index) ? index : -1;
  const std::int64_t n = Anzahl();
  // 64 bits, so a step past the largest index ends the loop instead of overflowing.
  std::int64_t i = index;
  while (i >= 0 && i < n) {
    const std::int32_t s = AbschnittVon(static_cast<std::int32_t>(i));
    if (s < 0) {
      i += schritt;
      continue;
    }
    const Abschnitt& a = abschnitte_[static_cast<std::size_t>(s)];
    if (!a.Zu)
      return static_cast<std::int32_t>(i);
    // Jumps over the closed group at once. With start 2 and 3 elements, a step of +1 goes on at 5,
    // a step of -1 at 1.
    i = (schritt > 0 ? std::int64_t{a.Start} + a.Anzahl - 1 : a.Start) + schritt;
  }
  return -1;
}

std::int32_t ListViewPanel::Nachbar(std::int32_t index, Key taste) const {
  switch (taste) {
    case Key::Left:
      // Left and right follow the order of the elements, so they also cross into the next row or
      // group.
      return Weiter(index - 1, -1);
    case Key::Right:
      return Weiter(index + 1, +1);
    case Key::Up:
    case Key::Down:
      break;
    default:
      return -1;
  }
  const std::int32_t r = taste == Key::Down ? +1 : -1;
  // From a closed group there is no place to compare with, so the nearest visible element in that
  // direction is taken.
  if (!Sichtbar(index))
    return Weiter(index, r);
  const Platz start = Lage(index);
  const double mitte = start.X + start.Breite / 2;
  std::int32_t j = Weiter(index + r, r);
  Platz p;
  while (j >= 0) {
    p = Lage(j);
    // Y is compared with a tolerance of half a unit, so rounding does not split a row. The loop
    // leaves the starting row and stops at the first element of another one.
    if (std::abs(p.Y - start.Y) >= 0.5)
      break;
    j = Weiter(j + r, r);
  }
  if (j < 0)
    return -1;
  const double zeile = p.Y;
  std::int32_t bester = j;
  double abstand = std::abs(p.X + p.Breite / 2 - mitte);
  // Goes through the rest of the row found and keeps the element whose centre is nearest. From the
  // middle of three columns 100 wide, centre 150, a row with a single element gives that one,
  // centre 50.
  for (std::int32_t k = Weiter(j + r, r); k >= 0; k = Weiter(k + r, r)) {
    const Platz q = Lage(k);
    if (std::abs(q.Y - zeile) >= 0.5)
      break;
    const double d = std::abs(q.X + q.Breite / 2 - mitte);
    // On a tie the one found first stays: the left one going down, the right one going up.
    if (d < abstand) {
      abstand = d;
      bester = k;
    }
  }
  return bester;
}

std::int32_t ListViewPanel::Seitenziel(std::int32_t index, bool runter) const {
  std::int64_t zeilen = 1;
  if (zeilenhoehe_ > 0)
    zeilen = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::min(std::trunc(sichtH_ / zeilenhoehe_), 2147483647.0)) - 1);
  std::int32_t jetzt = index;
  for (std::int64_t i = 0; i < zeilen; ++i) {
    const std::int32_t n = Nachbar(jetzt, runter ? Key::Down : Key::Up);
    // At the end of the list the last element reached is the target; if there was no step at all,
    // that is index itself.
    if (n < 0)
      break;
    jetzt = n;
  }
  return jetzt;
}

// ---- Messen --------------------------------------------------------------------------------------

void ListViewPanel::GibAlle() {
  // Moved out first, so aktiv_ is already empty while Gib runs.
  std::vector<Eintrag> alt = std::move(aktiv_);
  aktiv_.clear();
  for (auto& e : alt)
    Gib(e.Container);
}

void ListViewPanel::Klemme() {
  // The inner max keeps the upper bound from going below 0, which std::clamp does not allow;
  // content shorter than the view ends at offset 0.
  versatzY_ = std::clamp(versatzY_, 0.0, std::max(0.0, ausdehnungH_ - sichtH_));
  versatzX_ = std::clamp(versatzX_, 0.0, std::max(0.0, ausdehnungB_ - sichtB_));
}

double ListViewPanel::ZeilenHoehe(std::int32_t anzahl, double breite) {
  // A known height stays until VergissZeilenhoehe or a reset clears it.
  if (zeilenhoehe_ > 0)
    return zeilenhoehe_;
  if (anzahl <= 0)
    return 1;
  Ref<UIElement> c;
  bool eigens = false;
  // Element 0 stands for all rows. If it is already realised its container is used and stays
  // active; otherwise one is borrowed and given back, on an error too.
  if (!aktiv_.empty() && aktiv_.front().Index == 0) {
    c = aktiv_.front().Container;
  } else {
    c = VirtualizingPanel::Realisiere(0);
    eigens = true;
  }
  double h;
  try {
    c->Measure(breite, kUnendlich);
    h = c->Bedarf().Height;
  } catch (...) {
    if (eigens)
      Gib(c);
    throw;
  }
  if (eigens)
    Gib(c);
  // Later steps divide by this height, so zero and infinity become 1.
  return std::isfinite(h) && h > 0 ? h : 1;
}

graphics::Size ListViewPanel::MeasureOverride(double breite, double hoehe) {
  const Ref<ListView> l = Liste();
  // Without a ListView as owner, nothing may stay realised.
  if (!l) {
    GibAlle();
    LeereVorrat();
    abschnitte_.clear();
    gemeldet_ = {0, 0};
    return {0, 0};
  }
  const std::int32_t anzahl = l->AnzeigeAnzahl();
  const Zellen z = Anordnung();
  sichtB_ =
      std::isfinite(breite) ? breite : (z.Raster ? kZellenOhneGrenze * z.Breite : kZeilenbreiteOhneGrenze);
  // A view 250 wide with cells of 80 gives 3 columns. One narrower than a cell still gives 1,
  // since rows are counted by dividing by spalten_.
  spalten_ =
      z.Raster ? static_cast<std::int32_t>(std::clamp(std::floor(sichtB_ / z.Breite), 1.0, kMaxSpalten)) : 1;
  ausdehnungB_ = sichtB_;
  if (!z.Raster) {
    const ViewBaseRef v = l->View();
    // A table wider than the view extends the width, which makes horizontal scrolling possible.
    if (v && v->TypVon().IstEin(GridView::KlassenTyp()))
      ausdehnungB_ = std::max(sichtB_, static_cast<const GridView&>(*v).Gesamtbreite());
  }
  // The order matters: the row height is measured at the full width, and Plane needs both it and
  // spalten_.
  zeilenhoehe_ = z.Raster ? z.Hoehe : ZeilenHoehe(anzahl, ausdehnungB_);
  sichtH_ = std::isfinite(hoehe) ? hoehe : zeilenhoehe_ * kZeilenOhneGrenze;
  Plane(anzahl, zeilenhoehe_);
  if (ausstehend_ >= 0) {
    // Clears the wish while reading it, so it moves the view only once. The list may have become
    // shorter since, hence the limit to the last element.
    const std::int32_t ziel = std::exchange(ausstehend_, -1);
    const Platz p = Lage(std::min(anzahl - 1, ziel));
    if (p.Gefunden) {
      // Bottom edge first, top edge second: for a row taller than the view, the top wins.
      if (p.Y + p.Hoehe > versatzY_ + sichtH_)
        versatzY_ = p.Y + p.Hoehe - sichtH_;
      if (p.Y < versatzY_)
        versatzY_ = p.Y;
    }
  }
  // Has to follow Plane, since the extent may have shrunk below the old offset.
  Klemme();
  Realisiere(z.Raster, z.Breite, zeilenhoehe_);
  BeschneideVorrat(spalten_ * kVorratZeilen);
  gemeldet_ = {ausdehnungB_, ausdehnungH_};
  return {std::min(sichtB_, ausdehnungB_), std::min(sichtH_, ausdehnungH_)};
}

void ListViewPanel::ZeigeKopf(const Abschnitt& a) {
  const Ref<ListView> l = Liste();
  if (!l || a.Gruppe < 0 || static_cast<std::size_t>(a.Gruppe) >= l->Gruppen().size())
    return;
  // Headers are kept and reused in order; a new one is created only if this measure needs more
  // than any before.
  if (static_cast<std::size_t>(benutzteKoepfe_) >= koepfe_.size()) {
    auto kopf = Neu<ListViewGroupHeader>();
    koepfe_.push_back(kopf);
    FuegeHinzu(kopf);
  }
  const Ref<ListViewGroupHeader>& kopf = koepfe_[static_cast<std::size_t>(benutzteKoepfe_++)];
  kopf->Zeige(l->Gruppen()[static_cast<std::size_t>(a.Gruppe)], a.Zu);
  // The previous measure may have collapsed this header as unused.
  kopf->SetVisibility(Visibility::Visible);
  kopf->Measure(sichtB_, kKopfhoehe);
  // Stays parallel to koepfe_: entry i is the place of header i.
  kopfLagen_.push_back({0, a.Oben, sichtB_, kKopfhoehe});
}

void ListViewPanel::Realisiere(bool zellen, double zellbreite, double d) {
  naechste_.clear();
  kopfLagen_.clear();
  benutzteKoepfe_ = 0;
  std::size_t cursor = 0;
  // Was nicht übernommen wurde, geht zurück, und die Listen tauschen, auch nach einem Fehler.
  struct Abschluss {
    ListViewPanel& p;
    std::size_t& cursor;
    // Reads cursor by reference, so it sees how far the pass came, whichever way it is left.
    ~Abschluss() {
      for (std::size_t i = cursor; i < p.aktiv_.size(); ++i)
        p.Gib(p.aktiv_[i].Container);
      std::swap(p.aktiv_, p.naechste_);
      p.naechste_.clear();
      for (std::size_t i = static_cast<std::size_t>(p.benutzteKoepfe_); i < p.koepfe_.size(); ++i)
        p.koepfe_[i]->SetVisibility(Visibility::Collapsed);
    }
  } abschluss{*this, cursor};
  // Leaving here gives back all containers through Abschluss.
  if (abschnitte_.empty() || !(d > 0))
    return;
  // A few rows more than visible on both sides. The bounds are in content coordinates.
  const double oben = versatzY_ - kZusatzzeilen * d, unten = versatzY_ + sichtH_ + kZusatzzeilen * d;
  // Limits the containers of one pass, however large the view and small the rows.
  const auto voll = [&] { return naechste_.size() >= static_cast<std::size_t>(kMaxContainer); };
  for (std::size_t s = static_cast<std::size_t>(AbschnittBei(std::max(0.0, oben)));
       s < abschnitte_.size() && abschnitte_[s].Oben < unten && !voll(); ++s) {
    const Abschnitt a = abschnitte_[s];
    double y = a.Oben;
    if (a.Kopf) {
      // A header that lies wholly above the range is not shown, but its height still counts for
      // the rows below.
      if (a.Oben + kKopfhoehe > oben)
        ZeigeKopf(a);
      y += kKopfhoehe;
    }
    if (a.Zeilen <= 0)
      continue;
    // With rows of 20 from y = 0, a range from 130 to 250 gives rows 6 to 12. If the range ends
    // above y, letzte is negative and the loop does not run.
    const double erste = std::max(0.0, std::floor((oben - y) / d));
    const double letzte = std::min(std::floor((unten - y) / d), static_cast<double>(a.Zeilen - 1));
    for (double zeile = erste; zeile <= letzte && !voll(); ++zeile) {
      const double zy = y + zeile * d;
      for (std::int32_t k = 0; k < spalten_ && !voll(); ++k) {
        const std::int64_t n64 = a.Start + static_cast<std::int64_t>(zeile) * spalten_ + k;
        // The last row may be only partly filled.
        if (n64 >= std::int64_t{a.Start} + a.Anzahl)
          break;
        const auto n = static_cast<std::int32_t>(n64);
        // Both sides ascend, so one cursor is enough. If 4 to 8 were active and 6 to 10 are
        // needed, 4 and 5 go back, 6 to 8 are taken over, and 9 and 10 are realised.
        while (cursor < aktiv_.size() && aktiv_[cursor].Index < n)
          Gib(aktiv_[cursor++].Container);
        Ref<UIElement> c;
        if (cursor < aktiv_.size() && aktiv_[cursor].Index == n)
          c = aktiv_[cursor++].Container;
        else
          c = VirtualizingPanel::Realisiere(n);
        const graphics::Rect lage = zellen ? graphics::Rect{k * zellbreite, zy, zellbreite, d}
                                           : graphics::Rect{0, zy, ausdehnungB_, d};
        // Entered before measuring, so if Measure throws, Abschluss still carries this container
        // over into aktiv_.
        naechste_.push_back({n, c, lage});
        c->Measure(lage.Width, d);
      }
    }
  }
}

graphics::Size ListViewPanel::ArrangeOverride(double breite, double hoehe) {
  for (const auto& e : aktiv_)
    e.Container->Arrange(e.Lage.X - versatzX_, e.Lage.Y - versatzY_, e.Lage.Width, e.Lage.Height);
  // Group headers scroll only vertically and fill the width of the view, even if the table is
  // wider.
  for (std::size_t i = 0; i < static_cast<std::size_t>(benutzteKoepfe_) && i < kopfLagen_.size(); ++i)
    koepfe_[i]->Arrange(0, kopfLagen_[i].Y - versatzY_, breite, kopfLagen_[i].Height);
  // Collapsed headers and the containers in stock take up no row, but are children still and get
  // their turn here.
  for (std::size_t i = static_cast<std::size_t>(benutzteKoepfe_); i < koepfe_.size(); ++i)
    LegeLeerWennZusammengeklappt(*koepfe_[i]);
  for (const auto& c : Vorrat())
    LegeLeerWennZusammengeklappt(*c);
  gemeldet_ = {ausdehnungB_, ausdehnungH_};
  // The header row of the table follows the horizontal offset; it is told only when the value
  // differs.
  if (const Ref<ListView> l = Liste())
    if (const Ref<GridViewHeaderRowPresenter>& kopf = l->Kopfzeile(); kopf && kopf->Versatz() != versatzX_)
      kopf->SetzeVersatz(versatzX_);
  return {breite, hoehe};
}

// ---- Bildlauf und Änderungen ---------------------------------------------------------------------

void ListViewPanel::SetOffset(graphics::Point p) {
  PruefeZugriff();
  // NaN is the only value unequal to itself; it leaves this direction as it is.
  const double x = p.X != p.X ? versatzX_ : std::clamp(p.X, 0.0, std::max(0.0, ausdehnungB_ - sichtB_));
  const double y = p.Y != p.Y ? versatzY_ : std::clamp(p.Y, 0.0, std::max(0.0, ausdehnungH_ - sichtH_));
  if (x == versatzX_ && y == versatzY_)
    return;
  versatzX_ = x;
  versatzY_ = y;
  // Arranging alone is not enough, because the offset decides which containers are needed.
  InvalidateMeasure();
}

Ref<UIElement> ListViewPanel::ContainerFuerIndex(std::int32_t index) {
  // Binary search, possible because aktiv_ ascends by index. An element that is not realised gives
  // null.
  const auto it = std::lower_bound(aktiv_.begin(), aktiv_.end(), index,
                                   [](const Eintrag& e, std::int32_t i) { return e.Index < i; });
  return it != aktiv_.end() && it->Index == index ? it->Container : nullptr;
}

std::int32_t ListViewPanel::IndexVonContainer(const UIElement* container) {
  for (const auto& e : aktiv_)
    if (e.Container.get() == container)
      return e.Index;
  return -1;
}

void ListViewPanel::BringIndexIntoView(std::int32_t index) {
  PruefeZugriff();
  if (index < 0 || index >= Anzahl())
    return;
  // Before the first useful measure there are no places yet. The index is kept for
  // MeasureOverride; a later call replaces it.
  if (abschnitte_.empty() || !(sichtH_ > 0)) {
    ausstehend_ = index;
    InvalidateMeasure();
    return;
  }
  const Platz p = Lage(index);
  if (!p.Gefunden)
    return;
  double y = versatzY_;
  // With a view 100 high at offset 0, a row at 120 with height 20 gives y = 40. The min below
  // covers rows above the view and rows taller than it.
  if (p.Y + p.Hoehe > y + sichtH_)
    y = p.Y + p.Hoehe - sichtH_;
  SetOffset({versatzX_, std::min(y, p.Y)});
}

void ListViewPanel::OnItemsChanged(const NotifyCollectionChangedEventArgs& args) {
  // The indices in aktiv_ may no longer fit the elements, so none is taken over into the next
  // measure.
  GibAlle();
  // Only a reset makes the row height unknown; after other changes the measured one still holds.
  if (args.Action == NotifyCollectionChangedAction::Reset)
    zeilenhoehe_ = std::numeric_limits<double>::quiet_NaN();
  InvalidateMeasure();
}

void ListViewPanel::HostVerloren() {
  // Dropped without Gib, and the stock is forgotten too: nothing here is to be used again.
  aktiv_.clear();
  naechste_.clear();
  VergissVorrat();
  // Die Köpfe hat der Besitzer mit den übrigen Kindern entfernt.
  koepfe_.clear();
  kopfLagen_.clear();
  benutzteKoepfe_ = 0;
}

}  // namespace velmor::ui
