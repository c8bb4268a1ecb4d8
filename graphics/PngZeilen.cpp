#include "graphics/PngZeilen.h"

#include <libdeflate.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VELMOR_PNG_AVX2 1
#endif

#include "base/Fehler.h"

namespace velmor::graphics::png {

namespace {

struct Freigabe {
  void operator()(libdeflate_decompressor* d) const noexcept { libdeflate_free_decompressor(d); }
};

// Einer je Thread: ein Entpacker ist nicht für mehrere Threads zugleich, und ihn je Bild anzulegen
// kostet bei kleinen Symbolen mehr als das Entpacken.
libdeflate_decompressor* Entpacker() {
  thread_local std::unique_ptr<libdeflate_decompressor, Freigabe> d(libdeflate_alloc_decompressor());
  return d.get();
}

// Der zlib-Kopf, wie zlib ihn mit seinem Standardfenster annimmt: Deflate, höchstens 32 KiB Fenster,
// Prüfbits stimmen, kein voreingestelltes Wörterbuch. Alles andere entscheidet zlib selbst.
bool GewoehnlicherKopf(std::span<const std::uint8_t> d) noexcept {
  if (d.size() < 2)
    return false;
  const unsigned cmf = d[0], flg = d[1];
  return (cmf & 15) == 8 && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0 && (flg & 32) == 0;
}

}  // namespace

void EntpackeMitZlib(std::span<const std::uint8_t> daten, std::span<std::uint8_t> ziel) {
  z_stream strom{};
  if (inflateInit(&strom) != Z_OK)
    throw base::EaFehler("zlib konnte nicht vorbereitet werden.");
  strom.next_in = const_cast<Bytef*>(daten.data());
  strom.avail_in = static_cast<uInt>(daten.size());
  strom.next_out = ziel.data();
  strom.avail_out = static_cast<uInt>(ziel.size());
  int ergebnis = Z_OK;
  while (strom.avail_out > 0) {
    ergebnis = inflate(&strom, Z_NO_FLUSH);
    if (ergebnis == Z_STREAM_END)
      break;
    if (ergebnis == Z_BUF_ERROR && strom.avail_in == 0)
      break;  // Eingabe zu Ende
    if (ergebnis != Z_OK)
      break;
  }
  const std::string grund = strom.msg ? strom.msg : std::to_string(ergebnis);
  const bool voll = strom.avail_out == 0;
  inflateEnd(&strom);
  if (ergebnis == Z_DATA_ERROR || ergebnis == Z_NEED_DICT || ergebnis == Z_MEM_ERROR ||
      ergebnis == Z_STREAM_ERROR) {
    try {
      throw base::FormatFehler("zlib", grund);
    } catch (...) {
      std::throw_with_nested(base::FormatFehler("PNG-Bilddaten (Deflate) sind beschaedigt."));
    }
  }
  if (!voll)
    throw base::FormatFehler("PNG-Bilddaten zu kurz.");
}

void Entpacke(std::span<const std::uint8_t> daten, std::span<std::uint8_t> ziel) {
  // Ein gültiger Strom, der genau ziel füllt: libdeflate prüft dabei Blöcke, Abstände und Adler-32
  // wie zlib. Jeder andere Ausgang geht an zlib, auch ein Strom, der länger wäre als ziel.
  libdeflate_decompressor* d = GewoehnlicherKopf(daten) ? Entpacker() : nullptr;
  if (d) {
    std::size_t erhalten = 0;
    if (libdeflate_zlib_decompress(d, daten.data(), daten.size(), ziel.data(), ziel.size(), &erhalten) ==
            LIBDEFLATE_SUCCESS &&
        erhalten == ziel.size())
      return;
  }
  EntpackeMitZlib(daten, ziel);
}

namespace {

// Paeth nach dem Standard: der Nachbar, der a + b − c am nächsten liegt, bei Gleichstand a vor b vor c.
inline std::uint8_t Paeth(int a, int b, int c) noexcept {
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  if (pa <= pb && pa <= pc)
    return static_cast<std::uint8_t>(a);
  if (pb <= pc)
    return static_cast<std::uint8_t>(b);
  return static_cast<std::uint8_t>(c);
}

// Ohne SSE2 und für Abstände ausser 3 und 4: Byte für Byte, das erste Pixel ohne linken Nachbarn.
void EntfiltereSkalar(int filter, std::uint8_t* z, const std::uint8_t* o, const std::uint8_t* q,
                      std::size_t n, std::size_t abstand) noexcept {
  const std::size_t erstes = abstand < n ? abstand : n;
  switch (filter) {
    case 1:
      std::memcpy(z, q, erstes);
      for (std::size_t i = erstes; i < n; ++i)
        z[i] = static_cast<std::uint8_t>(q[i] + z[i - abstand]);
      return;
    case 3:
      for (std::size_t i = 0; i < erstes; ++i)
        z[i] = static_cast<std::uint8_t>(q[i] + (o[i] >> 1));
      for (std::size_t i = erstes; i < n; ++i)
        z[i] = static_cast<std::uint8_t>(q[i] + ((z[i - abstand] + o[i]) >> 1));
      return;
    case 4:
      for (std::size_t i = 0; i < erstes; ++i)
        z[i] = static_cast<std::uint8_t>(q[i] + o[i]);  // Paeth(0, b, 0) ist b
      for (std::size_t i = erstes; i < n; ++i)
        z[i] = static_cast<std::uint8_t>(q[i] + Paeth(z[i - abstand], o[i], o[i - abstand]));
      return;
    default:
      return;
  }
}

#if defined(__SSE2__)

// Ein Pixel von 3 oder 4 Bytes in die unteren Bytes eines Registers und zurück; drei Bytes werden im
// allgemeinen Register zusammengesetzt, nicht über den Stapel (dort stünde ein breiteres Lesen hinter
// zwei schmalen Schreiben und wartete auf sie).
template <std::size_t B>
inline __m128i Lade(const std::uint8_t* p) noexcept {
  std::uint32_t w;
  if constexpr (B == 4) {
    std::memcpy(&w, p, 4);
  } else {
    std::uint16_t unten;
    std::memcpy(&unten, p, 2);
    w = std::uint32_t(unten) | std::uint32_t(p[2]) << 16;
  }
  return _mm_cvtsi32_si128(int(w));
}
template <std::size_t B>
inline void Speichere(std::uint8_t* p, __m128i v) noexcept {
  const std::uint32_t w = std::uint32_t(_mm_cvtsi128_si32(v));
  if constexpr (B == 4) {
    std::memcpy(p, &w, 4);
  } else {
    const std::uint16_t unten = std::uint16_t(w);
    std::memcpy(p, &unten, 2);
    p[2] = std::uint8_t(w >> 16);
  }
}

// Pixel für Pixel, jedes Byte eines Pixels in einer eigenen Spur: dieselben Summen modulo 256 und,
// für Paeth, dieselben Abstände in 16 Bit wie Byte für Byte.
template <std::size_t B>
void EntfiltereSse2(int filter, std::uint8_t* z, const std::uint8_t* o, const std::uint8_t* q,
                    std::size_t n) noexcept {
  const __m128i null = _mm_setzero_si128();
  const std::size_t ganz = n / B * B;
  std::size_t i = 0;
  if (filter == 1) {
    __m128i a = null;
    for (; i < ganz; i += B) {
      a = _mm_add_epi8(Lade<B>(q + i), a);
      Speichere<B>(z + i, a);
    }
  } else if (filter == 3) {
    // (a + b) >> 1 ohne Überlauf: der aufgerundete Mittelwert minus dem Bit, das beim Runden zählte.
    const __m128i eins = _mm_set1_epi8(1);
    __m128i a = null;
    for (; i < ganz; i += B) {
      const __m128i b = Lade<B>(o + i);
      const __m128i mittel = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), eins));
      a = _mm_add_epi8(Lade<B>(q + i), mittel);
      Speichere<B>(z + i, a);
    }
  } else {
    const __m128i maske = _mm_set1_epi16(0xff);
    __m128i a = null, c = null;
    const auto betrag = [null](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(null, v)); };
    for (; i < ganz; i += B) {
      const __m128i b = _mm_unpacklo_epi8(Lade<B>(o + i), null);
      const __m128i pa = betrag(_mm_sub_epi16(b, c));
      const __m128i pb = betrag(_mm_sub_epi16(a, c));
      const __m128i pc = betrag(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
      // Nicht a, wenn pa grösser als pb oder pc ist; dann c, wenn pb grösser als pc ist, sonst b.
      const __m128i nichtA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
      const __m128i nimmC = _mm_cmpgt_epi16(pb, pc);
      const __m128i bc = _mm_or_si128(_mm_and_si128(nimmC, c), _mm_andnot_si128(nimmC, b));
      const __m128i vorhersage = _mm_or_si128(_mm_and_si128(nichtA, bc), _mm_andnot_si128(nichtA, a));
      a = _mm_and_si128(_mm_add_epi16(_mm_unpacklo_epi8(Lade<B>(q + i), null), vorhersage), maske);
      c = b;
      Speichere<B>(z + i, _mm_packus_epi16(a, a));
    }
  }
  // Ein Rest unter einem Pixel (nur bei Zeilen, die nicht aus ganzen Pixeln bestehen).
  for (; i < n; ++i) {
    const int links = i >= B ? z[i - B] : 0, ueber = o[i], ecke = i >= B ? o[i - B] : 0;
    const int v = filter == 1 ? links : filter == 3 ? (links + ueber) >> 1 : Paeth(links, ueber, ecke);
    z[i] = static_cast<std::uint8_t>(q[i] + v);
  }
}

#endif

}  // namespace

void Entfiltere(int filter, std::uint8_t* zeile, const std::uint8_t* oben, const std::uint8_t* quelle,
                std::size_t n, int abstand) noexcept {
  if (n == 0)
    return;
  switch (filter) {
    case 0:
      std::memcpy(zeile, quelle, n);
      return;
    case 2: {
      std::size_t i = 0;
#if defined(__SSE2__)
      for (; i + 16 <= n; i += 16) {
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(quelle + i));
        const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(oben + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(zeile + i), _mm_add_epi8(q, o));
      }
#endif
      for (; i < n; ++i)
        zeile[i] = static_cast<std::uint8_t>(quelle[i] + oben[i]);
      return;
    }
    default:
      break;
  }
#if defined(__SSE2__)
  if (abstand == 4) {
    EntfiltereSse2<4>(filter, zeile, oben, quelle, n);
    return;
  }
  if (abstand == 3) {
    EntfiltereSse2<3>(filter, zeile, oben, quelle, n);
    return;
  }
#endif
  EntfiltereSkalar(filter, zeile, oben, quelle, n, std::size_t(abstand));
}

namespace {

std::uint32_t Wort(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) noexcept {
  return a << 24 | ((r * a + 127) / 255) << 16 | ((g * a + 127) / 255) << 8 | ((b * a + 127) / 255);
}

#if defined(__SSE2__)
// Je 32-Bit-Wort r | g << 8 | b << 16 | a << 24 (so liegen die Bytes) zu a << 24 | r << 16 | g << 8 | b.
inline __m128i Tausche(__m128i w) noexcept {
  const __m128i mitte = _mm_and_si128(w, _mm_set1_epi32(int(0xFF00FF00u)));
  const __m128i rot = _mm_and_si128(_mm_slli_epi32(w, 16), _mm_set1_epi32(0x00FF0000));
  const __m128i blau = _mm_and_si128(_mm_srli_epi32(w, 16), _mm_set1_epi32(0xFF));
  return _mm_or_si128(mitte, _mm_or_si128(rot, blau));
}

// Zwei Pixel in 16-Bit-Kanälen: (c · a + 127) / 255 ist für jedes Produkt zweier Bytes der gerundete
// Quotient c · a / 255 (genau ein halber Rest kommt bei 255 nicht vor), und der ist
// ((c · a + 128) · 257) >> 16; c · a + 128 bleibt unter 65536. Alpha mal 255 bleibt Alpha.
inline __m128i MalAlpha(__m128i p) noexcept {
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xFF), 0xFF);
  const __m128i faktor = _mm_or_si128(_mm_and_si128(a, _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1)),
                                      _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(p, faktor), _mm_set1_epi16(128));
  return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}
#endif

#if defined(VELMOR_PNG_AVX2)
// Acht Pixel auf einmal, wo der Prozessor AVX2 hat, mit derselben Rechnung: Blau und Rot eines Pixels
// liegen in zwei 16-Bit-Spuren (schon vertauscht), Grün und Alpha in zwei weiteren, jede mal Alpha; das
// Alpha des Ergebnisses kommt unverändert aus der Quelle. Verzweigt wird nur je 32 Pixel, ob alle
// deckend sind (dann genügt das Umstellen): in Symbolen wechseln deckende, durchsichtige und gemischte
// Gruppen von acht zu unvorhersehbar, in Bildschirmfotos sind fast alle Stücke deckend.
__attribute__((target("avx2"))) inline __m256i MalAlpha256(__m256i v) noexcept {
  const __m256i blauRot = _mm256_setr_epi8(2, -1, 0, -1, 6, -1, 4, -1, 10, -1, 8, -1, 14, -1, 12, -1, 2, -1,
                                           0, -1, 6, -1, 4, -1, 10, -1, 8, -1, 14, -1, 12, -1);
  const __m256i zweimalAlpha = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, 3,
                                                -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
  const __m256i halb = _mm256_set1_epi16(128), k257 = _mm256_set1_epi16(257);
  const __m256i a = _mm256_shuffle_epi8(v, zweimalAlpha);
  const __m256i br = _mm256_mullo_epi16(_mm256_shuffle_epi8(v, blauRot), a);
  const __m256i ga = _mm256_mullo_epi16(_mm256_srli_epi16(v, 8), a);
  const __m256i br2 = _mm256_mulhi_epu16(_mm256_add_epi16(br, halb), k257);
  const __m256i ga2 = _mm256_mulhi_epu16(_mm256_add_epi16(ga, halb), k257);
  return _mm256_blendv_epi8(_mm256_or_si256(br2, _mm256_slli_epi16(ga2, 8)), v,
                            _mm256_set1_epi32(int(0xFF000000u)));
}

__attribute__((target("avx2"))) std::size_t VormultipliziereAvx2(const std::uint8_t* rgba,
                                                                 std::uint32_t* worte,
                                                                 std::size_t n) noexcept {
  const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
  const __m256i tausch = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6,
                                          5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  std::size_t i = 0;
  // Alle vier Gruppen sind gelesen, bevor eine geschrieben wird (für das Wandeln an Ort und Stelle).
  for (; i + 32 <= n; i += 32) {
    const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rgba + 4 * i)),
                  v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rgba + 4 * (i + 8))),
                  v2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rgba + 4 * (i + 16))),
                  v3 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rgba + 4 * (i + 24)));
    const __m256i alle = _mm256_and_si256(_mm256_and_si256(v0, v1), _mm256_and_si256(v2, v3));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(alle, alpha), alpha)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(worte + i), _mm256_shuffle_epi8(v0, tausch));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(worte + i + 8), _mm256_shuffle_epi8(v1, tausch));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(worte + i + 16), _mm256_shuffle_epi8(v2, tausch));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(worte + i + 24), _mm256_shuffle_epi8(v3, tausch));
    } else {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(worte + i), MalAlpha256(v0));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(worte + i + 8), MalAlpha256(v1));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(worte + i + 16), MalAlpha256(v2));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(worte + i + 24), MalAlpha256(v3));
    }
  }
  for (; i + 8 <= n; i += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(worte + i),
                        MalAlpha256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(rgba + 4 * i))));
  return i;
}

// Vier RGB-Pixel je 128-Bit-Hälfte (12 von 16 geladenen Bytes) zu Wörtern mit Alpha 255.
__attribute__((target("avx2"))) std::size_t RgbAlsWorteAvx2(const std::uint8_t* rgb, std::uint32_t* worte,
                                                            std::size_t n) noexcept {
  const __m256i tausch = _mm256_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1, 2, 1, 0, -1,
                                          5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
  std::size_t i = 0;
  // Geladen wird bis 3 · i + 28; das letzte Stück bleibt dem einfachen Weg.
  for (; 3 * i + 28 <= 3 * n; i += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + 3 * i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + 3 * i + 12));
    const __m256i v = _mm256_inserti128_si256(_mm256_castsi128_si256(a), b, 1);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(worte + i),
                        _mm256_or_si256(_mm256_shuffle_epi8(v, tausch), alpha));
  }
  return i;
}

bool HatAvx2() noexcept {
  static const bool hat = __builtin_cpu_supports("avx2");
  return hat;
}
#endif

}  // namespace

void Vormultipliziere(const std::uint8_t* rgba, std::uint32_t* worte, std::size_t n) noexcept {
  Vormultipliziere(rgba, worte, n, true);
}

void Vormultipliziere(const std::uint8_t* rgba, std::uint32_t* worte, std::size_t n, bool avx2) noexcept {
  std::size_t i = 0;
#if defined(VELMOR_PNG_AVX2)
  if (avx2 && HatAvx2())
    i = VormultipliziereAvx2(rgba, worte, n);
#else
  (void)avx2;
#endif
#if defined(__SSE2__)
  const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
  const __m128i null = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + 4 * i));
    const __m128i a = _mm_and_si128(v, alpha);
    __m128i w;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF) {
      w = Tausche(v);  // deckend: nur die Kanäle umstellen
    } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, null)) == 0xFFFF) {
      w = null;  // ganz durchsichtig: jeder Kanal (c · 0 + 127) / 255 = 0
    } else {
      w = Tausche(
          _mm_packus_epi16(MalAlpha(_mm_unpacklo_epi8(v, null)), MalAlpha(_mm_unpackhi_epi8(v, null))));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(worte + i), w);
  }
#endif
  for (; i < n; ++i) {
    const std::uint8_t* q = rgba + 4 * i;
    worte[i] = Wort(q[0], q[1], q[2], q[3]);
  }
}

void RgbAlsWorte(const std::uint8_t* rgb, std::uint32_t* worte, std::size_t n) noexcept {
  RgbAlsWorte(rgb, worte, n, true);
}

void RgbAlsWorte(const std::uint8_t* rgb, std::uint32_t* worte, std::size_t n, bool avx2) noexcept {
  std::size_t i = 0;
#if defined(VELMOR_PNG_AVX2)
  if (avx2 && HatAvx2())
    i = RgbAlsWorteAvx2(rgb, worte, n);
#else
  (void)avx2;
#endif
  for (rgb += 3 * i; i < n; ++i, rgb += 3)
    worte[i] = 0xFF000000u | std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
}

}  // namespace velmor::graphics::png
