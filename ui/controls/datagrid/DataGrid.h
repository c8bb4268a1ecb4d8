#pragma once

// Das Datengitter: zeigt die Zeilen einer Zeilenquelle in Spalten. Diese Klasse hält die
// Eigenschaften des Gitters, seine Spalten mit ihrem Layout (Breiten, linke Kanten, Anzeigefolge,
// eingefrorene Spalten) und die Anbindung der Quelle samt der Schlange für Änderungen anderer
// Threads. Die Zeilen zeigt der Zeilenbereich (DataGridZeilenbereich.h), an den die Grundform der
// Haken Quelländerungen, Neumessen und Auswahl weiterreicht; Kopfzeile, Auswahlgesten, Bearbeiten,
// Sortieren, Filtern, Gruppen und Zeilenoperationen hängen sich über die übrigen geschützten Haken
// ein, die heute nichts tun.
//
// Das Gitter gehört dem Thread, der es erzeugte. Nur QuelleGeaendert darf von anderen Threads kommen:
// es berührt nur die Sperre der Schlange, die Eingangsliste und die Marke des gestellten Abarbeitens.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "ui/controls/datagrid/Bereichsauswahl.h"
#include "ui/controls/datagrid/DataGridCellRange.h"
#include "ui/controls/datagrid/DataGridColumnCollection.h"
#include "ui/controls/datagrid/Gruppierung.h"
#include "ui/controls/datagrid/Spaltenfilter.h"
#include "ui/controls/datagrid/Zeilenquelle.h"
#include "ui/controls/items/Auswahlmodell.h"
#include "ui/core/Control.h"
#include "ui/core/DataTemplate.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/DragDrop.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/RoutedEvent.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

class Listenquelle;
class DataGridRow;
class DataGridZeilenbereich;
class ScrollViewer;
class TextBox;

enum class DataGridClipboardCopyMode : std::uint8_t { None = 0, ExcludeHeader = 1, IncludeHeader = 2 };
enum class DataGridGridLinesVisibility : std::uint8_t { None = 0, Horizontal = 1, Vertical = 2, All = 3 };
enum class DataGridHeadersVisibility : std::uint8_t { None = 0, Column = 1, Row = 2, All = 3 };
enum class DataGridRowDetailsVisibilityMode : std::uint8_t {
  Collapsed = 0,
  Visible = 1,
  VisibleWhenSelected = 2
};
enum class DataGridSelectionUnit : std::uint8_t { FullRow = 0, Cell = 1, CellOrRowHeader = 2 };

std::string_view MitgliedsName(DataGridClipboardCopyMode w) noexcept;
std::string_view MitgliedsName(DataGridGridLinesVisibility w) noexcept;
std::string_view MitgliedsName(DataGridHeadersVisibility w) noexcept;
std::string_view MitgliedsName(DataGridRowDetailsVisibilityMode w) noexcept;
std::string_view MitgliedsName(DataGridSelectionUnit w) noexcept;
constexpr std::string_view ArtName(DataGridClipboardCopyMode) noexcept {
  return "DataGridClipboardCopyMode";
}
constexpr std::string_view ArtName(DataGridGridLinesVisibility) noexcept {
  return "DataGridGridLinesVisibility";
}
constexpr std::string_view ArtName(DataGridHeadersVisibility) noexcept {
  return "DataGridHeadersVisibility";
}
constexpr std::string_view ArtName(DataGridRowDetailsVisibilityMode) noexcept {
  return "DataGridRowDetailsVisibilityMode";
}
constexpr std::string_view ArtName(DataGridSelectionUnit) noexcept {
  return "DataGridSelectionUnit";
}

using ListeRef = std::shared_ptr<IList>;
using ZeilenquelleRef = std::shared_ptr<Zeilenquelle>;

// Die Argumente von ColumnReordered.
class DataGridColumnEventArgs : public RoutedEventArgs {
 public:
  // Ohne Spalte ArgumentNullFehler („column“).
  DataGridColumnEventArgs(const ::velmor::ui::RoutedEvent<>* ereignis, Ref<DataGridColumn> column);
  const Ref<DataGridColumn> Column;
};

// Eine realisierte Zeile, wie die Breitenverteilung sie sieht: ihr Zustand und die natürliche
// Breite ihrer Zelle in einer Spalte.
// Die Argumente von SelectionChanged: wie viele Zeilen gewählt wurden und wie viele nicht mehr.
class DataGridSelectionChangedEventArgs : public RoutedEventArgs {
 public:
  using RoutedEventArgs::RoutedEventArgs;
  std::int32_t Hinzugekommen = 0;
  std::int32_t Weggefallen = 0;
};

// Eine gesicherte Zeilenauswahl in Basisindizes, solange die gezeigte Sicht wechselt.
struct GesicherteAuswahl {
  static constexpr std::int32_t kMaxZeilen = 1'000'000;
  std::vector<std::int32_t> Zeilen;
  bool MitListe = false;
  std::int32_t Aktuell = -1, Anker = -1, Anzahl = 0;
};

class SortierteQuelle;
class Sortierlauf;
class ObservableCollection;
class DataGridKopfzeile;
class DataGridCell;

// Die Argumente von Sorting: die Spalte, nach der sortiert werden soll. Handled bricht ab.
class DataGridSortingEventArgs : public RoutedEventArgs {
 public:
  // Ohne Spalte ArgumentNullFehler („column“).
  DataGridSortingEventArgs(const ::velmor::ui::RoutedEvent<>* ereignis, Ref<DataGridColumn> column);
  const Ref<DataGridColumn> Column;
};

// Die Argumente von BeginningEdit: Spalte und Zeile der Zelle; Cancel lehnt das Bearbeiten ab.
class DataGridBeginningEditEventArgs : public RoutedEventArgs {
 public:
  // Ohne Spalte ArgumentNullFehler („column“).
  DataGridBeginningEditEventArgs(const ::velmor::ui::RoutedEvent<>* ereignis, Ref<DataGridColumn> column,
                                 std::int32_t zeile);
  const Ref<DataGridColumn> Column;
  const std::int32_t Zeile;
  bool Cancel = false;
};

// Die Argumente von CellEditEnding und CellEditEnded. Uebernehmen: in CellEditEnding, ob der Wert
// geschrieben werden soll, in CellEditEnded, ob er geschrieben wurde. Cancel lehnt ein Übernehmen ab.
class DataGridCellEditEndingEventArgs : public RoutedEventArgs {
 public:
  // Ohne Spalte ArgumentNullFehler („column“).
  DataGridCellEditEndingEventArgs(const ::velmor::ui::RoutedEvent<>* ereignis, Ref<DataGridColumn> column,
                                  std::int32_t zeile, bool uebernehmen);
  const Ref<DataGridColumn> Column;
  const std::int32_t Zeile;
  const bool Uebernehmen;
  bool Cancel = false;
};

// Die aktuelle Zelle: Spalte (keine) und Zeile (−1 ohne).
struct DataGridCellInfo {
  DataGridColumn* Spalte = nullptr;
  std::int32_t Zeile = -1;
  friend bool operator==(const DataGridCellInfo&, const DataGridCellInfo&) = default;
};

// Die Argumente von AddingNewItem: ein Handler setzt NewItem auf das Element der neuen Zeile.
class DataGridAddingNewItemEventArgs : public RoutedEventArgs {
 public:
  using RoutedEventArgs::RoutedEventArgs;
  ObjektRef NewItem;
};

// Die Argumente von RowsDeleting: die Elemente der Zeilen, die gleich gelöscht werden; Cancel
// verhindert das Löschen.
class DataGridRowsDeletingEventArgs : public RoutedEventArgs {
 public:
  // Ohne Liste ArgumentNullFehler („items“).
  DataGridRowsDeletingEventArgs(const ::velmor::ui::RoutedEvent<>* ereignis,
                                std::shared_ptr<const std::vector<ObjektRef>> items);
  const std::vector<ObjektRef>& Items() const noexcept { return *items_; }
  bool Cancel = false;

 private:
  std::shared_ptr<const std::vector<ObjektRef>> items_;
};

// Gelesener tabulatorgetrennter Text: die Werte aller Zeilen hintereinander (Sichten in den Text,
// gültig, solange er lebt) und je Zeile die Stelle ihres ersten Werts, dazu die Stelle hinter dem
// letzten.
struct Tabellentext {
  std::vector<std::string_view> Werte;
  std::vector<std::int32_t> Anfaenge{0};
  std::int32_t Zeilen() const noexcept { return static_cast<std::int32_t>(Anfaenge.size()) - 1; }
  std::span<const std::string_view> Zeile(std::int32_t j) const noexcept {
    const auto a = static_cast<std::size_t>(Anfaenge[static_cast<std::size_t>(j)]);
    const auto e = static_cast<std::size_t>(Anfaenge[static_cast<std::size_t>(j) + 1]);
    return std::span<const std::string_view>(Werte).subspan(a, e - a);
  }
};

class IGemesseneZeile {
 public:
  virtual ~IGemesseneZeile() = default;
  virtual Zeilenzustand Zustand() const = 0;
  virtual double NatuerlicheBreite(std::int32_t spalte) = 0;
};

class DataGrid : public Control {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxBereiche = 1'000'000;
  static constexpr std::int32_t kMaxEingang = 1000;
  static constexpr std::int32_t kMaxKopierZeichen = 20'000'000;
  static constexpr double kStandardZeilenhoehe = 28;
  static constexpr double kMaxZeilenhoehe = 1000;

  static inline const VelmorProperty<SelectionMode>* SelectionModeProperty;
  static inline const VelmorProperty<DataGridClipboardCopyMode>* ClipboardCopyModeProperty;
  static inline const VelmorProperty<std::int32_t>* SelectedIndexProperty;
  static inline const VelmorProperty<bool>* IsReadOnlyProperty;
  static inline const VelmorProperty<ListeRef>* ItemsSourceProperty;
  static inline const VelmorProperty<ZeilenquelleRef>* DatenquelleProperty;
  static inline const VelmorProperty<double>* RowHeightProperty;
  static inline const VelmorProperty<double>* ColumnHeaderHeightProperty;
  static inline const VelmorProperty<DataGridGridLinesVisibility>* GridLinesVisibilityProperty;
  static inline const VelmorProperty<PinselRef>* HorizontalGridLinesBrushProperty;
  static inline const VelmorProperty<PinselRef>* VerticalGridLinesBrushProperty;
  static inline const VelmorProperty<PinselRef>* RowBackgroundProperty;
  static inline const VelmorProperty<PinselRef>* AlternatingRowBackgroundProperty;
  static inline const VelmorProperty<DataGridHeadersVisibility>* HeadersVisibilityProperty;
  static inline const VelmorProperty<DataTemplateRef>* RowDetailsTemplateProperty;
  static inline const VelmorProperty<DataGridRowDetailsVisibilityMode>* RowDetailsVisibilityModeProperty;
  static inline const VelmorProperty<std::int32_t>* FrozenColumnCountProperty;
  static inline const VelmorProperty<bool>* ShowFilterRowProperty;
  static inline const VelmorProperty<bool>* CanUserResizeColumnsProperty;
  static inline const VelmorProperty<bool>* CanUserSortColumnsProperty;
  static inline const VelmorProperty<bool>* CanUserReorderColumnsProperty;
  static inline const VelmorProperty<double>* RowHeaderWidthProperty;
  static inline const VelmorProperty<bool>* ShowRowNumbersProperty;
  static inline const VelmorProperty<bool>* CanUserDeleteRowsProperty;
  static inline const VelmorProperty<bool>* CanUserAddRowsProperty;
  static inline const VelmorProperty<DataGridSelectionUnit>* SelectionUnitProperty;
  static inline const VelmorProperty<bool>* CanUserDragRowsProperty;

  static inline const RoutedEvent<RoutedEventArgs>* CurrentCellChangedEvent;
  static inline const RoutedEvent<DataGridSelectionChangedEventArgs>* SelectionChangedEvent;
  static inline const RoutedEvent<DataGridColumnEventArgs>* ColumnReorderedEvent;
  static inline const RoutedEvent<DataGridSortingEventArgs>* SortingEvent;
  static inline const RoutedEvent<DataGridBeginningEditEventArgs>* BeginningEditEvent;
  static inline const RoutedEvent<DataGridCellEditEndingEventArgs>* CellEditEndingEvent;
  static inline const RoutedEvent<DataGridCellEditEndingEventArgs>* CellEditEndedEvent;
  static inline const RoutedEvent<DataGridAddingNewItemEventArgs>* AddingNewItemEvent;
  static inline const RoutedEvent<DataGridRowsDeletingEventArgs>* RowsDeletingEvent;

  DataGrid();
  ~DataGrid() override;

  // Der Platz, an dem die Barrierefreiheit den Bauer ihres Tabellen-Peers einträgt; leer kein Peer.
  using Peerbauer = std::function<Ref<AutomationPeer>(DataGrid&)>;
  static Peerbauer& PeerHaken();
  // Von Neu gerufen: das Gitter beobachtet seinen eigenen Fokus.
  void NachDemBau();

  // Eigenschaften.
  SelectionMode GetSelectionMode() const { return GetValue(SelectionModeProperty); }
  void SetSelectionMode(SelectionMode w) { SetValue(SelectionModeProperty, w, Vorrang::Lokal); }
  std::int32_t SelectedIndex() const { return GetValue(SelectedIndexProperty); }
  bool IsReadOnly() const { return GetValue(IsReadOnlyProperty); }
  void SetIsReadOnly(bool w) { SetValue(IsReadOnlyProperty, w, Vorrang::Lokal); }
  ListeRef ItemsSource() const { return GetValue(ItemsSourceProperty); }
  void SetItemsSource(ListeRef w) { SetValue(ItemsSourceProperty, std::move(w), Vorrang::Lokal); }
  ZeilenquelleRef Datenquelle() const { return GetValue(DatenquelleProperty); }
  void SetDatenquelle(ZeilenquelleRef w) { SetValue(DatenquelleProperty, std::move(w), Vorrang::Lokal); }
  double RowHeight() const { return GetValue(RowHeightProperty); }
  void SetRowHeight(double w) { SetValue(RowHeightProperty, w, Vorrang::Lokal); }
  DataGridHeadersVisibility HeadersVisibility() const { return GetValue(HeadersVisibilityProperty); }
  void SetHeadersVisibility(DataGridHeadersVisibility w) {
    SetValue(HeadersVisibilityProperty, w, Vorrang::Lokal);
  }
  PinselRef HorizontalGridLinesBrush() const { return GetValue(HorizontalGridLinesBrushProperty); }
  PinselRef VerticalGridLinesBrush() const { return GetValue(VerticalGridLinesBrushProperty); }
  DataTemplateRef RowDetailsTemplate() const { return GetValue(RowDetailsTemplateProperty); }
  DataGridRowDetailsVisibilityMode RowDetailsVisibilityMode() const {
    return GetValue(RowDetailsVisibilityModeProperty);
  }
  std::int32_t FrozenColumnCount() const { return GetValue(FrozenColumnCountProperty); }
  void SetFrozenColumnCount(std::int32_t w) { SetValue(FrozenColumnCountProperty, w, Vorrang::Lokal); }

  // Unter 1 oder über 20 000 000 ArgumentBereichFehler („value“).
  std::int32_t KopierZeichenGrenze() const noexcept { return kopierGrenze_; }
  void SetKopierZeichenGrenze(std::int32_t value);

  DataGridSelectionUnit SelectionUnit() const { return GetValue(SelectionUnitProperty); }
  void SetSelectionUnit(DataGridSelectionUnit w) { SetValue(SelectionUnitProperty, w, Vorrang::Lokal); }
  void SetRowDetailsTemplate(DataTemplateRef w) {
    SetValue(RowDetailsTemplateProperty, std::move(w), Vorrang::Lokal);
  }
  void SetRowDetailsVisibilityMode(DataGridRowDetailsVisibilityMode w) {
    SetValue(RowDetailsVisibilityModeProperty, w, Vorrang::Lokal);
  }

  DataGridColumnCollection& Columns() noexcept { return spalten_; }
  const DataGridColumnCollection& Columns() const noexcept { return spalten_; }
  Bereichsauswahl& Auswahl() noexcept { return *auswahl_; }
  const Bereichsauswahl& Auswahl() const noexcept { return *auswahl_; }
  // Die Zellbereiche der Zellauswahl (SelectionUnit Cell und CellOrRowHeader), höchstens 1 000.
  virtual std::span<const DataGridCellRange> Zellbereiche() const { return zellbereiche_; }
  // Die erste gewählte Zeile als Stelle in der gegebenen Quelle, durch die sortierte oder gefilterte
  // Sicht zurückgebildet, wenn das Gitter eine zeigt; −1 ohne Auswahl.
  std::int32_t ErsteGewaehlteBasiszeile() const;

  // Der Texteditor der Textspalten, beim ersten Gebrauch angelegt und für jede Bearbeitung wieder
  // benutzt.
  static constexpr std::int32_t kEditorMaxLaenge = 65536;
  const Ref<TextBox>& TextEditor();
  // Der Puffer, in den eine Textspalte den Wert zum Bearbeiten formatiert: 4 096 Einheiten, die
  // WachsePuffer einmal auf 65 537 vergrössert (eine Einheit über der Grenze des Bearbeitbaren).
  static constexpr std::size_t kEditPuffer = 4096;
  static constexpr std::size_t kEditPufferGross = 65537;
  std::span<char16_t> EditPuffer();
  bool WachsePuffer();

  // Aktuelle Zelle, Auswahl und Navigation (DataGridNavigation.cpp).
  static constexpr std::int32_t kMaxSeite = 1000;
  DataGridCellInfo CurrentCell() const;
  void SelectAll();
  void FuegeZeileZurAuswahl(std::int32_t zeile);
  void EntferneZeileAusAuswahl(std::int32_t zeile);
  // Ein Zeigerdruck auf eine Zelle (spalte als Stelle in Columns, −1 ohne).
  void KlickeZelle(std::int32_t zeile, std::int32_t spalte, bool sekundaer, ModifierKeys modifikatoren,
                   bool mitSpalte);
  std::int32_t SichtbarePosition(const DataGridColumn* spalte);
  DataGridColumn* NachbarSpalte(const DataGridColumn* spalte, std::int32_t schritt);
  void ScrolleZurAktuellen(bool mitSpalte);
  // Wie viele Zeilen eine Bildtaste bewegt.
  std::int32_t Seite() const;
  // Tab innerhalb des Gitters; false, wenn der Fokus das Gitter verlassen soll.
  bool Tab(bool rueckwaerts);
  // Sichert die Auswahl über die Abbildung von Zeilen der gezeigten Quelle auf Basiszeilen (−1
  // bleibt −1) und stellt sie durch eine neue Sicht (keine: Basisindizes gelten weiter) wieder her.
  GesicherteAuswahl SichereAuswahl(const std::function<std::int32_t(std::int32_t)>& abbildung) const;
  GesicherteAuswahl SichereAuswahl(SortierteQuelle* sicht) const;
  void StelleAuswahlWieder(const GesicherteAuswahl& gesichert, SortierteQuelle* sicht);
  // Das Gitter schreibt SelectedIndex selbst.
  bool SchreibtIndex() const noexcept { return syncSperre_; }

  // Zeilen.
  std::int32_t ZaehleZeilen();
  ObjektRef ZeileBei(std::int32_t index);
  const ZeilenquelleRef& GezeigteQuelle() const noexcept { return gezeigt_; }
  bool BesitztQuelle() const noexcept { return besitzt_; }
  double ZeilenHoehe() const;
  PinselRef LinienPinsel(bool horizontal) const;
  bool KannDetails() const;
  bool ZeigtDetails(std::int32_t zeile) const;
  // Stellt die Aktion mit Vorrang Normal auf den Dispatcher des Gitters; ohne Dispatcher nichts.
  void PostAufGrid(base::Arbeit aktion);

  // Spaltenlayout.
  double SpaltenBreite(std::int32_t i) const noexcept;
  double SpaltenLage(std::int32_t i) const noexcept;
  struct Frost {
    bool Eingefroren = false;
    std::int32_t Stelle = 0;
  };
  Frost IstEingefroren(std::int32_t i) const noexcept;
  double FrostBreite() const noexcept;
  std::uint32_t SpaltenVersion() const noexcept { return version_; }
  std::span<const std::int32_t> Anzeigefolge() const noexcept { return folge_; }
  // Ob die natürliche Breite einer automatischen Spalte schon gemessen ist.
  bool SpalteGemessen(std::int32_t i) const noexcept {
    return i >= 0 && static_cast<std::size_t>(i) < gemessen_.size() && gemessen_[static_cast<std::size_t>(i)];
  }
  // Lässt alle automatischen Spalten beim nächsten Verteilen neu messen.
  void VergissSpaltenMessungen() noexcept { std::fill(gemessen_.begin(), gemessen_.end(), 0); }
  // Die Spalte der aktuellen Zelle; keine ohne aktuelle Zelle.
  DataGridColumn* AktuelleSpalte() const noexcept { return aktuelleSpalte_; }
  // Die sichtbaren Spalten in Anzeigefolge (zwischengespeichert bis zur nächsten Spaltenänderung).
  const std::vector<DataGridColumn*>& SichtbareSpalten();
  static void Beschneide(UIElement& element, double verdeckt, double breite, double hoehe);
  void VerteileBreiten(std::span<IGemesseneZeile* const> zeilen, double verfuegbar);
  void ZieheBreite(std::int32_t i, double x);
  void MesseSpalteNeu(std::int32_t i);
  bool VerschiebeSpalte(DataGridColumn& spalte, std::int32_t ziel);
  void SchreibeAnzeigeStellen();

  // Von der Spaltenliste und den Spalten.
  void SpaltenStrukturGeaendert(const NotifyCollectionChangedEventArgs& aenderung);
  enum class Spaltenaenderung : std::uint8_t { Breite, Struktur, Kopf };
  void SpalteGeaendert(DataGridColumn& spalte, Spaltenaenderung art);
  void AnzeigeStelleGeaendert(DataGridColumn& spalte, std::int32_t wert);
  void FrostGeaendert();
  void SpalteSchreibschutz(DataGridColumn& spalte);
  void FiltertextGeaendert(DataGridColumn& spalte);
  // Das Kopfelement einer Spalte, die ins Gitter kommt; die Grundform legt keins an.
  virtual Ref<VelmorObject> ErzeugeKopf(DataGridColumn& spalte);

  // Sortiert das Gitter für einen Kopfklick selbst (hinzufuegen: der Klick fügt eine Stufe an)?
  // true, wenn es das tat und das gewöhnliche Sortieren nicht laufen soll. Gerufen, nachdem Sorting
  // gemeldet und eine offene Bearbeitung übernommen ist. Die Grundform: false.
  virtual bool SortiereSelbst(DataGridColumn& column, bool hinzufuegen);

  // Sortieren (DataGridSortieren.cpp). Ein Kopfklick; hinzufuegen: eine weitere Stufe statt neu.
  void KopfGeklickt(DataGridColumn& spalte, bool hinzufuegen);
  // Baut die Sicht neu, wenn es eine Basisquelle gibt; false ohne.
  bool WendeSortierungAn();
  // Baut die abgeleitete Sicht aus Stufen, Gruppenspalten und Filtern neu; false nur ohne Basis.
  bool WendeFolgeAn();
  void VerwerfeSortierung();
  void LoeschePfeile();
  // Vergleicht zwei Zeilenelemente über Gruppenspalten und Sortierstufen.
  std::int32_t VergleicheStufen(const ObjektRef& a, const ObjektRef& b);
  // Macht die Quelle zur gezeigten; eine Sortierte, die nicht die Basis ist, wird die Sicht.
  void WechsleQuelle(const ZeilenquelleRef& quelle);
  const std::vector<Ref<DataGridColumn>>& Sortierstufen() const noexcept { return stufen_; }
  const ZeilenquelleRef& Basisquelle() const noexcept { return gegeben_; }
  SortierteQuelle* Sicht() const noexcept { return sicht_.get(); }
  const std::shared_ptr<Sortierlauf>& Lauf() const noexcept { return lauf_; }
  // Ein Klick auf die Ecke über den Zeilenköpfen: alles wählen.
  void KlickeEcke();

  // Spaltenfilter (DataGridFiltern.cpp). Ob eine Spalte, sichtbar oder nicht, einen Filtertext hat,
  // den Spaltenfilter::Zerlege als Filter nimmt.
  static constexpr std::size_t kFilterPuffer = 65536;
  bool HatFilter() const;
  // Merkt sich HatFilter, leert die angehefteten Zeilen und baut mit Basis die Sicht neu.
  virtual void WendeFilterAn();
  // Eine angehängte Zeile bleibt bis zum nächsten Anwenden sichtbar (nur mit Basis und Filter).
  void Anheften(const ObjektRef& item);
  // Ob ein Zeilenelement einen Filter einer Spalte erfüllt; puffer nimmt den Zellentext auf.
  static bool Erfuellt(DataGridColumn& spalte, FilterVergleich vergleich, std::string_view wert,
                       const ObjektRef& item, std::span<char16_t> puffer);

  // Gruppen (DataGridGruppen.cpp). Die Liste der Gruppenspalten des Benutzers, beim ersten Zugriff
  // angelegt und von da an beobachtet.
  ObservableCollection& GroupColumns();
  // Die Gruppen über den gezeigten Zeilen; keine ohne aktive Gruppenspalten, gezeigte Quelle oder
  // Basis. Beim Zugriff neu gebaut, wenn veraltet.
  const Gruppierung* Gruppen();
  void GruppenSpaltenGeaendert();
  void PruefeGruppenStufen();
  void GruppenAnsichtGeaendert();
  // Klappt die Gruppe der Stufe auf oder zu, die die gezeigte Zeile enthält.
  void SchalteGruppe(std::int32_t stufe, std::int32_t zeile);
  // Wo die Zeile in den Gruppen steht; ohne Gruppen keine Köpfe und sichtbare Zellen.
  Gruppierung::Zeilenlage GruppenLage(std::int32_t zeile);
  const std::unordered_set<std::string>& ZugeklappteGruppen() const noexcept { return zugeklappt_; }
  // Ob die Zellen einer Zeile gezeigt werden (nicht in einer zugeklappten Gruppe).
  virtual bool ZeigtZellen(std::int32_t zeile) const;
  // Die nächste Zeile ausserhalb zugeklappter Gruppen in Laufrichtung; ohne Gruppen das Ziel;
  // findet sich keine, ebenfalls das Ziel.
  virtual std::int32_t SichtbareZeile(std::int32_t ziel, std::int32_t schritt) const;

  // Bearbeiten (DataGridBearbeiten.cpp).
  bool KannBearbeiten(std::int32_t zeile, DataGridColumn* spalte, ObjektRef& item);
  bool KannZelleBearbeiten(DataGridRow& zeile, DataGridColumn* spalte);
  // Beginnt das Bearbeiten der aktuellen Zelle (mit getipptem Text); true, solange bearbeitet wird.
  bool Beginne(const std::u16string* getippt);
  // Beendet das Bearbeiten; true, wenn es endete, false, wenn es weiterläuft.
  bool Beende(bool uebernehmen, bool ohneZeilenpruefung);
  // Übernimmt; scheitert das, wird das Bearbeiten abgeschnitten.
  void BearbeitenBeenden(bool ohneZeilenpruefung);
  // Schreibt Text (oder schaltet ohne Text) ohne Editor; false mit der Meldung in fehler.
  bool SchreibeSofort(std::int32_t zeile, DataGridColumn* spalte, const std::u16string* text,
                      std::string& fehler);
  void FokussiereEditor(bool allesWaehlen);
  void EditorNachLayoutFokussieren(DataGridCell& zelle);
  void EditorFokus();
  bool FokusInnerhalb(const UIElement* element) const;
  static void ZeigeFehler(UIElement& editor, const std::string& meldung);
  DataGridColumn* ErsteTextspalte();
  std::u16string ZellText(DataGridColumn& spalte, const ObjektRef& item, Zeilenzustand zustand);
  std::int32_t KaestchenUmschaltZustand(DataGridColumn& spalte, const ObjektRef& item, Zeilenzustand zustand);
  const Ref<UIElement>& Editor() const noexcept { return editor_; }
  std::uint32_t BearbeitenGeneration() const noexcept { return generation_; }

  // Zeilenköpfe und Zellbereiche (DataGridZellen.cpp). Zeilen sind die der gezeigten Quelle,
  // Stellen die Anzeigestellen der Spalten.
  static constexpr std::int32_t kMaxZellbereiche = 1000;
  struct Zellanker {
    std::int32_t Zeile = -1, Stelle = -1;
  };
  void KlickeZeilenkopf(std::int32_t zeile, ModifierKeys modifikatoren);
  void ZieheZeilenkopf(std::int32_t zeile);
  // Die Anzeigestelle einer Spalte dieses Gitters; −1 ohne oder für eine fremde.
  std::int32_t StelleVon(const DataGridColumn* spalte) const;
  // Ohne Spalte ArgumentNullFehler („spalte“).
  bool IstZelleGewaehlt(std::int32_t zeile, const DataGridColumn* spalte) const;
  void WaehleZeilenAlsZellen(std::int32_t zeile, ModifierKeys modifikatoren);
  void ZeilenAusZellen();
  void ZellenNachQuelle(std::int32_t index, std::int32_t delta);
  void EinheitGeaendert();
  Zellanker ZellAnker() const noexcept { return zellAnker_; }
  // Verschiebt eine Zeile wie eine Quelländerung am Index: Einfügen schiebt, Entfernen zieht zurück,
  // Zeilen im entfernten Block fallen auf den Index.
  static std::int32_t Verschiebe(std::int32_t zeile, std::int32_t index, std::int32_t delta) noexcept;

  // Zeilenoperationen (DataGridZeilen.cpp): hinzufügen, löschen, ziehen.
  static constexpr std::int32_t kMaxZiehZeilen = 10000;
  static constexpr const char* kKeinNeuesElement =
      "Für eine neue Zeile braucht das Grid ein Objekt: AddingNewItem (NewItem setzen) oder NewItemFactory.";
  // Die Liste, die Hinzufügen und Löschen ändern; keine bei IsReadOnly, ohne ItemsSource und für
  // schreibgeschützte Listen oder solche fester Grösse.
  ListeRef VeraenderbareListe() const;
  virtual bool AddNewRow();
  virtual bool DeleteSelectedRows();
  bool HaengeAn(ObjektRef& item);
  // Die gezeigte Zeile eines Elements (nach Identität, von hinten gesucht); −1 ohne.
  std::int32_t AnzeigeIndex(const ObjektRef& item);
  const ObjektRef& NeueZeile() const noexcept { return neueZeile_; }
  std::function<ObjektRef()> NewItemFactory;
  // Kurz bevor ein Zeilenziehen beginnt; ein Handler darf die Effekte ändern oder abbrechen.
  base::Abonnierbar<DataGrid&, ZiehenBeginntEventArgs&>& ZiehenBeginnt() noexcept { return ziehenBeginnt_; }

  // Kopieren und Einfügen (DataGridAblage.cpp).
  static constexpr std::int32_t kMaxKopierZeilen = 100000;
  static constexpr std::int32_t kMaxEinfuegeZeilen = 100000;
  static constexpr std::int32_t kMaxEinfuegeWerte = 1000;
  static constexpr const char* kAblageAbgelehnt =
      "Die Zwischenablage hat den Text nicht angenommen; es wurde nichts kopiert.";
  virtual void Kopiere(bool mitKopf);
  virtual void FuegeEin();
  // Fügt tabulatorgetrennten Text ab der aktuellen Zelle ein; die Zahl der geschriebenen Werte.
  // Ohne Text ArgumentNullFehler („text“).
  std::int32_t PasteText(const char* text);
  std::int32_t PasteText(std::string_view text);
  static Tabellentext Zerlege(std::string_view text, bool& abgeschnitten);
  void WaehleEingefuegt(std::int32_t ersteZeile, std::int32_t letzteZeile, std::int32_t ersteStelle,
                        std::int32_t breite, std::span<DataGridColumn* const> spalten);

  // Änderungen der gezeigten Quelle; von jedem Thread.
  void QuelleGeaendert(const ZeilenAenderung& aenderung);
  // Wendet die wartenden Änderungen anderer Threads an; nur auf dem Thread des Gitters.
  void VerarbeiteEingang();

  // Der Zeilenbereich und die Teile der angewandten Vorlage (jedes darf fehlen).
  const Ref<DataGridZeilenbereich>& Zeilenbereich() const noexcept { return zeilenbereich_; }
  FrameworkElement* Kopfzeile() const noexcept { return kopfzeile_.get(); }
  // Die Standardvorlage: Kopfzeile und Rollansicht in einem Grid mit zwei Zeilen, darum ein Rahmen.
  static Ref<FrameworkElement> Rahmen(Control* c, VorlagenKontext* k);

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  // Das Element des Teils „PART_Kopf“; die Grundform legt ein leeres an.
  virtual Ref<FrameworkElement> ErzeugeKopfzeile();
  // Gruppenspalten und Filter der Sicht, die später kommen; die Grundform: keine.
  virtual std::span<DataGridColumn* const> GruppenSpalten() const { return aktiveGruppenRoh_; }
  // Das Prädikat der Spaltenfilter; keins, wenn keine Spalte einen Filter hat.
  virtual std::function<bool(const ObjektRef&)> LokalerFilter();
  // Das erste Bearbeiten einer vom Benutzer hinzugefügten Zeile endete; ohne Übernehmen geht sie.
  virtual void NeueZeileBeendet(const ObjektRef& item, bool uebernommen);

  // Haken der Teile, die später kommen; die Grundform tut nichts.
  // Die Grundform reicht Änderungen, Neumessen, Neuzeichnen und Auswahl an den Zeilenbereich weiter.
  virtual void ZeilenbereichAendere(const ZeilenAenderung& aenderung);
  virtual void ZeilenbereichNeuMessen();
  virtual void ZeilenNeuAufbauen();
  virtual void KopfzeileVerbinden();
  virtual double KopfBreite(std::int32_t spalte);
  virtual void BearbeitenAbbrechen();
  virtual void PruefeBearbeitenNachAenderung(const ZeilenAenderung& aenderung);
  virtual void SortierungZuruecksetzen();
  virtual void PruefeSortierung();
  virtual void PruefeAktuelleSpalte();
  virtual void PruefeStufen();
  virtual void ZelleMelden();
  virtual void SchreibschutzDerSpalte(DataGridColumn& spalte);
  virtual void FilterDerSpalteGeaendert(DataGridColumn& spalte);
  virtual void KopfAuffrischen(DataGridColumn& spalte);
  virtual void ZeilenbereichNeuZeichnen();
  virtual void KopfzeileNeuAnordnen();
  virtual void KopfzeileSichtbarkeit() {}
  virtual void SelectedIndexGesetzt();
  virtual void SchreibschutzGeaendert();
  virtual void ZellauswahlZuruecksetzen();
  virtual void AuswahlGeaendert();
  virtual void GruppenVeraltet() { gruppenVeraltet_ = true; }
  // Trägt die Auswahl über eine Neuordnung der sortierten Sicht nach einer Basisänderung: alte
  // Anzeigestelle über die vorige Folge und die Basisänderung zur Basiszeile, dann durch die neue
  // Folge.
  virtual void TrageAuswahlDurch();
  virtual void ZellenVerschieben(std::int32_t index, std::int32_t delta) { ZellenNachQuelle(index, delta); }

  // Was der Zeilenbereich von Bearbeiten, Zellauswahl, Kopfzeile, Zeilenköpfen und Gruppen fragt;
  // die Grundform: nichts bearbeitet, keine Zelle gewählt, keine Zeilenköpfe, keine Gruppen.
  friend class DataGridZeilenbereich;
  friend class DataGridRow;
  virtual std::int32_t BearbeiteteZeile() const { return bearbeiteteZeile_; }
  virtual const DataGridColumn* BearbeiteteSpalte() const { return bearbeiteteSpalte_.get(); }
  // Die bearbeitete Zeile verlässt den verwirklichten Bereich: die Bearbeitung wird übernommen.
  virtual void BearbeitenBeimWegrollen();
  virtual void BearbeitenErzwungenBeenden();
  virtual void NachZeilenAnordnen();
  // Ob ein Zellbereich die Zelle an Zeile und Anzeigestelle enthält.
  virtual bool IstStelleGewaehlt(std::int32_t zeile, std::int32_t stelle) const;
  virtual void KopfzeileVersetzen(double versatz, double einzug);
  virtual Ref<FrameworkElement> ErzeugeZeilenkoepfe();
  virtual double ZeilenkoepfeBreite() const;
  virtual bool HatGruppen() const;

  virtual void WendeAenderungAn(const ZeilenAenderung& aenderung);

  // Tasten und Fokus des Gitters.
  virtual void TasteRunter(KeyEventArgs& args);
  virtual void FokusErhalten(RoutedEventArgs& args);

  // Zellauswahl und Zeilenziehen.
 public:
  virtual void WaehleZellen(ModifierKeys modifikatoren);
  virtual void WaehleAlleZellen();
  virtual void ZieheZelle(std::int32_t zeile, std::int32_t spalte);
  virtual bool ZiehtVielleicht(std::int32_t zeile) const;
  virtual void BeginneZeilenZiehen(std::int32_t zeile, std::int32_t spalte);

 protected:
  virtual void BeginneDurchDoppelklick();
  // Beendet die laufende Bearbeitung mit Übernehmen; false, wenn das scheiterte.
  virtual bool BeendeBearbeitung();
  virtual void PruefeBearbeitenZelle();
  virtual void FokusZumEditor();
  virtual bool BearbeitenTaste(KeyEventArgs& args);
  virtual bool Beginne();
  virtual void SchreibeSofort();
  virtual bool KannAktuelleSchalten() const;

 private:
  static void Einrichten();
  void ItemsSourceGeaendert(const ListeRef& liste);
  void DatenquelleGeaendert(const ZeilenquelleRef& quelle);
  void SetzeQuelle(const ZeilenquelleRef& quelle, bool besitzt);
  void SetzeAuswahlZurueck();
  void SynchronisiereSelectedIndex();
  void SyncIndex();
  void Auffrischen();
  void SichereSpalte();
  void SichereAktuelle();
  void Ende(KeyEventArgs& args);
  bool SpalteGueltig(const DataGridColumn* spalte) const;
  void AktualisiereAnzeigefolge(const NotifyCollectionChangedEventArgs& aenderung);
  void KopfGeaendert();
  bool AufEigenemThread() const noexcept { return AktuellerThread() == Besitzerthread(); }
  void AbonniereGezeigte();
  DataGridKopfzeile* Kopfleiste() const noexcept;
  void ZeichenGetippt(TextInputEventArgs& args);
  void FokusVerloren(RoutedEventArgs& args);
  bool BeginnGescheitert(DataGridColumn& spalte, std::int32_t zeile);
  void BeendeEndgueltig(bool uebernommen);
  void BewegeZeile(std::int32_t schritt);
  void MeldeEndeDesBearbeitens(DataGridColumn& spalte, std::int32_t zeile, bool uebernommen);

  // Zellauswahl und Zeilenoperationen.
  void NeuerZellbereich(const DataGridCellRange& bereich, bool leeren);
  void AuffrischenUndZeigen();
  std::vector<DataGridCellRange> zellbereiche_;
  Zellanker zellAnker_;
  ObjektRef neueZeile_;
  base::Ereignis<DataGrid&, ZiehenBeginntEventArgs&> ziehenBeginnt_;
  std::weak_ptr<ZiehVorgang> ziehen_;

  // Filtern: ob beim letzten Anwenden ein Filter galt, und die angehefteten Zeilen (nach Identität),
  // geteilt mit dem Prädikat der Sicht.
  bool filterAktiv_ = false;
  std::shared_ptr<std::unordered_set<ObjektRef>> angeheftet_ =
      std::make_shared<std::unordered_set<ObjektRef>>();

  // Gruppen: die Liste des Benutzers, die aktiven Spalten daraus (nur eigene, jede einmal), die
  // zugeklappten Schlüssel (bleiben über jedes Neugruppieren) und die gebauten Gruppen.
  Ref<ObservableCollection> gruppenSpalten_;
  base::Abonnement gruppenAbo_;
  std::vector<Ref<DataGridColumn>> aktiveGruppen_;
  std::vector<DataGridColumn*> aktiveGruppenRoh_;
  std::unordered_set<std::string> zugeklappt_;
  std::unique_ptr<Gruppierung> gruppen_;
  bool gruppenVeraltet_ = true;
  void SetzeAktiveGruppen(std::vector<Ref<DataGridColumn>> spalten);

  // Sortieren.
  std::vector<Ref<DataGridColumn>> stufen_;
  std::shared_ptr<SortierteQuelle> sicht_;
  std::shared_ptr<Sortierlauf> lauf_;
  std::function<std::int32_t(const ObjektRef&, const ObjektRef&)> vergleich_;

  // Bearbeiten.
  Ref<DataGridColumn> bearbeiteteSpalte_;
  std::int32_t bearbeiteteZeile_ = -1;
  ObjektRef bearbeitetesElement_;
  Ref<UIElement> editor_;
  Ref<DataGridCell> bearbeiteteZelle_;
  std::uint32_t generation_ = 0;
  std::uint32_t editVersion_ = 0;
  bool meldetBeginn_ = false;
  bool endet_ = false;
  bool schreibtSofort_ = false;
  std::vector<char16_t> zelltextPuffer_;

  std::int32_t kopierGrenze_ = kMaxKopierZeichen;
  Ref<TextBox> texteditor_;
  std::vector<char16_t> editPuffer_;
  Ref<DataGridZeilenbereich> zeilenbereich_;
  Ref<FrameworkElement> kopfzeile_;
  Schwach<ScrollViewer> rollansicht_;
  DataGridColumnCollection spalten_;
  std::unique_ptr<Bereichsauswahl> auswahl_;
  base::Abonnement auswahlAbo_;
  DataGridColumn* aktuelleSpalte_ = nullptr;
  DataGridCellInfo gemeldet_;
  bool syncSperre_ = false;
  bool wiederSperre_ = false;
  AuswahlAenderung letzteAenderung_;
  std::unique_ptr<DataGridSelectionChangedEventArgs> auswahlArgs_;
  void MeldeAuswahl(const AuswahlAenderung& aenderung);
  std::unique_ptr<RoutedEventArgs> zellArgs_;
  std::vector<DataGridColumn*> sichtbar_;
  bool sichtbarGueltig_ = false;

  // Spaltenlayout, je Spalte nach ihrer Stelle in der Liste.
  std::vector<double> breiten_;
  std::vector<double> kanten_{0.0};
  std::vector<double> natuerlich_;
  std::vector<char> gemessen_;
  std::vector<char> fest_;
  std::vector<std::int32_t> folge_;
  std::uint32_t version_ = 0;
  bool schreibeStellen_ = false;

  // Quellen.
  ZeilenquelleRef gegeben_;
  ZeilenquelleRef gezeigt_;
  bool besitzt_ = false;
  bool quellenSperre_ = false;
  base::Abonnement quellAbo_;
  std::shared_ptr<Dispatcher> dispatcher_;

  // Die Schlange für Änderungen anderer Threads. Ein geteilter Zustand: ein fremder Thread reiht
  // ein und stellt das Abarbeiten, ohne das Gitter zu halten, so stirbt es nie auf seinem Thread.
  struct Eingang {
    std::mutex sperre;
    std::vector<ZeilenAenderung> wartend;
    std::atomic<bool> gestellt{false};
    std::shared_ptr<Dispatcher> dispatcher;
    std::weak_ptr<VelmorObject> gitter;
    DataGrid* roh = nullptr;
    // Reiht ein; stellt das Abarbeiten, wenn noch keines gestellt ist.
    static void Reihe(const std::shared_ptr<Eingang>& e, const ZeilenAenderung& aenderung);
  };
  std::shared_ptr<Eingang> eingang_ = std::make_shared<Eingang>();
  std::vector<ZeilenAenderung> ersatz_;
};

#define VELMOR_DATAGRIDTYPEN(X)                     \
  X(::velmor::ui::DataGridClipboardCopyMode)        \
  X(::velmor::ui::DataGridGridLinesVisibility)      \
  X(::velmor::ui::DataGridHeadersVisibility)        \
  X(::velmor::ui::DataGridRowDetailsVisibilityMode) \
  X(::velmor::ui::DataGridSelectionUnit)            \
  X(::velmor::ui::ListeRef)                         \
  X(::velmor::ui::ZeilenquelleRef)

#define VELMOR_EXTERN_DATAGRIDTYP(T)       \
  extern template class VelmorProperty<T>; \
  extern template class Wertspeicher<T>;
VELMOR_DATAGRIDTYPEN(VELMOR_EXTERN_DATAGRIDTYP)
#undef VELMOR_EXTERN_DATAGRIDTYP

}  // namespace velmor::ui
