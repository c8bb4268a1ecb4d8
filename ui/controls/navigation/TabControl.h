#pragma once

// Das Registersteuerelement: eine Auswahl, deren Elemente als Reihe von Reiterköpfen an einer Seite
// stehen, während der Inhalt des gewählten Elements den Rest füllt. Genau ein Kopf ist Tabstopp;
// Strg+Tab (auch aus dem Inhalt), Pfeile, Pos1 und Ende wechseln den Reiter, ein Ziehen, das 600 ms
// über einem Kopf schwebt, wählt ihn, und eine leer gewordene Auswahl fällt auf den ersten
// freigegebenen Reiter (nicht auf einen Nachbarn des entfernten).

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string_view>

#include "ui/controls/items/Selector.h"
#include "ui/core/HeaderedContentControl.h"
#include "ui/core/TaktTeilnehmer.h"

namespace velmor::ui {

class KeyEventArgs;
class DragEventArgs;
class PointerEventArgs;

enum class TabStripPlacement : std::uint8_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

constexpr std::string_view ArtName(TabStripPlacement) noexcept {
  return "TabStripPlacement";
}
constexpr std::string_view MitgliedsName(TabStripPlacement w) noexcept {
  constexpr std::string_view namen[] = {"Top", "Bottom", "Left", "Right"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<TabStripPlacement>;
extern template class Wertspeicher<TabStripPlacement>;

class TabControl;

// Der Container eines Reiters: Kopf und Inhalt. Die Lage der Leiste schreibt das Registersteuer-
// element hinein, damit eine Vorlage den Kopf für seine Seite zeichnen kann.
class TabItem : public HeaderedContentControl {
  VELMOR_TYP()
 public:
  static inline const VelmorPropertyKey<ui::TabStripPlacement>* TabStripPlacementPropertyKey;
  static inline const VelmorProperty<ui::TabStripPlacement>* TabStripPlacementProperty;

  TabItem();
  void NachDemBau();

  using Peerbauer = std::function<Ref<AutomationPeer>(TabItem&)>;
  static Peerbauer& PeerHaken();

  ui::TabStripPlacement TabStripPlacement() const { return GetValue(TabStripPlacementProperty); }
  // Das Registersteuerelement, dessen Container dieser Reiter ist, oder keins.
  TabControl* Besitzer() const;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;
  void OnContentChanged(const Ref<VelmorObject>& neu) override;

 private:
  friend class TabControl;
  static void Einrichten();
  void InhaltGewechselt();
  void ZustandGewechselt();
};

class TabControl : public Selector, public ITaktTeilnehmer {
  VELMOR_TYP()
 public:
  static constexpr std::int64_t kSchwebeZeit = 600;

  static inline const VelmorProperty<ui::TabStripPlacement>* TabStripPlacementProperty;
  static inline const VelmorProperty<DataTemplateRef>* ContentTemplateProperty;
  static inline const VelmorPropertyKey<Ref<VelmorObject>>* SelectedContentPropertyKey;
  static inline const VelmorProperty<Ref<VelmorObject>>* SelectedContentProperty;
  static inline const VelmorPropertyKey<DataTemplateRef>* SelectedContentTemplatePropertyKey;
  static inline const VelmorProperty<DataTemplateRef>* SelectedContentTemplateProperty;
  static inline const VelmorProperty<bool>* WaehleBeimZiehenProperty;

  TabControl();

  using Peerbauer = std::function<Ref<AutomationPeer>(TabControl&)>;
  static Peerbauer& PeerHaken();

  ui::TabStripPlacement TabStripPlacement() const { return GetValue(TabStripPlacementProperty); }
  void SetTabStripPlacement(ui::TabStripPlacement w) { SetValue(TabStripPlacementProperty, w); }
  DataTemplateRef ContentTemplate() const { return GetValue(ContentTemplateProperty); }
  void SetContentTemplate(const DataTemplateRef& w) { SetValue(ContentTemplateProperty, w); }
  Ref<VelmorObject> SelectedContent() const { return GetValue(SelectedContentProperty); }
  DataTemplateRef SelectedContentTemplate() const { return GetValue(SelectedContentTemplateProperty); }
  bool WaehleBeimZiehen() const { return GetValue(WaehleBeimZiehenProperty); }
  void SetWaehleBeimZiehen(bool w) { SetValue(WaehleBeimZiehenProperty, w); }

  // Der nächste freigegebene Index ab start in Schritten step; -1, wenn keiner.
  std::int32_t Naechster(std::int32_t start, std::int32_t step, bool wrap);
  // Rechnet SelectedContent und SelectedContentTemplate aus der Auswahl neu.
  void Inhalt();
  // Macht genau einen Kopf zum Tabstopp: den gewählten, wenn er freigegeben ist, sonst den ersten
  // freigegebenen.
  void TabHaltNeu();

  bool Takt(std::int64_t jetzt) override;

  // Für Tests: der Kopf, über dem gerade gezogen wird, und der gemerkte fokussierte Kopf.
  TabItem* Schwebekopf() const noexcept { return schwebe_.get(); }
  TabItem* Fokuskopf() const noexcept { return fokus_.get(); }

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;
  bool IsItemItsOwnContainerOverride(const ObjektRef& element) override;
  Ref<UIElement> GetContainerForItemOverride() override;
  void PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) override;
  void OnItemsChanged(const NotifyCollectionChangedEventArgs& args) override;
  std::int32_t ErsatzStelle() override;
  void OnSelectionChanged(SelectionChangedEventArgs& e) override;

 private:
  friend class TabItem;
  static void Einrichten();
  static Ref<FrameworkElement> Aufbau(TabControl& c, VorlagenKontext& k);
  void LageGeaendert();
  void KoepfeAlsZiel();
  void WaehleErstenFallsLeer();
  void TasteRunter(KeyEventArgs& e);
  void Gedrueckt(TabItem& kopf, PointerEventArgs& e);
  void Fokussiert(TabItem& kopf);
  void FokusVerloren(TabItem& kopf);
  void ZiehUeberKopf(TabItem& kopf, DragEventArgs& e);
  void ZiehWeg(TabItem& kopf);
  void Ablage(TabItem& kopf, DragEventArgs& e);
  bool IstEigenerKopf(const VelmorObject* quelle) const;
  template <class F>
  void JederKopf(F&& f);

  Ref<TabItem> fokus_;
  Ref<TabItem> schwebe_;
  std::int64_t schwebeStart_ = -1;
};

}  // namespace velmor::ui
