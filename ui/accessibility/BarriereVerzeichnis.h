#pragma once

// Das Verzeichnis eines Stands von Knotennummer zu Stelle: eine flache Streutafel mit linearer
// Sondierung. Ein Bau trägt jede seiner gut zehntausend Nummern ein, und jeder Leser fragt nach
// Nummern; eine Tafel mit einem Eintrag je Knoten auf dem Heap kostete dort je Bau zehntausend
// Anlagen und ebenso viele Freigaben, jede Frage einen Sprung in verstreuten Speicher. Leeren behält
// den Platz, damit der nächste Bau ohne Anlage auskommt.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace velmor::ui {

class BarriereVerzeichnis {
 public:
  static constexpr std::uint32_t kLeer = std::numeric_limits<std::uint32_t>::max();

  BarriereVerzeichnis() = default;
  BarriereVerzeichnis(const BarriereVerzeichnis&) = default;
  BarriereVerzeichnis& operator=(const BarriereVerzeichnis&) = default;
  BarriereVerzeichnis(BarriereVerzeichnis&& o) noexcept
      : plaetze_(std::move(o.plaetze_)),
        maske_(std::exchange(o.maske_, 0)),
        anzahl_(std::exchange(o.anzahl_, 0)) {
    o.plaetze_.clear();
  }
  BarriereVerzeichnis& operator=(BarriereVerzeichnis&& o) noexcept {
    BarriereVerzeichnis(std::move(o)).swap(*this);
    return *this;
  }
  void swap(BarriereVerzeichnis& o) noexcept {
    plaetze_.swap(o.plaetze_);
    std::swap(maske_, o.maske_);
    std::swap(anzahl_, o.anzahl_);
  }

  std::size_t size() const noexcept { return anzahl_; }
  bool empty() const noexcept { return anzahl_ == 0; }

  // Die Stelle der Nummer oder nullptr.
  const std::uint32_t* Finde(std::int32_t id) const noexcept {
    if (plaetze_.empty())
      return nullptr;
    for (auto i = Anfang(id);; i = (i + 1) & maske_) {
      const auto& p = plaetze_[i];
      if (p.Stelle == kLeer)
        return nullptr;
      if (p.Id == id)
        return &p.Stelle;
    }
  }
  bool Hat(std::int32_t id) const noexcept { return Finde(id) != nullptr; }

  // Trägt die Nummer mit ihrer Stelle ein oder ersetzt deren Stelle; die Stelle darf nicht kLeer sein.
  void Setze(std::int32_t id, std::uint32_t stelle) {
    bool neu;
    Eintrag(id, stelle, neu) = stelle;
  }

  // Trägt die Nummer mit der Stelle ein, wenn sie fehlt; steht sie schon da, bleibt ihre Stelle.
  // Gibt die Stelle der Nummer danach, neu sagt, ob sie eingetragen wurde.
  std::uint32_t SetzeNeu(std::int32_t id, std::uint32_t stelle, bool& neu) {
    return Eintrag(id, stelle, neu);
  }

  // Holt den Platz, an dem die Suche nach der Nummer beginnt, schon in den Cache; liest nichts.
  [[gnu::always_inline]] void LadeVor(std::int32_t id) const noexcept {
    if (!plaetze_.empty())
      __builtin_prefetch(&plaetze_[Anfang(id)]);
  }

  // Nimmt die Nummer heraus; die Einträge dahinter rücken auf, damit keine Lücke eine Suche beendet.
  bool Entferne(std::int32_t id) noexcept {
    if (plaetze_.empty())
      return false;
    auto i = Anfang(id);
    for (;; i = (i + 1) & maske_) {
      if (plaetze_[i].Stelle == kLeer)
        return false;
      if (plaetze_[i].Id == id)
        break;
    }
    for (auto j = (i + 1) & maske_;; j = (j + 1) & maske_) {
      const auto& q = plaetze_[j];
      if (q.Stelle == kLeer)
        break;
      // q bleibt, wenn sein Anfang zyklisch in (i, j] liegt; sonst füllt es die Lücke bei i.
      const auto k = Anfang(q.Id);
      if (i <= j ? (i < k && k <= j) : (i < k || k <= j))
        continue;
      plaetze_[i] = q;
      i = j;
    }
    plaetze_[i].Stelle = kLeer;
    --anzahl_;
    return true;
  }

  // Leert und hält Platz für wenigstens n Nummern.
  void Leere(std::size_t n = 0) {
    std::size_t groesse = 16;
    while (groesse < n * 2)
      groesse *= 2;
    if (groesse > plaetze_.size()) {
      plaetze_.assign(groesse, Platz{});
      maske_ = groesse - 1;
    } else if (anzahl_ > 0) {
      for (auto& p : plaetze_)
        p.Stelle = kLeer;
    }
    anzahl_ = 0;
  }

 private:
  // Die gespeicherte Stelle der Nummer; fehlt sie, wird sie mit stelle eingetragen (neu).
  std::uint32_t& Eintrag(std::int32_t id, std::uint32_t stelle, bool& neu) {
    if ((anzahl_ + 1) * 2 > plaetze_.size())
      Wachse(plaetze_.empty() ? 16 : plaetze_.size() * 2);
    for (auto i = Anfang(id);; i = (i + 1) & maske_) {
      auto& p = plaetze_[i];
      neu = p.Stelle == kLeer;
      if (neu) {
        p = {id, stelle};
        ++anzahl_;
        return p.Stelle;
      }
      if (p.Id == id)
        return p.Stelle;
    }
  }

  struct Platz {
    std::int32_t Id = 0;
    std::uint32_t Stelle = kLeer;
  };

  std::size_t Anfang(std::int32_t id) const noexcept {
    // Je acht aufeinanderfolgende Nummern teilen sich eine Cachezeile, die Achtergruppen streut
    // Fibonacci über die Tafel. Der Prozess vergibt die Nummern fortlaufend, und der Bau trägt sie
    // meist in derselben Folge ein: so kostet nur jede achte Nummer einen Fehlzugriff.
    const auto n = static_cast<std::uint32_t>(id);
    const auto gruppe = static_cast<std::uint64_t>(n >> 3) * 0x9E3779B97F4A7C15ull;
    return ((static_cast<std::size_t>(gruppe >> 32) << 3) | (n & 7u)) & maske_;
  }

  void Wachse(std::size_t groesse) {
    std::vector<Platz> alt(groesse, Platz{});
    alt.swap(plaetze_);
    maske_ = groesse - 1;
    anzahl_ = 0;
    for (const auto& p : alt)
      if (p.Stelle != kLeer)
        Setze(p.Id, p.Stelle);
  }

  std::vector<Platz> plaetze_;
  std::size_t maske_ = 0;
  std::size_t anzahl_ = 0;
};

}  // namespace velmor::ui
