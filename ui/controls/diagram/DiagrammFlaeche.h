#pragma once

// Die Zeichenebene einer Diagrammfläche: rollt sich selbst (IScrollInhalt) und bildet Welteinheiten
// auf ihre eigenen Koordinaten ab: um den Ursprung (Hülle minus Innenabstand der Fläche) verschoben,
// mit Zoom skaliert, dann um den Versatz gerollt. Drei innere Visuals:
//   - Ebene: Elter aller Knoten und Kantenschilder, per RenderTransform von Welt in die Ebene
//     abgebildet; zeichnet die Kanten unter ihren Kindern, nur die, deren Kästen die Sicht erreichen;
//   - RahmenBild: das Auswahlrechteck beim Aufziehen, in Ebenenkoordinaten über allem;
//   - KantenHinweis: je Kante mit Hinweis ein unsichtbares Element unter der Ebene, das nur auf der
//     Linie der Kante getroffen wird, damit der Hinweisdienst genau dort den Hinweis zeigt.

#include <map>
#include <unordered_map>

#include "graphics/Matrix.h"
#include "ui/controls/diagram/DiagramSurface.h"
#include "ui/core/Border.h"
#include "ui/core/FrameworkElement.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

class TextBlock;

class DiagrammFlaeche : public FrameworkElement, public IScrollInhalt {
  VELMOR_TYP()
 public:
  class Ebene;
  class RahmenBild;
  class KantenHinweis;

  explicit DiagrammFlaeche(DiagramSurface& flaeche);
  ~DiagrammFlaeche() override;
  // Von Neu gerufen: legt die inneren Visuals an und übernimmt Knoten und Kanten der Fläche.
  void NachDemBau();

  // IScrollInhalt: Versatz in Ebeneneinheiten, NaN behält die Achse, auf 0 … Ausdehnung − Sicht begrenzt.
  graphics::Size ExtentSize() const override { return ausdehnung_; }
  graphics::Point Offset() const override { return versatz_; }
  void SetOffset(graphics::Point versatz) override;

  graphics::Point Ursprung() const;
  graphics::Size Ausdehnung() const;
  graphics::Matrix WeltZuFlaecheMatrix() const;
  graphics::Point FlaecheZuWelt(graphics::Point p) const;
  graphics::Rect SichtInWelt() const;
  graphics::Rect HuelleWelt() const noexcept { return huelle_; }
  graphics::Size Sichtfeld() const noexcept { return sicht_; }

  void ZoomGeaendert();
  void LageGeaendert();
  void KanteGeaendert(const DiagramEdge& kante);
  // Vor dem Wechsel der Vorlage: Knoten, Schilder und Hinweisflächen verlassen die Ebene.
  void LoeseKnoten();
  // Nimmt jeden Knoten der Fläche auf, der noch keinen Elter hat, in Sammlungsreihenfolge.
  void UebernimmKnoten();

  // Das Auswahlrechteck in Ebenenkoordinaten.
  void SetzeRahmen(bool sichtbar, graphics::Rect rechteck);

  const Ref<Ebene>& KantenEbene() const noexcept { return ebene_; }
  const Ref<RahmenBild>& Rahmen() const noexcept { return rahmen_; }
  // Schild und Hinweisfläche einer Kante, oder keine.
  Ref<Border> Schild(const DiagramEdge& kante) const;
  Ref<KantenHinweis> Hinweisflaeche(const DiagramEdge& kante) const;
  std::size_t Hinweisanzahl() const noexcept { return hinweise_.size(); }
  Ref<DiagramSurface> Besitzer() const { return besitzer_.lock(); }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  void Hinweis(const DiagramEdge& kante);
  static graphics::Point Begrenze(graphics::Point p, graphics::Size ausdehnung, graphics::Size sicht);

  Schwach<DiagramSurface> besitzer_;
  Ref<Ebene> ebene_;
  Ref<RahmenBild> rahmen_;
  std::map<const DiagramEdge*, Ref<KantenHinweis>> hinweise_;
  graphics::Point versatz_{};
  graphics::Rect huelle_{};
  graphics::Size ausdehnung_{};
  graphics::Size sicht_{};
};

class DiagrammFlaeche::Ebene : public FrameworkElement {
  VELMOR_TYP()
 public:
  explicit Ebene(DiagrammFlaeche& flaeche) : flaeche_(&flaeche) {}

  void Beschrifte(const DiagramEdge& kante);
  void LoeseSchilder();
  Ref<Border> Schild(const DiagramEdge& kante) const;
  // Wie oft OnRender lief und wie viele Kanten es zuletzt zeichnete (für Tests des Ausschnitts).
  std::uint64_t Zeichnungen() const noexcept { return zeichnungen_; }
  std::size_t GezeichneteKanten() const noexcept { return gezeichnet_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double, double) override { return false; }
  // Die Kanten liegen in Welteinheiten um die Knoten, nicht im eigenen Layoutrechteck: ein Neuzeichnen
  // meldet die Hülle samt dem grössten Kantenrand, sonst bliebe es nach dem Rollen fern vom Ursprung
  // ausserhalb des Fensters gemeldet und ungezeichnet.
  graphics::Rect Zeichenbereich() const override;

 private:
  friend class DiagrammFlaeche;
  static void Einrichten();
  void Zeichne(graphics::DrawingContext& kontext, const DiagramEdge& kante, const PinselRef& pinsel);

  DiagrammFlaeche* flaeche_;
  std::map<const DiagramEdge*, std::pair<Ref<Border>, Ref<TextBlock>>> schilder_;
  Kantenweg::Punkte weg_;
  std::uint64_t zeichnungen_ = 0;
  std::size_t gezeichnet_ = 0;
};

class DiagrammFlaeche::RahmenBild : public FrameworkElement {
  VELMOR_TYP()
 public:
  RahmenBild();
  bool Sichtbar() const noexcept { return sichtbar_; }
  graphics::Rect Rechteck() const noexcept { return rechteck_; }

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double, double) override { return false; }

 private:
  friend class DiagrammFlaeche;
  static void Einrichten();
  bool sichtbar_ = false;
  graphics::Rect rechteck_{};
};

class DiagrammFlaeche::KantenHinweis : public FrameworkElement {
  VELMOR_TYP()
 public:
  KantenHinweis(DiagrammFlaeche& flaeche, const DiagramEdge& kante) : flaeche_(&flaeche), kante_(&kante) {}

 protected:
  bool HitTestCore(double x, double y) override;
  // Die Kante liegt in Welteinheiten, nicht im eigenen Rechteck.
  graphics::Rect Trefferbereich() const override { return Ueberall(); }

 private:
  friend class DiagrammFlaeche;
  static void Einrichten();
  DiagrammFlaeche* flaeche_;
  const DiagramEdge* kante_;
  Kantenweg::Punkte weg_;
};

}  // namespace velmor::ui
