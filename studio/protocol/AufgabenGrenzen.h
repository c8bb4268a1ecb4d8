#pragma once

// Prüft Aufgaben und Startprofile einer Erweiterung: verwirft Unbrauchbares mit deutschen
// Warnungen, kappt die Anzahlen (1000 Aufgaben, 200 Profile, 16 Fehlermuster je Aufgabe) und
// behält nur Fehlermuster, die sich übersetzen lassen. Muster aus Erweiterungen laufen auf RE2:
// die Suchzeit wächst linear mit der Zeile, was ein Muster auch verlangt, darum braucht es keine
// Zeitgrenze je Suchlauf; Rückverweise und Umschauen lehnt RE2 beim Übersetzen ab.

#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Re2Muster.h"
#include "studio/protocol/Aufgaben.h"

namespace velmor::studio::protocol {

class AufgabenGrenzen {
 public:
  static constexpr std::size_t kMaxKennung = 128;
  static constexpr std::size_t kMaxProgramm = 4096;
  static constexpr std::size_t kMaxArgumente = 64;
  static constexpr std::size_t kMaxArgument = 32768;
  static constexpr std::size_t kMaxUmgebung = 256;
  static constexpr std::size_t kMaxAufgaben = 1000;
  static constexpr std::size_t kMaxProfile = 200;
  static constexpr std::size_t kMaxFehlermuster = 16;
  static constexpr std::size_t kMaxMuster = 2000;
  static constexpr std::size_t kMaxMusterRest = 128;

  // Die brauchbaren Aufgaben in ihrer Reihenfolge; Warnungen werden an fehler angehängt.
  static std::vector<Aufgabe> Pruefe(std::span<const Verweis<Aufgabe>> aufgaben,
                                     std::vector<std::string>& fehler);
  static std::vector<Startprofil> Pruefe(std::span<const Verweis<Startprofil>> profile,
                                         std::vector<std::string>& fehler);
  // Dasselbe für ein Feld, wie es gelesen wurde; ein fehlendes Feld zählt als leer.
  template <class T>
  requires(std::same_as<T, Aufgabe> ||
           std::same_as<T, Startprofil>) static std::vector<T> Pruefe(const Feld<Verweis<T>>& feld,
                                                                      std::vector<std::string>& fehler) {
    if (!feld)
      return {};
    return Pruefe(std::span<const Verweis<T>>(*feld.get()), fehler);
  }

  // Übersetzt ein Fehlermuster (groß/klein unterschieden, benannte Gruppen). Nichts bei einem
  // leeren, zu langen oder ungültigen Muster; fehler nennt dann den Grund, sonst ist er leer.
  static std::optional<base::Re2Muster> Uebersetze(const Textwert& muster, Textwert& fehler);

  // "arbeitsbereich:" und 1 bis 128 Zeichen, die nicht mit "/" beginnen, kein ".." enthalten und
  // nur aus Buchstaben und Dezimalziffern jeder Schrift und "*", "-", ".", "/", "?", "_" bestehen.
  static bool IstArbeitsbereichMuster(std::string_view text);

  // 1 bis 128 Zeichen ohne Steuerzeichen (U+0000–U+001F, U+007F–U+009F).
  static bool Kennung(const Textwert& text);
  // Programm 1 bis 4096 Zeichen ohne NUL; bis 64 Argumente, jedes vorhanden, bis 32768 Zeichen
  // ohne NUL; höchstens 256 Umgebungsvariablen.
  static bool Befehl(const Textwert& programm, const Feld<Textwert>& argumente, const Abbildung& umgebung);
};

}  // namespace velmor::studio::protocol
