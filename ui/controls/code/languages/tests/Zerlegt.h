#pragma once

// Die Abschnitte einer Folge von Zeilen als lesbarer Text für Tabellen der Sprachtests: je Abschnitt
// ein Buchstabe der Art und der Text in Klammern, je Zeile „#Endzustand“, Zeilen durch „ / “ getrennt.
// Der Endzustand jeder Zeile ist der Anfangszustand der nächsten.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Utf.h"
#include "ui/controls/code/CodeArten.h"

namespace velmor::ui::test {

inline char Buchstabe(CodeArt art) {
  switch (art) {
    case CodeArt::Schluesselwort:
      return 'K';
    case CodeArt::Bezeichner:
      return 'B';
    case CodeArt::Zeichenkette:
      return 'S';
    case CodeArt::Zahl:
      return 'Z';
    case CodeArt::Kommentar:
      return 'C';
    case CodeArt::Operator:
      return 'O';
    case CodeArt::Typ:
      return 'T';
    case CodeArt::Funktion:
      return 'F';
    case CodeArt::Variable:
      return 'V';
    default:
      return '?';
  }
}

inline std::string Zerlegt(ICodeSprache& sprache, const std::vector<std::u16string_view>& zeilen,
                           std::int32_t zustand = 0) {
  std::string aus;
  for (std::size_t z = 0; z < zeilen.size(); ++z) {
    std::vector<CodeAbschnitt> abschnitte;
    zustand = sprache.Zerlege(zeilen[z], zustand, abschnitte);
    if (z > 0)
      aus += " / ";
    for (const CodeAbschnitt& a : abschnitte)
      aus += std::string(1, Buchstabe(a.Art)) + "(" +
             base::Utf16ZuUtf8(
                 zeilen[z].substr(static_cast<std::size_t>(a.Anfang), static_cast<std::size_t>(a.Laenge))) +
             ") ";
    aus += "#" + std::to_string(zustand);
  }
  return aus;
}

}  // namespace velmor::ui::test
