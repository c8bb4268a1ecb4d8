#pragma once

// Reguläre Ausdrücke für Suchen und Ersetzen des Benutzers, über PCRE2 (8 Bit, UTF-8). PCRE2
// sucht mit Rückverfolgung und kann darum bei ungünstigen Mustern wie (a+)+$ exponentiell lange
// laufen. Statt einer Zeitgrenze begrenzen drei Zähler jeden Suchlauf: die Zahl der Schritte
// (trefferGrenze, je Anfangsstelle gezählt, gilt auch für JIT-Code), die Tiefe verschachtelter Rückverfolgung
// (tiefenGrenze, nur ohne JIT) und der Speicher dafür (speicherGrenzeKiB, nur ohne JIT; der JIT
// hat einen eigenen Stapel von höchstens kPcre2JitStapelMax je Thread). Wer eine Grenze
// überschreitet, bekommt AufwandFehler statt eines hängenden Programms. Die Vorgabe von 10
// Millionen Schritten braucht im Interpreter etwa eine Viertelsekunde, mit JIT deutlich weniger.
//
// Im Unicode-Modus (Vorgabe) gelten Unicode-Eigenschaften für \w, \b, \d und die Groß- und
// Kleinschreibung, unabhängig von jeder Landeseinstellung. Ungültiges UTF-8 im Text ist erlaubt:
// Solche Bytes passen auf nichts, kein Treffer reicht über sie hinweg. Alle Stellen sind
// Byte-Stellen im Text.
//
// Ersatztexte folgen PCRE2s erweiterter Ersetzung: $1, ${1}, $name, ${name}, $0 für den ganzen
// Treffer, $$ für ein Dollarzeichen, \n, \t, \x{…} und \ vor einem Satzzeichen, \U…\E, \L…\E, \u,
// \l für Groß- und Kleinschreibung, ${1:-vorgabe} und ${1:+gesetzt:ungesetzt}. Ohne
// ersatzErweitert ist der Rückstrich ein gewöhnliches Zeichen (wichtig für Pfade wie C:\temp), und
// nur die Formen mit $ gelten. Eine Gruppe, die nicht teilnahm, fügt nichts ein; eine Gruppe, die
// es nicht gibt, ist ein Fehler. Im wörtlichen Modus wird auch der Ersatztext wörtlich eingesetzt.
//
// Ein Pcre2Muster ist nach dem Bau unveränderlich und darf von mehreren Threads zugleich benutzt
// werden.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fehler.h"
#include "base/Re2Muster.h"

namespace velmor::base {

inline constexpr std::uint32_t kPcre2StandardTrefferGrenze = 10'000'000;
inline constexpr std::uint32_t kPcre2StandardTiefenGrenze = 1'000'000;
inline constexpr std::uint32_t kPcre2StandardSpeicherGrenzeKiB = 256 * 1024;
inline constexpr std::size_t kPcre2JitStapelMax = std::size_t{1} << 20;

struct Pcre2Optionen {
  bool ignoriereFall = false;
  // ^ und $ passen auch an Zeilenumbrüchen.
  bool mehrzeilig = false;
  // . passt auch auf einen Zeilenumbruch.
  bool punktAlles = false;
  // Das Muster ist gewöhnlicher Text; kein Zeichen darin hat eine Sonderbedeutung.
  bool woertlich = false;
  // Treffer nur, wo an Anfang und Ende eine Wortgrenze liegt (\b(?:…)\b).
  bool ganzesWort = false;
  // UTF-8 mit Unicode-Eigenschaften; aus: jedes Byte ein Zeichen, nur ASCII-Klassen.
  bool unicode = true;
  // Rückstrich-Folgen und ${n:-…} im Ersatztext.
  bool ersatzErweitert = true;
  // In Maschinencode übersetzen, wenn PCRE2 das kann; aus: immer der Interpreter.
  bool jit = true;
  std::uint32_t trefferGrenze = kPcre2StandardTrefferGrenze;
  std::uint32_t tiefenGrenze = kPcre2StandardTiefenGrenze;
  std::uint32_t speicherGrenzeKiB = kPcre2StandardSpeicherGrenzeKiB;
};

// Ein Suchlauf hat eine der Grenzen überschritten; er hat nichts gefunden und nichts ersetzt.
class AufwandFehler : public Fehler {
 public:
  AufwandFehler();
  std::string_view TypName() const noexcept override { return "AufwandFehler"; }
};

struct Ersetzung {
  std::string text;
  std::size_t anzahl = 0;
};

class Pcre2Muster {
 public:
  // Übersetzt muster; ein ungültiges Muster ergibt ArgumentFehler (Parameter "muster") mit der
  // Stelle in Zeichen: „Ungültiger regulärer Ausdruck „(a“ an Stelle 2: <Grund von PCRE2>“.
  explicit Pcre2Muster(std::string_view muster, const Pcre2Optionen& optionen = {});
  Pcre2Muster(Pcre2Muster&&) noexcept;
  Pcre2Muster& operator=(Pcre2Muster&&) noexcept;
  ~Pcre2Muster();

  const std::string& Muster() const noexcept;
  // Ob das Muster in Maschinencode übersetzt ist.
  bool NutztJit() const noexcept;

  // Der erste Treffer ab der Byte-Stelle start (start > text.size() ergibt
  // ArgumentBereichFehler); der Text davor zählt als Umgebung für Anker und Rückschau.
  // AufwandFehler, wenn der Suchlauf eine Grenze überschreitet.
  std::optional<Treffer> Finde(std::string_view text, std::size_t start = 0) const;
  // Alle Treffer ab start, genau die, die Ersetze mit alle ersetzt: nach einem leeren Treffer
  // wird an derselben Stelle ein nicht leerer versucht, sonst geht es ein Zeichen weiter.
  std::vector<Treffer> FindeAlle(std::string_view text, std::size_t start = 0) const;

  // Ersetzt ab start den ersten oder alle Treffer durch ersatz. Ein ungültiger Ersatztext ergibt
  // ArgumentFehler (Parameter "ersatz"), ein Treffer, der vor seinem Anfang endet (\K in einer
  // Vorausschau), NichtUnterstuetztFehler.
  Ersetzung Ersetze(std::string_view text, std::string_view ersatz, bool alle, std::size_t start = 0) const;
  // Nur der eingesetzte Text für einen Treffer, den Finde oder FindeAlle in text gefunden hat.
  // Passt der Treffer nicht zu text, ArgumentFehler (Parameter "treffer").
  std::string ErsetzeTreffer(std::string_view text, const Treffer& treffer, std::string_view ersatz) const;

  std::size_t GruppenAnzahl() const noexcept;
  std::optional<int> GruppenNummer(std::string_view name) const noexcept;
  const Treffer::Namen& GruppenNamen() const noexcept;

  // Die übersetzten Teile; nur in Pcre2Muster.cpp vollständig.
  struct Daten;

 private:
  std::unique_ptr<const Daten> d_;
};

}  // namespace velmor::base
