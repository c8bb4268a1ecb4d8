#pragma once

// Ein Inhaltssteuerelement mit einem zweiten Platz, dem Kopf (Expander, Gruppenrahmen, Reiter).
// Den Namen für die Barrierefreiheit gibt hier der Kopf, nicht der Inhalt: ein Text als Kopf wird
// der Name, solange niemand sonst einen anderen gesetzt hat; ein Kopf anderer Art löscht einen
// Namen, der vom Kopf kam.

#include <string>

#include "ui/core/ContentControl.h"

namespace velmor::ui {

class HeaderedContentControl : public ContentControl {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<Ref<VelmorObject>>* HeaderProperty;
  static inline const VelmorProperty<DataTemplateRef>* HeaderTemplateProperty;
  static inline const VelmorPropertyKey<bool>* HasHeaderPropertyKey;
  static inline const VelmorProperty<bool>* HasHeaderProperty;

  // Der Teil „PART_Kopf“: ein Presenter, gebunden an Header und HeaderTemplate. Ohne Kontext
  // ArgumentNullFehler für „k“.
  static Ref<ContentPresenter> Kopfdarsteller(VorlagenKontext* k);

  Ref<VelmorObject> Header() const { return GetValue(HeaderProperty); }
  void SetHeader(const Ref<VelmorObject>& w) { SetValue(HeaderProperty, w, Vorrang::Lokal); }
  void SetHeader(std::string text);
  DataTemplateRef HeaderTemplate() const { return GetValue(HeaderTemplateProperty); }
  void SetHeaderTemplate(const DataTemplateRef& w) { SetValue(HeaderTemplateProperty, w); }
  bool HasHeader() const { return GetValue(HasHeaderProperty); }
  const std::string& LetzterKopftext() const noexcept { return kopftext_; }

 protected:
  void OnContentChanged(const Ref<VelmorObject>& neu) override;
  void WeitereNamensKinder(std::vector<Ref<VelmorObject>>& stapel) override;

 private:
  static void Einrichten();
  void KopfGewechselt(const Ref<VelmorObject>& neu);

  std::string kopftext_;
};

}  // namespace velmor::ui
