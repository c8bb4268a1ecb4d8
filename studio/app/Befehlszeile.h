#pragma once

// Die Befehlszeile der IDE kennt keine Optionen: sie nennt höchstens einen Arbeitsordner und
// beliebig viele Dateien. Jedes Argument, das mit "-" beginnt, fällt weg (auch "--" und "-");
// der Rest behält seine Folge. Der Arbeitsordner ist der erste Eintrag, der einen bestehenden
// Ordner nennt; weitere Ordner und Pfade, die nichts nennen, bleiben ohne Meldung liegen. Eine
// Datei wird nie zum Arbeitsbereich.

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmor::studio::app {

struct Befehlszeile {
  // Die Argumente ohne die mit "-", in ihrer Folge.
  std::vector<std::string> Pfade;
  // Absolut und normalisiert.
  std::optional<std::string> Arbeitsordner;
  // Die bestehenden Dateien, absolut und normalisiert, jede einmal, in der Folge ihrer ersten Nennung.
  std::vector<std::string> Dateien;

  // argumente ohne den Namen des Programms; relative Pfade gelten zum Arbeitsordner des Prozesses.
  static Befehlszeile Lies(std::span<const std::string> argumente);
  // Dasselbe aus main: argv[0] ist das Programm.
  static Befehlszeile Lies(int argc, const char* const* argv);

  // Absolut und ohne "." und ".."; Verknüpfungen bleiben.
  static std::string Absolut(const std::string& pfad);
};

}  // namespace velmor::studio::app
