/*
 * Fills a number list from text and searches it; Lies returns either the whole list or nullptr
 * with the reason in fehler.
 */
#include "graphics/DoubleCollection.h"

#include "graphics/Zahlenleser.h"
#include "graphics/Zahltext.h"

namespace velmor::graphics {

std::shared_ptr<DoubleCollection> DoubleCollection::Lies(std::string_view text, std::size_t maximum,
                                                         std::string& fehler) {
  auto liste = std::make_shared<DoubleCollection>(maximum);
  std::size_t position = 0;
  double wert = 0;
  while (Zahlenleser::Naechste(text, position, wert, fehler)) {
    // Tested before adding, so exactly maximum values are accepted: with 2, the text "1 2 3" fails
    // at its third number.
    if (std::size_t(liste->Count()) >= maximum) {
      fehler = "Mehr als " + std::to_string(maximum) + " Werte (Stelle " +
               std::to_string(Zahlenleser::Stelle(text, position)) + ").";
      return nullptr;
    }
    liste->kern_.Add(*liste, wert);
  }
  // The loop ends the same way at the end of the text and on a bad number; only fehler tells them
  // apart. Lies does not clear it, so hand it in empty.
  if (!fehler.empty())
    return nullptr;
  return liste;
}

std::int32_t DoubleCollection::IndexOf(double wert) const noexcept {
  const auto eintraege = kern_.Eintraege();
  for (std::size_t i = 0; i < eintraege.size(); ++i)
    if (GleichOderNaN(eintraege[i], wert))
      return std::int32_t(i);
  return -1;
}

}  // namespace velmor::graphics
