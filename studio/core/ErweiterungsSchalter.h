#pragma once

// Welche Erweiterungen der Benutzer ausgeschaltet hat, gehalten in "erweiterungen.json" im
// Konfigurationsordner: genau ein Objekt {"aus":[…]} mit Kennungen, strenges JSON, höchstens 1 MiB.
// Ungültige Kennungen fallen beim Lesen weg; geschrieben wird ordinal sortiert, kompakt, über die
// Nachbardatei ".neu".
//
// Eine Datei, die sich nicht lesen ließ, schaltet für diesen Lauf alles ein und nennt ihr Problem in
// Fehler(). Sie wird nie ersetzt: Setze ändert die Menge für diesen Lauf und scheitert dann mit einem
// Satz, der die Datei und ihr Problem nennt. So geht die Liste des Benutzers nicht verloren, und er
// kann die Datei ausbessern.
//
// Nur auf dem UI-Thread.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace velmor::studio::core {

class ErweiterungsSchalter {
 public:
  static constexpr std::string_view kDateiname = "erweiterungen.json";
  static constexpr std::uint64_t kMaxBytes = 1048576;

  using Menge = std::set<std::string, std::less<>>;

  // Liest die Datei; ein leerer Pfad ist ein ArgumentNullFehler ("datei"). Wirft nie wegen der Datei.
  explicit ErweiterungsSchalter(std::filesystem::path datei);
  ErweiterungsSchalter(const ErweiterungsSchalter&) = delete;
  ErweiterungsSchalter& operator=(const ErweiterungsSchalter&) = delete;

  // an: einschalten. Schreibt die Datei neu, wenn sich die Menge änderte. Eine ungültige Kennung
  // ist ein ArgumentFehler ("id"); Schreibfehler kommen als EaFehler an (die Menge bleibt dann, wie
  // sie war), eine Datei, die sich nicht lesen ließ, als UngueltigeOperationFehler (die Menge ist
  // dann schon geändert).
  void Setze(std::string_view id, bool an);

  bool IstAus(std::string_view id) const { return aus_.contains(id); }
  const Menge& Aus() const noexcept { return aus_; }
  // "Pfad: Problem" der Datei beim Lesen, sonst nichts.
  const std::optional<std::string>& Fehler() const noexcept { return fehler_; }
  const std::filesystem::path& Datei() const noexcept { return datei_; }

  // Die ausgeschalteten Kennungen aus dem Inhalt der Datei; zu groß, kein strenges JSON oder eine
  // andere Form: FormatFehler oder JsonLeseFehler.
  static Menge LiesInhalt(std::string_view bytes);

 private:
  std::filesystem::path datei_;
  Menge aus_;
  std::optional<std::string> fehler_;
};

}  // namespace velmor::studio::core
