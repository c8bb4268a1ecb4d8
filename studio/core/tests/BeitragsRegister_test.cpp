/*
 * Checks how contributions from extension manifests are merged into menus, toolbars, shortcuts,
 * views and settings, and how conditions decide what is shown and what is enabled. Some tests send
 * a manifest through the real reader before handing it to the register, others build it in code.
 * Queries take a set of context values, which the tests change between calls so that the same
 * contributions are judged anew. Menu building is also compared with a plain second implementation
 * on random input. The last test queries from pool threads while values and manifests are still
 * being added.
 */
#include "studio/core/BeitragsRegister.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "base/TempOrdner.h"
#include "base/ThreadPool.h"
#include "base/Zufallsfolge.h"
#include "studio/protocol/ManifestLeser.h"

namespace velmor::studio::core {
namespace {

namespace fs = std::filesystem;

// Schreibt ein Manifest in einen eigenen Ordner und liest es wie die Erweiterungsverwaltung.
class Manifeste {
 public:
  // The id serves as folder name, id and display name at once, so a second call with the same id
  // overwrites the first manifest. The contributions are pasted unescaped between the braces of
  // "beitraege" and must therefore be the inside of a JSON object.
  protocol::Manifest Lies(const std::string& id, const std::string& beitraege) {
    const fs::path ordner = temp_.Pfad() / id;
    fs::create_directories(ordner);
    // The stream is a temporary, so it is flushed and closed at the end of this statement. With a
    // named stream the reader below could meet a file that is still partly in the buffer.
    std::ofstream(ordner / "erweiterung.json")
        << R"({"id": ")" << id << R"(", "name": ")" << id
        << R"(", "version": "1.0", "einstieg": "x.dll", "beitraege": {)" << beitraege << "}}";
    auto ergebnis = protocol::ManifestLeser::LiesOrdner(ordner);
    EXPECT_TRUE(ergebnis.Fehler.empty()) << (ergebnis.Fehler.empty() ? "" : ergebnis.Fehler[0]);
    EXPECT_TRUE(ergebnis.Manifest);
    // The checks above do not end the test, so a failed read still has to yield a value. An empty
    // manifest then leads to follow-up failures instead of access to an empty optional.
    return ergebnis.Manifest.value_or(protocol::Manifest{});
  }

 private:
  base::TempOrdner temp_;
};

// Reduces a menu level to its titles and writes separators as "-", so that order and grouping can
// be compared in one list. Children are not visited.
std::vector<std::string> Titel(const std::vector<MenueEintrag>& eintraege) {
  std::vector<std::string> titel;
  for (const auto& e : eintraege)
    titel.push_back(e.IstTrenner ? "-" : e.Titel);
  return titel;
}

// Returns a pointer into the given vector, or null if no entry has the title. The pointer is good
// only while that vector lives and is not assigned anew.
const MenueEintrag* Kind(const std::vector<MenueEintrag>& eintraege, std::string_view titel) {
  for (const auto& e : eintraege)
    if (e.Titel == titel)
      return &e;
  return nullptr;
}

// The member order matters: the register takes the command register in its constructor, so
// befehle_ has to be declared before register_ and is destroyed after it.
class BeitragsRegisterTest : public ::testing::Test {
 protected:
  BefehlsRegister befehle_;
  BeitragsRegister register_{befehle_};
  KontextWerte kontext_;
  Manifeste manifeste_;
};

// Two manifests claim the same names, and the one added first keeps them. A clash costs the second
// manifest just the entry concerned: its other contributions are still taken, and each refused one
// yields a warning that starts with the manifest's id.
TEST_F(BeitragsRegisterTest, KollisionenWerdenWarnungenWortFuerWort) {
  const auto kern = manifeste_.Lies("kern", R"(
    "befehle": [{"id": "studio.speichern", "titel": "Speichern"}, {"id": "studio.oeffnen", "titel": "Öffnen"}],
    "kuerzel": [{"befehl": "studio.speichern", "taste": "ctrl+s"}, {"befehl": "studio.oeffnen", "taste": "Strg+K Strg+O"}],
    "ansichten": [{"id": "kern.baum", "titel": "Baum", "ort": "links", "art": "baum"}],
    "einstellungen": [{"schluessel": "studio.thema", "typ": "text", "titel": "Thema", "vorgabe": "hell"}])");
  // The shortcuts are written in different styles on purpose. "ctrl+s" has to end up as the same
  // key as the "Strg+S" of the second manifest, or the clash would go unnoticed.
  EXPECT_TRUE(register_.Fuege(kern).empty());
  const auto zweite = manifeste_.Lies("zweite", R"(
    "befehle": [{"id": "studio.speichern", "titel": "Anders"}, {"id": "zweite.eigen", "titel": "Eigen"}],
    "kuerzel": [{"befehl": "zweite.eigen", "taste": "Strg+S"}, {"befehl": "zweite.eigen", "taste": "Strg+Hyper+X"},
                {"befehl": "zweite.eigen", "taste": "strg+k"}, {"befehl": "zweite.eigen", "taste": "Strg+E"}],
    "ansichten": [{"id": "kern.baum", "titel": "Noch ein Baum", "ort": "rechts", "art": "baum"}],
    "einstellungen": [{"schluessel": "studio.thema", "typ": "text", "titel": "Thema", "vorgabe": "dunkel"}])");
  // The warnings come by kind (commands, shortcuts, views, settings) and within the shortcuts in
  // manifest order. "strg+k" is refused although no command has that key alone: it is the first
  // step of "Strg+K Strg+O", which could otherwise no longer be typed. The text shows the
  // normalised spelling "Strg+K", while the unreadable "Strg+Hyper+X" is quoted as written.
  EXPECT_EQ(register_.Fuege(zweite), (std::vector<std::string>{
                                         "zweite: Der Befehl „studio.speichern“ ist schon belegt.",
                                         "zweite: Das Kürzel „Strg+S“ für „zweite.eigen“ ist schon belegt.",
                                         "zweite: „Strg+Hyper+X“ ist kein gültiges Kürzel.",
                                         "zweite: Das Kürzel „Strg+K“ für „zweite.eigen“ ist schon belegt.",
                                         "zweite: Die Ansicht „kern.baum“ ist schon belegt.",
                                         "zweite: Die Einstellung „studio.thema“ ist schon belegt.",
                                     }));
  EXPECT_EQ(register_.Befehl("studio.speichern")->Titel, "Speichern");
  ASSERT_EQ(register_.Ansichten().size(), 1u);
  // The second half of the pair is the id of the manifest that contributed the view, which shows
  // that the first owner stayed.
  EXPECT_EQ(register_.Ansichten()[0].second, "kern");
  ASSERT_EQ(register_.Einstellungen().size(), 1u);
  // The default is kept as JSON text, so the quotes belong to the expected value.
  EXPECT_EQ(register_.Einstellungen()[0].Vorgabe, R"("hell")");
  // Three of the four shortcuts for this command were refused, so the last one, "Strg+E", is what
  // gets displayed.
  EXPECT_EQ(register_.Kuerzel().Angezeigt("zweite.eigen"), "Strg+E");
}

TEST_F(BeitragsRegisterTest, MenuesNachGruppeRangUndBedingung) {
  // Zwei Manifeste nacheinander; die Einträge des zweiten mischen sich in die Menüs des ersten.
  EXPECT_TRUE(register_
                  .Fuege(manifeste_.Lies("kern", R"(
    "befehle": [{"id": "d.neuDatei", "titel": "Datei"}, {"id": "d.neuProjekt", "titel": "Projekt"},
                {"id": "d.speichern", "titel": "Speichern", "freigabe": "editorOffen"},
                {"id": "d.schliessen", "titel": "Schließen"}, {"id": "d.ende", "titel": "Beenden"},
                {"id": "d.zehn", "titel": "Zehn"}, {"id": "d.zwei", "titel": "Zwei"}, {"id": "d.at", "titel": "Zwei At"}],
    "menues": [{"ort": "hauptmenue/datei/neu", "befehl": "d.neuDatei", "wenn": "arbeitsordnerOffen"},
               {"ort": "hauptmenue/datei/neu", "befehl": "d.neuProjekt", "wenn": "arbeitsordnerOffen"},
               {"ort": "hauptmenue/datei", "befehl": "d.ende"},
               {"ort": "hauptmenue/datei", "befehl": "d.zehn", "gruppe": "b@10"},
               {"ort": "hauptmenue/datei", "befehl": "d.speichern", "gruppe": "a@1"},
               {"ort": "hauptmenue/datei", "befehl": "d.zwei", "gruppe": "b@ +2 "},
               {"ort": "hauptmenue/datei", "befehl": "d.at", "gruppe": "b@1@0"},
               {"ort": "hauptmenue/datei", "befehl": "d.speichern", "gruppe": "z"}],
    "kuerzel": [{"befehl": "d.speichern", "taste": "Strg+S"}, {"befehl": "d.speichern", "taste": "Strg+Umschalt+S"}])"))
                  .empty());
  // The second manifest places d.schliessen, a command declared by the first one. Menu entries may
  // thus refer to commands across manifests, and "a@5" puts it behind "a@1" in the same group.
  EXPECT_TRUE(register_
                  .Fuege(manifeste_.Lies("erw", R"(
    "befehle": [{"id": "erw.messen", "titel": "Messen"}],
    "menues": [{"ort": "hauptmenue/werkzeuge", "befehl": "erw.messen"},
               {"ort": "hauptmenue/datei", "befehl": "d.schliessen", "gruppe": "a@5"},
               {"ort": "hauptmenue/datei", "befehl": "erw.messen", "wenn": "messen.an"},
               {"ort": "hauptmenue/werkzeuge/erweitert", "befehl": "erw.messen"}])"))
                  .empty());

  // No context value has been set yet, so conditions that name one do not hold. "wenn" removes an
  // entry from the menu, whereas "freigabe" leaves it visible but disabled.
  auto haupt = register_.Menue("hauptmenue", &kontext_);
  // Thirteen of these titles are there without any contribution. "Werkzeuge" exists because of the
  // second manifest and is placed before "Hilfe", not at the end.
  EXPECT_EQ(Titel(haupt), (std::vector<std::string>{"Datei", "Bearbeiten", "Ansicht", "Git", "Projekt",
                                                    "Erstellen", "Debuggen", "Test", "Analysieren", "Extras",
                                                    "Erweiterungen", "Fenster", "Werkzeuge", "Hilfe"}));
  const auto& datei = Kind(haupt, "Datei")->Kinder;
  // "Neu" fehlt, solange keiner seiner Einträge gilt; Gruppen a, b, ohne; "b@1@0" heißt Gruppe "b", Rang 0.
  EXPECT_EQ(Titel(datei), (std::vector<std::string>{"Speichern", "Schließen", "-", "Zwei At", "Zwei", "Zehn",
                                                    "-", "Beenden"}));
  const MenueEintrag& speichern = datei[0];
  // The command was placed twice, as "a@1" and as "z", yet it shows up once, in the group of the
  // first placement.
  EXPECT_EQ(speichern.Befehl, "d.speichern");
  // Two shortcuts lead to this command, and the menu displays the one declared first.
  EXPECT_EQ(speichern.Kuerzel, "Strg+S");
  EXPECT_FALSE(speichern.Freigegeben);
  EXPECT_TRUE(datei[1].Freigegeben);
  EXPECT_EQ(datei[1].Kuerzel, std::nullopt);
  EXPECT_EQ(datei[2], MenueEintrag::Trenner());

  kontext_.Setze("arbeitsordnerOffen", true);
  kontext_.Setze("editorOffen", true);
  kontext_.Setze("messen.an", true);
  // The assignment replaces the vector that datei and speichern refer into, so neither may be used
  // from here on. That is why the children are fetched again below.
  haupt = register_.Menue("hauptmenue", &kontext_);
  const auto& offen = Kind(haupt, "Datei")->Kinder;
  // Submenus come before the plain entries and are set off by a separator, which moves "Speichern"
  // to index 2. "Beenden" and "Messen" both have no group and rank 0, so they share a block and
  // are ordered by title.
  EXPECT_EQ(Titel(offen), (std::vector<std::string>{"Neu", "-", "Speichern", "Schließen", "-", "Zwei At",
                                                    "Zwei", "Zehn", "-", "Beenden", "Messen"}));
  EXPECT_EQ(Titel(offen[0].Kinder), (std::vector<std::string>{"Datei", "Projekt"}));
  EXPECT_TRUE(offen[2].Freigegeben);

  const auto& werkzeuge = Kind(haupt, "Werkzeuge")->Kinder;
  EXPECT_EQ(Titel(werkzeuge), (std::vector<std::string>{"Erweitert", "-", "Messen"}));
  // Lists the path segments of main menus that contributions have added, not their titles, and
  // leaves out the fixed ones.
  EXPECT_EQ(register_.EigeneHauptmenues(), std::vector<std::string>{"werkzeuge"});
  // Asking for a deeper path directly has to give the same tree as walking down from the top.
  EXPECT_EQ(register_.Menue("hauptmenue/werkzeuge", &kontext_), werkzeuge);

  // Ohne Kontext gilt jede Bedingung.
  EXPECT_EQ(Titel(register_.Menue("hauptmenue/datei", nullptr))[0], "Neu");
}

// With no manifest added, the main menu still consists of its thirteen fixed heads, without
// children and enabled, while other places come back empty.
TEST_F(BeitragsRegisterTest, LeerUndTitel) {
  const auto haupt = register_.Menue("hauptmenue", &kontext_);
  ASSERT_EQ(haupt.size(), 13u);
  for (const auto& e : haupt) {
    EXPECT_TRUE(e.Kinder.empty());
    EXPECT_TRUE(e.Freigegeben);
    EXPECT_FALSE(e.IstTrenner);
    EXPECT_EQ(e.Befehl, std::nullopt);
  }
  EXPECT_TRUE(register_.Menue("kontext/editor", &kontext_).empty());
  struct Fall {
    std::string_view segment;
    std::string_view titel;
  };
  // Known segments have a fixed title, such as "oeffnen" with its umlaut or "zuletzt" with a
  // longer text. For others the first letter is raised and the rest left alone: "x-Y" becomes
  // "X-Y". "äpfel" needs care because its first letter takes two bytes in UTF-8, and the empty
  // segment must not be indexed.
  const Fall faelle[] = {{"neu", "Neu"},         {"oeffnen", "Öffnen"}, {"zuletzt", "Zuletzt verwendet"},
                         {"fenster", "Fenster"}, {"hilfe", "Hilfe"},    {"werkzeuge", "Werkzeuge"},
                         {"äpfel", "Äpfel"},     {"x-Y", "X-Y"},        {"", ""}};
  for (const auto& f : faelle)
    EXPECT_EQ(BeitragsRegister::Titel(f.segment), f.titel);
  // Titel: Erklärung, sonst registrierter Befehl, sonst die Kennung.
  ASSERT_TRUE(
      befehle_.Registriere({"reg.befehl", "Registriert", {}, {}, StudioBefehl::Aktion([](const auto&) {
                              return base::Aufgabe<void>::Fertig();
                            })}));
  EXPECT_EQ(register_.BefehlsTitel("reg.befehl"), "Registriert");
  EXPECT_EQ(register_.BefehlsTitel("niemand"), "niemand");
}

// Covers toolbars first, then conditions that cannot be parsed. Such a condition counts as not
// fulfilled when there is a context, so the entry is hidden or the command disabled instead of an
// error being raised.
TEST_F(BeitragsRegisterTest, LeistenUndUnlesbareBedingungen) {
  EXPECT_TRUE(register_
                  .Fuege(manifeste_.Lies("kern", R"(
    "leisten": [{"ort": "standard", "befehl": "a"}, {"ort": "standard", "befehl": "b", "wenn": "x"},
                {"ort": "debuggen", "befehl": "c"}, {"ort": "standard", "befehl": "a"}, {"ort": "standard", "befehl": "d"}])"))
                  .empty());
  // Buttons keep manifest order, and the second "a" is dropped. "b" is missing because x has no
  // value yet.
  EXPECT_EQ(register_.Leiste("standard", &kontext_), (std::vector<std::string>{"a", "d"}));
  // A number other than zero is enough to fulfil the bare condition "x".
  kontext_.Setze("x", 1);
  EXPECT_EQ(register_.Leiste("standard", &kontext_), (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_EQ(register_.Leiste("debuggen", nullptr), std::vector<std::string>{"c"});

  // Der Manifestleser lässt keine unlesbare Bedingung durch; ein Manifest im Code schon.
  protocol::Manifest m;
  m.Id = "code";
  // The last field is the enabling condition, and "((" cannot be parsed. The command is therefore
  // registered and shown but stays disabled.
  m.Beitraege.Befehle = {protocol::BefehlsBeitrag{"k.x", "X", {}, {}, "(("}};
  m.Beitraege.Menues = {protocol::MenueBeitrag{"kontext/editor", "k.x", {}, std::nullopt},
                        protocol::MenueBeitrag{"kontext/editor", "k.y", {}, "a ||"},
                        protocol::MenueBeitrag{"kontext/editor", "k.x", {}, "x"}};
  EXPECT_TRUE(register_.Fuege(m).empty());
  // Taken after the toolbar queries, so the difference below counts just what the loop causes to
  // be parsed.
  const std::size_t vorher = register_.GeleseneBedingungen();
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(register_.Gilt(std::string("a ||"), &kontext_));
    const auto menue = register_.Menue("kontext/editor", &kontext_);
    ASSERT_EQ(menue.size(), 1u);  // ein Eintrag je Befehl, k.y nie
    EXPECT_EQ(menue[0].Befehl, "k.x");
    EXPECT_FALSE(menue[0].Freigegeben);
    EXPECT_FALSE(register_.IstFreigegeben("k.x", &kontext_));
  }
  // Each round asks for both texts more than once, "a ||" through Gilt and through the menu, "(("
  // through the menu and IstFreigegeben. An increase of two shows that results are kept by text,
  // and that failed parses are kept as well.
  EXPECT_EQ(register_.GeleseneBedingungen(), vorher + 2);  // "a ||" und "((" je einmal
  EXPECT_TRUE(register_.Gilt(std::nullopt, &kontext_));
  // Without a context the condition is not judged, so even an unreadable one holds.
  EXPECT_TRUE(register_.Gilt(std::string("(("), nullptr));
  // A command nobody declared has no enabling condition and counts as enabled.
  EXPECT_TRUE(register_.IstFreigegeben("unbekannt", &kontext_));
}

// Der Bau in seiner einfachsten Form: für jedes Menü alle Einträge durchgehen. Titel sind hier
// kleine ASCII-Wörter gleicher Länge, deren Sortierfolge in jeder Sprache die der Bytes ist.
std::vector<MenueEintrag> EinfacherBau(const BeitragsRegister& r,
                                       const std::vector<protocol::MenueBeitrag>& menues,
                                       const std::string& ort, const KontextWerte& kontext) {
  std::vector<MenueEintrag> ergebnis;
  std::vector<std::string> segmente;
  for (const auto& m : menues)
    if (m.Ort.starts_with(ort + "/")) {
      // Cuts the next path segment below ort. For ort "hauptmenue/werkzeuge" and a contribution at
      // "hauptmenue/werkzeuge/a/b" the rest is "a/b" and the segment "a". If no slash follows,
      // find returns npos and substr takes the whole rest.
      const std::string rest = m.Ort.substr(ort.size() + 1);
      const std::string segment = rest.substr(0, rest.find('/'));
      if (std::find(segmente.begin(), segmente.end(), segment) == segmente.end())
        segmente.push_back(segment);
    }
  // Submenus appear in the order in which their segment was first seen. The recursion ends because
  // ort grows with each level until no contribution lies below it. A submenu whose entries are all
  // hidden comes back empty and is left out.
  for (const auto& segment : segmente) {
    auto kinder = EinfacherBau(r, menues, ort + "/" + segment, kontext);
    if (!kinder.empty())
      ergebnis.push_back({BeitragsRegister::Titel(segment), {}, {}, std::move(kinder), false, true});
  }
  struct Punkt {
    std::optional<std::string> gruppe;
    int rang;
    std::string befehl;
    std::string titel;
  };
  std::vector<Punkt> punkte;
  for (const auto& m : menues) {
    // The condition is tested before the search for duplicates. An entry that is hidden now does
    // not enter punkte and so does not block a later, visible placement of the same command.
    if (m.Ort != ort || !r.Gilt(m.Wenn, &kontext) ||
        std::any_of(punkte.begin(), punkte.end(), [&](const Punkt& p) { return p.befehl == m.Befehl; }))
      continue;
    Punkt p{std::nullopt, 0, m.Befehl, r.BefehlsTitel(m.Befehl)};
    if (m.Gruppe) {
      // Splits "group@rank". "b@10" gives group "b" and rank 10, while "c@1@2" has a second "@"
      // and keeps rank 0. "@4" gives an empty group name, which is still a group and differs from
      // having none.
      const auto at = m.Gruppe->find('@');
      p.gruppe = m.Gruppe->substr(0, at);
      if (at != std::string::npos && m.Gruppe->find('@', at + 1) == std::string::npos) {
        try {
          std::size_t gelesen = 0;
          const std::string rang = m.Gruppe->substr(at + 1);
          // stoi skips leading blanks and accepts a sign, so "b@ -3 " yields -3. For "a@x" it
          // throws, as it does for numbers too large for int, and the rank remains 0.
          p.rang = std::stoi(rang, &gelesen);
          // stoi stops at the first character that does not fit. Trailing blanks are tolerated,
          // but other leftovers, as in "2x", make the whole rank invalid.
          if (rang.find_first_not_of(' ', gelesen) != std::string::npos)
            p.rang = 0;
        } catch (const std::exception&) {
        }
      }
    }
    punkte.push_back(p);
  }
  // Entries with a group sort before those without, because false is less than true. Then come
  // group name, rank as a number (2 before 10) and title. The sort is stable, so entries equal in
  // all four keep the order of the manifests.
  std::stable_sort(punkte.begin(), punkte.end(), [](const Punkt& a, const Punkt& b) {
    const auto schluessel = [](const Punkt& p) {
      return std::tuple(!p.gruppe, p.gruppe.value_or(""), p.rang, p.titel);
    };
    return schluessel(a) < schluessel(b);
  });
  for (std::size_t i = 0; i < punkte.size(); ++i) {
    // A separator goes in at each change of group and between submenus and the first entry. The
    // test for an empty result prevents one at the very top.
    if (!ergebnis.empty() && (i == 0 || punkte[i].gruppe != punkte[i - 1].gruppe))
      ergebnis.push_back(MenueEintrag::Trenner());
    ergebnis.push_back({punkte[i].titel,
                        punkte[i].befehl,
                        r.Kuerzel().Angezeigt(punkte[i].befehl),
                        {},
                        false,
                        r.IstFreigegeben(punkte[i].befehl, &kontext)});
  }
  return ergebnis;
}

// Adds three random manifests and compares the register with the plain build after each one, so
// that menus are also checked after they have been queried and then extended.
TEST_F(BeitragsRegisterTest, BauGleichDemEinfachenBau) {
  // The fixed seed gives the same sequence in each run, so a failure can be repeated.
  base::Zufallsfolge folge(22);
  auto zahl = [&](std::size_t bis) { return static_cast<std::size_t>((folge.Naechste() >> 33) % bis); };
  const char* const orte[] = {"hauptmenue/datei",     "hauptmenue/datei/neu", "hauptmenue/werkzeuge/a/b",
                              "hauptmenue/x",         "kontext/editor",       "kontext/editor/tief",
                              "kontext/ansicht/baum", "hauptmenue/hilfe"};
  // Covers the forms of a group: none, without rank, with a rank of one or two digits, with an
  // unreadable rank, with two "@", with a negative rank between blanks, and with an empty name.
  const std::optional<std::string> gruppen[] = {std::nullopt, "a",     "b@2",    "b@10",
                                                "a@x",        "c@1@2", "b@ -3 ", "@4"};
  const std::optional<std::string> bedingungen[] = {std::nullopt, "x", "!x", "y == 2", "x && y == 1", "(("};
  std::vector<protocol::MenueBeitrag> alle;
  for (int m = 0; m < 3; ++m) {
    protocol::Manifest manifest;
    manifest.Id = "m" + std::to_string(m);
    std::vector<protocol::BefehlsBeitrag> befehle;
    std::vector<protocol::MenueBeitrag> menues;
    std::vector<protocol::KuerzelBeitrag> kuerzel;
    for (int i = 0; i < 30; ++i) {
      // Three letters out of a, b and c allow 27 titles, so equal titles are likely and the order
      // of ties is tested too.
      std::string titel = "t";
      for (int k = 0; k < 3; ++k)
        titel += static_cast<char>('a' + zahl(3));
      // Ids are drawn from 40 numbers here but from 45 in the menus. Some placements therefore
      // name commands that are not declared, whose title falls back to the id.
      befehle.push_back(
          {"c" + std::to_string(zahl(40)), titel, {}, {}, bedingungen[zahl(std::size(bedingungen))]});
      // Thirty shortcuts from 26 letters have to repeat at least one key, so refusals happen in
      // each manifest.
      kuerzel.push_back({"c" + std::to_string(zahl(40)),
                         "Strg+" + std::string(1, static_cast<char>('A' + zahl(26))), std::nullopt});
    }
    for (int i = 0; i < 120; ++i)
      menues.push_back({orte[zahl(std::size(orte))], "c" + std::to_string(zahl(45)),
                        gruppen[zahl(std::size(gruppen))], bedingungen[zahl(std::size(bedingungen))]});
    // The reference build needs the placements of the manifests so far, in the order in which the
    // register received them.
    alle.insert(alle.end(), menues.begin(), menues.end());
    manifest.Beitraege.Befehle = befehle;
    manifest.Beitraege.Menues = menues;
    manifest.Beitraege.Kuerzel = kuerzel;
    // Warnings are expected from the clashing ids and keys, so the result is not looked at.
    register_.Fuege(manifest);
    // The four rounds set (x, y) to (true, 0), (false, 1), (true, 2) and (false, 0). The places
    // queried include some that merely contain submenus, and one that does not exist.
    for (int runde = 0; runde < 4; ++runde) {
      kontext_.Setze("x", runde % 2 == 0);
      kontext_.Setze("y", runde % 3);
      for (const std::string ort : {"hauptmenue/datei", "hauptmenue/werkzeuge", "hauptmenue/werkzeuge/a",
                                    "kontext/editor", "kontext", "kontext/ansicht", "hauptmenue/x", "fehlt"})
        ASSERT_EQ(register_.Menue(ort, &kontext_), EinfacherBau(register_, alle, ort, kontext_)) << ort;
    }
  }
}

// Das Prädikat des Befehlsregisters fragt von Pool-Threads, während der UI-Thread Werte setzt und
// neue Manifeste hinzukommen; jede Bedingung wird genau einmal gelesen.
TEST_F(BeitragsRegisterTest, GiltVonVielenThreadsWaehrendDerZwischenspeicherWaechst) {
  constexpr int kBedingungen = 200;
  std::atomic<bool> ende = false;
  {
    base::ThreadPool pool(4, "gilt");
    for (int t = 0; t < 4; ++t)
      pool.Poste([&, t] {
        for (int runde = 0; !ende; ++runde) {
          // Because 7 and 200 have no common factor, a worker passes through all 200 numbers
          // before repeating one. Worker 1 starts with 1, 8, 15, and the offset t keeps the
          // workers apart in the same round.
          const int n = (runde * 7 + t) % kBedingungen;
          (void)register_.Gilt("k" + std::to_string(n) + " == " + std::to_string(n % 3) + " || !w",
                               &kontext_);
          (void)register_.IstFreigegeben("b" + std::to_string(n), &kontext_);
        }
      });
    for (int i = 0; i < kBedingungen; ++i) {
      kontext_.Setze("k" + std::to_string(i), i % 3);
      kontext_.Setze("w", i % 2 == 0);
      protocol::Manifest m;
      m.Id = "m" + std::to_string(i);
      // The commands share the enabling condition "w", which adds a single text to the 200 that
      // the workers ask for.
      m.Beitraege.Befehle = {protocol::BefehlsBeitrag{"b" + std::to_string(i), "B", {}, {}, "w"}};
      register_.Fuege(m);
    }
    // Has to happen before the closing brace: the tasks run until this flag is set, and they use
    // locals of the test by reference.
    ende = true;
  }
  // At most 200 texts from the workers plus "w". It is an upper bound because the loop may finish
  // before the workers have reached each text.
  EXPECT_LE(register_.GeleseneBedingungen(), static_cast<std::size_t>(kBedingungen + 1));
  // k5 was set to 5 % 3 = 2, so the left side already holds.
  EXPECT_TRUE(register_.Gilt(std::string("k5 == 2 || !w"), &kontext_));
}

}  // namespace
}  // namespace velmor::studio::core
