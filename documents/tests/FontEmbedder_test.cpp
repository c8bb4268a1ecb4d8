/*
 * Exercises the path from a parsed font to the PDF objects that embed it, and judges the result by
 * the serialised bytes. Fonts are read from the installed system paths, and a test whose font is
 * missing skips itself. The embedding tests pass the font and a set of glyph ids to the embedder,
 * then search the resulting objects for dictionary keys and inflate their streams to read the
 * contents. The ToUnicode table is also checked against a second, deliberately plain
 * implementation that has to give the same bytes. Object numbers are consecutive from the number
 * passed in, so the expected references follow from it.
 */
#include "documents/FontEmbedder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "documents/FlateEncoder.h"
#include "fonts/CffSubsetter.h"
#include "fonts/SfntWriter.h"
#include "fonts/TrueTypeCollection.h"

namespace velmor::documents {
namespace {

// Returns null when the file can't be opened, which the callers take as "font not installed" and
// answer with a skip instead of a failure.
std::shared_ptr<const std::vector<std::uint8_t>> Datei(const char* pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein)
    return nullptr;
  return std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(ein),
                                                           std::istreambuf_iterator<char>());
}

// Hands on the null of a missing file, so one check on the result covers it before any glyph
// lookup.
std::shared_ptr<const fonts::TrueTypeFont> Schrift(const char* pfad) {
  auto bytes = Datei(pfad);
  return bytes ? fonts::TrueTypeFont::Parse(bytes) : nullptr;
}

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Gives the plain contents of a stream, whether or not it was compressed: without a Filter entry
// the bytes are returned as they stand.
std::string Entpackt(const PdfStream& strom) {
  const auto daten = strom.Data.Sicht();
  if (strom.Dictionary->Get("Filter") == nullptr)
    return std::string(daten.begin(), daten.end());
  // zlib's uncompress doesn't grow its output, so the buffer has to be large enough beforehand: 64
  // << 20 is 64 MiB. laenge goes in as the capacity and comes back as the real size, to which the
  // text is then cut. A larger stream would fail the Z_OK expectation.
  std::string text(64 << 20, '\0');
  uLongf laenge = text.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(text.data()), &laenge, daten.data(), daten.size()), Z_OK);
  text.resize(laenge);
  return text;
}

std::string Bytes(const PdfObject& o) {
  const auto b = PdfObjectWriter::ToBytes(o);
  return std::string(b.begin(), b.end());
}

TEST(FontEmbedder, ZahlenNamenUndKennung) {
  struct Breite {
    double wert;
    int em;
    std::int64_t erwartet;
  };
  // Values are scaled to 1000 units per em, and exact halves go to the even neighbour: 1229 * 1000
  // / 2048 = 600.1 gives 600, 1 / 2000 gives 0.5 and so 0, 3 / 2000 gives 1.5 and so 2, 5 / 2000
  // gives 2.5 and also 2. Rounding halves away from zero would break the second and fourth case.
  for (const Breite& f : {Breite{1229, 2048, 600}, Breite{1, 2000, 0}, Breite{3, 2000, 2}, Breite{5, 2000, 2},
                          Breite{-3, 2000, -2}, Breite{1000, 1000, 1000}})
    EXPECT_EQ(Type0FontBuilder::Skaliert(f.wert, f.em), f.erwartet) << f.wert << "/" << f.em;

  EXPECT_EQ(Type0FontBuilder::SanitizePdfName("My Font (Bold)"), "MyFontBold");
  // These characters are the delimiters of PDF syntax plus the escape sign of names. A name made
  // only of them becomes empty, as does a missing name, and neither throws.
  EXPECT_EQ(Type0FontBuilder::SanitizePdfName("()<>[]{}/%#"), "");
  EXPECT_EQ(Type0FontBuilder::SanitizePdfName(std::nullopt), "");
  // Bytes outside printable ASCII drop out: both UTF-8 bytes of the umlaut and the DEL at the end.
  // The hyphen stays.
  EXPECT_EQ(Type0FontBuilder::SanitizePdfName("Ä-b\x7F"), "-b");

  EXPECT_EQ(Type0FontBuilder::Utf16BeHex(0x41), "0041");
  EXPECT_EQ(Type0FontBuilder::Utf16BeHex(0xFFFF), "FFFF");
  // Above U+FFFF a surrogate pair is due: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits 0x3D
  // give D83D and whose lower ten bits 0x200 give DE00. The next case is the last code point there
  // is, with both halves at their maximum.
  EXPECT_EQ(Type0FontBuilder::Utf16BeHex(0x1F600), "D83DDE00");
  EXPECT_EQ(Type0FontBuilder::Utf16BeHex(0x10FFFF), "DBFFDFFF");

  EXPECT_THROW(Type0FontBuilder::Build(nullptr, 3, true), base::ArgumentNullFehler);
  EXPECT_THROW(FontEmbedder::Embed(nullptr, nullptr, 3, true), base::ArgumentNullFehler);
  EXPECT_THROW(FlateEncoder::CompressStream(nullptr, PdfBytes::Aus("")), base::ArgumentNullFehler);
}

TEST(FontEmbedder, FlateNurOhneVorhandenenFilter) {
  PdfDictionary buch;
  buch.Set("Length1", std::make_shared<PdfInteger>(5));
  const auto strom = FlateEncoder::CompressStream(&buch, PdfBytes::Aus("hallo hallo hallo"));
  // The expected start is exactly 40 characters long, so the cut ends just before the digits of
  // the compressed length, which the test leaves open. Finding it at position 0 means that the
  // entry from the caller's dictionary comes first and Filter and Length follow.
  EXPECT_EQ(Bytes(*strom).substr(0, 40).find("<</Length1 5/Filter /FlateDecode/Length "), 0u);
  EXPECT_EQ(Entpackt(*strom), "hallo hallo hallo");
  const auto daten = strom->Data.Sicht();
  ASSERT_GE(daten.size(), 2u);
  EXPECT_EQ(daten[0], 0x78);  // zlib-Kopf mit 32-KiB-Fenster
  // A zlib header read as a big-endian 16-bit number is a multiple of 31. With 0x78 in front, 0x9C
  // would fit, for example: 0x789C = 30876 = 31 * 996.
  EXPECT_EQ((daten[0] * 256 + daten[1]) % 31, 0);

  // A Filter that is already set says that the data is encoded, so the bytes must go through
  // untouched: compressing them again under the old filter name would make the stream unreadable.
  // Length is then the raw size, 3.
  buch.Set("Filter", std::make_shared<PdfName>("DCTDecode"));
  const auto roh = FlateEncoder::CompressStream(&buch, PdfBytes::Aus("roh"));
  EXPECT_EQ(std::string(roh->Data.Sicht().begin(), roh->Data.Sicht().end()), "roh");
  EXPECT_EQ(Bytes(*roh), "<</Length1 5/Filter /DCTDecode/Length 3>>\nstream\nroh\nendstream");
}

TEST(FontEmbedder, TrueTypeAusschnittMitToUnicode) {
  const auto font = Schrift(kDejaVu);
  if (!font)
    GTEST_SKIP() << "fonts-dejavu-core fehlt";
  const int a = font->GidForCodepoint('A'), raum = font->GidForCodepoint(' ');
  // Glyph 0 is the .notdef glyph. It belongs to the set here and has to keep number 0 in the
  // subset.
  const std::set<std::int32_t> benutzt{0, a, raum};
  const auto ergebnis = FontEmbedder::Embed(font, &benutzt, 7, true);
  ASSERT_EQ(ergebnis.Objects.size(), 5u);
  EXPECT_EQ(ergebnis.Type0Reference.Id.Number, 7);
  // Five objects starting at 7 take the numbers 7 to 11, so 12 is the next free one. A caller that
  // goes on numbering from there can't collide with the font's objects.
  EXPECT_EQ(ergebnis.NextObjectNumber, 12);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(ergebnis.Objects[i].first.Number, 7 + i);
  EXPECT_LT(ergebnis.SubsetProgram->GlyphCount(), font->GlyphCount());
  EXPECT_EQ(ergebnis.GlyphMap.at(0), 0);
  ASSERT_TRUE(ergebnis.GlyphMap.count(a));

  const std::string type0 = Bytes(*ergebnis.Objects[0].second);
  EXPECT_NE(type0.find("/Subtype /Type0"), std::string::npos) << type0;
  // The references follow from the order of the objects: 7 is the Type0 font, 8 its descendant, 9
  // the descriptor, 10 the font program and 11 the ToUnicode stream. The plus sign ends the subset
  // tag in front of the font name.
  EXPECT_NE(type0.find("+DejaVuSans/Encoding /Identity-H/DescendantFonts [8 0 R]/ToUnicode 11 0 R"),
            std::string::npos)
      << type0;
  const std::string cid = Bytes(*ergebnis.Objects[1].second);
  EXPECT_NE(cid.find("/CIDFontType2"), std::string::npos);
  // The subset has its own glyph numbers and the codes in the text are those new numbers, so code
  // and glyph index coincide and the identity map is enough.
  EXPECT_NE(cid.find("/CIDToGIDMap /Identity"), std::string::npos);
  EXPECT_NE(cid.find("/Registry (Adobe)/Ordering (Identity)/Supplement 0"), std::string::npos) << cid;
  EXPECT_NE(Bytes(*ergebnis.Objects[2].second).find("/FontFile2 10 0 R"), std::string::npos);
  EXPECT_EQ(Bytes(*ergebnis.Objects[3].second).find("<</Length1 "), 0u);

  const auto* toUnicode = dynamic_cast<const PdfStream*>(ergebnis.Objects[4].second.get());
  ASSERT_NE(toUnicode, nullptr);
  const std::string cmap = Entpackt(*toUnicode);
  char zeile[32];
  // The left side is the glyph number after subsetting, not the one in the source font. A table
  // keyed by the old numbers would assign the text to the wrong codes.
  std::snprintf(zeile, sizeof zeile, "<%04X> <0041>", ergebnis.GlyphMap.at(a));
  EXPECT_NE(cmap.find(zeile), std::string::npos) << cmap;
  // U+0020 und U+00A0 teilen die Leerglyphe: der kleinere Codepunkt gewinnt.
  std::snprintf(zeile, sizeof zeile, "<%04X> <0020>", ergebnis.GlyphMap.at(raum));
  EXPECT_NE(cmap.find(zeile), std::string::npos) << cmap;

  // Dieselben Bytes geben dieselbe Kennung.
  EXPECT_EQ(Type0FontBuilder::SubsetTag(font.get()), Type0FontBuilder::SubsetTag(Schrift(kDejaVu).get()));
}

TEST(FontEmbedder, GanzeSchriftMitGrossenBlockenUndTexten) {
  const auto font = Schrift(kDejaVu);
  if (!font)
    GTEST_SKIP() << "fonts-dejavu-core fehlt";
  const int a = font->GidForCodepoint('A');
  // The text is U+1F600 in UTF-8. It is given for the glyph of 'A', so the table must show it in
  // place of U+0041, which the font's own character table would supply.
  const GlyphTexte texte{{a, "\xF0\x9F\x98\x80"}};
  const auto ergebnis = FontEmbedder::EmbedWholeFont(font, 3, false, &texte);
  EXPECT_EQ(ergebnis.GlyphMap, FontEmbedder::IdentityMap(font->GlyphCount()));
  // Compares the pointers: the whole font is passed on as the same object and not rebuilt.
  EXPECT_EQ(ergebnis.SubsetProgram, font);
  const auto* toUnicode = dynamic_cast<const PdfStream*>(ergebnis.Objects[4].second.get());
  const std::string cmap = Entpackt(*toUnicode);
  char zeile[32];
  std::snprintf(zeile, sizeof zeile, "<%04X> <D83DDE00>", a);
  EXPECT_NE(cmap.find(zeile), std::string::npos);
  // Jeder Block nennt seine Zahl und hat höchstens hundert Einträge.
  std::size_t pos = 0, summe = 0, bloecke = 0;
  while ((pos = cmap.find(" beginbfchar\n", pos)) != std::string::npos) {
    // pos stands on the space after the number, so the number reaches from the start of that line
    // up to pos.
    const std::size_t zeilenanfang = cmap.rfind('\n', pos) + 1;
    const std::size_t anzahl = std::stoul(cmap.substr(zeilenanfang, pos - zeilenanfang));
    const std::size_t ende = cmap.find("endbfchar\n", pos);
    const std::string block = cmap.substr(pos, ende - pos);
    EXPECT_LE(anzahl, Type0FontBuilder::kEintraegeJeBlock);
    // The cut-out begins with " beginbfchar\n", whose line break isn't an entry, hence the minus
    // one.
    EXPECT_EQ(static_cast<std::size_t>(std::count(block.begin(), block.end(), '\n')) - 1, anzahl);
    summe += anzahl, ++bloecke, pos = ende;
  }
  EXPECT_GT(bloecke, 10u);
  // More than 3000 entries at no more than a hundred per block need at least 31 blocks, so the
  // block limit is really put to work here.
  EXPECT_GT(summe, 3000u);
}

TEST(FontEmbedder, CidGeschluesselteCff) {
  auto datei = Datei(kNotoCjk);
  if (!datei)
    GTEST_SKIP() << "fonts-noto-cjk fehlt";
  const auto font = fonts::TrueTypeCollection::ParseFont(datei, 0);
  ASSERT_TRUE(font->IsCidKeyedCff());
  const int han = font->GidForCodepoint(0x6F22);
  const std::set<std::int32_t> benutzt{0, han};
  const auto ergebnis = FontEmbedder::Embed(font, &benutzt, 3, true);
  EXPECT_TRUE(ergebnis.SubsetProgram->IsCidKeyedCff());
  // Unlike the TrueType subset, the CID-keyed one keeps the glyph count of the source font, so
  // glyph indices don't move.
  EXPECT_EQ(ergebnis.SubsetProgram->GlyphCount(), font->GlyphCount());
  const auto gidToCid = fonts::CffSubsetter::TryReadGidToCid(font.get());
  ASSERT_TRUE(gidToCid);
  // For a CID-keyed font the code in the text is the CID that the font's charset assigns to the
  // glyph, which needn't equal the glyph index.
  EXPECT_EQ(ergebnis.GlyphMap.at(han), (*gidToCid)[han]);
  const std::string cid = Bytes(*ergebnis.Objects[1].second);
  EXPECT_NE(cid.find("/CIDFontType0"), std::string::npos);
  // CIDToGIDMap belongs to CIDFontType2 only. Here the CFF program itself leads from CID to glyph.
  EXPECT_EQ(cid.find("CIDToGIDMap"), std::string::npos);
  EXPECT_NE(cid.find("/Registry (Adobe)/Ordering (Identity)"), std::string::npos) << cid.substr(0, 300);
  EXPECT_NE(Bytes(*ergebnis.Objects[2].second).find("/FontFile3 6 0 R"), std::string::npos);
  const auto* programm = dynamic_cast<const PdfStream*>(ergebnis.Objects[3].second.get());
  EXPECT_EQ(Bytes(*programm).find("<</Subtype /CIDFontType0C/Filter /FlateDecode"), 0u);
  const std::string cff = Entpackt(*programm);
  ASSERT_GT(cff.size(), 4u);
  EXPECT_EQ(cff[0], 1);  // CFF-Kopf, keine sfnt-Datei
}

TEST(FontEmbedder, BeschaedigteSchriftKommtGanz) {
  auto datei = Datei(kDejaVu);
  if (!datei)
    GTEST_SKIP() << "fonts-dejavu-core fehlt";
  // Ohne glyf-Tabelle im Verzeichnis lässt sich nichts zuschneiden.
  auto kaputt = std::make_shared<std::vector<std::uint8_t>>(*datei);
  // An sfnt file starts with a 12-byte header followed by 16 bytes per table record. The window
  // covers 32 records, 524 bytes in all, so the search hits the directory and not a chance match
  // in the table data.
  const std::string_view alles(reinterpret_cast<const char*>(kaputt->data()), 12 + 16 * 32);
  const std::size_t stelle = alles.find("glyf");
  ASSERT_NE(stelle, std::string_view::npos);
  (*kaputt)[stelle + 3] = 'g';
  const auto font = fonts::TrueTypeFont::Parse(std::shared_ptr<const std::vector<std::uint8_t>>(kaputt));
  const std::set<std::int32_t> benutzt{0, 36, 37};
  const auto ergebnis = FontEmbedder::Embed(font, &benutzt, 3, true);
  // An identity map shows that nothing was renumbered, as must be the case when the program goes
  // in whole: the codes have to match the font's own glyph indices.
  for (const auto& [alt, neu] : ergebnis.GlyphMap)
    EXPECT_EQ(alt, neu);
  EXPECT_EQ(ergebnis.SubsetProgram->GlyphCount(), font->GlyphCount());
  EXPECT_EQ(ergebnis.SubsetProgram->Bytes().size(), font->Bytes().size());
}

// Die ToUnicode-Tabelle auf anderem Weg: jeden Codepunkt einzeln nachschlagen, je Code den kleinsten
// Codepunkt, der keine Kompatibilitätsform ist (sonst den kleinsten überhaupt), die Texte als
// UTF-16-Einheiten, die Blöcke über den Zähler der Einträge.
std::string SchlichteToUnicode(const fonts::TrueTypeFont& font,
                               const std::optional<std::vector<std::int32_t>>& gidToCid,
                               const GlyphTexte* texte, const std::set<std::int32_t>* benutzt) {
  // The CJK radicals and the two blocks of CJK compatibility ideographs. They often share a glyph
  // with an ordinary ideograph, and the text read back should hold the ordinary one.
  const auto kompatibel = [](std::uint32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x2F800 && c <= 0x2FA1F);
  };
  // A glyph becomes its CID if there is a map that reaches that far, and otherwise stays its own
  // index.
  const auto code = [&](std::uint32_t g) -> std::uint32_t {
    return gidToCid && g < gidToCid->size() ? static_cast<std::uint32_t>((*gidToCid)[g]) : g;
  };
  const auto vier = [](std::uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%04X", v);
    return std::string(b);
  };
  // Code points are visited in ascending order and try_emplace keeps the first entry, so both maps
  // end up with the smallest code point per code: eigen without the compatibility forms, irgendein
  // with them.
  std::map<std::uint32_t, std::uint32_t> eigen, irgendein;
  for (std::uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    const std::uint32_t g = font.Cmap().Lookup(cp);
    if (g == 0 || (benutzt && !benutzt->contains(static_cast<std::int32_t>(g))))
      continue;
    irgendein.try_emplace(code(g), cp);
    if (!kompatibel(cp))
      eigen.try_emplace(code(g), cp);
  }
  std::map<std::uint32_t, std::string> text;
  for (const auto& [c, cp] : irgendein) {
    const std::uint32_t gewaehlt = eigen.contains(c) ? eigen.at(c) : cp;
    // For U+1F600 this gives D800 + 3D = D83D and DC00 | 200 = DE00. The low half can do without
    // subtracting 0x10000, because that doesn't touch the lower ten bits.
    text[c] = gewaehlt < 0x10000
                  ? vier(gewaehlt)
                  : vier(0xD800 + ((gewaehlt - 0x10000) >> 10)) + vier(0xDC00 | (gewaehlt & 0x3FF));
  }
  // Runs after the character table so that a given text replaces the code point chosen there.
  // Texts for glyphs outside the used set are left out.
  for (const auto& [g, t] : texte ? *texte : GlyphTexte{}) {
    if (benutzt && !benutzt->contains(g))
      continue;
    std::string hex;
    for (const char16_t e : base::Utf8ZuUtf16(t))
      hex += vier(e);
    text[code(static_cast<std::uint32_t>(g))] = hex;
  }
  std::string aus =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::size_t i = 0;
  for (const auto& [c, t] : text) {
    // A new block opens at every hundredth entry and first closes the one before. With 250 entries
    // the headers read 100, 100 and 50; the last block is closed after the loop.
    if (i % 100 == 0) {
      if (i > 0)
        aus += "endbfchar\n";
      aus += std::to_string(std::min<std::size_t>(100, text.size() - i)) + " beginbfchar\n";
    }
    aus += "<" + vier(c) + "> <" + t + ">\n";
    ++i;
  }
  // Without entries the loop opens no block, so an empty one is written here to give the closing
  // endbfchar its counterpart.
  if (text.empty())
    aus += "0 beginbfchar\n";
  aus += "endbfchar\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return aus;
}

TEST(FontEmbedder, ToUnicodeWieDieSchlichteForm) {
  struct Fall {
    const char* Pfad;
    int Index;
  };
  const Fall faelle[] = {{kDejaVu, 0},
                         {"/usr/share/fonts/truetype/freefont/FreeSerif.ttf", 0},
                         {"/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf", 0},
                         {kNotoCjk, 0}};
  int geprueft = 0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Pfad);
    const auto datei = Datei(f.Pfad);
    if (!datei)
      continue;
    const auto font = fonts::TrueTypeCollection::IsCollection(fonts::ByteSpan(*datei))
                          ? fonts::TrueTypeCollection::ParseFont(datei, f.Index)
                          : fonts::TrueTypeFont::Parse(datei);
    const auto gidToCid = fonts::CffSubsetter::TryReadGidToCid(font.get());
    const int n = font->GlyphCount();
    // Three kinds of text: several letters for one glyph, a character that needs a surrogate pair,
    // and U+00E4, which takes two bytes in UTF-8.
    const GlyphTexte texte{{1, "fi"}, {n / 2, "\xF0\x9F\x98\x80"}, {n - 1, "\xC3\xA4"}};
    std::set<std::int32_t> benutzt{0, n / 2};
    // Takes glyphs 1, 8, 15 and so on, so that there are gaps between the used glyphs. The last
    // glyph, which has a text of its own, may fall into such a gap.
    for (int g = 1; g < n; g += 7)
      benutzt.insert(g);
    // Null stands for "no texts" and for "all glyphs", so four combinations are compared per font.
    const GlyphTexte* const mitTexten[] = {nullptr, &texte};
    const std::set<std::int32_t>* const mitGlyphen[] = {nullptr, &benutzt};
    for (const GlyphTexte* t : mitTexten)
      for (const std::set<std::int32_t>* b : mitGlyphen) {
        const auto bytes = Type0FontBuilder::BuildToUnicode(font.get(), gidToCid, t, b);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), SchlichteToUnicode(*font, gidToCid, t, b));
      }
    ++geprueft;
  }
  if (geprueft == 0)
    GTEST_SKIP() << "keine der Schriften ist installiert";
}

TEST(FontEmbedder, ToUnicodeNurFuerGlyphenDerSchrift) {
  // Eine Zeichentabelle, die jedem Codepunkt eine eigene Glyphe gibt, in einer Schrift mit vier
  // Glyphen: nur die Glyphen 1 bis 3 bekommen einen Eintrag, nicht jeder der vielen Codepunkte.
  std::vector<std::uint8_t> head(54, 0), hhea(36, 0), maxp(6, 0), cmap;
  // Only the fields needed here are set: unitsPerEm in head, the number of horizontal metrics in
  // hhea and the number of glyphs in maxp.
  fonts::SchreibeU16(head.data() + 18, 1000);
  fonts::SchreibeU16(hhea.data() + 34, 1);
  fonts::SchreibeU16(maxp.data() + 4, 4);
  const auto w32 = [&cmap](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
      cmap.push_back(static_cast<std::uint8_t>(v >> s));
  };
  // A cmap with a single format 12 subtable, 12 bytes into the table and 28 bytes long. Its only
  // group runs from U+0000 to U+10FFFF and starts at glyph 1, so code point c leads to glyph c +
  // 1, far beyond the four glyphs of the font.
  for (std::uint32_t v : {0x00000001u, 0x0003000Au, 12u, 0x000C0000u, 28u, 0u, 1u, 0u, 0x10FFFFu, 1u})
    w32(v);
  const std::vector<std::uint8_t> hmtx{0x01, 0xF4, 0, 0};
  const std::vector<fonts::SfntTable> tabellen = {
      {"cmap", cmap}, {"head", head}, {"hhea", hhea}, {"hmtx", hmtx}, {"maxp", maxp}};
  const auto font = fonts::TrueTypeFont::Parse(
      std::make_shared<const std::vector<std::uint8_t>>(fonts::SfntWriter::Write(0x00010000, tabellen)));
  ASSERT_EQ(font->GlyphCount(), 4);
  ASSERT_GT(font->Cmap().Count(), 0x10000u);
  const auto bytes = Type0FontBuilder::BuildToUnicode(font.get(), std::nullopt, nullptr);
  const std::string text(bytes.begin(), bytes.end());
  // Glyph 1 comes from U+0000, 2 from U+0001 and 3 from U+0002. U+0003 would already lead to glyph
  // 4, which the font doesn't have.
  EXPECT_NE(text.find("3 beginbfchar\n<0001> <0000>\n<0002> <0001>\n<0003> <0002>\nendbfchar\n"),
            std::string::npos)
      << text.substr(0, 400);
  const std::set<std::int32_t> benutzt{0, 1, 2, 3};
  EXPECT_EQ(FontEmbedder::Embed(font, &benutzt, 3, true).Objects.size(), 5u);
}

}  // namespace
}  // namespace velmor::documents
