/*
 * Keeps the process-wide registry behind the routed events: each event is stored once per owner
 * type and name, and class handlers are attached to it later. Registration first passes Pruefe and
 * then Eintrage, which takes ownership and hands back a plain pointer. Handler lists are replaced
 * as a whole under the registry lock, so a reader takes a snapshot and can walk it without holding
 * the lock.
 */
#include "ui/core/EventManager.h"

#include <mutex>
#include <set>
#include <utility>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

namespace {

struct Registratur {
  std::mutex sperre;
  std::set<std::pair<const Typ*, std::string>, std::less<>> namen;
  std::vector<std::unique_ptr<RoutedEvent<>>> ereignisse;
};

// Built on first use, so a class may register events at any point of start-up, whatever the order
// of static initialisation.
Registratur& Registrierung() {
  static Registratur registratur;
  return registratur;
}

// LiesCodepunkt moves i forward, which is why the loop has no step of its own. An empty text
// counts as blank too.
bool IstLeer(std::string_view text) {
  for (std::size_t i = 0; i < text.size();)
    if (!base::IstLeerraum(base::LiesCodepunkt(text, i)))
      return false;
  return true;
}

// One shared empty list stands in for events without handlers, so KlassenHandlerVon does not
// return null.
const std::shared_ptr<const std::vector<KlassenHandler>>& OhneHandler() {
  static const auto leer = std::make_shared<const std::vector<KlassenHandler>>();
  return leer;
}

}  // namespace

RoutedEventArgs::RoutedEventArgs(const ::velmor::ui::RoutedEvent<>* routedEvent) : ereignis_(routedEvent) {
  if (!routedEvent)
    throw base::ArgumentNullFehler("routedEvent");
}

void RoutedEvent<void>::WirfUnpassend() const {
  throw base::ArgumentFehler("Der Handler passt nicht zum Ereignis " + ToString() + ".", "handler");
}

std::string KlassenHandler::ToString() const {
  return "KlassenHandler { Klasse = " + (Klasse ? Klasse->Name() : std::string()) +
         ", Handler = " + Handler.ToString() + ", AuchBehandelte = " + (AuchBehandelte ? "True" : "False") +
         " }";
}

void EventManager::Pruefe(std::string_view name, RoutingStrategy strategy, const Typ* owner) {
  if (IstLeer(name))
    throw base::ArgumentFehler("Ein Ereignis braucht einen Namen.", "name");
  if (!owner)
    throw base::ArgumentNullFehler("owner");
  if (static_cast<std::uint8_t>(strategy) > 2)
    throw base::ArgumentBereichFehler("Unbekannte Strategie.", "strategy",
                                      std::to_string(static_cast<int>(strategy)));
}

const RoutedEvent<>* EventManager::Eintrage(std::unique_ptr<RoutedEvent<>> ereignis) {
  auto& r = Registrierung();
  std::lock_guard sperre(r.sperre);
  // The key is the pair of owner type and name, so two types may each have an event of the same
  // name, while a repeat on one type throws before anything is stored.
  if (!r.namen.emplace(&ereignis->OwnerType(), ereignis->Name()).second)
    throw base::ArgumentFehler("Das Ereignis „" + ereignis->Name() + "“ ist für " +
                                   ereignis->OwnerType().Name() + " bereits registriert.",
                               "name");
  r.ereignisse.reserve(r.ereignisse.size() + 1);
  r.ereignisse.push_back(std::move(ereignis));
  // The vector holds unique_ptr, so the returned address stays valid when the vector grows.
  return r.ereignisse.back().get();
}

void EventManager::RegisterClassHandler(const Typ* classType, const RoutedEvent<>* routedEvent,
                                        const RoutedEventHandler<>& handler, bool auchBehandelte) {
  if (!classType)
    throw base::ArgumentNullFehler("classType");
  if (!routedEvent)
    throw base::ArgumentNullFehler("routedEvent");
  if (!handler)
    throw base::ArgumentNullFehler("handler");
  auto& r = Registrierung();
  std::lock_guard sperre(r.sperre);
  auto* ereignis = const_cast<RoutedEvent<>*>(routedEvent);
  const auto& alt = ereignis->klassenHandler_ ? ereignis->klassenHandler_ : OhneHandler();
  // The published list is not changed in place. With two handlers registered, a third yields a new
  // list of three, while a holder of the old one still sees two. If copying throws, the event
  // keeps its old list.
  auto neu = std::make_shared<std::vector<KlassenHandler>>();
  neu->reserve(alt->size() + 1);
  neu->insert(neu->end(), alt->begin(), alt->end());
  neu->push_back(KlassenHandler{classType, handler, auchBehandelte});
  ereignis->klassenHandler_ = std::move(neu);
}

std::shared_ptr<const std::vector<KlassenHandler>> EventManager::KlassenHandlerVon(
    const RoutedEvent<>* routedEvent) {
  if (!routedEvent)
    throw base::ArgumentNullFehler("routedEvent");
  auto& r = Registrierung();
  std::lock_guard sperre(r.sperre);
  return routedEvent->klassenHandler_ ? routedEvent->klassenHandler_ : OhneHandler();
}

}  // namespace velmor::ui
