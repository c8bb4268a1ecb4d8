#include "ui/controls/code/CodeEditor.h"

namespace velmor::ui {

void CodeEditor::UebersichtNeu() {}

}  // namespace velmor::ui
