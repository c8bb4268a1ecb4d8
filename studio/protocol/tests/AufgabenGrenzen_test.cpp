/*
 * Exercises the checks that sort usable tasks and start profiles from unusable ones, and the JSON
 * form of both. The list checks hand back the accepted entries by value and put one sentence per
 * reported problem into the caller's list, so the tests compare both outputs. Valid baseline
 * objects are built first and then altered in one place, which ties a rejection to one rule. The
 * error patterns inside a task are filtered by the same call, while the translation of a single
 * pattern and the workspace patterns are also tested directly.
 */
#include "studio/protocol/AufgabenGrenzen.h"
#include "protocols/JsonVertrag.h"

#include <gtest/gtest.h>

namespace velmor::studio::protocol {
namespace {

using Saetze = std::vector<std::string>;

// Baseline that passes every check as it stands. The argument list has to be set, because a null
// list alone makes a task unusable. Only the id can be chosen, since it takes part in the
// duplicate check.
Aufgabe Gute(std::string id = "bau") {
  Aufgabe a;
  a.Id = std::move(id);
  a.Titel = "Bauen";
  a.Gruppe = "erstellen";
  a.Programm = "make";
  a.Argumente = std::vector<Textwert>{"-j4"};
  return a;
}

// Baseline profile with a present but empty argument list, which is valid.
Startprofil GutesProfil(std::string id = "start") {
  Startprofil p;
  p.Id = std::move(id);
  p.Titel = "Start";
  p.Programm = "./prog";
  p.Argumente = std::vector<Textwert>{};
  return p;
}

template <class T>
std::vector<Verweis<T>> Verweise(std::vector<T> werte) {
  // The two iterators select the range constructor, so the result has one reference per input
  // element, in the same order.
  return {werte.begin(), werte.end()};
}

TEST(AufgabenGrenzen, UnbrauchbareAufgaben) {
  // Builds a fresh valid task for each row, so a change made for one row cannot leak into the
  // next.
  auto mit = [](auto aendere) {
    Aufgabe a = Gute();
    aendere(a);
    return a;
  };
  struct Fall {
    Verweis<Aufgabe> aufgabe;
    bool brauchbar;
  };
  // Most limits are approached from both sides: an id of 128 characters passes and one of 129
  // fails, 256 environment entries pass and 257 fail. Control characters are refused in an id (tab
  // and U+0085) although spaces and umlauts are fine, a title needs more than white space, and the
  // group is compared with its case.
  const Fall faelle[] = {
      {Gute(std::string(128, 'i')), true},
      {Gute("mit Leer und Ümlaut"), true},
      {mit([](Aufgabe& a) { a.Argumente = std::vector<Textwert>{}; }), true},
      {mit([](Aufgabe& a) {
         // All entries carry the same name. The matching row with 257 of them is refused, so
         // repeated names count towards the limit.
         a.Umgebung = Abbildung(std::vector<Abbildung::Eintrag>(256, {"A", "1"}));
       }),
       true},
      {nullptr, false},
      {Gute(std::string(129, 'i')), false},
      {Gute("mit\ttab"), false},
      {Gute("mit\u0085"), false},
      {Gute(""), false},
      {mit([](Aufgabe& a) { a.Id.reset(); }), false},
      {mit([](Aufgabe& a) { a.Titel = " \t\u00A0"; }), false},
      {mit([](Aufgabe& a) { a.Gruppe = "Erstellen"; }), false},
      {mit([](Aufgabe& a) { a.Argumente = nullptr; }), false},
      {mit([](Aufgabe& a) { a.Argumente = std::vector<Textwert>(65, "x"); }), false},
      {mit([](Aufgabe& a) { a.Argumente = std::vector<Textwert>{std::string(32769, 'a')}; }), false},
      {mit([](Aufgabe& a) { a.Argumente = std::vector<Textwert>{std::nullopt}; }), false},
      {mit([](Aufgabe& a) { a.Programm = std::string(4097, 'p'); }), false},
      {mit([](Aufgabe& a) { a.Programm = ""; }), false},
      {mit([](Aufgabe& a) {
         a.Umgebung = Abbildung(std::vector<Abbildung::Eintrag>(257, {"A", "1"}));
       }),
       false},
  };
  for (const auto& f : faelle) {
    Saetze fehler;
    // One call per row is required: many rows share the id "bau", and in a common list the second
    // usable one would be refused as a duplicate.
    const auto ergebnis = AufgabenGrenzen::Pruefe(std::vector<Verweis<Aufgabe>>{f.aufgabe}, fehler);
    const std::string beschreibung = f.aufgabe ? protocols::Druckform(*f.aufgabe) : "null";
    EXPECT_EQ(ergebnis.size(), f.brauchbar ? 1u : 0u) << beschreibung;
    if (f.brauchbar) {
      EXPECT_EQ(fehler, Saetze{}) << beschreibung;
    } else {
      // A null task, a missing id and an empty id all lead to the same sentence with nothing
      // between the quotation marks.
      const std::string id = f.aufgabe && f.aufgabe->Id ? *f.aufgabe->Id : "";
      EXPECT_EQ(fehler,
                Saetze{"Aufgabe „" + id +
                       "“ ist unbrauchbar (Kennung, Titel, Gruppe, Programm, Argumente oder doppelt)."})
          << beschreibung;
    }
  }
}

TEST(AufgabenGrenzen, DoppelteUndObergrenze) {
  Saetze fehler;
  Aufgabe kaputt = Gute("a");
  kaputt.Gruppe = "keine";
  // Eine abgelehnte Aufgabe sperrt ihre Kennung nicht; Groß- und Kleinschreibung zählt.
  auto ergebnis =
      AufgabenGrenzen::Pruefe(Verweise<Aufgabe>({kaputt, Gute("a"), Gute("a"), Gute("A")}), fehler);
  // Of the four inputs the broken "a" is refused for its group, the next "a" is kept, the third
  // "a" is a duplicate and "A" is a different id. That leaves two results and two messages.
  ASSERT_EQ(ergebnis.size(), 2u);
  EXPECT_EQ(ergebnis[0].Id, "a");
  EXPECT_EQ(ergebnis[1].Id, "A");
  EXPECT_EQ(fehler.size(), 2u);

  std::vector<Aufgabe> tausend;
  // The ids t0 to t999 are distinct, so the duplicate rule stays out of the way and only the count
  // is tested.
  for (int i = 0; i < 1000; ++i)
    tausend.push_back(Gute("t" + std::to_string(i)));
  fehler.clear();
  EXPECT_EQ(AufgabenGrenzen::Pruefe(Verweise(tausend), fehler).size(), 1000u);
  EXPECT_EQ(fehler, Saetze{});
  // Ein 1001. Eintrag, auch ein fehlender, ergibt die Warnung; danach wird nichts mehr geprüft.
  auto mehr = Verweise(tausend);
  mehr.push_back(nullptr);
  // This entry would earn its own message if it were looked at. The single expected sentence shows
  // that checking ended at the entry before it.
  mehr.push_back(Gute(""));
  EXPECT_EQ(AufgabenGrenzen::Pruefe(mehr, fehler).size(), 1000u);
  EXPECT_EQ(fehler, Saetze{"Mehr als 1000 Aufgaben; der Rest fällt weg."});

  fehler.clear();
  // A default-constructed list is accepted for both kinds of entry and yields neither results nor
  // messages.
  EXPECT_TRUE(AufgabenGrenzen::Pruefe(Feld<Verweis<Aufgabe>>(), fehler).empty());
  EXPECT_TRUE(AufgabenGrenzen::Pruefe(Feld<Verweis<Startprofil>>(), fehler).empty());
  EXPECT_EQ(fehler, Saetze{});
}

TEST(AufgabenGrenzen, Fehlermuster) {
  Aufgabe a = Gute("bau");
  // These eleven entries are filled up to sixteen with five valid "x" patterns, then four invalid
  // ones follow, twenty in all. Names starting with a dollar sign refer to built-in patterns and
  // are compared with their case, so "$TSC" is unknown although "$tsc" exists.
  std::vector<Verweis<Fehlermuster>> muster = {
      Fehlermuster{"$tsc", "basis"},
      Fehlermuster{"$TSC", std::nullopt},
      Fehlermuster{"$gcc", std::nullopt},
      Fehlermuster{std::nullopt, "ohne"},
      nullptr,
      Fehlermuster{R"((?<datei>[^:]+):(?<zeile>\d+): (?<meldung>.*))", std::nullopt},
      Fehlermuster{std::string(2000, 'a'), std::nullopt},
      Fehlermuster{std::string(2001, 'a'), std::nullopt},
      Fehlermuster{"", std::nullopt},
      Fehlermuster{R"((a)\1)", std::nullopt},
      Fehlermuster{"a(?=b)", std::nullopt},
  };
  // Vom 17. an wird nichts mehr angesehen, auch nichts Ungültiges.
  while (muster.size() < 16)
    muster.push_back(Fehlermuster{"x", std::nullopt});
  for (int i = 0; i < 4; ++i)
    muster.push_back(Fehlermuster{"$falsch", std::nullopt});
  a.Fehlermuster = muster;
  Saetze fehler;
  const auto ergebnis = AufgabenGrenzen::Pruefe(Verweise<Aufgabe>({a}), fehler);
  ASSERT_EQ(ergebnis.size(), 1u);
  const auto& behalten = ergebnis[0].Fehlermuster;
  // Kept are "$tsc", the pattern with named groups, the one of exactly 2000 characters and the
  // five fillers, in input order.
  ASSERT_EQ(behalten.size(), 3u + 5u);
  EXPECT_EQ(behalten[0]->Basisordner, "basis");
  EXPECT_EQ(behalten[1]->Regex->substr(0, 8), "(?<datei");
  EXPECT_EQ(behalten[2]->Regex->size(), 2000u);
  // Eight of the sixteen examined entries are dropped but only six messages appear, so two of them
  // vanish without a sentence.
  ASSERT_EQ(fehler.size(), 6u);
  EXPECT_EQ(fehler[0], "Aufgabe „bau“: Das eingebaute Muster „$TSC“ gibt es nicht.");
  EXPECT_EQ(fehler[1], "Aufgabe „bau“: Das eingebaute Muster „$gcc“ gibt es nicht.");
  EXPECT_EQ(fehler[2], "Aufgabe „bau“: Fehlermuster unbrauchbar (leer oder länger als 2000 Zeichen).");
  EXPECT_EQ(fehler[3], fehler[2]);
  // Only the frame of the sentence is fixed here; the reason inside the parentheses may change its
  // wording without breaking the test.
  EXPECT_TRUE(fehler[4].starts_with("Aufgabe „bau“: Fehlermuster unbrauchbar (") && fehler[4].ends_with(")."))
      << fehler[4];
  // Lengths are in bytes. The reason in fehler[2] has 34, and the frame is the same, so this
  // demands a reason of at least 15 bytes.
  EXPECT_GT(fehler[4].size(), fehler[2].size() - 20);
  // Die Eingabe bleibt unverändert; alle verworfen ergibt ein leeres, kein fehlendes Feld.
  EXPECT_EQ(a.Fehlermuster.size(), 20u);
  Aufgabe nurSchlechte = Gute("s");
  nurSchlechte.Fehlermuster = {Fehlermuster{"$nein", std::nullopt}};
  const auto leer = AufgabenGrenzen::Pruefe(Verweise<Aufgabe>({nurSchlechte}), fehler);
  // Both halves matter: the first tells a present list from a missing one, the second that nothing
  // is left in it.
  EXPECT_TRUE(leer[0].Fehlermuster && leer[0].Fehlermuster.empty());
  const auto ohne = AufgabenGrenzen::Pruefe(Verweise<Aufgabe>({Gute("o")}), fehler);
  EXPECT_TRUE(ohne[0].Fehlermuster && ohne[0].Fehlermuster.empty());

  // Starts with an old text to show that a successful translation clears the reason.
  Textwert grund = "alt";
  const auto uebersetzt = AufgabenGrenzen::Uebersetze(R"((?<zeile>\d+))", grund);
  ASSERT_TRUE(uebersetzt);
  EXPECT_FALSE(grund);
  EXPECT_EQ(uebersetzt->GruppenNummer("zeile"), 1);
  // A failed translation returns nothing and sets the reason, the same words that appear in
  // parentheses in the task messages.
  EXPECT_FALSE(AufgabenGrenzen::Uebersetze(std::nullopt, grund));
  EXPECT_EQ(grund, "leer oder länger als 2000 Zeichen");
}

TEST(AufgabenGrenzen, Startprofile) {
  auto mit = [](auto aendere) {
    Startprofil p = GutesProfil();
    aendere(p);
    return Verweis<Startprofil>(p);
  };
  Saetze fehler;
  // The second profile fails on its empty preceding task, yet the third may reuse its id "start",
  // because a refused profile does not reserve it.
  const std::vector<Verweis<Startprofil>> profile = {
      GutesProfil("a"),
      mit([](Startprofil& p) { p.VorherAufgabe = ""; }),
      mit([](Startprofil& p) { p.VorherAufgabe = "bau"; }),
      mit([](Startprofil& p) {
        p.Id = "d";
        p.Debuggen = DebugKonfiguration{"Node", "launch", RohJson::AusText("{}")};
      }),
      mit([](Startprofil& p) { p.Titel = " "; }),
      GutesProfil("a"),
      nullptr,
  };
  const auto ergebnis = AufgabenGrenzen::Pruefe(profile, fehler);
  ASSERT_EQ(ergebnis.size(), 3u);
  EXPECT_EQ(ergebnis[1].VorherAufgabe, "bau");
  EXPECT_EQ(ergebnis[2].Id, "d");
  // An invalid debug configuration costs the profile only that part. It is removed from the
  // returned copy, while the input profile still has it.
  EXPECT_FALSE(ergebnis[2].Debuggen);
  EXPECT_TRUE(profile[3]->Debuggen);
  EXPECT_EQ(fehler, (Saetze{"Startprofil „start“ ist unbrauchbar.",
                            "Startprofil „d“: Debuggen fällt weg (ungültige Debugger-Art).",
                            "Startprofil „start“ ist unbrauchbar.", "Startprofil „a“ ist unbrauchbar.",
                            "Startprofil „“ ist unbrauchbar."}));

  std::vector<Verweis<Startprofil>> viele;
  // One more than the limit: 200 profiles come back and the last is covered by a single sentence.
  for (int i = 0; i < 201; ++i)
    viele.push_back(GutesProfil("p" + std::to_string(i)));
  fehler.clear();
  EXPECT_EQ(AufgabenGrenzen::Pruefe(viele, fehler).size(), 200u);
  EXPECT_EQ(fehler, Saetze{"Mehr als 200 Startprofile; der Rest fällt weg."});
}

TEST(AufgabenGrenzen, Arbeitsbereichsmuster) {
  for (std::string_view gut : {"arbeitsbereich:**/*.csproj", "arbeitsbereich:a-b_c/d?.ÄÖ٣"})
    EXPECT_TRUE(AufgabenGrenzen::IstArbeitsbereichMuster(gut)) << gut;
  // The limit of 128 applies to the part after the prefix. With the 15 characters of
  // "arbeitsbereich:" the accepted text is 143 long.
  EXPECT_TRUE(AufgabenGrenzen::IstArbeitsbereichMuster("arbeitsbereich:" + std::string(128, 'a')));
  // Refused are an empty remainder, an absolute path, a step up with "..", a space, a plus sign
  // and a prefix with a capital letter.
  for (std::string_view schlecht : {"arbeitsbereich:", "arbeitsbereich:/abs", "arbeitsbereich:a/../b",
                                    "arbeitsbereich:a b", "Arbeitsbereich:a", "arbeitsbereich:a+b"})
    EXPECT_FALSE(AufgabenGrenzen::IstArbeitsbereichMuster(schlecht)) << schlecht;
  EXPECT_FALSE(AufgabenGrenzen::IstArbeitsbereichMuster("arbeitsbereich:" + std::string(129, 'a')));
}

TEST(AufgabenGrenzen, JsonForm) {
  // Reading does not apply the limits: title and program are missing and one argument is null, yet
  // the profile is returned. The null keeps its place in the list, and the absent terminal flag
  // reads as true.
  const auto profil = protocols::Vertrag<Startprofil>{}.LiesText(R"({"id": "p", "argumente": ["a", null]})");
  ASSERT_TRUE(profil);
  EXPECT_TRUE(profil->ImTerminal);
  EXPECT_EQ(profil->Argumente.size(), 2u);
  // The unknown member "neu" is skipped, and the null in the pattern list becomes an empty
  // reference instead of shortening the list.
  const auto aufgabe = protocols::Vertrag<Aufgabe>{}.LiesText(
      R"({"id": "a", "fehlermuster": [{"regex": "$tsc"}, null], "umgebung": {"PATH": "/bin"}, "neu": 1})");
  ASSERT_TRUE(aufgabe);
  EXPECT_FALSE(aufgabe->Vorgabe);
  EXPECT_FALSE(aufgabe->Fehlermuster[1]);
  EXPECT_EQ(*aufgabe->Umgebung.Finde("PATH"), "/bin");

  // Booleans stehen immer da, Fehlendes fällt weg; ohne Erweiterung ist der Parameter leer.
  EXPECT_EQ(protocols::Vertrag<Startprofil>{}.AlsText(GutesProfil()),
            R"({"id":"start","titel":"Start","programm":"./prog","argumente":[],"imTerminal":true})");
  EXPECT_EQ(protocols::Vertrag<ListeParameter>{}.AlsText(ListeParameter{}), "{}");
  const AufgabenErgebnis ergebnis{std::vector<Verweis<AufgabenEintrag>>{AufgabenEintrag{"erw", Gute()}}};
  EXPECT_EQ(protocols::Vertrag<AufgabenErgebnis>{}.AlsText(ergebnis),
            R"({"aufgaben":[{"erweiterung":"erw","aufgabe":{"id":"bau","titel":"Bauen","gruppe":"erstellen",)"
            R"("programm":"make","argumente":["-j4"],"vorgabe":false}}]})");
  EXPECT_EQ(AufgabenGruppen::Alle().size(), 5u);
  EXPECT_EQ(Fehlermuster::Eingebaut().front(), "$msbuild");
}

}  // namespace
}  // namespace velmor::studio::protocol
