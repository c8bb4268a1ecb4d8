#pragma once

// Innere Bausteine des JPEG-Decoders, geteilt von den Huffman-Scans, der arithmetischen
// Dekodierung und der Rekonstruktion. Nicht für Aufrufer außerhalb von graphics/.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "graphics/JpegDecoder.h"

namespace velmor::graphics::jpeg {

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
// Dasselbe mit Zeilen im Abstand schritt (gleich in die Ebene), mit AVX2 oder SSE2, wie avx2 sagt.
void TransformiereInEbene(const std::int32_t* f, const std::uint8_t* zeilen, std::uint8_t* aus,
                          std::size_t schritt, int praezision, bool avx2);
// Ob die Wege mit AVX2 gelten: der Prozessor hat es, und NurSse2 hat es nicht abgeschaltet.
bool MitAvx2() noexcept;
// Für Vergleichstests: true erzwingt überall die Wege mit SSE2, false wählt wieder nach dem Prozessor.
void NurSse2(bool ja) noexcept;
// YCbCr zu RGB für n Pixel; jedes Ergebnis beginnt schritt Bytes nach dem vorigen (3 oder 4).
void YCbCrZuRgb(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, std::size_t n,
                std::uint8_t* rgb, std::size_t schritt);
// Dieselben Werte gleich als deckende Pixelwörter (Alpha in Bit 24-31, dann Rot, Grün, Blau).
void YCbCrZuWorten(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, std::size_t n,
                   std::uint32_t* worte);

struct Komponente {
  int id = 0, h = 1, v = 1, tq = 0;
  int td = 0, ta = 0;
  std::int32_t dcVorhersage = 0;
  int dcKontext = 0;
  int scans = 0;
  bool vorbereitet = false;
  bool sofort = false;        // Blöcke gleich beim Lesen transformiert, ohne Koeffizientenpuffer
  int breite = 0, hoehe = 0;  // in Samples
  int blockeJeZeileEinzeln = 0, blockZeilenEinzeln = 0;
  int blockeJeZeile = 0, blockZeilen = 0;  // gepolsterter Puffer, ganze MCUs
  int schrittweite = 0;
  std::vector<std::int32_t> koeffizienten;  // 64 je Block, Zickzack-Reihenfolge
  std::unique_ptr<std::uint8_t[]> ebene;    // schrittweite × 8 blockZeilen Samples
};

struct HuffmanTabelle {
  static constexpr int kSchnellBits = 9;
  bool da = false;
  std::vector<std::uint8_t> werte;
  std::array<std::int32_t, 17> kleinster{}, groesster{}, erster{};
  // Je kSchnellBits Bits vorn im Strom: (Länge << 8) | Wert des Codes, mit dem sie beginnen; 0, wenn
  // der Code länger ist.
  std::array<std::uint16_t, 1 << kSchnellBits> schnell{};
  // Dasselbe samt den Zusatzbits, wenn Code und Zusatzbits zusammen in kSchnellBits passen: der erweiterte
  // Wert in Bit 16-31, der Code (RRRRSSSS) in Bit 8-15, beider Länge in Bit 0-7; sonst 0.
  std::array<std::int32_t, 1 << kSchnellBits> mitWert{};
  HuffmanTabelle() = default;
  HuffmanTabelle(std::span<const std::uint8_t, 16> anzahlen, std::span<const std::uint8_t> werte);
};

// Liest die Bits der Entropiedaten über einen 64-Bit-Vorrat: Bytes werden im Voraus geholt (FF 00 als
// FF), aber nie über einen Marker oder das Ende hinaus. Erst wenn ein Bit gebraucht wird, das dort
// fehlt, kommt die Meldung, die ein Leser Byte für Byte an derselben Stelle gäbe.
class BitLeser {
 public:
  BitLeser(std::span<const std::uint8_t> bytes, std::size_t pos) : bytes_(bytes), pos_(pos) {}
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
  static int Erweitere(int wert, int groesse) {
    if (groesse == 0)
      return 0;
    return wert < (1 << (groesse - 1)) ? wert - (1 << groesse) + 1 : wert;
  }
  void ErwarteNeustart();
  // Überspringt bei pos Füllbytes FF und einen Neustartmarker FF D0 bis FF D7; falsch ohne Marker.
  static bool UeberspringeNeustart(std::span<const std::uint8_t> bytes, std::size_t& pos) noexcept;
  int Dekodiere(const HuffmanTabelle& t) {
    if (bits_ < 16)
      Fuelle();
    const int e = t.schnell[std::size_t(vorrat_ >> (64 - HuffmanTabelle::kSchnellBits))];
    const int laenge = e >> 8;
    if (laenge == 0 || laenge > bits_)
      return DekodiereLang(t);
    vorrat_ <<= laenge;
    bits_ -= laenge;
    return e & 0xFF;
  }
  // Ein Code und, wenn die Tafel ihn samt Zusatzbits kennt, auch diese (wert erweitert, Bit 8 im
  // Ergebnis gesetzt); sonst nur der Code wie bei Dekodiere, die Zusatzbits bleiben im Strom.
  int DekodiereMitWert(const HuffmanTabelle& t, int& wert) {
    if (bits_ < 16)
      Fuelle();
    const std::int32_t e = t.mitWert[std::size_t(vorrat_ >> (64 - HuffmanTabelle::kSchnellBits))];
    const int laenge = e & 0xFF;
    if (laenge == 0 || laenge > bits_)
      return Dekodiere(t);
    vorrat_ <<= laenge;
    bits_ -= laenge;
    wert = e >> 16;
    return 0x100 | ((e >> 8) & 0xFF);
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
  int Bit(std::uint8_t& statistik);
  void Neustart();

 private:
  int NaechstesByte();
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_;
  std::uint32_t c_ = 0, a_ = 0;
  int ct_ = -16;
  bool erschoepft_ = false;
  std::int64_t markerStelle_ = -1;
};

struct DcModell {
  std::array<std::uint8_t, 64> statistik{};
  int l = 0, u = 1;
  int DecodeDiff(ArithmetikDecoder& d, int& kontext);
};

struct AcModell {
  std::array<std::uint8_t, 245> statistik{};
  int k = 5;
  void DecodeBand(ArithmetikDecoder& d, std::uint8_t& fest, std::int32_t* block, int ss, int se, int al);
  void DecodeBandRefine(ArithmetikDecoder& d, std::uint8_t& fest, std::int32_t* block, int ss, int se,
                        int al);
};

struct Tabellen {
  std::array<HuffmanTabelle, 4> dc, ac;
  std::array<std::array<std::uint16_t, 64>, 4> quant{};
  std::array<bool, 4> quantDa{};
  std::array<int, 4> l{0, 0, 0, 0}, u{1, 1, 1, 1}, k{5, 5, 5, 5};
  int neustartIntervall = 0;
};

struct Scan {
  std::vector<Komponente*> komponenten;
  int ss = 0, se = 63, ah = 0, al = 0;
};

}  // namespace velmor::graphics::jpeg

namespace velmor::graphics {

struct JpegDecoder::JpegFrame::Zustand {
  std::int32_t x = 0, y = 0;
  int praezision = 8;
  std::vector<jpeg::Komponente> komponenten;
  int adobe = -1;
  bool progressiv = false, arithmetisch = false;
  int hmax = 1, vmax = 1;
  // Progressive Huffman-Scans
  std::int32_t eobLauf = 0;
  int verfeinerung = 0;
  std::int32_t neuerWert = 0;
  int nullLauf = 0;
  // Arithmetische Scans
  std::map<int, jpeg::DcModell> dcModelle;
  std::map<int, jpeg::AcModell> acModelle;

  int McuSpalten() const { return (x + 8 * hmax - 1) / (8 * hmax); }
  int McuZeilen() const { return (y + 8 * vmax - 1) / (8 * vmax); }
  void BereiteVor(jpeg::Komponente& k, bool sofort = false) const;
  // Dequantisiert und transformiert einen Block (Zickzack-Reihenfolge) in die Ebene; bits nennt die
  // Koeffizienten ungleich 0 (Bit n für block[n]), natuerlich ist ein Puffer aus lauter 0. Danach sind
  // block und natuerlich wieder 0.
  void Rekonstruiere(jpeg::Komponente& k, std::int32_t* block, std::uint64_t bits,
                     const std::array<std::uint16_t, 64>& q, int spalte, int zeile,
                     std::int32_t* natuerlich) const;
  // Transformiert natuerlich (dequantisiert, natürliche Reihenfolge; zeilen wie bei jpeg::Transformiere)
  // an seinen Platz in der Ebene und setzt die genannten Zeilen von natuerlich wieder auf 0.
  void SchreibeBlock(jpeg::Komponente& k, std::int32_t* natuerlich, const std::uint8_t* zeilen, int spalte,
                     int zeile) const;
  void DecodeScan(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> kopf, std::size_t start,
                  jpeg::Tabellen& tabellen);
  void DecodeScanArithmetisch(std::span<const std::uint8_t> bytes, std::size_t start, const jpeg::Scan& scan,
                              jpeg::Tabellen& tabellen);
  void Finish(const jpeg::Tabellen& tabellen);
  DecodedImage ToImage() const;
  std::optional<std::vector<std::uint32_t>> ToWorte() const;
};

}  // namespace velmor::graphics
