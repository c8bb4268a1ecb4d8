/*
 * Rebuilds ordinary glyf and loca data from seven parallel streams. Each stream has its own
 * Reader, and every glyph takes its share from them in turn, so reading one value too many or too
 * few shifts all glyphs after it. Simple glyphs are decoded to absolute points and written again
 * as 16-bit differences, while composite parts are copied almost unchanged. The offsets noted
 * along the way become loca at the end, once the total size decides its format.
 */
#include "fonts/Woff2GlyfTransform.h"

#include <algorithm>
#include <limits>

#include "base/Fehler.h"

namespace velmor::fonts {

namespace {

constexpr std::size_t kKopf = 36;
constexpr std::size_t kKurzeLocaGrenze = 131072;

[[noreturn]] void Wirf(const char* meldung) {
  throw base::FormatFehler(meldung);
}

// Eine Punktänderung aus Kennung und ihren 1 bis 4 Bytes (die Tripel-Kodierung von WOFF 2.0).
void LiesTripel(std::uint8_t kennung, Woff2GlyfTransform::Reader& strom, int& dx, int& dy) {
  // The top bit is the curve flag, which the caller evaluates. The other seven choose the byte
  // count and the ranges; an odd number means a positive sign, with dy taking its sign from f >> 1
  // where both axes change.
  const int f = kennung & 0x7F;
  const auto mitVorzeichen = [](int bits, int wert) { return (bits & 1) ? wert : -wert; };
  if (f < 10) {
    const int b = strom.Byte();
    dx = 0;
    // For f = 3 and b = 5 this is (2 << 7) + 5 = 261, positive because f is odd.
    dy = mitVorzeichen(f, ((f & 14) << 7) + b);
  } else if (f < 20) {
    const int b = strom.Byte();
    dx = mitVorzeichen(f, (((f - 10) & 14) << 7) + b);
    dy = 0;
  } else if (f < 84) {
    const int b0 = f - 20;
    const int b1 = strom.Byte();
    // Both axes share one byte. For f = 57, b0 is 37; with b1 = 0x4A, dx is 1 + 32 + 4 = 37, and
    // dy is 1 + 16 + 10 = 27, negative because 57 >> 1 = 28 is even.
    dx = mitVorzeichen(f, 1 + (b0 & 0x30) + (b1 >> 4));
    dy = mitVorzeichen(f >> 1, 1 + ((b0 & 0x0C) << 2) + (b1 & 0x0F));
  } else if (f < 120) {
    const int b0 = f - 84;
    const std::uint8_t* b = strom.Bytes(2);
    // For f = 98, b0 is 14: the quotient 1 adds 256 to dx, and the remainder 2 adds nothing to dy.
    // Bytes 9 and 4 give dx = -266 and dy = 5.
    dx = mitVorzeichen(f, 1 + ((b0 / 12) << 8) + b[0]);
    dy = mitVorzeichen(f >> 1, 1 + (((b0 % 12) >> 2) << 8) + b[1]);
  } else if (f < 124) {
    const std::uint8_t* b = strom.Bytes(3);
    dx = mitVorzeichen(f, (b[0] << 4) + (b[1] >> 4));
    dy = mitVorzeichen(f >> 1, ((b[1] & 0x0F) << 8) + b[2]);
  } else {
    const std::uint8_t* b = strom.Bytes(4);
    dx = mitVorzeichen(f, (b[0] << 8) + b[1]);
    dy = mitVorzeichen(f >> 1, (b[2] << 8) + b[3]);
  }
}

void Haenge16An(std::vector<std::uint8_t>& z, int wert) {
  HaengeU16An(z, static_cast<std::uint32_t>(wert) & 0xFFFF);
}

}  // namespace

std::uint8_t Woff2GlyfTransform::Reader::Byte() {
  if (pos_ >= ende_)
    Wirf("WOFF2: Teilstrom zu kurz.");
  return daten_[pos_++];
}

// Returns a pointer into the source data, not a copy, so it lives only as long as that data.
// Comparing n with the remainder avoids an overflow in pos_ + n.
const std::uint8_t* Woff2GlyfTransform::Reader::Bytes(std::size_t n) {
  if (n > ende_ - pos_)
    Wirf("WOFF2: Teilstrom zu kurz.");
  const std::uint8_t* p = daten_ + pos_;
  pos_ += n;
  return p;
}

std::uint16_t Woff2GlyfTransform::Reader::U16() {
  return LeseU16(Bytes(2));
}

// Values up to 252 take one byte. 255 followed by 10 gives 263, 254 followed by 10 gives 516, and
// 253 announces a full 16-bit number.
std::uint16_t Woff2GlyfTransform::Reader::Read255() {
  const std::uint8_t b = Byte();
  if (b == 253)
    return U16();
  if (b == 254)
    return static_cast<std::uint16_t>(Byte() + 506);
  if (b == 255)
    return static_cast<std::uint16_t>(Byte() + 253);
  return b;
}

Woff2GlyfTransform::Result Woff2GlyfTransform::Rebuild(ByteSpan daten) {
  if (daten.size() < kKopf)
    Wirf("WOFF2: Teilstrom zu kurz.");
  const std::uint8_t* d = daten.data();
  const int optionen = LeseU16(d + 2);
  const int glyphen = LeseU16(d + 4);
  const int kopfFormat = LeseU16(d + 6);
  Reader stroeme[7];
  std::size_t stelle = kKopf;
  for (int i = 0; i < 7; ++i) {
    const std::uint32_t groesse = LeseU32(d + 8 + 4 * i);
    if (groesse > daten.size() - stelle)
      Wirf("WOFF2: Teilstrom zu kurz.");
    stroeme[i] = Reader(d + stelle, groesse);
    stelle += groesse;
  }
  Reader& konturen = stroeme[0];
  Reader& punkte = stroeme[1];
  Reader& kennungen = stroeme[2];
  Reader& koordinaten = stroeme[3];
  Reader& teile = stroeme[4];
  Reader& rahmen = stroeme[5];
  Reader& anweisungen = stroeme[6];
  // The bitmap heads the box stream and must be taken off before the first box is read. It is
  // padded to four bytes: 33 glyphs take 8.
  const std::uint8_t* rahmenBits = rahmen.Bytes(4 * ((static_cast<std::size_t>(glyphen) + 31) / 32));
  const std::uint8_t* ueberlappung = nullptr;
  if (optionen & 1) {
    const std::size_t n = (static_cast<std::size_t>(glyphen) + 7) / 8;
    if (n > daten.size() - stelle)
      Wirf("WOFF2: Teilstrom zu kurz.");
    ueberlappung = d + stelle;
  }

  Result r;
  std::vector<std::size_t> offsets;
  offsets.reserve(static_cast<std::size_t>(glyphen) + 1);
  std::vector<std::uint16_t> enden;
  std::vector<std::uint8_t> anKurve;
  std::vector<int> xs, ys;
  for (int g = 0; g < glyphen; ++g) {
    // Noted before anything is written, so an empty glyph gets the same offset as its successor,
    // which is how loca marks it.
    offsets.push_back(r.Glyf.size());
    const int konturZahl = konturen.S16();
    const bool hatRahmen = rahmenBits[g >> 3] & (0x80 >> (g & 7));
    std::vector<std::uint8_t>& aus = r.Glyf;
    if (konturZahl == 0) {
      continue;
    } else if (konturZahl > 0) {
      enden.clear();
      anKurve.clear();
      xs.clear();
      ys.clear();
      std::size_t summe = 0;
      for (int c = 0; c < konturZahl; ++c) {
        summe += punkte.Read255();
        // Jeder Punkt braucht eine Kennung im Strom; mehr Punkte als Kennungen sind kaputt.
        if (summe > kennungen.Rest() + xs.size())
          Wirf("WOFF2: Teilstrom zu kurz.");
        enden.push_back(static_cast<std::uint16_t>(summe - 1));
      }
      int x = 0, y = 0;
      for (std::size_t i = 0; i < summe; ++i) {
        const std::uint8_t k = kennungen.Byte();
        int dx = 0, dy = 0;
        LiesTripel(k, koordinaten, dx, dy);
        // Feindliche Ströme können die Summe über 32 Bit treiben: umlaufend wie die 16-Bit-Ausgabe.
        x = static_cast<int>(static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(dx));
        y = static_cast<int>(static_cast<std::uint32_t>(y) + static_cast<std::uint32_t>(dy));
        xs.push_back(x);
        ys.push_back(y);
        // The stream sets the top bit for points off the curve, while glyf sets bit 0 for points
        // on it, hence the inversion.
        anKurve.push_back((k & 0x80) ? 0 : 1);
      }
      // The instruction length follows this glyph's points in the coordinate stream, so it can be
      // read only after all triplets.
      const int anweisungsLaenge = koordinaten.Read255();
      const std::uint8_t* code = anweisungen.Bytes(static_cast<std::size_t>(anweisungsLaenge));
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      if (hatRahmen) {
        x0 = rahmen.S16();
        y0 = rahmen.S16();
        x1 = rahmen.S16();
        y1 = rahmen.S16();
      } else if (!xs.empty()) {
        x0 = *std::min_element(xs.begin(), xs.end());
        x1 = *std::max_element(xs.begin(), xs.end());
        y0 = *std::min_element(ys.begin(), ys.end());
        y1 = *std::max_element(ys.begin(), ys.end());
      }
      // 12 covers the ten header bytes and the instruction length; 5 per point covers one flag and
      // two 16-bit coordinates.
      if (r.Glyf.size() + 12 + 2 * enden.size() + anweisungsLaenge + 5 * summe > kMaxGlyfGroesse)
        Wirf("WOFF2: entpackte sfnt-Datei zu gross.");
      for (int v : {konturZahl, x0, y0, x1, y1})
        Haenge16An(aus, v);
      for (std::uint16_t e : enden)
        Haenge16An(aus, e);
      Haenge16An(aus, anweisungsLaenge);
      aus.insert(aus.end(), code, code + anweisungsLaenge);
      for (std::size_t i = 0; i < summe; ++i) {
        std::uint8_t f = anKurve[i];
        if (i == 0 && ueberlappung && (ueberlappung[g >> 3] & (0x80 >> (g & 7))))
          f |= 0x40;
        aus.push_back(f);
      }
      // All x values precede all y values, each stored as the difference from the previous point:
      // 100, 130, 90 become 100, 30, -40. The flags above request neither short nor repeated
      // coordinates, so each one takes two bytes.
      for (const std::vector<int>* achse : {&xs, &ys}) {
        std::uint32_t vorher = 0;
        for (int v : *achse) {
          Haenge16An(aus, static_cast<int>(static_cast<std::uint32_t>(v) - vorher));
          vorher = static_cast<std::uint32_t>(v);
        }
      }
    } else {
      // Composite glyphs always take their box from the stream; the bitmap is not consulted.
      const std::uint8_t* box = rahmen.Bytes(8);
      Haenge16An(aus, -1);
      aus.insert(aus.end(), box, box + 8);
      bool mitAnweisungen = false;
      for (;;) {
        const std::uint8_t* kopf = teile.Bytes(4);
        const int flags = LeseU16(kopf);
        const std::size_t argumente = (flags & 0x0001) ? 4 : 2;
        // The scale is a single value, an x/y pair or a 2x2 matrix. With flags 0x0029, 4 argument
        // bytes and 2 scale bytes follow.
        const std::size_t matrix = (flags & 0x0008) ? 2 : (flags & 0x0040) ? 4 : (flags & 0x0080) ? 8 : 0;
        const std::uint8_t* rest = teile.Bytes(argumente + matrix);
        if (r.Glyf.size() + 16 > kMaxGlyfGroesse)
          Wirf("WOFF2: entpackte sfnt-Datei zu gross.");
        aus.insert(aus.end(), kopf, kopf + 4);
        aus.insert(aus.end(), rest, rest + argumente + matrix);
        // One part with this bit is enough; the instructions come once, after the last part.
        mitAnweisungen = mitAnweisungen || (flags & 0x0100);
        if (!(flags & 0x0020))
          break;
      }
      if (mitAnweisungen) {
        const int laenge = koordinaten.Read255();
        const std::uint8_t* code = anweisungen.Bytes(static_cast<std::size_t>(laenge));
        Haenge16An(aus, laenge);
        aus.insert(aus.end(), code, code + laenge);
      }
    }
    // Short loca stores halved offsets, so every glyph must start at an even byte.
    if (aus.size() % 2)
      aus.push_back(0);
    if (aus.size() > kMaxGlyfGroesse)
      Wirf("WOFF2: entpackte sfnt-Datei zu gross.");
  }
  offsets.push_back(r.Glyf.size());

  // Sizes are even here, so the largest total below the limit is 131070, and half of it, 65535,
  // just fits into 16 bits. From 131072 on, the long format is forced.
  r.IndexFormat = kopfFormat != 0 ? 1 : (r.Glyf.size() < kKurzeLocaGrenze ? 0 : 1);
  r.Loca.reserve(offsets.size() * (r.IndexFormat ? 4 : 2));
  for (std::size_t o : offsets) {
    if (r.IndexFormat) {
      HaengeU16An(r.Loca, static_cast<std::uint32_t>(o >> 16));
      HaengeU16An(r.Loca, static_cast<std::uint32_t>(o));
    } else {
      HaengeU16An(r.Loca, static_cast<std::uint32_t>(o / 2));
    }
  }
  return r;
}

}  // namespace velmor::fonts
