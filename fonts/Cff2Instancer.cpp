/*
 * Takes a font and user values keyed by axis tag and returns one outline per CharStrings entry.
 * Instantiate normalizes the values, turns them into region scalars and runs a new interpreter for
 * each glyph. Coordinates stay in axis order throughout, since avar matches axes by position and
 * not by tag. Truncated avar data ends the remapping without an error, while a missing CFF2 table
 * throws.
 */
#include "fonts/Cff2Instancer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Fehler.h"
#include "fonts/Cff2Tables.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {

Cff2InstanceResult Cff2Instancer::Instantiate(const TrueTypeFont* font, const UserCoords* userCoords) {
  if (!font)
    throw base::ArgumentNullFehler("font");
  if (!userCoords)
    throw base::ArgumentNullFehler("userCoords");
  TableEntry eintrag;
  if (!font->TryGetTable("CFF2", eintrag) || eintrag.Offset < 0)
    throw base::FormatFehler("Keine CFF2-Tabelle.");
  if (!LiegtInnen(font->Bytes(), eintrag.Offset, eintrag.Length))
    throw base::FormatFehler("CFF2-Tabelle jenseits der Datei.");
  // Eine eigene Kopie: die Offsets der Tabelle zählen von ihrem Anfang.
  const auto quelle = font->Bytes().subspan(static_cast<std::size_t>(eintrag.Offset),
                                            static_cast<std::size_t>(eintrag.Length));
  // The ranges in tables are offsets into this buffer and each interpreter gets both, so the copy
  // must live until the loop is done.
  const std::vector<std::uint8_t> tabelle(quelle.begin(), quelle.end());

  const auto achsen = VariableFont::Axes(*font);
  const auto coords = NormalizeCoords(*font, achsen, *userCoords);
  const Cff2Tables tables = Cff2Tables::Parse(tabelle);
  const auto skalare = tables.VarStore.ComputeScalars(coords);

  Cff2InstanceResult ergebnis;
  ergebnis.Glyphs.reserve(tables.CharStrings.size());
  // Stands outside the loop because each interpreter begins with its own step count at zero; this
  // object carries the totals from glyph to glyph.
  Cff2CharstringInterpreter::Budget budget;
  for (std::size_t g = 0; g < tables.CharStrings.size(); ++g)
    ergebnis.Glyphs.push_back(
        Cff2CharstringInterpreter(tabelle, tables, skalare, &budget).Run(static_cast<int>(g)));
  return ergebnis;
}

std::vector<double> Cff2Instancer::NormalizeCoords(const TrueTypeFont& font,
                                                   std::span<const VariationAxis> axes,
                                                   const UserCoords& userCoords) {
  std::vector<double> coords;
  coords.reserve(axes.size());
  for (const auto& achse : axes) {
    const auto it = userCoords.find(achse.Tag);
    coords.push_back(NormalizeAxis(achse, it != userCoords.end() ? it->second : achse.Default));
  }
  ApplyAvar(font, coords);
  return coords;
}

// Scales each side of the default by its own span. With minimum 100, default 400 and maximum 900,
// 250 gives -150 / 300 = -0.5 and 650 gives 250 / 500 = 0.5.
double Cff2Instancer::NormalizeAxis(const VariationAxis& a, double v) {
  // Has to come before std::clamp, whose behaviour is undefined when the lower bound exceeds the
  // upper.
  if (a.Min > a.Max)
    throw base::ArgumentFehler("Achse „" + a.Tag + "“: Minimum über dem Maximum.", "axis");
  // Ein NaN bleibt beim Vorgabewert, statt ungeprüft in die Skalare zu gehen.
  if (std::isnan(v))
    v = a.Default;
  v = std::clamp(v, a.Min, a.Max);
  if (v < a.Default)
    return a.Min == a.Default ? 0.0 : (v - a.Default) / (a.Default - a.Min);
  if (v > a.Default)
    return a.Max == a.Default ? 0.0 : (v - a.Default) / (a.Max - a.Default);
  return 0.0;
}

double Cff2Instancer::F2Dot14(ByteSpan bytes, std::int64_t pos) {
  if (!LiegtInnen(bytes, pos, 2))
    throw base::ArgumentBereichFehler("position", std::to_string(pos));
  return LeseS16(bytes.data() + pos) / 16384.0;
}

void Cff2Instancer::ApplyAvar(const TrueTypeFont& font, std::vector<double>& coords) {
  TableEntry avar;
  if (!font.TryGetTable("avar", avar) || avar.Offset < 0)
    return;
  const ByteSpan b = font.Bytes();
  std::int64_t p = avar.Offset;
  if (!LiegtInnen(b, p, 8))
    return;
  const int achsen = LeseU16(b.data() + p + 6);
  p += 8;
  std::vector<double> von, nach;
  // The maps vary in length and follow one another, so p must pass through each in turn. On a
  // truncated map, earlier axes keep their new values and the rest stay unmapped.
  for (int j = 0; j < achsen && static_cast<std::size_t>(j) < coords.size(); ++j) {
    if (!LiegtInnen(b, p, 2))
      return;
    const int anzahl = LeseU16(b.data() + p);
    p += 2;
    if (!LiegtInnen(b, p, static_cast<std::int64_t>(anzahl) * 4))
      return;
    von.resize(static_cast<std::size_t>(anzahl));
    nach.resize(static_cast<std::size_t>(anzahl));
    for (int k = 0; k < anzahl; ++k, p += 4) {
      von[static_cast<std::size_t>(k)] = F2Dot14(b, p);
      nach[static_cast<std::size_t>(k)] = F2Dot14(b, p + 2);
    }
    coords[static_cast<std::size_t>(j)] = PiecewiseMap(von, nach, coords[static_cast<std::size_t>(j)]);
  }
}

// Expects from in ascending order. With from {0, 0.5, 1} and to {0, 0.25, 1}, 0.75 gives 0.25 +
// 0.25 / 0.5 * 0.75 = 0.625. Above the last entry the last target holds.
double Cff2Instancer::PiecewiseMap(std::span<const double> from, std::span<const double> to,
                                   double v) noexcept {
  const std::size_t n = std::min(from.size(), to.size());
  if (n == 0)
    return v;
  for (std::size_t i = 0; i < n; ++i) {
    // Also protects the division below: whoever gets past this test and the next lies above
    // from[i], so two equal neighbours never form the divisor.
    if (std::abs(v - from[i]) < 1e-9)
      return to[i];
    if (v < from[i]) {
      if (i == 0)
        return v;
      return to[i - 1] + (v - from[i - 1]) / (from[i] - from[i - 1]) * (to[i] - to[i - 1]);
    }
  }
  return to[n - 1];
}

}  // namespace velmor::fonts
