#pragma once

// Das Tabellenpanel der Formulare: Kinder in Zellen, benannt über die angehängten Column und Row
// oder der Reihe nach in die nächsten freien Zellen gelegt, mit Spannen über mehrere Spalten und
// Zeilen. Spalten und Zeilen sind fest, nach Inhalt oder ein Anteil des Rests (ColumnStyles,
// RowStyles); in seiner Zelle richtet Dock und Anchor des Ankerpanels ein Kind aus. Mit
// CellBorderStyle Single liegt vor der ersten und nach jeder Spur eine Linie der Breite 1.
//
// Platzierung. Sie läuft zu Beginn jedes Messens; das Anordnen nimmt ihr Ergebnis. Belegte Zellen
// liegen nicht einzeln vor, sondern als Bänder aufeinanderfolgender Linien der langsamen Achse
// (Zeilen, wenn die Tabelle zeilenweise füllt) mit je einer Menge belegter Abschnitte der schnellen
// Achse: eine Spanne von 10000 × 10000 Zellen kostet zwei Bänder und einen Abschnitt, und die Suche
// springt über belegte Abschnitte, statt Zelle für Zelle zu prüfen.
//
// Unerfüllbare Koordinaten. Ein Kind, dessen einzige Koordinate auf der schnellen Achse nie
// vorkommt (Column ab ColumnCount beim zeilenweisen Füllen, oder eine Spanne, die von dort aus über
// das Ende liefe), bekommt in einer festen Tabelle keine Zelle; in einer wachsenden behält es seine
// Koordinate und kommt in die erste Linie ab dem Suchbeginn, in der seine Spanne frei ist.

#include <cmath>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "ui/core/ResourceDictionary.h"
#include "ui/layout/Formulartypen.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

class TableLayoutPanel;

// Die Art und Grösse einer Spalte oder Zeile; schlichte Felder, deren Setter den Besitzer neu
// messen lassen.
class TableLayoutStyle : public VelmorObject {
  VELMOR_TYP()
 public:
  static constexpr const char* kGroesseUngueltig = "Eine Grösse ist endlich und nicht negativ.";

  TableLayoutPanel* Owner() const noexcept { return owner_; }
  ui::SizeType SizeType() const noexcept { return art_; }
  void SetSizeType(ui::SizeType wert);

 protected:
  TableLayoutStyle() = default;
  TableLayoutStyle(ui::SizeType art, double groesse);
  double Groesse() const noexcept { return groesse_; }
  void SetzeGroesse(double wert);

 private:
  friend class TableLayoutStyleListe;
  friend class TableLayoutPanel;
  void Geaendert();

  TableLayoutPanel* owner_ = nullptr;  // das Panel hält den Stil, nicht umgekehrt
  ui::SizeType art_ = ui::SizeType::AutoSize;
  double groesse_ = 0;
};

class ColumnStyle : public TableLayoutStyle {
  VELMOR_TYP()
 public:
  ColumnStyle() = default;
  explicit ColumnStyle(ui::SizeType art, double breite = 0) : TableLayoutStyle(art, breite) {}
  double Width() const noexcept { return Groesse(); }
  void SetWidth(double wert) { SetzeGroesse(wert); }
};

class RowStyle : public TableLayoutStyle {
  VELMOR_TYP()
 public:
  RowStyle() = default;
  explicit RowStyle(ui::SizeType art, double hoehe = 0) : TableLayoutStyle(art, hoehe) {}
  double Height() const noexcept { return Groesse(); }
  void SetHeight(double wert) { SetzeGroesse(wert); }
};

// Die Stile einer Achse in Reihenfolge, an ihr Panel gebunden.
class TableLayoutStyleListe {
 public:
  static constexpr const char* kSchonVergeben = "Der Stil gehört schon zu einem TableLayoutPanel.";

  explicit TableLayoutStyleListe(TableLayoutPanel& panel) noexcept : panel_(panel) {}
  TableLayoutStyleListe(const TableLayoutStyleListe&) = delete;
  TableLayoutStyleListe& operator=(const TableLayoutStyleListe&) = delete;
  ~TableLayoutStyleListe();

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(liste_.size()); }
  void RemoveAt(std::int32_t index);
  void Clear();
  const std::vector<Ref<TableLayoutStyle>>& Liste() const noexcept { return liste_; }

 protected:
  void FuegeEin(std::int32_t index, const Ref<TableLayoutStyle>& stil);
  bool Entferne(const TableLayoutStyle* stil);
  const Ref<TableLayoutStyle>& An(std::int32_t index) const;

 private:
  TableLayoutPanel& panel_;
  std::vector<Ref<TableLayoutStyle>> liste_;
};

template <class T>
class TableLayoutStyleCollection : public TableLayoutStyleListe {
 public:
  using TableLayoutStyleListe::TableLayoutStyleListe;
  Ref<T> Item(std::int32_t index) const { return std::static_pointer_cast<T>(An(index)); }
  Ref<T> operator[](std::int32_t index) const { return Item(index); }
  void Add(const Ref<T>& stil) { FuegeEin(Count(), stil); }
  void Insert(std::int32_t index, const Ref<T>& stil) { FuegeEin(index, stil); }
  bool Remove(const Ref<T>& stil) { return Entferne(stil.get()); }
};

class TableLayoutPanel : public Panel {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::int32_t>* ColumnProperty;
  static inline const VelmorProperty<std::int32_t>* RowProperty;
  static inline const VelmorProperty<std::int32_t>* ColumnSpanProperty;
  static inline const VelmorProperty<std::int32_t>* RowSpanProperty;
  static inline const VelmorProperty<std::int32_t>* ColumnCountProperty;
  static inline const VelmorProperty<std::int32_t>* RowCountProperty;
  static inline const VelmorProperty<TableLayoutPanelGrowStyle>* GrowStyleProperty;
  static inline const VelmorProperty<TableLayoutPanelCellBorderStyle>* CellBorderStyleProperty;
  static inline const VelmorProperty<PinselRef>* CellBorderBrushProperty;

  TableLayoutPanel();

  static std::int32_t GetColumn(UIElement* e) { return Element(e).GetValue(ColumnProperty); }
  static void SetColumn(UIElement* e, std::int32_t w) {
    Element(e).SetValue(ColumnProperty, w, Vorrang::Lokal);
  }
  static std::int32_t GetRow(UIElement* e) { return Element(e).GetValue(RowProperty); }
  static void SetRow(UIElement* e, std::int32_t w) { Element(e).SetValue(RowProperty, w, Vorrang::Lokal); }
  static std::int32_t GetColumnSpan(UIElement* e) { return Element(e).GetValue(ColumnSpanProperty); }
  static void SetColumnSpan(UIElement* e, std::int32_t w) {
    Element(e).SetValue(ColumnSpanProperty, w, Vorrang::Lokal);
  }
  static std::int32_t GetRowSpan(UIElement* e) { return Element(e).GetValue(RowSpanProperty); }
  static void SetRowSpan(UIElement* e, std::int32_t w) {
    Element(e).SetValue(RowSpanProperty, w, Vorrang::Lokal);
  }

  std::int32_t ColumnCount() const { return GetValue(ColumnCountProperty); }
  void SetColumnCount(std::int32_t w) { SetValue(ColumnCountProperty, w); }
  std::int32_t RowCount() const { return GetValue(RowCountProperty); }
  void SetRowCount(std::int32_t w) { SetValue(RowCountProperty, w); }
  TableLayoutPanelGrowStyle GrowStyle() const { return GetValue(GrowStyleProperty); }
  void SetGrowStyle(TableLayoutPanelGrowStyle w) { SetValue(GrowStyleProperty, w); }
  TableLayoutPanelCellBorderStyle CellBorderStyle() const { return GetValue(CellBorderStyleProperty); }
  void SetCellBorderStyle(TableLayoutPanelCellBorderStyle w) { SetValue(CellBorderStyleProperty, w); }
  PinselRef CellBorderBrush() const { return GetValue(CellBorderBrushProperty); }
  void SetCellBorderBrush(const PinselRef& w) { SetValue(CellBorderBrushProperty, w); }

  TableLayoutStyleCollection<ColumnStyle>& ColumnStyles() noexcept { return columnStyles_; }
  TableLayoutStyleCollection<RowStyle>& RowStyles() noexcept { return rowStyles_; }

  // Die Zelle, die das Kind beim letzten Messen bekam; (-1, -1) ohne Zelle oder für ein fremdes.
  TableLayoutPanelCellPosition Zelle(const UIElement* kind) const;
  std::int32_t SpaltenInGebrauch() const noexcept { return spalten_; }
  std::int32_t ZeilenInGebrauch() const noexcept { return zeilen_; }
  std::span<const double> Spaltenbreiten() const noexcept { return breiten_; }
  std::span<const double> Zeilenhoehen() const noexcept { return hoehen_; }

  // Belegte Zellen in Bändern der langsamen Achse (siehe oben); öffentlich für ihre Tests.
  class Zellbelegung {
   public:
    struct Treffer {
      std::int64_t SchnellEnde;  // Ende des getroffenen Abschnitts
      std::int64_t LangsamEnde;  // Ende des Bands, in dem er liegt
    };
    Zellbelegung() { baender_.emplace(0, Abschnitte{}); }
    void Markiere(std::int64_t l0, std::int64_t l1, std::int64_t s0, std::int64_t s1);
    // Ein belegter Abschnitt im Rechteck [l0, l1) × [s0, s1), oder Treffer{-1, -1}.
    Treffer Erster(std::int64_t l0, std::int64_t l1, std::int64_t s0, std::int64_t s1) const;
    bool Frei(std::int64_t l0, std::int64_t l1, std::int64_t s0, std::int64_t s1) const {
      return Erster(l0, l1, s0, s1).SchnellEnde < 0;
    }
    std::size_t Baender() const noexcept { return baender_.size(); }

   private:
    using Abschnitte = std::map<std::int64_t, std::int64_t>;  // Anfang → Ende, verschmolzen
    void Trenne(std::int64_t linie);
    std::map<std::int64_t, Abschnitte> baender_;  // Anfang → Abschnitte bis zum nächsten Band
  };

  // Die Rechnung der Spurlängen einer Achse, ohne Panel: rein für Tests und das Panel selbst.
  struct Spanne {
    std::int64_t Anfang, Laenge;
    double Wunsch;
  };
  static std::vector<double> Spurlaengen(std::span<const Ref<TableLayoutStyle>> stile, std::int64_t spuren,
                                         std::span<const Spanne> kinder, double verfuegbar, double rand);

 protected:
  void PruefeNeuesKind(const Ref<UIElement>& kind) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnRender(graphics::DrawingContext& kontext) override;
  void KindEntfernt(Visual& kind) override;

 private:
  static void Einrichten();
  static UIElement& Element(UIElement* e);
  struct Platz {
    std::int64_t Spalte = -1, Zeile = -1, SpaltenSpanne = 0, ZeilenSpanne = 0;
  };
  // Die Platzierung hängt nur an den Kindern, ihren Koordinaten und Spannen, den Zahlen und
  // GrowStyle; solange nichts davon sich änderte, gilt die letzte.
  static void PlatzUngueltig(VelmorObject& panel);
  static void KoordinateGeaendert(VelmorObject& kind);
  bool KinderWieZuletzt(const Standgriff& griff) const;
  void Platziere();
  UIElement* KindAn(const Standgriff& griff, std::int32_t i) const;
  PinselRef RandPinsel();

  TableLayoutStyleCollection<ColumnStyle> columnStyles_;
  TableLayoutStyleCollection<RowStyle> rowStyles_;
  std::vector<Platz> plaetze_;                 // je visuellem Kind beim letzten Messen
  std::vector<const UIElement*> platzKinder_;  // die Elemente darunter, sonst nullptr
  std::vector<const Visual*> platzVisuals_;    // nur verglichen: sind es noch dieselben Kinder?
  bool platzUngueltig_ = true;
  std::vector<Spanne> spaltenSpannen_, zeilenSpannen_;
  graphics::Size gemessenMit_{NAN, NAN};
  std::vector<double> gemesseneBreiten_, gemesseneHoehen_;
  std::int32_t spalten_ = 0, zeilen_ = 0;
  std::vector<double> breiten_, hoehen_;
};

}  // namespace velmor::ui
