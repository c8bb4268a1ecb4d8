/*
 * Every request for a theme ends either at one of two shared default themes or in a small cache
 * keyed by font, brightness and accent. Erzeuge settles the request first: it replaces a blank
 * font, passes pure defaults to Hell or Dunkel, and searches the cache only for what remains. Both
 * routes use Baue for a miss and call it with the factory's lock held. Whatever Baue calls must
 * therefore not ask Erzeuge or Standardtheme for a theme on the same thread.
 */
#include "ui/theme/Klar.h"

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/Fehler.h"
#include "ui/theme/Gestalt.h"
#include "ui/theme/KlarEingabe.h"
#include "ui/theme/KlarVorlagen.h"

namespace velmor::ui::Klar {

namespace {

// The cache key. An accent given explicitly stays part of it even if it equals the default accent,
// so such a request gets a cached theme and not the shared one. Fonts are compared as exact
// strings: two spellings that differ in case make two entries.
struct Wunsch {
  std::string Schrift;
  bool Dunkel = false;
  std::optional<graphics::Color> Akzent;

  friend bool operator==(const Wunsch&, const Wunsch&) = default;
};

// Der Zustand der Fabrik lebt bis zum Ende des Prozesses und wird nie abgebaut: Themes, die ein
// Element noch beim Beenden hält, bleiben gültig.
struct Fabrik {
  std::mutex Sperre;
  Ref<Theme> Geteilt[2];
  // Speicher und Reihenfolge in einem: vorn das älteste.
  std::vector<std::pair<Wunsch, Ref<Theme>>> Speicher;
};

Fabrik& DieFabrik() {
  static Fabrik* fabrik = new Fabrik;
  return *fabrik;
}

// Zeigt auf Fabrik::Geteilt[i], sobald das Theme fertig ist.
constinit std::atomic<const Ref<Theme>*> veroeffentlicht[2] = {nullptr, nullptr};
constinit std::atomic<Bauhaken> bauhaken{nullptr};
constinit thread_local bool baut = false;

// Clears the mark on every way out of Baue, including an exception; otherwise this thread would be
// refused every later build.
struct Baumarke {
  Baumarke() noexcept { baut = true; }
  ~Baumarke() { baut = false; }
  Baumarke(const Baumarke&) = delete;
  Baumarke& operator=(const Baumarke&) = delete;
};

bool IstVorgabe(std::string_view schrift) noexcept {
  return schrift == kStandardschrift;
}

}  // namespace

const Ref<Theme>& Hell() {
  // The acquire pairs with the release in Standardtheme: whoever sees the pointer also sees the
  // finished theme behind it.
  if (const Ref<Theme>* t = veroeffentlicht[0].load(std::memory_order_acquire))
    return *t;
  return Standardtheme(false);
}

const Ref<Theme>& Dunkel() {
  if (const Ref<Theme>* t = veroeffentlicht[1].load(std::memory_order_acquire))
    return *t;
  return Standardtheme(true);
}

void PruefeWiedereintritt() {
  if (baut)
    throw base::UngueltigeOperationFehler(
        "Klar.Erzeuge wurde während des Aufbaus eines Klar-Themes erneut aufgerufen.");
}

const Ref<Theme>& Standardtheme(bool dunkel) {
  PruefeWiedereintritt();
  Fabrik& f = DieFabrik();
  const int i = dunkel ? 1 : 0;
  std::lock_guard sperre(f.Sperre);
  // Checked under the lock, so a thread that waited for another's build takes its result. If Baue
  // throws, the slot stays empty and the next call tries again.
  if (!f.Geteilt[i]) {
    f.Geteilt[i] = Baue(dunkel, std::nullopt, kStandardschrift);
    veroeffentlicht[i].store(&f.Geteilt[i], std::memory_order_release);
  }
  return f.Geteilt[i];
}

Ref<Theme> Erzeuge(bool dunkel, std::optional<graphics::Color> akzent, std::string_view schriftfamilie) {
  PruefeWiedereintritt();
  if (woerterbuch_detail::IstLeer(schriftfamilie))
    schriftfamilie = kStandardschrift;
  // Must come before the lock is taken: Hell and Dunkel may enter Standardtheme, which locks the
  // same non-recursive mutex.
  if (!akzent && IstVorgabe(schriftfamilie))
    return dunkel ? Dunkel() : Hell();

  Fabrik& f = DieFabrik();
  Wunsch wunsch{std::string(schriftfamilie), dunkel, akzent};
  std::lock_guard sperre(f.Sperre);
  for (const auto& [w, theme] : f.Speicher)
    if (w == wunsch)
      return theme;
  // Built before anything is evicted, so a failing build leaves the cache as it was.
  Ref<Theme> theme = Baue(dunkel, akzent, schriftfamilie);
  // A hit does not move an entry, so age alone decides: with 16 entries held, the 17th distinct
  // request drops the first. Callers still holding the dropped theme keep it alive through their
  // reference.
  if (f.Speicher.size() >= kSpeicherGroesse)
    f.Speicher.erase(f.Speicher.begin());
  f.Speicher.emplace_back(std::move(wunsch), theme);
  return theme;
}

Ref<Theme> Baue(bool dunkel, std::optional<graphics::Color> akzent, std::string_view schriftfamilie) {
  Baumarke marke;
  auto theme = Neu<Theme>(dunkel ? "Klar dunkel" : "Klar hell");
  theme->Dunkel = dunkel;
  theme->Familie = 1;
  Befuelle(theme->Resources(), dunkel, akzent, schriftfamilie);
  KlarVorlagen::Trage(*theme);
  if (const Bauhaken haken = bauhaken.load(std::memory_order_acquire))
    haken(*theme);
  Gestalt::TrageFamilien(*theme);
  KlarEingabe::Trage(*theme);
  theme->Resources().FriereEin();
  return theme;
}

void SetzeBauhaken(Bauhaken haken) noexcept {
  bauhaken.store(haken, std::memory_order_release);
}

std::size_t SpeicherAnzahl() {
  Fabrik& f = DieFabrik();
  std::lock_guard sperre(f.Sperre);
  return f.Speicher.size();
}

void SetzeAlsStandard() {
  Theme::SetzeStandardLieferant([]() -> Ref<Theme> { return Hell(); });
  KlarVorlagen::TrageHaken();
}

}  // namespace velmor::ui::Klar
