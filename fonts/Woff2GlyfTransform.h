#pragma once

// Baut glyf und loca aus der umgeformten glyf-Tabelle von WOFF 2.0 zurück: sieben Teilströme
// (Konturzahlen, Punktzahlen, Punktkennungen, Koordinaten, Teile zusammengesetzter Glyphen,
// Begrenzungsrahmen, Anweisungen) werden Glyphe für Glyphe wieder zu gewöhnlichen glyf-Daten.

#include <cstdint>
#include <vector>

#include "fonts/Bytes.h"

namespace velmor::fonts {

class Woff2GlyfTransform {
 public:
  // Die wiederhergestellte glyf-Tabelle ist höchstens so groß wie eine ganze entpackte Datei.
  static constexpr std::size_t kMaxGlyfGroesse = 134217728;

  struct Result {
    std::vector<std::uint8_t> Glyf;
    std::vector<std::uint8_t> Loca;
    int IndexFormat = 0;  // 0 kurz, 1 lang
  };

  // Ein Lesezeiger über einem Teilstrom; liest nie über dessen Ende.
  class Reader {
   public:
    Reader() = default;
    Reader(const std::uint8_t* daten, std::size_t laenge) : daten_(daten), ende_(laenge) {}
    std::uint8_t Byte();
    const std::uint8_t* Bytes(std::size_t n);
    std::uint16_t U16();
    std::int16_t S16() { return static_cast<std::int16_t>(U16()); }
    std::uint16_t Read255();
    std::size_t Rest() const noexcept { return ende_ - pos_; }

   private:
    const std::uint8_t* daten_ = nullptr;
    std::size_t pos_ = 0;
    std::size_t ende_ = 0;
  };

  // Wirft FormatFehler ("WOFF2: …").
  static Result Rebuild(ByteSpan transformed);
};

}  // namespace velmor::fonts
