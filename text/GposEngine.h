#pragma once

// Die Glyphenpositionierung der GPOS-Tabelle: einfache Anpassung (Typ 1), Paaranpassung (2,
// Formate 1 und 2), kursive Anbindung (3), Marke an Basis (4), Marke an Ligatur (5), Marke an
// Marke (6), Kontexte (7) und verkettete Kontexte (8, je Formate 1 bis 3); Erweiterungen (9) sind
// beim Bauen aufgelöst. Kursiv angebundene Glyphen hängen in einer Kette: der Ausgangsanker der
// einen trifft den Eingangsanker der nächsten, waagrecht über Vorschub und Versatz sofort,
// senkrecht über die Kette, die am Ende des Aufrufs einmal aufgelöst wird (mit dem Flag
// rechts-nach-links des Lookups liegt die letzte Glyphe auf der Grundlinie, sonst die erste).
// Angebundene Marken werden danach aus dem Anker ihrer Basis gesetzt, so dass eine spätere
// Unterschneidung oder Kette der Basis sie mitnimmt. Ein Motor hält Zustand je Aufruf und gehört
// einem Thread.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "text/LayoutMotor.h"
#include "text/ShapedGlyph.h"

namespace velmor::text {

class GposEngine final : public LayoutMotor {
 public:
  static std::unique_ptr<GposEngine> Build(const fonts::TrueTypeFont& font);

  // bestandteile: die Bestandteilliste der GSUB-Maschine (je Glyphe; sonst leer), aus der Marke an
  // Ligatur den Bestandteil wählt; ohne sie sitzt jede Marke am letzten. marken: je Glyphe, ob ihr
  // Zeichen eine Marke ist (Unicode-Kategorie M*); gilt nur, wenn die Schrift keine
  // GDEF-Glyphenklassen hat, sonst entscheidet GDEF.
  std::vector<ShapedGlyph> Apply(std::span<const ShapedGlyph> glyphs, bool rightToLeft,
                                 std::span<const std::string_view> tags, Script skript = Script::Latin,
                                 std::int64_t* budget = nullptr, std::span<const int> bestandteile = {},
                                 std::span<const std::uint8_t> marken = {});

 private:
  GposEngine() = default;
  bool ApplyLookup(int index);
  int ApplySubtable(const Lookup& l, std::int64_t teil, int pos) override;
  int ApplySingle(std::int64_t teil, int pos);
  int ApplyPair(const Lookup& l, std::int64_t teil, int pos);
  int ApplyCursive(const Lookup& l, std::int64_t teil, int pos);
  // Was Marke an Basis und Marke an Ligatur gemeinsam lesen: die Marke bei pos, ihr Ziel (die
  // Basis davor), beider Indizes, die Klassen und den Satz der Marke.
  struct MarkenZiel {
    int Ziel = -1;
    int ZielIndex = -1;
    int Klassen = 0;
    std::int64_t MarkArray = 0;
    std::int64_t ZielArray = 0;
    int Klasse = 0;
    int MarkAnker = 0;
  };
  bool LiesMarkenZiel(std::int64_t teil, int pos, MarkenZiel& z) const;
  int ApplyMarkToBase(std::int64_t teil, int pos);
  int ApplyMarkToLigature(std::int64_t teil, int pos);
  int ApplyMarkToMark(const Lookup& l, std::int64_t teil, int pos);
  void ApplyValueRecord(std::int64_t pos, int format, ShapedGlyph& g) const;
  static int ValueRecordSize(int format) noexcept;
  void ReadAnchor(std::int64_t pos, int& x, int& y) const;
  void Binde(int marke, int basis, int dx, int dy);
  void SetzeMarken();
  void LoeseKetten();

  struct Bindung {
    int basis = -1;
    int dx = 0, dy = 0;
  };
  std::vector<ShapedGlyph> records_;
  std::vector<Bindung> bindungen_;
  struct Kette {
    int eltern = -1;  // die Glyphe, an deren Höhe diese hängt
    int dy = 0;
  };
  std::vector<Kette> ketten_;
  bool hatKetten_ = false;
  std::vector<std::uint8_t> stand_;  // beim Auflösen: 0 offen, 1 in Arbeit, 2 fertig
  std::span<const int> bestandteile_;
  std::span<const std::uint8_t> marken_;
  bool MarkeBei(int pos) const noexcept {
    return marken_.empty() ? IsMark(glyphen_[static_cast<std::size_t>(pos)])
                           : marken_[static_cast<std::size_t>(pos)] != 0;
  }
  std::vector<int> basisVor_;        // je Stelle die nächste frühere Glyphe, die keine Marke ist
  std::vector<std::int64_t> summe_;  // Vorschübe bis zu jeder Stelle
  bool rtl_ = false;
};

}  // namespace velmor::text
