#pragma once

// Hängt Kontextmenüs an Elemente und öffnet sie (oder das ContextFlyout) auf die üblichen Gesten:
// Loslassen der rechten Taste, die Kontextmenütaste, Shift+F10 und langes Halten mit Finger oder
// Stift (500 ms, höchstens 8 Einheiten Weg).

#include <cstdint>
#include <memory>

#include "ui/controls/menus/ContextMenu.h"
#include "ui/core/TaktTeilnehmer.h"

namespace velmor::ui {

class EingabeVerwaltung;

class ContextMenuService {
 public:
  static constexpr std::int64_t kHaltezeit = 500;
  static constexpr double kHalteweg = 8;

  // Der Verfolger des langen Haltens eines Fensters.
  class Halten : public VelmorObject, public ITaktTeilnehmer {
    VELMOR_TYP()
   public:
    static void Beginne(VelmorObject& wurzel, PointerEventArgs& e);
    static void Bewegt(VelmorObject& wurzel, PointerEventArgs& e);
    static void Losgelassen(VelmorObject& wurzel, PointerEventArgs& e);
    bool Takt(std::int64_t zeit) override;
    void Beende();
    bool Aktiv() const noexcept { return aktiv_; }
    bool Geoeffnet() const noexcept { return geoeffnet_; }

   private:
    bool Oeffnen();
    // Beende ohne Abmelden vom Takt (im Takt selbst: false wirft hinaus).
    void Vergiss();

    EingabeVerwaltung* eingabe_ = nullptr;
    Schwach<UIElement> element_;
    Ref<VelmorObject> menue_;
    Schwach<UIElement> fangBesitzer_;
    std::int64_t zeit_ = 0;
    std::uint32_t zeiger_ = 0;
    graphics::Point position_;
    bool aktiv_ = false;
    bool geoeffnet_ = false;
    bool fangNotiert_ = false;
  };

  struct Fund {
    bool Gefunden = false;
    Ref<UIElement> Element;
    // Ein ContextMenu oder ein FlyoutBase.
    Ref<VelmorObject> Menue;
  };

  ContextMenuService() = delete;
  static const Typ& KlassenTyp();
  static const VelmorProperty<Ref<VelmorObject>>* ContextMenuProperty();
  static const VelmorProperty<Ref<VelmorObject>>* HaltenProperty();

  // ArgumentNullFehler „element“.
  static void SetContextMenu(UIElement* element, const Ref<ContextMenu>& menue);
  static Ref<ContextMenu> GetContextMenu(const UIElement& element);
  static Fund Finde(UIElement* element);
  static void Oeffne(const Ref<VelmorObject>& menue, UIElement& element, PlacementMode art, double x,
                     double y);

 private:
  static void Einrichten();
  static void RechteTaste(VelmorObject& wurzel, PointerEventArgs& e);
  static void Taste(VelmorObject& wurzel, KeyEventArgs& e);
};

}  // namespace velmor::ui
