// Zufällige Änderungen einer Liste mit ihren Meldungen, auch falschen (Indizes hinter dem Ende,
// Add ohne Elemente, Verschieben von zwei Elementen), in ein ItemsControl mit einfachem und eines
// mit virtualisierendem Panel. Nach jeder Meldung zeigt der einfache Host genau die Elemente der
// Sammlung, und nach jedem Layout zeigt jeder aktive Container des virtualisierenden Panels das
// Element seines Index.
//
// Aufbau: Befehle zu je drei Bytes (Art, Stelle, Verfälschung).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/Pruefe.h"
#include "ui/controls/items/ItemsControl.h"
#include "ui/controls/items/VirtualizingStackPanel.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Border.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/ScrollViewer.h"

namespace {

using namespace velmor::ui;
using velmor::fuzzziel::Pruefe;

// Eine Liste, die nur meldet, was der Befehl sagt.
class Rohliste final : public VelmorObject, public IList, public INotifyCollectionChanged {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Rohliste", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }

  std::int32_t Count() const override { return static_cast<std::int32_t>(v.size()); }
  ObjektRef Item(std::int32_t i) const override { return v.at(static_cast<std::size_t>(i)); }
  std::int32_t IndexOf(const ObjektRef& e) const override {
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i] == e)
        return static_cast<std::int32_t>(i);
    return -1;
  }
  std::int32_t Add(const ObjektRef&) override { return -1; }
  void Insert(std::int32_t, const ObjektRef&) override {}
  void Remove(const ObjektRef&) override {}
  void RemoveAt(std::int32_t) override {}
  void Clear() override {}
  bool IsReadOnly() const override { return true; }
  bool IsFixedSize() const override { return true; }
  Meldung& CollectionChanged() override { return e; }

  std::vector<ObjektRef> v;
  Ereignis e;
};

Ref<ItemsControl> Steuerung(const Ref<Rohliste>& quelle, bool virtuell) {
  auto ic = Neu<ItemsControl>();
  if (virtuell) {
    ic->SetTemplate(
        ControlTemplate::Fuer<ItemsControl>([](ItemsControl&, VorlagenKontext& k) -> Ref<FrameworkElement> {
          auto b = Neu<ScrollViewer>();
          b->SetContent(ItemsControl::ElementPanel(&k));
          return b;
        }));
    ic->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([]() -> Ref<Panel> {
      auto p = Neu<VirtualizingStackPanel>();
      p->SetPuffer(1);
      return p;
    }));
  }
  ic->SetItemsSource(quelle);
  return ic;
}

void PruefeEinfach(ItemsControl& ic) {
  const Ref<Panel>& host = ic.Host();
  Pruefe(host != nullptr);
  const std::int32_t n = ic.Items().Count();
  Pruefe(host->Children().Count() == n);
  for (std::int32_t i = 0; i < n; ++i) {
    Ref<UIElement> c = host->Children().Item(i);
    Pruefe(ItemsControl::ElementDesContainers(*c) == ic.Items().Item(i));
  }
}

void PruefeVirtuell(ItemsControl& ic) {
  LayoutManager::Aktualisiere(&ic, 100, 60);
  auto& p = static_cast<VirtualizingStackPanel&>(*ic.Host());
  std::int32_t vorher = -1;
  for (const auto& e : p.Aktiv()) {
    Pruefe(e.Index > vorher && e.Index < ic.Items().Count());
    vorher = e.Index;
    Pruefe(ItemsControl::ElementDesContainers(*e.Container) == ic.Items().Item(e.Index));
    Pruefe(e.Container->Visibility() == Visibility::Visible);
  }
  Pruefe(p.Children().Count() == static_cast<std::int32_t>(p.Aktiv().size() + p.VorratAnzahl()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  Textanzeige::TrageEin();
  // Ein doppelt gelistetes Element, das sein eigener Container ist, meldet der Presenter, der es
  // zeigen soll; solche Meldungen nimmt die Anwendung hier, geprüft wird der Stand der Container.
  static velmor::base::Abonnement nimmAlles =
      Anwendung::UnhandledException().Abonniere([](UnbehandelteAusnahmeEventArgs& a) { a.Handled = true; });
  auto quelle = Neu<Rohliste>();
  auto einfach = Steuerung(quelle, false);
  auto virtuell = Steuerung(quelle, true);
  LayoutManager::Aktualisiere(einfach.get(), 100, 60);
  LayoutManager::Aktualisiere(virtuell.get(), 100, 60);
  std::int32_t naechster = 0;
  auto neues = [&]() -> ObjektRef {
    // Jedes vierte Element ist ein Element, das sein eigener Container ist.
    if (naechster++ % 4 == 3) {
      auto b = Neu<Border>();
      b->SetHeight(7);
      return b;
    }
    return Neu<Zeichenkette>("e");
  };
  for (std::size_t i = 0; i + 3 <= groesse && i < 3 * 400; i += 3) {
    auto& v = quelle->v;
    const std::int32_t n = static_cast<std::int32_t>(v.size());
    const std::int32_t stelle = n > 0 ? daten[i + 1] % (n + 1) : 0;
    const std::uint8_t falsch = daten[i + 2];
    std::optional<NotifyCollectionChangedEventArgs> m;
    switch (daten[i] % 6) {
      case 0: {  // Einfügen von ein bis drei Elementen
        Objektliste neu;
        for (int k = 0; k <= falsch % 3; ++k)
          neu.push_back(k > 0 && falsch & 8 && !v.empty() ? v.front() : neues());  // auch doppelt
        v.insert(v.begin() + stelle, neu.begin(), neu.end());
        m = NotifyCollectionChangedEventArgs::Hinzu(neu, stelle);
        break;
      }
      case 1:
        if (stelle < n) {
          Objektliste alt{v[static_cast<std::size_t>(stelle)]};
          v.erase(v.begin() + stelle);
          m = NotifyCollectionChangedEventArgs::Weg(alt, stelle);
        }
        break;
      case 2:
        if (stelle < n) {
          Objektliste alt{v[static_cast<std::size_t>(stelle)]};
          v[static_cast<std::size_t>(stelle)] = neues();
          m = NotifyCollectionChangedEventArgs::Ersetzt({v[static_cast<std::size_t>(stelle)]}, alt, stelle);
        }
        break;
      case 3:
        if (stelle < n && n > 1) {
          const std::int32_t nach = falsch % n;
          ObjektRef e = v[static_cast<std::size_t>(stelle)];
          v.erase(v.begin() + stelle);
          v.insert(v.begin() + nach, e);
          m = NotifyCollectionChangedEventArgs::Verschoben(e, stelle, nach);
        }
        break;
      case 4:
        v.clear();
        m = NotifyCollectionChangedEventArgs::Reset();
        break;
      default:
        PruefeVirtuell(*virtuell);
        break;
    }
    if (!m)
      continue;
    // Falsche Meldungen: Index hinter dem Ende, keine Elemente, zwei Elemente beim Verschieben.
    switch (falsch >> 5) {
      case 1:
        m->NewStartingIndex += n + 2;
        m->OldStartingIndex += n + 2;
        break;
      case 2:
        m->NewItems.reset();
        m->OldItems.reset();
        break;
      case 3:
        if (m->NewItems && !v.empty())
          m->NewItems->push_back(v.front());
        break;
      default:
        break;
    }
    quelle->e.Loese(*quelle, *m);
    PruefeEinfach(*einfach);
  }
  PruefeVirtuell(*virtuell);
  return 0;
}
