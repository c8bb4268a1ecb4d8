// Fremde Vorschlagslisten, gefiltert nach fremden Wörtern, gegen die schlichte Regel: zuerst jeder
// Eintrag, dessen Schlüssel (Filter, sonst Text) mit dem Wort beginnt, dann jeder andere, der es
// enthält, beides ohne Gross- und Kleinschreibung; die Einträge mit Sortierschlüssel vorn, nach ihm
// geordnet; leere Texte nie. Ein einziger Treffer wird bei Strg+Leertaste sofort übernommen.
//
// Aufbau: ein Byte Wortlänge, je Wortzeichen ein Byte, dann Einträge: ein Kopfbyte (Länge in den
// unteren vier Bits, Bit 4 Sortierschlüssel, Bit 5 Filter), so viele Zeichenbytes, dann ein Byte
// Sortierschlüssel, wenn verlangt.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Anwendung.h"

namespace {

using namespace velmor;
using fuzzziel::Pruefe;

// Wortzeichen mit Gross- und Kleinformen, dazu Zeichen, die keine sind (nur in Einträgen).
constexpr const char* kWortzeichen[] = {"a",        "A", "b", "B",        "\xC3\xA4", "\xC3\x84",
                                        "\xC3\x9F", "_", "1", "\xCE\xA3", "\xCF\x83"};
constexpr const char* kSonst[] = {" ", ".", "-"};

class Liste final : public ui::ICodeVorschlaege {
 public:
  std::vector<ui::CodeVorschlag> Eintraege;
  bool IstAusloeser(char16_t) override { return false; }
  void Vorschlaege(const ui::CodeDokument&, std::int32_t, std::vector<ui::CodeVorschlag>& ziel) override {
    ziel.insert(ziel.end(), Eintraege.begin(), Eintraege.end());
  }
};

std::u32string Gross(const std::string& text) {
  std::u32string aus;
  const std::u16string t = base::Utf8ZuUtf16(text);
  for (std::size_t i = 0; i < t.size(); ++i) {
    char32_t cp = t[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < t.size())
      cp = 0x10000 + ((cp - 0xD800) << 10) + (t[++i] - 0xDC00);
    aus += base::GrossEinfach(cp);
  }
  return aus;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 1)
    return 0;
  static const auto bibliothek = ui::test::Bibliothek({ui::test::kDejaVuSansMono});
  ui::Textanzeige::TrageEin();
  std::size_t pos = 1;
  std::string wort;
  for (int i = 0; i < daten[0] % 6 && pos < groesse; ++i, ++pos)
    wort += kWortzeichen[daten[pos] % std::size(kWortzeichen)];
  auto anbieter = std::make_shared<Liste>();
  while (pos < groesse && anbieter->Eintraege.size() < 64) {
    const std::uint8_t kopf = daten[pos++];
    std::string text;
    for (int i = 0; i < (kopf & 0x0F) && pos < groesse; ++i, ++pos) {
      const std::uint8_t z = daten[pos];
      text += z < 200 ? kWortzeichen[z % std::size(kWortzeichen)] : kSonst[z % std::size(kSonst)];
    }
    std::optional<std::string> sortierung, filter;
    if ((kopf & 0x10) && pos < groesse)
      sortierung = std::string(1, static_cast<char>('a' + daten[pos++] % 4));
    if (kopf & 0x20)
      filter = text.empty() ? std::string("a") : text.substr(0, 1);
    anbieter->Eintraege.emplace_back(text, ui::CodeVorschlagArt::Text, std::nullopt, std::nullopt, sortierung,
                                     filter);
  }

  // Die schlichte Regel.
  std::vector<ui::CodeVorschlag> kandidaten;
  for (const ui::CodeVorschlag& v : anbieter->Eintraege)
    if (!v.Text.empty())
      kandidaten.push_back(v);
  std::stable_sort(
      kandidaten.begin(), kandidaten.end(), [](const ui::CodeVorschlag& a, const ui::CodeVorschlag& b) {
        if (a.Sortierung.has_value() != b.Sortierung.has_value())
          return a.Sortierung.has_value();
        return a.Sortierung && base::Utf8ZuUtf16(*a.Sortierung) < base::Utf8ZuUtf16(*b.Sortierung);
      });
  const std::u32string gw = Gross(wort);
  std::vector<std::string> soll;
  for (const ui::CodeVorschlag& v : kandidaten)
    if (Gross(v.Filter.value_or(v.Text)).starts_with(gw))
      soll.push_back(v.Text);
  if (!gw.empty())
    for (const ui::CodeVorschlag& v : kandidaten) {
      const std::u32string k = Gross(v.Filter.value_or(v.Text));
      if (!k.starts_with(gw) && k.find(gw) != std::u32string::npos)
        soll.push_back(v.Text);
    }

  auto editor = ui::Neu<ui::CodeEditor>();
  ui::TextElement::SetSchriftbibliothek(*editor, bibliothek);
  editor->ApplyTemplate();
  editor->SetCompletionProvider(anbieter);
  const std::u16string text = base::Utf8ZuUtf16(wort);
  editor->Document()->SetzeText(text);
  editor->Waehle(static_cast<std::int32_t>(text.size()), static_cast<std::int32_t>(text.size()), false);
  editor->ShowCompletion();
  if (soll.size() == 1 && !wort.empty()) {
    Pruefe(!editor->IsCompletionOpen());
    Pruefe(editor->Document()->Text() == base::Utf8ZuUtf16(soll.front()));
  } else {
    Pruefe(editor->CompletionItems() == soll);
    Pruefe(editor->IsCompletionOpen() == !soll.empty());
  }
  return 0;
}
