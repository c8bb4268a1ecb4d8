// Die Kontextwerte des Hauptfensters auf dem Headless-Host: die Schlüssel, die das Fenster setzt,
// ein Neubau der Flächen je Runde und das Tor des Befehlsregisters.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "studio/app/EditorDokument.h"
#include "studio/app/Kontextmenue.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/BeitragsRegister.h"
#include "studio/core/KontextWerte.h"
#include "studio/protocol/ManifestLeser.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/dialogs/CommandPalette.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/menus/ContextMenuService.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::studio::app::test {
namespace {

namespace fs = std::filesystem;
using namespace velmor::ui;

// Runs the main window headless and follows its context keys to where they take effect: the menus,
// the command palette, the gate before a command and the context menus. A changed key does not
// rebuild the surfaces at once; the tests change keys, pump the queue and only then look at the
// result. Context menus differ, as they ask for their entries at each opening. Wert reads a key,
// Punkte turns a menu into comparable text, and Fuege adds a manifest to the running window.
std::optional<core::KontextWert> Wert(const Hauptfenster& f, std::string_view schluessel) {
  return f.Kontext().Lies(schluessel);
}

TEST(Kontext, SchluesselDesFenstersUndEinNeubauJeRunde) {
  base::TempOrdner t("studio-kontext");
  // The upper-case name is deliberate: the key dateiendung is expected as ".c" below, so the
  // window has to lower the case.
  const auto datei = t.Pfad() / "HAUPT.C";
  std::ofstream(datei) << "int x;\n";
  // Declared before the Studiolauf and so destroyed after it; the same holds for the temporary
  // folder.
  Fehlerprotokoll fehler;
  Studiolauf lauf(Studiolauf::Vorbereitung().Mit({t.Pfad().string(), datei.string()}));
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  lauf.Takt();
  const auto dokument = f.OffenesDokument(datei.string());
  ASSERT_TRUE(dokument);
  f.Zeige(dokument);
  lauf.Pumpe();
  EXPECT_EQ(Wert(f, "editorOffen"), core::KontextWert(true));
  EXPECT_EQ(Wert(f, "dateiendung"), core::KontextWert(std::string(".c")));
  EXPECT_EQ(Wert(f, "ansichtFokus"), core::KontextWert(dokument->Id()));
  EXPECT_EQ(Wert(f, "arbeitsordnerOffen"), core::KontextWert(true));

  // Vom Editor zu einem Werkzeugfenster: mehrere Werte können sich ändern, gebaut wird einmal.
  int bauten = 0;
  // The observer is static and holds a reference to the local counter. It must be set back to
  // nullptr before the test ends, or it would write to a dead variable.
  Hauptfenster::Abschnittsbeobachter() = [&bauten](std::string_view name) { bauten += name == "BaueMenues"; };
  f.Zeige(f.Ausgabe());
  f.Kontext().Setze("test.weiterer", true);
  // Still zero: showing the tool window and setting a key only request the rebuild, and the pump
  // carries it out once for both.
  EXPECT_EQ(bauten, 0);
  lauf.Pumpe();
  Hauptfenster::Abschnittsbeobachter() = nullptr;
  EXPECT_EQ(bauten, 1);
  EXPECT_EQ(Wert(f, "ansichtFokus"), core::KontextWert(std::string("studio.ausgabe")));

  // Ohne Dokument fallen Endung und Editor weg.
  dokument->Close();
  lauf.Pumpe();
  // The two keys end differently: editorOffen stays with the value false, while dateiendung
  // vanishes and reads as no value.
  EXPECT_EQ(Wert(f, "editorOffen"), core::KontextWert(false));
  EXPECT_FALSE(Wert(f, "dateiendung"));
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

TEST(Kontext, DasTorSperrtBefehleDerenFreigabeNichtGilt) {
  Fehlerprotokoll fehler;
  Studiolauf lauf;
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  ASSERT_EQ(Wert(f, "editorOffen"), core::KontextWert(false));
  // „studio.kopieren“ braucht ein offenes Dokument: ohne eines läuft er nicht und scheitert nicht.
  auto a = f.Befehle().AusfuehrenMitAusgangAsync("studio.kopieren", {});
  ASSERT_TRUE(lauf.BisFertig([&] { return a.IstFertig(); }));
  // A closed gate is an outcome of its own and not an exception, so the caller can tell it from a
  // command that failed.
  EXPECT_EQ(a.Ergebnis(), core::BefehlsAusgang::NichtErlaubt);

  // Die Palette zeigt nur freigegebene Befehle, nach jedem Neubau neu.
  const auto punkt = [&f](std::string_view id) -> Ref<CommandPaletteItem> {
    auto& items = f.Befehlspalette()->Items();
    for (std::int32_t i = 0; i < items.Count(); ++i) {
      auto p = std::dynamic_pointer_cast<CommandPaletteItem>(items.Item(i));
      if (p && Zeichenkette::TextVon(p->Tag().get()) && *Zeichenkette::TextVon(p->Tag().get()) == id)
        return p;
    }
    return nullptr;
  };
  EXPECT_FALSE(punkt("studio.kopieren"));
  const auto oeffnen = punkt("studio.dateiOeffnen");
  ASSERT_TRUE(oeffnen);
  EXPECT_EQ(oeffnen->Title(), "Datei öffnen…");
  EXPECT_EQ(oeffnen->Group(), "Datei");
  EXPECT_EQ(oeffnen->Shortcut(), "Strg+O");
  // The key is set by hand, without a document being opened. It alone decides what the palette
  // shows after the next rebuild.
  f.Kontext().Setze("editorOffen", true);
  lauf.Pumpe();
  EXPECT_TRUE(punkt("studio.kopieren"));
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

// Die Punkte eines Menüs als Text: „|“ für einen Trenner, „-“ vor einem gesperrten Punkt.
std::vector<std::string> Punkte(ItemsControl& menue) {
  std::vector<std::string> texte;
  for (std::int32_t i = 0; i < menue.Items().Count(); ++i) {
    const Ref<VelmorObject> p = menue.Items()[i];
    if (auto punkt = std::dynamic_pointer_cast<MenuItem>(p)) {
      const std::string* titel = Zeichenkette::TextVon(punkt->Header().get());
      // A disabled "Fehlt" becomes "-Fehlt". A header that is not text becomes "?", so it shows up
      // in the comparison instead of crashing it.
      texte.push_back((punkt->IsEnabled() ? "" : "-") + (titel ? *titel : "?"));
    } else {
      // An entry that is neither menu item nor separator also gives "?" and keeps its place, so
      // the positions in the list stay right.
      texte.push_back(p->TypVon().IstEin(Separator::KlassenTyp()) ? "|" : "?");
    }
  }
  return texte;
}

void Fuege(Hauptfenster& f, std::string_view json) {
  auto gelesen = protocol::ManifestLeser::Lies(json, "/test");
  // ASSERT_TRUE leaves only this helper. The calling test goes on, with the failure recorded.
  ASSERT_TRUE(gelesen.Manifest);
  EXPECT_EQ(f.Beitraege().Fuege(*gelesen.Manifest), std::vector<std::string>{});
}

TEST(Kontext, KontextmenueDesEditorsFolgtDenSchluesselnBeiJedemOeffnen) {
  base::TempOrdner t("studio-kontextmenue");
  const auto datei = t.Pfad() / "haupt.c";
  std::ofstream(datei) << "int x;\n";
  Fehlerprotokoll fehler;
  Studiolauf lauf(Studiolauf::Vorbereitung().Mit({datei.string()}));
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  lauf.Takt();
  const auto dokument = f.OffenesDokument(datei.string());
  ASSERT_TRUE(dokument);
  const Ref<CodeEditor> editor = dokument->Editor();
  const Ref<ContextMenu> menue = ContextMenuService::GetContextMenu(*editor);
  ASSERT_TRUE(menue);
  // Opens at a fixed place, lets one beat pass and reads the entries. The menu stays open, so the
  // caller closes it before the next opening.
  const auto oeffne = [&] {
    ContextMenuService::Oeffne(menue, *editor, PlacementMode::Absolute, 20, 20);
    lauf.Takt();
    return Punkte(*menue);
  };
  // Ohne Sprachdienst keine Definition; die Zwischenablage, der Haltepunkt in eigener Gruppe.
  const std::vector<std::string> ohne = {"Ausschneiden", "Kopieren", "Einfügen", "|",
                                         "Haltepunkt umschalten"};
  EXPECT_EQ(oeffne(), ohne);
  EXPECT_TRUE(menue->IsOpen());
  menue->SetIsOpen(false);
  // Kommt der Schlüssel der Sprache, steht der Punkt beim nächsten Öffnen da, ohne Neubau dazwischen.
  f.Kontext().Setze("sprache.definition", true);
  // The definition forms a group of its own at the top, so one separator comes with it.
  std::vector<std::string> mit = {"Gehe zu Definition", "|"};
  mit.insert(mit.end(), ohne.begin(), ohne.end());
  EXPECT_EQ(oeffne(), mit);
  menue->SetIsOpen(false);
  f.Kontext().Setze("sprache.definition", false);
  EXPECT_EQ(oeffne(), ohne);
  menue->SetIsOpen(false);
  lauf.Pumpe();

  // Eine Quelle ohne Einträge lässt kein Menü offen, bei keinem Öffnen.
  int gefragt = 0;
  // The source counts how often it is asked. Two openings must give two questions: an empty answer
  // is not remembered, and an entry that appears later would be shown.
  const Ref<Kontextmenue> leer = Kontextmenue::Haenge(*f.Eigenschaften(),
                                                      [&gefragt] {
                                                        ++gefragt;
                                                        return std::vector<core::MenueEintrag>{};
                                                      },
                                                      {});
  for (int i = 0; i < 2; ++i) {
    ContextMenuService::Oeffne(leer, *f.Eigenschaften(), PlacementMode::Absolute, 5, 5);
    lauf.Takt();
    EXPECT_FALSE(leer->IsOpen());
  }
  EXPECT_EQ(gefragt, 2);
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

TEST(Kontext, KontextmenueFuerKnotenUndMenuepunkte) {
  Fehlerprotokoll fehler;
  Studiolauf lauf;
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  Fuege(f, R"({"id": "test.knoten", "name": "Knoten", "version": "1.0.0", "einstieg": "Test.dll",
    "beitraege": {
      "befehle": [{"id": "test.loeschen", "titel": "Löschen"}, {"id": "test.umbenennen", "titel": "Umbenennen"},
                  {"id": "test.fehlt", "titel": "Fehlt"}],
      "menues": [
        {"ort": "ansicht/test", "befehl": "test.loeschen", "gruppe": "1_knoten@1", "wenn": "knotenKontext == 'datei'"},
        {"ort": "ansicht/test", "befehl": "test.umbenennen", "gruppe": "1_knoten@2", "wenn": "knotenKontext"},
        {"ort": "ansicht/test", "befehl": "test.fehlt", "gruppe": "2_fehlt"}]}})");
  struct Fall {
    std::optional<std::string> knoten;
    std::vector<std::string> titel;
  };
  // The first entry wants exactly 'datei', the second any value in knotenKontext, the third has no
  // condition. So "ordner" loses the first entry, and no node at all loses the first two.
  const std::vector<Fall> faelle = {
      {"datei", {"Löschen", "Umbenennen", "Fehlt"}},
      {"ordner", {"Umbenennen", "Fehlt"}},
      {std::nullopt, {"Fehlt"}},
  };
  for (const Fall& fall : faelle) {
    std::vector<std::string> titel;
    for (const core::MenueEintrag& e : f.KontextmenueFuer("ansicht/test", fall.knoten))
      if (!e.IstTrenner)
        titel.push_back(e.Titel);
    EXPECT_EQ(titel, fall.titel) << fall.knoten.value_or("(keiner)");
    // The query also sets the key in the window's context. Without a node it has to clear it,
    // otherwise "ordner" from the case before would still count.
    EXPECT_EQ(f.Kontext().Lies("knotenKontext"),
              fall.knoten ? std::optional<core::KontextWert>(*fall.knoten) : std::nullopt);
  }

  // Ein Menüpunkt führt seinen Befehl aus; einen, den es nicht mehr gibt, übergeht er still.
  int gelaufen = 0;
  // The manifest only declared test.loeschen; here it gets an action that counts its runs.
  // test.fehlt remains without one.
  f.Befehle().Registriere(core::StudioBefehl{
      "test.loeschen", "Löschen", std::nullopt, std::nullopt,
      core::StudioBefehl::Aktion([&gelaufen](std::vector<std::string>) -> base::Aufgabe<void> {
        ++gelaufen;
        co_return;
      })});
  // The last two fields say whether the entry is a separator and whether it is enabled; the false
  // at the end of "Fehlt" is what makes it "-Fehlt".
  core::MenueEintrag untermenue{"Test", std::nullopt, std::nullopt, {}, false, true};
  untermenue.Kinder = {{"Löschen", "test.loeschen", "Entf", {}, false, true},
                       core::MenueEintrag::Trenner(),
                       {"Fehlt", "test.fehlt", std::nullopt, {}, false, false}};
  const Ref<MenuItem> punkt = f.Menuepunkt(untermenue);
  EXPECT_EQ(Punkte(*punkt), (std::vector<std::string>{"Löschen", "|", "-Fehlt"}));
  const auto kind = [&](std::int32_t i) { return std::dynamic_pointer_cast<MenuItem>(punkt->Items()[i]); };
  EXPECT_EQ(kind(0)->InputGestureText(), "Entf");
  kind(0)->OnClick();
  // Built disabled, the item is enabled by hand so that the click gets through to a command with
  // nothing to run.
  kind(2)->SetIsEnabled(true);
  kind(2)->OnClick();
  lauf.Pumpe();
  EXPECT_EQ(gelaufen, 1);
  // Passing over it silently means both: no line in the general output and no recorded error.
  EXPECT_EQ(f.Ausgabe()->Text("Allgemein"), "");
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

}  // namespace
}  // namespace velmor::studio::app::test
