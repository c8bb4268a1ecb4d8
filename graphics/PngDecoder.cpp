/*
 * Turns PNG bytes into an RGBA image or straight into premultiplied 32-bit words. ReadChunks walks
 * the chunks, checks the header and joins the IDAT pieces; the later steps rely on its checks of
 * dimensions, bit depth and palette and do not repeat them. DecodeRaw inflates, undoes the row
 * filters and spreads the passes into one byte per channel, from which DecodeChunks builds RGBA
 * with palette, grey scaling and transparency. DecodeVormultipliziert has two row-by-row shortcuts
 * for 8-bit RGBA and RGB and sends the rest through DecodeChunks. Malformed input ends in an
 * exception, not in a partial image.
 */
#include "graphics/PngDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "base/Fehler.h"
#include "graphics/PngZeilen.h"

namespace velmor::graphics {

namespace {

constexpr std::array<std::uint8_t, 8> kSignatur = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// One pass over the image: the first column and row it covers, and the distance to the next ones.
struct Durchgang {
  int spalte, zeile, spaltenschritt, zeilenschritt;
};
// The order is the order of the passes in the data stream, so it must not change. Together the
// seven passes hit each pixel exactly once.
constexpr Durchgang kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
// A pass that covers every pixel, so that DecodeRaw can run the same loop for images without
// interlacing.
constexpr Durchgang kEinfach = {0, 0, 1, 1};

[[noreturn]] void Format(const std::string& satz) {
  throw base::FormatFehler(satz);
}
[[noreturn]] void Nicht(const std::string& satz) {
  throw base::NichtUnterstuetztFehler(satz);
}

// PNG integers are big-endian. The bytes are widened to unsigned before shifting, because a first
// byte of 0x80 or more would not fit a signed int after << 24.
std::uint32_t Be32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}
int Be16(const std::uint8_t* p) {
  return p[0] << 8 | p[1];
}

// An unknown colour type is a format error, while a known type with a depth outside its list is
// reported as unsupported. Passing here guarantees that depths below 8 occur only with the
// one-channel types 0 and 3.
void ValidateColorTypeAndDepth(int typ, int tiefe) {
  bool erlaubt;
  switch (typ) {
    case 0:
      erlaubt = tiefe == 1 || tiefe == 2 || tiefe == 4 || tiefe == 8 || tiefe == 16;
      break;
    case 2:
    case 4:
    case 6:
      erlaubt = tiefe == 8 || tiefe == 16;
      break;
    case 3:
      erlaubt = tiefe == 1 || tiefe == 2 || tiefe == 4 || tiefe == 8;
      break;
    default:
      // Format does not return, so erlaubt is set on every path that reaches the test below.
      Format("Unbekannter PNG-Farbtyp " + std::to_string(typ) + ".");
  }
  if (!erlaubt)
    Nicht("PNG mit Farbtyp " + std::to_string(typ) + " und " + std::to_string(tiefe) +
          " Bit wird nicht unterstuetzt — diese Kombination ist im PNG-Standard nicht vorgesehen.");
}

void PruefeKopf(const PngChunks& k) {
  if (k.Width <= 0 || k.Height <= 0)
    Format("PNG ohne gueltigen IHDR.");
  // Multiplied in 64 bits: 65536 x 65536 is 2^32 and would overflow 32-bit arithmetic before the
  // comparison.
  if (std::int64_t(k.Width) * k.Height > PngDecoder::kPixelMax)
    Format("PNG ist zu gross: " + std::to_string(k.Width) + "x" + std::to_string(k.Height) +
           " Pixel ueberschreitet die Grenze von " + std::to_string(PngDecoder::kPixelMax) + " Pixeln.");
  ValidateColorTypeAndDepth(k.ColorType, k.BitDepth);
  // DecodeChunks dereferences the palette for type 3 without asking again, so a missing one has to
  // fail here. Entries are three bytes each, hence the test for a multiple of 3.
  if (k.ColorType == 3 && (!k.Palette || k.Palette->size() < 3 || k.Palette->size() % 3 != 0))
    Format("Indexed-PNG mit fehlender/ungueltiger PLTE.");
}

// Columns and rows of the image that fall into a pass, rounded up. With width 5, the pass starting
// at column 4 with step 8 gets (5 + 8 - 4 - 1) / 8 = 1 column; with width 4 it gets 7 / 8 = 0 and
// is empty.
std::pair<std::int64_t, std::int64_t> PassSize(const PngChunks& k, const Durchgang& d) {
  const std::int64_t b =
      std::max<std::int64_t>(0, (k.Width + d.spaltenschritt - d.spalte - 1) / d.spaltenschritt);
  const std::int64_t h =
      std::max<std::int64_t>(0, (k.Height + d.zeilenschritt - d.zeile - 1) / d.zeilenschritt);
  return {b, h};
}

// Rows are padded to whole bytes: three pixels of one 4-bit channel are 12 bits, and (12 + 7) / 8
// gives 2 bytes. The filter byte is not included.
std::int64_t Zeilenbytes(std::int64_t breite, int kanaele, int tiefe) {
  return (breite * kanaele * tiefe + 7) / 8;
}

// Macht die Zeilenfilter eines Durchgangs rückgängig; Ergebnis: hoehe × zeilenbytes. Über der ersten
// Zeile liegt eine Nullzeile.
void Unfilter(std::span<const std::uint8_t> roh, std::size_t& pos, std::int64_t hoehe,
              std::int64_t zeilenbytes, int abstand, std::uint8_t* aus, std::vector<std::uint8_t>& null) {
  const std::size_t n = static_cast<std::size_t>(zeilenbytes);
  // The buffer is shared by passes of different widths and only ever read, so it stays zero and
  // needs refilling only when a wider pass comes.
  if (null.size() < n)
    null.assign(n, 0);
  for (std::int64_t y = 0; y < hoehe; ++y) {
    if (pos + 1 + n > roh.size())
      Format("PNG-Bilddaten zu kurz.");
    const int filter = roh[pos++];
    if (filter > 4)
      Format("Unbekannter PNG-Zeilenfilter " + std::to_string(filter) + ".");
    std::uint8_t* zeile = aus + y * zeilenbytes;
    // The row above is taken from the output, already unfiltered, so rows must be handled from top
    // to bottom. Since y restarts with each call, the first row of a pass never refers to the pass
    // before it.
    const std::uint8_t* oben = y > 0 ? zeile - zeilenbytes : null.data();
    png::Entfiltere(filter, zeile, oben, roh.data() + pos, n, abstand);
    pos += n;
  }
}

// Dasselbe für einen Durchgang, der an Ort und Stelle entpackt liegt (Filterbyte und Zeile hinter
// einander): Zeile y rückt um y + 1 Bytes nach vorn. Zeilen ohne Filter werden nur verschoben, die
// anderen gehen über eine Zeile Zwischenpuffer, weil Quelle und Ziel sich überlappen.
// fertig(y) erfährt, sobald Zeile y nicht mehr als obere Zeile gebraucht wird (nach Zeile y + 1).
template <class Fertig>
void EntfiltereAnOrt(std::uint8_t* daten, std::int64_t hoehe, std::int64_t zeilenbytes, int abstand,
                     std::vector<std::uint8_t>& zeile, std::vector<std::uint8_t>& null, Fertig&& fertig) {
  const std::size_t n = static_cast<std::size_t>(zeilenbytes);
  if (null.size() < n)
    null.assign(n, 0);
  zeile.resize(n);
  for (std::int64_t y = 0; y < hoehe; ++y) {
    // With 12 bytes per row, row 2 has its filter byte at 26 and its data at 27 to 38, and moves
    // to 24 to 35. The target ends before the next row's filter byte at 39, so no unread row is
    // overwritten.
    const std::uint8_t* quelle = daten + y * (zeilenbytes + 1);
    const int filter = quelle[0];
    if (filter > 4)
      Format("Unbekannter PNG-Zeilenfilter " + std::to_string(filter) + ".");
    std::uint8_t* ziel = daten + y * zeilenbytes;
    if (filter == 0) {
      // Source and target lie only y + 1 bytes apart and usually overlap, which memcpy would not
      // allow.
      std::memmove(ziel, quelle + 1, n);
    } else {
      std::memcpy(zeile.data(), quelle + 1, n);
      png::Entfiltere(filter, ziel, y > 0 ? ziel - zeilenbytes : null.data(), zeile.data(), n, abstand);
    }
    if (y > 0)
      fertig(y - 1);
  }
  if (hoehe > 0)
    fertig(hoehe - 1);
}

// Called before the buffers for the unpacked data are allocated, so that oversized dimensions fail
// before memory is requested for them.
void PruefeBudget(const PngChunks& k, std::int64_t erwartet) {
  if (erwartet > PngDecoder::kEntpacktMax ||
      std::int64_t(k.Width) * k.Height * k.Channels() > PngDecoder::kEntpacktMax)
    Format("PNG-Bild ueberschreitet das Speicherbudget.");
}

// Values are packed from the high bits down and do not cross byte boundaries at depths 1, 2 and 4.
// Index 5 at depth 2 starts at bit 10, which is byte 1 with a shift of 8 - 2 - 2 = 4.
int ReadSubByte(const std::uint8_t* zeile, std::int64_t index, int tiefe) {
  const std::int64_t bit = index * tiefe;
  const int verschiebung = 8 - tiefe - static_cast<int>(bit % 8);
  return (zeile[bit / 8] >> verschiebung) & ((1 << tiefe) - 1);
}

int ScaleKey(int wert, int tiefe) {
  if (tiefe == 8)
    return wert & 0xFF;
  if (tiefe == 16)
    return (wert >> 8) & 0xFF;
  // Must stay the same formula as the grey scaling in DecodeChunks, because the key is compared
  // with values already scaled. At depth 2 a key of 2 becomes 2 * 255 / 3 = 170. Bits above the
  // depth are masked off first.
  const int hoechster = (1 << tiefe) - 1;
  return (wert & hoechster) * 255 / hoechster;
}

// Values below 8 bits are kept unscaled here, since for type 3 they are palette indices. The hit
// list stays empty unless the image has 16 bits and a key was passed.
struct Rohbild {
  std::vector<std::uint8_t> werte;  // ein Byte je Kanal
  // Bei 16 Bit: je Pixel, ob alle Kanäle in voller Breite dem Transparenzschlüssel gleichen.
  std::vector<std::uint8_t> schluesselTreffer;
};

// schluessel16 holds one full-width key value per channel, or is empty when no 16-bit comparison
// is wanted.
Rohbild DecodeRaw(const PngChunks& k, std::span<const int> schluessel16) {
  const int kanaele = k.Channels();
  const int tiefe = k.BitDepth;
  const Durchgang* durchgaenge = k.Interlaced ? kAdam7 : &kEinfach;
  const int anzahl = k.Interlaced ? 7 : 1;

  // Exact size of the inflated data, one filter byte per row included. Empty passes contribute
  // nothing, not even filter bytes: a 1x1 interlaced image with 8-bit grey consists of the first
  // pass alone, which is 2 bytes.
  std::int64_t erwartet = 0;
  for (int d = 0; d < anzahl; ++d) {
    const auto [b, h] = PassSize(k, durchgaenge[d]);
    if (b > 0 && h > 0)
      erwartet += (Zeilenbytes(b, kanaele, tiefe) + 1) * h;
  }
  PruefeBudget(k, erwartet);

  Rohbild bild;
  // Distance in bytes to the left neighbour used by the filters. Below 8 bits the division gives
  // 0, and the filters then work on the previous byte, so the minimum is 1; 16-bit RGBA gives 8.
  const int abstand = std::max(1, kanaele * tiefe / 8);
  std::vector<std::uint8_t> zeilen, null;
  if (!k.Interlaced && tiefe == 8) {
    // Ein Durchgang mit einem Byte je Wert: die entpackten Zeilen sind schon das Ergebnis, nur je ein
    // Filterbyte weiter hinten. Entpackt wird gleich in das Ergebnis, entfiltert an Ort und Stelle.
    const std::int64_t zb = Zeilenbytes(k.Width, kanaele, tiefe);
    bild.werte.resize(static_cast<std::size_t>(erwartet));
    png::Entpacke(k.Idat, bild.werte);
    EntfiltereAnOrt(bild.werte.data(), k.Height, zb, abstand, zeilen, null, [](std::int64_t) {});
    // After the rows have moved up, one leftover byte per row remains at the end and is cut off.
    bild.werte.resize(static_cast<std::size_t>(std::int64_t(k.Height) * zb));
    return bild;
  }

  // Ohne Vorbelegung: das Entpacken füllt den Puffer ganz, oder es scheitert.
  const auto puffer = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(erwartet));
  const std::span<std::uint8_t> roh(puffer.get(), static_cast<std::size_t>(erwartet));
  png::Entpacke(k.Idat, roh);

  bild.werte.assign(static_cast<std::size_t>(std::int64_t(k.Width) * k.Height * kanaele), 0);
  const bool mitSchluessel = tiefe == 16 && !schluessel16.empty();
  if (mitSchluessel)
    bild.schluesselTreffer.assign(static_cast<std::size_t>(std::int64_t(k.Width) * k.Height), 0);
  std::size_t pos = 0;
  for (int d = 0; d < anzahl; ++d) {
    const Durchgang& g = durchgaenge[d];
    const auto [b, h] = PassSize(k, g);
    // An empty pass has no bytes in the stream. Unfiltering it with zero columns but some rows
    // would consume filter bytes that belong to the next pass.
    if (b == 0 || h == 0)
      continue;
    const std::int64_t zb = Zeilenbytes(b, kanaele, tiefe);
    zeilen.resize(static_cast<std::size_t>(h * zb));
    Unfilter(roh, pos, h, zb, abstand, zeilen.data(), null);
    for (std::int64_t i = 0; i < h; ++i) {
      const std::uint8_t* zeile = zeilen.data() + i * zb;
      // Row i and column j of the pass are mapped to their place in the full image; in the pass
      // {4, 0, 8, 8}, column 1 lands at x = 12.
      const std::int64_t y = g.zeile + i * g.zeilenschritt;
      for (std::int64_t j = 0; j < b; ++j) {
        const std::int64_t x = g.spalte + j * g.spaltenschritt;
        const std::int64_t pixel = y * k.Width + x;
        std::uint8_t* ziel = bild.werte.data() + pixel * kanaele;
        // Starts as a hit if there is a key, and any differing channel clears it.
        bool treffer = mitSchluessel;
        for (int c = 0; c < kanaele; ++c) {
          const std::int64_t s = j * kanaele + c;
          if (tiefe == 8) {
            ziel[c] = zeile[s];
          } else if (tiefe == 16) {
            // The high byte comes first, so this keeps the upper 8 bits. The key test below reads
            // both bytes: with key 0x1234, a value of 0x12FF is stored as the same 0x12 but is no
            // hit.
            ziel[c] = zeile[2 * s];
            if (treffer && c < static_cast<int>(schluessel16.size()))
              treffer = Be16(zeile + 2 * s) == schluessel16[c];
          } else {
            ziel[c] = static_cast<std::uint8_t>(ReadSubByte(zeile, s, tiefe));
          }
        }
        if (treffer)
          bild.schluesselTreffer[pixel] = 1;
      }
    }
  }
  return bild;
}

}  // namespace

// The length is tested first because the comparison reads eight bytes. ReadChunks also relies on
// it when it starts at position 8.
bool PngDecoder::IsPng(std::span<const std::uint8_t> bytes) noexcept {
  return bytes.size() >= 8 && std::equal(kSignatur.begin(), kSignatur.end(), bytes.begin());
}

PngChunks PngDecoder::ReadChunks(std::span<const std::uint8_t> bytes) {
  if (!IsPng(bytes))
    Format("Kein PNG (Signatur fehlt).");
  PngChunks k;
  bool ihdr = false;
  int kompression = 0, filter = 0, interlace = 0;
  std::vector<std::span<const std::uint8_t>> idat;
  std::int64_t idatGesamt = 0;
  std::size_t pos = 8;
  // pos never passes the end: it starts within the data and moves only by lengths checked below,
  // so the unsigned subtraction cannot wrap. Fewer than 8 remaining bytes cannot hold a length and
  // a type and end the loop without an error.
  while (bytes.size() - pos >= 8) {
    const std::uint32_t laenge = Be32(bytes.data() + pos);
    const std::uint8_t* typ = bytes.data() + pos + 4;
    // The 12 bytes are length, type and checksum around the data, so an IHDR of 13 bytes occupies
    // 25. The sum is formed in 64 bits and cannot overflow.
    if ((laenge & 0x80000000u) || std::uint64_t(laenge) + 12 > bytes.size() - pos)
      Format("PNG-Chunk abgeschnitten.");
    const std::uint8_t* daten = bytes.data() + pos + 8;
    const auto ist = [typ](const char* name) { return std::memcmp(typ, name, 4) == 0; };
    if (ist("IHDR")) {
      // A longer IHDR is accepted and its extra bytes are ignored.
      if (laenge < 13)
        Format("IHDR zu kurz.");
      // Values from 2^31 upwards turn negative in the cast and are rejected by the size test after
      // the loop.
      k.Width = static_cast<std::int32_t>(Be32(daten));
      k.Height = static_cast<std::int32_t>(Be32(daten + 4));
      k.BitDepth = daten[8];
      k.ColorType = daten[9];
      kompression = daten[10];
      filter = daten[11];
      interlace = daten[12];
      ihdr = true;
    } else if (ist("PLTE")) {
      // The first PLTE wins and later ones are ignored; the same holds for tRNS.
      if (!k.Palette)
        k.Palette.emplace(daten, daten + laenge);
    } else if (ist("tRNS")) {
      if (!k.Transparency)
        k.Transparency.emplace(daten, daten + laenge);
    } else if (ist("IDAT")) {
      // The sum is checked as the pieces are found, before any of them is copied. Up to the end of
      // the loop only views into the input are held.
      idatGesamt += laenge;
      if (idatGesamt > kIdatMax)
        Format("PNG-IDAT ueberschreitet das Speicherbudget.");
      idat.emplace_back(daten, laenge);
    } else if (ist("IEND")) {
      // Whatever follows IEND is not looked at. A file without IEND is accepted too, as long as
      // its chunks are complete.
      break;
    }
    pos += std::size_t(laenge) + 12;
  }
  if (!ihdr || k.Width <= 0 || k.Height <= 0)
    Format("PNG ohne gueltigen IHDR.");
  if (kompression != 0)
    Nicht("PNG mit Kompressionsverfahren " + std::to_string(kompression) +
          " wird nicht unterstuetzt (der Standard kennt nur 0 = Deflate).");
  if (filter != 0)
    Nicht("PNG mit Filterverfahren " + std::to_string(filter) +
          " wird nicht unterstuetzt (der Standard kennt nur 0).");
  if (interlace >= 2)
    Nicht("PNG mit Interlace-Verfahren " + std::to_string(interlace) +
          " wird nicht unterstuetzt (der Standard kennt nur 0 = keines und 1 = Adam7).");
  k.Interlaced = interlace == 1;
  // Runs after the loop, when the palette is known wherever its chunk stood in the file.
  PruefeKopf(k);
  // The IDAT chunks form one continuous compressed stream that may be split at any byte, so they
  // are joined before unpacking.
  k.Idat.reserve(static_cast<std::size_t>(idatGesamt));
  for (const auto& teil : idat)
    k.Idat.insert(k.Idat.end(), teil.begin(), teil.end());
  return k;
}

RgbaImage PngDecoder::Decode(std::span<const std::uint8_t> bytes) {
  return DecodeChunks(ReadChunks(bytes));
}

RgbaImage PngDecoder::DecodeChunks(const PngChunks& k) {
  const int typ = k.ColorType, tiefe = k.BitDepth, kanaele = k.Channels();
  const auto& trns = k.Transparency;

  // Schlüssel für Grau und RGB. Bei 16 Bit wird der volle Wert verglichen, bevor die Werte auf
  // 8 Bit gekürzt sind; sonst würden Pixel durchsichtig, die nur im höheren Byte gleichen.
  std::vector<int> schluessel;
  // A tRNS chunk too short for its colour type yields no key, and the image stays opaque instead
  // of failing.
  if (trns && typ == 0 && trns->size() >= 2)
    schluessel = {Be16(trns->data())};
  if (trns && typ == 2 && trns->size() >= 6)
    schluessel = {Be16(trns->data()), Be16(trns->data() + 2), Be16(trns->data() + 4)};
  const std::vector<int> leer;
  // Only 16-bit images hand their key to DecodeRaw; for the other depths the key is compared
  // further below, on the stored values.
  Rohbild roh = DecodeRaw(k, tiefe == 16 ? std::span<const int>(schluessel) : std::span<const int>(leer));
  auto& werte = roh.werte;

  // Spreads grey to the full range: at depth 4 a value of 10 becomes 10 * 255 / 15 = 170. Type 3
  // is left out because its values are indices.
  if (typ == 0 && tiefe < 8) {
    const int hoechster = (1 << tiefe) - 1;
    for (auto& v : werte)
      v = static_cast<std::uint8_t>(v * 255 / hoechster);
  }

  const std::int64_t pixel = std::int64_t(k.Width) * k.Height;
  std::vector<std::uint8_t> alpha;  // nur, wenn ein Pixel nicht deckend ist
  const auto setzeAlpha = [&](std::int64_t p, std::uint8_t a) {
    // The first non-opaque pixel creates the whole plane, filled with 255, so opaque images do
    // without it.
    if (alpha.empty())
      alpha.assign(static_cast<std::size_t>(pixel), 255);
    alpha[p] = a;
  };
  if (!schluessel.empty()) {
    if (tiefe == 16) {
      for (std::int64_t p = 0; p < pixel; ++p)
        if (roh.schluesselTreffer[p])
          setzeAlpha(p, 0);
    } else {
      // Three places suffice, as the key has one value for grey or three for RGB.
      int skaliert[3];
      for (std::size_t c = 0; c < schluessel.size(); ++c)
        skaliert[c] = ScaleKey(schluessel[c], tiefe);
      for (std::int64_t p = 0; p < pixel; ++p) {
        bool gleich = true;
        for (std::size_t c = 0; c < schluessel.size(); ++c)
          gleich = gleich && werte[p * kanaele + c] == skaliert[c];
        if (gleich)
          setzeAlpha(p, 0);
      }
    }
  }
  const std::size_t eintraege = typ == 3 ? k.Palette->size() / 3 : 0;
  if (trns && typ == 3) {
    for (std::int64_t p = 0; p < pixel; ++p) {
      const std::size_t n = werte[p];
      // tRNS may be shorter than the palette; indices beyond its end keep alpha 255, as do indices
      // that have no palette entry.
      if (n < trns->size() && n < eintraege && (*trns)[n] != 255)
        setzeAlpha(p, (*trns)[n]);
    }
  }

  std::vector<std::uint8_t> rgba;
  if (typ == 6) {
    // The values already are RGBA bytes and are moved out, so werte must not be read after this.
    // The alpha plane is empty for this type, since neither keys nor palette alpha apply to it.
    rgba = std::move(werte);
  } else {
    rgba.resize(static_cast<std::size_t>(pixel * 4));
    std::uint8_t* z = rgba.data();
    const std::uint8_t* q = werte.data();
    // Eine Schleife je Farbtyp: jedes Pixel wie sonst, die Fallunterscheidung einmal.
    switch (typ) {
      case 0:
        for (std::int64_t p = 0; p < pixel; ++p, z += 4, ++q)
          z[0] = z[1] = z[2] = q[0], z[3] = 255;
        break;
      case 2:
        for (std::int64_t p = 0; p < pixel; ++p, z += 4, q += 3)
          z[0] = q[0], z[1] = q[1], z[2] = q[2], z[3] = 255;
        break;
      case 3:
        for (std::int64_t p = 0; p < pixel; ++p, z += 4, ++q) {
          if (q[0] < eintraege) {
            const std::uint8_t* e = k.Palette->data() + q[0] * 3;
            z[0] = e[0], z[1] = e[1], z[2] = e[2];
          } else {
            // An index beyond the palette gives opaque black instead of an error or a read past
            // the end.
            z[0] = z[1] = z[2] = 0;
          }
          z[3] = 255;
        }
        break;
      case 4:
        for (std::int64_t p = 0; p < pixel; ++p, z += 4, q += 2)
          z[0] = z[1] = z[2] = q[0], z[3] = q[1];
        break;
    }
  }
  // Has to come last, because the loops above set alpha to 255 for the types that can have a key
  // or palette alpha.
  if (!alpha.empty())
    for (std::int64_t p = 0; p < pixel; ++p)
      rgba[p * 4 + 3] = alpha[p];
  return RgbaImage(k.Width, k.Height, std::move(rgba));
}

PngWorte PngDecoder::DecodeVormultipliziert(std::span<const std::uint8_t> bytes) {
  const PngChunks k = ReadChunks(bytes);
  PngWorte aus{k.Width, k.Height, {}};
  const std::size_t pixel = std::size_t(k.Width) * std::size_t(k.Height);
  const std::size_t breite = std::size_t(k.Width);
  if (!k.Interlaced && k.BitDepth == 8 && k.ColorType == 6) {
    // Die Wörter sind so gross wie die RGBA-Bytes: entpackt wird in ihren Speicher, Zeile y rückt beim
    // Wandeln um y + 1 Bytes nach vorn. Das geht vorwärts an Ort und Stelle, weil jedes Stück gelesen
    // ist, bevor davor geschrieben wird. Eine Zeile mit Filter wird in eine von zwei Zwischenzeilen
    // entfiltert, eine ohne bleibt, wo sie entpackt liegt. Gewandelt wird jede Zeile erst, wenn die
    // nächste sie als obere Zeile gelesen hat; ihre Wörter enden vor dem Filterbyte der nächsten.
    const std::int64_t zb = std::int64_t(k.Width) * 4, erwartet = (zb + 1) * k.Height;
    PruefeBudget(k, erwartet);
    // Room for the filter bytes as well, rounded up to whole words: a 2x2 image unpacks to 18
    // bytes and takes 5 words until the final resize cuts it to 4.
    aus.Pixel.resize(static_cast<std::size_t>((erwartet + 3) / 4));
    auto* roh = reinterpret_cast<std::uint8_t*>(aus.Pixel.data());
    png::Entpacke(k.Idat, std::span<std::uint8_t>(roh, static_cast<std::size_t>(erwartet)));
    const std::size_t n = static_cast<std::size_t>(zb);
    // Eine Nullzeile und zwei Zwischenzeilen in einem Stück; nur die Nullzeile wird vorbelegt, die
    // anderen schreibt Entfiltere ganz, bevor sie gelesen werden.
    const auto zeilen = std::make_unique_for_overwrite<std::uint8_t[]>(3 * n);
    std::memset(zeilen.get() + 2 * n, 0, n);
    const std::uint8_t* oben = zeilen.get() + 2 * n;
    for (std::int64_t y = 0; y < k.Height; ++y) {
      const std::uint8_t* quelle = roh + y * (zb + 1);
      const int filter = quelle[0];
      if (filter > 4)
        Format("Unbekannter PNG-Zeilenfilter " + std::to_string(filter) + ".");
      const std::uint8_t* fertig = quelle + 1;
      if (filter != 0) {
        // Alternating between two buffers keeps the previous row intact while this one is computed
        // from it; with a single buffer, output would overwrite the row that oben still points to.
        std::uint8_t* zwischen = zeilen.get() + std::size_t(y % 2) * n;
        png::Entfiltere(filter, zwischen, oben, quelle + 1, n, 4);
        fertig = zwischen;
      }
      if (y > 0)
        png::Vormultipliziere(oben, aus.Pixel.data() + std::size_t(y - 1) * breite, breite);
      oben = fertig;
    }
    // The last row has no successor to trigger its conversion. The height is at least 1 after
    // ReadChunks, so oben points to a real row here.
    png::Vormultipliziere(oben, aus.Pixel.data() + std::size_t(k.Height - 1) * breite, breite);
    aus.Pixel.resize(pixel);
    return aus;
  }
  // Any tRNS chunk, even one too short to give a key, leads to the general path below, which
  // decides whether it applies.
  if (!k.Interlaced && k.BitDepth == 8 && k.ColorType == 2 && !k.Transparency) {
    // Deckendes RGB: Zeile für Zeile entfiltert (ohne Filter gleich aus den entpackten Daten) und
    // als Wörter geschrieben.
    const std::int64_t zb = std::int64_t(k.Width) * 3, erwartet = (zb + 1) * k.Height;
    PruefeBudget(k, erwartet);
    // A separate buffer is needed here: a pixel grows from 3 bytes to 4, so words written forward
    // in the same memory would overtake rows not yet read.
    const auto puffer = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(erwartet));
    png::Entpacke(k.Idat, std::span<std::uint8_t>(puffer.get(), static_cast<std::size_t>(erwartet)));
    aus.Pixel.resize(pixel);
    const std::size_t n = static_cast<std::size_t>(zb);
    // Zwischenzeilen und Nullzeile wie beim RGBA-Weg.
    const auto zeilen = std::make_unique_for_overwrite<std::uint8_t[]>(3 * n);
    std::memset(zeilen.get() + 2 * n, 0, n);
    const std::uint8_t* oben = zeilen.get() + 2 * n;
    for (std::int64_t y = 0; y < k.Height; ++y) {
      const std::uint8_t* quelle = puffer.get() + y * (zb + 1);
      const int filter = quelle[0];
      if (filter > 4)
        Format("Unbekannter PNG-Zeilenfilter " + std::to_string(filter) + ".");
      const std::uint8_t* fertig = quelle + 1;
      if (filter != 0) {
        std::uint8_t* z = zeilen.get() + std::size_t(y % 2) * n;
        png::Entfiltere(filter, z, oben, quelle + 1, n, 3);
        fertig = z;
      }
      // Unlike the RGBA path, the row can be converted at once. The words go to other memory, so
      // the row stays readable as oben for the next one.
      png::RgbAlsWorte(fertig, aus.Pixel.data() + std::size_t(y) * breite, breite);
      oben = fertig;
    }
    return aus;
  }
  // All other formats take the detour over a complete RGBA image, which is then premultiplied in a
  // single call over all pixels.
  const RgbaImage bild = DecodeChunks(k);
  aus.Pixel.resize(pixel);
  png::Vormultipliziere(bild.Rgba().data(), aus.Pixel.data(), pixel);
  return aus;
}

}  // namespace velmor::graphics
