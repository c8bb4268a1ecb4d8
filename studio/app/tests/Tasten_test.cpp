// Tasten des Hauptfensters: die Namen der Tasten als Tabelle und die Kürzel im Fenster auf dem
// Headless-Host, vom fokussierten Editor aus. Ein Tor des Befehlsregisters schreibt mit, welcher
// Befehl laufen wollte, und lässt nur das Speichern durch.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "studio/app/EditorDokument.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/BeitragsRegister.h"
#include "studio/core/KontextWerte.h"
#include "studio/protocol/ManifestLeser.h"
#include "ui/controls/code/CodeEditor.h"

namespace velmor::studio::app::test {
namespace {

namespace fs = std::filesystem;
using namespace velmor::ui;

TEST(Tasten, NamenDerTasten) {
  // The rows without a name matter as much as the others: they pin modifiers and keys such as
  // NumPad5 as unnamed. Names are not unique, since Add and OemPlus both give "+", so a name does
  // not lead back to one key.
  const std::vector<std::pair<Key, std::optional<std::string_view>>> faelle = {
      {Key::Back, "Rücktaste"},
      {Key::Tab, "Tab"},
      {Key::Enter, "Enter"},
      {Key::Escape, "Esc"},
      {Key::Space, "Leertaste"},
      {Key::PageUp, "BildAuf"},
      {Key::PageDown, "BildAb"},
      {Key::End, "Ende"},
      {Key::Home, "Pos1"},
      {Key::Left, "Links"},
      {Key::Up, "Oben"},
      {Key::Right, "Rechts"},
      {Key::Down, "Unten"},
      {Key::Insert, "Einfg"},
      {Key::Delete, "Entf"},
      {Key::Pause, "Pause"},
      {Key::D0, "0"},
      {Key::D9, "9"},
      {Key::A, "A"},
      {Key::Z, "Z"},
      {Key::Add, "+"},
      {Key::OemPlus, "+"},
      {Key::Subtract, "-"},
      {Key::OemMinus, "-"},
      {Key::F1, "F1"},
      {Key::F10, "F10"},
      {Key::F24, "F24"},
      {Key::OemComma, ","},
      {Key::OemPeriod, "."},
      {Key::OemTilde, "Ö"},
      {Key::None, std::nullopt},
      {Key::LeftShift, std::nullopt},
      {Key::RightCtrl, std::nullopt},
      {Key::LWin, std::nullopt},
      {Key::PrintScreen, std::nullopt},
      {Key::CapsLock, std::nullopt},
      {Key::Apps, std::nullopt},
      {Key::NumPad5, std::nullopt},
      {Key::Multiply, std::nullopt},
      {Key::Decimal, std::nullopt},
      {Key::Divide, std::nullopt},
      {Key::OemSemicolon, std::nullopt},
      {Key::OemQuestion, std::nullopt},
      {Key::OemOpenBrackets, std::nullopt},
      {Key::OemPipe, std::nullopt},
      {Key::OemQuotes, std::nullopt},
      {Key::OemBackslash, std::nullopt},
      {Key::Oem8, std::nullopt},
  };
  for (const auto& [taste, name] : faelle)
    EXPECT_EQ(Hauptfenster::Tastenname(taste), name) << static_cast<int>(taste);
  // Benannt sind genau die Tasten der Tafel: 16 benannte, 10 Ziffern, 26 Buchstaben, 4 Zeichen für
  // + und -, 24 Funktionstasten, Komma, Punkt und Ö; jenseits der Aufzählung keine.
  int benannt = 0;
  // Counting over all values from 0 to 255 finds a key that gained a name without a row in the
  // table: 16 + 10 + 26 + 4 + 24 + 3 = 83. It also asks for values beyond the enumeration, which
  // must yield no name.
  for (int i = 0; i < 256; ++i)
    benannt += Hauptfenster::Tastenname(static_cast<Key>(i)).has_value();
  EXPECT_EQ(benannt, 83);
}

TEST(Tasten, KuerzelImFensterMitFokussiertemEditor) {
  base::TempOrdner t("studio-tasten");
  const auto datei = t.Pfad() / "main.c";
  // The file must exist before the run gets its path as an argument. Binary mode keeps the line
  // end as one byte, which the comparison at the end relies on.
  std::ofstream(datei, std::ios::binary) << "int x;\n";
  // Created before the run, so that errors during the start are collected too.
  Fehlerprotokoll fehler;
  Studiolauf lauf(Studiolauf::Vorbereitung().Mit({datei.string()}));
  // The document from the command line is asked for only once the deferred start has finished;
  // Gestartet turns the dispatcher for that, for 20 seconds at most.
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  // Befehle, deren Abschnitt es vielleicht noch nicht gibt; das Tor soll sie sehen.
  for (const char* id : {"debuggen.starten", "debuggen.weiter", "editor.formatieren"})
    f.Befehle().Registriere(core::StudioBefehl{
        id, id, std::nullopt, std::nullopt,
        core::StudioBefehl::Aktion([](std::vector<std::string>) -> base::Aufgabe<void> { co_return; })});
  std::vector<std::string> gelaufen;
  // The gate notes the id before it decides, so refused commands show up in gelaufen as well.
  // Refusing keeps a step such as Strg+K Strg+O from really running its command, yet the shortcut
  // still counts as handled: the key does not reach the editor.
  f.Befehle().Erlaubt([&gelaufen](const std::string& id) {
    gelaufen.push_back(id);
    return id == "studio.speichern";
  });
  auto dokument = f.OffenesDokument(datei.string());
  ASSERT_TRUE(dokument);
  lauf.Takt();
  ASSERT_TRUE(dokument->Editor()->Focus());
  // Was der Editor von den Tasten sieht, die das Fenster nicht nahm.
  std::vector<Key> imEditor;
  dokument->Editor()->AddHandler(
      UIElement::PreviewKeyDownEvent,
      RoutedEventHandler<KeyEventArgs>(
          [&imEditor](VelmorObject&, KeyEventArgs& e) { imEditor.push_back(e.Key); }));

  constexpr auto S = ModifierKeys::Control, U = ModifierKeys::Shift, N = ModifierKeys::None;
  const std::string bereit(Hauptfenster::kBereit), kein(Hauptfenster::kKeinBefehl);
  // The steps share one window: a begun shortcut, the context values and the status carry over
  // from row to row, so the order is part of the test.
  struct Schritt {
    Key taste;
    ModifierKeys mod;
    // Was der Schritt setzt, bevor die Taste kommt.
    std::vector<std::pair<std::string, std::optional<bool>>> kontext;
    // Whether the editor saw the key at all; false means the window took it for a shortcut.
    bool imEditor;
    // Der Hauptstatus danach; leer: wie vorher.
    std::string status;
    std::vector<std::string> befehle;
  };
  // Strg+J belongs to no shortcut and goes through to the editor. After Strg+K a plain O matches
  // nothing: it ends the waiting and is swallowed, so it types nothing. A lone LeftShift does not
  // end the waiting, otherwise second keys with Umschalt could not be reached. F5 depends on the
  // context: it starts at first, does nothing while "debuggen.laeuft" holds, and continues once
  // "debuggen.angehalten" is added.
  const std::vector<Schritt> schritte = {
      {Key::A, U, {}, true, "", {}},
      {Key::J, S, {}, true, "", {}},
      {Key::K, S, {}, false, Hauptfenster::WartetText("Strg+K"), {}},
      {Key::O, N, {}, false, kein, {}},
      {Key::K, S, {}, false, Hauptfenster::WartetText("Strg+K"), {}},
      {Key::O, S, {}, false, bereit, {"studio.ordnerOeffnen"}},
      {Key::W, S, {}, false, Hauptfenster::WartetText("Strg+W"), {}},
      {Key::E, N, {}, false, bereit, {"studio.ansicht.fehlerliste"}},
      {Key::K, S, {{"editorOffen", true}}, false, Hauptfenster::WartetText("Strg+K"), {}},
      {Key::LeftShift, U, {}, true, Hauptfenster::WartetText("Strg+K"), {}},
      {Key::D, S, {}, false, bereit, {"editor.formatieren"}},
      {Key::F5, N, {}, false, "", {"debuggen.starten"}},
      {Key::F5, N, {{"debuggen.laeuft", true}}, true, "", {}},
      {Key::F5, N, {{"debuggen.angehalten", true}}, false, "", {"debuggen.weiter"}},
      {Key::S, S, {}, false, "Gespeichert: main.c", {"studio.speichern"}},
  };
  for (std::size_t i = 0; i < schritte.size(); ++i) {
    const Schritt& s = schritte[i];
    SCOPED_TRACE(i);
    // Values set here are not taken back after the step: "debuggen.laeuft" from one F5 row still
    // holds in the next.
    for (const auto& [schluessel, wert] : s.kontext)
      f.Kontext().Setze(schluessel, *wert);
    imEditor.clear();
    gelaufen.clear();
    // Taken right before the key, so a row with an empty status demands that this very key left
    // the text alone.
    const std::string vorher = f.Hauptstatus();
    lauf.Taste(s.taste, s.mod);
    EXPECT_EQ(!imEditor.empty(), s.imEditor);
    EXPECT_EQ(f.Hauptstatus(), s.status.empty() ? vorher : s.status);
    EXPECT_EQ(gelaufen, s.befehle);
    // Taste sends key events without text, so the letter has to be sent separately. It also gives
    // the document the change that Strg+S in the last row has to save.
    if (i == 0) {
      // Umschalt mit einem Buchstaben ist Text: er erreicht den Editor.
      lauf.Hostfenster()->Sende(EingabeEreignis::Text('A', U, 1000000));
      lauf.Pumpe();
      ASSERT_TRUE(dokument->Geaendert());
    }
  }
  // Strg+S speicherte, obwohl der Editor den Fokus hat.
  EXPECT_FALSE(dokument->Geaendert());
  // The flag alone would not prove that anything was written, so the file itself is read: the "A"
  // typed in the first step stands before the old text.
  std::stringstream gelesen;
  gelesen << std::ifstream(datei, std::ios::binary).rdbuf();
  EXPECT_EQ(gelesen.str(), "Aint x;\n");
  // The last begun shortcut was finished by Strg+D, and nothing after it may leave the window
  // waiting.
  EXPECT_FALSE(f.KuerzelWartet());
  // Commands refused by the gate must not surface as unhandled errors.
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

// Ein Kürzel, dessen Befehl scheitert, hinterlässt nur die Zeile des Registers in „Erweiterungen“;
// eines, dessen Befehl es nicht gibt, gar nichts.
TEST(Tasten, ScheiternderBefehlEinesKuerzels) {
  base::TempOrdner t("studio-tasten");
  const auto datei = t.Pfad() / "main.c";
  std::ofstream(datei, std::ios::binary) << "int x;\n";
  Fehlerprotokoll fehler;
  Studiolauf lauf(Studiolauf::Vorbereitung().Mit({datei.string()}));
  ASSERT_TRUE(lauf.Gestartet());
  auto& f = lauf.Fenster();
  // The shortcuts come in through a manifest, the way an extension contributes them. Only
  // "test.scheitert" gets a command below; "test.fehlt" deliberately stays without one.
  auto gelesen = protocol::ManifestLeser::Lies(
      R"({"id": "test.tasten", "name": "Tasten", "version": "1.0.0", "einstieg": "Test.dll",
          "beitraege": {"kuerzel": [{"befehl": "test.scheitert", "taste": "Strg+J"},
                                    {"befehl": "test.fehlt", "taste": "Strg+Umschalt+J"}]}})",
      "/test");
  // The manifest is dereferenced next, so a failed reading has to end the test here.
  ASSERT_TRUE(gelesen.Manifest);
  EXPECT_EQ(f.Beitraege().Fuege(*gelesen.Manifest), std::vector<std::string>{});
  f.Befehle().Registriere(
      core::StudioBefehl{"test.scheitert", "Scheitert", std::nullopt, std::nullopt,
                         core::StudioBefehl::Aktion([](std::vector<std::string>) -> base::Aufgabe<void> {
                           // Without co_await or co_return this lambda is an ordinary function,
                           // not a coroutine: the error leaves the call itself, before any Aufgabe
                           // exists. The caller must therefore guard the call and not just the
                           // waiting for its result.
                           throw base::UngueltigeOperationFehler("Geht nicht.");
                         })});
  auto dokument = f.OffenesDokument(datei.string());
  ASSERT_TRUE(dokument);
  lauf.Takt();
  ASSERT_TRUE(dokument->Editor()->Focus());
  // The section may already hold lines from the start, so the test compares with this state plus
  // the one new line.
  const std::string vorher = f.Ausgabe()->Text("Erweiterungen");
  lauf.Taste(Key::J, ModifierKeys::Control);
  lauf.Taste(Key::J, static_cast<ModifierKeys>(static_cast<int>(ModifierKeys::Control) |
                                               static_cast<int>(ModifierKeys::Shift)));
  lauf.Pumpe();
  // Both shortcuts have been pressed by now, so the exact comparison also shows that the one
  // without a command added no line.
  EXPECT_EQ(f.Ausgabe()->Text("Erweiterungen"), vorher + "Befehl „test.scheitert“: Geht nicht.\n");
  EXPECT_EQ(f.Ausgabe()->Text("Allgemein"), "");
  // The error was reported once in the output and must not reach the unhandled errors as well.
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

}  // namespace
}  // namespace velmor::studio::app::test
