// Was alle eingebauten Sprachen teilen: die geteilten Instanzen entstehen einmal, auch wenn viele
// Threads zugleich zuerst fragen; die Sprachen mit Vorschlägen weisen ein fehlendes Ziel ab und
// haben keine Auslöser.

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/languages/CSharpSprache.h"
#include "ui/controls/code/languages/CssSprache.h"
#include "ui/controls/code/languages/JavaScriptSprache.h"
#include "ui/controls/code/languages/JavaSprache.h"
#include "ui/controls/code/languages/JsonSprache.h"
#include "ui/controls/code/languages/SqlSprache.h"
#include "ui/controls/code/languages/XmlSprache.h"
#include "ui/controls/code/languages/YamlSprache.h"

namespace velmor::ui::test {
namespace {

// Collects the addresses of the shared language objects, so that calls can be compared by
// identity. The first test lets eight threads ask at once and compares their lists with one taken
// afterwards. The second reaches languages with suggestions through their common interface and
// checks a null target, the triggers and a normal request.
std::vector<const void*> Instanzen() {
  return {CSharpSprache::Instanz().get(),     JavaSprache::Instanz().get(),
          JavaScriptSprache::Instanz().get(), JavaScriptSprache::TypeScript().get(),
          JsonSprache::Instanz().get(),       YamlSprache::Instanz().get(),
          CssSprache::Instanz().get(),        XmlSprache::Instanz().get(),
          HtmlSprache::Instanz().get(),       SqlSprache::Instanz().get(),
          SqlSprache::PostgreSql().get(),     SqlSprache::MySql().get(),
          SqlSprache::Sqlite().get()};
}

TEST(Sprachen, GeteilteInstanzenEntstehenEinmal) {
  // Sized before the threads start, so each writes to its own element and no reallocation moves
  // it.
  std::vector<std::vector<const void*>> gesehen(8);
  std::vector<std::thread> threads;
  for (auto& g : gesehen)
    threads.emplace_back([&g] { g = Instanzen(); });
  // Joining comes first, since reading gesehen while a thread still writes would be a data race.
  for (auto& t : threads)
    t.join();
  for (const auto& g : gesehen)
    EXPECT_EQ(g, Instanzen());
  EXPECT_NE(JavaScriptSprache::Instanz(), JavaScriptSprache::TypeScript());
}

TEST(Sprachen, VorschlaegeOhneZielUndOhneAusloeser) {
  ICodeVorschlaege* const sprachen[] = {CSharpSprache::Instanz().get(), JsonSprache::Instanz().get(),
                                        YamlSprache::Instanz().get(), SqlSprache::Instanz().get()};
  auto dokument = std::make_shared<CodeDokument>(u"wort");
  for (ICodeVorschlaege* s : sprachen) {
    try {
      // Nothing waits on the result here, so the exception must leave the call itself rather than
      // the task.
      s->VorschlaegeAsync(dokument, 0, nullptr, {});
      ADD_FAILURE() << "kein Fehler";
    } catch (const base::ArgumentNullFehler& f) {
      EXPECT_EQ(f.Parameter(), "ziel");
    }
    for (char32_t c = 0; c < 0x80; ++c)
      EXPECT_FALSE(s->IstAusloeser(static_cast<char16_t>(c)));
    auto ziel = std::make_shared<std::vector<CodeVorschlag>>();
    // Position 4 is the end of wort. Warte has to return before ziel is read.
    s->VorschlaegeAsync(dokument, 4, ziel, {}).Warte();
    EXPECT_FALSE(ziel->empty());
  }
}

}  // namespace
}  // namespace velmor::ui::test
