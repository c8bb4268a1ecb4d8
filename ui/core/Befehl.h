#pragma once

// Befehle: die Schnittstelle, über die Schaltflächen, Menüeinträge und Eingabebindungen etwas
// ausführen, und ihre eine Umsetzung RelayCommand. Befehl::Darf ist die geschützte Prüfung, ob ein
// Befehl laufen darf: ein Fehler der Prüfung geht an die Anwendung; behandelt sie ihn, darf der
// Befehl nicht laufen (das Steuerelement wird gesperrt, statt zu scheitern).
//
// CanExecuteChanged lässt sich von jedem Thread abonnieren und abbestellen, ohne Sperre: die Liste
// der Abonnenten wird durch Vergleichen und Tauschen ganz ersetzt. Abgelöste Listen bleiben bis zum
// Ende des Befehls liegen, weil ein Leser auf einem anderen Thread sie noch durchlaufen kann.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "ui/core/Ref.h"

namespace velmor::ui {

class VelmorObject;

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual bool CanExecute(const Ref<VelmorObject>& parameter) = 0;
  virtual void Execute(const Ref<VelmorObject>& parameter) = 0;
  // Gibt eine Nummer, mit der RemoveCanExecuteChanged genau dieses Abonnement beendet.
  virtual std::uint64_t AddCanExecuteChanged(std::function<void()> handler) = 0;
  virtual void RemoveCanExecuteChanged(std::uint64_t nummer) = 0;
};

class Befehl {
 public:
  Befehl() = delete;
  static bool Darf(const std::function<bool()>& pruefung);
  template <class T, class F>
  static bool Darf(F&& pruefung, const T& argument) {
    try {
      return static_cast<bool>(pruefung(argument));
    } catch (...) {
      return Gemeldet(std::current_exception());
    }
  }

 private:
  // false, wenn die Anwendung den Fehler behandelt; sonst läuft er weiter.
  static bool Gemeldet(std::exception_ptr fehler);
};

class RelayCommand final : public ICommand {
 public:
  explicit RelayCommand(std::function<void()> ausfuehren, std::function<bool()> darf = {});
  ~RelayCommand() override;
  RelayCommand(const RelayCommand&) = delete;
  RelayCommand& operator=(const RelayCommand&) = delete;

  bool CanExecute(const Ref<VelmorObject>& parameter) override;
  void Execute(const Ref<VelmorObject>& parameter) override;
  std::uint64_t AddCanExecuteChanged(std::function<void()> handler) override;
  void RemoveCanExecuteChanged(std::uint64_t nummer) override;

  bool Laeuft() const noexcept { return laeuft_; }
  // Ruft die Abonnenten in der Reihenfolge des Abonnierens; Steuerelemente prüfen dann neu.
  void MeldeGeaendert() const;
  std::size_t Abonnenten() const noexcept;

 private:
  struct Eintrag {
    std::uint64_t Nummer;
    std::function<void()> Handler;
  };
  struct Liste {
    std::vector<Eintrag> Eintraege;
    const Liste* Abgeloest = nullptr;  // Kette der abgelösten Listen
  };
  void Ersetze(const std::function<void(const std::vector<Eintrag>&, std::vector<Eintrag>&)>& aendern);

  std::function<void()> ausfuehren_;
  std::function<bool()> darf_;
  bool laeuft_ = false;
  std::atomic<const Liste*> liste_{nullptr};
  std::atomic<const Liste*> abgeloest_{nullptr};
  std::atomic<std::uint64_t> naechste_{1};
};

}  // namespace velmor::ui
