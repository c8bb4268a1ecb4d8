#pragma once

// Die Zeilenquelle über einer Liste (was ItemsSource des Gitters hält). Meldet die Liste ihre
// Änderungen, hängt eine Weiterleitung daran: sie hält die Quelle schwach und die Liste fest, so
// hält die Liste nie eine Quelle am Leben. Der Abbau der Quelle und Trenne bestellen ab; eine
// Weiterleitung, deren Quelle schon fort ist, bestellt bei der nächsten Änderung selbst ab.
//
// Listenänderungen werden zu Zeilenänderungen: Add zu Eingefuegt, Remove zu Entfernt, Replace zu
// Ersetzt, Move zu Entfernt und Eingefuegt, alles, was sich nicht Schritt für Schritt anwenden
// lässt (ItemCollection::Passt), zu Neu. Gemeldet wird auf dem Thread, der die Liste änderte.

#include <atomic>
#include <memory>

#include "base/Ereignis.h"
#include "ui/controls/datagrid/Zeilenquelle.h"
#include "ui/core/INotifyCollectionChanged.h"

namespace velmor::ui {

class Listenquelle final : public Zeilenquelle {
  struct Schluessel {};

 public:
  // Die Weiterleitung an der Liste.
  class Weiterleitung {
   public:
    Weiterleitung(std::weak_ptr<Listenquelle> quelle, std::shared_ptr<IList> liste);
    void Rufe(const NotifyCollectionChangedEventArgs& args);
    // Bestellt ab; ein zweiter Aufruf tut nichts.
    void Loese() noexcept;
    bool Aktiv() const noexcept { return !geloest_.load(std::memory_order_acquire); }

   private:
    friend class Listenquelle;
    std::weak_ptr<Listenquelle> quelle_;
    std::shared_ptr<IList> liste_;
    base::Abonnement abo_;
    std::atomic<bool> geloest_{false};
  };

  // Ohne Liste ArgumentNullFehler („liste“).
  static std::shared_ptr<Listenquelle> Erzeuge(std::shared_ptr<IList> liste);
  Listenquelle(Schluessel, std::shared_ptr<IList> liste);
  ~Listenquelle() override;

  const std::shared_ptr<IList>& Liste() const noexcept { return liste_; }
  const std::shared_ptr<Weiterleitung>& WeiterleitungDerListe() const noexcept { return weiterleitung_; }

  std::int32_t Anzahl() override;
  Zeilenzustand Zustand(std::int32_t index, ObjektRef& element) override;
  void Fordere(std::int32_t, std::int32_t) override {}
  void Trenne() override;
  // Ohne Änderungsmeldung der Liste: meldet Neu, nachdem das Gitter die Liste selbst änderte.
  void Neugelesen();

  void ListeGeaendert(const NotifyCollectionChangedEventArgs& args);

 private:
  std::shared_ptr<IList> liste_;
  std::shared_ptr<Weiterleitung> weiterleitung_;
  std::int32_t letzteAnzahl_ = 0;
};

}  // namespace velmor::ui
