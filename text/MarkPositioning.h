#pragma once

// Die Anker der Marke-an-Basis-Anbindung gewählter GPOS-Merkmale in zwei Tabellen: je Marke ihre
// Klasse und ihr Anker, je Basis ein Anker je Markenklasse, beide je Teiltabelle. Die Klassen
// zählen in jeder Teiltabelle neu: FreeSerif hat für Thai eine Teiltabelle der unteren und eine der
// oberen Marken, beide mit Klasse 0, und flach zusammengelegt stand SARA U am oberen Anker über der
// Basis. Passen mehrere Teiltabellen, gilt die letzte (ein späterer Lookup setzt die Marke neu).
// Für die Skriptformer, die Marken selbst an ihre Basis setzen. Nach Build nur gelesen, also aus jedem Thread
// nutzbar. Gelesen wird höchstens kMaxEintraege Einträge je Build: Teiltabellen dürfen über Offsets geteilt
// sein, und ohne Summe verlangte eine kleine Schrift beliebig viel Arbeit.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmor::fonts {
class TrueTypeFont;
class TabellenLeser;
}  // namespace velmor::fonts

namespace velmor::text {

class MarkPositioning {
 public:
  static constexpr std::int64_t kMaxEintraege = 4'000'000;

  struct Marke {
    int Klasse = 0, X = 0, Y = 0;
    int Teil = 0;  // Nummer der Teiltabelle
  };
  struct Anker {
    int X = 0, Y = 0;
    bool Da = false;
  };

  // Ohne Merkmale nur "mark"; nullptr ohne Marke oder ohne Basis.
  static std::unique_ptr<MarkPositioning> Build(const fonts::TrueTypeFont& font,
                                                std::span<const std::string> tags = {});
  // Versatz der Marke vom Ursprung der Basis; false (und 0, 0), wenn das Paar nicht passt.
  bool TryOffset(int baseGlyph, int markGlyph, int& dx, int& dy) const noexcept;
  // Wahr, wenn die Glyphe als Marke einen Anker hat.
  bool IstMarke(int glyph) const noexcept { return marks_.contains(glyph); }

 private:
  struct BasisAnker {
    int Teil = 0;
    std::vector<Anker> JeKlasse;
  };
  void ReadMarkToBase(fonts::TabellenLeser& leser, std::int64_t teil, int nummer);

  // Je Glyphe in der Folge der Teiltabellen.
  std::unordered_map<int, std::vector<Marke>> marks_;
  std::unordered_map<int, std::vector<BasisAnker>> bases_;
};

}  // namespace velmor::text
