#pragma once

// Das Ergebnis eines Baus aus Markup: die Wurzel (oder keine), die Meldungen des Baus in ihrer
// Folge, die später gemeldeten Probleme der Bindungen (Gemeldet) und die Werte, die eine
// Zwei-Wege-Bindung in die Daten schrieb (Eingegeben mit Pfad und Wert). Dispose löst jede
// Bindung und jeden Ereignishandler genau einmal; danach meldet und schreibt nichts mehr.
//
// Threads: nur der UI-Thread, dem der Baum gehört.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Ereignis.h"
#include "ui/core/Ref.h"

namespace velmor::ui {

class UIElement;

struct VxamlMeldung {
  std::string Id;
  std::int32_t Zeile = 0;
  std::int32_t Spalte = 0;
  std::string Text;
  friend bool operator==(const VxamlMeldung&, const VxamlMeldung&) = default;
};

class VxamlErgebnis {
 public:
  VxamlErgebnis() = default;
  VxamlErgebnis(const VxamlErgebnis&) = delete;
  VxamlErgebnis& operator=(const VxamlErgebnis&) = delete;
  ~VxamlErgebnis();

  const Ref<UIElement>& Wurzel() const noexcept { return wurzel_; }
  const std::vector<VxamlMeldung>& Meldungen() const noexcept { return meldungen_; }
  base::Abonnierbar<const VxamlMeldung&>& Gemeldet() noexcept { return gemeldet_; }
  base::Abonnierbar<const std::string&, const std::any&>& Eingegeben() noexcept { return eingegeben_; }

  void Dispose();
  bool Verworfen() const noexcept { return !*lebt_; }

 private:
  friend class VxamlLaufzeitLeser;
  friend class VxamlBau;

  Ref<UIElement> wurzel_;
  std::vector<VxamlMeldung> meldungen_;
  base::Ereignis<const VxamlMeldung&> gemeldet_;
  base::Ereignis<const std::string&, const std::any&> eingegeben_;
  // Jeder Rückruf des Baums prüft es, bevor er etwas tut; Dispose setzt es zurück.
  std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
  std::vector<std::function<void()>> loesen_;
};

}  // namespace velmor::ui
