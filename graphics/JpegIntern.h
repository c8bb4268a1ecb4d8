#pragma once

// Innere Bausteine des JPEG-Decoders, geteilt von den Huffman-Scans, der arithmetischen
// Dekodierung und der Rekonstruktion. Nicht für Aufrufer außerhalb von graphics/.

#include <array>
#include <cstdint>
#include <map>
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

struct Komponente {
  int id = 0, h = 1, v = 1, tq = 0;
  int td = 0, ta = 0;
  std::int32_t dcVorhersage = 0;
  int dcKontext = 0;
  int scans = 0;
  bool vorbereitet = false;
  int breite = 0, hoehe = 0;  // in Samples
  int blockeJeZeileEinzeln = 0, blockZeilenEinzeln = 0;
  int blockeJeZeile = 0, blockZeilen = 0;  // gepolsterter Puffer, ganze MCUs
  int schrittweite = 0;
  std::vector<std::int32_t> koeffizienten;  // 64 je Block, Zickzack-Reihenfolge
  std::vector<std::uint8_t> ebene;
};

struct HuffmanTabelle {
  bool da = false;
  std::vector<std::uint8_t> werte;
  std::array<std::int32_t, 17> kleinster{}, groesster{}, erster{};
  HuffmanTabelle() = default;
  HuffmanTabelle(std::span<const std::uint8_t, 16> anzahlen, std::span<const std::uint8_t> werte);
};

class BitLeser {
 public:
  BitLeser(std::span<const std::uint8_t> bytes, std::size_t pos) : bytes_(bytes), pos_(pos) {}
  int Bit();
  int Empfange(int anzahl);
  static int Erweitere(int wert, int groesse);
  void ErwarteNeustart();
  int Dekodiere(const HuffmanTabelle& tabelle);

 private:
  void FuelleByte();
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_;
  std::uint8_t byte_ = 0;
  int rest_ = 0;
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
  void BereiteVor(jpeg::Komponente& k) const;
  void DecodeScan(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> kopf, std::size_t start,
                  jpeg::Tabellen& tabellen);
  void DecodeScanArithmetisch(std::span<const std::uint8_t> bytes, std::size_t start, const jpeg::Scan& scan,
                              jpeg::Tabellen& tabellen);
  void Finish(const jpeg::Tabellen& tabellen);
  DecodedImage ToImage() const;
};

}  // namespace velmor::graphics
