#pragma once

// Die Anker der Marke-an-Basis-Anbindung gewählter GPOS-Merkmale, flach in zwei Tabellen: je
// Marke ihre Klasse und ihr Anker, je Basis ein Anker je Markenklasse. Für die Skriptformer, die
// Marken selbst an ihre Basis setzen. Nach Build nur gelesen, also aus jedem Thread nutzbar.
// Gelesen wird höchstens kMaxEintraege Einträge je Build: Teiltabellen dürfen über Offsets
// geteilt sein, und ohne Summe verlangte eine kleine Schrift beliebig viel Arbeit.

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
  void ReadMarkToBase(fonts::TabellenLeser& leser, std::int64_t teil);

  std::unordered_map<int, Marke> marks_;
  std::unordered_map<int, std::vector<Anker>> bases_;
};

}  // namespace velmor::text
