#pragma once

// Kürzt einzeiligen Text auf eine Breite: das längste Anfangsstück, das mit angehängtem „…“
// (U+2026) passt, ohne Leerraum vor den Auslassungspunkten und nie zwischen zwei Hälften eines
// Ersatzpaars. Textblock und Zelltext teilen diese Suche: höchstens 32 Runden einer binären
// Suche über die Länge des Stücks, also mit den Auslassungspunkten allein höchstens 33 Layouts.
// Passt nicht einmal ein Zeichen, bleiben die Auslassungspunkte allein, auch wenn sie breiter sind.

#include <memory>
#include <string>
#include <string_view>

#include "text/TextFormatierer.h"

namespace velmor::ui {

struct Kuerzung {
  static constexpr int kMaxRunden = 32;
  static constexpr char16_t kAuslassung = u'\u2026';

  std::shared_ptr<text::TextLayout> Layout;
  std::u16string Text;
  // Wie viele Layouts die Suche gebraucht hat.
  int Layouts = 0;

  static Kuerzung Fuer(text::TextFormatierer& formatierer, std::u16string_view text,
                       const std::shared_ptr<text::Schrift>& schrift, double groesse, double breite);
  // Das Anfangsstück der Länge n ohne nachgestellten Leerraum, mit den Auslassungspunkten.
  static void Kandidat(std::u16string_view text, std::size_t n, std::u16string& ziel);
};

}  // namespace velmor::ui
