#include "fonts/VariableFont.h"

#include <string>

#include "base/Fehler.h"
#include "fonts/Bytes.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {

std::ostream& operator<<(std::ostream& aus, const VariationAxis& a) {
  return aus << "VariationAxis { Tag = " << a.Tag << ", Min = " << a.Min << ", Default = " << a.Default
             << ", Max = " << a.Max << " }";
}

namespace {

// 16.16-Festkomma; der Bereich ist geprüft.
double Fixed(const std::uint8_t* p) {
  return static_cast<std::int32_t>(LeseU32(p)) / 65536.0;
}

void Pruefe(ByteSpan daten, std::int64_t pos, std::int64_t anzahl) {
  if (!LiegtInnen(daten, pos, anzahl))
    throw base::ArgumentBereichFehler("fvar: Achsen jenseits der Datei.", "position", std::to_string(pos));
}

}  // namespace

std::vector<VariationAxis> VariableFont::Axes(const TrueTypeFont& font) {
  std::vector<VariationAxis> achsen;
  TableEntry fvar;
  if (!font.TryGetTable("fvar", fvar) || fvar.Offset < 0)
    return achsen;
  // Gelesen wird nur innerhalb der Tabelle: Achsen hinter ihrem Ende sind abgeschnitten.
  if (!LiegtInnen(font.Bytes(), fvar.Offset, fvar.Length))
    Pruefe({}, fvar.Offset, fvar.Length);
  const ByteSpan daten =
      font.Bytes().subspan(static_cast<std::size_t>(fvar.Offset), static_cast<std::size_t>(fvar.Length));
  const std::int64_t start = 0;
  Pruefe(daten, start, 12);
  const std::int64_t feld = start + LeseU16(daten.data() + start + 4);
  const int anzahl = LeseU16(daten.data() + start + 8);
  const int groesse = LeseU16(daten.data() + start + 10);
  achsen.reserve(static_cast<std::size_t>(anzahl));
  for (int i = 0; i < anzahl; ++i) {
    const std::int64_t p = feld + static_cast<std::int64_t>(i) * groesse;
    Pruefe(daten, p, 16);
    const std::uint8_t* a = daten.data() + p;
    achsen.push_back(
        {std::string(reinterpret_cast<const char*>(a), 4), Fixed(a + 4), Fixed(a + 8), Fixed(a + 12)});
  }
  return achsen;
}

}  // namespace velmor::fonts
