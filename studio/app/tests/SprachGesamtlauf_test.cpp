// Die Sprachfunktionen mit echtem clangd über dem C-Projekt, eingebettet auf dem Headless-Host: der
// Ersatz-Host startet clangd für die C-Erweiterung, getippt wird im Fenster, die Befehle laufen über
// das Register wie von Tasten und Menüs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Utf.h"
#include "base/tests/Orte.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/SprachAnbindung.h"
#include "studio/app/tests/Gesamtlauf.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/SprachDienste.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/core/Popup.h"
#include "ui/core/Visual.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"

namespace velmor::studio::app::test {
namespace {

namespace fs = std::filesystem;

// Runs the language features against a real clangd, first in an IDE embedded in the test process
// and then in the started program on an X11 display. The first test carries one document through a
// chain of steps, so each step relies on the text, caret and active document that the previous one
// left. The second test types the same keys twice: the embedded run supplies coordinates and
// pictures, and the program's window must then come to show the same pictures. Whatever depends on
// clangd is polled with a condition, because its answers arrive at no fixed moment.
constexpr const char* kHaupt =
    "#include <stdio.h>\n"
    "\n"
    "#include \"rechne.h\"\n"
    "\n"
    "struct punkt {\n"
    "  int x;\n"
    "  int y;\n"
    "};\n"
    "\n"
    "int main(void) {\n"
    "  struct punkt s = {1, 2};\n"
    "  const long ergebnis = summe_bis(10);\n"
    "  printf(\"%ld\\n\", ergebnis);\n"
    "  return s.y;\n"
    "}\n";

std::string Text(const EditorDokument& d) {
  return base::Utf16ZuUtf8(d.Editor()->Document()->Text());
}
// Finds the first match only, so callers pass text that is unique up to that point. The search and
// dazu count UTF-8 bytes, and the prefix is then measured in UTF-16 units, which is what the
// editor's positions use. For "summe_bis(10)" a dazu of 10 skips the nine letters of the name and
// the bracket, which puts the position inside the call's arguments. A missing text is reported as
// a failure but does not stop the test.
std::int32_t Stelle(const EditorDokument& d, const std::string& teil, std::size_t dazu = 0) {
  const auto p = Text(d).find(teil);
  EXPECT_NE(p, std::string::npos) << teil;
  return static_cast<std::int32_t>(base::Utf16Laenge(Text(d).substr(0, p + dazu)));
}

TEST(SprachGesamtlauf, ClangdImEditor) {
  if (!ui::test::Vorhanden("clangd"))
    GTEST_SKIP() << "clangd fehlt";
  Gesamtlauf rahmen;
  const auto haupt = rahmen.Projekt() / "haupt.c";
  const auto rechne = rahmen.Projekt() / "rechne.c";
  // The temporary stream closes at the end of this statement, so the complete text is on disk
  // before the IDE opens the file.
  std::ofstream(haupt, std::ios::binary | std::ios::trunc) << kHaupt;
  Fehlerprotokoll fehler;
  // Both C files are opened from the start, because the jump and the renaming further down compare
  // against the open document of rechne.c.
  Studiolauf lauf(rahmen.Eingebettet().Mit({rahmen.Projekt().string(), rechne.string(), haupt.string()}));
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  const auto d = f.OffenesDokument(haupt.string());
  const auto r = f.OffenesDokument(rechne.string());
  ASSERT_TRUE(d && d->Anbindung() && r && r->Anbindung());
  ASSERT_TRUE(lauf.BisFertig([&] { return f.Sprachen()->Kunde("c") != nullptr; }));
  f.Zeige(d);
  lauf.Takt();
  const auto editor = d->Editor();
  const auto& bindung = d->Anbindung();

  // Semantische Farben kommen nach ihrer Pause.
  EXPECT_TRUE(lauf.BisFertig([&] { return !editor->Farbabschnitte().empty(); }));

  // Kurzinfo über dem Aufruf und Parameterhilfe in ihm.
  auto kurz = bindung->KurzinfoAsync(editor->Document(), Stelle(*d, "summe_bis(10)", 2), {});
  ASSERT_TRUE(lauf.BisFertig([&] { return kurz.IstFertig(); }));
  ASSERT_TRUE(kurz.Ergebnis());
  EXPECT_NE(kurz.Ergebnis()->find("summe_bis"), std::string::npos) << *kurz.Ergebnis();
  auto hilfe = bindung->SignaturenAsync(editor->Document(), Stelle(*d, "summe_bis(10)", 10), "", {});
  ASSERT_TRUE(lauf.BisFertig([&] { return hilfe.IstFertig(); }));
  ASSERT_TRUE(hilfe.Ergebnis());
  ASSERT_FALSE(hilfe.Ergebnis()->Signaturen.empty());
  // The signature has exactly one parameter, matching the (int n) that the renamed definition
  // shows below.
  EXPECT_EQ(hilfe.Ergebnis()->Signaturen[0].Parameter->size(), 1u);

  // „s.“ getippt öffnet die Liste der Felder, Enter übernimmt das erste.
  ASSERT_TRUE(editor->Focus());
  const auto zeile = Stelle(*d, "  return s.y;");
  // An empty selection at the start of the line only places the caret, so the typed text lands in
  // front of the existing return statement.
  editor->Waehle(zeile, zeile, true);
  lauf.Tippe("  s.");
  ASSERT_TRUE(
      lauf.BisFertig([&] { return editor->Vorschlagsfenster() && editor->Vorschlagsfenster()->IsOpen(); }));
  lauf.Taste(ui::Key::Enter);
  lauf.Tippe(" = 3;\n");
  // Covers all three inputs at once: "  s." typed, "x" inserted by Enter from the list, then " =
  // 3;" and the line break. The return line must follow with its indentation intact.
  EXPECT_NE(Text(*d).find("  s.x = 3;\n  return s.y;"), std::string::npos) << Text(*d);

  // Ein unbekannter Name wird zum Fehler im Editor.
  lauf.Tippe("  unbekannt_x = 1;\n");
  // Other diagnostics may be present as well; the wait ends only at one that is an error and also
  // names unbekannt_x.
  EXPECT_TRUE(lauf.BisFertig([&] {
    for (const auto& diagnose : editor->Diagnosen())
      if (diagnose.Schwere == ui::CodeSchwere::Fehler &&
          diagnose.Meldung.find("unbekannt_x") != std::string::npos)
        return true;
    return false;
  })) << ::testing::PrintToString(editor->Diagnosen());
  const auto fehlerStelle = Stelle(*d, "  unbekannt_x = 1;\n");
  // Takes the faulty line out again: two spaces, eleven letters of the name, five characters of "
  // = 1;" and the line break make 19 units.
  d->Editor()->Document()->Ersetze(fehlerStelle, fehlerStelle + 19, u"");

  // F12 auf dem Aufruf springt in die Definition in rechne.c.
  const auto aufruf = Stelle(*d, "summe_bis(10)", 3);
  editor->Waehle(aufruf, aufruf, false);
  lauf.Taste(ui::Key::F12);
  ASSERT_TRUE(lauf.BisFertig([&] { return f.AktivesDokument() == r; }));
  EXPECT_EQ(r->Editor()->Document()->ZeileVon(r->Editor()->Document()->Puffer().Caret()), 2);

  // F2 benennt die Funktion in beiden offenen Dateien um.
  f.Eingabe = [](std::string, std::string vorgabe) {
    EXPECT_EQ(vorgabe, "summe_bis");
    return base::Aufgabe<std::optional<std::string>>::Fertig(std::string("summe_neu"));
  };
  // The jump left rechne.c active, so haupt.c has to come to the front again before the command
  // runs.
  f.Zeige(d);
  editor->Waehle(Stelle(*d, "summe_bis(10)", 4), Stelle(*d, "summe_bis(10)", 4), false);
  auto umbenennen = f.Befehle().AusfuehrenAsync("editor.umbenennen");
  ASSERT_TRUE(lauf.BisFertig([&] { return umbenennen.IstFertig(); }));
  umbenennen.Ergebnis();
  EXPECT_NE(Text(*d).find("summe_neu(10)"), std::string::npos) << Text(*d);
  EXPECT_NE(Text(*r).find("long summe_neu(int n)"), std::string::npos) << Text(*r);

  // Strg+K Strg+D rückt eine verschobene Zeile wieder ein.
  const auto rueck = Stelle(*d, "  return s.y;");
  // Replaces the two leading spaces with eight, so the formatter has something to correct.
  d->Editor()->Document()->Ersetze(rueck, rueck + 2, u"        ");
  auto formatieren = f.Befehle().AusfuehrenAsync("editor.formatieren");
  ASSERT_TRUE(lauf.BisFertig([&] { return formatieren.IstFertig(); }));
  formatieren.Ergebnis();
  // The line break in front matters: the line with eight spaces also ends in "  return s.y;" and
  // would match without it.
  EXPECT_NE(Text(*d).find("\n  return s.y;\n"), std::string::npos) << Text(*d);
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

// ---- Dasselbe Tippen im Programm auf Xvfb ---------------------------------------------------------

using namespace std::chrono_literals;
using gesamt::RgbBild;

using gesamt::Bis;

// Ein Rechteck in ganzen Pixeln des Fensters.
struct Flaeche {
  int X = 0, Y = 0, Breite = 0, Hoehe = 0;
  // Maps the element's own rectangle to the coordinates of the root element, so the same numbers
  // can cut a picture of the whole window. Fractions are dropped by the conversion to int.
  static Flaeche Von(const ui::UIElement& e) {
    const auto r =
        ui::Visual::Transformiere(e.LokalZuWurzel(), graphics::Rect{0, 0, e.Lage().Width, e.Lage().Height});
    return {int(r.X), int(r.Y), int(r.Width), int(r.Height)};
  }
  RgbBild Aus(const RgbBild& bild) const { return bild.Ausschnitt(X, Y, Breite, Hoehe); }
};

// Was die eingebettete IDE nach den Schritten sah: die offene Liste der Felder nach „s.“ und der
// unterstrichene unbekannte Name, jeweils als Ausschnitt mit seiner Stelle.
struct Sprachbilder {
  // Click point in window coordinates; the run with xdotool uses it unchanged, relative to the
  // program's window.
  int KlickX = 0, KlickY = 0;
  Flaeche Liste, Editor;
  RgbBild Bereit, Vorschlaege, Unterstrichen;
};

// Ein Klick in die erste Zeile des Editors, Strg+Pos1, 13 Zeilen hinab zu „  return s.y;“, dann
// „  s.“ (die Liste), Escape, „x = 3;“, Enter und „  unbekannt_x = 1;“, Enter (der Fehler).
constexpr int kZeilenHinab = 13;
// Completes the "  s." that is already there after Escape, giving "  s.x = 3;".
constexpr const char* kUnbekannt = "x = 3;";
constexpr const char* kFehler = "  unbekannt_x = 1;";

// Lets the IDE run one more step before reading the last surface of the host window. Without a
// surface the result is an empty picture, which the caller notices by its width of 0.
RgbBild Bild(Studiolauf& lauf) {
  lauf.Takt();
  const auto* flaeche = lauf.Hostfenster()->LetzteFlaeche();
  return flaeche ? RgbBild::Aus(*flaeche) : RgbBild{};
}

// Performs the key sequence in the embedded IDE and collects areas and pictures on the way. It
// returns a value, so it can only use EXPECT, since ASSERT requires a void function; after a
// failure the remaining fields may keep their empty defaults. The IDE is shut down on return,
// before the caller starts the program.
Sprachbilder TippeEingebettet(const Gesamtlauf& rahmen, const fs::path& haupt) {
  Sprachbilder b;
  Fehlerprotokoll fehler;
  Studiolauf lauf(rahmen.Eingebettet().Mit({rahmen.Projekt().string(), haupt.string()}));
  EXPECT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  const auto d = f.OffenesDokument(haupt.string());
  if (!d || !d->Anbindung()) {
    ADD_FAILURE() << "haupt.c ist nicht gebunden";
    return b;
  }
  EXPECT_TRUE(lauf.BisFertig([&] { return f.Sprachen()->Kunde("c") != nullptr; }));
  const auto editor = d->Editor();
  // The first picture must already contain the semantic colours, because the other run uses it to
  // recognise that clangd is ready.
  EXPECT_TRUE(
      lauf.BisFertig([&] { return !editor->Farbabschnitte().empty() && f.Hauptstatus() == "Bereit"; }));
  f.Zeige(d);
  lauf.Takt();
  b.Editor = Flaeche::Von(*editor);
  b.KlickX = b.Editor.X + 240;
  b.KlickY = b.Editor.Y + 40;
  b.Bereit = b.Editor.Aus(Bild(lauf));
  lauf.Klick(b.KlickX, b.KlickY);
  EXPECT_TRUE(editor->Focus()) << b.Editor.X << "," << b.Editor.Y << " " << b.Editor.Breite << "x"
                               << b.Editor.Hoehe;
  lauf.Taste(ui::Key::Home, ui::ModifierKeys::Control);
  for (int i = 0; i < kZeilenHinab; ++i)
    lauf.Taste(ui::Key::Down);
  lauf.Tippe("  s.");
  EXPECT_TRUE(
      lauf.BisFertig([&] { return editor->Vorschlagsfenster() && editor->Vorschlagsfenster()->IsOpen(); }));
  lauf.Takt();
  // If no list opened, the area keeps its width of 0 and the calling test stops there.
  if (editor->Vorschlagsfenster() && editor->Vorschlagsfenster()->Child())
    b.Liste = Flaeche::Von(*editor->Vorschlagsfenster()->Child());
  b.Vorschlaege = b.Liste.Aus(Bild(lauf));
  lauf.Taste(ui::Key::Escape);
  lauf.Tippe(kUnbekannt);
  lauf.Taste(ui::Key::Enter);
  lauf.Tippe(kFehler);
  // Closes a list that typing may have opened; otherwise Enter would accept a suggestion instead
  // of breaking the line.
  lauf.Taste(ui::Key::Escape);
  lauf.Taste(ui::Key::Enter);
  EXPECT_TRUE(lauf.BisFertig([&] {
    for (const auto& diagnose : editor->Diagnosen())
      if (diagnose.Schwere == ui::CodeSchwere::Fehler &&
          diagnose.Meldung.find("unbekannt_x") != std::string::npos)
        return true;
    return false;
  })) << ::testing::PrintToString(editor->Diagnosen());
  // The second line has four spaces: two come from the automatic indentation after Enter, two were
  // typed.
  EXPECT_NE(Text(*d).find("  s.x = 3;\n    unbekannt_x = 1;\n"), std::string::npos) << Text(*d);
  // Die Farben nach dem Tippen: das neue „s“ ist eingefärbt.
  const auto neuesS = Stelle(*d, "  s.x = 3;", 2);
  // Colours arrive later than the text, so the picture waits until a section begins exactly at the
  // new "s".
  EXPECT_TRUE(lauf.BisFertig([&] {
    for (const auto& abschnitt : editor->Farbabschnitte())
      if (abschnitt.Anfang == neuesS)
        return true;
    return false;
  }));
  b.Unterstrichen = b.Editor.Aus(Bild(lauf));
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
  return b;
}

using gesamt::Gold;

// Das Programm auf Xvfb, getippt mit xdotool wie von einem Benutzer: die Liste der Felder und der
// unterstrichene Name gleichen den Goldbildern, die die eingebettete IDE nach denselben Schritten
// zeigt.
TEST(SprachGesamtlauf, VorschlaegeUndFehlerAufX11) {
  if (!ui::test::Vorhanden("clangd"))
    GTEST_SKIP() << "clangd fehlt";
  ui::test::X11Schreibtisch schreibtisch({"xdotool", "import", "convert"}, "1600x1000x24");
  if (!schreibtisch.Bereit())
    GTEST_SKIP() << schreibtisch.Fehlt();
  Gesamtlauf rahmen;
  const auto haupt = rahmen.Projekt() / "haupt.c";
  std::ofstream(haupt, std::ios::binary | std::ios::trunc) << kHaupt;
  const Sprachbilder soll = TippeEingebettet(rahmen, haupt);
  // Restores the starting text, so the program begins with the same content as the embedded run.
  std::ofstream(haupt, std::ios::binary | std::ios::trunc) << kHaupt;
  ASSERT_GT(soll.Liste.Breite, 0);
  ASSERT_GT(soll.Vorschlaege.Breite, 0);
  const auto goldListe = Gold(rahmen, "sprache-vorschlaege.png", soll.Vorschlaege);
  const auto goldFehler = Gold(rahmen, "sprache-fehler.png", soll.Unterstrichen);
  ASSERT_TRUE(goldListe && goldFehler);
  // First ties the embedded pictures to the stored ones without a single deviating pixel; only
  // then do the stored pictures serve as the measure for the program.
  EXPECT_EQ(soll.Vorschlaege.Abweichungen(*goldListe), 0u) << "eingebettet gegen das Goldbild der Liste";
  EXPECT_EQ(soll.Unterstrichen.Abweichungen(*goldFehler), 0u) << "eingebettet gegen das Goldbild des Fehlers";

  const std::string anzeige = "DISPLAY=" + schreibtisch.Name() + " ";
  const auto xdotool = [&](const std::string& befehl) { ui::test::Lauf(anzeige + "xdotool " + befehl); };
  auto programm = rahmen.Starte(schreibtisch.Name(), {haupt.string()});
  std::string fenster = gesamt::SucheFenster(anzeige, "^cprojekt .* Velmor\\.Studio$", 60s);
  const bool gezeigt = !fenster.empty();
  // Deliberately not an ASSERT: without a window the input is skipped, but the check of the
  // program's end still runs.
  EXPECT_TRUE(gezeigt) << ui::test::Lauf(anzeige + "wmctrl -l");
  // Takes pictures of the window repeatedly for up to 60 seconds and compares only the given area,
  // so the rest of the window has no influence.
  const auto zeigt = [&](const Flaeche& wo, const RgbBild& gold) {
    return gesamt::ZeigtBis(
        anzeige, fenster, [&](const RgbBild& ist) { return wo.Aus(ist).Unterschied(gold); }, 60s, true);
  };
  if (gezeigt) {
    // Erst wenn der Editor seine Farben zeigt, ist clangd bereit: der Ausschnitt vor dem Tippen.
    EXPECT_TRUE(zeigt(soll.Editor, soll.Bereit)) << "der Editor vor dem Tippen";
    xdotool("mousemove --window " + fenster + " " + std::to_string(soll.KlickX) + " " +
            std::to_string(soll.KlickY) + " click 1");
    xdotool("key ctrl+Home");
    for (int i = 0; i < kZeilenHinab; ++i)
      xdotool("key Down");
    // The single quotes keep the shell from dropping the leading spaces, and below from treating
    // the semicolon as the end of the command.
    xdotool("type --delay 30 '  s.'");
    EXPECT_TRUE(zeigt(soll.Liste, *goldListe)) << "die Liste der Felder";
    xdotool("key Escape");
    xdotool("type --delay 30 '" + std::string(kUnbekannt) + "'");
    xdotool("key Return");
    xdotool("type --delay 30 '" + std::string(kFehler) + "'");
    xdotool("key Escape");
    xdotool("key Return");
    EXPECT_TRUE(zeigt(soll.Editor, *goldFehler)) << "der unterstrichene Name";
    // Schliessen: Enter wählt in der Frage „Speichern“.
    xdotool("key alt+F4");
    // The text was changed, so closing may bring up a question; if none appears within 30 seconds,
    // the test goes straight to the program's end.
    if (const std::string frage = gesamt::SucheFenster(anzeige, "^Velmor\\.Studio .* Warnung$", 30s);
        !frage.empty()) {
      // Waits until the question is the active window, so that Return reaches it and not the
      // editor.
      xdotool("windowactivate --sync " + frage);
      xdotool("key Return");
    }
  }
  gesamt::EndetMitNull(*programm);
}

}  // namespace
}  // namespace velmor::studio::app::test
