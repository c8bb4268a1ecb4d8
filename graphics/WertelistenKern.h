#pragma once

// Der Speicher einer Punkt- oder Zahlenliste: feste Höchstlänge, eine Version für Aufzähler und
// schwach gehaltene Beobachter, die nach jeder Änderung auf dem ändernden Thread gerufen werden.
// Ändert ein Beobachter die Liste erneut, folgt eine weitere Runde statt einer Verschachtelung,
// höchstens 64 Runden; ein Fehler eines Beobachters hält die Runde nicht an und wird danach
// weitergeworfen. Schreiber halten eine kleine Sperre, solange sie das Feld ändern (nie während
// der Meldung); wer von einem anderen Thread als dem schreibenden liest, nimmt seine Kopie mit
// Kopiere unter derselben Sperre, denn ein Anfügen kann das Feld umlagern.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace velmor::graphics {

class Werteliste {
 public:
  virtual ~Werteliste() = default;
  virtual std::int32_t Count() const noexcept = 0;
};

class IWertelistenBeobachter {
 public:
  virtual ~IWertelistenBeobachter() = default;
  virtual void WertelisteGeaendert(Werteliste& liste) = 0;
};

template <typename T>
class WertelistenKern {
 public:
  static constexpr std::size_t kMaxBeobachter = 1024;
  static constexpr int kMaxRunden = 64;

  explicit WertelistenKern(std::size_t maximum) : maximum_(maximum) {}

  void Add(Werteliste& besitzer, const T& wert);
  const T& Hole(std::int64_t index) const;
  void CopyTo(std::span<T> ziel, std::int64_t index) const;
  // Der ganze Inhalt unter der Sperre der Schreiber; ziel wird überschrieben.
  void Kopiere(std::vector<T>& ziel) const;
  bool Beobachte(const std::shared_ptr<IWertelistenBeobachter>& b);
  void Vergiss(const IWertelistenBeobachter* b) noexcept;

  std::size_t Count() const noexcept { return eintraege_.size(); }
  std::size_t Maximum() const noexcept { return maximum_; }
  std::uint32_t Version() const noexcept { return version_; }
  std::span<const T> Eintraege() const noexcept { return eintraege_; }
  std::size_t Beobachterzahl() const noexcept { return beobachter_.size(); }

  // Ein Aufzähler als Wert: Version bei seiner Erzeugung und eine Stelle (-1 am Anfang).
  class Aufzaehler {
   public:
    explicit Aufzaehler(const WertelistenKern& kern) noexcept : kern_(&kern), version_(kern.version_) {}
    bool MoveNext();
    const T& Current() const { return kern_->Hole(index_); }

   private:
    const WertelistenKern* kern_;
    std::uint32_t version_;
    std::int64_t index_ = -1;
  };

 private:
  void Melde(Werteliste& besitzer);
  void EntferneTote() noexcept;

  mutable std::mutex sperre_;
  std::vector<T> eintraege_;
  std::size_t maximum_;
  std::uint32_t version_ = 0;
  std::vector<std::weak_ptr<IWertelistenBeobachter>> beobachter_;
  bool meldet_ = false;
  bool wieder_ = false;
};

struct Point;
extern template class WertelistenKern<Point>;
extern template class WertelistenKern<double>;

}  // namespace velmor::graphics
