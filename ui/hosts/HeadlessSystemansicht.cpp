/*
 * Stands in for embedded web and media views by keeping their state and firing their events,
 * without loading or playing anything. Web navigation asks the subscribers first, then extends the
 * history and reports the result at once. Media time is computed from the window's Uhr, so it
 * moves when the embedding code moves that clock; opening and reaching the end are noticed in
 * Pruefe, which must therefore be called repeatedly.
 */
#include "ui/hosts/HeadlessSystemansicht.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/hosts/HeadlessFenster.h"

namespace velmor::ui {

namespace {

constexpr double kTicksJeMs = static_cast<double>(base::TimeSpan::TicksPerMillisecond);

base::TimeSpan AusMs(double ms) noexcept {
  // Rounds to the nearest tick instead of truncating, so fractions of a millisecond survive the
  // conversion.
  return base::TimeSpan(static_cast<std::int64_t>(std::llround(ms * kTicksJeMs)));
}

// Die erste Stelle von muster in text ohne Rücksicht auf ASCII-Gross- und Kleinschreibung.
std::size_t FindeOhneFall(std::string_view text, std::string_view muster) {
  if (muster.size() > text.size())
    return std::string_view::npos;
  for (std::size_t i = 0; i + muster.size() <= text.size(); ++i)
    if (base::GleichOhneAsciiFall(text.substr(i, muster.size()), muster))
      return i;
  return std::string_view::npos;
}

}  // namespace

std::shared_ptr<HeadlessSystemansicht> HeadlessSystemansicht::Erzeuge(
    const std::shared_ptr<HeadlessFenster>& fenster, std::uint8_t art) {
  switch (art) {
    case IHostSystemansichten::kWeb:
      return std::make_shared<HeadlessWebAnsicht>(fenster, art);
    case IHostSystemansichten::kMedien:
      return std::make_shared<HeadlessMedienAnsicht>(fenster, art);
    // Other kinds still get a view, one that tracks placement and disposal without special
    // behaviour.
    default:
      return std::make_shared<HeadlessSystemansicht>(fenster, art);
  }
}

HeadlessSystemansicht::HeadlessSystemansicht(const std::shared_ptr<HeadlessFenster>& fenster,
                                             std::uint8_t art)
    : fenster_(fenster), art_(art) {}

void HeadlessSystemansicht::SetzeLage(bool sichtbar, const graphics::Rect& bereich,
                                      const graphics::Rect& ausschnitt) {
  if (verworfen_)
    throw base::ObjektVerworfenFehler("HeadlessSystemansicht");
  sichtbar_ = sichtbar;
  bereich_ = bereich;
  ausschnitt_ = ausschnitt;
  ++platzierungen_;
}

void HeadlessSystemansicht::Dispose() {
  if (verworfen_)
    return;
  verworfen_ = true;
  sichtbar_ = false;
  // Has to stay the last step: the window's list may hold the last reference, and then this object
  // is gone after Vergiss.
  if (auto f = fenster_.lock())
    f->Vergiss(this);
}

std::int64_t HeadlessSystemansicht::Uhr() const noexcept {
  const auto f = fenster_.lock();
  return f ? f->Uhr : 0;
}

// ---- Web ----------------------------------------------------------------------------------------

bool HeadlessWebAnsicht::Erlaubt(const std::string& ziel) {
  // Subscribers can veto by setting Abbrechen; without any, navigation is allowed.
  WebNavigationArgs a{ziel, false};
  navigiert_.Loese(a);
  return !a.Abbrechen;
}

void HeadlessWebAnsicht::Merke(const std::string& adresse) {
  // Navigating cuts off the forward entries: with A, B, C and index 0, adding D leaves A, D and
  // index 1.
  verlauf_.resize(static_cast<std::size_t>(index_ + 1));
  verlauf_.push_back(adresse);
  index_ = static_cast<std::int32_t>(verlauf_.size()) - 1;
}

void HeadlessWebAnsicht::Navigiere(const std::string& ziel) {
  if (!Erlaubt(ziel))
    return;
  Merke(ziel);
  Lade();
}

void HeadlessWebAnsicht::ZeigeHtml(const std::string& html) {
  const std::string adresse = "about:blank";
  if (!Erlaubt(adresse))
    return;
  html_ = html;
  Merke(adresse);
  titel_.reset();
  const std::size_t auf = FindeOhneFall(html, "<title>");
  const std::size_t zu = FindeOhneFall(html, "</title>");
  // For "<title>Hi</title>" auf is 0 and zu is 9, so 2 characters are taken from position 7. A
  // closing tag before the opening one gives no title.
  if (auf != std::string::npos && zu != std::string::npos && auf + 7 <= zu)
    titel_ = html.substr(auf + 7, zu - auf - 7);
  geladen_.Loese(adresse, true);
}

void HeadlessWebAnsicht::Lade() {
  if (index_ < 0)
    return;
  // A copy, because a handler of geladen_ may navigate again and thereby reallocate verlauf_.
  const std::string adresse = verlauf_[static_cast<std::size_t>(index_)];
  html_.reset();
  const auto it = BekannteSeiten.find(adresse);
  const bool bekannt = it != BekannteSeiten.end();
  titel_ = bekannt ? std::optional<std::string>(it->second) : std::nullopt;
  // An unknown address is reported as failed but keeps its place in the history.
  geladen_.Loese(adresse, bekannt);
}

// ---- Medien -------------------------------------------------------------------------------------

void HeadlessMedienAnsicht::Oeffne(const std::string& quelle) {
  Quelle = quelle;
  spielt_ = false;
  basis_ = 0;
  dauerBekannt_ = false;
  dauer_ = 0;
  // The source is looked up at the next Pruefe, so the result arrives there and not inside this
  // call.
  oeffnenAussteht_ = true;
}

void HeadlessMedienAnsicht::Spiele() {
  // Resetting start_ during playback would discard the time played since then.
  if (spielt_)
    return;
  start_ = Uhr();
  spielt_ = true;
}

void HeadlessMedienAnsicht::Stoppe() {
  spielt_ = false;
  basis_ = 0;
}

void HeadlessMedienAnsicht::Pause() {
  // Must precede clearing spielt_, otherwise Laufzeit would return the old basis_ and the elapsed
  // time would be lost.
  basis_ = Position().TotalMilliseconds();
  spielt_ = false;
}

double HeadlessMedienAnsicht::Laufzeit() const noexcept {
  if (!spielt_)
    return basis_;
  // With basis_ 500, start_ 1000, a clock of 3000 and double speed, this gives 500 + 2000 * 2 =
  // 4500 ms.
  return basis_ + static_cast<double>(Uhr() - start_) * Geschwindigkeit;
}

base::TimeSpan HeadlessMedienAnsicht::Position() const {
  double ms = Laufzeit();
  // A repeating medium is not capped here; Pruefe wraps it around.
  if (dauerBekannt_ && !Wiederholen)
    ms = std::min(ms, dauer_);
  return AusMs(ms);
}

void HeadlessMedienAnsicht::SetzePosition(base::TimeSpan position) {
  double ms = std::max(position.TotalMilliseconds(), 0.0);
  if (dauerBekannt_)
    ms = std::min(ms, dauer_);
  basis_ = ms;
  // Restarts the measurement, so time before the jump is not added to the new position.
  start_ = Uhr();
}

void HeadlessMedienAnsicht::SetzeGeschwindigkeit(double rate) {
  // Die neue Geschwindigkeit gilt ab jetzt, nicht rückwirkend seit dem Start.
  basis_ = Position().TotalMilliseconds();
  start_ = Uhr();
  // Assigned last, since Position above still needs the old rate. After 1000 ms at 1 and 500 ms at
  // 2 the position is 2000, not 3000.
  Geschwindigkeit = rate;
}

std::optional<base::TimeSpan> HeadlessMedienAnsicht::Dauer() const noexcept {
  return dauerBekannt_ ? std::optional(AusMs(dauer_)) : std::nullopt;
}

void HeadlessMedienAnsicht::Pruefe() {
  if (oeffnenAussteht_) {
    // Cleared before the events, so a handler that calls Oeffne again leaves a new request pending
    // for the next call.
    oeffnenAussteht_ = false;
    const auto it = Quelle ? BekannteMedien.find(*Quelle) : BekannteMedien.end();
    if (it != BekannteMedien.end()) {
      dauerBekannt_ = true;
      dauer_ = it->second.TotalMilliseconds();
      geoeffnet_.Loese();
    } else {
      fehler_.Loese(kNichtGefunden);
    }
    return;
  }
  // A duration of 0 or less is excluded, which also keeps the fmod below from dividing by zero.
  if (!spielt_ || !dauerBekannt_ || dauer_ <= 0)
    return;
  const double ms = Laufzeit();
  if (ms < dauer_)
    return;
  if (Wiederholen) {
    // Keeps the overshoot, even across several passes: 7500 ms at a duration of 3000 continues at
    // 1500.
    basis_ = std::fmod(ms, dauer_);
    start_ = Uhr();
  } else {
    // State is settled before ende_ fires, so a handler sees a stopped medium at its end and the
    // event is not repeated by the next call.
    spielt_ = false;
    basis_ = dauer_;
    ende_.Loese();
  }
}

}  // namespace velmor::ui
