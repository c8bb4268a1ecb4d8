/*
 * Subscribes a handler to the application-wide event for unhandled exceptions when constructed.
 * The handler stores each exception under the mutex and sets Handled from an atomic flag, which a
 * test can switch while the subscription runs. Readers work on a copy of the list, so no lock is
 * held while exceptions are rethrown to read their text.
 */
#pragma once

// Für Tests: hängt sich für seine Lebensdauer an Anwendung::UnhandledException und sammelt jede
// Meldung; behandelt sie, wenn verlangt.

#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "ui/core/Anwendung.h"

namespace velmor::ui {

class Fehlersenke {
 public:
  explicit Fehlersenke(bool behandeln = true)
      : behandeln_(behandeln),
        abo_(Anwendung::UnhandledException().Abonniere([this](UnbehandelteAusnahmeEventArgs& a) {
          std::lock_guard sperre(mutex_);
          fehler_.push_back(a.Ausnahme);
          a.Handled = behandeln_.load();
        })) {}

  void Behandle(bool ja) { behandeln_ = ja; }
  std::vector<std::exception_ptr> Fehler() {
    std::lock_guard sperre(mutex_);
    return fehler_;
  }
  std::size_t Anzahl() { return Fehler().size(); }
  std::vector<std::string> Meldungen() {
    std::vector<std::string> texte;
    for (auto& f : Fehler()) {
      try {
        std::rethrow_exception(f);
      } catch (const std::exception& e) {
        texte.push_back(e.what());
      } catch (...) {
        texte.push_back("?");
      }
    }
    return texte;
  }

 private:
  std::atomic<bool> behandeln_;
  std::mutex mutex_;
  std::vector<std::exception_ptr> fehler_;
  // Declared last: built after the mutex and list its handler uses, and destroyed before them.
  base::Abonnement abo_;
};

}  // namespace velmor::ui
