#pragma once

// Das Aufklappen eines Knopfs: Klappteil öffnet und schliesst das Element, das ein Knopf in
// seiner Eigenschaft „Flyout“ trägt, unter dem Knopf. Ein ContextMenu (genau diese Klasse) geht
// über sein eigenes IsOpen auf, jedes andere Element in einer Fläche nach dem Thema in einem
// Eintrag der Überlagerungsebene, der leicht schliesst. Eintrag und Fläche entstehen beim ersten
// Öffnen und bleiben; die Fläche gibt ihr Kind bei jedem Schliessen wieder her, damit das Element
// anderswo hängen kann.
//
// Ein Element hängt an höchstens einem Knopf: „KlappknopfBesitzer“ nennt ihn (schwach), und ein
// zweiter Knopf bekommt es erst, wenn der erste es losgelassen hat.
//
// Besitz. Der Knopf besitzt sein Klappteil als Mitglied; das Klappteil besitzt Eintrag und Fläche.
// Der Eintrag zeigt nur roh auf das Klappteil zurück, und das Klappteil löst diesen Verweis, wenn
// es stirbt.

#include <functional>
#include <string_view>

#include "base/Ereignis.h"
#include "graphics/Rect.h"
#include "ui/controls/menus/ContextMenu.h"
#include "ui/core/Border.h"
#include "ui/core/Control.h"
#include "ui/core/OverlayEbene.h"

namespace velmor::ui {

class Klappteil {
 public:
  class KlappEintrag;

  static constexpr double kAbstand = 4;
  static constexpr double kInnenabstand = 4;
  static constexpr std::int32_t kMaxSchritte = 1024;
  static constexpr std::string_view kSchonVergeben =
      "Das Flyout hängt schon an einem anderen Knopf; erst dort entfernen.";

  static const Typ& KlassenTyp();
  static const VelmorProperty<ElementBezug>* KlappknopfBesitzerProperty();
  static Ref<UIElement> KlappknopfBesitzer(const VelmorObject& element);

  // geaendert läuft nach jedem Öffnen und Schliessen.
  Klappteil(Control& knopf, std::function<void()> geaendert);
  ~Klappteil();
  Klappteil(const Klappteil&) = delete;
  Klappteil& operator=(const Klappteil&) = delete;

  bool IstOffen() const;
  void Oeffne(const Ref<UIElement>& element);
  void Schliesse(bool fokusZurueck);

  // Die Umformung von „Flyout“: UngueltigeOperationFehler, wenn das Element einem anderen Knopf
  // gehört.
  static Ref<UIElement> PruefeBesitz(const Control& knopf, const Ref<UIElement>& element);
  void FlyoutGewechselt(const Ref<UIElement>& alt, const Ref<UIElement>& neu);
  void MenueZu(ContextMenu& sender);
  // Ob der Tastaturfokus im Fenster des Knopfs das Element ist oder darin liegt.
  bool FokusIn(const Visual* element) const;
  // Hintergrund, Rand, Ecken und Randbreiten der Fläche aus den Ressourcen des Knopfs.
  static void GestalteFlaeche(Border& flaeche, const FrameworkElement& knopf);
  // Die linke obere Ecke der Fläche in Fensterkoordinaten.
  graphics::Point Lage(double ebenenHoehe, double flaechenHoehe) const;

  Control& Knopf() const noexcept { return *knopf_; }
  const Ref<KlappEintrag>& Eintrag() const noexcept { return eintrag_; }
  const Ref<Border>& Flaeche() const noexcept { return flaeche_; }
  Ref<ContextMenu> Menue() const { return menue_; }

 private:
  void Geaendert();
  void LoeseMenue();

  Control* knopf_;
  std::function<void()> geaendert_;
  Ref<KlappEintrag> eintrag_;
  Ref<Border> flaeche_;
  // Das offene Menü. Stark: es hängt ohnehin als „Flyout“ am Knopf.
  Ref<ContextMenu> menue_;
  base::Abonnement menueZu_;
};

class Klappteil::KlappEintrag : public OverlayEintrag {
  VELMOR_TYP()
 public:
  KlappEintrag(const Ref<UIElement>& knopf, Klappteil& teil);

  Klappteil* Teil() const noexcept { return teil_; }
  void Loese() noexcept { teil_ = nullptr; }

  graphics::Point Platziere(double breite, double hoehe, double kindBreite, double kindHoehe) override;
  void OnSchliessenVerlangt() override;
  void OnBesitzerVerloren() override;

 private:
  Klappteil* teil_;
};

}  // namespace velmor::ui
