#pragma once

// Die Führungsknöpfe eines Zugs: die Ebene zeichnet die Ziele des Verwalters, das gewählte mit
// seiner durchscheinenden Vorschau. Der Verwalter hat eine über seiner Mitte, jedes native
// schwebende Fenster eine eigene über seinem Inhalt; diese zeichnet nur die Ziele seiner Gruppe.
// Die Ebene nimmt nie einen Treffer: der Zeiger bleibt beim Zug gefangen.

#include "ui/controls/docking/DockManager.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class DockManager::DockZielEbene : public FrameworkElement {
  VELMOR_TYP()
 public:
  // Ersatzfarben, wenn das Thema keine passenden Pinsel hat.
  static constexpr graphics::Color kAkzent{255, 0, 120, 215};
  static constexpr graphics::Color kFlaeche{255, 255, 255, 255};
  static constexpr graphics::Color kRand{255, 128, 128, 128};

  DockZielEbene(const Ref<DockManager>& verwalter, const Ref<DockFloatingWindow>& fenster);

  bool Hier(const DockDropTarget& ziel) const;
  // Nach neuen Zielen oder einer neuen Wahl: verwirft die Zeichnung und meldet nur, was sich
  // geändert hat (Knöpfe, die kamen, gingen oder ihre Wahl wechselten, und beide Vorschauen);
  // gleiche Knöpfe in gleicher Folge malen dieselben Pixel.
  void ZieleGeaendert(const std::vector<DockDropTarget>& alt, std::int32_t altGewaehlt,
                      const std::vector<DockDropTarget>& neu, std::int32_t neuGewaehlt);

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double x, double y) override;
  graphics::Rect Zeichenbereich() const override;

 private:
  struct Farbpinsel {
    graphics::Color Farbe;
    std::shared_ptr<graphics::Brush> Pinsel;
    std::shared_ptr<graphics::Pen> Stift;
    double Dicke = 0;
  };
  // Ein Pinsel (und Stift) je Farbe, erneuert nur, wenn die Farbe wechselt.
  static const std::shared_ptr<graphics::Brush>& Voll(Farbpinsel& f, graphics::Color c);
  static const std::shared_ptr<graphics::Pen>& Stift(Farbpinsel& f, graphics::Color c, double dicke);
  PinselRef Ressource(const RessourcenSchluessel<PinselRef>& schluessel) const;

  Schwach<DockManager> verwalter_;
  Schwach<DockFloatingWindow> fenster_;
  bool fuerFenster_;
  // Gemeldete Teile einer Änderung (wiederverwendet); solange stumm_ gilt, meldet InvalidateVisual
  // nichts.
  std::vector<graphics::Rect> teile_;
  std::vector<std::int32_t> bleibt_;
  bool stumm_ = false;
  Farbpinsel vorschau_, vorschauRand_, innen_, marke_, markeGewaehlt_, rand_, leer_;
};

}  // namespace velmor::ui
