/*
 * Fills a resource dictionary with the colours and text defaults of the light or dark variant.
 * Befuelle first turns a constant table into brushes, then derives three accent brushes from a
 * single colour, and finally adds the entries for text and text boxes before Gestalt::TrageMasse
 * contributes its part. The order matters, because several later entries are read back from the
 * dictionary to share a brush that an earlier step stored there.
 */
#include <cmath>

#include "graphics/Brush.h"
#include "ui/controls/text/TextBoxBase.h"
#include "ui/theme/Gestalt.h"
#include "ui/theme/Klar.h"

namespace velmor::ui::Klar {

namespace {

// One row holds the address of a key and its two colours as ARGB with alpha in the top byte:
// 0xE4000000 is black with alpha 228 of 255.
struct Palettenzeile {
  const RessourcenSchluessel<PinselRef>* Schluessel;
  std::uint32_t Hell;
  std::uint32_t Dunkel;
};

// Die Palette ohne die drei Akzentpinsel, in der Reihenfolge ihrer Schlüssel.
constexpr Palettenzeile kPalette[] = {
    {&Farben::TextPrimaer, 0xE4000000, 0xFFFFFFFF},
    {&Farben::TextSekundaer, 0x9E000000, 0xC5FFFFFF},
    {&Farben::TextAus, 0x5C000000, 0x5DFFFFFF},
    {&Farben::FensterHintergrund, 0xFFF3F3F3, 0xFF202020},
    {&Farben::Flaeche, 0xB3FFFFFF, 0x0FFFFFFF},
    {&Farben::FlaecheUeber, 0x80F9F9F9, 0x15FFFFFF},
    {&Farben::FlaecheGedrueckt, 0x4DF9F9F9, 0x08FFFFFF},
    {&Farben::FlaecheAus, 0x4DF9F9F9, 0x0BFFFFFF},
    {&Farben::Rand, 0x0F000000, 0x12FFFFFF},
    {&Farben::RandUnten, 0x29000000, 0x18FFFFFF},
    {&Farben::RandStark, 0x72000000, 0x8BFFFFFF},
    {&Farben::RandStarkAus, 0x37000000, 0x28FFFFFF},
    {&Farben::AltFlaeche, 0x06000000, 0x19000000},
    {&Farben::AltUeber, 0x0F000000, 0x0BFFFFFF},
    {&Farben::AltGedrueckt, 0x18000000, 0x12FFFFFF},
    {&Farben::AkzentAus, 0x37000000, 0x28FFFFFF},
    {&Farben::AkzentRand, 0x14FFFFFF, 0x14FFFFFF},
    {&Farben::AkzentRandUnten, 0x66000000, 0x24000000},
    {&Farben::TextAufAkzent, 0xFFFFFFFF, 0xFF000000},
    {&Farben::TextAufAkzentAus, 0xFFFFFFFF, 0x87FFFFFF},
    {&Farben::FokusAussen, 0xE4000000, 0xFFFFFFFF},
    {&Farben::FokusInnen, 0xB3FFFFFF, 0xB3000000},
    {&Farben::ToolTipFlaeche, 0xFFF9F9F9, 0xFF2C2C2C},
    {&Farben::ToolTipRand, 0x0F000000, 0x33000000},
    {&Farben::LeisteFlaeche, 0xE6F9F9F9, 0xE62C2C2C},
    {&Farben::EingabeAktiv, 0xFFFFFFFF, 0xFF1E1E1E},
    {&Farben::Kritisch, 0xFFC42B1C, 0xFFFF99A4},
    {&Farben::Erfolg, 0xFF0F7B0F, 0xFF6CCB5F},
    {&Farben::Warnung, 0xFF9D5D00, 0xFFFCE100},
    {&Farben::KnopfFlaeche, 0xFFFFFFFF, 0xFF454545},
};

// Auf die nächste ganze Zahl, bei genau halb auf die gerade.
std::uint8_t Kanal(double wert) noexcept {
  // Examples: 2.5 has an even floor and stays 2, while 3.5 has the odd floor 3 and becomes 4.
  double ganz = std::floor(wert);
  const double rest = wert - ganz;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(ganz, 2.0) != 0.0))
    ganz += 1;
  // The range is limited before the cast, since converting a double outside 0 to 255 to a byte is
  // undefined.
  return static_cast<std::uint8_t>(ganz < 0 ? 0 : ganz > 255 ? 255 : ganz);
}

// Replaces the alpha and does not multiply it with the old one. The colour is passed by value, so
// the caller keeps its own.
graphics::Color MitAlpha(graphics::Color farbe, std::uint8_t alpha) noexcept {
  farbe.A = alpha;
  return farbe;
}

// The brush starts out null, so a key that has not been stored yet gives null and raises no error.
PinselRef Gefunden(const ResourceDictionary& woerterbuch, const RessourcenSchluessel<PinselRef>& schluessel) {
  PinselRef pinsel;
  woerterbuch.TryGet(&schluessel, pinsel);
  return pinsel;
}

}  // namespace

PinselRef Pinsel(std::uint32_t argb) {
  // Each cast keeps the lowest eight bits after the shift, so 0xE6F9F9F9 becomes alpha 0xE6 and
  // 0xF9 for red, green and blue.
  return std::make_shared<graphics::SolidColorBrush>(
      graphics::Color::FromArgb(static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
                                static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)));
}

// Moves each channel 60 percent of the way to white for dark, or 20 percent towards black for
// light. A channel of 100 becomes 100 + 155 * 0.6 = 193 or 100 - 20 = 80. The result is opaque
// whatever alpha the input had.
graphics::Color Abgeleitet(graphics::Color farbe, bool dunkel) noexcept {
  const auto kanal = [dunkel](std::uint8_t c) {
    const double w = c;
    return Kanal(dunkel ? w + (255 - w) * 0.6 : w + (-w) * 0.2);
  };
  return graphics::Color::FromArgb(0xFF, kanal(farbe.R), kanal(farbe.G), kanal(farbe.B));
}

void Befuelle(ResourceDictionary& woerterbuch, bool dunkel, std::optional<graphics::Color> akzent,
              std::string_view schriftfamilie) {
  for (const Palettenzeile& z : kPalette)
    woerterbuch.Setze(z.Schluessel, Pinsel(dunkel ? z.Dunkel : z.Hell));

  // Only an accent passed in is adapted to the variant; the two built-in ones are used unchanged.
  const graphics::Color farbe = akzent ? Abgeleitet(*akzent, dunkel) : dunkel ? kAkzentDunkel : kAkzentHell;
  woerterbuch.Setze(&Farben::Akzent, std::make_shared<graphics::SolidColorBrush>(farbe));
  // The hover and pressed brushes keep the colour and lower only the alpha, to 230 and 204 of 255,
  // so the surface beneath shows through a little.
  woerterbuch.Setze(&Farben::AkzentUeber, std::make_shared<graphics::SolidColorBrush>(MitAlpha(farbe, 0xE6)));
  woerterbuch.Setze(&Farben::AkzentGedrueckt,
                    std::make_shared<graphics::SolidColorBrush>(MitAlpha(farbe, 0xCC)));

  // Read back instead of created anew, so primary text, theme text colour and caret hold the same
  // brush object. This must follow the loop over the table.
  const PinselRef text = Gefunden(woerterbuch, Farben::TextPrimaer);
  woerterbuch.Setze(&Theme::Textfarbe, text);
  // Die Textfelder teilen die Pinsel der Palette: Auswahl im Akzent, Text darauf, Caret im Text.
  woerterbuch.Setze(&TextBoxBase::AuswahlSchluessel(), Gefunden(woerterbuch, Farben::Akzent));
  woerterbuch.Setze(&TextBoxBase::AuswahlTextSchluessel(), Gefunden(woerterbuch, Farben::TextAufAkzent));
  woerterbuch.Setze(&TextBoxBase::CaretSchluessel(), text);

  // Copied into a string of its own, because the view may point to memory that does not outlive
  // this call.
  woerterbuch.Setze(&Theme::Schriftfamilie, std::string(schriftfamilie));
  woerterbuch.Setze(&Theme::Schriftgroesse, 14.0);

  woerterbuch.Setze(&ThemeFarben::RandUeber, Pinsel(dunkel ? 0x12FFFFFF : 0x0F000000));
  woerterbuch.Setze(&ThemeFarben::SchaltflaecheText, Pinsel(dunkel ? 0xFFFFFFFF : 0xE4000000));
  woerterbuch.Setze(&ThemeFarben::QuickInfoText, Pinsel(dunkel ? 0xFFFFFFFF : 0xE4000000));
  woerterbuch.Setze(&ThemeFarben::LeisteGriff, Pinsel(dunkel ? 0x8BFFFFFF : 0x72000000));

  Gestalt::TrageMasse(woerterbuch);
}

}  // namespace velmor::ui::Klar
