#pragma once

// Der Vertrag von IStudioOberflaeche (siehe dort) als Baustein: Arbeit läuft auf dem UI-Thread,
// sofort, wenn der Aufrufer schon dort ist, sonst über dessen Ausführer (den Dispatcher, der
// Vorrang Normal postet). Die Anwendung baut ihn über ihrem Dispatcher, die Tests über einem
// eigenen Thread.
//
// Fehler: was Arbeit ohne Ergebnis wirft, geht an die Fehlersenke (ohne eigene:
// ThreadPool::MeldeUnbehandelt), auch wenn der Ausführer die Arbeit nicht mehr annimmt; was eine
// Frage wirft, lässt ihre Aufgabe scheitern.

#include <exception>
#include <functional>
#include <thread>
#include <type_traits>
#include <utility>

#include "base/Aufgabe.h"
#include "base/IAusfuehrer.h"

namespace velmor::studio::core {

class UiThread {
 public:
  using Fehlersenke = std::function<void(std::exception_ptr)>;

  UiThread(base::IAusfuehrer& ausfuehrer, std::thread::id thread, Fehlersenke senke = {});

  bool IstAktuell() const noexcept { return std::this_thread::get_id() == thread_; }
  base::IAusfuehrer& Ausfuehrer() const noexcept { return ausfuehrer_; }

  // Arbeit ohne Ergebnis; kehrt sofort zurück, wenn der Aufrufer nicht der UI-Thread ist.
  void Fuehre(base::Arbeit arbeit);

  // Arbeit mit Ergebnis: f() liefert R oder Aufgabe<R>; die Aufgabe endet mit dem Ergebnis.
  template <class F>
  auto Frage(F f) {
    using Roh = std::remove_cvref_t<std::invoke_result_t<F&>>;
    using R = typename base::aufgabe_detail::Entpackt<Roh>::Typ;
    if (!IstAktuell())
      return base::Starte(ausfuehrer_, std::move(f));
    try {
      if constexpr (base::aufgabe_detail::Entpackt<Roh>::kIstAufgabe)
        return base::Aufgabe<R>(f());
      else if constexpr (std::is_void_v<R>)
        return (f(), base::Aufgabe<void>::Fertig());
      else
        return base::Aufgabe<R>::Fertig(f());
    } catch (...) {
      return base::Aufgabe<R>::Fehlgeschlagen(std::current_exception());
    }
  }

  void MeldeFehler(std::exception_ptr fehler) const noexcept;

 private:
  base::IAusfuehrer& ausfuehrer_;
  std::thread::id thread_;
  Fehlersenke senke_;
};

}  // namespace velmor::studio::core
