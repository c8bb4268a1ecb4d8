/*
 * Stacks toolbars in bands, shares out each band's length among its bars and turns drags on their
 * grips into new band numbers. Measuring comes first: it rebuilds sortiert_, then fills laengen_
 * by position in sortiert_ and dicken_ by band. Arranging, grip lookup and dragging read that
 * state, so they work on the result of the last measure. A drag step writes Band and BandIndex and
 * invalidates the measure, and the next measure brings the new order into sortiert_.
 */
#include "ui/controls/commandbars/ToolBarTray.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Fehler.h"
#include "ui/controls/basic/Thumb.h"
#include "ui/core/EventManager.h"

namespace velmor::ui {

// ---- Sammlung ----

const Ref<ToolBar>& ToolBarTray::Leistensammlung::Item(std::int32_t index) const {
  // The returned reference points into liste_, so a later insertion or removal can invalidate it.
  // Copy the Ref if it must outlive such a change.
  if (index < 0 || index >= Count())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  return liste_[static_cast<std::size_t>(index)];
}

void ToolBarTray::Leistensammlung::Insert(std::int32_t index, const Ref<ToolBar>& leiste) {
  if (!leiste)
    throw base::ArgumentNullFehler("item");
  if (index < 0 || index > Count())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  // The position is capped because the tray's children can also be changed directly, which may
  // leave fewer children than liste_ has entries.
  const std::int32_t stelle = std::min(index, tray_.Children().Count());
  // The child goes in first; if that throws, liste_ is still unchanged.
  tray_.Children().Insert(stelle, leiste);
  liste_.insert(liste_.begin() + index, leiste);
}

bool ToolBarTray::Leistensammlung::Remove(const Ref<ToolBar>& leiste) {
  const auto i = std::find(liste_.begin(), liste_.end(), leiste);
  if (i == liste_.end())
    return false;
  RemoveAt(static_cast<std::int32_t>(i - liste_.begin()));
  return true;
}

void ToolBarTray::Leistensammlung::RemoveAt(std::int32_t index) {
  // This has to be a copy, not a reference: the erase below destroys the element, and the bar is
  // still needed to remove it from the children.
  const Ref<ToolBar> leiste = Item(index);
  liste_.erase(liste_.begin() + index);
  tray_.Children().Remove(leiste);
}

void ToolBarTray::Leistensammlung::Clear() {
  // The list is emptied before the first child is removed, so code that runs during the removal
  // already sees an empty collection.
  const std::vector<Ref<ToolBar>> alt = std::move(liste_);
  liste_.clear();
  // A bar whose visual parent is no longer this tray is skipped, so it is not taken out of
  // children it does not belong to.
  for (const Ref<ToolBar>& leiste : alt)
    if (leiste->VisualParent().get() == &tray_)
      tray_.Children().Remove(leiste);
  tray_.InvalidateMeasure();
}

// ---- Tray ----

const Typ& ToolBarTray::KlassenTyp() {
  static const Typ typ("ToolBarTray", &Panel::KlassenTyp(), &ToolBarTray::Einrichten);
  return typ;
}

void ToolBarTray::Einrichten() {
  // Validate admits only the underlying values 0 and 1, so any other number cast to Orientation is
  // rejected.
  OrientationProperty = VelmorProperty<>::Register<ToolBarTray, ui::Orientation>(
      "Orientation",
      PropertyMetadata<ui::Orientation>{
          .Changed = [](VelmorObject& o, const ui::Orientation&,
                        const ui::Orientation&) { static_cast<ToolBarTray&>(o).InvalidateMeasure(); },
          .Validate = [](const ui::Orientation& w) { return static_cast<std::uint8_t>(w) <= 1; }});
  IsLockedProperty = VelmorProperty<>::Register<ToolBarTray, bool>(
      "IsLocked", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) {
        static_cast<ToolBarTray&>(o).Gesperrt();
      }});
  // Die Ereignisse des Griffs gibt es erst nach der Einrichtung von Thumb.
  Thumb::KlassenTyp().StelleInitialisiert();
  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(t, Thumb::DragStartedEvent,
                                     RoutedEventHandler<ZiehArgs>([](VelmorObject& s, ZiehArgs& e) {
                                       static_cast<ToolBarTray&>(s).ZiehenBeginnt(e);
                                     }));
  EventManager::RegisterClassHandler(t, Thumb::DragDeltaEvent,
                                     RoutedEventHandler<ZiehArgs>([](VelmorObject& s, ZiehArgs& e) {
                                       static_cast<ToolBarTray&>(s).Zieht(e);
                                     }));
  EventManager::RegisterClassHandler(t, Thumb::DragCompletedEvent,
                                     RoutedEventHandler<ZiehArgs>([](VelmorObject& s, ZiehArgs& e) {
                                       static_cast<ToolBarTray&>(s).ZiehenEndet(e);
                                     }));
}

ToolBarTray::ToolBarTray() = default;
ToolBarTray::~ToolBarTray() = default;

// A strict comparison: bars with equal Band and BandIndex are not before each other in either
// direction. The sort in Ordne needs this to leave ties in place.
bool ToolBarTray::Vor(const ToolBar& a, const ToolBar& b) {
  return a.Band() < b.Band() || (a.Band() == b.Band() && a.BandIndex() < b.BandIndex());
}

void ToolBarTray::Ordne() {
  const auto n = static_cast<std::size_t>(Children().Count());
  // The child count is an upper bound for the bars and also for the bands. The buffers grow but do
  // not shrink, so entries past the current bars can hold old values; use them only up to the
  // sizes of sortiert_ and Baender().
  if (laengen_.size() < n) {
    laengen_.assign(n, 0);
    dicken_.assign(n, 0);
  }
  sortiert_.clear();
  JedesElement([&](UIElement& e) {
    if (e.TypVon().IstEin(ToolBar::KlassenTyp()) && e.Visibility() != Visibility::Collapsed) {
      sortiert_.push_back(std::static_pointer_cast<ToolBar>(e.shared_from_this()));
    } else {
      // Collapsed bars and children that are not toolbars get no room. They are not in sortiert_
      // either, so ArrangeOverride does not place them.
      e.Measure(0, 0);
    }
  });
  // Einfügen hält die Reihenfolge der Kinder bei gleichem Band und Index.
  for (std::size_t i = 1; i < sortiert_.size(); ++i) {
    Ref<ToolBar> x = std::move(sortiert_[i]);
    std::size_t j = i;
    while (j > 0 && Vor(*x, *sortiert_[j - 1])) {
      sortiert_[j] = std::move(sortiert_[j - 1]);
      --j;
    }
    sortiert_[j] = std::move(x);
  }
}

// Groups neighbours with equal Band, so it depends on sortiert_ being in order. Bars with Band 0,
// 0, 5 give [0,2) and [2,3): gaps in the numbers create no empty bands.
std::vector<std::pair<std::int32_t, std::int32_t>> ToolBarTray::Baender() const {
  std::vector<std::pair<std::int32_t, std::int32_t>> baender;
  const auto n = static_cast<std::int32_t>(sortiert_.size());
  for (std::int32_t i = 0; i < n;) {
    std::int32_t j = i + 1;
    while (j < n &&
           sortiert_[static_cast<std::size_t>(j)]->Band() == sortiert_[static_cast<std::size_t>(i)]->Band())
      ++j;
    baender.emplace_back(i, j);
    i = j;
  }
  return baender;
}

graphics::Size ToolBarTray::MeasureOverride(double breite, double hoehe) {
  Ordne();
  const bool waag = Waagrecht();
  const double laenge = waag ? breite : hoehe;
  const double dicke = waag ? hoehe : breite;
  const auto messe = [waag](ToolBar& l, double entlang, double quer) {
    if (waag)
      l.Measure(entlang, quer);
    else
      l.Measure(quer, entlang);
  };
  const auto baender = Baender();
  if (dicken_.size() < baender.size())
    dicken_.resize(baender.size(), 0);
  double groessteLaenge = 0, summeDicke = 0;
  for (std::size_t b = 0; b < baender.size(); ++b) {
    const auto [anfang, ende] = baender[b];
    double summe = 0;
    for (std::int32_t i = anfang; i < ende; ++i) {
      ToolBar& l = *sortiert_[static_cast<std::size_t>(i)];
      // Written only on a difference, so that a measure does not set the property again each time.
      if (l.Orientation() != Orientation())
        l.SetOrientation(Orientation());
      // The first pass offers unlimited length to learn what the bar would like; the second pass
      // below measures it with the length it really gets.
      messe(l, INFINITY, dicke);
      const double wunsch = waag ? l.Bedarf().Width : l.Bedarf().Height;
      laengen_[static_cast<std::size_t>(i)] = wunsch;
      summe = Gekappt(summe + wunsch);
    }
    // Zu lang: die Leisten am Ende des Bands geben zuerst nach, keine unter ihre Mindestlänge.
    double ueber = summe - laenge;
    // Wishes of 200 and 150 in a length of 200 are 150 too long. With a minimum of 60 each, the
    // last bar gives up 90 and the first the remaining 60, leaving 140 and 60. If the minimums
    // alone exceed the length, the band stays too long. An unlimited length makes the excess
    // negative and nothing is cut.
    for (std::int32_t i = ende - 1; i >= anfang && ueber > 0; --i) {
      double& l = laengen_[static_cast<std::size_t>(i)];
      const double schnitt =
          std::min(ueber, std::max(0.0, l - sortiert_[static_cast<std::size_t>(i)]->Mindestlaenge()));
      l -= schnitt;
      ueber -= schnitt;
    }
    double banddicke = 0, bandlaenge = 0;
    for (std::int32_t i = anfang; i < ende; ++i) {
      ToolBar& l = *sortiert_[static_cast<std::size_t>(i)];
      messe(l, laengen_[static_cast<std::size_t>(i)], dicke);
      banddicke = std::max(banddicke, waag ? l.Bedarf().Height : l.Bedarf().Width);
      bandlaenge = Gekappt(bandlaenge + laengen_[static_cast<std::size_t>(i)]);
    }
    dicken_[b] = banddicke;
    groessteLaenge = std::max(groessteLaenge, bandlaenge);
    summeDicke = Gekappt(summeDicke + banddicke);
  }
  bandanzahl_ = static_cast<std::int32_t>(baender.size());
  return waag ? graphics::Size{groessteLaenge, summeDicke} : graphics::Size{summeDicke, groessteLaenge};
}

// Places the bars with the measured lengths, not with the size passed in. Each bar in a band gets
// the full band thickness, even if it asked for less.
graphics::Size ToolBarTray::ArrangeOverride(double breite, double hoehe) {
  const bool waag = Waagrecht();
  const auto baender = Baender();
  double versatz = 0;
  for (std::size_t b = 0; b < baender.size() && b < dicken_.size(); ++b) {
    double lage = 0;
    const double d = dicken_[b];
    for (std::int32_t i = baender[b].first; i < baender[b].second; ++i) {
      const double l = laengen_[static_cast<std::size_t>(i)];
      ToolBar& leiste = *sortiert_[static_cast<std::size_t>(i)];
      if (waag)
        leiste.Arrange(lage, versatz, l, d);
      else
        leiste.Arrange(versatz, lage, d, l);
      lage = Gekappt(lage + l);
    }
    versatz = Gekappt(versatz + d);
  }
  return {breite, hoehe};
}

// Searches only the bars of the last measure, so the grip of a collapsed bar yields null.
Ref<ToolBar> ToolBarTray::LeisteVon(const Thumb* griff) const {
  if (!griff)
    return nullptr;
  for (const Ref<ToolBar>& l : sortiert_)
    if (l->Griff().get() == griff)
      return l;
  return nullptr;
}

// Takes both origins to root coordinates and subtracts them, since bar and tray share no closer
// common space here.
graphics::Point ToolBarTray::LageIn(const ToolBar& leiste) const {
  const graphics::Point a = leiste.LokalZuWurzel().Transform(0, 0);
  const graphics::Point b = LokalZuWurzel().Transform(0, 0);
  return {a.X - b.X, a.Y - b.Y};
}

// Translates the position of a band into the Band value its bars carry: with Band values 0 and 5,
// position 1 gives 5. Outside the range it returns the largest number, which sorts behind the
// other bands.
std::int32_t ToolBarTray::BandnummerVon(std::int32_t ordnungszahl) const {
  const auto baender = Baender();
  if (ordnungszahl < 0 || static_cast<std::size_t>(ordnungszahl) >= baender.size())
    return std::numeric_limits<std::int32_t>::max();
  return sortiert_[static_cast<std::size_t>(baender[static_cast<std::size_t>(ordnungszahl)].first)]->Band();
}

void ToolBarTray::ZiehenBeginnt(ZiehArgs& e) {
  const Ref<VelmorObject>& quelle = e.Source;
  // Drags from other thumbs inside the tray stay unhandled and can be dealt with elsewhere.
  if (!quelle || !quelle->TypVon().IstEin(Thumb::KlassenTyp()))
    return;
  const Ref<ToolBar> leiste = LeisteVon(static_cast<const Thumb*>(quelle.get()));
  if (!leiste)
    return;
  e.Handled = true;
  gezogen_ = leiste;
  ziehAnfang_ = LageIn(*leiste);
}

void ToolBarTray::Zieht(ZiehArgs& e) {
  const Ref<ToolBar> leiste = gezogen_.lock();
  // The lock is checked on every step, so locking in the middle of a drag stops the bar from
  // moving. gezogen_ is weak, so a bar that is destroyed meanwhile simply ends the effect.
  if (!leiste || IsLocked())
    return;
  e.Handled = true;
  const bool waag = Waagrecht();
  // The start position stays fixed during the drag; each step adds its offsets to it to find where
  // the bar would now lie.
  const double x = ziehAnfang_.X + e.HorizontaleAenderung, y = ziehAnfang_.Y + e.VertikaleAenderung;
  const double quer = waag ? y : x, entlang = waag ? x : y;

  const auto baender = Baender();
  // One past the last band stands for a new band at the end and remains if no band is hit.
  std::int32_t ziel = static_cast<std::int32_t>(baender.size());
  if (quer + 1 < 0) {
    ziel = 0;
  } else {
    double kante = 0;
    for (std::size_t b = 0; b < baender.size() && b < dicken_.size(); ++b) {
      kante += dicken_[b];
      // With two bands of 30, a position of 28 hits the first (30 > 29), 29.5 already the second,
      // and 59 none, which opens a new band.
      if (kante > quer + 1) {
        ziel = static_cast<std::int32_t>(b);
        break;
      }
    }
  }
  std::int32_t einfuegen = 0;
  if (static_cast<std::size_t>(ziel) < baender.size()) {
    for (std::int32_t i = baender[static_cast<std::size_t>(ziel)].first;
         i < baender[static_cast<std::size_t>(ziel)].second; ++i) {
      const ToolBar& andere = *sortiert_[static_cast<std::size_t>(i)];
      // The dragged bar does not count, because Verschiebe also numbers the slots without it.
      if (&andere == leiste.get())
        continue;
      const graphics::Point p = LageIn(andere);
      const double mitte = (waag ? p.X : p.Y) + (waag ? andere.Lage().Width : andere.Lage().Height) / 2;
      // The slot is the number of other bars whose centre lies before the dragged bar's leading
      // edge. With centres at 50 and 130, an edge at 90 gives slot 1.
      if (mitte < entlang)
        ++einfuegen;
    }
  }
  Verschiebe(*leiste, ziel, einfuegen);
}

void ToolBarTray::ZiehenEndet(ZiehArgs& e) {
  (void)e;
  gezogen_.reset();
}

// Renumbers all bands from 0 and leaves out a band that the dragged bar empties. With A alone in
// band 0 and B in band 1, moving A to target 1, slot 0 gives A (0,0) and B (0,1). A slot beyond
// the end of the band appends the bar.
void ToolBarTray::Verschiebe(ToolBar& leiste, std::int32_t zielband, std::int32_t einfuegen) {
  const auto baender = Baender();
  // Erst alle neuen Werte, dann schreiben: die Schreibvorgänge ändern Band, nach dem die Bänder
  // hier gefunden werden.
  std::vector<std::pair<ToolBar*, std::pair<std::int32_t, std::int32_t>>> neu;
  std::int32_t naechste = 0;
  for (std::size_t b = 0; b < baender.size(); ++b) {
    std::int32_t index = 0;
    bool belegt = false;
    bool gesetzt = false;
    for (std::int32_t i = baender[b].first; i < baender[b].second; ++i) {
      ToolBar* l = sortiert_[static_cast<std::size_t>(i)].get();
      if (l == &leiste)
        continue;
      if (static_cast<std::int32_t>(b) == zielband && !gesetzt && index == einfuegen) {
        neu.push_back({&leiste, {naechste, index++}});
        gesetzt = true;
      }
      neu.push_back({l, {naechste, index++}});
      belegt = true;
    }
    if (static_cast<std::int32_t>(b) == zielband && !gesetzt) {
      neu.push_back({&leiste, {naechste, index++}});
      belegt = true;
    }
    if (belegt)
      ++naechste;
  }
  if (zielband >= static_cast<std::int32_t>(baender.size()))
    neu.push_back({&leiste, {naechste, 0}});
  for (const auto& [l, werte] : neu) {
    l->SetBand(werte.first);
    l->SetBandIndex(werte.second);
  }
  InvalidateMeasure();
}

// The tray's own layout does not read IsLocked, so the children are told to measure again as well.
void ToolBarTray::Gesperrt() {
  JedesElement([](UIElement& e) { e.InvalidateMeasure(); });
  InvalidateMeasure();
}

}  // namespace velmor::ui
