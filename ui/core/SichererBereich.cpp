/*
 * Keeps a single child clear of the insets at the window's edges. The insets arrive as an
 * inherited property; an area pads by those sides its Kanten select and hands the child only what
 * is left, so that nested areas do not pad the same side twice. A change of insets, edges or child
 * runs through Neuberechnen, which compares with the inset of the last measure and asks for a new
 * layout only if it differs. The other two attached properties are plain values here; changing
 * them makes a Fensterwurzel directly above the element distribute its insets again.
 */
#include "ui/core/SichererBereich.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "base/Fehler.h"
#include "ui/core/Einzelkind.h"
#include "ui/core/Fensterwurzel.h"

namespace velmor::ui {

std::string_view MitgliedsName(TastaturAnpassung w) noexcept {
  switch (w) {
    case TastaturAnpassung::Verkleinern:
      return "Verkleinern";
    case TastaturAnpassung::Verschieben:
      return "Verschieben";
    case TastaturAnpassung::Keine:
      return "Keine";
  }
  return {};
}

std::string_view MitgliedsName(Kanten w) noexcept {
  // The position is the bit pattern itself: 5 is 1 + 4, hence "Links, Rechts". The order must
  // therefore follow the flag values; a value past the table yields an empty name.
  constexpr std::string_view namen[] = {"Keine",
                                        "Links",
                                        "Oben",
                                        "Links, Oben",
                                        "Rechts",
                                        "Links, Rechts",
                                        "Oben, Rechts",
                                        "Links, Oben, Rechts",
                                        "Unten",
                                        "Links, Unten",
                                        "Oben, Unten",
                                        "Links, Oben, Unten",
                                        "Rechts, Unten",
                                        "Links, Rechts, Unten",
                                        "Oben, Rechts, Unten",
                                        "Alle"};
  const auto i = static_cast<std::uint8_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

const Typ& SichererBereich::KlassenTyp() {
  static const Typ t("SichererBereich", &FrameworkElement::KlassenTyp(), &SichererBereich::Einrichten);
  return t;
}

namespace {

// Die Wurzel teilt neu auf, sobald sich am Inhalt die Wahl ändert; an anderen Elementen bleibt es
// ein blosser Wert.
template <class T>
void WurzelTeiltNeu(VelmorObject& o, const T&, const T&) {
  // Attached properties can sit on any VelmorObject, so the type is checked before the cast.
  if (!o.TypVon().IstEin(UIElement::KlassenTyp()))
    return;
  if (Fensterwurzel* w = SichererBereich::FensterwurzelVon(&static_cast<UIElement&>(o)))
    w->EinzuegeGeaendert();
}

const UIElement& Element(const UIElement* e) {
  if (!e)
    throw base::ArgumentNullFehler("element");
  return *e;
}

}  // namespace

// Runs as the initialiser of the type. The static property fields are filled only here, so the
// static accessors call StelleInitialisiert before they touch one.
void SichererBereich::Einrichten() {
  EinzuegePropertyKey = VelmorProperty<>::RegisterAttachedReadOnly<SichererBereich, Thickness>(
      "Einzuege", PropertyMetadata<Thickness>{.Changed =
                                                  [](VelmorObject& o, const Thickness&, const Thickness&) {
                                                    // The callback also serves objects of other classes;
                                                    // the exact type match is what makes the cast valid.
                                                    if (&o.TypVon() == &KlassenTyp())
                                                      static_cast<SichererBereich&>(o).Neuberechnen();
                                                  },
                                              .Inherits = true});
  EinzuegeProperty = EinzuegePropertyKey->Property;
  RandZuRandProperty = VelmorProperty<>::RegisterAttached<SichererBereich, bool>(
      "RandZuRand", PropertyMetadata<bool>{.Changed = &WurzelTeiltNeu<bool>});
  TastaturAnpassungProperty = VelmorProperty<>::RegisterAttached<SichererBereich, ui::TastaturAnpassung>(
      "TastaturAnpassung",
      PropertyMetadata<ui::TastaturAnpassung>{
          .DefaultValue = ui::TastaturAnpassung::Verkleinern,
          .Changed = &WurzelTeiltNeu<ui::TastaturAnpassung>,
          .Validate = [](const ui::TastaturAnpassung& w) { return static_cast<std::uint8_t>(w) < 3; }});
  KantenProperty = VelmorProperty<>::Register<SichererBereich, ui::Kanten>(
      "Kanten", PropertyMetadata<ui::Kanten>{
                    .DefaultValue = ui::Kanten::Alle,
                    .Changed = [](VelmorObject& o, const ui::Kanten&,
                                  const ui::Kanten&) { static_cast<SichererBereich&>(o).Neuberechnen(); },
                    .Validate = [](const ui::Kanten& w) { return static_cast<std::uint8_t>(w) < 16; }});
}

// ---- Behälter -----------------------------------------------------------------------------------

void SichererBereich::SetChild(const Ref<UIElement>& kind) {
  // The outgoing child loses the remainder set on it, or it would carry this area's insets to its
  // next place.
  if (!WechsleEinzelkind(*this, child_, kind, [](UIElement& alt) { alt.ClearValue(EinzuegePropertyKey); }))
    return;
  // Marked unconditionally, because Neuberechnen marks only when the inset changes, and a new
  // child needs measuring even with the same inset.
  Markiere(true);
  Neuberechnen();
}

Thickness SichererBereich::Einrueckung() const {
  return Maske(Kanten(), GetValue(EinzuegeProperty));
}

void SichererBereich::Neuberechnen() {
  const Thickness e = Einrueckung();
  if (!(e == gemessen_))
    Markiere(true);
  // Set even when the own inset is unchanged, since an unselected side may have moved. With only
  // Oben selected and insets of 40 above and 20 below, the child receives 0 and 20; if the lower
  // one grows to 30, nothing is marked here, yet the child must learn of the 30.
  if (child_)
    child_->SetValue(EinzuegePropertyKey, Abzug(GetValue(EinzuegeProperty), e));
}

graphics::Size SichererBereich::MeasureOverride(double breite, double hoehe) {
  // Remembered as the yardstick for Neuberechnen.
  gemessen_ = Einrueckung();
  const double w = gemessen_.Left + gemessen_.Right, h = gemessen_.Top + gemessen_.Bottom;
  if (!child_)
    return {w, h};
  // Clamped so that an inset wider than the space offers the child 0, not a negative size: 30 wide
  // with insets of 40 gives 0. The desired size still includes the full 40.
  child_->Measure(std::max(0.0, breite - w), std::max(0.0, hoehe - h));
  const graphics::Size d = child_->Bedarf();
  return {d.Width + w, d.Height + h};
}

graphics::Size SichererBereich::ArrangeOverride(double breite, double hoehe) {
  if (child_) {
    const Thickness e = Einrueckung();
    child_->Arrange(e.Left, e.Top, std::max(0.0, breite - e.Left - e.Right),
                    std::max(0.0, hoehe - e.Top - e.Bottom));
  }
  return {breite, hoehe};
}

Thickness SichererBereich::GetEinzuege(const UIElement* element) {
  KlassenTyp().StelleInitialisiert();
  return Element(element).GetValue(EinzuegeProperty);
}

bool SichererBereich::GetRandZuRand(const UIElement* element) {
  KlassenTyp().StelleInitialisiert();
  return Element(element).GetValue(RandZuRandProperty);
}

void SichererBereich::SetRandZuRand(UIElement* element, bool wert) {
  KlassenTyp().StelleInitialisiert();
  // Called only for its null check, which throws before the pointer is used.
  Element(element);
  element->SetValue(RandZuRandProperty, wert);
}

ui::TastaturAnpassung SichererBereich::GetTastaturAnpassung(const UIElement* element) {
  KlassenTyp().StelleInitialisiert();
  return Element(element).GetValue(TastaturAnpassungProperty);
}

void SichererBereich::SetTastaturAnpassung(UIElement* element, ui::TastaturAnpassung wert) {
  KlassenTyp().StelleInitialisiert();
  Element(element);
  element->SetValue(TastaturAnpassungProperty, wert);
}

double SichererBereich::Sauber(double x) noexcept {
  // NaN, negative and infinite values become 0; infinity is not capped to kMaxEinzug, only finite
  // values are.
  return std::isfinite(x) && x > 0 ? std::min(x, kMaxEinzug) : 0.0;
}

Thickness SichererBereich::Saubere(double links, double oben, double rechts, double unten) noexcept {
  return Thickness{Sauber(links), Sauber(oben), Sauber(rechts), Sauber(unten)};
}

// Chooses per side and does not add: 40 above and 20 below against 24 and 300 gives 40 and 300.
Thickness SichererBereich::Groesser(const Thickness& a, const Thickness& b) noexcept {
  return Thickness{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::max(a.Right, b.Right),
                   std::max(a.Bottom, b.Bottom)};
}

Thickness SichererBereich::Abzug(const Thickness& a, const Thickness& b) noexcept {
  // A side never goes below 0, even if more is deducted than is there.
  const auto d = [](double x, double y) { return std::max(x - y, 0.0); };
  return Thickness{d(a.Left, b.Left), d(a.Top, b.Top), d(a.Right, b.Right), d(a.Bottom, b.Bottom)};
}

// Sides whose bit is missing become 0: Oben and Unten on 10, 40, 10, 20 leave 0, 40, 0, 20.
Thickness SichererBereich::Maske(ui::Kanten kanten, const Thickness& e) noexcept {
  const auto k = static_cast<std::uint8_t>(kanten);
  const auto seite = [k](ui::Kanten bit, double w) { return (k & static_cast<std::uint8_t>(bit)) ? w : 0.0; };
  return Thickness{seite(ui::Kanten::Links, e.Left), seite(ui::Kanten::Oben, e.Top),
                   seite(ui::Kanten::Rechts, e.Right), seite(ui::Kanten::Unten, e.Bottom)};
}

Fensterwurzel* SichererBereich::FensterwurzelVon(const UIElement* element) {
  if (!element)
    return nullptr;
  const Ref<Visual> eltern = element->VisualParent();
  // Only a direct child of the root counts; deeper elements get nullptr, as does an element
  // without a parent. The result carries no ownership.
  if (!eltern || &eltern->TypVon() != &Fensterwurzel::KlassenTyp())
    return nullptr;
  return static_cast<Fensterwurzel*>(eltern.get());
}

}  // namespace velmor::ui
