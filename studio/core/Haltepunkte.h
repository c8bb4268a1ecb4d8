#pragma once

// Die Haltepunkte des offenen Arbeitsbereichs, unabhängig von jeder Debug-Sitzung: je Datei eine
// nach Zeilen geordnete Liste, höchstens einer je Zeile und kHaltepunkteMax insgesamt. Dazu hält
// der Speicher, was die Adapter über jeden Haltepunkt gemeldet haben (bestätigt oder nicht, mit
// Meldung), damit der Editor ihn richtig markiert.
//
// Schlüssel ist der volle Pfad (Normalisiere): Datei-URIs, Rückwärtsschrägstriche und relative
// Pfade finden denselben Eintrag wie der volle Pfad. Zeilen zählen ab 0.
//
// Gespeichert wird in ".vmstudio/haltepunkte.json" des Arbeitsbereichs, mit Pfaden relativ zu ihm
// und "/" als Trenner, atomar über ".neu", und nur innerhalb des Ordners: führt „.vmstudio“ oder
// die Datei über eine Verknüpfung hinaus, schreibt Speichere nichts (Arbeitsbereich::Schreibziel).
// Gelesen wird nachsichtig (Kommentare, nachgestellte Kommas, höchstens 4 MiB und 16 Stufen);
// Einträge, deren Pfad den Arbeitsbereich verlässt, werden nicht geladen, denn die Datei kommt oft
// aus einem fremden Repository. Eine Datei, die sich nicht
// lesen ließ (zu groß, kein gültiges JSON, kein Zugriff, ohne Feld „haltepunkte“), überschreibt
// Speichere nicht, bis ein Lade sie wieder sauber liest: die Haltepunkte des Benutzers gehen nie
// verloren, nur weil der Speicher gerade etwas anderes hält.
//
// Threads: eine Sperre für alles; der UI-Thread ändert und lädt, die Lesethreads der Sitzungen und
// der Pool bestätigen. Geaendert läuft nach der Sperre auf dem Thread, der änderte, mit dem
// Schlüssel der Datei oder dem leeren Text für alle Dateien; Fehler der Handler werden geschluckt.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Ereignis.h"

namespace velmor::studio::core {

struct Haltepunkt {
  // Der Pfad, wie der Aufrufer ihn gab; der Schlüssel folgt aus ihm.
  std::string Datei;
  std::int32_t Zeile = 0;
  std::optional<std::string> Bedingung{};
  std::optional<std::string> Trefferzahl{};
  std::optional<std::string> Protokoll{};
  bool Aktiv = true;

  bool operator==(const Haltepunkt&) const = default;
};

enum class HaltepunktStand : std::uint8_t { Bestaetigt = 0, Unbestaetigt = 1, Inaktiv = 2 };

class Haltepunkte {
 public:
  static constexpr std::size_t kHaltepunkteMax = 10000;
  static constexpr std::uint64_t kDateiBytesMax = 4194304;
  static constexpr std::size_t kPfadLaengeMax = 4096;
  static constexpr std::size_t kTiefeMax = 16;
  static constexpr std::string_view kDateiname = "haltepunkte.json";
  static constexpr std::string_view kOrdnername = ".vmstudio";

  // Was LiesInhalt aus den Bytes einer Datei gewinnt.
  struct Gelesen {
    std::vector<Haltepunkt> punkte;
    // Ohne Pfad davor; nichts, wenn alles brauchbar war.
    std::optional<std::string> warnung;
    // false, wenn die Datei als Ganzes unbrauchbar war (kein JSON, ohne „haltepunkte“).
    bool lesbar = true;
  };

  Haltepunkte() = default;
  Haltepunkte(const Haltepunkte&) = delete;
  Haltepunkte& operator=(const Haltepunkte&) = delete;

  static std::string Normalisiere(std::string_view pfad);
  static bool GleicherPfad(std::string_view a, std::string_view b);

  std::vector<Haltepunkt> Alle() const;
  std::vector<std::string> Dateien() const;
  std::vector<Haltepunkt> InDatei(std::string_view pfad) const;

  bool Schalte(std::string_view pfad, std::int32_t zeile);
  bool Setze(const Haltepunkt& haltepunkt);
  void Entferne(std::string_view pfad, std::int32_t zeile);
  void EntferneAlle();
  void Verschiebe(std::string_view pfad, std::int32_t zeile, std::int32_t anzahl);
  std::optional<HaltepunktStand> Stand(std::string_view pfad, std::int32_t zeile) const;
  // Die Haltepunkte einer Datei je mit ihrem Stand, in einem Zug: ein Schlüssel, eine Sperre, für
  // die Marken jedes Editors nach jeder Änderung.
  std::vector<std::pair<Haltepunkt, HaltepunktStand>> InDateiMitStand(std::string_view pfad) const;
  void Bestaetige(std::string_view pfad, std::int32_t zeile, bool bestaetigt,
                  std::optional<std::int32_t> neueZeile, std::optional<std::string> meldung);
  void SetzeStandAlle(bool bestaetigt);

  // Ersetzt den Inhalt durch die Datei des Ordners (ohne Ordner: leer); die Warnung beginnt mit
  // dem Pfad der Datei.
  std::optional<std::string> Lade(std::optional<std::filesystem::path> ordner);
  // Schreibt die Datei des zuletzt geladenen Ordners; true, wenn geschrieben wurde. Fehler beim
  // Schreiben kommen als EaFehler; die alte Datei bleibt dann unverändert.
  bool Speichere();

  // Die Datei des Ordners, gelesen und geschrieben ohne Zustand (auch für das Fuzz-Ziel).
  static Gelesen LiesInhalt(std::string_view bytes, const std::filesystem::path& ordner);
  static std::string SchreibeInhalt(const std::vector<Haltepunkt>& punkte,
                                    const std::filesystem::path& ordner);
  static std::filesystem::path DateiPfad(const std::filesystem::path& ordner);

  base::Abonnierbar<const std::string&>& Geaendert() noexcept { return geaendert_; }

 private:
  struct Pruefung {
    std::optional<std::string> meldung;
    bool bestaetigt = false;
  };
  using Liste = std::vector<Haltepunkt>;
  using Pruefschluessel = std::pair<std::string, std::int32_t>;

  // Alles Folgende unter sperre_.
  std::optional<std::size_t> Finde(const std::string& schluessel, std::int32_t zeile) const;
  bool Fuege(const std::string& schluessel, Haltepunkt haltepunkt);
  void EntferneBei(const std::string& schluessel, std::size_t index);

  void Melde(const std::string& schluessel) const noexcept;

  mutable std::mutex sperre_;
  std::map<std::string, Liste, std::less<>> dateien_;
  std::map<Pruefschluessel, Pruefung> pruefungen_;
  std::size_t anzahl_ = 0;
  std::optional<std::filesystem::path> ordner_;
  // Die Datei des Ordners ließ sich beim letzten Lade nicht lesen: nicht überschreiben.
  bool dateiUnlesbar_ = false;
  base::Ereignis<const std::string&> geaendert_;
};

}  // namespace velmor::studio::core
