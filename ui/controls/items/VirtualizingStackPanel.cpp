/*
 * Lays out a long vertical list by keeping containers just for the rows near the scroll offset.
 * Measuring settles the row height and the viewport, picks an index range through the height map
 * zeilen_ and lets Stapele turn the containers in aktiv_ into that range; arranging then places
 * them relative to versatz_. Scrolling and item changes alter state and invalidate the measure, so
 * the next measure pass does the work. aktiv_ stays sorted by index throughout, and a NaN
 * wirksameHoehe_ means that no row height is known yet.
 */
#include "ui/controls/items/VirtualizingStackPanel.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/items/ItemsControl.h"

namespace velmor::ui {

namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();

// NaN is the one value that differs from itself, and here it stands for a height not yet known.
bool Unbekannt(double h) noexcept {
  return h != h;
}

}  // namespace

std::string Druckform(const VirtualizingStackPanel::Eintrag& e) {
  return "Eintrag { Index = " + std::to_string(e.Index) +
         ", Container = " + (e.Container ? e.Container->ToString() : std::string()) + " }";
}

const Typ& VirtualizingStackPanel::KlassenTyp() {
  static const Typ typ("VirtualizingStackPanel", &VirtualizingPanel::KlassenTyp(),
                       &VirtualizingStackPanel::Einrichten);
  return typ;
}

void VirtualizingStackPanel::Einrichten() {
  auto neuMessen = [](VelmorObject& o, const auto&, const auto&) {
    static_cast<UIElement&>(o).InvalidateMeasure();
  };
  // NaN, the default, leaves the height to measuring and makes Fest false; any other value must be
  // finite and above zero.
  ZeilenhoeheProperty = VelmorProperty<>::Register<VirtualizingStackPanel, double>(
      "Zeilenhoehe", PropertyMetadata<double>{
                         .DefaultValue = std::numeric_limits<double>::quiet_NaN(),
                         .Changed = neuMessen,
                         .Validate = [](const double& w) { return w != w || (std::isfinite(w) && w > 0); }});
  PufferProperty = VelmorProperty<>::Register<VirtualizingStackPanel, std::int32_t>(
      "Puffer", PropertyMetadata<std::int32_t>{
                    .DefaultValue = 2, .Changed = neuMessen, .Validate = [](const std::int32_t& w) {
                      return w >= 0 && w <= kMaxPuffer;
                    }});
}

VirtualizingStackPanel::VirtualizingStackPanel() = default;

std::int32_t VirtualizingStackPanel::Anzahl() {
  Ref<ItemsControl> besitzer = ItemsControl::GetItemsOwner(this);
  return besitzer ? besitzer->AnzeigeAnzahl() : 0;
}

void VirtualizingStackPanel::Karte() {
  // With no known height a row counts as 1 high, so the map still has a positive base.
  zeilen_.SetGrundhoehe(Unbekannt(wirksameHoehe_) ? 1 : wirksameHoehe_);
  zeilen_.SetAnzahl(Anzahl());
}

double VirtualizingStackPanel::Gesamthoehe() {
  if (Unbekannt(wirksameHoehe_))
    return 0;
  Karte();
  // The top of the row after the last one equals the sum of all row heights.
  return zeilen_.Oben(zeilen_.Anzahl());
}

void VirtualizingStackPanel::Klemme() {
  const double hoechstens = std::max(0.0, zeilen_.Oben(zeilen_.Anzahl()) - sicht_);
  versatz_ = std::clamp(versatz_, 0.0, hoechstens);
}

// Returns a half-open range of the visible rows plus Puffer on both sides, cut to the list. With
// erste 5, letzte 7, Puffer 2 and 100 items it gives 3 and 10, so rows 3 to 9. An empty list has
// letzte -1 and yields 0 and 0.
std::pair<std::int32_t, std::int32_t> VirtualizingStackPanel::Bereich(std::int32_t anzahl) const {
  std::int32_t erste = 0, letzte = -1;
  if (anzahl > 0) {
    erste = zeilen_.IndexBei(versatz_);
    letzte = zeilen_.IndexBei(versatz_ + sicht_);
  }
  const std::int64_t p = Puffer();
  const std::int64_t anfang = std::max<std::int64_t>(0, erste - p);
  const std::int64_t ende =
      std::min<std::int64_t>(anzahl, std::min<std::int64_t>(erste + kMaxSichtbar - 1, letzte) + p + 1);
  return {static_cast<std::int32_t>(anfang), static_cast<std::int32_t>(std::max(anfang, ende))};
}

// Walks the sorted aktiv_ and the wanted range in step, so that rows in both keep their container.
// With rows 3 to 9 active and a range from 5 up to but excluding 12, it gives back 3 and 4, keeps
// 5 to 9 and realises 10 and 11.
double VirtualizingStackPanel::Stapele(std::int32_t anfang, std::int32_t ende, bool messeHoehen,
                                       double breite, double hoehe) {
  naechste_.clear();
  std::size_t cursor = 0;
  double breitest = 0;
  // Was übrig bleibt, geht auch nach einem Fehler beim Messen zurück; die Listen tauschen immer.
  struct Abschluss {
    VirtualizingStackPanel& p;
    std::size_t& cursor;
    ~Abschluss() {
      for (std::size_t i = cursor; i < p.aktiv_.size(); ++i)
        p.Gib(p.aktiv_[i].Container);
      std::swap(p.aktiv_, p.naechste_);
      p.naechste_.clear();
    }
  } abschluss{*this, cursor};
  for (std::int32_t j = anfang; j < ende; ++j) {
    while (cursor < aktiv_.size() && aktiv_[cursor].Index < j)
      Gib(aktiv_[cursor++].Container);
    Ref<UIElement> container;
    if (cursor < aktiv_.size() && aktiv_[cursor].Index == j)
      container = aktiv_[cursor++].Container;
    else
      container = Realisiere(j);
    // Recorded before measuring: if Measure throws, the container is already in the list that
    // Abschluss makes aktiv_.
    naechste_.push_back({j, container});
    container->Measure(breite, hoehe);
    breitest = std::max(breitest, container->Bedarf().Width);
    if (messeHoehen)
      zeilen_.Setze(j, container->Bedarf().Height);
  }
  return breitest;
}

// Needs at least one item. A new container for row 0 goes to the front of aktiv_, which keeps the
// order and lets Stapele reuse it or give it back. A height of zero or infinity becomes 1.
double VirtualizingStackPanel::MissErsteZeile(double breite) {
  Ref<UIElement> container;
  if (!aktiv_.empty() && aktiv_.front().Index == 0) {
    container = aktiv_.front().Container;
  } else {
    container = Realisiere(0);
    aktiv_.insert(aktiv_.begin(), Eintrag{0, container});
  }
  container->Measure(breite, kUnendlich);
  const double h = container->Bedarf().Height;
  return std::isfinite(h) && h > 0 ? h : 1;
}

void VirtualizingStackPanel::Zeige(std::int32_t index) {
  if (index < 0)
    return;
  const double oben = zeilen_.Oben(index);
  const double unten = oben + zeilen_.Hoehe(index);
  // The bottom edge goes first so that the top wins for a row taller than the viewport: from
  // offset 0, with sicht_ 100 and a row from 300 to 450, the offset becomes 350, then 300.
  if (unten > versatz_ + sicht_)
    versatz_ = unten - sicht_;
  if (oben < versatz_)
    versatz_ = oben;
  Klemme();
}

// Rebinds containers to the items now at their index. A row whose item is its own container cannot
// be rebound, so it stays if the item is the same and is given back otherwise; Stapele fills the
// gap later. Kept entries move forward in place, which preserves their order.
void VirtualizingStackPanel::ErneuereAktive(std::int32_t anzahl) {
  Ref<ItemsControl> besitzer = ItemsControl::GetItemsOwner(this);
  std::size_t behalten = 0;
  for (std::size_t i = 0; i < aktiv_.size(); ++i) {
    Eintrag e = std::move(aktiv_[i]);
    bool bleibt = false;
    if (besitzer && e.Index < anzahl) {
      ObjektRef neu = besitzer->LiesElement(e.Index);
      if (neu.get() == e.Container.get()) {
        bleibt = true;
      } else if (!besitzer->IsItemItsOwnContainerOverride(neu) &&
                 !e.Container->GetValue(ItemsControl::EigenerContainerProperty)) {
        besitzer->Bereite(*e.Container, neu, e.Index);
        bleibt = true;
      }
    }
    if (bleibt)
      aktiv_[behalten++] = std::move(e);
    else
      Gib(e.Container);
  }
  aktiv_.resize(behalten);
}

graphics::Size VirtualizingStackPanel::MeasureOverride(double breite, double hoehe) {
  // Clears the flag on each way out, exceptions included, since BringIndexIntoView ignores calls
  // while it is set.
  struct Marke {
    bool& m;
    ~Marke() { m = false; }
  } marke{misstGerade_};
  misstGerade_ = true;

  Ref<ItemsControl> besitzer = ItemsControl::GetItemsOwner(this);
  if (!besitzer) {
    std::vector<Eintrag> alt = std::move(aktiv_);
    aktiv_.clear();
    for (auto& e : alt)
      Gib(e.Container);
    LeereVorrat();
    ausdehnung_ = {0, 0};
    return {0, 0};
  }
  const std::int32_t anzahl = besitzer->AnzeigeAnzahl();
  if (elementeGeaendert_) {
    elementeGeaendert_ = false;
    ErneuereAktive(anzahl);
  }
  const bool fest = Fest();
  if (fest)
    wirksameHoehe_ = Zeilenhoehe();
  else if (Unbekannt(wirksameHoehe_) && anzahl > 0)
    wirksameHoehe_ = MissErsteZeile(breite);
  // Without a finite height the viewport is taken as kMaxSichtbar rows, which keeps the range
  // bounded.
  sicht_ = std::isfinite(hoehe) ? hoehe : kMaxSichtbar * (Unbekannt(wirksameHoehe_) ? 1 : wirksameHoehe_);
  Karte();
  // An empty list turns the target into -1, which Zeige ignores.
  if (zielIndex_ >= 0 && !Unbekannt(wirksameHoehe_))
    Zeige(std::min(anzahl - 1, zielIndex_));
  if (fest)
    zielIndex_ = -1;

  double breitest = 0;
  for (std::int32_t durchgang = 0; durchgang < kMaxDurchgaenge; ++durchgang) {
    Klemme();
    // Row u is the anchor; its old top is noted before Stapele, which may change the heights above
    // it.
    const std::int32_t u = anzahl > 0 ? zeilen_.IndexBei(versatz_) : 0;
    const double alterVersatz = versatz_;
    const double altesObenU = zeilen_.Oben(u);
    const double altesMaximum = std::max(0.0, zeilen_.Oben(anzahl) - sicht_);
    const auto [anfang, ende] = Bereich(anzahl);
    breitest = Stapele(anfang, ende, !fest, breite, fest ? wirksameHoehe_ : kUnendlich);
    if (fest)
      break;
    const double maximum = std::max(0.0, zeilen_.Oben(anzahl) - sicht_);
    const bool amEnde = alterVersatz > 0 && alterVersatz >= altesMaximum - 0.5;
    // Keeps the distance between the offset and the top of u: at offset 130 with u at 120, a top
    // that moves to 150 gives 160. An offset within 0.5 of the old maximum follows the new maximum
    // instead.
    versatz_ = amEnde ? maximum : std::clamp(alterVersatz - altesObenU + zeilen_.Oben(u), 0.0, maximum);
    if (zielIndex_ >= 0)
      Zeige(std::min(anzahl - 1, zielIndex_));
    // A correction that leaves the range unchanged needs no further pass.
    if (Bereich(anzahl) == std::pair{anfang, ende})
      break;
  }
  zielIndex_ = -1;
  BeschneideVorrat(2 * Puffer() + 4);
  return {breitest, std::min(sicht_, Gesamthoehe())};
}

graphics::Size VirtualizingStackPanel::ArrangeOverride(double breite, double hoehe) {
  (void)hoehe;
  Karte();
  for (const auto& e : aktiv_)
    e.Container->Arrange(0, zeilen_.Oben(e.Index) - versatz_, breite, zeilen_.Hoehe(e.Index));
  for (const auto& c : Vorrat())
    LegeLeerWennZusammengeklappt(*c);
  ausdehnung_ = {breite, Gesamthoehe()};
  return {breite, hoehe};
}

void VirtualizingStackPanel::SetOffset(graphics::Point p) {
  PruefeZugriff();
  if (p.Y != p.Y)
    return;
  const double neu = std::clamp(p.Y, 0.0, std::max(0.0, Gesamthoehe() - sicht_));
  // A direct scroll drops a pending target, even when the offset stays the same.
  zielIndex_ = -1;
  if (neu != versatz_) {
    versatz_ = neu;
    InvalidateMeasure();
  }
}

Ref<UIElement> VirtualizingStackPanel::ContainerFuerIndex(std::int32_t index) {
  // The binary search depends on aktiv_ being sorted by index.
  auto it = std::lower_bound(aktiv_.begin(), aktiv_.end(), index,
                             [](const Eintrag& e, std::int32_t i) { return e.Index < i; });
  return it != aktiv_.end() && it->Index == index ? it->Container : nullptr;
}

std::int32_t VirtualizingStackPanel::IndexVonContainer(const UIElement* container) {
  for (const auto& e : aktiv_)
    if (e.Container.get() == container)
      return e.Index;
  return -1;
}

void VirtualizingStackPanel::BringIndexIntoView(std::int32_t index) {
  PruefeZugriff();
  if (misstGerade_ || index < 0 || index >= Anzahl())
    return;
  if (!Unbekannt(wirksameHoehe_) && sicht_ > 0) {
    Karte();
    const double oben = zeilen_.Oben(index);
    const double unten = oben + zeilen_.Hoehe(index);
    if (oben < versatz_)
      SetOffset({0, oben});
    else if (unten > versatz_ + sicht_)
      SetOffset({0, unten - sicht_});
    if (Fest())
      return;
  }
  // Set after SetOffset, which would clear it. Unmeasured rows have estimated positions, so the
  // next measure repeats the scroll with real heights.
  zielIndex_ = index;
  InvalidateMeasure();
}

void VirtualizingStackPanel::OnItemsChanged(const NotifyCollectionChangedEventArgs& args) {
  elementeGeaendert_ = true;
  // After a reset the old estimate may not suit the new rows, so the next measure takes it from
  // the first row again.
  if (args.Action == NotifyCollectionChangedAction::Reset && !Fest())
    wirksameHoehe_ = std::numeric_limits<double>::quiet_NaN();
  zeilen_.Leere();
  InvalidateMeasure();
}

void VirtualizingStackPanel::HostVerloren() {
  aktiv_.clear();
  naechste_.clear();
  VergissVorrat();
}

}  // namespace velmor::ui
