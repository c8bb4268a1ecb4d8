// Die Teile der Wayland-Eingabe, die ohne Compositor rechnen: Rad je Rahmen, Finger, Anfragen der
// Texteingabe.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ui/hosts/linux/wayland/WaylandBeruehrungen.h"
#include "ui/hosts/linux/wayland/WaylandRad.h"
#include "ui/hosts/linux/wayland/WaylandTexteingabe.h"

namespace velmor::ui {
namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();

TEST(WaylandRad, RahmenSummierenValue120GiltAllein) {
  struct Achse {
    std::uint32_t Achse;
    bool In120;
    double Wert;
  };
  // Sofort holds what Achse returns at once, Rahmen what the frame yields afterwards. Before
  // version 5 the pointer has no frame event, so each value must go out immediately; from 5 on it
  // is collected.
  struct Fall {
    const char* Name;
    std::uint32_t Version;
    std::vector<Achse> Achsen;
    std::vector<LinuxZeiger::Rad> Sofort;
    std::optional<LinuxZeiger::Rad> Rahmen;
  };
  // Axis 0 is vertical and changes its sign, axis 1 is horizontal and keeps it. Ten units make one
  // step: 15.0 gives -1.5, and 5.0 + 5.0 gives -1. A value in 120ths replaces the plain one, so
  // 15.0 together with 120 gives -1 and not -2.5. Other axes, infinity and NaN are ignored, and a
  // sum of zero yields no event.
  const Fall faelle[] = {
      {"Rastung an Version 8", 8, {{0, false, 15.0}, {0, true, 120}}, {}, LinuxZeiger::Rad{true, 0, -1}},
      {"stetig an Version 5", 5, {{0, false, 15.0}}, {}, LinuxZeiger::Rad{true, 0, -1.5}},
      {"sofort an Version 4", 4, {{0, false, 15.0}}, {{true, 0, -1.5}}, std::nullopt},
      {"waagrecht", 8, {{1, false, 10.0}}, {}, LinuxZeiger::Rad{true, 1, 0}},
      {"summiert",
       8,
       {{0, false, 5.0}, {0, false, 5.0}, {1, false, -20.0}},
       {},
       LinuxZeiger::Rad{true, -2, -1}},
      {"Achse 2 und unendlich",
       8,
       {{2, false, 10.0}, {0, false, kUnendlich}, {1, true, NAN}},
       {},
       std::nullopt},
      {"Achse 2 an Version 4", 4, {{2, false, 10.0}}, {}, std::nullopt},
      {"Rollen hin und zurück", 8, {{0, true, 120}, {0, true, -120}}, {}, std::nullopt},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    // A new object for each case, so no sum is carried over.
    WaylandRad rad;
    std::vector<LinuxZeiger::Rad> sofort;
    for (const auto& a : f.Achsen)
      if (auto r = rad.Achse(a.Achse, a.In120, a.Wert, f.Version))
        sofort.push_back(*r);
    EXPECT_EQ(sofort, f.Sofort);
    EXPECT_EQ(rad.Rahmen(), f.Rahmen);
    // Der Rahmen leert die Summen.
    EXPECT_EQ(rad.Rahmen(), std::nullopt);
  }
}

// The callback from Gib points to this object, which must outlive each call. The events are
// copied, the window pointers only stored and compared.
struct Mitschrift {
  std::vector<std::pair<WaylandFenster*, EingabeEreignis>> Ereignisse;
  WaylandBeruehrungen::Ziel Gib() {
    return [this](WaylandFenster* f, const EingabeEreignis& e) { Ereignisse.emplace_back(f, e); };
  }
};

// Nie berührt: die Finger merken sich nur, welchem Fenster sie gehören.
WaylandFenster* const kEins = reinterpret_cast<WaylandFenster*>(0x1000);
WaylandFenster* const kZwei = reinterpret_cast<WaylandFenster*>(0x2000);

TEST(WaylandBeruehrungen, FingerMitIdsHebenUndVerlassen) {
  WaylandBeruehrungen b;
  Mitschrift m;
  b.Beruehrung(EingabeArt::ZeigerGedrueckt, kEins, 3, 10, 20, ModifierKeys::Shift, 1, m.Gib());
  // Only pressing names the window; moving and lifting pass nullptr, and the finger's id leads
  // back to the window it started on.
  b.Beruehrung(EingabeArt::ZeigerBewegt, nullptr, 3, 11, 21, ModifierKeys::Shift, 2, m.Gib());
  b.Beruehrung(EingabeArt::ZeigerGedrueckt, kZwei, -1, 5, 5, ModifierKeys::None, 3, m.Gib());
  // Lifting brings no position, so NAN is passed and the last known one, (11,21), is reported.
  b.Beruehrung(EingabeArt::ZeigerLosgelassen, nullptr, 3, NAN, NAN, ModifierKeys::None, 4, m.Gib());
  // Unbekannte Finger und Flächen ohne Fenster: nichts.
  b.Beruehrung(EingabeArt::ZeigerBewegt, nullptr, 7, 0, 0, ModifierKeys::None, 5, m.Gib());
  // A press on a surface without a window is not remembered, so the lift that follows finds no
  // finger 8 either.
  b.Beruehrung(EingabeArt::ZeigerGedrueckt, nullptr, 8, 0, 0, ModifierKeys::None, 5, m.Gib());
  b.Beruehrung(EingabeArt::ZeigerLosgelassen, nullptr, 8, NAN, NAN, ModifierKeys::None, 5, m.Gib());

  struct Erwartet {
    WaylandFenster* Fenster;
    EingabeArt Art;
    std::uint32_t Zeiger;
    ZeigerTasten Tasten, Geaendert;
    float Druck;
    double X, Y;
  };
  // Seven calls give five events: the last three yield nothing, and lifting yields two, the
  // release and then the leaving. The pointer id is 100 plus the finger's id, so 3 becomes 103;
  // the negative id -1 becomes 100.
  const Erwartet erwartet[] = {
      {kEins, EingabeArt::ZeigerGedrueckt, 103, ZeigerTasten::Links, ZeigerTasten::Links, 0.5f, 10, 20},
      {kEins, EingabeArt::ZeigerBewegt, 103, ZeigerTasten::Links, ZeigerTasten::Keine, 0.5f, 11, 21},
      {kZwei, EingabeArt::ZeigerGedrueckt, 100, ZeigerTasten::Links, ZeigerTasten::Links, 0.5f, 5, 5},
      {kEins, EingabeArt::ZeigerLosgelassen, 103, ZeigerTasten::Keine, ZeigerTasten::Links, 0, 11, 21},
      {kEins, EingabeArt::ZeigerVerlassen, 103, ZeigerTasten::Keine, ZeigerTasten::Keine, 0, 11, 21},
  };
  ASSERT_EQ(m.Ereignisse.size(), std::size(erwartet));
  for (std::size_t i = 0; i < std::size(erwartet); ++i) {
    SCOPED_TRACE(i);
    const auto& [fenster, e] = m.Ereignisse[i];
    EXPECT_EQ(fenster, erwartet[i].Fenster);
    EXPECT_EQ(e.Art, erwartet[i].Art);
    EXPECT_EQ(e.ZeigerId, erwartet[i].Zeiger);
    EXPECT_EQ(e.ZeigerArt, ZeigerArt::Touch);
    EXPECT_EQ(e.Tasten, erwartet[i].Tasten);
    EXPECT_EQ(e.GeaenderteTaste, erwartet[i].Geaendert);
    EXPECT_EQ(e.Druck, erwartet[i].Druck);
    EXPECT_EQ(e.Position.X, erwartet[i].X);
    EXPECT_EQ(e.Position.Y, erwartet[i].Y);
  }
  EXPECT_EQ(m.Ereignisse[0].second.Modifikatoren, ModifierKeys::Shift);
  // The finger on kZwei is still down; on kEins none is left.
  EXPECT_EQ(b.Anzahl(), 1u);
  EXPECT_EQ(b.Lagen(kEins), 0u);
  // 2147483647 + 100 no longer fits a signed 32-bit number, so the id is formed without a sign.
  EXPECT_EQ(WaylandBeruehrungen::ZeigerId(std::numeric_limits<std::int32_t>::max()), 2147483747u);
}

TEST(WaylandBeruehrungen, Hoechstens32FingerAbbruchUndEntfernen) {
  WaylandBeruehrungen b;
  Mitschrift m;
  // Even ids go to kEins and odd ones to kZwei. Ids 0 to 31 are accepted, 16 for each window, and
  // id 32 is one too many.
  for (std::int32_t id = 0; id < 33; ++id)
    b.Beruehrung(EingabeArt::ZeigerGedrueckt, id % 2 ? kZwei : kEins, id, id, id, ModifierKeys::None, 1,
                 m.Gib());
  EXPECT_EQ(m.Ereignisse.size(), 32u);
  EXPECT_EQ(b.Anzahl(), 32u);
  // Der 33. Finger zählt nicht, auch nicht beim Heben.
  m.Ereignisse.clear();
  b.Beruehrung(EingabeArt::ZeigerLosgelassen, nullptr, 32, NAN, NAN, ModifierKeys::None, 2, m.Gib());
  EXPECT_TRUE(m.Ereignisse.empty());

  // Removing a window takes no callback: its fingers vanish without an event, which suits a window
  // that is going away.
  b.Entferne(kZwei);
  EXPECT_EQ(b.Anzahl(), 16u);
  EXPECT_EQ(b.Lagen(kZwei), 0u);

  b.Abbruch(ModifierKeys::None, 3, m.Gib());
  // One event for each of the 16 fingers left on kEins; unlike lifting, a cancel is not followed
  // by a separate leaving event.
  ASSERT_EQ(m.Ereignisse.size(), 16u);
  for (const auto& [fenster, e] : m.Ereignisse) {
    EXPECT_EQ(fenster, kEins);
    EXPECT_EQ(e.Art, EingabeArt::ZeigerAbgebrochen);
    EXPECT_EQ(e.Tasten, ZeigerTasten::Keine);
    EXPECT_EQ(e.Druck, 0);
    // Finger 14, for instance, was pressed at (14,14) and has pointer id 114, so 114 - 100 gives
    // its position back.
    EXPECT_EQ(e.Position.X, e.ZeigerId - 100.0);  // die letzte Lage des Fingers
  }
  EXPECT_EQ(b.Anzahl(), 0u);
  EXPECT_EQ(b.Lagen(kEins), 0u);
}

TEST(WaylandTexteingabe, AnfragenJeZustand) {
  using A = WaylandTexteingabe::Anfragen;
  TexteingabeZustand text;
  text.Aktiv = text.ImeErlaubt = true;
  // Chosen for the rounding: 10.5 becomes 10 and 11.5 becomes 12, halves going to the even number,
  // while a width of 0.3 would round to 0 and is raised to 1.
  text.Caret = {10.5, 11.5, 0.3, 17.2};
  TexteingabeZustand kennwort = text;
  kennwort.Kennwort = true;
  TexteingabeZustand ohneIme = text;
  ohneIme.ImeErlaubt = false;
  TexteingabeZustand nanCaret = text;
  // A caret that is not a number costs only the rectangle; the input method is still switched on.
  nanCaret.Caret.X = NAN;

  const std::array<std::int32_t, 4> rechteck{10, 12, 1, 17};
  struct Fall {
    const char* Name;
    bool Fokus;
    std::optional<TexteingabeZustand> Zustand;
    bool An;
    A Erwartet;
  };
  // The plan depends on the wish and on what is already on. Switching off is requested only if An
  // was true, so a window without focus whose input is already off gets the empty plan, as does a
  // missing state. A password field changes only the two numbers.
  const Fall faelle[] = {
      {"einschalten", true, text, false, {true, true, 0, 0, rechteck, false, true, true}},
      {"schon an", true, text, true, {false, true, 0, 0, rechteck, false, true, true}},
      {"Kennwort", true, kennwort, false, {true, true, 0xC0, 8, rechteck, false, true, true}},
      {"Caret NaN", true, nanCaret, false, {true, true, 0, 0, std::nullopt, false, true, true}},
      {"ohne Eingabemethode", true, ohneIme, true, {false, false, 0, 0, std::nullopt, true, true, false}},
      {"fremdes Fenster", false, text, true, {false, false, 0, 0, std::nullopt, true, true, false}},
      {"fremdes Fenster, aus", false, text, false, {}},
      {"kein Zustand", true, std::nullopt, false, {}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(WaylandTexteingabe::Plane(f.Fokus, f.Zustand, f.An), f.Erwartet) << f.Name;

  struct Rechteck {
    graphics::Rect Caret;
    std::optional<std::array<std::int32_t, 4>> Erwartet;
  };
  // Positions are limited to ±1000000, and a size that is zero, infinite or NaN becomes 1. An
  // infinite position has no sensible limit to fall back on, so there is no rectangle at all.
  const Rechteck rechtecke[] = {
      {{2.5, 3.5, 0, 0}, std::array<std::int32_t, 4>{2, 4, 1, 1}},
      {{-2e7, 2e7, kUnendlich, NAN}, std::array<std::int32_t, 4>{-1000000, 1000000, 1, 1}},
      {{0, kUnendlich, 5, 5}, std::nullopt},
  };
  for (const auto& r : rechtecke)
    EXPECT_EQ(WaylandTexteingabe::Rechteck(r.Caret), r.Erwartet);
}

}  // namespace
}  // namespace velmor::ui
