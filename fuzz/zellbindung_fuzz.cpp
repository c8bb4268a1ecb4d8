// Schreibt beliebigen Text über SchreibeText in eine Zelle jedes lesbaren Werttyps, unter der
// invarianten, der deutschen und der Schweizer Kultur. Die Bindung wirft nie: sie schreibt und
// meldet nichts, oder sie schreibt nichts und antwortet mit einem deutschen Satz. Was sie schrieb,
// lässt sich danach ohne Fehler anzeigen.
//
// Erstes Byte: Typ und Kultur; der Rest ist UTF-16 (zwei Bytes je Einheit, auch einzelne Hälften
// von Ersatzpaaren).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/core/Ref.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor;

namespace {

// The first input byte selects culture and value type, the rest becomes UTF-16 text. The dispatch
// at the end instantiates the probe for the selected type, which writes the text into a fresh cell
// through a binding, checks success against the message and then formats the cell. Only the
// bindings are kept between runs, one per type.
template <class T>
class Zelle : public ui::VelmorObject {
 public:
  // Value-initialised, so the cell has a defined value to format even when the text was rejected.
  T Wert{};
};

// The first matching opening decides. An empty message matches none, so back() is reached only
// with at least one character.
bool DeutscherSatz(const std::string& m) {
  for (std::string_view anfang :
       {"„", "Die Zelle braucht einen Wert vom Typ ", "Werte vom Typ ", "Der Text ist länger als "})
    if (m.rfind(anfang, 0) == 0)
      return base::IstGueltigesUtf8(m) && m.back() == '.';
  return false;
}

template <class T>
void Probe(std::u16string_view text, const base::Kultur& kultur) {
  // Built once per T and reused for later inputs; the cell below is new each time, so no value
  // carries over.
  static const auto bindung = [] {
    std::shared_ptr<const ui::IBindingPath<Zelle<T>, T>> pfad = ui::BindingPath::Stufe<Zelle<T>, T>(
        "Wert", [](Zelle<T>& z) { return z.Wert; }, [](Zelle<T>& z, const T& w) { z.Wert = w; });
    return ui::Zellbindung<>::Aus(pfad, true);
  }();
  auto zelle = ui::Neu<Zelle<T>>();
  std::string meldung;
  const bool ok =
      bindung->SchreibeText(zelle, text.data(), static_cast<std::int32_t>(text.size()), kultur, meldung);
  // Success and an empty message must go together: neither a silent refusal nor a message after a
  // write passes.
  Pruefe(ok == meldung.empty());
  if (!ok)
    Pruefe(DeutscherSatz(meldung));
  char16_t puffer[64];
  // Runs after a refused write too. The returned length may not exceed the 64 units of the buffer.
  for (std::string_view format : {"", "G"})
    Pruefe(bindung->Formatiere(zelle, puffer, 64, format, kultur) <= 64);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 1)
    return 0;
  std::u16string text;
  // Low byte first. An odd last byte is dropped: with four input bytes only bytes 1 and 2 form a
  // unit.
  for (std::size_t i = 1; i + 1 < groesse; i += 2)
    text.push_back(static_cast<char16_t>(daten[i] | (daten[i + 1] << 8)));
  const base::Kultur* kulturen[] = {&base::Kultur::Invariant(), base::Kultur::Suche("de-DE"),
                                    base::Kultur::Suche("de-CH")};
  // Byte 100 gives 100 % 3 = 1, de-DE, and 100 / 3 = 33, 33 % 25 = 8, the signed 128-bit integer.
  // Dividing first lets every type meet every culture.
  const base::Kultur& k = *kulturen[daten[0] % 3];
  switch (daten[0] / 3 % 25) {
    case 0:
      // Probe returns nothing; the comma operator makes 0 the result.
      return Probe<std::uint8_t>(text, k), 0;
    case 1:
      return Probe<std::int8_t>(text, k), 0;
    case 2:
      return Probe<std::int16_t>(text, k), 0;
    case 3:
      return Probe<std::uint16_t>(text, k), 0;
    case 4:
      return Probe<std::int32_t>(text, k), 0;
    case 5:
      return Probe<std::uint32_t>(text, k), 0;
    case 6:
      return Probe<std::int64_t>(text, k), 0;
    case 7:
      return Probe<std::uint64_t>(text, k), 0;
    case 8:
      return Probe<__int128>(text, k), 0;
    case 9:
      return Probe<unsigned __int128>(text, k), 0;
    case 10:
      return Probe<base::Half>(text, k), 0;
    case 11:
      return Probe<float>(text, k), 0;
    case 12:
      return Probe<double>(text, k), 0;
    case 13:
      return Probe<base::Decimal>(text, k), 0;
    case 14:
      return Probe<bool>(text, k), 0;
    case 15:
      return Probe<char16_t>(text, k), 0;
    case 16:
      return Probe<base::DateTime>(text, k), 0;
    case 17:
      return Probe<base::DateTimeOffset>(text, k), 0;
    case 18:
      return Probe<base::DateOnly>(text, k), 0;
    case 19:
      return Probe<base::TimeOnly>(text, k), 0;
    case 20:
      return Probe<base::TimeSpan>(text, k), 0;
    case 21:
      return Probe<base::Guid>(text, k), 0;
    case 22:
      return Probe<std::string>(text, k), 0;
    case 23:
      return Probe<std::optional<double>>(text, k), 0;
    default:
      // Where std::int64_t is long, long long is a distinct type and gets its own instantiation.
      return Probe<long long>(text, k), 0;
  }
}
