#include "studio/app/Ausgabezulauf.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "ui/core/Dispatcher.h"
#include "ui/core/DispatcherTimer.h"

namespace velmor::studio::app {

struct Ausgabezulauf::Kern {
  struct Stueck {
    std::uint64_t nummer;
    std::string text;
  };
  struct Kanal {
    std::deque<Stueck> stuecke;
    std::size_t bytes = 0;
  };

  Abgabe abgabe;
  std::optional<ui::DispatcherTimer> takt;  // nur mit Dispatcher
  base::Abonnement tick;                    // vor dem Takt abgebaut
  std::atomic<std::uint64_t> abgaben{0};
  std::atomic<std::uint64_t> verworfen{0};

  std::mutex sperre;
  std::map<std::string, Kanal, std::less<>> kanaele;  // (sperre)
  std::set<std::uint64_t> wartend;                    // (sperre) vorgemerkte Arbeiten
  std::uint64_t naechste = 1;                         // (sperre)
  bool geplant = false;                               // (sperre) der Takt läuft

  // Nimmt unter der Sperre, je Kanal zusammengefügt und in der Folge des jeweils ersten Stücks: für
  // eine laufende Arbeit alles vor ihr, sonst alles vor der ersten wartenden Arbeit.
  //
  // Für die laufende Arbeit genügt ihre eigene Nummer: ein Stück vor ihr, das hinter einer noch
  // wartenden Arbeit seines Threads läge, gibt es nicht, denn dieser Thread postete jene Arbeit,
  // bevor er das Stück schrieb, und ihre Nummer zog die laufende erst danach, so dass jene früher in
  // der Schlange steht und schon lief. Ein Takt dagegen kennt keinen Thread und hält vor jeder
  // wartenden.
  std::vector<std::pair<std::string, std::string>> Nimm(std::optional<std::uint64_t> eigene, bool& starten) {
    std::vector<std::tuple<std::uint64_t, std::string, std::string>> genommen;
    std::lock_guard halter(sperre);
    std::uint64_t bis = std::numeric_limits<std::uint64_t>::max();
    if (eigene) {
      wartend.erase(*eigene);
      bis = *eigene;
    } else if (!wartend.empty()) {
      bis = *wartend.begin();
    }
    for (auto it = kanaele.begin(); it != kanaele.end();) {
      Kanal& k = it->second;
      if (!k.stuecke.empty() && k.stuecke.front().nummer < bis) {
        std::size_t n = 0, laenge = 0;
        while (n < k.stuecke.size() && k.stuecke[n].nummer < bis)
          laenge += k.stuecke[n++].text.size();
        std::string text;
        text.reserve(laenge);
        const std::uint64_t erste = k.stuecke.front().nummer;
        for (std::size_t i = 0; i < n; ++i) {
          text += k.stuecke.front().text;
          k.stuecke.pop_front();
        }
        k.bytes -= laenge;
        genommen.emplace_back(erste, it->first, std::move(text));
      }
      it = k.stuecke.empty() ? kanaele.erase(it) : std::next(it);
    }
    // Was hinter einer wartenden Arbeit liegen bleibt, holt der nächste Takt, falls sie es nicht tut.
    starten = !kanaele.empty() && takt && !std::exchange(geplant, true);
    std::sort(genommen.begin(), genommen.end(),
              [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    std::vector<std::pair<std::string, std::string>> liste;
    liste.reserve(genommen.size());
    for (auto& [nummer, kanal, text] : genommen)
      liste.emplace_back(std::move(kanal), std::move(text));
    return liste;
  }

  void Leere(std::optional<std::uint64_t> eigene) {
    bool starten = false;
    auto liste = Nimm(eigene, starten);
    if (starten)
      takt->Start();
    Gib(std::move(liste));
  }

  void Gib(std::vector<std::pair<std::string, std::string>> liste) {
    for (auto& [kanal, text] : liste) {
      abgaben.fetch_add(1, std::memory_order_relaxed);
      abgabe(kanal, std::move(text));
    }
  }
};

Ausgabezulauf::Ausgabezulauf(std::shared_ptr<ui::Dispatcher> dispatcher, Abgabe abgabe)
    : kern_(std::make_shared<Kern>()) {
  kern_->abgabe = std::move(abgabe);
  if (!dispatcher)
    return;
  kern_->takt.emplace(std::move(dispatcher), ui::DispatcherPrioritaet::Normal);
  kern_->takt->SetzeInterval(kBildabstand);
  // Der Takt hält den Kern nicht: nach dem Abbau fällt ein eingereihter Tick weg.
  std::weak_ptr<Kern> schwach = kern_;
  kern_->tick = kern_->takt->Tick().Abonniere([schwach](ui::DispatcherTimer& t) {
    const std::shared_ptr<Kern> k = schwach.lock();
    if (!k)
      return;
    t.Stop();
    {
      std::lock_guard halter(k->sperre);
      k->geplant = false;
    }
    k->Leere(std::nullopt);
  });
}

Ausgabezulauf::~Ausgabezulauf() {
  if (kern_->takt)
    kern_->takt->Stop();
}

std::uint64_t Ausgabezulauf::Vormerke() {
  std::lock_guard halter(kern_->sperre);
  const std::uint64_t nummer = kern_->naechste++;
  kern_->wartend.insert(nummer);
  return nummer;
}

void Ausgabezulauf::Vergiss(std::uint64_t nummer) {
  std::lock_guard halter(kern_->sperre);
  kern_->wartend.erase(nummer);
}

void Ausgabezulauf::Lege(std::string kanal, std::string text) {
  if (!kern_->takt) {
    kern_->Gib({{std::move(kanal), std::move(text)}});
    return;
  }
  bool starten = false;
  {
    std::lock_guard halter(kern_->sperre);
    // Unter der Sperre gezogen, damit die Stücke eines Kanals nach Nummern geordnet liegen.
    const std::uint64_t nummer = kern_->naechste++;
    auto it = kern_->kanaele.find(kanal);
    if (it == kern_->kanaele.end())
      it = kern_->kanaele.emplace(std::move(kanal), Kern::Kanal{}).first;
    Kern::Kanal& k = it->second;
    k.bytes += text.size();
    k.stuecke.push_back({nummer, std::move(text)});
    while (k.stuecke.size() > 1 && k.bytes - k.stuecke.front().text.size() >= kBehalteBytes) {
      k.bytes -= k.stuecke.front().text.size();
      kern_->verworfen.fetch_add(k.stuecke.front().text.size(), std::memory_order_relaxed);
      k.stuecke.pop_front();
    }
    starten = !std::exchange(kern_->geplant, true);
  }
  if (starten)
    kern_->takt->Start();
}

void Ausgabezulauf::Leere(std::uint64_t nummer) {
  kern_->Leere(nummer);
}

void Ausgabezulauf::Leere() {
  kern_->Leere(std::nullopt);
}

std::uint64_t Ausgabezulauf::Abgaben() const noexcept {
  return kern_->abgaben.load(std::memory_order_relaxed);
}

std::uint64_t Ausgabezulauf::Verworfen() const noexcept {
  return kern_->verworfen.load(std::memory_order_relaxed);
}

}  // namespace velmor::studio::app
