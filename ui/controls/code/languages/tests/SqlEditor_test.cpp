// Der Code-Editor mit SQL in einem Fenster des Headless-Hosts: „--“-Kommentare umschalten, die
// Vorschlagsliste aus den Wortmengen, die Parameterhilfe in COALESCE( und die Faltbereiche, die der
// Editor von echten Funktionsdateien von PostgreSQL übernimmt.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/Utf.h"
#include "ui/controls/code/languages/SqlSprache.h"
#include "ui/controls/code/tests/Codefenster.h"
#include "ui/controls/text/Inline.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Dispatcher.h"

namespace velmor::ui::test {
namespace {

namespace fs = std::filesystem;
constexpr auto kStrg = ModifierKeys::Control;

std::shared_ptr<Dispatcher> UiDispatcher() {
  static std::shared_ptr<Dispatcher> d =
      Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  return d;
}

struct SqlFenster : Codefenster {
  explicit SqlFenster(std::u16string_view text = u"")
      : Codefenster((Textanzeige::TrageEin(), text), 500, 240), Dispatcher(UiDispatcher()) {
    Editor->SetLanguage(SqlSprache::Instanz());
    EXPECT_TRUE(Editor->Focus());
    Bild();
  }
  void Setze(int anker, int caret) {
    Editor->Waehle(anker, caret, true);
    Bild();
  }
  std::shared_ptr<ui::Dispatcher> Dispatcher;
};

std::string Hilfetext(const TextBlock& t) {
  std::string text;
  for (const Ref<Inline>& i : const_cast<TextBlock&>(t).Inlines()) {
    if (auto* lauf = dynamic_cast<Run*>(i.get()))
      text += lauf->Text();
    else if (auto* b = dynamic_cast<Bold*>(i.get()))
      for (const Ref<Inline>& k : b->Inlines())
        if (auto* r = dynamic_cast<Run*>(k.get()))
          text += "[" + r->Text() + "]";
  }
  return text;
}

TEST(SqlEditor, KommentareUmschalten) {
  const std::u16string text = u"SELECT a\n  FROM t\nWHERE x = 1;";
  SqlFenster f(text);
  f.Setze(0, static_cast<int>(text.size()));
  f.Taste(Key::OemQuestion, kStrg);
  EXPECT_EQ(f.Text(), u"--SELECT a\n--  FROM t\n--WHERE x = 1;");
  // Die Zeilen sind nun Kommentare, auch für die Färbung.
  const std::vector<CodeAbschnitt> zeile = f.Editor->GetLineTokens(1);
  ASSERT_EQ(zeile.size(), 1u);
  EXPECT_EQ(zeile[0].Art, CodeArt::Kommentar);
  f.Taste(Key::OemQuestion, kStrg);
  EXPECT_EQ(f.Text(), text);
}

TEST(SqlEditor, VorschlaegeUndParameterhilfe) {
  SqlFenster f;
  EXPECT_EQ(f.Editor->WirksameVorschlaege(), SqlSprache::Instanz().get());
  EXPECT_EQ(f.Editor->WirksameParameterhilfe(), SqlSprache::Instanz().get());
  f.Tippe(u"sel");
  const std::vector<std::string> liste = f.Editor->CompletionItems();
  ASSERT_FALSE(liste.empty());
  EXPECT_EQ(liste.front(), "SELECT");
  f.Taste(Key::Tab);
  EXPECT_EQ(f.Text(), u"SELECT");

  f.Tippe(u" COALESCE(");
  ASSERT_TRUE(f.Editor->IsParameterHelpOpen());
  EXPECT_EQ(Hilfetext(*f.Editor->Parameterhilfe()), "COALESCE([value1], value2, …)");
  f.Tippe(u"a,");
  EXPECT_EQ(Hilfetext(*f.Editor->Parameterhilfe()), "COALESCE(value1, [value2], …)");
  f.Tippe(u" b)");
  EXPECT_FALSE(f.Editor->IsParameterHelpOpen());
  // Eine Funktion ohne Signatur im Dialekt öffnet nichts.
  f.Tippe(u", SUBSTR(");
  EXPECT_FALSE(f.Editor->IsParameterHelpOpen());
}

std::u16string Lies(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  std::stringstream s;
  s << ein.rdbuf();
  return base::Utf8ZuUtf16(s.str());
}

TEST(SqlEditor, FaltbereicheAusPostgreSql) {
  // Funktionen in PL/pgSQL mit BEGIN … END und Klammern über Zeilen.
  const fs::path datei = "/usr/share/postgresql/15/information_schema.sql";
  const std::u16string text = Lies(datei);
  ASSERT_FALSE(text.empty()) << datei;
  SqlFenster f(text);
  f.Editor->SetLanguage(SqlSprache::PostgreSql());
  f.Bild();
  const std::vector<CodeFaltbereich>& bereiche = f.Editor->Faltbereichsliste;
  ASSERT_GT(bereiche.size(), 100u);
  std::vector<CodeFaltbereich> eigene;
  SqlSprache::PostgreSql()->Faltbereiche(&f.Dokument(), &eigene);
  // Der Editor behält je erster Zeile den äusseren Bereich.
  std::vector<CodeFaltbereich> aeussere;
  for (const CodeFaltbereich& b : eigene)
    if (aeussere.empty() || aeussere.back().ErsteZeile != b.ErsteZeile)
      aeussere.push_back(b);
  EXPECT_EQ(bereiche, aeussere);
  // Jede CREATE VIEW … AS SELECT …; mit Klammern über Zeilen faltet, und jeder Bereich einer Klammer
  // endet auf einer Zeile mit „)“.
  const CodeDokument& d = f.Dokument();
  int klammern = 0;
  for (const CodeFaltbereich& b : bereiche) {
    const std::u16string_view erste = d.Zeile(b.ErsteZeile), letzte = d.Zeile(b.LetzteZeile);
    if (erste.find(u'(') != std::u16string_view::npos && letzte.find(u')') != std::u16string_view::npos)
      ++klammern;
  }
  EXPECT_GT(klammern, 50);
  // Ein Block BEGIN … END einer Funktion.
  const auto begin = std::find_if(bereiche.begin(), bereiche.end(), [&](const CodeFaltbereich& b) {
    return base::GrossAscii(base::Utf16ZuUtf8(d.Zeile(b.ErsteZeile))).find("BEGIN") != std::string::npos &&
           base::GrossAscii(base::Utf16ZuUtf8(d.Zeile(b.LetzteZeile))).find("END") != std::string::npos;
  });
  EXPECT_NE(begin, bereiche.end());
}

}  // namespace
}  // namespace velmor::ui::test
