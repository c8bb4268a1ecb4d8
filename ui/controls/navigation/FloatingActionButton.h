#pragma once

// Der schwebende Aktionsknopf unten rechts: ein Sinnbild und ein wahlweiser Text. Rollt der
// gefolgte Inhalt nach unten, klappt er auf das Sinnbild zusammen; nach oben oder am Anfang zeigt
// er den Text wieder. Seine Masse schreibt er auf der Stufe Theme, so dass Stile und lokale Werte
// gewinnen.

#include <cstdint>
#include <iterator>
#include <string_view>

#include "ui/controls/basic/Button.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

class ContentPresenter;

enum class FabGroesse : std::uint8_t { Klein = 0, Normal = 1, Gross = 2 };

constexpr std::string_view ArtName(FabGroesse) noexcept {
  return "FabGroesse";
}
constexpr std::string_view MitgliedsName(FabGroesse w) noexcept {
  constexpr std::string_view namen[] = {"Klein", "Normal", "Gross"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<FabGroesse>;
extern template class Wertspeicher<FabGroesse>;

class FloatingActionButton : public Button {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<Ref<VelmorObject>>* IconProperty;
  static inline const VelmorProperty<FabGroesse>* GroesseProperty;
  static inline const VelmorProperty<bool>* IsExtendedProperty;

  FloatingActionButton();
  ~FloatingActionButton() override;

  Ref<VelmorObject> Icon() const { return GetValue(IconProperty); }
  void SetIcon(const Ref<VelmorObject>& w) { SetValue(IconProperty, w); }
  FabGroesse Groesse() const { return GetValue(GroesseProperty); }
  void SetGroesse(FabGroesse w) { SetValue(GroesseProperty, w); }
  bool IsExtended() const { return GetValue(IsExtendedProperty); }
  void SetIsExtended(bool w) { SetValue(IsExtendedProperty, w); }

  Ref<ScrollViewer> ScrollZiel() const { return ziel_.lock(); }
  void SetScrollZiel(const Ref<ScrollViewer>& ziel);

  double Kante() const;
  double Eckradius() const;
  bool ZeigtText() const { return IsExtended() && Content(); }
  void Masse();
  void Gerollt(const ScrollChangedEventArgs& e);
  const Ref<ContentPresenter>& Textteil() const noexcept { return text_; }

  void OnContentChanged(const Ref<VelmorObject>& neu) override;

 protected:
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();

  Schwach<ScrollViewer> ziel_;
  RoutedEventHandler<ScrollChangedEventArgs> rollHandler_;
  Ref<ContentPresenter> text_;
};

}  // namespace velmor::ui
