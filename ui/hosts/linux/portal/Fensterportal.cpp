/*
 * Forwards file choice, folder choice, printing and colour picking to the window's portal service.
 * Each call fetches the service afresh through Hole, so a closed one is replaced before use. Where
 * none can be had, queries answer false and requests return an already failed task.
 */
#include "ui/hosts/linux/portal/Fensterportal.h"

#include "base/Fehler.h"

namespace velmor::ui {

namespace {

// The error travels inside the task instead of being thrown, so callers meet it where they await
// other failures.
template <class T>
base::Aufgabe<T> Ohne(std::string_view meldung) {
  return base::Aufgabe<T>::Fehlgeschlagen(
      std::make_exception_ptr(base::UngueltigeOperationFehler(std::string(meldung))));
}

}  // namespace

base::Aufgabe<std::vector<std::shared_ptr<Datei>>> Fensterportal::OeffneAsync(
    const DateiOeffnenOptionen& optionen, std::stop_token abbruch) {
  if (auto* k = Auswahl())
    return k->OeffneAsync(optionen, std::move(abbruch));
  return Ohne<std::vector<std::shared_ptr<Datei>>>(PortalDateiauswahl::kOhneBus);
}

base::Aufgabe<std::vector<std::shared_ptr<Ordner>>> Fensterportal::WaehleOrdnerAsync(
    const OrdnerOptionen& optionen, std::stop_token abbruch) {
  if (auto* k = Auswahl())
    return k->WaehleOrdnerAsync(optionen, std::move(abbruch));
  return Ohne<std::vector<std::shared_ptr<Ordner>>>(PortalDateiauswahl::kOhneBus);
}

bool Fensterdruck::KannDrucken() const {
  // Fetched once and kept in a local, because a second fetch could yield another service or null.
  // Even this query may create the service.
  auto* k = Druck();
  return k && k->KannDrucken();
}

base::Aufgabe<bool> Fensterdruck::DruckeAsync(std::shared_ptr<Druckauftrag> auftrag,
                                              std::stop_token abbruch) {
  if (auto* k = Druck())
    return k->DruckeAsync(std::move(auftrag), std::move(abbruch));
  return Ohne<bool>("Ohne Sitzungsbus gibt es kein Druckportal.");
}

bool Fensterpipette::KannWaehlen() const {
  auto* k = Pipette();
  return k && k->KannWaehlen();
}

base::Aufgabe<std::optional<graphics::Color>> Fensterpipette::WaehleAsync(std::stop_token abbruch) {
  if (auto* k = Pipette())
    return k->WaehleAsync(std::move(abbruch));
  return Ohne<std::optional<graphics::Color>>(PortalPipette::kOhneBus);
}

}  // namespace velmor::ui
