#pragma once

// Die heissen Schleifen über Pixelwörter: Überblenden einer vormultiplizierten Farbe (source-over)
// und Füllen mit einem Wort. Mit SSE2 rechnet ein Befehl die vier Kanäle eines Pixels, in genau den
// Schritten der einfachen Form (erst Produkt, dann die Quelle, dann die halbe Einheit, dann begrenzen
// und abschneiden), so dass beide Formen dasselbe Wort ergeben.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmor::graphics::pixel {

// (int)(v + 0.5) auf [0, 255] begrenzt; NaN wird 0.
inline std::uint32_t Kanal(float v) noexcept {
  v += 0.5f;
  v = v > 0 ? v : 0;
  v = v < 255 ? v : 255;
  return std::uint32_t(int(v));
}

// Das Wort einer vormultiplizierten Farbe: so schreibt es das Überblenden bei a = 1 über jedes Ziel
// (Ziel × 0 trägt nichts bei).
inline std::uint32_t Wort(float r, float g, float b, float a) noexcept {
  return Kanal(a * 255) << 24 | Kanal(r * 255) << 16 | Kanal(g * 255) << 8 | Kanal(b * 255);
}

// Jeder Kanal: Ziel × (1 − a) + Quelle × 255, gerundet und begrenzt.
inline void UeberEinfach(std::uint32_t& ziel, float r, float g, float b, float a) noexcept {
  const float rest = 1 - a;
  ziel = Kanal(float(ziel >> 24) * rest + a * 255) << 24 |
         Kanal(float(ziel >> 16 & 255) * rest + r * 255) << 16 |
         Kanal(float(ziel >> 8 & 255) * rest + g * 255) << 8 | Kanal(float(ziel & 255) * rest + b * 255);
}

#if defined(__SSE2__)

// Eine Quelle, für viele Pixel einmal vorbereitet: Kanäle × 255 in der Reihenfolge der Bytes eines
// Pixelworts (blau zuerst) und 1 − a.
struct Quelle {
  __m128 farbe, rest;
  Quelle(float r, float g, float b, float a) noexcept
      : farbe(_mm_set_ps(a * 255, r * 255, g * 255, b * 255)), rest(_mm_set1_ps(1 - a)) {}
  Quelle(__m128 farbe255, __m128 rest1) noexcept : farbe(farbe255), rest(rest1) {}
};

// Eine vormultiplizierte Vollfarbe, die mit wechselnder Deckung f gemalt wird: die Quelle ist dann
// (r × f, g × f, b × f, a × f), dieselben Produkte wie einzeln gerechnet.
struct Vollfarbe {
  __m128 kanaele;
  float a;
  Vollfarbe(float r, float g, float b, float alpha) noexcept
      : kanaele(_mm_set_ps(alpha, r, g, b)), a(alpha) {}
  Quelle Mit(float f) const noexcept {
    return Quelle(_mm_mul_ps(_mm_mul_ps(kanaele, _mm_set1_ps(f)), _mm_set1_ps(255)), _mm_set1_ps(1 - a * f));
  }
};

inline std::uint32_t Ueber(std::uint32_t ziel, const Quelle& q) noexcept {
  const __m128i null = _mm_setzero_si128();
  __m128i p = _mm_cvtsi32_si128(int(ziel));
  p = _mm_unpacklo_epi16(_mm_unpacklo_epi8(p, null), null);
  __m128 v = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(p), q.rest), q.farbe), _mm_set1_ps(0.5f));
  // max gibt bei NaN im ersten Wert den zweiten zurück: wie die einfache Form.
  v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255));
  __m128i i = _mm_cvttps_epi32(v);
  i = _mm_packs_epi32(i, i);
  i = _mm_packus_epi16(i, i);
  return std::uint32_t(_mm_cvtsi128_si32(i));
}

inline void Ueber(std::uint32_t& ziel, float r, float g, float b, float a) noexcept {
  ziel = Ueber(ziel, Quelle(r, g, b, a));
}

// Immer eingesetzt: in den Zeilenschleifen des Rasterisierers ist der Aufruf teurer als die kurzen Läufe.
[[gnu::always_inline]] inline void FuelleWorte(std::uint32_t* aus, std::size_t n,
                                               std::uint32_t wort) noexcept {
  const __m128i w = _mm_set1_epi32(int(wort));
  std::size_t i = 0;
  // Bis zur nächsten 16-Byte-Grenze einzeln, dann ausgerichtet: so teilt kein Schreiben eine Cachezeile.
  for (; i < n && (reinterpret_cast<std::uintptr_t>(aus + i) & 15) != 0; ++i)
    aus[i] = wort;
  for (; i + 8 <= n; i += 8) {
    _mm_store_si128(reinterpret_cast<__m128i*>(aus + i), w);
    _mm_store_si128(reinterpret_cast<__m128i*>(aus + i + 4), w);
  }
  if (i + 4 <= n) {
    _mm_store_si128(reinterpret_cast<__m128i*>(aus + i), w);
    i += 4;
  }
  for (; i < n; ++i)
    aus[i] = wort;
}

// Dieselbe Quelle über n Pixel. Jeder Kanal des Ergebnisses wächst (schwach) mit dem Zielkanal, denn
// 1 − a ist nicht negativ und Runden, Begrenzen und Abschneiden sind monoton: geben Ziel 0 und Ziel
// 255 dasselbe, dann jedes Ziel, und der Lauf wird einfach gefüllt (eine fast deckende Farbe, deren
// Deckung nur um eine Rundung unter 1 liegt). Sonst wiederholt sich oft das Ziel (einfarbiger
// Hintergrund), und das letzte Ergebnis wird wiederverwendet.
inline void UeberLauf(std::uint32_t* aus, std::size_t n, const Quelle& q) noexcept {
  const std::uint32_t unten = Ueber(0, q);
  if (unten == Ueber(~std::uint32_t{0}, q)) {
    FuelleWorte(aus, n, unten);
    return;
  }
  std::uint32_t vorher = 0, ergebnis = unten;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t p = aus[i];
    if (p != vorher) {
      vorher = p;
      ergebnis = Ueber(p, q);
    }
    aus[i] = ergebnis;
  }
}

inline void UeberAnteil(std::uint32_t& ziel, const Vollfarbe& c, float f) noexcept {
  ziel = Ueber(ziel, c.Mit(f));
}

inline void UeberLaufAnteil(std::uint32_t* aus, std::size_t n, const Vollfarbe& c, float f) noexcept {
  UeberLauf(aus, n, c.Mit(f));
}

#else

struct Vollfarbe {
  float r, g, b, a;
};

inline void UeberAnteil(std::uint32_t& ziel, const Vollfarbe& c, float f) noexcept {
  UeberEinfach(ziel, c.r * f, c.g * f, c.b * f, c.a * f);
}

inline void UeberLaufAnteil(std::uint32_t* aus, std::size_t n, const Vollfarbe& c, float f) noexcept {
  for (std::size_t i = 0; i < n; ++i)
    UeberEinfach(aus[i], c.r * f, c.g * f, c.b * f, c.a * f);
}

inline void Ueber(std::uint32_t& ziel, float r, float g, float b, float a) noexcept {
  UeberEinfach(ziel, r, g, b, a);
}

// Immer eingesetzt: in den Zeilenschleifen des Rasterisierers ist der Aufruf teurer als die kurzen Läufe.
[[gnu::always_inline]] inline void FuelleWorte(std::uint32_t* aus, std::size_t n,
                                               std::uint32_t wort) noexcept {
  std::fill_n(aus, n, wort);
}

#endif

}  // namespace velmor::graphics::pixel
