#pragma once

// Das Ribbon: eine Kopfzeile mit Anwendungsknopf, Schnellzugriff und einem Kopf je sichtbarem
// Reiter, darunter die Gruppenleiste mit den Gruppen des gewählten Reiters, darüber eine Ebene für
// die Tastentipps. Die Gruppen aller Reiter stehen immer in der einen Leiste; ein Reiterwechsel
// ändert nur Sichtbarkeiten. Ist die Leiste zu schmal, schrumpfen die Gruppen Stufe für Stufe von
// hinten her (Gruppenleiste); minimiert verschwindet die Leiste, vereinfacht wird sie einzeilig.
//
// Jede Änderung an Reitern, Gruppen, Schnellzugriff und Anwendungsmenü baut über ReiterGeaendert
// neu; die Kopfzeile wird dabei jedes Mal frisch gefüllt, ein Reiter behält aber seinen Kopf, damit
// ein Doppelklick auf einen noch nicht gewählten Reiter beim Gestenerkenner ankommt. Die Auswahl wird vor
// jedem Neubau noch einmal begrenzt: Entfernte Reiter lassen SelectedIndex sonst hinter dem letzten stehen.

#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/commandbars/RibbonApplicationMenu.h"
#include "ui/controls/commandbars/RibbonGroup.h"
#include "ui/controls/commandbars/Ribbonliste.h"
#include "ui/core/Control.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

class Button;
class Grid;
class Popup;
class Ribbon;
class RibbonTab;
class StackPanel;
class ToggleButton;

enum class RibbonDarstellung : std::uint8_t { Klassisch = 0, Vereinfacht = 1 };

constexpr std::string_view ArtName(RibbonDarstellung) noexcept {
  return "RibbonDarstellung";
}
constexpr std::string_view MitgliedsName(RibbonDarstellung w) noexcept {
  constexpr std::string_view namen[] = {"Klassisch", "Vereinfacht"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<RibbonDarstellung>;
extern template class Wertspeicher<RibbonDarstellung>;

// Die Gruppen eines Reiters; jede Änderung baut das Ribbon des Reiters neu.
class RibbonGroupCollection : public Ribbonliste<RibbonGroup, RibbonGroupCollection> {
 public:
  static constexpr const char* kAusserhalb = "Der Index liegt ausserhalb der Sammlung.";

  explicit RibbonGroupCollection(RibbonTab& reiter) noexcept : reiter_(reiter) {}

  // ArgumentNullFehler „item“.
  void Insert(std::int32_t index, const Ref<RibbonGroup>& gruppe);
  void RemoveAt(std::int32_t index);
  void Clear();

 private:
  RibbonTab& reiter_;
};

// Ein Reiter: ein Eigenschaftsobjekt, kein Element.
class RibbonTab : public VelmorObject {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::optional<std::string>>* HeaderProperty;
  static inline const VelmorProperty<bool>* IsContextualProperty;
  static inline const VelmorProperty<bool>* IsVisibleProperty;

  RibbonTab();
  ~RibbonTab() override;

  std::optional<std::string> Header() const { return GetValue(HeaderProperty); }
  void SetHeader(std::optional<std::string> w) { SetValue(HeaderProperty, std::move(w)); }
  bool IsContextual() const { return GetValue(IsContextualProperty); }
  void SetIsContextual(bool w) { SetValue(IsContextualProperty, w); }
  bool IsVisible() const { return GetValue(IsVisibleProperty); }
  void SetIsVisible(bool w) { SetValue(IsVisibleProperty, w); }
  const std::string& KeyTip() const noexcept { return keyTip_; }
  void SetKeyTip(std::string w) { keyTip_ = std::move(w); }

  RibbonGroupCollection& Groups() noexcept { return groups_; }
  const RibbonGroupCollection& Groups() const noexcept { return groups_; }
  Ref<Ribbon> Besitzer() const noexcept { return ribbon_.lock(); }

  // Nur für die Reitersammlung.
  void SetzeBesitzer(const Ref<Ribbon>& ribbon) noexcept { ribbon_ = ribbon; }
  // Baut das Ribbon neu, dem der Reiter gehört; ohne Ribbon nichts.
  void MeldeAenderung();

 private:
  static void Einrichten();

  std::string keyTip_;
  RibbonGroupCollection groups_{*this};
  Schwach<Ribbon> ribbon_;
};

// Die Reiter eines Ribbons.
class RibbonTabCollection : public Ribbonliste<RibbonTab, RibbonTabCollection> {
 public:
  static constexpr const char* kAusserhalb = "Der Index liegt ausserhalb der Sammlung.";

  explicit RibbonTabCollection(Ribbon& ribbon) noexcept : ribbon_(ribbon) {}

  // ArgumentNullFehler „item“; ein Reiter eines Ribbons: „Der Reiter gehört schon zu einem Ribbon.“
  void Insert(std::int32_t index, const Ref<RibbonTab>& reiter);
  void RemoveAt(std::int32_t index);
  void Clear();

 private:
  Ribbon& ribbon_;
};

// Die Elemente des Schnellzugriffs in der Kopfzeile.
class RibbonQuickAccessCollection : public Ribbonliste<UIElement, RibbonQuickAccessCollection> {
 public:
  static constexpr const char* kAusserhalb = "Der Index liegt ausserhalb der Sammlung.";

  explicit RibbonQuickAccessCollection(Ribbon& ribbon) noexcept : ribbon_(ribbon) {}

  // ArgumentNullFehler „item“.
  void Insert(std::int32_t index, const Ref<UIElement>& element);
  void RemoveAt(std::int32_t index);
  void Clear();

 private:
  Ribbon& ribbon_;
};

class Ribbon : public Control {
  VELMOR_TYP()
 public:
  // Die Leiste der Gruppen: misst die sichtbaren Gruppen und schrumpft sie von hinten her, Stufe um
  // Stufe, bis sie passen; zeichnet einen Trennstrich rechts neben jeder gezeigten Gruppe.
  class Gruppenleiste : public Panel {
    VELMOR_TYP()
   public:
    static constexpr double kHoehe = 88;
    static constexpr double kEinzeiligeHoehe = 36;
    static constexpr double kOben = 2;

    // Wie oft das letzte Messen eine Stufe verkleinert hat (für Tests und Messungen).
    std::int32_t Schritte() const noexcept { return schritte_; }

   protected:
    void OnRender(graphics::DrawingContext& kontext) override;
    graphics::Size MeasureOverride(double breite, double hoehe) override;
    graphics::Size ArrangeOverride(double breite, double hoehe) override;

   private:
    std::int32_t schritte_ = 0;
    std::vector<double> kanten_;
    double hoehe_ = 0;
  };

  // Die Ebene der Tastentipps über dem ganzen Ribbon; nimmt nie einen Zeiger.
  class KeyTipEbene : public FrameworkElement {
    VELMOR_TYP()
   public:
    static constexpr double kSchriftgroesse = 11;

    explicit KeyTipEbene(const Ref<Ribbon>& ribbon) : ribbon_(ribbon) {}
    Ref<Ribbon> Besitzer() const noexcept { return ribbon_.lock(); }

   protected:
    void OnRender(graphics::DrawingContext& kontext) override;
    bool HitTestCore(double x, double y) override;

   private:
    Schwach<Ribbon> ribbon_;
  };

  static inline const VelmorProperty<std::int32_t>* SelectedIndexProperty;
  static inline const VelmorProperty<bool>* IsMinimizedProperty;
  static inline const VelmorProperty<RibbonDarstellung>* DarstellungProperty;

  Ribbon();
  ~Ribbon() override;

  std::int32_t SelectedIndex() const { return GetValue(SelectedIndexProperty); }
  void SetSelectedIndex(std::int32_t w) { SetValue(SelectedIndexProperty, w); }
  bool IsMinimized() const { return GetValue(IsMinimizedProperty); }
  void SetIsMinimized(bool w) { SetValue(IsMinimizedProperty, w); }
  RibbonDarstellung Darstellung() const { return GetValue(DarstellungProperty); }
  void SetDarstellung(RibbonDarstellung w) { SetValue(DarstellungProperty, w); }

  RibbonTabCollection& Tabs() noexcept { return tabs_; }
  const RibbonTabCollection& Tabs() const noexcept { return tabs_; }
  Ref<RibbonTab> SelectedTab() const;
  RibbonQuickAccessCollection& QuickAccessItems();
  const Ref<RibbonApplicationMenu>& ApplicationMenu() const noexcept { return menue_; }
  // Dasselbe Menü: nichts; eines eines anderen Ribbons: „Das Menü gehört schon zu einem Ribbon.“
  void SetApplicationMenu(const Ref<RibbonApplicationMenu>& menue);

  // Der Neubau aus Reitern, Gruppen und Kopfzeile.
  void ReiterGeaendert();
  void BaueKopfzeile();
  Ref<Button> NeuerAnwendungsknopf();
  // Öffnet oder schliesst das Popup des Anwendungsmenüs.
  void MenueGeoeffnet(bool offen);
  void MeldeMenueeintrag(RibbonApplicationMenuItem& eintrag, RibbonApplicationMenu& menue);
  void Taste(KeyEventArgs& e);
  void ZeigeKeyTips(std::int32_t ebene);

  // Vom Bau der Vorlage.
  void OrdneVorlage(const Ref<StackPanel>& kopfzeile, const Ref<Gruppenleiste>& leiste,
                    const Ref<KeyTipEbene>& ebene, const Ref<ui::Popup>& popup);

  // Zustand, für die Tastentipps, die Ebene und Tests.
  std::int32_t KeyTipStufe() const noexcept { return keyTipStufe_; }
  const std::vector<std::pair<std::string, Schwach<UIElement>>>& KeyTips() const noexcept { return keyTips_; }
  Ref<StackPanel> Kopfzeile() const noexcept { return kopfzeile_.lock(); }
  Ref<Gruppenleiste> Leiste() const noexcept { return leiste_.lock(); }
  Ref<KeyTipEbene> Ebene() const noexcept { return ebene_.lock(); }
  Ref<ui::Popup> Menuepopup() const noexcept { return popup_.lock(); }
  const Ref<Button>& Anwendungsknopf() const noexcept { return anwendungsknopf_; }
  // Der Kopf des Reiters mit diesem Index, solange die Kopfzeile steht; sonst nichts.
  Ref<ToggleButton> Reiterkopf(std::int32_t index) const;
  // Der Index eines Reiterkopfs, oder −1.
  std::int32_t ReiterVon(const UIElement* kopf) const noexcept;

 protected:
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
  static ControlTemplateRef Aufbau();
  void ReiterGeklickt(ToggleButton& kopf, std::int32_t index);

  RibbonTabCollection tabs_{*this};
  std::optional<RibbonQuickAccessCollection> schnell_;
  Ref<RibbonApplicationMenu> menue_;
  Ref<Button> anwendungsknopf_;
  std::map<std::int32_t, Ref<ToggleButton>> koepfe_;
  std::vector<std::pair<Schwach<RibbonTab>, Ref<ToggleButton>>> kopfvorrat_;
  std::vector<Schwach<RibbonApplicationMenuItem>> gemeldet_;
  Schwach<StackPanel> kopfzeile_;
  Schwach<Gruppenleiste> leiste_;
  Schwach<KeyTipEbene> ebene_;
  Schwach<ui::Popup> popup_;
  base::Abonnement popupAbo_;
  std::int32_t keyTipStufe_ = -1;
  std::vector<std::pair<std::string, Schwach<UIElement>>> keyTips_;
  bool baut_ = false;
};

}  // namespace velmor::ui
