/*
 * Turns the bytes of an sfnt file, a WOFF or WOFF2 wrapper, or one member of a collection into a
 * font object that answers queries from its buffer. Both Parse forms and ParseInSammlung fix the
 * buffer first and then run Lies, which fills the table directory, the key metrics and the
 * character map that later queries rely on. Opening may throw, whereas most lookups afterwards
 * check their own bounds and answer with 0, false or nothing. Two pieces of work wait for first
 * use, each behind its own once flag: entering a format 12 character map and building the kerning.
 */
#include "fonts/TrueTypeFont.h"

#include "fonts/SfntWriter.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/GlyphKerning.h"
#include "fonts/Woff2Font.h"
#include "fonts/WoffFont.h"

namespace velmor::fonts {

namespace {

// An sfnt header is 12 bytes, with the table count at byte 4. Each directory entry is 16 bytes:
// tag, checksum, offset and length, four bytes each.
constexpr std::size_t kSfntKopf = 12;
constexpr std::size_t kVerzeichnisEintrag = 16;

[[noreturn]] void Wirf(const std::string& meldung) {
  throw base::FormatFehler(meldung);
}

// Leerraum im Sinn von Unicode White_Space, wie ihn Namensfelder gelegentlich mitbringen.
bool IstLeerraum(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// The result is a view into the caller's text, so that text must outlive it. Input made up only of
// characters to strip gives an empty view.
std::u16string_view Beschnitten(std::u16string_view t, bool (*weg)(char16_t)) {
  while (!t.empty() && weg(t.front()))
    t.remove_prefix(1);
  while (!t.empty() && weg(t.back()))
    t.remove_suffix(1);
  return t;
}

}  // namespace

int TrueTypeFont::U16(std::int64_t pos) const {
  if (!LiegtInnen(bytes_, pos, 2))
    Wirf("sfnt: Lesezugriff jenseits der Datei.");
  return LeseU16(bytes_.data() + pos);
}

int TrueTypeFont::S16(std::int64_t pos) const {
  if (!LiegtInnen(bytes_, pos, 2))
    Wirf("sfnt: Lesezugriff jenseits der Datei.");
  return LeseS16(bytes_.data() + pos);
}

// The value comes back signed, so anything from 0x80000000 up turns negative. A caller that needs
// the full range casts it back, as ParseFormat12 does with its group count.
std::int32_t TrueTypeFont::U32(std::int64_t pos) const {
  if (!LiegtInnen(bytes_, pos, 4))
    Wirf("sfnt: Lesezugriff jenseits der Datei.");
  return static_cast<std::int32_t>(LeseU32(bytes_.data() + pos));
}

std::shared_ptr<const TrueTypeFont> TrueTypeFont::Parse(ByteSpan bytes) {
  std::shared_ptr<const std::vector<std::uint8_t>> besitz;
  if (WoffFont::IsWoff(bytes))
    besitz = std::make_shared<const std::vector<std::uint8_t>>(WoffFont::Unpack(bytes));
  else if (Woff2Font::IsWoff2(bytes))
    besitz = std::make_shared<const std::vector<std::uint8_t>>(Woff2Font::Unpack(bytes));
  else
    besitz = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
  return Parse(std::move(besitz));
}

std::shared_ptr<const TrueTypeFont> TrueTypeFont::Parse(
    std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
  if (!bytes)
    throw base::ArgumentNullFehler("bytes");
  if (WoffFont::IsWoff(*bytes))
    bytes = std::make_shared<const std::vector<std::uint8_t>>(WoffFont::Unpack(*bytes));
  else if (Woff2Font::IsWoff2(*bytes))
    bytes = std::make_shared<const std::vector<std::uint8_t>>(Woff2Font::Unpack(*bytes));
  // The constructor is private, so make_shared cannot reach it. The object belongs to the
  // shared_ptr before Lies runs, so a throw there still destroys it.
  std::shared_ptr<TrueTypeFont> schrift(new TrueTypeFont());
  schrift->besitz_ = std::move(bytes);
  // bytes_ is only a view into the vector held by besitz_. The owner must therefore be set first
  // and must not be exchanged afterwards.
  schrift->bytes_ = ByteSpan(*schrift->besitz_);
  schrift->Lies();
  return schrift;
}

namespace {
// Ein Lesen beim Öffnen an Ort und Stelle verliesse seine Tabelle: dann entscheidet die herausgelöste
// Datei (dort läse es, was dahinter liegt, hier die Nachbarn in der Sammlung).
struct AusserhalbDerTabelle {};
}  // namespace

std::shared_ptr<const TrueTypeFont> TrueTypeFont::ParseInSammlung(
    std::shared_ptr<const std::vector<std::uint8_t>> datei, std::uint32_t kopf) {
  if (!datei)
    throw base::ArgumentNullFehler("datei");
  std::shared_ptr<TrueTypeFont> schrift(new TrueTypeFont());
  schrift->besitz_ = std::move(datei);
  schrift->bytes_ = ByteSpan(*schrift->besitz_);
  // Must be set before Lies, which only then applies the stricter limits of each table.
  schrift->inSammlung_ = true;
  try {
    schrift->Lies(kopf);
  } catch (const AusserhalbDerTabelle&) {
    // Only this one signal becomes an empty result. A FormatFehler from Lies passes through to the
    // caller, so null and an exception mean different things.
    return nullptr;
  }
  // The strict mode applies to opening only; ausSammlung_ stays set, so that AlsEinzeldatei knows
  // to reassemble the tables.
  schrift->inSammlung_ = false;
  schrift->ausSammlung_ = true;
  return schrift;
}

std::vector<std::uint8_t> TrueTypeFont::AlsEinzeldatei() const {
  if (!ausSammlung_)
    return {bytes_.begin(), bytes_.end()};
  std::vector<SfntTable> tabellen;
  // Tables come in the order of the map, sorted by tag. An entry that points outside the bytes is
  // left out instead of failing the whole export.
  for (const auto& [tag, e] : tabellen_)
    if (LiegtInnen(bytes_, e.Offset, e.Length))
      tabellen.push_back(
          {tag, bytes_.subspan(static_cast<std::size_t>(e.Offset), static_cast<std::size_t>(e.Length))});
  return SfntWriter::Write(sfntVersion_, tabellen);
}

// The order matters: the directory comes first, because all later steps find their tables through
// it, and the metrics come before the character map. kopf shifts only the header and directory;
// table offsets count from the start of the buffer.
void TrueTypeFont::Lies(std::int64_t kopf) {
  if (bytes_.size() < kSfntKopf || !LiegtInnen(bytes_, kopf, kSfntKopf))
    Wirf("Zu kurz fuer eine sfnt-Datei.");
  // Die sfnt-Version wird nicht angesehen: jede Kennung (auch "true", "OTTO") wird gelesen.
  sfntVersion_ = LeseU32(bytes_.data() + kopf);
  const int anzahl = U16(kopf + 4);
  for (int i = 0; i < anzahl; ++i) {
    const std::int64_t satz = kopf + kSfntKopf + kVerzeichnisEintrag * static_cast<std::int64_t>(i);
    if (!LiegtInnen(bytes_, satz, kVerzeichnisEintrag))
      Wirf("Tabellenverzeichnis abgeschnitten.");
    const std::string tag = TagText(bytes_.data() + satz);
    const std::uint32_t offset = LeseU32(bytes_.data() + satz + 8);
    const std::uint32_t laenge = LeseU32(bytes_.data() + satz + 12);
    // Testing both values with one OR works because only the top bit matters. Without it, the
    // casts to int32 below could yield negative offsets or lengths.
    if ((offset | laenge) & 0x80000000u)
      Wirf("Tabelle '" + tag + "' hat einen ungueltigen Offset/Laenge.");
    // If a tag appears twice, the later entry replaces the earlier one.
    tabellen_[tag] = TableEntry{static_cast<std::int32_t>(offset), static_cast<std::int32_t>(laenge)};
  }
  TableEntry head, hhea, maxp;
  for (auto [tag, ziel] : {std::pair{"head", &head}, {"hhea", &hhea}, {"maxp", &maxp}}) {
    if (!TryGetTable(tag, *ziel))
      Wirf(std::string("Pflichttabelle '") + tag + "' fehlt.");
  }
  // Each minimum covers the furthest field read below: hhea is read at 34 for two bytes, giving
  // 36, and maxp at 4 for two bytes, giving 6. For a standalone file only the end of the file
  // limits these reads.
  if (inSammlung_ && (head.Length < 54 || hhea.Length < 36 || maxp.Length < 6))
    throw AusserhalbDerTabelle{};
  unitsPerEm_ = U16(head.Offset + 18);
  xMin_ = S16(head.Offset + 36);
  yMin_ = S16(head.Offset + 38);
  xMax_ = S16(head.Offset + 40);
  yMax_ = S16(head.Offset + 42);
  indexToLocFormat_ = S16(head.Offset + 50);
  ascender_ = S16(hhea.Offset + 4);
  descender_ = S16(hhea.Offset + 6);
  numberOfHMetrics_ = U16(hhea.Offset + 34);
  glyphCount_ = U16(maxp.Offset + 4);
  // MeasureText divides by this value, so a font with 0 must not come into being.
  if (unitsPerEm_ == 0)
    Wirf("sfnt: unitsPerEm ist 0.");
  TableEntry cmap;
  if (TryGetTable("cmap", cmap)) {
    if (!inSammlung_) {
      BuildCmap(cmap.Offset);
    } else {
      // Nur in der Tabelle lesen; jeder Schritt darüber hinaus, auch ein Fehler, heisst: herauslösen.
      const ByteSpan alle = bytes_;
      // The view keeps its start and only loses its end, so absolute offsets stay valid while any
      // read past the cmap table fails. The table itself must lie within the bytes, or first()
      // would be called out of range.
      bytes_ = alle.first(std::size_t(cmap.Offset) + std::size_t(cmap.Length));
      try {
        BuildCmap(cmap.Offset);
      } catch (const base::Fehler&) {
        grenzeVerletzt_ = true;
      }
      // Restore the full view before leaving, since the other tables may lie behind the cmap.
      bytes_ = alle;
      if (grenzeVerletzt_)
        throw AusserhalbDerTabelle{};
    }
  }
  // These tables are optional here. Where one is missing its member stays empty, and the queries
  // that need it answer 0 or false.
  for (auto [tag, ziel] : {std::pair{"glyf", &glyf_}, {"loca", &loca_}, {"hmtx", &hmtx_}}) {
    TableEntry e;
    if (TryGetTable(tag, e))
      *ziel = e;
  }
}

bool TrueTypeFont::TryGetTable(std::string_view tag, TableEntry& eintrag) const noexcept {
  const auto it = tabellen_.find(std::string(tag));
  if (it == tabellen_.end()) {
    eintrag = TableEntry{};
    return false;
  }
  eintrag = it->second;
  return true;
}

bool TrueTypeFont::HasCffOutlines() const noexcept {
  // Tags have exactly four characters, so the blank in "CFF " is part of the key. A font that has
  // both tables counts as one with glyf outlines.
  return tabellen_.contains("CFF ") && !tabellen_.contains("glyf");
}

// ---- Zeichentabelle ----

// Wie LiegtInnen; beim Lesen an Ort und Stelle (die Bytes enden mit der cmap-Tabelle) wird vermerkt,
// wenn ein Lesen die Tabelle verliesse. vorEnde: nur pos < Ende verlangt, wie bei der Wahl der
// Teiltabelle.
bool TrueTypeFont::Innen(std::int64_t pos, std::int64_t n, bool vorEnde) noexcept {
  // With vorEnde, n is ignored and there is no lower limit; BuildCmap checks teil >= 1 itself
  // before asking.
  const bool innen = vorEnde ? pos < static_cast<std::int64_t>(bytes_.size()) : LiegtInnen(bytes_, pos, n);
  if (!innen)
    grenzeVerletzt_ = true;
  return innen;
}

// Picks one subtable by platform and encoding and reads only that one. There is no fallback to the
// next best if its format is not supported; the map then stays empty.
void TrueTypeFont::BuildCmap(std::int64_t cmap) {
  if (cmap < 1 || !Innen(cmap, 4))
    return;
  const int anzahl = U16(cmap + 2);
  int besterRang = -1;
  std::int64_t beste = -1;
  for (int i = 0; i < anzahl; ++i) {
    const std::int64_t satz = cmap + 4 + 8 * static_cast<std::int64_t>(i);
    if (!Innen(satz, 8))
      break;
    const int plattform = LeseU16(bytes_.data() + satz);
    const int kodierung = LeseU16(bytes_.data() + satz + 2);
    const std::int64_t teil = cmap + LeseU32(bytes_.data() + satz + 4);
    // Windows with full Unicode (3, 10) beats Windows BMP (3, 1), then comes the Unicode platform.
    // Everything else has rank 0 and still beats the initial -1, so a lone Mac subtable is used.
    int rang = 0;
    if (plattform == 3 && kodierung == 10)
      rang = 3;
    else if (plattform == 3 && kodierung == 1)
      rang = 2;
    else if (plattform == 0)
      rang = 1;
    // The strict comparison keeps the first of several subtables with equal rank. The range check
    // comes last, so Innen records a violation only for a candidate that would win.
    if (rang > besterRang && teil >= 1 && Innen(teil, 0, true)) {
      besterRang = rang;
      beste = teil;
    }
  }
  if (beste < 0)
    return;
  switch (U16(beste)) {
    case 0:
      ParseFormat0(beste);
      break;
    case 2:
      ParseFormat2(beste);
      break;
    case 4:
      ParseFormat4(beste);
      break;
    case 6:
      ParseFormat6(beste);
      break;
    case 12:
      ParseFormat12(beste);
      break;
    default:
      break;  // 8, 10, 13, 14, ...: keine Zeichen
  }
}

void TrueTypeFont::ParseFormat0(std::int64_t p) {
  // 262 bytes are 6 bytes of header plus one glyph byte for each of the 256 codes. This one check
  // covers the unchecked indexing in the loop.
  if (!Innen(p, 262))
    Wirf("sfnt: cmap Format 0 zu kurz.");
  for (int c = 0; c < 256; ++c) {
    const std::uint8_t g = bytes_[p + 6 + c];
    if (g != 0)
      cmap_->Set(c, g);
  }
}

// Mixed one- and two-byte codes: each possible first byte j has a key that leads to a subheader.
// 256 keys of two bytes follow the 6 header bytes, so the subheaders begin at p + 518.
void TrueTypeFont::ParseFormat2(std::int64_t p) {
  int besucht = 0;
  for (int j = 0; j < 256 && besucht < kMaxCmapCodepunkte; ++j) {
    const int k = U16(p + 6 + 2 * j);
    // The key is already eight times the subheader number; dividing and multiplying again rounds
    // it down to a whole subheader.
    const std::int64_t kopf = p + 518 + static_cast<std::int64_t>(k / 8) * 8;
    const int erster = U16(kopf);
    const int anzahl = U16(kopf + 2);
    const int delta = S16(kopf + 4);
    // The stored offset counts from its own position at kopf + 6, not from the start of the
    // subtable.
    const std::int64_t feld = kopf + 6 + U16(kopf + 6);
    const auto bilde = [&](std::uint32_t code, int e) {
      const int wert = U16(feld + 2 * static_cast<std::int64_t>(e));
      if (wert != 0)
        cmap_->Set(code, static_cast<std::uint32_t>((delta + wert) & 0xFFFF));
    };
    // Any subheader but the first means a two-byte code: with j = 0x81, erster = 0x40 and e = 0
    // the code is 0x8140. Subheader 0 stands for the single byte j itself, which must lie in its
    // range.
    if (k / 8 != 0) {
      for (int e = 0; e < anzahl && besucht < kMaxCmapCodepunkte; ++e, ++besucht)
        bilde(static_cast<std::uint32_t>(j * 256 + erster + e), e);
    } else if (j >= erster && j < erster + anzahl) {
      ++besucht;
      bilde(static_cast<std::uint32_t>(j), j - erster);
    }
  }
}

void TrueTypeFont::ParseFormat4(std::int64_t p) {
  // This field holds twice the number of segments, which is also the byte length of each parallel
  // array. With 3 segments it is 6, so the start codes lie at p + 22, the deltas at p + 28 and the
  // range offsets at p + 34. The two bytes between end and start codes are padding.
  const std::int64_t segX2 = U16(p + 6);
  int besucht = 0;
  for (std::int64_t s = 0; s < segX2 / 2 && besucht < kMaxCmapCodepunkte; ++s) {
    const int ende = U16(p + 14 + 2 * s);
    const int anfang = U16(p + 16 + segX2 + 2 * s);
    const int delta = S16(p + 16 + 2 * segX2 + 2 * s);
    const std::int64_t ro = p + 16 + 3 * segX2 + 2 * s;
    const int bereichsOffset = U16(ro);
    // 0xFFFF marks the closing segment and is never entered. The budget besucht runs across all
    // segments, so overlapping ranges cannot multiply the work.
    for (int code = anfang; code <= ende && code != 0xFFFF && besucht < kMaxCmapCodepunkte;
         ++code, ++besucht) {
      int glyphe;
      if (bereichsOffset == 0) {
        // The sum counts modulo 65536: code 65 with delta -36 gives glyph 29, and a negative sum
        // wraps around to the top.
        glyphe = (code + delta) & 0xFFFF;
      } else {
        // The range offset counts from the place where it is stored itself, which is why ro is
        // kept. The place may lie in the glyph array behind it; codes whose entry falls outside
        // the bytes stay without a glyph.
        const std::int64_t stelle = ro + bereichsOffset + 2 * static_cast<std::int64_t>(code - anfang);
        if (!Innen(stelle, 2))
          continue;
        const int wert = LeseU16(bytes_.data() + stelle);
        if (wert == 0)
          continue;
        glyphe = (wert + delta) & 0xFFFF;
      }
      if (glyphe != 0)
        cmap_->Set(static_cast<std::uint32_t>(code), static_cast<std::uint32_t>(glyphe));
    }
  }
}

void TrueTypeFont::ParseFormat6(std::int64_t p) {
  const int erster = U16(p + 6);
  const int anzahl = U16(p + 8);
  for (int i = 0; i < anzahl && i < kMaxCmapCodepunkte; ++i) {
    const int g = U16(p + 10 + 2 * static_cast<std::int64_t>(i));
    if (g != 0)
      cmap_->Set(static_cast<std::uint32_t>(erster + i), static_cast<std::uint32_t>(g));
  }
}

// Beim Öffnen nur die Zahl der Gruppen: das einzige Lesen, das scheitern kann. Die Gruppen selbst
// prüfen ihre Grenzen und enden an der ersten, die nicht mehr in den Bytes liegt.
void TrueTypeFont::ParseFormat12(std::int64_t p) {
  const std::uint32_t gruppen = static_cast<std::uint32_t>(U32(p + 12));
  // An Ort und Stelle (die Bytes enden mit der cmap-Tabelle) müssen alle Gruppen in der Tabelle
  // liegen, damit das spätere Eintragen dieselben Bytes liest wie in der herausgelösten Datei.
  if (inSammlung_)
    Innen(p + 16, 12 * static_cast<std::int64_t>(gruppen));
  // From now on Cmap() calls TrageFormat12Ein first. The checked read of the count above is what
  // allows that method to read it without a check.
  format12_ = p;
}

void TrueTypeFont::TrageFormat12Ein() const noexcept {
  // The method is const, but the CharacterMap behind the unique_ptr can still be changed. The once
  // flag makes sure that no thread sees it half filled.
  std::call_once(format12Einmal_, [this] {
    const std::int64_t p = format12_;
    const std::uint32_t gruppen = LeseU32(bytes_.data() + p + 12);
    int besucht = 0;
    for (std::uint32_t i = 0; i < gruppen && besucht < kMaxCmapCodepunkte; ++i) {
      const std::int64_t g = p + 16 + 12 * static_cast<std::int64_t>(i);
      if (!LiegtInnen(bytes_, g, 12))
        break;
      const std::uint32_t anfang = LeseU32(bytes_.data() + g);
      const std::uint32_t ende =
          std::min<std::uint32_t>(LeseU32(bytes_.data() + g + 4), CharacterMap::kHoechsterCodepunkt);
      const std::uint32_t glyphe = LeseU32(bytes_.data() + g + 8);
      // Die Gruppe als Folge, so weit die Obergrenze der besuchten Codepunkte reicht.
      if (anfang <= ende) {
        // Computed in 64 bits so that adding 1 cannot wrap. A group from 0x20 to 0x7E has 95
        // codepoints; with only 50 left in the budget, its first 50 are entered.
        const std::uint64_t anzahl = std::min<std::uint64_t>(std::uint64_t{ende} - anfang + 1,
                                                             std::uint64_t(kMaxCmapCodepunkte - besucht));
        cmap_->SetzeFolge(anfang, anzahl, glyphe);
        besucht += static_cast<int>(anzahl);
      }
    }
  });
}

std::vector<int> TrueTypeFont::GlyphIdsForText(std::u16string_view text) const {
  std::vector<int> glyphen;
  glyphen.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t cp = text[i];
    // A high surrogate followed by a low one forms a single codepoint: D83D DE00 becomes 0x1F600.
    // An unpaired surrogate is looked up as it stands, so the result can be shorter than the text
    // but never longer.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    glyphen.push_back(GidForCodepoint(cp));
  }
  return glyphen;
}

namespace {
std::atomic<TrueTypeFont::Abschied> gAbschied{nullptr};
}  // namespace

void TrueTypeFont::SetzeAbschied(Abschied abschied) noexcept {
  gAbschied.store(abschied);
}

TrueTypeFont::~TrueTypeFont() {
  // Read once into a local, so that the test and the call see the same pointer. The members are
  // still intact at this point, and the call also happens for a font whose opening failed in Lies.
  if (const Abschied abschied = gAbschied.load())
    abschied(this);
}

const GlyphKerning* TrueTypeFont::Kerning() const {
  // call_once veröffentlicht das Ergebnis mit einer happens-before-Kante an alle späteren Leser.
  std::call_once(kerningEinmal_, [this] { kerning_ = GlyphKerning::Build(*this); });
  // The pointer belongs to the font and is valid only as long as the font lives.
  return kerning_.get();
}

double TrueTypeFont::MeasureText(std::u16string_view text, double size) const {
  const std::vector<int> glyphen = GlyphIdsForText(text);
  // A single glyph has no pair, so short measurements do not trigger building the kerning.
  const GlyphKerning* kerning = glyphen.size() > 1 ? Kerning() : nullptr;
  std::int64_t summe = 0;
  for (std::size_t i = 0; i < glyphen.size(); ++i) {
    summe += AdvanceWidth(glyphen[i]);
    if (kerning && i > 0)
      summe += kerning->Between(glyphen[i - 1], glyphen[i]);
  }
  // The sum stays in whole font units and is scaled only once: 1500 units at 1000 per em and size
  // 12 give 18.
  return static_cast<double>(summe) / unitsPerEm_ * size;
}

// ---- Metriken ----

int TrueTypeFont::AdvanceWidth(int glyph) const noexcept {
  if (glyph < 0 || glyph >= glyphCount_ || numberOfHMetrics_ == 0 || !hmtx_)
    return 0;
  const TableEntry& hmtx = *hmtx_;
  // Glyphs past the last full entry share its advance. In a monospaced font with a single entry,
  // every glyph therefore reads entry 0.
  const int eintrag = std::min(glyph, numberOfHMetrics_ - 1);
  const std::int64_t stelle = hmtx.Offset + 4 * static_cast<std::int64_t>(eintrag);
  return LiegtInnen(bytes_, stelle, 2) ? LeseU16(bytes_.data() + stelle) : 0;
}

int TrueTypeFont::LeftSideBearing(int glyph) const noexcept {
  if (glyph < 0 || glyph >= glyphCount_ || !hmtx_)
    return 0;
  const TableEntry& hmtx = *hmtx_;
  // The table starts with four-byte pairs of advance and bearing, followed by bare two-byte
  // bearings. With 3 pairs, glyph 5 lies at 2 * 5 + 2 * 3 = 16, the same as 12 bytes of pairs plus
  // two bearings.
  const std::int64_t stelle = glyph < numberOfHMetrics_
                                  ? hmtx.Offset + 4 * static_cast<std::int64_t>(glyph) + 2
                                  : hmtx.Offset + 2 * static_cast<std::int64_t>(glyph) +
                                        2 * static_cast<std::int64_t>(numberOfHMetrics_);
  // Innerhalb der Tabelle und der Datei.
  if (stelle + 2 > static_cast<std::int64_t>(hmtx.Offset) + hmtx.Length || !LiegtInnen(bytes_, stelle, 2))
    return 0;
  return LeseS16(bytes_.data() + stelle);
}

// ---- Namen ----

std::optional<std::string> TrueTypeFont::FamilyName() const {
  // Name 16 is the typographic family; name 1 is the older form, which often splits a large family
  // into several. SubfamilyName does the same with 17 and 2.
  if (auto n = ReadNameRecord(16))
    return n;
  return ReadNameRecord(1);
}

std::optional<std::string> TrueTypeFont::SubfamilyName() const {
  if (auto n = ReadNameRecord(17))
    return n;
  return ReadNameRecord(2);
}

std::optional<std::string> TrueTypeFont::ReadNameRecord(int nameId) const {
  try {
    return ReadNameRecordOderWirf(nameId);
  } catch (const base::FormatFehler&) {
    // A record that reaches past the file ends the search as a whole, so a name already found
    // before it is dropped as well.
    return std::nullopt;
  }
}

std::optional<std::string> TrueTypeFont::ReadNameRecordOderWirf(int nameId) const {
  TableEntry name;
  if (!TryGetTable("name", name))
    return std::nullopt;
  const int anzahl = U16(name.Offset + 2);
  const int textAnfang = U16(name.Offset + 4);
  int besteWertung = 1 << 30;
  std::optional<std::string> bester;
  for (int i = 0; i < anzahl; ++i) {
    const std::int64_t satz = name.Offset + 6 + 12 * static_cast<std::int64_t>(i);
    const int plattform = U16(satz);
    const int sprache = U16(satz + 4);
    const int id = U16(satz + 6);
    const int laenge = U16(satz + 8);
    const int offset = U16(satz + 10);
    if (id != nameId || (plattform != 0 && plattform != 1 && plattform != 3) || laenge == 0)
      continue;
    const std::int64_t stelle = static_cast<std::int64_t>(name.Offset) + textAnfang + offset;
    if (!LiegtInnen(bytes_, stelle, laenge))
      continue;
    const bool bevorzugt =
        (plattform == 3 && sprache == 0x0409) || (plattform == 1 && sprache == 0) || plattform == 0;
    // Lower is better: Windows English 0, other Windows 1, Unicode 2, Mac English 4, other Mac 5.
    // Platform 0 always counts as preferred, so 3 does not occur.
    const int wertung = (plattform == 3 ? 0 : plattform == 0 ? 2 : 4) + (bevorzugt ? 0 : 1);
    if (wertung >= besteWertung)
      continue;
    std::u16string text;
    const std::uint8_t* p = bytes_.data() + stelle;
    if (plattform == 1) {
      text.assign(p, p + laenge);  // ISO 8859-1 ist der Anfang von Unicode
    } else {
      // Two bytes per UTF-16 unit, high byte first; an odd last byte is ignored.
      for (int k = 0; k + 1 < laenge; k += 2)
        text.push_back(static_cast<char16_t>(LeseU16(p + k)));
    }
    std::u16string_view kern = Beschnitten(text, IstLeerraum);
    kern = Beschnitten(kern, [](char16_t c) { return c == 0; });
    // Skipped before besteWertung is set, so a blank record with a good rank does not block a
    // usable one with a worse rank.
    if (kern.empty())
      continue;
    besteWertung = wertung;
    bester = base::Utf16ZuUtf8(kern);
  }
  return bester;
}

// ---- Glyphen ----

bool TrueTypeFont::LocaEintrag(std::int64_t loca, int i, std::int64_t& wert) const noexcept {
  // The long format stores byte offsets, the short one half of them: a stored 150 means byte 300.
  // All offsets count from the start of glyf.
  if (indexToLocFormat_ != 0) {
    const std::int64_t stelle = loca + 4 * static_cast<std::int64_t>(i);
    if (!LiegtInnen(bytes_, stelle, 4))
      return false;
    const std::uint32_t v = LeseU32(bytes_.data() + stelle);
    if (v & 0x80000000u)
      return false;
    wert = v;
  } else {
    const std::int64_t stelle = loca + 2 * static_cast<std::int64_t>(i);
    if (!LiegtInnen(bytes_, stelle, 2))
      return false;
    wert = 2 * static_cast<std::int64_t>(LeseU16(bytes_.data() + stelle));
  }
  return true;
}

bool TrueTypeFont::TryGlyphLocation(int glyph, std::int64_t& offset, std::int64_t& length) const noexcept {
  offset = 0;
  length = 0;
  if (glyph < 0 || glyph >= glyphCount_ || !glyf_ || !loca_)
    return false;
  const TableEntry& glyf = *glyf_;
  const TableEntry& loca = *loca_;
  std::int64_t anfang = 0, ende = 0;
  // A glyph ends where the next begins, so glyph + 1 is read even for the last glyph. Equal values
  // mean an empty glyph, such as a space: the answer is true with length 0.
  if (!LocaEintrag(loca.Offset, glyph, anfang) || !LocaEintrag(loca.Offset, glyph + 1, ende) || ende < anfang)
    return false;
  if (!LiegtInnen(bytes_, glyf.Offset + anfang, ende - anfang))
    return false;
  offset = glyf.Offset + anfang;
  length = ende - anfang;
  return true;
}

std::vector<GlyphComponent> TrueTypeFont::CompositeParts(int glyph) const {
  std::vector<GlyphComponent> teile;
  std::int64_t offset = 0, laenge = 0;
  // The first two bytes hold the contour count, and a negative one marks a composite glyph. The
  // length test must come before this read, and 10 bytes are the glyph header that the components
  // follow.
  if (!TryGlyphLocation(glyph, offset, laenge) || laenge < 10 || LeseS16(bytes_.data() + offset) >= 0)
    return teile;
  const std::uint8_t* g = bytes_.data() + offset;
  std::int64_t p = 10;
  bool punktweise = false;
  // Each round reads one component and checks every part against laenge before touching it. If the
  // data breaks off, the components read so far are kept.
  for (int n = 0; n < kMaxKompositTeile; ++n) {
    if (p + 4 > laenge)
      break;
    const int flags = LeseU16(g + p);
    GlyphComponent k;
    k.GlyphId = LeseU16(g + p + 2);
    const int argumente = (flags & 0x0001) ? 4 : 2;
    if (p + 4 + argumente > laenge)
      break;
    std::int64_t q = p + 4;
    // Bit 0x0002 says that the arguments are offsets, bit 0x0001 that they are words instead of
    // signed bytes. Without 0x0002 they are point numbers, which cannot be turned into an offset
    // here.
    if (flags & 0x0002) {
      if (flags & 0x0001) {
        k.Dx = LeseS16(g + q);
        k.Dy = LeseS16(g + q + 2);
      } else {
        k.Dx = static_cast<std::int8_t>(g[q]);
        k.Dy = static_cast<std::int8_t>(g[q + 1]);
      }
    } else {
      punktweise = true;
    }
    q += argumente;
    const int matrix = (flags & 0x0008) ? 2 : (flags & 0x0040) ? 4 : (flags & 0x0080) ? 8 : 0;
    if (q + matrix > laenge)
      break;
    // F2Dot14 has 14 fractional bits, so 0x4000 is 1.0 and 0xC000 is -1.0.
    const auto f2 = [&](std::int64_t s) { return LeseS16(g + s) / 16384.0; };
    if (flags & 0x0008) {
      k.ScaleX = k.ScaleY = f2(q);
    } else if (flags & 0x0040) {
      k.ScaleX = f2(q);
      k.ScaleY = f2(q + 2);
    } else if (flags & 0x0080) {
      k.ScaleX = f2(q);
      k.Scale01 = f2(q + 2);
      k.Scale10 = f2(q + 4);
      k.ScaleY = f2(q + 6);
    }
    teile.push_back(k);
    p = q + matrix;
    if (!(flags & 0x0020))
      break;
  }
  if (punktweise) {
    // Matching points requires the outlines, so the reader works out the placements. They replace
    // the offsets of all components, but only if both lists have the same length; otherwise the
    // values read above stay.
    const std::vector<ComponentPlacement> aufgeloest = GlyphBoundsReader(*this).ResolveComposite(glyph);
    if (aufgeloest.size() == teile.size()) {
      for (std::size_t i = 0; i < teile.size(); ++i) {
        // Hälften von null weg, wie std::round.
        const auto runde = [](double v) {
          // Clamped before the cast, because converting a double outside the int32 range is
          // undefined.
          return static_cast<std::int32_t>(std::clamp(std::round(v), -2147483648.0, 2147483647.0));
        };
        teile[i].Dx = runde(aufgeloest[i].Dx);
        teile[i].Dy = runde(aufgeloest[i].Dy);
      }
    }
  }
  return teile;
}

// Keeps the order of the components, and a glyph used twice appears twice.
std::vector<int> TrueTypeFont::CompositeComponents(int glyph) const {
  std::vector<int> ids;
  for (const GlyphComponent& k : CompositeParts(glyph))
    ids.push_back(k.GlyphId);
  return ids;
}

// ---- CFF ----

bool TrueTypeFont::IsCidKeyedCff() const noexcept {
  TableEntry cff;
  if (!TryGetTable("CFF ", cff))
    return false;
  const std::int64_t ende = std::min<std::int64_t>(static_cast<std::int64_t>(cff.Offset) + cff.Length,
                                                   static_cast<std::int64_t>(bytes_.size()));
  const std::uint8_t* d = bytes_.data();
  const auto passt = [&](std::int64_t pos, std::int64_t n) {
    return pos >= cff.Offset && n >= 0 && pos + n <= ende;
  };
  // Offsets in an INDEX are big-endian numbers of 1 to 4 bytes; any other size is refused.
  const auto offset = [&](std::int64_t pos, int groesse, std::int64_t& wert) {
    if (groesse < 1 || groesse > 4 || !passt(pos, groesse))
      return false;
    wert = 0;
    for (int i = 0; i < groesse; ++i)
      wert = (wert << 8) | d[pos + i];
    return true;
  };
  if (!passt(cff.Offset, 3))
    return false;
  // Byte 2 of the header gives its own length, so a longer header is skipped correctly.
  std::int64_t p = cff.Offset + d[cff.Offset + 2];
  // Name INDEX überspringen.
  if (!passt(p, 2))
    return false;
  int anzahl = LeseU16(d + p);
  if (anzahl != 0) {
    if (!passt(p + 2, 1))
      return false;
    const int groesse = d[p + 2];
    std::int64_t letzter = 0;
    if (!offset(p + 3 + static_cast<std::int64_t>(anzahl) * groesse, groesse, letzter))
      return false;
    // INDEX offsets count from 1, hence the - 1. With one name of 6 bytes and offset size 1 the
    // last offset is 7, which leads to p + 3 + 2 - 1 + 7 = p + 11: count and size 3, offsets 2,
    // data 6.
    p = p + 3 + static_cast<std::int64_t>(anzahl + 1) * groesse - 1 + letzter;
  } else {
    // An empty INDEX consists of its count alone, without offset size or offsets.
    p += 2;
  }
  // Erstes Objekt des Top-DICT-INDEX.
  if (!passt(p, 3))
    return false;
  anzahl = LeseU16(d + p);
  const int groesse = d[p + 2];
  std::int64_t erster = 0, zweiter = 0;
  if (anzahl == 0 || !offset(p + 3, groesse, erster) || !offset(p + 3 + groesse, groesse, zweiter))
    return false;
  const std::int64_t daten = p + 3 + static_cast<std::int64_t>(anzahl + 1) * groesse - 1;
  std::int64_t q = daten + erster;
  const std::int64_t dictEnde = daten + zweiter;
  if (erster < 1 || zweiter < erster || !passt(q, dictEnde - q))
    return false;
  // Operands must be skipped at their full length, otherwise a 12 followed by 30 inside a number
  // could pass for the operator. Each branch moves q forward by at least one byte, so the loop
  // ends.
  while (q < dictEnde) {
    const int b = d[q];
    if (b == 12) {
      if (q + 1 >= dictEnde)
        return false;
      if (d[q + 1] == 30)
        return true;
      q += 2;
    } else if (b == 28) {
      q += 3;
    } else if (b == 29) {
      q += 5;
    } else if (b == 30) {
      ++q;
      // A real number packs two half-bytes into each byte and ends with the half-byte F in either
      // place. The step after the loop passes the byte that contains it.
      while (q < dictEnde && (d[q] & 0x0F) != 0x0F && (d[q] >> 4) != 0x0F)
        ++q;
      ++q;
    } else if (b >= 247 && b <= 254) {
      q += 2;
    } else {
      ++q;
    }
  }
  return false;
}

}  // namespace velmor::fonts
