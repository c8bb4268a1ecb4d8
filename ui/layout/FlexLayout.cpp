/*
 * Arranges children in one or more lines along a main axis and shares out free or lacking space by
 * their grow and shrink factors. MeasureOverride collects the children in teile_ and cuts them
 * into index ranges in zeilen_; ArrangeOverride works from these two, so measuring must come
 * first. Both passes call Verteile to set the main lengths of a line. The mask on each child tells
 * which attached values need reading at all.
 */
#include "ui/layout/FlexLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velmor::ui {

const Typ& FlexLayout::KlassenTyp() {
  static const Typ t("FlexLayout", &Panel::KlassenTyp(), &FlexLayout::Einrichten);
  return t;
}

namespace {

template <class E>
const VelmorProperty<E>* Aufzaehlung(const char* name, E hoechstens) {
  return VelmorProperty<>::Register<FlexLayout, E>(
      name, PropertyMetadata<E>{.DefaultValue = E{},
                                .Changed = [](VelmorObject& o, const E&,
                                              const E&) { static_cast<UIElement&>(o).Markiere(true); },
                                .Validate = [hoechstens](const E& w) { return w <= hoechstens; }});
}

// Die Bits der Belegung eines Kinds.
enum Bit : std::uint32_t { kGrow = 1, kShrink = 2, kOrder = 4, kAlignSelf = 8, kBasis = 16 };

// Führt die Belegung nach und misst das Elternpanel neu.
template <class T>
auto Nachfuehren(std::uint32_t bit, T standard) {
  // The standard given here must equal the registered default: a cleared bit makes the measure
  // pass skip the property, so a differing value would go unnoticed.
  return [bit, standard](VelmorObject& o, const T&, const T& neu) {
    FlexLayout::Belegungsmaske().Merke(o, bit, !(neu == standard));
    Panel::ElternNeuMessen<FlexLayout>(o);
  };
}

// Der Anteil w / summe von frei; w ist Teil von summe, der Anteil also höchstens frei. Erst in der
// einfachen Reihenfolge, damit endliche Fälle genau so rechnen; läuft frei × w über, ohne sie.
double AnteilVon(double frei, double w, double summe) noexcept {
  // With frei and w at 1e200 and summe at 2e200 the product overflows, while the second form still
  // yields 5e199.
  const double r = frei * w / summe;
  return std::isfinite(r) ? r : frei * (w / summe);
}

}  // namespace

const VelmorProperty<double>* FlexLayout::Anteil(const char* name, double standard, std::uint32_t bit) {
  return VelmorProperty<>::RegisterAttached<FlexLayout, double>(
      name, PropertyMetadata<double>{.DefaultValue = standard,
                                     .Changed = Nachfuehren(bit, standard),
                                     .Validate = [](const double& w) { return std::isfinite(w) && w >= 0; }});
}

void FlexLayout::Einrichten() {
  // Registered first, because the callbacks of the attached properties below write to this mask,
  // and a default-constructed Belegung holds only a null key.
  belegung_ = Belegung::Registriere<FlexLayout>("Belegung");
  DirectionProperty = Aufzaehlung("Direction", FlexDirection::ColumnReverse);
  WrapProperty = Aufzaehlung("Wrap", FlexWrap::Reverse);
  JustifyContentProperty = Aufzaehlung("JustifyContent", FlexJustify::SpaceEvenly);
  AlignItemsProperty = Aufzaehlung("AlignItems", FlexAlignItems::End);
  AlignContentProperty = Aufzaehlung("AlignContent", FlexAlignContent::SpaceEvenly);
  GrowProperty = Anteil("Grow", 0, kGrow);
  ShrinkProperty = Anteil("Shrink", 1, kShrink);
  OrderProperty = VelmorProperty<>::RegisterAttached<FlexLayout, std::int32_t>(
      "Order", PropertyMetadata<std::int32_t>{.Changed = Nachfuehren<std::int32_t>(kOrder, 0)});
  AlignSelfProperty = VelmorProperty<>::RegisterAttached<FlexLayout, FlexAlignSelf>(
      "AlignSelf", PropertyMetadata<FlexAlignSelf>{
                       .DefaultValue = FlexAlignSelf::Auto,
                       .Changed = Nachfuehren(kAlignSelf, FlexAlignSelf::Auto),
                       .Validate = [](const FlexAlignSelf& w) { return w <= FlexAlignSelf::End; }});
  BasisProperty = VelmorProperty<>::RegisterAttached<FlexLayout, FlexBasis>(
      "Basis", PropertyMetadata<FlexBasis>{.DefaultValue = FlexBasis::Auto(),
                                           .Changed = Nachfuehren(kBasis, FlexBasis::Auto()),
                                           .Validate = [](const FlexBasis& w) { return w.Gueltig(); }});
}

// teile_ holds shared references, so clearing it lets go of the removed child and keeps a later
// arrange from placing it. zeilen_ indexes into teile_ and has to go with it.
void FlexLayout::KindEntfernt(Visual& kind) {
  teile_.clear();
  zeilen_.clear();
  Panel::KindEntfernt(kind);
}

// Sets Haupt for the parts from anfang up to but excluding ende and returns their total. It
// restarts from Grundgroesse, so the second call during arranging does not build on the first.
double FlexLayout::Verteile(std::int32_t anfang, std::int32_t ende, double haupt) {
  double b = 0, g = 0, s = 0;
  for (std::int32_t i = anfang; i < ende; ++i) {
    Teil& t = teile_[static_cast<std::size_t>(i)];
    t.Haupt = t.Grundgroesse;
    b = Gekappt(b + t.Grundgroesse);
    g = Gekappt(g + t.Grow);
    s = Gekappt(s + Gekappt(t.Shrink * t.Grundgroesse));
  }
  // An infinite main size has no free space to share, so the base sizes stand.
  if (!std::isfinite(haupt))
    return b;
  const double frei = haupt - b;
  // Two children of 100 with Grow 1 and 3 in 400 share 200 and become 150 and 250. Dividing by the
  // sum means that a lone child with Grow 0.5 still takes everything.
  if (frei > 0 && g > 0) {
    for (std::int32_t i = anfang; i < ende; ++i) {
      Teil& t = teile_[static_cast<std::size_t>(i)];
      t.Haupt = Gekappt(t.Haupt + AnteilVon(frei, t.Grow, g));
    }
  } else if (frei < 0 && s > 0) {
    // Shrinking is weighted by base size: 200 and 100 with Shrink 1 in 240 lose 40 and 20. What
    // the clamp at 0 cuts off is not passed on to other children, so the line can remain longer
    // than haupt; hence the fresh sum below.
    for (std::int32_t i = anfang; i < ende; ++i) {
      Teil& t = teile_[static_cast<std::size_t>(i)];
      t.Haupt = std::max(0.0, t.Haupt + AnteilVon(frei, Gekappt(t.Shrink * t.Grundgroesse), s));
    }
  } else {
    return b;
  }
  double summe = 0;
  for (std::int32_t i = anfang; i < ende; ++i)
    summe = Gekappt(summe + teile_[static_cast<std::size_t>(i)].Haupt);
  return summe;
}

graphics::Size FlexLayout::MeasureOverride(double breite, double hoehe) {
  const bool waag = Waagrecht();
  const double haupt = waag ? breite : hoehe, quer = waag ? hoehe : breite;
  teile_.clear();
  zeilen_.clear();
  ordnung_.clear();
  bool sortiert = true;
  JedesElement([&](UIElement& e) {
    if (Zusammengeklappt(e))
      return;
    const std::uint32_t maske = belegung_.Lies(e);
    const std::int32_t order = (maske & kOrder) != 0 ? e.GetValue(OrderProperty) : 0;
    // Notes whether the orders already ascend, which spares the usual case the sort and its second
    // vector.
    sortiert = sortiert && (ordnung_.empty() || ordnung_.back() <= order);
    ordnung_.push_back(order);
    teile_.push_back(
        Teil{.Element = std::static_pointer_cast<UIElement>(e.shared_from_this()), .Maske = maske});
  });
  if (!sortiert) {
    std::vector<std::int32_t> index(teile_.size());
    std::iota(index.begin(), index.end(), 0);
    // Stability keeps children of equal Order in child order: orders 0, -1, 0 give the indices 1,
    // 0, 2.
    std::stable_sort(index.begin(), index.end(), [&](std::int32_t a, std::int32_t b) {
      return ordnung_[static_cast<std::size_t>(a)] < ordnung_[static_cast<std::size_t>(b)];
    });
    std::vector<Teil> geordnet;
    geordnet.reserve(teile_.size());
    for (const std::int32_t i : index)
      geordnet.push_back(std::move(teile_[static_cast<std::size_t>(i)]));
    teile_ = std::move(geordnet);
  }

  // The main axis is measured without limit to learn the natural length; only the cross size
  // constrains the child.
  for (Teil& t : teile_) {
    UIElement& e = *t.Element;
    if (waag)
      e.Measure(INFINITY, quer);
    else
      e.Measure(quer, INFINITY);
    const graphics::Size w = e.Bedarf();
    const double wunsch = waag ? w.Width : w.Height;
    const FlexBasis basis = (t.Maske & kBasis) != 0 ? e.GetValue(BasisProperty) : FlexBasis::Auto();
    // A relative basis of 0.25 in a main size of 400 gives 100. Without a finite main size it
    // falls back to the desired length, as the product would be infinite or NaN.
    if (basis.IsAuto())
      t.Grundgroesse = wunsch;
    else if (!basis.IsRelative())
      t.Grundgroesse = basis.Length();
    else
      t.Grundgroesse = std::isfinite(haupt) ? basis.Length() * haupt : wunsch;
    t.Quer = waag ? w.Height : w.Width;
    // A cleared bit leaves the field at its initial value in Teil, which therefore has to match
    // the property's default.
    if ((t.Maske & kGrow) != 0)
      t.Grow = e.GetValue(GrowProperty);
    if ((t.Maske & kShrink) != 0)
      t.Shrink = e.GetValue(ShrinkProperty);
    if ((t.Maske & kAlignSelf) != 0)
      t.AlignSelf = e.GetValue(AlignSelfProperty);
  }

  const bool umbrechen = Wrap() != FlexWrap::NoWrap;
  const auto anzahl = static_cast<std::int32_t>(teile_.size());
  double summe = 0;
  std::int32_t anfang = 0;
  for (std::int32_t i = 0; i < anzahl; ++i) {
    const double g = teile_[static_cast<std::size_t>(i)].Grundgroesse;
    // Breaks are decided on base sizes, before growing or shrinking. Lengths 60, 30, 50 in 100
    // break before the third, since 90 + 50 exceeds 100. The test i > anfang gives an oversized
    // child a line of its own and prevents empty lines.
    if (umbrechen && i > anfang && Gekappt(g + summe) > haupt) {
      zeilen_.push_back(Zeile{.Anfang = anfang, .Ende = i});
      anfang = i;
      summe = 0;
    }
    summe = Gekappt(summe + g);
  }
  if (anzahl > 0)
    zeilen_.push_back(Zeile{.Anfang = anfang, .Ende = anzahl});

  double laengste = 0, quersumme = 0;
  for (Zeile& z : zeilen_) {
    laengste = std::max(laengste, Verteile(z.Anfang, z.Ende, haupt));
    for (std::int32_t i = z.Anfang; i < z.Ende; ++i)
      z.Quer = std::max(z.Quer, teile_[static_cast<std::size_t>(i)].Quer);
    quersumme = Gekappt(quersumme + z.Quer);
  }
  return waag ? graphics::Size{laengste, quersumme} : graphics::Size{quersumme, laengste};
}

namespace {

struct Verteilung {
  double Anfang = 0, Abstand = 0;
};

// Anfang und Abstand für frei verteilten Platz bei n Gliedern; die Arten der beiden Tabellen
// (JustifyContent längs, AlignContent quer) auf eine gemeinsame abgebildet.
enum class Art { Start, Mitte, Ende, Zwischen, Um, Gleich, Strecken };

// For 60 free and 3 items, Mitte starts at 30, Zwischen leaves gaps of 30, Um starts at 10 with
// gaps of 20, and Gleich uses 15 for both. The count must be at least 1, which both callers
// ensure; Zwischen with a single item avoids dividing by zero.
Verteilung Raum(Art art, double frei, std::size_t anzahl) {
  const auto n = static_cast<double>(anzahl);
  switch (art) {
    case Art::Mitte:
      return {frei / 2, 0};
    case Art::Ende:
      return {frei, 0};
    case Art::Zwischen:
      return {0, anzahl < 2 ? 0 : frei / (n - 1)};
    case Art::Um:
      return {frei / n / 2, frei / n};
    case Art::Gleich:
      return {frei / (n + 1), frei / (n + 1)};
    default:
      return {};
  }
}

// The table is indexed by the enumerator's value, so its order must follow FlexJustify, and a new
// enumerator needs an entry here as well as a new upper limit in Einrichten.
Art ArtVon(FlexJustify j) noexcept {
  constexpr Art arten[] = {Art::Start, Art::Mitte, Art::Ende, Art::Zwischen, Art::Um, Art::Gleich};
  return arten[static_cast<std::size_t>(j)];
}
Art ArtVon(FlexAlignContent a) noexcept {
  constexpr Art arten[] = {Art::Strecken, Art::Mitte, Art::Start, Art::Ende,
                           Art::Zwischen, Art::Um,    Art::Gleich};
  return arten[static_cast<std::size_t>(a)];
}

}  // namespace

graphics::Size FlexLayout::ArrangeOverride(double breite, double hoehe) {
  const bool waag = Waagrecht();
  const double haupt = waag ? breite : hoehe, quer = waag ? hoehe : breite;
  const FlexDirection richtung = Direction();
  const bool umgekehrt = richtung == FlexDirection::RowReverse || richtung == FlexDirection::ColumnReverse;
  const FlexWrap umbruch = Wrap();
  // Only a single line without wrapping takes the full cross size; with wrapping enabled, even one
  // line is placed by AlignContent.
  const bool eine = zeilen_.size() == 1 && umbruch == FlexWrap::NoWrap;
  const FlexAlignItems ausrichtung = AlignItems();
  const Art laengs = ArtVon(JustifyContent());

  Verteilung zeilenlage;
  double zuwachs = 0;
  if (!eine && !zeilen_.empty()) {
    double summe = 0;
    for (const Zeile& z : zeilen_)
      summe = Gekappt(summe + z.Quer);
    const double frei = std::max(quer - summe, 0.0);
    const Art art = ArtVon(AlignContent());
    // Lines of 40 and 60 in a cross size of 160 leave 60 free, so each gains 30 and they become 70
    // and 90.
    if (art == Art::Strecken)
      zuwachs = frei / static_cast<double>(zeilen_.size());
    else
      zeilenlage = Raum(art, frei, zeilen_.size());
  }

  double versatz = zeilenlage.Anfang;
  const std::size_t n = zeilen_.size();
  for (std::size_t k = 0; k < n; ++k) {
    // Reverse only changes the order in which lines are stacked, not the order of children within
    // them.
    const Zeile& z = zeilen_[umbruch == FlexWrap::Reverse ? n - 1 - k : k];
    const double dicke = eine ? quer : Gekappt(z.Quer + zuwachs);
    // Lengths are shared out again because the final size may differ from the measured one; the
    // line breaks stay as measured.
    const double laenge = Verteile(z.Anfang, z.Ende, haupt);
    const Verteilung lage =
        Raum(laengs, std::max(haupt - laenge, 0.0), static_cast<std::size_t>(z.Ende - z.Anfang));
    double p = lage.Anfang;
    for (std::int32_t i = z.Anfang; i < z.Ende; ++i) {
      const Teil& t = teile_[static_cast<std::size_t>(i)];
      // The subtraction relies on FlexAlignSelf listing Auto first, followed by the values of
      // FlexAlignItems in the same order.
      const FlexAlignItems a = t.AlignSelf == FlexAlignSelf::Auto
                                   ? ausrichtung
                                   : static_cast<FlexAlignItems>(static_cast<std::uint8_t>(t.AlignSelf) - 1);
      // Without stretching, a child keeps its measured thickness but never exceeds the line: 40
      // centred in 100 sits 30 further in.
      const double dick = a == FlexAlignItems::Stretch ? dicke : std::min(t.Quer, dicke);
      double querlage = versatz;
      if (a == FlexAlignItems::Center)
        querlage = Gekappt(versatz + (dicke - dick) / 2);
      else if (a == FlexAlignItems::End)
        querlage = Gekappt(versatz + (dicke - dick));
      // Reversed directions mirror the position at the far edge: p = 0 and length 80 in 300 give
      // 220.
      const double hauptlage = umgekehrt ? Gekappt(haupt - p - t.Haupt) : p;
      if (waag)
        t.Element->Arrange(hauptlage, querlage, t.Haupt, dick);
      else
        t.Element->Arrange(querlage, hauptlage, dick, t.Haupt);
      p = Gekappt(p + t.Haupt + lage.Abstand);
    }
    versatz = Gekappt(versatz + dicke + zeilenlage.Abstand);
  }
  return {breite, hoehe};
}

}  // namespace velmor::ui
