/*
 * Runs a daily cycle per dispatcher: Melde finds or creates the thread's entry and arms its
 * one-shot plan, the tick runs PruefeUndPlane, and that either plans the next midnight or takes
 * the entry off the list. All entries sit in one process-wide list that Melde, the tick and the
 * shutdown handler change under its lock. Where both locks are held, the list lock is taken first
 * and the entry lock second; the tick releases its entry lock before it takes the list lock.
 */
#include "ui/controls/calendar/Tageswechsel.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

#include "base/Fehler.h"
#include "base/Ortszeit.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/DispatcherTimer.h"

namespace velmor::ui {

namespace {

struct Eintrag {
  // Members are destroyed in reverse order, so the subscription ends before the timer goes, and
  // the timer before its dispatcher reference.
  std::shared_ptr<Dispatcher> dispatcher;
  std::unique_ptr<DispatcherTimer> zeitgeber;
  base::Abonnement tick;
  std::mutex sperre;  // schützt nur kalender
  std::vector<std::weak_ptr<IHeutePruefer>> kalender;

  // Entfernt abgebaute Kalender; true, wenn noch einer lebt. Unter sperre.
  bool RaeumeAufUnterSperre() {
    std::erase_if(kalender, [](const auto& k) { return k.expired(); });
    return !kalender.empty();
  }
  void Plane() {
    // One tick is 100 ns: 1 second is 10,000,000 ticks, or 1,000,000,000 ns. The 25-hour maximum
    // gives 9e13 ns, well within 64 bits.
    zeitgeber->SetzeInterval(std::chrono::duration_cast<base::Dauer>(
        std::chrono::nanoseconds(Tageswechsel::BisNaechsteMitternacht().Ticks() * 100)));
    zeitgeber->Start();
  }
  void PruefeUndPlane();
};

struct Stand {
  std::mutex sperre;
  std::vector<std::shared_ptr<Eintrag>> eintraege;
  base::Abonnement beendet;
};

Stand& Prozessstand() {
  static Stand* stand = [] {
    auto* s = new Stand;  // lebt bis zum Ende des Prozesses
    s->beendet = Dispatcher::DispatcherBeendet().Abonniere([s](Dispatcher& d) {
      std::vector<std::shared_ptr<Eintrag>> weg;
      {
        std::lock_guard sperre(s->sperre);
        for (auto it = s->eintraege.begin(); it != s->eintraege.end();) {
          if ((*it)->dispatcher.get() == &d) {
            weg.push_back(std::move(*it));
            it = s->eintraege.erase(it);
          } else {
            ++it;
          }
        }
      }
      // Abgebaut wird ausserhalb der Sperre: der Zeitgeber nimmt die Sperre seines Dispatchers.
    });
    return s;
  }();
  return *stand;
}

void Eintrag::PruefeUndPlane() {
  std::size_t n;
  {
    std::lock_guard s(sperre);
    n = kalender.size();
  }
  bool lebte = false;
  // Counting down means that erasing slot i only shifts slots already visited. With three slots
  // and slot 1 dead, slot 2 moves to 1 and slot 0 is still asked next.
  for (std::size_t i = n; i-- > 0;) {
    std::shared_ptr<IHeutePruefer> k;
    {
      // Held only for the lookup. PruefeHeute may lead back into Melde, which locks this same
      // non-recursive mutex; the list can also shrink meanwhile, hence the bounds check.
      std::lock_guard s(sperre);
      if (i >= kalender.size())
        continue;
      k = kalender[i].lock();
      if (!k)
        kalender.erase(kalender.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!k)
      continue;
    lebte = true;
    try {
      k->PruefeHeute();
    } catch (...) {
      if (!Anwendung::MeldeAusnahme(std::current_exception()))
        throw;
    }
  }
  // A calendar that dies right after answering still counts here, so the timer runs one more round
  // before the entry is dropped.
  bool weiter = lebte;
  if (!weiter) {
    std::lock_guard s(sperre);
    weiter = RaeumeAufUnterSperre();
  }
  if (weiter) {
    Plane();
    return;
  }
  zeitgeber->Stop();
  auto& stand = Prozessstand();
  std::shared_ptr<Eintrag> selbst;
  {
    std::lock_guard s(stand.sperre);
    auto it = std::find_if(stand.eintraege.begin(), stand.eintraege.end(),
                           [this](const auto& e) { return e.get() == this; });
    // The entry may already be gone from the list; then there is nothing to hand over.
    if (it != stand.eintraege.end()) {
      selbst = std::move(*it);
      stand.eintraege.erase(it);
    }
  }
  // selbst darf erst nach dem Tick fallen: der Zeitgeber läuft gerade in ihm.
  if (selbst)
    dispatcher->Post(DispatcherPrioritaet::Hintergrund, [selbst] {});
}

// Räumt die Einträge anderer Threads auf, deren Kalender alle abgebaut sind. Unter der
// Prozesssperre; gibt die entfernten Einträge zum Abbau ausserhalb zurück.
std::vector<std::shared_ptr<Eintrag>> RaeumeListeAuf(Stand& stand, const Dispatcher* eigener) {
  std::vector<std::shared_ptr<Eintrag>> weg;
  for (std::size_t i = stand.eintraege.size(); i-- > 0;) {
    auto& e = stand.eintraege[i];
    if (e->dispatcher.get() == eigener)
      continue;
    bool lebt;
    {
      std::lock_guard s(e->sperre);
      lebt = e->RaeumeAufUnterSperre();
    }
    if (lebt)
      continue;
    e->zeitgeber->Stop();  // von jedem Thread erlaubt; weckt dessen Dispatcher bei Bedarf
    // Move before erase: e refers to the slot itself and is invalid once the slot is erased.
    weg.push_back(std::move(e));
    stand.eintraege.erase(stand.eintraege.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return weg;
}

// The caller holds the list lock. The returned copy keeps the entry alive after that lock is
// released.
std::shared_ptr<Eintrag> Finde(Stand& stand, const Dispatcher& d) {
  for (const auto& e : stand.eintraege)
    if (e->dispatcher.get() == &d)
      return e;
  return nullptr;
}

}  // namespace

void Tageswechsel::Melde(const std::shared_ptr<IHeutePruefer>& kalender) {
  if (!kalender)
    throw base::ArgumentNullFehler("kalender");
  auto dispatcher = Dispatcher::Aktuell();
  if (!dispatcher)
    return;
  auto& stand = Prozessstand();
  std::shared_ptr<Eintrag> eintrag;
  // Declared before the lock so that, on early returns too, removed entries are destroyed after it
  // is released.
  std::vector<std::shared_ptr<Eintrag>> weg;
  {
    std::lock_guard sperre(stand.sperre);
    weg = RaeumeListeAuf(stand, dispatcher.get());
    eintrag = Finde(stand, *dispatcher);
    if (!eintrag) {
      eintrag = std::make_shared<Eintrag>();
      eintrag->dispatcher = dispatcher;
      eintrag->zeitgeber = std::make_unique<DispatcherTimer>(dispatcher, DispatcherPrioritaet::Normal);
      // Captures a raw pointer because a shared one would form a cycle: the entry owns the
      // subscription, which would own the entry.
      eintrag->tick = eintrag->zeitgeber->Tick().Abonniere(
          [e = eintrag.get()](DispatcherTimer&) { e->PruefeUndPlane(); });
      stand.eintraege.push_back(eintrag);
    }
    std::lock_guard liste(eintrag->sperre);
    for (std::size_t i = eintrag->kalender.size(); i-- > 0;) {
      auto k = eintrag->kalender[i].lock();
      if (!k)
        eintrag->kalender.erase(eintrag->kalender.begin() + static_cast<std::ptrdiff_t>(i));
      else if (k == kalender)
        return;
    }
    // At the limit the calendar is silently left out; dead slots met in the loop above have
    // already made room.
    if (eintrag->kalender.size() >= kMaxKalender)
      return;
    eintrag->kalender.push_back(kalender);
  }
  if (!eintrag->zeitgeber->IsEnabled())
    eintrag->Plane();
}

base::TimeSpan Tageswechsel::BisNaechsteMitternacht() noexcept {
  constexpr auto kStunde = base::TimeSpan::FromHours(1);
  const auto jetzt = Kalenderdienst::Jetzt();
  if (!jetzt)
    return kStunde;
  const auto morgen = jetzt->Ortszeit.Date().PlusTage(1);
  if (!morgen)
    return kStunde;
  // The target is converted to world time so that days with a clock change are measured at their
  // real length.
  auto ziel = base::WeltzeitVon(*morgen);
  if (!ziel)
    return kStunde;
  // Where clocks jump forward at midnight, 00:00 does not occur that day; 01:00 is used as the
  // target instead.
  if (!ziel->Existiert) {
    const auto spaeter = morgen->Plus(kStunde);
    ziel = spaeter ? base::WeltzeitVon(*spaeter) : std::nullopt;
    if (!ziel)
      return kStunde;
  }
  // At 23:59:30 local time this gives 30 + 1 = 31 seconds, so the tick falls just past the date
  // change.
  auto abstand = ziel->Weltzeit - jetzt->Weltzeit + base::TimeSpan::FromSeconds(1);
  const auto kMin = base::TimeSpan::FromSeconds(1), kMax = base::TimeSpan::FromHours(25);
  // A zero or negative distance becomes 1 second, so Plane never sets an empty interval.
  return abstand < kMin ? kMin : (abstand > kMax ? kMax : abstand);
}

bool Tageswechsel::HatEintrag(const Dispatcher& dispatcher) {
  auto& stand = Prozessstand();
  std::lock_guard sperre(stand.sperre);
  return Finde(stand, dispatcher) != nullptr;
}

std::size_t Tageswechsel::Kalender(const Dispatcher& dispatcher) {
  auto& stand = Prozessstand();
  std::lock_guard sperre(stand.sperre);
  const auto e = Finde(stand, dispatcher);
  if (!e)
    return 0;
  std::lock_guard liste(e->sperre);
  // Counts slots, including calendars that have died but have not been cleared yet.
  return e->kalender.size();
}

bool Tageswechsel::ZeitgeberLaeuft(const Dispatcher& dispatcher) {
  auto& stand = Prozessstand();
  std::shared_ptr<Eintrag> e;
  {
    std::lock_guard sperre(stand.sperre);
    e = Finde(stand, dispatcher);
  }
  return e && e->zeitgeber->IsEnabled();
}

}  // namespace velmor::ui
