#pragma once

// Eine Zeile des Datengitters: eine Zelle je verwirklichter Spalte, auf Wunsch darunter die Details
// der Zeile. Der Zeilenbereich legt Zeilen an, parkt sie und bindet sie mit Zeige an einen anderen
// Index, statt neue anzulegen; eine Bindung an denselben Index, Zustand und dasselbe Element mit
// gleicher Spaltenzahl tut nichts. Zeile und Zelle zeichnen nichts, sie tragen nur die Zustände.
//
// Die Zeile hält die Werte ihres Elements aktuell: sie hört auf seine Eigenschaftsmeldungen und
// zeigt die Werte auf dem Thread des Gitters neu. Meldungen anderer Threads berühren nur eine
// atomare Marke und stellen höchstens ein Neuzeigen je Zeile auf den Dispatcher; die Hörer halten
// die Zeile nur schwach, ein Element hält also nie eine Zeile am Leben.
//
// Gruppenköpfe über der Zeile kommen mit den Gruppen; die Grundform hat keine.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridCell.h"

namespace velmor::ui {

class DataGridGroupHeader;

class ContentPresenter;
class DataGridZeilenbereich;

class DataGridRow : public Control, public IGemesseneZeile {
  VELMOR_TYP()
 public:
  static constexpr const char* kKeinElement = "Die Spalte hat kein Zellenelement geliefert.";

  static inline const VelmorPropertyKey<bool>* IsSelectedPropertyKey;
  static inline const VelmorProperty<bool>* IsSelectedProperty;
  static inline const VelmorPropertyKey<std::int32_t>* AlternationIndexPropertyKey;
  static inline const VelmorProperty<std::int32_t>* AlternationIndexProperty;

  // Der Platz, an dem die Barrierefreiheit den Bauer ihres Zeilen-Peers einträgt (für ein
  // Baumgitter den Peer der Baumzeile).
  using Peerbauer = std::function<Ref<AutomationPeer>(DataGridRow&)>;
  static Peerbauer& PeerHaken();

  // Ein leeres Element, das Treffer durchlässt: steht in einer Zelle, deren Spalte kein Element
  // liefern konnte.
  class FehlerElement : public FrameworkElement {
    VELMOR_TYP()
   public:
    FehlerElement();
  };

  explicit DataGridRow(DataGrid& gitter, DataGridZeilenbereich* bereich = nullptr);
  ~DataGridRow() override;
  void NachDemBau();

  DataGrid* Gitter() const noexcept { return gitter_; }
  DataGridZeilenbereich* Bereich() const noexcept { return bereich_; }
  // Gitter und Bereich gehen; die Zeile tut danach nichts mehr.
  void Trenne() noexcept;

  std::int32_t Index() const noexcept { return index_; }
  const ObjektRef& Item() const noexcept { return item_; }
  Zeilenzustand Zustand() const override { return zustand_; }
  bool IsSelected() const { return GetValue(IsSelectedProperty); }
  std::int32_t AlternationIndex() const { return GetValue(AlternationIndexProperty); }
  // Die Zellen je Listenstelle der Spalte (Lücken leer) und die vorhandenen in Spaltenfolge.
  const std::vector<Ref<DataGridCell>>& Zellen() const noexcept { return zellen_; }
  const std::vector<DataGridCell*>& Zellenliste() const noexcept { return liste_; }
  DataGridCell* ZelleZu(std::int32_t spalte) const noexcept;
  const Ref<ContentPresenter>& Details() const noexcept { return details_; }
  bool DetailsGezeigt() const noexcept { return detailsGezeigt_; }
  bool ZellenGezeigt() const noexcept { return zellenGezeigt_; }
  double ZellenHoehe() const noexcept { return zellenHoehe_; }
  // Die Höhe der Gruppenköpfe über den Zellen aus dem letzten Messen.
  double Gruppenkopfhoehe() const noexcept { return kopfHoehe_; }
  std::int32_t LayoutVersion() const noexcept { return layoutVersion_; }
  void SetLayoutVersion(std::int32_t v) noexcept { layoutVersion_ = v; }
  // Wie oft die Werte aller Zellen gezeigt wurden.
  std::int64_t Neuzeigen() const noexcept { return neuzeigen_; }

  void Zeige(std::int32_t index, Zeilenzustand zustand, const ObjektRef& item, bool auffrischen);
  bool ErgaenzeZellen();
  bool RealisiereSpalten(bool werteZeigen);
  void LeereZellen();
  void ZeigeZellen();
  void ZeigeWert(DataGridColumn& spalte, DataGridCell& zelle, const ObjektRef& item, Zeilenzustand zustand);

  // Von jedem Thread.
  void ItemGeaendert(const void* sender);
  void PfadGeaendert(DataGridCell& zelle);
  void ZeigeNeuVomDispatcher();

  void AboAktualisieren();
  void LoeseAbo();
  void SetzeAuswahl(bool gewaehlt, const DataGridColumn* aktuell);
  void SetzeZellauswahl(const DataGrid& gitter, const DataGridColumn* aktuell);
  void PruefeDetails();
  void Parke();
  double NatuerlicheBreite(std::int32_t spalte) override;

  // Der Zustand, den Hörer und gestellte Arbeit teilen: sie halten ihn statt der Zeile.
  struct Melder {
    std::atomic<bool> gestellt{false};
    std::atomic<const void*> beobachtet{nullptr};
    std::weak_ptr<VelmorObject> zeile;
    DataGridRow* roh = nullptr;
    std::shared_ptr<Dispatcher> dispatcher;
    std::int32_t thread = 0;
    // Der Hörer der Eigenschaftsmeldungen, einmal je Zeile gebaut.
    std::function<void(const std::string&)> hoerer;
    // Stellt ein Neuzeigen, wenn keines gestellt ist; nur fremde Threads.
    static void Stelle(const std::shared_ptr<Melder>& m);
  };
  const std::shared_ptr<Melder>& GeteilterZustand() const noexcept { return melder_; }

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  void BaueListe();
  double BreiteDerDetails() const;

  DataGrid* gitter_;
  DataGridZeilenbereich* bereich_;
  std::vector<Ref<DataGridCell>> zellen_;
  std::vector<DataGridCell*> liste_;
  std::shared_ptr<Melder> melder_ = std::make_shared<Melder>();
  base::Abonnement itemAbo_;
  const void* abonniert_ = nullptr;
  Ref<ContentPresenter> details_;
  // Die Gruppenköpfe über den Zellen, wiederbenutzt; die ersten koepfeGezeigt_ sind zu sehen.
  std::vector<Ref<DataGridGroupHeader>> koepfe_;
  std::int32_t koepfeGezeigt_ = 0;
  double kopfHoehe_ = 0;
  void ZeigeGruppenkoepfe(double breite, double zeilenhoehe);
  ObjektRef item_;
  double zellenHoehe_ = 0;
  std::int64_t neuzeigen_ = 0;
  std::int32_t index_ = -1;
  std::int32_t layoutVersion_ = -1;
  Zeilenzustand zustand_ = Zeilenzustand::Keine;
  bool detailsGezeigt_ = false;
  bool zellenGezeigt_ = true;
};

}  // namespace velmor::ui
