#include "base/Aufgabe.h"

#include "base/ThreadPool.h"

namespace velmor::base::aufgabe_detail {

bool IstAbbruch(const std::exception_ptr& fehler) noexcept {
  if (!fehler)
    return false;
  try {
    std::rethrow_exception(fehler);
  } catch (const AbgebrochenFehler&) {
    return true;
  } catch (...) {
    return false;
  }
}

std::exception_ptr AbbruchFehler() {
  return std::make_exception_ptr(AbgebrochenFehler());
}

std::exception_ptr VerlassenFehler() {
  return std::make_exception_ptr(
      UngueltigeOperationFehler("Die Quelle der Aufgabe wurde aufgegeben, ohne sie abzuschließen."));
}

void WirfLeereAufgabe() {
  throw UngueltigeOperationFehler("Die Aufgabe hat keinen Zustand.");
}

ZustandBasis::~ZustandBasis() = default;

void ZustandBasis::Warte() const {
  std::unique_lock sperre(mutex_);
  fertig_.wait(sperre, [this] { return IstFertig(); });
}

bool ZustandBasis::Warte(std::chrono::steady_clock::time_point frist) const {
  std::unique_lock sperre(mutex_);
  return fertig_.wait_until(sperre, frist, [this] { return IstFertig(); });
}

bool ZustandBasis::Warte(std::stop_token token) const {
  if (IstFertig())
    return true;
  // Vor der Sperre angelegt: ein schon ausgelöstes Token ruft gleich im Bau zurück. Der Rückruf
  // weckt unter der Sperre, so dass das Auslösen zwischen Prüfen und Einschlafen nicht verloren
  // geht; abgebaut wird er nach dem Freigeben der Sperre, die ein laufender Rückruf noch braucht.
  std::stop_callback wecker(token, [this] {
    std::lock_guard halter(mutex_);
    fertig_.notify_all();
  });
  std::unique_lock sperre(mutex_);
  fertig_.wait(sperre, [&] { return IstFertig() || token.stop_requested(); });
  return IstFertig();
}

bool ZustandBasis::HaengeAn(IAusfuehrer& ziel, Arbeit& arbeit) {
  std::lock_guard sperre(mutex_);
  if (IstFertig())
    return false;
  fortsetzungen_.push_back({&ziel, std::move(arbeit)});
  return true;
}

bool ZustandBasis::VersucheFehler(std::exception_ptr fehler) {
  // Die Art des Fehlers zu prüfen wirft ihn einmal; ist schon abgeschlossen, lohnt das nicht.
  if (IstFertig())
    return false;
  Stand stand = IstAbbruch(fehler) ? Stand::Abgebrochen : Stand::Fehler;
  return Schliesse(stand, std::move(fehler), [] {});
}

void ZustandBasis::Abbrecher::operator()() const noexcept {
  // Dieser Rückruf kann beim Abschluss, den er selbst auslöst, abgebaut werden: nach dem Aufruf
  // wird nichts mehr von ihm berührt.
  if (auto z = zustand.lock()) {
    try {
      z->VersucheAbbruch();
    } catch (...) {
      ThreadPool::MeldeUnbehandelt(std::current_exception());
    }
  }
}

void ZustandBasis::BindeAbbruch(std::stop_token token) {
  if (!token.stop_possible() || IstFertig())
    return;
  // Ohne die Sperre anlegen: ein schon ausgelöstes Token ruft sofort zurück, und das schließt ab.
  auto bindung =
      std::make_unique<std::stop_callback<Abbrecher>>(std::move(token), Abbrecher{weak_from_this()});
  std::unique_lock sperre(mutex_);
  if (IstFertig()) {
    sperre.unlock();
    return;  // bindung wird ohne Sperre abgebaut
  }
  bindungen_.push_back(std::move(bindung));
}

void ZustandBasis::Verteile(std::vector<Fortsetzung> faellig, std::vector<Bindung> bindungen) noexcept {
  fertig_.notify_all();
  for (auto& f : faellig) {
    try {
      f.ziel->Poste(std::move(f.arbeit));
    } catch (...) {
      // Der Abschließende kann mit einem Ausführer, der nichts mehr annimmt, nichts anfangen.
      ThreadPool::MeldeUnbehandelt(std::current_exception());
    }
  }
  // Erst jetzt, ohne Sperre: der Abbau einer Bindung wartet auf ihren gerade auf einem anderen
  // Thread laufenden Rückruf, und der braucht die Sperre.
  bindungen.clear();
}

}  // namespace velmor::base::aufgabe_detail
