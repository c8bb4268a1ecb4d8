#include "ui/controls/text/Kuerzung.h"

#include <cmath>

#include "base/Unicode.h"

namespace velmor::ui {

namespace {
bool IstTiefeHaelfte(char16_t c) noexcept {
  return c >= 0xDC00 && c <= 0xDFFF;
}
bool IstHoheHaelfte(char16_t c) noexcept {
  return c >= 0xD800 && c <= 0xDBFF;
}
}  // namespace

void Kuerzung::Kandidat(std::u16string_view text, std::size_t n, std::u16string& ziel) {
  // Leerraum rückwärts abschneiden, ganze Codepunkte: ein Paar aus zwei Hälften ist nie Leerraum.
  while (n > 0) {
    const char16_t c = text[n - 1];
    if (IstTiefeHaelfte(c) && n >= 2 && IstHoheHaelfte(text[n - 2])) {
      const char32_t cp = 0x10000 + ((char32_t(text[n - 2]) - 0xD800) << 10) + (char32_t(c) - 0xDC00);
      if (!base::IstLeerraum(cp))
        break;
      n -= 2;
      continue;
    }
    if (!base::IstLeerraum(c))
      break;
    --n;
  }
  ziel.assign(text.substr(0, n));
  ziel.push_back(kAuslassung);
}

Kuerzung Kuerzung::Fuer(text::TextFormatierer& formatierer, std::u16string_view text,
                        const std::shared_ptr<text::Schrift>& schrift, double groesse, double breite) {
  Kuerzung k;
  k.Text.assign(1, kAuslassung);
  k.Layout = formatierer.Formatiere(k.Text, schrift, text::TextAusrichtung::Anfang, groesse, INFINITY);
  k.Layouts = 1;
  std::size_t unten = 0, oben = text.size();
  std::u16string kandidat;
  for (int runde = 0; runde < kMaxRunden; ++runde) {
    std::size_t mitte = (unten + oben + 1) / 2;
    // Vor einer tiefen Hälfte zurück, damit kein Paar zerfällt; nie unter den Anfang, auch wenn
    // der Text mit einer einzelnen tiefen Hälfte beginnt.
    if (mitte > 0 && mitte < text.size() && IstTiefeHaelfte(text[mitte]))
      --mitte;
    if (unten >= mitte)
      break;
    Kandidat(text, mitte, kandidat);
    auto layout = formatierer.Formatiere(kandidat, schrift, text::TextAusrichtung::Anfang, groesse, INFINITY);
    ++k.Layouts;
    if (breite >= layout->Breite()) {
      k.Layout = std::move(layout);
      k.Text = kandidat;
      unten = mitte;
    } else {
      oben = mitte - 1;
    }
  }
  return k;
}

}  // namespace velmor::ui
