#pragma once

// Das Flyout mit einem beliebigen Element als Inhalt, in einem Rahmen nach dem Thema, und sein
// Überlagerungseintrag. Der Rahmen entsteht beim ersten Öffnen und bleibt; jedes Öffnen bekommt
// einen neuen Eintrag, der leicht schliesst (Druck oder Rad daneben, Escape an der Wurzel) und mit
// seinem Ziel als Besitzer geht, wenn das Ziel den Baum verlässt.
//
// Der Eintrag hält Flyout und Ziel nur schwach; das Flyout hält ihn, solange er offen ist.

#include <optional>

#include "ui/controls/basic/FlyoutBase.h"
#include "ui/core/Border.h"
#include "ui/core/OverlayEbene.h"

namespace velmor::ui {

class FlyoutBase::FlyoutEintrag : public OverlayEintrag {
  VELMOR_TYP()
 public:
  FlyoutEintrag(const Ref<UIElement>& ziel, const Ref<FlyoutBase>& flyout);

  Ref<FlyoutBase> Flyout() const { return flyout_.lock(); }

  graphics::Point Platziere(double breite, double hoehe, double kindBreite, double kindHoehe) override;
  // Leichtes Schliessen und Escape: mit Fokusrückgabe, abbrechbar.
  void OnSchliessenVerlangt() override;
  // Das Ziel verliess den Baum: ohne Fokusrückgabe, nicht abbrechbar.
  void OnBesitzerVerloren() override;

 private:
  Schwach<FlyoutBase> flyout_;
};

class Flyout : public FlyoutBase {
  VELMOR_TYP()
 public:
  static constexpr double kInnenabstand = 8;
  static inline const VelmorProperty<Ref<VelmorObject>>* ContentProperty;

  Ref<UIElement> Content() const;
  void SetContent(const Ref<UIElement>& inhalt);

  // Der Rahmen um den Inhalt; keiner vor dem ersten Öffnen.
  const Ref<Border>& Flaeche() const noexcept { return flaeche_; }
  // Der Eintrag, solange das Flyout offen ist.
  const Ref<FlyoutEintrag>& Eintrag() const noexcept { return eintrag_; }

 protected:
  bool OeffneAn(UIElement& ziel, std::optional<graphics::Point> punkt) override;
  const Visual* Behaelter() const override { return eintrag_.get(); }
  void SchliesseInhalt() override;

 private:
  static void Einrichten();

  Ref<Border> flaeche_;
  Ref<FlyoutEintrag> eintrag_;
};

}  // namespace velmor::ui
