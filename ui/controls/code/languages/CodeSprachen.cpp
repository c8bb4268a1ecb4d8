/*
 * Finds the built-in language for a file name or a language name. Both ways lower the case of the
 * text, look it up in a constant table and turn the resulting enum value into the shared language
 * object through Instanz. Text without an entry becomes Keine and ends as a null pointer, so
 * callers must expect one. A new language needs an enum value, a case in Instanz and entries in
 * the tables by which it should be found.
 */
#include "ui/controls/code/languages/CodeSprachen.h"

#include <utility>

#include "base/Unicode.h"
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

enum class Eingebaut { Keine, CSharp, Css, Html, Java, JavaScript, TypeScript, Json, Sql, Xml, Yaml };

std::shared_ptr<ICodeSprache> Instanz(Eingebaut s) {
  switch (s) {
    case Eingebaut::CSharp:
      return CSharpSprache::Instanz();
    case Eingebaut::Css:
      return CssSprache::Instanz();
    case Eingebaut::Html:
      return HtmlSprache::Instanz();
    case Eingebaut::Java:
      return JavaSprache::Instanz();
    case Eingebaut::JavaScript:
      return JavaScriptSprache::Instanz();
    case Eingebaut::TypeScript:
      return JavaScriptSprache::TypeScript();
    case Eingebaut::Json:
      return JsonSprache::Instanz();
    case Eingebaut::Sql:
      return SqlSprache::Instanz();
    case Eingebaut::Xml:
      return XmlSprache::Instanz();
    case Eingebaut::Yaml:
      return YamlSprache::Instanz();
    // Keine is listed and there is no default, so a compiler that warns about unhandled enum
    // values can point out a missing case. Keine leaves the switch and gives null.
    case Eingebaut::Keine:
      break;
  }
  return nullptr;
}

struct Eintrag {
  std::string_view text;
  Eingebaut sprache;
};

// The comparison is exact and the searched text is lowered first, so entries must be lower case
// and have no leading point. Several endings may share one language.
constexpr Eintrag kEndungen[] = {
    {"cs", Eingebaut::CSharp},      {"csx", Eingebaut::CSharp},     {"css", Eingebaut::Css},
    {"htm", Eingebaut::Html},       {"html", Eingebaut::Html},      {"xhtml", Eingebaut::Html},
    {"js", Eingebaut::JavaScript},  {"cjs", Eingebaut::JavaScript}, {"mjs", Eingebaut::JavaScript},
    {"jsx", Eingebaut::JavaScript}, {"ts", Eingebaut::TypeScript},  {"cts", Eingebaut::TypeScript},
    {"mts", Eingebaut::TypeScript}, {"tsx", Eingebaut::TypeScript}, {"java", Eingebaut::Java},
    {"json", Eingebaut::Json},      {"jsonc", Eingebaut::Json},     {"sql", Eingebaut::Sql},
    {"yml", Eingebaut::Yaml},       {"yaml", Eingebaut::Yaml},      {"xml", Eingebaut::Xml},
    {"xsd", Eingebaut::Xml},        {"xsl", Eingebaut::Xml},        {"xslt", Eingebaut::Xml},
    {"svg", Eingebaut::Xml},        {"wxs", Eingebaut::Xml},        {"xaml", Eingebaut::Xml},
    {"slnx", Eingebaut::Xml},       {"resx", Eingebaut::Xml},       {"plist", Eingebaut::Xml},
    {"props", Eingebaut::Xml},      {"csproj", Eingebaut::Xml},     {"fsproj", Eingebaut::Xml},
    {"vbproj", Eingebaut::Xml},     {"nuspec", Eingebaut::Xml},     {"config", Eingebaut::Xml},
    {"targets", Eingebaut::Xml},    {"manifest", Eingebaut::Xml},
};

constexpr Eintrag kNamen[] = {
    {"csharp", Eingebaut::CSharp},
    {"css", Eingebaut::Css},
    {"html", Eingebaut::Html},
    {"java", Eingebaut::Java},
    {"javascript", Eingebaut::JavaScript},
    {"typescript", Eingebaut::TypeScript},
    {"json", Eingebaut::Json},
    {"sql", Eingebaut::Sql},
    {"xml", Eingebaut::Xml},
    {"yaml", Eingebaut::Yaml},
};

// N is deduced from the table passed in, so both tables can grow without a count to maintain. The
// first match wins, so a duplicate further down would have no effect.
template <std::size_t N>
Eingebaut Suche(std::string_view text, const Eintrag (&tabelle)[N]) {
  for (const auto& e : tabelle)
    if (e.text == text)
      return e.sprache;
  return Eingebaut::Keine;
}

}  // namespace

std::string CodeSprachen::Endung(std::string_view dateiname) {
  const auto punkt = dateiname.rfind('.');
  // A point at the end counts as no ending; a point at the start does count, so ".json" gives
  // "json".
  if (punkt == std::string_view::npos || punkt + 1 == dateiname.size())
    return {};
  const std::string_view rest = dateiname.substr(punkt + 1);
  // The last point may sit in a folder name: "src.d/Makefile" leaves "d/Makefile", and the
  // separator shows that the file itself has no ending. Both kinds of slash count on each
  // platform.
  if (rest.find_first_of("/\\") != std::string_view::npos)
    return {};
  return base::KleinEinfach(rest);
}

std::shared_ptr<ICodeSprache> CodeSprachen::NachDateiname(std::string_view dateiname) {
  if (dateiname.empty())
    return nullptr;
  // The string from Endung lives until the end of this expression, and Suche returns only an enum
  // value, so no view of it remains. An empty ending matches no entry and gives null.
  return Instanz(Suche(Endung(dateiname), kEndungen));
}

std::shared_ptr<ICodeSprache> CodeSprachen::NachName(std::string_view name) {
  // Only the names in kNamen count here, not the endings: "CSharp" is found as "csharp", while
  // "cs" gives null.
  return Instanz(Suche(base::KleinEinfach(name), kNamen));
}

}  // namespace velmor::ui
