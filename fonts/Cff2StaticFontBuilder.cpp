/*
 * Serializes finished outlines as a static font: Build gathers widths and a name, BuildCff lays
 * out the CFF table, and BuildSfnt wraps it together with the tables taken from the source. Glyph
 * order ties everything together, since widths, charset entries, glyph names and charstrings are
 * all matched by index. Offsets are computed from the sizes of the encoded parts before the table
 * is joined, so the sum of sizes and the order of writing must agree.
 */
#include "fonts/Cff2StaticFontBuilder.h"

#include <cmath>
#include <string>

#include "base/Fehler.h"
#include "fonts/SfntWriter.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {

namespace {

[[noreturn]] void ZuGross(double v) {
  throw base::FormatFehler("CFF2: Wert " + std::to_string(v) + " passt in keine statische CFF-Tabelle.");
}

std::size_t IndexGroesse(std::span<const std::vector<std::uint8_t>> objekte) {
  std::size_t summe = 0;
  for (const auto& o : objekte)
    summe += o.size();
  return summe;
}

}  // namespace

std::vector<std::uint8_t> Cff2StaticFontBuilder::Build(const TrueTypeFont* font,
                                                       const Cff2InstanceResult& result) {
  if (!font)
    throw base::ArgumentNullFehler("font");
  const std::size_t n = result.Glyphs.size();
  std::vector<int> breiten(n);
  // The outlines may outnumber the glyphs the font reports; the surplus ones get width 0 instead
  // of a lookup beyond the count.
  for (std::size_t i = 0; i < n; ++i)
    breiten[i] = static_cast<int>(i) < font->GlyphCount() ? font->AdvanceWidth(static_cast<int>(i)) : 0;
  // Name ID 6 is the PostScript name.
  const std::string name = font->ReadNameRecord(6).value_or("Instanced");
  auto cff = BuildCff(result.Glyphs, breiten, name);

  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> tabellen;
  const ByteSpan bytes = font->Bytes();
  for (const char* tag : kKopierteTabellen) {
    TableEntry e;
    // A source table that is absent or reaches past the file is left out, and the build goes on
    // without it.
    if (!font->TryGetTable(tag, e) || e.Offset < 0 || !LiegtInnen(bytes, e.Offset, e.Length))
      continue;
    const auto t = bytes.subspan(static_cast<std::size_t>(e.Offset), static_cast<std::size_t>(e.Length));
    tabellen.emplace_back(tag, std::vector<std::uint8_t>(t.begin(), t.end()));
  }
  // The trailing space belongs to the tag, because sfnt tags have four bytes.
  tabellen.emplace_back("CFF ", std::move(cff));
  return BuildSfnt(tabellen);
}

// Keeps printable ASCII except the PostScript delimiters, so "My Font (Bold)" becomes
// "MyFontBold". The fallback keeps an empty name out of the Name INDEX.
std::string Cff2StaticFontBuilder::SanitizeName(std::string_view name) {
  std::string rein;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u <= 0x7E && std::string_view("[](){}<>/%").find(c) == std::string_view::npos)
      rein.push_back(c);
  }
  return rein.empty() ? "Instanced" : rein;
}

// Format 0: after the format byte comes one SID per glyph except glyph 0, which is implicitly
// .notdef. SIDs 0 to 390 are the standard strings, so glyph 1 gets 391, the first entry of the
// String INDEX, where BuildCff puts "g1".
std::vector<std::uint8_t> Cff2StaticFontBuilder::BuildCharset(std::size_t glyphen) {
  std::vector<std::uint8_t> charset{0};
  for (std::size_t g = 1; g < glyphen; ++g)
    HaengeU16An(charset, static_cast<std::uint32_t>(390 + g));
  return charset;
}

// Do not shorten small values here as EncodeNumber does: BuildCff measures the Top DICT with zeros
// and later fills in real offsets. 258 becomes 29 0 0 1 2.
void Cff2StaticFontBuilder::WriteDictInt(std::vector<std::uint8_t>& out, std::int32_t v) {
  out.push_back(29);
  const auto u = static_cast<std::uint32_t>(v);
  for (int s = 24; s >= 0; s -= 8)
    out.push_back(static_cast<std::uint8_t>(u >> s));
}

std::vector<std::uint8_t> Cff2StaticFontBuilder::BuildTopDict(std::int32_t charset, std::int32_t charStrings,
                                                              std::int32_t privateOffset) {
  std::vector<std::uint8_t> d;
  WriteDictInt(d, charset);
  d.push_back(15);
  WriteDictInt(d, charStrings);
  d.push_back(17);
  // Private takes its size first and then its offset; size 0 makes it empty.
  WriteDictInt(d, 0);
  WriteDictInt(d, privateOffset);
  d.push_back(18);
  return d;
}

// Halves go up, also for negative values: 2.5 becomes 3 and -2.5 becomes -2.
std::int32_t Cff2StaticFontBuilder::Round(double v) {
  const double r = std::floor(v + 0.5);
  // NaN compares false with both limits, so without isfinite it would reach the cast, which is
  // undefined for it.
  if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
    ZuGross(v);
  return static_cast<std::int32_t>(r);
}

// Picks the shortest form for the value. 100 is the single byte 239; 300 leaves 192 after
// subtracting 108 and becomes 247 192; -300 becomes 251 192; 2000 needs the prefix 28 and two
// bytes.
void Cff2StaticFontBuilder::EncodeNumber(std::vector<std::uint8_t>& out, std::int32_t v) {
  if (v >= -107 && v <= 107) {
    out.push_back(static_cast<std::uint8_t>(v + 139));
  } else if (v >= 108 && v <= 1131) {
    out.push_back(static_cast<std::uint8_t>((v - 108) / 256 + 247));
    out.push_back(static_cast<std::uint8_t>((v - 108) % 256));
  } else if (v >= -1131 && v <= -108) {
    out.push_back(static_cast<std::uint8_t>((-v - 108) / 256 + 251));
    out.push_back(static_cast<std::uint8_t>((-v - 108) % 256));
  } else if (v >= -32768 && v <= 32767) {
    out.push_back(28);
    HaengeU16An(out, static_cast<std::uint32_t>(v) & 0xFFFF);
  } else {
    // Als 16.16-Wert ginge nur der untere Teil der Zahl mit: ein anderer Umriss.
    ZuGross(v);
  }
}

std::vector<std::uint8_t> Cff2StaticFontBuilder::EncodeCharString(const Cff2GlyphOutline& outline,
                                                                  int width) {
  std::vector<std::uint8_t> cs;
  cs.reserve(outline.Commands.size() * 6 + 4);
  // The last written position, already rounded. Deltas are taken between rounded points so that
  // errors do not add up: 10.4 and 20.8 give 10 and 11 and end at 21, while rounding each delta of
  // 10.4 would end at 20.
  std::int32_t x = 0, y = 0;
  bool breite = false;
  auto punkt = [&](const std::pair<double, double>& p) {
    const std::int32_t nx = Round(p.first), ny = Round(p.second);
    // Two points that each fit can still lie too far apart: from -32768 to 32767 the delta is
    // 65535, and EncodeNumber throws.
    EncodeNumber(cs, nx - x);
    EncodeNumber(cs, ny - y);
    x = nx;
    y = ny;
  };
  for (const auto& c : outline.Commands) {
    switch (c.Kind) {
      case Cff2PathKind::Move:
        // Type 2 expects the width once, ahead of the operands of the first moveto. It is written
        // unreduced because the empty Private DICT leaves nominalWidthX at 0.
        if (!breite) {
          EncodeNumber(cs, width);
          breite = true;
        }
        punkt(c.Points.at(0));
        cs.push_back(21);
        break;
      case Cff2PathKind::Line:
        punkt(c.Points.at(0));
        cs.push_back(5);
        break;
      case Cff2PathKind::Curve:
        for (std::size_t i = 0; i < 3; ++i)
          punkt(c.Points.at(i));
        cs.push_back(8);
        break;
      // Needs no bytes: in Type 2 the next moveto or endchar closes the contour.
      case Cff2PathKind::Close:
        break;
    }
  }
  // A glyph without contours, such as a space, still carries its width, here in front of endchar.
  if (!breite)
    EncodeNumber(cs, width);
  cs.push_back(14);
  return cs;
}

// Big-endian with offSize bytes; higher bits are dropped, so the caller must choose offSize to fit
// the largest offset.
void Cff2StaticFontBuilder::WriteOffset(std::vector<std::uint8_t>& out, std::uint32_t v, int offSize) {
  for (int s = 8 * (offSize - 1); s >= 0; s -= 8)
    out.push_back(static_cast<std::uint8_t>(v >> s));
}

std::vector<std::uint8_t> Cff2StaticFontBuilder::EncodeIndex(
    std::span<const std::vector<std::uint8_t>> items) {
  if (items.size() > 0xFFFF)
    throw base::FormatFehler("CFF2: zu viele Objekte fuer einen CFF-INDEX.");
  std::vector<std::uint8_t> out;
  HaengeU16An(out, static_cast<std::uint32_t>(items.size()));
  if (items.empty())
    return out;
  const std::size_t daten = IndexGroesse(items);
  if (daten + 1 > 0xFFFFFFFFu)
    throw base::FormatFehler("CFF2: CFF-INDEX zu gross.");
  // The last offset is daten + 1 and decides the width for all of them: 254 data bytes still fit
  // one-byte offsets, 255 need two.
  const int offSize = daten + 1 <= 0xFF ? 1 : daten + 1 <= 0xFFFF ? 2 : daten + 1 <= 0xFFFFFF ? 3 : 4;
  out.reserve(out.size() + 1 + (items.size() + 1) * static_cast<std::size_t>(offSize) + daten);
  out.push_back(static_cast<std::uint8_t>(offSize));
  // Offsets count from the byte before the data, hence the start at 1. Objects of 3 and 2 bytes
  // give 1, 4, 6; the extra last offset marks the end.
  std::uint32_t offset = 1;
  WriteOffset(out, offset, offSize);
  for (const auto& o : items) {
    offset += static_cast<std::uint32_t>(o.size());
    WriteOffset(out, offset, offSize);
  }
  for (const auto& o : items)
    out.insert(out.end(), o.begin(), o.end());
  return out;
}

std::vector<std::uint8_t> Cff2StaticFontBuilder::BuildCff(std::span<const Cff2GlyphOutline> outlines,
                                                          std::span<const int> widths,
                                                          std::string_view name) {
  const std::size_t n = outlines.size();
  if (n > kMaxGlyphen)
    throw base::FormatFehler("CFF2: " + std::to_string(n) +
                             " Glyphen passen in keine statische CFF-Tabelle.");
  const std::string psName = SanitizeName(name);
  const std::vector<std::vector<std::uint8_t>> namen{{psName.begin(), psName.end()}};
  const auto nameIndex = EncodeIndex(namen);
  std::vector<std::vector<std::uint8_t>> strings;
  strings.reserve(n ? n - 1 : 0);
  for (std::size_t g = 1; g < n; ++g) {
    const std::string s = "g" + std::to_string(g);
    strings.emplace_back(s.begin(), s.end());
  }
  const auto stringIndex = EncodeIndex(strings);
  const std::vector<std::uint8_t> globalSubrs{0, 0};
  const auto charset = BuildCharset(n);
  std::vector<std::vector<std::uint8_t>> charStrings;
  charStrings.reserve(n);
  for (std::size_t g = 0; g < n; ++g)
    charStrings.push_back(EncodeCharString(outlines[g], g < widths.size() ? widths[g] : 0));
  const auto charStringIndex = EncodeIndex(charStrings);

  // Alle Operanden des Top DICT haben die feste Form mit fünf Bytes: seine Länge steht vor den Offsets fest.
  const std::vector<std::vector<std::uint8_t>> leer{BuildTopDict(0, 0, 0)};
  // Comes to 28 bytes: 23 for the DICT (four operands of five bytes, three operators) and 5 for
  // count, offSize and two offsets.
  const std::size_t topLaenge = EncodeIndex(leer).size();
  const std::size_t charsetOffset =
      4 + nameIndex.size() + topLaenge + stringIndex.size() + globalSubrs.size();
  const std::size_t charStringsOffset = charsetOffset + charset.size();
  const std::size_t privat = charStringsOffset + charStringIndex.size();
  // Must precede the casts below. privat is the largest of the three offsets, so this one test
  // covers them all.
  if (privat > 0x7FFFFFFF)
    throw base::FormatFehler("CFF2: statische CFF-Tabelle zu gross.");
  const std::vector<std::vector<std::uint8_t>> top{BuildTopDict(static_cast<std::int32_t>(charsetOffset),
                                                                static_cast<std::int32_t>(charStringsOffset),
                                                                static_cast<std::int32_t>(privat))};
  std::vector<std::uint8_t> cff{1, 0, 4, 1};
  cff.reserve(privat);
  const auto topIndex = EncodeIndex(top);
  // The order must match the sums above, or the offsets in the Top DICT point at the wrong parts.
  // The empty Private DICT adds no bytes, and its offset is the end of the table.
  for (const auto* teil : {&nameIndex, &topIndex, &stringIndex, &globalSubrs, &charset, &charStringIndex})
    cff.insert(cff.end(), teil->begin(), teil->end());
  return cff;
}

std::vector<std::uint8_t> Cff2StaticFontBuilder::BuildSfnt(
    std::span<const std::pair<std::string, std::vector<std::uint8_t>>> tables) {
  std::vector<SfntTable> liste;
  liste.reserve(tables.size());
  for (const auto& [tag, daten] : tables)
    liste.push_back({tag, daten});
  // The four bytes spell "OTTO", the sfnt version for fonts with CFF outlines.
  return SfntWriter::Write(0x4F54544F, liste);
}

}  // namespace velmor::fonts
