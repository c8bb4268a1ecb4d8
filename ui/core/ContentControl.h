#pragma once

// Das Steuerelement mit einem Inhalt: ein beliebiges Objekt, das seine Vorlage über einen
// ContentPresenter zeigt. Die eingebaute Vorlage ist nichts als dieser Presenter
// (ContentControl::Darsteller), gebunden an Inhalt, Datenvorlage, Innenabstand und Ausrichtung
// des Inhalts. Knöpfe, Listeneinträge, Reiter, Hinweise und Fenster bauen darauf.
//
// Ein Text als Inhalt wird zugleich der Name des Elements für die Barrierefreiheit; ein späterer
// Inhalt anderer Art lässt den Namen stehen.

#include <string>

#include "ui/core/ContentPresenter.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

class ContentControl : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<Ref<VelmorObject>>* ContentProperty;
  static inline const VelmorProperty<DataTemplateRef>* ContentTemplateProperty;
  static inline const VelmorPropertyKey<bool>* HasContentPropertyKey;
  static inline const VelmorProperty<bool>* HasContentProperty;

  // Der Teil „PART_Inhalt“ jeder Vorlage eines Inhaltssteuerelements: ein Presenter mit den fünf
  // Vorlagenbindungen. Ohne Kontext ArgumentNullFehler für „k“.
  static Ref<ContentPresenter> Darsteller(VorlagenKontext* k);

  Ref<VelmorObject> Content() const { return GetValue(ContentProperty); }
  void SetContent(const Ref<VelmorObject>& w) { SetValue(ContentProperty, w); }
  // Ein Text als Inhalt.
  void SetContent(std::string text);
  DataTemplateRef ContentTemplate() const { return GetValue(ContentTemplateProperty); }
  void SetContentTemplate(const DataTemplateRef& w) { SetValue(ContentTemplateProperty, w); }
  bool HasContent() const { return GetValue(HasContentProperty); }

 protected:
  ControlTemplateRef StandardVorlage() const override;
  virtual void OnContentChanged(const Ref<VelmorObject>& neu);
  void WeitereNamensKinder(std::vector<Ref<VelmorObject>>& stapel) override;

 private:
  static void Einrichten();
};

extern template class VorlagenKontext::Bindung<DataTemplateRef>;

}  // namespace velmor::ui
