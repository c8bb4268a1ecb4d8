#pragma once

// Zeilenhöhen einer virtualisierten Liste, ohne jede Zeile zu messen: jede Zeile hat die
// Grundhöhe, gemerkt werden nur die gemessenen Zeilen (als Bereiche) und die Abweichung jeder
// gemessenen Höhe von der Grundhöhe. Eine nie gemessene Zeile gilt als so hoch wie das Mittel der
// gemessenen. Der Speicher wächst also nur mit den gemessenen Zeilen, nie mit der Länge der Liste.
//
// Virtualisierende Panels setzen in jedem Layoutdurchgang `Grundhoehe` und `Anzahl` (dieselben
// Werte lassen alles stehen, andere vergessen alles), melden jede gemessene Zeile mit `Setze` und
// fragen `Oben`, `Hoehe` und `IndexBei`; die Gesamthöhe ist `Oben(Anzahl())`. Ein einfaches
// Objekt für den UI-Thread, ohne Sperren; die Abfragen füllen ihre Zwischensummen erst bei Bedarf.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmor::ui {

class Zeilenhoehen {
 public:
  // Mehr getrennte Bereiche oder Abweichungen leeren das Modell, das mit der Zeile neu beginnt.
  static constexpr std::size_t kMaxBereiche = 4096;
  static constexpr std::size_t kMaxDeltas = 1000000;
  // Kein Versatz und keine Höhe ist grösser; so bleibt jede Summe endlich.
  static constexpr double kMaxVersatz = 1e15;

  Zeilenhoehen();

  std::int32_t Anzahl() const noexcept { return anzahl_; }
  // Negativ wird 0; ein anderer Wert leert das Modell.
  void SetAnzahl(std::int32_t anzahl);
  double Grundhoehe() const noexcept { return grundhoehe_; }
  // Nicht endlich oder nicht über 0 wird 1, über kMaxVersatz wird kMaxVersatz; ein anderer Wert
  // leert das Modell.
  void SetGrundhoehe(double hoehe);

  // Die Höhe einer nie gemessenen Zeile: das Mittel aller gemessenen.
  double Schaetzung() const noexcept;

  // Vergisst alle Messungen; Anzahl und Grundhöhe bleiben.
  void Leere();

  // Merkt die gemessene Höhe einer Zeile unter Anzahl (sonst nichts). Nicht endlich oder nicht
  // über 0 zählt als 0, über kMaxVersatz als kMaxVersatz.
  void Setze(std::int32_t zeile, double hoehe);

  // Gemessen, gemessen mit Grundhöhe, sonst die Schätzung; die Zeile wird nicht an Anzahl geprüft.
  double Hoehe(std::int32_t zeile) const;
  // Oberkante der Zeile (auf 0 … Anzahl begrenzt), höchstens kMaxVersatz.
  double Oben(std::int32_t zeile) const;
  // Die letzte Zeile, deren Oberkante höchstens y ist; -1 ohne Zeilen.
  std::int32_t IndexBei(double y) const;

  // Seit dem letzten Leeren gemessene Zeilen, ihre getrennten Bereiche und die gemerkten
  // Abweichungen.
  std::int64_t GemesseneZeilen() const noexcept { return gemessen_; }
  std::size_t Bereichszahl() const noexcept { return bereiche_.size(); }
  std::size_t Deltazahl() const noexcept { return deltaZeilen_.size(); }
  // Belegter Speicher der Felder in Bytes.
  std::size_t Speicher() const noexcept;

 private:
  struct Bereich {
    std::int32_t anfang, ende;  // halboffen
  };

  // Der erste Bereich, der nach der Zeile beginnt; der davor enthält sie, wenn einer es tut.
  std::size_t BereichNach(std::int32_t zeile) const;
  void Gemessen(std::int32_t zeile);
  void Verwerfe(std::size_t position);
  void VerwerfeBereiche(std::size_t position);
  double SummeVor(std::size_t k) const;
  std::int64_t GemesseneVor(std::int32_t zeile) const;

  std::vector<std::int32_t> deltaZeilen_;
  std::vector<double> deltas_;
  mutable std::vector<double> praefix_;  // Eintrag k: Summe der ersten k Abweichungen
  std::vector<Bereich> bereiche_;
  double deltaSumme_ = 0;
  std::int64_t gemessen_ = 0;
  double grundhoehe_ = 1;
  mutable std::size_t gueltigePraefixe_ = 0;
  std::int32_t anzahl_ = 0;
  // Gemessene Zeilen vor Bereich k, ebenso erst bei Bedarf gefüllt: so kostet die Oberkante eine
  // Binärsuche statt eines Laufs über alle Bereiche.
  mutable std::vector<std::int64_t> vorBereich_;
  mutable std::size_t gueltigeVorBereich_ = 0;
};

}  // namespace velmor::ui
