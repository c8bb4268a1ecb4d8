#pragma once

// Wandelt zwischen den schlichten Datenwerten des Erweiterungsprotokolls (protocol::DatenWert) und
// den beobachtbaren Daten der Markup-Ansichten (ui::VxamlObjekt, ui::VxamlListe, Texte,
// Wahrheitswerte, Zahlen, nichts) und legt Werte an einem Datenpfad ab, so dass die Bindungen einer
// gebauten Ansicht der Änderung folgen. Ohne Zustand.

#include <any>
#include <cstddef>
#include <string_view>

#include "studio/protocol/DatenWert.h"
#include "ui/markup/VxamlDaten.h"

namespace velmor::studio::app {

struct JsonBruecke {
  // Tiefer als so viele Stufen unter dem obersten Wert wird nichts zurückgewandelt.
  static constexpr std::size_t kTiefeMax = 32;
  static constexpr std::string_view kZuTief = "Die Daten sind zu tief verschachtelt.";

  static std::any Wandle(const protocol::DatenWert& wert);
  static ui::VxamlObjektRef Objekt(const protocol::DatenObjekt& objekt);
  static ui::VxamlListeRef Liste(const protocol::DatenListe& liste);
  // ArgumentFehler „wert“ mit kZuTief für Werte unterhalb der Tiefe kTiefeMax. Werte, die keine
  // Daten sind, gehen unverändert durch nur dann, wenn sie als Datenwert darstellbar sind; sonst
  // ArgumentFehler „wert“ (ein std::any kann nicht unverändert ein DatenWert werden).
  static protocol::DatenWert Roh(const std::any& wert, std::size_t tiefe);
  // ArgumentNullFehler „wurzel“ ohne Wurzel; false für einen ungültigen Pfad oder Wert.
  static bool Setze(const ui::VxamlObjektRef& wurzel, std::string_view pfad, const std::any& wert);
};

}  // namespace velmor::studio::app
