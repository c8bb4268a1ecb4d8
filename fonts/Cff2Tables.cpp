/*
 * Reads the structure of a CFF2 table and records subroutines and charstrings as offset and
 * length, without copying their bytes. Parse goes from the header to the Top DICT and from there
 * to the INDEXes, the variation store and the Private DICT of each Font DICT. DICT parsing is
 * lenient and stops at a truncated operand, while a damaged INDEX throws. Results per Font DICT
 * share one index, which FontDictPerGlyph supplies for each glyph.
 */
#include "fonts/Cff2Tables.h"

#include <cmath>
#include <limits>
#include <string>

#include "base/Fehler.h"

namespace velmor::fonts {

namespace {

// Ganzzahlig zur Null hin; was nicht in int32 passt, wird zur Grenze.
std::int32_t Ganz(double v) noexcept {
  // Only NaN differs from itself. It would slip past both limits below and reach a cast that is
  // undefined for it.
  if (!(v == v))
    return 0;
  if (v >= 2147483647.0)
    return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0)
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

[[noreturn]] void Jenseits(const char* was, std::int64_t pos) {
  throw base::ArgumentBereichFehler(std::string("CFF2: ") + was + " jenseits der Tabelle.", "position",
                                    std::to_string(pos));
}

}  // namespace

std::ostream& operator<<(std::ostream& aus, const Cff2Tables::DictEntry& e) {
  aus << "DictEntry { Op = ";
  // Two-byte operators carry 12 in the high byte: 0x0C24 is printed as (12, 36).
  if ((e.Op & 0xFF00) == 0x0C00)
    aus << "(12, " << (e.Op & 0xFF) << ")";
  else
    aus << e.Op;
  aus << ", Operands = [";
  for (std::size_t i = 0; i < e.Operands.size(); ++i)
    aus << (i ? ", " : "") << e.Operands[i];
  return aus << "] }";
}

// Operands come before their operator, so they are collected until one takes them all. Operands
// left at the end without an operator are dropped.
std::vector<Cff2Tables::DictEntry> Cff2Tables::ParseDict(ByteSpan b) {
  std::vector<DictEntry> eintraege;
  std::vector<double> operanden;
  const std::size_t n = b.size();
  std::size_t i = 0;
  while (i < n) {
    const int b0 = b[i];
    if (b0 < 28) {
      std::int32_t op = b0;
      if (b0 == 12) {
        if (i + 1 >= n)
          break;
        op = Escaped(b[i + 1]);
        ++i;
      }
      ++i;
      eintraege.push_back({op, std::move(operanden)});
      operanden.clear();
    } else if (b0 == 28) {
      if (i + 3 > n)
        break;
      operanden.push_back(LeseS16(&b[i + 1]));
      i += 3;
    } else if (b0 == 29) {
      if (i + 5 > n)
        break;
      operanden.push_back(static_cast<std::int32_t>(LeseU32(&b[i + 1])));
      i += 5;
    } else if (b0 == 30) {
      // Reelle Zahlen braucht das Instanziieren nicht: überspringen bis zum Halbbyte 0xF.
      ++i;
      while (i < n) {
        const int z = b[i++];
        if ((z & 0x0F) == 0x0F || (z >> 4) == 0x0F)
          break;
      }
      // The 0 holds the place of the skipped number, so that operands read by position, as in
      // DictPair, do not shift.
      operanden.push_back(0);
    } else if (b0 == 31 || b0 == 255) {
      ++i;
    } else if (b0 <= 246) {
      operanden.push_back(b0 - 139);
      ++i;
    } else {
      if (i + 2 > n)
        break;
      const int b1 = b[i + 1];
      // Two-byte forms: 247 192 gives 0 + 192 + 108 = 300, and 251 192 gives -300.
      operanden.push_back(b0 <= 250 ? (b0 - 247) * 256 + b1 + 108 : -(b0 - 251) * 256 - b1 - 108);
      i += 2;
    }
  }
  return eintraege;
}

// The first entry with this operator and at least one operand wins, and its last operand counts.
// Parse passes -1 as fallback for offsets, so a negative offset in the file is treated like a
// missing one.
std::int32_t Cff2Tables::DictInt(std::span<const DictEntry> entries, std::int32_t key,
                                 std::int32_t fallback) {
  for (const auto& e : entries)
    if (e.Op == key && !e.Operands.empty())
      return Ganz(e.Operands.back());
  return fallback;
}

Cff2Tables::Pair Cff2Tables::DictPair(std::span<const DictEntry> entries, std::int32_t op) {
  for (const auto& e : entries)
    if (e.Op == op && e.Operands.size() >= 2)
      return {true, Ganz(e.Operands[0]), Ganz(e.Operands[1])};
  return {};
}

// Reads a CFF2 INDEX, whose count has 32 bits instead of the 16 in CFF. On success ende is the
// first byte behind it; an empty INDEX consists of the count alone.
std::vector<Cff2Tables::Range> Cff2Tables::ReadIndex32(ByteSpan t, std::int64_t pos, std::int64_t& ende) {
  const auto laenge = static_cast<std::int64_t>(t.size());
  if (pos < 0 || pos + 4 > laenge)
    throw base::FormatFehler("CFF2: INDEX-Header jenseits der Tabelle.");
  const std::uint32_t anzahl = LeseU32(t.data() + pos);
  std::vector<Range> objekte;
  if (anzahl == 0) {
    ende = pos + 4;
    return objekte;
  }
  if (anzahl >= 0x80000000u)
    throw base::ArgumentBereichFehler("CFF2: INDEX mit zu vielen Objekten.", "count", std::to_string(anzahl));
  if (pos + 5 > laenge)
    throw base::FormatFehler("CFF2: INDEX ohne offSize.");
  const int offSize = t[static_cast<std::size_t>(pos + 4)];
  if (offSize < 1 || offSize > 4)
    throw base::FormatFehler("CFF2: ungueltige offSize.");
  const std::int64_t offsets = pos + 5;
  // Computed in 64 bits and before the reserve below, so a huge count in a small table fails here
  // instead of requesting memory for it. It also covers each read in the offset lambda, where k
  // runs up to anzahl.
  if ((static_cast<std::int64_t>(anzahl) + 1) * offSize > laenge - offsets)
    throw base::FormatFehler("CFF2: INDEX-Offsets abgeschnitten.");
  auto offset = [&](std::int64_t k) {
    const std::uint8_t* p = t.data() + offsets + k * offSize;
    std::int64_t v = 0;
    for (int j = 0; j < offSize; ++j)
      v = (v << 8) | p[j];
    return v;
  };
  // One byte before the data, because offsets start at 1. With pos 0, two objects and offSize 1,
  // the offsets occupy bytes 5 to 7, basis is 7, and offset 1 leads to byte 8.
  const std::int64_t basis = offsets + (static_cast<std::int64_t>(anzahl) + 1) * offSize - 1;
  objekte.reserve(anzahl);
  std::int64_t vorher = offset(0);
  for (std::uint32_t k = 0; k < anzahl; ++k) {
    const std::int64_t naechster = offset(k + 1);
    // Offsets may repeat, which yields an empty object, but must not fall.
    if (vorher < 1 || naechster < vorher || basis + naechster > laenge)
      throw base::FormatFehler("CFF2: INDEX-Objekt jenseits der Tabelle.");
    objekte.push_back(
        {static_cast<std::int32_t>(basis + vorher), static_cast<std::int32_t>(naechster - vorher)});
    vorher = naechster;
  }
  ende = basis + vorher;
  return objekte;
}

// Starts with Font DICT 0 for each glyph. That value stays for an unknown format, a position
// outside the table or a format 0 list that ends early; a truncated format 3 throws.
std::vector<std::int32_t> Cff2Tables::ParseFdSelect(ByteSpan t, std::int64_t pos, std::size_t glyphen) {
  std::vector<std::int32_t> fd(glyphen, 0);
  const auto laenge = static_cast<std::int64_t>(t.size());
  if (pos < 0 || pos >= laenge)
    return fd;
  const int format = t[static_cast<std::size_t>(pos)];
  if (format == 0) {
    for (std::size_t i = 0; i < glyphen && pos + 1 + static_cast<std::int64_t>(i) < laenge; ++i)
      fd[i] = t[static_cast<std::size_t>(pos + 1) + i];
  } else if (format == 3) {
    if (pos + 3 > laenge)
      Jenseits("FDSelect", pos);
    const int bereiche = LeseU16(t.data() + pos + 1);
    std::int64_t p = pos + 3;
    // Steps by 3 but reads 5 bytes, since a range ends where the next one begins and the last one
    // ends at a sentinel. Starts 0 and 10 with sentinel 20 cover glyphs 0 to 9 and 10 to 19.
    for (int r = 0; r < bereiche; ++r, p += 3) {
      if (!LiegtInnen(t, p, 5))
        Jenseits("FDSelect", p);
      const std::size_t erste = LeseU16(t.data() + p);
      const std::int32_t wert = t[static_cast<std::size_t>(p + 2)];
      const std::size_t naechste = LeseU16(t.data() + p + 3);
      for (std::size_t g = erste; g < naechste && g < glyphen; ++g)
        fd[g] = wert;
    }
  }
  return fd;
}

Cff2Tables Cff2Tables::Parse(ByteSpan t) {
  // More than four bytes are required because the header fields read below reach up to byte 4.
  if (t.size() <= 4 || t[0] != 2)
    throw base::FormatFehler("CFF2: kein Header (major != 2).");
  const std::int64_t kopf = t[2];
  const std::int64_t topLaenge = LeseU16(t.data() + 3);
  if (kopf + topLaenge > static_cast<std::int64_t>(t.size()))
    throw base::FormatFehler("CFF2: Top DICT jenseits der Tabelle.");
  const auto top = ParseDict(t.subspan(static_cast<std::size_t>(kopf), static_cast<std::size_t>(topLaenge)));
  const std::int32_t charStrings = DictInt(top, 17, -1);
  const std::int32_t fdArray = DictInt(top, Escaped(36), -1);
  const std::int32_t fdSelect = DictInt(top, Escaped(37), -1);
  const std::int32_t varStore = DictInt(top, 24, -1);
  if (charStrings < 0 || fdArray < 0)
    throw base::FormatFehler("CFF2: CharStrings/FDArray fehlt.");

  Cff2Tables s;
  std::int64_t ende = 0;
  // No operator points to the global subroutines; their INDEX directly follows the Top DICT.
  s.GlobalSubrs = ReadIndex32(t, kopf + topLaenge, ende);
  s.CharStrings = ReadIndex32(t, charStrings, ende);
  s.VarStore = varStore < 0 ? Cff2VarStore::Empty() : Cff2VarStore::Parse(t, varStore);
  const auto fonts = ReadIndex32(t, fdArray, ende);
  // Sized for all Font DICTs up front, so one without a Private DICT keeps an empty list and
  // vsindex 0 and the later ones keep their index.
  s.LocalSubrs.resize(fonts.size());
  s.DefaultVsIndex.assign(fonts.size(), 0);
  for (std::size_t f = 0; f < fonts.size(); ++f) {
    const auto dict = ParseDict(
        t.subspan(static_cast<std::size_t>(fonts[f].Offset), static_cast<std::size_t>(fonts[f].Length)));
    const Pair privat = DictPair(dict, 18);
    if (!privat.Found || privat.First <= 0)
      continue;
    // Operator 18 stores size before offset, so First is the length and Second the position.
    if (!LiegtInnen(t, privat.Second, privat.First))
      Jenseits("Private DICT", privat.Second);
    const auto priv =
        ParseDict(t.subspan(static_cast<std::size_t>(privat.Second), static_cast<std::size_t>(privat.First)));
    s.DefaultVsIndex[f] = DictInt(priv, 22, 0);
    const std::int32_t subrs = DictInt(priv, 19, -1);
    // The Subrs offset counts from the start of the Private DICT, not from the start of the table.
    if (subrs >= 0)
      s.LocalSubrs[f] = ReadIndex32(t, static_cast<std::int64_t>(privat.Second) + subrs, ende);
  }
  s.FontDictPerGlyph = fdSelect < 0 ? std::vector<std::int32_t>(s.CharStrings.size(), 0)
                                    : ParseFdSelect(t, fdSelect, s.CharStrings.size());
  return s;
}

}  // namespace velmor::fonts
