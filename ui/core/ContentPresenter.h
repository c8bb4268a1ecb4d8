#pragma once

// Zeigt ein beliebiges Objekt als sein einziges visuelles Kind: ein Element so, wie es ist, ein
// Objekt mit Datenvorlage als das Element, das die Vorlage baute (es bleibt, bis die Vorlage
// wechselt, und bekommt jeden neuen Inhalt als DataContext), jedes andere Objekt als Text in einem
// eigenen Textelement, das der Presenter beim ersten Bedarf anlegt und behält.
//
// Was gezeigt wird, rechnet der Presenter erst zu Beginn des nächsten Messens aus (Aktualisiere):
// jede Änderung von Content oder ContentTemplate setzt nur die Schmutzmarke und macht das Messen
// ungültig. So kostet ein Inhalt, der mehrmals hintereinander wechselt, einen Bau.
//
// Umzug. Ersetzt ein Steuerelement seine Vorlage, steht ein Inhaltselement noch im Presenter der
// abgelegten Vorlage; der Presenter der neuen nimmt es ihm ab (IstAbgehaengt, GibFrei). Ein Element,
// das anderswo lebt, wird abgewiesen.
//
// Textelement. Die Textanzeige liegt über dem Kern; ihre Bibliothek trägt beim Start ein, wie ein
// Textelement entsteht und wie sein Text gesetzt wird (TextHaken).

#include <functional>
#include <string>

#include "ui/core/DataTemplate.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class ContentPresenter : public FrameworkElement {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<Ref<VelmorObject>>* ContentProperty;
  static inline const VelmorProperty<DataTemplateRef>* ContentTemplateProperty;

  // Wie der Presenter Text zeigt; eingetragen von der Bibliothek der Textanzeige, bevor das erste
  // Element entsteht. Neu legt ein leeres Textelement an, SetzeText schreibt seinen Text auf der
  // Stufe Lokal.
  struct Textbaustein {
    std::function<Ref<UIElement>()> Neu;
    std::function<void(UIElement&, const std::string&)> SetzeText;
  };
  static Textbaustein& TextHaken();

  Ref<VelmorObject> Content() const { return GetValue(ContentProperty); }
  void SetContent(const Ref<VelmorObject>& w) { SetValue(ContentProperty, w); }
  DataTemplateRef ContentTemplate() const { return GetValue(ContentTemplateProperty); }
  void SetContentTemplate(const DataTemplateRef& w) { SetValue(ContentTemplateProperty, w); }

  // Das gezeigte Kind, das eigene Textelement und das zuletzt aus der Vorlage gebaute Element.
  const Ref<UIElement>& GezeigtesKind() const noexcept { return gezeigt_; }
  const Ref<UIElement>& Textelement() const noexcept { return text_; }
  const Ref<UIElement>& GebautesElement() const noexcept { return gebaut_; }
  bool Schmutzig() const noexcept { return schmutzig_; }

  // Rechnet das gezeigte Kind neu aus, wenn es fällig ist; läuft zu Beginn jedes Messens.
  void Aktualisiere();
  // Das Element, das für diesen Inhalt gezeigt würde, oder keins.
  Ref<UIElement> Bestimme(const Ref<VelmorObject>& inhalt);
  // Nimmt das Element als Kind; hat es schon einen Elter, wird das gemeldet und es nicht gezeigt.
  void Zeige(const Ref<UIElement>& element);
  // Leert den Inhalt und nimmt das Kind sofort heraus (für Behälter, die Presenter wiederverwenden).
  void LeereSofort();

  // Ob der Presenter zu einem abgelegten Vorlagenbaum gehört: das Abgehängt-Zeichen seines obersten
  // Vorfahren (höchstens 1024 Schritte, sonst false).
  static bool IstAbgehaengt(const ContentPresenter& presenter);
  // Gibt das Element frei, wenn es das gezeigte Kind des Presenters ist.
  static void GibFrei(ContentPresenter& presenter, const UIElement& element);

 protected:
  bool HitTestCore(double x, double y) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void KindEntfernt(Visual& kind) override;

 private:
  static void Einrichten();
  void Verwirf();

  Ref<UIElement> gezeigt_;
  Ref<UIElement> text_;
  Ref<UIElement> gebaut_;
  bool schmutzig_ = true;
};

extern template class VelmorProperty<DataTemplateRef>;
extern template class Wertspeicher<DataTemplateRef>;

}  // namespace velmor::ui
