/*
 * Computes which elements a measuring pass realises, where they lie and how far the content
 * scrolls. StackLayout::Miss reads and updates the LayoutKontext, keeps measured heights in the
 * Zustand between passes and calls back into the ItemsRepeater to measure and place. Property
 * setters go through a change check and raise Geaendert only for a real change.
 */
#include "ui/controls/items/VirtualizingLayout.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "ui/controls/items/ItemsRepeater.h"

namespace velmor::ui {

namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();

}  // namespace

void LayoutKontext::BegrenzeVersatz() noexcept {
  if (!std::isfinite(Sicht)) {
    Versatz = 0;
    return;
  }
  // The inner max keeps the upper bound from going negative: extent 300 in a view of 500 gives the
  // range 0 to 0.
  Versatz = std::clamp(Versatz, 0.0, std::max(0.0, Ausdehnung - Sicht));
}

void LayoutKontext::Zeige(double von, double bis) noexcept {
  if (!std::isfinite(Sicht))
    return;
  if (bis > Versatz + Sicht)
    Versatz = bis - Sicht;
  // Checked last so that the start wins when the range is longer than the view: range 250 to 400
  // with Sicht 100 and Versatz 0 first gives 300, then 250.
  if (von < Versatz)
    Versatz = von;
}

// ---- VirtualizingLayout --------------------------------------------------------------------------

const Typ& VirtualizingLayout::KlassenTyp() {
  static const Typ typ("VirtualizingLayout", &VelmorObject::KlassenTyp());
  return typ;
}

void VirtualizingLayout::MeldeGeaendert() {
  geaendert_.Loese(*this, EventArgs{});
}

void VirtualizingLayout::Setze(double& feld, double wert) {
  PruefeZugriff();
  // NaN differs from itself, so without the second test setting NaN again would report a change
  // every time.
  if (feld == wert || (feld != feld && wert != wert))
    return;
  feld = wert;
  MeldeGeaendert();
}

void VirtualizingLayout::Setze(bool& feld, bool wert) {
  PruefeZugriff();
  if (feld == wert)
    return;
  feld = wert;
  MeldeGeaendert();
}

// ---- StackLayout ---------------------------------------------------------------------------------

const Typ& StackLayout::KlassenTyp() {
  static const Typ typ("StackLayout", &VirtualizingLayout::KlassenTyp());
  return typ;
}

void StackLayout::SetSpacing(double wert) {
  Setze(spacing_, wert);
}

void StackLayout::SetOrientation(ui::Orientation wert) {
  PruefeZugriff();
  if (orientation_ == wert)
    return;
  orientation_ = wert;
  MeldeGeaendert();
}

std::unique_ptr<LayoutZustand> StackLayout::NeuerZustand() const {
  return std::make_unique<Zustand>();
}

void StackLayout::ElementeGeaendert(LayoutZustand* zustand, std::int32_t index) {
  auto* z = dynamic_cast<Zustand*>(zustand);
  if (!z)
    return;
  // All measured heights go, whatever the index; the size of the first element survives unless
  // everything changed.
  z->Zeilen.Leere();
  if (index < 0)
    z->ErsteGroesse = std::numeric_limits<double>::quiet_NaN();
}

void StackLayout::Miss(LayoutKontext& k) {
  auto* z = dynamic_cast<Zustand*>(k.Zustand);
  if (!z)
    throw base::ArgumentFehler("Der Zustand des Layouts gehört nicht zu einem StackLayout.", "kontext");
  if (!k.Besitzer)
    throw base::ArgumentNullFehler("Besitzer");
  // Ein nicht endlicher Abstand stapelte alles auf NaN; er zählt als keiner.
  const double s = std::isfinite(spacing_) ? spacing_ : 0;
  if (k.Anzahl <= 0) {
    k.Ausdehnung = k.Quermass = k.Versatz = 0;
    return;
  }
  ItemsRepeater& r = *k.Besitzer;
  // True while ErsteGroesse is still NaN. Element 0 is then measured once to provide the estimate
  // for unmeasured rows, at least 1.
  if (z->ErsteGroesse != z->ErsteGroesse) {
    const auto groesse = r.MissElement(0, true, k.Quer, kUnendlich);
    z->ErsteGroesse = std::isfinite(groesse.second) ? std::max(groesse.second, 1.0) : 1.0;
  }
  Zeilenhoehen& zeilen = z->Zeilen;
  zeilen.SetGrundhoehe(z->ErsteGroesse + s);
  zeilen.SetAnzahl(k.Anzahl);
  // Each row includes its spacing, so the one after the last row is taken off: 10 rows of 40 with
  // spacing 8 give 480 - 8 = 472.
  const auto gesamt = [&] { return std::max(0.0, zeilen.Oben(k.Anzahl) - s); };
  const auto zeigeZiel = [&] {
    const std::int32_t t = std::min(k.Anzahl - 1, k.Ziel);
    k.Zeige(zeilen.Oben(t), zeilen.Oben(t) + std::max(0.0, zeilen.Hoehe(t) - s));
  };
  k.Ausdehnung = gesamt();
  if (k.Ziel >= 0)
    zeigeZiel();
  k.BegrenzeVersatz();

  // Remembers whether the view stood at the end, with half a unit of tolerance, before measuring
  // changes the extent. With extent 1000 and Sicht 200, an offset of 799.6 counts as the end.
  const bool amEnde = std::isfinite(k.Sicht) && k.Versatz > 0 && k.Versatz >= k.Ausdehnung - k.Sicht - 0.5;
  const std::int32_t f = zeilen.IndexBei(k.Versatz);
  // The old top of the first visible row, needed below to cancel the shift that new heights above
  // it cause.
  const double altesObenF = zeilen.Oben(f);
  const std::int32_t erste = zeilen.IndexBei(std::max(0.0, k.Versatz - k.Vorlauf));
  double m = zeilen.Oben(erste);
  const double bis = k.FensterBis();
  double breitest = 0;
  std::int32_t i = erste;
  // With an infinite Sicht the window has no end, and only Anzahl and kMaxJeDurchgang stop the
  // loop.
  for (; i < k.Anzahl && i - erste < kMaxJeDurchgang && m < bis; ++i) {
    const auto groesse = r.MissElement(i, true, k.Quer, kUnendlich);
    zeilen.Setze(i, groesse.second + s);
    breitest = std::max(breitest, groesse.first);
    m += groesse.second + s;
  }
  const bool unbegrenzt = !std::isfinite(k.Quer);
  // Placing waits until all rows are measured, because with unbounded Quer the width is the widest
  // element's.
  for (std::int32_t j = erste; j < i; ++j)
    r.PlatziereElement(j, 0, zeilen.Oben(j), unbegrenzt ? breitest : k.Quer,
                       std::max(0.0, zeilen.Hoehe(j) - s));
  k.Ausdehnung = gesamt();
  k.Quermass = unbegrenzt ? breitest : k.Quer;
  // At the end the view stays at the end; otherwise row f keeps its place on screen. If its top
  // moves from 90 to 120, an offset of 100 becomes 130.
  k.Versatz = amEnde ? k.Ausdehnung - k.Sicht : k.Versatz - altesObenF + zeilen.Oben(f);
  // Repeated because the target's position may have moved with the measured heights.
  if (k.Ziel >= 0)
    zeigeZiel();
  k.BegrenzeVersatz();
}

}  // namespace velmor::ui
