// Das Spaltenlayout des Gitters: Breiten aus Width (automatisch, Pixel, Stern) in den Grenzen der
// Spalte, linke Kanten in Anzeigefolge, eingefrorene Stellen und die Anzeigefolge nach jeder
// Änderung der Spaltenliste. Alles in Feldern nach Listenstelle, damit Treffertest und Zeichnen in
// konstanter Zeit nachschlagen; nichts wird auf ganze Pixel gerundet.

#include <algorithm>
#include <cmath>
#include <numeric>

#include "ui/controls/datagrid/DataGrid.h"

namespace velmor::ui {

namespace {

// Caps star weights so that their sum and the products in Anteil stay finite; an infinite weight
// would turn the division into NaN.
constexpr double kMaxGewicht = 1e100;

// Weight 2 of 3 with 300 left gives 200. A negative rest counts as 0, and a total weight of 0
// gives 0 instead of a division by zero.
double Anteil(double gewicht, double rest, double gesamt) {
  return gesamt > 0 ? gewicht * std::max(rest, 0.0) / gesamt : 0;
}

}  // namespace

double DataGrid::SpaltenBreite(std::int32_t i) const noexcept {
  return i >= 0 && static_cast<std::size_t>(i) < breiten_.size() ? breiten_[static_cast<std::size_t>(i)] : 0;
}

// kanten_ has one entry more than there are columns. An index outside the list, such as Count(),
// gives that last entry, the total width; kanten_ must therefore not be empty.
double DataGrid::SpaltenLage(std::int32_t i) const noexcept {
  if (i >= 0 && static_cast<std::size_t>(i) < breiten_.size())
    return kanten_[static_cast<std::size_t>(i)];
  return kanten_.back();
}

// The first FrozenColumnCount places of the display order are frozen, whatever their list index.
// The second value is the display position, or the number of frozen places if the column is not
// among them.
DataGrid::Frost DataGrid::IstEingefroren(std::int32_t i) const noexcept {
  const std::int32_t n = std::min(FrozenColumnCount(), spalten_.Count());
  for (std::int32_t stelle = 0; stelle < n && static_cast<std::size_t>(stelle) < folge_.size(); ++stelle)
    if (folge_[static_cast<std::size_t>(stelle)] == i)
      return {true, stelle};
  return {false, n};
}

double DataGrid::FrostBreite() const noexcept {
  const std::int32_t n = std::min(FrozenColumnCount(), spalten_.Count());
  double rechts = 0;
  for (std::int32_t stelle = 0; stelle < n && static_cast<std::size_t>(stelle) < folge_.size(); ++stelle) {
    const std::int32_t i = folge_[static_cast<std::size_t>(stelle)];
    // The largest right edge counts. Hidden columns have width 0 and so add nothing.
    rechts = std::max(rechts, SpaltenLage(i) + SpaltenBreite(i));
  }
  return rechts;
}

void DataGrid::FrostGeaendert() {
  KopfzeileNeuAnordnen();
  ZeilenbereichNeuMessen();
}

void DataGrid::Beschneide(UIElement& element, double verdeckt, double breite, double hoehe) {
  if (verdeckt > 0) {
    // The rectangle is in the element's own coordinates: 30 hidden of 80 leaves x 30 and width 50,
    // and more than 80 hidden leaves width 0. An equal cut is kept, so scrolling without effect
    // builds no new geometry.
    const graphics::Rect r{verdeckt, 0, std::max(breite - verdeckt, 0.0), std::max(hoehe, 0.0)};
    // Die Schnitte der Zellen setzt nur das Gitter, und immer als Rechteck.
    const Ref<graphics::PathGeometry> jetzt = element.Clip();
    if (!jetzt || !(jetzt->Bounds() == r))
      element.SetClip(graphics::PathGeometry::Rectangle(r.X, r.Y, r.Width, r.Height));
  } else if (element.Clip()) {
    element.SetClip(nullptr);
  }
}

const std::vector<DataGridColumn*>& DataGrid::SichtbareSpalten() {
  if (!sichtbarGueltig_) {
    sichtbar_.clear();
    for (std::size_t stelle = 0; stelle < folge_.size(); ++stelle) {
      const std::int32_t i = folge_[stelle];
      // The display order can differ from the column list for a moment while the list changes, so
      // indices outside it are skipped.
      if (i < 0 || i >= spalten_.Count())
        continue;
      DataGridColumn& spalte = *spalten_[i];
      if (spalte.Visibility() == ui::Visibility::Visible)
        sichtbar_.push_back(&spalte);
    }
    sichtbarGueltig_ = true;
  }
  return sichtbar_;
}

// Works in three steps: fixed and automatic widths first, then the star columns share the rest,
// then the left edges follow in display order. version_ rises only if a width or an edge really
// changed.
void DataGrid::VerteileBreiten(std::span<IGemesseneZeile* const> zeilen, double verfuegbar) {
  const std::size_t n = static_cast<std::size_t>(spalten_.Count());
  // The arrays are resized in SpaltenStrukturGeaendert; until that has run, the indices would not
  // fit.
  if (breiten_.size() != n)
    return;
  bool echteZeilen = false;
  for (auto* z : zeilen)
    if (z && z->Zustand() == Zeilenzustand::Vorhanden) {
      echteZeilen = true;
      break;
    }

  bool geaendert = false;
  auto setze = [&](std::size_t i, double w) {
    if (breiten_[i] != w) {
      breiten_[i] = w;
      geaendert = true;
    }
  };
  double festSumme = 0;
  double gesamtGewicht = 0;
  bool sterne = false;
  for (std::size_t i = 0; i < n; ++i) {
    DataGridColumn& spalte = *spalten_[static_cast<std::int32_t>(i)];
    const GridLength breite = spalte.Width();
    // fest_ marks columns whose width is settled. Star columns stay at 0 until a limit or the
    // final share fixes them.
    fest_[i] = 1;
    double w = 0;
    if (spalte.Visibility() != ui::Visibility::Visible) {
      w = 0;
    } else if (breite.IsAbsolute()) {
      w = spalte.Begrenze(breite.Value());
    } else if (breite.IsStar()) {
      fest_[i] = 0;
      sterne = true;
      gesamtGewicht += std::min(breite.Value(), kMaxGewicht);
      continue;
    } else {
      // Measuring asks the header and each row given, so the result is kept in natuerlich_ and
      // reused until gemessen_ is reset. Limits are applied afterwards, so the stored value stays
      // the natural one.
      if (!gemessen_[i]) {
        double natuerlich = KopfBreite(static_cast<std::int32_t>(i));
        for (auto* z : zeilen)
          if (z)
            natuerlich = std::max(natuerlich, z->NatuerlicheBreite(static_cast<std::int32_t>(i)));
        natuerlich_[i] = natuerlich;
        // Solange nur Platzhalter stehen, wird wieder gemessen, sobald echte Zeilen da sind.
        gemessen_[i] = echteZeilen;
      }
      w = spalte.Begrenze(natuerlich_[i]);
    }
    setze(i, w);
    festSumme += w;
  }

  if (sterne) {
    // With unlimited space there is nothing to share out, and the star columns fall back to their
    // minimum widths.
    double rest = std::isfinite(verfuegbar) ? std::max(verfuegbar - festSumme, 0.0) : 0;
    // Each round but the last settles at least one column, so n + 1 rounds are enough.
    for (std::size_t runde = 0; runde <= n; ++runde) {
      // Shares in a round are worked out from its starting values, so the result does not depend
      // on the order of the columns.
      const double restAnfang = rest;
      const double gewichtAnfang = gesamtGewicht;
      bool erledigt = false;
      auto nimm = [&](std::size_t i, double w) {
        setze(i, w);
        fest_[i] = 1;
        erledigt = true;
        rest -= w;
        gesamtGewicht -= std::min(spalten_[static_cast<std::int32_t>(i)]->Width().Value(), kMaxGewicht);
      };
      for (std::size_t i = 0; i < n; ++i) {
        if (fest_[i])
          continue;
        const DataGridColumn& spalte = *spalten_[static_cast<std::int32_t>(i)];
        // A minimum above the maximum wins.
        const double obergrenze = std::max(spalte.MaxWidth(), spalte.MinWidth());
        // With 300 to share, two columns of weight 1 and a maximum of 100 on the first, its share
        // of 150 is too much: it gets 100, and the next round offers the other 200.
        if (Anteil(std::min(spalte.Width().Value(), kMaxGewicht), restAnfang, gewichtAnfang) > obergrenze)
          nimm(i, obergrenze);
      }
      // Minimums are looked at only when no maximum took effect in this round, because space freed
      // by a maximum may lift another column above its minimum. With 300, three equal weights and
      // one minimum of 150, that column takes 150 and the others get 75 each.
      if (!erledigt)
        for (std::size_t i = 0; i < n; ++i) {
          if (fest_[i])
            continue;
          const DataGridColumn& spalte = *spalten_[static_cast<std::int32_t>(i)];
          if (spalte.MinWidth() >
              Anteil(std::min(spalte.Width().Value(), kMaxGewicht), restAnfang, gewichtAnfang))
            nimm(i, spalte.MinWidth());
        }
      if (!erledigt)
        break;
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (fest_[i])
        continue;
      const DataGridColumn& spalte = *spalten_[static_cast<std::int32_t>(i)];
      setze(i, spalte.Begrenze(Anteil(std::min(spalte.Width().Value(), kMaxGewicht), rest, gesamtGewicht)));
    }
  }

  double summe = 0;
  // Edges are stored by list index but added up in display order. With widths 100 and 50 and the
  // order 1, 0, column 1 starts at 0, column 0 at 50, and the total is 150.
  for (std::size_t stelle = 0; stelle < n; ++stelle) {
    const std::size_t i = stelle < folge_.size() ? static_cast<std::size_t>(folge_[stelle]) : stelle;
    if (kanten_[i] != summe) {
      kanten_[i] = summe;
      geaendert = true;
    }
    spalten_[static_cast<std::int32_t>(i)]->BerechneteBreite = breiten_[i];
    summe += breiten_[i];
  }
  if (kanten_[n] != summe) {
    kanten_[n] = summe;
    geaendert = true;
  }
  if (geaendert) {
    ++version_;
    KopfzeileNeuAnordnen();
  }
}

// Dragging turns an automatic or star column into one with a pixel width. Negative positions count
// as 0, and NaN or infinity is ignored.
void DataGrid::ZieheBreite(std::int32_t i, double x) {
  if (i < 0 || i >= spalten_.Count() || !std::isfinite(x))
    return;
  DataGridColumn& spalte = *spalten_[i];
  const GridLength neu{spalte.Begrenze(std::max(x, 0.0)), GridUnitType::Pixel};
  if (!(spalte.Width() == neu))
    spalte.SetWidth(neu);
}

void DataGrid::MesseSpalteNeu(std::int32_t i) {
  if (i < 0 || i >= spalten_.Count())
    return;
  DataGridColumn& spalte = *spalten_[i];
  if (!spalte.Width().IsAuto())
    spalte.SetWidth(GridLength::Auto());
  // Reset here as well, because a column that was already automatic gets no new Width and would
  // keep its old measurement.
  if (static_cast<std::size_t>(i) < gemessen_.size())
    gemessen_[static_cast<std::size_t>(i)] = 0;
  ZeilenbereichNeuMessen();
}

void DataGrid::SchreibeAnzeigeStellen() {
  // The flag tells AnzeigeStelleGeaendert that the grid itself is writing. The destructor lowers
  // it even if a setter throws; otherwise later changes by the user would be ignored.
  struct Marke {
    bool& flagge;
    ~Marke() { flagge = false; }
  } marke{schreibeStellen_ = true};
  for (std::size_t stelle = 0; stelle < folge_.size(); ++stelle) {
    DataGridColumn& spalte = *spalten_[folge_[stelle]];
    if (spalte.DisplayIndex() != static_cast<std::int32_t>(stelle))
      spalte.SetDisplayIndex(static_cast<std::int32_t>(stelle));
  }
}

void DataGrid::AnzeigeStelleGeaendert(DataGridColumn& spalte, std::int32_t wert) {
  if (schreibeStellen_)
    return;
  // A negative value names no place, so the column gets its present position written back.
  if (wert < 0)
    SchreibeAnzeigeStellen();
  else
    VerschiebeSpalte(spalte, wert);
}

bool DataGrid::VerschiebeSpalte(DataGridColumn& spalte, std::int32_t ziel) {
  const std::int32_t i = spalten_.IndexOf(&spalte);
  const std::int32_t n = spalten_.Count();
  // While the order does not yet match the column list, moving is refused.
  if (i < 0 || static_cast<std::int32_t>(folge_.size()) != n)
    return false;
  ziel = std::clamp(ziel, 0, n - 1);
  const auto alt = static_cast<std::int32_t>(std::find(folge_.begin(), folge_.end(), i) - folge_.begin());
  if (alt == ziel) {
    // Nothing moves, but the property may hold a number outside the range: 99 on the last of four
    // columns is put back to 3.
    SchreibeAnzeigeStellen();
    return false;
  }
  // The columns between the two places close up by one. Moving column 0 to place 2 turns 0, 1, 2,
  // 3 into 1, 2, 0, 3; moving column 3 to place 1 gives 0, 3, 1, 2.
  if (alt < ziel)
    std::rotate(folge_.begin() + alt, folge_.begin() + alt + 1, folge_.begin() + ziel + 1);
  else
    std::rotate(folge_.begin() + ziel, folge_.begin() + alt, folge_.begin() + alt + 1);
  sichtbarGueltig_ = false;
  SchreibeAnzeigeStellen();
  ZeilenbereichNeuMessen();
  KopfzeileNeuAnordnen();
  // Raised last, when order, display numbers and layout requests already agree, so a handler sees
  // the finished state.
  DataGridColumnEventArgs e(ColumnReorderedEvent, spalten_[i]);
  RaiseEvent(&e);
  return true;
}

void DataGrid::AktualisiereAnzeigefolge(const NotifyCollectionChangedEventArgs& aenderung) {
  const auto n = static_cast<std::size_t>(spalten_.Count());
  const std::size_t alt = folge_.size();
  using A = NotifyCollectionChangedAction;
  if (aenderung.Action == A::Add && n == alt + 1 && aenderung.NewStartingIndex >= 0 &&
      static_cast<std::size_t>(aenderung.NewStartingIndex) <= alt) {
    const std::int32_t k = aenderung.NewStartingIndex;
    // List indices from the insertion point on move up by one before the new one is added.
    // Inserting at index 1 turns 2, 0, 1 into 3, 0, 2; without a usable DisplayIndex the new
    // column goes to the end: 3, 0, 2, 1.
    for (auto& i : folge_)
      if (i >= k)
        ++i;
    const std::int32_t wunsch = spalten_[k]->DisplayIndex();
    const auto stelle =
        wunsch >= 0 && static_cast<std::size_t>(wunsch) <= alt ? static_cast<std::size_t>(wunsch) : alt;
    folge_.insert(folge_.begin() + static_cast<std::ptrdiff_t>(stelle), k);
  } else if (aenderung.Action == A::Remove && n + 1 == alt && aenderung.OldStartingIndex >= 0 &&
             static_cast<std::size_t>(aenderung.OldStartingIndex) < alt) {
    const std::int32_t k = aenderung.OldStartingIndex;
    // The removed index leaves first, then higher ones move down: removing index 0 from 2, 0, 1
    // leaves 1, 0.
    folge_.erase(std::find(folge_.begin(), folge_.end(), k));
    for (auto& i : folge_)
      if (i > k)
        --i;
  } else if (aenderung.Action == A::Replace && n == alt) {
    // Die Folge bleibt.
  } else {
    // Other changes, or counts that do not fit a single step, rebuild the order from DisplayIndex.
    // Columns without a number sort behind all others, and the stable sort keeps list order among
    // equals.
    folge_.resize(n);
    std::iota(folge_.begin(), folge_.end(), 0);
    auto schluessel = [&](std::int32_t i) {
      const std::int32_t d = spalten_[i]->DisplayIndex();
      return d < 0 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(d);
    };
    std::stable_sort(folge_.begin(), folge_.end(),
                     [&](std::int32_t a, std::int32_t b) { return schluessel(a) < schluessel(b); });
  }
  SchreibeAnzeigeStellen();
}

void DataGrid::SpaltenStrukturGeaendert(const NotifyCollectionChangedEventArgs& aenderung) {
  sichtbarGueltig_ = false;
  const auto n = static_cast<std::size_t>(spalten_.Count());
  if (breiten_.size() != n) {
    breiten_.assign(n, 0.0);
    // One entry more than columns, for the total width at the end.
    kanten_.assign(n + 1, 0.0);
    natuerlich_.assign(n, 0.0);
    gemessen_.assign(n, 0);
    fest_.assign(n, 0);
  }
  // Runs after the arrays have their new size and before the checks that follow, so these already
  // see the new display order.
  AktualisiereAnzeigefolge(aenderung);
  if (aktuelleSpalte_ && !spalten_.Contains(aktuelleSpalte_))
    aktuelleSpalte_ = nullptr;
  PruefeAktuelleSpalte();
  // Needed even if the count stayed the same, as a replaced column would otherwise inherit the
  // measured width of its predecessor.
  std::fill(gemessen_.begin(), gemessen_.end(), 0);
  ++version_;
  PruefeStufen();
  PruefeGruppenStufen();
  // Spalten, die gehen, nehmen ihre Filter mit.
  if (filterAktiv_ || HatFilter())
    WendeFilterAn();
  KopfzeileVerbinden();
  ZeilenNeuAufbauen();
  InvalidateMeasure();
}

void DataGrid::SpalteGeaendert(DataGridColumn& spalte, Spaltenaenderung art) {
  switch (art) {
    case Spaltenaenderung::Breite:
      // All measurements are discarded, not just that of the changed column; only automatic
      // columns measure again.
      std::fill(gemessen_.begin(), gemessen_.end(), 0);
      ZeilenbereichNeuMessen();
      break;
    case Spaltenaenderung::Struktur:
      sichtbarGueltig_ = false;
      std::fill(gemessen_.begin(), gemessen_.end(), 0);
      PruefeAktuelleSpalte();
      ZeilenNeuAufbauen();
      KopfzeileVerbinden();
      ++version_;
      break;
    case Spaltenaenderung::Kopf:
      KopfAuffrischen(spalte);
      break;
  }
}

}  // namespace velmor::ui
