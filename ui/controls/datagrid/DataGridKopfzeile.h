#pragma once

// Die Kopfzeile des Datengitters: ein Spaltenkopf je Spalte, die seitlich mit dem Zeilenbereich
// rollen, während eingefrorene stehen bleiben; darunter wahlweise eine Filterzeile mit einem Textfeld
// je Spalte; links die Ecke über den Zeilenköpfen. Die Kopfzeile führt die Zeigergesten des Bands:
// Klick auf einen Kopf (Sortieren, mit Umschalt eine weitere Stufe), Ziehen einer Spaltenkante
// (Breite; ein Doppelklick auf die Kante passt die Spalte an ihren Inhalt an), Ziehen eines Kopfes
// zur Seite (Umordnen mit Ablagemarke) und Klick auf die Ecke (alles wählen). Nur auf dem Thread des
// Gitters.

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include "ui/controls/basic/ButtonBase.h"
#include "ui/core/Border.h"
#include "ui/core/FrameworkElement.h"
#include "ui/layout/Layouttypen.h"

namespace velmor::ui {

class DataGrid;
class DataGridColumn;
class TextBox;

// Der Kopf einer Spalte: ein Knopf mit dem Kopfinhalt der Spalte; ohne Vorlage malt er einen
// kleinen Sortierpfeil, sobald er mindestens 24 Einheiten breit ist.
class DataGridColumnHeader : public ButtonBase {
  VELMOR_TYP()
 public:
  static constexpr double kPfeilMinBreite = 24;

  static inline const VelmorPropertyKey<std::optional<ListSortDirection>>* SortDirectionPropertyKey;
  static inline const VelmorProperty<std::optional<ListSortDirection>>* SortDirectionProperty;

  // Der Platz, an dem die Barrierefreiheit den Bauer ihres Spaltenkopf-Peers einträgt.
  using Peerbauer = std::function<Ref<AutomationPeer>(DataGridColumnHeader&)>;
  static Peerbauer& PeerHaken();

  explicit DataGridColumnHeader(DataGridColumn& spalte);
  ~DataGridColumnHeader() override;
  void NachDemBau();

  // Die Spalte, solange sie lebt; der Kopf hält sie nicht.
  Ref<DataGridColumn> Spalte() const noexcept;
  std::optional<ListSortDirection> SortDirection() const { return GetValue(SortDirectionProperty); }
  // Übernimmt Kopf und Sortierrichtung der Spalte.
  void Auffrischen();
  // Gesetzt von der Kopfzeile um den Klick, den sie auslöst: Umschalt war gedrückt.
  bool Umschalt = false;

  void OnClick() override;

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  void OnRessourcenGeaendert() override;
  void OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) override;

 private:
  static void Einrichten();
  void SetzeAbstand();

  std::weak_ptr<VelmorObject> spalte_;
};

class DataGridKopfzeile : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kKantenWeg = 4;
  static constexpr std::uint64_t kDoppelklickMs = 500;
  static constexpr double kUmordnenWeg = 6;
  static constexpr double kMarkeBreite = 2;

  enum class Geste : std::uint8_t { Keine = 0, Breite = 1, Kopfdruck = 2, Umordnen = 3 };

  DataGridKopfzeile();
  ~DataGridKopfzeile() override;
  void NachDemBau();

  // Baut die Kinder für die aktuellen Spalten des Gitters neu; beendet jede Geste.
  void Verbinde(DataGrid* gitter);
  DataGrid* Gitter() const noexcept { return gitter_; }
  // Vom Zeilenbereich bei jedem Versatz und Anordnen: Versatz minus Breite der Zeilenköpfe, und
  // diese Breite.
  void SetzeVersatz(double versatz, double einzug);
  double KopfX(std::int32_t spalte) const;
  double NatuerlicheBreite(std::int32_t spalte);
  // Schreibt den Filtertext der Spalte in ihr Feld, ohne dass das Feld ihn zurückschreibt.
  void ZeigeFilter(DataGridColumn& spalte);
  // Die Spalte, deren rechte Kante unter dem Zeiger liegt; −1 ohne.
  std::int32_t KanteBei(double x, double y) const;
  // Die Spalte, deren Kopf unter x liegt; −1 ohne.
  std::int32_t KopfBei(double x) const;
  void Beende();

  // Für Tests und Peers.
  Geste LaufendeGeste() const noexcept { return geste_; }
  double Kopfhoehe() const noexcept { return kopfHoehe_; }
  std::int32_t Ablagestelle() const noexcept { return ablage_; }
  const Ref<Border>& Marke() const noexcept { return marke_; }
  const Ref<Border>& Ecke() const noexcept { return ecke_; }
  TextBox* Filterfeld(const DataGridColumn* spalte) const;

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  void VorDruecken(PointerEventArgs& args);
  void VorBewegen(PointerEventArgs& args);
  void VorLoslassen(PointerEventArgs& args);
  void FangVerloren(PointerEventArgs& args);
  Ref<TextBox> NeuesFeld(DataGridColumn& spalte);
  DataGridColumnHeader* KopfVon(std::int32_t spalte) const;
  bool IstKind(const UIElement* element) const;

  Ref<Border> marke_;
  Ref<Border> ecke_;
  std::unordered_map<const DataGridColumn*, Ref<TextBox>> felder_;
  DataGrid* gitter_ = nullptr;
  Ref<DataGridColumnHeader> gedrueckt_;
  double kopfHoehe_ = 0;
  double versatz_ = 0;
  double einzug_ = 0;
  double druckX_ = 0;
  double startBreite_ = 0;
  double markeX_ = 0;
  std::uint64_t letzteKanteZeit_ = 0;
  std::int32_t ziehSpalte_ = -1;
  std::int32_t ablage_ = 0;
  std::int32_t letzteKante_ = -1;
  bool schreibtFilter_ = false;
  Geste geste_ = Geste::Keine;
  ModifierKeys druckModifikatoren_ = ModifierKeys::None;
  bool gefangen_ = false;
  std::uint32_t zeiger_ = 0;
  double letzteKanteX_ = 0, letzteKanteY_ = 0;
};

}  // namespace velmor::ui
