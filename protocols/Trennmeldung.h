#pragma once

// Das Ereignis Getrennt beider Gegenstellen: es löst höchstens einmal aus, auf dem Thread, der die
// Trennung meldet, und ruft jeden Abonnenten genau einmal; wer danach abonniert, wird sofort
// gerufen. Ein Abonnent, der wirft, hält die übrigen nicht auf: sein Fehler geht als
// „Getrennt: …“ an das Protokoll der Gegenstelle. Abonniert wird wie bei jedem Ereignis
// (base/Ereignis.h): das Abonnement bestellt mit seinem Abbau ab und darf das Ereignis überleben.

#include <functional>
#include <memory>
#include <string_view>

#include "base/Ereignis.h"

namespace velmor::protocols {

class Trennmeldung {
 public:
  // Erhält den Text einer Protokollzeile (ohne das Präfix der Gegenstelle).
  using Protokoll = std::function<void(std::string_view text)>;

  explicit Trennmeldung(Protokoll protokoll);
  Trennmeldung(const Trennmeldung&) = delete;
  Trennmeldung& operator=(const Trennmeldung&) = delete;
  ~Trennmeldung();

  // Ein leerer Abonnent ist ein ArgumentNullFehler „handler“.
  [[nodiscard]] base::Abonnement Abonniere(std::function<void()> handler);
  // Ruft jeden Abonnenten; nur der erste Aufruf tut etwas.
  void Melde();

 private:
  class Kern;
  std::shared_ptr<Kern> kern_;
};

}  // namespace velmor::protocols
