/*
 * Walks the marker segments of a JPEG and decodes its scans, either into coefficient buffers or
 * block by block straight into sample planes. ParseFrame drives it: table segments update one
 * Tabellen object, the frame header creates the Zustand, and each scan header calls DecodeScan,
 * which uses the tables as they stand at that point. Huffman data comes through BitLeser,
 * arithmetic data through ArithmetikDecoder, and FuerJedenBlock gives both the same block and
 * restart order. Finish runs after the end marker or the end of input, before the frame is handed
 * out. Broken input is reported through Format, unsupported input through Nicht.
 */
#include "graphics/JpegDecoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "graphics/JpegIntern.h"

namespace velmor::graphics {

using jpeg::Format;
using jpeg::Nicht;

namespace jpeg {

// Maps the position in the coded order to the index in the 8x8 block, row by row: position 2 is
// index 8, the first column of the second row.
const std::array<std::uint8_t, 64> kZickzack = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The mask keeps the output at two digits, which with the closing zero fills puffer exactly.
std::string Hex2(int wert) {
  char puffer[3];
  std::snprintf(puffer, sizeof puffer, "%02X", wert & 0xFF);
  return puffer;
}

// Builds the canonical codes: values are numbered in order of length, and each length continues
// from the doubled end of the one before. With two 2-bit codes 00 and 01, the 3-bit codes start at
// (0 + 2) * 2 = 4, that is 100. w must hold as many values as anzahlen adds up to; LiesHuffman
// checks this.
HuffmanTabelle::HuffmanTabelle(std::span<const std::uint8_t, 16> anzahlen, std::span<const std::uint8_t> w)
    : da(true), werte(w.begin(), w.end()) {
  std::int32_t code = 0, k = 0;
  for (int laenge = 1; laenge <= 16; ++laenge) {
    const int anzahl = anzahlen[laenge - 1];
    erster[laenge] = k;
    kleinster[laenge] = code;
    // A length has room for only 2^laenge codes: three codes of length 1 would need 3 of 2 places.
    // This check also keeps the index into schnell in range.
    if (code + anzahl > (1 << laenge))
      Format("Huffman-Tabelle ist ueberbelegt (ungueltige Codelaengen).");
    // The -1 is below every code, so DekodiereLang passes over lengths that have no codes.
    groesster[laenge] = anzahl == 0 ? -1 : code + anzahl - 1;
    // Kurze Codes in die Tafel: jeder belegt alle Bitfolgen, die mit ihm beginnen. Die Codes sind
    // kanonisch und nicht überbelegt, also präfixfrei: keine zwei Einträge überdecken sich.
    if (laenge <= kSchnellBits)
      for (std::int32_t c = code; c < code + anzahl; ++c) {
        // k counts the values of the shorter lengths, so this is the position in werte of the code
        // c.
        const std::size_t index = std::size_t(k + c - code);
        const int frei = kSchnellBits - laenge;
        for (std::int32_t rest = 0; rest < (1 << frei); ++rest)
          schnell[std::size_t(c << frei | rest)] = std::uint16_t(laenge << 8 | werte[index]);
      }
    code = (code + anzahl) * 2;
    k += anzahl;
  }
  // Second table: where a code and its s extra bits together fit into kSchnellBits, the signed
  // value is worked out in advance. It sits in the upper 16 bits, rs in bits 8 to 15, the total
  // length below. A 3-bit code for rs 02 takes 5 bits in all. Other entries are left untouched.
  for (std::size_t index = 0; index < schnell.size(); ++index) {
    const int laenge = schnell[index] >> 8, rs = schnell[index] & 0xFF, s = rs & 15;
    if (laenge == 0 || laenge + s > kSchnellBits)
      continue;
    const int zusatz = int(index >> (kSchnellBits - laenge - s)) & ((1 << s) - 1);
    mitWert[index] = BitLeser::Erweitere(zusatz, s) * 65536 | rs << 8 | (laenge + s);
  }
}

// Tops up vorrat_, which holds its bits_ valid bits at the upper end. On return more than 56 bits
// are ready, or halt_ is set because a marker or the end of the data was reached.
void BitLeser::Fuelle() noexcept {
  // Acht Bytes auf einmal, wenn keines FF ist: so viele ganze, wie in den Vorrat passen, wie Byte für Byte.
  if (!halt_ && bits_ <= 56 && pos_ <= bytes_.size() && bytes_.size() - pos_ >= 8) {
    std::uint64_t wort = 0;
    for (int i = 0; i < 8; ++i)
      wort = wort << 8 | bytes_[pos_ + std::size_t(i)];
    const std::uint64_t nicht = ~wort;
    // A byte FF in wort is a zero byte in nicht, and this is the usual test for a zero byte in a
    // word. On a hit the loop below takes over, since FF may be stuffing or a marker.
    if (((nicht - 0x0101010101010101u) & ~nicht & 0x8080808080808080u) == 0) {
      // With bits_ 10 there is room for 54 bits, so 6 bytes are taken: the word is shifted right
      // by 16 and left by 6, directly below the 10 old bits. The 2 bytes left over are read again
      // next time.
      const int anzahl = (64 - bits_) >> 3;
      vorrat_ |= (wort >> (64 - 8 * anzahl)) << (64 - bits_ - 8 * anzahl);
      bits_ += 8 * anzahl;
      pos_ += std::size_t(anzahl);
      return;
    }
  }
  while (bits_ <= 56 && !halt_) {
    if (pos_ >= bytes_.size()) {
      halt_ = true;
      break;
    }
    const std::uint8_t byte = bytes_[pos_];
    if (byte == 0xFF) {
      // pos_ stays on the FF, because Ende and ErwarteNeustart look for the marker there.
      if (pos_ + 1 >= bytes_.size() || bytes_[pos_ + 1] != 0x00) {
        halt_ = true;
        break;
      }
      // Skips the stuffed 00 as well; the FF itself goes into the supply as data.
      pos_ += 2;
    } else {
      ++pos_;
    }
    vorrat_ |= std::uint64_t(byte) << (56 - bits_);
    bits_ += 8;
  }
}

// Tells the two reasons for a halt apart: with no byte after pos_ the data is cut off, otherwise
// pos_ stands on the FF of a marker, whose code is named.
void BitLeser::Ende() const {
  if (pos_ >= bytes_.size() || pos_ + 1 >= bytes_.size())
    Format("JPEG-Entropiedaten sind abgeschnitten.");
  Format("Unerwarteter Marker FF" + Hex2(bytes_[pos_ + 1]) + " in den JPEG-Entropiedaten.");
}

void BitLeser::ErwarteNeustart() {
  // Ein ganzes vorausgeholtes Byte heisst: zwischen dem letzten Bit und dem Marker stehen noch Daten.
  if (bits_ >= 8)
    Format("Restart-Marker erwartet, aber nicht gefunden.");
  // The up to 7 bits left are padding before the marker. halt_ must be cleared too, or Fuelle
  // would load nothing after the restart.
  vorrat_ = 0;
  bits_ = 0;
  halt_ = false;
  if (!UeberspringeNeustart(bytes_, pos_))
    Format("Restart-Marker erwartet, aber nicht gefunden.");
}

// Passes over fill bytes FF and then one restart marker of any number. On false, pos may still
// have moved past the fill bytes, but not past a marker.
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
  // Lengthens the code until it is no greater than the greatest code of its length. With two 2-bit
  // codes and one 3-bit code, the bits 100 give 1, then 2, which exceeds 1, then 4, which matches;
  // the index is 2 + 4 - 4 = 2, the third value.
  std::int32_t code = Bit();
  for (int laenge = 1; laenge <= 16; ++laenge) {
    if (code <= t.groesster[laenge]) {
      const std::size_t index = static_cast<std::size_t>(t.erster[laenge] + code - t.kleinster[laenge]);
      if (index >= t.werte.size())
        Format("Huffman-Code zeigt ausserhalb der Wertetabelle.");
      return t.werte[index];
    }
    // After the 16th bit no further one is fetched, so an invalid code is reported as such.
    if (laenge < 16)
      code = code * 2 + Bit();
  }
  Format("Ungueltiger Huffman-Code (laenger als 16 Bit).");
}

}  // namespace jpeg

namespace {

// Reads two bytes, high byte first; the caller must have checked that both exist.
int Be16(const std::uint8_t* p) {
  return p[0] << 8 | p[1];
}

// Checks the frame header completely before a Zustand leaves the function, so later code can rely
// on nonzero sizes, table indices up to 3 and the three supported sampling ratios. adobe is copied
// here, so only a value read before the frame header counts for this frame.
std::unique_ptr<JpegDecoder::JpegFrame::Zustand> LiesFrameKopf(std::span<const std::uint8_t> p, int adobe,
                                                               bool progressiv, bool arithmetisch) {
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
  // The product needs 64 bits: 65535 x 65535 does not fit into 32 signed bits.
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
    // The sampling factors share a byte: 0x21 means h 2 and v 1.
    k.h = p[7 + 3 * i] >> 4;
    k.v = p[7 + 3 * i] & 15;
    k.tq = p[8 + 3 * i];
    if (k.h < 1 || k.h > 4 || k.v < 1 || k.v > 4)
      Format("Ungueltige Abtastfaktoren " + std::to_string(k.h) + "x" + std::to_string(k.v) + ".");
    if (k.tq > 3)
      Format("Ungueltiger Quantisierungstabellen-Index " + std::to_string(k.tq) + ".");
    z->komponenten.push_back(std::move(k));
  }
  // The maxima must be complete before the ratios are tested, since the largest factor may belong
  // to a later component.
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
    // Ratio of the full resolution to this component: 1x1 at a maximum of 2x2 gives 2 and 2, which
    // is 4:2:0. A ratio of 1 and 2, halved only in height, is refused.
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

// A segment may hold several tables in a row. The values stay in coded order, so they are indexed
// by the position i and not by the place in the block. A table with a known index replaces the
// former one.
void LiesQuantisierung(std::span<const std::uint8_t> p, jpeg::Tabellen& t) {
  std::size_t o = 0;
  while (o < p.size()) {
    const int pq = p[o] >> 4, tq = p[o] & 15;
    ++o;
    if (tq > 3)
      Format("Ungueltiger DQT-Index " + std::to_string(tq) + ".");
    // 64 bytes for 8-bit entries, 128 for 16-bit ones.
    const std::size_t noetig = 64u * (pq + 1);
    if (pq > 1 || p.size() - o < noetig)
      Format("DQT-Segment ist ungueltig oder abgeschnitten.");
    for (int i = 0; i < 64; ++i)
      t.quant[tq][i] = static_cast<std::uint16_t>(pq == 0 ? p[o + i] : Be16(&p[o + 2 * i]));
    t.quantDa[tq] = true;
    o += noetig;
  }
}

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
    // Comparing with the rest, not with o + gesamt, cannot overflow, and it ensures that the table
    // constructor finds a value for each code.
    if (gesamt == 0 || p.size() - o < gesamt)
      Format("DHT-Wertetabelle ist leer oder abgeschnitten.");
    (tc == 0 ? t.dc : t.ac)[th] = jpeg::HuffmanTabelle(anzahlen, p.subspan(o, gesamt));
    o += gesamt;
  }
}

// Takes the conditioning limits for arithmetic scans. For class 0 one byte carries both: 0x10
// gives l 0 and u 1. Otherwise it is k, the index up to which DecodeBand uses the first set of
// category slots.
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

// Finds the end of the entropy data without decoding it: stuffed 00, fill bytes and restart
// markers are passed over. If nothing follows, it returns the size, which ParseFrame then treats
// as the end of the input.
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

// Takes effect once per component: its first scan fixes the sizes and whether a coefficient buffer
// is needed. Later scans must find the buffer unchanged, because progressive passes build on its
// values.
void Zustand::BereiteVor(jpeg::Komponente& k, bool sofort) const {
  if (k.vorbereitet)
    return;
  k.sofort = sofort;
  // Rounds up: at x 17, h 1 and hmax 2 the component is (17 + 1) / 2 = 9 samples wide.
  k.breite = static_cast<int>((std::int64_t(x) * k.h + hmax - 1) / hmax);
  k.hoehe = static_cast<int>((std::int64_t(y) * k.v + vmax - 1) / vmax);
  // The Einzeln counts cover just the component's own samples and drive scans with one component.
  // The counts below are rounded up to whole MCUs and size the buffers.
  k.blockeJeZeileEinzeln = (k.breite + 7) / 8;
  k.blockZeilenEinzeln = (k.hoehe + 7) / 8;
  k.blockeJeZeile = k.h * McuSpalten();
  k.blockZeilen = k.v * McuZeilen();
  k.schrittweite = 8 * k.blockeJeZeile;
  // Jeder Block der Ebene wird geschrieben, bevor ein Sample gelesen wird: sofort von seinem Scan (der
  // alle Blöcke erreicht, die ein Pixel bedecken, oder scheitert), sonst am Ende für jeden Block des
  // Puffers. Darum bleibt die Ebene ungefüllt.
  if (!sofort)
    k.koeffizienten.assign(std::size_t(k.blockeJeZeile) * k.blockZeilen * 64, 0);
  k.ebene = std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t(k.schrittweite) * k.blockZeilen * 8);
  k.vorbereitet = true;
}

namespace {

// Geht die Einheiten eines Scans durch (Blöcke bei einer Komponente, sonst MCUs) und ruft je Block
// block(komponente, spalte, zeile); zwischen den Einheiten den Neustart.
template <class BlockFn, class NeustartFn, class EinheitFn>
void FuerJedenBlock(const Zustand& z, const jpeg::Scan& scan, int intervall, EinheitFn einheit, BlockFn block,
                    NeustartFn neustart) {
  std::int64_t anzahl, seit = 0;
  const bool einzeln = scan.komponenten.size() == 1;
  if (einzeln) {
    anzahl =
        std::int64_t(scan.komponenten[0]->blockeJeZeileEinzeln) * scan.komponenten[0]->blockZeilenEinzeln;
  } else {
    anzahl = std::int64_t(z.McuSpalten()) * z.McuZeilen();
  }
  // The units run row by row. In an MCU each component contributes v rows of h blocks: with h 2
  // and v 2, the second MCU of the first row covers columns 2 and 3 in rows 0 and 1.
  for (std::int64_t e = 0; e < anzahl; ++e) {
    // Runs before the first block of the unit; the arithmetic path creates its models here.
    einheit();
    if (einzeln) {
      const auto* k = scan.komponenten[0];
      block(*scan.komponenten[0], static_cast<int>(e % k->blockeJeZeileEinzeln),
            static_cast<int>(e / k->blockeJeZeileEinzeln));
    } else {
      const int mx = static_cast<int>(e % z.McuSpalten()), my = static_cast<int>(e / z.McuSpalten());
      for (auto* k : scan.komponenten)
        for (int v = 0; v < k->v; ++v)
          for (int h = 0; h < k->h; ++h)
            block(*k, mx * k->h + h, my * k->v + v);
    }
    // No restart is awaited after the last unit, since the scan ends there even if the interval is
    // full.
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
  // The search leaves out the last byte, so b[i + 1] exists for each hit. start lies after the
  // scan header, whose own FF DA is therefore not found.
  for (std::size_t i = start; i + 1 < b.size(); ++i) {
    const void* ff = std::memchr(b.data() + i, 0xFF, b.size() - 1 - i);
    if (!ff)
      return false;
    i = std::size_t(static_cast<const std::uint8_t*>(ff) - b.data());
    if (b[i + 1] == 0xDB || b[i + 1] == 0xDA)
      return true;
  }
  return false;
}

// Returns the 64 coefficients of a block: with 4 blocks per row, column 1 in row 2 is block 9 and
// starts at 576. The check covers the upper bounds only; the indices come from FuerJedenBlock and
// are not negative.
std::int32_t* BlockVon(jpeg::Komponente& k, int spalte, int zeile) {
  if (spalte >= k.blockeJeZeile || zeile >= k.blockZeilen)
    Format("Ein Block liegt ausserhalb des Koeffizientenpuffers.");
  return k.koeffizienten.data() + (std::size_t(zeile) * k.blockeJeZeile + spalte) * 64;
}

}  // namespace

// p is the payload of the scan header, start the first byte of entropy data in bytes. The header
// is checked and the components are prepared first, then the data goes to the Huffman path below
// or to DecodeScanArithmetisch.
void Zustand::DecodeScan(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> p,
                         std::size_t start, jpeg::Tabellen& tabellen) {
  if (p.empty())
    Format("SOS-Segment ist zu kurz.");
  const int ns = p[0];
  // One byte for the count, two per component and three for the spectral range and bit positions
  // make 2 * ns + 4.
  if (ns == 0 || ns > static_cast<int>(komponenten.size()) || p.size() < std::size_t(2 * ns + 4))
    Format("SOS-Segment nennt eine ungueltige Komponentenzahl.");
  jpeg::Scan scan;
  scan.ss = p[1 + 2 * ns];
  scan.se = p[2 + 2 * ns];
  scan.ah = p[3 + 2 * ns] >> 4;
  scan.al = p[3 + 2 * ns] & 15;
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
    // A table is demanded only for what the scan covers: DC if it starts at 0, AC if it goes
    // beyond 0. Arithmetic scans need none.
    if (!arithmetisch && ((scan.ss == 0 && !tabellen.dc[td].da) || (scan.se > 0 && !tabellen.ac[ta].da)))
      Format("Die vom Scan verlangte Huffman-Tabelle fehlt (DC " + std::to_string(td) + ", AC " +
             std::to_string(ta) + ").");
    it->td = td;
    it->ta = ta;
    // The pointer stays valid because komponenten no longer changes size once the frame header has
    // been read.
    scan.komponenten.push_back(&*it);
  }
  if (scan.ss > 0 && ns > 1)
    Format("Ein Scan ueber die Wechselanteile darf nur eine Komponente nennen.");
  // Ein sequentieller Huffman-Scan, nach dem keine Quantisierungstabelle und kein Scan mehr kommen
  // kann (kein FF DB, kein FF DA im Rest der Datei), über Komponenten, die noch in keinem Scan waren und
  // deren Tabelle schon da ist: jeder Block wird gleich transformiert, mit denselben Koeffizienten
  // und derselben Tabelle, die sonst am Ende genommen würden.
  bool sofort = !progressiv && !arithmetisch && !SpaeterTabelleOderScan(bytes, start);
  // One component that fails a condition sends the whole scan through the buffers. This must run
  // before the next loop, which raises scans and sets vorbereitet.
  for (const auto* k : scan.komponenten)
    sofort = sofort && k->scans == 0 && !k->vorbereitet && tabellen.quantDa[k->tq];
  for (auto* k : scan.komponenten) {
    BereiteVor(*k, sofort);
    // Predictions do not carry over from one scan to the next.
    k->dcVorhersage = 0;
    k->dcKontext = 0;
    ++k->scans;
  }
  if (arithmetisch) {
    DecodeScanArithmetisch(bytes, start, scan, tabellen);
    return;
  }

  eobLauf = 0;
  verfeinerung = 0;
  neuerWert = 0;
  jpeg::BitLeser leser(bytes, start);
  // The bit position this scan delivers: with al 2, values are stored in steps of 4.
  const int p1 = 1 << scan.al;

  // Für sofort transformierte Blöcke: bleibt zwischen den Blöcken lauter 0.
  std::int32_t natuerlich[64] = {};
  const auto block = [&](jpeg::Komponente& k, int spalte, int zeile) {
    std::int32_t* b = nullptr;
    if (sofort) {
      // The same bounds check as in BlockVon, which is not called here since there is no
      // coefficient buffer.
      if (spalte >= k.blockeJeZeile || zeile >= k.blockZeilen)
        Format("Ein Block liegt ausserhalb des Koeffizientenpuffers.");
    } else {
      b = BlockVon(k, spalte, zeile);
    }
    const auto& dc = tabellen.dc[k.td];
    const auto& ac = tabellen.ac[k.ta];
    if (!progressiv) {
      const int t = leser.Dekodiere(dc);
      if (t > 15)
        Format("Ungueltige DC-Kategorie " + std::to_string(t) + ".");
      // The stream carries only the difference from the previous block of the same component, so
      // blocks must be decoded in order.
      k.dcVorhersage += jpeg::BitLeser::Erweitere(leser.Empfange(t), t);
      if (sofort) {
        // Gleich dequantisiert an den natürlichen Platz, mit den Zeilenbits für die Transformation.
        const auto& q = tabellen.quant[k.tq];
        std::uint8_t zeilen[8] = {};
        const auto setze = [&](int i, std::int32_t wert) {
          const int ort = jpeg::kZickzack[std::size_t(i)];
          // Unsigned multiplication wraps on extreme values where signed overflow would be
          // undefined.
          const auto d = static_cast<std::int32_t>(static_cast<std::uint32_t>(wert) *
                                                   static_cast<std::uint32_t>(q[std::size_t(i)]));
          natuerlich[ort] = d;
          // One byte per row, one bit per column with a nonzero value: index 17 sets bit 1 of row
          // 2.
          zeilen[ort >> 3] = std::uint8_t(zeilen[ort >> 3] | (d != 0) << (ort & 7));
        };
        setze(0, k.dcVorhersage);
        for (int i = 1; i <= 63;) {
          int wert = 0;
          // rs holds the zero run above and the bit count below: 0x32 skips 3 positions and then
          // stores a 2-bit value, from i 1 at i 4. Bit 0x100 says that wert is already filled in,
          // so no extra bits may be read.
          const int e = leser.DekodiereMitWert(ac, wert), rs = e & 0xFF, r = rs >> 4, s = rs & 15;
          if (s != 0) {
            i += r;
            if (i > 63)
              Format("AC-Koeffizient zeigt ueber das Blockende hinaus.");
            if (!(e & 0x100))
              wert = jpeg::BitLeser::Erweitere(leser.Empfange(s), s);
            setze(i, wert);
            ++i;
          } else if (r == 15) {
            // Run 15 without a value stands for 16 zeros; other runs without a value end the
            // block.
            i += 16;
          } else {
            break;
          }
        }
        SchreibeBlock(k, natuerlich, zeilen, spalte, zeile);
        return;
      }
      // In the buffer the coefficients stay in coded order and without the quantisation factor.
      b[0] = k.dcVorhersage;
      for (int i = 1; i <= 63;) {
        int wert = 0;
        const int e = leser.DekodiereMitWert(ac, wert), rs = e & 0xFF, r = rs >> 4, s = rs & 15;
        if (s != 0) {
          i += r;
          if (i > 63)
            Format("AC-Koeffizient zeigt ueber das Blockende hinaus.");
          if (!(e & 0x100))
            wert = jpeg::BitLeser::Erweitere(leser.Empfange(s), s);
          b[i] = wert;
          ++i;
        } else if (r == 15) {
          i += 16;
        } else {
          break;
        }
      }
      return;
    }
    if (scan.ss == 0) {
      if (scan.ah == 0) {
        const int t = leser.Dekodiere(dc);
        if (t > 15)
          Format("Ungueltige DC-Kategorie " + std::to_string(t) + ".");
        k.dcVorhersage += jpeg::BitLeser::Erweitere(leser.Empfange(t), t);
        // The prediction itself stays unscaled; only the stored value is moved to its bit
        // position.
        b[0] = k.dcVorhersage * p1;
      } else if (leser.Bit()) {
        // The OR also suits negative values in two's complement: -8 with p1 4 becomes -4.
        b[0] |= p1;
      }
      return;
    }
    if (scan.ah == 0) {
      // An earlier block announced that this one has no new coefficients in the band, so no bit is
      // read for it.
      if (eobLauf > 0) {
        --eobLauf;
        return;
      }
      for (int i = scan.ss; i <= scan.se;) {
        int wert = 0;
        const int e = leser.DekodiereMitWert(ac, wert), rs = e & 0xFF, r = rs >> 4, s = rs & 15;
        if (s != 0) {
          i += r;
          if (i > scan.se)
            Format("AC-Koeffizient zeigt ueber den Spektralbereich hinaus.");
          if (!(e & 0x100))
            wert = jpeg::BitLeser::Erweitere(leser.Empfange(s), s);
          b[i] = wert * p1;
          ++i;
        } else if (r < 15) {
          // The current block counts as the first of the run and is left out here: r 2 with extra
          // bits 3 gives 3 + 3 = 6 further blocks, 7 in all.
          eobLauf = (1 << r) - 1 + leser.Empfange(r);
          break;
        } else {
          i += 16;
        }
      }
      return;
    }
    // Verfeinerung der Wechselanteile: ein Automat, dessen Zustand im Frame lebt und für den Block in
    // lokalen Größen läuft (scheitert der Block, gilt der Zustand ohnehin nicht mehr).
    int zustand = verfeinerung, lauf = nullLauf;
    // The states: 0 reads the next code, 1 passes 16 zeros, 2 passes the zeros before a new
    // coefficient, 3 places it at the next zero, 4 refines the rest of the block.
    std::int32_t neu = neuerWert, eob = eobLauf;
    if (zustand == 0 && eob > 0) {
      --eob;
      zustand = 4;
    }
    const auto verfeinere = [&](std::int32_t& koeffizient) {
      // The bit must be read first, for it is in the stream even if the coefficient already has
      // this position set.
      if (leser.Bit() && (koeffizient & p1) == 0)
        koeffizient += koeffizient >= 0 ? p1 : -p1;
    };
    for (int i = scan.ss; i <= scan.se;) {
      if (zustand == 0) {
        const int rs = leser.Dekodiere(ac), r = rs >> 4, s = rs & 15;
        if (s != 0 && s != 1)
          Format("Bei der Verfeinerung darf ein neuer Koeffizient nur ein Bit gross sein.");
        if (s == 1) {
          // The sign follows the code directly, ahead of the correction bits for the coefficients
          // passed on the way, so it is read now and kept in neu.
          neu = leser.Bit() ? p1 : -p1;
          lauf = r;
          // With r 2, the first two zeros are counted down in state 2 and the third receives the
          // value in state 3.
          zustand = r == 0 ? 3 : 2;
        } else if (r == 15) {
          lauf = 16;
          zustand = 1;
        } else {
          eob = (1 << r) - 1 + leser.Empfange(r);
          zustand = 4;
        }
        // Reading a code uses up no position, so i stays.
        continue;
      }
      if (zustand == 4) {
        // Im Lauf der Blockenden bekommen nur die vorhandenen Koeffizienten ihr Bit.
        for (; i <= scan.se; ++i)
          if (b[i] != 0)
            verfeinere(b[i]);
        break;
      }
      // Coefficients that are already nonzero take a correction bit and do not count towards the
      // run.
      if (b[i] != 0) {
        verfeinere(b[i]);
        ++i;
        continue;
      }
      if (zustand == 3) {
        b[i] = neu;
        zustand = 0;
      } else if (--lauf == 0) {
        zustand = zustand == 1 ? 0 : 3;
      }
      ++i;
    }
    // State 4 is not kept, because eobLauf alone tells the next block whether the run goes on.
    verfeinerung = zustand == 4 ? 0 : zustand;
    nullLauf = lauf;
    neuerWert = neu;
    eobLauf = eob;
  };

  FuerJedenBlock(
      *this, scan, tabellen.neustartIntervall, [] {}, block,
      [&] {
        leser.ErwarteNeustart();
        for (auto* k : scan.komponenten)
          k->dcVorhersage = 0;
        // A run of block ends does not reach across a restart.
        eobLauf = 0;
        verfeinerung = 0;
      });
}

// Counterpart of the Huffman path for arithmetic data. It works on the coefficient buffers
// throughout, since DecodeScan excludes arithmetic scans from immediate transformation.
void Zustand::DecodeScanArithmetisch(std::span<const std::uint8_t> bytes, std::size_t start,
                                     const jpeg::Scan& scan, jpeg::Tabellen& tabellen) {
  // Each scan starts with fresh statistics.
  dcModelle.clear();
  acModelle.clear();
  if (start >= bytes.size())
    Format("Arithmetisch kodierte JPEG-Entropiedaten fehlen.");
  jpeg::ArithmetikDecoder decoder(bytes, start);
  std::uint8_t fest = 113;  // der Zustand, der sich nie anpasst
  const auto dcModell = [&](int nummer) -> jpeg::DcModell& {
    // Components with the same table number share one model. The limits are taken when it is
    // created, so they are those in force for this scan.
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
    // The prediction is kept to 16 bits and wraps: 32767 plus 1 becomes -32768.
    k.dcVorhersage = static_cast<std::int16_t>(static_cast<std::uint16_t>(k.dcVorhersage + diff));
    b[0] = k.dcVorhersage * (1 << al);
  };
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
        for (auto* k : scan.komponenten) {
          dcModell(k->td);
          acModell(k->ta);
        }
      },
      block,
      [&] {
        // The decoder must skip the marker before anything is decoded again. Only the statistics
        // this kind of scan uses are cleared; a DC refinement has none.
        decoder.Neustart();
        for (auto* k : scan.komponenten) {
          if (!progressiv || (scan.ss == 0 && scan.ah == 0)) {
            dcModell(k->td).statistik.fill(0);
            k->dcVorhersage = 0;
            k->dcKontext = 0;
          }
          if (!progressiv || scan.ss > 0)
            acModell(k->ta).statistik.fill(0);
        }
      });
}

JpegDecoder::JpegFrame::JpegFrame(std::unique_ptr<Zustand> zustand) : zustand_(std::move(zustand)) {}
JpegDecoder::JpegFrame::JpegFrame(JpegFrame&&) noexcept = default;
JpegDecoder::JpegFrame& JpegDecoder::JpegFrame::operator=(JpegFrame&&) noexcept = default;
// Deleting through unique_ptr needs the complete Zustand, which is known here.
JpegDecoder::JpegFrame::~JpegFrame() = default;
// Needs a frame that has not been moved from, since a move leaves zustand_ empty; the same holds
// for the accessors below.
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

JpegDecoder::JpegFrame JpegDecoder::ParseFrame(std::span<const std::uint8_t> b) {
  if (!IsJpeg(b))
    Format("Kein JPEG (SOI-Marker fehlt).");
  std::unique_ptr<Zustand> frame;
  int adobe = -1;
  jpeg::Tabellen tabellen;
  std::size_t pos = 2;
  // Finish gets the tables as they stand after the last segment. frame is empty afterwards, so
  // this is used only in a return.
  const auto fertig = [&] {
    frame->Finish(tabellen);
    return JpegFrame(std::move(frame));
  };
  for (;;) {
    // Input without an end marker is accepted once a frame exists. pos never exceeds the size, so
    // the subtraction cannot wrap.
    if (b.size() - pos < 2) {
      if (frame)
        return fertig();
      Format("JPEG endet vor dem Bilddaten-Scan (SOS fehlt).");
    }
    if (b[pos] != 0xFF)
      Format("Erwartet wurde ein Markerbyte 0xFF, gefunden 0x" + jpeg::Hex2(b[pos]) + ".");
    const int marker = b[pos + 1];
    if (marker == 0xFF) {
      ++pos;
      continue;
    }
    if (marker == 0xD9) {
      if (frame)
        return fertig();
      Format("JPEG endet (EOI) ohne Bilddaten-Scan.");
    }
    // These markers stand alone; reading a length after them would misinterpret the next bytes.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      pos += 2;
      continue;
    }
    if (b.size() - pos < 4)
      Format("JPEG-Segment ist abgeschnitten.");
    // The length counts its own two bytes but not the marker: a length of 4 leaves 2 bytes of
    // payload.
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
        // Applies to the scans that follow; 0 means that no restarts are expected.
        tabellen.neustartIntervall = Be16(nutzlast.data());
        break;
      case 0xDA:
        if (!frame)
          Format("Bilddaten-Scan (SOS) ohne vorangehenden Frame-Header (SOF).");
        frame->DecodeScan(b, nutzlast, ende, tabellen);
        // The search starts at the beginning of the entropy data, independent of how far the
        // decoder read. The continue keeps pos from being set back to ende.
        pos = FindeNaechstenMarker(b, ende);
        continue;
      case 0xEE:
        // Byte 11 is used, hence at least 12 bytes.
        if (nutzlast.size() >= 12 && std::memcmp(nutzlast.data(), "Adobe", 5) == 0)
          adobe = nutzlast[11];
        break;
      default:
        break;
    }
    pos = ende;
  }
}

}  // namespace velmor::graphics
