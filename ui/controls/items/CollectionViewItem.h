#pragma once

// Der Container jedes Eintrags einer CollectionView: zeigt ein Element mit ItemTemplate oder den
// Kopf und Fuss einer Gruppe mit deren Vorlagen, färbt sich nach seiner Auswahl und meldet linke
// Drücke seiner Ansicht. Seinen Eintrag lernt es über den geerbten DataContext, den ihm der
// Presenter des Repeaters gibt; die Ansicht kennt es nur schwach.

#include "ui/core/ContentControl.h"
#include "ui/core/IList.h"

namespace velmor::ui {

class CollectionView;

class CollectionViewItem : public ContentControl {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* IsSelectedProperty;

  explicit CollectionViewItem(const Ref<CollectionView>& ansicht);
  void NachDemBau();

  bool IsSelected() const { return GetValue(IsSelectedProperty); }
  void SetIsSelected(bool w) { SetValue(IsSelectedProperty, w); }

  Ref<CollectionView> Ansicht() const { return ansicht_.lock(); }
  // Zeigt den Eintrag: ein Gruppenteil mit den Gruppenvorlagen, sonst mit ItemTemplate.
  void Zeige(const ObjektRef& eintrag);
  bool ZeigtGruppenteil() const noexcept { return gruppenteil_; }

 protected:
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
  static void Gedrueckt(VelmorObject& sender, PointerEventArgs& e);
  void Faerbe();

  Schwach<CollectionView> ansicht_;
  bool gruppenteil_ = false;
};

}  // namespace velmor::ui
