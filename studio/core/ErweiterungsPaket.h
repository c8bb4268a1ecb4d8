#pragma once

// Installiert Erweiterungspakete (Zip-Archive mit der Endung ".vmstudioext") in den
// Erweiterungsordner des Benutzers und entfernt installierte Erweiterungen. Jeder Fehler lässt die
// installierte Fassung stehen: das Paket wird in ".neu-<32 Hexziffern>" entpackt und geprüft, die
// alte Fassung erst zur Seite nach ".alt-<32 Hexziffern>" gelegt, dann die neue an ihren Platz, und
// scheitert das, kommt die alte zurück. Arbeitsordner beginnen mit einem Punkt, die
// Erweiterungsverwaltung lädt sie nie; am Ende jeder Installation gibt es sie nicht mehr.
//
// Nur auf dem UI-Thread.

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "studio/core/Namensraum.h"
#include "studio/protocol/Manifest.h"

namespace velmor::studio::core {

struct PaketErgebnis {
  // Das Manifest der installierten Erweiterung, aus ihrem Ordner neu gelesen.
  std::optional<protocol::Manifest> Manifest;
  // Ein deutscher Satz, wenn die Installation scheiterte.
  std::optional<std::string> Fehler;
};
VELMOR_DATENSATZ(PaketErgebnis, Manifest, Fehler)

class ErweiterungsPaket {
 public:
  static constexpr std::string_view kEndung = ".vmstudioext";
  static constexpr std::string_view kNeuPraefix = ".neu-";
  static constexpr std::string_view kAltPraefix = ".alt-";

  using Kennungen = std::set<std::string, std::less<>>;
  // Legt einen Ordner an einen neuen Platz im selben Dateisystem; scheitert mit EaFehler.
  using Verschieber =
      std::function<void(const std::filesystem::path& von, const std::filesystem::path& nach)>;

  // Installiert das Paket unter benutzerOrdner/<Kennung>. Wirft nie wegen Dateisystem oder Paket;
  // leere Pfade sind ArgumentNullFehler ("paketDatei", "benutzerOrdner"). mitgelieferteIds sind
  // die Erweiterungen, die mit der IDE kommen: sie lassen sich nur ausschalten.
  static PaketErgebnis Installiere(const std::filesystem::path& paketDatei,
                                   const std::filesystem::path& benutzerOrdner,
                                   const Kennungen& mitgelieferteIds,
                                   const Verschieber& verschiebe = Verschiebe);

  // true, wenn es den Ordner der Erweiterung gab und er nun weg ist; false für eine ungültige
  // Kennung (so entsteht nie ein Pfad außerhalb von benutzerOrdner), einen fehlenden Ordner oder
  // einen Fehler beim Löschen.
  static bool Entferne(std::string_view id, const std::filesystem::path& benutzerOrdner);
  // Wie Entferne, aber für den Ordner, aus dem eine Erweiterung geladen wurde, gleich wie er heisst:
  // er muss, mit aufgelösten Verknüpfungen, unmittelbar in benutzerOrdner liegen, sonst false.
  static bool EntferneOrdner(const std::filesystem::path& ordner,
                             const std::filesystem::path& benutzerOrdner);

  // Legt den entpackten Ordner an die Stelle von ziel; nichts bei Erfolg, sonst der Satz zum
  // Problem. Bei jedem Fehler liegt in ziel die alte oder die neue Fassung; der entpackte Ordner
  // bleibt dann für den Aufrufer zum Löschen.
  static std::optional<std::string> Ersetze(const std::filesystem::path& entpackt,
                                            const std::filesystem::path& ziel,
                                            const Verschieber& verschiebe = Verschiebe);

  // Löscht den Ordner samt Inhalt, wenn es ihn gibt; Fehler werden übergangen.
  static void LoescheLeise(const std::filesystem::path& ordner) noexcept;

  // rename(2); EaFehler mit deutschem Satz.
  static void Verschiebe(const std::filesystem::path& von, const std::filesystem::path& nach);
};

}  // namespace velmor::studio::core
