#pragma once

// Die Ordner für gezogene Dateien: „Ziehen“ hält die Marken, an denen ein Ziel erkennt, dass ein
// Ziehen aus diesem Programm kommt, „Zwischen“ die Ordner, in die der Host versprochene Dateien
// schreibt, bevor er sie als URI-Liste anbietet. Beide liegen in „Velmor.UI“ unter einem privaten
// Grundordner des Benutzers: XDG_RUNTIME_DIR, sonst „velmor-<uid>“ im temporären Ordner.
//
// Ein gemeinsamer temporärer Ordner gehört allen: wer dort einen Namen zuerst anlegt oder einen
// Verweis pflanzt, bekäme sonst unsere Dateien oder schöbe uns falsche Marken unter. Deshalb wird
// jeder Ordner der Kette mit Rechten 0700 angelegt und danach geprüft (ein echter Ordner, kein
// Verweis, dem Benutzer gehörend, für niemanden sonst offen); neue Ordner und Dateien entstehen nur
// unter neuen Zufallsnamen und scheitern, wenn es den Namen schon gibt.

#include <optional>
#include <string>
#include <string_view>

namespace velmor::ui {

class Ziehordner {
 public:
  static constexpr std::string_view kMarkenPraefix = "Velmor.UI.Ziehen.";
  static constexpr std::size_t kMarkenLaenge = 49;

  // Woher der Grundordner kommt; Standard() liest XDG_RUNTIME_DIR und den temporären Ordner.
  struct Umgebung {
    std::optional<std::string> Laufzeitordner;
    std::string Tempordner;
    static Umgebung Standard();
  };

  Ziehordner() = delete;

  // Nur die Namen; angelegt wird nichts.
  static std::string Grundordner(const Umgebung& u);
  static std::string Marken(const Umgebung& u);
  static std::string Zwischen(const Umgebung& u);
  static std::string Marken() { return Marken(Umgebung::Standard()); }
  static std::string Zwischen() { return Zwischen(Umgebung::Standard()); }

  // Ob der Pfad eine Marke ist: direkt im Markenordner, Name „Velmor.UI.Ziehen.“ und genau 32
  // Hexadezimalziffern. Abschliessende Trenner zählen nicht.
  static bool IstMarke(std::string_view pfad, const Umgebung& u);
  static bool IstMarke(std::string_view pfad) { return IstMarke(pfad, Umgebung::Standard()); }

  // Legt die Kette bis „Zwischen“ an (geprüft) und darin einen neuen Ordner mit Zufallsnamen.
  static std::string NeuerZwischenordner(const Umgebung& u);
  static std::string NeuerZwischenordner() { return NeuerZwischenordner(Umgebung::Standard()); }
  // Legt eine neue, leere Marke an und gibt ihren Pfad.
  static std::string NeueMarke(const Umgebung& u);
  static std::string NeueMarke() { return NeueMarke(Umgebung::Standard()); }

  // Legt die Kette bis zum Ordner (Marken oder Zwischen) an und prüft jedes Glied.
  static void StelleBereit(const Umgebung& u, std::string_view unterordner);
};

}  // namespace velmor::ui
