#pragma once

// Ob eine Glyphe an der Formung ihrer Nachbarn teilhaben kann: an einem Lookup von GSUB oder GPOS
// (Coverage jeder Art, Eingabe, Rück- und Vorschau der Kontexte, Bestandteile von Ligaturen, zweite
// Glyphe eines Paars, auch über Klasse 0 einer Klassentabelle) oder an einem Unterschneidungspaar
// (GPOS-Paare und die alte kern-Tabelle). Geprüft werden alle Lookups der Tabellen, nicht nur die
// der Merkmale eines Wegs; so gilt die Antwort für jede Merkmalsmenge. Ist eine Tabelle unlesbar,
// ein Format unbekannt oder das Lesebudget verbraucht, heißt die Antwort: beteiligt.
//
// Der Textsatz nutzt das für das Leerzeichen: ist es unbeteiligt, formt ein Lauf mit Leerzeichen am
// Ende genau wie ohne sie, nur mit deren Glyphen dazu.

#include <cstdint>

namespace velmor::fonts {
class TrueTypeFont;
}

namespace velmor::text {

class Beteiligung {
 public:
  // Einträge, die eine Prüfung höchstens liest (Coverage-Glyphen, Klassen, Regeln, Paare).
  static constexpr std::int64_t kMaxEintraege = 4'000'000;

  // Wahr nur, wenn die Glyphe sicher an nichts beteiligt ist. Wirft nie.
  static bool Unbeteiligt(const fonts::TrueTypeFont& font, int glyph) noexcept;
  // Nur GSUB oder GPOS (gpos), ohne Unterschneidung; für Tests.
  static bool UnbeteiligtIn(const fonts::TrueTypeFont& font, bool gpos, int glyph) noexcept;
};

}  // namespace velmor::text
