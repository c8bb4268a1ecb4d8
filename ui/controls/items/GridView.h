#pragma once

// Die Tabellenansicht einer ListView: Spalten mit Kopf, Breite und entweder einer Wertfunktion
// (gezeigt als einzeiliger Text) oder einer Zellvorlage. Die Spalten stehen in einer beobachtbaren
// Sammlung; wer hineinkommt, gehört der Ansicht, wer herausfällt (auch durch ein Leeren), nicht
// mehr. Jede Änderung der Spalten oder einer ihrer vier Eigenschaften frischt die Liste auf, der die
// Ansicht gehört. Jede Breite zählt höchstens kMaxBreite.

#include <functional>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/items/ViewBase.h"
#include "ui/core/DataTemplate.h"
#include "ui/core/IList.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/RoutedEvent.h"

namespace velmor::ui {

class GridView;

// Der Wert einer Zelle aus dem Element.
using Wertfunktion = std::function<ObjektRef(const ObjektRef&)>;
using WertfunktionRef = std::shared_ptr<const Wertfunktion>;

class GridViewColumn : public VelmorObject {
  VELMOR_TYP()
 public:
  static constexpr double kMaxBreite = 100000;

  static inline const VelmorProperty<ObjektRef>* HeaderProperty;
  static inline const VelmorProperty<double>* WidthProperty;
  static inline const VelmorProperty<WertfunktionRef>* DisplayMemberBindingProperty;
  static inline const VelmorProperty<DataTemplateRef>* CellTemplateProperty;

  ObjektRef Header() const { return GetValue(HeaderProperty); }
  void SetHeader(const ObjektRef& w) { SetValue(HeaderProperty, w); }
  void SetHeader(std::string text);
  double Width() const { return GetValue(WidthProperty); }
  void SetWidth(double w) { SetValue(WidthProperty, w); }
  WertfunktionRef DisplayMemberBinding() const { return GetValue(DisplayMemberBindingProperty); }
  void SetDisplayMemberBinding(Wertfunktion f);
  void SetDisplayMemberBinding(const WertfunktionRef& w) { SetValue(DisplayMemberBindingProperty, w); }
  DataTemplateRef CellTemplate() const { return GetValue(CellTemplateProperty); }
  void SetCellTemplate(const DataTemplateRef& w) { SetValue(CellTemplateProperty, w); }

  // Die Breite, wie das Layout sie nimmt.
  double GekappteBreite() const;
  Ref<GridView> Ansicht() const { return ansicht_.lock(); }

 private:
  friend class GridView;
  static void Einrichten();
  Schwach<GridView> ansicht_;
};

class GridView : public ViewBase {
  VELMOR_TYP()
 public:
  GridView();
  void NachDemBau();

  ObservableCollection& Columns() const noexcept { return *spalten_; }
  const Ref<ObservableCollection>& ColumnsRef() const noexcept { return spalten_; }
  std::int32_t Anzahl() const noexcept { return spalten_->Count(); }
  // Die Spalte am Index, keine für einen Eintrag, der keine Spalte ist, oder ausserhalb.
  GridViewColumn* Spalte(std::int32_t index) const noexcept;
  // Die Summe der gekappten Breiten.
  double Gesamtbreite() const;

 private:
  void SpaltenGeaendert(const NotifyCollectionChangedEventArgs& e);

  Ref<ObservableCollection> spalten_;
  std::vector<Schwach<GridViewColumn>> eigene_;
  base::Abonnement abo_;
};

class GridViewColumnHeaderClickEventArgs : public RoutedEventArgs {
 public:
  GridViewColumnHeaderClickEventArgs(const ::velmor::ui::RoutedEvent<>* routedEvent,
                                     Ref<GridViewColumn> spalte);
  const Ref<GridViewColumn>& Spalte() const noexcept { return spalte_; }

 private:
  Ref<GridViewColumn> spalte_;
};

extern template class VelmorProperty<WertfunktionRef>;
extern template class Wertspeicher<WertfunktionRef>;

}  // namespace velmor::ui
