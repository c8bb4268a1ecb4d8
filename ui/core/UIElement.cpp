#include "ui/core/UIElement.h"

#include <algorithm>
#include <array>

#include "ui/core/SignalArgs.h"

namespace velmor::ui {

namespace {

// Je Thread: die Schachtelungsstufe des Auslösens und eine Route je Stufe.
thread_local std::int32_t stufe = 0;
thread_local std::array<std::vector<Ref<UIElement>>, UIElement::kMaxVerschachtelung> routen;

// Begrenzt den Weg über Routeneltern, die keine Elemente sind, falls sie einen Kreis bilden.
constexpr std::int32_t kMaxSchritte = 4 * Visual::kMaxTiefe;

}  // namespace

const Typ& UIElement::KlassenTyp() {
  static const Typ typ("UIElement", &Visual::KlassenTyp());
  return typ;
}

std::string UIElement::InstanzHandler::ToString() const {
  return "InstanzHandler { Ereignis = " + (Ereignis ? Ereignis->ToString() : std::string()) +
         ", Handler = " + Handler.ToString() + ", AuchBehandelte = " + (AuchBehandelte ? "True" : "False") +
         " }";
}

std::shared_ptr<const std::vector<UIElement::InstanzHandler>> UIElement::Handler() const {
  static const auto leer = std::make_shared<const std::vector<InstanzHandler>>();
  return handler_ ? handler_ : leer;
}

void UIElement::AddHandler(const RoutedEvent<>* routedEvent, const RoutedEventHandler<>& handler,
                           bool auchBehandelte) {
  if (!routedEvent)
    throw base::ArgumentNullFehler("routedEvent");
  if (!handler)
    throw base::ArgumentNullFehler("handler");
  PruefeZugriff();
  if (!routedEvent->PasstHandler(handler))
    throw base::ArgumentFehler("Der Handler passt nicht zum Ereignis " + routedEvent->ToString() + ".",
                               "handler");
  auto neu = std::make_shared<std::vector<InstanzHandler>>();
  neu->reserve((handler_ ? handler_->size() : 0) + 1);
  if (handler_)
    neu->insert(neu->end(), handler_->begin(), handler_->end());
  neu->push_back(InstanzHandler{routedEvent, handler, auchBehandelte});
  handler_ = std::move(neu);
}

void UIElement::RemoveHandler(const RoutedEvent<>* routedEvent, const RoutedEventHandler<>& handler) {
  if (!routedEvent)
    throw base::ArgumentNullFehler("routedEvent");
  if (!handler)
    throw base::ArgumentNullFehler("handler");
  PruefeZugriff();
  if (!handler_)
    return;
  const auto& alt = *handler_;
  for (auto i = alt.size(); i-- > 0;) {
    if (alt[i].Ereignis != routedEvent || !(alt[i].Handler == handler))
      continue;
    auto neu = std::make_shared<std::vector<InstanzHandler>>();
    neu->reserve(alt.size() - 1);
    for (std::size_t j = 0; j < alt.size(); ++j)
      if (j != i)
        neu->push_back(alt[j]);
    handler_ = std::move(neu);
    return;
  }
}

void UIElement::RaiseEvent(RoutedEventArgs* e) {
  if (!e)
    throw base::ArgumentNullFehler("e");
  PruefeZugriff();
  const RoutedEvent<>& ereignis = *e->RoutedEvent();
  if (!ereignis.PasstArgs(*e))
    throw base::ArgumentFehler("Die Argumente passen nicht zum Ereignis " + ereignis.ToString() + ".", "e");

  SignalArgs::Abschnitt abschnitt;
  if (stufe >= kMaxVerschachtelung) {
    auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(
        "RaiseEvent(" + ereignis.ToString() + ") ist über " + std::to_string(kMaxVerschachtelung) +
        " Stufen verschachtelt (ein Handler löst das Ereignis immer wieder aus); das weitere Auslösen "
        "entfällt."));
    if (SignalArgs::MeldeEinmal(fehler))
      return;
    std::rethrow_exception(fehler);
  }
  if (!e->Source)
    e->Source = shared_from_this();

  auto& route = routen[static_cast<std::size_t>(stufe)];
  const std::int32_t anzahl = BaueRoute(ereignis.RoutingStrategy(), route);
  const auto klassen = EventManager::KlassenHandlerVon(&ereignis);

  struct Aufraeumen {
    std::vector<Ref<UIElement>>& route;
    ~Aufraeumen() {
      --stufe;
      // Die Kapazität bleibt; kein Element bleibt vom Pool gehalten.
      route.clear();
    }
  };
  ++stufe;
  Aufraeumen aufraeumen{route};
  for (std::int32_t i = 0; i < anzahl; ++i)
    RufeHandler(*route[static_cast<std::size_t>(i)], ereignis, *klassen, *e);
}

std::int32_t UIElement::BaueRoute(RoutingStrategy strategie, std::vector<Ref<UIElement>>& route) {
  route.clear();
  if (route.capacity() < 16)
    route.reserve(16);
  auto selbst = std::static_pointer_cast<UIElement>(shared_from_this());
  if (strategie == RoutingStrategy::Direct) {
    route.push_back(std::move(selbst));
    return 1;
  }
  Ref<VelmorObject> objekt = std::move(selbst);
  for (std::int32_t schritte = 0; objekt && schritte < kMaxSchritte; ++schritte) {
    const Typ& typ = objekt->TypVon();
    if (typ.IstEin(UIElement::KlassenTyp())) {
      route.push_back(std::static_pointer_cast<UIElement>(objekt));
      if (static_cast<std::int32_t>(route.size()) >= kMaxTiefe)
        break;
    }
    if (!typ.IstEin(Visual::KlassenTyp()))
      break;
    objekt = static_cast<const Visual&>(*objekt).RoutenEltern();
  }
  if (strategie == RoutingStrategy::Tunnel)
    std::reverse(route.begin(), route.end());
  return static_cast<std::int32_t>(route.size());
}

void UIElement::RufeHandler(UIElement& element, const RoutedEvent<>& ereignis,
                            const std::vector<KlassenHandler>& klassen, RoutedEventArgs& e) {
  if (!klassen.empty())
    for (const Typ* typ = &element.TypVon(); typ; typ = typ->Basis())
      for (const auto& k : klassen)
        if (k.Klasse == typ && (!e.Handled || k.AuchBehandelte))
          Rufe(element, ereignis, k.Handler, e);
  // Der Stand, wenn die Route dieses Element erreicht.
  const auto instanz = element.handler_;
  if (!instanz)
    return;
  for (const auto& h : *instanz)
    if (h.Ereignis == &ereignis && (!e.Handled || h.AuchBehandelte))
      Rufe(element, ereignis, h.Handler, e);
}

void UIElement::Rufe(UIElement& element, const RoutedEvent<>& ereignis, const RoutedEventHandler<>& handler,
                     RoutedEventArgs& e) {
  try {
    ereignis.Rufe(handler, element, e);
  } catch (...) {
    if (!SignalArgs::MeldeEinmal(std::current_exception()))
      throw;
  }
}

void UIElement::KindEntfernt(Visual&) {
  // Fokus, Eingabe und Überlagerungen räumen hier auf, sobald es sie gibt.
}

}  // namespace velmor::ui
