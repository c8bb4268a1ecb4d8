// Dateien im Hauptfenster: Öffnen von der Befehlszeile und über den Befehl, ein Dokument je Datei
// gleich wie geschrieben, Speichern und Alles speichern mit ihren Meldungen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "studio/app/AusgabeFenster.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/BefehlsRegister.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/HeadlessFenster.h"

namespace velmor::studio::app {
namespace {

using test::Studiolauf;

namespace fs = std::filesystem;

std::string Lies(const fs::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  std::stringstream s;
  s << ein.rdbuf();
  return s.str();
}

void Fuehre(Studiolauf& lauf, const std::string& id) {
  auto a = lauf.Fenster().Befehle().AusfuehrenAsync(id, {});
  ASSERT_TRUE(lauf.BisFertig([&] { return a.IstFertig(); })) << id;
  a.Ergebnis();
}

void Tippe(EditorDokument& d, std::u16string_view text, int stelle) {
  d.Editor()->Document()->Ersetze(stelle, stelle, text);
}

TEST(Dokumentbefehle, BefehlszeileSpeichernUndAllesSpeichern) {
  base::TempOrdner t("studio-dokumente");
  const auto main = t.Pfad() / "main.c";
  const auto latin = t.Pfad() / "alt.txt";
  const auto util = t.Pfad() / "util.c";
  std::ofstream(main, std::ios::binary) << "int main(void) {\r\n  return 0;\r\n}\r\n";
  std::ofstream(latin, std::ios::binary) << "Gr\xFC\xDF"
                                            "e\n";
  std::ofstream(util, std::ios::binary) << "\xEF\xBB\xBFint u;\n";
  Studiolauf lauf(Studiolauf::Vorbereitung().Mit({t.Pfad().string(), main.string(), latin.string()}));
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();

  // Beide offen nach den Erweiterungen, die zweite nur zu lesen mit einer Zeile in „Allgemein“.
  const auto editoren = f.Editoren();
  ASSERT_EQ(editoren.size(), 2u);
  EXPECT_EQ(editoren[0]->Pfad(), main.string());
  EXPECT_FALSE(editoren[0]->Schreibgeschuetzt());
  EXPECT_TRUE(editoren[1]->Schreibgeschuetzt());
  EXPECT_EQ(editoren[1]->Title(), "alt.txt [schreibgeschützt]");
  EXPECT_EQ(lauf.Ausgabe().Text("Allgemein"), *editoren[1]->Sperrgrund() + "\n");
  EXPECT_EQ(f.AktivesDokument(), editoren[1]);

  // Dieselbe Datei anders geschrieben ist dasselbe Dokument, und es wird aktiv.
  const auto nochmal = f.OeffneDatei((t.Pfad() / "." / "x" / ".." / "main.c").string());
  EXPECT_EQ(nochmal, editoren[0]);
  EXPECT_EQ(f.AktivesDokument(), editoren[0]);
  EXPECT_EQ(f.OffenesDokument(main.string() + "/"), editoren[0]);
  EXPECT_EQ(f.Editoren().size(), 2u);

  // Speichern schreibt genau das Getippte; Zeilenenden bleiben.
  Tippe(*editoren[0], u"\r\n/* neu */", 16);
  Fuehre(lauf, "studio.speichern");
  EXPECT_EQ(Lies(main), "int main(void) {\r\n/* neu */\r\n  return 0;\r\n}\r\n");
  EXPECT_FALSE(editoren[0]->Geaendert());
  EXPECT_EQ(f.Hauptstatus(), "Gespeichert: main.c");

  // Alles speichern: das erste scheitert mit einer Meldung, das zweite wird doch gespeichert.
  const auto drittes = f.OeffneDatei(util.string());
  ASSERT_TRUE(drittes);
  Tippe(*editoren[0], u"x", 0);
  Tippe(*drittes, u"y", 0);
  fs::remove(main);
  fs::create_directory(main);
  Fuehre(lauf, "studio.alleSpeichern");
  lauf.Pumpe();
  ASSERT_TRUE(lauf.OffenerDialog());
  EXPECT_EQ(lauf.OffenerDialog()->Title(), "Velmor.Studio – Fehler");
  EXPECT_TRUE(lauf.Meldungstext().starts_with(main.string() + " liess sich nicht speichern.\n"))
      << lauf.Meldungstext();
  EXPECT_TRUE(lauf.Antworte("OK"));
  EXPECT_FALSE(lauf.OffenerDialog());
  EXPECT_TRUE(editoren[0]->Geaendert());
  EXPECT_EQ(editoren[0]->Title(), "main.c *");
  EXPECT_FALSE(drittes->Geaendert());
  EXPECT_EQ(Lies(util), "\xEF\xBB\xBFyint u;\n");
  EXPECT_EQ(f.Hauptstatus(), "Gespeichert: util.c");

  // Ein geschlossenes Dokument verlässt die Liste.
  EXPECT_TRUE(drittes->Close());
  EXPECT_EQ(f.Editoren().size(), 2u);
  EXPECT_FALSE(f.OffenesDokument(util.string()));
}

// Eine Datei, die ein anderes Programm seit dem Lesen änderte, wird erst nach einer Frage
// geschrieben: „Abbrechen“ lässt beides, „Neu laden“ nimmt die fremde Fassung, „Überschreiben“
// die eigene. Nach dem Neuladen oder Speichern gilt der neue Stand, und es fragt nichts mehr.
TEST(Dokumentbefehle, FremdeAenderungWirdErfragt) {
  base::TempOrdner t("studio-fremd");
  const auto pfad = t.Pfad() / "a.c";
  std::ofstream(pfad, std::ios::binary) << "eins\n";
  Studiolauf lauf(Studiolauf::Vorbereitung().Mit({t.Pfad().string(), pfad.string()}));
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  const auto d = f.OffenesDokument(pfad.string());
  ASSERT_TRUE(d);
  const auto speichere = [&](std::optional<std::string_view> antwort) {
    auto a = f.Befehle().AusfuehrenAsync("studio.speichern", {});
    lauf.Pumpe();
    if (antwort) {
      EXPECT_EQ(lauf.OffenerDialog() ? lauf.OffenerDialog()->Title() : "", "Velmor.Studio – Warnung");
      EXPECT_EQ(lauf.Meldungstext(),
                "„a.c“ wurde von einem anderen Programm geändert, seit es hier geöffnet oder gespeichert "
                "wurde.\n„Überschreiben“ ersetzt diese Änderungen, „Neu laden“ verwirft die eigenen.");
      EXPECT_TRUE(lauf.Antworte(*antwort));
    } else {
      EXPECT_FALSE(lauf.OffenerDialog());
    }
    EXPECT_TRUE(lauf.BisFertig([&] { return a.IstFertig(); }));
    EXPECT_FALSE(lauf.OffenerDialog());
  };

  Tippe(*d, u"eigen ", 0);
  std::ofstream(pfad, std::ios::binary | std::ios::app) << "fremd\n";
  speichere("Abbrechen");
  EXPECT_EQ(Lies(pfad), "eins\nfremd\n");
  EXPECT_TRUE(d->Geaendert());

  speichere("Neu laden");
  EXPECT_EQ(Lies(pfad), "eins\nfremd\n");
  EXPECT_EQ(base::Utf16ZuUtf8(d->Editor()->Document()->Text()), "eins\nfremd\n");
  EXPECT_FALSE(d->Geaendert());
  EXPECT_EQ(f.Hauptstatus(), "Neu geladen: a.c");

  Tippe(*d, u"x", 0);
  speichere(std::nullopt);
  EXPECT_EQ(Lies(pfad), "xeins\nfremd\n");

  // Ersetzt von einem Programm, das selbst über eine Geschwisterdatei schreibt.
  std::ofstream(t.Pfad() / "neu", std::ios::binary) << "anders\n";
  fs::rename(t.Pfad() / "neu", pfad);
  Tippe(*d, u"y", 0);
  speichere("Überschreiben");
  EXPECT_EQ(Lies(pfad), "yxeins\nfremd\n");
  EXPECT_FALSE(d->Geaendert());
  EXPECT_EQ(f.Hauptstatus(), "Gespeichert: a.c");
}

// Getippt wird über das Fenster des Headless-Hosts, wie ein Benutzer: nur die Zeichen kommen dazu.
TEST(Dokumentbefehle, TippenUndSpeichernImFenster) {
  base::TempOrdner t("studio-tippen");
  const auto main = t.Pfad() / "main.c";
  const auto latin = t.Pfad() / "alt.txt";
  const std::string alt = "int main(void) {\n  return 0;\n}\n";
  std::ofstream(main, std::ios::binary) << alt;
  std::ofstream(latin, std::ios::binary) << "Gr\xFC\xDF"
                                            "e\n";
  Studiolauf lauf(Studiolauf::Vorbereitung().Mit({t.Pfad().string(), main.string(), latin.string()}));
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  auto dokument = f.OeffneDatei(main.string());
  ASSERT_TRUE(dokument);
  lauf.Takt();
  ASSERT_TRUE(dokument->Editor()->Focus());
  std::int64_t zeit = 1000;
  for (char c : std::string("/* x */")) {
    lauf.Hostfenster()->Sende(ui::EingabeEreignis::Text(c, ui::ModifierKeys::None, zeit += 10));
    lauf.Pumpe();
  }
  EXPECT_EQ(dokument->Title(), "main.c *");
  Fuehre(lauf, "studio.speichern");
  EXPECT_EQ(Lies(main), "/* x */" + alt);
  EXPECT_EQ(Lies(latin),
            "Gr\xFC\xDF"
            "e\n");
}

}  // namespace
}  // namespace velmor::studio::app
