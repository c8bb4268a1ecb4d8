#pragma once

// Ein senkrechtes Menü auf der Überlagerungsebene neben einem Ziel, am Zeiger oder unter dem Ziel.
// Es öffnet und schliesst über IsOpen; sein Eintrag schliesst nicht leicht: einen Druck daneben
// fängt das Verzeichnis offener Menüs ab, Escape das Menü und seine Einträge.

#include "base/Ereignis.h"
#include "ui/controls/menus/MenuBase.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/PlacementMode.h"

namespace velmor::ui {

// Das Ziel eines Kontextmenüs, schwach gehalten: das Element hält sein Menü (angehängt), das Menü
// darf es nicht am Leben halten.
using ElementBezug = Schwach<UIElement>;

template <>
struct Wertart<ElementBezug> {
  static constexpr std::string_view Name = "UIElement";
  static bool Gleich(const ElementBezug& a, const ElementBezug& b) noexcept {
    return !a.owner_before(b) && !b.owner_before(a);
  }
  static std::string Text(const ElementBezug& w);
};

extern template class VelmorProperty<ElementBezug>;
extern template class Wertspeicher<ElementBezug>;

class ContextMenu : public MenuBase {
  VELMOR_TYP()
 public:
  class KontextEintrag : public OverlayEintrag {
    VELMOR_TYP()
   public:
    KontextEintrag(const Ref<UIElement>& ziel, const Ref<ContextMenu>& menue);
    graphics::Point Platziere(double breite, double hoehe, double kindBreite, double kindHoehe) override;
    void OnSchliessenVerlangt() override;
    void OnBesitzerVerloren() override;

   private:
    Schwach<ContextMenu> menue_;
  };

  static constexpr const char* kOhneZiel = "Das Kontextmenü braucht ein PlacementTarget in einem Fenster.";

  static inline const VelmorProperty<bool>* IsOpenProperty;
  static inline const VelmorProperty<ElementBezug>* PlacementTargetProperty;
  static inline const VelmorProperty<PlacementMode>* PlacementProperty;
  static inline const VelmorProperty<double>* HorizontalOffsetProperty;
  static inline const VelmorProperty<double>* VerticalOffsetProperty;

  bool IsOpen() const { return GetValue(IsOpenProperty); }
  void SetIsOpen(bool w) { SetValue(IsOpenProperty, w); }
  Ref<UIElement> PlacementTarget() const;
  void SetPlacementTarget(const Ref<UIElement>& w);
  PlacementMode Placement() const { return GetValue(PlacementProperty); }
  void SetPlacement(PlacementMode w) { SetValue(PlacementProperty, w); }
  double HorizontalOffset() const { return GetValue(HorizontalOffsetProperty); }
  void SetHorizontalOffset(double w) { SetValue(HorizontalOffsetProperty, w); }
  double VerticalOffset() const { return GetValue(VerticalOffsetProperty); }
  void SetVerticalOffset(double w) { SetValue(VerticalOffsetProperty, w); }
  Ref<KontextEintrag> Eintrag() const noexcept { return eintrag_.lock(); }

  base::Abonnierbar<ContextMenu&, EventArgs&>& Opened() noexcept { return opened_; }
  base::Abonnierbar<ContextMenu&, EventArgs&>& Closed() noexcept { return closed_; }

  static void SchliesseAlle(ContextMenu& menue, bool fokusZurueck);
  void Zeige();
  void Verberge();
  graphics::Point Lage(double breite, double hoehe, double w, double h) const;

 protected:
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
  static void TasteRunter(ContextMenu& m, KeyEventArgs& e);
  static void TextRunter(ContextMenu& m, TextInputEventArgs& e);

  // Schwach: die Ebene hält den offenen Eintrag, der Eintrag das Menü als Kind; ein starker
  // Verweis hier wäre ein Kreis, wenn das Fenster mit offenem Menü stirbt.
  Schwach<KontextEintrag> eintrag_;
  base::Ereignis<ContextMenu&, EventArgs&> opened_, closed_;
};

}  // namespace velmor::ui
