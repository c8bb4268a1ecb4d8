#pragma once

// Ein Pool mit fester Zahl von Threads. Jeder Thread setzt den Pool als seinen aktuellen
// Ausführer, sodass Code, der dort auf eine Aufgabe wartet, im Pool weiterläuft.
//
// Fehler, die aus geposteter Arbeit entkommen, beenden den Prozess nicht: der Pool fängt sie und
// gibt sie an den prozessweiten Fehlerbehandler (ohne eigenen: eine Zeile auf stderr). Die
// Anwendung hängt dort ihr Ereignis für unbehandelte Fehler ein.
//
// Abbau: der Destruktor nimmt weiter Arbeit an, solange noch ein Thread des Pools läuft, führt
// alles Eingereihte aus (auch, was diese Arbeit ihrerseits postet) und wartet dann auf die
// Threads. Nichts geht still verloren: wer postet, nachdem der letzte Thread geendet hat, erhält
// ObjektVerworfenFehler. Arbeit, die sich endlos selbst neu postet, hält den Abbau darum auf.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/IAusfuehrer.h"

namespace velmor::base {

class ThreadPool final : public IAusfuehrer {
 public:
  using Fehlerbehandler = std::function<void(std::exception_ptr)>;

  // Der Standardpool hat so viele Threads wie die Maschine Hardware-Threads, aber nie weniger als
  // diese, damit ein blockierendes Warten auf einem Pool-Thread nicht gleich alles anhält.
  static constexpr std::size_t kMindestThreadsStandard = 2;
  // Linux begrenzt Threadnamen auf 15 Bytes; längere Namen werden gekürzt.
  static constexpr std::size_t kMaxNamenslaenge = 15;

  // threads >= 1, sonst ArgumentBereichFehler. Der Name erscheint in Debuggern und in top.
  explicit ThreadPool(std::size_t threads, std::string name = "velmor-pool");
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;
  ~ThreadPool() override;

  void Poste(Arbeit arbeit) override;

  std::size_t Threadanzahl() const noexcept { return threads_.size(); }
  // true auf einem Thread dieses Pools.
  bool LaeuftHier() const noexcept;

  // Der prozessweite Pool, beim ersten Aufruf angelegt. Er wird beim Programmende wie jeder Pool
  // abgebaut (Restarbeit ausführen, Threads abwarten); bis dahin sollen die Dienste, die ihn
  // nutzen, beendet sein. Einen Pool nie von einem seiner eigenen Threads aus abbauen.
  static ThreadPool& Standard();

  // Setzt den prozessweiten Fehlerbehandler (leer: zurück zu stderr) und gibt den vorigen zurück.
  // Der Behandler läuft auf dem Thread, dessen Arbeit fehlschlug, und muss threadsicher sein.
  static Fehlerbehandler SetzeFehlerbehandler(Fehlerbehandler behandler);
  // Reicht einen Fehler, den niemand mehr fangen kann, an den Fehlerbehandler. Wirft nie.
  static void MeldeUnbehandelt(std::exception_ptr fehler) noexcept;

 private:
  // Ein Thread, der auf Arbeit wartet. Jeder Thread hat seinen eigenen, so dass Poste genau den
  // weckt, der zuletzt schlafen ging: dessen Stapel und Prozessor sind noch warm, und bei wenig
  // Arbeit bleibt es bei einem Thread, statt reihum alle zu wecken.
  struct Schlaefer {
    std::condition_variable wach;
    bool geweckt = false;  // unter mutex_
  };
  void Arbeite(Schlaefer& ich);
  // Setzt beenden_ und weckt jeden Thread.
  void WeckeAlleZumEnde() noexcept;

  std::mutex mutex_;
  std::vector<std::unique_ptr<Schlaefer>> schlaefer_;  // einer je Thread, so lange wie der Pool
  std::vector<Schlaefer*> schlafend_;                  // unter mutex_; der zuletzt Eingeschlafene hinten
  std::deque<Arbeit> schlange_;
  bool beenden_ = false;
  std::size_t laufend_ = 0;  // Threads, die noch Arbeit annehmen
  std::vector<std::thread> threads_;
  std::string name_;
};

}  // namespace velmor::base
