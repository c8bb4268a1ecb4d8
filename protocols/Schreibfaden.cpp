#include "protocols/Schreibfaden.h"

#include <pthread.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "base/Fehlertext.h"
#include "protocols/NachrichtenSchreiber.h"

namespace velmor::protocols {

namespace {

std::span<const std::byte> Bytes(const std::string& text) {
  return std::as_bytes(std::span(text.data(), text.size()));
}

}  // namespace

// Der Thread hält den Zustand, so dass der Schreibfaden vor ihm abgebaut werden darf.
struct Schreibfaden::Zustand : std::enable_shared_from_this<Zustand> {
  std::shared_ptr<base::IBytestrom> aus;
  Fehlermeldung beiFehler;

  std::mutex sperre;
  std::condition_variable arbeit;
  std::condition_variable geendet;
  std::vector<std::string> schlange;
  std::size_t wartend = 0;  // Bytes in schlange
  bool schreibt = false;    // der Thread schreibt einen Stapel, der nicht mehr in schlange steht
  bool fadenLaeuft = false;
  std::thread::id faden;    // solange fadenLaeuft
  bool beendet = false;     // nimmt nichts mehr an
  bool aufgegeben = false;  // ein Fehler oder zu viel Wartendes: nichts mehr schreiben
  bool schliessen = false;  // den Strom schliessen, sobald nichts mehr wartet
  bool geschlossen = false;

  // Voraussetzung: sperre gehalten. Wer true bekommt, meldet den Grund.
  bool GibAuf() {
    if (aufgegeben)
      return false;
    aufgegeben = beendet = true;
    schlange.clear();
    wartend = 0;
    arbeit.notify_all();
    return true;
  }

  // Voraussetzung: sperre gehalten, und der Strom ist zu schliessen, wenn das true gibt.
  bool NimmSchliessen() {
    if (geschlossen || !schliessen || schreibt || !schlange.empty())
      return false;
    geschlossen = true;
    return true;
  }

  void Schliesse() noexcept {
    try {
      aus->Schliesse();
    } catch (...) {
    }
  }

  void Schreiben();

  // Voraussetzung: sperre gehalten. Danach rührt der Thread nichts mehr an, was WarteAufEnde sähe.
  void Ende(std::unique_lock<std::mutex>&) {
    fadenLaeuft = false;
    faden = {};
    geendet.notify_all();
  }
};

void Schreibfaden::Zustand::Schreiben() {
  pthread_setname_np(pthread_self(), "velmor-schreib");
  for (;;) {
    // Nur für die Dauer eines Stapels: ein leerer Vektor hält keinen Speicher, während der Thread
    // auf Arbeit wartet.
    std::vector<std::string> stapel;
    {
      std::unique_lock halter(sperre);
      arbeit.wait(halter, [&] { return !schlange.empty() || beendet; });
      if (schlange.empty()) {
        const bool zu = NimmSchliessen();
        if (!zu) {
          Ende(halter);
          return;
        }
        halter.unlock();
        Schliesse();
        halter.lock();
        Ende(halter);
        return;
      }
      stapel.swap(schlange);
      wartend = 0;
      schreibt = true;
    }
    std::exception_ptr fehler;
    try {
      for (const auto& rahmen : stapel)
        aus->Schreibe(Bytes(rahmen));
      aus->Leere();
    } catch (...) {
      fehler = std::current_exception();
    }
    bool melden = false;
    {
      std::lock_guard halter(sperre);
      schreibt = false;
      if (fehler)
        melden = GibAuf();
    }
    if (melden && beiFehler) {
      try {
        beiFehler(base::MeldungVon(fehler, "Schreiben ist fehlgeschlagen: Unbekannter Fehler."));
      } catch (...) {
      }
    }
  }
}

Schreibfaden::Schreibfaden(std::shared_ptr<base::IBytestrom> aus, Fehlermeldung beiFehler)
    : zustand_(std::make_shared<Zustand>()) {
  zustand_->aus = std::move(aus);
  zustand_->beiFehler = std::move(beiFehler);
}

Schreibfaden::~Schreibfaden() {
  Beende(false);
  std::thread faden;
  bool laeuft;
  {
    std::lock_guard halter(zustand_->sperre);
    faden.swap(faden_);
    laeuft = zustand_->fadenLaeuft;
  }
  if (!faden.joinable())
    return;
  // Ein geendeter Thread kehrt gleich zurück; einer, der noch schreibt, hält seinen Zustand selbst.
  if (laeuft || faden.get_id() == std::this_thread::get_id())
    faden.detach();
  else
    faden.join();
}

std::optional<std::string> Schreibfaden::Sende(std::string_view inhalt) {
  std::string rahmen = NachrichtenSchreiber::Gerahmt(inhalt);
  Zustand& z = *zustand_;
  std::lock_guard halter(z.sperre);
  if (z.beendet)
    return std::nullopt;
  if (!z.schreibt && z.schlange.empty()) {
    // Niemand schreibt: was ohne Warten geht, gleich selbst.
    std::size_t geschrieben = 0;
    try {
      geschrieben = z.aus->SchreibeOhneWarten(Bytes(rahmen));
    } catch (...) {
      z.GibAuf();
      return base::MeldungVon(std::current_exception(), "Schreiben ist fehlgeschlagen: Unbekannter Fehler.");
    }
    if (geschrieben == rahmen.size())
      return std::nullopt;
    rahmen.erase(0, geschrieben);
  } else if (z.wartend > 0 && z.wartend + rahmen.size() > kWartendMax) {
    z.GibAuf();
    return "Die Gegenseite liest nicht mehr: mehr als " + std::to_string(kWartendMax) +
           " Bytes warten darauf, geschrieben zu werden.";
  }
  if (!z.fadenLaeuft) {
    try {
      // Ein voriger Thread kann es nicht geben: er endet erst, wenn nichts mehr angenommen wird.
      faden_ = std::thread([z = zustand_] { z->Schreiben(); });
    } catch (...) {
      z.GibAuf();
      return "Der Schreibthread ließ sich nicht starten.";
    }
    z.fadenLaeuft = true;
    z.faden = faden_.get_id();
  }
  z.wartend += rahmen.size();
  z.schlange.push_back(std::move(rahmen));
  z.arbeit.notify_one();
  return std::nullopt;
}

void Schreibfaden::Beende(bool verwerfen) noexcept {
  std::lock_guard halter(zustand_->sperre);
  zustand_->beendet = true;
  if (verwerfen) {
    zustand_->schlange.clear();
    zustand_->wartend = 0;
  }
  zustand_->arbeit.notify_all();
}

void Schreibfaden::SchliesseNachLeeren() noexcept {
  bool jetzt = false;
  {
    std::lock_guard halter(zustand_->sperre);
    zustand_->beendet = true;
    zustand_->schliessen = true;
    // Ohne laufenden Thread wartet nichts mehr: dann gleich.
    jetzt = zustand_->NimmSchliessen();
    zustand_->arbeit.notify_all();
  }
  if (jetzt)
    zustand_->Schliesse();
}

bool Schreibfaden::WarteAufEnde(std::chrono::milliseconds frist) noexcept {
  std::thread faden;
  {
    std::unique_lock halter(zustand_->sperre);
    Zustand& z = *zustand_;
    if (z.fadenLaeuft && z.faden == std::this_thread::get_id())
      return false;
    if (!z.geendet.wait_for(halter, frist, [&] { return !z.fadenLaeuft; }))
      return false;
    faden.swap(faden_);
  }
  if (faden.joinable())
    faden.join();
  return true;
}

}  // namespace velmor::protocols
