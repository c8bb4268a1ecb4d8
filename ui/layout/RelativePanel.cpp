/*
 * Turns the attached references and panel edges of the children into positions and a desired size.
 * A property change passes through Geaendert, which updates a bit mask per child and drops the
 * parent's collected codes. Measuring then runs Sammle, which fills the codes and the order when
 * the old ones cannot be reused, then Loese, which measures and places each child, and finally
 * Noetig, which derives the panel size from the desired sizes. Arranging solves again with the
 * final size and the stored desired sizes, then reports circles and surplus children. The steps
 * share parallel arrays indexed by the position among the collected children, so a later step is
 * valid only for the children gathered by the last Sammle.
 */
#include "ui/layout/RelativePanel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "base/Fehler.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {

// A null target leaves the reference in its default state, which Geaendert recognises as not set.
// The raw pointer is kept beside the weak one so that Ziel() needs no lock and no cast; it is
// handed out only while the weak one has not expired.
Elementbezug::Elementbezug(UIElement* ziel) {
  if (ziel) {
    verweis_ = ziel->weak_from_this();
    roh_ = ziel;
  }
}

// A target that is unset or already destroyed gives an empty text.
std::string Wertart<Elementbezug>::Text(const Elementbezug& w) {
  const UIElement* ziel = w.Ziel();
  return ziel ? ziel->ToString() : std::string();
}

// The header declares both templates extern, so this is the place where their code is
// instantiated; without these lines the linker would not find it.
template class VelmorProperty<Elementbezug>;
template class Wertspeicher<Elementbezug>;

// The type object is created on the first call and receives Einrichten as a callback. The property
// pointers stay null until that callback has run.
const Typ& RelativePanel::KlassenTyp() {
  static const Typ t("RelativePanel", &Panel::KlassenTyp(), &RelativePanel::Einrichten);
  return t;
}

namespace {
// Die Bits der Belegung: erst die zehn Bezüge, dann die sechs Panelkanten.
enum Bit : std::uint32_t {
  // Each bit links the registration in Einrichten to the query in WaehleAchse. Both must use the
  // same bit for a property, otherwise a set reference is never looked up.
  kLeftOf = 1u << 0,
  kRightOf = 1u << 1,
  kAbove = 1u << 2,
  kBelow = 1u << 3,
  kAlignLeftWith = 1u << 4,
  kAlignRightWith = 1u << 5,
  kAlignTopWith = 1u << 6,
  kAlignBottomWith = 1u << 7,
  kAlignHorizontalCenterWith = 1u << 8,
  kAlignVerticalCenterWith = 1u << 9,
  kAlignLeftWithPanel = 1u << 10,
  kAlignRightWithPanel = 1u << 11,
  kAlignTopWithPanel = 1u << 12,
  kAlignBottomWithPanel = 1u << 13,
  kAlignHorizontalCenterWithPanel = 1u << 14,
  kAlignVerticalCenterWithPanel = 1u << 15,
};
}  // namespace

// The callback captures the bit by value because it outlives this call.
const VelmorProperty<Elementbezug>* RelativePanel::Bezug(const char* name, std::uint32_t bit) {
  return VelmorProperty<>::RegisterAttached<RelativePanel, Elementbezug>(
      name, PropertyMetadata<Elementbezug>{
                .Changed = [bit](VelmorObject& o, const Elementbezug&, const Elementbezug& neu) {
                  // The comparison goes by ownership, so a reference whose target has died still
                  // differs from the default and its bit stays set. Such a bit does no harm:
                  // Ziel() then gives null and Suche answers -1.
                  Geaendert(o, bit, !(neu == Elementbezug()));
                }});
}

// Here the new value is itself the answer: true sets the bit, false clears it.
const VelmorProperty<bool>* RelativePanel::Kante(const char* name, std::uint32_t bit) {
  return VelmorProperty<>::RegisterAttached<RelativePanel, bool>(
      name, PropertyMetadata<bool>{
                .Changed = [bit](VelmorObject& o, const bool&, const bool& neu) { Geaendert(o, bit, neu); }});
}

// The mask is updated even for an element without a parent, so references set before the child
// joins a panel are known when it is collected. Only a parent that is itself a RelativePanel loses
// its collected codes; the request for a new measure follows afterwards.
void RelativePanel::Geaendert(VelmorObject& o, std::uint32_t bit, bool abweichend) {
  belegung_.Merke(o, bit, abweichend);
  if (o.TypVon().IstEin(Visual::KlassenTyp()))
    if (const Ref<Visual> eltern = static_cast<Visual&>(o).VisualParent();
        eltern && eltern->TypVon().IstEin(KlassenTyp()))
      static_cast<RelativePanel&>(*eltern).bezuegeGueltig_ = false;
  ElternNeuMessen<RelativePanel>(o);
}

// The collected pointers own nothing, so a new child may receive the address of a removed one and
// compare equal to it. Dropping the flag forces the next Sammle to read the properties again.
void RelativePanel::KindEntfernt(Visual& kind) {
  bezuegeGueltig_ = false;
  Panel::KindEntfernt(kind);
}

void RelativePanel::Einrichten() {
  // The mask store is registered before the properties because their change callbacks write into
  // it.
  belegung_ = Belegung::Registriere<RelativePanel>("Bezugsmaske");
  LeftOfProperty = Bezug("LeftOf", kLeftOf);
  RightOfProperty = Bezug("RightOf", kRightOf);
  AboveProperty = Bezug("Above", kAbove);
  BelowProperty = Bezug("Below", kBelow);
  AlignLeftWithProperty = Bezug("AlignLeftWith", kAlignLeftWith);
  AlignRightWithProperty = Bezug("AlignRightWith", kAlignRightWith);
  AlignTopWithProperty = Bezug("AlignTopWith", kAlignTopWith);
  AlignBottomWithProperty = Bezug("AlignBottomWith", kAlignBottomWith);
  AlignHorizontalCenterWithProperty = Bezug("AlignHorizontalCenterWith", kAlignHorizontalCenterWith);
  AlignVerticalCenterWithProperty = Bezug("AlignVerticalCenterWith", kAlignVerticalCenterWith);
  AlignLeftWithPanelProperty = Kante("AlignLeftWithPanel", kAlignLeftWithPanel);
  AlignRightWithPanelProperty = Kante("AlignRightWithPanel", kAlignRightWithPanel);
  AlignTopWithPanelProperty = Kante("AlignTopWithPanel", kAlignTopWithPanel);
  AlignBottomWithPanelProperty = Kante("AlignBottomWithPanel", kAlignBottomWithPanel);
  AlignHorizontalCenterWithPanelProperty =
      Kante("AlignHorizontalCenterWithPanel", kAlignHorizontalCenterWithPanel);
  AlignVerticalCenterWithPanelProperty = Kante("AlignVerticalCenterWithPanel", kAlignVerticalCenterWithPanel);
}

// The object expression is evaluated before the argument, so Pruefelement has set up the class by
// the time p is read. The result is a strong reference, or null when the target is unset or gone.
Ref<UIElement> RelativePanel::LiesBezug(UIElement* e, const VelmorProperty<Elementbezug>* const& p) {
  UIElement* ziel = Pruefelement(e, KlassenTyp()).GetValue(p).Ziel();
  return ziel ? std::static_pointer_cast<UIElement>(ziel->shared_from_this()) : nullptr;
}

// Passing null as the target stores the default reference, and Geaendert then clears the bit.
void RelativePanel::SetzeBezug(UIElement* e, const VelmorProperty<Elementbezug>* const& p, UIElement* ziel) {
  Pruefelement(e, KlassenTyp()).SetValue(p, Elementbezug(ziel), Vorrang::Lokal);
}

// ---- Felder je Kind ----------------------------------------------------------------------------

std::int32_t RelativePanel::NeueKapazitaet(std::int32_t alt, std::int32_t n) noexcept {
  // Arrays up to 1024 entries are never shrunk; larger ones only when less than a quarter is used.
  // With alt = 2000, n = 500 keeps the arrays, while n = 400 gives 800.
  if (alt >= n && (alt <= 1024 || static_cast<std::int64_t>(n) * 4 >= alt))
    return alt;
  // Growing from 16 for n = 17 gives 32. The product is formed in 64 bits and capped at
  // kMaxKinder, which still suffices because Sammle never asks for more.
  if (alt < n)
    return static_cast<std::int32_t>(std::min<std::int64_t>(
        std::max<std::int64_t>({n, 16, 2 * static_cast<std::int64_t>(alt)}), kMaxKinder));
  return std::max(2 * n, 16);
}

// Resizes all arrays per child together, so that one index is valid in each of them. If the
// capacity stays, nothing is touched and old contents remain; Sammle overwrites what it needs.
void RelativePanel::Platz(std::int32_t n) {
  const std::int32_t neu = NeueKapazitaet(kapazitaet_, n);
  if (neu == kapazitaet_)
    return;
  const bool schrumpfen = neu < kapazitaet_;
  kapazitaet_ = neu;
  const auto k = static_cast<std::size_t>(neu);
  const auto setze = [&](auto& feld, std::size_t groesse) {
    feld.resize(groesse);
    if (schrumpfen)
      feld.shrink_to_fit();
  };
  setze(knoten_, k);
  // Six codes per child, three for each axis.
  setze(bezuege_, 6 * k);
  setze(stapel_, k);
  setze(schritt_, k);
  setze(stapelplatz_, k);
  // Eight numbers per child: for each axis the factor and offset of the near edge, then those of
  // the far edge.
  setze(koeffizienten_, 8 * k);
  setze(kinder_, k);
  // A power of two lets the mask replace a division, and at least twice the capacity leaves free
  // slots, on which the probing loops in Trage and Suche rely to end.
  setze(indizes_, std::bit_ceil(2 * k));
  reihenfolge_.clear();
  if (schrumpfen)
    reihenfolge_.shrink_to_fit();
  // Ordne appends each child once, so it never has to reallocate.
  reihenfolge_.reserve(k);
}

namespace {
// Addresses of objects share low zero bits through alignment. The shifts bring higher bits down to
// where the table mask picks its slot.
std::size_t Streuung(const UIElement* e) noexcept {
  auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(e));
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}
}  // namespace

// Linear probing: a taken slot moves the entry to the next one, wrapping at the end of the table.
// The table must not be empty, and Sammle clears it beforehand.
void RelativePanel::Trage(const UIElement* element, std::int32_t index) {
  const std::size_t maske = indizes_.size() - 1;
  std::size_t i = Streuung(element) & maske;
  while (indizes_[i].Element)
    i = (i + 1) & maske;
  indizes_[i] = Eintrag{element, index};
}

std::int32_t RelativePanel::Suche(const UIElement* element) const noexcept {
  // The table is empty as long as no child was ever collected, and size() - 1 would then wrap
  // around.
  if (!element || indizes_.empty())
    return -1;
  const std::size_t maske = indizes_.size() - 1;
  for (std::size_t i = Streuung(element) & maske;; i = (i + 1) & maske) {
    if (indizes_[i].Element == element)
      return indizes_[i].Index;
    // A free slot proves absence, because entries are never removed singly; the table is only
    // cleared as a whole.
    if (!indizes_[i].Element)
      return -1;
  }
}

// ---- Sammeln und Ordnen ------------------------------------------------------------------------

std::int32_t RelativePanel::IndexVon(const VelmorProperty<Elementbezug>* p, const UIElement& kind) const {
  return Suche(kind.GetValue(p).Ziel());
}

// Writes three codes for one axis: near edge, far edge, centre. Of competing references the
// strongest wins: panel edge, then same edge of a sibling, then centre of a sibling, then opposite
// edge of a sibling, and last the centre of the panel.
void RelativePanel::WaehleAchse(const UIElement& kind, std::uint32_t maske, bool waag,
                                std::int32_t* codes) const {
  // Ein Bezug zählt nur, wenn er gesetzt ist und eines der gesammelten Kinder nennt.
  const auto bezug = [&](std::uint32_t bit, const VelmorProperty<Elementbezug>* p) {
    // Suche also answers -1 for a target that is not a collected child, which is the value of
    // kKein, so such a reference counts as absent.
    return (maske & bit) != 0 ? IndexVon(p, kind) : kKein;
  };
  const bool nahPanel = (maske & (waag ? kAlignLeftWithPanel : kAlignTopWithPanel)) != 0;
  const bool fernPanel = (maske & (waag ? kAlignRightWithPanel : kAlignBottomWithPanel)) != 0;
  const bool mittePanel =
      (maske & (waag ? kAlignHorizontalCenterWithPanel : kAlignVerticalCenterWithPanel)) != 0;
  const std::int32_t nahMit =
      waag ? bezug(kAlignLeftWith, AlignLeftWithProperty) : bezug(kAlignTopWith, AlignTopWithProperty);
  const std::int32_t fernMit = waag ? bezug(kAlignRightWith, AlignRightWithProperty)
                                    : bezug(kAlignBottomWith, AlignBottomWithProperty);
  const std::int32_t mitteMit = waag ? bezug(kAlignHorizontalCenterWith, AlignHorizontalCenterWithProperty)
                                     : bezug(kAlignVerticalCenterWith, AlignVerticalCenterWithProperty);
  const std::int32_t nach = waag ? bezug(kRightOf, RightOfProperty) : bezug(kBelow, BelowProperty);
  const std::int32_t vor = waag ? bezug(kLeftOf, LeftOfProperty) : bezug(kAbove, AboveProperty);

  const auto seite = [&](bool panel, std::int32_t gleich, std::int32_t gegenueber) {
    if (panel)
      return kPanel;
    // For sibling 3, AlignLeftWith gives code 6 and RightOf gives 7. Halving either one yields the
    // index again; the lowest bit tells the edge.
    if (gleich >= 0)
      return 2 * gleich;
    // Centring on a sibling displaces RightOf and LeftOf, or Below and Above, on this axis, even
    // if they are set.
    if (mitteMit >= 0)
      return kKein;
    return gegenueber >= 0 ? 2 * gegenueber + 1 : kKein;
  };
  codes[0] = seite(nahPanel, nahMit, nach);
  codes[1] = seite(fernPanel, fernMit, vor);
  // A centre is only kept when neither edge is fixed by the panel or by a same-edge alignment. The
  // panel centre additionally gives way to a reference to an opposite edge.
  if (nahPanel || fernPanel || nahMit >= 0 || fernMit >= 0)
    codes[2] = kKein;
  else if (mitteMit >= 0)
    codes[2] = 2 * mitteMit;
  else if (mittePanel && nach < 0 && vor < 0)
    codes[2] = kPanel;
  else
    codes[2] = kKein;
}

std::int32_t RelativePanel::ZaehleKinder(const Standgriff& griff, std::int32_t grenze, bool& gleich) const {
  // Ein Kind an der Stelle, an der es beim letzten Sammeln stand, ist ein Element: nur die übrigen
  // werden nach ihrer Art gefragt. So berührt ein unveränderter Durchgang kein Kind.
  std::int32_t zahl = 0;
  // Starts true and survives children appended behind the old ones. After [A, B], the list [A, B,
  // C] gives 3 and true, [A, C] gives false, and [A] turns false only after the loop.
  gleich = true;
  for (std::int32_t i = 0; i < griff.Anzahl() && zahl < grenze; ++i) {
    Visual* v = griff.Kind(i);
    // Only the addresses are compared; the stored pointer is not dereferenced.
    if (zahl < anzahl_ && v == kinder_[static_cast<std::size_t>(zahl)]) {
      ++zahl;
    } else if (AlsElement(v)) {
      gleich = gleich && zahl >= anzahl_;
      ++zahl;
    }
  }
  gleich = gleich && zahl >= anzahl_;
  return zahl;
}

void RelativePanel::Sammle(const Standgriff& griff) {
  bool gleich = false;
  // Counting one past the limit is enough to tell that there are too many.
  const std::int32_t zahl = ZaehleKinder(griff, kMaxKinder + 1, gleich);
  ueberzaehlig_ = zahl > kMaxKinder;
  const std::int32_t n = std::min(zahl, kMaxKinder);
  // Once the count is back within the limit, exceeding it again is reported anew.
  if (!ueberzaehlig_)
    ueberzaehligGemeldet_ = false;
  // The length must be compared as well, since gleich stays true when children were appended.
  const bool wieder = bezuegeGueltig_ && gleich && n == anzahl_;
  // Stays false during the rebuild, so that after an exception the next measure starts from
  // scratch. It is set again before children are measured, so a property changed during their
  // measuring invalidates it for the next pass.
  bezuegeGueltig_ = false;
  if (!wieder) {
    Platz(n);
    std::int32_t j = 0;
    for (std::int32_t i = 0; i < griff.Anzahl() && j < n; ++i)
      if (UIElement* e = AlsElement(griff.Kind(i)))
        kinder_[static_cast<std::size_t>(j++)] = e;
    anzahl_ = n;
    // Die Tafel wird nur hier gebraucht; was vom letzten Mal darin steht, wird nie gelesen.
    std::fill(indizes_.begin(), indizes_.end(), Eintrag{});
    for (std::int32_t i = 0; i < n; ++i)
      Trage(kinder_[static_cast<std::size_t>(i)], i);
    // All children are in the table before the first code is read, because a child may refer to
    // one that comes later in the list.
    for (std::int32_t i = 0; i < n; ++i) {
      const UIElement& e = *kinder_[static_cast<std::size_t>(i)];
      std::int32_t* codes = bezuege_.data() + static_cast<std::ptrdiff_t>(i) * 6;
      const std::uint32_t maske = belegung_.Lies(e);
      if (maske == 0) {
        std::fill(codes, codes + 6, kKein);
      } else {
        WaehleAchse(e, maske, true, codes);
        WaehleAchse(e, maske, false, codes + 3);
      }
      // Ordne expects every node as unvisited, so the state has to be reset here.
      knoten_[static_cast<std::size_t>(i)] = Knoten{};
    }
    Ordne();
  }
  bezuegeGueltig_ = true;
}

// Depth-first search over the sibling codes; a child is appended only after all its targets. If
// child 0 is RightOf child 1, its code 3 leads to child 1, which finishes first, and the order is
// 1, 0. A child is pushed only while unvisited, so the stack never needs more than anzahl_ places.
void RelativePanel::Ordne() {
  std::uint64_t sig = 0;
  reihenfolge_.clear();
  std::int32_t oben = 0;  // Zahl der Einträge auf dem Stapel
  const auto lege = [&](std::int32_t kind) {
    knoten_[static_cast<std::size_t>(kind)].Zustand = 1;
    stapel_[static_cast<std::size_t>(oben)] = kind;
    schritt_[static_cast<std::size_t>(oben)] = 0;
    stapelplatz_[static_cast<std::size_t>(kind)] = oben;
    ++oben;
  };
  for (std::int32_t start = 0; start < anzahl_; ++start) {
    if (knoten_[static_cast<std::size_t>(start)].Zustand != 0)
      continue;
    lege(start);
    while (oben > 0) {
      const auto ebene = static_cast<std::size_t>(oben - 1);
      const std::int32_t kind = stapel_[ebene];
      const std::int32_t schritt = schritt_[ebene];
      // All six codes are followed, so the child is finished. One order serves both axes.
      if (schritt > 5) {
        knoten_[static_cast<std::size_t>(kind)].Zustand = 2;
        reihenfolge_.push_back(kind);
        --oben;
        continue;
      }
      ++schritt_[ebene];
      const std::int32_t code =
          bezuege_[static_cast<std::size_t>(kind) * 6 + static_cast<std::size_t>(schritt)];
      // Negative codes mean no reference or the panel, and neither needs a predecessor.
      if (code < 0)
        continue;
      const std::int32_t ziel = code / 2;
      const std::uint8_t zustand = knoten_[static_cast<std::size_t>(ziel)].Zustand;
      // A finished target (state 2) needs nothing more, as it already stands in the order.
      if (zustand == 0) {
        lege(ziel);
      } else if (zustand == 1) {
        // Ein Kreis: alle vom Ziel bis oben verlieren ihre Bezüge zu Geschwistern.
        for (std::int32_t p = stapelplatz_[static_cast<std::size_t>(ziel)]; p < oben; ++p) {
          // Members of the circle start at the target's place on the stack. A child lying below it
          // merely leads into the circle and keeps its reference. A child that refers to itself is
          // a circle of one.
          const std::int32_t k = stapel_[static_cast<std::size_t>(p)];
          std::int32_t* codes = bezuege_.data() + static_cast<std::ptrdiff_t>(k) * 6;
          for (int c = 0; c < 6; ++c)
            if (codes[c] >= 0)
              codes[c] = kKein;
          const auto identitaet = static_cast<std::uint64_t>(
              reinterpret_cast<std::uintptr_t>(kinder_[static_cast<std::size_t>(k)]));
          // Mixes the identities in sequence, so that another circle will practically give another
          // signature and be reported again.
          sig = sig * 1000003u + identitaet + 1;
        }
      }
    }
  }
  // The lowest bit keeps the signature apart from 0, which stands for no circle. Without a circle
  // the reported one is forgotten, so the same circle formed again later is reported again.
  kreis_ = sig != 0 ? static_cast<std::int64_t>(sig | 1) : 0;
  if (kreis_ == 0)
    gemeldeterKreis_ = 0;
}

// ---- Lösen -------------------------------------------------------------------------------------

namespace {

constexpr double kGross = std::numeric_limits<double>::max();

// Keeps coordinates finite. Two infinities subtracted later would give NaN, which Gesetzt reads as
// a missing anchor.
double Endlich(double w) noexcept {
  return std::clamp(w, -kGross, kGross);
}

bool Gesetzt(double w) noexcept {
  return !std::isnan(w);
}

// Wie viel Platz ein Kind auf einer Achse nehmen darf.
double Rest(bool endlich, double verfuegbar, double nah, double fern, double mitte) noexcept {
  if (!endlich)
    return INFINITY;
  double r;
  // With 300 available, a near anchor at 100 leaves 200, a far anchor at 100 leaves 100, and a
  // centre at 100 leaves 200, because the child grows evenly to both sides and meets the closer
  // border first.
  if (Gesetzt(nah) && Gesetzt(fern))
    r = fern - nah;
  else if (Gesetzt(nah))
    r = verfuegbar - nah;
  else if (Gesetzt(fern))
    r = fern;
  else if (Gesetzt(mitte))
    r = 2 * std::min(mitte, verfuegbar - mitte);
  else
    return verfuegbar;
  // Anchors may cross, for instance near 200 and far 150; the child then gets 0 instead of a
  // negative size.
  return std::min(std::max(r, 0.0), kGross);
}

// Lage und Grösse auf einer Achse; s ist der kleinere aus Rest und Wunsch.
void Achse(bool frei, double& lage, double& groesse, double nah, double fern, double mitte,
           double s) noexcept {
  groesse = s;
  // Two anchors stretch the child to the space between them, whatever it wished for. With frei it
  // keeps its desired size, because on an unbounded axis the far edge of the panel is not yet
  // known.
  if (Gesetzt(nah) && Gesetzt(fern)) {
    lage = nah;
    if (!frei)
      groesse = std::min(std::max(fern - nah, 0.0), kGross);
  } else if (Gesetzt(nah)) {
    lage = nah;
  } else if (Gesetzt(fern)) {
    lage = fern - s;
  } else if (Gesetzt(mitte)) {
    lage = mitte - s / 2;
  } else {
    lage = 0;
  }
  lage = Endlich(lage);
}

}  // namespace

// Translates a code into a coordinate; art 0 to 2 is near, far and centre horizontally, 3 to 5 the
// same vertically. NaN means no anchor. The sibling must already be placed in this pass, which the
// order guarantees.
double RelativePanel::Anker(std::int32_t kind, std::int32_t art, double breite, double hoehe) const {
  const std::int32_t code = bezuege_[static_cast<std::size_t>(kind) * 6 + static_cast<std::size_t>(art)];
  if (code == kKein)
    return NAN;
  if (code == kPanel) {
    constexpr double anteil[] = {0, 1, 0.5};
    return anteil[art % 3] * (art < 3 ? breite : hoehe);
  }
  const double* r = knoten_[static_cast<std::size_t>(code / 2)].Platzierung;
  const bool gegenueber = (code & 1) != 0;
  const double anfang = art < 3 ? r[0] : r[1];
  const double laenge = art < 3 ? r[2] : r[3];
  switch (art % 3) {
    // For a sibling at 10 with length 50, AlignLeftWith gives 10 and RightOf 60; on the far side
    // AlignRightWith gives 60 and LeftOf 10; the centre is 35.
    case 0:
      return gegenueber ? Endlich(anfang + laenge) : anfang;
    case 1:
      return gegenueber ? anfang : Endlich(anfang + laenge);
    default:
      return Endlich(anfang + laenge / 2);
  }
}

void RelativePanel::Loese(bool messen, double breite, double hoehe) {
  const bool endlichB = std::isfinite(breite), endlichH = std::isfinite(hoehe);
  // An unbounded axis is calculated with 0, since 0 times infinity would be NaN and the near panel
  // edge would look unset. Positions found this way are provisional; arranging solves them again
  // with the final size.
  const double b = endlichB ? breite : 0, h = endlichH ? hoehe : 0;
  for (const std::int32_t kind : reihenfolge_) {
    double anker[6];
    for (std::int32_t art = 0; art < 6; ++art)
      anker[art] = Anker(kind, art, b, h);
    const double restB = Rest(endlichB, b, anker[0], anker[1], anker[2]);
    const double restH = Rest(endlichH, h, anker[3], anker[4], anker[5]);
    Knoten& k = knoten_[static_cast<std::size_t>(kind)];
    // Only measuring touches the children. Arranging works from the desired sizes kept in the
    // nodes.
    if (messen) {
      UIElement& e = *kinder_[static_cast<std::size_t>(kind)];
      e.Measure(restB, restH);
      k.Wunschgroesse[0] = e.Bedarf().Width;
      k.Wunschgroesse[1] = e.Bedarf().Height;
    }
    Achse(messen && !endlichB, k.Platzierung[0], k.Platzierung[2], anker[0], anker[1], anker[2],
          std::min(restB, k.Wunschgroesse[0]));
    Achse(messen && !endlichH, k.Platzierung[1], k.Platzierung[3], anker[3], anker[4], anker[5],
          std::min(restH, k.Wunschgroesse[1]));
  }
}

void RelativePanel::MessUeberzaehlige(const Standgriff& griff) {
  std::int32_t gesehen = 0;
  // Only elements raise the counter, so pure visuals among the children do not shift the limit.
  for (std::int32_t i = 0; i < griff.Anzahl(); ++i)
    if (UIElement* e = AlsElement(griff.Kind(i)); e && ++gesehen > kMaxKinder)
      e->Measure(INFINITY, INFINITY);
}

// Finds the smallest panel size S on one axis from the desired sizes alone, independent of the
// space offered. Each child's edges are derived from the coefficients of its siblings, so the
// order of Ordne matters here too. A child of 100 at the left and one of 50 RightOf it have far
// edges 100 and 150, hence S = 150.
double RelativePanel::Noetig(bool waag) {
  const std::size_t achse = waag ? 0 : 1;
  double s = 0;
  // Die Kante eines Codes als (k, m); nah wählt für ein Geschwister dessen nahe Kante bei gleicher
  // Kante, die ferne bei gegenüberliegender (für die ferne Seite umgekehrt).
  const auto rand = [&](std::int32_t code, int seite, double& k, double& m) {
    if (code == kPanel) {
      constexpr double panel[] = {0, 1, 0.5};
      k = panel[seite];
      m = 0;
      return;
    }
    const double* c = koeffizienten_.data() + static_cast<std::ptrdiff_t>(code / 2) * 8 +
                      static_cast<std::ptrdiff_t>(achse) * 4;
    if (seite == 2) {
      k = (c[0] + c[2]) / 2;
      m = (c[1] + c[3]) / 2;
      return;
    }
    const bool gegenueber = (code & 1) != 0;
    const bool nahe = (seite == 0) != gegenueber;
    k = nahe ? c[0] : c[2];
    m = nahe ? c[1] : c[3];
  };
  for (const std::int32_t kind : reihenfolge_) {
    double d = knoten_[static_cast<std::size_t>(kind)].Wunschgroesse[achse];
    // The negated comparison also catches NaN; such a size counts as 0.
    if (!(d > 0) || std::isinf(d))
      d = 0;
    const std::int32_t* codes = Bezuege(kind) + achse * 3;
    double kn = 0, mn = 0, kf = 0, mf = 0;
    const bool nah = codes[0] != kKein, fern = codes[1] != kKein;
    if (nah)
      rand(codes[0], 0, kn, mn);
    if (fern)
      rand(codes[1], 1, kf, mf);
    // With only one anchor the other edge lies one desired size away and moves along with the same
    // factor.
    if (nah && !fern) {
      kf = kn;
      mf = mn + d;
    } else if (fern && !nah) {
      kn = kf;
      mn = mf - d;
    } else if (!nah && !fern) {
      if (codes[2] != kKein) {
        double kc, mc;
        rand(codes[2], 2, kc, mc);
        kn = kf = kc;
        // Centred in the panel with d = 80, the edges are 0.5 S - 40 and 0.5 S + 40; both
        // conditions below then require S = 80.
        mn = mc - d / 2;
        mf = mc + d / 2;
      } else {
        mf = d;
      }
    }
    double* c = koeffizienten_.data() + static_cast<std::ptrdiff_t>(kind) * 8 +
                static_cast<std::ptrdiff_t>(achse) * 4;
    c[0] = kn;
    c[1] = mn;
    c[2] = kf;
    c[3] = mf;
    // The near edge must not lie before 0: kn × S + mn >= 0. With kn = 0 its position does not
    // depend on S, so no size could help.
    if (kn > 0)
      s = std::max(s, -mn / kn);
    // The far edge must not lie beyond S: kf × S + mf <= S. With kf = 1 it moves along with the
    // panel and sets no condition.
    if (kf < 1)
      s = std::max(s, mf / (1 - kf));
    // Between two anchors the desired size must fit. If the distance does not grow with S, there
    // is no condition, and the division by zero is avoided.
    if (nah && fern && kn < kf)
      s = std::max(s, (d + mn - mf) / (kf - kn));
  }
  return std::isfinite(s) ? s : kGross;
}

// ---- Messen und Anordnen -----------------------------------------------------------------------

namespace {
// Setzt das Besetztzeichen für die Dauer eines Durchgangs und räumt beim Verlassen auf, auch wenn
// ein Kind scheitert.
template <class F>
struct Aufraeumer {
  F f;
  ~Aufraeumer() { f(); }
};
template <class F>
Aufraeumer(F) -> Aufraeumer<F>;
}  // namespace

graphics::Size RelativePanel::MeasureOverride(double breite, double hoehe) {
  // A child may trigger the layout of this panel again while being measured; the inner call must
  // not overwrite the arrays the outer one is working on.
  if (beschaeftigt_)
    return {};
  beschaeftigt_ = true;
  Aufraeumer raeumen{[this] { beschaeftigt_ = false; }};
  // Created after the guard and therefore released before the flag is cleared.
  Standgriff griff(*this);
  Sammle(griff);
  Loese(true, breite, hoehe);
  if (ueberzaehlig_)
    MessUeberzaehlige(griff);
  // Needs the desired sizes that Loese has just stored.
  return {Noetig(true), Noetig(false)};
}

graphics::Size RelativePanel::ArrangeOverride(double breite, double hoehe) {
  if (beschaeftigt_)
    return {breite, hoehe};
  beschaeftigt_ = true;
  {
    Aufraeumer raeumen{[this] { beschaeftigt_ = false; }};
    if (KinderAnzahl() > 0) {
      Standgriff griff(*this);
      bool gleich = false;
      // The limit equals the most that Sammle collects, so surplus children do not disturb the
      // comparison. If the count differs from the last measure, the stored nodes are not used.
      const bool passt = ZaehleKinder(griff, kMaxKinder, gleich) == anzahl_;
      if (passt)
        Loese(false, breite, hoehe);
      std::int32_t j = 0;
      for (std::int32_t i = 0; i < griff.Anzahl(); ++i) {
        UIElement* e = AlsElement(griff.Kind(i));
        if (!e)
          continue;
        // j counts elements only and thus matches the index in the nodes. Surplus children, or all
        // of them when the count differs, are laid at the top left in their desired size.
        if (passt && j < anzahl_) {
          const double* r = knoten_[static_cast<std::size_t>(j)].Platzierung;
          e->Arrange(r[0], r[1], r[2], r[3]);
        } else {
          e->Arrange(0, 0, e->Bedarf().Width, e->Bedarf().Height);
        }
        ++j;
      }
    }
  }
  // Stands outside the block so that the flag is cleared and the child snapshot released before a
  // handler runs.
  MeldeBefunde();
  return {breite, hoehe};
}

void RelativePanel::MeldeBefunde() {
  // A persisting circle keeps its signature as long as the codes are reused, so repeated passes do
  // not report it again.
  const bool kreisMelden = kreis_ != 0 && kreis_ != gemeldeterKreis_;
  const bool grenzeMelden = ueberzaehlig_ && !ueberzaehligGemeldet_;
  // Erst den Stand merken: ein Handler, der wirft, soll dieselbe Meldung nicht erneut auslösen.
  gemeldeterKreis_ = kreis_;
  ueberzaehligGemeldet_ = ueberzaehlig_;
  if (kreisMelden)
    Anwendung::Melde(std::make_exception_ptr(base::UngueltigeOperationFehler(kKreisMeldung)));
  if (grenzeMelden)
    Anwendung::Melde(std::make_exception_ptr(
        base::UngueltigeOperationFehler("Das RelativePanel hat mehr als " + std::to_string(kMaxKinder) +
                                        " Kinder; die weiteren liegen ohne Bezüge links oben.")));
}

}  // namespace velmor::ui
