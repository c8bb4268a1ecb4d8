#pragma once

// Der Schreiber einer Gegenstelle: er allein schreibt in den Ausgabestrom, Nachricht für Nachricht
// in der Reihenfolge der Aufrufe von Sende. Wer sendet, wartet nie auf die Gegenseite: ist der
// Strom frei, schreibt Sende selbst, was ohne Warten hineingeht (das erspart den Wechsel zu einem
// anderen Thread), und reiht den Rest ein; den schreibt ein eigener Thread des Schreibers, der als
// einziger blockiert, wenn die Gegenseite nicht mehr liest.
//
// Warten hinter der Nachricht, die gerade geschrieben wird, mehr als kWartendMax Bytes, gibt der
// Schreiber auf, ebenso beim ersten Fehler des Stroms; danach nimmt er nichts mehr an. Den Grund
// erfährt genau einer: der Aufrufer von Sende, der das Aufgeben auslöste, oder (für Fehler auf dem
// eigenen Thread) beiFehler, ohne Sperre gerufen.
//
// Der Thread endet, sobald der Schreiber beendet ist und nichts mehr wartet; WarteAufEnde wartet
// ihn ab. Zwischen zwei Stapeln hält er keinen Speicher.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "base/IBytestrom.h"

namespace velmor::protocols {

class Schreibfaden {
 public:
  static constexpr std::size_t kWartendMax = std::size_t{64} << 20;
  using Fehlermeldung = std::function<void(const std::string& grund)>;

  // Der Strom wird erst in SchliesseNachLeeren geschlossen.
  Schreibfaden(std::shared_ptr<base::IBytestrom> aus, Fehlermeldung beiFehler);
  Schreibfaden(const Schreibfaden&) = delete;
  Schreibfaden& operator=(const Schreibfaden&) = delete;
  // Wartet nicht auf den eigenen Thread: hängt er in einem Schreiben, endet er mit dem Strom.
  ~Schreibfaden();

  // Rahmt den Inhalt und schreibt oder reiht ihn ein. Ein Grund kommt zurück, wenn dieser Aufruf
  // den Schreiber aufgeben ließ; nimmt er schon nichts mehr an, geschieht still nichts.
  [[nodiscard]] std::optional<std::string> Sende(std::string_view inhalt);

  // Nimmt nichts mehr an; was schon eingereiht ist, wird noch geschrieben, außer mit verwerfen.
  void Beende(bool verwerfen) noexcept;
  // Beendet und schliesst den Strom, sobald alles Eingereihte geschrieben ist; wartet nichts,
  // sofort. Fehler beim Schliessen zählen nicht.
  void SchliesseNachLeeren() noexcept;
  // Nach Beende oder SchliesseNachLeeren: wartet höchstens frist, bis der eigene Thread alles
  // Eingereihte geschrieben hat und geendet ist, und gibt zurück, ob keiner mehr läuft. Auf dem
  // eigenen Thread gerufen (aus beiFehler heraus) wartet es nicht und gibt false.
  bool WarteAufEnde(std::chrono::milliseconds frist) noexcept;

 private:
  struct Zustand;
  std::shared_ptr<Zustand> zustand_;
  std::thread faden_;  // unter der Sperre des Zustands; abgewartet oder im Destruktor gelöst
};

}  // namespace velmor::protocols
