#pragma once

// Die registrierten Befehle, nach Kennung (ordinal) und in der Folge ihrer Registrierung. Die
// erste Registrierung einer Kennung gilt. Registrieren und Nachschlagen gehen von jedem Thread
// (UI-Thread, Erweiterungsverwaltung, Anfragen des Hosts auf Pool-Threads); eine Sperre schützt
// Tabelle und Liste, gehalten wird sie nie, während Prädikat oder Aktion laufen.
//
// Ausführen: das Prädikat Erlaubt und die Aktion laufen auf dem aufrufenden Thread, bis die
// Aktion zum ersten Mal wartet; eine Aktion, die die Oberfläche braucht, postet selbst dorthin.
// Scheitert die Aktion (sofort oder später), löst das Register Fehlgeschlagen auf dem Thread aus,
// der das Scheitern sah. AusfuehrenAsync endet dann trotzdem erfolgreich, die Anwendung zeigt den
// Fehler über das Ereignis; wer den Ausgang braucht (die Antwort an den Erweiterungshost),
// nimmt AusfuehrenMitAusgangAsync, deren Aufgabe mit dem Fehler scheitert.

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "studio/core/StudioBefehl.h"

namespace velmor::studio::core {

enum class BefehlsAusgang : std::uint8_t {
  Gelaufen,
  // Das Prädikat Erlaubt ließ den Befehl nicht laufen.
  NichtErlaubt,
};

class BefehlsRegister {
 public:
  using Praedikat = std::function<bool(const std::string& id)>;

  BefehlsRegister() = default;
  BefehlsRegister(const BefehlsRegister&) = delete;
  BefehlsRegister& operator=(const BefehlsRegister&) = delete;

  // false, wenn die Kennung schon vergeben ist; dann bleibt alles, wie es war. Ein Befehl ohne
  // Aktion ist ein ArgumentNullFehler ("befehl").
  bool Registriere(StudioBefehl befehl);
  std::optional<StudioBefehl> Finde(std::string_view id) const;
  // Eine Momentaufnahme in der Folge der Registrierung.
  std::vector<StudioBefehl> Alle() const;

  // Endet nach dem Lauf. Eine unbekannte Kennung lässt die Aufgabe mit UngueltigeOperationFehler
  // „Der Befehl „id“ ist unbekannt.“ scheitern, ohne Fehlgeschlagen; sagt Erlaubt nein, endet sie
  // erfolgreich, ohne dass etwas lief; ein Fehler der Aktion geht an Fehlgeschlagen, die Aufgabe
  // endet erfolgreich.
  base::Aufgabe<void> AusfuehrenAsync(std::string id, std::vector<std::string> argumente = {});
  // Wie AusfuehrenAsync, aber ein Fehler der Aktion lässt nach Fehlgeschlagen auch die Aufgabe
  // mit ihm scheitern.
  base::Aufgabe<BefehlsAusgang> AusfuehrenMitAusgangAsync(std::string id,
                                                          std::vector<std::string> argumente = {});

  // Ob ein Befehl jetzt laufen darf; leer: jeder. Setzt die Anwendung, gilt ab dem nächsten Lauf.
  void Erlaubt(Praedikat praedikat);

  base::Abonnierbar<const std::string&, std::exception_ptr>& Fehlgeschlagen() noexcept {
    return fehlgeschlagen_;
  }

  static std::string UnbekanntText(std::string_view id);

 private:
  // Mit weitergeben scheitert der Lauf mit dem Fehler der Aktion, sonst endet er gut.
  base::Aufgabe<BefehlsAusgang> Lauf(std::string id, std::vector<std::string> argumente, bool weitergeben);

  mutable std::mutex sperre_;
  std::map<std::string, std::size_t, std::less<>> index_;
  std::vector<StudioBefehl> befehle_;
  std::shared_ptr<const Praedikat> erlaubt_;
  base::Ereignis<const std::string&, std::exception_ptr> fehlgeschlagen_;
};

}  // namespace velmor::studio::core
