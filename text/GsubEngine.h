#pragma once

// Die Glyphenersetzungen der GSUB-Tabelle: einfache (Typ 1), mehrfache (2), Ligaturen (4) und
// verkettete Kontexte (6, Formate 1 bis 3); Erweiterungen (7) sind beim Bauen aufgelöst. Neben den
// Glyphen führt der Motor die Herkunftsliste mit: je Glyphe der Index des Codepunkts, aus dem sie
// kam; eine Ligatur bekommt den kleinsten ihrer Bestandteile, die Stücke einer mehrfachen
// Ersetzung den des ersetzten Zeichens. Ein Motor hält Zustand je Aufruf und gehört einem Thread.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "text/LayoutMotor.h"

namespace velmor::text {

class GsubEngine final : public LayoutMotor {
 public:
  static constexpr int kMaxGlyphen = 65536;  // Ergebnis einer mehrfachen Ersetzung

  // nullptr ohne GSUB-Tabelle, bei kaputtem Kopf oder Listen, über den Grenzen oder ohne Merkmal.
  static std::unique_ptr<GsubEngine> Build(const fonts::TrueTypeFont& font);

  // Alle Lookups der Merkmale zusammen in der Reihenfolge der LookupList. tracking (oder nullptr)
  // muss je Glyphe einen Eintrag haben, sonst ArgumentFehler "cluster". budget (oder nullptr) ist
  // das Restbudget des Absatzes.
  std::vector<int> ApplyTracked(std::span<const int> glyphs, std::vector<int>* tracking,
                                std::span<const std::string_view> tags, Script skript = Script::Latin,
                                std::int64_t* budget = nullptr);

 private:
  GsubEngine() = default;
  bool ApplyLookup(int index);
  int ApplySubtable(const Lookup& l, std::int64_t teil, int pos) override;
  int ApplySingle(std::int64_t teil, int pos);
  int ApplyMultiple(std::int64_t teil, int pos);
  int ApplyLigature(const Lookup& l, std::int64_t teil, int pos);

  std::vector<int>* tracking_ = nullptr;
  std::vector<int> stellen_;  // Stellen der Bestandteile einer Ligatur
};

}  // namespace velmor::text
