#pragma once

// Benachrichtigungsabschnitte. Wer viele Rückrufe hintereinander ausführt (Änderungsmeldungen,
// Handler, Arbeit des Dispatchers, Timer-Ticks), öffnet einen Abschnitt, meldet jeden Fehler eines
// Rückrufs mit MeldeEinmal und macht mit den übrigen weiter. Ein Fehler, der durch mehrere
// geschachtelte Schichten nach außen läuft, erreicht die Anwendung so nur einmal: jede äußere
// Schicht findet ihn als schon gemeldet. Der Zustand gilt je Thread; mit dem äußersten Abschnitt
// wird er gelöscht, derselbe Fehler später also wieder gemeldet.

#include <cstdint>
#include <exception>

namespace velmor::ui {

class SignalArgs {
 public:
  SignalArgs() = delete;

  // Zahl der offenen Abschnitte dieses Threads.
  static std::int32_t Tiefe() noexcept;
  // Der zuletzt gemeldete, nicht behandelte Fehler der offenen Abschnitte, oder nullptr.
  static std::exception_ptr Gemeldet() noexcept;

  static void Betrete() noexcept;
  // Schließt einen Abschnitt; mit dem letzten wird Gemeldet gelöscht.
  static void Verlasse() noexcept;

  // false, ohne zu melden, wenn genau dieser Fehler schon gemeldet ist. Sonst meldet es an
  // Anwendung::Melde: true, wenn ein Handler ihn als behandelt markiert hat (der Aufrufer
  // verschluckt ihn dann), sonst merkt es ihn als gemeldet und gibt false (der Aufrufer lässt
  // ihn weiterlaufen).
  static bool MeldeEinmal(const std::exception_ptr& fehler);

  // Für Code, der einen Fehler zu seinem Aufrufer durchlässt, ohne ihn selbst zu melden: die
  // umgebenden Abschnitte sollen ihn nicht noch einmal melden.
  static void MerkeUnbehandelt(const std::exception_ptr& fehler) noexcept;

  // Öffnet einen Abschnitt für seine Lebensdauer, auch wenn ein Fehler ihn verlässt.
  class Abschnitt {
   public:
    Abschnitt() noexcept { Betrete(); }
    Abschnitt(const Abschnitt&) = delete;
    Abschnitt& operator=(const Abschnitt&) = delete;
    ~Abschnitt() { Verlasse(); }
  };
};

}  // namespace velmor::ui
