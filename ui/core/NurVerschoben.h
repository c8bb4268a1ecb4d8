#pragma once

// Für Elemente, die ein Anordnen an neuer Stelle aus dem gemerkten Teil ihres letzten rechnen (das
// Abzeichen, InfoBadge): UIElement::Arrange setzt direkt vor ArrangeCore, ob seit dem letzten
// Anordnen des Elements eine Marke kam. Zeigt der Zeiger zu Beginn von ArrangeCore auf das Element
// selbst, kam keine, und nur das Rechteck ist ein anderes. Jedes Arrange darunter setzt ihn neu:
// gelesen wird er nur ganz am Anfang von ArrangeCore. Je Thread einer (angeordnet wird auf dem
// Besitzerthread).

namespace velmor::ui {

class UIElement;

namespace anordnung_detail {
inline constinit thread_local const UIElement* nurVerschoben = nullptr;
}  // namespace anordnung_detail

}  // namespace velmor::ui
