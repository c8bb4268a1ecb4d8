#pragma once

// Der Peer des Rollbereichs, der einzige Anbieter des Bildlaufs: Listen, Bäume und Tabellen geben
// für ihren eigenen Bildlauf diesen Peer weiter. Er liest Versatz, Sichtfeld, Ausdehnung und die
// Sichtbarkeit der Leisten bei jeder Frage neu und merkt sich nichts.

#include "ui/core/AutomationMuster.h"

namespace velmor::ui {

class ScrollViewer;

class ScrollViewerAutomationPeer : public UIElementAutomationPeer, public IScrollProvider {
  VELMOR_TYP()
 public:
  // Der Schritt von StepBack und StepForward.
  static constexpr double kSchritt = 48;

  explicit ScrollViewerAutomationPeer(ScrollViewer* rollbereich);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;

  double HorizontalScrollPercent() const override;
  double VerticalScrollPercent() const override;
  double HorizontalViewSize() const override;
  double VerticalViewSize() const override;
  // Nie bei abgeschalteter Leiste; sonst, wenn der Inhalt über das Sichtfeld reicht (auch bei
  // verborgener Leiste).
  bool HorizontallyScrollable() const override;
  bool VerticallyScrollable() const override;
  // Beide Schritte auf einmal; eine Achse, die nicht rollen kann, lehnt jeden Schritt ab.
  void Scroll(ScrollAmount horizontal, ScrollAmount vertical) override;
  // -1 lässt die Achse; die waagrechte wird zuerst geprüft.
  void SetScrollPercent(double horizontal, double vertical) override;

 private:
  ScrollViewer& Rollbereich() const;
};

}  // namespace velmor::ui
