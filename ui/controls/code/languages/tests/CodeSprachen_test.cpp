// Die eingebauten Sprachen nach Dateiendung und Namen.

#include "ui/controls/code/languages/CodeSprachen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/code/languages/CSharpSprache.h"
#include "ui/controls/code/languages/JavaScriptSprache.h"
#include "ui/controls/code/languages/JavaSprache.h"
#include "ui/controls/code/languages/JsonSprache.h"
#include "ui/controls/code/languages/YamlSprache.h"

namespace velmor::ui {
namespace {

TEST(CodeSprachen, NachDateinameUndName) {
  struct Fall {
    std::string name;
    std::shared_ptr<ICodeSprache> sprache;
  };
  const std::vector<Fall> dateien = {
      {"Programm.cs", CSharpSprache::Instanz()},
      {"/a/b/Haupt.JAVA", JavaSprache::Instanz()},
      {"app.mjs", JavaScriptSprache::Instanz()},
      {"typen.d.ts", JavaScriptSprache::TypeScript()},
      {"paket.json", JsonSprache::Instanz()},
      {"ci.yml", YamlSprache::Instanz()},
      {"main.c", nullptr},
      {"Makefile", nullptr},
      {".json", nullptr},
      {"ordner.json/datei", nullptr},
      {"", nullptr},
  };
  for (const auto& f : dateien)
    EXPECT_EQ(CodeSprachen::NachDateiname(f.name), f.sprache) << f.name;
  const std::vector<Fall> namen = {
      {"C#", CSharpSprache::Instanz()},
      {"typescript", JavaScriptSprache::TypeScript()},
      {"YAML", YamlSprache::Instanz()},
      {"Json", JsonSprache::Instanz()},
      {"Python", nullptr},
      {"", nullptr},
  };
  for (const auto& f : namen)
    EXPECT_EQ(CodeSprachen::NachName(f.name), f.sprache) << f.name;
}

}  // namespace
}  // namespace velmor::ui
