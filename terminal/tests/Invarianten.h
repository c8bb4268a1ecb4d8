/*
 * Checks an Emulator purely through its getters and reports by return value, so the checks need no
 * test framework. The caller keeps one Zaehlerstand per emulator and hands it to each check, which
 * compares the counters with those of the last passing one. A second function compares two
 * emulators by content.
 */
#pragma once

// Was nach jedem Schreiben und jeder Größenänderung gilt, gleich welche Bytes kamen; geteilt vom
// Fuzz-Ziel und den Zufallstests.

#include <cstdint>
#include <string>

#include "terminal/Emulator.h"

namespace velmor::terminal::test {

// Zero is the lowest value, so a first check cannot fail on the counters.
struct Zaehlerstand {
  std::uint64_t gesamt = 0, stand = 0, aenderung = 0;
};

// Leer, wenn alles stimmt; sonst die verletzte Bedingung.
inline std::string PruefeInvarianten(const Emulator& e, Zaehlerstand& vorher) {
  if (e.CursorSpalte() < 0 || e.CursorSpalte() >= e.Spalten() || e.CursorZeile() < 0 ||
      e.CursorZeile() >= e.Zeilen())
    return "Cursor außerhalb des Bildschirms";
  // The top margin must lie above the bottom one, except on a one-row screen, where 0 and 0 pass
  // because 0 < 0 + 1.
  if (e.RandOben() < 0 || e.RandOben() >= e.RandUnten() + (e.Zeilen() == 1 ? 1 : 0) ||
      e.RandUnten() >= e.Zeilen())
    return "Ränder außerhalb des Bildschirms";
  for (const auto* bild : {&e.Hauptbildschirm(), &e.Alternativbildschirm()}) {
    if (int(bild->size()) != e.Zeilen())
      return "Zeilenzahl";
    for (const auto& zeile : *bild)
      if (!zeile || zeile->Breite() != e.Spalten())
        return "Zeilenbreite";
  }
  if (e.RueckblickLebend() < 0 || e.RueckblickLebend() > e.MaxRueckblick())
    return "Rückblick über seiner Kapazität";
  // Slots before RueckblickAnfang() may be null; from there on each must hold a row.
  for (int i = e.RueckblickAnfang(); i < int(e.Rueckblick().size()); ++i)
    if (!e.Rueckblick()[std::size_t(i)])
      return "leere lebende Rückblickzeile";
  if (e.RueckblickGesamt() < vorher.gesamt || e.RueckblickStand() < vorher.stand ||
      e.Stand() < vorher.aenderung)
    return "Zähler gefallen";
  // Reached only when every condition held, so a failed check leaves the old counters in place.
  vorher = {e.RueckblickGesamt(), e.RueckblickStand(), e.Stand()};
  return {};
}

// Gleich, wenn beide Emulatoren dieselben Bildschirme, Rückblicke und Cursor haben.
inline bool GleicherZustand(const Emulator& a, const Emulator& b) {
  // Compares from the offsets vx and vy on, so scrollbacks with different numbers of dead slots in
  // front can still be equal.
  auto gleich = [](const Emulator::Zeilenliste& x, std::size_t vx, const Emulator::Zeilenliste& y,
                   std::size_t vy) {
    if (x.size() - vx != y.size() - vy)
      return false;
    for (std::size_t i = 0; i + vx < x.size(); ++i)
      if (!(*x[vx + i] == *y[vy + i]))
        return false;
    return true;
  };
  return a.CursorSpalte() == b.CursorSpalte() && a.CursorZeile() == b.CursorZeile() &&
         a.UmbruchAnstehend() == b.UmbruchAnstehend() && a.AlternativAktiv() == b.AlternativAktiv() &&
         gleich(a.Hauptbildschirm(), 0, b.Hauptbildschirm(), 0) &&
         gleich(a.Alternativbildschirm(), 0, b.Alternativbildschirm(), 0) &&
         gleich(a.Rueckblick(), std::size_t(a.RueckblickAnfang()), b.Rueckblick(),
                std::size_t(b.RueckblickAnfang()));
}

}  // namespace velmor::terminal::test
