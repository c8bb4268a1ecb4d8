#pragma once

// Ein Visual, das an Routed Events teilnimmt: die Handler je Element, das Auslösen entlang der
// Route und die Kinder des visuellen Baums als Vererbungskinder. Layout, Eingabe und Fokus kommen
// hier hinzu, sobald es sie gibt.
//
// Auslösen. Die Route entsteht aus den Routeneltern (RoutenEltern) und enthält nur Elemente;
// andere Visuals dazwischen werden übersprungen. Je Element laufen erst die Klassenhandler (für
// die eigene Klasse, dann für jede Basis, je Klasse in Registrierungsreihenfolge), dann die Handler
// des Elements. Handled wird vor jedem einzelnen Handler gelesen. Die Routen kommen aus einem Pool
// je Thread mit einer Route je Schachtelungsstufe (höchstens 64 Stufen); so legt ein Auslösen im
// eingeschwungenen Zustand nichts an, und die Route hält ihre Elemente, bis es fertig ist.

#include <memory>
#include <string>
#include <vector>

#include "ui/core/EventManager.h"
#include "ui/core/Visual.h"

namespace velmor::ui {

class UIElement : public Visual {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxVerschachtelung = 64;

  struct InstanzHandler {
    const RoutedEvent<>* Ereignis = nullptr;
    RoutedEventHandler<> Handler;
    bool AuchBehandelte = false;

    std::string ToString() const;
    friend bool operator==(const InstanzHandler&, const InstanzHandler&) noexcept = default;
  };

  void AddHandler(const RoutedEvent<>* routedEvent, const RoutedEventHandler<>& handler,
                  bool auchBehandelte = false);
  template <class T, class F>
  requires(!std::is_void_v<T> && std::constructible_from<RoutedEventHandler<T>, F>) void AddHandler(
      const RoutedEvent<T>* routedEvent, F&& handler, bool auchBehandelte = false) {
    AddHandler(static_cast<const RoutedEvent<>*>(routedEvent),
               RoutedEventHandler<T>(std::forward<F>(handler)), auchBehandelte);
  }
  void RemoveHandler(const RoutedEvent<>* routedEvent, const RoutedEventHandler<>& handler);
  void RaiseEvent(RoutedEventArgs* e);

  // Der Stand der Handlerliste; wird bei jeder Änderung ersetzt.
  std::shared_ptr<const std::vector<InstanzHandler>> Handler() const;

  std::int32_t VererbungsKinderAnzahl() const override { return KinderAnzahl(); }
  VelmorObject* VererbungsKind(std::int32_t index) override { return GetVisualChild(index).get(); }
  KinderStand NimmVererbungsStand() override { return NimmKinderStand(); }

 protected:
  void KindEntfernt(Visual& kind) override;

 private:
  std::int32_t BaueRoute(RoutingStrategy strategie, std::vector<Ref<UIElement>>& route);
  static void RufeHandler(UIElement& element, const RoutedEvent<>& ereignis,
                          const std::vector<KlassenHandler>& klassen, RoutedEventArgs& e);
  static void Rufe(UIElement& element, const RoutedEvent<>& ereignis, const RoutedEventHandler<>& handler,
                   RoutedEventArgs& e);

  std::shared_ptr<const std::vector<InstanzHandler>> handler_;
};

}  // namespace velmor::ui
