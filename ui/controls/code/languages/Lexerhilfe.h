#pragma once

// Was die Zerleger der Sprachen teilen: Enden von Kommentaren, Zeichenketten, Zahlen und Wörtern,
// die Zeichenklassen und die Wortmengen. Stellen sind Indizes in die Zeile (UTF-16-Einheiten);
// jede Prüfung gilt einer einzelnen Einheit.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "ui/controls/code/CodeArten.h"

namespace velmor::ui {

enum class Textvergleich : std::uint8_t { Ordinal = 0, OhneFall = 1 };

// Hash und Gleichheit einer Wortmenge; nehmen auch Zeichenbereiche einer Zeile, ohne Text zu bauen.
struct WortHash {
  using is_transparent = void;
  Textvergleich Vergleich = Textvergleich::Ordinal;
  std::size_t operator()(std::u16string_view w) const noexcept;
};
struct WortGleich {
  using is_transparent = void;
  Textvergleich Vergleich = Textvergleich::Ordinal;
  bool operator()(std::u16string_view a, std::u16string_view b) const noexcept;
};
using Wortmenge = std::unordered_set<std::u16string, WortHash, WortGleich>;

struct Lexerhilfe {
  // ASCII ohne die Tafeln: Quelltext besteht fast nur daraus.
  static bool IstLeerraum(char16_t c) noexcept {
    return c < 0x80 ? c == u' ' || (c >= 0x09 && c <= 0x0D) : LeerraumAusserhalbAscii(c);
  }
  static bool IstBuchstabe(char16_t c) noexcept {
    return c < 0x80 ? (c | 0x20) >= u'a' && (c | 0x20) <= u'z' : BuchstabeAusserhalbAscii(c);
  }
  static bool IstZiffer(char16_t c) noexcept {  // Nd
    return c < 0x80 ? IstAsciiZiffer(c) : ZifferAusserhalbAscii(c);
  }
  static bool LeerraumAusserhalbAscii(char16_t c) noexcept;
  static bool BuchstabeAusserhalbAscii(char16_t c) noexcept;
  static bool ZifferAusserhalbAscii(char16_t c) noexcept;
  static bool IstAsciiZiffer(char16_t c) noexcept { return c >= u'0' && c <= u'9'; }
  static bool IstHexZiffer(char16_t c) noexcept;

  // Sucht ende ab start; gefunden: die Stelle dahinter. Sonst (auch ab dem Zeilenende) die Länge.
  static std::size_t BisEnde(std::u16string_view zeile, std::size_t start, std::u16string_view ende,
                             bool& gefunden, Textvergleich vergleich = Textvergleich::Ordinal);
  // Das Ende einer Zeichenkette: der erste nicht mit „\“ geschützte Anführer, die Stelle dahinter.
  static std::size_t StringEnde(std::u16string_view zeile, std::size_t start, char16_t anfuehrer) noexcept;
  // Das Ende einer Zahl ab start (Präfix 0b/0o/0x, Bruch, Exponent), dann beliebige Suffixzeichen.
  static std::size_t Zahl(std::u16string_view zeile, std::size_t start, std::u16string_view suffixe) noexcept;
  // Die erste Stelle ab start, die weder Buchstabe, Ziffer, „_“ noch eines der Zusatzzeichen ist.
  static std::size_t WortEnde(std::u16string_view zeile, std::size_t start,
                              std::u16string_view zusatz) noexcept;
  // Folgt nach Leerraum eine „(“?
  static bool VorKlammer(std::u16string_view zeile, std::size_t stelle) noexcept;
  // Die Wörter eines durch Leerzeichen getrennten Texts als Menge; leere fallen weg.
  static Wortmenge Menge(std::u16string_view woerter, Textvergleich vergleich = Textvergleich::Ordinal);
  // Die Wörter eines durch Leerzeichen getrennten Texts in ihrer Folge; leere fallen weg.
  static std::vector<std::u16string_view> Woerter(std::u16string_view woerter);
  // Hängt [von, bis) als Abschnitt an, wenn er nicht leer ist.
  static void Abschnitt(std::vector<CodeAbschnitt>& ziel, std::size_t von, std::size_t bis, CodeArt art) {
    if (bis > von)
      ziel.push_back({static_cast<std::int32_t>(von), static_cast<std::int32_t>(bis - von), art});
  }
};

}  // namespace velmor::ui
