#pragma once

// Gemeinsames der Tests der Steuerelementpeers: die Haken eingetragen, ein Fenster mit aktivem
// Baum um die Steuerelemente, die Meldung einer Ablehnung.

#include <functional>
#include <string>
#include <vector>

#include "ui/accessibility/peers/Steuerelementpeers.h"
#include "ui/accessibility/tests/Barrieretest.h"
#include "ui/controls/text/Textanzeige.h"

namespace velmor::ui::test {

using P = PatternInterface;
using M = BarriereMuster;

inline Ref<AutomationPeer> PeerVon(UIElement& e) {
  return UIElementAutomationPeer::CreatePeerForElement(&e);
}

template <class I>
std::shared_ptr<I> MusterVon(UIElement& e, PatternInterface art) {
  return std::dynamic_pointer_cast<I>(PeerVon(e)->GetPattern(art));
}

// Die Meldung des Fehlers, den tu wirft; "" ohne Fehler.
inline std::string Meldung(const std::function<void()>& tu) {
  try {
    tu();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// Ein Fenster mit den Elementen untereinander.
struct Peerfenster {
  explicit Peerfenster(std::vector<Ref<UIElement>> elemente)
      : Fenster((Textanzeige::TrageEin(), Steuerelementpeers::TrageEin(), Stapel(std::move(elemente)))) {}
  const BarriereKnoten& Knoten(UIElement& e) {
    Fenster.Takt();
    const auto* k = Fenster.Knoten(e);
    if (!k)
      throw std::runtime_error("kein Knoten");
    return *k;
  }
  Barrierefenster Fenster;
};

inline constexpr const char* kInaktiv = " ist nicht möglich: Das Element ist nicht aktiv.";

}  // namespace velmor::ui::test
