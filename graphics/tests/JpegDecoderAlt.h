/*
 * Decodes a JPEG byte stream into samples in one pass over its markers. JpegDecoder::ParseFrame
 * collects tables in Tabellen, builds a Zustand from the frame header and hands each scan to
 * DecodeScan, which reads Huffman data through BitLeser or passes on to the arithmetic decoder.
 * Both paths walk blocks with FuerJedenBlock and fill the coefficient buffer of each Komponente,
 * except that some sequential scans are transformed block by block while being read. Finish
 * dequantizes and transforms what is still buffered into sample planes, and ToImage or ToWorte
 * then upsamples and converts colour. Order matters: tables must precede the scan that uses them,
 * the Adobe segment must precede the frame header to count, and Finish must run before pixels are
 * taken.
 */
#pragma once

// Der JPEG-Decoder in der Fassung vor den schnellen Wegen für Entropiedaten, Rekonstruktion,
// Hochrechnen und Farbumwandlung: Kopf, Scans, arithmetische Dekodierung und Rekonstruktion wie sie
// damals standen, nur im Namensraum test::alt. Der Vergleichstest prüft den Decoder Bild für Bild und
// Meldung für Meldung dagegen. Nur von einer Übersetzungseinheit einzubinden.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Says that the AVX2 routine is compiled in, not that the processor can run it; HatAvx2 asks that
// at run time before the routine is called.
#define VELMOR_JPEG_ALT_AVX2 1
#endif

#include "base/Fehler.h"

// Aus JpegDecoder.h

// JPEG nach ITU-T T.81: sequentiell und progressiv, Huffman- und arithmetisch kodiert, 8 und 12
// Bit, 1, 3 oder 4 Komponenten in 4:4:4, 4:2:2 oder 4:2:0, mit Neustartintervallen und der
// Adobe-Farbumwandlung. Alle Koeffizienten des Bilds werden bis zum Ende gehalten und dann einmal
// transformiert. Verlustfreie und hierarchische Bilder werden abgelehnt; aus Anwendungssegmenten
// wird nur die Adobe-Umwandlung gelesen (kein Exif, kein Farbprofil).

namespace velmor::graphics::test::alt {

// The numeric values matter: the DecodedImage constructor accepts exactly 0 to 2 before it asks
// ComponentsOf for the bytes per pixel.
enum class JpegColorSpace : std::int32_t { Gray = 0, Rgb = 1, Cmyk = 2 };

// Dekodierte Samples: Grau, RGB oder CMYK (Tintenmengen, 0 = keine Tinte), je Pixel zusammen.
class DecodedImage {
 public:
  DecodedImage(std::int32_t width, std::int32_t height, JpegColorSpace colorSpace,
               std::vector<std::uint8_t> pixels);

  static int ComponentsOf(JpegColorSpace farbraum);

  std::int32_t Width() const noexcept { return width_; }
  std::int32_t Height() const noexcept { return height_; }
  JpegColorSpace ColorSpace() const noexcept { return farbraum_; }
  int Components() const noexcept { return ComponentsOf(farbraum_); }
  const std::vector<std::uint8_t>& Pixels() const noexcept { return pixels_; }

 private:
  std::int32_t width_;
  std::int32_t height_;
  JpegColorSpace farbraum_;
  std::vector<std::uint8_t> pixels_;
};

class JpegDecoder {
 public:
  // The limit is inclusive: 8000x8000 gives exactly 64000000 pixels and passes, 8000x8001 is
  // refused. LiesFrameKopf tests it before BereiteVor can allocate planes from the header's sizes.
  static constexpr std::int64_t kPixelMax = 64000000;

  // Ein fertig dekodierter Frame: alle Scans gelesen, transformiert.
  class JpegFrame {
   public:
    // Move operations and destructor are defined further down, where Zustand is complete, because
    // unique_ptr needs the full type to delete it. A moved-from frame holds a null pointer, so it
    // must not be asked for its size or pixels.
    JpegFrame(JpegFrame&&) noexcept;
    JpegFrame& operator=(JpegFrame&&) noexcept;
    ~JpegFrame();

    // Const and repeatable: the planes stay in the frame, so ToImage and ToWorte can both be
    // called on the same one.
    DecodedImage ToImage() const;
    // Für YCbCr mit drei Komponenten dieselben Farben wie ToImage gleich als deckende Pixelwörter
    // (Alpha in Bit 24-31, dann Rot, Grün, Blau), ohne den Umweg über RGB-Bytes; sonst leer.
    std::optional<std::vector<std::uint32_t>> ToWorte() const;
    std::int32_t Width() const noexcept;
    std::int32_t Height() const noexcept;

    struct Zustand;

   private:
    friend class JpegDecoder;
    explicit JpegFrame(std::unique_ptr<Zustand> zustand);
    std::unique_ptr<Zustand> zustand_;
  };

  static bool IsJpeg(std::span<const std::uint8_t> bytes) noexcept;
  // Throws on malformed or unsupported input. The returned frame keeps no view into bytes, so the
  // caller may release the buffer afterwards.
  static JpegFrame ParseFrame(std::span<const std::uint8_t> bytes);
  static DecodedImage Decode(std::span<const std::uint8_t> bytes) { return ParseFrame(bytes).ToImage(); }
};

}  // namespace velmor::graphics::test::alt

// Aus JpegIntern.h

// Innere Bausteine des JPEG-Decoders, geteilt von den Huffman-Scans, der arithmetischen
// Dekodierung und der Rekonstruktion. Nicht für Aufrufer außerhalb von graphics/.

namespace velmor::graphics::test::alt::jpeg {

// Used for data that breaks the format, while Nicht reports data this decoder does not handle.
// Both are noreturn, which lets callers end a non-void function or a switch case with them.
[[noreturn]] inline void Format(const std::string& satz) {
  throw base::FormatFehler(satz);
}
[[noreturn]] inline void Nicht(const std::string& satz) {
  throw base::NichtUnterstuetztFehler(satz);
}
std::string Hex2(int wert);

extern const std::array<std::uint8_t, 64> kZickzack;  // Zickzack-Index -> natürlicher Index

// Inverse DCT eines Blocks (64 Koeffizienten in natürlicher Reihenfolge, dequantisiert) zu 8 × 8
// Samples, um 2^(praezision − 1) verschoben, begrenzt und auf 8 Bit gekürzt.
void Transformiere(const std::int32_t* f, std::uint8_t* aus, int praezision);
// Dasselbe Summe für Summe in der Matrixform, ohne Abkürzung.
void TransformiereEinfach(const std::int32_t* f, std::uint8_t* aus, int praezision);
// Dasselbe, wenn schon bekannt ist, welche Koeffizienten nicht 0 sind: Bit u von zeilen[r] für f[8r + u]
// (ein gesetztes Bit bei einer 0 schadet nicht).
void Transformiere(const std::int32_t* f, const std::uint8_t* zeilen, std::uint8_t* aus, int praezision);
// Mit AVX2 acht Spalten zugleich, wo der Prozessor es hat, sonst SSE2; avx2 = false erzwingt SSE2 (für
// Vergleiche).
void Transformiere(const std::int32_t* f, const std::uint8_t* zeilen, std::uint8_t* aus, int praezision,
                   bool avx2);
// YCbCr zu RGB für n Pixel; jedes Ergebnis beginnt schritt Bytes nach dem vorigen (3 oder 4).
void YCbCrZuRgb(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, std::size_t n,
                std::uint8_t* rgb, std::size_t schritt);
// Dieselben Werte gleich als deckende Pixelwörter (Alpha in Bit 24-31, dann Rot, Grün, Blau).
void YCbCrZuWorten(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, std::size_t n,
                   std::uint32_t* worte);

// Filled in stages: LiesFrameKopf sets the identity, sampling factors and quantization index,
// DecodeScan sets the table indices and counters, and BereiteVor sets sizes and buffers. Scan
// keeps raw pointers to these objects, so the vector holding them must not grow while a scan runs.
struct Komponente {
  int id = 0, h = 1, v = 1, tq = 0;
  int td = 0, ta = 0;
  // Running sum of the DC differences. It starts at 0 for each scan and again after a restart
  // marker that resets DC coding.
  std::int32_t dcVorhersage = 0;
  // Offset of the five-way DC context in DcModell::statistik: 0, 4, 8, 12 or 16, chosen from the
  // previous difference of this component.
  int dcKontext = 0;
  // Counts the scans that named this component. Finish rejects a frame in which it is still 0, and
  // a value above 0 rules out immediate transformation.
  int scans = 0;
  bool vorbereitet = false;
  bool sofort = false;        // Blöcke gleich beim Lesen transformiert, ohne Koeffizientenpuffer
  int breite = 0, hoehe = 0;  // in Samples
  // Block counts without MCU padding, used when a scan holds a single component. For a 17 pixel
  // wide image with h = hmax = 2 this is 3 blocks per row, whereas the padded buffer has 4.
  int blockeJeZeileEinzeln = 0, blockZeilenEinzeln = 0;
  int blockeJeZeile = 0, blockZeilen = 0;  // gepolsterter Puffer, ganze MCUs
  // Bytes per row of ebene, 8 for each padded block, so usually more than breite. Row addresses
  // must be computed from this and not from the visible width.
  int schrittweite = 0;
  std::vector<std::int32_t> koeffizienten;  // 64 je Block, Zickzack-Reihenfolge
  std::vector<std::uint8_t> ebene;
};

struct HuffmanTabelle {
  static constexpr int kSchnellBits = 9;
  bool da = false;
  std::vector<std::uint8_t> werte;
  // Indexed by code length 1 to 16, entry 0 is unused. For one length they hold the smallest code,
  // the largest code (-1 if there is none) and the position in werte of the value belonging to the
  // smallest code.
  std::array<std::int32_t, 17> kleinster{}, groesster{}, erster{};
  // Je kSchnellBits Bits vorn im Strom: (Länge << 8) | Wert des Codes, mit dem sie beginnen; 0, wenn
  // der Code länger ist.
  std::array<std::uint16_t, 1 << kSchnellBits> schnell{};
  HuffmanTabelle() = default;
  HuffmanTabelle(std::span<const std::uint8_t, 16> anzahlen, std::span<const std::uint8_t> werte);
};

// Liest die Bits der Entropiedaten über einen 64-Bit-Vorrat: Bytes werden im Voraus geholt (FF 00 als
// FF), aber nie über einen Marker oder das Ende hinaus. Erst wenn ein Bit gebraucht wird, das dort
// fehlt, kommt die Meldung, die ein Leser Byte für Byte an derselben Stelle gäbe.
class BitLeser {
 public:
  BitLeser(std::span<const std::uint8_t> bytes, std::size_t pos) : bytes_(bytes), pos_(pos) {}
  // Takes the top bit of the reservoir. The second test of bits_ is needed because Fuelle stops
  // silently at a marker or at the end of the data.
  int Bit() {
    if (bits_ == 0) {
      Fuelle();
      if (bits_ == 0)
        Ende();
    }
    const int b = int(vorrat_ >> 63);
    vorrat_ <<= 1;
    --bits_;
    return b;
  }
  // Returns the next anzahl bits as an unsigned number. Zero is handled first because shifting the
  // 64-bit reservoir right by 64 would be undefined; the calls here ask for at most 15.
  int Empfange(int anzahl) {
    if (anzahl == 0)
      return 0;
    if (bits_ < anzahl) {
      Fuelle();
      if (bits_ < anzahl)
        Ende();
    }
    const int wert = int(vorrat_ >> (64 - anzahl));
    vorrat_ <<= anzahl;
    bits_ -= anzahl;
    return wert;
  }
  // Maps the received bits to a signed value: the lower half of the range stands for negative
  // numbers. With groesse 3, wert 5 stays 5, while wert 2 is below 4 and becomes 2 - 8 + 1 = -5.
  static int Erweitere(int wert, int groesse) {
    if (groesse == 0)
      return 0;
    return wert < (1 << (groesse - 1)) ? wert - (1 << groesse) + 1 : wert;
  }
  void ErwarteNeustart();
  // Überspringt bei pos Füllbytes FF und einen Neustartmarker FF D0 bis FF D7; falsch ohne Marker.
  static bool UeberspringeNeustart(std::span<const std::uint8_t> bytes, std::size_t& pos) noexcept;
  // Looks up the next 9 bits in the table and drops just the length of the code found. Fewer than
  // 16 bits may remain near a marker, so filling up is an attempt and not a guarantee.
  int Dekodiere(const HuffmanTabelle& t) {
    if (bits_ < 16)
      Fuelle();
    const int e = t.schnell[std::size_t(vorrat_ >> (64 - HuffmanTabelle::kSchnellBits))];
    const int laenge = e >> 8;
    // Bits past bits_ are zero filler and may seem to complete a code. An entry longer than the
    // real supply therefore goes to the bitwise path, which reports the shortage where it occurs.
    if (laenge == 0 || laenge > bits_)
      return DekodiereLang(t);
    vorrat_ <<= laenge;
    bits_ -= laenge;
    return e & 0xFF;
  }

 private:
  void Fuelle() noexcept;
  [[noreturn]] void Ende() const;
  int DekodiereLang(const HuffmanTabelle& t);
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_;
  std::uint64_t vorrat_ = 0;  // die nächsten bits_ Bits, vorn ausgerichtet
  int bits_ = 0;
  bool halt_ = false;  // ein Marker oder das Ende steht bei pos_
};

class ArithmetikDecoder {
 public:
  ArithmetikDecoder(std::span<const std::uint8_t> bytes, std::size_t pos);
  // The caller owns the statistics byte: bits 0 to 6 hold the index into kZustaende, bit 7 the
  // currently more probable symbol. A zeroed byte is thus state 0 with symbol 0.
  int Bit(std::uint8_t& statistik);
  void Neustart();

 private:
  int NaechstesByte();
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_;
  std::uint32_t c_ = 0, a_ = 0;
  // Number of shifts left before another byte is due. The value -16 marks a decoder that has not
  // loaded its first two bytes yet; see the start-up trace in Bit.
  int ct_ = -16;
  bool erschoepft_ = false;
  // Position of the FF of the marker that ended the input, or the data size if it simply ran out;
  // -1 until then. Neustart begins its search here.
  std::int64_t markerStelle_ = -1;
};

struct DcModell {
  // Indices 0 to 19 are five contexts of four bins (zero, sign, first magnitude bit for plus and
  // for minus). From 20 on come the magnitude categories, and 14 above each category the bin for
  // its lower bits.
  std::array<std::uint8_t, 64> statistik{};
  int l = 0, u = 1;
  int DecodeDiff(ArithmetikDecoder& d, int& kontext);
};

struct AcModell {
  // Three bins for each of the positions 1 to 63 fill 0 to 188. Then follow two sets of 28, from
  // 189 and from 217, each with 14 category bins and 14 bins for lower bits; the highest index
  // reached is 230 + 14 = 244.
  std::array<std::uint8_t, 245> statistik{};
  int k = 5;
  void DecodeBand(ArithmetikDecoder& d, std::uint8_t& fest, std::int32_t* block, int ss, int se, int al);
  void DecodeBandRefine(ArithmetikDecoder& d, std::uint8_t& fest, std::int32_t* block, int ss, int se,
                        int al);
};

// Lives for the whole of ParseFrame. A later table segment overwrites its slot, so a scan sees the
// tables as they stand when it starts, while buffered components are dequantized with those
// present at the end.
struct Tabellen {
  std::array<HuffmanTabelle, 4> dc, ac;
  std::array<std::array<std::uint16_t, 64>, 4> quant{};
  std::array<bool, 4> quantDa{};
  // Conditioning values for arithmetic coding that hold unless a DAC segment replaces them: DC
  // bounds 0 and 1, AC threshold 5.
  std::array<int, 4> l{0, 0, 0, 0}, u{1, 1, 1, 1}, k{5, 5, 5, 5};
  int neustartIntervall = 0;
};

struct Scan {
  std::vector<Komponente*> komponenten;
  // ss to se is the range of zigzag positions a scan carries. ah is 0 for a first pass and
  // otherwise selects refinement; al is the bit position by which the transmitted values are
  // scaled.
  int ss = 0, se = 63, ah = 0, al = 0;
};

}  // namespace velmor::graphics::test::alt::jpeg

namespace velmor::graphics::test::alt {

struct JpegDecoder::JpegFrame::Zustand {
  std::int32_t x = 0, y = 0;
  int praezision = 8;
  std::vector<jpeg::Komponente> komponenten;
  // Transform byte of the Adobe segment, or -1 if no such segment came before the frame header.
  // The value -1 has its own meaning in the colour choice and must stay distinct from 0.
  int adobe = -1;
  bool progressiv = false, arithmetisch = false;
  int hmax = 1, vmax = 1;
  // Progressive Huffman-Scans
  std::int32_t eobLauf = 0;
  // State of the AC refinement: 0 reads the next symbol, 1 skips sixteen zeros, 2 skips the run
  // before a new coefficient, 3 places it, 4 merely corrects existing coefficients to the end of
  // the band.
  int verfeinerung = 0;
  std::int32_t neuerWert = 0;
  int nullLauf = 0;
  // Arithmetische Scans
  std::map<int, jpeg::DcModell> dcModelle;
  std::map<int, jpeg::AcModell> acModelle;

  // Rounds up to whole MCUs: x = 17 with hmax = 2 gives (17 + 15) / 16 = 2 columns.
  int McuSpalten() const { return (x + 8 * hmax - 1) / (8 * hmax); }
  int McuZeilen() const { return (y + 8 * vmax - 1) / (8 * vmax); }
  void BereiteVor(jpeg::Komponente& k, bool sofort = false) const;
  // Dequantisiert und transformiert einen Block (Zickzack-Reihenfolge) in die Ebene; bits nennt die
  // Koeffizienten ungleich 0 (Bit n für block[n]), natuerlich ist ein Puffer aus lauter 0. Danach sind
  // block und natuerlich wieder 0.
  void Rekonstruiere(jpeg::Komponente& k, std::int32_t* block, std::uint64_t bits,
                     const std::array<std::uint16_t, 64>& q, int spalte, int zeile,
                     std::int32_t* natuerlich) const;
  void DecodeScan(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> kopf, std::size_t start,
                  jpeg::Tabellen& tabellen);
  void DecodeScanArithmetisch(std::span<const std::uint8_t> bytes, std::size_t start, const jpeg::Scan& scan,
                              jpeg::Tabellen& tabellen);
  void Finish(const jpeg::Tabellen& tabellen);
  DecodedImage ToImage() const;
  std::optional<std::vector<std::uint32_t>> ToWorte() const;
};

}  // namespace velmor::graphics::test::alt

// Aus JpegDecoder.cpp

namespace velmor::graphics::test::alt {

using jpeg::Format;
using jpeg::Nicht;

namespace jpeg {

const std::array<std::uint8_t, 64> kZickzack = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

std::string Hex2(int wert) {
  // Two digits and the terminator; masking with 0xFF keeps the number from needing more.
  char puffer[3];
  std::snprintf(puffer, sizeof puffer, "%02X", wert & 0xFF);
  return puffer;
}

// Assigns codes in canonical order: consecutive within a length, then doubled for the next one.
// Two codes of length 2 are 00 and 01, after which length 3 starts at (0 + 2) * 2 = 4, that is
// 100. The counts must add up to no more than the size of werte, which LiesHuffman ensures.
HuffmanTabelle::HuffmanTabelle(std::span<const std::uint8_t, 16> anzahlen, std::span<const std::uint8_t> w)
    : da(true), werte(w.begin(), w.end()) {
  std::int32_t code = 0, k = 0;
  for (int laenge = 1; laenge <= 16; ++laenge) {
    const int anzahl = anzahlen[laenge - 1];
    erster[laenge] = k;
    kleinster[laenge] = code;
    // Must come before the table is filled: a code that does not fit its length would index past
    // the end of schnell.
    if (code + anzahl > (1 << laenge))
      Format("Huffman-Tabelle ist ueberbelegt (ungueltige Codelaengen).");
    // -1 is below any code, so DekodiereLang passes over lengths that have no codes without a
    // separate test.
    groesster[laenge] = anzahl == 0 ? -1 : code + anzahl - 1;
    // Kurze Codes in die Tafel: jeder belegt alle Bitfolgen, die mit ihm beginnen. Die Codes sind
    // kanonisch und nicht überbelegt, also präfixfrei: keine zwei Einträge überdecken sich.
    if (laenge <= kSchnellBits)
      for (std::int32_t c = code; c < code + anzahl; ++c) {
        const std::size_t index = std::size_t(k + c - code);
        // The bits after the code are free. Code 01 of length 2 leaves 7 of them and fills the
        // entries 128 to 255, each with 2 << 8 | value.
        const int frei = kSchnellBits - laenge;
        for (std::int32_t rest = 0; rest < (1 << frei); ++rest)
          schnell[std::size_t(c << frei | rest)] = std::uint16_t(laenge << 8 | werte[index]);
      }
    code = (code + anzahl) * 2;
    k += anzahl;
  }
}

// Adds whole bytes while at least 8 bits of room remain. Running out is no error here, because a
// scan may end validly with nothing left to read; the readers decide whether they miss a bit.
void BitLeser::Fuelle() noexcept {
  while (bits_ <= 56 && !halt_) {
    if (pos_ >= bytes_.size()) {
      halt_ = true;
      break;
    }
    const std::uint8_t byte = bytes_[pos_];
    if (byte == 0xFF) {
      // An FF without a following 00 is left unread: Ende names the marker from this position and
      // ErwarteNeustart looks for the restart here. halt_ keeps further calls from trying again.
      if (pos_ + 1 >= bytes_.size() || bytes_[pos_ + 1] != 0x00) {
        halt_ = true;
        break;
      }
      pos_ += 2;
    } else {
      ++pos_;
    }
    // Places the byte directly below the valid bits. With bits_ at 12 it is shifted by 44 and
    // occupies the bits 51 to 44.
    vorrat_ |= std::uint64_t(byte) << (56 - bits_);
    bits_ += 8;
  }
}

void BitLeser::Ende() const {
  // Either nothing is left, or a lone last FF has no second byte to name; both count as truncated.
  // Otherwise pos_ stands on the FF of a marker.
  if (pos_ >= bytes_.size() || pos_ + 1 >= bytes_.size())
    Format("JPEG-Entropiedaten sind abgeschnitten.");
  Format("Unerwarteter Marker FF" + Hex2(bytes_[pos_ + 1]) + " in den JPEG-Entropiedaten.");
}

void BitLeser::ErwarteNeustart() {
  // Ein ganzes vorausgeholtes Byte heisst: zwischen dem letzten Bit und dem Marker stehen noch Daten.
  if (bits_ >= 8)
    Format("Restart-Marker erwartet, aber nicht gefunden.");
  // The fewer than 8 bits left over are the padding before the marker and are dropped. Clearing
  // halt_ allows filling again once the marker has been passed.
  vorrat_ = 0;
  bits_ = 0;
  halt_ = false;
  if (!UeberspringeNeustart(bytes_, pos_))
    Format("Restart-Marker erwartet, aber nicht gefunden.");
}

// Accepts any of the eight restart markers without comparing its number with the expected one. pos
// may have moved over fill bytes even when the result is false.
bool BitLeser::UeberspringeNeustart(std::span<const std::uint8_t> b, std::size_t& pos) noexcept {
  while (pos + 1 < b.size() && b[pos] == 0xFF && b[pos + 1] == 0xFF)
    ++pos;
  if (pos + 1 < b.size() && b[pos] == 0xFF && b[pos + 1] >= 0xD0 && b[pos + 1] <= 0xD7) {
    pos += 2;
    return true;
  }
  return false;
}

// Codes über kSchnellBits Bits und Codes, für die der Vorrat nicht reicht: Bit für Bit.
int BitLeser::DekodiereLang(const HuffmanTabelle& t) {
  // Compares the growing code with the largest code of each length. As canonical codes rise with
  // length, the first length whose maximum is not exceeded is the right one.
  std::int32_t code = Bit();
  for (int laenge = 1; laenge <= 16; ++laenge) {
    if (code <= t.groesster[laenge]) {
      // The distance from the smallest code of this length is also the distance in werte. If
      // length 3 starts at code 4 with erster 2, code 5 gives index 2 + 5 - 4 = 3.
      const std::size_t index = static_cast<std::size_t>(t.erster[laenge] + code - t.kleinster[laenge]);
      if (index >= t.werte.size())
        Format("Huffman-Code zeigt ausserhalb der Wertetabelle.");
      return t.werte[index];
    }
    if (laenge < 16)
      code = code * 2 + Bit();
  }
  Format("Ungueltiger Huffman-Code (laenger als 16 Bit).");
}

}  // namespace jpeg

namespace {

int Be16(const std::uint8_t* p) {
  return p[0] << 8 | p[1];
}

std::unique_ptr<JpegDecoder::JpegFrame::Zustand> LiesFrameKopf(std::span<const std::uint8_t> p, int adobe,
                                                               bool progressiv, bool arithmetisch) {
  // Six bytes cover precision, height, width and the component count. The bytes per component can
  // be checked only once that count is known.
  if (p.size() < 6)
    Format("SOF-Segment ist zu kurz.");
  const int praezision = p[0];
  if (praezision != 8 && praezision != 12)
    Nicht("Nur 8 und 12 Bit je Komponente werden unterstuetzt, nicht " + std::to_string(praezision) + ".");
  const int y = Be16(&p[1]), x = Be16(&p[3]);
  if (x == 0 || y == 0)
    Format("JPEG mit Breite oder Hoehe 0.");
  const int nf = p[5];
  if (nf != 1 && nf != 3 && nf != 4)
    Nicht("JPEG mit " + std::to_string(nf) + " Komponenten wird nicht unterstuetzt (1, 3 oder 4 erwartet).");
  // Multiplied in 64 bits, since two 16-bit sizes can exceed the range of int.
  if (std::int64_t(x) * y > JpegDecoder::kPixelMax)
    Format("JPEG ist zu gross: " + std::to_string(x) + "x" + std::to_string(y) +
           " Pixel ueberschreitet die Grenze von " + std::to_string(JpegDecoder::kPixelMax) + " Pixeln.");
  if (p.size() < std::size_t(6 + 3 * nf))
    Format("SOF-Segment ist zu kurz fuer die angekuendigten Komponenten.");
  auto z = std::make_unique<JpegDecoder::JpegFrame::Zustand>();
  z->x = x;
  z->y = y;
  z->praezision = praezision;
  z->adobe = adobe;
  z->progressiv = progressiv;
  z->arithmetisch = arithmetisch;
  for (int i = 0; i < nf; ++i) {
    jpeg::Komponente k;
    k.id = p[6 + 3 * i];
    k.h = p[7 + 3 * i] >> 4;
    k.v = p[7 + 3 * i] & 15;
    k.tq = p[8 + 3 * i];
    if (k.h < 1 || k.h > 4 || k.v < 1 || k.v > 4)
      Format("Ungueltige Abtastfaktoren " + std::to_string(k.h) + "x" + std::to_string(k.v) + ".");
    if (k.tq > 3)
      Format("Ungueltiger Quantisierungstabellen-Index " + std::to_string(k.tq) + ".");
    z->komponenten.push_back(std::move(k));
  }
  // The maxima need a pass of their own, because each component is judged below relative to the
  // largest factors in the whole frame.
  for (const auto& k : z->komponenten) {
    z->hmax = std::max(z->hmax, k.h);
    z->vmax = std::max(z->vmax, k.v);
  }
  for (const auto& k : z->komponenten) {
    const std::string faktoren = std::to_string(k.h) + "x" + std::to_string(k.v);
    const std::string maximum = std::to_string(z->hmax) + "x" + std::to_string(z->vmax);
    if (z->hmax % k.h != 0 || z->vmax % k.v != 0)
      Nicht("Die Abtastfaktoren " + faktoren + " passen nicht zum Maximum " + maximum +
            " der Datei. Das Bild muss unveraendert weiterverwendet werden.");
    // Ratios count, not the raw factors. With a maximum of 2x2, a 1x1 component gives rh = rv = 2
    // and is accepted; a 2x1 component gives rh = 1, rv = 2, which RechneHoch has no case for.
    const int rh = z->hmax / k.h, rv = z->vmax / k.v;
    if (!((rh == 1 && rv == 1) || (rh == 2 && rv == 1) || (rh == 2 && rv == 2)))
      Nicht("Die Abtastfaktoren der Komponente " + std::to_string(k.id) + " (" + faktoren + " bei Maximum " +
            maximum +
            ") werden nicht unterstuetzt - nur 4:4:4, 4:2:2 und 4:2:0. Das Bild muss unveraendert "
            "weiterverwendet "
            "werden.");
  }
  return z;
}

// One segment may carry several tables back to back. Values stay in zigzag order as transmitted,
// and Rekonstruiere indexes them that way.
void LiesQuantisierung(std::span<const std::uint8_t> p, jpeg::Tabellen& t) {
  std::size_t o = 0;
  while (o < p.size()) {
    const int pq = p[o] >> 4, tq = p[o] & 15;
    ++o;
    if (tq > 3)
      Format("Ungueltiger DQT-Index " + std::to_string(tq) + ".");
    const std::size_t noetig = 64u * (pq + 1);
    // pq 0 means 64 single bytes, pq 1 means 64 big-endian pairs, so 64 or 128 bytes are needed.
    // The subtraction cannot wrap because o never passes the end here.
    if (pq > 1 || p.size() - o < noetig)
      Format("DQT-Segment ist ungueltig oder abgeschnitten.");
    for (int i = 0; i < 64; ++i)
      t.quant[tq][i] = static_cast<std::uint16_t>(pq == 0 ? p[o + i] : Be16(&p[o + 2 * i]));
    t.quantDa[tq] = true;
    o += noetig;
  }
}

// Reads table after table until the segment is used up. A new table replaces the old one in its
// slot entirely, including its lookup entries.
void LiesHuffman(std::span<const std::uint8_t> p, jpeg::Tabellen& t) {
  std::size_t o = 0;
  while (o < p.size()) {
    const int tc = p[o] >> 4, th = p[o] & 15;
    ++o;
    if (tc > 1 || th > 3)
      Format("Ungueltige DHT-Kennung (Klasse " + std::to_string(tc) + ", Index " + std::to_string(th) + ").");
    if (p.size() - o < 16)
      Format("DHT-Segment ist abgeschnitten.");
    const auto anzahlen = p.subspan(o).first<16>();
    o += 16;
    std::size_t gesamt = 0;
    for (auto a : anzahlen)
      gesamt += a;
    // The sixteen counts determine how many value bytes follow. Checking their sum here guarantees
    // that the table constructor finds a value for each code.
    if (gesamt == 0 || p.size() - o < gesamt)
      Format("DHT-Wertetabelle ist leer oder abgeschnitten.");
    (tc == 0 ? t.dc : t.ac)[th] = jpeg::HuffmanTabelle(anzahlen, p.subspan(o, gesamt));
    o += gesamt;
  }
}

void LiesBedingungen(std::span<const std::uint8_t> p, jpeg::Tabellen& t) {
  std::size_t o = 0;
  while (o < p.size()) {
    if (p.size() - o < 2)
      Format("DAC-Segment ist ungueltig oder abgeschnitten.");
    const int klasse = p[o] >> 4, nummer = p[o] & 15, cs = p[o + 1];
    o += 2;
    if (nummer > 3)
      Format("Ungueltiger DAC-Tabellenindex " + std::to_string(nummer) + ".");
    if (klasse == 0) {
      // The low half is L and the high half U, so 0x10 yields L = 0 and U = 1. For the other class
      // the whole byte is the threshold k.
      const int l = cs & 15, u = cs >> 4;
      if (u < l)
        Format("Ungueltige DAC-Bedingungsgrenzen 0x" + jpeg::Hex2(cs) + " (L > U).");
      t.l[nummer] = l;
      t.u[nummer] = u;
    } else {
      t.k[nummer] = cs;
    }
  }
}

// Finds the end of entropy data from the bytes alone, independent of how far the entropy decoder
// read. Stuffed FF 00, fill bytes and restart markers belong to the scan and are passed over;
// without a further marker the result is the size of the data.
std::size_t FindeNaechstenMarker(std::span<const std::uint8_t> b, std::size_t pos) {
  for (std::size_t i = pos; i + 1 < b.size(); ++i) {
    if (b[i] != 0xFF)
      continue;
    const std::uint8_t n = b[i + 1];
    if (n != 0x00 && n != 0xFF && !(n >= 0xD0 && n <= 0xD7))
      return i;
  }
  return b.size();
}

}  // namespace

using Zustand = JpegDecoder::JpegFrame::Zustand;

void Zustand::BereiteVor(jpeg::Komponente& k, bool sofort) const {
  // Buffers are created once. Later scans of a progressive image add to the same coefficients, and
  // the call from Finish must neither clear them nor alter sofort.
  if (k.vorbereitet)
    return;
  k.sofort = sofort;
  // Component size rounded up: x = 17 with h = 1 and hmax = 2 gives 9 samples. The product is
  // formed in 64 bits.
  k.breite = static_cast<int>((std::int64_t(x) * k.h + hmax - 1) / hmax);
  k.hoehe = static_cast<int>((std::int64_t(y) * k.v + vmax - 1) / vmax);
  k.blockeJeZeileEinzeln = (k.breite + 7) / 8;
  k.blockZeilenEinzeln = (k.hoehe + 7) / 8;
  // The padded counts cover whole MCUs, so interleaved scans can write their edge blocks. Here 17
  // pixels with h = 2 need 2 MCUs, hence 4 blocks and a row of 32 bytes.
  k.blockeJeZeile = k.h * McuSpalten();
  k.blockZeilen = k.v * McuZeilen();
  k.schrittweite = 8 * k.blockeJeZeile;
  if (sofort) {
    // Blöcke, die der Scan nicht erreicht, bleiben, was die Transformation von lauter Nullen ergibt.
    const std::int32_t null[64] = {};
    std::uint8_t leer[64];
    jpeg::Transformiere(null, leer, praezision);
    // All samples of such a block are equal, so one is enough. It is 128 at both precisions: 128
    // unshifted for 8 bits, 2048 >> 4 for 12 bits.
    k.ebene.assign(std::size_t(k.schrittweite) * k.blockZeilen * 8, leer[0]);
  } else {
    k.koeffizienten.assign(std::size_t(k.blockeJeZeile) * k.blockZeilen * 64, 0);
    k.ebene.assign(std::size_t(k.schrittweite) * k.blockZeilen * 8, 0);
  }
  k.vorbereitet = true;
}

namespace {

// Geht die Einheiten eines Scans durch (Blöcke bei einer Komponente, sonst MCUs) und ruft je Block
// block(komponente, spalte, zeile); zwischen den Einheiten den Neustart.
template <class BlockFn, class NeustartFn, class EinheitFn>
void FuerJedenBlock(const Zustand& z, const jpeg::Scan& scan, int intervall, EinheitFn einheit, BlockFn block,
                    NeustartFn neustart) {
  // seit counts units since the last restart. A unit is one block in a single-component scan and
  // one MCU in an interleaved scan, and the restart interval counts these same units.
  std::int64_t anzahl, seit = 0;
  const bool einzeln = scan.komponenten.size() == 1;
  if (einzeln) {
    // A single component covers just the blocks its own samples need. Using the padded counts here
    // would expect blocks that such a scan does not contain.
    anzahl =
        std::int64_t(scan.komponenten[0]->blockeJeZeileEinzeln) * scan.komponenten[0]->blockZeilenEinzeln;
  } else {
    anzahl = std::int64_t(z.McuSpalten()) * z.McuZeilen();
  }
  for (std::int64_t e = 0; e < anzahl; ++e) {
    einheit();
    if (einzeln) {
      const auto* k = scan.komponenten[0];
      block(*scan.komponenten[0], static_cast<int>(e % k->blockeJeZeileEinzeln),
            static_cast<int>(e / k->blockeJeZeileEinzeln));
    } else {
      // An MCU contributes h * v blocks per component, row by row. With h = v = 2 the MCU at mx =
      // 3, my = 0 supplies the columns 6 and 7 of rows 0 and 1.
      const int mx = static_cast<int>(e % z.McuSpalten()), my = static_cast<int>(e / z.McuSpalten());
      for (auto* k : scan.komponenten)
        for (int v = 0; v < k->v; ++v)
          for (int h = 0; h < k->h; ++h)
            block(*k, mx * k->h + h, my * k->v + v);
    }
    // After the final unit no restart is expected, even if the interval is complete there.
    if (intervall > 0 && ++seit == intervall && e + 1 < anzahl) {
      neustart();
      seit = 0;
    }
  }
}

// Ob nach start noch eine Quantisierungstabelle (FF DB) oder ein Scan (FF DA) stehen kann. In den
// Entropiedaten folgt auf FF nur 00 oder ein Neustart; ein Treffer anderswo (in einem Kommentar etwa)
// heisst nur, dass der sichere Weg über den Koeffizientenpuffer geht.
bool SpaeterTabelleOderScan(std::span<const std::uint8_t> b, std::size_t start) {
  for (std::size_t i = start; i + 1 < b.size(); ++i) {
    // The search length leaves out the last byte, so the byte after any hit exists. The loop step
    // then continues behind the FF that was found.
    const void* ff = std::memchr(b.data() + i, 0xFF, b.size() - 1 - i);
    if (!ff)
      return false;
    i = std::size_t(static_cast<const std::uint8_t*>(ff) - b.data());
    if (b[i + 1] == 0xDB || b[i + 1] == 0xDA)
      return true;
  }
  return false;
}

// Returns the 64 coefficients of a block in zigzag order. The bounds test guards the pointer
// arithmetic, which would not notice a wrong column or row itself.
std::int32_t* BlockVon(jpeg::Komponente& k, int spalte, int zeile) {
  if (spalte >= k.blockeJeZeile || zeile >= k.blockZeilen)
    Format("Ein Block liegt ausserhalb des Koeffizientenpuffers.");
  return k.koeffizienten.data() + (std::size_t(zeile) * k.blockeJeZeile + spalte) * 64;
}

}  // namespace

void Zustand::DecodeScan(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> p,
                         std::size_t start, jpeg::Tabellen& tabellen) {
  if (p.empty())
    Format("SOS-Segment ist zu kurz.");
  const int ns = p[0];
  // Two bytes per component and four fixed ones (the count and three parameters) make 2 * ns + 4.
  // This check covers each index into p that follows.
  if (ns == 0 || ns > static_cast<int>(komponenten.size()) || p.size() < std::size_t(2 * ns + 4))
    Format("SOS-Segment nennt eine ungueltige Komponentenzahl.");
  jpeg::Scan scan;
  scan.ss = p[1 + 2 * ns];
  scan.se = p[2 + 2 * ns];
  scan.ah = p[3 + 2 * ns] >> 4;
  scan.al = p[3 + 2 * ns] & 15;
  // The limit of 13 for al also bounds the shifts used later to scale coefficients.
  if (scan.ss > 63 || scan.se > 63 || scan.ss > scan.se || scan.ah > 13 || scan.al > 13)
    Format("SOS nennt einen ungueltigen Spektralbereich (" + std::to_string(scan.ss) + ".." +
           std::to_string(scan.se) + ", Ah " + std::to_string(scan.ah) + ", Al " + std::to_string(scan.al) +
           ").");
  for (int i = 0; i < ns; ++i) {
    const int id = p[1 + 2 * i], td = p[2 + 2 * i] >> 4, ta = p[2 + 2 * i] & 15;
    auto it =
        std::find_if(komponenten.begin(), komponenten.end(), [id](const auto& k) { return k.id == id; });
    if (it == komponenten.end())
      Format("SOS nennt die unbekannte Komponente " + std::to_string(id) + ".");
    if (td > 3 || ta > 3)
      Format("SOS nennt einen ungueltigen Huffman-Tabellenindex.");
    // Requires just the tables the scan will use: DC if the range starts at 0, AC if it reaches
    // beyond 0. Arithmetic scans need none, as their conditioning values have defaults.
    if (!arithmetisch && ((scan.ss == 0 && !tabellen.dc[td].da) || (scan.se > 0 && !tabellen.ac[ta].da)))
      Format("Die vom Scan verlangte Huffman-Tabelle fehlt (DC " + std::to_string(td) + ", AC " +
             std::to_string(ta) + ").");
    it->td = td;
    it->ta = ta;
    scan.komponenten.push_back(&*it);
  }
  // The block code walks one AC band per scan with a single end-of-band run, which would be
  // ambiguous if several components shared it.
  if (scan.ss > 0 && ns > 1)
    Format("Ein Scan ueber die Wechselanteile darf nur eine Komponente nennen.");
  // Ein sequentieller Huffman-Scan, nach dem keine Quantisierungstabelle und kein Scan mehr kommen
  // kann (kein FF DB, kein FF DA im Rest der Datei), über Komponenten, die noch in keinem Scan waren und
  // deren Tabelle schon da ist: jeder Block wird gleich transformiert, mit denselben Koeffizienten
  // und derselben Tabelle, die sonst am Ende genommen würden.
  bool sofort = !progressiv && !arithmetisch && !SpaeterTabelleOderScan(bytes, start);
  // Evaluated for all components before any is prepared, since BereiteVor and the scan counter
  // below change the very conditions tested here.
  for (const auto* k : scan.komponenten)
    sofort = sofort && k->scans == 0 && !k->vorbereitet && tabellen.quantDa[k->tq];
  for (auto* k : scan.komponenten) {
    BereiteVor(*k, sofort);
    k->dcVorhersage = 0;
    k->dcKontext = 0;
    ++k->scans;
  }
  if (arithmetisch) {
    DecodeScanArithmetisch(bytes, start, scan, tabellen);
    return;
  }

  // These four live in the frame but belong to one Huffman scan, so leftovers of an earlier scan
  // must not reach this one.
  eobLauf = 0;
  verfeinerung = 0;
  neuerWert = 0;
  jpeg::BitLeser leser(bytes, start);
  const int p1 = 1 << scan.al;

  // The correction bit is read first, whether or not it has an effect; the short-circuit order
  // therefore matters for staying in step with the stream. The value grows away from zero: with p1
  // = 2, 4 becomes 6 and -8 becomes -10, and a value whose p1 bit is already set is left alone.
  const auto verfeinereVorhandenen = [&](std::int32_t& koeffizient) {
    if (leser.Bit() && (koeffizient & p1) == 0)
      koeffizient += koeffizient >= 0 ? p1 : -p1;
  };

  // Für sofort transformierte Blöcke: beide bleiben zwischen den Blöcken lauter 0.
  std::int32_t einzeln[64] = {}, natuerlich[64] = {};
  const auto block = [&](jpeg::Komponente& k, int spalte, int zeile) {
    std::int32_t* b;
    if (sofort) {
      // Immediate blocks do not go through BlockVon, so the same bounds are checked here before
      // Rekonstruiere writes into the plane.
      if (spalte >= k.blockeJeZeile || zeile >= k.blockZeilen)
        Format("Ein Block liegt ausserhalb des Koeffizientenpuffers.");
      b = einzeln;
    } else {
      b = BlockVon(k, spalte, zeile);
    }
    const auto& dc = tabellen.dc[k.td];
    const auto& ac = tabellen.ac[k.ta];
    if (!progressiv) {
      const int t = leser.Dekodiere(dc);
      // A category up to 15 keeps Empfange and Erweitere within the ranges they are built for.
      if (t > 15)
        Format("Ungueltige DC-Kategorie " + std::to_string(t) + ".");
      k.dcVorhersage += jpeg::BitLeser::Erweitere(leser.Empfange(t), t);
      b[0] = k.dcVorhersage;
      // Bit 0 is set in advance because the DC value is always written, even when it is 0. The
      // mask spares Rekonstruiere a search through all 64 positions.
      std::uint64_t bits = 1;  // die geschriebenen Koeffizienten
      for (int i = 1; i <= 63;) {
        const int rs = leser.Dekodiere(ac), r = rs >> 4, s = rs & 15;
        if (s != 0) {
          // The high half of the symbol counts zeros before the coefficient. At i = 1 the symbol
          // 0x23 skips two positions and puts a 3-bit value at index 3; the check follows the skip
          // because the run may leave the block.
          i += r;
          if (i > 63)
            Format("AC-Koeffizient zeigt ueber das Blockende hinaus.");
          b[i] = jpeg::BitLeser::Erweitere(leser.Empfange(s), s);
          bits |= std::uint64_t(1) << i;
          ++i;
        } else if (r == 15) {
          // 0xF0 stands for sixteen zeros without a value. Any other symbol of size 0 ends the
          // block, whose remaining coefficients are already 0.
          i += 16;
        } else {
          break;
        }
      }
      if (sofort)
        Rekonstruiere(k, b, bits, tabellen.quant[k.tq], spalte, zeile, natuerlich);
      return;
    }
    if (scan.ss == 0) {
      if (scan.ah == 0) {
        const int t = leser.Dekodiere(dc);
        if (t > 15)
          Format("Ungueltige DC-Kategorie " + std::to_string(t) + ".");
        k.dcVorhersage += jpeg::BitLeser::Erweitere(leser.Empfange(t), t);
        // The prediction itself is kept unscaled; al is applied only to the stored value. Scaling
        // the sum would apply the factor repeatedly to later differences.
        b[0] = k.dcVorhersage * p1;
      } else if (leser.Bit()) {
        // One raw bit per block sets the next lower binary digit. OR also works for negative
        // values, as they are held in two's complement.
        b[0] |= p1;
      }
      return;
    }
    if (scan.ah == 0) {
      // Blocks inside an end-of-band run carry no data in a first pass, so they are done without
      // reading a bit.
      if (eobLauf > 0) {
        --eobLauf;
        return;
      }
      for (int i = scan.ss; i <= scan.se;) {
        const int rs = leser.Dekodiere(ac), r = rs >> 4, s = rs & 15;
        if (s != 0) {
          i += r;
          if (i > scan.se)
            Format("AC-Koeffizient zeigt ueber den Spektralbereich hinaus.");
          b[i] = jpeg::BitLeser::Erweitere(leser.Empfange(s), s) * p1;
          ++i;
        } else if (r < 15) {
          // The run is 2^r plus r further bits and includes the current block, hence the minus 1.
          // With r = 2 and the bits 01 the result is 3 + 1 = 4, meaning four more blocks are
          // skipped.
          eobLauf = (1 << r) - 1 + leser.Empfange(r);
          break;
        } else {
          i += 16;
        }
      }
      return;
    }
    // Verfeinerung der Wechselanteile: ein Automat, dessen Zustand im Frame lebt.
    if (verfeinerung == 0 && eobLauf > 0) {
      // This block uses up one step of the run. Unlike in the first pass it cannot be skipped,
      // because its nonzero coefficients still have correction bits in the stream.
      --eobLauf;
      verfeinerung = 4;
    }
    for (int i = scan.ss; i <= scan.se;) {
      // Reading a symbol does not advance i; continue then handles the same position in the new
      // state.
      if (verfeinerung == 0) {
        const int rs = leser.Dekodiere(ac), r = rs >> 4, s = rs & 15;
        if (s != 0 && s != 1)
          Format("Bei der Verfeinerung darf ein neuer Koeffizient nur ein Bit gross sein.");
        if (s == 1) {
          // The sign bit follows its symbol directly, ahead of the correction bits of the
          // coefficients passed on the way. It must be read now and kept until the position is
          // found.
          neuerWert = leser.Bit() ? p1 : -p1;
          nullLauf = r;
          verfeinerung = r == 0 ? 3 : 2;
        } else if (r == 15) {
          nullLauf = 16;
          verfeinerung = 1;
        } else {
          eobLauf = (1 << r) - 1 + leser.Empfange(r);
          verfeinerung = 4;
        }
        continue;
      }
      // Coefficients already nonzero take a correction bit and do not count towards a zero run. A
      // run of 2 with one nonzero value in between thus advances three positions.
      if (b[i] != 0) {
        verfeinereVorhandenen(b[i]);
        ++i;
        continue;
      }
      switch (verfeinerung) {
        case 1:
          // Counts zeros only. After the sixteenth the next symbol is due, at the following
          // position.
          if (--nullLauf == 0)
            verfeinerung = 0;
          break;
        case 2:
          // When the run is used up, the next zero position receives the new value: with r = 2 two
          // zeros are passed and the third is filled.
          if (--nullLauf == 0)
            verfeinerung = 3;
          break;
        case 3:
          b[i] = neuerWert;
          verfeinerung = 0;
          break;
        default:
          break;
      }
      ++i;
    }
    // The end-of-band state applies to one block. Whether the next block is in the run too is
    // decided again from eobLauf at its start.
    if (verfeinerung == 4)
      verfeinerung = 0;
  };

  FuerJedenBlock(
      *this, scan, tabellen.neustartIntervall, [] {}, block,
      [&] {
        // The marker is consumed first, then the prediction and run state return to their start
        // values. Differences after the marker count from 0 and not from the last block before it.
        leser.ErwarteNeustart();
        for (auto* k : scan.komponenten)
          k->dcVorhersage = 0;
        eobLauf = 0;
        verfeinerung = 0;
      });
}

void Zustand::DecodeScanArithmetisch(std::span<const std::uint8_t> bytes, std::size_t start,
                                     const jpeg::Scan& scan, jpeg::Tabellen& tabellen) {
  // Each arithmetic scan starts with fresh statistics. The models are created on first use and
  // take their conditioning values from the tables valid at this moment.
  dcModelle.clear();
  acModelle.clear();
  if (start >= bytes.size())
    Format("Arithmetisch kodierte JPEG-Entropiedaten fehlen.");
  jpeg::ArithmetikDecoder decoder(bytes, start);
  // Both successors of state 113 are 113 and it never swaps symbols, so Bit writes the same number
  // back. One variable can therefore serve sign and raw bits throughout the scan.
  std::uint8_t fest = 113;  // der Zustand, der sich nie anpasst
  const auto dcModell = [&](int nummer) -> jpeg::DcModell& {
    // try_emplace leaves an existing model untouched, so components with the same table number
    // share and adapt one set of statistics. Bounds are copied only into a newly made model.
    auto [it, neu] = dcModelle.try_emplace(nummer);
    if (neu)
      it->second.l = tabellen.l[nummer], it->second.u = tabellen.u[nummer];
    return it->second;
  };
  const auto acModell = [&](int nummer) -> jpeg::AcModell& {
    auto [it, neu] = acModelle.try_emplace(nummer);
    if (neu)
      it->second.k = tabellen.k[nummer];
    return it->second;
  };
  const auto dcWert = [&](jpeg::Komponente& k, std::int32_t* b, int al) {
    const int diff = dcModell(k.td).DecodeDiff(decoder, k.dcKontext);
    // The sum wraps at 16 bits: 32767 + 1 continues as -32768. The prediction stays unscaled here
    // as well, and al affects just the stored coefficient.
    k.dcVorhersage = static_cast<std::int16_t>(static_cast<std::uint16_t>(k.dcVorhersage + diff));
    b[0] = k.dcVorhersage * (1 << al);
  };
  // Chooses by scan type: sequential blocks hold DC and the full AC band, progressive scans carry
  // a first pass or a refinement of one range. DC refinement uses the fixed state because its bits
  // are not modelled.
  const auto block = [&](jpeg::Komponente& k, int spalte, int zeile) {
    std::int32_t* b = BlockVon(k, spalte, zeile);
    if (!progressiv) {
      dcWert(k, b, 0);
      acModell(k.ta).DecodeBand(decoder, fest, b, 1, 63, 0);
    } else if (scan.ss == 0) {
      if (scan.ah == 0)
        dcWert(k, b, scan.al);
      else if (decoder.Bit(fest))
        b[0] |= 1 << scan.al;
    } else if (scan.ah == 0) {
      acModell(k.ta).DecodeBand(decoder, fest, b, scan.ss, scan.se, scan.al);
    } else {
      acModell(k.ta).DecodeBandRefine(decoder, fest, b, scan.ss, scan.se, scan.al);
    }
  };
  FuerJedenBlock(
      *this, scan, tabellen.neustartIntervall,
      [&] {
        // Makes sure the models for this unit's components exist. From the second unit on, the
        // lookups just find them.
        for (auto* k : scan.komponenten) {
          dcModell(k->td);
          acModell(k->ta);
        }
      },
      block,
      [&] {
        decoder.Neustart();
        for (auto* k : scan.komponenten) {
          // Only what this kind of scan codes is reset. A DC refinement has no differences and
          // therefore neither a prediction nor adaptive DC bins to clear.
          if (!progressiv || (scan.ss == 0 && scan.ah == 0)) {
            dcModell(k->td).statistik.fill(0);
            k->dcVorhersage = 0;
            k->dcKontext = 0;
          }
          // Progressive scans starting at 0 do not use the AC statistics; for the other scans they
          // return to state 0 with symbol 0. The threshold k is kept.
          if (!progressiv || scan.ss > 0)
            acModell(k->ta).statistik.fill(0);
        }
      });
}

JpegDecoder::JpegFrame::JpegFrame(std::unique_ptr<Zustand> zustand) : zustand_(std::move(zustand)) {}
JpegDecoder::JpegFrame::JpegFrame(JpegFrame&&) noexcept = default;
JpegDecoder::JpegFrame& JpegDecoder::JpegFrame::operator=(JpegFrame&&) noexcept = default;
JpegDecoder::JpegFrame::~JpegFrame() = default;
DecodedImage JpegDecoder::JpegFrame::ToImage() const {
  return zustand_->ToImage();
}
std::optional<std::vector<std::uint32_t>> JpegDecoder::JpegFrame::ToWorte() const {
  return zustand_->ToWorte();
}
std::int32_t JpegDecoder::JpegFrame::Width() const noexcept {
  return zustand_->x;
}
std::int32_t JpegDecoder::JpegFrame::Height() const noexcept {
  return zustand_->y;
}

bool JpegDecoder::IsJpeg(std::span<const std::uint8_t> bytes) noexcept {
  return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

// Walks the segments with pos on the first byte of a marker; pos never exceeds the size, so the
// subtractions do not wrap. A frame is finished at EOI or when the data ends, and reaching either
// without a frame header is an error.
JpegDecoder::JpegFrame JpegDecoder::ParseFrame(std::span<const std::uint8_t> b) {
  if (!IsJpeg(b))
    Format("Kein JPEG (SOI-Marker fehlt).");
  std::unique_ptr<Zustand> frame;
  // Passed to the frame header when that is read, so an Adobe segment after the SOF no longer
  // influences this frame.
  int adobe = -1;
  jpeg::Tabellen tabellen;
  std::size_t pos = 2;
  const auto fertig = [&] {
    frame->Finish(tabellen);
    return JpegFrame(std::move(frame));
  };
  for (;;) {
    if (b.size() - pos < 2) {
      // Missing EOI is tolerated once a frame exists. Finish still refuses it if a component never
      // appeared in a scan.
      if (frame)
        return fertig();
      Format("JPEG endet vor dem Bilddaten-Scan (SOS fehlt).");
    }
    if (b[pos] != 0xFF)
      Format("Erwartet wurde ein Markerbyte 0xFF, gefunden 0x" + jpeg::Hex2(b[pos]) + ".");
    const int marker = b[pos + 1];
    // FF before a marker is fill; moving by one byte leaves the last FF as the start of the
    // marker.
    if (marker == 0xFF) {
      ++pos;
      continue;
    }
    if (marker == 0xD9) {
      if (frame)
        return fertig();
      Format("JPEG endet (EOI) ohne Bilddaten-Scan.");
    }
    // These markers have no length field, so reading one would misinterpret the bytes behind them.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      pos += 2;
      continue;
    }
    if (b.size() - pos < 4)
      Format("JPEG-Segment ist abgeschnitten.");
    // The length includes its own two bytes but not the marker. A value of 67 leaves a payload of
    // 65 bytes, and the next marker is expected at pos + 69.
    const std::size_t laenge = static_cast<std::size_t>(Be16(&b[pos + 2]));
    if (laenge < 2 || pos + 2 + laenge > b.size())
      Format("Ungueltige oder abgeschnittene JPEG-Segmentlaenge.");
    const auto nutzlast = b.subspan(pos + 4, laenge - 2);
    const std::size_t ende = pos + 2 + laenge;
    switch (marker) {
      case 0xC0:
      case 0xC1:
      case 0xC2:
        frame = LiesFrameKopf(nutzlast, adobe, marker == 0xC2, false);
        break;
      case 0xC9:
      case 0xCA:
        frame = LiesFrameKopf(nutzlast, adobe, marker == 0xCA, true);
        break;
      case 0xC6:
      case 0xCE:
        Nicht(
            "Differentielle JPEGs (SOF6/SOF14) werden nicht dekodiert. Das Bild muss unveraendert "
            "weiterverwendet "
            "werden.");
      case 0xC3:
      case 0xC5:
      case 0xC7:
      case 0xCB:
      case 0xCD:
      case 0xCF:
        Nicht("JPEG-Frametyp SOF" + std::to_string(marker - 0xC0) +
              " (verlustfrei/differentiell) wird nicht unterstuetzt.");
      case 0xC4:
        LiesHuffman(nutzlast, tabellen);
        break;
      case 0xDB:
        LiesQuantisierung(nutzlast, tabellen);
        break;
      case 0xCC:
        LiesBedingungen(nutzlast, tabellen);
        break;
      case 0xDD:
        if (nutzlast.size() < 2)
          Format("DRI-Segment ist zu kurz.");
        tabellen.neustartIntervall = Be16(nutzlast.data());
        break;
      case 0xDA:
        if (!frame)
          Format("Bilddaten-Scan (SOS) ohne vorangehenden Frame-Header (SOF).");
        frame->DecodeScan(b, nutzlast, ende, tabellen);
        // The scan is followed by entropy data of unknown length, so the position comes from a
        // search and not from a segment length. If nothing is found, pos becomes the data size and
        // the loop finishes the frame.
        pos = FindeNaechstenMarker(b, ende);
        continue;
      case 0xEE:
        // The transform value is the twelfth payload byte, hence the minimum size; && checks it
        // before any byte is compared. Segments with another signature leave adobe unchanged.
        if (nutzlast.size() >= 12 && std::memcmp(nutzlast.data(), "Adobe", 5) == 0)
          adobe = nutzlast[11];
        break;
      default:
        break;
    }
    pos = ende;
  }
}

}  // namespace velmor::graphics::test::alt

// Aus JpegArithmetik.cpp
// Arithmetische Entropiedekodierung von JPEG: der QM-Decoder und die Modelle für Gleich- und
// Wechselanteile (ITU-T T.81, Anhang D, F.1.4 und G.1.3).

namespace velmor::graphics::test::alt::jpeg {

namespace {

// One row of the probability estimator: qe is the interval share of the less probable symbol,
// followed by the next state after the less and after the more probable symbol. tausch says that
// the two symbols change roles on the former.
struct Zustandseintrag {
  std::uint16_t qe;
  std::uint8_t nachLps;
  std::uint8_t nachMps;
  std::uint8_t tausch;
};

// Tabelle D.2 von T.81; Zustand 113 ist fest und passt sich nie an.
constexpr Zustandseintrag kZustaende[114] = {
    {0x5a1d, 1, 1, 1},     {0x2586, 14, 2, 0},    {0x1114, 16, 3, 0},    {0x080b, 18, 4, 0},
    {0x03d8, 20, 5, 0},    {0x01da, 23, 6, 0},    {0x00e5, 25, 7, 0},    {0x006f, 28, 8, 0},
    {0x0036, 30, 9, 0},    {0x001a, 33, 10, 0},   {0x000d, 35, 11, 0},   {0x0006, 9, 12, 0},
    {0x0003, 10, 13, 0},   {0x0001, 12, 13, 0},   {0x5a7f, 15, 15, 1},   {0x3f25, 36, 16, 0},
    {0x2cf2, 38, 17, 0},   {0x207c, 39, 18, 0},   {0x17b9, 40, 19, 0},   {0x1182, 42, 20, 0},
    {0x0cef, 43, 21, 0},   {0x09a1, 45, 22, 0},   {0x072f, 46, 23, 0},   {0x055c, 48, 24, 0},
    {0x0406, 49, 25, 0},   {0x0303, 51, 26, 0},   {0x0240, 52, 27, 0},   {0x01b1, 54, 28, 0},
    {0x0144, 56, 29, 0},   {0x00f5, 57, 30, 0},   {0x00b7, 59, 31, 0},   {0x008a, 60, 32, 0},
    {0x0068, 62, 33, 0},   {0x004e, 63, 34, 0},   {0x003b, 32, 35, 0},   {0x002c, 33, 9, 0},
    {0x5ae1, 37, 37, 1},   {0x484c, 64, 38, 0},   {0x3a0d, 65, 39, 0},   {0x2ef1, 67, 40, 0},
    {0x261f, 68, 41, 0},   {0x1f33, 69, 42, 0},   {0x19a8, 70, 43, 0},   {0x1518, 72, 44, 0},
    {0x1177, 73, 45, 0},   {0x0e74, 74, 46, 0},   {0x0bfb, 75, 47, 0},   {0x09f8, 77, 48, 0},
    {0x0861, 78, 49, 0},   {0x0706, 79, 50, 0},   {0x05cd, 48, 51, 0},   {0x04de, 50, 52, 0},
    {0x040f, 50, 53, 0},   {0x0363, 51, 54, 0},   {0x02d4, 52, 55, 0},   {0x025c, 53, 56, 0},
    {0x01f8, 54, 57, 0},   {0x01a4, 55, 58, 0},   {0x0160, 56, 59, 0},   {0x0125, 57, 60, 0},
    {0x00f6, 58, 61, 0},   {0x00cb, 59, 62, 0},   {0x00ab, 61, 63, 0},   {0x008f, 61, 32, 0},
    {0x5b12, 65, 65, 1},   {0x4d04, 80, 66, 0},   {0x412c, 81, 67, 0},   {0x37d8, 82, 68, 0},
    {0x2fe8, 83, 69, 0},   {0x293c, 84, 70, 0},   {0x2379, 86, 71, 0},   {0x1edf, 87, 72, 0},
    {0x1aa9, 87, 73, 0},   {0x174e, 72, 74, 0},   {0x1424, 72, 75, 0},   {0x119c, 74, 76, 0},
    {0x0f6b, 74, 77, 0},   {0x0d51, 75, 78, 0},   {0x0bb6, 77, 79, 0},   {0x0a40, 77, 48, 0},
    {0x5832, 80, 81, 1},   {0x4d1c, 88, 82, 0},   {0x438e, 89, 83, 0},   {0x3bdd, 90, 84, 0},
    {0x34ee, 91, 85, 0},   {0x2eae, 92, 86, 0},   {0x299a, 93, 87, 0},   {0x2516, 86, 71, 0},
    {0x5570, 88, 89, 1},   {0x4ca9, 95, 90, 0},   {0x44d9, 96, 91, 0},   {0x3e22, 97, 92, 0},
    {0x3824, 99, 93, 0},   {0x32b4, 99, 94, 0},   {0x2e17, 93, 86, 0},   {0x56a8, 95, 96, 1},
    {0x4f46, 101, 97, 0},  {0x47e5, 102, 98, 0},  {0x41cf, 103, 99, 0},  {0x3c3d, 104, 100, 0},
    {0x375e, 99, 93, 0},   {0x5231, 105, 102, 0}, {0x4c0f, 106, 103, 0}, {0x4639, 107, 104, 0},
    {0x415e, 103, 99, 0},  {0x5627, 105, 106, 1}, {0x50e7, 108, 107, 0}, {0x4b85, 109, 103, 0},
    {0x5597, 110, 109, 0}, {0x504f, 111, 107, 0}, {0x5a10, 110, 111, 1}, {0x5522, 112, 109, 0},
    {0x59eb, 112, 111, 1}, {0x5a1d, 113, 113, 0},
};

}  // namespace

ArithmetikDecoder::ArithmetikDecoder(std::span<const std::uint8_t> bytes, std::size_t pos)
    : bytes_(bytes), pos_(pos) {}

int ArithmetikDecoder::NaechstesByte() {
  // After the end zeros are supplied without limit, so decoding can complete the last symbols of a
  // scan whose trailing zero bytes were left out.
  if (erschoepft_)
    return 0;
  if (pos_ >= bytes_.size()) {
    erschoepft_ = true;
    markerStelle_ = static_cast<std::int64_t>(bytes_.size());
    return 0;
  }
  const std::uint8_t b = bytes_[pos_++];
  if (b != 0xFF)
    return b;
  // Skips repeated FF before looking at the code behind them. pos_ then points to that code, so
  // pos_ - 1 is the last FF.
  while (pos_ < bytes_.size() && bytes_[pos_] == 0xFF)
    ++pos_;
  if (pos_ < bytes_.size() && bytes_[pos_] == 0x00) {
    ++pos_;
    return 0xFF;
  }
  // Ein Marker: die Eingabe ist zu Ende, weiter kommen Nullen.
  erschoepft_ = true;
  markerStelle_ = static_cast<std::int64_t>(pos_) - 1;
  return 0;
}

int ArithmetikDecoder::Bit(std::uint8_t& s) {
  // Renormalizes until the interval is at least 0x8000. At the start ct_ is -16 and a_ is 0: the
  // first round loads a byte and leaves ct_ at -8, the second loads another, brings ct_ to 0 and
  // sets a_ to 0x8000, which the shift makes 0x10000. Decoding thus begins with two bytes in c_.
  while (a_ < 0x8000) {
    if (--ct_ < 0) {
      c_ = c_ * 256 + static_cast<std::uint32_t>(NaechstesByte());
      ct_ += 8;
      if (ct_ < 0 && ++ct_ == 0)
        a_ = 0x8000;
    }
    a_ <<= 1;
  }
  const int zustand = s & 0x7F;
  int mps = s >> 7;
  const Zustandseintrag& e = kZustaende[zustand];
  // Takes the share of the less probable symbol off the interval. What remains is the lower part
  // and belongs to the more probable one, unless it has become smaller than qe.
  a_ -= e.qe;
  // c_ holds ct_ bits not yet shifted into use, so the bound is scaled by the same amount before
  // comparing.
  const std::uint32_t t = a_ << ct_;
  int bit, neu;
  const auto lps = [&] {
    // The result must be taken before the swap, since it refers to the old more probable symbol.
    bit = 1 - mps;
    neu = e.nachLps;
    if (e.tausch)
      mps = 1 - mps;
  };
  const auto mpsSymbol = [&] {
    bit = mps;
    neu = e.nachMps;
  };
  if (c_ >= t) {
    c_ -= t;
    // The code lies in the upper part. If the lower part was smaller than qe, the roles are
    // exchanged and this is the more probable symbol; in both cases the interval becomes qe.
    if (a_ < e.qe) {
      a_ = e.qe;
      mpsSymbol();
    } else {
      a_ = e.qe;
      lps();
    }
  } else if (a_ >= 0x8000) {
    // No renormalization is due, so the estimate is not adapted either. From a_ = 0x10000 in state
    // 0, a_ becomes 0xA5E3, and a code below that ends here.
    return mps;  // der Zustand bleibt
  } else if (a_ < e.qe) {
    // The lower part is smaller than qe, so it stands for the less probable symbol here, the
    // counterpart of the exchange above.
    lps();
  } else {
    mpsSymbol();
  }
  s = static_cast<std::uint8_t>(neu | (mps << 7));
  return bit;
}

void ArithmetikDecoder::Neustart() {
  // Searches from the marker where input stopped, or from the read position if decoding never ran
  // into one. Bytes before the next restart marker are passed over.
  std::size_t i = markerStelle_ >= 0 ? static_cast<std::size_t>(markerStelle_) : pos_;
  for (; i + 1 < bytes_.size(); ++i)
    if (bytes_[i] == 0xFF && bytes_[i + 1] >= 0xD0 && bytes_[i + 1] <= 0xD7)
      break;
  if (i + 1 >= bytes_.size())
    Format("Arithmetischer JPEG-Scan: der erwartete Neustart-Marker fehlt.");
  pos_ = i + 2;
  // Restores the start values from construction, so that the next Bit call loads two bytes from
  // behind the marker. The caller resets the statistics.
  c_ = 0;
  a_ = 0;
  ct_ = -16;
  erschoepft_ = false;
  markerStelle_ = -1;
}

// Decodes in the order zero or not, sign, magnitude category, lower bits. kontext selects the four
// bins to use and is replaced for the next block of the component.
int DcModell::DecodeDiff(ArithmetikDecoder& d, int& kontext) {
  const int s0 = kontext;
  if (!d.Bit(statistik[s0])) {
    kontext = 0;
    return 0;
  }
  const int vorzeichen = d.Bit(statistik[s0 + 1]);
  int fach = s0 + 2 + vorzeichen;
  int m = 0;
  if (d.Bit(statistik[fach])) {
    m = 1;
    fach = 20;
    // Each 1 doubles m, which afterwards names a range: 0 is magnitude 1, 1 is 2, 2 is 3 to 4, 4
    // is 5 to 8. The limit on m also keeps fach inside the array, at most 34 here and 48 after the
    // offset of 14.
    while (d.Bit(statistik[fach])) {
      m <<= 1;
      if (m == 0x8000)
        Format("Arithmetische DC-Betragskategorie ist zu gross.");
      ++fach;
    }
  }
  // Classifies the difference for the next call. With the defaults l = 0 and u = 1 the bounds are
  // 0 and 1: m of 0 or 1 gives context 4 or 8 by sign, larger m gives 12 or 16, and the zero
  // context comes from the early return.
  if (m < (1 << l) / 2)
    kontext = 0;
  else if (m > (1 << u) / 2)
    kontext = 12 + 4 * vorzeichen;
  else
    kontext = 4 + 4 * vorzeichen;
  int v = m;
  fach += 14;
  // Adds the bits below the leading one, all with the same bin. With m = 4 and the bits 1 and 0, v
  // is 6 and the magnitude returned is 7.
  for (int bit = m >> 1; bit > 0; bit >>= 1)
    if (d.Bit(statistik[fach]))
      v |= bit;
  return vorzeichen ? -(v + 1) : v + 1;
}

// Fills the band from ss with new values; the block must be zero there beforehand, as positions
// passed over are not written. fest is used for signs, which are not modelled.
void AcModell::DecodeBand(ArithmetikDecoder& d, std::uint8_t& fest, std::int32_t* block, int ss, int se,
                          int al) {
  for (int i = ss; i <= se; ++i) {
    int st = 3 * (i - 1);
    if (d.Bit(statistik[st]))
      return;  // Ende des Blocks
    // End of block is asked at the start of each run and not again after a zero, because a zero
    // means that a nonzero value must still follow. Leaving the band inside the run is therefore
    // an error.
    while (!d.Bit(statistik[st + 1])) {
      st += 3;
      if (++i > se)
        Format("Arithmetischer AC-Lauf laeuft ueber das Band hinaus.");
    }
    const int vorzeichen = d.Bit(fest);
    int fach = st + 2;
    int m = 0;
    if (d.Bit(statistik[fach])) {
      m = 1;
      // The first two magnitude decisions share one bin of the position. Beyond that the
      // categories are pooled in two groups, for positions up to k and above it.
      if (d.Bit(statistik[fach])) {
        m = 2;
        fach = i <= k ? 189 : 217;
        while (d.Bit(statistik[fach])) {
          m <<= 1;
          if (m == 0x8000)
            Format("Arithmetische AC-Betragskategorie ist zu gross.");
          ++fach;
        }
      }
    }
    int v = m;
    fach += 14;
    // m is 0 or 1 for the magnitudes 1 and 2, which leaves no lower bits and skips the loop. For m
    // = 2 one bit distinguishes 3 from 4.
    for (int bit = m >> 1; bit > 0; bit >>= 1)
      if (d.Bit(statistik[fach]))
        v |= bit;
    block[i] = (vorzeichen ? -(v + 1) : v + 1) * (1 << al);
  }
}

void AcModell::DecodeBandRefine(ArithmetikDecoder& d, std::uint8_t& fest, std::int32_t* block, int ss, int se,
                                int al) {
  const int p = 1 << al;
  // Last position that was nonzero before this pass. Up to there the block cannot end, so no end
  // decision is in the stream and asking for one would put the decoder out of step.
  int eobx = 0;
  for (int i = se; i > 0; --i)
    if (block[i] != 0) {
      eobx = i;
      break;
    }
  for (int i = ss; i <= se; ++i) {
    int st = 3 * (i - 1);
    if (i > eobx && d.Bit(statistik[st]))
      return;
    for (;;) {
      // An existing coefficient takes one correction decision and ends the inner loop. A zero
      // either becomes a new value of plus or minus p or moves on to the next position with its
      // own three bins.
      if (block[i] != 0) {
        if (d.Bit(statistik[st + 2]))
          block[i] += block[i] < 0 ? -p : p;
        break;
      }
      if (d.Bit(statistik[st + 1])) {
        block[i] = d.Bit(fest) ? -p : p;
        break;
      }
      st += 3;
      if (++i > se)
        Format("Arithmetischer AC-Verfeinerungslauf laeuft ueber das Band hinaus.");
    }
  }
}

}  // namespace velmor::graphics::test::alt::jpeg

// Aus JpegRekonstruktion.cpp
// Von den Koeffizienten zum Bild: Dequantisierung, inverse DCT in einfacher Genauigkeit (die
// gerade Matrixform; die Ergebnisse sind durch diese Arithmetik festgelegt), Hochrechnen der
// Farbanteile mit dem Dreiecksfilter und Farbumwandlung.

namespace velmor::graphics::test::alt {

using jpeg::Format;
using jpeg::Nicht;

namespace {

// Table of c(u) / 2 * cos((2x + 1) * u * pi / 16), built in float. The exact results of all
// transform variants depend on these values, so the order and type of the operations matter.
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
    // Built on first use and shared afterwards; initialization of a local static is thread-safe in
    // C++.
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
  // For 8 bits the shift is 128 and the maximum 255, for 12 bits 2048 and 4095. Lower precisions
  // would make the final right shift negative, and LiesFrameKopf admits just these two.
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
      // A lone DC value of 80 is scaled by about 0.3536 in each pass, giving 10, and becomes
      // sample 138 at 8 bits. Limiting happens at full precision, before 12-bit values lose their
      // low four bits.
      int wert = static_cast<int>(std::nearbyint(s)) + versatz;
      wert = wert < 0 ? 0 : wert > hoechster ? hoechster : wert;
      aus[y * 8 + x] = static_cast<std::uint8_t>(wert >> (praezision - 8));
    }
}

void jpeg::Transformiere(const std::int32_t* f, std::uint8_t* aus, int praezision) {
  // Builds the row masks for callers that know nothing about the zeros, then uses the common path.
  std::uint8_t zeilen[8];
  for (int r = 0; r < 8; ++r) {
    zeilen[r] = 0;
    for (int u = 0; u < 8; ++u)
      zeilen[r] = std::uint8_t(zeilen[r] | (f[r * 8 + u] != 0) << u);
  }
  Transformiere(f, zeilen, aus, praezision);
}

#if defined(VELMOR_JPEG_ALT_AVX2)
namespace {

// Dieselben Summen wie mit SSE2, nur eine Zeile von acht Spalten in einem Register statt zwei Hälften:
// je Spur dieselben Produkte und Summen in derselben Reihenfolge, ohne zusammengezogenes Multiplizieren
// und Addieren (kein FMA), also dieselben Bits.
__attribute__((target("avx2"))) void TransformiereAvx2(const std::int32_t* f, const std::uint8_t* zeilen,
                                                       std::uint8_t* aus, int praezision) {
  const auto& b = Basis::Von().wert;
  const int versatz = 1 << (praezision - 1), hoechster = (1 << praezision) - 1;
  __m256 t[8];
  // t is filled only for rows with a nonzero mask and volle lists these in ascending order. The
  // second pass must go through this list, since the other entries of t are uninitialized.
  int volle[8], anzahl = 0;
  for (int r = 0; r < 8; ++r) {
    unsigned bits = zeilen[r];
    if (bits == 0)
      continue;
    __m256 summe = _mm256_setzero_ps();
    // bits & (bits - 1) removes the lowest set bit, so u rises. The mask 0b101 handles u = 0 and
    // then u = 2, the same order of additions as in the plain form.
    for (; bits != 0; bits &= bits - 1) {
      const int u = __builtin_ctz(bits);
      const __m256 k = _mm256_set1_ps(static_cast<float>(f[r * 8 + u]));
      summe = _mm256_add_ps(summe, _mm256_mul_ps(_mm256_loadu_ps(&b[u][0]), k));
    }
    t[r] = summe;
    volle[anzahl++] = r;
  }
  const __m256i v = _mm256_set1_epi32(versatz), oben = _mm256_set1_epi32(hoechster),
                null = _mm256_setzero_si256();
  const __m128i schieben = _mm_cvtsi32_si128(praezision - 8);
  for (int y = 0; y < 8; ++y) {
    __m256 s = _mm256_setzero_ps();
    for (int i = 0; i < anzahl; ++i) {
      const int r = volle[i];
      s = _mm256_add_ps(s, _mm256_mul_ps(_mm256_set1_ps(b[r][y]), t[r]));
    }
    __m256i w = _mm256_add_epi32(_mm256_cvtps_epi32(s), v);
    w = _mm256_sra_epi32(_mm256_min_epi32(_mm256_max_epi32(w, null), oben), schieben);
    // Packs the two 128-bit halves explicitly, because the 256-bit pack works per half and would
    // mix up the order. After limiting and shifting the values are at most 255, so packing changes
    // none of them.
    const __m128i w16 = _mm_packs_epi32(_mm256_castsi256_si128(w), _mm256_extracti128_si256(w, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(aus + y * 8), _mm_packus_epi16(w16, _mm_setzero_si128()));
  }
}

bool HatAvx2() noexcept {
  // The processor is asked once and the answer kept, as this is checked for each block.
  static const bool hat = __builtin_cpu_supports("avx2");
  return hat;
}

}  // namespace
#endif

void jpeg::Transformiere(const std::int32_t* f, const std::uint8_t* zeilen, std::uint8_t* aus,
                         int praezision) {
  Transformiere(f, zeilen, aus, praezision, true);
}

void jpeg::Transformiere(const std::int32_t* f, const std::uint8_t* zeilen, std::uint8_t* aus, int praezision,
                         bool avx2) {
#if defined(VELMOR_JPEG_ALT_AVX2)
  // The flag permits AVX2 but does not demand it: without processor support the call continues
  // with SSE2. Both variants take the same masks and are meant to give identical bytes.
  if (avx2 && HatAvx2())
    return TransformiereAvx2(f, zeilen, aus, praezision);
#else
  (void)avx2;
#endif
  const auto& b = Basis::Von().wert;
  const int versatz = 1 << (praezision - 1), hoechster = (1 << praezision) - 1;
#if defined(__SSE2__)
  // Je Zeile die Koeffizienten ungleich 0 als Bits, aufsteigend durchlaufen: dieselbe Reihenfolge der u.
  __m128 t[8][2];
  int volle[8], anzahl = 0;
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
    t[r][0] = links, t[r][1] = rechts;
    volle[anzahl++] = r;
  }
  const __m128i v = _mm_set1_epi32(versatz), null = _mm_setzero_si128(), oben = _mm_set1_epi32(hoechster);
  const __m128i schieben = _mm_cvtsi32_si128(praezision - 8);
  for (int y = 0; y < 8; ++y) {
    __m128 links = _mm_setzero_ps(), rechts = _mm_setzero_ps();
    for (int i = 0; i < anzahl; ++i) {
      const int r = volle[i];
      const __m128 c = _mm_set1_ps(b[r][y]);
      links = _mm_add_ps(links, _mm_mul_ps(c, t[r][0]));
      rechts = _mm_add_ps(rechts, _mm_mul_ps(c, t[r][1]));
    }
    const auto wert = [&](__m128 s) {
      __m128i w = _mm_add_epi32(_mm_cvtps_epi32(s), v);
      // Begrenzen auf [0, hoechster] in 32 Bit (SSE2 kennt kein min/max für epi32).
      w = _mm_and_si128(w, _mm_cmpgt_epi32(w, _mm_set1_epi32(-1)));
      const __m128i zuGross = _mm_cmpgt_epi32(w, oben);
      w = _mm_or_si128(_mm_and_si128(zuGross, oben), _mm_andnot_si128(zuGross, w));
      return _mm_sra_epi32(w, schieben);
    };
    const __m128i w16 = _mm_packs_epi32(wert(links), wert(rechts));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(aus + y * 8), _mm_packus_epi16(w16, null));
  }
#else
  (void)zeilen;
  // The plain form reads all 64 coefficients itself, so the masks are not needed on this path.
  TransformiereEinfach(f, aus, praezision);
#endif
}

namespace {

std::uint8_t Klemme(float wert) {
  // Rounds first and limits before the cast, because converting a float outside the range of the
  // target integer is undefined.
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
  // The colour values are centred on 128. For y = 100, cb = 128, cr = 228 this gives red 240.2,
  // green 28.59 and blue 100, rounded to 240, 29 and 100.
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
    // memcpy reads exactly four bytes at any alignment, so the last group of a row does not touch
    // memory beyond it.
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
  // Unsigned packing limits to 0 to 255. It needs the signed 16-bit step before it, through which
  // negative results survive to be turned into 0.
  return _mm_packus_epi16(rg, bb);
}
#endif

}  // namespace

void jpeg::YCbCrZuRgb(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, std::size_t n,
                      std::uint8_t* rgb, std::size_t schritt) {
  std::size_t p = 0;
#if defined(__SSE2__)
  // Whole groups of four only; the remaining 0 to 3 pixels go through the scalar loop below, which
  // computes the same expressions.
  for (; p + 4 <= n; p += 4) {
    alignas(16) std::uint8_t k[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(k), VierPixelRgb(y + p, cb + p, cr + p));
    for (int i = 0; i < 4; ++i) {
      // Three bytes are written per pixel whatever schritt is. With schritt 4 the fourth byte
      // keeps its content, and ToImage fills it with the black ink separately.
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
#if defined(__SSE2__)
  const __m128i voll = _mm_set1_epi8(-1);
  for (; p + 4 <= n; p += 4) {
    // R0..R3 G0..G3 B0..B3, dann je Pixel B, G, R, 255: das Wort 255 << 24 | R << 16 | G << 8 | B.
    const __m128i k = VierPixelRgb(y + p, cb + p, cr + p);
    // The byte shifts bring B and G to the front for interleaving. Pairing the result with R and
    // 255 in 16-bit units yields B, G, R, 255 in memory, which x86 reads as the intended word.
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

// Rechnet eine Ebene von w × h auf W × H hoch: gleich groß, waagerecht verdoppelt oder in beiden
// Richtungen verdoppelt, mit Gewichten 3/4 und 1/4 und wiederholtem Rand.
std::vector<std::uint8_t> RechneHoch(const std::uint8_t* ebene, int schritt, int w, int h, int zw, int zh) {
  std::vector<std::uint8_t> aus(std::size_t(zw) * zh);
  // At equal size just the row padding is removed; the result is packed to zw bytes per row.
  if (w == zw && h == zh) {
    for (int y = 0; y < zh; ++y)
      std::copy_n(ebene + std::size_t(y) * schritt, zw, aus.data() + std::size_t(y) * zw);
    return aus;
  }
  // An odd target is one short of double: 9 samples serve a width of 18 as well as 17.
  const bool waagerecht = (zw == 2 * w || zw == 2 * w - 1) && w > 1;
  const bool senkrecht = (zh == 2 * h || zh == 2 * h - 1) && h > 1;
  // Clamps the neighbour index, so that the first and last samples act as their own neighbour at
  // the border.
  const auto spalte = [w](int i) { return i < 0 ? 0 : i >= w ? w - 1 : i; };
  const auto zeile = [h](int j) { return j < 0 ? 0 : j >= h ? h - 1 : j; };
  if (waagerecht && h == zh) {
    for (int y = 0; y < zh; ++y) {
      const std::uint8_t* s = ebene + std::size_t(y) * schritt;
      for (int i = 0; i < zw; ++i) {
        // Each output sample lies nearer to source n; odd positions lean to the right neighbour
        // and even ones to the left. The samples 10 and 20 become 10, 13, 17, 20, where 13 is (3 *
        // 10 + 20 + 2) / 4. The alternating rounding term keeps the error from always going one
        // way.
        const int n = i / 2, m = (i & 1) ? n + 1 : n - 1;
        aus[std::size_t(y) * zw + i] =
            static_cast<std::uint8_t>((3 * s[spalte(n)] + s[spalte(m)] + ((i & 1) ? 2 : 1)) / 4);
      }
    }
    return aus;
  }
  if (waagerecht && senkrecht) {
    // Holds the vertical blend of two source rows at four times the sample scale. Delaying the
    // division to the horizontal step means rounding once and not twice.
    std::vector<int> summe(w);
    for (int j = 0; j < zh; ++j) {
      const int nah = j / 2, fern = (j & 1) ? nah + 1 : nah - 1;
      const std::uint8_t* a = ebene + std::size_t(zeile(nah)) * schritt;
      const std::uint8_t* b = ebene + std::size_t(zeile(fern)) * schritt;
      for (int x = 0; x < w; ++x)
        summe[x] = 3 * a[x] + b[x];
      for (int i = 0; i < zw; ++i) {
        const int n = i / 2, m = (i & 1) ? n + 1 : n - 1;
        // Two weightings by 4 explain the divisor 16. For samples of 255 the numerator is 16 * 255
        // + 8 at most, which still yields 255.
        const int wert = (3 * summe[spalte(n)] + summe[spalte(m)] + ((i & 1) ? 7 : 8)) / 16;
        aus[std::size_t(j) * zw + i] = static_cast<std::uint8_t>(wert > 255 ? 255 : wert);
      }
    }
    return aus;
  }
  Nicht("Eine Komponente von " + std::to_string(w) + "x" + std::to_string(h) + " auf " + std::to_string(zw) +
        "x" + std::to_string(zh) + " hochzurechnen wird nicht unterstuetzt - nur 4:4:4, 4:2:2 und 4:2:0.");
}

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
  // Computed in 64 bits from checked positive sizes; an RGB image of 2x2 needs exactly 12 bytes.
  // The comparison below uses pixels_ because the parameter has already been moved from.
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

// To be called once after the last scan, with the tables in their final state. Afterwards the
// planes hold samples, and ToImage and ToWorte need nothing else.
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
    // The samples of these components were written during the scan and no coefficients exist for
    // them.
    if (k.sofort)
      continue;
    const auto& q = tabellen.quant[k.tq];
    // Shared by all blocks of the component; this works because Rekonstruiere sets each entry it
    // used back to 0.
    std::int32_t natuerlich[64] = {};
    // Runs over the padded counts, so blocks beyond the visible edge are transformed as well and
    // the plane is filled completely.
    for (int zeile = 0; zeile < k.blockZeilen; ++zeile)
      for (int spalte = 0; spalte < k.blockeJeZeile; ++spalte) {
        std::int32_t* b = k.koeffizienten.data() + (std::size_t(zeile) * k.blockeJeZeile + spalte) * 64;
        std::uint64_t bits = 0;
        for (int n = 0; n < 64; ++n)
          bits |= std::uint64_t(b[n] != 0) << n;
        Rekonstruiere(k, b, bits, q, spalte, zeile, natuerlich);
      }
    // Swapping with an empty vector gives the memory back, which clear would not do. A block takes
    // 256 bytes as coefficients but 64 as samples, so this limits the peak before the next
    // component.
    std::vector<std::int32_t>().swap(k.koeffizienten);
  }
}

// Nur die Koeffizienten, die bits nennt (alle ungleich 0, vielleicht mehr), werden dequantisiert und
// umgestellt; natuerlich ist vorher und nachher lauter 0, block nachher auch.
void JpegDecoder::JpegFrame::Zustand::Rekonstruiere(jpeg::Komponente& k, std::int32_t* b, std::uint64_t bits,
                                                    const std::array<std::uint16_t, 64>& q, int spalte,
                                                    int zeile, std::int32_t* natuerlich) const {
  std::uint8_t samples[64], zeilen[8] = {};
  for (std::uint64_t rest = bits; rest != 0; rest &= rest - 1) {
    const int n = __builtin_ctzll(rest);
    const int ort = jpeg::kZickzack[std::size_t(n)];
    // Coefficient and quantizer are both indexed in zigzag order, only the destination is natural
    // order: n = 2 goes to position 8, the first column of the second row. The unsigned product
    // wraps on overflow, where a signed one would be undefined.
    natuerlich[ort] = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[n]) *
                                                static_cast<std::uint32_t>(q[std::size_t(n)]));
    // The mask is taken from the product and not from bits, since bits also marks a DC value of 0.
    // Position 8 sets bit 0 of zeilen[1].
    zeilen[ort >> 3] = std::uint8_t(zeilen[ort >> 3] | (natuerlich[ort] != 0) << (ort & 7));
  }
  jpeg::Transformiere(natuerlich, zeilen, samples, praezision);
  // Clears exactly the touched positions in both buffers, cheaper than wiping 64 entries each. The
  // next block relies on finding zeros.
  for (std::uint64_t rest = bits; rest != 0; rest &= rest - 1) {
    const int n = __builtin_ctzll(rest);
    natuerlich[jpeg::kZickzack[std::size_t(n)]] = 0;
    b[n] = 0;
  }
  // The block's top left sample lies 8 * zeile rows down and 8 * spalte bytes in, counted in
  // padded rows.
  std::uint8_t* ziel = k.ebene.data() + std::size_t(zeile) * 8 * k.schrittweite + std::size_t(spalte) * 8;
  for (int y = 0; y < 8; ++y)
    std::memcpy(ziel + std::size_t(y) * k.schrittweite, samples + y * 8, 8);
}

std::optional<std::vector<std::uint32_t>> JpegDecoder::JpegFrame::Zustand::ToWorte() const {
  // Three components count as RGB if the Adobe value is 0, or if that segment is absent and the
  // ids are the letters R, G, B. The test must agree with the one in ToImage, so that both outputs
  // show the same colours.
  const bool direkt = adobe == 0 || (adobe == -1 && komponenten.size() == 3 && komponenten[0].id == 'R' &&
                                     komponenten[1].id == 'G' && komponenten[2].id == 'B');
  if (komponenten.size() != 3 || direkt)
    return std::nullopt;
  std::vector<std::uint32_t> worte(std::size_t(x) * y);
  // Wie ToImage: ohne Unterabtastung Zeile für Zeile aus den Ebenen selbst, sonst erst hochgerechnet.
  if (std::all_of(komponenten.begin(), komponenten.end(),
                  [&](const auto& k) { return k.breite == x && k.hoehe == y; })) {
    // Works row by row because the planes are padded while the output is not.
    for (int z = 0; z < y; ++z)
      jpeg::YCbCrZuWorten(komponenten[0].ebene.data() + std::size_t(z) * komponenten[0].schrittweite,
                          komponenten[1].ebene.data() + std::size_t(z) * komponenten[1].schrittweite,
                          komponenten[2].ebene.data() + std::size_t(z) * komponenten[2].schrittweite,
                          std::size_t(x), worte.data() + std::size_t(z) * x);
    return worte;
  }
  std::vector<std::vector<std::uint8_t>> ebenen;
  // Upsampling yields packed planes of exactly x * y samples, which is why one call can then
  // convert the whole image as a single run.
  for (const auto& k : komponenten)
    ebenen.push_back(RechneHoch(k.ebene.data(), k.schrittweite, k.breite, k.hoehe, x, y));
  jpeg::YCbCrZuWorten(ebenen[0].data(), ebenen[1].data(), ebenen[2].data(), worte.size(), worte.data());
  return worte;
}

DecodedImage JpegDecoder::JpegFrame::Zustand::ToImage() const {
  const bool direkt = adobe == 0 || (adobe == -1 && komponenten.size() == 3 && komponenten[0].id == 'R' &&
                                     komponenten[1].id == 'G' && komponenten[2].id == 'B');
  // YCbCr ohne Unterabtastung: Zeile für Zeile aus den Ebenen selbst, ohne sie erst zu kopieren.
  if (komponenten.size() == 3 && !direkt &&
      std::all_of(komponenten.begin(), komponenten.end(),
                  [&](const auto& k) { return k.breite == x && k.hoehe == y; })) {
    std::vector<std::uint8_t> rgb(std::size_t(x) * y * 3);
    for (int z = 0; z < y; ++z) {
      // Each plane gets its offset from its own row length, since these belong to the component
      // and need not be derived from the image width.
      const std::size_t o = std::size_t(z) * komponenten[0].schrittweite;
      jpeg::YCbCrZuRgb(komponenten[0].ebene.data() + o,
                       komponenten[1].ebene.data() + std::size_t(z) * komponenten[1].schrittweite,
                       komponenten[2].ebene.data() + std::size_t(z) * komponenten[2].schrittweite,
                       std::size_t(x), rgb.data() + std::size_t(z) * x * 3, 3);
    }
    return DecodedImage(x, y, JpegColorSpace::Rgb, std::move(rgb));
  }
  std::vector<std::vector<std::uint8_t>> ebenen;
  for (const auto& k : komponenten)
    ebenen.push_back(RechneHoch(k.ebene.data(), k.schrittweite, k.breite, k.hoehe, x, y));
  const std::size_t pixel = std::size_t(x) * y;
  // A single component is passed on unchanged whatever the Adobe value is; only the padding has
  // been removed.
  if (komponenten.size() == 1)
    return DecodedImage(x, y, JpegColorSpace::Gray, std::move(ebenen[0]));
  if (komponenten.size() == 3) {
    std::vector<std::uint8_t> rgb(pixel * 3);
    if (direkt) {
      for (std::size_t p = 0; p < pixel; ++p)
        rgb[3 * p] = ebenen[0][p], rgb[3 * p + 1] = ebenen[1][p], rgb[3 * p + 2] = ebenen[2][p];
    } else {
      jpeg::YCbCrZuRgb(ebenen[0].data(), ebenen[1].data(), ebenen[2].data(), pixel, rgb.data(), 3);
    }
    return DecodedImage(x, y, JpegColorSpace::Rgb, std::move(rgb));
  }
  std::vector<std::uint8_t> cmyk(pixel * 4);
  // With transform value 2 the first three planes are YCbCr and the converted values become the
  // first three inks as they are. The step of 4 leaves room for the black ink, which the loop
  // below adds.
  if (adobe == 2)
    jpeg::YCbCrZuRgb(ebenen[0].data(), ebenen[1].data(), ebenen[2].data(), pixel, cmyk.data(), 4);
  for (std::size_t p = 0; p < pixel; ++p) {
    std::uint8_t* z = &cmyk[4 * p];
    if (adobe == 2) {
      z[3] = static_cast<std::uint8_t>(255 - ebenen[3][p]);
    } else if (adobe != -1) {
      // With an Adobe segment of another transform value the samples are taken as inverted: a
      // stored 255 becomes ink 0 and a stored 0 becomes 255. Without the segment they already
      // count as ink amounts and are copied.
      for (int c = 0; c < 4; ++c)
        z[c] = static_cast<std::uint8_t>(255 - ebenen[c][p]);
    } else {
      for (int c = 0; c < 4; ++c)
        z[c] = ebenen[c][p];
    }
  }
  return DecodedImage(x, y, JpegColorSpace::Cmyk, std::move(cmyk));
}

}  // namespace velmor::graphics::test::alt
