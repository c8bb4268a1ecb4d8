// Fehlermuster gegen die Ausgabe echter Übersetzer, als Aufgaben gestartet: gcc unter make mit
// einem eigenen Muster, javac mit "$javac", tsc mit "$tsc".

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/TempOrdner.h"
#include "studio/core/AufgabenDienst.h"
#include "studio/core/tests/TestOberflaeche.h"

namespace velmor::studio::core {
namespace {

using test::TestAufgabenAusgabe;
using test::TestUiThread;

// Walks the colon-separated entries of PATH: for /usr/bin:/bin and gcc it tries /usr/bin/gcc, then
// /bin/gcc. The loop bound includes rest.size(), so an empty entry at the end is visited too.
bool AufDemSuchpfad(const std::string& programm) {
  const char* pfad = std::getenv("PATH");
  std::string rest = pfad ? pfad : "";
  for (std::size_t anfang = 0; anfang <= rest.size();) {
    std::size_t ende = rest.find(':', anfang);
    if (ende == std::string::npos)
      ende = rest.size();
    const std::string kandidat = rest.substr(anfang, ende - anfang) + "/" + programm;
    if (::access(kandidat.c_str(), X_OK) == 0)
      return true;
    anfang = ende + 1;
  }
  return false;
}

// Gives the service no workspace, so the folder of a run comes from Arbeitsordner in the task.
// ordner stands first and is therefore destroyed last, after the service that ran compilers in it.
struct Uebersetzung {
  Uebersetzung() : dienst(diagnosen, [] { return std::optional<std::string>(); }) {}
  // Die Ausgabe geht erst, wenn der UI-Thread nichts mehr von ihr abarbeitet.
  ~Uebersetzung() { ui.WarteBisLeer(); }

  void Schreibe(const std::string& name, const std::string& inhalt) {
    // The temporary stream is closed at the end of the statement, so the compiler finds the full
    // text.
    std::ofstream(ordner.Pfad() / name) << inhalt;
  }

  AufgabenLauf Laufe(std::string programm, std::vector<std::string> argumente, std::string muster) {
    protocol::Aufgabe a;
    a.Id = "bau";
    a.Programm = std::move(programm);
    std::vector<protocols::Textwert> args(argumente.begin(), argumente.end());
    a.Argumente = protocols::Feld<protocols::Textwert>(std::move(args));
    a.Arbeitsordner = ordner.Pfad().string();
    // Englische Meldungen und keine Farben, gleich wie die Maschine eingestellt ist.
    a.Umgebung = protocols::Abbildung({{"LC_ALL", "C"}, {"LANG", "C"}, {"GCC_COLORS", ""}});
    a.Fehlermuster = protocols::Feld<protocols::Verweis<protocol::Fehlermuster>>(
        {protocols::Verweis<protocol::Fehlermuster>(protocol::Fehlermuster{std::move(muster), {}})});
    // Does not wait for the UI thread, since the tests read the result and the diagnostics, not
    // the output.
    return dienst.FuehreAusAsync(a, ausgabe).Ergebnis();
  }

  // Zeile, Spalte, Schwere und Meldung der Diagnosen einer Datei, nach Zeile und Spalte.
  std::vector<std::string> Befunde(const std::string& datei) {
    std::vector<std::string> b;
    for (const auto& d : diagnosen.Von((ordner.Pfad() / datei).string())) {
      // Laufe sets no group, yet the source begins with erstellen, the value a task has by
      // default.
      EXPECT_EQ(d.Sprache, "erstellen:bau");
      // Positions count from 0, so what gcc prints as 2:7 becomes 1:6. Severity is 1 for an error,
      // 2 for a warning and 3 for a note.
      b.push_back(std::to_string(d.Bereich.Start.Line) + ":" + std::to_string(d.Bereich.Start.Character) +
                  " " + std::to_string(static_cast<int>(d.Schwere)) + " " + d.Code.value_or("-") + " " +
                  d.Meldung);
    }
    std::sort(b.begin(), b.end());
    return b;
  }

  base::TempOrdner ordner;
  TestUiThread ui;
  TestAufgabenAusgabe ausgabe{ui};
  DiagnosenSammlung diagnosen;
  AufgabenDienst dienst;
};

TEST(AufgabenUebersetzer, GccUnterMakeMitEigenemMuster) {
  if (!AufDemSuchpfad("gcc") || !AufDemSuchpfad("make"))
    GTEST_SKIP() << "gcc oder make fehlen (tools/pakete/aufgaben.txt)";
  Uebersetzung u;
  u.Schreibe("a.c", "int f(void) {\n  int unbenutzt;\n  return 1;\n}\nint g(void) { return x; }\n");
  u.Schreibe("Makefile", "all:\n\tgcc -c -Wall -fdiagnostics-color=never a.c -o a.o\n");
  const auto lauf = u.Laufe(
      "make", {},
      R"(^(?<datei>[^:\s][^:]*):(?<zeile>\d+):(?<spalte>\d+):\s+(?<schwere>error|warning|note):\s+(?<meldung>.*)$)");
  // make exits with 2 when a recipe fails, whatever code gcc returned.
  EXPECT_EQ(lauf.Code, 2);
  EXPECT_EQ(lauf.Fehler, 1);
  // The note about undeclared identifiers is stored but raises neither counter.
  EXPECT_EQ(lauf.Warnungen, 2);
  // x is the 22nd character of the fifth line, hence 4:21; the closing brace is the 25th.
  const std::vector<std::string> erwartet = {
      "1:6 2 - unused variable 'unbenutzt' [-Wunused-variable]",
      "4:21 1 - 'x' undeclared (first use in this function)",
      "4:21 3 - each undeclared identifier is reported only once for each function it appears in",
      "4:24 2 - control reaches end of non-void function [-Wreturn-type]",
  };
  EXPECT_EQ(u.Befunde("a.c"), erwartet);
}

TEST(AufgabenUebersetzer, Javac) {
  if (!AufDemSuchpfad("javac"))
    GTEST_SKIP() << "javac fehlt (default-jdk-headless)";
  Uebersetzung u;
  u.Schreibe("A.java",
             "public class A {\n  @Deprecated(forRemoval = true) static void alt() {}\n}\nclass B {\n"
             "  void f() { A.alt(); }\n  int g() { int x = \"s\"; return x; }\n}\n");
  // javac runs on the JVM; -J passes the language on to it so that the messages come in English.
  const auto lauf = u.Laufe("javac", {"-J-Duser.language=en", "-d", "aus", "A.java"}, "$javac");
  EXPECT_EQ(lauf.Code, 1);
  EXPECT_EQ(lauf.Fehler, 1);
  EXPECT_EQ(lauf.Warnungen, 1);
  // javac prints a line number but no column, so the column is 0.
  const std::vector<std::string> erwartet = {
      "4:0 2 - [removal] alt() in A has been deprecated and marked for removal",
      "5:0 1 - incompatible types: String cannot be converted to int",
  };
  EXPECT_EQ(u.Befunde("A.java"), erwartet);
}

TEST(AufgabenUebersetzer, Tsc) {
  if (!AufDemSuchpfad("tsc"))
    GTEST_SKIP() << "tsc fehlt (node-typescript)";
  Uebersetzung u;
  u.Schreibe("a.ts", "let n: number = \"s\";\nlet u = y;\n");
  // With pretty off, tsc writes a finding on one line, such as a.ts(1,5): error TS2322, the form
  // $tsc reads.
  const auto lauf = u.Laufe("tsc", {"--noEmit", "--pretty", "false", "a.ts"}, "$tsc");
  // Checks failure alone, not the exact exit code.
  EXPECT_FALSE(lauf.Erfolgreich());
  EXPECT_EQ(lauf.Fehler, 2);
  const std::vector<std::string> erwartet = {
      "0:4 1 TS2322 Type 'string' is not assignable to type 'number'.",
      "1:8 1 TS2304 Cannot find name 'y'.",
  };
  EXPECT_EQ(u.Befunde("a.ts"), erwartet);
}

}  // namespace
}  // namespace velmor::studio::core
