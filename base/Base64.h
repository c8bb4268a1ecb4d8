#pragma once

// Base64 nach RFC 4648, Abschnitt 4: Standardalphabet mit "+" und "/", Auffüllung mit "=".
// Kodieren füllt immer auf. Dekodieren ist genau bei den Zeichen und nachsichtig bei der Form:
// Jedes Zeichen außerhalb des Alphabets (auch Leerraum und Zeilenumbrüche) wird abgelehnt, ebenso
// "=" an anderer Stelle als am Ende und eine Länge, die kein ganzes Byte ergibt. Fehlende
// Auffüllung ist erlaubt ("QQ" wie "QQ=="), und ungenutzte Bits im letzten Zeichen werden
// übergangen, wie es die meisten Kodierer tun, die man im Umlauf findet.

#include <string>
#include <string_view>

namespace velmor::base {

std::string KodiereBase64(std::string_view bytes);
// FormatFehler „Base64: …“ bei ungültigem Text.
std::string DekodiereBase64(std::string_view text);

}  // namespace velmor::base
