#include "ui/controls/code/languages/CodeSprachen.h"

#include "base/Utf.h"
#include "ui/controls/code/languages/CSharpSprache.h"
#include "ui/controls/code/languages/JavaScriptSprache.h"
#include "ui/controls/code/languages/JavaSprache.h"
#include "ui/controls/code/languages/JsonSprache.h"
#include "ui/controls/code/languages/YamlSprache.h"

namespace velmor::ui {

namespace {

enum class Eingebaut { Keine, CSharp, Java, JavaScript, TypeScript, Json, Yaml };

std::shared_ptr<ICodeSprache> Instanz(Eingebaut s) {
  switch (s) {
    case Eingebaut::CSharp:
      return CSharpSprache::Instanz();
    case Eingebaut::Java:
      return JavaSprache::Instanz();
    case Eingebaut::JavaScript:
      return JavaScriptSprache::Instanz();
    case Eingebaut::TypeScript:
      return JavaScriptSprache::TypeScript();
    case Eingebaut::Json:
      return JsonSprache::Instanz();
    case Eingebaut::Yaml:
      return YamlSprache::Instanz();
    case Eingebaut::Keine:
      break;
  }
  return nullptr;
}

struct Eintrag {
  std::string_view text;
  Eingebaut sprache;
};

Eingebaut Suche(std::string_view text, std::initializer_list<Eintrag> tabelle) {
  for (const auto& e : tabelle)
    if (base::GleichOhneAsciiFall(e.text, text))
      return e.sprache;
  return Eingebaut::Keine;
}

}  // namespace

std::shared_ptr<ICodeSprache> CodeSprachen::NachDateiname(std::string_view dateiname) {
  const auto schnitt = dateiname.find_last_of("/\\");
  if (schnitt != std::string_view::npos)
    dateiname.remove_prefix(schnitt + 1);
  const auto punkt = dateiname.rfind('.');
  if (punkt == std::string_view::npos || punkt == 0)
    return nullptr;
  return Instanz(Suche(dateiname.substr(punkt + 1), {{"cs", Eingebaut::CSharp},
                                                     {"java", Eingebaut::Java},
                                                     {"js", Eingebaut::JavaScript},
                                                     {"mjs", Eingebaut::JavaScript},
                                                     {"cjs", Eingebaut::JavaScript},
                                                     {"jsx", Eingebaut::JavaScript},
                                                     {"ts", Eingebaut::TypeScript},
                                                     {"mts", Eingebaut::TypeScript},
                                                     {"cts", Eingebaut::TypeScript},
                                                     {"tsx", Eingebaut::TypeScript},
                                                     {"json", Eingebaut::Json},
                                                     {"yaml", Eingebaut::Yaml},
                                                     {"yml", Eingebaut::Yaml}}));
}

std::shared_ptr<ICodeSprache> CodeSprachen::NachName(std::string_view name) {
  return Instanz(Suche(name, {{"C#", Eingebaut::CSharp},
                              {"Java", Eingebaut::Java},
                              {"JavaScript", Eingebaut::JavaScript},
                              {"TypeScript", Eingebaut::TypeScript},
                              {"JSON", Eingebaut::Json},
                              {"YAML", Eingebaut::Yaml}}));
}

}  // namespace velmor::ui
