#pragma once

// Entpackt Erweiterungspakete (Zip-Archive mit der Endung ".vmstudioext") in einen neuen, leeren
// Ordner und schützt das Dateisystem vor feindlichen Archiven.
//
// Ein erster Durchgang prüft alle Einträge, bevor ein einziges Byte geschrieben wird: Anzahl,
// angegebene Größen je Eintrag und zusammen, Verweise, Geräte, Pipes und Sockets, Namen (keine
// absoluten, kein "..", kein ":", keine leeren Abschnitte, keine Abschnitte mit Punkt oder
// Leerzeichen am Ende, kein ungültiges UTF-8), doppelte Namen, Verschlüsselung und Packverfahren.
// Das Inhaltsverzeichnis (auch zip64) wird selbst gelesen, und jeder Eintrag an der Stelle und mit
// der gepackten Größe, die es nennt. Der zweite Durchgang entpackt jeden Eintrag über zlib und schreibt
// höchstens so viele Bytes, wie er angibt; mehr ist ein Fehler, ebenso weniger oder eine falsche Prüfsumme.
// Dateien werden nur neu angelegt, nie überschrieben, und nie über eine Verknüpfung hinweg.
//
// Scheitert etwas, nachdem der Zielordner angelegt oder als leer befunden wurde, wird er samt
// Inhalt entfernt, auf jedem Weg, auch wenn ein unerwarteter Fehler weitergereicht wird. Schlechte
// Archive ergeben einen deutschen Satz, nie einen Fehler.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "studio/protocol/Namensraum.h"

namespace velmor::studio::protocol {

struct ArchivGrenzen {
  // Höchstens so viele Bytes dürfen alle Einträge zusammen als entpackte Größe angeben.
  std::int64_t MaxBytes = 0;
  // Höchstens so viele Einträge (Dateien und Ordner).
  std::int32_t MaxEintraege = 0;
  // Höchstens so viele Bytes darf ein Eintrag angeben, und höchstens so viele werden je Eintrag
  // geschrieben.
  std::int64_t MaxBytesJeEintrag = 0;
  // Höchstens so viele UTF-16-Einheiten hat der volle Name eines Eintrags.
  std::int32_t MaxPfadlaenge = 0;
};
VELMOR_DATENSATZ(ArchivGrenzen, MaxBytes, MaxEintraege, MaxBytesJeEintrag, MaxPfadlaenge)

// Die Grenzen für Erweiterungspakete.
inline constexpr ArchivGrenzen kPaketGrenzen{268435456, 2000, 67108864, 260};

class Archiv {
 public:
  static constexpr std::size_t kPuffergroesse = 81920;

  // Die eigentliche Entpackung in einen bestehenden Ordner: nichts oder der Satz zum Problem.
  using Entpacker = std::function<std::optional<std::string>(
      const std::filesystem::path& datei, const std::filesystem::path& ziel, const ArchivGrenzen& grenzen)>;

  // Entpackt datei nach ziel (fehlt ziel, wird es samt Eltern angelegt; besteht es, muss es ein
  // leerer Ordner sein). Nichts bei Erfolg, sonst ein deutscher Satz; dann gibt es ziel nicht mehr,
  // außer es war nicht leer oder kein Ordner, und auch keinen der Elternordner, die dafür angelegt
  // wurden. Ein leerer Pfad, leerer entpacker oder Grenzen unter 1
  // sind Fehler des Aufrufers (ArgumentNullFehler, ArgumentBereichFehler).
  static std::optional<std::string> Entpacke(const std::filesystem::path& datei,
                                             const std::filesystem::path& ziel, const ArchivGrenzen& grenzen,
                                             const Entpacker& entpacker = EntpackeZipRoh);

  // Prüft und entpackt ein Zip-Archiv in den bestehenden Ordner ziel. Schlechte Archive ergeben
  // einen Satz; Fehler des Dateisystems und beschädigte Daten werfen EaFehler, FormatFehler
  // („Zip: …“) oder NichtUnterstuetztFehler, die Entpacke in einen Satz fasst.
  static std::optional<std::string> EntpackeZipRoh(const std::filesystem::path& datei,
                                                   const std::filesystem::path& ziel,
                                                   const ArchivGrenzen& grenzen);

  // Der sichere relative Pfad eines Eintragsnamens ("/" als Trenner, ohne "/" am Ende), oder nichts.
  static std::optional<std::string> SichererName(std::string_view name, std::size_t maxLaenge);

  // Der volle Zielpfad eines Eintrags unter ziel (ziel muss schon bestehen), oder nichts, wenn er
  // aus ziel hinausführt. ordner sagt, ob der Name einen Ordner meint (endet mit "/" oder "\").
  static std::optional<std::filesystem::path> Zielpfad(const std::filesystem::path& ziel,
                                                       std::string_view name, const ArchivGrenzen& grenzen,
                                                       bool& ordner);

  // Entfernt den Ordner samt Inhalt, wenn es ihn gibt; Fehler werden übergangen.
  static void LoescheLeise(const std::filesystem::path& ordner) noexcept;
};

}  // namespace velmor::studio::protocol
