#pragma once

// Ein Strom von Bytes in eine oder beide Richtungen: die Standardströme eines Kindprozesses, ein
// Socket, im Test ein Strom aus dem Speicher. Die Rahmung der Protokolle liest und schreibt nur
// über diese Schnittstelle.

#include <cstddef>
#include <span>

namespace velmor::base {

class IBytestrom {
 public:
  virtual ~IBytestrom() = default;

  // Liest höchstens ziel.size() Bytes; 0 heißt Ende des Stroms. Fehler als EaFehler.
  virtual std::size_t Lies(std::span<std::byte> ziel) = 0;
  // Schreibt alle Bytes oder wirft EaFehler.
  virtual void Schreibe(std::span<const std::byte> daten) = 0;
  // Schreibt vom Anfang so viel, wie ohne Warten hineingeht, und gibt die Zahl der Bytes zurück;
  // Fehler wie Schreibe. Was zurückkommt, ist geschrieben, Leere braucht es nicht. Ein Strom, der
  // nicht ohne Warten schreiben kann, schreibt nichts.
  virtual std::size_t SchreibeOhneWarten(std::span<const std::byte> /*daten*/) { return 0; }
  virtual void Leere() = 0;
  virtual void Schliesse() = 0;
};

}  // namespace velmor::base
