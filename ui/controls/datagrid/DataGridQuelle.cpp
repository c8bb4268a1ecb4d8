// Wie das Gitter seine Zeilenquelle bekommt und ihre Änderungen anwendet. Änderungen anderer Threads
// warten in einer Schlange (höchstens 1 000, darüber ein einziges Neu) und werden von einem
// gestellten Abarbeiten angewandt; es ist immer höchstens eines gestellt. Eine Änderung auf dem
// Thread des Gitters arbeitet zuerst die wartenden ab, damit jede Änderung in der Reihenfolge ihres
// Eintreffens wirkt: sonst verschöben sich Auswahl, Zellbereiche und bearbeitete Zeile in falscher
// Folge, und andere Zeilen stünden gewählt.

#include <limits>

#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/Listenquelle.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {

void DataGrid::ItemsSourceGeaendert(const ListeRef& liste) {
  if (quellenSperre_)
    return;
  ZeilenquelleRef huelle = liste ? Listenquelle::Erzeuge(liste) : nullptr;
  {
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
    eingang_->wartend.clear();
  }
  gegeben_ = quelle;
  gezeigt_ = quelle;
  besitzt_ = quelle && besitzt;
  if (gezeigt_) {
    if (!eingang_->roh) {
      eingang_->dispatcher = dispatcher_;
      eingang_->gitter = weak_from_this();
      eingang_->roh = this;
    }
    quellAbo_ = gezeigt_->Geaendert().Abonniere(
        [eingang = eingang_, thread = Besitzerthread()](const ZeilenAenderung& a) {
          if (AktuellerThread() != thread) {
            Eingang::Reihe(eingang, a);
          } else if (auto halt = eingang->gitter.lock()) {
            eingang->roh->QuelleGeaendert(a);
          }
        });
  }
  std::fill(gemessen_.begin(), gemessen_.end(), 0);
  SetzeAuswahlZurueck();
  ZeilenbereichAendere(ZeilenAenderung{ZeilenAenderungsArt::Neu, 0, 0});
  WendeFilterAn();
}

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

void DataGrid::Eingang::Reihe(const std::shared_ptr<Eingang>& e, const ZeilenAenderung& aenderung) {
  bool warGestellt = false;
  {
    std::lock_guard lock(e->sperre);
    if (e->wartend.size() >= static_cast<std::size_t>(kMaxEingang)) {
      e->wartend.clear();
      e->wartend.push_back(ZeilenAenderung{ZeilenAenderungsArt::Neu, 0, 0});
    } else {
      e->wartend.push_back(aenderung);
    }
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
  if (!e.gestellt.load() || !AufEigenemThread())
    return;
  {
    std::lock_guard lock(e.sperre);
    std::swap(e.wartend, ersatz_);
    e.gestellt.store(false);
  }
  // Eine Änderung, die ein Schritt hier auslöst, darf die Liste nicht unter der Schleife ändern.
  std::vector<ZeilenAenderung> liste = std::move(ersatz_);
  ersatz_.clear();
  for (const ZeilenAenderung& a : liste)
    WendeAenderungAn(a);
  liste.clear();
  if (ersatz_.capacity() < liste.capacity())
    ersatz_ = std::move(liste);
  PruefeSortierung();
}

void DataGrid::WendeAenderungAn(const ZeilenAenderung& aenderung) {
  GruppenVeraltet();
  PruefeBearbeitenNachAenderung(aenderung);
  try {
    const std::int32_t i = aenderung.Index;
    const std::int32_t n = aenderung.Anzahl;
    switch (aenderung.Art) {
      case ZeilenAenderungsArt::Neu:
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
          const std::int64_t bis = std::min<std::int64_t>(static_cast<std::int64_t>(i) + n,
                                                          std::numeric_limits<std::int32_t>::max());
          auswahl_->Entferne(i, static_cast<std::int32_t>(bis));
        }
        break;
      case ZeilenAenderungsArt::Geladen:
        break;
    }
  } catch (...) {
    if (!Anwendung::Melde(std::current_exception()))
      throw;
  }
  ZeilenbereichAendere(aenderung);
  SynchronisiereSelectedIndex();
}

void DataGrid::TrageAuswahlDurch() {
  auswahl_->Leere();
  auswahl_->SetzeAktuell(-1);
  auswahl_->SetzeAnker(-1);
}

}  // namespace velmor::ui
