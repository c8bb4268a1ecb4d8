// Setzt fremden UTF-16-Text mit fremden Abschnitten, Breiten und Ausrichtungen mit echten Schriften
// (DejaVu Sans, Noto Sans Hebrew, Noto Sans Arabic). Kopf: Ausrichtung und Richtung, Breite, Zahl
// der Abschnitte, je Abschnitt Länge, Schrift und Grösse; der Rest ist der Text (16 Bit, little
// endian). Jede Kante ist endlich, jedes Caret liegt im Layout, und IndexBei an der Stelle eines
// Carets gibt eine Stelle, deren Caret dort steht.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/Pruefe.h"
#include "text/TextFormatierer.h"

using namespace velmor;
using fuzzziel::Pruefe;

namespace {

std::shared_ptr<text::Schrift> Lade(text::Schriftbibliothek& b, const char* pfad) {
  auto bytes = b.LeseDatei(pfad);
  return bytes ? text::Schrift::Laden(bytes) : nullptr;
}

const std::vector<std::shared_ptr<text::Schrift>>& Schriften() {
  static const std::vector<std::shared_ptr<text::Schrift>> schriften = [] {
    text::Schriftbibliothek b(text::Schriftbibliothek::kStandardDateibytes, 1, 1);
    std::vector<std::shared_ptr<text::Schrift>> s;
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf",
                          "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf"})
      if (auto f = Lade(b, p))
        s.push_back(std::move(f));
    return s;
  }();
  return schriften;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const auto& schriften = Schriften();
  if (schriften.empty() || groesse < 4)
    return 0;
  std::size_t pos = 0;
  const std::uint8_t art = daten[pos++];
  const int breitencode = daten[pos] | daten[pos + 1] << 8;
  pos += 2;
  const double breite = breitencode == 0xFFFF   ? std::numeric_limits<double>::infinity()
                        : breitencode >= 0xFF00 ? -1.0
                                                : breitencode / 64.0;
  const int anzahl = daten[pos++] % 4 + 1;
  std::vector<text::TextAbschnitt> abschnitte;
  for (int i = 0; i < anzahl && pos + 3 <= groesse; ++i, pos += 3)
    abschnitte.push_back({daten[pos], schriften[daten[pos + 1] % schriften.size()], 1.0 + daten[pos + 2] % 64,
                          daten[pos + 1] / 16});
  if (abschnitte.empty())
    return 0;
  std::u16string textteil;
  for (; pos + 2 <= groesse && textteil.size() < 2000; pos += 2)
    textteil.push_back(static_cast<char16_t>(daten[pos] | daten[pos + 1] << 8));

  text::TextFormatierer f;
  f.RechtsNachLinks = (art & 8) != 0;
  const auto layout = f.Formatiere(textteil, abschnitte, static_cast<text::TextAusrichtung>(art % 6), breite);
  Pruefe(std::isfinite(layout->Breite()) && std::isfinite(layout->Hoehe()));
  const auto n = static_cast<std::size_t>(layout->AnzahlCodepunkte());
  for (std::size_t i = 0; i < n; ++i)
    Pruefe(std::isfinite(layout->LinkeKante()[i]) && std::isfinite(layout->RechteKante()[i]) &&
           layout->LinkeKante()[i] <= layout->RechteKante()[i] + 1e-6);
  for (int i = 0; i <= static_cast<int>(textteil.size()); ++i) {
    const auto c = layout->Caret(i);
    Pruefe(std::isfinite(c.X) && c.Y >= 0 && c.Height > 0 && c.Y + c.Height <= layout->Hoehe() + 1e-6);
    const int j = layout->IndexBei(c.X, c.Y + c.Height / 2);
    Pruefe(j >= 0 && j <= static_cast<int>(textteil.size()));
    const auto d = layout->Caret(j);
    Pruefe(d.Y == c.Y && std::abs(d.X - c.X) <= 1e-6 * (1 + std::abs(c.X)));
  }
  std::vector<graphics::Rect> rechtecke;
  layout->Auswahl(0, static_cast<int>(textteil.size()), &rechtecke);
  for (const auto& r : rechtecke)
    Pruefe(std::isfinite(r.X) && r.Width > 0);
  return 0;
}
