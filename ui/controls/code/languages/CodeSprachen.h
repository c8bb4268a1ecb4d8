#pragma once

// Die eingebauten Sprachen des Code-Editors nach Dateiendung und nach Namen. Endungen und Namen
// werden ohne Rücksicht auf ASCII-Gross- und Kleinschreibung verglichen; was keine eingebaute
// Sprache hat, ergibt keine. Die Sprachen sind die geteilten Instanzen, von jedem Thread.

#include <memory>
#include <string_view>

#include "ui/controls/code/CodeArten.h"

namespace velmor::ui {

class CodeSprachen {
 public:
  CodeSprachen() = delete;

  // Nach der Endung des Dateinamens (dem Teil hinter dem letzten Punkt des letzten Abschnitts).
  static std::shared_ptr<ICodeSprache> NachDateiname(std::string_view dateiname);
  // Nach dem Namen: „C#“, „Java“, „JavaScript“, „TypeScript“, „JSON“, „YAML“.
  static std::shared_ptr<ICodeSprache> NachName(std::string_view name);
};

}  // namespace velmor::ui
