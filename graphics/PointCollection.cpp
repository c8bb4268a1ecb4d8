/*
 * Reads x and y in turn from the text through one shared position and returns either the complete
 * list or nullptr with a message, never a partial list.
 */
#include "graphics/PointCollection.h"

#include "base/Utf.h"
#include "graphics/Zahlenleser.h"
#include "graphics/Zahltext.h"

namespace velmor::graphics {

std::shared_ptr<PointCollection> PointCollection::Lies(std::string_view text, std::size_t maximum,
                                                       std::string& fehler) {
  auto liste = std::make_shared<PointCollection>(maximum);
  std::size_t position = 0;
  for (;;) {
    double x = 0, y = 0;
    if (!Zahlenleser::Naechste(text, position, x, fehler)) {
      // No message means the text ended before an x, a valid end even without points.
      if (!fehler.empty())
        return nullptr;
      break;
    }
    if (!Zahlenleser::Naechste(text, position, y, fehler)) {
      // "1,2 3" ends after x=3: length 5, so the message names position 6.
      if (fehler.empty())
        fehler = "Zu x=" + Zahltext(x) + " fehlt der y-Wert (Stelle " +
                 std::to_string(base::Utf16Laenge(text) + 1) + ").";
      return nullptr;
    }
    // Checked once the pair is complete: exactly maximum points pass, and a lone x after them
    // reports its missing y instead.
    if (std::size_t(liste->Count()) >= maximum) {
      fehler = "Mehr als " + std::to_string(maximum) + " Punkte (Stelle " +
               std::to_string(Zahlenleser::Stelle(text, position)) + ").";
      return nullptr;
    }
    liste->kern_.Add(*liste, Point{x, y});
  }
  fehler.clear();
  return liste;
}

}  // namespace velmor::graphics
