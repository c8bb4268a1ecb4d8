// Die eingebauten Sprachen nach Dateiendung und Namen.

#include "ui/controls/code/languages/CodeSprachen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/code/languages/CSharpSprache.h"
#include "ui/controls/code/languages/CssSprache.h"
#include "ui/controls/code/languages/JavaScriptSprache.h"
#include "ui/controls/code/languages/JavaSprache.h"
#include "ui/controls/code/languages/JsonSprache.h"
#include "ui/controls/code/languages/SqlSprache.h"
#include "ui/controls/code/languages/XmlSprache.h"
#include "ui/controls/code/languages/YamlSprache.h"

namespace velmor::ui {
namespace {

// The extension is what follows the last dot of the last path component, in lower case even beyond
// ASCII. Both slash and backslash separate components, so the dot in "src.d/Makefile" does not
// count. A leading dot does count, while a trailing one gives an empty extension.
TEST(CodeSprachen, Endung) {
  const std::pair<std::string, std::string> faelle[] = {
      {"Form.Designer.CS", "cs"},
      {".gitignore", "gitignore"},
      {"src.d/Makefile", ""},
      {"build.out\\run", ""},
      {"Makefile", ""},
      {"ende.", ""},
      {"a.ÄÖ", "äö"},
      {"", ""},
  };
  for (const auto& [name, endung] : faelle)
    EXPECT_EQ(CodeSprachen::Endung(name), endung) << name;
}

TEST(CodeSprachen, NachDateinameUndName) {
  struct Fall {
    std::string name;
    std::shared_ptr<ICodeSprache> sprache;
  };
  // Held as the interface type because several file extensions below must lead to this one object.
  const std::shared_ptr<ICodeSprache> xml = XmlSprache::Instanz();
  // The comparison is by pointer, so a lookup has to return the shared instance and not an equal
  // new object; nullptr stands for no known language. "typen.d.ts" is decided by "ts" alone, and
  // "archive.tar.gz" by "gz", which is unknown.
  const std::vector<Fall> dateien = {
      {"Programm.cs", CSharpSprache::Instanz()},
      {"MAIN.CS", CSharpSprache::Instanz()},
      {"skript.csx", CSharpSprache::Instanz()},
      {"/a/b/Haupt.JAVA", JavaSprache::Instanz()},
      {"app.mjs", JavaScriptSprache::Instanz()},
      {"typen.d.ts", JavaScriptSprache::TypeScript()},
      {"paket.json", JsonSprache::Instanz()},
      {"einstellungen.jsonc", JsonSprache::Instanz()},
      {"ci.yml", YamlSprache::Instanz()},
      {"stil.css", CssSprache::Instanz()},
      {"seite.xhtml", HtmlSprache::Instanz()},
      {"index.HTM", HtmlSprache::Instanz()},
      {"schema.sql", SqlSprache::Instanz()},
      {"Web.config", xml},
      {"app.manifest", xml},
      {"Directory.Build.targets", xml},
      {"image.svg", xml},
      {"Velmor.csproj", xml},
      {"README", nullptr},
      {"notes.txt", nullptr},
      {"archive.tar.gz", nullptr},
      {"build.out/run", nullptr},
      {"main.c", nullptr},
      {".json", JsonSprache::Instanz()},
      {"ordner.json/datei", nullptr},
      {"", nullptr},
  };
  for (const auto& f : dateien)
    EXPECT_EQ(CodeSprachen::NachDateiname(f.name), f.sprache) << f.name;
  // Names are matched without regard to case, but they are not extensions: "yml" and "ts" find a
  // language as a file ending and nothing here. "C#" is not accepted as a spelling of "CSharp".
  const std::vector<Fall> namen = {
      {"CSharp", CSharpSprache::Instanz()},
      {"csharp", CSharpSprache::Instanz()},
      {"TYPESCRIPT", JavaScriptSprache::TypeScript()},
      {"JavaScript", JavaScriptSprache::Instanz()},
      {"YAML", YamlSprache::Instanz()},
      {"Json", JsonSprache::Instanz()},
      {"Css", CssSprache::Instanz()},
      {"HTML", HtmlSprache::Instanz()},
      {"Sql", SqlSprache::Instanz()},
      {"xml", xml},
      {"java", JavaSprache::Instanz()},
      {"c#", nullptr},
      {"C#", nullptr},
      {"ts", nullptr},
      {"js", nullptr},
      {"yml", nullptr},
      {"htm", nullptr},
      {"Python", nullptr},
      {"", nullptr},
  };
  for (const auto& f : namen)
    EXPECT_EQ(CodeSprachen::NachName(f.name), f.sprache) << f.name;
  // Beide Suchen geben dasselbe geteilte Objekt.
  EXPECT_EQ(CodeSprachen::NachDateiname("a.sql"), CodeSprachen::NachName("SQL"));
  // HtmlSprache derives from XmlSprache, yet each has its own instance.
  EXPECT_NE(CodeSprachen::NachName("xml"), CodeSprachen::NachName("html"));
}

}  // namespace
}  // namespace velmor::ui
