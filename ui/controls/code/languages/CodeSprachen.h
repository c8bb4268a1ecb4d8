#pragma once

// Die eingebauten Sprachen des Code-Editors nach Dateiendung und nach Namen. Beide Suchen geben die
// geteilten Instanzen der Sprachen, so dass jede Sprache ein Objekt für alle Editoren ist; was keine
// eingebaute Sprache hat, ergibt keine.

#include <memory>
#include <string>
#include <string_view>

#include "ui/controls/code/CodeArten.h"

namespace velmor::ui {

class CodeSprachen {
 public:
  CodeSprachen() = delete;

  // Was hinter dem letzten Punkt steht, kleingeschrieben; leer ohne Punkt, mit dem Punkt am Ende
  // oder wenn der Punkt zu einem Ordner gehört („src.d/Makefile“).
  static std::string Endung(std::string_view dateiname);
  // Nach der Endung: cs, csx, css, htm, html, xhtml, js, cjs, mjs, jsx, ts, cts, mts, tsx, java,
  // json, jsonc, sql, yml, yaml und die XML-Endungen (xml, svg, csproj, config, …).
  static std::shared_ptr<ICodeSprache> NachDateiname(std::string_view dateiname);
  // Nach dem Namen ohne Fall: csharp, css, html, java, javascript, typescript, json, sql, xml, yaml.
  static std::shared_ptr<ICodeSprache> NachName(std::string_view name);
};

}  // namespace velmor::ui
