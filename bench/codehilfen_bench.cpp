// Die Hilfen des Code-Editors auf echten Java-Quellen (src.zip aus openjdk-17-source): Filtern von
// 5 000 Vorschlägen (die Grenze der IDE) je Anschlag, vom Tastendruck über die Eingabeverwaltung
// eines Fensters des Headless-Hosts, und die Suche des Aufrufs vor dem Caret in ihrem schlimmsten
// Fall von 4 000 Zeichen. Ziele: unter 1 ms und unter 0,1 ms auf einem Kern.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "bench/Javaquellen.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/code/languages/JavaSprache.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui {
namespace {

using bench::JavaText;

// Die ersten 5 000 verschiedenen Bezeichner der Quellen.
class Bezeichner final : public ICodeVorschlaege {
 public:
  Bezeichner() {
    const std::u16string& text = JavaText();
    std::set<std::u16string> gesehen;
    std::size_t i = 0;
    while (i < text.size() && Eintraege.size() < 5000) {
      if (!IstStandardWortzeichen(text[i])) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < text.size() && IstStandardWortzeichen(text[j]))
        ++j;
      std::u16string wort = text.substr(i, j - i);
      if (wort.size() > 2 && gesehen.insert(wort).second)
        Eintraege.emplace_back(base::Utf16ZuUtf8(wort), CodeVorschlagArt::Variable);
      i = j;
    }
  }
  std::vector<CodeVorschlag> Eintraege;
  bool IstAusloeser(char16_t) override { return false; }
  void Vorschlaege(const CodeDokument&, std::int32_t, std::vector<CodeVorschlag>& ziel) override {
    ziel.insert(ziel.end(), Eintraege.begin(), Eintraege.end());
  }
};

void BM_FilternJeAnschlag(benchmark::State& state) {
  Textanzeige::TrageEin();
  HeadlessHost host;
  auto editor = Neu<CodeEditor>();
  TextElement::SetSchriftbibliothek(*editor, test::Bibliothek({test::kDejaVuSansMono}));
  TextElement::SetFontFamily(*editor, "DejaVu Sans Mono");
  auto anbieter = std::make_shared<Bezeichner>();
  editor->SetCompletionProvider(anbieter);
  FensterOptionen o{std::nullopt, 1200, 900, true};
  auto fenster = host.ErzeugeHeadlessFenster(&o);
  auto bindung = Fensterbindung::Erzeuge(fenster, editor, std::nullopt);
  std::int64_t zeit = 0;
  fenster->Takt(zeit);
  editor->Focus();
  // Ein Wort mit einem Buchstaben: die Liste ist offen, jeder Anschlag filtert alle 5 000.
  fenster->Sende(EingabeEreignis::Text(u'e', ModifierKeys::None, zeit));
  fenster->Takt(zeit += 16);
  if (!editor->IsCompletionOpen())
    state.SkipWithError("Die Liste ist nicht offen.");
  bool tippen = true;
  for (auto _ : state) {
    if (tippen) {
      fenster->Sende(EingabeEreignis::Text(u'n', ModifierKeys::None, zeit));
    } else {
      fenster->Sende(EingabeEreignis::Taste(true, Key::Back, ModifierKeys::None, false, zeit));
      fenster->Sende(EingabeEreignis::Taste(false, Key::Back, ModifierKeys::None, false, zeit));
    }
    tippen = !tippen;
  }
  state.counters["Kandidaten"] = static_cast<double>(anbieter->Eintraege.size());
  bindung->Dispose();
}
BENCHMARK(BM_FilternJeAnschlag)->Unit(benchmark::kMicrosecond);

void BM_AufrufSchlimmsterFall(benchmark::State& state) {
  // 4 000 Zeichen Java aus den Quellen in einer Zeile, ohne Klammern, Semikolons, Zeichenketten und
  // Kommentare, hinter einer offenen Klammer: die Suche geht bis an ihre Grenze.
  std::u16string rumpf;
  for (const char16_t c : JavaText()) {
    if (rumpf.size() >= 4000)
      break;
    if (c != u'(' && c != u')' && c != u';' && c != u'"' && c != u'\'' && c != u'/' && c != u'*' && c != u'\n' && c != u'\r')
      rumpf += c;
  }
  auto editor = Neu<CodeEditor>();
  editor->SetLanguage(JavaSprache::Instanz());
  editor->Document()->SetzeText(u"f(" + rumpf);
  const std::int32_t ende = editor->Document()->Puffer().Laenge();
  for (auto _ : state)
    benchmark::DoNotOptimize(editor->Aufruf(ende));
}
BENCHMARK(BM_AufrufSchlimmsterFall)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui
