#pragma once

// Eine Zeile der Tabellenansicht: je Spalte eine Zelle, als Inhalt ihres ListViewItem. Eine Spalte
// mit Zellvorlage zeigt das Element in einem ContentPresenter, jede andere den Text ihres Werts in
// einem Zelltext (Anfang der Leserichtung). Beim Neufüllen bleiben Zellen, die zur Spalte passen
// (ein Zelltext, ein Presenter derselben Vorlage), und werden nur neu beschrieben; so kostet ein
// Rollen keine neuen Elemente.
//
// Jede Zelle hat kAbstand Einheiten Luft auf jeder Seite; die Spaltenbreiten zählen höchstens
// GridViewColumn::kMaxBreite.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/items/GridView.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class Zelltext;

class GridViewRowPresenter : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kAbstand = 6;

  GridViewRowPresenter();

  // Füllt die Zeile für die Ansicht und das Element; ohne Ansicht wird sie leer.
  void Zeige(GridView* ansicht, const ObjektRef& element);

  std::int32_t Anzahl() const noexcept { return static_cast<std::int32_t>(zellen_.size()); }
  const Ref<UIElement>& Zelle(std::int32_t i) const { return zellen_.at(static_cast<std::size_t>(i)); }
  Ref<GridView> Ansicht() const { return ansicht_.lock(); }

  // Schreibt den Text einer Zelle ohne Vorlage; Fehler der Wertfunktion und der Textform gehen an
  // Anwendung::Melde und ergeben behandelt den leeren Text.
  static void Beschrifte(Zelltext& feld, const GridViewColumn* spalte, const ObjektRef& element);

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  double Breite(std::size_t i) const;
  void Setze(std::size_t i, Ref<UIElement> zelle, Ref<GridViewColumn> spalte);

  std::vector<Ref<UIElement>> zellen_;
  std::vector<Ref<GridViewColumn>> spalten_;
  Schwach<GridView> ansicht_;
};

}  // namespace velmor::ui
