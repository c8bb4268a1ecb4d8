#pragma once

// Die Abonnenten des Verlusts einer Verbindung, geteilt von allen Gegenstellen: jeder wird genau
// einmal gerufen, auf dem Thread, der die Trennung meldet; wer danach abonniert, wird sofort
// gerufen. Ein Abonnent, der wirft, hält die übrigen nicht auf: sein Fehler geht als
// „Getrennt: …“ an das Protokoll der Gegenstelle.

#include <functional>
#include <memory>
#include <string_view>

namespace velmor::protocols {

class Trennmeldung {
 public:
  // Erhält den Text einer Protokollzeile (ohne das Präfix der Gegenstelle).
  using Protokoll = std::function<void(std::string_view text)>;

  // Ein Abonnement; endet mit seinem Abbau. Es darf die Meldung überleben.
  class Abo {
   public:
    Abo() noexcept = default;
    Abo(Abo&& anderes) noexcept;
    Abo& operator=(Abo&& anderes) noexcept;
    Abo(const Abo&) = delete;
    Abo& operator=(const Abo&) = delete;
    ~Abo();
    void Beende() noexcept;

   private:
    friend class Trennmeldung;
    struct Ziel;
    std::shared_ptr<Ziel> ziel_;
  };

  explicit Trennmeldung(Protokoll protokoll);
  Trennmeldung(const Trennmeldung&) = delete;
  Trennmeldung& operator=(const Trennmeldung&) = delete;
  ~Trennmeldung();

  // Ein leerer Abonnent ist ein ArgumentNullFehler „abonnent“.
  [[nodiscard]] Abo Abonniere(std::function<void()> abonnent);
  // Ruft jeden Abonnenten; nur der erste Aufruf tut etwas.
  void Melde();

 private:
  struct Zustand;
  std::shared_ptr<Zustand> zustand_;
};

}  // namespace velmor::protocols
