#pragma once

// Der Lauf eines Host-Programms: eine RpcGegenstelle über Standardein- und -ausgabe, bis die IDE
// trennt (das Ende der Eingabe beendet den Host). Probleme des Protokolls gehen als Zeilen auf die
// Fehlerausgabe, die die IDE in den Kanal „Erweiterungs-Host“ schreibt. Das Programm des Hosts und
// der Ersatz-Host der Tests laufen beide hierüber.

#include <memory>

#include "base/Datenstrom.h"
#include "protocols/RpcGegenstelle.h"

namespace velmor::studio::host {

class Hostlauf {
 public:
  // Ohne Angabe gehen die Zeilen des Protokolls auf die Fehlerausgabe; ein leeres Protokoll schweigt.
  Hostlauf();
  explicit Hostlauf(protocols::Protokoll protokoll);
  Hostlauf(const Hostlauf&) = delete;
  Hostlauf& operator=(const Hostlauf&) = delete;

  const std::shared_ptr<protocols::RpcGegenstelle>& Gegenstelle() const noexcept { return gegenstelle_; }
  // Die Standardausgabe, über die die Gegenstelle schreibt.
  const std::shared_ptr<base::Datenstrom>& Ausgabe() const noexcept { return aus_; }
  // Startet die Gegenstelle (die Behandler stehen vorher) und kehrt zurück, wenn sie getrennt ist.
  void Laufe();

 private:
  std::shared_ptr<base::Datenstrom> aus_;
  std::shared_ptr<protocols::RpcGegenstelle> gegenstelle_;
};

}  // namespace velmor::studio::host
