#pragma once

// Die Gruppen über den gezeigten Zeilen: je Stufe (höchstens acht, die äusserste zuerst) die Läufe
// aufeinander folgender Zeilen mit gleichen Werten ihrer Spalte, jeder mit Kopftext und Schlüssel.
// Der Schlüssel einer inneren Gruppe trägt die Schlüssel der äusseren davor, getrennt durch U+001F;
// zugeklappt wird nach Schlüssel, so bleibt eine Gruppe zu, solange ihr Schlüssel vorkommt.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/Kultur.h"

namespace velmor::ui {

class DataGridColumn;
class Sortierlauf;
class Zeilenquelle;

class Gruppierung {
 public:
  static constexpr std::size_t kMaxStufen = 8;
  static constexpr char kTrenner = '\x1F';
  static constexpr std::size_t kPuffer = 65536;
  // Zeilen, deren Werte eine Stufe auf einmal vorab liest.
  static constexpr std::int32_t kBlock = 4096;

  struct Gruppe {
    std::int32_t Von = 0;
    std::int32_t Bis = 0;  // ausschliesslich
    std::string Schluessel;
    std::string Text;  // „Stufe: Wert (Anzahl)“
    std::int32_t Anzahl() const noexcept { return Bis - Von; }
    friend bool operator==(const Gruppe&, const Gruppe&) = default;
    // "Gruppe { Von = …, Bis = …, Schluessel = …, Text = …, Anzahl = … }".
    std::string ToString() const;
  };

  // Wo eine Zeile steht: die Köpfe der Stufen Kopf bis Tiefe stehen über ihr (keiner, wenn Kopf
  // über Tiefe liegt), ihre Zellen nur, wenn Sichtbar.
  struct Zeilenlage {
    std::int32_t Kopf = 0;
    std::int32_t Tiefe = -1;
    bool Sichtbar = true;
    friend bool operator==(const Zeilenlage&, const Zeilenlage&) = default;
  };

  // Je Stufe die Gruppen in Zeilenfolge, und der Name der Stufe (der Kopf ihrer Spalte als Text).
  std::vector<std::vector<Gruppe>> Stufen;
  std::vector<std::string> Namen;

  // Ein Lauf über die gezeigten Zeilen: eine Stufe beginnt neu, wo ihre Spalte oder eine äussere
  // zwei Nachbarn als verschieden vergleicht. Die ersten acht Spalten bilden Stufen.
  static std::unique_ptr<Gruppierung> Baue(Zeilenquelle& zeilen, std::span<DataGridColumn* const> spalten,
                                           Sortierlauf& lauf, const base::Kultur& kultur);

  // Die Gruppe der Stufe, die die Zeile enthält (halbierend gesucht); keine, wenn es sie nicht gibt.
  const Gruppe* Suche(std::int32_t stufe, std::int32_t zeile) const;
  Zeilenlage Lage(std::int32_t zeile, const std::unordered_set<std::string>& zugeklappt) const;
  std::int32_t StufenZahl() const noexcept { return static_cast<std::int32_t>(Stufen.size()); }
};

}  // namespace velmor::ui
