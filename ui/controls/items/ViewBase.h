#pragma once

// Die Ansichten einer ListView: ein Objekt, das einer Liste zugewiesen wird und bestimmt, wie sie
// ihre Elemente zeigt. Eine Ansicht gehört höchstens einer Liste (Besitzer, schwach: die Liste hält
// ihre Ansicht); erst wenn die Liste sie abgibt, darf eine andere sie nehmen. IconView und TileView
// legen die Elemente in ein Raster gleicher Zellen; GridView (GridView.h) zeigt Zeilen mit Spalten.
//
// Die Masse der Zellen registriert Mass: nur endliche Werte über 0, und jede Änderung frischt die
// Liste auf, der die Ansicht gehört.

#include <string_view>
#include <utility>

#include "ui/core/Ref.h"
#include "ui/core/VelmorObject.h"
#include "ui/core/VelmorProperty.h"

namespace velmor::ui {

class ListView;

class ViewBase : public VelmorObject {
  VELMOR_TYP()
 public:
  static constexpr const char* kFremd = "Die Ansicht gehört schon zu einer anderen ListView.";

  Ref<ListView> Besitzer() const { return besitzer_.lock(); }
  // Keine oder dieselbe Liste geht immer; eine andere, solange die Ansicht einer gehört, nicht.
  void SetBesitzer(ListView* liste);

  // Eine Zellgrösse der Ansichten: double, nur endlich und über 0, frischt den Besitzer auf.
  template <class TOwner>
  static const VelmorProperty<double>* Mass(std::string_view name, double standard) {
    return VelmorProperty<>::Register<TOwner, double>(name, MassDaten(standard));
  }

 private:
  static PropertyMetadata<double> MassDaten(double standard);

  Schwach<ListView> besitzer_;
};

using ViewBaseRef = Ref<ViewBase>;

class IconView : public ViewBase {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<double>* ItemWidthProperty;
  static inline const VelmorProperty<double>* ItemHeightProperty;

  double ItemWidth() const { return GetValue(ItemWidthProperty); }
  void SetItemWidth(double w) { SetValue(ItemWidthProperty, w); }
  double ItemHeight() const { return GetValue(ItemHeightProperty); }
  void SetItemHeight(double w) { SetValue(ItemHeightProperty, w); }
  std::pair<double, double> Zelle() const { return {ItemWidth(), ItemHeight()}; }

 private:
  static void Einrichten();
};

class TileView : public ViewBase {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<double>* ItemWidthProperty;
  static inline const VelmorProperty<double>* ItemHeightProperty;

  double ItemWidth() const { return GetValue(ItemWidthProperty); }
  void SetItemWidth(double w) { SetValue(ItemWidthProperty, w); }
  double ItemHeight() const { return GetValue(ItemHeightProperty); }
  void SetItemHeight(double w) { SetValue(ItemHeightProperty, w); }
  std::pair<double, double> Zelle() const { return {ItemWidth(), ItemHeight()}; }

 private:
  static void Einrichten();
};

extern template class VelmorProperty<ViewBaseRef>;
extern template class Wertspeicher<ViewBaseRef>;

}  // namespace velmor::ui
