// Die GSUB- und GPOS-Maschine über fremden Tabellen (GSUB, GPOS, GDEF getrennt durch "|TEIL|";
// Startdaten sind die Tabellen echter Schriften) mit fremden Glyphen: das vierte Stück wählt mit
// seinem ersten Byte Skript und Richtung, mit dem zweiten, an welchen Glyphen die Merkmale
// ansetzen, danach folgen die Glyphen als 16-Bit-Werte. Nichts darf werfen, das Budget des Aufrufs
// hält, die Herkunft bleibt im Text und steigt nicht ab, und die GPOS-Maschine gibt je Glyphe einen
// Eintrag zurück.

#include <cstdint>
#include <string_view>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "fuzz/FontFuzzHilfe.h"
#include "fuzz/Pruefe.h"
#include "text/GposEngine.h"
#include "text/GsubEngine.h"

using namespace velmor;
using namespace std::string_view_literals;

namespace {

constexpr std::string_view kGsub[] = {"ccmp"sv, "locl"sv, "isol"sv, "init"sv, "medi"sv, "fina"sv, "rlig"sv,
                                      "calt"sv, "liga"sv, "clig"sv, "rclt"sv, "mset"sv, "nukt"sv, "akhn"sv,
                                      "rphf"sv, "blwf"sv, "half"sv, "pstf"sv, "cjct"sv, "pres"sv, "abvs"sv,
                                      "blws"sv, "psts"sv, "haln"sv};
constexpr std::string_view kGpos[] = {"curs"sv, "kern"sv, "mark"sv, "mkmk"sv, "dist"sv, "abvm"sv, "blwm"sv};
constexpr text::Script kSkripte[] = {text::Script::Latin, text::Script::Arabic, text::Script::Devanagari,
                                     text::Script::Bengali};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const auto teile = fonts::fuzz::Teile(daten, groesse, 4);
  const auto schrift = fonts::fuzz::FormSchrift(teile, 4096);
  const auto& rest = teile[3];
  if (!schrift || rest.size() < 2)
    return 0;
  const text::Script skript = kSkripte[rest[0] % 4];
  const bool rtl = (rest[0] & 4) != 0;
  std::vector<int> glyphen;
  for (std::size_t i = 2; i + 1 < rest.size() && glyphen.size() < 2048; i += 2)
    glyphen.push_back(rest[i] | (rest[i + 1] << 8));
  const std::size_t n = glyphen.size();
  std::int64_t budget = text::LayoutMotor::Budget(n);
  const std::int64_t anfang = budget;
  std::vector<int> tracking(n), bestandteile(n, 0);
  for (std::size_t i = 0; i < n; ++i)
    tracking[i] = static_cast<int>(i);
  if (auto gsub = text::GsubEngine::Build(*schrift)) {
    std::vector<std::uint8_t> hier;
    if (rest[1] & 1)
      for (std::size_t i = 0; i < n; ++i)
        hier.push_back(static_cast<std::uint8_t>((rest[1] >> (1 + i % 7)) & 1));
    glyphen = gsub->ApplyTracked(glyphen, &tracking, kGsub, skript, &budget, &bestandteile, hier);
    fuzzziel::Pruefe(budget >= 0 && budget <= anfang);
    fuzzziel::Pruefe(tracking.size() == glyphen.size() && bestandteile.size() == glyphen.size());
    for (std::size_t i = 0; i < tracking.size(); ++i) {
      fuzzziel::Pruefe(tracking[i] >= 0 && static_cast<std::size_t>(tracking[i]) < n);
      fuzzziel::Pruefe(i == 0 || tracking[i - 1] <= tracking[i]);
      fuzzziel::Pruefe(glyphen[i] >= 0 && glyphen[i] <= 0xFFFF);
    }
  }
  if (auto gpos = text::GposEngine::Build(*schrift)) {
    std::vector<text::ShapedGlyph> records;
    for (int g : glyphen)
      records.push_back(text::ShapedGlyph{g, 500, 0, 0, 0});
    const std::int64_t vorher = budget;
    const auto aus = gpos->Apply(records, rtl, kGpos, skript, &budget, bestandteile);
    fuzzziel::Pruefe(aus.size() == records.size());
    fuzzziel::Pruefe(budget >= 0 && budget <= vorher);
    for (std::size_t i = 0; i < aus.size(); ++i)
      fuzzziel::Pruefe(aus[i].Glyph == records[i].Glyph);
  }
  return 0;
}
