#pragma once

// Ein Pfad als Reihe klickbarer Einträge mit Winkeln dazwischen, etwa die Ordner von der Wurzel bis
// zum jetzigen. Reicht die Breite nicht, klappen die vorderen Einträge (die der Wurzel am nächsten)
// in einen Knopf „…“ zusammen, der sie als Menü zeigt; der letzte Eintrag klappt nie. Jede Änderung
// der Quelle baut die Knöpfe neu. Zusammengeklappte Knöpfe liegen weit ausserhalb der Fläche und
// nehmen keinen Fokus.

#include <cstdint>
#include <vector>

#include "base/Ereignis.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/Control.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/IList.h"

namespace velmor::ui {

class Button;
class MenuFlyout;
class PathIcon;

struct BreadcrumbBarItemClickedEventArgs : EventArgs {
  ObjektRef Item;
  std::int32_t Index = 0;
};

class BreadcrumbBar : public Control {
  VELMOR_TYP()
 public:
  static constexpr std::size_t kEintraege = 1000;
  static constexpr double kGeparkt = -1000000;

  static inline const VelmorProperty<ObjektRef>* ItemsSourceProperty;

  BreadcrumbBar();
  void NachDemBau();

  ObjektRef ItemsSource() const { return GetValue(ItemsSourceProperty); }
  void SetItemsSource(const ObjektRef& w) { SetValue(ItemsSourceProperty, w); }
  base::Abonnierbar<BreadcrumbBar&, const BreadcrumbBarItemClickedEventArgs&>& ItemClicked() noexcept {
    return itemClicked_;
  }

  void Baue();
  void ZeigeVersteckte();

  // Stand für Prüfungen.
  const std::vector<ObjektRef>& Eintraege() const noexcept { return eintraege_; }
  const std::vector<Ref<Button>>& Knoepfe() const noexcept { return knoepfe_; }
  const std::vector<Ref<PathIcon>>& Trenner() const noexcept { return trenner_; }
  const Ref<Button>& Mehrknopf() const noexcept { return mehr_; }
  std::int32_t Zusammengeklappt() const noexcept { return geklappt_; }
  const Ref<MenuFlyout>& LetztesMenue() const noexcept { return menue_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  void QuelleGeaendert(const ObjektRef& alt, const ObjektRef& neu);
  void Pfeil(std::int32_t index, KeyEventArgs& e);
  void Melde(std::int32_t index);

  std::vector<ObjektRef> eintraege_;
  std::vector<Ref<Button>> knoepfe_;
  std::vector<Ref<PathIcon>> trenner_;
  Ref<Button> mehr_;
  Ref<MenuFlyout> menue_;
  std::int32_t geklappt_ = 0;
  base::Abonnement quelleAbo_;
  base::Ereignis<BreadcrumbBar&, const BreadcrumbBarItemClickedEventArgs&> itemClicked_;
};

}  // namespace velmor::ui
