#pragma once

// Liest und prüft Erweiterungsmanifeste ("erweiterung.json"), auch das eingebaute der IDE.
//
// JSON mit Kommentaren und nachgestellten Kommas, höchstens 32 Ebenen und 1 MiB (geprüft, bevor
// gelesen wird); ein doppelter Schlüssel zählt zuletzt, unbekannte Schlüssel werden übergangen.
// Der Leser scheitert nie am Inhalt: Probleme eines Beitrags verwerfen diesen Beitrag mit einer
// Warnung ("befehle[3]: „titel“ fehlt."), Probleme der Kennung, des Namens, der Version, der
// Einstiegsdatei oder einer zu langen Liste verwerfen das ganze Manifest. Jede Liste hat eine feste
// Obergrenze, so dass kein Manifest den Leser unbegrenzt Speicher belegen lässt.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "studio/protocol/Manifest.h"

namespace velmor::studio::protocol {

struct ManifestErgebnis {
  // Fehlt, wenn das Dokument als Ganzes abgelehnt wurde.
  std::optional<protocol::Manifest> Manifest;
  // Alle Warnungen in der Reihenfolge, in der sie entstanden, auch bei angenommenem Manifest.
  std::vector<std::string> Fehler;
};

class ManifestLeser {
 public:
  static constexpr std::string_view kDateiname = "erweiterung.json";
  static constexpr std::size_t kMaxBytes = 1048576;
  static constexpr std::size_t kMaxTiefe = 32;
  static constexpr std::size_t kMaxText = 4096;
  static constexpr std::size_t kMaxKennung = 128;
  static constexpr std::size_t kMaxListe = 1000;
  static constexpr std::size_t kMaxEndungen = 32;
  static constexpr std::size_t kMaxEndung = 16;
  static constexpr std::size_t kMaxDebugger = 16;
  static constexpr std::size_t kMaxDebuggerSprachen = 16;
  static constexpr std::size_t kMaxSprachId = 40;
  static constexpr std::size_t kMaxWoerter = 5000;
  static constexpr std::size_t kMaxWort = 64;
  static constexpr std::size_t kMaxZeichenketten = 16;
  static constexpr std::size_t kMaxBegrenzer = 8;
  static constexpr std::size_t kMaxZitat = 64;
  // Die Endung der Bibliotheken, die der Erweiterungshost als Einstieg lädt.
  static constexpr std::string_view kEinstiegsEndung = ".dll";

  // Liest "erweiterung.json" im Ordner; jede Warnung beginnt mit dem Pfad der Datei und ": ".
  static ManifestErgebnis LiesOrdner(const std::filesystem::path& ordner);
  // Liest ein Manifest aus json; ordner wird Manifest::Ordner. Warnungen ohne Pfad.
  static ManifestErgebnis Lies(std::string_view json, std::string_view ordner);

  // 1 bis 128 Zeichen aus A–Z, a–z, 0–9 und "_"; "-" und "." nur direkt nach einem solchen
  // Zeichen, das letzte Zeichen wieder eines davon.
  static bool IstGueltigeId(std::string_view text) noexcept;
  // Die eingebauten Hervorhebungen, in der Reihenfolge der Warnung.
  static std::span<const std::string_view> Hervorhebungen();
};

}  // namespace velmor::studio::protocol
