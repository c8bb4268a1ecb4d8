// Die Anordnung der Werkzeugfenster auf dem Headless-Host: der erste Start mit der
// Standardanordnung, eine gespeicherte Anordnung über zwei Läufe, Dateien, die sich nicht laden
// lassen, ein misslungenes Speichern beim Schliessen und das Zurücksetzen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/TempOrdner.h"

#include "studio/app/EditorDokument.h"
#include "studio/app/FehlerListe.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/Arbeitsbereich.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/Einstellungen.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/DockSplitPanel.h"
#include "ui/controls/docking/DockTabGroup.h"
#include "ui/controls/popups/InfoBar.h"

namespace velmor::studio::app::test {
namespace {

namespace fs = std::filesystem;
using namespace velmor::ui;

// Only the start of the line: the cause follows it, so lines are compared with starts_with.
constexpr std::string_view kNichtGeladen = "Die Fensteranordnung liess sich nicht laden: ";

// Runs a command by pumping the run until its task is finished. A failed ASSERT leaves only this
// helper, so the calling test goes on after it.
void Fuehre(Studiolauf& lauf, const std::string& id, std::vector<std::string> argumente = {}) {
  auto a = lauf.Fenster().Befehle().AusfuehrenAsync(id, std::move(argumente));
  ASSERT_TRUE(lauf.BisFertig([&] { return a.IstFertig(); })) << id;
  a.Ergebnis();
}

// Reads a panel length and checks its unit, because a proportional value would make a comparison
// with 280 or 300 meaningless. EXPECT is needed here, as ASSERT cannot be used in a function that
// returns a value.
double Pixel(const Ref<UIElement>& e) {
  const GridLength l = DockSplitPanel::GetLength(e.get());
  EXPECT_EQ(l.GridUnitType(), GridUnitType::Pixel);
  return l.Value();
}

// Prüft die Standardanordnung: links, Mitte über unten, rechts, mit ihren Massen und Fenstern.
void PruefeStandard(const Hauptfenster& f) {
  // The expected tree is a horizontal split of left tabs (280), a vertical split and right tabs
  // (300); the vertical split holds the documents above the bottom tabs (220). Extra tabs inside a
  // group do not fail the check, so it also serves runs with contributed views.
  const auto& andocken = *f.Andockbereich();
  auto waagrecht = std::dynamic_pointer_cast<DockSplitPanel>(andocken.Root());
  ASSERT_TRUE(waagrecht);
  EXPECT_EQ(waagrecht->Orientation(), Orientation::Horizontal);
  ASSERT_EQ(waagrecht->Children().Count(), 3);
  auto links = std::dynamic_pointer_cast<DockTabGroup>(waagrecht->Children()[0]);
  auto senkrecht = std::dynamic_pointer_cast<DockSplitPanel>(waagrecht->Children()[1]);
  auto rechts = std::dynamic_pointer_cast<DockTabGroup>(waagrecht->Children()[2]);
  // A cast gives null for a node of another kind, so the check has to stand before the pointers
  // are used below.
  ASSERT_TRUE(links && senkrecht && rechts);
  EXPECT_EQ(Pixel(links), 280);
  EXPECT_EQ(Pixel(rechts), 300);
  EXPECT_EQ(senkrecht->Orientation(), Orientation::Vertical);
  ASSERT_EQ(senkrecht->Children().Count(), 2);
  auto mitte = std::dynamic_pointer_cast<DockTabGroup>(senkrecht->Children()[0]);
  auto unten = std::dynamic_pointer_cast<DockTabGroup>(senkrecht->Children()[1]);
  ASSERT_TRUE(mitte && unten);
  EXPECT_TRUE(mitte->IsDocumentGroup());
  EXPECT_FALSE(links->IsDocumentGroup() || rechts->IsDocumentGroup() || unten->IsDocumentGroup());
  EXPECT_EQ(Pixel(unten), 220);
  EXPECT_EQ(f.Eigenschaften()->Gruppe(), rechts);
  EXPECT_EQ(f.Ausgabe()->Gruppe(), unten);
  // Die Fehlerliste unten gleich vor der Ausgabe.
  const std::int32_t ausgabe = unten->Contents().IndexOf(f.Ausgabe().get());
  // Has to hold before the next line reads at ausgabe - 1; index 0 would mean that nothing stands
  // in front of the output.
  ASSERT_GT(ausgabe, 0);
  EXPECT_EQ(unten->Contents()[ausgabe - 1], f.Fehlerliste());
}

// Two runs share nothing but the text in gespeichert. The first sits in its own block, so it is
// destroyed before the second starts with that text as its layout file.
TEST(Anordnung, ErsterStartUndGespeicherteAnordnungImNaechstenLauf) {
  std::string gespeichert;
  {
    // Declared before the run and so destroyed after it, which covers the run from its start to
    // its teardown.
    Fehlerprotokoll fehler;
    Studiolauf lauf;
    ASSERT_TRUE(lauf.Gestartet());
    auto& f = lauf.Fenster();
    // Without a file the arrangement checked next can only be the built-in one.
    EXPECT_FALSE(fs::exists(f.AnordnungsDatei()));
    PruefeStandard(f);
    EXPECT_EQ(lauf.Ausgabe().Text("Allgemein"), "");
    std::vector<std::string> ids;
    for (const auto& w : f.Werkzeugfenster())
      ids.push_back(w->Id());
    // The whole list is compared, so a new tool window or a changed order has to be entered here
    // too.
    EXPECT_EQ(ids,
              (std::vector<std::string>{"studio.fehlerliste", "studio.ausgabe", "studio.terminal",
                                        "studio.eigenschaften", "debuggen.aufrufliste", "debuggen.lokal",
                                        "debuggen.ueberwachen", "debuggen.direkt", "debuggen.haltepunkte"}));

    // Die Ausgabe neben die Eigenschaften, dazu die Ansicht einer Erweiterung, die es im nächsten
    // Lauf nicht mehr gibt.
    f.Andockbereich()->MoveTo(f.Ausgabe(), f.Eigenschaften()->Gruppe());
    // Put straight into a group under an id that nothing registers in the second run, as if its
    // extension had been removed.
    auto fremd = Neu<DockPane>();
    fremd->SetId("erweiterung.baum");
    fremd->SetTitle("Baum");
    f.Eigenschaften()->Gruppe()->Contents().Add(fremd);
    lauf.Takt();
    f.Close();
    lauf.Pumpe();
    ASSERT_TRUE(f.IstGeschlossen());
    // Read only once the window is closed, since closing is what writes the file.
    const auto text = base::LiesDatei(f.AnordnungsDatei(), Hauptfenster::kMaxAnordnung);
    ASSERT_TRUE(text.Gelesen());
    gespeichert = text.bytes;
    // Proves that the foreign id was saved; otherwise the second run would find no such window
    // even if unknown ids were handled wrongly.
    EXPECT_NE(gespeichert.find("erweiterung.baum"), std::string::npos);
    EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
  }
  Fehlerprotokoll fehler;
  Studiolauf lauf(Studiolauf::Vorbereitung().MitKonfiguration(
      [&](const fs::path& k) { base::SchreibeAtomar(k / "anordnung.json", gespeichert); }));
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  EXPECT_EQ(f.Ausgabe()->Gruppe(), f.Eigenschaften()->Gruppe());
  // Two windows without a group would also compare equal in the line above, so null is ruled out
  // separately.
  EXPECT_TRUE(f.Ausgabe()->Gruppe() != nullptr);
  // The unknown id is left out without a complaint, which the empty „Allgemein“ below confirms.
  EXPECT_FALSE(f.Andockbereich()->Find("erweiterung.baum"));
  EXPECT_TRUE(f.Andockbereich()->DocumentGroup());
  EXPECT_EQ(lauf.Ausgabe().Text("Allgemein"), "");
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

// Was sich nicht laden lässt, steht in „Allgemein“ und im Hinweis des Fensters; eine Datei wird
// beiseitegelegt, bevor das Schliessen eine neue schreibt, ein Ordner bleibt.
TEST(Anordnung, DateienDieSichNichtLadenLassen) {
  struct Fall {
    const char* name;
    // Places the unusable layout at the given path before the program starts.
    std::function<void(const fs::path&)> lege;
    // Die Zeilen in „Allgemein“; „<datei>“ steht für den Pfad der Anordnung.
    std::vector<std::string> zeilen;
    // Whether the damaged layout is expected to be kept as anordnung.beschaedigt.json; false for
    // the folder, which stays where it is.
    bool bewahrt;
  };
  const std::string bewahrt =
      "Die beschädigte Fensteranordnung ist aufbewahrt als „<bewahrt>“; beim Beenden "
      "entsteht eine neue.";
  // The folder gives one line, each of the files two: the cause, then where the copy is kept. The
  // large file is one byte over the limit and starts its line like the folder does; the last two
  // are read but rejected for their content, so their line starts with the path.
  const std::vector<Fall> faelle = {
      {"Ordner an ihrer Stelle",
       [](const fs::path& p) { fs::create_directory(p); },
       {std::string(kNichtGeladen)},
       false},
      {"grösser als 4 MiB",
       [](const fs::path& p) { std::ofstream(p) << std::string(Hauptfenster::kMaxAnordnung + 1, ' '); },
       {std::string(kNichtGeladen), bewahrt},
       true},
      {"kein JSON",
       [](const fs::path& p) { std::ofstream(p) << "{ nicht json"; },
       {"<datei>: ", bewahrt},
       true},
      {"fremdes Format",
       [](const fs::path& p) { std::ofstream(p) << R"({"format":"anders","version":1})"; },
       {"<datei>: ", bewahrt},
       true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Fehlerprotokoll fehler;
    std::string vorher;
    Studiolauf lauf(Studiolauf::Vorbereitung().MitKonfiguration([&](const fs::path& k) {
      fall.lege(k / "anordnung.json");
      // Takes the original bytes before the program can move the file. The limit 1 << 24 is 16
      // MiB, so the file just over 4 MiB is still read whole; for the folder vorher stays empty.
      if (fs::is_regular_file(k / "anordnung.json"))
        vorher = base::LiesDatei(k / "anordnung.json", 1 << 24).bytes;
    }));
    ASSERT_TRUE(lauf.Gestartet());
    auto& f = lauf.Fenster();
    const fs::path aufbewahrt = lauf.Konfiguration() / "anordnung.beschaedigt.json";
    std::istringstream allgemein(lauf.Ausgabe().Text("Allgemein"));
    std::vector<std::string> zeilen;
    for (std::string z; std::getline(allgemein, z);)
      zeilen.push_back(z);
    // ASSERT and not EXPECT, because the loop below uses the same index for both lists.
    ASSERT_EQ(zeilen.size(), fall.zeilen.size()) << lauf.Ausgabe().Text("Allgemein");
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
      // The placeholders are filled in here because the paths are known only once the run exists;
      // 7 and 9 are the lengths of „<datei>“ and „<bewahrt>“.
      std::string erwartet = fall.zeilen[i];
      if (const auto p = erwartet.find("<datei>"); p != std::string::npos)
        erwartet.replace(p, 7, f.AnordnungsDatei().string());
      if (const auto p = erwartet.find("<bewahrt>"); p != std::string::npos)
        erwartet.replace(p, 9, aufbewahrt.string());
      // Die Meldungen des Lesers und der Fehler selbst stehen hinter dem erwarteten Anfang.
      EXPECT_TRUE(zeilen[i].starts_with(erwartet)) << zeilen[i] << "\nerwartet: " << erwartet;
    }
    ASSERT_TRUE(f.Ladehinweis());
    EXPECT_TRUE(f.Ladehinweis()->IsOpen());
    // The number is taken from the lines just read, which ties the hint to the output: one line
    // gives „eine Warnung“, two give „2 Warnungen“.
    EXPECT_EQ(f.Ladehinweis()->Message(),
              "Beim Laden der Konfiguration gab es " +
                  (zeilen.size() == 1 ? std::string("eine Warnung")
                                      : std::to_string(zeilen.size()) + " Warnungen") +
                  "; sie stehen in der Ausgabe unter „Allgemein“.");
    // None of the cases leaves a half-loaded window: the standard arrangement stands in full.
    PruefeStandard(f);
    EXPECT_EQ(fs::exists(aufbewahrt), fall.bewahrt);
    if (fall.bewahrt) {
      EXPECT_EQ(base::LiesDatei(aufbewahrt, 1 << 24).bytes, vorher);
      f.Close();
      lauf.Pumpe();
      ASSERT_TRUE(f.IstGeschlossen());
      EXPECT_TRUE(base::LiesDatei(f.AnordnungsDatei(), Hauptfenster::kMaxAnordnung).Gelesen());
      // Compared a second time because closing has now written a new layout, and that must not
      // touch the kept copy.
      EXPECT_EQ(base::LiesDatei(aufbewahrt, 1 << 24).bytes, vorher);
    }
    EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
  }
}

// Jede Warnung des Ladens (Einstellungen, Anordnung, Haltepunkte des Arbeitsbereichs) steht einmal
// in „Allgemein“, und ein Hinweis fasst sie zusammen; eine Anordnung, die der Leser mit Warnung
// annimmt, wird ebenso aufbewahrt. Unbekannte Ids (die Ansicht einer entfernten Erweiterung) sind
// kein Schaden und bleiben still.
TEST(Anordnung, WarnungenDesLadensStehenEinmalInAllgemein) {
  // A first run without any damage supplies a valid layout to spoil, and shows that no hint
  // appears when nothing went wrong.
  std::string gespeichert;
  {
    Studiolauf lauf;
    ASSERT_TRUE(lauf.Gestartet());
    EXPECT_FALSE(lauf.Fenster().Ladehinweis());
    gespeichert = lauf.Fenster().Andockbereich()->SaveLayout();
  }
  // Swaps the first direction for an unknown word. The text stays valid JSON, so the reader warns
  // and goes on instead of rejecting the file; 12 is the length of the word with its quotes.
  const std::size_t stelle = gespeichert.find("\"horizontal\"");
  ASSERT_NE(stelle, std::string::npos) << gespeichert;
  std::string beschaedigt = gespeichert;
  beschaedigt.replace(stelle, 12, "\"quer\"");
  base::TempOrdner arbeit("studio-warnungen");
  fs::create_directories(arbeit.Pfad() / ".vmstudio");
  // Valid JSON of the wrong shape: an array where an object with „haltepunkte“ is expected.
  std::ofstream(arbeit.Pfad() / ".vmstudio" / "haltepunkte.json") << "[1, 2]";

  Fehlerprotokoll fehler;
  Studiolauf lauf(
      Studiolauf::Vorbereitung().Mit({arbeit.Pfad().string()}).MitKonfiguration([&](const fs::path& k) {
        std::ofstream(k / "anordnung.json") << beschaedigt;
        // Breaks off after the colon, so this file cannot be parsed at all.
        std::ofstream(k / "einstellungen.json") << "{\"studio.thema\": ";
      }));
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  const std::string anordnung = f.AnordnungsDatei().string();
  // The order counts: settings, layout, the kept copy, then the breakpoints of the workspace. The
  // first entry ends at the colon because the parser's own words follow it.
  const std::vector<std::string> erwartet = {
      (lauf.Konfiguration() / "einstellungen.json").string() + ": ",
      anordnung + ": Unbekannte Richtung „quer“: waagrecht.",
      "Die beschädigte Fensteranordnung ist aufbewahrt als „" +
          (lauf.Konfiguration() / "anordnung.beschaedigt.json").string() +
          "“; beim Beenden entsteht eine neue.",
      (arbeit.Pfad() / ".vmstudio" / "haltepunkte.json").string() +
          ": kein Objekt mit „haltepunkte“, nicht gelesen.",
  };
  std::istringstream allgemein(lauf.Ausgabe().Text("Allgemein"));
  std::vector<std::string> zeilen;
  for (std::string z; std::getline(allgemein, z);)
    zeilen.push_back(z);
  ASSERT_EQ(zeilen.size(), erwartet.size()) << lauf.Ausgabe().Text("Allgemein");
  for (std::size_t i = 0; i < zeilen.size(); ++i)
    EXPECT_TRUE(zeilen[i].starts_with(erwartet[i])) << zeilen[i];
  // starts_with would let surplus text pass behind an entry, so the three lines with fixed wording
  // are compared in full.
  EXPECT_EQ(zeilen[1], erwartet[1]);
  EXPECT_EQ(zeilen[2], erwartet[2]);
  EXPECT_EQ(zeilen[3], erwartet[3]);
  ASSERT_TRUE(f.Ladehinweis());
  EXPECT_TRUE(f.Ladehinweis()->IsOpen());
  EXPECT_EQ(f.Ladehinweis()->Message(),
            "Beim Laden der Konfiguration gab es 4 Warnungen; sie stehen in der Ausgabe unter „Allgemein“.");
  // Die Anordnung galt trotzdem, soweit sie stimmte.
  EXPECT_TRUE(f.Andockbereich()->DocumentGroup());
  // The kept copy is the file as it was found, with „quer“ still in it, not the layout as the
  // reader corrected it.
  EXPECT_EQ(base::LiesDatei(lauf.Konfiguration() / "anordnung.beschaedigt.json", 1 << 24).bytes, beschaedigt);
  // Der Knopf des Hinweises zeigt die Ausgabe mit „Allgemein“.
  f.Ausgabe()->Schreibe("Test", "x\n");
  lauf.Pumpe();
  // Another channel is chosen first, otherwise the click would prove nothing if „Allgemein“ were
  // already selected.
  ASSERT_TRUE(f.Ausgabe()->WaehleKanal("Test"));
  RoutedEventArgs klick(ButtonBase::ClickEvent);
  f.Ladehinweis()->ActionButton()->RaiseEvent(&klick);
  lauf.Pumpe();
  // A negative selection would turn into a huge index in the cast below.
  ASSERT_GE(f.Ausgabe()->Gewaehlt(), 0);
  EXPECT_EQ(f.Ausgabe()->Kanaele()[static_cast<std::size_t>(f.Ausgabe()->Gewaehlt())], "Allgemein");
  // Ein späterer Wechsel des Arbeitsbereichs ohne Schaden fügt nichts hinzu.
  const std::string vorher = lauf.Ausgabe().Text("Allgemein");
  base::TempOrdner zweiter("studio-warnungen-2");
  f.Arbeitsbereich().Oeffne(zweiter.Pfad().string());
  lauf.Pumpe();
  EXPECT_EQ(lauf.Ausgabe().Text("Allgemein"), vorher);
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

TEST(Anordnung, MisslungenesSpeichernHaeltDasSchliessenNichtAuf) {
  Fehlerprotokoll fehler;
  Studiolauf lauf;
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  // Ein Ordner an der Stelle der Datei lässt sich nicht ersetzen und bleibt, wie er ist.
  fs::create_directory(f.AnordnungsDatei());
  // Makes the folder non-empty; at the end this entry shows that the contents survived as well.
  std::ofstream(f.AnordnungsDatei() / "bleibt") << "x";
  // Ebenso scheitern die Einstellungen an einem Ordner.
  f.Einstellungen().Setze("editor.tabSize", "2", false);
  fs::create_directory(lauf.Konfiguration() / "einstellungen.json");
  // Starts before Close, since the lines are written while the window closes and the run is
  // pumped.
  testing::internal::CaptureStderr();
  f.Close();
  lauf.Pumpe();
  const std::string stderrText = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(f.IstGeschlossen());
  const std::string zeile = "Die Fensteranordnung liess sich nicht speichern: ";
  // rfind with position 0 can match only at the very start, so this is a prefix test: the layout's
  // line has to come first.
  EXPECT_EQ(lauf.Ausgabe().Text("Allgemein").rfind(zeile, 0), 0u) << lauf.Ausgabe().Text("Allgemein");
  EXPECT_NE(stderrText.find(zeile), std::string::npos) << stderrText;
  // Jede Zeile des Schliessens steht auch auf stderr, denn das Fenster mit „Allgemein“ ist fort.
  std::istringstream zeilen(lauf.Ausgabe().Text("Allgemein"));
  int n = 0;
  // The added line break makes the match reach the end of the line, so a longer line on stderr
  // does not count.
  for (std::string z; std::getline(zeilen, z); ++n)
    EXPECT_NE(stderrText.find(z + "\n"), std::string::npos) << z;
  // One line for the layout and one for the settings; it also rules out that the loop above had
  // nothing to check.
  EXPECT_EQ(n, 2) << lauf.Ausgabe().Text("Allgemein");
  EXPECT_TRUE(fs::is_directory(f.AnordnungsDatei()));
  EXPECT_TRUE(fs::exists(f.AnordnungsDatei() / "bleibt"));
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

TEST(Anordnung, ZuruecksetzenHoltGeschlosseneFensterUndBehaeltDokumente) {
  base::TempOrdner t("studio-anordnung");
  const auto a = t.Pfad() / "a.c", b = t.Pfad() / "b.c";
  // The temporary stream closes at the end of its statement, so the file is complete before the
  // run opens it.
  std::ofstream(a) << "int a;\n";
  std::ofstream(b) << "int b;\n";
  Fehlerprotokoll fehler;
  Studiolauf lauf(Studiolauf::Vorbereitung().Mit({a.string(), b.string()}));
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  auto& andocken = *f.Andockbereich();
  auto dokA = f.OffenesDokument(a.string());
  ASSERT_TRUE(dokA);
  f.Zeige(dokA);
  // An unsaved edit tells a moved document from a reopened one: the file on disk still holds „int
  // a;“ without „neu “.
  dokA->Editor()->Document()->Ersetze(0, 0, u"neu ");
  ASSERT_TRUE(dokA->Geaendert());
  const auto textA = dokA->Editor()->Document()->Text();
  // Geschlossen, schwebend und verschoben: das Zurücksetzen räumt alles auf.
  f.Ausgabe()->Close();
  f.Eigenschaften()->Close();
  // A second document group to the right takes b.c, so the reset has to bring the documents of two
  // groups back into one.
  auto neben = Neu<DockTabGroup>();
  neben->SetIsDocumentGroup(true);
  andocken.Neben(andocken.DocumentGroup(), neben, Dock::Right);
  andocken.MoveTo(f.OffenesDokument(b.string()), neben);
  lauf.Takt();
  // Makes sure the window is really gone, otherwise the reset would have nothing to fetch back.
  ASSERT_FALSE(andocken.Find("studio.ausgabe"));

  Fuehre(lauf, "studio.anordnungZuruecksetzen");
  lauf.Takt();
  PruefeStandard(f);
  const auto dokumente = andocken.DocumentGroup();
  ASSERT_EQ(dokumente->Contents().Count(), 2);
  // Compares the objects, not the paths: the reset has to keep the same document, with a.c still
  // before b.c.
  EXPECT_EQ(dokumente->Contents()[0], dokA);
  EXPECT_EQ(dokumente->Contents()[1], f.OffenesDokument(b.string()));
  EXPECT_TRUE(dokA->Geaendert());
  EXPECT_EQ(dokA->Editor()->Document()->Text(), textA);
  // Still two editors, so the reset opened no file a second time.
  EXPECT_EQ(f.Editoren().size(), 2u);
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
  // Clears the mark before the run is torn down, so the unsaved edit plays no part in that.
  dokA->SetGeaendert(false);
}

// Beigetragene Ansichten stehen nach dem Ort ihres Beitrags, vor den Fenstern der IDE in ihrer Gruppe,
// Bäume vor Markup-Ansichten; ein Markup-Fenster hat keinen Platz unter den Dokumenten.
TEST(Anordnung, BeigetrageneAnsichtenNachIhremOrt) {
  Fehlerprotokoll fehler;
  Studiolauf lauf;
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  struct Fall {
    const char* Id;
    const char* Ort;
    Hauptfenster::Ansichtsart Art;
  };
  // The order of adding differs from the expected one: m.rechts comes first here but has to end up
  // behind b.rechts.
  const std::vector<Fall> faelle = {
      {"m.rechts", "rechts", Hauptfenster::Ansichtsart::Markup},
      {"b.links", "links", Hauptfenster::Ansichtsart::Baum},
      {"b.rechts", "rechts", Hauptfenster::Ansichtsart::Baum},
      {"b.unten", "unten", Hauptfenster::Ansichtsart::Baum},
      {"b.dokument", "dokument", Hauptfenster::Ansichtsart::Baum},
      {"b.gross", "Rechts", Hauptfenster::Ansichtsart::Baum},
      {"m.dokument", "dokument", Hauptfenster::Ansichtsart::Markup},
      {"m.unten", "unten", Hauptfenster::Ansichtsart::Markup},
  };
  for (const Fall& fall : faelle) {
    auto fenster = Neu<DockPane>();
    fenster->SetId(fall.Id);
    fenster->SetTitle(fall.Id);
    f.FuegeAnsichtHinzu(fenster, fall.Ort, fall.Art);
  }
  // Builds the arrangement anew with the contributed windows present, so the lists below show the
  // order that the reset gives them.
  Fuehre(lauf, "studio.anordnungZuruecksetzen");
  lauf.Takt();
  PruefeStandard(f);
  const auto ids = [](const Ref<DockTabGroup>& g) {
    std::vector<std::string> liste;
    // A null group yields an empty list, so the comparison fails with a readable message instead
    // of a crash.
    for (std::int32_t i = 0; g && i < g->Contents().Count(); ++i)
      liste.push_back(g->Contents()[i]->Id());
    return liste;
  };
  const auto gruppe = [&f](const char* id) { return f.Andockbereich()->Find(id)->Gruppe(); };
  using Liste = std::vector<std::string>;
  // The left group takes what has no other place: „Rechts“ with a capital letter does not count as
  // „rechts“, and a markup window may not go to „dokument“.
  EXPECT_EQ(ids(gruppe("b.links")), (Liste{"b.links", "b.gross", "m.dokument"}));
  // A group has its own order: debuggen.haltepunkte stands before debuggen.direkt here, but behind
  // it in the list of tool windows below.
  EXPECT_EQ(ids(gruppe("b.rechts")),
            (Liste{"b.rechts", "m.rechts", "studio.eigenschaften", "debuggen.aufrufliste",
                   "debuggen.haltepunkte", "debuggen.direkt"}));
  EXPECT_EQ(ids(gruppe("b.unten")), (Liste{"b.unten", "m.unten", "studio.fehlerliste", "studio.ausgabe",
                                           "studio.terminal", "debuggen.lokal", "debuggen.ueberwachen"}));
  // The run opened no file, so the tree is alone among the documents; unlike markup, a tree is
  // allowed there.
  EXPECT_EQ(ids(gruppe("b.dokument")), (Liste{"b.dokument"}));
  EXPECT_TRUE(gruppe("b.dokument")->IsDocumentGroup());
  // Die Tafel der Werkzeugfenster: erst die Bäume, dann die Markup-Ansichten, dann die der IDE.
  Liste werkzeuge;
  for (const auto& w : f.Werkzeugfenster())
    werkzeuge.push_back(w->Id());
  // Within one kind the order of adding decides, regardless of place: m.rechts, m.dokument,
  // m.unten.
  EXPECT_EQ(werkzeuge,
            (Liste{"b.links", "b.rechts", "b.unten", "b.dokument", "b.gross", "m.rechts", "m.dokument",
                   "m.unten", "studio.fehlerliste", "studio.ausgabe", "studio.terminal",
                   "studio.eigenschaften", "debuggen.aufrufliste", "debuggen.lokal", "debuggen.ueberwachen",
                   "debuggen.direkt", "debuggen.haltepunkte"}));
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

}  // namespace
}  // namespace velmor::studio::app::test
