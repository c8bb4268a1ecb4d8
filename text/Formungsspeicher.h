#pragma once

// Die zuletzt geformten Läufe einer Schrift: 256 Plätze, Schlüssel sind die genauen Codepunkte
// und die Richtung, verdrängt wird der am längsten nicht benutzte Lauf. Textsatz formt dieselben
// Läufe immer wieder (jedes neue Setzen eines Absatzes, jedes Messen einer Beschriftung). Gesucht
// wird über Fächer nach dem Streuwert, die Plätze hängen nach ihrer letzten Benutzung in einer
// Kette: Treffer, Merken und Verdrängen kosten gleich viel, wie viele Plätze auch belegt sind
// (ein Text, der sich nie wiederholt, verdrängt bei jedem Lauf). Läufe über 512 Codepunkte
// wiederholen sich kaum und kommen nicht hinein. Alle Zugriffe auf Plätze, Ketten, Anzahl und Uhr
// stehen unter der eigenen Sperre; geformt wird ausserhalb.

#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <span>
#include <vector>

#include "text/ShapedGlyph.h"

namespace velmor::text {

class Formungsspeicher {
 public:
  static constexpr int kPlaetze = 256;
  static constexpr std::size_t kMaxCodepunkte = 512;

  using Glyphenfeld = std::shared_ptr<const std::vector<ShapedGlyph>>;

  struct Eintrag {
    std::uint32_t Streuwert = 0;
    std::int32_t Richtung = 0;
    std::shared_ptr<const std::vector<std::int32_t>> Codepoints;
    Glyphenfeld Glyphen;
    std::uint64_t Zeit = 0;
    // Das Formen verbrauchte so viel Budget, dass ein kürzerer Lauf es anders enden könnte.
    bool Knapp = false;

    // Die Felder vergleichen nach Identität.
    bool operator==(const Eintrag&) const = default;
  };

  Formungsspeicher();

  // Wahr und die gemerkten Glyphen bei einem Treffer (mit knapp, ob ihr Formen knapp war); legt
  // dabei nichts an.
  bool Versuche(std::span<const std::int32_t> codepoints, std::int32_t richtung, Glyphenfeld& glyphen,
                bool* knapp = nullptr);
  // Ist der Schlüssel schon da (ein anderer Thread war schneller), bleiben dessen Glyphen.
  void Merke(std::span<const std::int32_t> codepoints, std::int32_t richtung, Glyphenfeld glyphen,
             bool knapp = false);

  static std::uint32_t Streuwert(std::span<const std::int32_t> codepoints, std::int32_t richtung) noexcept;
  static bool Gleich(std::span<const std::int32_t> eintrag,
                     std::span<const std::int32_t> codepoints) noexcept;

  // Für Tests: die Zahl der belegten Plätze.
  int Anzahl() const;

 private:
  // Zweimal so viele Fächer wie Plätze: die Ketten eines Fachs bleiben kurz.
  static constexpr std::uint32_t kFaecher = 2 * kPlaetze;
  // Je Platz der nächste im selben Fach und die Nachbarn in der Folge der Benutzung; -1 für keinen.
  struct Glied {
    std::int16_t ImFach = -1, Frueher = -1, Spaeter = -1;
  };

  // Der Platz des Schlüssels oder -1; nur unter der Sperre.
  int Suche(std::span<const std::int32_t> codepoints, std::int32_t richtung,
            std::uint32_t streuwert) const noexcept;
  // Nur unter der Sperre: der Platz wird zum zuletzt benutzten.
  void Benutze(int platz) noexcept;
  void HaengeAn(int platz) noexcept;
  void LoeseAusFolge(int platz) noexcept;
  void LoeseAusFach(int platz) noexcept;

  mutable std::mutex sperre_;
  std::unique_ptr<Eintrag[]> eintraege_;
  std::unique_ptr<Glied[]> glieder_;
  std::unique_ptr<std::int16_t[]> faecher_;
  // Der am längsten nicht und der zuletzt benutzte Platz.
  int aeltester_ = -1, neuester_ = -1;
  std::uint64_t uhr_ = 0;
  int anzahl_ = 0;
};

std::ostream& operator<<(std::ostream& aus, const Formungsspeicher::Eintrag& e);

}  // namespace velmor::text
