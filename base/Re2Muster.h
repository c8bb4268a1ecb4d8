#pragma once

// Reguläre Ausdrücke aus Erweiterungen und Einstellungen, über RE2. RE2 arbeitet mit Automaten:
// die Laufzeit eines Suchlaufs wächst linear mit dem Text, was ein Muster auch immer verlangt.
// Darum gibt es hier keine Zeitgrenze je Suchlauf; die einzige Grenze ist der Speicher, den das
// übersetzte Muster samt seinen Automaten belegen darf (Re2Optionen::maxSpeicher). Rückverweise,
// Umschauen (lookahead, lookbehind), atomare und bedingte Gruppen lehnt RE2 schon beim Übersetzen ab.
//
// Benannte Gruppen dürfen als (?P<name>…) oder (?<name>…) geschrieben werden. Groß- und
// Kleinschreibung folgt der einfachen Unicode-Faltung, unabhängig von jeder Landeseinstellung.
// Alle Stellen sind Byte-Stellen im UTF-8-Text.
//
// Ein Re2Muster ist nach dem Bau unveränderlich und darf von mehreren Threads zugleich benutzt werden.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}

namespace velmor::base {

// Voreinstellung von RE2 für den Speicher eines Musters: 8 MiB.
inline constexpr std::int64_t kRe2StandardSpeicher = std::int64_t{8} << 20;

struct Re2Optionen {
  bool ignoriereFall = false;
  // ^ und $ passen auch an Zeilenumbrüchen, nicht nur an Anfang und Ende des Textes.
  bool mehrzeilig = false;
  // Ungefährer Speicher in Bytes für das übersetzte Muster und seine Automaten. Reicht er beim
  // Übersetzen nicht, ist das Muster ungültig; beim Suchen weicht RE2 auf langsamere, aber weiter
  // lineare Verfahren aus.
  std::int64_t maxSpeicher = kRe2StandardSpeicher;
};

// Eine Stelle [anfang, ende) im Text.
struct Spanne {
  std::size_t anfang = 0;
  std::size_t ende = 0;
  std::size_t Laenge() const noexcept { return ende - anfang; }
  bool operator==(const Spanne&) const = default;
};

class Pcre2Muster;

// Ein Treffer von Re2Muster oder Pcre2Muster: die Stellen aller Gruppen, Gruppe 0 ist der ganze
// Treffer. Er hält die Namen der Gruppen seines Musters mit, nicht aber den Text.
class Treffer {
 public:
  using Namen = std::map<std::string, int, std::less<>>;

  Treffer(std::vector<std::optional<Spanne>> gruppen, std::shared_ptr<const Namen> namen);

  std::size_t Anfang() const noexcept { return gruppen_[0]->anfang; }
  std::size_t Ende() const noexcept { return gruppen_[0]->ende; }
  Spanne Ganz() const noexcept { return *gruppen_[0]; }
  // Anzahl der Gruppen samt Gruppe 0.
  std::size_t GruppenAnzahl() const noexcept { return gruppen_.size(); }
  // Keine Spanne, wenn die Gruppe am Treffer nicht teilnahm oder es sie nicht gibt.
  std::optional<Spanne> Gruppe(std::size_t nummer) const noexcept;
  std::optional<Spanne> Gruppe(std::string_view name) const noexcept;
  // Der Text der Gruppe in text (dem durchsuchten Text); keiner, wie bei Gruppe().
  std::optional<std::string_view> GruppenText(std::string_view text, std::string_view name) const noexcept;

 private:
  friend class Pcre2Muster;

  std::vector<std::optional<Spanne>> gruppen_;
  std::shared_ptr<const Namen> namen_;
  // Womit Pcre2Muster den Treffer fand, damit es ihn zum Ersetzen genau wiederholen kann.
  std::size_t suchStart_ = 0;
  std::uint32_t suchArt_ = 0;
};

class Re2Muster {
 public:
  // Übersetzt muster; ein ungültiges Muster ergibt ArgumentFehler (Parameter "muster") mit der
  // Meldung „Ungültiger regulärer Ausdruck „…“: <Grund von RE2>.“
  explicit Re2Muster(std::string_view muster, const Re2Optionen& optionen = {});
  // Wie der Konstruktor, wirft aber nicht: bei einem ungültigen Muster keins, und grund erhält
  // RE2s Begründung (englisch, so wie die Bibliothek sie liefert).
  static std::optional<Re2Muster> Versuche(std::string_view muster, const Re2Optionen& optionen,
                                           std::string& grund);

  Re2Muster(Re2Muster&&) noexcept;
  Re2Muster& operator=(Re2Muster&&) noexcept;
  ~Re2Muster();

  // Das Muster, wie es übergeben wurde.
  const std::string& Muster() const noexcept { return muster_; }

  // Passt das Muster auf den ganzen Text?
  bool Passt(std::string_view text) const;
  // Gibt es irgendwo einen Treffer? Ohne Gruppen reicht RE2 sein schneller Automat; wer meist
  // keinen Treffer erwartet, fragt das vor Finde.
  bool Trifft(std::string_view text) const;
  // Der erste Treffer ab der Byte-Stelle start (start > text.size() ergibt
  // ArgumentBereichFehler). Der Text vor start zählt als Umgebung: ^ und \b sehen ihn.
  std::optional<Treffer> Finde(std::string_view text, std::size_t start = 0) const;
  // Alle nicht überlappenden Treffer ab start. Ein leerer Treffer direkt am Ende des vorigen
  // Treffers zählt nicht; nach einem leeren Treffer geht es ein Zeichen weiter.
  std::vector<Treffer> FindeAlle(std::string_view text, std::size_t start = 0) const;

  // Anzahl der einfangenden Gruppen ohne Gruppe 0.
  std::size_t GruppenAnzahl() const noexcept;
  // Nummer der Gruppe mit diesem Namen (bei doppelten Namen die erste), sonst keine.
  std::optional<int> GruppenNummer(std::string_view name) const noexcept;
  const Treffer::Namen& GruppenNamen() const noexcept { return *namen_; }

 private:
  Re2Muster(std::string muster, std::unique_ptr<re2::RE2> re2);
  std::optional<Treffer> FindeAb(std::string_view text, std::size_t start) const;

  std::string muster_;
  std::unique_ptr<re2::RE2> re2_;
  std::shared_ptr<const Treffer::Namen> namen_;
};

// Schreibt die Schreibweise (?<name>…) in RE2s (?P<name>…) um; Zeichenklassen, maskierte Zeichen
// und \Q…\E bleiben unberührt, ebenso (?<= und (?<!, die RE2 dann mit seinem Fehler ablehnt.
std::string Re2Schreibweise(std::string_view muster);

}  // namespace velmor::base
