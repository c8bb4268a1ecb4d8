// Wie das Gitter seine Zeilenquelle bekommt und ihre Änderungen anwendet. Änderungen anderer Threads
// warten in einer Schlange (höchstens 1 000, darüber ein einziges Neu) und werden von einem
// gestellten Abarbeiten angewandt; es ist immer höchstens eines gestellt. Eine Änderung auf dem
// Thread des Gitters arbeitet zuerst die wartenden ab, damit jede Änderung in der Reihenfolge ihres
// Eintreffens wirkt: sonst verschöben sich Auswahl, Zellbereiche und bearbeitete Zeile in falscher
// Folge, und andere Zeilen stünden gewählt.

#include <algorithm>
#include <limits>

#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/controls/datagrid/Listenquelle.h"
#include "ui/controls/datagrid/SortierteQuelle.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {

// Wraps the list in a row source and writes it to DatenquelleProperty as well. The two properties
// exclude each other, and each handler writes the other one; quellenSperre_ stops that write from
// coming back as a new change.
void DataGrid::ItemsSourceGeaendert(const ListeRef& liste) {
  if (quellenSperre_)
    return;
  ZeilenquelleRef huelle = liste ? Listenquelle::Erzeuge(liste) : nullptr;
  {
    // Releases the lock at the end of the block, also when setting the property throws.
    // SetzeQuelle runs after it, so handlers called from there can set a source again.
    struct Sperre {
      bool& f;
      ~Sperre() { f = false; }
    } sperre{quellenSperre_ = true};
    if (huelle)
      SetValue(DatenquelleProperty, huelle, Vorrang::Lokal);
    else
      ClearValue(DatenquelleProperty, Vorrang::Lokal);
  }
  SetzeQuelle(huelle, true);
}

// The counterpart for a source given directly: ItemsSource is cleared, and the grid does not own
// the source, so it will not call Trenne on it later.
void DataGrid::DatenquelleGeaendert(const ZeilenquelleRef& quelle) {
  if (quellenSperre_)
    return;
  {
    struct Sperre {
      bool& f;
      ~Sperre() { f = false; }
    } sperre{quellenSperre_ = true};
    ClearValue(ItemsSourceProperty, Vorrang::Lokal);
  }
  SetzeQuelle(quelle, false);
}

// Swaps the source. Editing and sorting end while the old source is still in place, and the
// subscription goes before Trenne, so nothing the old source reports while being detached reaches
// the grid. The same source again changes just the ownership.
void DataGrid::SetzeQuelle(const ZeilenquelleRef& quelle, bool besitzt) {
  if (quelle == gegeben_) {
    besitzt_ = quelle && besitzt;
    return;
  }
  BearbeitenAbbrechen();
  SortierungZuruecksetzen();
  quellAbo_ = {};
  ZeilenquelleRef alt = std::move(gegeben_);
  if (alt && besitzt_)
    alt->Trenne();
  // Was noch für die alte Quelle wartet, gilt für die neue nicht.
  {
    std::lock_guard lock(eingang_->sperre);
    // A run already posted may still come; it then finds an empty list.
    eingang_->wartend.clear();
  }
  gegeben_ = quelle;
  gezeigt_ = quelle;
  besitzt_ = quelle && besitzt;
  AbonniereGezeigte();
  std::fill(gemessen_.begin(), gemessen_.end(), 0);
  SetzeAuswahlZurueck();
  ZeilenbereichAendere(ZeilenAenderung{ZeilenAenderungsArt::Neu, 0, 0});
  // A filter or grouping belongs to the grid rather than the source, so it is applied again to the
  // new rows.
  if (HatFilter() || !aktiveGruppen_.empty())
    WendeFilterAn();
}

void DataGrid::AbonniereGezeigte() {
  quellAbo_ = {};
  if (!gezeigt_)
    return;
  // Filled once, at the first subscription, and kept for later sources.
  if (!eingang_->roh) {
    eingang_->dispatcher = dispatcher_;
    eingang_->gitter = weak_from_this();
    eingang_->roh = this;
  }
  // The callback captures the shared inbox and the thread, never the grid itself: a source can
  // outlive the grid and report from another thread. On the grid's thread roh is used only while
  // the locked weak reference keeps the grid alive.
  quellAbo_ = gezeigt_->Geaendert().Abonniere(
      [eingang = eingang_, thread = Besitzerthread()](const ZeilenAenderung& a) {
        if (AktuellerThread() != thread) {
          Eingang::Reihe(eingang, a);
        } else if (auto halt = eingang->gitter.lock()) {
          eingang->roh->QuelleGeaendert(a);
        }
      });
}

// Current row and anchor are set to -1 in addition to emptying the selection, since their
// positions mean nothing in another source. SelectedIndex and the cell event follow last, once
// everything is reset.
void DataGrid::SetzeAuswahlZurueck() {
  ZellauswahlZuruecksetzen();
  auswahl_->Leere();
  auswahl_->SetzeAktuell(-1);
  auswahl_->SetzeAnker(-1);
  aktuelleSpalte_ = nullptr;
  SynchronisiereSelectedIndex();
}

void DataGrid::QuelleGeaendert(const ZeilenAenderung& aenderung) {
  if (AufEigenemThread()) {
    // Erst was andere Threads vorher meldeten, dann diese Änderung.
    VerarbeiteEingang();
    WendeAenderungAn(aenderung);
    PruefeSortierung();
    return;
  }
  Eingang::Reihe(eingang_, aenderung);
}

// Appends a change from any thread and posts a run if none is pending. It is static and works on
// the shared inbox so that it needs no living grid.
void DataGrid::Eingang::Reihe(const std::shared_ptr<Eingang>& e, const ZeilenAenderung& aenderung) {
  bool warGestellt = false;
  {
    std::lock_guard lock(e->sperre);
    // When the queue is full, a single Neu replaces everything, including the change just
    // arriving. That loses no correctness, because Neu makes the grid read the source afresh; the
    // queue then fills again from one entry.
    if (e->wartend.size() >= static_cast<std::size_t>(kMaxEingang)) {
      e->wartend.clear();
      e->wartend.push_back(ZeilenAenderung{ZeilenAenderungsArt::Neu, 0, 0});
    } else {
      e->wartend.push_back(aenderung);
    }
    // Set under the same lock under which VerarbeiteEingang swaps the list and clears the flag. A
    // change therefore either lands in the list being taken or sees false and posts a new run;
    // none is left lying.
    warGestellt = e->gestellt.exchange(true);
  }
  if (warGestellt || !e->dispatcher)
    return;
  // Das gestellte Abarbeiten hält nur den geteilten Eingang; das Gitter nimmt es erst auf seinem
  // Thread.
  e->dispatcher->Post(DispatcherPrioritaet::Normal, [e] {
    if (auto halt = e->gitter.lock())
      e->roh->VerarbeiteEingang();
  });
}

void DataGrid::VerarbeiteEingang() {
  Eingang& e = *eingang_;
  // Makes the call cheap when nothing waits, as QuelleGeaendert calls it before each change of its
  // own. A posted run whose entries were already processed that way also ends here.
  if (!e.gestellt.load() || !AufEigenemThread())
    return;
  {
    std::lock_guard lock(e.sperre);
    // The list is swapped rather than copied, so other threads are blocked just briefly and none
    // of the steps below run under the lock.
    std::swap(e.wartend, ersatz_);
    e.gestellt.store(false);
  }
  // Eine Änderung, die ein Schritt hier auslöst, darf die Liste nicht unter der Schleife ändern.
  std::vector<ZeilenAenderung> liste = std::move(ersatz_);
  ersatz_.clear();
  for (const ZeilenAenderung& a : liste)
    WendeAenderungAn(a);
  liste.clear();
  // clear() keeps the memory, and handing it back to ersatz_ lets the next swap reuse it instead
  // of allocating.
  if (ersatz_.capacity() < liste.capacity())
    ersatz_ = std::move(liste);
  // Once after the whole batch, not after each change.
  PruefeSortierung();
}

// Carries one change through the grid: first groups and the running edit, then cell ranges and row
// selection, then the row area, and last SelectedIndex and the cell event. The indices fit only
// the state just before this change, so changes must be applied one by one in order.
void DataGrid::WendeAenderungAn(const ZeilenAenderung& aenderung) {
  GruppenVeraltet();
  PruefeBearbeitenNachAenderung(aenderung);
  try {
    const std::int32_t i = aenderung.Index;
    const std::int32_t n = aenderung.Anzahl;
    switch (aenderung.Art) {
      case ZeilenAenderungsArt::Neu:
        // A sorted view can have moved each row, so the selection is carried over by way of the
        // base rows; without such a view it is just cut to the new row count.
        if (gezeigt_ && gezeigt_->AlsSortierte()) {
          TrageAuswahlDurch();
        } else {
          auswahl_->Begrenze();
        }
        ZellenNachQuelle(0, 0);
        break;
      case ZeilenAenderungsArt::Eingefuegt:
        if (n > 0) {
          ZellenVerschieben(i, n);
          auswahl_->Verschiebe(i, n);
        }
        break;
      case ZeilenAenderungsArt::Entfernt:
        if (n > 0) {
          ZellenVerschieben(i, -n);
          auswahl_->Verschiebe(i, -n);
        }
        break;
      case ZeilenAenderungsArt::Ersetzt:
        if (n > 0) {
          // The end is formed in 64 bits and capped, so a large count does not overflow. Replaced
          // rows hold other data and lose their selection.
          const std::int64_t bis = std::min<std::int64_t>(static_cast<std::int64_t>(i) + n,
                                                          std::numeric_limits<std::int32_t>::max());
          auswahl_->Entferne(i, static_cast<std::int32_t>(bis));
        }
        break;
      // Loading moves no rows; the row area alone needs to know, through the call below.
      case ZeilenAenderungsArt::Geladen:
        break;
    }
  } catch (...) {
    if (!Anwendung::Melde(std::current_exception()))
      throw;
  }
  // Also runs when an exception above was reported and swallowed, so the row area does not keep
  // showing the state before the change.
  ZeilenbereichAendere(aenderung);
  SynchronisiereSelectedIndex();
}

// Carries the selection across a rebuilt sorted view in three steps: old view position to base row
// by the previous order, base row shifted by the change in the base, base row to new view position
// in StelleAuswahlWieder.
void DataGrid::TrageAuswahlDurch() {
  SortierteQuelle* sicht = gezeigt_ ? gezeigt_->AlsSortierte() : nullptr;
  if (!sicht) {
    auswahl_->Begrenze();
    return;
  }
  const SortierteQuelle::IndexfeldRef vorige = sicht->VorigeFolge();
  const ZeilenAenderung basis = sicht->Basisaenderung();
  const std::int32_t vorher = auswahl_->AnzahlGewaehlt();
  const GesicherteAuswahl gesichert = SichereAuswahl([&](std::int32_t i) {
    std::int32_t b = sicht->Bilde(vorige, i);
    if (b < 0 || basis.Anzahl <= 0)
      return b;
    switch (basis.Art) {
      case ZeilenAenderungsArt::Eingefuegt:
        return b >= basis.Index ? b + basis.Anzahl : b;
      // Example: with rows 4 to 6 removed (Index 4, Anzahl 3), base row 5 yields -1 and drops out,
      // base row 9 becomes 6, and base row 2 stays.
      case ZeilenAenderungsArt::Entfernt:
        if (b >= basis.Index && b - basis.Index < basis.Anzahl)
          return -1;
        return b >= basis.Index ? b - basis.Anzahl : b;
      case ZeilenAenderungsArt::Ersetzt:
        return b >= basis.Index && b - basis.Index < basis.Anzahl ? -1 : b;
      default:
        return b;
    }
  });
  StelleAuswahlWieder(gesichert, sicht);
  const std::int32_t nachher = auswahl_->AnzahlGewaehlt();
  // Reports only a loss: from 5 selected rows to 3 gives 0 added and 2 removed. A mere change of
  // position is no change of selection.
  if (gesichert.MitListe && nachher < vorher) {
    letzteAenderung_ = AuswahlAenderung{0, vorher - nachher};
    AuswahlGeaendert();
  }
}

// Stores selection, current row and anchor as mapped row numbers; a negative result means the row
// is gone. The list is kept up to kMaxZeilen rows. Beyond that MitListe stays false while Anzahl
// keeps the count, which lets StelleAuswahlWieder tell "too many" from "none".
GesicherteAuswahl DataGrid::SichereAuswahl(const std::function<std::int32_t(std::int32_t)>& abbildung) const {
  GesicherteAuswahl g;
  g.Anzahl = auswahl_->AnzahlGewaehlt();
  if (g.Anzahl >= 1 && g.Anzahl <= GesicherteAuswahl::kMaxZeilen) {
    g.MitListe = true;
    g.Zeilen.reserve(static_cast<std::size_t>(g.Anzahl));
    for (const auto& b : auswahl_->Bereiche())
      for (std::int32_t i = b.Von; i < b.Bis; ++i)
        if (const std::int32_t z = abbildung(i); z >= 0)
          g.Zeilen.push_back(z);
  }
  g.Aktuell = auswahl_->Aktuell() < 0 ? -1 : abbildung(auswahl_->Aktuell());
  g.Anker = auswahl_->Anker() < 0 ? -1 : abbildung(auswahl_->Anker());
  return g;
}

// Saves in base rows by the current order of the view, so the result survives a new sorting;
// without a view the positions are base rows already.
GesicherteAuswahl DataGrid::SichereAuswahl(SortierteQuelle* sicht) const {
  return SichereAuswahl([sicht](std::int32_t i) { return sicht ? sicht->Bilde(sicht->Folge(), i) : i; });
}

// Inverse of SichereAuswahl: Stellen() leads from a base row to its position in the view. Rows the
// view no longer shows map to a negative value and are left out.
void DataGrid::StelleAuswahlWieder(const GesicherteAuswahl& gesichert, SortierteQuelle* sicht) {
  const auto bilde = [sicht](std::int32_t b) {
    return b < 0 ? -1 : sicht ? sicht->Bilde(sicht->Stellen(), b) : b;
  };
  if (gesichert.MitListe || gesichert.Anzahl == 0) {
    // Held while the selection is emptied and refilled, so the steps in between are not taken for
    // changes by the user; restored on an exception too.
    const bool vorher = std::exchange(wiederSperre_, true);
    try {
      std::vector<std::int32_t> zeilen;
      zeilen.reserve(gesichert.Zeilen.size());
      for (const std::int32_t b : gesichert.Zeilen)
        if (const std::int32_t z = bilde(b); z >= 0)
          zeilen.push_back(z);
      // After a new order the positions come unsorted, and the joining below needs them ascending.
      std::sort(zeilen.begin(), zeilen.end());
      auswahl_->Leere();
      for (std::size_t k = 0; k < zeilen.size();) {
        std::size_t e = k + 1;
        // Joins neighbours and duplicates into one range: {3, 4, 4, 5, 9} becomes 3 to 6 and 9 to
        // 10, with the end excluded.
        while (e < zeilen.size() && zeilen[e] <= zeilen[e - 1] + 1)
          ++e;
        auswahl_->Fuege(zeilen[k], zeilen[e - 1] + 1);
        k = e;
      }
      auswahl_->SetzeAktuell(bilde(gesichert.Aktuell));
      auswahl_->SetzeAnker(bilde(gesichert.Anker));
    } catch (...) {
      wiederSperre_ = vorher;
      throw;
    }
    wiederSperre_ = vorher;
    zeilenbereich_->AktualisiereAuswahl();
  } else {
    // Zu viele Zeilen zum Sichern: die Auswahl geht, und das wird gemeldet.
    auswahl_->Leere();
    auswahl_->SetzeAktuell(bilde(gesichert.Aktuell));
    auswahl_->SetzeAnker(bilde(gesichert.Anker));
  }
  // Cell ranges are not part of what was saved, so they are dropped in both cases.
  ZellauswahlZuruecksetzen();
}

// Gives the first selected row as a row of the base: the first in view order, which need not be
// the smallest base index. A negative value for an empty selection passes through unchanged.
std::int32_t DataGrid::ErsteGewaehlteBasiszeile() const {
  const std::int32_t erste = auswahl_->Erste();
  if (erste >= 0 && sicht_)
    return sicht_->Bilde(sicht_->Folge(), erste);
  return erste;
}

}  // namespace velmor::ui
