#pragma once

// Fehlermuster machen aus Ausgabezeilen einer Aufgabe Diagnosen. Ein Muster ist ein regulärer
// Ausdruck mit den benannten Gruppen datei, zeile, spalte, schwere, code und meldung, jede
// freiwillig; oder der Name einer eingebauten Liste ("$msbuild", "$tsc", "$javac", "$maven",
// "$gradle"), deren Ausdrücke ohne Rücksicht auf Groß- und Kleinschreibung passen.
//
// Alles läuft auf RE2: die Suchzeit wächst linear mit der Zeile, was ein Muster auch verlangt, und
// eine Zeile wird vor dem Suchen auf 8192 Zeichen gekürzt. Darum braucht kein Suchlauf eine
// Zeitgrenze, und feindliche Ausgabe hält die Leser einer Aufgabe nicht auf. Zeilen und Spalten
// der Ausgabe zählen ab 1 und werden auf 0 bis 10000000 gekappt; die Diagnose zählt ab 0.
//
// Die übersetzten Muster sind unveränderlich und werden von allen Lesern zugleich benutzt.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Re2Muster.h"
#include "studio/core/SprachDiagnose.h"
#include "studio/protocol/Aufgaben.h"

namespace velmor::studio::core {

struct UebersetztesMuster {
  std::shared_ptr<const base::Re2Muster> Ausdruck;
  // Wogegen relative Dateinamen aufgelöst werden; ohne: der Arbeitsordner des Laufs.
  std::optional<std::string> Basisordner;
};

class Fehlerleser {
 public:
  Fehlerleser() = delete;

  static constexpr std::size_t kMaxZeile = 8192;  // UTF-16-Einheiten
  static constexpr std::int32_t kMaxNummer = 10000000;

  // Die Muster einer Aufgabe in ihrer Folge, eingebaute Namen aufgelöst. Leere Einträge und
  // eigene Ausdrücke von mehr als 2000 Zeichen werden übergangen; einen Ausdruck, den RE2
  // ablehnt, meldet ein ArgumentFehler.
  static std::vector<UebersetztesMuster> Uebersetze(
      const protocols::Feld<protocols::Verweis<protocol::Fehlermuster>>& muster);

  // Die Diagnose des ersten Musters, das auf die Zeile passt und eine Meldung ergibt.
  static std::optional<SprachDiagnose> Lies(std::string_view zeile,
                                            std::span<const UebersetztesMuster> muster,
                                            std::string_view arbeitsordner, std::string_view quelle);

  // Die Schwere eines Treffers in zeile: ohne Gruppe schwere ein Fehler.
  static DiagnoseSchwere Schwere(const base::Treffer& treffer, std::string_view zeile);

  // Der Dateiname als Datei-URI, relative Namen gegen basisordner (ohne den: den aktuellen
  // Ordner); leer für einen leeren oder unbrauchbaren Namen. Eine "file:"-URI, die keinen lokalen
  // Pfad ergibt, bleibt, wie sie ist.
  static std::string Uri(std::string_view datei, std::string_view basisordner);

  // Die Ausdrücke eines eingebauten Namens, wie sie geschrieben sind; leer für andere Namen.
  static std::span<const std::string_view> Ausdruecke(std::string_view name);
};

}  // namespace velmor::studio::core
