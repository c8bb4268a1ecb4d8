#pragma once

// Die Tastenbelegung: welche Befehle an welchen Kürzeln hängen, unter welchen Bedingungen, und was
// ein Tastendruck auslöst. Ein Kürzel aus zwei Tasten macht seine erste Taste zur wartenden: nach
// ihr entscheidet der nächste Druck, welcher es auch sei, und die Wartestellung endet mit ihm.
//
// Belege lehnt ab, in dieser Folge: ein Text, der kein Kürzel ist; eine Bedingung, die sich nicht
// lesen lässt; dasselbe Kürzel mit demselben Bedingungstext (zwei fehlende sind gleich); eine
// einzelne Taste, die ein Kürzel aus zwei Tasten beginnt; ein Kürzel aus zwei Tasten, dessen erste
// Taste allein schon belegt ist. Unter mehreren Belegungen eines Kürzels gilt die zuletzt
// angenommene, deren Bedingung hält. Die erste Belegung eines Befehls ist die, die Menüs zeigen.
//
// Nur auf dem UI-Thread.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "studio/core/KontextWerte.h"
#include "studio/core/Tastenkuerzel.h"
#include "studio/protocol/WennAusdruck.h"

namespace velmor::studio::core {

struct KuerzelErgebnis {
  enum class Art : std::uint8_t { Keines, Wartet, Befehl };

  Art Ergebnis = Art::Keines;
  // Bei Wartet die erste Taste des Kürzels.
  std::optional<Taste> Erste;
  // Bei Befehl der Befehl.
  std::string Id;

  static const KuerzelErgebnis& Keines();
  static KuerzelErgebnis Wartet(Taste erste) { return {Art::Wartet, std::move(erste), {}}; }
  static KuerzelErgebnis Befehl(std::string id) { return {Art::Befehl, std::nullopt, std::move(id)}; }

  friend bool operator==(const KuerzelErgebnis&, const KuerzelErgebnis&) = default;
};

class KuerzelTabelle {
 public:
  bool Belege(std::string befehl, std::string_view kuerzel, const std::optional<std::string>& wenn);

  // name ist ein Tastenname, normal oder nicht ("a" gilt als "A"); ohne Kontext gilt ein leerer.
  KuerzelErgebnis Druecke(std::string_view name, Modifikator mod, const KontextWerte* kontext);
  // Der Befehl zum Kürzel in Normalform, den die Bedingungen jetzt wählen.
  std::optional<std::string> Waehle(std::string_view kuerzel, const KontextWerte* kontext) const;

  // Das Kürzel, das Menüs neben dem Befehl zeigen: das seiner ersten Belegung.
  std::optional<std::string> Angezeigt(std::string_view befehl) const;
  // Dasselbe ohne Kopie; der Zeiger bleibt gültig, solange die Tafel lebt, und sein Text ändert
  // sich nie mehr.
  const std::string* AngezeigtText(std::string_view befehl) const;
  bool WartetAufZweite() const noexcept { return wartend_.has_value(); }

 private:
  struct Belegung {
    std::string befehl;
    std::optional<protocol::WennAusdruck> wenn;
  };

  std::map<std::string, std::vector<Belegung>, std::less<>> belegungen_;
  std::set<std::string, std::less<>> ersteTasten_;
  std::map<std::string, std::string, std::less<>> angezeigt_;
  std::optional<Taste> wartend_;
};

}  // namespace velmor::studio::core
