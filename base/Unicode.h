#pragma once

// Eigenschaften von Codepunkten aus der Unicode-Zeichendatenbank. Die Tabellen dahinter stehen in
// UnicodeTabellen.cpp, erzeugt von tools/unicode/erzeuge.js; jede Abfrage ist ein Tabellenzugriff
// ohne Speicheranforderung. Werte über U+10FFFF gelten als nicht zugewiesen und ohne Abbildung.

#include <cstdint>
#include <string>
#include <string_view>

namespace velmor::base {

// Die Werte der Eigenschaft General_Category unter ihren Kurznamen. Cn (nicht zugewiesen) ist 0,
// damit ein leerer Wert nichts behauptet; die übrigen folgen der Reihenfolge der Datenbank.
enum class Allgemeinkategorie : std::uint8_t {
  Cn,  // nicht zugewiesen
  Lu,  // Großbuchstabe
  Ll,  // Kleinbuchstabe
  Lt,  // Titelbuchstabe (Dž)
  Lm,  // Modifikatorbuchstabe
  Lo,  // anderer Buchstabe
  Mn,  // nicht vorrückende Marke
  Mc,  // vorrückende Marke
  Me,  // umschließende Marke
  Nd,  // Dezimalziffer
  Nl,  // Buchstabenzahl
  No,  // andere Zahl
  Pc,  // Verbindungszeichen
  Pd,  // Strich
  Ps,  // öffnend
  Pe,  // schließend
  Pi,  // öffnendes Anführungszeichen
  Pf,  // schließendes Anführungszeichen
  Po,  // anderes Satzzeichen
  Sm,  // mathematisches Zeichen
  Sc,  // Währungszeichen
  Sk,  // Modifikatorsymbol
  So,  // anderes Symbol
  Zs,  // Leerzeichen
  Zl,  // Zeilentrenner
  Zp,  // Absatztrenner
  Cc,  // Steuerzeichen
  Cf,  // Formatzeichen
  Cs,  // Surrogat
  Co,  // privater Gebrauch
};

inline constexpr int kAnzahlAllgemeinkategorien = 30;

// Die Version der Datenbank, aus der die Tabellen erzeugt sind, etwa "17.0.0".
std::string_view UnicodeVersion() noexcept;

Allgemeinkategorie KategorieVon(char32_t cp) noexcept;

// Der Kurzname wie in der Datenbank ("Lu"); für Meldungen und Testausgaben.
std::string_view Kuerzel(Allgemeinkategorie kategorie) noexcept;

// L* (Lu, Ll, Lt, Lm, Lo).
bool IstBuchstabe(char32_t cp) noexcept;
// Nd: Dezimalziffern aller Schriften, nicht nur 0-9.
bool IstZiffer(char32_t cp) noexcept;
// M* (Mn, Mc, Me): Zeichen, die sich an das vorige anlehnen.
bool IstMarke(char32_t cp) noexcept;
// P*.
bool IstSatzzeichen(char32_t cp) noexcept;
// Alles außer Cn; auch Surrogate und private Zeichen sind zugewiesen.
bool IstZugewiesen(char32_t cp) noexcept;

// Die Eigenschaft White_Space: Tab bis Wagenrücklauf, U+0085, U+00A0, U+2028 und die Zs-Zeichen.
bool IstLeerraum(char32_t cp) noexcept;

// Einfache Fallabbildung: je Codepunkt genau ein Codepunkt, ohne Sprache und Umgebung. Deshalb
// bleibt ß bei GrossEinfach ß und das Schluss-Sigma wird bei KleinEinfach nicht erkannt; ohne
// Abbildung kommt cp selbst zurück.
char32_t KleinEinfach(char32_t cp) noexcept;
char32_t GrossEinfach(char32_t cp) noexcept;
char32_t TitelEinfach(char32_t cp) noexcept;

// Bildet jeden Codepunkt von UTF-8-Text einfach ab; ungültige Folgen werden zu U+FFFD.
std::string KleinEinfach(std::string_view text);
std::string GrossEinfach(std::string_view text);

}  // namespace velmor::base
