/*
 * Builds small WOFF2 files in memory, unpacks them and compares tables, outlines and metrics with
 * values worked out by hand. BaueWoff2 joins header, directory and one shared Brotli stream, while
 * UmgeformteGlyf and Grundtabellen supply the payload. Success cases go through
 * TrueTypeFont::Parse, so they cover the path from container to usable font; most rejections call
 * Woff2Font::Unpack and compare the error text. Some tests patch fixed byte offsets or table
 * positions, so a change to the builders' layout must be carried into them.
 */
#include "fonts/Woff2Font.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include "base/Fehler.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/Woff2GlyfTransform.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

using test::Puffer;

struct Tabelle {
  std::string tag;
  Puffer daten;
  int version = 0;  // Umformungsversion (obere zwei Bits)
  // Forces index 63 and a spelled-out tag, whatever KnownTag would find.
  bool eigenerTag = false;
  std::uint32_t origLength = 0;  // 0: Länge der Daten
};

// Takes 7-bit groups from the low end and puts each in front, so the most significant comes first.
// The do-while gives 0 one byte; 300 splits into 2 and 44 and becomes 0x82 0x2C.
void Base128(Puffer& p, std::uint32_t v) {
  Puffer teile;
  do {
    teile.insert(teile.begin(), static_cast<std::uint8_t>(v & 0x7F));
    v >>= 7;
  } while (v);
  // A set high bit means another byte follows, so the last group stays without it.
  for (std::size_t i = 0; i + 1 < teile.size(); ++i)
    teile[i] |= 0x80;
  p.insert(p.end(), teile.begin(), teile.end());
}

int Index(const std::string& tag) {
  for (int i = 0; i < 63; ++i)
    if (tag == Woff2Font::KnownTag(i))
      return i;
  // 63 lies outside the known indices 0 to 62 and marks an entry whose four tag bytes follow the
  // flag byte.
  return 63;
}

Puffer BaueWoff2(const std::vector<Tabelle>& tabellen) {
  // Directory entries go straight after these 48 header bytes: the first flag byte is at offset 48
  // and, for a known tag, its length starts at 49. Tests patch byte 49 on that basis.
  Puffer w(48, 0), strom;
  std::copy_n("wOF2", 4, w.begin());
  SchreibeU32(w.data() + 4, 0x00010000);
  SchreibeU16(w.data() + 12, static_cast<std::uint32_t>(tabellen.size()));
  for (const Tabelle& t : tabellen) {
    const int index = t.eigenerTag ? 63 : Index(t.tag);
    w.push_back(static_cast<std::uint8_t>((t.version << 6) | index));
    if (index == 63)
      w.insert(w.end(), t.tag.begin(), t.tag.end());
    Base128(w, t.origLength ? t.origLength : static_cast<std::uint32_t>(t.daten.size()));
    // For glyf and loca, version 0 means transformed and 3 untouched; for the other tables 0 is
    // the untouched state. A transformed table carries a second length, its size inside the
    // stream, because origLength no longer tells where the next table begins.
    const bool umgeformt = (t.tag == "glyf" || t.tag == "loca") ? t.version == 0 : t.version != 0;
    if (umgeformt)
      Base128(w, static_cast<std::uint32_t>(t.daten.size()));
    strom.insert(strom.end(), t.daten.begin(), t.daten.end());
  }
  Puffer gepackt(BrotliEncoderMaxCompressedSize(strom.size()) + 16);
  // Goes in as the capacity of gepackt and comes back as the number of bytes written, which is
  // what the header records and what gets appended.
  std::size_t laenge = gepackt.size();
  BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, strom.size(), strom.data(), &laenge,
                        gepackt.data());
  SchreibeU32(w.data() + 20, static_cast<std::uint32_t>(laenge));
  w.insert(w.end(), gepackt.begin(), gepackt.begin() + static_cast<std::ptrdiff_t>(laenge));
  return w;
}

// Umgeformte glyf: Glyphe 0 ein Dreieck ohne Rahmen-Bit, 1 zusammengesetzt aus 0 bei (10, 20),
// 2 leer, danach weitere Dreiecke mit anweisungen Bytes Anweisungen.
Puffer UmgeformteGlyf(int weitere = 0, int anweisungen = 0, int kopfFormat = 0) {
  const int glyphen = 3 + weitere;
  Puffer konturen, punkte, kennungen, koordinaten, teile, rahmen, code;
  // Each point has a flag and four coordinate bytes, a 16-bit dx and dy. Flag 127 makes both
  // positive and 126 makes dx negative, so the steps (0,0), (+100,0), (-50,+80) give the points
  // (0,0), (100,0), (50,80).
  const auto dreieck = [&](int laenge) {
    test::U16(konturen, 1);
    punkte.push_back(3);
    test::Bytes(kennungen, {127, 127, 126});
    test::Bytes(koordinaten, {0, 0, 0, 0, 0, 100, 0, 0, 0, 50, 0, 80});
    // Instruction lengths use the 255UInt16 form: values below 253 fit in one byte, larger ones
    // follow the marker 253 as a 16-bit word, so 1000 becomes 253, 3, 232.
    if (laenge < 253) {
      koordinaten.push_back(static_cast<std::uint8_t>(laenge));
    } else {
      koordinaten.push_back(253);
      test::U16(koordinaten, laenge);
    }
    code.insert(code.end(), static_cast<std::size_t>(laenge), 0xB0);
  };
  dreieck(0);
  // A contour count of -1 marks a composite glyph. Component flag 0x0002 says the two arguments
  // are x and y offsets; as the word-size flag is clear, they are single bytes.
  test::U16(konturen, 0xFFFF);
  test::U16(teile, 0x0002);
  test::U16(teile, 0);
  test::Bytes(teile, {10, 20});
  test::U16(konturen, 0);
  for (int i = 0; i < weitere; ++i)
    dreieck(anweisungen);
  // Rahmen-Bitfeld: nur Glyphe 1 (zusammengesetzt) hat einen Rahmen.
  Puffer bits(4 * ((glyphen + 31) / 32), 0);
  // Bits count from the most significant end, so 0x40 is glyph 1. The field is padded to whole
  // 32-bit words: 203 glyphs need 28 bytes.
  bits[0] = 0x40;
  rahmen = bits;
  for (int v : {10, 20, 110, 100})
    test::U16(rahmen, v);
  Puffer t;
  test::U16(t, 0);
  test::U16(t, 0);
  test::U16(t, glyphen);
  test::U16(t, kopfFormat);
  // The seven sizes start at offset 8 of the table and must be in the same order as the streams
  // below, since the streams carry no markers of their own.
  for (const Puffer* s : {&konturen, &punkte, &kennungen, &koordinaten, &teile, &rahmen, &code})
    test::U32(t, static_cast<std::uint32_t>(s->size()));
  for (const Puffer* s : {&konturen, &punkte, &kennungen, &koordinaten, &teile, &rahmen, &code})
    t.insert(t.end(), s->begin(), s->end());
  return t;
}

// loca has no bytes because it is rebuilt from the transformed glyf; its origLength is 1 because 0
// would select the data size. GrosseGlyfBekommtLangeLoca replaces entries 1 (hhea) and 2 (maxp) by
// position, so keep the order.
std::vector<Tabelle> Grundtabellen(int glyphen, Puffer glyf, Puffer hmtx, int hmtxVersion = 0) {
  return {{"head", test::Head()},      {"hhea", test::Hhea(glyphen)}, {"maxp", test::Maxp(glyphen)},
          {"hmtx", hmtx, hmtxVersion}, {"glyf", std::move(glyf)},     {"loca", {}, 0, false, 1}};
}

TEST(Woff2Font, BautGlyfLocaUndHmtxWieder) {
  Puffer hmtx = {0};  // Kennung 3: beide Ränder fehlen
  for (int v : {500, 600, 700})
    test::U16(hmtx, v);
  hmtx[0] = 3;
  const auto schrift = TrueTypeFont::Parse(BaueWoff2(Grundtabellen(3, UmgeformteGlyf(), hmtx, 1)));
  EXPECT_EQ(schrift->IndexToLocFormat(), 0);
  const auto leser = GlyphBoundsReader::Create(schrift);
  test::Aufzeichnung a, b;
  ASSERT_TRUE(leser.TryGetOutline(0, a));
  EXPECT_EQ(a.Text(), "M 0 0 L 100 0 L 50 80 L 0 0");
  ASSERT_TRUE(leser.TryGetOutline(1, b));
  EXPECT_EQ(b.Text(), "M 10 20 L 110 20 L 60 100 L 10 20");
  GlyphBounds r;
  ASSERT_TRUE(leser.TryGetBounds(0, r));
  EXPECT_EQ(r, (GlyphBounds{0, 0, 100, 80}));  // aus den Punkten
  ASSERT_TRUE(leser.TryGetBounds(1, r));
  EXPECT_EQ(r, (GlyphBounds{10, 20, 110, 100}));  // gespeichert
  EXPECT_FALSE(leser.TryGetOutline(2, a));
  // hmtx: Vorschübe wie gespeichert, linke Ränder aus xMin der Glyphen.
  for (auto [g, v, lsb] : {std::tuple{0, 500, 0}, {1, 600, 10}, {2, 700, 0}}) {
    EXPECT_EQ(schrift->AdvanceWidth(g), v) << g;
    EXPECT_EQ(schrift->LeftSideBearing(g), lsb) << g;
  }
}

TEST(Woff2Font, GrosseGlyfBekommtLangeLoca) {
  Puffer hmtx;
  test::U16(hmtx, 500);
  test::U16(hmtx, 0);
  // 200 triangles with 1000 instruction bytes each exceed 200000 bytes. Short loca stores half
  // offsets in 16 bits and ends at 131070, so the long format is required although the glyf header
  // still says 0.
  auto tabellen = Grundtabellen(1, UmgeformteGlyf(200, 1000), hmtx);
  tabellen[1].daten = test::Hhea(1);
  tabellen[2].daten = test::Maxp(203);
  const auto schrift = TrueTypeFont::Parse(BaueWoff2(tabellen));
  EXPECT_EQ(schrift->IndexToLocFormat(), 1);
  TableEntry glyf;
  ASSERT_TRUE(schrift->TryGetTable("glyf", glyf));
  EXPECT_GT(glyf.Length, 200000);
  std::int64_t o = 0, l = 0;
  ASSERT_TRUE(schrift->TryGlyphLocation(202, o, l));
  test::Aufzeichnung a;
  EXPECT_TRUE(GlyphBoundsReader::Create(schrift).TryGetOutline(202, a));
  // hmtx holds a single metric, so glyph 202 takes the last stored advance.
  EXPECT_EQ(schrift->AdvanceWidth(202), 500);
}

TEST(Woff2Font, UngeformteGlyfUndEigenerTag) {
  const Puffer glyf = test::GlyfTabellen({{}}).at("glyf");
  const Puffer loca = test::GlyfTabellen({{}}).at("loca");
  std::vector<Tabelle> tabellen = {{"head", test::Head(1000, 1)},
                                   {"hhea", test::Hhea(1)},
                                   {"maxp", test::Maxp(1)},
                                   {"glyf", glyf, 3},
                                   {"loca", loca, 3},
                                   {"Zzzz", {1, 2}, 0, true}};
  const auto schrift = TrueTypeFont::Parse(BaueWoff2(tabellen));
  TableEntry e;
  ASSERT_TRUE(schrift->TryGetTable("Zzzz", e));
  EXPECT_EQ(e.Length, 2);
  ASSERT_TRUE(schrift->TryGetTable("loca", e));
  EXPECT_EQ(e.Length, 8);
}

// An empty result means Unpack accepted the data. Exceptions of other types pass through and fail
// the test.
std::string Meldung(const Puffer& d) {
  try {
    Woff2Font::Unpack(d);
  } catch (const base::FormatFehler& f) {
    return std::string(f.Meldung());
  }
  return "";
}

TEST(Woff2Font, Ablehnungen) {
  Puffer hmtx;
  test::U16(hmtx, 500);
  test::U16(hmtx, 0);
  Puffer ohneGlyf = BaueWoff2({{"head", test::Head()}, {"hmtx", {3, 1, 0}, 1}});
  Puffer null = BaueWoff2({{"head", test::Head()}});
  SchreibeU16(null.data() + 12, 0);
  Puffer abgeschnitten = BaueWoff2({{"head", test::Head(), 0, false, 0}});
  abgeschnitten[49] = 0xFF;  // Länge 54 → lange Folge ohne Ende
  Puffer zuLang = BaueWoff2({{"head", test::Head()}, {"OS/2", Puffer(4, 0)}});
  // The compressed stream is last in the file, so this damages Brotli data and leaves the
  // directory intact.
  zuLang[zuLang.size() - 1] ^= 0x55;
  Puffer kurzerTeil = UmgeformteGlyf();
  // Removes the 12 bounding box bytes, the 6 composite bytes and the last 2 coordinate bytes,
  // while the sizes in the table header still claim them.
  kurzerTeil.resize(kurzerTeil.size() - 20);
  SchreibeU32(kurzerTeil.data() + 8 + 4 * 6, 0);
  struct Fall {
    const char* name;
    Puffer daten;
    std::string meldung;
  };
  const Fall faelle[] = {
      {"kurz", Puffer(47, 0), "Keine WOFF-2.0-Datei (Signatur fehlt)."},
      {"0 Tabellen", null, "WOFF2: ungueltige Tabellenzahl 0."},
      {"hmtx ohne glyf", ohneGlyf, "WOFF2: umgeformte hmtx ohne umgeformte glyf-Tabelle."},
      {"kaputter Strom", zuLang, "WOFF2: fehlerhafter Aufbau."},
      {"Teilstrom", BaueWoff2(Grundtabellen(1, kurzerTeil, hmtx)), "WOFF2: Teilstrom zu kurz."},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Meldung(f.daten), f.meldung) << f.name;
  // Mehr Daten verlangt als der Strom hat.
  Puffer mehr = BaueWoff2({{"head", test::Head()}});
  // 60 is below 128, so it still fits the one length byte and the directory keeps its shape.
  mehr[49] = 60;  // origLength 60 statt 54
  EXPECT_EQ(Meldung(mehr), "WOFF2: Tabellendaten abgeschnitten.");
}

TEST(Woff2Font, UIntBase128) {
  struct Fall {
    Puffer bytes;
    std::uint32_t wert;
    std::string meldung;
  };
  const Fall faelle[] = {
      {{0x3F}, 63, ""},
      {{0x81, 0x00}, 128, ""},
      {{0x8F, 0xFF, 0xFF, 0xFF, 0x7F}, 4294967295u, ""},
      {{0x80, 0x01}, 0, "WOFF2: UIntBase128 mit fuehrender Null."},
      {{0x90, 0x80, 0x80, 0x80, 0x00}, 0, "WOFF2: UIntBase128 zu gross."},
      {{0x81, 0x81, 0x81, 0x81, 0x81, 0x01}, 0, "WOFF2: UIntBase128 laenger als 5 Byte."},
  };
  for (const Fall& f : faelle) {
    std::size_t pos = 0;
    try {
      // In the rejection cases the call throws before the comparison, so wert is not used. If it
      // does not throw, the next line fails on the non-empty meldung.
      EXPECT_EQ(Woff2Font::ReadBase128(f.bytes, pos), f.wert);
      EXPECT_EQ(f.meldung, "");
    } catch (const base::FormatFehler& e) {
      EXPECT_EQ(std::string(e.Meldung()), f.meldung);
    }
  }
  // 253 introduces a 16-bit word (1, 2 gives 258), 254 adds 506 to the next byte (3 gives 509),
  // 255 adds 253 (4 gives 257), and 7 stands for itself. That uses up all eight bytes, so the
  // final Byte() must throw.
  const Puffer daten{253, 1, 2, 254, 3, 255, 4, 7};
  Woff2GlyfTransform::Reader leser(daten.data(), daten.size());
  EXPECT_EQ(leser.Read255(), 258);
  EXPECT_EQ(leser.Read255(), 509);
  EXPECT_EQ(leser.Read255(), 257);
  EXPECT_EQ(leser.Read255(), 7);
  EXPECT_THROW(leser.Byte(), base::FormatFehler);
}

// Eine echte WOFF2-Datei ergibt dieselben Umrisse und Metriken wie die ttf desselben Pakets.
void VergleicheMitTtf(const Puffer& woff2, const Puffer& ttf) {
  const auto a = TrueTypeFont::Parse(woff2);
  const auto b = TrueTypeFont::Parse(ttf);
  // Stops here on a mismatch, because the loop uses one glyph number for both fonts.
  ASSERT_EQ(a->GlyphCount(), b->GlyphCount());
  EXPECT_EQ(a->Cmap().Count(), b->Cmap().Count());
  const auto la = GlyphBoundsReader::Create(a);
  const auto lb = GlyphBoundsReader::Create(b);
  // Counting the differences gives one failure for the whole font instead of one per glyph.
  int verschieden = 0;
  for (int g = 0; g < a->GlyphCount(); ++g) {
    test::Aufzeichnung x, y;
    GlyphBounds rx, ry;
    const bool ox = la.TryGetOutline(g, x), oy = lb.TryGetOutline(g, y);
    la.TryGetBounds(g, rx);
    lb.TryGetBounds(g, ry);
    if (ox != oy || x.Text() != y.Text() || rx != ry || a->AdvanceWidth(g) != b->AdvanceWidth(g) ||
        a->LeftSideBearing(g) != b->LeftSideBearing(g))
      ++verschieden;
  }
  EXPECT_EQ(verschieden, 0);
}

TEST(Woff2Font, EchteWebschriften) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(woff2, "DejaVuSans.woff2", "fonts-dejavu-web");
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(woff, "DejaVuSans.woff", "fonts-dejavu-web");
  VergleicheMitTtf(woff2, woff);
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(awesome2, "fontawesome-webfont.woff2", "fonts-font-awesome");
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(awesome, "fontawesome-webfont.ttf", "fonts-font-awesome");
  VergleicheMitTtf(awesome2, awesome);
  // The iterator arithmetic needs a file of at least 100000 bytes. A 48-byte prefix holds just the
  // header; longer ones end further into the file.
  for (std::size_t n : {48, 60, 200, 5000, 100000}) {
    const Puffer teil(woff2.begin(), woff2.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(TrueTypeFont::Parse(teil), base::FormatFehler) << n;
  }
}

}  // namespace
}  // namespace velmor::fonts
