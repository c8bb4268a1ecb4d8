/*
 * Finds the parameter t of the circle that passes through each pixel of a row, or NaN where no
 * circle counts. Lagen picks the route: four lanes with AVX if the processor has it, otherwise two
 * with SSE2, and Lage pixel by pixel in builds without SSE2. Both vector routes put the row's
 * constants into a Zeile and then repeat Lage, Position and Gilt lane by lane with masks instead
 * of branches. The scalar functions set the pattern: a change to an expression or its order there
 * must be repeated in Lagen2 and Lagen4, or the routes stop agreeing bit for bit.
 */
#include "graphics/Kegellagen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Set for every x86 build, whatever instruction set the build targets, because AVX is chosen at
// run time; SSE2 is chosen at compile time.
#define VELMOR_KEGEL_AVX 1
#endif

namespace velmor::graphics::kegel {

// A NaN t fails the radius comparison, so it never counts; the vector versions rely on the same
// behaviour.
bool Gilt(const Kegel& k, double t) noexcept {
  return k.r0 + (1 - k.r0) * t >= 0 && (t >= 0 || k.extendStart) && (t <= 1 || k.extendEnd);
}

namespace {

// Unter diesem Betrag ist der Kegel ein Zylinder (der Brennpunkt liegt auf dem Rand): die Gleichung
// ist linear.
constexpr double kLinear = 0.000000000001;

}  // namespace

// The circle at t has centre f (1 − t) and radius r0 + (1 − r0) t. Putting (u, v) on it gives g t²
// + 2 h t + c = 0, with px and py measured from the focus.
double Position(const Kegel& k, double u, double v) noexcept {
  const double nan = std::nan("");
  const double px = u - k.fx, py = v - k.fy, dr = 1 - k.r0;
  const double g = k.fx * k.fx + k.fy * k.fy - dr * dr;
  const double h = px * k.fx + py * k.fy - k.r0 * dr;
  const double c = px * px + py * py - k.r0 * k.r0;
  if (std::fabs(g) < kLinear) {
    // With g gone, 2 h t + c = 0 remains, and h = 0 leaves no single solution. Otherwise, with fx
    // = 1, r0 = 0 and the point (0, 0), h = −1 and c = 1 give t = 0.5.
    if (h == 0)
      return nan;
    const double t = -c / (2 * h);
    return Gilt(k, t) ? t : nan;
  }
  const double d = h * h - g * c;
  if (d < 0)
    return nan;
  const double w = std::sqrt(d);
  const double t1 = (w - h) / g, t2 = (-h - w) / g;
  // g is negative when the focus lies well inside, and then t1 is the smaller root, so the two
  // must be sorted. With fx = 2, r0 = 0 and the point (0.5, 0), g = 3, h = −3 and c = 2.25 give
  // 1.5 and 0.5; without extendEnd 1.5 drops out and 0.5 is returned.
  const double gross = std::max(t1, t2), klein = std::min(t1, t2);
  if (Gilt(k, gross))
    return gross;
  return Gilt(k, klein) ? klein : nan;
}

// Maps the device point to brush space, then scales the ellipse to the unit circle: with an
// identity matrix, mx = 10 and rx = 4, x = 12 becomes u = 0.5.
double Lage(const Kegel& k, double x, double y) noexcept {
  const double px = x * k.m11 + y * k.m21 + k.ox, py = x * k.m12 + y * k.m22 + k.oy;
  return Position(k, (px - k.mx) / k.rx, (py - k.my) / k.ry);
}

namespace {

// Was je Zeile gleich bleibt. Jeder Wert entsteht wie in der einfachen Form: y m21 und y m22 sind
// dort dieselben Produkte, g, r0 (1 − r0) und r0² dieselben Ausdrücke.
struct Zeile {
  // Members are initialised in declaration order, so dr must stay ahead of g and r0dr, and g ahead
  // of linear.
  double ym21, ym22, dr, g, r0dr, r0r0;
  bool linear;
  Zeile(const Kegel& k, double y) noexcept
      : ym21(y * k.m21),
        ym22(y * k.m22),
        dr(1 - k.r0),
        g(k.fx * k.fx + k.fy * k.fy - dr * dr),
        r0dr(k.r0 * dr),
        r0r0(k.r0 * k.r0),
        linear(std::fabs(g) < kLinear) {}
};

#if defined(__SSE2__)

// Die Spuren, in denen t gilt, als Maske.
inline __m128d Gilt2(const Kegel& k, const Zeile& z, __m128d t) noexcept {
  const __m128d null = _mm_setzero_pd();
  __m128d m = _mm_cmpge_pd(_mm_add_pd(_mm_set1_pd(k.r0), _mm_mul_pd(_mm_set1_pd(z.dr), t)), null);
  if (!k.extendStart)
    m = _mm_and_pd(m, _mm_cmpge_pd(t, null));
  if (!k.extendEnd)
    m = _mm_and_pd(m, _mm_cmple_pd(t, _mm_set1_pd(1)));
  return m;
}

// Picks bit by bit, so each lane of the mask must be all ones or all zeros, as the comparisons
// deliver it.
inline __m128d Waehle2(__m128d maske, __m128d ja, __m128d nein) noexcept {
  return _mm_or_pd(_mm_and_pd(maske, ja), _mm_andnot_pd(maske, nein));
}

inline __m128d Lagen2(const Kegel& k, const Zeile& z, __m128d x) noexcept {
  const __m128d nan = _mm_set1_pd(std::nan(""));
  const __m128d px =
      _mm_add_pd(_mm_add_pd(_mm_mul_pd(x, _mm_set1_pd(k.m11)), _mm_set1_pd(z.ym21)), _mm_set1_pd(k.ox));
  const __m128d py =
      _mm_add_pd(_mm_add_pd(_mm_mul_pd(x, _mm_set1_pd(k.m12)), _mm_set1_pd(z.ym22)), _mm_set1_pd(k.oy));
  const __m128d u = _mm_div_pd(_mm_sub_pd(px, _mm_set1_pd(k.mx)), _mm_set1_pd(k.rx));
  const __m128d v = _mm_div_pd(_mm_sub_pd(py, _mm_set1_pd(k.my)), _mm_set1_pd(k.ry));
  const __m128d fx = _mm_set1_pd(k.fx), fy = _mm_set1_pd(k.fy);
  const __m128d qx = _mm_sub_pd(u, fx), qy = _mm_sub_pd(v, fy);
  const __m128d h = _mm_sub_pd(_mm_add_pd(_mm_mul_pd(qx, fx), _mm_mul_pd(qy, fy)), _mm_set1_pd(z.r0dr));
  const __m128d c = _mm_sub_pd(_mm_add_pd(_mm_mul_pd(qx, qx), _mm_mul_pd(qy, qy)), _mm_set1_pd(z.r0r0));
  // Flipping the sign bit matches the scalar minus even for zero; 0 − c would turn −0 into +0.
  const __m128d vorzeichen = _mm_set1_pd(-0.0);
  if (z.linear) {
    const __m128d t = _mm_div_pd(_mm_xor_pd(c, vorzeichen), _mm_mul_pd(_mm_set1_pd(2), h));
    // Both lanes are divided even where h is 0. The infinity this can give might pass Gilt2, so
    // those lanes are masked out here.
    const __m128d gilt = _mm_andnot_pd(_mm_cmpeq_pd(h, _mm_setzero_pd()), Gilt2(k, z, t));
    return Waehle2(gilt, t, nan);
  }
  const __m128d g = _mm_set1_pd(z.g);
  // Unter 0 gibt die Wurzel NaN, und kein NaN gilt: dasselbe wie die Abfrage der einfachen Form.
  const __m128d w = _mm_sqrt_pd(_mm_sub_pd(_mm_mul_pd(h, h), _mm_mul_pd(g, c)));
  const __m128d t1 = _mm_div_pd(_mm_sub_pd(w, h), g);
  const __m128d t2 = _mm_div_pd(_mm_sub_pd(_mm_xor_pd(h, vorzeichen), w), g);
  // std::max(t1, t2) ist t1 < t2 ? t2 : t1, std::min(t1, t2) ist t2 < t1 ? t2 : t1: maxpd und minpd
  // mit t2 vorn geben bei Gleichheit und NaN ebenso t1.
  const __m128d gross = _mm_max_pd(t2, t1), klein = _mm_min_pd(t2, t1);
  return Waehle2(Gilt2(k, z, gross), gross, Waehle2(Gilt2(k, z, klein), klein, nan));
}

void LagenSse2(const Kegel& k, std::int32_t x0, double y, std::int32_t n, double* t) noexcept {
  const Zeile z(k, y);
  // The highest lane comes first in the argument list, so lane 0 holds x0 + 0.5. Adding 2 per step
  // stays exact for these half-integers, so no error builds up along the row.
  __m128d x = _mm_set_pd(double(x0) + 1.5, double(x0) + 0.5);
  const __m128d schritt = _mm_set1_pd(2);
  std::int32_t i = 0;
  for (; i + 2 <= n; i += 2, x = _mm_add_pd(x, schritt))
    _mm_storeu_pd(t + i, Lagen2(k, z, x));
  // An odd n leaves one pixel. The full pair goes to a local buffer, because storing it directly
  // would write past t[n − 1].
  if (i < n) {
    double rest[2];
    _mm_storeu_pd(rest, Lagen2(k, z, x));
    t[i] = rest[0];
  }
}

#endif

#if defined(VELMOR_KEGEL_AVX)

// The attribute allows AVX code in a build that does not target it, so these functions may run
// only after HatAvx has returned true.
__attribute__((target("avx"))) inline __m256d Gilt4(const Kegel& k, const Zeile& z, __m256d t) noexcept {
  const __m256d null = _mm256_setzero_pd();
  __m256d m = _mm256_cmp_pd(_mm256_add_pd(_mm256_set1_pd(k.r0), _mm256_mul_pd(_mm256_set1_pd(z.dr), t)), null,
                            _CMP_GE_OQ);
  if (!k.extendStart)
    m = _mm256_and_pd(m, _mm256_cmp_pd(t, null, _CMP_GE_OQ));
  if (!k.extendEnd)
    m = _mm256_and_pd(m, _mm256_cmp_pd(t, _mm256_set1_pd(1), _CMP_LE_OQ));
  return m;
}

__attribute__((target("avx"))) inline __m256d Lagen4(const Kegel& k, const Zeile& z, __m256d x) noexcept {
  const __m256d nan = _mm256_set1_pd(std::nan(""));
  const __m256d px = _mm256_add_pd(
      _mm256_add_pd(_mm256_mul_pd(x, _mm256_set1_pd(k.m11)), _mm256_set1_pd(z.ym21)), _mm256_set1_pd(k.ox));
  const __m256d py = _mm256_add_pd(
      _mm256_add_pd(_mm256_mul_pd(x, _mm256_set1_pd(k.m12)), _mm256_set1_pd(z.ym22)), _mm256_set1_pd(k.oy));
  const __m256d u = _mm256_div_pd(_mm256_sub_pd(px, _mm256_set1_pd(k.mx)), _mm256_set1_pd(k.rx));
  const __m256d v = _mm256_div_pd(_mm256_sub_pd(py, _mm256_set1_pd(k.my)), _mm256_set1_pd(k.ry));
  const __m256d fx = _mm256_set1_pd(k.fx), fy = _mm256_set1_pd(k.fy);
  const __m256d qx = _mm256_sub_pd(u, fx), qy = _mm256_sub_pd(v, fy);
  const __m256d h =
      _mm256_sub_pd(_mm256_add_pd(_mm256_mul_pd(qx, fx), _mm256_mul_pd(qy, fy)), _mm256_set1_pd(z.r0dr));
  const __m256d c =
      _mm256_sub_pd(_mm256_add_pd(_mm256_mul_pd(qx, qx), _mm256_mul_pd(qy, qy)), _mm256_set1_pd(z.r0r0));
  const __m256d vorzeichen = _mm256_set1_pd(-0.0);
  if (z.linear) {
    const __m256d t = _mm256_div_pd(_mm256_xor_pd(c, vorzeichen), _mm256_mul_pd(_mm256_set1_pd(2), h));
    const __m256d gilt = _mm256_andnot_pd(_mm256_cmp_pd(h, _mm256_setzero_pd(), _CMP_EQ_OQ), Gilt4(k, z, t));
    // blendv takes the second operand where the mask is set, so t replaces NaN only in lanes that
    // count.
    return _mm256_blendv_pd(nan, t, gilt);
  }
  const __m256d g = _mm256_set1_pd(z.g);
  const __m256d w = _mm256_sqrt_pd(_mm256_sub_pd(_mm256_mul_pd(h, h), _mm256_mul_pd(g, c)));
  const __m256d t1 = _mm256_div_pd(_mm256_sub_pd(w, h), g);
  const __m256d t2 = _mm256_div_pd(_mm256_sub_pd(_mm256_xor_pd(h, vorzeichen), w), g);
  const __m256d gross = _mm256_max_pd(t2, t1), klein = _mm256_min_pd(t2, t1);
  // The larger root is blended last and therefore wins wherever both count.
  return _mm256_blendv_pd(_mm256_blendv_pd(nan, klein, Gilt4(k, z, klein)), gross, Gilt4(k, z, gross));
}

__attribute__((target("avx"))) void LagenAvx(const Kegel& k, std::int32_t x0, double y, std::int32_t n,
                                             double* t) noexcept {
  const Zeile z(k, y);
  const double b = double(x0) + 0.5;
  __m256d x = _mm256_set_pd(b + 3, b + 2, b + 1, b);
  const __m256d schritt = _mm256_set1_pd(4);
  std::int32_t i = 0;
  for (; i + 4 <= n; i += 4, x = _mm256_add_pd(x, schritt))
    _mm256_storeu_pd(t + i, Lagen4(k, z, x));
  // One to three pixels remain: n = 7 makes one full block, then computes four lanes and copies
  // three.
  if (i < n) {
    double rest[4];
    _mm256_storeu_pd(rest, Lagen4(k, z, x));
    std::memcpy(t + i, rest, std::size_t(n - i) * sizeof(double));
  }
}

#endif

}  // namespace

bool HatAvx() noexcept {
#if defined(VELMOR_KEGEL_AVX)
  // The processor is asked once, on the first call; later calls reuse the answer.
  static const bool hat = __builtin_cpu_supports("avx");
  return hat;
#else
  return false;
#endif
}

// Weg::Avx is a wish, not a guarantee: without processor support it falls through like Bester.
// Sse2 only rules out AVX. With n at or below 0 nothing is written.
void Lagen(const Kegel& k, std::int32_t x0, std::int32_t y, std::int32_t n, double* t, Weg weg) noexcept {
  const double py = y + 0.5;
#if defined(VELMOR_KEGEL_AVX)
  if (weg != Weg::Sse2 && HatAvx())
    return LagenAvx(k, x0, py, n, t);
#endif
#if defined(__SSE2__)
  (void)weg;
  LagenSse2(k, x0, py, n, t);
#else
  (void)weg;
  for (std::int32_t i = 0; i < n; ++i)
    t[i] = Lage(k, x0 + i + 0.5, py);
#endif
}

}  // namespace velmor::graphics::kegel
