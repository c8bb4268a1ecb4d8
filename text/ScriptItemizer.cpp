/*
 * Answers what script, joining type and Indic category a code point has, and cuts a code point
 * sequence into runs of one script. The three lookups each build their run table on the first call
 * and only read it afterwards. `Itemize` asks the script table for each character and uses a stack
 * of open brackets, so that the script noted at an opening bracket can be found again at its
 * partner.
 */
#include "text/ScriptItemizer.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "text/UnicodeLaufTabellen.h"

namespace velmor::text {

namespace {

bool IstNeutral(Script s) {
  return s == Script::Common || s == Script::Inherited;
}

// Jede Klammer mit ihrem Paarcode: 2k für die öffnende, 2k + 1 für die schließende von Paar k.
const std::unordered_map<char32_t, int>& Paarcodes() {
  static const std::unordered_map<char32_t, int> codes = [] {
    std::unordered_map<char32_t, int> m;
    int k = 0;
    for (const auto& paar : tabellen::kKlammerpaare) {
      m.emplace(paar.oeffnend, 2 * k);
      m.emplace(paar.schliessend, 2 * k + 1);
      ++k;
    }
    return m;
  }();
  return codes;
}

// Ob ein Zeichen unter U+10000 eine Klammer der Paare ist, als Bitfeld: die allermeisten Zeichen
// sind keine, und das Nachsehen im Bitfeld kostet weit weniger als das in Paarcodes().
bool VielleichtKlammer(std::int32_t cp) {
  static constexpr std::uint32_t kEnde = 0x10000;
  static const std::vector<std::uint64_t> bits = [] {
    std::vector<std::uint64_t> b(kEnde / 64, 0);
    for (const auto& [zeichen, code] : Paarcodes())
      if (zeichen < kEnde)
        b[zeichen >> 6] |= std::uint64_t{1} << (zeichen & 63);
    return b;
  }();
  const auto u = static_cast<std::uint32_t>(cp);
  // Values from U+10000 up, and negative ones, which become large when cast, pass as possible
  // brackets, so the map decides about them.
  return u >= kEnde || ((bits[u >> 6] >> (u & 63)) & 1u) != 0;
}

}  // namespace

Script ScriptTable::Of(std::int64_t codepoint) noexcept {
  static const Lauftabelle tabelle(tabellen::kSkripte, 1);
  return static_cast<Script>(tabelle.Wert(codepoint));
}

int JoiningTypeTable::Of(std::int64_t codepoint) noexcept {
  static const Lauftabelle tabelle(tabellen::kVerbindungsarten, 1);
  return tabelle.Wert(codepoint);
}

std::uint16_t IndicCategory::Raw(std::int64_t codepoint) noexcept {
  static const Lauftabelle tabelle(tabellen::kIndischeKategorien, 2);
  return tabelle.Wert(codepoint);
}

std::ostream& operator<<(std::ostream& aus, Script skript) {
  const auto index = static_cast<int>(skript);
  if (index < kAnzahlSkripte)
    return aus << kSkriptNamen[index];
  return aus << index;
}

std::ostream& operator<<(std::ostream& aus, const ScriptRun& lauf) {
  return aus << "ScriptRun { Start = " << lauf.Start << ", Length = " << lauf.Length
             << ", Script = " << lauf.Script << " }";
}

std::vector<ScriptRun> ScriptItemizer::Itemize(std::span<const std::int32_t> codepoints) {
  const auto& codes = Paarcodes();
  struct Offen {
    int code;
    Script skript;
  };
  std::vector<Offen> stapel;  // lebt über alle Läufe des Aufrufs
  std::vector<ScriptRun> laeufe;
  const int n = static_cast<int>(codepoints.size());
  for (int a = 0; a < n;) {
    Script aktuell = Script::Common;
    int i = a;
    for (; i < n; ++i) {
      Script d = ScriptTable::Of(codepoints[i]);
      if (auto it = VielleichtKlammer(codepoints[i]) ? codes.find(static_cast<char32_t>(codepoints[i]))
                                                     : codes.end();
          it != codes.end()) {
        if (it->second % 2 == 0) {
          // Before the first character with a script of its own, this still notes Common; the loop
          // further down replaces it as soon as the run finds its script.
          stapel.push_back({it->second, aktuell});
        } else {
          for (int j = static_cast<int>(stapel.size()) - 1; j >= 0; --j) {
            if (stapel[j].code == it->second - 1) {
              d = stapel[j].skript;
              // Removes the matched bracket and all unclosed ones above it. A closing bracket
              // without a partner leaves the stack as it is.
              stapel.resize(j);
              break;
            }
          }
        }
      }
      if (!IstNeutral(aktuell) && !IstNeutral(d) && aktuell != d)
        break;
      // Leading neutral characters take the script that follows: a digit and then a Latin letter
      // form one Latin run. A run of neutrals alone stays Common.
      if (aktuell == Script::Common && !IstNeutral(d)) {
        aktuell = d;
        for (auto& offen : stapel)
          if (IstNeutral(offen.skript))
            offen.skript = d;
      }
    }
    // A run has at least one character, because `aktuell` starts as Common and the break needs two
    // scripts that are not neutral. So the outer loop moves forward each time.
    laeufe.push_back({a, i - a, aktuell});
    a = i;
  }
  return laeufe;
}

}  // namespace velmor::text
