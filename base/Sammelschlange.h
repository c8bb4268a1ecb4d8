#pragma once

// Eine Schlange für viele Schreiber und einen Leser, ohne Sperre: Fuege darf von jedem Thread
// zugleich kommen, Nimm nur von einem Thread zur Zeit. Die Werte eines Schreibers kommen in seiner
// Folge heraus; die verschiedener Schreiber in der Folge, in der sie ihren Platz nahmen.
//
// Aufbau nach Vyukov: eine einfach verkettete Liste mit einem Platzhalterknoten vorn. Ein Schreiber
// tauscht seinen Knoten als neuen Kopf ein und verkettet danach den vorigen Kopf mit ihm; der
// Leser folgt den Verkettungen vom Ende her. Zwischen Tausch und Verkettung sieht der Leser die
// Schlange kurz leer, obwohl ein Wert schon eingereiht ist: Nimm gibt dann nichts, und der Wert
// kommt mit dem nächsten Nimm, sobald der Schreiber verkettet hat. Wer nach dem Einreihen ein
// Zeichen gibt (ein Flag tauscht, einen Leser weckt), tut das erst, wenn Fuege zurückkam.
//
// Die Verkettung wird sequentiell konsistent geschrieben und gelesen. So sieht ein Leser, der vor
// Nimm selbst sequentiell konsistent schreibt (etwa ein Flag „abgeholt“ zurücksetzt), jeden Wert,
// dessen Schreiber danach sequentiell konsistent dasselbe Flag las und es noch gesetzt fand.

#include <atomic>
#include <optional>
#include <utility>

namespace velmor::base {

template <class T>
class Sammelschlange {
 public:
  Sammelschlange() : kopf_(new Knoten), ende_(kopf_.load(std::memory_order_relaxed)) {}
  Sammelschlange(const Sammelschlange&) = delete;
  Sammelschlange& operator=(const Sammelschlange&) = delete;
  // Nur, wenn kein Schreiber mehr läuft.
  ~Sammelschlange() {
    while (Knoten* k = ende_) {
      ende_ = k->naechster.load(std::memory_order_relaxed);
      delete k;
    }
  }

  // Von jedem Thread.
  void Fuege(T wert) {
    Knoten* neu = new Knoten;
    neu->wert.emplace(std::move(wert));
    Knoten* vorher = kopf_.exchange(neu, std::memory_order_acq_rel);
    vorher->naechster.store(neu, std::memory_order_seq_cst);
  }

  // Nur vom Leser: der älteste Wert, oder keiner, wenn (noch) keiner verkettet ist.
  std::optional<T> Nimm() {
    Knoten* platzhalter = ende_;
    Knoten* naechster = platzhalter->naechster.load(std::memory_order_seq_cst);
    if (!naechster)
      return std::nullopt;
    // Der Knoten des Werts wird der neue Platzhalter.
    std::optional<T> wert = std::move(naechster->wert);
    naechster->wert.reset();
    ende_ = naechster;
    delete platzhalter;
    return wert;
  }

  // Nur vom Leser: ob gerade nichts zu nehmen ist.
  bool Leer() const { return ende_->naechster.load(std::memory_order_seq_cst) == nullptr; }

 private:
  struct Knoten {
    std::atomic<Knoten*> naechster{nullptr};
    std::optional<T> wert;
  };

  std::atomic<Knoten*> kopf_;  // der zuletzt eingereihte Knoten; von den Schreibern getauscht
  Knoten* ende_;               // der Platzhalter vor dem ältesten Wert; nur der Leser
};

}  // namespace velmor::base
