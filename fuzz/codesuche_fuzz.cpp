// Die Suche des Code-Editors über fremden Texten, Begriffen und Optionen, schlicht und als regulärer
// Ausdruck: alle Treffer liegen aufsteigend, ohne Überlappung, nicht leer, im gesuchten Bereich und
// teilen kein Surrogatpaar; der nächste Treffer vorwärts und rückwärts liegt im Bereich. Für
// schlichte Begriffe gleicht ReplaceAll einem naiven Modell (links nach rechts, jeder Treffer ersetzt,
// dahinter weiter).
//
// Aufbau: ein Byte Optionen (Bit 0 Gross/Klein, 1 ganzes Wort, 2 Regex), ein Byte Begriffslänge,
// je Begriffsstück ein Byte, zwei Bytes für Anfang und Ende des Bereichs, der Rest der Text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/controls/code/CodeEditor.h"

namespace {

using namespace velmor;
using fuzzziel::Pruefe;

constexpr std::u16string_view kText[] = {u"a",          u"A",      u"b",  u" ",      u"\n",
                                         u"\r\n",       u"_",      u"1",  u"\u00E9", u"\u00C9",
                                         u"\U0001D11E", u"\u6F22", u"ab", u"(",      u"."};
constexpr std::string_view kBegriff[] = {"a", "A", "b", " ", "_", "\u00E9", "\U0001D11E", "*",    "+",   "(",
                                         ")", ".", "|", "^", "$", "\\b",    "?",          "[ab]", "\\n", "1"};

bool Wortzeichen(std::u16string_view t, std::int64_t i) {
  if (i < 0 || i >= static_cast<std::int64_t>(t.size()))
    return false;
  char32_t c = t[static_cast<std::size_t>(i)];
  if (c >= 0xDC00 && c < 0xE000 && i > 0 && t[static_cast<std::size_t>(i - 1)] >= 0xD800 &&
      t[static_cast<std::size_t>(i - 1)] < 0xDC00)
    c = 0x10000 + ((char32_t(t[static_cast<std::size_t>(i - 1)]) - 0xD800) << 10) + (c - 0xDC00);
  else if (c >= 0xD800 && c < 0xDC00 && i + 1 < static_cast<std::int64_t>(t.size()))
    c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(t[static_cast<std::size_t>(i + 1)]) - 0xDC00);
  return c == U'_' || base::IstBuchstabe(c) || base::IstZiffer(c);
}

char16_t Gross(char16_t c) {
  if (c >= 0xD800 && c < 0xE000)
    return c;
  const char32_t g = base::GrossEinfach(c);
  return g > 0xFFFF || (g >= 0xD800 && g < 0xE000) ? c : static_cast<char16_t>(g);
}

// Das naive Modell von ReplaceAll für schlichte Begriffe über den ganzen Text.
std::u16string Modell(std::u16string_view t, std::u16string_view nadel, const ui::CodeSuchOptionen& o,
                      std::u16string_view ersatz) {
  std::u16string aus;
  std::size_t i = 0;
  while (i < t.size()) {
    bool passt = i + nadel.size() <= t.size();
    for (std::size_t k = 0; passt && k < nadel.size(); ++k)
      passt = o.GrossKlein ? t[i + k] == nadel[k] : Gross(t[i + k]) == Gross(nadel[k]);
    if (passt && o.GanzesWort)
      passt = !Wortzeichen(t, static_cast<std::int64_t>(i) - 1) &&
              !Wortzeichen(t, static_cast<std::int64_t>(i + nadel.size()));
    if (passt) {
      aus += ersatz;
      i += nadel.size();
    } else {
      aus += t[i++];
    }
  }
  return aus;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 4)
    return 0;
  std::size_t p = 0;
  const std::uint8_t art = daten[p++];
  const ui::CodeSuchOptionen optionen{(art & 1) != 0, (art & 2) != 0, (art & 4) != 0};
  const std::size_t stuecke = daten[p++] % 6;
  std::string begriff;
  for (std::size_t i = 0; i < stuecke && p < groesse; ++i)
    begriff += kBegriff[daten[p++] % std::size(kBegriff)];
  if (p + 2 > groesse)
    return 0;
  const std::uint8_t a = daten[p++], b = daten[p++];
  std::u16string text;
  for (; p < groesse && text.size() < 400; ++p)
    text += kText[daten[p] % std::size(kText)];
  const auto n = static_cast<std::int32_t>(text.size());
  const std::int32_t anfang = n ? a % (n + 1) : 0;
  const std::int32_t ende = anfang + (n - anfang ? b % (n - anfang + 1) : 0);

  const std::vector<ui::CodeTreffer> alle =
      ui::CodeEditor::AlleTreffer(text, begriff, optionen, anfang, ende);
  std::int64_t hinter = anfang;
  for (const ui::CodeTreffer& t : alle) {
    Pruefe(t.Laenge > 0 && t.Anfang >= hinter && std::int64_t(t.Anfang) + t.Laenge <= ende);
    Pruefe(!(text[static_cast<std::size_t>(t.Anfang)] >= 0xDC00 &&
             text[static_cast<std::size_t>(t.Anfang)] < 0xE000));
    hinter = std::int64_t(t.Anfang) + t.Laenge;
    Pruefe(optionen.Regex == (t.Fund != nullptr));
  }
  // Vorwärts und rückwärts: ein Treffer im Bereich; rückwärts immer einer der Liste. Schlicht gibt es
  // genau dann einen, wenn die Liste nicht leer ist (ein regulärer Treffer ab einer späteren Stelle
  // kann einer sein, den die Kette ab dem Anfang übersprang).
  for (const bool rueckwaerts : {false, true}) {
    const auto t = ui::CodeEditor::Suche(text, begriff, optionen, n / 2, rueckwaerts, anfang, ende);
    if (!optionen.Regex || rueckwaerts)
      Pruefe(t.has_value() == !alle.empty());
    if (t) {
      Pruefe(t->Laenge > 0 && t->Anfang >= anfang && std::int64_t(t->Anfang) + t->Laenge <= ende);
      if (rueckwaerts)
        Pruefe(std::find(alle.begin(), alle.end(), *t) != alle.end());
    }
  }

  if (!optionen.Regex && !begriff.empty()) {
    const ui::Ref<ui::CodeEditor> editor = ui::Neu<ui::CodeEditor>();
    editor->Document()->SetzeText(text);
    const std::u16string geladen = editor->Document()->Text();
    const std::u16string nadel = base::Utf8ZuUtf16(begriff);
    const std::int32_t anzahl = editor->ReplaceAll(begriff, "[x]", optionen);
    const std::u16string soll = Modell(geladen, nadel, optionen, u"[x]");
    Pruefe(editor->Document()->Text() == soll);
    Pruefe((anzahl == 0) == (soll == geladen));
  }
  return 0;
}
