// Das eingebaute Manifest: es liest sich ohne Warnung, passt in ein leeres Register, hat die
// vorgesehenen Mengen, und seine Kürzel wählen F5 nach dem Zustand des Debuggens.

#include "studio/app/KernBefehle.h"

#include <gtest/gtest.h>

#include "studio/core/BefehlsRegister.h"
#include "studio/core/BeitragsRegister.h"
#include "studio/core/KontextWerte.h"
#include "studio/protocol/ManifestLeser.h"

namespace velmor::studio::app {
namespace {

// Reads the built-in manifest, adds it to empty registers and presses its shortcuts.
// BeitragsRegister is built on a BefehlsRegister, which therefore has to exist first. The shortcut
// table belongs to the contributions and picks a command by the context values handed to it with
// each key.
TEST(KernBefehle, LiestSichSauberUndPasstInsLeereRegister) {
  const auto gelesen = protocol::ManifestLeser::Lies(KernBefehle::Text(), ".");
  ASSERT_TRUE(gelesen.Manifest);
  EXPECT_EQ(gelesen.Fehler, std::vector<std::string>{});
  const auto& m = KernBefehle::Manifest();
  EXPECT_EQ(m.Id, "velmor.studio");
  EXPECT_EQ(m.Version, "2.1.0");
  // The counts are exact: whoever adds or removes an entry in the manifest must adjust the number
  // here.
  EXPECT_EQ(m.Beitraege.Befehle.size(), 51u);
  EXPECT_EQ(m.Beitraege.Menues.size(), 54u);
  EXPECT_EQ(m.Beitraege.Leisten.size(), 12u);
  EXPECT_EQ(m.Beitraege.Kuerzel.size(), 37u);
  EXPECT_EQ(m.Beitraege.Einstellungen.size(), 2u);
  EXPECT_TRUE(m.Beitraege.Ansichten.empty());
  EXPECT_TRUE(m.Beitraege.Sprachen.empty());
  EXPECT_TRUE(m.Beitraege.Debugger.empty());

  core::BefehlsRegister befehle;
  core::BeitragsRegister beitraege(befehle);
  EXPECT_EQ(beitraege.Fuege(m), std::vector<std::string>{});
  EXPECT_EQ(KernBefehle::Befehl("studio.info")->Titel, "Info zu Velmor.Studio");
  EXPECT_EQ(KernBefehle::Befehl("studio.kopieren")->Freigabe, "editorOffen");
  EXPECT_EQ(KernBefehle::Befehl("fehlt"), nullptr);
}

TEST(KernBefehle, F5UndAkkorde) {
  core::BefehlsRegister befehle;
  core::BeitragsRegister beitraege(befehle);
  beitraege.Fuege(KernBefehle::Manifest());
  auto& tafel = beitraege.Kuerzel();
  core::KontextWerte kontext;
  using A = core::KuerzelErgebnis::Art;

  struct Fall {
    const char* Name;
    bool Laeuft, Angehalten;
    A Art;
    const char* Befehl;
  };
  // While the program runs without being halted, neither starting nor continuing applies, so F5
  // gives Keines and an empty id.
  const Fall faelle[] = {
      {"nichts läuft", false, false, A::Befehl, "debuggen.starten"},
      {"angehalten", true, true, A::Befehl, "debuggen.weiter"},
      {"läuft, nicht angehalten", true, false, A::Keines, ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    // The context is shared by all cases; setting both keys each time leaves nothing over from the
    // case before.
    kontext.Setze("debuggen.laeuft", f.Laeuft);
    kontext.Setze("debuggen.angehalten", f.Angehalten);
    const auto e = tafel.Druecke("F5", core::Modifikator{}, &kontext);
    EXPECT_EQ(e.Ergebnis, f.Art);
    EXPECT_EQ(e.Id, f.Befehl);
  }
  // Die ersten Tasten der Akkorde tragen keinen Befehl.
  for (const char* erste : {"Strg+K", "Strg+R", "Strg+W", "Strg+Alt+V", "Strg+Alt+W"}) {
    SCOPED_TRACE(erste);
    EXPECT_EQ(tafel.Waehle(erste, &kontext), std::nullopt);
  }
  // A chord is one string with a space between its two strokes; only the whole of it finds the
  // command.
  EXPECT_EQ(tafel.Waehle("Strg+K Strg+O", &kontext), "studio.ordnerOeffnen");
  EXPECT_EQ(tafel.Waehle("Strg+Alt+W 1", &kontext), "debuggen.fenster.ueberwachen");
}

}  // namespace
}  // namespace velmor::studio::app
