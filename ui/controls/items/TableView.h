#pragma once

// Eine Tabelle aus Abschnitten für Formulare, Menüs und Einstellungen: je Abschnitt sein Titel und
// eine Zeile (TableViewRow) je Zelle, untereinander in einem Bildlaufbereich. Die Ansicht hört auf
// die Wurzel und jeden Abschnitt und baut bei jeder Änderung des Modells alle Zeilen neu; mit Root
// keins hört sie auf nichts mehr und hält nichts vom alten Modell.
//
// Zeilenhöhe: ohne HasUnevenRows RowHeight, wenn über 0, sonst kStandardhoehe; mit ungleichen
// Zeilen die Höhe der Zelle, automatisch bei negativer.

#include <cstdint>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/items/TableModell.h"
#include "ui/core/ContentControl.h"
#include "ui/core/Control.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

enum class TableIntent : std::uint8_t { Data = 0, Form = 1, Menu = 2, Settings = 3 };

constexpr std::string_view MitgliedsName(TableIntent m) noexcept {
  switch (m) {
    case TableIntent::Data:
      return "Data";
    case TableIntent::Form:
      return "Form";
    case TableIntent::Menu:
      return "Menu";
    case TableIntent::Settings:
      return "Settings";
  }
  return {};
}
constexpr std::string_view ArtName(TableIntent) noexcept {
  return "TableIntent";
}

extern template class VelmorProperty<TableIntent>;
extern template class Wertspeicher<TableIntent>;

class TableView;

class TableViewRow : public ContentControl {
  VELMOR_TYP()
 public:
  TableViewRow(const Ref<TableView>& ansicht, Ref<TableCell> zelle);

  const Ref<TableCell>& Zelle() const noexcept { return zelle_; }
  Ref<TableView> Ansicht() const { return ansicht_.lock(); }

 protected:
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
  static void Gedrueckt(VelmorObject& sender, PointerEventArgs& e);
  static void TasteRunter(VelmorObject& sender, KeyEventArgs& e);

  Schwach<TableView> ansicht_;
  Ref<TableCell> zelle_;
};

class TableView : public Control {
  VELMOR_TYP()
 public:
  static constexpr double kStandardhoehe = 44;

  static inline const VelmorProperty<TableRootRef>* RootProperty;
  static inline const VelmorProperty<TableIntent>* IntentProperty;
  static inline const VelmorProperty<double>* RowHeightProperty;
  static inline const VelmorProperty<bool>* HasUnevenRowsProperty;

  TableView();
  void NachDemBau();

  TableRootRef Root() const { return GetValue(RootProperty); }
  void SetRoot(const TableRootRef& w) { SetValue(RootProperty, w); }
  TableIntent Intent() const { return GetValue(IntentProperty); }
  void SetIntent(TableIntent w) { SetValue(IntentProperty, w); }
  double RowHeight() const { return GetValue(RowHeightProperty); }
  void SetRowHeight(double w) { SetValue(RowHeightProperty, w); }
  bool HasUnevenRows() const { return GetValue(HasUnevenRowsProperty); }
  void SetHasUnevenRows(bool w) { SetValue(HasUnevenRowsProperty, w); }

  void Baue();
  void Hoehen();
  double HoeheFuer(const TableCell& zelle) const;
  // Die nächste bedienbare Zeile vor (-1) oder nach (+1) der Zeile, oder keine.
  Ref<TableViewRow> Nachbar(const TableViewRow& zeile, std::int32_t schritt) const;

  const std::vector<Ref<TableViewRow>>& Zeilen() const noexcept { return zeilen_; }
  const Ref<StackPanel>& Stapel() const noexcept { return stapel_; }
  const Ref<ScrollViewer>& Bereich() const noexcept { return bereich_; }
  std::size_t GehoerteAbschnitte() const noexcept { return abschnitte_.size(); }
  bool HoertWurzel() const noexcept { return wurzelAbo_.IstAktiv(); }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  struct Abschnitt {
    Ref<TableSection> Quelle;
    base::Abonnement Sammlung;
    base::Abonnement Eigenschaften;
  };

  static void Einrichten();
  void Geaendert();
  void TitelGeaendert(const std::string& name);
  void BaueAbschnitt(TableSection& abschnitt);

  Ref<StackPanel> stapel_;
  Ref<ScrollViewer> bereich_;
  std::vector<Ref<TableViewRow>> zeilen_;
  std::vector<Ref<UIElement>> titel_;
  std::vector<Abschnitt> abschnitte_;
  TableRootRef wurzel_;
  base::Abonnement wurzelAbo_;
};

}  // namespace velmor::ui
