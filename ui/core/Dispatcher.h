#pragma once

// Die Arbeitsschlange eines Threads, des UI-Threads. Jeder Thread darf Arbeit einreihen, in einem
// von fünf Vorrängen; der Besitzer führt sie aus, wenn seine Schleife Abarbeiten ruft, höchster
// Vorrang zuerst, innerhalb eines Vorrangs in der Reihenfolge des Einreihens. Der Dispatcher trägt
// auch die Timer des Threads (DispatcherTimer) und ist der Ausführer des Threads: Fortsetzungen
// von Aufgaben, die auf dem UI-Thread warten, kommen über ihn auf den UI-Thread zurück.
//
// Aufwecken: Signal() ist das Zeichen an die Schleife des Hosts. Es wird gesetzt, wenn die Schlange
// leer war oder ein fremder Thread einreiht; ein Weckthread des Hosts wartet darauf und weckt die
// Schleife, die ihrerseits nie blockiert, solange Anzahl() über 0 liegt.
//
// Fehler: jede Arbeit läuft in einem Benachrichtigungsabschnitt; ihr Fehler wird einmal an
// Anwendung::UnhandledException gemeldet. Behandelt ihn ein Handler, geht es mit der nächsten
// Arbeit weiter; sonst verlässt er Abarbeiten, und der Rest bleibt eingereiht. Fehler von Invoke
// gehen ungemeldet an den rufenden Thread.
//
// Lebenslauf: Erzeuge legt den Dispatcher des Threads an und setzt ihn als aktuellen Ausführer des
// Threads (IAusfuehrer::Aktueller); Dispose beendet ihn auf dem Besitzerthread, verwirft die
// eingereihte Arbeit ungelaufen, lässt Wartende in Invoke mit einem Fehler zurückkehren, hält die
// Timer an und stellt den vorigen Ausführer wieder her. Danach darf der Thread einen neuen erzeugen.

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/IAusfuehrer.h"
#include "ui/core/DispatcherPrioritaet.h"
#include "base/Ereignis.h"
#include "ui/core/Uhr.h"
#include "ui/core/Wecksignal.h"
#include "ui/core/Werk.h"

namespace velmor::ui {

class Dispatcher;
class DispatcherTimer;

// Arbeit an einen beendeten Dispatcher; Objekt() ist „Dispatcher“.
class DispatcherBeendetFehler final : public base::ObjektVerworfenFehler {
 public:
  explicit DispatcherBeendetFehler(const std::string& meldung)
      : base::ObjektVerworfenFehler("Dispatcher", meldung) {}
};

struct DispatcherOptionen {
  // Ohne Uhr die Systemuhr. Eine eigene Uhr muss den Dispatcher überleben.
  Uhr* uhr = nullptr;
  std::int32_t maxArbeiten = 0x100000;
  std::int32_t maxZeitgeber = 100000;
};

class Dispatcher final : public base::IAusfuehrer, public std::enable_shared_from_this<Dispatcher> {
  struct Schluessel {};

 public:
  static constexpr std::int32_t kMaxArbeiten = 0x100000;
  static constexpr std::int32_t kMaxZeitgeber = 100000;

  // Legt den Dispatcher dieses Threads an; hat der Thread schon einen, UngueltigeOperationFehler.
  static std::shared_ptr<Dispatcher> Erzeuge();
  static std::shared_ptr<Dispatcher> Erzeuge(const DispatcherOptionen& optionen);
  // Der Dispatcher des rufenden Threads, oder nullptr.
  static std::shared_ptr<Dispatcher> Aktuell() noexcept;

  Dispatcher(Schluessel, const DispatcherOptionen& optionen);
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;
  ~Dispatcher() override;

  // Von jedem Thread. Nach dem Ende DispatcherBeendetFehler, bei voller Schlange
  // UngueltigeOperationFehler, ein unbekannter Vorrang ArgumentBereichFehler.
  void Post(DispatcherPrioritaet prioritaet, base::Arbeit arbeit);
  // Dasselbe für jedes Funktionsobjekt; kleine werden ohne Zuteilung eingereiht.
  template <class F>
  requires(!std::same_as<std::decay_t<F>, base::Arbeit> &&
           std::invocable<std::decay_t<F>&>) void Post(DispatcherPrioritaet prioritaet, F&& arbeit) {
    if constexpr (std::is_constructible_v<bool, const std::decay_t<F>&>)
      if (!static_cast<bool>(arbeit))
        throw base::ArgumentNullFehler("arbeit");
    PostWerk(prioritaet, Werk(std::forward<F>(arbeit)));
  }

  // Der Weg der Fortsetzungen (IAusfuehrer): Vorrang Normal. Nach dem Ende DispatcherBeendetFehler,
  // wie es IAusfuehrer verlangt. Bei voller Schlange wird die Arbeit verworfen und das einmal je
  // Überlauf an die Anwendung gemeldet, ohne zu werfen: eine Flut von Fortsetzungen soll die
  // Meldungen nicht ebenfalls fluten.
  void Poste(base::Arbeit arbeit) override;
  // Wie Poste, aber false statt eines Fehlers nach dem Ende und bei voller Schlange.
  bool PostKontext(base::Arbeit arbeit);

  // Führt die Arbeit auf dem Besitzerthread aus und wartet darauf. Auf dem Besitzerthread sofort,
  // ohne Schlange; sonst eingereiht, und der Aufrufer blockiert, bis sie lief oder der Dispatcher
  // endete (dann DispatcherBeendetFehler). Ein Fehler der Arbeit kommt beim Aufrufer an.
  void Invoke(base::Arbeit arbeit, DispatcherPrioritaet prioritaet = DispatcherPrioritaet::Normal);

  // Nur auf dem Besitzerthread. Führt höchstens so viele Arbeiten aus, wie beim Eintritt
  // eingereiht waren, jede mit Vorrang >= minimum; gibt zurück, wie viele es waren. Vorher
  // kommen fällige Timer in die Schlange.
  int Abarbeiten(DispatcherPrioritaet minimum);

  std::int32_t Anzahl() const;
  Wecksignal& Signal() noexcept { return signal_; }

  // Nur auf dem Besitzerthread; ein zweiter Aufruf tut nichts.
  void Dispose();
  bool IstBeendet() const;

  // Die Linux-Thread-Id des Besitzers.
  pid_t Besitzerthread() const noexcept { return besitzer_; }
  bool IstBesitzer() const noexcept;
  std::int32_t MaxArbeiten() const noexcept { return maxArbeiten_; }
  std::int32_t MaxZeitgeber() const noexcept { return maxZeitgeber_; }
  Uhr& Zeitgeberuhr() noexcept { return uhr_; }

  // Wird nach jedem Ende ausgelöst, auf dem Besitzerthread; abonnieren von jedem Thread.
  static base::Abonnierbar<Dispatcher&>& DispatcherBeendet() noexcept;

  // Der Rückruf des Weckers der Uhr, von einem beliebigen Thread: reiht eine Prüfung der Timer ein.
  void WeckePruefung();

 private:
  friend class DispatcherTimer;

  // Der Teil eines Timers, den Heap und Schlange festhalten; alles unter der Sperre des Dispatchers.
  struct Zeitgeber {
    DispatcherTimer* besitzer = nullptr;
    DispatcherPrioritaet prioritaet;
    std::int64_t intervallMs = 0;
    bool aktiv = false;
    std::uint8_t zustand = 0;  // 0 ruht, 1 im Heap, 2 Tick eingereiht
    std::int64_t faellig = 0;
    std::uint64_t folge = 0;
    std::int32_t position = -1;
  };

  struct Auftrag {
    base::Arbeit arbeit;
    std::mutex mutex;
    std::condition_variable fertig;
    bool erledigt = false;
    std::exception_ptr fehler;
    void Fuehre() noexcept;
    void Breche() noexcept;
    void Vollende() noexcept;
  };

  using Eintrag = Werk;
  // Die beiden Arten von Einträgen, die Dispose erkennen muss.
  struct AuftragsWerk {
    std::shared_ptr<Auftrag> auftrag;
    void operator()() { auftrag->Fuehre(); }
  };
  struct TickWerk {
    Dispatcher* dispatcher;
    std::shared_ptr<Zeitgeber> zeitgeber;
    void operator()() { dispatcher->Feuere(zeitgeber); }
  };

  class Ring {
   public:
    Ring() : puffer_(kAnfangsplaetze) {}
    bool Leer() const noexcept { return anzahl_ == 0; }
    void Fuege(Eintrag&& e);
    Eintrag Nimm() noexcept;
    void LeereIn(std::vector<Eintrag>& ziel);

   private:
    static constexpr std::size_t kAnfangsplaetze = 16;
    std::vector<Eintrag> puffer_;
    std::size_t kopf_ = 0;
    std::size_t anzahl_ = 0;
  };

  enum class Ergebnis { Eingereiht, Beendet, Voll };

  // Alles mit ...Gesperrt verlangt die Sperre.
  static void PruefeVorrang(DispatcherPrioritaet prioritaet);
  Ergebnis StelleGesperrt(DispatcherPrioritaet prioritaet, Eintrag& eintrag);
  Ergebnis Stelle(DispatcherPrioritaet prioritaet, Eintrag& eintrag);
  Ergebnis StelleKontext(base::Arbeit& arbeit);
  void PostWerk(DispatcherPrioritaet prioritaet, Werk werk);
  bool Nimm(DispatcherPrioritaet minimum, Eintrag& eintrag);
  void PruefeZugriff() const;
  void Beende(bool ausDispose);
  void SetzeAusfuehrer() noexcept;
  void GibAusfuehrerFrei() noexcept;

  // Timer
  static bool Frueher(const Zeitgeber& a, const Zeitgeber& b) noexcept;
  void HebeGesperrt(std::int32_t i) noexcept;
  void SenkeGesperrt(std::int32_t i) noexcept;
  void EntferneAusHeapGesperrt(Zeitgeber& z) noexcept;
  // Hält einen laufenden Zeitgeber an (unter der Sperre): aus dem Heap, Uhr neu stellen.
  void StoppeGesperrt(Zeitgeber& z);
  std::int64_t LiesJetztGesperrt();
  void PlaneGesperrt(const std::shared_ptr<Zeitgeber>& z);
  void ArmeNeuGesperrt();
  void MeldeUhrFehlerGesperrt(std::exception_ptr fehler);
  void PruefeInnen(bool signal);
  void PruefeInnenGesperrt(bool signal);
  void PruefungErledigt();
  void Feuere(const std::shared_ptr<Zeitgeber>& z);
  void StarteZeitgeber(const std::shared_ptr<Zeitgeber>& z);
  void StoppeZeitgeber(const std::shared_ptr<Zeitgeber>& z);
  bool LiesAktiv(const Zeitgeber& z) const;
  void SetzeIntervall(const std::shared_ptr<Zeitgeber>& z, std::int64_t ms);
  void TrenneZeitgeber(const std::shared_ptr<Zeitgeber>& z);
  void BeendeZeitgeberGesperrt(std::vector<Eintrag>& genommen);

  mutable std::mutex mutex_;
  Ring ringe_[kDispatcherPrioritaeten];
  Wecksignal signal_;
  std::int32_t anzahl_ = 0;
  const std::int32_t maxArbeiten_;
  const std::int32_t maxZeitgeber_;
  const pid_t besitzer_;
  bool beendet_ = false;
  bool ueberlaufGemeldet_ = false;
  Uhr& uhr_;

  // Timer
  std::vector<std::shared_ptr<Zeitgeber>> heap_;
  // Größe des Heaps, ohne Sperre lesbar: Abarbeiten spart sich die Prüfung, wenn kein Timer läuft.
  std::atomic<std::int32_t> imHeap_{0};
  std::int32_t laufend_ = 0;
  std::uint64_t folge_ = 0;
  std::int64_t frist_ = Uhr::kNie;
  std::int64_t letzteZeit_ = 0;
  bool pruefungGeplant_ = false;

  // Nur auf dem Besitzerthread berührt. Der Bereich, der den Dispatcher zum Ausführer des Threads
  // macht, lebt so lange wie der Dispatcher läuft, also nicht auf einem Stapel: er liegt hier, und
  // sein Abbau (der den vorigen Ausführer wiederherstellt) geschieht nur, solange er zuoberst liegt.
  alignas(base::IAusfuehrer::Bereich) std::byte bereichSpeicher_[sizeof(base::IAusfuehrer::Bereich)];
  bool bereichAktiv_ = false;
  bool endeGesehen_ = false;
  int laufTiefe_ = 0;
};

}  // namespace velmor::ui
