/*
 * Fills one table row with a cell per column and lays the cells out at the column widths. Zeige
 * trims surplus cells, then reuses or creates a cell for each column, lets Beschrifte write the
 * text where there is no template, and stores the cell through Setze. zellen_ and spalten_ run in
 * parallel and the layout passes index them together, so a change to one must be made to the
 * other.
 */
#include "ui/controls/items/GridViewRowPresenter.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/items/Zelltextfeld.h"
#include "ui/core/Anwendung.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {

const Typ& GridViewRowPresenter::KlassenTyp() {
  static const Typ typ("GridViewRowPresenter", &FrameworkElement::KlassenTyp());
  return typ;
}

GridViewRowPresenter::GridViewRowPresenter() = default;

void GridViewRowPresenter::Beschrifte(Zelltext& feld, const GridViewColumn* spalte,
                                      const ObjektRef& element) {
  // The shared pointer is held for the whole call, so the function survives even if it replaces
  // the column's binding itself.
  const WertfunktionRef f = spalte && element ? spalte->DisplayMemberBinding() : nullptr;
  if (!f || !*f) {
    SetzeZelltext(feld, {});
    return;
  }
  try {
    // wert has to outlive text, which may point into it.
    const ObjektRef wert = (*f)(element);
    // Eine Zeichenkette ohne Kopie; jeder andere Wert über seine Textform.
    if (const std::string* text = Zeichenkette::TextVon(wert.get()))
      SetzeZelltext(feld, *text);
    else
      SetzeZelltext(feld, wert ? wert->ToString() : std::string());
  } catch (...) {
    if (!Anwendung::Melde(std::current_exception()))
      throw;
    SetzeZelltext(feld, {});
  }
}

void GridViewRowPresenter::Setze(std::size_t i, Ref<UIElement> zelle, Ref<GridViewColumn> spalte) {
  // The index may be at most one past the last cell: Zeige fills from 0 upwards, so an i equal to
  // the size appends.
  if (i < zellen_.size()) {
    if (zellen_[i] != zelle) {
      RemoveVisualChild(zellen_[i]);
      zellen_[i] = zelle;
      AddVisualChild(zelle);
    }
    spalten_[i] = std::move(spalte);
    return;
  }
  zellen_.push_back(zelle);
  spalten_.push_back(std::move(spalte));
  AddVisualChild(zelle);
}

void GridViewRowPresenter::Zeige(GridView* ansicht, const ObjektRef& element) {
  PruefeZugriff();
  ansicht_ = ansicht ? std::static_pointer_cast<GridView>(ansicht->shared_from_this()) : Schwach<GridView>();
  const std::size_t n = ansicht ? static_cast<std::size_t>(ansicht->Anzahl()) : 0;
  while (zellen_.size() > n) {
    RemoveVisualChild(zellen_.back());
    zellen_.pop_back();
    spalten_.pop_back();
  }
  for (std::size_t i = 0; i < n; ++i) {
    GridViewColumn* spalte = ansicht->Spalte(static_cast<std::int32_t>(i));
    Ref<GridViewColumn> halt =
        spalte ? std::static_pointer_cast<GridViewColumn>(spalte->shared_from_this()) : nullptr;
    const Ref<UIElement> alt = i < zellen_.size() ? zellen_[i] : nullptr;
    const DataTemplateRef vorlage = spalte ? spalte->CellTemplate() : nullptr;
    if (vorlage) {
      Ref<ContentPresenter> p;
      // Only an exact ContentPresenter with this very template is kept; a derived type or another
      // template gets a fresh presenter.
      if (alt && &alt->TypVon() == &ContentPresenter::KlassenTyp() &&
          static_cast<ContentPresenter&>(*alt).ContentTemplate() == vorlage) {
        p = std::static_pointer_cast<ContentPresenter>(alt);
      } else {
        p = Neu<ContentPresenter>();
        p->SetValue(ContentPresenter::ContentTemplateProperty, vorlage, Vorrang::Lokal);
      }
      p->SetValue(ContentPresenter::ContentProperty, element, Vorrang::Lokal);
      Setze(i, p, std::move(halt));
      continue;
    }
    Ref<Zelltext> t;
    if (alt && alt->TypVon().IstEin(Zelltext::KlassenTyp())) {
      t = std::static_pointer_cast<Zelltext>(alt);
    } else {
      t = Neu<Zelltext>();
      t->SetTextAlignment(text::TextAusrichtung::Anfang);
    }
    // An exception that Beschrifte passes on leaves before Setze, so cells and columns still match
    // in number.
    Beschrifte(*t, spalte, element);
    Setze(i, t, std::move(halt));
  }
  InvalidateMeasure();
}

double GridViewRowPresenter::Breite(std::size_t i) const {
  return spalten_[i] ? spalten_[i]->GekappteBreite() : 0;
}

graphics::Size GridViewRowPresenter::MeasureOverride(double breite, double hoehe) {
  (void)breite;
  double summe = 0, hoechste = 0;
  for (std::size_t i = 0; i < zellen_.size(); ++i) {
    const double w = Breite(i);
    // A column of 100 leaves 88 for its cell, one of 10 leaves 0; the full width counts in the sum
    // either way.
    zellen_[i]->Measure(std::max(0.0, w - 2 * kAbstand), hoehe);
    summe += w;
    hoechste = std::max(hoechste, zellen_[i]->Bedarf().Height);
  }
  return {summe, hoechste};
}

graphics::Size GridViewRowPresenter::ArrangeOverride(double breite, double hoehe) {
  double x = 0;
  for (std::size_t i = 0; i < zellen_.size(); ++i) {
    const double w = Breite(i);
    // Columns of 100 and 50 put their cells at 6 and 106.
    zellen_[i]->Arrange(x + kAbstand, 0, std::max(0.0, w - 2 * kAbstand), hoehe);
    x += w;
  }
  return {breite, hoehe};
}

}  // namespace velmor::ui
