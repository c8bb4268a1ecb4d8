#include "ui/controls/datagrid/Bereichsauswahl.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "base/Zufallsfolge.h"
#include "ui/controls/datagrid/tests/Auswahlskript.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {
namespace {

using test::Schritt;
using test::Schrittart;
using test::Skriptlauf;

constexpr auto kStrg = ModifierKeys::Control;
constexpr auto kShift = ModifierKeys::Shift;
constexpr auto kKeine = ModifierKeys::None;

std::vector<Zeilenbereich> Bereiche(const Bereichsauswahl& a) {
  return {a.Bereiche().begin(), a.Bereiche().end()};
}

struct Protokoll {
  explicit Protokoll(Bereichsauswahl& a)
      : abo(a.Geaendert().Abonniere([this](const AuswahlAenderung& x) { meldungen.push_back(x); })) {}
  std::vector<AuswahlAenderung> meldungen;
  base::Abonnement abo;
};

// Behandelt jeden gemeldeten Fehler, solange sie lebt.
struct Senke {
  Senke()
      : abo(Anwendung::UnhandledException().Abonniere([this](UnbehandelteAusnahmeEventArgs& e) {
          ++gemeldet;
          e.Handled = nimmt;
        })) {}
  bool nimmt = true;
  int gemeldet = 0;
  base::Abonnement abo;
};

TEST(Bereichsauswahl, FaelleDerGesten) {
  struct Fall {
    const char* name;
    SelectionMode modus;
    std::vector<Schritt> vorher;
    Schritt schritt;
    std::vector<Zeilenbereich> bereiche;
    std::int32_t aktuell, anker;
    std::vector<AuswahlAenderung> meldungen;
    std::int32_t maxBereiche = 1'000'000;
  };
  const std::vector<Fall> faelle = {
      {"Strg-Klick verbindet berührende Bereiche",
       SelectionMode::Extended,
       {{Schrittart::Fuege, 2, 4}, {Schrittart::Fuege, 5, 7}},
       {Schrittart::Klicke, 4, 0, kStrg},
       {{2, 7}},
       4,
       4,
       {{1, 0}}},
      {"Strg-Klick auf die einzige Zeile leert in Einzelwahl",
       SelectionMode::Single,
       {{Schrittart::Klicke, 3}},
       {Schrittart::Klicke, 3, 0, kStrg},
       {},
       3,
       3,
       {{0, 1}}},
      {"Strg-Klick auf eine andere Zeile wählt nur sie",
       SelectionMode::Single,
       {{Schrittart::Klicke, 3}},
       {Schrittart::Klicke, 5, 0, kStrg},
       {{5, 6}},
       5,
       5,
       {{1, 1}}},
      {"Shift-Klick ersetzt durch den Block zum Anker",
       SelectionMode::Extended,
       {{Schrittart::Fuege, 40, 42}, {Schrittart::Waehle, 10}, {Schrittart::Fuege, 40, 42}},
       {Schrittart::Klicke, 3, 0, kShift},
       {{3, 11}},
       3,
       10,
       {{7, 2}}},
      {"Strg-Shift-Klick behält die alten Bereiche",
       SelectionMode::Extended,
       {{Schrittart::Waehle, 10}, {Schrittart::Fuege, 40, 42}},
       {Schrittart::Klicke, 3, 0, static_cast<ModifierKeys>(6)},
       {{3, 11}, {40, 42}},
       3,
       10,
       {{7, 0}}},
      {"Shift-Klick ohne Anker ist ein Klick",
       SelectionMode::Extended,
       {},
       {Schrittart::Klicke, 7, 0, kShift},
       {{7, 8}},
       7,
       7,
       {{1, 0}}},
      {"Navigiere klemmt nach unten",
       SelectionMode::Extended,
       {},
       {Schrittart::Navigiere, -5},
       {{0, 1}},
       0,
       0,
       {{1, 0}}},
      {"Navigiere klemmt nach oben",
       SelectionMode::Extended,
       {},
       {Schrittart::Navigiere, 500},
       {{99, 100}},
       99,
       99,
       {{1, 0}}},
      {"Mehrfachwahl schaltet bei jedem Klick",
       SelectionMode::Multiple,
       {{Schrittart::Klicke, 4}},
       {Schrittart::Klicke, 4, 0, kShift},
       {},
       4,
       4,
       {{0, 1}}},
      {"Mehrfachwahl: Pfeile bewegen nur die aktuelle Zeile",
       SelectionMode::Multiple,
       {{Schrittart::Klicke, 4}},
       {Schrittart::Navigiere, 9},
       {{4, 5}},
       9,
       9,
       {}},
      {"Alles in Einzelwahl tut nichts",
       SelectionMode::Single,
       {{Schrittart::Klicke, 4}},
       {Schrittart::AlleAuswaehlen},
       {{4, 5}},
       4,
       4,
       {}},
      {"Einfügen teilt den Bereich ohne Meldung",
       SelectionMode::Extended,
       {{Schrittart::Fuege, 5, 10}},
       {Schrittart::Einfuegen, 7, 3},
       {{5, 7}, {10, 13}},
       -1,
       -1,
       {}},
      {"Einfügen an der Grenze lässt den Bereich wachsen",
       SelectionMode::Extended,
       {{Schrittart::Fuege, 5, 10}},
       {Schrittart::Einfuegen, 7, 3},
       {{5, 13}},
       -1,
       -1,
       {{3, 0}},
       1},
      {"Entfernen verbindet die Stücke",
       SelectionMode::Extended,
       {{Schrittart::Fuege, 2, 4}, {Schrittart::Fuege, 6, 9}},
       {Schrittart::Entfernen, 4, 2},
       {{2, 7}},
       -1,
       -1,
       {}},
      {"Aktuelle Zeile in entfernten Zeilen geht davor",
       SelectionMode::Extended,
       {{Schrittart::SetzeAktuell, 7}},
       {Schrittart::Entfernen, 5, 4},
       {},
       4,
       -1,
       {}},
      {"Aktuelle Zeile 0 entfernt wird -1",
       SelectionMode::Extended,
       {{Schrittart::SetzeAktuell, 0}},
       {Schrittart::Entfernen, 0, 3},
       {},
       -1,
       -1,
       {}},
      {"Einzelwahl behält die erste Zeile",
       SelectionMode::Multiple,
       {{Schrittart::Klicke, 4}, {Schrittart::Klicke, 9}, {Schrittart::Klicke, 12}},
       {Schrittart::Modus, 0},
       {{4, 5}},
       12,
       12,
       {{0, 2}}},
      {"Bereich ist an der Grenze abgewiesen",
       SelectionMode::Extended,
       {{Schrittart::Fuege, 2, 4}},
       {Schrittart::Klicke, 8, 0, kStrg},
       {{2, 4}},
       -1,
       -1,
       {},
       1},
      {"Ausschneiden ist an der Grenze abgewiesen",
       SelectionMode::Extended,
       {{Schrittart::Fuege, 2, 9}},
       {Schrittart::Entferne, 4, 5},
       {{2, 9}},
       -1,
       -1,
       {},
       1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Skriptlauf lauf(100, f.maxBereiche);
    Bereichsauswahl& a = lauf.Echt();
    const std::int32_t modus = static_cast<std::int32_t>(f.modus);
    ASSERT_EQ(lauf.Fuehre({Schrittart::Modus, f.modus == SelectionMode::Single ? 2 : modus}), "");
    for (const Schritt& s : f.vorher)
      ASSERT_EQ(lauf.Fuehre(s), "");
    ASSERT_EQ(lauf.Fuehre({Schrittart::Modus, modus}), "");
    Protokoll p(a);
    EXPECT_EQ(lauf.Fuehre(f.schritt), "");
    EXPECT_EQ(Bereiche(a), f.bereiche);
    EXPECT_EQ(a.Aktuell(), f.aktuell);
    EXPECT_EQ(a.Anker(), f.anker);
    EXPECT_EQ(p.meldungen, f.meldungen);
  }
}

TEST(Bereichsauswahl, ZufaelligeSkripteGleichenDemSchlichtenModell) {
  for (std::uint64_t saat = 1; saat <= 40; ++saat) {
    base::Zufallsfolge z(saat * 7919);
    const std::int32_t maxBereiche = 1 + static_cast<std::int32_t>(z.Naechste() % 5);
    Skriptlauf lauf(static_cast<std::int32_t>(z.Naechste() % 40), maxBereiche);
    for (int i = 0; i < 2000; ++i) {
      Schritt s;
      s.Art = static_cast<Schrittart>(z.Naechste() % static_cast<std::uint64_t>(Schrittart::Anzahl_));
      const std::int32_t n = lauf.Zeilen();
      s.A = static_cast<std::int32_t>(z.Naechste() % static_cast<std::uint64_t>(n + 4)) - 2;
      s.B = s.A + static_cast<std::int32_t>(z.Naechste() % 8);
      if (s.Art == Schrittart::Einfuegen || s.Art == Schrittart::Entfernen)
        s.B = 1 + static_cast<std::int32_t>(z.Naechste() % 6);
      if (s.Art == Schrittart::Begrenze)
        s.A = n - static_cast<std::int32_t>(z.Naechste() % 4);
      if (s.Art == Schrittart::Modus && z.Naechste() % 3 != 0)
        s.A = 2;  // meist erweitert, damit Shift und Strg zum Zug kommen
      s.Tasten = static_cast<ModifierKeys>(z.Naechste() % 8);
      const std::string abweichung = lauf.Fuehre(s);
      ASSERT_EQ(abweichung, "") << "Saat " << saat << ", Schritt " << i;
    }
  }
}

TEST(Bereichsauswahl, FuenfzigMillionenZeilenSindEinBereich) {
  Bereichsauswahl a([] { return 50'000'000; }, Bereichsauswahl::kMaxBereiche);
  a.SetModus(SelectionMode::Extended);
  Protokoll p(a);
  a.AlleAuswaehlen();
  EXPECT_EQ(Bereiche(a), (std::vector<Zeilenbereich>{{0, 50'000'000}}));
  EXPECT_EQ(p.meldungen, (std::vector<AuswahlAenderung>{{50'000'000, 0}}));
  EXPECT_TRUE(a.IstAusgewaehlt(49'999'999));
  EXPECT_FALSE(a.IstAusgewaehlt(50'000'000));
  // Eine Zeile in der Mitte heraus, und am oberen Ende der Indizes eingefügt.
  a.Klicke(25'000'000, kStrg);
  EXPECT_EQ(a.AnzahlGewaehlt(), 49'999'999);
  constexpr std::int32_t kG = Bereichsauswahl::kGrenze;
  p.meldungen.clear();
  a.Verschiebe(0, kG - 30'000'000);
  EXPECT_EQ(Bereiche(a),
            (std::vector<Zeilenbereich>{{kG - 30'000'000, kG - 5'000'000}, {kG - 4'999'999, kG}}));
  EXPECT_EQ(a.AnzahlGewaehlt(), 30'000'000 - 1);
  EXPECT_EQ(p.meldungen, (std::vector<AuswahlAenderung>{{0, 20'000'000}}));
  EXPECT_EQ(a.Aktuell(), kG - 5'000'000);
  a.Verschiebe(0, 5'000'000);  // der zweite Bereich begänne an der Grenze und fällt weg
  EXPECT_EQ(Bereiche(a), (std::vector<Zeilenbereich>{{kG - 25'000'000, kG}}));
  EXPECT_EQ(a.AnzahlGewaehlt(), 25'000'000);
  EXPECT_EQ(a.Aktuell(), kG);
  a.Verschiebe(0, 1);
  EXPECT_EQ(a.AnzahlGewaehlt(), 25'000'000 - 1);
  EXPECT_EQ(a.Aktuell(), -1);
}

TEST(Bereichsauswahl, ArgumenteUndLesen) {
  EXPECT_THROW(Bereichsauswahl({}, 10), base::ArgumentNullFehler);
  for (std::int32_t max : {0, 1'000'001}) {
    try {
      Bereichsauswahl([] { return 1; }, max);
      ADD_FAILURE();
    } catch (const base::ArgumentBereichFehler& f) {
      EXPECT_EQ(f.Parameter(), "maxBereiche");
    }
  }
  Bereichsauswahl a([] { return -5; }, 4);
  EXPECT_EQ(a.Erste(), -1);
  a.Klicke(0, kKeine);  // eine negative Zahl zählt als 0 Zeilen
  EXPECT_EQ(a.AnzahlGewaehlt(), 0);
  try {
    a.Bereiche()[0];
    ADD_FAILURE();
  } catch (const base::ArgumentBereichFehler& f) {
    EXPECT_EQ(f.Parameter(), "index");
  }
  try {
    a.SetModus(static_cast<SelectionMode>(3));
    ADD_FAILURE();
  } catch (const base::ArgumentBereichFehler& f) {
    EXPECT_EQ(f.Parameter(), "value");
  }
  EXPECT_EQ(Druckform(Zeilenbereich{2, 4}), "Zeilenbereich { Von = 2, Bis = 4 }");
  EXPECT_EQ(Druckform(AuswahlAenderung{1, 0}), "AuswahlAenderung { Hinzugekommen = 1, Weggefallen = 0 }");
}

TEST(Bereichsauswahl, FremderThreadAendertNichts) {
  Bereichsauswahl a([] { return 10; }, 4);
  a.Klicke(2, kKeine);
  std::string meldung;
  std::thread t([&] {
    try {
      a.Klicke(5, kKeine);
    } catch (const base::UngueltigeOperationFehler& f) {
      meldung = f.what();
    }
    // Lesen und Abonnieren gehen von jedem Thread.
    EXPECT_TRUE(a.IstAusgewaehlt(2));
    auto abo = a.Geaendert().Abonniere([](const AuswahlAenderung&) {});
  });
  t.join();
  EXPECT_EQ(meldung, "Die Bereichsauswahl gehört dem Thread, der sie angelegt hat.");
  EXPECT_EQ(Bereiche(a), (std::vector<Zeilenbereich>{{2, 3}}));
  EXPECT_EQ(a.Aktuell(), 2);
}

TEST(Bereichsauswahl, FehlerDerZaehlungUndDerHandler) {
  {
    Senke senke;
    bool wirft = false;
    Bereichsauswahl a(
        [&] {
          if (wirft)
            throw std::runtime_error("Zählung kaputt");
          return 10;
        },
        4);
    a.Klicke(2, kKeine);
    wirft = true;
    a.Klicke(5, kKeine);  // die Senke nimmt den Fehler: nichts geschieht
    EXPECT_EQ(senke.gemeldet, 1);
    EXPECT_EQ(a.Aktuell(), 2);
    senke.nimmt = false;
    EXPECT_THROW(a.Klicke(5, kKeine), std::runtime_error);
  }
  Senke senke;
  senke.nimmt = false;
  Bereichsauswahl a([] { return 10; }, 4);
  std::vector<int> gerufen;
  auto erster = a.Geaendert().Abonniere([&](const AuswahlAenderung&) {
    gerufen.push_back(1);
    throw std::runtime_error("Handler kaputt");
  });
  auto zweiter = a.Geaendert().Abonniere([&](const AuswahlAenderung&) { gerufen.push_back(2); });
  EXPECT_THROW(a.Klicke(3, kKeine), std::runtime_error);
  EXPECT_EQ(gerufen, (std::vector<int>{1, 2}));
  EXPECT_EQ(senke.gemeldet, 1);
  EXPECT_TRUE(a.IstAusgewaehlt(3));  // die Auswahl hat sich schon geändert
}

}  // namespace
}  // namespace velmor::ui
