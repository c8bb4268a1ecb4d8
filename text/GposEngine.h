#pragma once

// Die Glyphenpositionierung der GPOS-Tabelle: einfache Anpassung (Typ 1), Paaranpassung (2,
// Formate 1 und 2), Marke an Basis (4), Marke an Marke (6) und verkettete Kontexte (8);
// Erweiterungen (9) sind beim Bauen aufgelöst. Kursive Anbindung (3), Marke an Ligatur (5) und
// einfache Kontexte (7) wirken nicht. Angebundene Marken werden am Ende des Aufrufs aus dem Anker
// ihrer Basis gesetzt, so dass eine spätere Unterschneidung der Basis sie mitnimmt. Ein Motor hält
// Zustand je Aufruf und gehört einem Thread.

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

  std::vector<ShapedGlyph> Apply(std::span<const ShapedGlyph> glyphs, bool rightToLeft,
                                 std::span<const std::string_view> tags, Script skript = Script::Latin,
                                 std::int64_t* budget = nullptr);

 private:
  GposEngine() = default;
  bool ApplyLookup(int index);
  int ApplySubtable(const Lookup& l, std::int64_t teil, int pos) override;
  int ApplySingle(std::int64_t teil, int pos);
  int ApplyPair(const Lookup& l, std::int64_t teil, int pos);
  int ApplyMarkToBase(std::int64_t teil, int pos);
  int ApplyMarkToMark(const Lookup& l, std::int64_t teil, int pos);
  void ApplyValueRecord(std::int64_t pos, int format, ShapedGlyph& g) const;
  static int ValueRecordSize(int format) noexcept;
  void ReadAnchor(std::int64_t pos, int& x, int& y) const;
  void Binde(int marke, int basis, int dx, int dy);
  void SetzeMarken();

  struct Bindung {
    int basis = -1;
    int dx = 0, dy = 0;
  };
  std::vector<ShapedGlyph> records_;
  std::vector<Bindung> bindungen_;
  std::vector<int> basisVor_;        // je Stelle die nächste frühere Glyphe, die keine Marke ist
  std::vector<std::int64_t> summe_;  // Vorschübe bis zu jeder Stelle
  bool rtl_ = false;
};

}  // namespace velmor::text
