#pragma once

// Die Baumspalte eines Baumgitters: sie hüllt eine gewöhnliche Spaltenart (die innere Spalte), lässt
// sie den Inhalt jeder Zelle anlegen und füllen und setzt ihn in eine DataGridExpanderCell, die ihn
// um die Tiefe des Knotens einrückt und davor den Pfeil zum Auf- und Zuklappen zeichnet. Ein Druck
// auf den Pfeil schaltet den Knoten. Alles andere (Sortieren, Kopieren, Einfügen, Bearbeiten,
// Schalten) geht an die innere Spalte. In einem gewöhnlichen Gitter zeigen die Zellen weder Pfeil
// noch Einzug.
//
// Baumspalte und innere Spalte binden immer denselben Wert: eine Änderung von Binding an der einen
// geht an die andere, unter einer Marke, die das Hin und Her beendet.

#include <cstdint>
#include <memory>

#include "ui/controls/datagrid/DataGridColumn.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/IVerwerfbar.h"

namespace velmor::ui {

class TreeDataGrid;

// Die Zelle der Baumspalte: Einzug, Pfeil und der Inhalt der inneren Spalte als einziges Kind.
class DataGridExpanderCell : public FrameworkElement {
  VELMOR_TYP()
 public:
  // Die Breite des Pfeilfelds vor dem Inhalt.
  static constexpr double kPfeilFeld = 16;
  static const graphics::Color kPfeilFarbe;

  // Merkt sich immer den Knoten; misst und zeichnet nur neu, wenn sich einer der übrigen Werte ändert.
  void Zeige(const ObjektRef& knoten, std::int32_t tiefe, bool hatKinder, bool offen, bool pfeil,
             double indent);
  // Die linke Kante des Inhalts: Tiefe × Einzug + 16.
  double Vorne() const noexcept { return tiefe_ * indent_ + kPfeilFeld; }
  void SetzeInhalt(const Ref<UIElement>& inhalt);
  void LoeseInhalt();

  const ObjektRef& Knoten() const noexcept { return knoten_; }
  const Ref<UIElement>& Inhalt() const noexcept { return inhalt_; }
  std::int32_t Tiefe() const noexcept { return tiefe_; }
  double Einzug() const noexcept { return indent_; }
  bool ZeigtPfeil() const noexcept { return pfeil_; }
  bool HatKinder() const noexcept { return kinder_; }
  bool Offen() const noexcept { return offen_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double x, double y) override;
  graphics::Rect Trefferbereich() const override {
    return graphics::Rect{0, 0, Endlage().Width, Endlage().Height};
  }
  void OnRessourcenGeaendert() override;
  void OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) override;

 private:
  static void Einrichten();
  void Gedrueckt(PointerEventArgs& args);

  ObjektRef knoten_;
  Ref<UIElement> inhalt_;
  double indent_ = 0;
  std::int32_t tiefe_ = 0;
  bool pfeil_ = true;
  bool kinder_ = false;
  bool offen_ = false;
};

class DataGridExpanderColumn : public DataGridBoundColumn {
  VELMOR_TYP()
 public:
  // Ohne innere Spalte ArgumentNullFehler („inner“); eine Spalte, die schon in einem Gitter steht,
  // oder eine Baumspalte ArgumentFehler („inner“).
  explicit DataGridExpanderColumn(Ref<DataGridColumn> inner);
  // Um eine neue Textspalte, wie die Oberflächenbeschreibung sie anlegt.
  DataGridExpanderColumn();
  ~DataGridExpanderColumn() override;
  void NachDemBau();

  const Ref<DataGridColumn>& Inner() const noexcept { return inner_; }
  // Ersetzt die innere Spalte; die Zellen des Gitters werden neu gebaut.
  void SetInner(Ref<DataGridColumn> inner);

  void BesitzerGewechselt(ui::DataGrid* gitter) override;
  Ref<UIElement> ErzeugeElement() override;
  void ZeigeWert(UIElement& element, const ObjektRef& item, Zeilenzustand zustand) override;
  std::int32_t Vergleiche(Sortierlauf& lauf, const ObjektRef& a, const ObjektRef& b) override;
  std::int32_t FormatiereKopie(const ObjektRef& item, char16_t* ziel, std::int32_t laenge,
                               const base::Kultur& kultur) override;
  std::int32_t FormatiereKopieUtf8(const ObjektRef& item, std::string& ziel, std::int32_t laenge,
                                   const base::Kultur& kultur, std::vector<char16_t>& kratzer) override;
  bool IstBearbeitbar() const override;
  bool BestimmtZeilenhoehe() const override;
  Ref<UIElement> ErzeugeEditor() override;
  bool ZeigeImEditor(UIElement& editor, const ObjektRef& item, const std::u16string* eingabe) override;
  void FokussiereEditor(UIElement& editor, bool allesWaehlen) override;
  void GibEditorFrei(UIElement& editor) override;
  bool Uebernimm(UIElement& editor, const ObjektRef& item, std::string& fehler) override;
  bool IstSofortSchalter() const override;
  bool Schalte(const ObjektRef& item, std::string& fehler) override;
  std::string SortierSchluessel() const override;
  using DataGridBoundColumn::SchreibeEingefuegt;
  bool SchreibeEingefuegt(const ObjektRef& item, std::string_view text, std::string& fehler) override;

 private:
  static void Pruefe(const Ref<DataGridColumn>& inner);
  void UebernimmInnere();
  void UebernimmBindung();
  void EigeneBindungGeaendert();
  // Der Inhalt einer Zelle der Spalte: die Zelle selbst, wenn sie eine Baumzelle ist, sonst keiner.
  static DataGridExpanderCell* Zelle(UIElement& element);
  TreeDataGrid* Baumgitter() const;

  Ref<DataGridColumn> inner_;
  std::unique_ptr<IVerwerfbar> innenAbo_;
  std::unique_ptr<IVerwerfbar> eigenAbo_;
  bool gleicht_ = false;
};

}  // namespace velmor::ui
