#pragma once

// Bytestrom über einem eigenen Dateideskriptor: Rohr zu einem Kindprozess, Socket, Datei.
//
// Ein Strom wird von genau einem Thread gelesen, während beliebige andere schreiben; jedes
// Schreibe ist eine ununterbrochene Einheit auf dem Strom. Schliesse darf jeder Thread jederzeit
// aufrufen: es weckt einen blockierten Leser und Schreiber, wartet, bis beide den Deskriptor
// losgelassen haben, und schließt ihn erst dann, damit kein Thread je auf einem schon
// wiedervergebenen Deskriptor liest. Dafür arbeitet der Strom nicht blockierend und wartet mit
// poll zugleich auf den Deskriptor und auf ein eventfd, das Schliesse auslöst.
//
// Der erste Strom schaltet SIGPIPE für den ganzen Prozess ab: Schreiben in ein Rohr ohne Leser
// wird damit ein EaFehler (EPIPE) statt des Prozessendes.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "base/Dateideskriptor.h"
#include "base/IBytestrom.h"

namespace velmor::base {

class Datenstrom : public IBytestrom {
 public:
  // Übernimmt den Deskriptor und schaltet ihn auf nicht blockierend; das gilt für die ganze
  // geöffnete Datei, also auch für Kopien des Deskriptors anderswo. Der Name erscheint in
  // Fehlermeldungen („Standardausgabe von cat“, „127.0.0.1:4711“).
  explicit Datenstrom(Dateideskriptor fd, std::string name = "Datenstrom");
  Datenstrom(const Datenstrom&) = delete;
  Datenstrom& operator=(const Datenstrom&) = delete;
  ~Datenstrom() override;

  // Liest, was verfügbar ist, höchstens puffer.size() Bytes; blockiert, bis mindestens ein Byte da
  // ist. 0 heißt Ende des Stroms; ebenso nach (oder während) Schliesse und für einen leeren Puffer.
  std::size_t Lies(std::span<std::byte> puffer) override;

  // Liest bis zum Ende des Stroms.
  std::string LiesAlles();

  // Schreibt alle Bytes, auch über mehrere Teilschreibvorgänge. Ein EaFehler, wenn die Gegenseite
  // weg ist (EPIPE, ECONNRESET); ObjektVerworfenFehler nach Schliesse.
  void Schreibe(std::span<const std::byte> daten) override;
  void Schreibe(std::string_view text);
  // Schreibt gerade ein anderer, schreibt es nichts.
  std::size_t SchreibeOhneWarten(std::span<const std::byte> daten) override;

  // Ohne eigenen Puffer gibt es nichts zu leeren; gepufferte Schreiber über dem Strom rufen es
  // trotzdem, und nach Schliesse meldet es wie Schreibe einen ObjektVerworfenFehler.
  void Leere() override;

  // Idempotent und von jedem Thread aus; kehrt zurück, wenn der Deskriptor geschlossen ist.
  void Schliesse() noexcept override;
  bool IstGeschlossen() const;

  const std::string& Name() const noexcept { return name_; }
  // Der Deskriptor selbst, um ihn mit Frist zu pollen; wer direkt daraus liest, umgeht den Strom.
  int Deskriptor() const noexcept { return fd_.Fd(); }

 private:
  class Vorgang;
  // Wartet, bis fd_ für ereignisse bereit ist; false, wenn Schliesse dazwischenkam.
  bool WarteAuf(short ereignisse);

  Dateideskriptor fd_;
  Dateideskriptor wecker_;  // eventfd, von Schliesse ausgelöst und nie zurückgesetzt
  std::string name_;
  bool ist_socket_ = false;

  std::mutex schreib_sperre_;  // macht jedes Schreibe zu einer Einheit
  mutable std::mutex sperre_;  // schützt die drei Felder darunter
  std::condition_variable losgelassen_;
  int aktiv_ = 0;  // Lese- und Schreibvorgänge, die fd_ gerade benutzen
  bool geschlossen_ = false;
  bool zu_ = false;  // fd_ ist wirklich geschlossen
};

}  // namespace velmor::base
