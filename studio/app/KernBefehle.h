#pragma once

// Das eingebaute Manifest der IDE: ihre eigenen Befehle, Menüeinträge, Leisten, Tastenkürzel und
// Einstellungen, im selben Format wie das einer Erweiterung. Das Hauptfenster trägt es vor jeder
// Erweiterung ins Beitragsregister ein, damit Konflikte gegen die Erweiterungen gemeldet werden,
// und nimmt Titel, Kategorie und Symbol seiner Befehle von hier.
//
// Gelesen wird einmal, beim ersten Gebrauch, von jedem Thread sicher. Liest der Leser kein
// Manifest daraus, scheitert jeder Gebrauch mit „Das Manifest der IDE ist ungültig.“.

#include <string_view>

#include "studio/protocol/Manifest.h"

namespace velmor::studio::app {

struct KernBefehle {
  KernBefehle() = delete;

  static std::string_view Text() noexcept;
  static const protocol::Manifest& Manifest();
  // Der Befehl mit dieser Kennung (ordinal), oder nichts.
  static const protocol::BefehlsBeitrag* Befehl(std::string_view id);
};

}  // namespace velmor::studio::app
