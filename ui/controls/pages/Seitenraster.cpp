/*
 * Checks the job, the index and the delivered element in that order, then lays the element out and
 * records it, so a rejected call has changed no element.
 */
#include "ui/controls/pages/Seitenraster.h"

#include <string>

#include "base/Fehler.h"
#include "graphics/DrawingContext.h"
#include "ui/core/UIElement.h"

namespace velmor::ui {

std::shared_ptr<graphics::DrawingList> Seitenraster::Zeichne(const Druckauftrag* auftrag,
                                                             std::int32_t index) {
  if (!auftrag)
    throw base::ArgumentNullFehler("auftrag");
  const std::int32_t anzahl = auftrag->Seitenzahl();
  // The message counts pages from one, the argument value from zero: index 3 in a job of 3 pages
  // reports page 4.
  if (index < 0 || index >= anzahl)
    throw base::ArgumentBereichFehler("Der Druckauftrag hat keine Seite " + std::to_string(index + 1) +
                                          " (er hat " + std::to_string(anzahl) + ").",
                                      "index", std::to_string(index));
  const std::shared_ptr<UIElement> seite = auftrag->Seite(index);
  if (!seite)
    throw base::UngueltigeOperationFehler("Der Druckauftrag gab für Seite " + std::to_string(index + 1) +
                                          " kein Element.");
  // The scale has to be set before the layout, so that the layout already runs with it. The page
  // size stays in layout units and is not multiplied.
  seite->SetValue(UIElement::SkalierungProperty, kDruckskalierung);
  const graphics::Size groesse = auftrag->Seitengroesse();
  LayoutManager::Aktualisiere(seite.get(), groesse.Width, groesse.Height);
  graphics::DrawingContext kontext;
  seite->Zeichne(&kontext);
  return kontext.Close();
}

}  // namespace velmor::ui
