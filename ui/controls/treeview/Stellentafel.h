#pragma once

// Die Tafel der Stellen eines Vorgangs an den Kästchen (TreeViewHaken.cpp): jeder Knoten, den er
// berührt, bekommt eine feste Stelle. Nur für die Baumansicht und ihre Tests.

#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>

#include "base/GenullterSpeicher.h"
#include "ui/controls/treeview/TreeView.h"

namespace velmor::ui::baum_detail {

// Jeder Knoten, den ein Vorgang berührt, bekommt für dessen Dauer eine feste Stelle; Einträge,
// Besuche und Auslöser liegen in Feldern nach dieser Stelle statt in Tafeln je Knoten. Die Tafel
// der Stellen streut nach der Adresse (offene Adressierung). Ein Platz hat vier Byte: unten die
// Stelle plus 1 (0 heisst leer) in so vielen Bits, wie die Tafel Plätze zählt, darüber als Marke
// Bits der Streuung; die Adresse selbst steht im Feld der Knoten, das der Plan nach den Stellen
// führt, und wird nur bei gleicher Marke verglichen. Die Tafel ist höchstens halb voll, so passt
// die Stelle immer.
class Stellentafel {
 public:
  static constexpr std::uint32_t kKeine = UINT32_MAX;

  // `erwartet`: wie viele Knoten der Vorgang wohl berührt (so viele wie der letzte); die Tafel
  // beginnt gross genug dafür. Ihr Speicher kommt genullt vom System (ein leerer Platz ist null),
  // darum kostet ein zu grosser Anfang nur die Seiten, die der Vorgang wirklich berührt (bei grossen
  // Seiten je 2 MB; höchstens so viel, wie das Nullen der ganzen Tafel kostete).
  Stellentafel(const Hakenaenderungen& knoten, std::size_t erwartet) : knoten_(knoten) {
    std::size_t n = 64;
    while (n < 2 * (erwartet + 1) && n < kMaxPlaetze)
      n *= 2;
    Lege(n);
  }

  std::uint32_t Finde(const void* adresse) const noexcept {
    const Ort ort = Verorte(adresse);
    for (std::size_t i = ort.platz;; i = (i + 1) & maske_) {
      const std::uint32_t p = plaetze_[i];
      if (p == 0)
        return kKeine;
      if ((p & ~stellenmaske_) == ort.marke && knoten_[(p & stellenmaske_) - 1].Knoten.get() == adresse)
        return (p & stellenmaske_) - 1;
    }
  }

  // Die Stelle der Adresse; `frisch` sagt, ob sie eben vergeben wurde (dann ist es `naechste`, und
  // der Aufrufer legt den Knoten an dieser Stelle ab, bevor er die Tafel wieder fragt).
  [[gnu::always_inline]] std::uint32_t Hole(const void* adresse, std::uint32_t naechste, bool& frisch) {
    if ((zahl_ + 1) * 2 > groesse_)
      Wachse();
    // Der Teil des Orts, der nur am Speicherblock hängt, gilt für dessen Knoten, die meist
    // nacheinander kommen: gemerkt statt je Knoten gemischt.
    const std::uint64_t block = reinterpret_cast<std::uintptr_t>(adresse) >> kSpeicherBits;
    if (block != merkBlock_) {
      merkBlock_ = block;
      merk_ = Blockteil(block);
    }
    const Ort ort = Verorte(adresse, merk_);
    FordereBlockAn(ort.platz);
    for (std::size_t i = ort.platz;; i = (i + 1) & maske_) {
      std::uint32_t& p = plaetze_[i];
      if (p == 0) {
        p = ort.marke | (naechste + 1);
        ++zahl_;
        frisch = true;
        return naechste;
      }
      if ((p & ~stellenmaske_) == ort.marke && knoten_[(p & stellenmaske_) - 1].Knoten.get() == adresse) {
        frisch = false;
        return (p & stellenmaske_) - 1;
      }
    }
  }

 private:
  // Mehr Plätze fasst die Stelle in vier Byte nicht.
  static constexpr std::size_t kMaxPlaetze = std::size_t{1} << 32;
  // Ein Block der Tafel: 256 Plätze (1 KB) für einen Block von 16 KB des Speichers, je 64 Byte der
  // Adressen ein Platz. Ein Knoten samt Zähler hat mehr als 64 Byte, zwei Knoten eines
  // Speicherblocks treffen sich also nie im ersten Platz, und ein Speicherblock voller Knoten belegt
  // höchstens die Hälfte seines Blocks der Tafel.
  static constexpr int kSpeicherBits = 14;
  static constexpr int kPlatzBits = 8;
  static constexpr std::size_t kBlockPlaetze = std::size_t{1} << kPlatzBits;

  struct Ort {
    std::size_t platz;
    std::uint32_t marke;
  };

  static std::uint64_t Mische(std::uint64_t h) noexcept {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
  }

  // Der erste Platz und die Marke einer Adresse. Die Tafel hat so viele Blöcke, wie ihre Grösse
  // hergibt, und ebenso viele Speicherblöcke bilden ein Fenster. Innerhalb eines Fensters geht jeder
  // Speicherblock auf einen eigenen Block der Tafel: seine Nummer mit der Streuung des Fensters
  // verknüpft und mit einer ungeraden Zahl malgenommen, beides umkehrbar; nacheinander angelegte
  // Knoten treffen sich also nie, solange das Fenster reicht. Nur Speicherblöcke verschiedener
  // Fenster teilen sich einen Block der Tafel; ihre Plätze darin sind mit der Streuung ihres Fensters
  // vertauscht, damit die Suche des einen nicht an den Plätzen des anderen entlangläuft, und das
  // Malnehmen legt benachbarte Speicherblöcke weit auseinander, damit ein voller Block nicht in den
  // nächsten vollen überläuft. (Zufällig gestreute Blöcke fielen oft zu dritt oder viert in einen
  // Block der Tafel, und die Suche lief dort im Mittel über drei bis zehn Plätze.)
  struct Blockort {
    std::uint64_t h;
    std::size_t tafelblock;
  };
  [[gnu::always_inline]] Blockort Blockteil(std::uint64_t block) const noexcept {
    const std::uint64_t h = Mische(block >> blockBits_);
    return {h, static_cast<std::size_t>((((block ^ h) * 0x9e3779b97f4a7c15ULL) << kPlatzBits) & blockMaske_)};
  }
  [[gnu::always_inline]] Ort Verorte(const void* adresse, const Blockort& b) const noexcept {
    const std::uint64_t a = reinterpret_cast<std::uintptr_t>(adresse);
    const std::uint64_t zeile = a >> (kSpeicherBits - kPlatzBits);
    const std::size_t imBlock = (zeile ^ b.h) & (kBlockPlaetze - 1);
    const std::size_t platz = (b.tafelblock | imBlock) & maske_;
    // Die Marke aus anderen Bits: die Streuung des Fensters und, breit gemischt, der Platz im Block.
    const auto marke = static_cast<std::uint32_t>((b.h >> 32) ^ ((zeile * 0xc2b2ae3d27d4eb4fULL) >> 32));
    return {platz, marke & ~stellenmaske_};
  }
  [[gnu::always_inline]] Ort Verorte(const void* adresse) const noexcept {
    return Verorte(adresse, Blockteil(reinterpret_cast<std::uintptr_t>(adresse) >> kSpeicherBits));
  }

  // Die Knoten eines Blocks des Speichers kommen meist nacheinander, ihre Plätze liegen aber in den
  // 16 Zeilen seines Blocks der Tafel verteilt: beim ersten Platz in einem anderen Block werden
  // alle Zeilen auf einmal angefordert, statt eine nach der anderen zu verfehlen.
  void FordereBlockAn(std::size_t platz) noexcept {
    const std::size_t block = platz >> kPlatzBits;
    if (block == letzterBlock_ || groesse_ < kBlockPlaetze)
      return;
    letzterBlock_ = block;
    for (std::size_t zeile = 0; zeile < kBlockPlaetze; zeile += 16)
      __builtin_prefetch(&plaetze_[(block << kPlatzBits) + zeile], 1);
  }

  void Lege(std::size_t n) {
    if (n > kMaxPlaetze)
      throw std::length_error("Kontrollkästchen: zu viele Knoten in einem Vorgang");
    plaetze_ = base::Genullt<std::uint32_t>(n);
    groesse_ = n;
    maske_ = n - 1;
    stellenmaske_ = static_cast<std::uint32_t>(maske_);
    blockBits_ = 0;
    while ((kBlockPlaetze << blockBits_) < n)
      ++blockBits_;
    blockMaske_ = n > kBlockPlaetze ? maske_ & ~(kBlockPlaetze - 1) : 0;
    letzterBlock_ = SIZE_MAX;
    merkBlock_ = UINT64_MAX;
  }

  // Neu verteilt in der Folge der Stellen: das Feld der Knoten wird dabei der Reihe nach gelesen.
  void Wachse() {
    Lege(groesse_ * 2);
    for (std::uint32_t s = 0; s < zahl_; ++s) {
      const void* adresse = knoten_[s].Knoten.get();
      const std::uint64_t block = reinterpret_cast<std::uintptr_t>(adresse) >> kSpeicherBits;
      if (block != merkBlock_) {
        merkBlock_ = block;
        merk_ = Blockteil(block);
      }
      const Ort ort = Verorte(adresse, merk_);
      std::size_t i = ort.platz;
      while (plaetze_[i] != 0)
        i = (i + 1) & maske_;
      plaetze_[i] = ort.marke | (s + 1);
    }
  }

  const Hakenaenderungen& knoten_;
  base::GenulltesFeld<std::uint32_t> plaetze_;
  std::size_t groesse_ = 0;
  std::size_t maske_ = 0;
  std::uint32_t stellenmaske_ = 0;
  int blockBits_ = 0;
  std::size_t blockMaske_ = 0;
  std::size_t zahl_ = 0;
  std::size_t letzterBlock_ = SIZE_MAX;
  // Der Speicherblock des letzten Holens und der Teil seines Orts, der nur an ihm hängt.
  std::uint64_t merkBlock_ = UINT64_MAX;
  Blockort merk_{};
};

}  // namespace velmor::ui::baum_detail
