#pragma once

// Die Färbung eines Dokuments: hält den Anfangszustand jeder Zeile, zerlegt faul und nur so weit,
// wie eine Zeile gefragt wird, und nach einer Änderung ab der ersten geänderten Zeile neu, bis die
// Zustände die vor der Änderung gespeicherten wieder treffen. Über die Abschnitte der Sprache legt
// sie die semantischen Farbabschnitte des ganzen Dokuments; wo beide dieselben Zeichen decken,
// gewinnt der semantische. Nur auf dem UI-Thread.

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/code/CodeArten.h"
#include "ui/controls/code/CodeDokument.h"

namespace velmor::ui {

class CodeHervorhebung {
 public:
  static constexpr std::int32_t kKeine = std::numeric_limits<std::int32_t>::max();
  static constexpr std::size_t kMaxFarben = 500000;

  CodeHervorhebung();

  // Setzt die Sprache (nullptr: keine) und alle Zeilenzustände zurück; die Farben bleiben.
  void Setze(ICodeSprache* sprache, std::int32_t zeilen);
  ICodeSprache* Sprache() const noexcept { return sprache_; }

  // Führt die Zeilenzustände einer Änderung des Dokuments nach.
  void Geaendert(const CodeDokument& dokument, const CodeAenderung& aenderung);

  // Der Anfangszustand einer Zeile (Index begrenzt); zerlegt, was dafür nötig ist.
  std::int32_t ZustandVor(const CodeDokument& dokument, std::int32_t zeile);

  // Leert ziel und füllt es mit den Abschnitten der Zeile, nach Anfang sortiert.
  void Abschnitte(const CodeDokument& dokument, std::int32_t zeile, std::vector<CodeAbschnitt>& ziel);

  // Ein knapper Schlüssel der semantischen Abschnitte der Zeile; nullopt, wenn keiner sie berührt.
  std::optional<std::string> Farbschluessel(const CodeDokument& dokument, std::int32_t zeile) const;
  // Hängt denselben Schlüssel an; false, wenn nichts anzuhängen war.
  bool Farbschluessel(const CodeDokument& dokument, std::int32_t zeile, std::u16string& ziel) const;

  // Der Index des ersten semantischen Abschnitts, der hinter der Stelle endet (sonst ihre Zahl).
  std::size_t ErsteFarbe(std::int32_t stelle) const noexcept;

  // Der geschützte Aufruf der Sprache: verwirft Abschnitte, die den Vertrag brechen; ein Fehler der
  // Sprache geht an Anwendung::MeldeAusnahme und, wenn behandelt, gilt die Zeile als leer und ihr
  // Endzustand als ihr Anfangszustand.
  std::int32_t Zerlege(std::u16string_view zeile, std::int32_t anfangszustand,
                       std::vector<CodeAbschnitt>& ziel);

  // Ersetzt die semantischen Abschnitte: stabil nach Anfang sortiert, auf [0, laenge] begrenzt,
  // leere und überlappende übersprungen, höchstens kMaxFarben.
  void SetzeFarben(std::span<const CodeFarbAbschnitt> farben, std::int32_t laenge);
  // Verschiebt die semantischen Abschnitte über eine Änderung; berührte fallen weg.
  void VerschiebeFarben(const CodeAenderung& aenderung);
  const std::vector<CodeFarbAbschnitt>& Farben() const noexcept { return farben_; }

  const std::vector<std::int32_t>& Zustaende() const noexcept { return zustaende_; }
  // Die Zustände nach einer Änderung hinter Zeile n um delta Zeilen auf zeilen Einträge verschoben.
  static void VerschiebeZustaende(std::vector<std::int32_t>& zustaende, std::int32_t n, std::int32_t delta,
                                  std::int32_t zeilen);
  // Zählt jedes Setzen der Sprache, jede Änderung des Dokuments und der Farben.
  std::int64_t Stand() const noexcept { return stand_; }
  // Ab so vielen Einheiten behält Abschnitte die Abschnitte der letzten Zeile für ihren Stand: die
  // Ansicht, das Klammerpaar und das Zeichnen fragen dieselbe lange Zeile nach jeder Taste mehrmals.
  static constexpr std::size_t kBehalteAb = 1024;
  std::int32_t BerechnetBis() const noexcept { return berechnetBis_; }
  std::int32_t VertrauenAb() const noexcept { return vertrauenAb_; }
  // Wie oft die Sprache gerufen wurde (für Tests und Messungen).
  std::int64_t Zerlegungen() const noexcept { return zerlegungen_; }

 private:
  void AbschnitteNeu(const CodeDokument& dokument, std::int32_t zeile, std::vector<CodeAbschnitt>& ziel);

  ICodeSprache* sprache_ = nullptr;
  std::vector<std::int32_t> zustaende_{0};
  std::int32_t berechnetBis_ = 1;
  std::int32_t vertrauenAb_ = kKeine;
  std::vector<CodeFarbAbschnitt> farben_;
  std::vector<CodeAbschnitt> neuZerlegt_, mischen_;
  std::int64_t zerlegungen_ = 0;
  std::int64_t stand_ = 0;
  // Die behaltenen Abschnitte einer langen Zeile: Dokument, Zeile, Version des Texts und Stand.
  const CodeDokument* behaltenDokument_ = nullptr;
  std::int32_t behaltenZeile_ = -1;
  std::int64_t behaltenVersion_ = -1, behaltenStand_ = -1;
  std::vector<CodeAbschnitt> behalten_;
};

}  // namespace velmor::ui
