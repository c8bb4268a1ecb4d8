#pragma once

// Der Kopf einer Gruppe der ListView: Titel (ein Zelltext, sein einziges Kind) und ein Winkel, der
// nach unten zeigt, solange die Gruppe offen ist, und nach rechts, wenn sie zu ist. Ein linker Druck
// schaltet die Gruppe über die Liste, der das Panel gehört. Trifft auf seiner ganzen Fläche.

#include "ui/controls/items/ListView.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class Zelltext;

class ListViewGroupHeader : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kEinzug = 20;
  static constexpr double kWinkelMitte = 10;

  ListViewGroupHeader();
  void NachDemBau();

  void Zeige(const ListViewGruppe& gruppe, bool zu);
  const ListViewGruppe& Gruppe() const noexcept { return gruppe_; }
  bool Zu() const noexcept { return zu_; }
  const Ref<ui::Zelltext>& Beschriftung() const noexcept { return beschriftung_; }

  void Gedrueckt(PointerEventArgs& e);

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double x, double y) override;
  graphics::Rect Trefferbereich() const override {
    return graphics::Rect{0, 0, Endlage().Width, Endlage().Height};
  }
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void SchreibrichtungGeaendert() override;

 private:
  static void Einrichten();

  Ref<ui::Zelltext> beschriftung_;
  ListViewGruppe gruppe_;
  bool zu_ = false;
  bool gezeigt_ = false;
};

}  // namespace velmor::ui
