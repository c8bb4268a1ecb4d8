#pragma once

// Grenzen erweiterter Graphemgruppen nach den Regeln von UAX #29 (Unicode 17.0). Die Eigenschaften
// dahinter stehen in GraphemTabellen.cpp, erzeugt von tools/unicode/erzeuge.js. Eine Graphemgruppe
// ist, was der Benutzer als ein Zeichen sieht: ein Buchstabe mit seinen Marken, ein Emoji mit
// Verbindern, ein Flaggenpaar, CR LF, eine indische Konsonantenverbindung.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmor::base {

// Grapheme_Cluster_Break; Other ist 0.
enum class GraphemKlasse : std::uint8_t {
  Other,
  CR,
  LF,
  Control,
  Extend,
  ZWJ,
  Regional_Indicator,
  Prepend,
  SpacingMark,
  L,
  V,
  T,
  LV,
  LVT,
};

// Indic_Conjunct_Break; None ist 0.
enum class VerbundKlasse : std::uint8_t {
  None,
  Linker,
  Consonant,
  Extend,
};

struct GraphemEigenschaften {
  GraphemKlasse klasse = GraphemKlasse::Other;
  VerbundKlasse verbund = VerbundKlasse::None;
  bool piktogramm = false;  // Extended_Pictographic
};

// Werte über U+10FFFF haben die Vorgaben (Other, None, kein Piktogramm).
GraphemEigenschaften GraphemEigenschaftenVon(char32_t cp) noexcept;

// Geht Codepunkt für Codepunkt vorwärts und sagt vor jedem, ob dort eine Grenze liegt. Der Zustand
// ist klein und fest; ein neuer Trenner beginnt am Anfang eines Textes (vor dem ersten Codepunkt
// liegt immer eine Grenze).
class GraphemTrenner {
 public:
  // Liegt vor cp eine Grenze? Nimmt cp danach in den Zustand auf.
  bool TrenntVor(char32_t cp) noexcept;

 private:
  GraphemKlasse vorige_ = GraphemKlasse::Other;
  bool erster_ = true;
  bool ungeradeRi_ = false;  // eine ungerade Zahl von Regional_Indicator unmittelbar davor
  // Piktogramm, dann Extend*: 1; dahinter ZWJ: 2.
  std::uint8_t emoji_ = 0;
  // Konsonant, dann Extend/Linker*: 1; mit mindestens einem Linker darin: 2.
  std::uint8_t verbund_ = 0;
};

// Länge der Graphemgruppe, die bei ab beginnt, in UTF-16-Einheiten; mindestens 1, solange ab vor
// dem Ende liegt (sonst 0). Einzelne Surrogate zählen als U+FFFD. Voraussetzung: ab ist eine Grenze.
std::size_t GraphemLaenge(std::u16string_view text, std::size_t ab) noexcept;

// Dasselbe über UTF-8, in Bytes; ungültige Folgen zählen als U+FFFD.
std::size_t GraphemLaenge(std::string_view text, std::size_t ab) noexcept;

}  // namespace velmor::base
