#pragma once

// Zufall aus dem Kern (getrandom(2)), geeignet für Kennungen, Sitzungsschlüssel und Namen
// temporärer Dateien. Jeder Aufruf fragt den Kern; es gibt keinen Zustand im Prozess.

#include <cstddef>
#include <span>
#include <string>

namespace velmor::base {

// Füllt ziel vollständig; EaFehler, wenn der Kern keinen Zufall liefern kann.
void FuelleZufaellig(std::span<std::byte> ziel);
std::string ZufallsBytes(std::size_t anzahl);

// 128 Zufallsbits als 32 kleine Hexadezimalziffern.
std::string ZufallsId();
// Eine UUID der Version 4 (RFC 9562) in der üblichen Form
// xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx mit kleinen Ziffern, y eines von 8, 9, a, b.
std::string ZufallsUuid();

}  // namespace velmor::base
