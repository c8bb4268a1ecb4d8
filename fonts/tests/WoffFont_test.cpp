/*
 * Builds WOFF 1.0 files with zlib, unpacks them and checks the resulting sfnt tables, the error
 * text for damaged input and a real web font. BaueWoff writes a consistent file, and the rejection
 * tests then overwrite single directory fields or data bytes, so they depend on its 44-byte header
 * and 20-byte entries.
 */
#include "fonts/WoffFont.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "base/Fehler.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

using test::Puffer;

struct WoffTabelle {
  std::string tag;
  Puffer daten;
  // False stores the table raw even where compression would make it smaller.
  bool packen = true;
};

// anzahl replaces just the table count in the header, not the directory, so a file can claim 3
// tables and contain none. A negative value uses the real count.
Puffer BaueWoff(const std::vector<WoffTabelle>& tabellen, int anzahl = -1) {
  Puffer w(44, 0);
  std::copy_n("wOFF", 4, w.begin());
  SchreibeU32(w.data() + 4, 0x00010000);
  SchreibeU16(w.data() + 12, static_cast<std::uint32_t>(anzahl < 0 ? tabellen.size() : anzahl));
  std::vector<Puffer> inhalte;
  for (const WoffTabelle& t : tabellen) {
    Puffer gepackt(compressBound(t.daten.size()));
    uLongf laenge = gepackt.size();
    compress(gepackt.data(), &laenge, t.daten.data(), t.daten.size());
    gepackt.resize(laenge);
    // Equal stored and original lengths mark a raw table in WOFF, so the packed form is used just
    // when it is smaller.
    inhalte.push_back(t.packen && laenge < t.daten.size() ? gepackt : t.daten);
  }
  std::uint32_t offset = 44 + 20 * static_cast<std::uint32_t>(tabellen.size());
  for (std::size_t i = 0; i < tabellen.size(); ++i) {
    w.insert(w.end(), tabellen[i].tag.begin(), tabellen[i].tag.end());
    test::U32(w, offset);
    test::U32(w, static_cast<std::uint32_t>(inhalte[i].size()));
    test::U32(w, static_cast<std::uint32_t>(tabellen[i].daten.size()));
    test::U32(w, 0x12345678);
    // Offsets advance by padded sizes, 5 bytes counting as 8. The loop below must pad the same
    // way, or the directory would point at the wrong data.
    offset += static_cast<std::uint32_t>((inhalte[i].size() + 3) & ~std::size_t{3});
  }
  for (const Puffer& p : inhalte) {
    w.insert(w.end(), p.begin(), p.end());
    w.resize((w.size() + 3) & ~std::size_t{3}, 0);
  }
  return w;
}

std::string Meldung(const Puffer& d) {
  try {
    WoffFont::Unpack(d);
  } catch (const base::FormatFehler& f) {
    return std::string(f.Meldung());
  }
  return "";
}

TEST(WoffFont, EntpacktGepacktUndUngepackt) {
  const std::vector<WoffTabelle> tabellen = {{"head", test::Head(2048)},
                                             {"hhea", test::Hhea(1)},
                                             {"maxp", test::Maxp(1)},
                                             {"zzzz", Puffer(5, 7), false}};
  const Puffer woff = BaueWoff(tabellen);
  ASSERT_TRUE(WoffFont::IsWoff(woff));
  const Puffer sfnt = WoffFont::Unpack(woff);
  ASSERT_EQ(LeseU16(sfnt.data() + 4), 4);
  // The first sfnt record starts at 12 with its checksum 4 bytes in. The value does not match the
  // data, so finding it here shows it was copied and not recalculated.
  EXPECT_EQ(LeseU32(sfnt.data() + 12 + 4), 0x12345678u);  // Prüfsumme wie gespeichert
  const auto schrift = TrueTypeFont::Parse(woff);
  EXPECT_EQ(schrift->UnitsPerEm(), 2048);
  TableEntry zzzz;
  ASSERT_TRUE(schrift->TryGetTable("zzzz", zzzz));
  EXPECT_EQ(zzzz.Length, 5);
  EXPECT_EQ(schrift->Bytes()[zzzz.Offset + 4], 7);
  EXPECT_EQ(zzzz.Offset % 4, 0);
}

TEST(WoffFont, Ablehnungen) {
  const std::vector<WoffTabelle> eine = {{"head", test::Head()}};
  Puffer zuGross = BaueWoff(eine);
  // Entry fields, counted from 44, are tag, offset at 4, compLength at 8, origLength at 12 and
  // checksum at 16.
  SchreibeU32(zuGross.data() + 44 + 8, LeseU32(zuGross.data() + 44 + 12) + 1);  // compLength > origLength
  Puffer kaputt = BaueWoff(eine);
  // Skips the two-byte zlib header, so the damage lands in the compressed data itself.
  kaputt[LeseU32(kaputt.data() + 44 + 4) + 2] ^= 0xFF;
  Puffer riesig = BaueWoff(eine);
  // compLength stays below the new origLength, so the entry itself is plausible and the total size
  // has to trigger the rejection.
  SchreibeU32(riesig.data() + 44 + 12, 0x7FFFFFF0);
  Puffer hinten = BaueWoff(eine);
  SchreibeU32(hinten.data() + 44 + 4, 0x7FFFFF00);
  struct Fall {
    const char* name;
    Puffer daten;
    std::string meldung;
  };
  const Fall faelle[] = {
      {"kurz", Puffer(43, 0), "Keine WOFF-1.0-Datei (Signatur fehlt)."},
      {"0 Tabellen", BaueWoff({}, 0), "WOFF: ungueltige Tabellenzahl 0."},
      {"4097 Tabellen", BaueWoff({}, 4097), "WOFF: ungueltige Tabellenzahl 4097."},
      {"Verzeichnis", BaueWoff({}, 3), "WOFF: Tabellenverzeichnis abgeschnitten."},
      {"compLength", zuGross, "WOFF: ungueltiger Tabelleneintrag."},
      {"jenseits", hinten, "WOFF: ungueltiger Tabelleneintrag."},
      {"riesig", riesig, "WOFF: entpackte sfnt-Datei zu gross."},
      {"kaputter Strom", kaputt, "WOFF: Tabelle liess sich nicht dekomprimieren."},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Meldung(f.daten), f.meldung) << f.name;
}

TEST(WoffFont, EchteWebschriftGleichDerTtf) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(woff, "DejaVuSans.woff", "fonts-dejavu-web");
  const auto schrift = TrueTypeFont::Parse(woff);
  EXPECT_EQ(schrift->FamilyName(), "DejaVu Sans");
  EXPECT_NE(schrift->GidForCodepoint(0x20AC), 0);
  // Jede Tabelle entpackt mit der gespeicherten Prüfsumme.
  for (const auto& [tag, e] : schrift->Tables()) {
    // The head checksum is defined with its adjustment field taken as zero, so a plain sum over
    // the stored bytes would not match.
    if (tag == "head")
      continue;
    Puffer kopie(schrift->Bytes().begin() + e.Offset, schrift->Bytes().begin() + e.Offset + e.Length);
    std::uint32_t summe = 0;
    // Table checksums add big-endian 32-bit words modulo 2^32, with the tail padded by zeros.
    // Without padding, the last read would run past the copy.
    kopie.resize((kopie.size() + 3) & ~std::size_t{3}, 0);
    for (std::size_t i = 0; i < kopie.size(); i += 4)
      summe += LeseU32(kopie.data() + i);
    std::uint32_t gespeichert = 0;
    // Looks up the raw 16-byte directory record for the stored checksum. With no matching tag,
    // gespeichert stays 0 and the comparison fails unless the sum is 0 too.
    for (int i = 0; i < LeseU16(schrift->Bytes().data() + 4); ++i)
      if (TagText(schrift->Bytes().data() + 12 + 16 * i) == tag)
        gespeichert = LeseU32(schrift->Bytes().data() + 12 + 16 * i + 4);
    EXPECT_EQ(summe, gespeichert) << tag;
  }
  // The font must have at least 100000 bytes for these prefixes; 44 leaves the header without a
  // directory.
  for (std::size_t n : {44, 100, 1000, 100000}) {
    const Puffer teil(woff.begin(), woff.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(TrueTypeFont::Parse(teil), base::FormatFehler) << n;
  }
}

}  // namespace
}  // namespace velmor::fonts
