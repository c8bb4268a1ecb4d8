#pragma once

// Die zwölf lateinischen Standardschriften von PDF (Helvetica, Times, Courier) ohne Schriftdatei:
// ihre Metriken, die WinAnsi-Kodierung mit Ersatz für Zeichen, die sie nicht trägt, die eingebauten
// Umrissschriften (TeX Gyre Heros, Termes, Cursor), mit denen der Bildschirm sie zeichnet, und die
// Schrift einer Seite, die entweder eine Standardschrift oder eine eingebettete Schrift ist. Alles
// hier ist feste Tabelle oder unveränderlich. Texte sind UTF-16, wie die Seiten sie zählen.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::fonts {

class TrueTypeFont;

enum class StandardFont : std::uint8_t {
  Helvetica = 0,
  HelveticaBold = 1,
  HelveticaOblique = 2,
  HelveticaBoldOblique = 3,
  TimesRoman = 4,
  TimesBold = 5,
  TimesItalic = 6,
  TimesBoldItalic = 7,
  Courier = 8,
  CourierBold = 9,
  CourierOblique = 10,
  CourierBoldOblique = 11,
};

class Standard14Fonts {
 public:
  Standard14Fonts() = delete;
  static constexpr int kAnzahl = 12;

  // Eine Schrift ausserhalb der zwölf ist ein ArgumentBereichFehler.
  static double Ascent(StandardFont font);
  static double Descent(StandardFont font);
  static double ExtentTop(StandardFont font);
  static double ExtentBottom(StandardFont font);
  // In 1/1000 em.
  static int GlyphWidth(StandardFont font, char16_t zeichen);
  static int DefaultGlyphWidth(StandardFont font);
  // Die Summe der Breiten der UTF-16-Einheiten (ein Surrogatpaar zählt zweimal) bei dieser Grösse.
  static double Measure(StandardFont font, std::u16string_view text, double size);
  static std::span<const std::string_view> Names() noexcept;
};

class WinAnsiEncoding {
 public:
  WinAnsiEncoding() = delete;

  static std::optional<std::uint8_t> TryEncode(char16_t zeichen) noexcept;
  static bool IsRepresentable(std::u16string_view text) noexcept;
  // Ein Text, den WinAnsi tragen kann: text selbst, wenn schon jede Einheit kodiert, sonst ein in
  // ersatz gebauter Text mit Ersatzzeichen.
  static std::u16string_view Substitute(std::u16string_view text, std::u16string& ersatz);
};

class StandardFontOutlineSource {
 public:
  StandardFontOutlineSource() = delete;

  static constexpr std::string_view kHeros = "Velmor.Global.Fonts.StandardFonts.texgyreheros-regular.otf";
  static constexpr std::string_view kTermes = "Velmor.Global.Fonts.StandardFonts.texgyretermes-regular.otf";
  static constexpr std::string_view kCursor = "Velmor.Global.Fonts.StandardFonts.texgyrecursor-regular.otf";

  // Die Umrissschrift zu einem Grundschriftnamen; keine für Symbol und Dingbats.
  static std::optional<std::string_view> ResourceFor(std::string_view name);
  // Die eingebauten Bytes einer Ressource, oder nichts.
  static std::optional<std::span<const std::uint8_t>> Lies(std::string_view resource) noexcept;
};

class PhysicalFont {
 public:
  enum class Art : std::uint8_t { Standard = 0, Eingebettet = 1 };

  static PhysicalFont Standard(StandardFont face);
  // Eine eingebettete Schrift mit den Metriken aus hhea und head (in em).
  static PhysicalFont Eingebettet(std::shared_ptr<const TrueTypeFont> schrift);

  Art Kind() const noexcept { return kind_; }
  StandardFont Face() const noexcept { return face_; }
  const std::shared_ptr<const TrueTypeFont>& TrueType() const noexcept { return trueType_; }
  double Ascent() const noexcept { return ascent_; }
  double Descent() const noexcept { return descent_; }
  double ExtentTop() const noexcept { return extentTop_; }
  double ExtentBottom() const noexcept { return extentBottom_; }

  double Measure(std::u16string_view text, double size) const;
  // Nur für eingebettete Schriften; sonst UngueltigeOperationFehler.
  std::vector<int> GlyphIds(std::u16string_view text) const;

  friend bool operator==(const PhysicalFont& a, const PhysicalFont& b) noexcept {
    return a.kind_ == b.kind_ && a.face_ == b.face_ && a.trueType_ == b.trueType_;
  }

 private:
  Art kind_ = Art::Standard;
  StandardFont face_ = StandardFont::Helvetica;
  std::shared_ptr<const TrueTypeFont> trueType_;
  double ascent_ = 0, descent_ = 0, extentTop_ = 0, extentBottom_ = 0;
};

// Ein Stück Text in einer Schrift.
struct FontRun {
  PhysicalFont Font;
  std::u16string Text;
  friend bool operator==(const FontRun&, const FontRun&) = default;
};

std::string Druckform(const FontRun& wert);
std::ostream& operator<<(std::ostream& aus, const FontRun& wert);

}  // namespace velmor::fonts
