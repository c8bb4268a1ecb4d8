// Von den Koeffizienten zum Bild: Dequantisierung, inverse DCT in einfacher Genauigkeit (die
// gerade Matrixform; die Ergebnisse sind durch diese Arithmetik festgelegt), Hochrechnen der
// Farbanteile mit dem Dreiecksfilter und Farbumwandlung.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VELMOR_JPEG_AVX2 1
#endif

#include "graphics/JpegIntern.h"

namespace velmor::graphics {

using jpeg::Format;
using jpeg::Nicht;

namespace {

struct Basis {
  float wert[8][8];  // [u][x]
  Basis() {
    const float pi = 3.14159265358979323846f;
    for (int u = 0; u < 8; ++u) {
      const float c = u == 0 ? 0.70710677f : 1.0f;
      for (int x = 0; x < 8; ++x) {
        const float winkel = static_cast<float>(u * (2 * x + 1)) * pi * 0.0625f;
        wert[u][x] = std::cos(winkel) * c * 0.5f;
      }
    }
  }
  static const Basis& Von() {
    static const Basis basis;
    return basis;
  }
};

}  // namespace

// Die beiden Durchgänge als Summen in fester Reihenfolge (u, dann v aufsteigend, von +0 an). Mit SSE2
// rechnen vier Spuren dieselben Produkte und Summen für vier Spalten zugleich. Ein Summand ±0 ändert
// keine dieser Summen (sie beginnen bei +0 und werden nie −0, denn x + (−x) ist +0), darum fallen
// Koeffizienten 0 und Zeilen, deren Zwischenwerte alle +0 sind, weg, ohne ein Bit zu ändern. Gerundet
// wird zur nächsten, bei Gleichstand geraden Zahl, wie nearbyint im üblichen Rundungsmodus.
// Die Matrixform Summe für Summe: der Massstab für die Form mit SSE2 und ihr Ersatz ohne SSE2.
void jpeg::TransformiereEinfach(const std::int32_t* f, std::uint8_t* aus, int praezision) {
  const auto& b = Basis::Von().wert;
  const int versatz = 1 << (praezision - 1), hoechster = (1 << praezision) - 1;
  float t[8][8];
  for (int r = 0; r < 8; ++r)
    for (int x = 0; x < 8; ++x) {
      float summe = 0.0f;
      for (int u = 0; u < 8; ++u)
        summe += b[u][x] * static_cast<float>(f[r * 8 + u]);
      t[r][x] = summe;
    }
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      float s = 0.0f;
      for (int v = 0; v < 8; ++v)
        s += b[v][y] * t[v][x];
      int wert = static_cast<int>(std::nearbyint(s)) + versatz;
      wert = wert < 0 ? 0 : wert > hoechster ? hoechster : wert;
      aus[y * 8 + x] = static_cast<std::uint8_t>(wert >> (praezision - 8));
    }
}

void jpeg::Transformiere(const std::int32_t* f, std::uint8_t* aus, int praezision) {
  std::uint8_t zeilen[8];
  for (int r = 0; r < 8; ++r) {
    zeilen[r] = 0;
    for (int u = 0; u < 8; ++u)
      zeilen[r] = std::uint8_t(zeilen[r] | (f[r * 8 + u] != 0) << u);
  }
  Transformiere(f, zeilen, aus, praezision);
}

#if defined(VELMOR_JPEG_AVX2)
namespace {

// Dieselben Summen wie mit SSE2, nur eine Zeile von acht Spalten in einem Register statt zwei Hälften:
// je Spur dieselben Produkte und Summen in derselben Reihenfolge, ohne zusammengezogenes Multiplizieren
// und Addieren (kein FMA), also dieselben Bits.
__attribute__((target("avx2"))) void TransformiereAvx2(const std::int32_t* f, const std::uint8_t* zeilen,
                                                       std::uint8_t* aus, std::size_t schritt,
                                                       int praezision) {
  const auto& b = Basis::Von().wert;
  const int versatz = 1 << (praezision - 1), hoechster = (1 << praezision) - 1;
  // Jede Zeile r geht gleich nach ihrem ersten Durchgang in alle acht Summen der Ausgabezeilen ein: je
  // Summe dieselben Summanden in derselben Reihenfolge (r aufsteigend) wie Zeile für Zeile.
  __m256 s[8];
#pragma GCC unroll 8
  for (int y = 0; y < 8; ++y)
    s[y] = _mm256_setzero_ps();
  for (int r = 0; r < 8; ++r) {
    unsigned bits = zeilen[r];
    if (bits == 0)
      continue;
    __m256 t = _mm256_setzero_ps();
    for (; bits != 0; bits &= bits - 1) {
      const int u = __builtin_ctz(bits);
      const __m256 k = _mm256_set1_ps(static_cast<float>(f[r * 8 + u]));
      t = _mm256_add_ps(t, _mm256_mul_ps(_mm256_loadu_ps(&b[u][0]), k));
    }
#pragma GCC unroll 8
    for (int y = 0; y < 8; ++y)
      s[y] = _mm256_add_ps(s[y], _mm256_mul_ps(_mm256_set1_ps(b[r][y]), t));
  }
  const __m256i v = _mm256_set1_epi32(versatz), oben = _mm256_set1_epi32(hoechster),
                null = _mm256_setzero_si256();
  const __m128i schieben = _mm_cvtsi32_si128(praezision - 8);
  const auto wert = [&](__m256 summe) __attribute__((target("avx2"))) {
    const __m256i w = _mm256_add_epi32(_mm256_cvtps_epi32(summe), v);
    return _mm256_sra_epi32(_mm256_min_epi32(_mm256_max_epi32(w, null), oben), schieben);
  };
  // Vier Zeilen auf einmal zu Bytes: die Hälften der Zeilen liegen nach dem Packen verschränkt.
  const __m256i ordnung = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
#pragma GCC unroll 2
  for (int y = 0; y < 8; y += 4) {
    const __m256i p01 = _mm256_packs_epi32(wert(s[y]), wert(s[y + 1]));
    const __m256i p23 = _mm256_packs_epi32(wert(s[y + 2]), wert(s[y + 3]));
    const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(p01, p23), ordnung);
    const __m128i vorn = _mm256_castsi256_si128(bytes), hinten = _mm256_extracti128_si256(bytes, 1);
    std::uint8_t* z = aus + std::size_t(y) * schritt;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(z), vorn);
    _mm_storeh_pd(reinterpret_cast<double*>(z + schritt), _mm_castsi128_pd(vorn));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(z + 2 * schritt), hinten);
    _mm_storeh_pd(reinterpret_cast<double*>(z + 3 * schritt), _mm_castsi128_pd(hinten));
  }
}

}  // namespace
#endif

namespace {
std::atomic<bool> nurSse2{false};
}  // namespace

void jpeg::NurSse2(bool ja) noexcept {
  nurSse2.store(ja, std::memory_order_relaxed);
}

bool jpeg::MitAvx2() noexcept {
#if defined(VELMOR_JPEG_AVX2)
  static const bool hat = __builtin_cpu_supports("avx2");
  return hat && !nurSse2.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

void jpeg::Transformiere(const std::int32_t* f, const std::uint8_t* zeilen, std::uint8_t* aus,
                         int praezision) {
  TransformiereInEbene(f, zeilen, aus, 8, praezision, MitAvx2());
}

void jpeg::Transformiere(const std::int32_t* f, const std::uint8_t* zeilen, std::uint8_t* aus, int praezision,
                         bool avx2) {
  TransformiereInEbene(f, zeilen, aus, 8, praezision, avx2 && MitAvx2());
}

void jpeg::TransformiereInEbene(const std::int32_t* f, const std::uint8_t* zeilen, std::uint8_t* aus,
                                std::size_t schritt, int praezision, bool avx2) {
#if defined(VELMOR_JPEG_AVX2)
  if (avx2)
    return TransformiereAvx2(f, zeilen, aus, schritt, praezision);
#else
  (void)avx2;
#endif
  const auto& b = Basis::Von().wert;
  const int versatz = 1 << (praezision - 1), hoechster = (1 << praezision) - 1;
#if defined(__SSE2__)
  // Je Zeile die Koeffizienten ungleich 0 als Bits, aufsteigend durchlaufen: dieselbe Reihenfolge der u;
  // jede Zeile geht gleich in die Summen aller Ausgabezeilen ein, r aufsteigend wie Zeile für Zeile.
  __m128 s[8][2];
#pragma GCC unroll 8
  for (int y = 0; y < 8; ++y)
    s[y][0] = s[y][1] = _mm_setzero_ps();
  for (int r = 0; r < 8; ++r) {
    unsigned bits = zeilen[r];
    if (bits == 0)
      continue;
    __m128 links = _mm_setzero_ps(), rechts = _mm_setzero_ps();
    for (; bits != 0; bits &= bits - 1) {
      const int u = __builtin_ctz(bits);
      const __m128 k = _mm_set1_ps(static_cast<float>(f[r * 8 + u]));
      links = _mm_add_ps(links, _mm_mul_ps(_mm_loadu_ps(&b[u][0]), k));
      rechts = _mm_add_ps(rechts, _mm_mul_ps(_mm_loadu_ps(&b[u][4]), k));
    }
#pragma GCC unroll 8
    for (int y = 0; y < 8; ++y) {
      const __m128 c = _mm_set1_ps(b[r][y]);
      s[y][0] = _mm_add_ps(s[y][0], _mm_mul_ps(c, links));
      s[y][1] = _mm_add_ps(s[y][1], _mm_mul_ps(c, rechts));
    }
  }
  const __m128i v = _mm_set1_epi32(versatz), null = _mm_setzero_si128(), oben = _mm_set1_epi32(hoechster);
  const __m128i schieben = _mm_cvtsi32_si128(praezision - 8);
  const auto wert = [&](__m128 summe) {
    __m128i w = _mm_add_epi32(_mm_cvtps_epi32(summe), v);
    // Begrenzen auf [0, hoechster] in 32 Bit (SSE2 kennt kein min/max für epi32).
    w = _mm_and_si128(w, _mm_cmpgt_epi32(w, _mm_set1_epi32(-1)));
    const __m128i zuGross = _mm_cmpgt_epi32(w, oben);
    w = _mm_or_si128(_mm_and_si128(zuGross, oben), _mm_andnot_si128(zuGross, w));
    return _mm_sra_epi32(w, schieben);
  };
#pragma GCC unroll 4
  for (int y = 0; y < 8; y += 2) {
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(wert(s[y][0]), wert(s[y][1])),
                                           _mm_packs_epi32(wert(s[y + 1][0]), wert(s[y + 1][1])));
    std::uint8_t* z = aus + std::size_t(y) * schritt;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(z), bytes);
    _mm_storeh_pd(reinterpret_cast<double*>(z + schritt), _mm_castsi128_pd(bytes));
  }
  (void)null;
#else
  (void)zeilen;
  std::uint8_t samples[64];
  TransformiereEinfach(f, samples, praezision);
  for (int y = 0; y < 8; ++y)
    std::memcpy(aus + std::size_t(y) * schritt, samples + y * 8, 8);
#endif
}

namespace {

std::uint8_t Klemme(float wert) {
  const float gerundet = std::nearbyint(wert);
  return static_cast<std::uint8_t>(gerundet < 0.0f ? 0.0f : gerundet > 255.0f ? 255.0f : gerundet);
}

}  // namespace

namespace {

// Die Farbrechnung eines Pixels in float, für beide Ausgaben dieselbe.
struct Rgb8 {
  std::uint8_t R, G, B;
};
inline Rgb8 RgbEinesPixels(std::uint8_t y, std::uint8_t cb, std::uint8_t cr) {
  const float yf = static_cast<float>(y), cbs = static_cast<float>(cb - 128),
              crs = static_cast<float>(cr - 128);
  const float rot = yf + 1.402f * crs;
  const float gruen = (yf - 0.344136f * cbs) - 0.714136f * crs;
  const float blau = yf + 1.772f * cbs;
  return {Klemme(rot), Klemme(gruen), Klemme(blau)};
}

#if defined(__SSE2__)
// Dieselben float-Ausdrücke für vier Pixel in vier Spuren; gepackt R0..R3 G0..G3 B0..B3 und vier
// Nullbytes. Die Werte liegen weit innerhalb von 32 Bit, also ist Runden zur ganzen Zahl und dann
// Begrenzen (die Sättigung beim Packen) dasselbe wie Runden in float und Begrenzen in float.
inline __m128i VierPixelRgb(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr) {
  const __m128i null = _mm_setzero_si128();
  const __m128 mitte = _mm_set1_ps(128.0f);
  const auto lade = [&](const std::uint8_t* q) {
    std::uint32_t w;
    std::memcpy(&w, q, 4);
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(w)), null), null));
  };
  const __m128 yf = lade(y);
  // cb − 128 ganzzahlig und dann nach float ist dasselbe wie float(cb) − 128: beides genau.
  const __m128 cbs = _mm_sub_ps(lade(cb), mitte), crs = _mm_sub_ps(lade(cr), mitte);
  const __m128 rot = _mm_add_ps(yf, _mm_mul_ps(_mm_set1_ps(1.402f), crs));
  const __m128 gruen = _mm_sub_ps(_mm_sub_ps(yf, _mm_mul_ps(_mm_set1_ps(0.344136f), cbs)),
                                  _mm_mul_ps(_mm_set1_ps(0.714136f), crs));
  const __m128 blau = _mm_add_ps(yf, _mm_mul_ps(_mm_set1_ps(1.772f), cbs));
  const __m128i rg = _mm_packs_epi32(_mm_cvtps_epi32(rot), _mm_cvtps_epi32(gruen));
  const __m128i bb = _mm_packs_epi32(_mm_cvtps_epi32(blau), null);
  return _mm_packus_epi16(rg, bb);
}
#endif

#if defined(VELMOR_JPEG_AVX2)
// Dieselben float-Ausdrücke für acht Pixel in acht Spuren; je 128-Bit-Hälfte vier Pixel gepackt wie bei
// VierPixelRgb (R0..R3 G0..G3 B0..B3, vier Nullbytes), ohne zusammengezogenes Multiplizieren und
// Addieren, also dieselben Bits.
__attribute__((target("avx2"), always_inline)) inline __m256 LadeAcht(const std::uint8_t* q) {
  return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q))));
}

__attribute__((target("avx2"), always_inline)) inline void AchtPixelRgb(const std::uint8_t* y,
                                                                        const std::uint8_t* cb,
                                                                        const std::uint8_t* cr, __m256i& k) {
  const __m256 mitte = _mm256_set1_ps(128.0f);
  const __m256 yf = LadeAcht(y);
  const __m256 cbs = _mm256_sub_ps(LadeAcht(cb), mitte), crs = _mm256_sub_ps(LadeAcht(cr), mitte);
  const __m256 rot = _mm256_add_ps(yf, _mm256_mul_ps(_mm256_set1_ps(1.402f), crs));
  const __m256 gruen = _mm256_sub_ps(_mm256_sub_ps(yf, _mm256_mul_ps(_mm256_set1_ps(0.344136f), cbs)),
                                     _mm256_mul_ps(_mm256_set1_ps(0.714136f), crs));
  const __m256 blau = _mm256_add_ps(yf, _mm256_mul_ps(_mm256_set1_ps(1.772f), cbs));
  const __m256i rg = _mm256_packs_epi32(_mm256_cvtps_epi32(rot), _mm256_cvtps_epi32(gruen));
  const __m256i bb = _mm256_packs_epi32(_mm256_cvtps_epi32(blau), _mm256_setzero_si256());
  k = _mm256_packus_epi16(rg, bb);
}

// Je acht Pixel 24 Bytes RGB; jede Hälfte schreibt 16 Bytes, von denen die letzten vier die nächste
// überschreibt, darum endet die Schleife zehn Pixel vor dem Ende.
__attribute__((target("avx2"))) std::size_t YCbCrZuRgb3Avx2(const std::uint8_t* y, const std::uint8_t* cb,
                                                            const std::uint8_t* cr, std::size_t n,
                                                            std::uint8_t* rgb) {
  const __m256i ordnung = _mm256_setr_epi8(0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11, -1, -1, -1, -1, 0, 4, 8, 1,
                                           5, 9, 2, 6, 10, 3, 7, 11, -1, -1, -1, -1);
  std::size_t p = 0;
  for (; p + 10 <= n; p += 8) {
    __m256i k;
    AchtPixelRgb(y + p, cb + p, cr + p, k);
    k = _mm256_shuffle_epi8(k, ordnung);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rgb + 3 * p), _mm256_castsi256_si128(k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rgb + 3 * p + 12), _mm256_extracti128_si256(k, 1));
  }
  return p;
}

__attribute__((target("avx2"))) std::size_t YCbCrZuWortenAvx2(const std::uint8_t* y, const std::uint8_t* cb,
                                                              const std::uint8_t* cr, std::size_t n,
                                                              std::uint32_t* worte) {
  const __m256i voll = _mm256_set1_epi8(-1);
  std::size_t p = 0;
  for (; p + 8 <= n; p += 8) {
    __m256i k;
    AchtPixelRgb(y + p, cb + p, cr + p, k);
    const __m256i bg = _mm256_unpacklo_epi8(_mm256_srli_si256(k, 8), _mm256_srli_si256(k, 4));
    const __m256i ra = _mm256_unpacklo_epi8(k, voll);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(worte + p), _mm256_unpacklo_epi16(bg, ra));
  }
  return p;
}
#endif

}  // namespace

void jpeg::YCbCrZuRgb(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, std::size_t n,
                      std::uint8_t* rgb, std::size_t schritt) {
  std::size_t p = 0;
#if defined(VELMOR_JPEG_AVX2)
  if (schritt == 3 && MitAvx2())
    p = YCbCrZuRgb3Avx2(y, cb, cr, n, rgb);
#endif
#if defined(__SSE2__)
  for (; p + 4 <= n; p += 4) {
    alignas(16) std::uint8_t k[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(k), VierPixelRgb(y + p, cb + p, cr + p));
    for (int i = 0; i < 4; ++i) {
      std::uint8_t* z = rgb + (p + std::size_t(i)) * schritt;
      z[0] = k[i], z[1] = k[4 + i], z[2] = k[8 + i];
    }
  }
#endif
  for (; p < n; ++p) {
    const Rgb8 f = RgbEinesPixels(y[p], cb[p], cr[p]);
    std::uint8_t* z = rgb + p * schritt;
    z[0] = f.R;
    z[1] = f.G;
    z[2] = f.B;
  }
}

void jpeg::YCbCrZuWorten(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, std::size_t n,
                         std::uint32_t* worte) {
  std::size_t p = 0;
#if defined(VELMOR_JPEG_AVX2)
  if (MitAvx2())
    p = YCbCrZuWortenAvx2(y, cb, cr, n, worte);
#endif
#if defined(__SSE2__)
  const __m128i voll = _mm_set1_epi8(-1);
  for (; p + 4 <= n; p += 4) {
    // R0..R3 G0..G3 B0..B3, dann je Pixel B, G, R, 255: das Wort 255 << 24 | R << 16 | G << 8 | B.
    const __m128i k = VierPixelRgb(y + p, cb + p, cr + p);
    const __m128i bg = _mm_unpacklo_epi8(_mm_srli_si128(k, 8), _mm_srli_si128(k, 4));
    const __m128i ra = _mm_unpacklo_epi8(k, voll);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(worte + p), _mm_unpacklo_epi16(bg, ra));
  }
#endif
  for (; p < n; ++p) {
    const Rgb8 f = RgbEinesPixels(y[p], cb[p], cr[p]);
    worte[p] = 0xFF000000u | std::uint32_t(f.R) << 16 | std::uint32_t(f.G) << 8 | f.B;
  }
}

namespace {

// Rechnet eine Ebene von w × h Zeile für Zeile auf W × H hoch: gleich groß (die Zeile der Ebene selbst),
// waagerecht verdoppelt oder in beiden Richtungen verdoppelt, mit Gewichten 3/4 und 1/4 und wiederholtem
// Rand. Alle Summen sind nicht negativ und bleiben unter 2^15: das Teilen ist ein Schieben, und 16 Bit je
// Wert reichen.
class Hochrechner {
 public:
  Hochrechner(const std::uint8_t* ebene, int schritt, int w, int h, int zw, int zh)
      : ebene_(ebene), schritt_(std::size_t(schritt)), w_(w), h_(h) {
    if (w == zw && h == zh) {
      art_ = Art::Gleich;
      return;
    }
    const bool waagerecht = (zw == 2 * w || zw == 2 * w - 1) && w > 1;
    const bool senkrecht = (zh == 2 * h || zh == 2 * h - 1) && h > 1;
    if (waagerecht && h == zh)
      art_ = Art::Waagerecht;
    else if (waagerecht && senkrecht)
      art_ = Art::Beide;
    else
      Nicht("Eine Komponente von " + std::to_string(w) + "x" + std::to_string(h) + " auf " +
            std::to_string(zw) + "x" + std::to_string(zh) +
            " hochzurechnen wird nicht unterstuetzt - nur 4:4:4, 4:2:2 und 4:2:0.");
    // Vorn und hinten je ein wiederholter Randwert, dahinter Platz für ganze Achtergruppen.
    rand_.assign(std::size_t(w) + 24, 0);
    aus_.assign(2 * std::size_t(w) + 32, 0);
  }

  const std::uint8_t* Zeile(int j) {
    switch (art_) {
      case Art::Gleich:
        return ebene_ + std::size_t(j) * schritt_;
      case Art::Waagerecht:
        Waagerecht(ebene_ + std::size_t(j) * schritt_);
        return aus_.data();
      case Art::Beide:
        break;
    }
    const auto zeile = [this](int i) { return i < 0 ? 0 : i >= h_ ? h_ - 1 : i; };
    const int nah = j / 2, fern = (j & 1) ? nah + 1 : nah - 1;
    Beide(ebene_ + std::size_t(zeile(nah)) * schritt_, ebene_ + std::size_t(zeile(fern)) * schritt_);
    return aus_.data();
  }

 private:
  enum class Art { Gleich, Waagerecht, Beide };

  // aus[2n] = (3 s[n] + s[n − 1] + 1) / 4, aus[2n + 1] = (3 s[n] + s[n + 1] + 2) / 4.
  void Waagerecht(const std::uint8_t* s) {
    std::uint16_t* r = rand_.data();
    for (int x = 0; x < w_; ++x)
      r[x + 1] = s[x];
    r[0] = s[0], r[w_ + 1] = s[w_ - 1];
    Verdopple(2, 1, 2);
  }

  // summe[x] = 3 a[x] + b[x], dann aus[2n] = (3 summe[n] + summe[n − 1] + 8) / 16 und
  // aus[2n + 1] = (3 summe[n] + summe[n + 1] + 7) / 16.
  void Beide(const std::uint8_t* a, const std::uint8_t* b) {
    std::uint16_t* r = rand_.data();
    int x = 0;
#if defined(__SSE2__)
    const __m128i null = _mm_setzero_si128();
    for (; x + 8 <= w_; x += 8) {
      const __m128i va = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + x)), null);
      const __m128i vb = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + x)), null);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(r + x + 1),
                       _mm_add_epi16(_mm_add_epi16(_mm_add_epi16(va, va), va), vb));
    }
#endif
    for (; x < w_; ++x)
      r[x + 1] = std::uint16_t(3 * a[x] + b[x]);
    r[0] = r[1], r[w_ + 1] = r[w_];
    Verdopple(4, 8, 7);
  }

  // Aus rand_ (Randwert, w Werte, Randwert) 2w Samples: (3 c + links + gerade) >> stufe und
  // (3 c + rechts + ungerade) >> stufe. Werte über 255 kommen nicht vor (16 · 255 + 8 < 256 · 16).
  void Verdopple(int stufe, int gerade, int ungerade) {
    const std::uint16_t* r = rand_.data();
    std::uint8_t* o = aus_.data();
    int n = 0;
#if defined(__SSE2__)
    const __m128i g = _mm_set1_epi16(std::int16_t(gerade)), u = _mm_set1_epi16(std::int16_t(ungerade));
    const __m128i schieben = _mm_cvtsi32_si128(stufe);
    for (; n < w_; n += 8) {
      const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + n));
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + n + 1));
      const __m128i re = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + n + 2));
      const __m128i c3 = _mm_add_epi16(_mm_add_epi16(c, c), c);
      const __m128i ev = _mm_srl_epi16(_mm_add_epi16(_mm_add_epi16(c3, l), g), schieben);
      const __m128i od = _mm_srl_epi16(_mm_add_epi16(_mm_add_epi16(c3, re), u), schieben);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 2 * n),
                       _mm_packus_epi16(_mm_unpacklo_epi16(ev, od), _mm_unpackhi_epi16(ev, od)));
    }
#else
    for (; n < w_; ++n) {
      const int c3 = 3 * r[n + 1];
      o[2 * n] = std::uint8_t((c3 + r[n] + gerade) >> stufe);
      o[2 * n + 1] = std::uint8_t((c3 + r[n + 2] + ungerade) >> stufe);
    }
#endif
  }

  const std::uint8_t* ebene_;
  std::size_t schritt_;
  int w_, h_;
  Art art_ = Art::Gleich;
  std::vector<std::uint16_t> rand_;
  std::vector<std::uint8_t> aus_;
};

}  // namespace

DecodedImage::DecodedImage(std::int32_t width, std::int32_t height, JpegColorSpace colorSpace,
                           std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), farbraum_(colorSpace), pixels_(std::move(pixels)) {
  if (width <= 0)
    throw base::ArgumentBereichFehler("width", std::to_string(width));
  if (height <= 0)
    throw base::ArgumentBereichFehler("height", std::to_string(height));
  const int art = static_cast<int>(colorSpace);
  if (art < 0 || art > 2)
    throw base::ArgumentBereichFehler("colorSpace", std::to_string(art));
  const std::int64_t erwartet = std::int64_t(width) * height * ComponentsOf(colorSpace);
  if (static_cast<std::int64_t>(pixels_.size()) != erwartet)
    throw base::ArgumentFehler("Erwartet " + std::to_string(erwartet) + " Sample-Bytes, erhalten " +
                                   std::to_string(pixels_.size()) + ".",
                               "pixels");
}

int DecodedImage::ComponentsOf(JpegColorSpace farbraum) {
  switch (farbraum) {
    case JpegColorSpace::Gray:
      return 1;
    case JpegColorSpace::Rgb:
      return 3;
    case JpegColorSpace::Cmyk:
      return 4;
  }
  throw base::ArgumentBereichFehler("colorSpace", std::to_string(static_cast<int>(farbraum)));
}

void JpegDecoder::JpegFrame::Zustand::Finish(const jpeg::Tabellen& tabellen) {
  for (const auto& k : komponenten)
    if (k.scans == 0)
      Nicht("Die Komponente " + std::to_string(k.id) +
            " wird von keinem Scan uebertragen — das Bild waere flaechig falsch eingefaerbt. Es muss "
            "unveraendert "
            "weiterverwendet werden.");
  for (auto& k : komponenten)
    BereiteVor(k);
  for (auto& k : komponenten) {
    if (!tabellen.quantDa[k.tq])
      Format("Die Quantisierungstabelle " + std::to_string(k.tq) + " fehlt.");
    if (k.sofort)
      continue;
    const auto& q = tabellen.quant[k.tq];
    std::int32_t natuerlich[64] = {};
    for (int zeile = 0; zeile < k.blockZeilen; ++zeile)
      for (int spalte = 0; spalte < k.blockeJeZeile; ++spalte) {
        std::int32_t* b = k.koeffizienten.data() + (std::size_t(zeile) * k.blockeJeZeile + spalte) * 64;
        std::uint64_t bits = 0;
#if defined(__SSE2__)
        for (int n = 0; n < 64; n += 4) {
          const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + n));
          const int null = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, _mm_setzero_si128())));
          bits |= std::uint64_t(~null & 15) << n;
        }
#else
        for (int n = 0; n < 64; ++n)
          bits |= std::uint64_t(b[n] != 0) << n;
#endif
        Rekonstruiere(k, b, bits, q, spalte, zeile, natuerlich);
      }
    std::vector<std::int32_t>().swap(k.koeffizienten);
  }
}

// Nur die Koeffizienten, die bits nennt (alle ungleich 0, vielleicht mehr), werden dequantisiert und
// umgestellt; natuerlich ist vorher und nachher lauter 0, block nachher auch.
void JpegDecoder::JpegFrame::Zustand::Rekonstruiere(jpeg::Komponente& k, std::int32_t* b, std::uint64_t bits,
                                                    const std::array<std::uint16_t, 64>& q, int spalte,
                                                    int zeile, std::int32_t* natuerlich) const {
  std::uint8_t zeilen[8] = {};
  for (std::uint64_t rest = bits; rest != 0; rest &= rest - 1) {
    const int n = __builtin_ctzll(rest);
    const int ort = jpeg::kZickzack[std::size_t(n)];
    natuerlich[ort] = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[n]) *
                                                static_cast<std::uint32_t>(q[std::size_t(n)]));
    zeilen[ort >> 3] = std::uint8_t(zeilen[ort >> 3] | (natuerlich[ort] != 0) << (ort & 7));
    b[n] = 0;
  }
  SchreibeBlock(k, natuerlich, zeilen, spalte, zeile);
}

void JpegDecoder::JpegFrame::Zustand::SchreibeBlock(jpeg::Komponente& k, std::int32_t* natuerlich,
                                                    const std::uint8_t* zeilen, int spalte, int zeile) const {
  std::uint8_t* ziel = k.ebene.get() + std::size_t(zeile) * 8 * k.schrittweite + std::size_t(spalte) * 8;
  jpeg::TransformiereInEbene(natuerlich, zeilen, ziel, std::size_t(k.schrittweite), praezision,
                             jpeg::MitAvx2());
  for (int r = 0; r < 8; ++r)
    if (zeilen[r] != 0)
      std::memset(natuerlich + 8 * r, 0, 8 * sizeof(std::int32_t));
}

namespace {

// Ein Hochrechner je Komponente, in der Reihenfolge des Frames angelegt: die erste, die sich nicht
// hochrechnen lässt, meldet sich, bevor ein Pixel geschrieben ist.
std::vector<Hochrechner> HochrechnerFuer(const std::vector<jpeg::Komponente>& komponenten, int x, int y) {
  std::vector<Hochrechner> h;
  h.reserve(komponenten.size());
  for (const auto& k : komponenten)
    h.emplace_back(k.ebene.get(), k.schrittweite, k.breite, k.hoehe, x, y);
  return h;
}

}  // namespace

std::optional<std::vector<std::uint32_t>> JpegDecoder::JpegFrame::Zustand::ToWorte() const {
  const bool direkt = adobe == 0 || (adobe == -1 && komponenten.size() == 3 && komponenten[0].id == 'R' &&
                                     komponenten[1].id == 'G' && komponenten[2].id == 'B');
  if (komponenten.size() != 3 || direkt)
    return std::nullopt;
  auto ebenen = HochrechnerFuer(komponenten, x, y);
  std::vector<std::uint32_t> worte(std::size_t(x) * y);
  for (int z = 0; z < y; ++z) {
    const std::uint8_t* l = ebenen[0].Zeile(z);
    const std::uint8_t* cb = ebenen[1].Zeile(z);
    const std::uint8_t* cr = ebenen[2].Zeile(z);
    jpeg::YCbCrZuWorten(l, cb, cr, std::size_t(x), worte.data() + std::size_t(z) * x);
  }
  return worte;
}

// Zeile für Zeile aus den Ebenen oder ihren hochgerechneten Zeilen, ohne ganze Zwischenebenen.
DecodedImage JpegDecoder::JpegFrame::Zustand::ToImage() const {
  const bool direkt = adobe == 0 || (adobe == -1 && komponenten.size() == 3 && komponenten[0].id == 'R' &&
                                     komponenten[1].id == 'G' && komponenten[2].id == 'B');
  auto ebenen = HochrechnerFuer(komponenten, x, y);
  const std::size_t breite = std::size_t(x);
  const std::uint8_t* zeilen[4] = {};
  const auto hole = [&](int z) {
    for (std::size_t c = 0; c < ebenen.size(); ++c)
      zeilen[c] = ebenen[c].Zeile(z);
  };
  if (komponenten.size() == 1) {
    std::vector<std::uint8_t> grau(breite * std::size_t(y));
    for (int z = 0; z < y; ++z) {
      hole(z);
      std::memcpy(grau.data() + std::size_t(z) * breite, zeilen[0], breite);
    }
    return DecodedImage(x, y, JpegColorSpace::Gray, std::move(grau));
  }
  if (komponenten.size() == 3) {
    std::vector<std::uint8_t> rgb(breite * std::size_t(y) * 3);
    for (int z = 0; z < y; ++z) {
      hole(z);
      std::uint8_t* ziel = rgb.data() + std::size_t(z) * breite * 3;
      if (direkt) {
        for (std::size_t p = 0; p < breite; ++p)
          ziel[3 * p] = zeilen[0][p], ziel[3 * p + 1] = zeilen[1][p], ziel[3 * p + 2] = zeilen[2][p];
      } else {
        jpeg::YCbCrZuRgb(zeilen[0], zeilen[1], zeilen[2], breite, ziel, 3);
      }
    }
    return DecodedImage(x, y, JpegColorSpace::Rgb, std::move(rgb));
  }
  std::vector<std::uint8_t> cmyk(breite * std::size_t(y) * 4);
  for (int zeile = 0; zeile < y; ++zeile) {
    hole(zeile);
    std::uint8_t* ziel = cmyk.data() + std::size_t(zeile) * breite * 4;
    if (adobe == 2)
      jpeg::YCbCrZuRgb(zeilen[0], zeilen[1], zeilen[2], breite, ziel, 4);
    for (std::size_t p = 0; p < breite; ++p) {
      std::uint8_t* z = ziel + 4 * p;
      if (adobe == 2) {
        z[3] = static_cast<std::uint8_t>(255 - zeilen[3][p]);
      } else if (adobe != -1) {
        for (int c = 0; c < 4; ++c)
          z[c] = static_cast<std::uint8_t>(255 - zeilen[c][p]);
      } else {
        for (int c = 0; c < 4; ++c)
          z[c] = zeilen[c][p];
      }
    }
  }
  return DecodedImage(x, y, JpegColorSpace::Cmyk, std::move(cmyk));
}

}  // namespace velmor::graphics
