// Der Tastaturfokus des Hauptfensters auf dem Headless-Host, ohne einen Klick: nach dem ersten
// Aktivieren wirken die Kürzel, der Editor der Datei aus der Befehlszeile hat den Fokus, ein
// Sprung gibt ihn dem Editor seines Ziels, und die zweite Taste eines Kürzels tippt nichts. Die
// Tasten kommen, wie ein Host sie liefert: Druck, sein Text, Loslassen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "protocols/Dateiuri.h"
#include "protocols/Location.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/tests/Studiolauf.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/core/EingabeVerwaltung.h"

namespace velmor::studio::app::test {
namespace {

namespace fs = std::filesystem;
using namespace velmor::ui;

// Eine Taste wie vom Host: gedrückt, ihr Text (wenn sie einen hat), losgelassen.
void Druecke(Studiolauf& lauf, Key taste, ModifierKeys mod, std::optional<char> text = std::nullopt) {
  static std::int64_t zeit = 1000000;
  auto hf = lauf.Hostfenster();
  hf->Sende(EingabeEreignis::Taste(true, taste, mod, false, ++zeit));
  if (text)
    hf->Sende(EingabeEreignis::Text(static_cast<unsigned char>(*text), mod, ++zeit));
  hf->Sende(EingabeEreignis::Taste(false, taste, mod, false, ++zeit));
  lauf.Pumpe();
}

UIElement* Fokus(Hauptfenster& f) {
  const EingabeVerwaltung* v = EingabeVerwaltung::Von(&f);
  return v ? v->Fokus() : nullptr;
}

// Aktiv wie vom Desktop gemeldet, dann Bilder, bis keines mehr aussteht.
void Aktiviere(Studiolauf& lauf) {
  lauf.Hostfenster()->Melde(FensterAenderungsArt::Aktiviert);
  lauf.Pumpe();
  lauf.Takt();
}

constexpr auto kStrg = ModifierKeys::Control;
const auto kStrgAlt =
    static_cast<ModifierKeys>(static_cast<int>(ModifierKeys::Control) | static_cast<int>(ModifierKeys::Alt));

TEST(Fokus, StartMitDateiOhneKlick) {
  base::TempOrdner t("studio-fokus");
  const auto datei = t.Pfad() / "main.c";
  std::ofstream(datei, std::ios::binary) << "int x;\n";
  Fehlerprotokoll fehler;
  Studiolauf lauf(Studiolauf::Vorbereitung().Mit({t.Pfad().string(), datei.string()}));
  Aktiviere(lauf);
  ASSERT_TRUE(lauf.Gestartet());
  lauf.Takt();
  auto& f = lauf.Fenster();
  const auto dokument = f.OffenesDokument(datei.string());
  ASSERT_TRUE(dokument);
  EXPECT_EQ(Fokus(f), dokument->Editor().get());

  // Strg+Alt+B zeigt die Haltepunkte, ohne dass vorher jemand klickte.
  Druecke(lauf, Key::B, kStrgAlt);
  lauf.Takt();
  ASSERT_TRUE(f.Andockbereich()->ActiveContent());
  EXPECT_EQ(f.Andockbereich()->ActiveContent()->Id(), "debuggen.haltepunkte");

  // Strg+W E und Strg+Alt+V L: die Befehle laufen, ins Dokument kommt kein „e“ und kein „l“.
  ASSERT_TRUE(dokument->Editor()->Focus());
  Druecke(lauf, Key::W, kStrg);
  Druecke(lauf, Key::E, ModifierKeys::None, 'e');
  lauf.Takt();
  EXPECT_EQ(f.Andockbereich()->ActiveContent()->Id(), "studio.fehlerliste");
  ASSERT_TRUE(dokument->Editor()->Focus());
  Druecke(lauf, Key::V, kStrgAlt);
  Druecke(lauf, Key::L, ModifierKeys::None, 'l');
  lauf.Takt();
  EXPECT_EQ(f.Andockbereich()->ActiveContent()->Id(), "debuggen.lokal");
  EXPECT_FALSE(dokument->Geaendert());
  EXPECT_EQ(dokument->Editor()->Document()->Puffer().Text(), u"int x;\n");
  // Ein Buchstabe ohne Kürzel kommt an.
  ASSERT_TRUE(dokument->Editor()->Focus());
  Druecke(lauf, Key::Q, ModifierKeys::None, 'q');
  EXPECT_TRUE(dokument->Geaendert());
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

TEST(Fokus, StartOhneDateiNimmtDenDokumentbereich) {
  base::TempOrdner t("studio-fokus");
  Studiolauf lauf(Studiolauf::Vorbereitung().Mit({t.Pfad().string()}));
  ASSERT_TRUE(lauf.Gestartet());
  Aktiviere(lauf);
  auto& f = lauf.Fenster();
  EXPECT_EQ(Fokus(f), f.Andockbereich().get());
  Druecke(lauf, Key::W, kStrg);
  Druecke(lauf, Key::E, ModifierKeys::None, 'e');
  lauf.Takt();
  ASSERT_TRUE(f.Andockbereich()->ActiveContent());
  EXPECT_EQ(f.Andockbereich()->ActiveContent()->Id(), "studio.fehlerliste");
}

// Ein Sprung in eine Datei, die noch nicht offen ist, gibt ihrem Editor den Fokus, sobald er
// angeordnet ist.
TEST(Fokus, SprungInEineNeueDatei) {
  base::TempOrdner t("studio-fokus");
  const auto a = t.Pfad() / "a.c", b = t.Pfad() / "b.c";
  std::ofstream(a, std::ios::binary) << "int a;\n";
  std::ofstream(b, std::ios::binary) << "int b;\nint c;\n";
  Studiolauf lauf(Studiolauf::Vorbereitung().Mit({t.Pfad().string(), a.string()}));
  ASSERT_TRUE(lauf.Gestartet());
  Aktiviere(lauf);
  auto& f = lauf.Fenster();
  ASSERT_TRUE(f.OffenesDokument(a.string()));
  EXPECT_EQ(Fokus(f), f.OffenesDokument(a.string())->Editor().get());
  protocols::Location ort;
  ort.Uri = protocols::Dateiuri::Von(b.string());
  ort.Range.Start = {1, 4};
  ort.Range.End = {1, 4};
  f.Springe(ort);
  lauf.Takt();
  const auto dokument = f.OffenesDokument(b.string());
  ASSERT_TRUE(dokument);
  EXPECT_EQ(Fokus(f), dokument->Editor().get());
}

}  // namespace
}  // namespace velmor::studio::app::test
