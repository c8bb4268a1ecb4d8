/*
 * Turns code points into positioned glyphs in visual order. ShapeVisual resolves the bidi levels,
 * cuts the text into runs of equal level, lets ShapeRun shape them in logical order, reverses
 * those on odd levels and joins them in the order from ReorderRuns. ShapeRun drops the directional
 * controls, splits by script and takes the shaping route chosen by WaehleWeg. Along the way
 * tracking holds the source position of each glyph, from which AssignClusters derives the cluster.
 * One budget is shared by the runs of a call, so earlier runs reduce what later ones may spend.
 */
#include "text/TextShaper.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "fonts/GlyphKerning.h"
#include "fonts/TrueTypeFont.h"
#include "text/ArabicShaper.h"
#include "text/BidiAlgorithm.h"
#include "text/BrahmicShaper.h"
#include "text/MotorSpeicher.h"
#include "text/ScriptItemizer.h"
#include "text/ThaiShaper.h"
#include "text/UnicodeLaufTabellen.h"

namespace velmor::text {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kAllgemeinGsub[] = {"ccmp"sv, "locl"sv, "rlig"sv, "calt"sv,
                                               "rclt"sv, "liga"sv, "clig"sv};
constexpr std::string_view kAllgemeinGpos[] = {"kern"sv, "mark"sv, "mkmk"sv};
// Narrower than the general lists: locl, rclt, liga and clig are not requested, and dist takes the
// place of mkmk.
constexpr std::string_view kHebraeischGsub[] = {"ccmp"sv, "rlig"sv, "calt"sv};
constexpr std::string_view kHebraeischGpos[] = {"mark"sv, "dist"sv, "kern"sv};

// Positionierung des allgemeinen Wegs: GPOS, wenn die Schrift eine Maschine hat, sonst die alte
// Unterschneidung zwischen Nachbarn in Zeichenreihenfolge.
std::vector<ShapedGlyph> Position(std::vector<ShapedGlyph> glyphen, const fonts::TrueTypeFont& font, bool rtl,
                                  Script skript, std::int64_t& budget, std::span<const int> bestandteile) {
  // A GPOS engine rules out the old kerning table entirely, so a pair is not kerned twice.
  if (GposEngine* gpos = MotorSpeicher::Gpos(&font))
    return gpos->Apply(glyphen, rtl, kAllgemeinGpos, skript, &budget, bestandteile);
  const fonts::GlyphKerning* kern = glyphen.size() > 1 ? font.Kerning() : nullptr;
  if (!kern)
    return glyphen;
  for (std::size_t i = 0; i + 1 < glyphen.size(); ++i) {
    // Right-to-left glyphs are still in logical order here and get reversed later, so glyph i + 1
    // will stand to the left of glyph i. The pair is therefore looked up as (i + 1, i), and the
    // correction goes to the advance of the left glyph.
    if (!rtl)
      glyphen[i].XAdvance += kern->Between(glyphen[i].Glyph, glyphen[i + 1].Glyph);
    else
      glyphen[i + 1].XAdvance += kern->Between(glyphen[i + 1].Glyph, glyphen[i].Glyph);
  }
  return glyphen;
}

// Nominal advances without offsets are the starting point for GPOS or kerning. Cluster stays 0
// until AssignClusters sets it.
std::vector<ShapedGlyph> Records(const std::vector<int>& gids, const fonts::TrueTypeFont& font) {
  std::vector<ShapedGlyph> r;
  r.reserve(gids.size());
  for (int g : gids)
    r.push_back(ShapedGlyph{g, font.AdvanceWidth(g), 0, 0, 0});
  return r;
}

// Setzt die Cluster der neuen Glyphen ab erste und macht die Glyphen unsichtbarer Zeichen (ZWJ,
// ZWNJ, Variantenwähler, weiches Trennzeichen, ...) unsichtbar: sie haben mitgeformt und verbunden,
// zeichnen aber nichts und rücken nicht vor. Sie werden zum Leerzeichen der Schrift ohne Vorschub;
// hat die Schrift keines, fallen sie weg.
void AssignClusters(std::vector<ShapedGlyph>& ergebnis, std::size_t erste, const std::vector<int>& tracking,
                    const std::vector<int>& behalten, int skriptStart, std::span<const std::int32_t> laufCps,
                    const fonts::TrueTypeFont& font) {
  const std::size_t neu = ergebnis.size() - erste;
  // Without one source per glyph the origin is unknown: the glyphs then start from the first code
  // point of the script run, and none is hidden.
  const bool verfolgt = tracking.size() == neu;
  int leer = -1;
  // Compacts in place. At most one glyph is written per glyph read, so aus never overtakes the
  // reading position.
  std::size_t aus = erste;
  for (std::size_t k = 0; k < neu; ++k) {
    const int quelle = verfolgt ? tracking[k] : 0;
    // Two steps lead back: skriptStart plus the tracked position is an index into the visible code
    // points, and behalten turns it into an index of the level run. If a control at index 1 was
    // dropped, behalten is {0, 2} and visible position 1 becomes 2.
    const int stelle = behalten[static_cast<std::size_t>(skriptStart + quelle)];
    ShapedGlyph g = ergebnis[erste + k];
    g.Cluster = stelle;
    const std::int32_t cp = laufCps[static_cast<std::size_t>(stelle)];
    // A mark takes the cluster of the glyph written before it, so a base and several marks in a
    // row end up in one cluster. The first glyph of a script run has no predecessor here and keeps
    // its own.
    if (aus > erste && TextShaper::IsCombining(cp))
      g.Cluster = ergebnis[aus - 1].Cluster;
    if (verfolgt && TextShaper::IsDefaultIgnorable(cp)) {
      // The space is looked up once, at the first invisible character: -1 means not yet asked, 0
      // that the font has none.
      if (leer < 0)
        leer = font.GidForCodepoint(0x20);
      if (leer == 0)
        continue;
      g = ShapedGlyph{leer, 0, 0, 0, g.Cluster};
    }
    ergebnis[aus++] = g;
  }
  ergebnis.resize(aus);
}

// Die Art des brahmischen Formers: Tamil 0, Bengalisch 1, Malayalam 2, Telugu 3, Kannada 4, Khmer 5,
// Myanmar 6.
int BrahmischeArt(Script skript) noexcept {
  switch (skript) {
    case Script::Tamil:
      return 0;
    case Script::Bengali:
      return 1;
    case Script::Malayalam:
      return 2;
    case Script::Telugu:
      return 3;
    case Script::Kannada:
      return 4;
    case Script::Khmer:
      return 5;
    // Myanmar ends up here, the one Brahmic script in WaehleWeg without a case above. A script
    // added to that route needs its own case, or it is shaped as Myanmar.
    default:
      return 6;
  }
}

// Regel L4 für Zeichen ohne Spiegelbild in der Zeichentabelle (etwa √, ∑): auf ungeraden Ebenen
// nimmt jede Glyphe, die noch die Nennglyphe ihres ungespiegelten Zeichens ist, die Form des
// Merkmals "rtlm" der Schrift, wo es eine hat (Amiri: √ als radical.rtlm). Wie hb-shape setzt das
// Merkmal an jedem Zeichen an, das nicht schon über die Tabelle gespiegelt ist; die Schriften
// decken darin nur gespiegelte Zeichen ab. Nur Einzelersetzungen: ändert das Merkmal die Zahl der
// Glyphen, bleibt alles, wie es war. Der Vorschub folgt der neuen Glyphe.
void SpiegelformenDerSchrift(std::vector<ShapedGlyph>& glyphen, const std::vector<int>& tracking,
                             std::span<const std::int32_t> laufCps,
                             std::span<const std::int32_t> ungespiegelt, const fonts::TrueTypeFont& font,
                             Script skript, std::int64_t& budget) {
  // Without a source per glyph it cannot be told which character a glyph came from, so nothing is
  // replaced.
  if (tracking.size() != glyphen.size())
    return;
  GsubEngine* gsub = MotorSpeicher::Gsub(&font);
  if (gsub == nullptr)
    return;
  std::vector<int> gids;
  std::vector<std::uint8_t> hier;
  bool irgendwo = false;
  for (std::size_t k = 0; k < glyphen.size(); ++k) {
    gids.push_back(glyphen[k].Glyph);
    const auto q = static_cast<std::size_t>(tracking[k]);
    // The index is checked before both arrays are read. A character already mirrored by the table
    // differs from its unmirrored form and is left out, as is a glyph that an earlier substitution
    // has changed.
    const bool nenn = q < laufCps.size() && laufCps[q] == ungespiegelt[q] &&
                      glyphen[k].Glyph == font.GidForCodepoint(static_cast<std::uint32_t>(laufCps[q]));
    hier.push_back(nenn ? 1 : 0);
    irgendwo = irgendwo || nenn;
  }
  if (!irgendwo)
    return;
  static constexpr std::string_view kRtlm[] = {"rtlm"};
  // The engine gets a copy because AssignClusters still needs the caller's tracking, which matches
  // the glyphs as they stand.
  std::vector<int> verfolgt(tracking);
  const auto neu = gsub->ApplyTracked(gids, &verfolgt, kRtlm, skript, &budget, nullptr, hier);
  if (neu.size() != glyphen.size())
    return;
  for (std::size_t k = 0; k < glyphen.size(); ++k)
    if (neu[k] != glyphen[k].Glyph) {
      // Adding the difference keeps kerning already contained in the advance: nominal 600 kerned
      // to 580 becomes 630 when the new glyph is 650 wide.
      glyphen[k].XAdvance += font.AdvanceWidth(neu[k]) - font.AdvanceWidth(glyphen[k].Glyph);
      glyphen[k].Glyph = neu[k];
    }
}

// budget ist der Rest des Absatzes: ein Text aus vielen kurzen Läufen bekommt zusammen nicht mehr
// Versuche als ein langer.
void ShapeRun(std::span<const std::int32_t> cps, int ebene, const fonts::TrueTypeFont& font, bool features,
              std::int64_t& budget, std::vector<ShapedGlyph>& ergebnis) {
  const bool rtl = (ebene & 1) != 0;
  // The directional controls have done their work in the bidi levels and must not interrupt script
  // runs or ligatures. behalten remembers where the remaining code points stood: for {U+202B,
  // U+05D0, U+05D1} it is {1, 2}.
  std::vector<std::int32_t> sichtbar;
  std::vector<int> behalten;
  sichtbar.reserve(cps.size());
  behalten.reserve(cps.size());
  for (std::size_t i = 0; i < cps.size(); ++i)
    if (!TextShaper::IsInvisibleFormatControl(cps[i])) {
      sichtbar.push_back(cps[i]);
      behalten.push_back(static_cast<int>(i));
    }
  if (sichtbar.empty())
    return;
  // These buffers are reused from one script run to the next, so each pass has to clear or refill
  // what it uses.
  std::vector<int> gids, tracking, bestandteile;
  std::vector<std::int32_t> gespiegelt;
  for (const ScriptRun& lauf : ScriptItemizer::Itemize(sichtbar)) {
    std::span<const std::int32_t> laufCps(sichtbar.data() + lauf.Start,
                                          static_cast<std::size_t>(lauf.Length));
    // Auf ungeraden Ebenen zeigen gespiegelte Zeichen (Klammern, Anführungszeichen, Vergleiche) ihr
    // Spiegelbild, wo die Schrift es hat.
    if (rtl) {
      // Mirroring works on a copy, since SpiegelformenDerSchrift later compares against the
      // unmirrored text in sichtbar. laufCps may then point into this copy, which stays valid
      // until the next script run refills it.
      gespiegelt.assign(laufCps.begin(), laufCps.end());
      bool geaendert = false;
      for (std::int32_t& cp : gespiegelt) {
        const std::int32_t bild = TextShaper::Spiegelbild(cp);
        // Glyph 0 means the font lacks the mirror image. The original character then stays and can
        // still receive its form through "rtlm". For "(" the image is ")".
        if (bild != cp && font.GidForCodepoint(static_cast<std::uint32_t>(bild)) != 0) {
          cp = bild;
          geaendert = true;
        }
      }
      if (geaendert)
        laufCps = gespiegelt;
    }
    gids.clear();
    tracking.clear();
    for (int i = 0; i < lauf.Length; ++i) {
      gids.push_back(font.GidForCodepoint(static_cast<std::uint32_t>(laufCps[static_cast<std::size_t>(i)])));
      // Starts as the identity, one source per glyph. Routes that substitute on gids carry it
      // along; those that build their own list clear it first.
      tracking.push_back(i);
    }
    std::vector<ShapedGlyph> glyphen;
    // Whatever the route, glyphen must leave in logical order with tracking matching it entry by
    // entry. The features flag counts solely in the general route; the others apply their features
    // regardless.
    switch (TextShaper::WaehleWeg(lauf.Script, rtl)) {
      case TextShaper::Weg::Hebraeisch: {
        if (GsubEngine* gsub = MotorSpeicher::Gsub(&font))
          gids = gsub->ApplyTracked(gids, &tracking, kHebraeischGsub, lauf.Script, &budget);
        glyphen = Records(gids, font);
        if (GposEngine* gpos = MotorSpeicher::Gpos(&font))
          glyphen = gpos->Apply(glyphen, true, kHebraeischGpos, lauf.Script, &budget);
        break;
      }
      case TextShaper::Weg::Arabisch:
        glyphen = ArabicShaper::ShapeMitMotoren(font, laufCps, tracking, &budget);
        // An empty result from the engines leads to the font's ArabicShaper, which begins with an
        // empty tracking list.
        if (glyphen.empty()) {
          tracking.clear();
          glyphen = ArabicShaper::For(font)->ShapePositionedTracked(laufCps, &tracking);
        }
        break;
      case TextShaper::Weg::Thai:
        tracking.clear();
        glyphen = ThaiShaper::For(font)->ShapePositionedTracked(laufCps, &tracking);
        break;
      case TextShaper::Weg::Devanagari:
        tracking.clear();
        glyphen = Records(DevanagariShaper::For(font)->ShapeTracked(laufCps, &tracking, &budget), font);
        if (GposEngine* gpos = MotorSpeicher::Gpos(&font))
          glyphen = gpos->Apply(glyphen, false, DevanagariShaper::GposFeatures(), lauf.Script, &budget);
        break;
      case TextShaper::Weg::Brahmisch:
        tracking.clear();
        glyphen = BrahmicShaper::For(BrahmischeArt(lauf.Script), font)
                      ->ShapePositionedTracked(laufCps, &tracking, &budget);
        break;
      case TextShaper::Weg::Allgemein: {
        bestandteile.clear();
        if (features)
          if (GsubEngine* gsub = MotorSpeicher::Gsub(&font)) {
            // One entry per incoming glyph, passed through GSUB on to GPOS. Without a substitution
            // step the list stays empty.
            bestandteile.assign(gids.size(), 0);
            gids = gsub->ApplyTracked(gids, &tracking, kAllgemeinGsub, lauf.Script, &budget, &bestandteile);
          }
        glyphen = Records(gids, font);
        if (features)
          glyphen = Position(std::move(glyphen), font, rtl, lauf.Script, budget, bestandteile);
        break;
      }
    }
    // Comes after positioning, which is why the function corrects the advance itself. It must
    // precede AssignClusters, which can drop glyphs and would break the match between glyphs and
    // tracking.
    if (rtl && features)
      SpiegelformenDerSchrift(glyphen, tracking, laufCps,
                              std::span(sichtbar).subspan(static_cast<std::size_t>(lauf.Start),
                                                          static_cast<std::size_t>(lauf.Length)),
                              font, lauf.Script, budget);
    const std::size_t erste = ergebnis.size();
    ergebnis.insert(ergebnis.end(), glyphen.begin(), glyphen.end());
    // Receives cps rather than sichtbar, because the positions from behalten count in the whole
    // level run. Starting at erste leaves earlier script runs alone.
    AssignClusters(ergebnis, erste, tracking, behalten, lauf.Start, cps, font);
  }
}

}  // namespace

// Arabic and Hebrew get their own route on odd levels alone. Forced onto an even level, for
// example by a left-to-right override, they take the general one.
TextShaper::Weg TextShaper::WaehleWeg(Script skript, bool rtl) noexcept {
  switch (skript) {
    case Script::Arabic:
      return rtl ? Weg::Arabisch : Weg::Allgemein;
    case Script::Hebrew:
      return rtl ? Weg::Hebraeisch : Weg::Allgemein;
    case Script::Devanagari:
      return Weg::Devanagari;
    case Script::Bengali:
    case Script::Kannada:
    case Script::Khmer:
    case Script::Malayalam:
    case Script::Myanmar:
    case Script::Tamil:
    case Script::Telugu:
      return Weg::Brahmisch;
    case Script::Thai:
      return Weg::Thai;
    default:
      return Weg::Allgemein;
  }
}

// ZWJ is a format character and would fail the category test, yet it has to join the cluster
// before it. The range check also keeps negative and too large values away from KategorieVon.
bool TextShaper::IsCombining(std::int32_t cp) noexcept {
  if (cp == 0x200D)
    return true;
  // Unter U+0300, in den CJK-Ideogrammen und den Hangul-Silben liegt keine Marke.
  if (cp < 0x0300 || cp > 0x10FFFF || (cp >= 0x3400 && cp < 0xA000) || (cp >= 0xAC00 && cp < 0xD7A4))
    return false;
  const base::Allgemeinkategorie k = base::KategorieVon(static_cast<char32_t>(cp));
  return k == base::Allgemeinkategorie::Mn || k == base::Allgemeinkategorie::Mc ||
         k == base::Allgemeinkategorie::Me;
}

// Bereiche ohne Zeichen der Klassen R, AL, AN und ohne Steuerzeichen (ein Test prüft sie über
// jeden Codepunkt): Lateinisch bis Armenisch, Indisch bis Griechisch erweitert, Symbole bis CJK und
// Hangul, Variantenwähler bis Halbformen.
bool TextShaper::OhneRechtsNachLinks(std::int32_t cp) noexcept {
  // False merely means that the class has to be looked up. U+2000 to U+206F stays outside because
  // the direction marks and embedding controls lie there. Widening a range over such a character
  // would make NurLinksNachRechts skip the bidi algorithm wrongly.
  return cp < 0x0590 || (cp >= 0x0900 && cp < 0x2000) || (cp >= 0x2070 && cp < 0xFB1D) ||
         (cp >= 0xFE00 && cp < 0xFE70);
}

std::int32_t TextShaper::Spiegelbild(std::int32_t cp) noexcept {
  // Ein Bit je Zeichen bis U+1FFFF, ob es in der Tabelle steht: die allermeisten Zeichen eines
  // rechts-nach-links-Laufs (Buchstaben, Marken) haben kein Spiegelbild.
  static constexpr std::uint32_t kBitEnde = 0x20000;
  // Built once, on the first call, with 64 characters per word: U+0028 is bit 40 of word 0.
  static const std::vector<std::uint64_t> bits = [] {
    std::vector<std::uint64_t> b(kBitEnde / 64, 0);
    for (std::size_t i = 0; i < tabellen::kAnzahlSpiegelbilder; ++i)
      if (const char32_t z = tabellen::kSpiegelbilder[i].zeichen; z < kBitEnde)
        b[z >> 6] |= std::uint64_t{1} << (z & 63);
    return b;
  }();
  const auto u = static_cast<std::uint32_t>(cp);
  // As an unsigned value a negative cp lies above the limit, so it skips the bit array and goes to
  // the search.
  if (u < kBitEnde && ((bits[u >> 6] >> (u & 63)) & 1u) == 0)
    return cp;
  return SpiegelbildGesucht(cp);
}

// Needs the table sorted by zeichen. lower_bound stops at the next larger entry when cp is absent,
// hence the test for equality; cp then comes back unchanged.
std::int32_t TextShaper::SpiegelbildGesucht(std::int32_t cp) noexcept {
  const auto* anfang = tabellen::kSpiegelbilder;
  const auto* ende = anfang + tabellen::kAnzahlSpiegelbilder;
  const auto* it = std::lower_bound(anfang, ende, static_cast<char32_t>(cp),
                                    [](const tabellen::Spiegelpaar& p, char32_t c) { return p.zeichen < c; });
  return it != ende && it->zeichen == static_cast<char32_t>(cp) ? static_cast<std::int32_t>(it->spiegel) : cp;
}

// Default_Ignorable_Code_Point aus DerivedCoreProperties.txt, ohne die Hangul-Füller (U+115F,
// U+1160, U+3164, U+FFA0), die in Silben aus Jamo mitzählen.
bool TextShaper::IsDefaultIgnorable(std::int32_t cp) noexcept {
  if (cp < 0x00AD)
    return false;
  if (cp < 0x2000)
    return cp == 0x00AD || cp == 0x034F || cp == 0x061C || cp == 0x17B4 || cp == 0x17B5 ||
           (cp >= 0x180B && cp <= 0x180F);
  if (cp < 0xE0000)
    return (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x206F) || (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF ||
           (cp >= 0xFFF0 && cp <= 0xFFF8) || (cp >= 0x1BCA0 && cp <= 0x1BCA3) ||
           (cp >= 0x1D173 && cp <= 0x1D17A);
  // Reached from U+E0000 on: that block up to U+E0FFF counts as a whole, anything above does not.
  return cp <= 0xE0FFF;
}

// Die Klassen LRE, LRO, RLE, RLO, PDF, LRI, RLI, FSI und PDI haben genau diese neun Zeichen.
bool TextShaper::IsInvisibleFormatControl(std::int32_t cp) noexcept {
  // ShapeRun removes these before the font is asked, whereas ZWJ and the like stay in and take
  // part in shaping.
  return (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

bool TextShaper::NurLinksNachRechts(std::span<const std::int32_t> codepoints, int paragraphLevel) noexcept {
  // In a right-to-left paragraph even plain Latin text rises to level 2, so the shortcut to level
  // 0 does not hold.
  if (paragraphLevel == 1)
    return false;
  for (std::int32_t cp : codepoints) {
    if (OhneRechtsNachLinks(cp))
      continue;
    // The controls count as well, since they change levels without any right-to-left letter: LRE
    // lifts text from level 0 to 2.
    switch (BidiClassTable::Of(cp)) {
      case BidiClass::R:
      case BidiClass::AL:
      case BidiClass::AN:
      case BidiClass::LRE:
      case BidiClass::LRO:
      case BidiClass::RLE:
      case BidiClass::RLO:
      case BidiClass::PDF:
      case BidiClass::LRI:
      case BidiClass::RLI:
      case BidiClass::FSI:
      case BidiClass::PDI:
        return false;
      default:
        break;
    }
  }
  return true;
}

// Rule L2 of the bidi algorithm, applied to whole runs: from the highest level down to the lowest
// odd one, each stretch at or above that level is reversed. Levels {1, 2, 2} give {0, 2, 1} after
// stage 2 and {1, 2, 0} after stage 1.
std::vector<int> TextShaper::ReorderRuns(std::span<const int> levels) {
  std::vector<int> folge(levels.size());
  for (std::size_t i = 0; i < folge.size(); ++i)
    folge[i] = static_cast<int>(i);
  int hoechste = INT_MIN, tiefsteUngerade = INT_MAX;
  for (int l : levels) {
    hoechste = std::max(hoechste, l);
    if (l & 1)
      tiefsteUngerade = std::min(tiefsteUngerade, l);
  }
  // Without an odd level nothing turns around, and logical order is already visual order.
  if (tiefsteUngerade == INT_MAX)
    return folge;
  for (int stufe = hoechste; stufe >= tiefsteUngerade; --stufe) {
    for (std::size_t i = 0; i < folge.size();) {
      // Levels are read through folge, because earlier stages have already moved the runs.
      if (levels[static_cast<std::size_t>(folge[i])] < stufe) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < folge.size() && levels[static_cast<std::size_t>(folge[j])] >= stufe)
        ++j;
      std::reverse(folge.begin() + static_cast<std::ptrdiff_t>(i),
                   folge.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return folge;
}

bool TextShaper::ResolveParagraphBaseDirection(std::span<const std::int32_t> codepoints) {
  // The -1 leaves the level to the text instead of prescribing it; an odd result means right to
  // left. Empty text counts as left to right.
  return !codepoints.empty() && (BidiAlgorithm::Resolve(codepoints, -1).ParagraphLevel & 1) != 0;
}

std::vector<ShapedGlyph> TextShaper::ShapeVisual(std::span<const std::int32_t> codepoints,
                                                 const fonts::TrueTypeFont* font, int paragraphLevel,
                                                 bool features) {
  return ShapeVisual(codepoints, font, paragraphLevel, features, nullptr);
}

std::vector<ShapedGlyph> TextShaper::ShapeVisual(std::span<const std::int32_t> codepoints,
                                                 const fonts::TrueTypeFont* font, int paragraphLevel,
                                                 bool features, std::int64_t* verbraucht) {
  // Set before the checks, so the value is defined even after an exception or for empty text.
  if (verbraucht)
    *verbraucht = 0;
  if (!font)
    throw base::ArgumentNullFehler("font");
  if (codepoints.empty())
    return {};
  // Ohne rechts-nach-links-Zeichen und Steuerzeichen liegt bei Absatzebene 0 alles auf Ebene 0
  // (vor jeder europäischen Ziffer steht dann L oder der Absatzanfang); das spart den Algorithmus.
  BidiResult bidi;
  if (NurLinksNachRechts(codepoints, paragraphLevel))
    bidi.Levels.assign(codepoints.size(), 0);
  else
    bidi = BidiAlgorithm::Resolve(codepoints, paragraphLevel);
  struct Lauf {
    int start, laenge, ebene;
    std::vector<ShapedGlyph> glyphen;
  };
  std::vector<Lauf> laeufe;
  for (std::size_t i = 0; i < codepoints.size();) {
    // Extends the run as far as the level stays equal, so neighbouring runs always differ in
    // level.
    std::size_t j = i + 1;
    while (j < codepoints.size() && bidi.Levels[j] == bidi.Levels[i])
      ++j;
    laeufe.push_back(Lauf{static_cast<int>(i), static_cast<int>(j - i), bidi.Levels[i], {}});
    i = j;
  }
  std::vector<int> ebenen;
  std::size_t gesamt = 0;
  // Depends on the length of the whole text. ShapeRun takes it by reference and leaves the rest
  // for the next run.
  std::int64_t budget = LayoutMotor::Budget(codepoints.size());
  for (Lauf& l : laeufe) {
    ShapeRun(codepoints.subspan(static_cast<std::size_t>(l.start), static_cast<std::size_t>(l.laenge)),
             l.ebene, *font, features, budget, l.glyphen);
    // Clusters so far count from the start of the run: cluster 2 in a run starting at 5 becomes 7.
    for (ShapedGlyph& g : l.glyphen)
      g.Cluster += l.start;
    // Must wait until shaping is done, since substitution and kerning work in logical order.
    if (l.ebene & 1)
      std::reverse(l.glyphen.begin(), l.glyphen.end());
    // Pushed even for a run without glyphs, or the indices from ReorderRuns would no longer match
    // laeufe.
    ebenen.push_back(l.ebene);
    gesamt += l.glyphen.size();
  }
  if (verbraucht)
    *verbraucht = LayoutMotor::Budget(codepoints.size()) - budget;
  std::vector<ShapedGlyph> ergebnis;
  ergebnis.reserve(gesamt);
  // Moves whole runs and leaves their inside alone, as odd ones were already reversed above.
  for (int k : ReorderRuns(ebenen)) {
    const auto& g = laeufe[static_cast<std::size_t>(k)].glyphen;
    ergebnis.insert(ergebnis.end(), g.begin(), g.end());
  }
  return ergebnis;
}

}  // namespace velmor::text
