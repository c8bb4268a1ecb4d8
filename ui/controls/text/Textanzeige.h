#pragma once

// Die Eintragungen der Textanzeige in den Kern: einmal beim Start, bevor das erste Element
// entsteht. Danach zeigt jeder ContentPresenter Text (etwa eine Zeichenkette als Inhalt) in einem
// eigenen Textblock.

namespace velmor::ui {

struct Textanzeige {
  // Trägt den Textblock als Textelement des ContentPresenter ein; ein zweiter Aufruf ändert nichts.
  static void TrageEin();
};

}  // namespace velmor::ui
