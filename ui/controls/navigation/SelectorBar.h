#pragma once

// Eine waagrechte Reihe von Einträgen, von denen höchstens einer gewählt ist; der gewählte trägt
// einen Strich in der Akzentfarbe. Gewählt wird per Klick, mit den Pfeilen, Pos1 und Ende (die Wahl
// folgt dem Fokus), über IsSelected eines Eintrags oder über SelectedItem. Die Leiste baut ihre
// Reihe bei jeder Änderung von Items neu; ein Eintrag aus einer anderen Leiste zieht dabei um.
//
// Beim Neubau behält nur der gewählte Eintrag IsSelected: kämen mehrere gewählt an, blieben sonst
// Einträge mit Strich stehen, die die Leiste nicht gewählt hat und die sich nicht wählen liessen.

#include <string>

#include "base/Ereignis.h"
#include "ui/controls/basic/ButtonBase.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/Control.h"
#include "ui/core/ObservableCollection.h"

namespace velmor::ui {

class SelectorBar;
class StackPanel;

class SelectorBarItem : public ButtonBase {
  VELMOR_TYP()
 public:
  static constexpr double kStrich = 3;

  static inline const VelmorProperty<std::string>* TextProperty;
  static inline const VelmorProperty<GeometrieRef>* IconProperty;
  static inline const VelmorProperty<bool>* IsSelectedProperty;

  SelectorBarItem();

  std::string Text() const { return GetValue(TextProperty); }
  void SetText(std::string w) { SetValue(TextProperty, std::move(w)); }
  GeometrieRef Icon() const { return GetValue(IconProperty); }
  void SetIcon(const GeometrieRef& w) { SetValue(IconProperty, w); }
  bool IsSelected() const { return GetValue(IsSelectedProperty); }
  void SetIsSelected(bool w) { SetValue(IsSelectedProperty, w); }

  // Die Leiste, in deren Reihe der Eintrag steht, oder keine.
  Ref<SelectorBar> Leiste() const { return leiste_.lock(); }

  void OnClick() override;

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;

 private:
  friend class SelectorBar;
  static void Einrichten();
  void Baue();
  void Gewaehlt(bool gewaehlt);

  Schwach<SelectorBar> leiste_;
};

class SelectorBar : public Control {
  VELMOR_TYP()
 public:
  static constexpr const char* kFremd = "Der Eintrag gehört nicht zu dieser Leiste.";

  SelectorBar();
  void NachDemBau();

  ObservableCollection& Items() const noexcept { return *items_; }
  Ref<SelectorBarItem> SelectedItem() const { return gewaehlt_.lock(); }
  // Keiner nimmt die Wahl; ein Eintrag ausserhalb von Items wird abgelehnt.
  void SetSelectedItem(const Ref<SelectorBarItem>& eintrag);
  base::Abonnierbar<SelectorBar&, const EventArgs&>& SelectionChanged() noexcept { return selectionChanged_; }

  // Der Eintrag am Index von Items, wenn er ein SelectorBarItem ist, sonst keiner.
  Ref<SelectorBarItem> Eintrag(std::int32_t index) const;
  std::int32_t IndexVon(const SelectorBarItem* eintrag) const;
  const Ref<StackPanel>& Reihe() const noexcept { return reihe_; }

  void Waehle(const Ref<SelectorBarItem>& eintrag);
  void Baue();

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  void Pfeil(VelmorObject& sender, KeyEventArgs& e);

  Ref<ObservableCollection> items_;
  base::Abonnement itemsAbo_;
  Ref<StackPanel> reihe_;
  Schwach<SelectorBarItem> gewaehlt_;
  RoutedEventHandler<KeyEventArgs> pfeil_;
  base::Ereignis<SelectorBar&, const EventArgs&> selectionChanged_;
};

}  // namespace velmor::ui
