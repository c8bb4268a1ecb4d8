/*
 * Tests loading, measuring, drawing and shaping with Schrift, on installed fonts and on fonts
 * altered in memory. The helpers take a font apart into tables, swap some and write it again, or
 * pack whole files into a collection, so that a test can damage one field and watch the result.
 * The fixture builds a collection of three fonts, whose order the index checks rely on. Remembered
 * answers are compared with freshly computed ones, several times from four threads at once, where
 * each thread writes to its own slot and the results are read after the joins.
 */
#include "text/Schrift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::text {
namespace {

using fonts::test::Puffer;

// Writes the font again with some tables exchanged. An empty buffer in the map removes that table.
// The loop runs over the tables the font already has, so a tag it lacks is not added.
Puffer Tabellenkopie(const Puffer& schrift, const std::map<std::string, Puffer>& ersetzt) {
  auto font = fonts::TrueTypeFont::Parse(schrift);
  std::vector<fonts::SfntTable> tabellen;
  for (const auto& [tag, e] : font->Tables()) {
    auto it = ersetzt.find(tag);
    if (it == ersetzt.end())
      tabellen.push_back({tag, Schrift::Tabelle(*font, tag)});
    else if (!it->second.empty())
      tabellen.push_back({tag, it->second});
  }
  return fonts::SfntWriter::Write(font->SfntVersion(), tabellen);
}

Puffer TabelleVon(const Puffer& schrift, const std::string& tag) {
  auto font = fonts::TrueTypeFont::Parse(schrift);
  const fonts::ByteSpan t = Schrift::Tabelle(*font, tag);
  // Copied into a buffer of its own, since the span is a view and the parsed font ends with this
  // function.
  return {t.begin(), t.end()};
}

// Eine Sammlung aus ganzen Schriftdateien: Kopf, je Schrift ihr Verzeichnis mit verschobenen
// Offsets, dahinter die Dateien unverändert.
Puffer BaueSammlung(const std::vector<Puffer>& schriften) {
  Puffer s;
  fonts::test::Bytes(s, {'t', 't', 'c', 'f'});
  fonts::test::U32(s, 0x00010000);
  fonts::test::U32(s, static_cast<std::uint32_t>(schriften.size()));
  // The first font starts behind the 12 header bytes and one 4-byte offset per font: with three
  // fonts at 12 + 4 * 3 = 24. The files follow without padding, so adding up their sizes gives the
  // later starts.
  std::size_t stelle = 12 + 4 * schriften.size();
  for (const Puffer& f : schriften) {
    fonts::test::U32(s, static_cast<std::uint32_t>(stelle));
    stelle += f.size();
  }
  for (const Puffer& f : schriften) {
    const std::size_t anfang = s.size();
    s.insert(s.end(), f.begin(), f.end());
    const int zahl = fonts::LeseU16(f.data() + 4);
    for (int i = 0; i < zahl; ++i) {
      // Table records are 16 bytes each and begin 12 bytes into the font, with the table offset at
      // byte 8. The pointer is taken after the insert, which may have moved the buffer.
      std::uint8_t* satz = s.data() + anfang + 12 + 16 * i;
      // Inside a collection, table offsets count from the start of the whole file. A table at 300
      // in the first of three fonts therefore moves to 324.
      fonts::SchreibeU32(satz + 8, static_cast<std::uint32_t>(fonts::LeseU32(satz + 8) + anfang));
    }
  }
  return s;
}

// Returns the message of the FormatFehler thrown by f, or a fixed text if f returns normally, so
// one comparison covers both the throw and its wording. Exceptions of other types pass through and
// fail the test.
std::string MeldungVon(const std::function<void()>& f) {
  try {
    f();
  } catch (const base::FormatFehler& e) {
    return std::string(e.Meldung());
  }
  return "(kein FormatFehler)";
}

class SchriftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto pfad = fonts::test::FindeSchrift("DejaVuSans.ttf");
    // Assigns dejavu_ within the condition. A missing font skips the test, so the bodies may
    // dereference the optional unchecked.
    if (!pfad || !(dejavu_ = fonts::test::LiesDatei(*pfad)))
      GTEST_SKIP() << "DejaVuSans.ttf fehlt (fonts-dejavu-core)";
    pfad = fonts::test::FindeSchrift("DejaVuSerif.ttf");
    auto serif = pfad ? fonts::test::LiesDatei(*pfad) : std::nullopt;
    pfad = fonts::test::FindeSchrift("DejaVuSans-Bold.ttf");
    auto fett = pfad ? fonts::test::LiesDatei(*pfad) : std::nullopt;
    if (!serif || !fett)
      GTEST_SKIP() << "DejaVu Serif oder Sans Bold fehlt (fonts-dejavu-core)";
    // The tests count on this order: 0 is Sans, 1 is Sans Bold, 2 is Serif.
    sammlung_ = BaueSammlung({*dejavu_, *fett, *serif});
  }
  std::optional<Puffer> dejavu_;
  Puffer sammlung_;
};

TEST_F(SchriftTest, SammlungenUndIhreSchriften) {
  EXPECT_TRUE(Schrift::IstSammlung(sammlung_));
  EXPECT_FALSE(Schrift::IstSammlung(*dejavu_));
  EXPECT_EQ(Schrift::AnzahlInSammlung(sammlung_), 3);
  EXPECT_EQ(Schrift::AnzahlInSammlung(*dejavu_), 1);

  // Loading takes either a plain buffer or a shared one. Both ways have to yield the same font for
  // each index.
  const auto geteilt = std::make_shared<const std::vector<std::uint8_t>>(sammlung_);
  for (int i = 0; i < 3; ++i) {
    const auto kopiert = Schrift::Laden(sammlung_, i);
    const auto anOrt = Schrift::Laden(geteilt, i);
    EXPECT_EQ(kopiert->Familie(), anOrt->Familie());
    EXPECT_EQ(kopiert->Stil(), anOrt->Stil());
    EXPECT_EQ(kopiert->Font()->GlyphCount(), anOrt->Font()->GlyphCount());
  }
  const auto zweite = Schrift::Laden(sammlung_, 1);
  EXPECT_EQ(zweite->Familie(), "DejaVu Sans");
  EXPECT_EQ(zweite->Stil(), "Bold");
  EXPECT_EQ(zweite->Gewicht(), 700);
  EXPECT_EQ(Schrift::Laden(sammlung_, 2)->Familie(), "DejaVu Serif");

  // Herausgelöst ist die Schrift Tabelle für Tabelle dieselbe.
  const Puffer einzeln = Schrift::AusSammlung(sammlung_, 1);
  auto aus = fonts::TrueTypeFont::Parse(einzeln);
  const auto font = zweite->Font();
  ASSERT_EQ(aus->Tables().size(), font->Tables().size());
  for (const auto& [tag, e] : font->Tables()) {
    const auto a = Schrift::Tabelle(*aus, tag), b = Schrift::Tabelle(*font, tag);
    // The form of std::equal with four iterators also compares the lengths, so a truncated table
    // does not pass.
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << tag;
  }

  // Eine einzelne Schrift ist ihre eigene einzige Schrift.
  EXPECT_EQ(Schrift::AusSammlung(*dejavu_, 0), *dejavu_);
  EXPECT_EQ(MeldungVon([&] { Schrift::AusSammlung(*dejavu_, 1); }),
            "Die Datei ist keine Sammlung; Schrift Nummer 1 gibt es nicht.");
  EXPECT_EQ(MeldungVon([&] { Schrift::AusSammlung(sammlung_, 3); }),
            "Die Sammlung enthält keine Schrift Nummer 3.");
  EXPECT_EQ(MeldungVon([&] { Schrift::Laden(sammlung_, 3); }),
            "Die Sammlung enthält keine Schrift Nummer 3.");
  EXPECT_EQ(MeldungVon([&] { Schrift::Laden(geteilt, -1); }),
            "Die Sammlung enthält keine Schrift Nummer -1.");
  EXPECT_EQ(MeldungVon([&] { Schrift::Laden(*dejavu_, 1); }),
            "Die Datei ist keine Sammlung; Schrift Nummer 1 gibt es nicht.");
  EXPECT_EQ(MeldungVon([&] { Schrift::Laden(std::make_shared<const Puffer>(*dejavu_), 2); }),
            "Die Datei ist keine Sammlung; Schrift Nummer 2 gibt es nicht.");
}

TEST_F(SchriftTest, KaputteSammlungenMeldenSich) {
  struct Fall {
    const char* name;
    std::function<void(Puffer&)> verdirb;
    const char* meldung;
  };
  // The list of font offsets starts at byte 12, so this reads where the first font's directory
  // begins. The cases below use it to reach that font's table count and records.
  const std::uint32_t kopf0 = fonts::LeseU32(sammlung_.data() + 12);
  const Fall faelle[] = {
      {"Kopf abgeschnitten", [](Puffer& p) { p.resize(11); },
       "Der Kopf der Schriftsammlung ist abgeschnitten."},
      {"nur die Kennung", [](Puffer& p) { p.resize(4); }, "Der Kopf der Schriftsammlung ist abgeschnitten."},
      {"null Schriften", [](Puffer& p) { fonts::SchreibeU32(p.data() + 8, 0); },
       "Die Schriftsammlung nennt eine ungültige Zahl von Schriften."},
      {"257 Schriften", [](Puffer& p) { fonts::SchreibeU32(p.data() + 8, 257); },
       "Die Schriftsammlung nennt eine ungültige Zahl von Schriften."},
      {"Offsets abgeschnitten", [](Puffer& p) { p.resize(20); },
       "Die Schriftsammlung nennt eine ungültige Zahl von Schriften."},
      {"Verzeichnis ausserhalb",
       [](Puffer& p) { fonts::SchreibeU32(p.data() + 12, static_cast<std::uint32_t>(p.size() - 11)); },
       "Das Tabellenverzeichnis liegt ausserhalb der Datei."},
      {"Verzeichnis abgeschnitten", [&](Puffer& p) { p.resize(kopf0 + 12 + 16 * 3); },
       "Das Tabellenverzeichnis ist abgeschnitten."},
      {"Tabelle ausserhalb",
       [&](Puffer& p) { fonts::SchreibeU32(p.data() + kopf0 + 12 + 16 * 2 + 12, 0x7FFFFFFF); },
       "Eine Tabelle liegt ausserhalb der Datei."},
      {"zu gross",
       [&](Puffer& p) {
         // Alle Sätze nennen denselben grossen Bereich: jeder liegt in der Datei, die Summe nicht
         // unter 128 MiB.
         p.resize(2 * 1024 * 1024);
         // 65 records of 2 MiB claim 130 MiB, just over the limit; 64 would reach exactly 128 MiB.
         // Offset 0 with the full file length passes the bounds check of each single table, so the
         // sum is what gets refused.
         const int zahl = 65;
         for (int i = 0; i < zahl; ++i) {
           fonts::SchreibeU32(p.data() + kopf0 + 12 + 16 * i + 8, 0);
           fonts::SchreibeU32(p.data() + kopf0 + 12 + 16 * i + 12, 2 * 1024 * 1024);
         }
         // The table count has to be raised as well, or the added records would not be read as
         // part of the directory.
         fonts::SchreibeU16(p.data() + kopf0 + 4, static_cast<std::uint32_t>(zahl));
       },
       "Die Schrift in der Sammlung ist zu gross."},
  };
  for (const Fall& f : faelle) {
    // Each case damages a fresh copy, so the errors do not add up. Both ways of loading must
    // report the same message.
    Puffer p = sammlung_;
    f.verdirb(p);
    EXPECT_EQ(MeldungVon([&] { Schrift::Laden(p, 0); }), f.meldung) << f.name;
    EXPECT_EQ(MeldungVon([&] { Schrift::Laden(std::make_shared<const Puffer>(p), 0); }), f.meldung) << f.name;
  }
}

TEST_F(SchriftTest, MasseGewichtBreiteUndNeigung) {
  const auto dejavu = Schrift::Laden(*dejavu_);
  const double em = dejavu->Font()->UnitsPerEm();
  // The metrics are fractions of the em, hence the division by the font's units.
  EXPECT_DOUBLE_EQ(dejavu->Aufstieg(), dejavu->Font()->Ascender() / em);
  EXPECT_DOUBLE_EQ(dejavu->Abstieg(), dejavu->Font()->Descender() / em);
  EXPECT_LT(dejavu->Abstieg(), 0);
  // Abstieg is negative, so subtracting it adds the depth below the baseline to the height.
  EXPECT_DOUBLE_EQ(dejavu->ZeilenHoehe(), dejavu->Aufstieg() - dejavu->Abstieg() + dejavu->Zeilenabstand());
  EXPECT_EQ(dejavu->Gewicht(), 400);
  EXPECT_EQ(dejavu->Breite(), 5);
  EXPECT_FALSE(dejavu->Kursiv());
  EXPECT_EQ(dejavu->UnitsPerEm(), 2048);

  struct Fall {
    int os2Laenge, gewicht, breite, fsSelection, macStyle, zeilenabstand;
    int gewichtErwartet, breiteErwartet;
    bool kursiv;
    double zeilenabstandErwartet;
  };
  // A weight of 7 is read as 700, while 0 and 1200 fall back to 400 and 1000 is still accepted.
  // Widths outside 1 to 9 become 5. Either fsSelection bit, 1 or 0x200, makes the font slanted. A
  // line gap of 90 gives 0.09 because the built font has 1000 units per em, and a negative gap
  // counts as 0. The short tables end before certain fields: 6 bytes still hold the weight but not
  // the width, 4 hold neither.
  const Fall faelle[] = {
      {96, 7, 3, 0, 0, 90, 700, 3, false, 0.09},
      {96, 0, 0, 1, 0, -5, 400, 5, true, 0},
      {96, 1200, 12, 0x200, 0, 0, 400, 5, true, 0},
      {96, 1000, 9, 0, 2, 0, 1000, 9, false, 0},  // fsSelection gilt, macStyle nicht
      {8, 250, 7, 0, 2, 0, 250, 7, true, 0},      // kurze OS/2: Neigung aus head
      {6, 950, 7, 0, 0, 0, 950, 5, false, 0},
      {4, 950, 7, 0, 0, 0, 400, 5, false, 0},
      {0, 0, 0, 0, 2, 0, 400, 5, true, 0},  // ohne OS/2
  };
  for (const Fall& f : faelle) {
    std::map<std::string, Puffer> t;
    if (f.os2Laenge > 0) {
      // Filled at full length and cut afterwards, so that the write at byte 62 stays inside the
      // buffer for short tables too.
      Puffer os2(96, 0);
      fonts::SchreibeU16(os2.data() + 4, static_cast<std::uint32_t>(f.gewicht));
      fonts::SchreibeU16(os2.data() + 6, static_cast<std::uint32_t>(f.breite));
      fonts::SchreibeU16(os2.data() + 62, static_cast<std::uint32_t>(f.fsSelection));
      os2.resize(static_cast<std::size_t>(f.os2Laenge));
      t["OS/2"] = os2;
    }
    Puffer schrift = fonts::test::BaueSchrift(t);
    // head und hhea im gebauten Font nachträglich: macStyle und lineGap.
    auto font = fonts::TrueTypeFont::Parse(schrift);
    Puffer head = TabelleVon(schrift, "head"), hhea = TabelleVon(schrift, "hhea");
    fonts::SchreibeU16(head.data() + 44, static_cast<std::uint32_t>(f.macStyle));
    // The mask keeps the low 16 bits of a negative gap: -5 becomes 0xFFFB, which reads back as -5
    // in a signed field.
    fonts::SchreibeU16(hhea.data() + 8, static_cast<std::uint32_t>(f.zeilenabstand) & 0xFFFF);
    const auto s = Schrift::Laden(Tabellenkopie(schrift, {{"head", head}, {"hhea", hhea}}));
    EXPECT_EQ(s->Gewicht(), f.gewichtErwartet) << f.gewicht;
    EXPECT_EQ(s->Breite(), f.breiteErwartet) << f.breite;
    EXPECT_EQ(s->Kursiv(), f.kursiv) << f.fsSelection << " " << f.macStyle;
    EXPECT_DOUBLE_EQ(s->Zeilenabstand(), f.zeilenabstandErwartet) << f.zeilenabstand;
    EXPECT_EQ(s->Familie(), "");
    EXPECT_TRUE(s->Einstellungen().empty());
    // A font loaded directly has no base; instances of a variable font do.
    EXPECT_EQ(s->Basis(), nullptr);
  }
}

TEST_F(SchriftTest, KannZeichnen) {
  const auto s = Schrift::Laden(*dejavu_);
  struct Fall {
    std::uint32_t cp;
    bool erwartet;
  };
  // The false cases differ in kind: an unassigned code point, an ideograph this font lacks, a
  // value beyond Unicode and a surrogate.
  const Fall faelle[] = {
      {'A', true},     {' ', true},     {0x00A0, true},    {0x200B, true},  // Leerraum und Format ohne Umriss
      {0x0378, false}, {0x4E00, false}, {0x110000, false}, {0xD800, false},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(s->KannZeichnen(f.cp), f.erwartet) << std::hex << f.cp;
  std::shared_ptr<graphics::PathGeometry> umriss;
  // The space has no outline although KannZeichnen accepts it, so that answer cannot rest on
  // outlines alone.
  EXPECT_FALSE(s->TryGetGlyphOutline(s->Font()->GidForCodepoint(' '), umriss));
}

// KannZeichnen und TryGetGlyphGrenzen in ihrer einfachen Form über die öffentlichen Zugriffe.
bool KannZeichnenEinfach(Schrift& s, std::uint32_t cp) {
  // Glyph 0 stands for a missing character and settles the answer at once. After that come the
  // category, the outline and the colour forms, in that order.
  const std::uint32_t glyph = s.Font()->Cmap().Lookup(cp);
  if (glyph == 0)
    return false;
  // The category is looked up for valid scalar values only; surrogates and values above 0x10FFFF
  // go on to the outline check.
  if (cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) {
    using K = base::Allgemeinkategorie;
    const K k = base::KategorieVon(static_cast<char32_t>(cp));
    if (k == K::Zs || k == K::Zl || k == K::Zp || k == K::Cc || k == K::Cf)
      return true;
  }
  std::shared_ptr<graphics::PathGeometry> umriss;
  if (s.TryGetGlyphOutline(glyph, umriss))
    return true;
  // For fonts with colour layers their answer is final. The colour image is asked for only when
  // Farbart is not positive.
  if (s.Farbart() > 0) {
    std::vector<graphics::Farbebene> ebenen;
    return s.TryGetFarbebenen(glyph, ebenen);
  }
  return s.HatFarbbild(glyph);
}

bool GrenzenEinfach(Schrift& s, std::uint32_t glyphe, graphics::Rect& grenzen) {
  // A width and height of -1 mark a glyph that draws nothing. The function returns true with this
  // marker for an empty glyph, and false where the outline does not settle the bounds, as with
  // colour fonts or fonts that have Stufen.
  grenzen = graphics::Rect{0, 0, -1, -1};
  if (s.Farbart() != 0 || !s.Stufen().empty())
    return false;
  std::shared_ptr<graphics::PathGeometry> umriss;
  if (!s.TryGetGlyphOutline(glyphe, umriss) || !umriss || umriss->Points().empty())
    return true;
  grenzen = umriss->Bounds();
  // NaN coordinates also give false, but the bounds stay filled in, and the caller compares them
  // even then.
  return !std::isnan(grenzen.X) && !std::isnan(grenzen.Y) && !std::isnan(grenzen.Width) &&
         !std::isnan(grenzen.Height);
}

// Die gemerkten Antworten gleich denen der einfachen Form, für jeden Codepunkt echter Schriften (mit
// Farbglyphen in Noto Color Emoji), während vier Threads in verschiedener Folge zugleich füllen; die
// Grenzen jeder Glyphe gleich denen über den gehaltenen Umriss.
TEST(SchriftPaketeTest, KannZeichnenGemerktWieNeu) {
  const char* namen[] = {
      "NotoSans-Regular.ttf", "NotoSansArabic-Regular.ttf",  "NotoColorEmoji.ttf",      "DejaVuSans.ttf",
      "DejaVuSansMono.ttf",   "LiberationSerif-Regular.ttf", "LiberationSans-Bold.ttf", "FreeSerif.ttf",
      "FreeMono.ttf"};
  // Runs 0x100 code points past kMaxGemerkt, so that answers on both sides of the limit are
  // compared.
  constexpr std::uint32_t kEnde = Schrift::kMaxGemerkt + 0x100;
  int geprueft = 0;
  for (const char* name : namen) {
    const auto pfad = fonts::test::FindeSchrift(name);
    const auto daten = pfad ? fonts::test::LiesDatei(*pfad) : std::nullopt;
    if (!daten)
      continue;
    ++geprueft;
    const auto neu = Schrift::Laden(*daten);
    // Two objects from the same data: neu supplies the expected answers, so gemerkt starts with
    // nothing asked of it before the threads begin.
    const auto gemerkt = Schrift::Laden(*daten);
    std::vector<char> erwartet(kEnde);
    for (std::uint32_t cp = 0; cp < kEnde; ++cp)
      erwartet[cp] = KannZeichnenEinfach(*neu, cp);
    std::vector<std::thread> threads;
    std::vector<int> abweichend(4);
    for (std::uint32_t t = 0; t < 4; ++t)
      threads.emplace_back([&, t] {
        // Each thread takes every third code point from its own start, and odd threads run from
        // the top down. With kEnde = 100, thread 0 would ask for 0, 3, 6 and thread 1 for 98, 95,
        // 92. The threads thus meet answers at different stages of being filled.
        for (std::uint32_t i = t; i < kEnde; i += 3) {
          const std::uint32_t cp = t % 2 ? kEnde - 1 - i : i;
          abweichend[t] += gemerkt->KannZeichnen(cp) != static_cast<bool>(erwartet[cp]);
        }
      });
    for (auto& t : threads)
      t.join();
    for (int t = 0; t < 4; ++t)
      EXPECT_EQ(abweichend[t], 0) << name << " Thread " << t;
    std::uint32_t erste = kEnde, zahl = 0;
    // A second pass over all code points on one thread checks what the threads left behind. It
    // counts the differences and keeps the lowest, so a failure gives one message instead of
    // thousands.
    for (std::uint32_t cp = 0; cp < kEnde; ++cp)
      if (gemerkt->KannZeichnen(cp) != static_cast<bool>(erwartet[cp]))
        erste = std::min(erste, cp), ++zahl;
    EXPECT_EQ(zahl, 0u) << name << ", zuerst bei U+" << std::hex << erste;
    for (const std::uint32_t cp : {0x10FFFFu, 0x110000u, 0xFFFFFFFFu})
      EXPECT_EQ(gemerkt->KannZeichnen(cp), KannZeichnenEinfach(*neu, cp)) << name << " " << std::hex << cp;
    // A third object, from which no outline has been requested yet, so its bounds cannot lean on
    // earlier outline calls.
    const auto frisch = Schrift::Laden(*daten);
    const std::uint32_t glyphen = static_cast<std::uint32_t>(frisch->Font()->GlyphCount());
    int andereGrenzen = 0;
    // Goes two glyph numbers past the end to cover invalid ones.
    for (std::uint32_t g = 0; g < glyphen + 2; ++g) {
      graphics::Rect a, b;
      const bool ja = frisch->TryGetGlyphGrenzen(g, a);
      // The left side of || runs first and fills b before memcmp reads it. Comparing bytes lets
      // identical NaN values match, which == would not, and tells 0 from -0.
      andereGrenzen += ja != GrenzenEinfach(*neu, g, b) || std::memcmp(&a, &b, sizeof a) != 0;
    }
    EXPECT_EQ(andereGrenzen, 0) << name;
  }
  // Missing fonts are passed over one by one; the test skips only if none was found.
  if (geprueft == 0)
    GTEST_SKIP() << "keine der Schriften da (fonts-noto-core, fonts-dejavu-core, fonts-liberation, "
                    "fonts-freefont-ttf)";
}

TEST_F(SchriftTest, LeereNotdefWirdZumKastenAndereLeereGlyphenNicht) {
  // glyph 0 leer machen: loca[0] = loca[1].
  Puffer loca = TabelleVon(*dejavu_, "loca");
  auto font = fonts::TrueTypeFont::Parse(*dejavu_);
  // Format 0 stores loca entries in 2 bytes, the other format in 4. Copying entry 1 over entry 0
  // gives glyph 0 a length of zero.
  if (font->IndexToLocFormat() == 0)
    std::memcpy(loca.data(), loca.data() + 2, 2);
  else
    std::memcpy(loca.data(), loca.data() + 4, 4);
  const auto s = Schrift::Laden(Tabellenkopie(*dejavu_, {{"loca", loca}}));

  std::shared_ptr<graphics::PathGeometry> umriss;
  ASSERT_TRUE(s->TryGetGlyphOutline(0, umriss));
  // With 2048 units per em, the frame is m = 102.4 thick and h = 1433.6 high. The right edge r
  // follows the advance width but at least half an em: an advance of 1000 would give 1024 - 102.4
  // = 921.6.
  const double u = 2048, m = u / 20, h = 0.7 * u, r = std::max<double>(font->AdvanceWidth(0), u / 2) - m;
  using V = graphics::PathVerb;
  const std::vector<V> verben{V::MoveTo, V::LineTo, V::LineTo, V::LineTo, V::Close,
                              V::MoveTo, V::LineTo, V::LineTo, V::LineTo, V::Close};
  EXPECT_EQ(umriss->Verbs(), verben);
  // The outer rectangle runs clockwise and the inner one counterclockwise. Under the nonzero rule
  // their windings cancel inside, which keeps the frame hollow; with equal directions it would be
  // filled.
  const std::vector<graphics::Point> punkte{{m, 0},     {m, h},     {r, h},         {r, 0},
                                            {2 * m, m}, {r - m, m}, {r - m, h - m}, {2 * m, h - m}};
  ASSERT_EQ(umriss->Points().size(), punkte.size());
  for (std::size_t i = 0; i < punkte.size(); ++i)
    EXPECT_EQ(umriss->Points()[i], punkte[i]) << i;
  EXPECT_EQ(umriss->FillRule(), graphics::FillRule::Nonzero);
  // Der Rahmen ist hohl: Mitte leer, Rand voll.
  EXPECT_FALSE(umriss->Contains((m + r) / 2, h / 2));
  // 1.5 * m = 153.6 lies between the outer edge at 102.4 and the inner one at 204.8.
  EXPECT_TRUE(umriss->Contains(m * 1.5, h / 2));

  // Ausserhalb der Schrift: falsch und der leere Umriss.
  EXPECT_FALSE(s->TryGetGlyphOutline(static_cast<std::uint32_t>(font->GlyphCount()), umriss));
  // The variable still held the box from above, so this also shows that a failed call replaces the
  // old outline.
  EXPECT_EQ(umriss, Schrift::LeererUmriss());
  EXPECT_TRUE(umriss->Verbs().empty());
}

TEST_F(SchriftTest, UmrisseWerdenEinmalGelesenAuchVonVielenThreads) {
  const auto s = Schrift::Laden(*dejavu_);
  const int n = s->Font()->GlyphCount();
  // Holds raw pointers for comparing identity, not for access. The addresses mean something only
  // as long as s keeps the outlines, since each thread drops its own reference at once.
  std::vector<std::vector<graphics::PathGeometry*>> gesehen(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int g = 0; g < n; g += 7) {
        std::shared_ptr<graphics::PathGeometry> u;
        s->TryGetGlyphOutline(static_cast<std::uint32_t>(g), u);
        gesehen[t].push_back(u.get());
      }
    });
  for (auto& t : threads)
    t.join();
  for (int t = 1; t < 4; ++t)
    EXPECT_EQ(gesehen[t], gesehen[0]);
}

TEST_F(SchriftTest, FormenAusVielenThreads) {
  const auto s = Schrift::Laden(*dejavu_);
  std::vector<std::vector<Formungsspeicher::Glyphenfeld>> gesehen(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      // 300 Läufe: mehr als der Speicher hält, so dass auch verdrängt wird.
      for (int i = 0; i < 300; ++i) {
        // i % 26 and i / 26 make the first two letters differ for every i, so the 300 runs are
        // distinct: i = 299 gives 'n' and 'L'. The trailing f and i give the shaper a possible
        // ligature.
        const std::vector<std::int32_t> lauf{'a' + i % 26, 'A' + i / 26, 'f', 'i'};
        const auto g = s->Forme(lauf, i % 2);
        if (i == 299)
          gesehen[t].push_back(g);
        // Compares contents with a fresh shaping, so a run that was evicted and shaped again
        // passes as well.
        EXPECT_EQ(*g, s->FormeNeu(lauf, i % 2));
      }
    });
  for (auto& t : threads)
    t.join();
  // The fields are dereferenced here because eviction may leave the threads with different objects
  // for the same run.
  for (int t = 1; t < 4; ++t)
    EXPECT_EQ(*gesehen[t][0], *gesehen[0][0]);
}

TEST_F(SchriftTest, FormenAusDemSpeicherUndMitKaputtemGsub) {
  const auto s = Schrift::Laden(*dejavu_);
  const std::vector<std::int32_t> text{'f', 'f', 'i', ' ', 'V', 'A'};
  const auto erste = s->Forme(text, 0);
  EXPECT_LT(erste->size(), text.size());  // heil: "ffi" wird eine Ligatur
  EXPECT_EQ(s->Forme(text, 0), erste);    // dasselbe Feld
  EXPECT_EQ(*erste, s->FormeNeu(text, 0));
  // The second argument distinguishes entries too: the same text with 1 must not return the field
  // stored for 0.
  EXPECT_NE(s->Forme(text, 1), erste);

  // Ein GSUB, dessen Listen ins Leere zeigen: die Schrift gibt Nennglyphen mit Nennvorschüben.
  Puffer gsub = TabelleVon(*dejavu_, "GSUB"), gpos = TabelleVon(*dejavu_, "GPOS");
  // Bytes 4, 6 and 8 hold the offsets of the script, feature and lookup lists in both tables.
  for (Puffer* t : {&gsub, &gpos})
    for (int stelle : {4, 6, 8})
      fonts::SchreibeU16(t->data() + stelle, 0xFFF0);
  // The empty buffer removes kern, so no kerning from there can change the advances, which the
  // pair V and A would show.
  const auto kaputt = Schrift::Laden(Tabellenkopie(*dejavu_, {{"GSUB", gsub}, {"GPOS", gpos}, {"kern", {}}}));
  const auto glyphen = kaputt->Forme(text, 0);
  ASSERT_EQ(glyphen->size(), text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The expected glyph comes straight from the character map, with its own advance, no shift,
    // and its position in the text as the last field.
    const int g = kaputt->Font()->GidForCodepoint(static_cast<std::uint32_t>(text[i]));
    EXPECT_EQ((*glyphen)[i],
              (ShapedGlyph{g, kaputt->Font()->AdvanceWidth(g), 0, 0, static_cast<std::int32_t>(i)}))
        << i;
  }
}

}  // namespace
}  // namespace velmor::text
