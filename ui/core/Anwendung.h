#pragma once

// Die Fehlersenke der Anwendung. Jeder Fehler eines Rückrufs, den das Framework ausführt (Arbeit
// des Dispatchers, Timer-Ticks, Handler, Änderungsrückrufe), kommt einmal in UnhandledException an.
// Markiert ein Handler ihn als behandelt, verschluckt ihn die meldende Schicht und macht weiter;
// sonst läuft er zu deren Aufrufer weiter. Ohne Handler wird nichts verschluckt.
//
// Hintergrundarbeit im Threadpool hat keinen Aufrufer mehr, der einen Fehler fangen könnte; der
// Pool gibt ihn an seinen prozessweiten Fehlerbehandler. BindeThreadPool hängt die Anwendung dort
// ein: solche Fehler erreichen dann ebenfalls UnhandledException, auf dem Thread des Pools, und was
// kein Handler behandelt, geht an den vorigen Behandler des Pools (ohne ihn: eine Zeile auf stderr).

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>

#include "base/Ereignis.h"
#include "base/ThreadPool.h"
#include "base/Uri.h"
#include "ui/core/FlowDirection.h"

namespace velmor::ui {

struct UnbehandelteAusnahmeEventArgs {
  std::exception_ptr Ausnahme;
  bool Handled = false;
};

class Anwendung {
 public:
  Anwendung() = delete;

  // Handler laufen auf dem Thread, der meldet; für alles in der Oberfläche ist das der UI-Thread.
  // Abonnieren und abbestellen gehen von jedem Thread.
  static base::Abonnierbar<UnbehandelteAusnahmeEventArgs&>& UnhandledException() noexcept;

  // Zahl der Meldungen über Melde auf diesem Thread: wer wissen will, ob während eines Aufrufs
  // etwas gemeldet wurde, liest sie davor und danach.
  static std::int32_t Meldungen() noexcept;

  // Meldet einen Fehler an die Handler; true, wenn einer ihn als behandelt markiert hat. Ohne
  // Handler false. Ein Fehler eines Handlers verlässt Melde.
  static bool Melde(std::exception_ptr fehler);

  // Für Fehler in Code, der dem Aufrufer nicht gehört (Vorlagen, Datenquellen, Klick-Handler):
  // meldet einmal je Abschnitt wie SignalArgs::MeldeEinmal, in einem eigenen Abschnitt.
  // nullptr ergibt ArgumentNullFehler.
  static bool MeldeAusnahme(std::exception_ptr ausnahme);

  // Öffnet eine Adresse, die ein Verweis erlaubt (http, https, mailto). Die Oberfläche trägt
  // keinen ein; die Anwendung entscheidet, wie sie öffnet (nie über eine Shell). UI-Thread.
  using UriOeffnerFunktion = std::function<void(const base::Uri&)>;
  static UriOeffnerFunktion& UriOeffner();

  // Die Schreibrichtung der UI-Kultur (LC_ALL, LC_MESSAGES, LANG; ohne sie links nach rechts).
  static FlowDirection WirksameFlowDirection();
  // Schreibrichtung eines Kulturnamens wie „ar-EG“ oder „az-Arab-IR“; nur die ersten beiden Werte.
  static FlowDirection RichtungDerSprache(std::string_view name) noexcept;

  static constexpr std::size_t kMaxKulturname = 85;
  static constexpr std::string_view kRechtsNachLinksSprachen[] = {
      "ar",  "arc", "ckb", "dv", "fa", "glk", "he", "iw", "khw", "ks",
      "lrc", "mzn", "nqo", "ps", "sd", "syr", "ug", "ur", "yi"};
  static constexpr std::string_view kRechtsNachLinksSchriften[] = {"arab", "hebr", "thaa", "syrc", "nkoo",
                                                                   "adlm", "rohg", "mand", "samr"};

  // Hängt die Anwendung in den Fehlerbehandler des Threadpools (siehe oben) und stellt beim Abbau
  // den vorigen wieder her. Bindungen schachteln sich wie Bereiche; in umgekehrter Reihenfolge abbauen.
  class PoolBindung {
   public:
    PoolBindung();
    PoolBindung(const PoolBindung&) = delete;
    PoolBindung& operator=(const PoolBindung&) = delete;
    ~PoolBindung();

   private:
    struct Vorher;
    std::shared_ptr<Vorher> vorher_;
  };
};

}  // namespace velmor::ui
