#pragma once

// Was eine Zeile einer Füllung in Vollfarbe ohne Maske malt, als kurze Folge von Schritten: einmal
// aus den Läufen und Zellen ihrer Deckung gebaut (wie Akkumulator::Durchlaufe sie meldet) und dann
// auf jede Zeile angewandt, deren Beiträge dieselben sind. Das Innere eines Rechtecks oder Rahmens
// hat in jeder Zeile dieselbe Deckung; nur die Farbe je Deckung (die Quelle des Überblendens) wird
// dann nicht mehr je Pixel gerechnet. Jeder Schritt ist genau der, den das Mischen einer
// Vollfarbe in seinen Läufen und Zellen täte: unter der Mindestdeckung nichts, deckend bei voller
// Deckung das Wort, sonst Überblenden mit der Farbe mal Deckung, in Läufen wie pixel::UeberLauf.

#include <cstddef>
#include <cstdint>

#include "graphics/Pixelmischung.h"

namespace velmor::graphics {

#if defined(__SSE2__)

template <std::size_t N>
class Zeilenplan {
 public:
  // durchlauf(lauf, zelle) meldet die Deckung der Zeile; unter mindestens wird nichts gemalt. Falsch,
  // wenn die Zeile mehr als N Schritte braucht.
  template <class Durchlauf>
  bool Baue(Durchlauf&& durchlauf, const pixel::Vollfarbe& c, bool deckend, std::uint32_t wort,
            float mindestens) {
    n_ = 0;
    voll_ = false;
    durchlauf(
        [&](std::int32_t von, std::int32_t bis, float f) {
          if (f < mindestens)
            return;
          if (deckend && f == 1)
            return Lege(Art::Fuellen, von, bis, wort, pixel::Quelle(0, 0, 0, 0));
          const pixel::Quelle q = c.Mit(f);
          const std::uint32_t unten = pixel::Ueber(0, q);
          // Wie pixel::UeberLauf: gibt jedes Ziel dasselbe, wird der Lauf gefüllt.
          if (unten == pixel::Ueber(~std::uint32_t{0}, q))
            return Lege(Art::Fuellen, von, bis, unten, q);
          Lege(Art::Lauf, von, bis, unten, q);
        },
        [&](std::int32_t i, float f) {
          if (f < mindestens)
            return;
          if (deckend && f == 1)
            return Lege(Art::Fuellen, i, i + 1, wort, pixel::Quelle(0, 0, 0, 0));
          Lege(Art::Zelle, i, i + 1, 0, c.Mit(f));
        });
    return !voll_;
  }

  void Male(std::uint32_t* aus) const noexcept {
    for (std::size_t k = 0; k < n_; ++k) {
      const Schritt& s = schritte_[k];
      switch (s.art) {
        case Art::Fuellen:
          if (s.bis - s.von == 1)
            aus[s.von] = s.wort;
          else
            pixel::FuelleWorte(aus + s.von, std::size_t(s.bis - s.von), s.wort);
          break;
        case Art::Zelle:
          aus[s.von] = pixel::Ueber(aus[s.von], pixel::Quelle(s.farbe, s.rest));
          break;
        case Art::Lauf: {
          const pixel::Quelle q(s.farbe, s.rest);
          std::uint32_t vorher = 0, ergebnis = s.wort;
          for (std::int32_t i = s.von; i < s.bis; ++i) {
            const std::uint32_t p = aus[i];
            if (p != vorher) {
              vorher = p;
              ergebnis = pixel::Ueber(p, q);
            }
            aus[i] = ergebnis;
          }
          break;
        }
      }
    }
  }

 private:
  enum class Art : std::uint8_t { Fuellen, Zelle, Lauf };
  struct Schritt {
    __m128 farbe, rest;  // die Quelle
    std::int32_t von, bis;
    std::uint32_t wort;  // Füllen: das Wort; Lauf: das Ergebnis über dem Ziel 0
    Art art;
  };

  void Lege(Art art, std::int32_t von, std::int32_t bis, std::uint32_t wort, const pixel::Quelle& q) {
    if (n_ == N) {
      voll_ = true;
      return;
    }
    schritte_[n_++] = Schritt{q.farbe, q.rest, von, bis, wort, art};
  }

  Schritt schritte_[N];
  std::size_t n_ = 0;
  bool voll_ = false;
};

#endif

}  // namespace velmor::graphics
