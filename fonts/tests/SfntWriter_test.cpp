/*
 * Checks the writer's output by reading the finished bytes back at fixed sfnt offsets. One test
 * follows unsorted tables through sorting, padding and checksums, including the correction stored
 * in head; the other covers the search fields, a file without head, duplicate tags and a checksum
 * range beyond the data.
 */
#include "fonts/SfntWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Fehler.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

using test::Puffer;

// Directory records are 16 bytes each and follow the 12-byte header; the first four bytes are the
// tag.
std::string TagBei(const Puffer& d, int i) {
  return std::string(d.begin() + 12 + 16 * i, d.begin() + 16 + 16 * i);
}

TEST(SfntWriter, OrdnetByteweiseUndRichtetAus) {
  const Puffer name(7, 1), os2(5, 2), cmap(4, 3), head = test::Head(), cvt(2, 4);
  const SfntTable tabellen[] = {{"name", name}, {"OS/2", os2}, {"cmap", cmap}, {"head", head}, {"cvt", cvt}};
  const Puffer d = SfntWriter::Write(0x4F54544F, tabellen);
  ASSERT_EQ(LeseU32(d.data()), 0x4F54544Fu);
  EXPECT_EQ(LeseU16(d.data() + 4), 5);
  EXPECT_EQ(LeseU16(d.data() + 6), 64);
  EXPECT_EQ(LeseU16(d.data() + 8), 2);
  EXPECT_EQ(LeseU16(d.data() + 10), 16);
  // Byte order puts O (0x4F) before c (0x63), and the three-letter cvt is padded with a space.
  const char* folge[] = {"OS/2", "cmap", "cvt ", "head", "name"};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(TagBei(d, i), folge[i]);
  // OS/2 mit 5 Bytes: Länge bleibt 5, dahinter 3 Nullbytes, die Prüfsumme deckt sie mit ab.
  const std::uint32_t offset = LeseU32(d.data() + 12 + 8);
  EXPECT_EQ(LeseU32(d.data() + 12 + 12), 5u);
  EXPECT_EQ(offset % 4, 0u);
  for (int k = 5; k < 8; ++k)
    EXPECT_EQ(d[offset + k], 0);
  EXPECT_EQ(LeseU32(d.data() + 12 + 4), 0x02020202u + 0x02000000u);
  EXPECT_EQ(d.size() % 4, 0u);

  // Gesamtsumme mit gespeicherter Korrektur; head-Prüfsumme mit Korrekturfeld als 0.
  EXPECT_EQ(SfntWriter::Checksum(d, 0, d.size()), 0xB1B0AFBAu);
  const std::uint32_t headOffset = LeseU32(d.data() + 12 + 16 * 3 + 8);
  Puffer kopie(d.begin() + headOffset, d.begin() + headOffset + 54);
  SchreibeU32(kopie.data() + 8, 0);
  EXPECT_EQ(LeseU32(d.data() + 12 + 16 * 3 + 4), SfntWriter::Checksum(kopie, 0, kopie.size()));
}

TEST(SfntWriter, KopfwerteUndOhneHead) {
  struct Fall {
    std::uint32_t n;
    std::uint16_t bereich, auswahl, rest;
  };
  // For 5 tables the largest power of two is 4: 4 * 16 = 64, log2 of 4 is 2, and 5 * 16 - 64 = 16
  // remains.
  const Fall faelle[] = {{1, 16, 0, 0}, {5, 64, 2, 16}, {16, 256, 4, 0}, {17, 256, 4, 16}};
  for (const Fall& f : faelle) {
    const auto s = SfntWriter::Search(f.n);
    EXPECT_EQ(s.SearchRange, f.bereich) << f.n;
    EXPECT_EQ(s.EntrySelector, f.auswahl) << f.n;
    EXPECT_EQ(s.RangeShift, f.rest) << f.n;
  }
  const Puffer a{1, 2, 3}, b{9};
  const SfntTable tabellen[] = {{"abcd", a}, {"abcd", b}};
  const Puffer d = SfntWriter::Write(0x00010000, tabellen);
  // Header 12, two records 32, then 3 and 1 bytes each padded to 4, so the data start at 44 and
  // 48.
  ASSERT_EQ(d.size(), 12u + 32 + 4 + 4);
  EXPECT_EQ(d[44], 1);  // gleiche Namen behalten ihre Reihenfolge
  EXPECT_EQ(d[48], 9);
  EXPECT_EQ(SfntWriter::Checksum(a, 0, 3), 0x01020300u);
  EXPECT_THROW(SfntWriter::Checksum(a, 2, 2), base::ArgumentBereichFehler);
}

}  // namespace
}  // namespace velmor::fonts
