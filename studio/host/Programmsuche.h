#pragma once

// Wo ein Programm einer Erweiterung liegt. Programme kommen nur aus dem Ordner der Erweiterung
// oder aus dem Suchpfad, nie aus dem Arbeitsbereich: ein Arbeitsbereich ist fremder Inhalt, und
// was ein Sprachserver, eine Aufgabe oder ein Debug-Adapter der Erweiterung startet, darf er nicht
// unterschieben.
//
// Ein Name mit "/" gilt relativ zum Ordner der Erweiterung (absolut so, wie er steht); ein Name
// ohne "/" wird in den absoluten Einträgen von PATH gesucht. Abgelehnt wird jedes Ziel, das
// (Verknüpfungen aufgelöst) im Arbeitsordner liegt, und jeder Eintrag von PATH in ihm.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmor::studio::host {

struct Programmfund {
  // Der volle Pfad, wenn es ein ausführbares Programm gibt, das die Regel erlaubt.
  std::optional<std::string> Pfad;
  // Sonst warum nicht: "fehlt" oder "liegt im Arbeitsbereich".
  bool ImArbeitsbereich = false;
};

struct Programmsuche {
  static Programmfund Finde(std::string_view programm, const std::filesystem::path& erweiterungsordner,
                            const std::optional<std::string>& arbeitsordner);
  // Dasselbe mit einem gegebenen Suchpfad (für Tests und Aufrufer mit eigener Umgebung).
  static Programmfund Finde(std::string_view programm, const std::filesystem::path& erweiterungsordner,
                            const std::optional<std::string>& arbeitsordner, std::string_view suchpfad);
  // Ob pfad (aufgelöst) der Ordner selbst ist oder darin liegt.
  static bool LiegtIn(const std::filesystem::path& pfad, const std::filesystem::path& ordner);
};

}  // namespace velmor::studio::host
