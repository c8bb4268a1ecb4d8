#pragma once

// Ein Panel, das Werkzeugleisten in Bändern stapelt: ein Band ist eine Zeile von Leisten (eine
// Spalte in einem senkrechten Tray), die Bänder liegen untereinander. Ist ein Band zu kurz,
// kürzt der Tray seine Leisten vom Ende her bis auf ihre Mindestlänge; die Leisten schieben dann
// ihre Einträge in den Überlauf. Wer den Griff einer Leiste zieht, ordnet sie im Band um oder
// bringt sie in ein anderes oder ein neues Band; Band und BandIndex werden dabei lückenlos neu
// nummeriert.

#include <cstdint>
#include <vector>

#include "ui/controls/commandbars/ToolBar.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

class Thumb;
class ZiehArgs;

class ToolBarTray : public Panel {
  VELMOR_TYP()
 public:
  // Die Leisten des Trays, im Schritt mit seinen Kindern.
  class Leistensammlung {
   public:
    explicit Leistensammlung(ToolBarTray& tray) noexcept : tray_(tray) {}
    Leistensammlung(const Leistensammlung&) = delete;
    Leistensammlung& operator=(const Leistensammlung&) = delete;

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(liste_.size()); }
    const Ref<ToolBar>& Item(std::int32_t index) const;
    const Ref<ToolBar>& operator[](std::int32_t index) const { return Item(index); }
    // ArgumentNullFehler „item“.
    void Add(const Ref<ToolBar>& leiste) { Insert(Count(), leiste); }
    void Insert(std::int32_t index, const Ref<ToolBar>& leiste);
    bool Remove(const Ref<ToolBar>& leiste);
    void RemoveAt(std::int32_t index);
    void Clear();

   private:
    ToolBarTray& tray_;
    std::vector<Ref<ToolBar>> liste_;
  };

  static inline const VelmorProperty<ui::Orientation>* OrientationProperty;
  static inline const VelmorProperty<bool>* IsLockedProperty;

  ToolBarTray();
  ~ToolBarTray() override;

  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation w) { SetValue(OrientationProperty, w); }
  bool IsLocked() const { return GetValue(IsLockedProperty); }
  void SetIsLocked(bool w) { SetValue(IsLockedProperty, w); }
  Leistensammlung& ToolBars() noexcept { return leisten_; }

  // Sortiert die nicht zusammengeklappten Leisten nach Band und BandIndex, stabil.
  void Ordne();
  static bool Vor(const ToolBar& a, const ToolBar& b);
  Ref<ToolBar> LeisteVon(const Thumb* griff) const;
  graphics::Point LageIn(const ToolBar& leiste) const;
  std::int32_t BandnummerVon(std::int32_t ordnungszahl) const;
  void ZiehenBeginnt(ZiehArgs& e);
  void Zieht(ZiehArgs& e);
  void ZiehenEndet(ZiehArgs& e);
  void Verschiebe(ToolBar& leiste, std::int32_t zielband, std::int32_t einfuegen);
  void Gesperrt();

  // Stand des letzten Messens, für Tests und das Ziehen.
  const std::vector<Ref<ToolBar>>& Sortiert() const noexcept { return sortiert_; }
  std::int32_t Bandanzahl() const noexcept { return bandanzahl_; }
  double Laenge(std::int32_t index) const { return laengen_.at(static_cast<std::size_t>(index)); }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  bool Waagrecht() const { return Orientation() != ui::Orientation::Vertical; }
  // Die Bänder als halboffene Bereiche [anfang, ende) in sortiert_.
  std::vector<std::pair<std::int32_t, std::int32_t>> Baender() const;

  Leistensammlung leisten_{*this};
  std::vector<Ref<ToolBar>> sortiert_;
  std::vector<double> laengen_;
  std::vector<double> dicken_;
  std::int32_t bandanzahl_ = 0;
  Schwach<ToolBar> gezogen_;
  graphics::Point ziehAnfang_{};
};

}  // namespace velmor::ui
