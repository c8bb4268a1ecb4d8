// Die Funktionen, über die die Hosts den Baum eines Fensters erzeugen, abgleichen und seine
// Ereignisse aufzeichnen, ohne diese Bibliothek zu binden.

#include "ui/accessibility/Barrierebaum.h"
#include "ui/hosts/Anschluesse.h"

namespace velmor::ui {

void Barrierebaum::RegistriereBeimHost() {
  auto a = std::make_shared<BarriereAnschluss>();
  a->Erzeuge = [](const std::shared_ptr<Fensterwurzel>& wurzel) {
    return std::make_shared<Barrierebaum>(wurzel);
  };
  a->Aktiv = [](const Barrierebaum& baum) { return baum.Aktiv(); };
  a->MarkiereNeubau = [](Barrierebaum& baum) { baum.MarkiereGeaendert(); };
  a->Aktualisiere = [](Barrierebaum& baum) { return baum.Aktualisiere(); };
  a->AktualisierungAngefordert = [](Barrierebaum& baum) -> base::Abonnierbar<>& {
    return baum.AktualisierungAngefordert();
  };
  a->Deaktiviere = [](Barrierebaum& baum) { baum.Deaktiviere(); };
  a->Ereignisse = [](Barrierebaum& baum, std::function<void(const BarriereEreignisse&)> empfaenger) {
    // Die Hosts bekommen eigene Kopien: die Liste des Baums gilt nur während des Aufrufs.
    return baum.Ereignisse().Abonniere(
        [empfaenger = std::move(empfaenger)](const Barrierebaum::StandRef&,
                                             const Barrierebaum::EreignisListe& liste) {
          BarriereEreignisse kopie;
          kopie.reserve(liste.size());
          for (const auto& e : liste)
            kopie.push_back(std::make_shared<const BarriereEreignis>(e));
          empfaenger(kopie);
        });
  };
  Anschluesse::Registriere(std::shared_ptr<const BarriereAnschluss>(std::move(a)));
}

}  // namespace velmor::ui
