#pragma once

// Ein virtualisierendes Panel ohne Auswahl, Containerstile und eigene Vorlagen: es zeigt die
// Elemente einer Quelle über ItemTemplate und verwirklicht nur, was sein Layout verlangt (das
// Sichtfeld und je Seite ein halbes Sichtfeld mal CacheLength). Erzeugte Container (Presenter)
// kommen in einen Vorrat von höchstens kMaxVorrat; ElementPrepared und ElementClearing lassen den
// Benutzer Elemente schmücken und wieder lösen. Im Bildlaufbereich rollt es sich selbst.
//
// Ein Messen läuft höchstens kMaxDurchgaenge Durchgänge des Layouts; jeder endet mit Abschliessen,
// auch wenn das Layout wirft, so bleibt nie ein Element zwischen den beiden Tafeln hängen.
//
// Besitz. Das Layout hält seine Repeater nicht: der Repeater abonniert Geaendert und hält das
// Abonnement, dessen Handler ihn nur schwach kennt.

#include <cstdint>
#include <exception>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/Ereignis.h"
#include "graphics/Rect.h"
#include "ui/controls/items/ItemCollection.h"
#include "ui/controls/items/VirtualizingLayout.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/DataTemplate.h"
#include "ui/layout/Panel.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

using VirtualizingLayoutRef = Ref<VirtualizingLayout>;

extern template class VelmorProperty<VirtualizingLayoutRef>;
extern template class Wertspeicher<VirtualizingLayoutRef>;

struct ItemsRepeaterElementPreparedEventArgs : EventArgs {
  Ref<UIElement> Element;
  std::int32_t Index = -1;
};

struct ItemsRepeaterElementClearingEventArgs : EventArgs {
  Ref<UIElement> Element;
};

class ItemsRepeater : public Panel, public IScrollInhalt {
  VELMOR_TYP()
 public:
  static constexpr std::size_t kMaxVorrat = 16;
  static constexpr std::int32_t kMaxDurchgaenge = 3;

  static inline const VelmorProperty<ObjektRef>* ItemsSourceProperty;
  static inline const VelmorProperty<DataTemplateRef>* ItemTemplateProperty;
  static inline const VelmorProperty<VirtualizingLayoutRef>* LayoutProperty;
  static inline const VelmorProperty<double>* CacheLengthProperty;

  struct Eintrag {
    Ref<UIElement> Element;
    bool Platziert = false;
    graphics::Rect Rechteck;
  };

  ItemsRepeater();
  ~ItemsRepeater() override;
  void NachDemBau();

  ObjektRef ItemsSource() const { return GetValue(ItemsSourceProperty); }
  void SetItemsSource(const ObjektRef& w) { SetValue(ItemsSourceProperty, w); }
  DataTemplateRef ItemTemplate() const { return GetValue(ItemTemplateProperty); }
  void SetItemTemplate(const DataTemplateRef& w) { SetValue(ItemTemplateProperty, w); }
  VirtualizingLayoutRef Layout() const { return GetValue(LayoutProperty); }
  void SetLayout(const VirtualizingLayoutRef& w) { SetValue(LayoutProperty, w); }
  double CacheLength() const { return GetValue(CacheLengthProperty); }
  void SetCacheLength(double w) { SetValue(CacheLengthProperty, w); }

  base::Abonnierbar<ItemsRepeater&, const ItemsRepeaterElementPreparedEventArgs&>&
  ElementPrepared() noexcept {
    return prepared_;
  }
  base::Abonnierbar<ItemsRepeater&, const ItemsRepeaterElementClearingEventArgs&>&
  ElementClearing() noexcept {
    return clearing_;
  }

  ItemCollection& Elemente() const noexcept { return *elemente_; }
  // ArgumentNullFehler „element“; -1, wenn das Element nicht verwirklicht ist.
  std::int32_t GetElementIndex(const UIElement* element) const;
  void BringIndexIntoView(std::int32_t index);

  graphics::Size ExtentSize() const override { return ausdehnung_; }
  graphics::Point Offset() const override { return versatz_; }
  void SetOffset(graphics::Point versatz) override;

  // Für Layouts: misst das Element des Anzeigeindex und gibt (quer, entlang) zurück; behalten
  // nimmt es in den laufenden Durchgang.
  std::pair<double, double> MissElement(std::int32_t index, bool behalten, double quer, double entlang);
  // Gibt dem Element des Index sein Rechteck in diesem Durchgang.
  void PlatziereElement(std::int32_t index, double posQuer, double posEntlang, double groesseQuer,
                        double groesseEntlang);

  // Für Prüfungen: die verwirklichten Elemente nach Index, der Vorrat.
  const std::vector<std::pair<std::int32_t, Eintrag>>& Realisiert() const noexcept { return realisiert_; }
  std::size_t VorratAnzahl() const noexcept { return vorrat_.size(); }
  Ref<UIElement> ElementBei(std::int32_t index) const;
  const VirtualizingLayout& WirksamesLayout() const;

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  using Tafel = std::vector<std::pair<std::int32_t, Eintrag>>;

  static void Einrichten();
  static Eintrag* Suche(Tafel& tafel, std::int32_t index) noexcept;
  static Eintrag& Fuege(Tafel& tafel, std::int32_t index, Eintrag eintrag);
  Ref<UIElement> Realisiere(std::int32_t index);
  void Leihe(std::int32_t index);
  void Bereitet(const Ref<UIElement>& element, std::int32_t index);
  void Gib(const Ref<UIElement>& element);
  void GibAlle(Tafel& tafel, bool nurUnplatzierte, std::exception_ptr& erster);
  void Abschliessen();
  void BeschneideVorrat(std::size_t hoechstens);
  void ElementeGeaendert(const NotifyCollectionChangedEventArgs& args);
  void AllesZurueck(bool beschneiden);
  void LayoutGewechselt(const VirtualizingLayoutRef& alt, const VirtualizingLayoutRef& neu);
  void LayoutGeaendert();
  void Abonniere(VirtualizingLayout& layout);
  bool Waagrecht() const;

  Ref<StackLayout> standardLayout_;
  Ref<ItemCollection> elemente_;
  LayoutKontext kontext_;
  std::vector<Ref<UIElement>> vorrat_;
  std::unordered_set<const UIElement*> eigene_;
  Tafel realisiert_;
  Tafel naechste_;
  std::unique_ptr<LayoutZustand> zustand_;
  Schwach<VirtualizingLayout> aktuellesLayout_;
  graphics::Point versatz_{0, 0};
  graphics::Size verfuegbar_{0, 0};
  graphics::Size ausdehnung_{0, 0};
  std::int32_t zielIndex_ = -1;
  base::Abonnement layoutAbo_;
  base::Ereignis<ItemsRepeater&, const ItemsRepeaterElementPreparedEventArgs&> prepared_;
  base::Ereignis<ItemsRepeater&, const ItemsRepeaterElementClearingEventArgs&> clearing_;
};

}  // namespace velmor::ui
