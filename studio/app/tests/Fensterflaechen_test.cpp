// Die Flächen des Hauptfensters auf dem Headless-Host: die Folge des Inhalts, die Statusleiste mit
// ihrem federnden Hauptstatus, der Andockbereich mit Dokumentgruppe und Ausgabefenster, geöffnete
// Dateien als Dokumente, gezeigte Werkzeugfenster, die Befehlspalette und der Überlauf der
// Menüleiste in einem schmalen Fenster.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "studio/app/StartLeiste.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/KontextWerte.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/commandbars/ToolBar.h"
#include "ui/controls/dialogs/CommandPalette.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/DockSplitPanel.h"
#include "ui/controls/docking/DockTabGroup.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/menus/StatusBar.h"
#include "ui/controls/popups/ToolTipService.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Befehl.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/DockPanel.h"

namespace velmor::studio::app::test {
namespace {

namespace fs = std::filesystem;
using namespace velmor::ui;

void Fuehre(Studiolauf& lauf, const std::string& id, std::vector<std::string> argumente = {}) {
  auto a = lauf.Fenster().Befehle().AusfuehrenAsync(id, std::move(argumente));
  ASSERT_TRUE(lauf.BisFertig([&] { return a.IstFertig(); })) << id;
  a.Ergebnis();
}

TEST(Fensterflaechen, InhaltInSeinerFolge) {
  Fehlerprotokoll fehler;
  Studiolauf lauf;
  ASSERT_TRUE(lauf.Gestartet());
  lauf.Takt();
  auto& f = lauf.Fenster();
  auto inhalt = std::dynamic_pointer_cast<DockPanel>(f.Content());
  ASSERT_TRUE(inhalt);
  struct Kind {
    const VelmorObject* Element;
    Dock Seite;
  };
  const Kind erwartet[] = {{f.Befehlspalette().get(), Dock::Top},
                           {f.Menueleiste().get(), Dock::Top},
                           {f.Werkzeugleiste().get(), Dock::Top},
                           {f.Statusleiste().get(), Dock::Bottom},
                           {f.Andockbereich().get(), Dock::Left}};
  ASSERT_EQ(inhalt->Children().Count(), std::size(erwartet));
  for (std::size_t i = 0; i < std::size(erwartet); ++i) {
    auto* kind = inhalt->Children()[i].get();
    EXPECT_EQ(kind, erwartet[i].Element) << i;
    if (i + 1 < std::size(erwartet)) {
      EXPECT_EQ(DockPanel::GetDock(kind), erwartet[i].Seite) << i;
    }
  }
  // Der Andockbereich füllt, was Leisten und Statusleiste übrig lassen.
  const auto& andocken = *f.Andockbereich();
  EXPECT_EQ(andocken.Lage().Width, 1400);
  EXPECT_GT(andocken.Lage().Height, 700);
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

TEST(Fensterflaechen, StatusleisteMitFederndemHauptstatus) {
  Studiolauf lauf;
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  auto& leiste = *f.Statusleiste();
  ASSERT_EQ(leiste.Items().Count(), 1);
  auto haupt = std::dynamic_pointer_cast<StatusBarItem>(leiste.Items()[0]);
  ASSERT_TRUE(haupt);
  EXPECT_TRUE(haupt->Spring());
  f.SetzeStatus("a", "eins");
  f.SetzeStatus("b", "zwei");
  f.SetzeStatus("a", "");
  f.SetzeStatus("c", "drei");
  ASSERT_EQ(leiste.Items().Count(), 3);
  const char* texte[] = {"zwei", "drei"};
  for (int i = 0; i < 2; ++i) {
    auto eintrag = std::dynamic_pointer_cast<StatusBarItem>(leiste.Items()[i + 1]);
    ASSERT_TRUE(eintrag);
    EXPECT_FALSE(eintrag->Spring());
    auto text = std::dynamic_pointer_cast<TextBlock>(eintrag->Content());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), texte[i]);
  }
  lauf.Takt();
  // Die Feder schiebt die weiteren Einträge an den rechten Rand ihres Panels.
  auto letzter = std::dynamic_pointer_cast<StatusBarItem>(leiste.Items()[2]);
  const auto panel = letzter->VisualParent();
  ASSERT_TRUE(panel);
  EXPECT_NEAR(letzter->Lage().X + letzter->Lage().Width, panel->Lage().Width, 1.0);
  EXPECT_GT(haupt->Lage().Width, 1000);
}

TEST(Fensterflaechen, DokumenteUndWerkzeugfensterImAndockbereich) {
  base::TempOrdner t("studio-flaechen");
  const auto datei = t.Pfad() / "haupt.c";
  std::ofstream(datei) << "int main(void) { return 0; }\n";
  Fehlerprotokoll fehler;
  Studiolauf lauf(Studiolauf::Vorbereitung().Mit({datei.string()}));
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  auto& andocken = *f.Andockbereich();

  // Die Dokumentgruppe und das Ausgabefenster in einer Werkzeuggruppe (die ganze Anordnung prüft
  // Anordnung_test.cpp).
  const auto dokumente = andocken.DocumentGroup();
  ASSERT_TRUE(dokumente);
  EXPECT_EQ(f.Ausgabe()->Gruppe().get() != nullptr && !f.Ausgabe()->Gruppe()->IsDocumentGroup(), true);
  EXPECT_EQ(f.Ausgabe()->Id(), "studio.ausgabe");

  // Die Datei der Befehlszeile steht als Dokument in der Dokumentgruppe und ist aktiv.
  const auto id = "datei:" + datei.string();
  auto dokument = andocken.Find(id);
  ASSERT_TRUE(dokument);
  EXPECT_EQ(dokument->Gruppe(), dokumente);
  EXPECT_EQ(dokument->Title(), "haupt.c");
  EXPECT_EQ(andocken.ActiveDocument(), dokument);
  // Ein zweites Öffnen zeigt kein zweites Dokument.
  Fuehre(lauf, "studio.dateiOeffnen", {datei.string()});
  EXPECT_EQ(dokumente->Contents().Count(), 1);

  // Schliessen trifft das aktive Dokument, und ohne eines nichts.
  Fuehre(lauf, "studio.schliessen");
  EXPECT_FALSE(andocken.Find(id));
  EXPECT_FALSE(andocken.ActiveDocument());
  Fuehre(lauf, "studio.schliessen");
  EXPECT_EQ(f.Ausgabe()->Gruppe() != nullptr, true);
  // Wieder geöffnet steht die Datei wieder da.
  Fuehre(lauf, "studio.dateiOeffnen", {datei.string()});
  EXPECT_TRUE(andocken.Find(id));
  EXPECT_EQ(f.OffeneDateien(), std::vector<std::string>{datei.string()});

  // Gezeigt werden Werkzeugfenster über den Andockbereich, auch ein geschlossenes.
  f.Eigenschaften()->Close();
  EXPECT_FALSE(andocken.Find("studio.eigenschaften"));
  Fuehre(lauf, "studio.ansicht.eigenschaften");
  EXPECT_EQ(andocken.Find("studio.eigenschaften"), f.Eigenschaften());
  EXPECT_EQ(andocken.ActiveContent(), f.Eigenschaften());
  Fuehre(lauf, "studio.ansicht.ausgabe");
  EXPECT_EQ(andocken.ActiveContent(), f.Ausgabe());
  // Ein geschlossenes Ausgabefenster kommt an seinen Platz zurück.
  const auto gruppe = f.Ausgabe()->Gruppe();
  f.Ausgabe()->Close();
  EXPECT_FALSE(andocken.Find("studio.ausgabe"));
  Fuehre(lauf, "studio.erweiterungen.zeigen");
  EXPECT_EQ(f.Ausgabe()->Gruppe(), gruppe);
  lauf.Takt();
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

// Die Leiste als Text: „|“ für einen Trenner, sonst der Inhalt des Knopfs, „-“ davor, wenn er gesperrt
// ist, und „#“ mit dem Tag dahinter, wenn er eines trägt.
std::vector<std::string> Leiste(const Hauptfenster& f) {
  std::vector<std::string> folge;
  auto& items = f.Werkzeugleiste()->Items();
  for (std::int32_t i = 0; i < items.Count(); ++i) {
    if (items[i]->TypVon().IstEin(Separator::KlassenTyp())) {
      folge.push_back("|");
      continue;
    }
    if (items[i] == std::static_pointer_cast<VelmorObject>(f.Startleiste().Auswahl())) {
      folge.push_back("[Profile]");
      continue;
    }
    auto knopf = std::dynamic_pointer_cast<Button>(items[i]);
    if (!knopf) {
      folge.push_back("?");
      continue;
    }
    const std::string* inhalt = Zeichenkette::TextVon(knopf->Content().get());
    std::string text = (knopf->IsEnabled() ? "" : "-") + (inhalt ? *inhalt : "?");
    if (const std::string* tag = Zeichenkette::TextVon(knopf->GetValue(FrameworkElement::TagProperty).get()))
      text += "#" + *tag;
    folge.push_back(text);
  }
  return folge;
}

TEST(Fensterflaechen, KnoepfeDerWerkzeugleiste) {
  Fehlerprotokoll fehler;
  Studiolauf lauf;
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  // Die Befehle von „standard“ (ohne „…“ an den Enden), dann der Trenner vor der Startleiste (ohne
  // Profil ein gesperrter Startknopf); die Gruppe „debuggen“ nur, solange sie Befehle hat.
  const std::vector<std::string> standard = {
      "Datei öffnen", "Ordner öffnen", "Speichern", "Alle speichern", "Befehlspalette", "|",
      "-▶",           "[Profile]"};
  EXPECT_EQ(Leiste(f), standard);
  const auto oeffnen = std::dynamic_pointer_cast<Button>(f.Werkzeugleiste()->Items()[0]);
  ASSERT_TRUE(oeffnen);
  EXPECT_EQ(
      *Zeichenkette::TextVon(ToolTipService::Lies(oeffnen.get(), ToolTipService::ToolTipProperty).get()),
      "Datei öffnen… (Strg+O)");

  // Während des Debuggens: ein zweiter Trenner und die Knöpfe mit vollem Titel und dem Befehl als Tag.
  // Ein Neubau ersetzt die Knöpfe, statt sie zu ändern.
  f.Kontext().Setze("debuggen.laeuft", true);
  lauf.Pumpe();
  std::vector<std::string> mitDebuggen = standard;
  for (const char* k : {"|", "-Weiter#debuggen.weiter", "Alle unterbrechen#debuggen.alleUnterbrechen",
                        "Debuggen beenden#debuggen.beenden", "Neu starten#debuggen.neuStarten",
                        "-Einzelschritt#debuggen.einzelschritt", "-Prozedurschritt#debuggen.prozedurschritt",
                        "-Ausführen bis Rücksprung#debuggen.ausfuehrenBisRuecksprung"})
    mitDebuggen.push_back(k);
  EXPECT_EQ(Leiste(f), mitDebuggen);
  EXPECT_NE(f.Werkzeugleiste()->Items()[0], std::static_pointer_cast<VelmorObject>(oeffnen));
  f.Kontext().Setze("debuggen.laeuft", false);
  lauf.Pumpe();
  EXPECT_EQ(Leiste(f), standard);
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

TEST(Fensterflaechen, BefehlspaletteOeffnetUndSetztDenStatusZurueck) {
  Studiolauf lauf;
  ASSERT_TRUE(lauf.Gestartet());
  lauf.Takt();
  auto& f = lauf.Fenster();
  auto& palette = *f.Befehlspalette();
  EXPECT_FALSE(palette.IsOpen());
  Fuehre(lauf, "studio.befehlspalette");
  EXPECT_TRUE(palette.IsOpen());
  lauf.Takt();

  // Getippt wird ins Suchfeld der offenen Palette; Enter führt den Treffer aus.
  int gelaufen = 0;
  for (const char* titel : {"Andere Sache", "Probe"}) {
    auto eintrag = Neu<CommandPaletteItem>();
    eintrag->SetTitle(titel);
    eintrag->SetCommand(
        std::make_shared<RelayCommand>([&, titel] { gelaufen += std::string(titel) == "Probe"; }));
    palette.Items().Add(eintrag);
  }
  f.SetzeZustand("Beschäftigt");
  lauf.Tippe("prob");
  lauf.Takt();
  ASSERT_EQ(palette.Gefiltert().size(), 1u);
  lauf.Taste(Key::Enter);
  EXPECT_EQ(gelaufen, 1);
  EXPECT_EQ(f.Hauptstatus(), "Bereit");
  EXPECT_FALSE(palette.IsOpen());
}

// Bei 800 × 600 passt die Menüleiste nicht: vorn stehen die Menüs, die passen, am Ende der
// Überlauf „…“ mit den übrigen, und ein Eintrag darin führt seinen Befehl aus. Breit genug ist der
// Überlauf wieder verborgen.
TEST(Fensterflaechen, MenueleisteMitUeberlauf) {
  Fehlerprotokoll fehler;
  Studiolauf lauf;
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  const auto menue = f.Menueleiste();
  const auto kopf = [](const VelmorObject& o) {
    const auto* m = dynamic_cast<const MenuItem*>(&o);
    const std::string* t = m ? Zeichenkette::TextVon(m->Header().get()) : nullptr;
    return t ? *t : std::string();
  };
  const auto punkt = [&](std::int32_t i) { return std::dynamic_pointer_cast<MenuItem>(menue->Items()[i]); };
  const std::int32_t menues = menue->Items().Count() - 1;
  ASSERT_GT(menues, 2);
  ASSERT_EQ(kopf(*punkt(menues)), "…");
  const auto ueberlauf = punkt(menues);
  EXPECT_EQ(kopf(*punkt(menues - 2)), "Fenster");
  EXPECT_EQ(kopf(*punkt(menues - 1)), "Hilfe");

  struct Fall {
    double Breite;
    bool Ueberlauf;
  };
  for (const Fall fall : {Fall{800, true}, Fall{1400, false}, Fall{640, true}}) {
    SCOPED_TRACE(fall.Breite);
    f.SetWidth(fall.Breite);
    f.SetHeight(600);
    lauf.Takt();
    // Was in der Zeile steht, liegt ganz im Fenster; was nicht, ist verborgen und steht im Überlauf.
    std::vector<std::string> erreichbar;
    double rechts = 0;
    for (std::int32_t i = 0; i < menues; ++i) {
      const auto m = punkt(i);
      if (m->Visibility() == Visibility::Visible) {
        erreichbar.push_back(kopf(*m));
        rechts = std::max(rechts, m->LokalZuWurzel().Transform(m->Lage().Width, 0).X);
      } else {
        EXPECT_EQ(m->Visibility(), Visibility::Hidden);
      }
    }
    EXPECT_EQ(ueberlauf->Visibility() == Visibility::Visible, fall.Ueberlauf);
    EXPECT_EQ(static_cast<std::int32_t>(erreichbar.size()) < menues, fall.Ueberlauf);
    if (fall.Ueberlauf)
      rechts = ueberlauf->LokalZuWurzel().Transform(ueberlauf->Lage().Width, 0).X;
    EXPECT_LE(rechts, fall.Breite);
    ASSERT_EQ(ueberlauf->Items().Count(), menues);
    for (std::int32_t i = 0; i < menues; ++i) {
      const auto& abbild = static_cast<const UIElement&>(*ueberlauf->Items()[i]);
      EXPECT_EQ(kopf(abbild), kopf(*punkt(i)));
      if (abbild.Visibility() == Visibility::Visible)
        erreichbar.push_back(kopf(abbild));
    }
    // Jedes Menü genau einmal, in der Folge der Leiste.
    std::vector<std::string> alle;
    for (std::int32_t i = 0; i < menues; ++i)
      alle.push_back(kopf(*punkt(i)));
    EXPECT_EQ(erreichbar, alle);
  }

  // Bei 800 Breite: „Hilfe“ über den Überlauf, ihr erster Eintrag führt seinen Befehl aus.
  f.SetWidth(800);
  lauf.Takt();
  ASSERT_EQ(ueberlauf->Visibility(), Visibility::Visible);
  auto hilfe = std::dynamic_pointer_cast<MenuItem>(ueberlauf->Items()[menues - 1]);
  ASSERT_TRUE(hilfe);
  ASSERT_GT(hilfe->Items().Count(), 0);
  auto erster = std::dynamic_pointer_cast<MenuItem>(hilfe->Items()[0]);
  ASSERT_TRUE(erster);
  std::vector<std::string> gelaufen;
  f.Befehle().Erlaubt([&gelaufen](const std::string& id) {
    gelaufen.push_back(id);
    return false;
  });
  MenuItem::Betaetige(*erster, false);
  lauf.Pumpe();
  EXPECT_EQ(gelaufen.size(), 1u);
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

}  // namespace
}  // namespace velmor::studio::app::test
