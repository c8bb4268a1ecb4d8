// Beliebige Bytes als eingefügter Text eines Terminals: was ans Programm geht, ist gültiges UTF-8
// ohne Steuerzeichen ausser TAB und CR (kein Escape ausser den eigenen Einfügeklammern, kein C1,
// kein DEL), und eine zweite Bereinigung ändert nichts mehr.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/controls/terminal/TerminalEingabe.h"

namespace {

using velmor::fuzzziel::Pruefe;

void PruefeInhalt(std::string_view inhalt) {
  Pruefe(velmor::base::IstGueltigesUtf8(inhalt));
  for (std::size_t pos = 0; pos < inhalt.size();) {
    const char32_t cp = velmor::base::LiesCodepunkt(inhalt, pos);
    Pruefe(cp == U'\t' || cp == U'\r' || (cp >= 0x20 && cp != 0x7F && (cp < 0x80 || cp > 0x9F)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  const std::string roh = velmor::ui::TerminalEingabe::Einfuegetext(text, false);
  PruefeInhalt(roh);
  Pruefe(velmor::ui::TerminalEingabe::Einfuegetext(roh, false) == roh);

  const std::string geklammert = velmor::ui::TerminalEingabe::Einfuegetext(text, true);
  constexpr std::string_view kAuf = "\x1b[200~", kZu = "\x1b[201~";
  Pruefe(geklammert.size() == roh.size() + kAuf.size() + kZu.size());
  Pruefe(geklammert.starts_with(kAuf) && geklammert.ends_with(kZu));
  Pruefe(std::string_view(geklammert).substr(kAuf.size(), roh.size()) == roh);
  return 0;
}
