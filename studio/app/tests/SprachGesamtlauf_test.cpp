// Die Sprachfunktionen mit echtem clangd über dem C-Projekt, eingebettet auf dem Headless-Host: der
// Ersatz-Host startet clangd für die C-Erweiterung, getippt wird im Fenster, die Befehle laufen über
// das Register wie von Tasten und Menüs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/SprachAnbindung.h"
#include "studio/app/tests/Gesamtlauf.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/SprachDienste.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/core/Popup.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"

namespace velmor::studio::app::test {
namespace {

namespace fs = std::filesystem;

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
  std::ofstream(haupt, std::ios::binary | std::ios::trunc) << kHaupt;
  Fehlerprotokoll fehler;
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
  EXPECT_EQ(hilfe.Ergebnis()->Signaturen[0].Parameter->size(), 1u);

  // „s.“ getippt öffnet die Liste der Felder, Enter übernimmt das erste.
  ASSERT_TRUE(editor->Focus());
  const auto zeile = Stelle(*d, "  return s.y;");
  editor->Waehle(zeile, zeile, true);
  lauf.Tippe("  s.");
  ASSERT_TRUE(
      lauf.BisFertig([&] { return editor->Vorschlagsfenster() && editor->Vorschlagsfenster()->IsOpen(); }));
  lauf.Taste(ui::Key::Enter);
  lauf.Tippe(" = 3;\n");
  EXPECT_NE(Text(*d).find("  s.x = 3;\n  return s.y;"), std::string::npos) << Text(*d);

  // Ein unbekannter Name wird zum Fehler im Editor.
  lauf.Tippe("  unbekannt_x = 1;\n");
  EXPECT_TRUE(lauf.BisFertig([&] {
    for (const auto& diagnose : editor->Diagnosen())
      if (diagnose.Schwere == ui::CodeSchwere::Fehler &&
          diagnose.Meldung.find("unbekannt_x") != std::string::npos)
        return true;
    return false;
  })) << ::testing::PrintToString(editor->Diagnosen());
  const auto fehlerStelle = Stelle(*d, "  unbekannt_x = 1;\n");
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
  f.Zeige(d);
  editor->Waehle(Stelle(*d, "summe_bis(10)", 4), Stelle(*d, "summe_bis(10)", 4), false);
  auto umbenennen = f.Befehle().AusfuehrenAsync("editor.umbenennen");
  ASSERT_TRUE(lauf.BisFertig([&] { return umbenennen.IstFertig(); }));
  umbenennen.Ergebnis();
  EXPECT_NE(Text(*d).find("summe_neu(10)"), std::string::npos) << Text(*d);
  EXPECT_NE(Text(*r).find("long summe_neu(int n)"), std::string::npos) << Text(*r);

  // Strg+K Strg+D rückt eine verschobene Zeile wieder ein.
  const auto rueck = Stelle(*d, "  return s.y;");
  d->Editor()->Document()->Ersetze(rueck, rueck + 2, u"        ");
  auto formatieren = f.Befehle().AusfuehrenAsync("editor.formatieren");
  ASSERT_TRUE(lauf.BisFertig([&] { return formatieren.IstFertig(); }));
  formatieren.Ergebnis();
  EXPECT_NE(Text(*d).find("\n  return s.y;\n"), std::string::npos) << Text(*d);
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

}  // namespace
}  // namespace velmor::studio::app::test
