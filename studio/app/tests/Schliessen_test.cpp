// Das Schliessen von Dokumenten und der IDE mit ihren Fragen nach dem Speichern, auf dem
// Headless-Host: geantwortet wird wie von einem Benutzer über die Knöpfe der Meldung.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/TempOrdner.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/tests/Studiolauf.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeEditor.h"

namespace velmor::studio::app::test {
namespace {

namespace fs = std::filesystem;

std::string Lies(const fs::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  std::stringstream s;
  s << ein.rdbuf();
  return s.str();
}

// Zwei Dateien a.c und b.c in einem Arbeitsordner, beide offen; die Abschnitte des Schliessens
// werden mitgeschrieben.
struct Zwei {
  base::TempOrdner ordner{"studio-schliessen"};
  fs::path a = ordner.Pfad() / "a.c", b = ordner.Pfad() / "b.c";
  std::vector<std::string> abschnitte;
  std::optional<Studiolauf> lauf;
  ui::Ref<EditorDokument> da, db;

  Zwei() {
    std::ofstream(a, std::ios::binary) << "int a;\n";
    std::ofstream(b, std::ios::binary) << "int b;\n";
    lauf.emplace(Studiolauf::Vorbereitung().Mit({ordner.Pfad().string()}));
    EXPECT_TRUE(lauf->Gestartet());
    da = lauf->Fenster().OeffneDatei(a.string());
    db = lauf->Fenster().OeffneDatei(b.string());
    Hauptfenster::Abschnittsbeobachter() = [this](std::string_view n) {
      if (n != "BaueMenues")
        abschnitte.emplace_back(n);
    };
  }
  ~Zwei() {
    Hauptfenster::Abschnittsbeobachter() = nullptr;
    lauf.reset();
  }
  Hauptfenster& F() { return lauf->Fenster(); }
  static void Aendere(EditorDokument& d) { d.Editor()->Document()->Ersetze(0, 0, u"x"); }
  bool Gesichert() const { return fs::exists(lauf->Konfiguration() / "anordnung.json"); }
};

const std::vector<std::string> kEnde = {"BeimSchliessen", "SpeichereAnordnung", "SpeichereHaltepunkte",
                                        "BeendeDebuggen", "BeendeAufgaben"};

TEST(Schliessen, OhneAenderungenKeineFrage) {
  Zwei z;
  EXPECT_TRUE(z.F().Close());
  EXPECT_TRUE(z.F().IstGeschlossen());
  EXPECT_FALSE(z.lauf->OffenerDialog());
  EXPECT_EQ(z.abschnitte, kEnde);
  EXPECT_TRUE(z.Gesichert());
}

TEST(Schliessen, ZweiGeaenderteInEinerFrage) {
  Zwei z;
  Zwei::Aendere(*z.da);
  Zwei::Aendere(*z.db);

  // „Abbrechen“, Escape und das Schliessfeld der Frage: alles bleibt offen, nichts geschrieben, und
  // das nächste Schliessen fragt wieder.
  enum class Weg { Abbrechen, Escape, Schliessfeld };
  for (const Weg weg : {Weg::Abbrechen, Weg::Escape, Weg::Schliessfeld}) {
    SCOPED_TRACE(static_cast<int>(weg));
    EXPECT_FALSE(z.F().Close());
    z.lauf->Pumpe();
    auto dialog = z.lauf->OffenerDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Title(), "Velmor.Studio – Warnung");
    EXPECT_EQ(z.lauf->Meldungstext(), "Änderungen speichern an: a.c, b.c?");
    const auto hf = std::dynamic_pointer_cast<ui::HeadlessFenster>(dialog->Verbindung()->Fenster());
    switch (weg) {
      case Weg::Abbrechen:
        EXPECT_TRUE(z.lauf->Antworte("Abbrechen"));
        break;
      case Weg::Escape:
        // Gleich nach dem Zeigen, ohne dass ein Knopf angeklickt wurde.
        for (std::int64_t t = 1; t <= 4; ++t) {
          hf->Takt(t * 16);
          z.lauf->Pumpe();
        }
        hf->Sende(ui::EingabeEreignis::Taste(true, ui::Key::Escape, ui::ModifierKeys::None, false, 100));
        hf->Sende(ui::EingabeEreignis::Taste(false, ui::Key::Escape, ui::ModifierKeys::None, false, 101));
        break;
      case Weg::Schliessfeld:
        EXPECT_TRUE(hf->FrageSchliessen());
        break;
    }
    z.lauf->Pumpe();
    EXPECT_FALSE(z.lauf->OffenerDialog());
    EXPECT_FALSE(z.F().IstGeschlossen());
    EXPECT_FALSE(z.F().SchliessenBestaetigt());
    EXPECT_EQ(z.abschnitte, std::vector<std::string>{"BeimSchliessen"});
    z.abschnitte.clear();
  }
  EXPECT_EQ(Lies(z.a), "int a;\n");
  EXPECT_EQ(Lies(z.b), "int b;\n");
  EXPECT_FALSE(z.Gesichert());

  // „Nicht speichern“: die IDE endet, ohne eine Datei zu schreiben.
  EXPECT_FALSE(z.F().Close());
  z.lauf->Pumpe();
  EXPECT_TRUE(z.lauf->Antworte("Nicht speichern"));
  EXPECT_TRUE(z.F().IstGeschlossen());
  EXPECT_TRUE(z.F().SchliessenBestaetigt());
  std::vector<std::string> erwartet = {"BeimSchliessen"};
  erwartet.insert(erwartet.end(), kEnde.begin(), kEnde.end());
  EXPECT_EQ(z.abschnitte, erwartet);
  EXPECT_EQ(Lies(z.a), "int a;\n");
  EXPECT_EQ(Lies(z.b), "int b;\n");
  EXPECT_TRUE(z.Gesichert());
}

TEST(Schliessen, SpeichernBeimBeenden) {
  // Erst scheitert das zweite Speichern (b.c ist ein Ordner geworden): a.c ist geschrieben, die IDE
  // bleibt offen. Dann scheitert das erste, und b.c bleibt ungeschrieben. Zuletzt gelingt beides.
  Zwei z;
  Zwei::Aendere(*z.da);
  Zwei::Aendere(*z.db);
  fs::remove(z.b);
  fs::create_directory(z.b);
  EXPECT_FALSE(z.F().Close());
  z.lauf->Pumpe();
  EXPECT_TRUE(z.lauf->Antworte("Speichern"));
  z.lauf->Pumpe();
  EXPECT_FALSE(z.F().IstGeschlossen());
  EXPECT_FALSE(z.F().SchliessenBestaetigt());
  EXPECT_EQ(Lies(z.a), "xint a;\n");
  EXPECT_FALSE(z.da->Geaendert());
  EXPECT_TRUE(z.db->Geaendert());
  EXPECT_FALSE(z.Gesichert());
  // Das Scheitern sagt eine Fehlermeldung über der IDE.
  EXPECT_TRUE(z.lauf->Meldungstext().starts_with(z.b.string() + " liess sich nicht speichern.\n"))
      << z.lauf->Meldungstext();
  EXPECT_TRUE(z.lauf->Antworte("OK"));

  // Nur noch b.c ist geändert; die Frage nennt es allein.
  Zwei::Aendere(*z.da);
  fs::remove(z.a);
  fs::create_directory(z.a);
  EXPECT_FALSE(z.F().Close());
  z.lauf->Pumpe();
  EXPECT_EQ(z.lauf->Meldungstext(), "Änderungen speichern an: a.c, b.c?");
  EXPECT_TRUE(z.lauf->Antworte("Speichern"));
  z.lauf->Pumpe();
  EXPECT_TRUE(z.lauf->Antworte("OK"));
  EXPECT_FALSE(z.F().IstGeschlossen());
  EXPECT_TRUE(fs::is_directory(z.b));

  fs::remove(z.a);
  fs::remove(z.b);
  EXPECT_FALSE(z.F().Close());
  z.lauf->Pumpe();
  EXPECT_TRUE(z.lauf->Antworte("Speichern"));
  z.lauf->Pumpe();
  EXPECT_TRUE(z.F().IstGeschlossen());
  EXPECT_EQ(Lies(z.a), "xxint a;\n");
  EXPECT_EQ(Lies(z.b), "xint b;\n");
  EXPECT_TRUE(z.Gesichert());
}

TEST(Schliessen, EinDokument) {
  {
    Zwei z;
    // Ungeändert geht es ohne Frage zu.
    EXPECT_TRUE(z.db->Close());
    EXPECT_FALSE(z.lauf->OffenerDialog());

    struct Fall {
      const char* antwort;
      bool ordner;  // die Datei ist ein Ordner geworden
      bool offen;
      std::string inhalt;
    };
    const Fall faelle[] = {
        {"Abbrechen", false, true, "int a;\n"},
        {"Speichern", true, true, ""},
        {"Nicht speichern", false, false, "int a;\n"},
    };
    Zwei::Aendere(*z.da);
    for (const auto& f : faelle) {
      SCOPED_TRACE(f.antwort);
      if (f.ordner) {
        fs::remove(z.a);
        fs::create_directory(z.a);
      }
      EXPECT_FALSE(z.da->Close());
      z.lauf->Pumpe();
      EXPECT_EQ(z.lauf->Meldungstext(), "Änderungen an a.c speichern?");
      EXPECT_TRUE(z.lauf->Antworte(f.antwort));
      z.lauf->Pumpe();
      if (f.ordner) {
        EXPECT_TRUE(z.lauf->Meldungstext().starts_with(z.a.string() + " liess sich nicht speichern.\n"));
        EXPECT_TRUE(z.lauf->Antworte("OK"));
      }
      EXPECT_FALSE(z.lauf->OffenerDialog());
      EXPECT_EQ(!z.F().OffenesDokument(z.a.string()), !f.offen);
      EXPECT_EQ(z.da->SchliessenBestaetigt(), !f.offen);
      if (f.ordner) {
        EXPECT_TRUE(fs::is_directory(z.a));
        fs::remove(z.a);
        std::ofstream(z.a, std::ios::binary) << "int a;\n";
      }
      EXPECT_EQ(Lies(z.a), f.inhalt.empty() ? "int a;\n" : f.inhalt);
    }
    // Die IDE fragt nach keinem geschlossenen Dokument mehr.
    EXPECT_TRUE(z.F().Close());
  }
  // „Speichern“ schreibt und schliesst.
  Zwei y;
  Zwei::Aendere(*y.db);
  EXPECT_FALSE(y.db->Close());
  y.lauf->Pumpe();
  EXPECT_TRUE(y.lauf->Antworte("Speichern"));
  y.lauf->Pumpe();
  EXPECT_FALSE(y.F().OffenesDokument(y.b.string()));
  EXPECT_EQ(Lies(y.b), "xint b;\n");
}

}  // namespace
}  // namespace velmor::studio::app::test
