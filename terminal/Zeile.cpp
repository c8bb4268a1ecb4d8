/*
 * Copies, resizes, clears and compares a row while keeping its cells and its map of combining
 * marks in step. The map is keyed by column, so whatever cuts off or blanks cells also erases the
 * matching keys. It is created on first use, and a missing map counts the same as an empty one.
 */
#include "terminal/Zeile.h"

#include <algorithm>

#include "base/Utf.h"

namespace velmor::terminal {

Zeile::Zeile(const Zeile& z)
    : Zellen(z.Zellen),
      Zusaetze(z.Zusaetze ? std::make_unique<Zusatzkarte>(*z.Zusaetze) : nullptr),
      Umgebrochen(z.Umgebrochen),
      Groesse(z.Groesse) {}

Zeile& Zeile::operator=(const Zeile& z) {
  if (this != &z) {
    Zellen = z.Zellen;
    // An empty source map is not worth an allocation; the target then only clears a map it already
    // has.
    if (z.Zusaetze && !z.Zusaetze->empty()) {
      if (Zusaetze)
        *Zusaetze = *z.Zusaetze;
      else
        Zusaetze = std::make_unique<Zusatzkarte>(*z.Zusaetze);
    } else if (Zusaetze) {
      Zusaetze->clear();
    }
    Umgebrochen = z.Umgebrochen;
    Groesse = z.Groesse;
  }
  return *this;
}

void Zeile::SetzeBreite(int breite) {
  breite = std::max(breite, 0);
  if (std::size_t(breite) == Zellen.size())
    return;
  Zellen.resize(std::size_t(breite));
  if (Zusaetze)
    Zusaetze->erase(Zusaetze->lower_bound(breite), Zusaetze->end());
}

void Zeile::Loesche(int von, int bis, Farbe hintergrund, bool selektiv) {
  const int n = Breite();
  von = std::clamp(von, 0, n);
  bis = std::clamp(bis, von, n);
  if (von == bis)
    return;
  const Zelle leer = Zelle::Leer(hintergrund);
  if (!selektiv) {
    std::fill(Zellen.begin() + von, Zellen.begin() + bis, leer);
    // The map is sorted by column, so the two bounds enclose exactly the keys in [von, bis): with
    // marks at 3, 5 and 9, clearing 4 to 9 drops only 5.
    if (Zusaetze && !Zusaetze->empty())
      Zusaetze->erase(Zusaetze->lower_bound(von), Zusaetze->lower_bound(bis));
    return;
  }
  for (int i = von; i < bis; ++i) {
    if (Hat(Zellen[std::size_t(i)].Merkmale, Merkmal::Geschuetzt))
      continue;
    Zellen[std::size_t(i)] = leer;
    EntferneZusatz(i);
  }
}

std::string_view Zeile::Zusatz(int spalte) const noexcept {
  if (!Zusaetze)
    return {};
  const auto it = Zusaetze->find(spalte);
  return it == Zusaetze->end() ? std::string_view() : std::string_view(it->second);
}

void Zeile::HaengeZusatzAn(int spalte, char32_t cp) {
  if (!Zusaetze)
    Zusaetze = std::make_unique<Zusatzkarte>();
  std::string& text = (*Zusaetze)[spalte];
  // Appending first and cutting afterwards keeps the limit in UTF-16 units although the text is
  // UTF-8: 32 accents of two bytes each fill it with 64 bytes.
  base::HaengeUtf8An(text, cp);
  // Ein Surrogatpaar, das über die Grenze ragte, fällt ganz weg statt halb.
  if (base::Utf16Laenge(text) > kMaxZusatz)
    text.resize(base::SchneideUtf16(text, kMaxZusatz).size());
}

bool Zeile::operator==(const Zeile& z) const {
  auto zusaetze = [](const Zeile& x) {
    return x.Zusaetze && !x.Zusaetze->empty() ? x.Zusaetze.get() : nullptr;
  };
  const auto* a = zusaetze(*this);
  const auto* b = zusaetze(z);
  return Zellen == z.Zellen && Umgebrochen == z.Umgebrochen && Groesse == z.Groesse &&
         ((a == nullptr && b == nullptr) || (a && b && *a == *b));
}

}  // namespace velmor::terminal
