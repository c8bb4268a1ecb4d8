#pragma once

// Füllt die Menünaht der Textanzeige mit echten Kontextmenüs: jedes Menü, das ein auswählbarer
// Textblock verlangt, ist ein ContextMenu mit MenuItem-Einträgen, das der Kontextmenüdienst an
// seinem Element öffnet (rechtes Loslassen, Kontextmenütaste, Shift+F10, langes Halten). Ebenso
// bekommt jede Wischansicht ihr ContextMenu über die Naht Wischmenue.

namespace velmor::ui {

struct Kontextnaht {
  // Einmal beim Start, bevor das erste Element entsteht; ein zweiter Aufruf ändert nichts.
  static void TrageEin();
};

}  // namespace velmor::ui
