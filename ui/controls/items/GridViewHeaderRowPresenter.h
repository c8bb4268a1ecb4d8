#pragma once

// Die Kopfzeile der Tabellenansicht über den rollenden Zeilen: ein GridViewColumnHeader je Spalte,
// waagrecht um den Versatz der Zeilen verschoben (den das Panel der Liste hereinschreibt). Nahe der
// rechten Kante eines Kopfes (kKante Einheiten) beginnt ein Druck das Ändern der Breite, sonst drückt
// er den Kopf; ein Loslassen im gedrückten Kopf meldet ColumnHeaderClick an die Liste.
//
// Das Ändern der Breite endet nur mit dem Loslassen über der Zeile oder mit dem Verlust des Fangs;
// dann endet es ohne Klick, und der gedrückte Kopf ist vergessen.

#include <cstdint>
#include <vector>

#include "ui/controls/items/GridView.h"
#include "ui/controls/items/GridViewColumnHeader.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class ListView;

class GridViewHeaderRowPresenter : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kKante = 4;

  GridViewHeaderRowPresenter();

  Ref<GridView> Ansicht() const;
  Ref<ListView> Besitzer() const { return besitzer_.lock(); }
  void Verbinde(ListView* liste);
  std::int32_t KanteBei(double x) const;

  std::int32_t Anzahl() const noexcept { return static_cast<std::int32_t>(koepfe_.size()); }
  const Ref<GridViewColumnHeader>& Kopf(std::int32_t i) const {
    return koepfe_.at(static_cast<std::size_t>(i));
  }
  double Versatz() const noexcept { return versatz_; }
  void SetzeVersatz(double x);
  bool AendertBreite() const noexcept { return spalte_ != nullptr; }
  const Ref<GridViewColumnHeader>& Gedrueckter() const noexcept { return gedrueckt_; }

  void Gedrueckt(PointerEventArgs& e);
  void Bewegt(PointerEventArgs& e);
  void Losgelassen(PointerEventArgs& e);
  void FangVerloren();

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  static double Breite(const GridViewColumnHeader& kopf);

  std::vector<Ref<GridViewColumnHeader>> koepfe_;
  Schwach<ListView> besitzer_;
  Ref<GridViewColumn> spalte_;
  double startX_ = 0;
  double startBreite_ = 0;
  Ref<GridViewColumnHeader> gedrueckt_;
  double versatz_ = 0;
};

}  // namespace velmor::ui
