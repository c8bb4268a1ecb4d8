#include "base/Verzoegerung.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "base/Uhrwecker.h"

namespace velmor::base {

namespace {

using namespace std::chrono_literals;

// Wie oft Uhren, die den Zeitgeber nicht selbst wecken, befragt werden.
constexpr Dauer kFremdeUhrTakt = 10ms;

struct Eintrag {
  const IUhr* uhr = nullptr;
  MonotonZeit frist;
  AufgabenQuelle<void> quelle;
  std::optional<std::stop_callback<std::function<void()>>> abbruch;
};

class Zeitgeber {
 public:
  static Zeitgeber& Prozessweit() {
    static Zeitgeber zeitgeber;
    return zeitgeber;
  }

  // Eine verstellte Testuhr weckt den Zeitgeber, damit er seine Fristen neu prüft.
  Zeitgeber() { uhrwecker::Setze(&WeckeProzessweit); }

  void Fuege(std::shared_ptr<Eintrag> eintrag) {
    {
      std::lock_guard sperre(sperre_);
      if (!faden_.joinable())
        faden_ = std::thread([this] { Lauf(); });
      offen_.push_back(std::move(eintrag));
      ++weckungen_;
    }
    bereit_.notify_one();
  }

  void Wecke() noexcept {
    {
      std::lock_guard sperre(sperre_);
      ++weckungen_;
    }
    bereit_.notify_one();
  }

  ~Zeitgeber() {
    uhrwecker::Setze(nullptr);
    {
      std::lock_guard sperre(sperre_);
      ende_ = true;
    }
    bereit_.notify_one();
    if (faden_.joinable())
      faden_.join();
  }

 private:
  static void WeckeProzessweit() noexcept { Prozessweit().Wecke(); }

  void Lauf() {
    std::unique_lock sperre(sperre_);
    while (!ende_) {
      // Fällige und erledigte Einträge verlassen die Liste unter der Sperre, werden aber erst ohne
      // sie abgeschlossen und abgebaut: der Abbau eines stop_callback wartet auf einen laufenden
      // Rückruf, und der nimmt für Wecke dieselbe Sperre.
      std::vector<std::shared_ptr<Eintrag>> heraus;
      MonotonZeit naechste = MonotonZeit::max();
      bool fremde = false;
      std::erase_if(offen_, [&](const std::shared_ptr<Eintrag>& e) {
        if (e->quelle.IstFertig() || e->uhr->JetztMonoton() >= e->frist) {
          heraus.push_back(e);
          return true;
        }
        if (e->uhr == &Systemuhr())
          naechste = std::min(naechste, e->frist);
        else
          fremde = true;
        return false;
      });
      if (!heraus.empty()) {
        sperre.unlock();
        for (auto& e : heraus)
          e->quelle.VersucheSetzeErgebnis();
        heraus.clear();
        sperre.lock();
        continue;
      }
      if (fremde)
        naechste = std::min(naechste, FristNach(kFremdeUhrTakt, JetztMonoton()));
      const std::uint64_t stand = weckungen_;
      const auto geweckt = [&] { return ende_ || weckungen_ != stand; };
      if (naechste == MonotonZeit::max())
        bereit_.wait(sperre, geweckt);
      else
        bereit_.wait_until(sperre, naechste, geweckt);
    }
  }

  std::mutex sperre_;
  std::condition_variable bereit_;
  std::vector<std::shared_ptr<Eintrag>> offen_;
  std::uint64_t weckungen_ = 0;
  bool ende_ = false;
  std::thread faden_;
};

}  // namespace

Aufgabe<void> Verzoegere(const IUhr& uhr, Dauer dauer, std::stop_token abbruch) {
  auto eintrag = std::make_shared<Eintrag>();
  eintrag->uhr = &uhr;
  eintrag->frist = FristNach(dauer, uhr.JetztMonoton());
  Aufgabe<void> aufgabe = eintrag->quelle.Aufgabe();
  if (abbruch.stop_possible()) {
    // Nur schwach gehalten: der Eintrag lebt in der Liste des Zeitgebers, nicht in seinem Rückruf.
    std::weak_ptr<Eintrag> schwach = eintrag;
    eintrag->abbruch.emplace(abbruch, [schwach] {
      if (auto e = schwach.lock())
        e->quelle.VersucheSetzeAbgebrochen();
      Zeitgeber::Prozessweit().Wecke();
    });
  }
  Zeitgeber::Prozessweit().Fuege(std::move(eintrag));
  return aufgabe;
}

}  // namespace velmor::base
