/*
 * Runs the message loop of a thread: each round first works off the dispatcher, then asks the
 * sources how long it may sleep, waits on their descriptors together with a wake descriptor, and
 * finally calls Bereit on the sources. Exceptions from Vorbereiten and Bereit are parked in
 * Ausnahmefalle and rethrown once the others have had their turn. Sources and the wait object are
 * held as plain pointers, so their owners must keep them alive while they are in use here.
 */
#include "ui/hosts/linux/LinuxSchleife.h"

#include <unistd.h>

#include <algorithm>
#include <string>

#include "base/Fehler.h"
#include "ui/hosts/linux/Ausnahmefalle.h"
#include "ui/hosts/linux/Libc.h"

namespace velmor::ui {

LinuxSchleife::LinuxSchleife(ISystemWarten* warten, std::function<std::int64_t()> jetzt)
    : warten_(warten), jetzt_(std::move(jetzt)), eintraege_(4) {
  if (!warten_)
    throw base::ArgumentNullFehler("warten");
  if (!jetzt_)
    jetzt_ = &Libc::JetztMs;
}

void LinuxSchleife::Melde(ISchleifenQuelle* quelle) {
  if (!quelle)
    throw base::ArgumentNullFehler("quelle");
  if (std::find(quellen_.begin(), quellen_.end(), quelle) != quellen_.end())
    return;
  if (quellen_.size() >= kMaxQuellen)
    throw base::UngueltigeOperationFehler("Mehr als 64 Quellen in einer Schleife.");
  quellen_.push_back(quelle);
  // Slot 0 belongs to the wake descriptor, hence the extra entry. The fourth source needs five
  // slots, and the initial four grow to nine.
  if (eintraege_.size() < quellen_.size() + 1)
    eintraege_.resize(2 * quellen_.size() + 1);
}

void LinuxSchleife::Entferne(ISchleifenQuelle* quelle) {
  // During a round, quellen_ and eintraege_ are matched by index, so removal waits until the round
  // ends. The source can still receive Bereit until then and must stay alive.
  if (inRunde_)
    entfernen_.push_back(quelle);
  else
    EntferneSofort(quelle);
}

void LinuxSchleife::EntferneSofort(ISchleifenQuelle* quelle) noexcept {
  if (auto it = std::find(quellen_.begin(), quellen_.end(), quelle); it != quellen_.end())
    quellen_.erase(it);
}

void LinuxSchleife::Laufe(const std::shared_ptr<Dispatcher>& dispatcher,
                          const std::function<bool()>& weiter) {
  if (!dispatcher)
    throw base::ArgumentNullFehler("dispatcher");
  if (!weiter)
    throw base::ArgumentNullFehler("weiter");
  if (!weckdienst_) {
    ISystemWarten* w = warten_;
    weckdienst_ = std::make_unique<Weckdienst>(dispatcher, [w] { w->Wecke(); });
  }
  while (weiter())
    Runde(*dispatcher);
}

void LinuxSchleife::Runde(Dispatcher& dispatcher) {
  // Runs before inRunde_ is set, so a removal requested by this work takes effect at once.
  dispatcher.Abarbeiten(DispatcherPrioritaet::Hintergrund);
  Ausnahmefalle::WirfAusstehende();
  struct Abschluss {
    LinuxSchleife& s;
    // A destructor does this so that the postponed removals also happen when the round throws.
    ~Abschluss() {
      s.inRunde_ = false;
      for (auto* q : s.entfernen_)
        s.EntferneSofort(q);
      s.entfernen_.clear();
    }
  };
  inRunde_ = true;
  Abschluss abschluss{*this};
  RundeInnen(dispatcher);
}

void LinuxSchleife::RundeInnen(Dispatcher& dispatcher) {
  std::int64_t jetzt = jetzt_();
  int warte = dispatcher.Anzahl() > 0 ? 0 : -1;
  const std::size_t n = quellen_.size();
  eintraege_[0] = pollfd{warten_->WeckDeskriptor(), POLLIN, 0};
  for (std::size_t i = 0; i < n; ++i) {
    ISchleifenQuelle* q = quellen_[i];
    try {
      // -1 means no time limit and the smallest other value wins: 500, 16 and -1 give 16. Pending
      // dispatcher work has already set 0, which nothing can raise.
      const int t = q->Vorbereiten(jetzt);
      if (warte == -1)
        warte = t;
      else if (t >= 0 && t < warte)
        warte = t;
    } catch (...) {
      Ausnahmefalle::MerkeAktuellen();
    }
    eintraege_[i + 1] = pollfd{q->Deskriptor(), POLLIN, 0};
  }
  // A parked exception must not sit out a long wait, so the round only polls and rethrows it
  // below.
  if (Ausnahmefalle::HatAusstehende())
    warte = 0;
  const int r = warten_->Warte(eintraege_.data(), n + 1, warte);
  if (r < 0) {
    // After a failed wait the revents say nothing reliable. Cleared, they still let each source
    // get its Bereit call, so time-based work goes on.
    for (std::size_t i = 0; i <= n; ++i)
      eintraege_[i].revents = 0;
    ++fehlschlaege_;
  } else {
    fehlschlaege_ = 0;
  }
  if (eintraege_[0].revents & kBereitMaske)
    warten_->LeereWecker();
  // The wait may have taken long, so the sources get a fresh time.
  jetzt = jetzt_();
  for (std::size_t j = 0; j < n && j < quellen_.size(); ++j) {
    const pollfd& e = eintraege_[j + 1];
    // Computed before the call because Bereit may register a source and move eintraege_, which
    // would leave e dangling.
    const bool bereit = e.fd >= 0 && (e.revents & kBereitMaske) != 0;
    try {
      quellen_[j]->Bereit(bereit, jetzt);
    } catch (...) {
      Ausnahmefalle::MerkeAktuellen();
    }
  }
  Ausnahmefalle::WirfAusstehende();
  if (fehlschlaege_ >= kMaxFehlschlaege) {
    // Reset before throwing, so a caller that starts the loop again gets a full count.
    fehlschlaege_ = 0;
    throw base::UngueltigeOperationFehler("poll scheitert dauerhaft (errno " +
                                          std::to_string(Libc::LetzterFehler()) +
                                          "); die Nachrichtenschleife bricht ab.");
  }
}

void LinuxSchleife::Dispose() {
  if (weckdienst_) {
    weckdienst_->Dispose();
    weckdienst_.reset();
  }
}

std::int32_t Taktplan::Wartezeit(std::int64_t jetzt, std::int64_t letzterTakt) noexcept {
  if (letzterTakt == kNieGetaktet)
    return 0;
  // In 128 Bit gerechnet: extreme Zeitpunkte laufen nicht über.
  const __int128 rest = static_cast<__int128>(letzterTakt) + kPeriode - jetzt;
  // Time left until the next beat, limited to 0 through kPeriode: an overdue beat gives 0, and a
  // last beat in the future waits one period at most.
  return static_cast<std::int32_t>(std::clamp<__int128>(rest, 0, kPeriode));
}

// Binds the guard to the thread that constructs it; Pruefe throws on any other.
ThreadWaechter::ThreadWaechter() noexcept : thread_(static_cast<int>(gettid())) {}

void ThreadWaechter::Pruefe() const {
  if (static_cast<int>(gettid()) != thread_)
    throw base::UngueltigeOperationFehler("Der Host gehört dem Thread, der ihn zuerst benutzt hat.");
}

}  // namespace velmor::ui
