// Die Fabrik: Wünsche gegen Objektidentität, der Speicher mit Verdrängung des ältesten, eine
// Anfrage aus dem Bau heraus, Threads mit überlappenden Wünschen, das Standardtheme der Elemente.

#include "ui/theme/Klar.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ui/core/FrameworkElement.h"

namespace velmor::ui {
namespace {

using graphics::Color;

// Reads the font back from the finished resources, so the tests check what the theme really
// carries and not the wish it was built from.
std::string Schrift(const Ref<Theme>& t) {
  std::string s;
  t->Resources().TryGet(&Theme::Schriftfamilie, s);
  return s;
}

// The cast is unchecked: it needs a theme whose accent entry exists and is a SolidColorBrush.
Color Akzent(const Ref<Theme>& t) {
  PinselRef p;
  t->Resources().TryGet(&Klar::Farben::Akzent, p);
  return static_cast<const graphics::SolidColorBrush&>(*p).Color();
}

// Ties the build hook to a scope, so it is removed even when an exception leaves the block. The
// destructor sets nullptr and does not restore an earlier hook, so these scopes must not be
// nested.
struct Hakenbereich {
  explicit Hakenbereich(Klar::Bauhaken h) { Klar::SetzeBauhaken(h); }
  ~Hakenbereich() { Klar::SetzeBauhaken(nullptr); }
};

TEST(Klar, WuenscheGegenIdentitaet) {
  const Ref<Theme>& hell = Klar::Hell();
  const Ref<Theme>& dunkel = Klar::Dunkel();
  EXPECT_EQ(hell->Name(), "Klar hell");
  EXPECT_EQ(dunkel->Name(), "Klar dunkel");
  EXPECT_FALSE(hell->Dunkel);
  EXPECT_TRUE(dunkel->Dunkel);
  EXPECT_EQ(hell->Familie, 1);
  EXPECT_TRUE(hell->Eingefroren() && dunkel->Eingefroren());
  // Compares the addresses of the returned references: repeated calls hand out the same Ref
  // object, not merely an equal one.
  EXPECT_EQ(&Klar::Hell(), &hell);

  const Color blau = Color::FromArgb(0xFF, 0x00, 0x78, 0xD4);
  struct Fall {
    const char* Name;
    bool Dunkel;
    std::optional<Color> Akzent;
    const char* Schrift;
    const Theme* Erwartet;  // nullptr: ein eigenes, neues Theme
  };
  // The first three rows express no wish of their own, since a blank or exact default font without
  // an accent leads to the shared theme. The font name is compared with its case, and any stated
  // accent counts as a wish, even the default value.
  const Fall faelle[] = {
      {"drei Leerzeichen", false, std::nullopt, "   ", hell.get()},
      {"leer", false, std::nullopt, "", hell.get()},
      {"Vorgabe dunkel", true, std::nullopt, "Segoe UI Variable", dunkel.get()},
      {"Vorgabe klein geschrieben", false, std::nullopt, "segoe ui variable", nullptr},
      {"Akzent gleich der Vorgabe", false, Klar::kAkzentHell, "", nullptr},
      {"eigener Akzent", true, blau, "Segoe UI Variable", nullptr},
  };
  for (const auto& f : faelle) {
    const Ref<Theme> t = Klar::Erzeuge(f.Dunkel, f.Akzent, f.Schrift);
    if (f.Erwartet) {
      EXPECT_EQ(t.get(), f.Erwartet) << f.Name;
      continue;
    }
    EXPECT_NE(t, hell) << f.Name;
    EXPECT_NE(t, dunkel) << f.Name;
    EXPECT_EQ(t->Name(), f.Dunkel ? "Klar dunkel" : "Klar hell") << f.Name;
    EXPECT_TRUE(t->Eingefroren()) << f.Name;
    // Gleiche Wünsche geben dasselbe Objekt, die andere Helligkeit ein anderes.
    EXPECT_EQ(Klar::Erzeuge(f.Dunkel, f.Akzent, f.Schrift), t) << f.Name;
    // Flips the brightness alone, which shows that it belongs to the key of the store.
    const Ref<Theme> anders = Klar::Erzeuge(!f.Dunkel, f.Akzent, f.Schrift);
    EXPECT_NE(anders, t) << f.Name;
    EXPECT_EQ(anders->Dunkel, !f.Dunkel) << f.Name;
  }
  EXPECT_EQ(Schrift(Klar::Erzeuge(false, std::nullopt, "segoe ui variable")), "segoe ui variable");
  // A blank font beside a real accent falls back to the default font, though the theme itself is a
  // new one.
  EXPECT_EQ(Schrift(Klar::Erzeuge(false, Klar::kAkzentHell, " ")), "Segoe UI Variable");
  // Der angegebene Akzent wird abgeleitet, auch wenn er der Vorgabe gleicht.
  EXPECT_EQ(Akzent(Klar::Erzeuge(false, Klar::kAkzentHell, "")), Color::FromArgb(0xFF, 0x00, 0x4C, 0x93));
  // The shared light theme carries the default accent unchanged, unlike the theme above that was
  // asked for the same colour.
  EXPECT_EQ(Akzent(hell), Klar::kAkzentHell);
  // Der Akzent zählt mit allen vier Kanälen.
  const Color halb = Color::FromArgb(0x80, 0x00, 0x78, 0xD4);
  const Ref<Theme> mitHalb = Klar::Erzeuge(true, halb, "");
  EXPECT_NE(mitHalb, Klar::Erzeuge(true, blau, ""));
  // The alpha value separates the two themes in the store, but the derived accent is the same for
  // 0x80 and 0xFF.
  EXPECT_EQ(Akzent(mitHalb), Akzent(Klar::Erzeuge(true, blau, "")));
}

TEST(Klar, SpeicherVerdraengtDasAeltesteZuerst) {
  std::vector<std::string> schriften;
  for (int i = 0; i <= 16; ++i)
    schriften.push_back("Verdraengt " + std::to_string(i));
  std::vector<Ref<Theme>> themes;
  // Sixteen new fonts fill the store completely, so entries left by earlier tests are pushed out
  // and the count below does not depend on the test order.
  for (int i = 0; i < 16; ++i)
    themes.push_back(Klar::Erzeuge(false, std::nullopt, schriften[i]));
  EXPECT_EQ(Klar::SpeicherAnzahl(), 16u);
  // The hits follow the order of insertion, so entry 0 remains the oldest whether or not a hit
  // renews the age.
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(Klar::Erzeuge(false, std::nullopt, schriften[i]), themes[i]) << i;
  // Das 17. verdrängt das erste; das erste neu gefragt ist ein neues Objekt und verdrängt das zweite.
  const Ref<Theme> siebzehn = Klar::Erzeuge(false, std::nullopt, schriften[16]);
  EXPECT_EQ(Klar::SpeicherAnzahl(), 16u);
  const Ref<Theme> erstesNeu = Klar::Erzeuge(false, std::nullopt, schriften[0]);
  EXPECT_NE(erstesNeu, themes[0]);
  EXPECT_EQ(Schrift(themes[0]), schriften[0]);  // das verdrängte bleibt gültig
  // After the two evictions the store holds fonts 2 to 16 and the new 0. These three hits change
  // nothing in it; the request for font 1 must come last, because it builds again and evicts
  // another entry.
  EXPECT_EQ(Klar::Erzeuge(false, std::nullopt, schriften[2]), themes[2]);
  EXPECT_EQ(Klar::Erzeuge(false, std::nullopt, schriften[16]), siebzehn);
  EXPECT_EQ(Klar::Erzeuge(false, std::nullopt, schriften[0]), erstesNeu);
  EXPECT_NE(Klar::Erzeuge(false, std::nullopt, schriften[1]), themes[1]);
  EXPECT_EQ(Klar::SpeicherAnzahl(), 16u);
}

// Was der Haken aus dem Bau heraus beobachtet.
std::string hakenMeldung;
bool hakenSahHell = false;

// Tries three requests from inside a build. The first succeeds, the error of the second is caught
// and recorded, and the error of the third is left to escape, so that it breaks off the outer
// build as well.
void FrageImBau(Theme&) {
  hakenSahHell = Klar::Hell() != nullptr;  // besteht schon: gelingt auch im Bau
  try {
    (void)Klar::Erzeuge(false);  // auch mit den Vorgaben geprüft
  } catch (const base::UngueltigeOperationFehler& f) {
    hakenMeldung = f.what();
  }
  (void)Klar::Erzeuge(true, std::nullopt, "Innen");
}

TEST(Klar, AnfrageAusDemBauScheitertOhneSpur) {
  // Makes sure that the light theme exists before the hook asks for it; the hook expects to get it
  // without a build.
  const Ref<Theme>& hell = Klar::Hell();
  const std::size_t vorher = Klar::SpeicherAnzahl();
  {
    Hakenbereich haken(&FrageImBau);
    try {
      (void)Klar::Erzeuge(false, std::nullopt, "Aussen");
      // Reached only if the error from the hook did not get through to the caller.
      ADD_FAILURE() << "kein Fehler";
    } catch (const base::UngueltigeOperationFehler& f) {
      EXPECT_STREQ(f.what(), "Klar.Erzeuge wurde während des Aufbaus eines Klar-Themes erneut aufgerufen.");
    }
  }
  EXPECT_TRUE(hakenSahHell);
  EXPECT_EQ(hakenMeldung, "Klar.Erzeuge wurde während des Aufbaus eines Klar-Themes erneut aufgerufen.");
  // The abandoned build has left no entry behind, neither for "Aussen" nor for "Innen".
  EXPECT_EQ(Klar::SpeicherAnzahl(), vorher);
  // Marke und Sperre sind frei: derselbe Thread baut gleich danach.
  const Ref<Theme> aussen = Klar::Erzeuge(false, std::nullopt, "Aussen");
  EXPECT_EQ(Schrift(aussen), "Aussen");
  EXPECT_EQ(Klar::Erzeuge(false, std::nullopt, "Aussen"), aussen);
  EXPECT_EQ(&Klar::Hell(), &hell);
}

// Guards the counter map, since the hook runs on whichever thread is building.
std::mutex zaehlerSperre;
std::map<std::string, int> gebaut;

// Counts builds under font plus brightness, for example "Parallel 2 dunkel". The resources are
// read before the lock is taken, so it covers just the shared map.
void ZaehleBau(Theme& t) {
  std::string s;
  t.Resources().TryGet(&Theme::Schriftfamilie, s);
  std::lock_guard sperre(zaehlerSperre);
  ++gebaut[s + (t.Dunkel ? " dunkel" : " hell")];
}

TEST(Klar, ThreadsMitUeberlappendenWuenschen) {
  // Set before the first thread starts and removed after the last one has been joined, so no build
  // in between escapes the count.
  Hakenbereich haken(&ZaehleBau);
  constexpr int kThreads = 8;
  constexpr int kWuensche = 6;
  std::atomic<int> bereit{0};
  // Both vectors get their full size beforehand. Each thread writes to its own slot, so no lock is
  // needed and nothing is reallocated under the threads.
  std::vector<std::vector<Ref<Theme>>> ergebnisse(kThreads);
  std::vector<const Theme*> geteilt(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      ++bereit;
      // Spins until all eight threads have arrived, so that their requests really overlap.
      while (bereit.load() < kThreads) {
      }
      geteilt[i] = (i % 2 ? Klar::Dunkel() : Klar::Hell()).get();
      // Jeder Thread fragt die Wünsche in anderer Reihenfolge.
      for (int j = 0; j < kWuensche; ++j) {
        // Rotates the six wishes by the thread number: thread 2 asks for 2, 3, 4, 5, 0, 1. The
        // lowest bit selects the brightness and w / 2 the font, so w = 5 means dark with "Parallel
        // 2".
        const int w = (i + j) % kWuensche;
        ergebnisse[i].push_back(Klar::Erzeuge(w % 2 == 1, std::nullopt, "Parallel " + std::to_string(w / 2)));
      }
    });
  for (auto& t : threads)
    t.join();
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(geteilt[i], (i % 2 ? Klar::Dunkel() : Klar::Hell()).get());
    for (int j = 0; j < kWuensche; ++j) {
      const int w = (i + j) % kWuensche;
      // Thread 0 asked in the order 0 to 5, so its result w belongs to wish w and can serve as the
      // reference for the others.
      EXPECT_EQ(ergebnisse[i][j], ergebnisse[0][w]) << i << " " << j;
    }
  }
  // Each wish was built exactly once despite eight requests. Six entries stay well below the
  // sixteen places of the store, so eviction cannot force a second build. The map is read without
  // the lock because all threads have ended.
  for (int w = 0; w < kWuensche; ++w)
    EXPECT_EQ((gebaut["Parallel " + std::to_string(w / 2) + (w % 2 ? " dunkel" : " hell")]), 1) << w;
}

TEST(Klar, ElementOhneThemeNimmtHell) {
  Klar::SetzeAlsStandard();
  EXPECT_EQ(Theme::Standard(), Klar::Hell());
  // The element has neither a parent nor a theme of its own, so the lookup has to reach the
  // default theme.
  auto element = Neu<FrameworkElement>();
  PinselRef p;
  ASSERT_TRUE(element->TryFindResource(&Klar::Farben::Akzent, p));
  PinselRef ausHell;
  Klar::Hell()->Resources().TryGet(&Klar::Farben::Akzent, ausHell);
  EXPECT_EQ(p, ausHell);
  // Removes the process-wide supplier again, so that other tests do not find a default theme.
  Theme::SetzeStandardLieferant(nullptr);
}

}  // namespace
}  // namespace velmor::ui
