// Eine Maske und ein Bearbeitungsskript aus fremden Bytes. Erstes Byte: Optionen und Kultur; bis
// zum ersten Nullbyte die Maske (UTF-8), danach Schritte aus Art, zwei Stellen und Text bis zum
// nächsten Nullbyte. Nur die Fehler der Maske dürfen fliegen; die Anzeige behält die Länge der
// Maske, Text mit Platzhaltern und Literalen ist die Anzeige, und eine Ablehnung ändert nichts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Fehler.h"
#include "base/Kultur.h"
#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/controls/text/MaskenPuffer.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor;

namespace {

// Cuts the piece before the next null byte off rest: "ab\0cd" returns "ab" and leaves "cd".
// Without a null byte it returns everything and empties rest. That case needs its own branch
// because npos + 1 wraps to 0 and would hand out the same text again.
std::string_view Stueck(std::string_view& rest) {
  const std::size_t ende = rest.find('\0');
  const std::string_view teil = rest.substr(0, ende);
  rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 1);
  return teil;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 1)
    return 0;
  const std::uint8_t optionen = daten[0];
  std::string_view rest(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  const std::u16string maske = base::Utf8ZuUtf16(Stueck(rest));
  const auto regionen = base::Kultur::Regionen();
  // The low three bits choose the culture: 7 is the invariant one, 0 to 6 index regionen, which
  // therefore needs at least seven entries.
  const base::Kultur* kultur = (optionen & 7) == 7 ? &base::Kultur::Invariant() : &regionen[optionen & 7];
  std::optional<ui::MaskenPuffer> puffer;
  try {
    puffer.emplace(maske, kultur, optionen & 8, (optionen & 16) ? u'*' : u'_', optionen & 32);
  } catch (const base::ArgumentFehler&) {
    // The constructor may refuse only an invalid or empty mask. Together with the check after the
    // try block this ties it to IstGueltigeMaske in both directions.
    Pruefe(!ui::MaskenPuffer::IstGueltigeMaske(maske) || maske.empty());
    return 0;
  }
  Pruefe(ui::MaskenPuffer::IstGueltigeMaske(maske));
  ui::MaskenPuffer& p = *puffer;
  const int laenge = p.Laenge();
  // A step needs its three header bytes before its text, so a shorter remainder ends the script.
  for (int schritt = 0; schritt < 64 && rest.size() >= 3; ++schritt) {
    const std::uint8_t art = static_cast<std::uint8_t>(rest[0]);
    // The bytes are read as signed: 0xFF becomes -1, so negative positions reach the buffer as
    // well.
    const int a = static_cast<std::int8_t>(rest[1]), b = static_cast<std::int8_t>(rest[2]);
    rest.remove_prefix(3);
    const std::u16string text = base::Utf8ZuUtf16(Stueck(rest));
    // Taken before the step, so that a rejected edit can be compared with the state it must leave
    // untouched.
    const std::u16string vorher = p.Anzeige();
    const int belegteVorher = p.Belegte();
    // The switches change with every step, before the edit runs. Bits 0 to 2 of art select the
    // operation, bits 4 to 6 these settings.
    p.SetSkipLiterals(art & 16);
    p.SetResetOnPrompt(art & 32);
    p.SetResetOnSpace(art & 64);
    ui::MaskenErgebnis e;
    switch (art & 7) {
      case 0:
        e = p.Setze(text);
        break;
      case 1:
        e = p.FuegeEin(text, a);
        break;
      case 2:
        // Empty text has no first character to pass on, so x stands in.
        e = p.Ersetze(text.empty() ? u'x' : text[0], a);
        break;
      case 3:
        e = p.Ersetze(text, a, b);
        break;
      case 4:
        e = p.Entferne(a, b);
        break;
      case 5: {
        const ui::MaskenPuffer k = p.Kopie();
        Pruefe(k.Anzeige() == p.Anzeige() && k.Belegte() == p.Belegte());
        break;
      }
      default:
        (void)p.Text(art & 8, art & 128, a, b);
        break;
    }
    if (!e.Ok) {
      // A rejection must carry a negative Hinweis.
      Pruefe(static_cast<int>(e.Hinweis) < 0);
      Pruefe(p.Anzeige() == vorher && p.Belegte() == belegteVorher);
    }
    Pruefe(p.Laenge() == laenge && static_cast<int>(p.Anzeige().size()) == laenge);
    Pruefe(p.Text(true, true) == p.Anzeige());
    // Counts the filled input positions one by one and compares the sum with the buffer's own
    // count, so a counter that drifts during edits shows up at the step that caused it. Free
    // positions must show the prompt character.
    int belegte = 0;
    for (int i = 0; i < laenge; ++i) {
      if (p.IstEingabestelle(i) && !p.IstFrei(i))
        ++belegte;
      if (p.IstFrei(i))
        Pruefe(p.Anzeige()[static_cast<std::size_t>(i)] == p.Platzhalter());
    }
    Pruefe(belegte == p.Belegte());
    // Without prompts and literals the text can shrink but never outgrow the mask.
    Pruefe(p.Text(false, false).size() <= static_cast<std::size_t>(laenge));
  }
  return 0;
}
