// Die Anordnung der Werkzeugfenster auf dem Headless-Host: der erste Start mit der
// Standardanordnung, eine gespeicherte Anordnung über zwei Läufe, Dateien, die sich nicht laden
// lassen, ein misslungenes Speichern beim Schliessen und das Zurücksetzen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "studio/app/EditorDokument.h"
#include "studio/app/FehlerListe.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/Einstellungen.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/DockSplitPanel.h"
#include "ui/controls/docking/DockTabGroup.h"

namespace velmor::studio::app::test {
namespace {

namespace fs = std::filesystem;
using namespace velmor::ui;

constexpr std::string_view kNichtGeladen = "Die Fensteranordnung liess sich nicht laden: ";

void Fuehre(Studiolauf& lauf, const std::string& id, std::vector<std::string> argumente = {}) {
  auto a = lauf.Fenster().Befehle().AusfuehrenAsync(id, std::move(argumente));
  ASSERT_TRUE(lauf.BisFertig([&] { return a.IstFertig(); })) << id;
  a.Ergebnis();
}

double Pixel(const Ref<UIElement>& e) {
  const GridLength l = DockSplitPanel::GetLength(e.get());
  EXPECT_EQ(l.GridUnitType(), GridUnitType::Pixel);
  return l.Value();
}

// Prüft die Standardanordnung: links, Mitte über unten, rechts, mit ihren Massen und Fenstern.
void PruefeStandard(const Hauptfenster& f) {
  const auto& andocken = *f.Andockbereich();
  auto waagrecht = std::dynamic_pointer_cast<DockSplitPanel>(andocken.Root());
  ASSERT_TRUE(waagrecht);
  EXPECT_EQ(waagrecht->Orientation(), Orientation::Horizontal);
  ASSERT_EQ(waagrecht->Children().Count(), 3);
  auto links = std::dynamic_pointer_cast<DockTabGroup>(waagrecht->Children()[0]);
  auto senkrecht = std::dynamic_pointer_cast<DockSplitPanel>(waagrecht->Children()[1]);
  auto rechts = std::dynamic_pointer_cast<DockTabGroup>(waagrecht->Children()[2]);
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
  ASSERT_GT(ausgabe, 0);
  EXPECT_EQ(unten->Contents()[ausgabe - 1], f.Fehlerliste());
}

TEST(Anordnung, ErsterStartUndGespeicherteAnordnungImNaechstenLauf) {
  std::string gespeichert;
  {
    Fehlerprotokoll fehler;
    Studiolauf lauf;
    ASSERT_TRUE(lauf.Gestartet());
    auto& f = lauf.Fenster();
    EXPECT_FALSE(fs::exists(f.AnordnungsDatei()));
    PruefeStandard(f);
    EXPECT_EQ(lauf.Ausgabe().Text("Allgemein"), "");
    std::vector<std::string> ids;
    for (const auto& w : f.Werkzeugfenster())
      ids.push_back(w->Id());
    EXPECT_EQ(ids,
              (std::vector<std::string>{"studio.fehlerliste", "studio.ausgabe", "studio.terminal",
                                        "studio.eigenschaften", "debuggen.aufrufliste", "debuggen.lokal",
                                        "debuggen.ueberwachen", "debuggen.direkt", "debuggen.haltepunkte"}));

    // Die Ausgabe neben die Eigenschaften, dazu die Ansicht einer Erweiterung, die es im nächsten
    // Lauf nicht mehr gibt.
    f.Andockbereich()->MoveTo(f.Ausgabe(), f.Eigenschaften()->Gruppe());
    auto fremd = Neu<DockPane>();
    fremd->SetId("erweiterung.baum");
    fremd->SetTitle("Baum");
    f.Eigenschaften()->Gruppe()->Contents().Add(fremd);
    lauf.Takt();
    f.Close();
    lauf.Pumpe();
    ASSERT_TRUE(f.IstGeschlossen());
    const auto text = base::LiesDatei(f.AnordnungsDatei(), Hauptfenster::kMaxAnordnung);
    ASSERT_TRUE(text.Gelesen());
    gespeichert = text.bytes;
    EXPECT_NE(gespeichert.find("erweiterung.baum"), std::string::npos);
    EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
  }
  Fehlerprotokoll fehler;
  Studiolauf lauf(Studiolauf::Vorbereitung().MitKonfiguration(
      [&](const fs::path& k) { base::SchreibeAtomar(k / "anordnung.json", gespeichert); }));
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  EXPECT_EQ(f.Ausgabe()->Gruppe(), f.Eigenschaften()->Gruppe());
  EXPECT_TRUE(f.Ausgabe()->Gruppe() != nullptr);
  EXPECT_FALSE(f.Andockbereich()->Find("erweiterung.baum"));
  EXPECT_TRUE(f.Andockbereich()->DocumentGroup());
  EXPECT_EQ(lauf.Ausgabe().Text("Allgemein"), "");
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

TEST(Anordnung, DateienDieSichNichtLadenLassen) {
  struct Fall {
    const char* name;
    std::function<void(const fs::path&)> lege;
    bool meldung;
  };
  const std::vector<Fall> faelle = {
      {"Ordner an ihrer Stelle", [](const fs::path& p) { fs::create_directory(p); }, true},
      {"grösser als 4 MiB",
       [](const fs::path& p) { std::ofstream(p) << std::string(Hauptfenster::kMaxAnordnung + 1, ' '); },
       true},
      {"kein JSON", [](const fs::path& p) { std::ofstream(p) << "{ nicht json"; }, false},
      {"fremdes Format", [](const fs::path& p) { std::ofstream(p) << R"({"format":"anders","version":1})"; },
       false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Fehlerprotokoll fehler;
    Studiolauf lauf(Studiolauf::Vorbereitung().MitKonfiguration(
        [&](const fs::path& k) { fall.lege(k / "anordnung.json"); }));
    ASSERT_TRUE(lauf.Gestartet());
    const std::string allgemein = lauf.Ausgabe().Text("Allgemein");
    if (fall.meldung) {
      EXPECT_EQ(allgemein.rfind(kNichtGeladen, 0), 0u) << allgemein;
      EXPECT_EQ(allgemein.find('\n'), allgemein.size() - 1) << allgemein;
    } else {
      EXPECT_EQ(allgemein, "");
    }
    PruefeStandard(lauf.Fenster());
    EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
  }
}

TEST(Anordnung, MisslungenesSpeichernHaeltDasSchliessenNichtAuf) {
  Fehlerprotokoll fehler;
  Studiolauf lauf;
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  // Ein Ordner an der Stelle der Datei lässt sich nicht ersetzen und bleibt, wie er ist.
  fs::create_directory(f.AnordnungsDatei());
  std::ofstream(f.AnordnungsDatei() / "bleibt") << "x";
  // Ebenso scheitern die Einstellungen an einem Ordner.
  f.Einstellungen().Setze("editor.tabSize", "2", false);
  fs::create_directory(lauf.Konfiguration() / "einstellungen.json");
  testing::internal::CaptureStderr();
  f.Close();
  lauf.Pumpe();
  const std::string stderrText = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(f.IstGeschlossen());
  const std::string zeile = "Die Fensteranordnung liess sich nicht speichern: ";
  EXPECT_EQ(lauf.Ausgabe().Text("Allgemein").rfind(zeile, 0), 0u) << lauf.Ausgabe().Text("Allgemein");
  EXPECT_NE(stderrText.find(zeile), std::string::npos) << stderrText;
  // Jede Zeile des Schliessens steht auch auf stderr, denn das Fenster mit „Allgemein“ ist fort.
  std::istringstream zeilen(lauf.Ausgabe().Text("Allgemein"));
  int n = 0;
  for (std::string z; std::getline(zeilen, z); ++n)
    EXPECT_NE(stderrText.find(z + "\n"), std::string::npos) << z;
  EXPECT_EQ(n, 2) << lauf.Ausgabe().Text("Allgemein");
  EXPECT_TRUE(fs::is_directory(f.AnordnungsDatei()));
  EXPECT_TRUE(fs::exists(f.AnordnungsDatei() / "bleibt"));
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

TEST(Anordnung, ZuruecksetzenHoltGeschlosseneFensterUndBehaeltDokumente) {
  base::TempOrdner t("studio-anordnung");
  const auto a = t.Pfad() / "a.c", b = t.Pfad() / "b.c";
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
  dokA->Editor()->Document()->Ersetze(0, 0, u"neu ");
  ASSERT_TRUE(dokA->Geaendert());
  const auto textA = dokA->Editor()->Document()->Text();
  // Geschlossen, schwebend und verschoben: das Zurücksetzen räumt alles auf.
  f.Ausgabe()->Close();
  f.Eigenschaften()->Close();
  auto neben = Neu<DockTabGroup>();
  neben->SetIsDocumentGroup(true);
  andocken.Neben(andocken.DocumentGroup(), neben, Dock::Right);
  andocken.MoveTo(f.OffenesDokument(b.string()), neben);
  lauf.Takt();
  ASSERT_FALSE(andocken.Find("studio.ausgabe"));

  Fuehre(lauf, "studio.anordnungZuruecksetzen");
  lauf.Takt();
  PruefeStandard(f);
  const auto dokumente = andocken.DocumentGroup();
  ASSERT_EQ(dokumente->Contents().Count(), 2);
  EXPECT_EQ(dokumente->Contents()[0], dokA);
  EXPECT_EQ(dokumente->Contents()[1], f.OffenesDokument(b.string()));
  EXPECT_TRUE(dokA->Geaendert());
  EXPECT_EQ(dokA->Editor()->Document()->Text(), textA);
  EXPECT_EQ(f.Editoren().size(), 2u);
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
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
  Fuehre(lauf, "studio.anordnungZuruecksetzen");
  lauf.Takt();
  PruefeStandard(f);
  const auto ids = [](const Ref<DockTabGroup>& g) {
    std::vector<std::string> liste;
    for (std::int32_t i = 0; g && i < g->Contents().Count(); ++i)
      liste.push_back(g->Contents()[i]->Id());
    return liste;
  };
  const auto gruppe = [&f](const char* id) { return f.Andockbereich()->Find(id)->Gruppe(); };
  using Liste = std::vector<std::string>;
  EXPECT_EQ(ids(gruppe("b.links")), (Liste{"b.links", "b.gross", "m.dokument"}));
  EXPECT_EQ(ids(gruppe("b.rechts")),
            (Liste{"b.rechts", "m.rechts", "studio.eigenschaften", "debuggen.aufrufliste",
                   "debuggen.haltepunkte", "debuggen.direkt"}));
  EXPECT_EQ(ids(gruppe("b.unten")), (Liste{"b.unten", "m.unten", "studio.fehlerliste", "studio.ausgabe",
                                           "studio.terminal", "debuggen.lokal", "debuggen.ueberwachen"}));
  EXPECT_EQ(ids(gruppe("b.dokument")), (Liste{"b.dokument"}));
  EXPECT_TRUE(gruppe("b.dokument")->IsDocumentGroup());
  // Die Tafel der Werkzeugfenster: erst die Bäume, dann die Markup-Ansichten, dann die der IDE.
  Liste werkzeuge;
  for (const auto& w : f.Werkzeugfenster())
    werkzeuge.push_back(w->Id());
  EXPECT_EQ(werkzeuge,
            (Liste{"b.links", "b.rechts", "b.unten", "b.dokument", "b.gross", "m.rechts", "m.dokument",
                   "m.unten", "studio.fehlerliste", "studio.ausgabe", "studio.terminal",
                   "studio.eigenschaften", "debuggen.aufrufliste", "debuggen.lokal", "debuggen.ueberwachen",
                   "debuggen.direkt", "debuggen.haltepunkte"}));
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

}  // namespace
}  // namespace velmor::studio::app::test
