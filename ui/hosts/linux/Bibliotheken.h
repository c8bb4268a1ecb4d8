#pragma once

// Die nativen Bibliotheken des Linux-Hosts außer der C-Bibliothek (X11, XShm, Xcursor, Wayland,
// xkbcommon) werden erst zur Laufzeit geöffnet: das Programm soll beim Start nur die C-Bibliothek
// brauchen und auch ohne Entwicklungspakete die versionierten Dateien der Distribution finden,
// auf glibc wie auf musl. Ein Griff bleibt offen, solange der Prozess lebt; jede Funktion wird
// beim ersten Aufruf nachgeschlagen und behalten.

#include <atomic>
#include <span>
#include <string>
#include <string_view>

#include "base/Fehler.h"

namespace velmor::ui {

// Keine Datei der Kandidatenliste und auch der schlichte Name ließ sich öffnen, oder die Funktion
// fehlt in der geöffneten Bibliothek. Bibliothek() nennt den Namen der Bindung.
class BibliothekFehltFehler final : public base::Fehler {
 public:
  BibliothekFehltFehler(std::string bibliothek, const std::string& meldung)
      : base::Fehler(meldung), bibliothek_(std::move(bibliothek)) {}
  const std::string& Bibliothek() const noexcept { return bibliothek_; }

 private:
  std::string bibliothek_;
};

class Bibliotheken {
 public:
  Bibliotheken() = delete;

  // Richtet beim ersten Aufruf im Prozess Loese als Auflöser der Bindungen ein; jeder weitere
  // Aufruf kehrt sofort zurück. Von jedem Thread.
  static void Richte();

  // Die Dateinamen, die für einen Namen der Bindungen versucht werden, der versionierte zuerst;
  // unbekannte Namen (genauer Vergleich) haben keine.
  static std::span<const std::string_view> Kandidaten(std::string_view name) noexcept;

  // Öffnet die Kandidaten der Reihe nach (träge Bindung); der erste Griff gilt, sonst nullptr.
  static void* Loese(std::string_view name) noexcept;

  // Der behaltene Griff einer Bibliothek; beim ersten Mal über den Auflöser, danach über die
  // gewöhnliche Suche des Laders nach dem schlichten Namen. Wirft BibliothekFehltFehler.
  static void* Griff(const std::string& name);

  // Schlägt eine Funktion nach; wirft BibliothekFehltFehler, wenn Bibliothek oder Funktion fehlt.
  static void* Symbol(const std::string& bibliothek, const char* funktion);
};

// Eine Funktion einer Laufzeitbibliothek: nachgeschlagen beim ersten Aufruf, danach behalten.
// Gedacht als statisches Objekt einer Bindung, z. B.
//   static NativeFunktion<Display*(const char*)> oeffne{"libX11", "XOpenDisplay"};
template <class Signatur>
class NativeFunktion;

template <class R, class... A>
class NativeFunktion<R(A...)> {
 public:
  constexpr NativeFunktion(const char* bibliothek, const char* funktion) noexcept
      : bibliothek_(bibliothek), funktion_(funktion) {}

  R operator()(A... argumente) const { return Zeiger()(argumente...); }

  using Typ = R (*)(A...);
  Typ Zeiger() const {
    void* p = zeiger_.load(std::memory_order_acquire);
    if (!p) {
      p = Bibliotheken::Symbol(bibliothek_, funktion_);
      zeiger_.store(p, std::memory_order_release);
    }
    return reinterpret_cast<Typ>(p);
  }

 private:
  const char* bibliothek_;
  const char* funktion_;
  mutable std::atomic<void*> zeiger_{nullptr};
};

}  // namespace velmor::ui
