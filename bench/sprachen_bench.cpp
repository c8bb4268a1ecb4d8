// Die eingebauten Sprachen des Code-Editors. Im Fenster des Headless-Hosts ein Dokument aus 100 000
// Zeilen echter Java-Quellen (src.zip aus openjdk-17-source) mit 50 sichtbaren Zeilen: Tippen in
// einem Bezeichner und ein Blockkommentar nahe dem Anfang, der auf- und wieder zugeht, je vom
// Tastendruck bis zum gezeichneten Bild; die Zähler nennen die je Anschlag zerlegten Zeilen.
// Daneben das kalte Zerlegen echter Dateien je Sprache (Java aus dem JDK, jQuery, die
// TypeScript-Deklarationen, JSON von iso-codes, YAML von dt-schema, C# aus den Testdaten, CSS von
// Bootstrap, XML der MIME-Datenbank und SVG-Symbole, HTML der Python-Dokumentation, SQL von
// PostgreSQL und MariaDB) und zum Vergleich pygments auf denselben Texten; die Faltbereiche eines
// SQL-Dokuments aus 100 000 Zeilen echter PostgreSQL-Dateien und die Kontexte der Vorschläge am Ende
// grosser Texte (offenes Element in 10 MB XML, Wert in CSS). Ziel: unter 4 ms je Anschlag auf einem
// Kern, der Blockkommentar zerlegt nur die sichtbaren Zeilen neu, kalt mindestens 50 MB/s, Falten
// unter 50 ms, ein Kontext unter 20 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "base/tests/Orte.h"
#include "bench/Javaquellen.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/code/languages/CSharpSprache.h"
#include "ui/controls/code/languages/CssSprache.h"
#include "ui/controls/code/languages/JavaScriptSprache.h"
#include "ui/controls/code/languages/JavaSprache.h"
#include "ui/controls/code/languages/JsonSprache.h"
#include "ui/controls/code/languages/SqlSprache.h"
#include "ui/controls/code/languages/XmlSprache.h"
#include "ui/controls/code/languages/YamlSprache.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui {
namespace {

namespace fs = std::filesystem;
using bench::JavaText;

// Zählt die Zeilen, die die Färbung zerlegen lässt.
class Zaehlsprache final : public ICodeSprache {
 public:
  std::int32_t Zerlege(std::u16string_view zeile, std::int32_t zustand,
                       std::vector<CodeAbschnitt>& ziel) override {
    ++Zeilen;
    return JavaSprache::Instanz()->Zerlege(zeile, zustand, ziel);
  }
  long Zeilen = 0;
};

constexpr int kSichtbar = 50;

struct Javafenster {
  Javafenster() : Editor(Neu<CodeEditor>()), Sprache(std::make_shared<Zaehlsprache>()) {
    TextElement::SetSchriftbibliothek(*Editor, test::Bibliothek({test::kDejaVuSansMono}));
    TextElement::SetFontFamily(*Editor, "DejaVu Sans Mono");
    TextElement::SetFontSize(*Editor, 14);
    Editor->Document()->SetzeText(JavaText());
    Editor->SetLanguage(Sprache);
    // Erst messen, dann ein Fenster mit genau 50 ganzen Zeilen.
    {
      FensterOptionen o{std::nullopt, 1200, 900, true};
      auto f = host.ErzeugeHeadlessFenster(&o);
      auto b = Fensterbindung::Erzeuge(f, Editor, std::nullopt);
      f->Takt(zeit += 16);
      hoehe = Editor->Ansicht()->Zeilenhoehe();
      b->Dispose();
    }
    FensterOptionen o{std::nullopt, 1200, hoehe * kSichtbar, true};
    Hostfenster = host.ErzeugeHeadlessFenster(&o);
    Bindung = Fensterbindung::Erzeuge(Hostfenster, Editor, std::nullopt);
    Bild();
    Editor->Focus();
    Bild();
  }
  ~Javafenster() { Bindung->Dispose(); }
  void Bild() { Hostfenster->Takt(zeit += 16); }
  void Tippe(char16_t c) {
    if (c) {
      Hostfenster->Sende(EingabeEreignis::Text(c, ModifierKeys::None, zeit));
    } else {
      Hostfenster->Sende(EingabeEreignis::Taste(true, Key::Back, ModifierKeys::None, false, zeit));
      Hostfenster->Sende(EingabeEreignis::Taste(false, Key::Back, ModifierKeys::None, false, zeit));
    }
    Bild();
  }
  // Die Stelle nach dem ersten Buchstaben des ersten Worts ab Zeile z.
  std::int32_t ImWort(std::int32_t z) {
    const CodeDokument& d = *Editor->Document();
    for (;; ++z) {
      const std::u16string zeile(d.Zeile(z));
      for (std::size_t i = 0; i + 1 < zeile.size(); ++i)
        if (Lexerhilfe::IstBuchstabe(zeile[i]) && Lexerhilfe::IstBuchstabe(zeile[i + 1]))
          return d.ZeilenAnfang(z) + static_cast<std::int32_t>(i) + 1;
    }
  }

  HeadlessHost host;
  Ref<CodeEditor> Editor;
  std::shared_ptr<Zaehlsprache> Sprache;
  std::shared_ptr<HeadlessFenster> Hostfenster;
  std::shared_ptr<Fensterbindung> Bindung;
  std::int64_t zeit = 0;
  double hoehe = 0;
};

void Zaehler(benchmark::State& state, const Javafenster& f, long zeilen, long hoechstens) {
  state.counters["Zeilen/Anschlag"] = static_cast<double>(zeilen) / static_cast<double>(state.iterations());
  state.counters["hoechstens"] = static_cast<double>(hoechstens);
  state.counters["sichtbar"] = f.Editor->Ansicht()->LetzteZeile() - f.Editor->Ansicht()->ErsteZeile() + 1;
}

void BM_JavaTippenImBezeichner(benchmark::State& state) {
  Javafenster f;
  const std::int32_t stelle = f.ImWort(20);
  f.Editor->Waehle(stelle, stelle, true);
  f.Bild();
  long zeilen = 0, hoechstens = 0;
  bool tippen = true;
  for (auto _ : state) {
    const long vorher = f.Sprache->Zeilen;
    f.Tippe(tippen ? u'x' : 0);
    tippen = !tippen;
    zeilen += f.Sprache->Zeilen - vorher;
    hoechstens = std::max(hoechstens, f.Sprache->Zeilen - vorher);
  }
  Zaehler(state, f, zeilen, hoechstens);
}
BENCHMARK(BM_JavaTippenImBezeichner)->Unit(benchmark::kMillisecond);

// „/“, „*“ öffnet den Kommentar auf Zeile 3, zwei Rückschritte schliessen ihn wieder.
void BM_JavaBlockkommentarAufUndZu(benchmark::State& state) {
  Javafenster f;
  const std::int32_t stelle = f.Editor->Document()->ZeilenAnfang(3);
  f.Editor->Waehle(stelle, stelle, true);
  f.Bild();
  constexpr char16_t kFolge[] = {u'/', u'*', 0, 0};
  long zeilen = 0, hoechstens = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    const long vorher = f.Sprache->Zeilen;
    f.Tippe(kFolge[i++ % 4]);
    zeilen += f.Sprache->Zeilen - vorher;
    hoechstens = std::max(hoechstens, f.Sprache->Zeilen - vorher);
  }
  Zaehler(state, f, zeilen, hoechstens);
}
BENCHMARK(BM_JavaBlockkommentarAufUndZu)->Unit(benchmark::kMillisecond);

std::string Lies(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  std::stringstream s;
  s << ein.rdbuf();
  return s.str();
}

std::string Dateien(const fs::path& ordner, std::string_view endung, std::size_t hoechstens = SIZE_MAX) {
  std::vector<fs::path> d;
  for (const auto& e : fs::recursive_directory_iterator(ordner))
    if (e.is_regular_file() && e.path().string().ends_with(endung))
      d.push_back(e.path());
  std::sort(d.begin(), d.end());
  if (d.size() > hoechstens)
    d.resize(hoechstens);
  std::string text;
  for (const fs::path& p : d)
    text += Lies(p) + "\n";
  return text;
}

// PostgreSQL-Dateien aus postgresql-15: die Erweiterungen und die Dateien des Katalogs.
std::string PostgreSqlText() {
  static const std::string text = Dateien("/usr/share/postgresql/15/extension", ".sql") +
                                  Lies("/usr/share/postgresql/15/information_schema.sql") +
                                  Lies("/usr/share/postgresql/15/system_functions.sql") +
                                  Lies("/usr/share/postgresql/15/system_views.sql");
  return text;
}

// Wiederholt den Text, bis er mindestens so viele Bytes hat.
std::string Mindestens(const std::string& text, std::size_t bytes) {
  std::string aus;
  while (aus.size() < bytes)
    aus += text;
  return aus;
}

struct Probe {
  const char* Lexer;
  ICodeSprache* Sprache;
  std::string Text;  // UTF-8
};

const Probe& Probe_(int i) {
  static const std::vector<Probe> proben = [] {
    std::string cs;
    const std::string eigene = Dateien(base::test::Testdaten("ui/controls/code/languages") / "csharp", ".cs");
    while (cs.size() < (1u << 20))
      cs += eigene;
    return std::vector<Probe>{
        {"java", JavaSprache::Instanz().get(), base::Utf16ZuUtf8(JavaText())},
        {"javascript", JavaScriptSprache::Instanz().get(), Lies("/usr/share/javascript/jquery/jquery.js")},
        {"typescript", JavaScriptSprache::TypeScript().get(),
         Dateien("/usr/share/nodejs/typescript/lib", ".d.ts")},
        {"json", JsonSprache::Instanz().get(), Dateien("/usr/share/iso-codes/json", ".json")},
        {"yaml", YamlSprache::Instanz().get(), Dateien("/usr/lib/python3/dist-packages/dtschema", ".yaml")},
        {"csharp", CSharpSprache::Instanz().get(), cs},
        {"css", CssSprache::Instanz().get(), Dateien("/usr/share/javascript/bootstrap/css", ".css")},
        {"xml", XmlSprache::Instanz().get(),
         Lies("/usr/share/mime/packages/freedesktop.org.xml") +
             Dateien("/usr/share/icons/Adwaita/scalable", ".svg")},
        {"html", HtmlSprache::Instanz().get(),
         Dateien("/usr/share/doc/python3-doc/html/library", ".html", 100)},
        {"postgresql", SqlSprache::PostgreSql().get(), PostgreSqlText()},
        {"mysql", SqlSprache::MySql().get(), Dateien("/usr/share/mysql", ".sql")},
    };
  }();
  return proben[static_cast<std::size_t>(i)];
}

std::vector<std::u16string> Zeilen(const std::string& utf8) {
  std::vector<std::u16string> zeilen;
  std::istringstream ein(utf8);
  for (std::string z; std::getline(ein, z);)
    zeilen.push_back(base::Utf8ZuUtf16(z));
  return zeilen;
}

void BM_Kalt(benchmark::State& state) {
  const Probe& p = Probe_(static_cast<int>(state.range(0)));
  state.SetLabel(p.Lexer);
  const auto zeilen = Zeilen(p.Text);
  std::vector<CodeAbschnitt> ziel;
  ziel.reserve(1024);
  for (auto _ : state) {
    std::int32_t zustand = 0;
    for (const std::u16string& z : zeilen) {
      ziel.clear();
      zustand = p.Sprache->Zerlege(z, zustand, ziel);
    }
    benchmark::DoNotOptimize(zustand);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.Text.size()));
}
BENCHMARK(BM_Kalt)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

// pygments auf demselben Text, von Debians python3 gemessen: nur das Zerlegen, ohne Start.
void BM_PygmentsKalt(benchmark::State& state) {
  const Probe& p = Probe_(static_cast<int>(state.range(0)));
  state.SetLabel(p.Lexer);
  base::TempOrdner ordner("pygments-probe");
  const fs::path datei = ordner.Pfad() / "probe.txt";
  std::ofstream(datei, std::ios::binary) << p.Text;
  for (auto _ : state) {
    base::ProzessStart start;
    start.Programm = "/usr/bin/python3";
    start.Argumente = {"-c",
                       "import sys, time\n"
                       "from pygments.lexers import get_lexer_by_name\n"
                       "l = get_lexer_by_name(sys.argv[1])\n"
                       "t = open(sys.argv[2], encoding='utf-8').read()\n"
                       "a = time.perf_counter()\n"
                       "for _ in l.get_tokens(t): pass\n"
                       "print(time.perf_counter() - a)\n",
                       p.Lexer, datei.string()};
    start.Eingabe = base::Umleitung::Verwerfen;
    start.Fehlerausgabe = base::Umleitung::Erben;
    auto prozess = base::Prozess::Starte(start);
    const std::string aus = prozess->Ausgabe()->LiesAlles();
    if (prozess->Warte().Code != 0) {
      state.SkipWithError("pygments fehlt (Paket python3-pygments)");
      return;
    }
    state.SetIterationTime(std::stod(aus));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.Text.size()));
}
BENCHMARK(BM_PygmentsKalt)->DenseRange(0, 10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Die Faltbereiche von 100 000 Zeilen PostgreSQL (die Dateien so oft wie nötig hintereinander).
void BM_SqlFaltbereiche(benchmark::State& state) {
  std::u16string text;
  const std::u16string stueck = base::Utf8ZuUtf16(PostgreSqlText());
  CodeDokument dokument;
  while (dokument.ZeilenAnzahl() < 100000) {
    text += stueck;
    dokument.SetzeText(text);
  }
  std::vector<CodeFaltbereich> bereiche;
  for (auto _ : state) {
    bereiche.clear();
    SqlSprache::PostgreSql()->Faltbereiche(&dokument, &bereiche);
    benchmark::DoNotOptimize(bereiche.data());
  }
  state.counters["Zeilen"] = dokument.ZeilenAnzahl();
  state.counters["Bereiche"] = static_cast<double>(bereiche.size());
}
BENCHMARK(BM_SqlFaltbereiche)->Unit(benchmark::kMillisecond);

// Das innerste offene Element am Ende von 10 MB XML der MIME-Datenbank, mitten in einem Tag.
void BM_XmlOffenesElement(benchmark::State& state) {
  const std::u16string text =
      base::Utf8ZuUtf16(Mindestens(Lies("/usr/share/mime/packages/freedesktop.org.xml"), 10u << 20)) +
      u"<mime-info><mime-type type=\"a/b\"><comment>x</";
  std::optional<std::u16string> name;
  for (auto _ : state) {
    name = XmlSprache::OffenesElement(
        text, XmlSprache::SchlusstagAnfang(text, static_cast<std::int32_t>(text.size())));
    benchmark::DoNotOptimize(name);
  }
  state.SetLabel(name ? base::Utf16ZuUtf8(*name) : "keins");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_XmlOffenesElement)->Unit(benchmark::kMillisecond);

// Der Wertkontext von CSS am Ende von Bootstrap (gut 1 MB), in einer Deklaration.
void BM_CssWertKontext(benchmark::State& state) {
  const std::u16string text =
      base::Utf8ZuUtf16(Mindestens(Dateien("/usr/share/javascript/bootstrap/css", ".css"), 1u << 20)) +
      u".neu { color: re";
  std::optional<std::u16string> name;
  for (auto _ : state) {
    name = CssSprache::WertKontext(text, static_cast<std::int32_t>(text.size()));
    benchmark::DoNotOptimize(name);
  }
  state.SetLabel(name ? base::Utf16ZuUtf8(*name) : "keiner");
}
BENCHMARK(BM_CssWertKontext)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui
