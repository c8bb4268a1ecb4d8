/*
 * Answers metric, encoding and outline questions for the twelve standard fonts from constant
 * tables, and wraps either such a font or an embedded TrueType font in PhysicalFont. Widths depend
 * on the WinAnsi encoder: a character is first mapped to its byte, which then indexes the width
 * table. Text that WinAnsi cannot carry is rewritten beforehand by Substitute. PhysicalFont copies
 * its metrics in when it is built and later dispatches on its kind.
 */
#include "fonts/Standardschriften.h"

#include <ostream>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "fonts/StandardBreiten.h"
#include "fonts/TrueTypeFont.h"

// Die drei eingebauten Umrissschriften legt der Bau als Bytefelder daneben (siehe CMakeLists.txt).
extern "C" {
// Each font is a pair of symbols marking its first byte and the position after its last; the
// length is their difference.
extern const std::uint8_t velmor_texgyreheros[], velmor_texgyreheros_ende[];
extern const std::uint8_t velmor_texgyretermes[], velmor_texgyretermes_ende[];
extern const std::uint8_t velmor_texgyrecursor[], velmor_texgyrecursor_ende[];
}

namespace velmor::fonts {

namespace {

using namespace standardbreiten;

// Two scales stand side by side: ascent and descent count in 1/1000 em, the two extents in 1/2048
// em.
struct Metrik {
  std::string_view name;
  int ascent, descent, extentTop, extentBottom;
  const std::int16_t* ascii;    // 95 Breiten der Codes 32 bis 126; nullptr: Courier
  const std::int16_t* winAnsi;  // 128 Breiten der Codes 128 bis 255, -1 ohne Breite
};

// Indexed by the numeric value of StandardFont, so the rows must keep the order of that enum. The
// oblique Helvetica faces share the width arrays of their upright forms.
constexpr Metrik kMetriken[Standard14Fonts::kAnzahl] = {
    {"Helvetica", 718, -207, 1854, -434, kHelveticaAscii, kHelveticaWinAnsi},
    {"Helvetica-Bold", 718, -207, 1854, -434, kHelveticaBoldAscii, kHelveticaBoldWinAnsi},
    {"Helvetica-Oblique", 718, -207, 1854, -434, kHelveticaAscii, kHelveticaWinAnsi},
    {"Helvetica-BoldOblique", 718, -207, 1854, -434, kHelveticaBoldAscii, kHelveticaBoldWinAnsi},
    {"Times-Roman", 683, -217, 1825, -443, kTimesRomanAscii, kTimesRomanWinAnsi},
    {"Times-Bold", 676, -205, 1825, -443, kTimesBoldAscii, kTimesBoldWinAnsi},
    {"Times-Italic", 683, -205, 1825, -443, kTimesItalicAscii, kTimesItalicWinAnsi},
    {"Times-BoldItalic", 699, -205, 1825, -443, kTimesBoldItalicAscii, kTimesBoldItalicWinAnsi},
    {"Courier", 629, -157, 1705, -615, nullptr, nullptr},
    {"Courier-Bold", 626, -142, 1705, -615, nullptr, nullptr},
    {"Courier-Oblique", 629, -157, 1705, -615, nullptr, nullptr},
    {"Courier-BoldOblique", 626, -142, 1705, -615, nullptr, nullptr},
};

// Same order as kMetriken, so a StandardFont value also finds its name here.
constexpr std::string_view kNamen[Standard14Fonts::kAnzahl] = {
    "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
    "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique"};

// Was Windows 1252 an 0x80 bis 0x9F legt (0 für die freien Codes).
constexpr char16_t kObereSteuerzeichen[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                              0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

const Metrik& MetrikVon(StandardFont font) {
  const auto i = static_cast<unsigned>(font);
  // A cast can give the enum a value beyond the twelve, so the index is tested before the table is
  // touched.
  if (i >= Standard14Fonts::kAnzahl)
    throw base::ArgumentBereichFehler("Keine der zwölf Standardschriften.", "font", std::to_string(i));
  return kMetriken[i];
}

// Der Ersatz eines Codepunkts, den WinAnsi nicht trägt.
std::u16string_view Ersatz(char32_t cp) {
  // The results are views of string literals and stay valid after the return. Each unit in them
  // must itself be encodable in WinAnsi, since Substitute appends them without another test; the
  // bullet is, at 0x95.
  switch (cp) {
    case 0x2002:
    case 0x2003:
    case 0x2009:
    case 0x200A:
    case 0x202F:
      return u" ";
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0xFEFF:
      // Zero-width characters vanish, so a substituted text can become shorter than its source;
      // arrows such as "<->" can make it longer.
      return u"";
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2015:
    case 0x2212:
      return u"-";
    case 0x2032:
      return u"'";
    case 0x2033:
      return u"\"";
    case 0x2190:
    case 0x27F5:
      return u"<-";
    case 0x2191:
      return u"^";
    case 0x2192:
    case 0x27F6:
    case 0x2794:
    case 0x279C:
      return u"->";
    case 0x2193:
    case 0x2611:
    case 0x2713:
    case 0x2714:
      return u"v";
    case 0x2194:
      return u"<->";
    case 0x21D0:
    case 0x2264:
      return u"<=";
    case 0x21D2:
    case 0x27F9:
      return u"=>";
    case 0x2219:
    case 0x25CF:
      return u"\u2022";
    case 0x223C:
    case 0x2243:
    case 0x2248:
      return u"~";
    case 0x2260:
      return u"!=";
    case 0x2265:
      return u">=";
    case 0x23F8:
      return u"||";
    case 0x25CB:
    case 0x25D0:
    case 0x25D1:
    case 0x25D4:
    case 0x25D5:
    case 0x25E6:
    case 0x25EF:
      return u"o";
    case 0x2605:
    case 0x2606:
      return u"*";
    case 0x2612:
    case 0x2715:
    case 0x2716:
    case 0x2717:
    case 0x2718:
      return u"x";
    default:
      return u"?";
  }
}

bool EnthaeltOhneFall(std::string_view text, std::string_view wort) noexcept {
  if (wort.size() > text.size())
    return false;
  for (std::size_t i = 0; i + wort.size() <= text.size(); ++i) {
    bool gleich = true;
    for (std::size_t j = 0; j < wort.size() && gleich; ++j)
      gleich = base::KleinAscii(text[i + j]) == base::KleinAscii(wort[j]);
    if (gleich)
      return true;
  }
  return false;
}

}  // namespace

double Standard14Fonts::Ascent(StandardFont font) {
  return MetrikVon(font).ascent / 1000.0;
}
double Standard14Fonts::Descent(StandardFont font) {
  return MetrikVon(font).descent / 1000.0;
}
double Standard14Fonts::ExtentTop(StandardFont font) {
  // 1854 / 2048 gives about 0.905 em.
  return MetrikVon(font).extentTop / 2048.0;
}
double Standard14Fonts::ExtentBottom(StandardFont font) {
  return MetrikVon(font).extentBottom / 2048.0;
}

// A missing ascii table marks the fixed-width Courier faces.
int Standard14Fonts::DefaultGlyphWidth(StandardFont font) {
  return MetrikVon(font).ascii ? 556 : 600;
}

int Standard14Fonts::GlyphWidth(StandardFont font, char16_t c) {
  const Metrik& m = MetrikVon(font);
  if (!m.ascii)
    return 600;
  if (c >= 32 && c <= 126)
    return m.ascii[c - 32];
  // Codes below 0x80 encode as themselves, so 127 and control characters arrive here and must not
  // reach the subtraction. The euro sign encodes as 0x80 and reads entry 0; an entry of -1 falls
  // through to the default width.
  if (const auto byte = WinAnsiEncoding::TryEncode(c); byte && *byte >= 128 && m.winAnsi[*byte - 128] != -1)
    return m.winAnsi[*byte - 128];
  return DefaultGlyphWidth(font);
}

double Standard14Fonts::Measure(StandardFont font, std::u16string_view text, double size) {
  long long summe = 0;
  for (char16_t c : text)
    summe += GlyphWidth(font, c);
  // Summing in whole thousandths keeps rounding out of the loop. Two Courier characters at size 10
  // give 1200 / 1000 * 10 = 12.
  return static_cast<double>(summe) / 1000.0 * size;
}

std::span<const std::string_view> Standard14Fonts::Names() noexcept {
  return kNamen;
}

std::optional<std::uint8_t> WinAnsiEncoding::TryEncode(char16_t c) noexcept {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return static_cast<std::uint8_t>(c);
  // U+0080 to U+009F find no match here and yield nothing, although those byte values are in use:
  // 0x85 is reached from U+2026, not from U+0085.
  for (int i = 0; i < 32; ++i)
    if (kObereSteuerzeichen[i] != 0 && kObereSteuerzeichen[i] == c)
      return static_cast<std::uint8_t>(0x80 + i);
  return std::nullopt;
}

bool WinAnsiEncoding::IsRepresentable(std::u16string_view text) noexcept {
  for (char16_t c : text)
    if (!TryEncode(c))
      return false;
  return true;
}

// The result points either into text or into ersatz, so both must outlive it. text must not view
// ersatz, which is cleared before text is read.
std::u16string_view WinAnsiEncoding::Substitute(std::u16string_view text, std::u16string& ersatz) {
  if (IsRepresentable(text))
    return text;
  ersatz.clear();
  ersatz.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = text[i++];
    // A surrogate pair becomes one code point and therefore one replacement: D83D DE00 gives
    // 0x10000 + 0xF400 + 0x200 = 0x1F600, which ends as a single "?". An unpaired half is
    // exchanged for kErsatzzeichen first.
    if (cp >= 0xD800 && cp <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i++] - 0xDC00);
    else if (cp >= 0xD800 && cp <= 0xDFFF)
      cp = base::kErsatzzeichen;
    // Without the range test the cast would cut off high bits and turn U+10041 into "A".
    if (cp <= 0xFFFF && TryEncode(static_cast<char16_t>(cp)))
      ersatz += static_cast<char16_t>(cp);
    else
      ersatz += Ersatz(cp);
  }
  return ersatz;
}

std::optional<std::string_view> StandardFontOutlineSource::ResourceFor(std::string_view name) {
  // Drops a subset prefix, so that its letters cannot match a family: "ABCDEF+Times-Bold" is
  // judged as "Times-Bold". A plus sign at the very end is left alone.
  if (const auto plus = name.find('+'); plus != std::string_view::npos && plus + 1 < name.size())
    name = name.substr(plus + 1);
  if (EnthaeltOhneFall(name, "Symbol") || EnthaeltOhneFall(name, "Dingbats"))
    return std::nullopt;
  if (EnthaeltOhneFall(name, "Courier") || EnthaeltOhneFall(name, "Mono"))
    return kCursor;
  if (EnthaeltOhneFall(name, "Times"))
    return kTermes;
  // Every other name falls back to this one. Weight and slant play no part in the choice, so bold
  // and italic names share the outline of their family.
  return kHeros;
}

std::optional<std::span<const std::uint8_t>> StandardFontOutlineSource::Lies(
    std::string_view resource) noexcept {
  const auto feld = [](const std::uint8_t* anfang, const std::uint8_t* ende) {
    return std::span<const std::uint8_t>(anfang, static_cast<std::size_t>(ende - anfang));
  };
  if (resource == kHeros)
    return feld(velmor_texgyreheros, velmor_texgyreheros_ende);
  if (resource == kTermes)
    return feld(velmor_texgyretermes, velmor_texgyretermes_ende);
  if (resource == kCursor)
    return feld(velmor_texgyrecursor, velmor_texgyrecursor_ende);
  return std::nullopt;
}

PhysicalFont PhysicalFont::Standard(StandardFont face) {
  PhysicalFont f;
  f.kind_ = Art::Standard;
  f.face_ = face;
  f.ascent_ = Standard14Fonts::Ascent(face);
  f.descent_ = Standard14Fonts::Descent(face);
  f.extentTop_ = Standard14Fonts::ExtentTop(face);
  f.extentBottom_ = Standard14Fonts::ExtentBottom(face);
  return f;
}

PhysicalFont PhysicalFont::Eingebettet(std::shared_ptr<const TrueTypeFont> schrift) {
  if (!schrift)
    throw base::ArgumentNullFehler("schrift");
  // face_ keeps its default here and says nothing about the embedded font; Kind() has to be asked
  // first.
  PhysicalFont f;
  f.kind_ = Art::Eingebettet;
  // The fallback prevents a division by zero, and the double type makes the divisions below
  // fractional.
  const double em = schrift->UnitsPerEm() > 0 ? schrift->UnitsPerEm() : 1000;
  f.ascent_ = schrift->Ascender() / em;
  f.descent_ = schrift->Descender() / em;
  f.extentTop_ = schrift->YMax() / em;
  f.extentBottom_ = schrift->YMin() / em;
  // Moved last, because the metrics above are still read through schrift.
  f.trueType_ = std::move(schrift);
  return f;
}

double PhysicalFont::Measure(std::u16string_view text, double size) const {
  if (kind_ == Art::Standard)
    return Standard14Fonts::Measure(face_, text, size);
  // Eingebettet rejects a null pointer, so an embedded font has one to follow.
  return trueType_->MeasureText(text, size);
}

std::vector<int> PhysicalFont::GlyphIds(std::u16string_view text) const {
  if (kind_ != Art::Eingebettet)
    throw base::UngueltigeOperationFehler(
        "GlyphIds ist nur fuer eingebettete Schriften gueltig; diese Schrift ist eine Standard-14-Schrift "
        "(siehe "
        "EncodeWinAnsi).");
  return trueType_->GlyphIdsForText(text);
}

std::string Druckform(const FontRun& wert) {
  // The font appears only as a fixed word, so runs that differ only in font print alike.
  return "FontRun { Font = PhysicalFont, Text = " + base::Utf16ZuUtf8(wert.Text) + " }";
}

std::ostream& operator<<(std::ostream& aus, const FontRun& wert) {
  return aus << Druckform(wert);
}

}  // namespace velmor::fonts
