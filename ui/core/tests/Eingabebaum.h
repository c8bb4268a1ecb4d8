/*
 * Gives input tests a fixed tree of nested and adjacent elements, short builders for the events
 * sent into it, and a record of what the elements report. A test sends events from Zeig, Druck or
 * Los through V; the handlers installed by Beobachte append their lines to Protokoll, and Nimm
 * hands the lines over and starts a fresh log. The handlers keep the address of the Eingabebaum,
 * so it has to stay where it was built.
 */
#pragma once

// Für Tests der Eingabe: ein kleiner Baum mit Eingabeverwaltung, dessen Elemente jedes
// Eingabeereignis in ein Protokoll schreiben („A:PointerEntered“), und Kurzformen für Ereignisse.

#include <map>
#include <string>
#include <vector>

#include "ui/core/DragDrop.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Testbaum.h"

namespace velmor::ui::test {

inline EingabeEreignis Zeig(EingabeArt art, double x, double y, std::uint32_t id = 1,
                            ZeigerArt zeiger = ZeigerArt::Maus, ZeigerTasten tasten = ZeigerTasten::Keine,
                            ZeigerTasten geaendert = ZeigerTasten::Keine) {
  return EingabeEreignis::Zeiger(art, id, zeiger, tasten, geaendert, ModifierKeys::None, 0, x, y, 0.5f);
}
// The buttons describe the state after the change: a press lists Links as held and as changed, a
// release lists it just as changed. A release with another button still down needs Zeig itself.
inline EingabeEreignis Druck(double x, double y, std::uint32_t id = 1, ZeigerArt zeiger = ZeigerArt::Maus) {
  return Zeig(EingabeArt::ZeigerGedrueckt, x, y, id, zeiger, ZeigerTasten::Links, ZeigerTasten::Links);
}
inline EingabeEreignis Los(double x, double y, std::uint32_t id = 1, ZeigerArt zeiger = ZeigerArt::Maus) {
  return Zeig(EingabeArt::ZeigerLosgelassen, x, y, id, zeiger, ZeigerTasten::Keine, ZeigerTasten::Links);
}
inline EingabeEreignis Taste(Key k, ModifierKeys m = ModifierKeys::None, bool gedrueckt = true) {
  return EingabeEreignis::Taste(gedrueckt, k, m, false, 0);
}

// e nimmt Ablagen mit der Wirkung annahme an, soweit die Quelle sie erlaubt; die Daten jedes
// Abwurfs kommen nach abgelegt. Beide leben länger als e.
inline void NimmAblagen(UIElement& e, const DragDropEffects& annahme,
                        std::vector<Ref<DataObject>>& abgelegt) {
  e.SetValue(UIElement::AllowDropProperty, true);
  // annahme is captured by reference, so a test can change it between two drags. DragOver answers
  // with an effect but stores nothing; the data is recorded on the drop.
  for (auto* ereignis : {UIElement::DragOverEvent, UIElement::DropEvent})
    e.AddHandler(ereignis, RoutedEventHandler<DragEventArgs>(
                               [&annahme, &abgelegt, ereignis](VelmorObject&, DragEventArgs& a) {
                                 a.Effects = annahme & a.Erlaubt;
                                 if (ereignis == UIElement::DropEvent)
                                   abgelegt.push_back(a.Daten);
                               }));
}

// Wurzel W (200 × 200) mit A (0,0 100×100) und darin B (10,10 50×50), daneben C (100,0 100×100).
struct Eingabebaum {
  // The order of the members is the order of construction: A and C need W, B needs A, and V needs
  // the finished root.
  Ref<Knoten> W = NeuerKnoten(0, 0, 200, 200);
  Ref<Knoten> A = NeuerKnoten(0, 0, 100, 100, W.get());
  Ref<Knoten> B = NeuerKnoten(10, 10, 50, 50, A.get());
  Ref<Knoten> C = NeuerKnoten(100, 0, 100, 100, W.get());
  EingabeVerwaltung V{W};
  std::vector<std::string> Protokoll;
  std::map<const VelmorObject*, std::string> Namen;

  Eingabebaum() {
    for (auto [k, n] : {std::pair{W.get(), "W"}, {A.get(), "A"}, {B.get(), "B"}, {C.get(), "C"}})
      Beobachte(*k, n);
  }

  void Beobachte(UIElement& e, const std::string& name) {
    Namen[&e] = name;
    const auto merke = [this](const char* was) {
      return [this, was](VelmorObject& s, RoutedEventArgs& a) {
        // Nur am Element, an dem das Ereignis entstand; so zeigt das Protokoll je Ereignis eine Zeile.
        if (a.Source.get() == &s)
          Protokoll.push_back(Namen[&s] + ":" + was);
      };
    };
    // Registering with true lets events that are already handled reach the log as well.
    for (auto [ereignis, was] : {std::pair{UIElement::PointerEnteredEvent, "PointerEntered"},
                                 {UIElement::PointerExitedEvent, "PointerExited"},
                                 {UIElement::PointerPressedEvent, "PointerPressed"},
                                 {UIElement::PreviewPointerPressedEvent, "PreviewPointerPressed"},
                                 {UIElement::PointerMovedEvent, "PointerMoved"},
                                 {UIElement::PointerReleasedEvent, "PointerReleased"},
                                 {UIElement::PointerCaptureLostEvent, "PointerCaptureLost"}})
      e.AddHandler(ereignis,
                   RoutedEventHandler<PointerEventArgs>(
                       [f = merke(was)](VelmorObject& s, PointerEventArgs& a) { f(s, a); }),
                   true);
    for (auto [ereignis, was] :
         {std::pair{UIElement::GotFocusEvent, "GotFocus"}, {UIElement::LostFocusEvent, "LostFocus"}})
      e.AddHandler(ereignis, RoutedEventHandler<RoutedEventArgs>(merke(was)), true);
  }

  // Taking the log also empties it, so a comparison covers just the events since the last call.
  std::vector<std::string> Nimm() { return std::exchange(Protokoll, {}); }
};

}  // namespace velmor::ui::test
