#pragma once

// Lesehilfen der Terminal-Tests: Zeilen als Text, Zellen an einer Stelle.

#include <string>

#include "base/Utf.h"
#include "terminal/Emulator.h"

namespace velmor::terminal::test {

// Die Zeichen der Zeile als UTF-8 mit ihren Zusätzen; leere Zellen als Leerzeichen, rechte Hälften
// fehlen, Leerraum am Ende fällt weg.
inline std::string Text(const Zeile& zeile) {
  std::string text;
  for (int i = 0; i < zeile.Breite(); ++i) {
    const auto z = zeile.Zellen[std::size_t(i)].Zeichen;
    if (z == Zelle::kRechteHaelfte)
      continue;
    base::HaengeUtf8An(text, z == 0 ? U' ' : char32_t(z));
    text += zeile.Zusatz(i);
  }
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

inline std::string Text(const Emulator& e, int zeile) {
  return Text(*e.Bildschirm()[std::size_t(zeile)]);
}

inline const Zelle& ZelleBei(const Emulator& e, int spalte, int zeile) {
  return e.Bildschirm()[std::size_t(zeile)]->Zellen[std::size_t(spalte)];
}

// Alle Zeilen des Bildschirms, durch "|" getrennt, leere Zeilen am Ende weggelassen.
inline std::string Bild(const Emulator& e) {
  std::string alles;
  int letzte = -1;
  for (int i = 0; i < e.Zeilen(); ++i)
    if (!Text(e, i).empty())
      letzte = i;
  for (int i = 0; i <= letzte; ++i) {
    if (i > 0)
      alles += '|';
    alles += Text(e, i);
  }
  return alles;
}

}  // namespace velmor::terminal::test
