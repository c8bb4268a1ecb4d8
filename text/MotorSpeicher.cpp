/*
 * Caches the GSUB and GPOS engines of each font per thread, building each on first request.
 * Lookups go through the calling thread's own store, so threads share no engines. A process-wide
 * directory lists the stores so that a dying font can be removed from every one of them. Where
 * both locks are needed, the directory's is taken before the store's; the reverse order could
 * deadlock.
 */
#include "text/MotorSpeicher.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "base/Fehler.h"
#include "fonts/TrueTypeFont.h"
#include "text/BrahmicShaper.h"

namespace velmor::text {

namespace {

// Die Sperre eines Threadspeichers ist fast immer frei: nur das Zerstören einer Schrift auf einem
// anderen Thread greift hinein.
struct Threadspeicher {
  std::mutex sperre;
  std::unordered_map<const fonts::TrueTypeFont*, std::unique_ptr<MotorSpeicher::Satz>> karte;

  Threadspeicher();
  ~Threadspeicher();
};

// Bewusst nie zerstört: Schriften können noch nach dem Ende von main sterben.
std::mutex& VerzeichnisSperre() {
  static auto* sperre = new std::mutex();
  return *sperre;
}
std::vector<Threadspeicher*>& Verzeichnis() {
  static auto* alle = new std::vector<Threadspeicher*>();
  return *alle;
}

void Abschied(const fonts::TrueTypeFont* font) noexcept {
  std::lock_guard verzeichnis(VerzeichnisSperre());
  for (Threadspeicher* t : Verzeichnis()) {
    // Declared before the store's lock guard and therefore destroyed after it: the engines are
    // freed once that store is unlocked again, while the directory lock is still held.
    std::unique_ptr<MotorSpeicher::Satz> weg;
    std::lock_guard sperre(t->sperre);
    if (auto it = t->karte.find(font); it != t->karte.end()) {
      weg = std::move(it->second);
      t->karte.erase(it);
    }
  }
}

Threadspeicher::Threadspeicher() {
  fonts::TrueTypeFont::SetzeAbschied(&Abschied);
  std::lock_guard verzeichnis(VerzeichnisSperre());
  Verzeichnis().push_back(this);
}

// Taking the directory lock waits for a running Abschied to finish, so it cannot touch the mutex
// or map of a store that is being destroyed.
Threadspeicher::~Threadspeicher() {
  std::lock_guard verzeichnis(VerzeichnisSperre());
  auto& alle = Verzeichnis();
  alle.erase(std::remove(alle.begin(), alle.end(), this), alle.end());
}

Threadspeicher& Meiner() {
  thread_local Threadspeicher speicher;
  return speicher;
}

}  // namespace

MotorSpeicher::Satz::Satz() = default;
MotorSpeicher::Satz::~Satz() = default;

MotorSpeicher::Satz& MotorSpeicher::Hole(const fonts::TrueTypeFont* font) {
  if (!font)
    throw base::ArgumentNullFehler("font");
  Threadspeicher& t = Meiner();
  std::lock_guard sperre(t.sperre);
  // The map holds pointers, so a Satz keeps its address when the map rehashes. The reference
  // returned outlives the lock and stays valid until Abschied removes the font.
  std::unique_ptr<Satz>& satz = t.karte[font];
  if (!satz)
    satz = std::make_unique<Satz>();
  return *satz;
}

GsubEngine* MotorSpeicher::Gsub(const fonts::TrueTypeFont* font) {
  Satz& s = Hole(font);
  // The flag is separate from the pointer so that a null result is remembered and the font is not
  // parsed again on every call. If Build throws, the flag stays false and the next call tries
  // again.
  if (!s.GsubGebaut) {
    s.Gsub = GsubEngine::Build(*font);
    s.GsubGebaut = true;
  }
  return s.Gsub.get();
}

GposEngine* MotorSpeicher::Gpos(const fonts::TrueTypeFont* font) {
  Satz& s = Hole(font);
  if (!s.GposGebaut) {
    s.Gpos = GposEngine::Build(*font);
    s.GposGebaut = true;
  }
  return s.Gpos.get();
}

std::size_t MotorSpeicher::Eintraege() {
  Threadspeicher& t = Meiner();
  std::lock_guard sperre(t.sperre);
  return t.karte.size();
}

// Covers the calling thread's store only. Vectors count by capacity, not size, since that is what
// they have allocated.
std::size_t MotorSpeicher::Speicher() {
  Threadspeicher& t = Meiner();
  std::lock_guard sperre(t.sperre);
  std::size_t n = 0;
  for (const auto& [font, satz] : t.karte) {
    n += sizeof(Satz);
    if (satz->Gsub)
      n += satz->Gsub->Speicher();
    if (satz->Gpos)
      n += satz->Gpos->Speicher();
    for (const auto& plan : satz->Indisch)
      if (plan) {
        n += sizeof(IndischerPlan) +
             plan->formen.size() * (sizeof(std::pair<int, IndischerPlan::Antwort>) + 16);
        for (const auto& liste : plan->listen)
          n += sizeof(liste) + liste.capacity() * sizeof(int);
        for (const auto& stufe : plan->stufen)
          n += sizeof(stufe) + stufe.listen.capacity() * sizeof(std::span<const int>);
      }
  }
  return n;
}

}  // namespace velmor::text
