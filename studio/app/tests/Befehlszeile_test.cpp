// Die Befehlszeile als Tafel: Optionen fallen weg, der erste Ordner ist der Arbeitsbereich, Dateien
// bleiben in ihrer Folge und jede einmal, fehlende Pfade zählen nicht.

#include "studio/app/Befehlszeile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/TempOrdner.h"

namespace velmor::studio::app {
namespace {

namespace fs = std::filesystem;

// Uses real files and folders, because the type on disk decides whether an argument is the
// workspace or a document.
TEST(Befehlszeile, Tafel) {
  base::TempOrdner t("befehlszeile");
  const auto p = [&](const char* name) { return (t.Pfad() / name).string(); };
  fs::create_directories(p("F1"));
  fs::create_directories(p("F2"));
  std::ofstream(p("A")) << "a";
  std::ofstream(p("B")) << "b";
  const auto alt = fs::current_path();
  // Relative arguments such as "./A" are resolved against the current directory. It belongs to the
  // whole process, so the old one is kept and restored at the end.
  fs::current_path(t.Pfad());

  struct Fall {
    const char* Name;
    std::vector<std::string> Argumente;
    std::optional<std::string> Ordner;
    std::vector<std::string> Dateien;
  };
  // Expected paths are absolute and normalised: "./A" and "F1/../A" both become p("A") and count
  // once, and "F1/" loses its slash.
  const Fall faelle[] = {
      {"leer", {}, std::nullopt, {}},
      {"Optionen fallen weg", {"-v", "--hilfe", "-"}, std::nullopt, {}},
      {"Datei, Ordner, Ordner, Datei", {p("A"), p("F1"), p("F2"), p("B")}, p("F1"), {p("A"), p("B")}},
      {"-- vor dem Ordner", {"--", "F1"}, p("F1"), {}},
      {"fehlende Pfade ohne Meldung", {p("fehlt"), "fehlt/auch", "F2"}, p("F2"), {}},
      {"eine Datei zweimal, auch relativ", {p("A"), "./A", "F1/../A"}, std::nullopt, {p("A")}},
      {"eine Datei ist nie der Arbeitsbereich", {"B"}, std::nullopt, {p("B")}},
      {"Ordner mit Schrägstrich", {"F1/"}, p("F1"), {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    const auto b = Befehlszeile::Lies(f.Argumente);
    EXPECT_EQ(b.Arbeitsordner, f.Ordner);
    EXPECT_EQ(b.Dateien, f.Dateien);
  }
  // The program name in argv[0] is skipped. Pfade keeps the arguments as typed, while
  // Arbeitsordner is absolute.
  const char* argv[] = {"velmor-studio", "-x", "F2", "A"};
  const auto b = Befehlszeile::Lies(4, argv);
  EXPECT_EQ(b.Pfade, (std::vector<std::string>{"F2", "A"}));
  EXPECT_EQ(b.Arbeitsordner, p("F2"));
  // Leaves the temporary folder before t removes it.
  fs::current_path(alt);
}

}  // namespace
}  // namespace velmor::studio::app
