// Der Erweiterungs-Host als echtes Kind über echte Rohre, am Anschluss der IDE (HostAnschluss):
// Laden, Aktivieren, jede Liste, kaputte Beschreibungen, fehlende Programme, unbekannte Methoden.
// Die Erweiterungen und der Arbeitsbereich entstehen je Test in einem eigenen Ordner; Programme,
// die der Host suchen soll, sind kleine Skripte im Ordner der Erweiterung oder auf PATH.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/TempOrdner.h"
#include "base/tests/Orte.h"
#include "protocols/JsonRpcFehler.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/HostAnschluss.h"
#include "studio/core/tests/TestOberflaeche.h"
#include "studio/core/tests/Warten.h"
#include "studio/host/Platzhalter.h"
#include "studio/host/Programmsuche.h"
#include "studio/protocol/ManifestLeser.h"

namespace velmor::studio::host {
namespace {

namespace fs = std::filesystem;
using core::test::TestOberflaeche;
using core::test::TestUiThread;
using core::test::WarteBis;
using namespace std::chrono_literals;

// The stream is a temporary, so the text is written and closed before the function returns and a
// process started afterwards sees it whole.
void SchreibeDatei(const fs::path& pfad, const std::string& text) {
  fs::create_directories(pfad.parent_path());
  std::ofstream(pfad, std::ios::binary) << text;
}

void SchreibeSkript(const fs::path& pfad) {
  SchreibeDatei(pfad, "#!/bin/sh\nexit 0\n");
  fs::permissions(pfad, fs::perms::owner_all);
}

// Contributes the language "probe" and the debugger type "probe". The descriptions in the tests
// are checked against these names, which is why "cobol" and "gdb" are refused further down.
std::string Manifest(const std::string& id) {
  return R"({"id":")" + id + R"(","name":"Probe","version":"1.0.0","einstieg":"probe.dll",
    "beitraege":{"sprachen":[{"id":"probe","name":"Probesprache","endungen":["pr"]}],
                 "debugger":[{"typ":"probe","titel":"Probe"}]}})";
}

// Eine Beschreibung, die jede Liste füllt: ein Server aus dem Ordner der Erweiterung, make vom
// Suchpfad, ein Startprofil für das erste Ziel des Makefiles und ein Adapter vom Suchpfad.
const char* const kGuteBeschreibung = R"({
  // Kommentare und nachgestellte Kommas sind erlaubt.
  "sprachserver": [{"sprachen": ["probe"], "programm": "bin/server", "paket": "probe-server",
                    "argumente": ["--wurzel", "${arbeitsordner}"], "optionen": {"tiefe": 2},
                    "umgebung": {"PROBE_ORDNER": "${erweiterungsordner}"}}],
  "aufgaben": [{"id": "make", "titel": "make", "gruppe": "erstellen", "programm": "probe-make",
                "paket": "probe-make", "argumente": [], "arbeitsordner": "${arbeitsordner}", "wenn": "datei:Makefile",
                "fehlermuster": [{"regex": "^(?<datei>[^:]+):(?<zeile>\\d+): (?<meldung>.*)$"}], "vorgabe": true}],
  "startprofile": [{"id": "ziel", "titel": "${makeZiel}", "programm": "${arbeitsordner}/${makeZiel}",
                    "argumente": [], "vorherAufgabe": "make", "wenn": ["datei:Makefile"],
                    "debuggen": {"typ": "probe", "anfrage": "launch",
                                 "argumente": {"program": "${arbeitsordner}/${makeZiel}"}}}],
  "debugadapter": [{"typ": "probe", "programm": "adapter", "paket": "probe-adapter", "argumente": ["--dap"]}],
})";

// One host with its own folders, PATH and recorded IDE side. A test first places extensions with
// Lege, then calls Starte, then Aktiviere; the callbacks gather what the host sends under sperre_,
// and the tests poll copies of it with WarteBis.
class HostBett {
 public:
  // pfad_ takes the old PATH before the body changes it. Bin stands in front, so the scripts in it
  // win over programs of the same name elsewhere.
  HostBett() : pfad_("PATH") {
    SchreibeSkript(Bin() / "probe-make");
    SchreibeSkript(Bin() / "adapter");
    // The first line has no colon and ".PHONY" contains a dot, so MakeZielAus reaches "rechner";
    // the value of "${makeZiel}" expected in the tests rests on this.
    SchreibeDatei(Projekt() / "Makefile", "CC ?= gcc\n\n.PHONY: alles\nrechner: haupt.o\n\t$(CC) -o $@ $^\n");
    ::setenv("PATH", (Bin().string() + ":" + pfad_.Alt()).c_str(), 1);
    anschluss = std::make_shared<core::HostAnschluss>(
        base::test::Gebaut("studio/app/host/Velmor.Studio.Host"), &oberflaeche, &befehle);
    // The answer plays the IDE: without a value the start counts as accepted, a text is a refusal
    // that the host writes as a line.
    anschluss->BeiSprachStart([this](const protocol::SprachStartParameter& p, std::stop_token) {
      std::lock_guard halter(sperre_);
      starts_.push_back(p);
      return base::Aufgabe<protocols::Textwert>::Fertig(sprachStartAntwort);
    });
    aufgabenAbo_ = anschluss->AufgabenGeaendert().Abonniere([this](const std::string& id) {
      std::lock_guard halter(sperre_);
      geaendert_.push_back(id);
    });
  }
  ~HostBett() {
    anschluss->DisposeAsync().Warte();
    // The callbacks use this, and starts_, geaendert_ and sperre_ are destroyed before anschluss
    // because they are declared later. Hence the wait, of at most five seconds, until no other
    // owner of anschluss is left that could still call them.
    WarteBis([&] { return anschluss.use_count() <= 1; }, 5s);
  }

  fs::path Wurzel() const { return ordner_.Pfad(); }
  fs::path Bin() const { return Wurzel() / "bin"; }
  fs::path Projekt() const { return Wurzel() / "projekt"; }
  fs::path Erweiterung(const std::string& id) const { return Wurzel() / "erweiterungen" / id; }

  // Eine Erweiterung mit Manifest und (wenn gegeben) Beschreibung samt dem Skript bin/server.
  void Lege(const std::string& id, const std::optional<std::string>& beschreibung) {
    SchreibeDatei(Erweiterung(id) / "erweiterung.json", Manifest(id));
    SchreibeSkript(Erweiterung(id) / "bin" / "server");
    if (beschreibung)
      SchreibeDatei(Erweiterung(id) / "host.json", *beschreibung);
  }

  // An omitted arbeitsordner means Projekt(), not the absence of a folder; the state without a
  // folder is reached through MeldeArbeitsordner(std::nullopt) afterwards.
  void Starte(const std::vector<std::string>& ids, std::optional<std::string> arbeitsordner = std::nullopt) {
    std::vector<protocol::Manifest> manifeste;
    for (const std::string& id : ids) {
      auto gelesen = protocol::ManifestLeser::LiesOrdner(Erweiterung(id));
      // ASSERT leaves only this function, which therefore returns void; the test that called it
      // runs on.
      ASSERT_TRUE(gelesen.Manifest) << id;
      manifeste.push_back(*gelesen.Manifest);
    }
    anschluss->StarteAsync(std::move(manifeste), arbeitsordner ? arbeitsordner : Projekt().string())
        .Ergebnis();
  }

  protocol::Ergebnis Aktiviere(const std::string& id) { return anschluss->AktiviereAsync(id).Ergebnis(); }

  std::vector<protocol::AufgabenEintrag> Aufgaben(std::vector<std::string>* probleme = nullptr) {
    auto liste = anschluss->AufgabenAsync(
        [probleme](const std::string& p) {
          if (probleme)
            probleme->push_back(p);
        },
        std::nullopt);
    return liste.Ergebnis();
  }
  std::vector<protocol::StartprofilEintrag> Startprofile() {
    return anschluss->StartprofileAsync([](const std::string&) {}, std::nullopt).Ergebnis();
  }
  protocol::DebugAdapterErgebnis Adapter(const std::string& id, const std::string& typ) {
    protocol::DebugKonfiguration k{typ, "launch", protocols::RohJson::AusText("{}")};
    return anschluss->DebugAdapterAsync(id, protocols::Verweis<protocol::DebugKonfiguration>(k)).Ergebnis();
  }

  // Reads the recorded calls of the surface, so a line shows up here only once the host's message
  // has arrived; expectations on new lines therefore go through WarteAufZeile.
  std::vector<std::string> Zeilen(std::string_view kanal = "Erweiterungen") const {
    std::vector<std::string> zeilen;
    for (const core::test::Aufruf& a : oberflaeche.Aufrufe())
      if (a.Operation == "Schreibe" && a.Argumente.size() == 2 && a.Argumente[0] == kanal)
        zeilen.push_back(a.Argumente[1]);
    return zeilen;
  }
  // Wartet auf eine Zeile, die jedes Stück enthält.
  bool WarteAufZeile(const std::vector<std::string>& stuecke) const {
    // The pieces must meet in one line, in whatever order; spread over two lines they do not
    // count.
    return WarteBis([&] {
      for (const std::string& z : Zeilen()) {
        bool alle = true;
        for (const std::string& s : stuecke)
          alle = alle && z.find(s) != std::string::npos;
        if (alle)
          return true;
      }
      return false;
    });
  }
  // Later calls overwrite earlier ones, so the newest status of this id is returned, or nothing if
  // none was set.
  std::optional<std::string> Status(const std::string& id) const {
    std::optional<std::string> text;
    for (const core::test::Aufruf& a : oberflaeche.Aufrufe())
      if (a.Operation == "SetzeStatus" && a.Argumente.size() == 2 && a.Argumente[0] == id)
        text = a.Argumente[1];
    return text;
  }
  std::vector<protocol::SprachStartParameter> Starts() const {
    std::lock_guard halter(sperre_);
    return starts_;
  }
  std::size_t Geaendert(const std::string& id) const {
    std::lock_guard halter(sperre_);
    return static_cast<std::size_t>(std::count(geaendert_.begin(), geaendert_.end(), id));
  }

  protocols::Textwert sprachStartAntwort;
  TestUiThread ui;
  // ui is declared first because oberflaeche is built with it and must be gone before it.
  TestOberflaeche oberflaeche{ui};
  core::BefehlsRegister befehle;
  std::shared_ptr<core::HostAnschluss> anschluss;

 private:
  // Stellt PATH am Ende wieder her.
  struct AlterPfad {
    // The pointer from getenv may become invalid with the next setenv, so the value is copied at
    // once. Without PATH the fallback is what gets restored.
    explicit AlterPfad(const char* name) : name_(name) {
      const char* w = std::getenv(name);
      alt_ = w ? w : "/usr/bin:/bin";
    }
    ~AlterPfad() { ::setenv(name_, alt_.c_str(), 1); }
    const std::string& Alt() const { return alt_; }
    const char* name_;
    std::string alt_;
  };

  base::TempOrdner ordner_{"velmor-host-probe"};
  AlterPfad pfad_;
  mutable std::mutex sperre_;
  std::vector<protocol::SprachStartParameter> starts_;
  std::vector<std::string> geaendert_;
  base::Abonnement aufgabenAbo_;
};

std::string Text(const protocols::Textwert& t) {
  return t.value_or("<nichts>");
}

// Follows one extension through its life: loaded and silent, activated with its server start and
// lists, then moved to a folder without a Makefile and to no folder at all. The channel must be
// empty at the end, since dropping an entry for lack of a condition or value is no fault.
TEST(ErweiterungsHost, LaedtAktiviertUndBeantwortetJedeListe) {
  HostBett bett;
  bett.Lege("probe.a", kGuteBeschreibung);
  bett.Starte({"probe.a"});
  const std::string projekt = bett.Projekt().string();
  const std::string ordner = bett.Erweiterung("probe.a").string();

  // Vor der Aktivierung tut die Erweiterung nichts.
  EXPECT_TRUE(bett.Aufgaben().empty());
  EXPECT_TRUE(bett.Startprofile().empty());
  EXPECT_TRUE(bett.Starts().empty());

  const protocol::Ergebnis aktiv = bett.Aktiviere("probe.a");
  EXPECT_TRUE(aktiv.Ok) << Text(aktiv.Fehler);

  // Der Sprachserver: das Programm aus dem Ordner der Erweiterung, Platzhalter ersetzt.
  ASSERT_TRUE(WarteBis([&] { return !bett.Starts().empty(); }));
  const protocol::SprachStartParameter start = bett.Starts().front();
  EXPECT_EQ(Text(start.Erweiterung), "probe.a");
  EXPECT_EQ(Text(start.Sprache), "probe");
  // The description says only "bin/server"; the slash makes it relative to the extension's folder,
  // and the IDE receives the full path.
  EXPECT_EQ(Text(start.Programm), (fs::path(ordner) / "bin" / "server").string());
  ASSERT_EQ(start.Argumente.size(), 2u);
  EXPECT_EQ(Text(start.Argumente[1]), projekt);
  ASSERT_TRUE(start.Umgebung.Finde("PROBE_ORDNER"));
  EXPECT_EQ(Text(*start.Umgebung.Finde("PROBE_ORDNER")), ordner);
  ASSERT_TRUE(start.Optionen);
  // Compared as text: the options reach the IDE as compact JSON, without the blank that stands in
  // the description.
  EXPECT_EQ(start.Optionen->AlsText(), R"({"tiefe":2})");
  // Die Listen der eben aktivierten Erweiterung haben sich geändert.
  EXPECT_TRUE(WarteBis([&] { return bett.Geaendert("probe.a") == 1; }));

  std::vector<std::string> probleme;
  const auto aufgaben = bett.Aufgaben(&probleme);
  // The message after << is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(probleme.empty()) << probleme.front();
  ASSERT_EQ(aufgaben.size(), 1u);
  EXPECT_EQ(Text(aufgaben[0].Erweiterung), "probe.a");
  EXPECT_EQ(Text(aufgaben[0].Aufgabe->Id), "make");
  EXPECT_EQ(Text(aufgaben[0].Aufgabe->Gruppe), "erstellen");
  // No slash in "probe-make", so it is found through PATH, in the Bin folder that the constructor
  // put first.
  EXPECT_EQ(Text(aufgaben[0].Aufgabe->Programm), (bett.Bin() / "probe-make").string());
  EXPECT_EQ(Text(aufgaben[0].Aufgabe->Arbeitsordner), projekt);
  EXPECT_EQ(aufgaben[0].Aufgabe->Fehlermuster.size(), 1u);
  EXPECT_TRUE(aufgaben[0].Aufgabe->Vorgabe);

  const auto profile = bett.Startprofile();
  ASSERT_EQ(profile.size(), 1u);
  const protocol::Startprofil& p = *profile[0].Profil;
  EXPECT_EQ(Text(p.Titel), "rechner");
  // The program of a start profile may lie in the workspace, unlike that of a server, task or
  // adapter.
  EXPECT_EQ(Text(p.Programm), projekt + "/rechner");
  EXPECT_EQ(Text(p.VorherAufgabe), "make");
  ASSERT_TRUE(p.Debuggen);
  EXPECT_EQ(Text(p.Debuggen->Typ), "probe");
  // Replacement reaches nested objects too: argumente lies inside debuggen.
  EXPECT_EQ(p.Debuggen->Argumente.AlsText(), R"({"program":")" + projekt + R"(/rechner"})");

  const protocol::DebugAdapterErgebnis adapter = bett.Adapter("probe.a", "probe");
  ASSERT_TRUE(adapter.Start) << Text(adapter.Fehler);
  EXPECT_EQ(Text(adapter.Start->Programm), (bett.Bin() / "adapter").string());
  ASSERT_EQ(adapter.Start->Argumente.size(), 1u);
  EXPECT_EQ(Text(adapter.Start->Argumente[0]), "--dap");
  // The type "anders" is in no description. The question yields no start and, as the last line of
  // the test demands, no line in the channel either.
  EXPECT_FALSE(bett.Adapter("probe.a", "anders").Start);

  // Ein Arbeitsbereich ohne Makefile: die Listen ändern sich, make und das Startprofil fallen weg.
  fs::create_directories(bett.Wurzel() / "leer");
  // Both entries carry "datei:Makefile" as condition; the empty folder does not meet it, so they
  // disappear without being reported as missing programs.
  bett.anschluss->MeldeArbeitsordner((bett.Wurzel() / "leer").string());
  EXPECT_TRUE(WarteBis([&] { return bett.Geaendert("probe.a") == 2; }));
  EXPECT_TRUE(bett.Aufgaben().empty());
  EXPECT_TRUE(bett.Startprofile().empty());
  // Ohne Arbeitsordner ebenso; der Adapter braucht keinen.
  bett.anschluss->MeldeArbeitsordner(std::nullopt);
  // One report came from the activation and one from each of the two folder changes.
  EXPECT_TRUE(WarteBis([&] { return bett.Geaendert("probe.a") == 3; }));
  EXPECT_TRUE(bett.Aufgaben().empty());
  EXPECT_TRUE(bett.Adapter("probe.a", "probe").Start);
  EXPECT_TRUE(bett.Zeilen().empty()) << bett.Zeilen().front();
}

// Kaputte Beschreibungen: je eine deutsche Zeile mit Kennung, Datei und Grund; die Erweiterung
// tut nichts, ihre Aktivierung scheitert mit einem Hinweis, und die gute daneben arbeitet weiter.
TEST(ErweiterungsHost, KaputteBeschreibungTrifftNurIhreErweiterung) {
  struct Fall {
    const char* name;
    std::string beschreibung;
    std::string grund;
  };
  // Each case breaks one rule: the JSON itself, the kind of a value, a permitted value, a
  // placeholder, the origin of a program, a name missing from the manifest, or the form of a
  // condition. The case with a text as argumente expects just the place, "aufgaben[0]: ", and
  // leaves the wording after it open.
  const std::vector<Fall> faelle = {
      {"kein JSON", R"({"aufgaben": [)", "Kein gültiges JSON"},
      {"kein Objekt", "[]", "kein JSON-Objekt"},
      {"Liste ist keine Liste", R"({"aufgaben": {}})", "„aufgaben“ muss eine Liste sein."},
      {"unbekannter Platzhalter",
       R"({"debugadapter": [{"typ": "probe", "programm": "adapter", "argumente": ["${datei}"]}]})",
       "unbekannter Platzhalter „${datei}“"},
      {"Programm aus dem Arbeitsbereich",
       R"({"sprachserver": [{"sprachen": ["probe"], "programm": "${arbeitsordner}/server", "argumente": []}]})",
       "„programm“ darf nicht aus dem Arbeitsbereich kommen"},
      {"fremde Sprache",
       R"({"sprachserver": [{"sprachen": ["cobol"], "programm": "bin/server", "argumente": []}]})",
       "nicht beiträgt: cobol"},
      {"falsche Gruppe",
       R"({"aufgaben": [{"id": "x", "titel": "x", "gruppe": "bauen", "programm": "make", "argumente": []}]})",
       "Aufgabe „x“ ist unbrauchbar"},
      {"falsche Art eines Werts",
       R"({"aufgaben": [{"id": "x", "titel": "x", "gruppe": "erstellen", "programm": "make", "argumente": "a"}]})",
       "aufgaben[0]: "},
      {"fremder Debugger", R"({"debugadapter": [{"typ": "gdb", "programm": "adapter", "argumente": []}]})",
       "„typ“ muss ein Debugger sein"},
      {"Bedingung mit Pfad",
       R"({"aufgaben": [{"id": "x", "titel": "x", "gruppe": "erstellen", "programm": "make", "argumente": [],
                         "wenn": "datei:../Makefile"}]})",
       "„wenn“ nennt Bedingungen"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // A new HostBett per case starts a new host, so lines from an earlier case cannot satisfy a
    // later one.
    HostBett bett;
    bett.Lege("probe.kaputt", f.beschreibung);
    bett.Lege("probe.gut", kGuteBeschreibung);
    // The broken extension is handed over first, so the good one shows that loading goes on after
    // a failure.
    bett.Starte({"probe.kaputt", "probe.gut"});
    const std::string datei = (bett.Erweiterung("probe.kaputt") / "host.json").string();
    EXPECT_TRUE(bett.WarteAufZeile({"„probe.kaputt“", datei, f.grund}));
    EXPECT_TRUE(bett.WarteAufZeile({"„probe.kaputt“", "die Erweiterung tut nichts"}));
    // Loading reported the fault already; activation repeats the path in its answer, so the caller
    // learns it without the channel.
    const protocol::Ergebnis kaputt = bett.Aktiviere("probe.kaputt");
    EXPECT_FALSE(kaputt.Ok);
    EXPECT_NE(Text(kaputt.Fehler).find(datei), std::string::npos) << Text(kaputt.Fehler);
    EXPECT_TRUE(bett.Aktiviere("probe.gut").Ok);
    ASSERT_EQ(bett.Aufgaben().size(), 1u);
    EXPECT_EQ(Text(bett.Aufgaben()[0].Erweiterung), "probe.gut");
    // The good extension must not be blamed: its id may not occur in a line of the channel.
    for (const std::string& z : bett.Zeilen())
      EXPECT_EQ(z.find("probe.gut"), std::string::npos) << z;
  }
}

// Without host.json activation succeeds and the task list is empty; an id that was not loaded
// fails. Both stay without a line, so the failure is carried by the answer alone.
TEST(ErweiterungsHost, ErweiterungOhneBeschreibungIstStill) {
  HostBett bett;
  bett.Lege("probe.ohne", std::nullopt);
  bett.Starte({"probe.ohne"});
  EXPECT_TRUE(bett.Aktiviere("probe.ohne").Ok);
  EXPECT_TRUE(bett.Aufgaben().empty());
  EXPECT_FALSE(bett.Aktiviere("probe.unbekannt").Ok);
  EXPECT_TRUE(bett.Zeilen().empty());
}

// Fehlende Programme: eine Zeile mit Programm und Debian-Paket, der Status der Sprache sagt es, die
// übrigen Teile der Erweiterung arbeiten weiter; eine Zeile je Programm, auch bei vielen Fragen.
TEST(ErweiterungsHost, FehlendesProgrammNenntPaketUndLaesstDenRestArbeiten) {
  HostBett bett;
  std::string beschreibung = kGuteBeschreibung;
  // "bin/server" has ten characters, so 10 removes exactly it. The new name has no slash and is
  // therefore looked up in PATH, not in the extension's folder.
  beschreibung.replace(beschreibung.find("bin/server"), 10, "gibt-es-nicht-server");
  // 21 is the length of the search text with its quotes, colon and blank. Searching for the bare
  // word would not do, because "adapter" also occurs earlier in the description, inside
  // "debugadapter".
  beschreibung.replace(beschreibung.find(R"("programm": "adapter")"), 21,
                       R"("programm": "gibt-es-nicht-adapter")");
  bett.Lege("probe.a", beschreibung);
  fs::remove(bett.Bin() / "probe-make");
  bett.Starte({"probe.a"});
  // Activation succeeds although the server is missing: a missing program costs its own entry, not
  // the extension.
  ASSERT_TRUE(bett.Aktiviere("probe.a").Ok);

  EXPECT_TRUE(bett.WarteAufZeile({"„probe.a“", "„gibt-es-nicht-server“", "Sprachserver von Probesprache",
                                  "Debian-Paket „probe-server“"}));
  EXPECT_TRUE(WarteBis([&] { return bett.Status("sprache.probe").has_value(); }));
  EXPECT_EQ(bett.Status("sprache.probe").value_or(""),
            "Probesprache: gibt-es-nicht-server fehlt (Paket probe-server)");
  EXPECT_TRUE(bett.Starts().empty());

  // Asked twice on purpose: the count below expects one line about probe-make for both questions.
  EXPECT_TRUE(bett.Aufgaben().empty());
  EXPECT_TRUE(bett.Aufgaben().empty());
  EXPECT_TRUE(bett.WarteAufZeile({"„probe-make“", "Aufgabe „make“", "Debian-Paket „probe-make“"}));
  const protocol::DebugAdapterErgebnis adapter = bett.Adapter("probe.a", "probe");
  EXPECT_FALSE(adapter.Start);
  EXPECT_NE(Text(adapter.Fehler).find("„gibt-es-nicht-adapter“"), std::string::npos) << Text(adapter.Fehler);
  EXPECT_NE(Text(adapter.Fehler).find("„probe-adapter“"), std::string::npos) << Text(adapter.Fehler);
  bett.Adapter("probe.a", "probe");
  // Das Startprofil braucht kein Programm der Erweiterung.
  EXPECT_EQ(bett.Startprofile().size(), 1u);

  std::size_t make = 0;
  for (const std::string& z : bett.Zeilen())
    make += z.find("„probe-make“") != std::string::npos;
  EXPECT_EQ(make, 1u);
  std::size_t adapterZeilen = 0;
  for (const std::string& z : bett.Zeilen())
    adapterZeilen += z.find("gibt-es-nicht-adapter") != std::string::npos;
  EXPECT_EQ(adapterZeilen, 1u);
}

// Programme kommen nie aus dem Arbeitsbereich: weder ein Pfad dorthin noch ein Eintrag von PATH darin.
TEST(ErweiterungsHost, ProgrammImArbeitsbereichWirdAbgelehnt) {
  HostBett bett;
  SchreibeSkript(bett.Projekt() / "werkzeug" / "server");
  SchreibeSkript(bett.Projekt() / "werkzeug" / "probe-make");
  // With this copy removed, the probe-make left by the test lies in werkzeug. Had it stayed, the
  // search would pass over werkzeug, find it in Bin and list the task.
  fs::remove(bett.Bin() / "probe-make");
  ::setenv("PATH", ((bett.Projekt() / "werkzeug").string() + ":" + std::getenv("PATH")).c_str(), 1);
  std::string beschreibung = kGuteBeschreibung;
  // The absolute path stands literally in the description. It holds no placeholder, so the
  // description is valid and the refusal comes later, when the program is looked up.
  beschreibung.replace(beschreibung.find("bin/server"), 10,
                       (bett.Projekt() / "werkzeug" / "server").string());
  bett.Lege("probe.a", beschreibung);
  // PATH was extended before this call, because a running child does not see later changes to its
  // parent's environment.
  bett.Starte({"probe.a"});
  ASSERT_TRUE(bett.Aktiviere("probe.a").Ok);
  EXPECT_TRUE(bett.WarteAufZeile({"„probe.a“", "liegt im Arbeitsbereich"}));
  EXPECT_TRUE(bett.Aufgaben().empty());
  EXPECT_TRUE(bett.Starts().empty());
}

// The server exists and is found, so the request goes out and the refusal comes from the IDE's
// answer. Aktiviere still reports success; the refusal appears as a line.
TEST(ErweiterungsHost, AbsageDerIdeWirdZurZeile) {
  HostBett bett;
  bett.sprachStartAntwort = "Der Sprachserver liess sich nicht starten (x): kaputt";
  bett.Lege("probe.a", kGuteBeschreibung);
  bett.Starte({"probe.a"});
  ASSERT_TRUE(bett.Aktiviere("probe.a").Ok);
  EXPECT_TRUE(bett.WarteAufZeile({"„probe.a“", "„probe“ startet nicht", "kaputt"}));
}

TEST(ErweiterungsHost, UnbekannteMethodeUndBefehlOhneBeschreibung) {
  HostBett bett;
  bett.Lege("probe.a", kGuteBeschreibung);
  bett.Starte({"probe.a"});
  // Als L-Wert gelesen: ein R-Wert nähme die Gegenstelle aus der geteilten Verbindung.
  const auto verbindung = bett.anschluss->VerbindungAsync();
  const auto g = verbindung.Ergebnis();
  // Warte and Fehler are used instead of Ergebnis so that the error can be examined as an object.
  auto frage = g->FrageAsync("gibt/esnicht", protocols::RohJson::AusText("{}"));
  frage.Warte();
  ASSERT_TRUE(frage.Fehler());
  try {
    std::rethrow_exception(frage.Fehler());
  } catch (const protocols::JsonRpcFehler& f) {
    EXPECT_EQ(f.Code(), -32601);
    EXPECT_STREQ(f.what(), "Unbekannte Methode „gibt/esnicht“.");
  }
  // Die Verbindung bleibt offen, und ein Befehl, den keine Beschreibung kennt, ist eine Zeile.
  bett.anschluss->FuehreAusAsync("probe.tue", {}).Ergebnis();
  EXPECT_TRUE(bett.WarteAufZeile({"„probe.tue“", "unbekannt"}));
  EXPECT_TRUE(bett.Aktiviere("probe.a").Ok);
}

TEST(ErweiterungsHost, EndeDerEingabeBeendetDenHost) {
  HostBett bett;
  bett.Lege("probe.a", std::nullopt);
  bett.Starte({"probe.a"});
  const auto vorher = std::chrono::steady_clock::now();
  // The destructor of HostBett disposes again, so a second DisposeAsync on an ended connection
  // must also return.
  bett.anschluss->DisposeAsync().Warte();
  // Der Anschluss tötet erst nach 5 s; ein Host, der auf das Ende seiner Eingabe hört, ist weit davor fort.
  EXPECT_LT(std::chrono::steady_clock::now() - vorher, 4s);
}

// Die mitgelieferte Erweiterung für C und C++, wie der Bau sie neben das Programm legt, über einem
// echten C-Projekt: ihr Manifest gilt ohne Warnung, sie startet clangd für beide Sprachen, bietet
// make in „erstellen“ mit dem Muster für gcc, debuggt das erste Ziel des Makefiles und nennt
// lldb-vscode-14 als Adapter.
TEST(ErweiterungsHost, MitgelieferteErweiterungFuerC) {
  // Needs clangd, make and lldb-vscode-14 to be findable on the machine, since a missing program
  // would drop its entry and write a line.
  HostBett bett;
  const fs::path ordner = base::test::Gebaut("studio/app/erweiterungen/c-cpp");
  const auto manifest = protocol::ManifestLeser::LiesOrdner(ordner);
  ASSERT_TRUE(manifest.Manifest);
  EXPECT_TRUE(manifest.Fehler.empty()) << manifest.Fehler.front();
  // The constructor has already put a Makefile there. fs::copy without an overwrite option throws
  // on a file that exists in both places, so the folder goes first.
  fs::remove_all(bett.Projekt());
  fs::copy(base::test::Quellordner() / "studio/app/tests/data/cprojekt", bett.Projekt(),
           fs::copy_options::recursive);
  bett.anschluss->StarteAsync(std::vector<protocol::Manifest>{*manifest.Manifest}, bett.Projekt().string())
      .Ergebnis();
  ASSERT_TRUE(bett.Aktiviere("velmor.c-cpp").Ok);
  ASSERT_TRUE(WarteBis([&] { return bett.Starts().size() == 2; }));
  for (const auto& start : bett.Starts())
    EXPECT_EQ(fs::path(Text(start.Programm)).filename(), "clangd");
  EXPECT_EQ(Text(bett.Starts()[0].Sprache), "c");
  EXPECT_EQ(Text(bett.Starts()[1].Sprache), "cpp");

  std::vector<std::string> probleme;
  const auto aufgaben = bett.Aufgaben(&probleme);
  EXPECT_TRUE(probleme.empty()) << probleme.front();
  ASSERT_EQ(aufgaben.size(), 1u);
  EXPECT_EQ(Text(aufgaben[0].Aufgabe->Gruppe), "erstellen");
  EXPECT_EQ(fs::path(Text(aufgaben[0].Aufgabe->Programm)).filename(), "make");
  const auto profile = bett.Startprofile();
  ASSERT_EQ(profile.size(), 1u);
  EXPECT_EQ(Text(profile[0].Profil->Programm), (bett.Projekt() / "rechner").string());
  EXPECT_EQ(Text(profile[0].Profil->VorherAufgabe), "make");
  const auto adapter = bett.Adapter("velmor.c-cpp", "lldb");
  ASSERT_TRUE(adapter.Start) << Text(adapter.Fehler);
  EXPECT_EQ(fs::path(Text(adapter.Start->Programm)).filename(), "lldb-vscode-14");
  EXPECT_TRUE(bett.Zeilen().empty()) << bett.Zeilen().front();
}

TEST(Platzhalter, ErstesZielDesMakefiles) {
  struct Fall {
    const char* text;
    std::optional<std::string> ziel;
  };
  // In the second case "CFLAGS := -g" has a colon but an assignment behind it, so the search goes
  // on to "rechner". In the fourth a comment, a tab line and an indented line are skipped, "x ::=
  // y" is an assignment, and "ziel :" loses its blank. "a b: c" fails on the blank inside the
  // name, and the carriage return after "richtig: x" does no harm.
  const std::vector<Fall> faelle = {
      {"rechner: haupt.o\n", "rechner"},
      {"CC ?= gcc\nCFLAGS := -g\n\nrechner: a.o b.o\n\t$(CC) -o $@ $^\n", "rechner"},
      {".PHONY: alles\n%.o: %.c\n$(ZIEL): x\nhaupt.o: haupt.c\nprog:\n", "prog"},
      {"# kommentar: nicht\n\tbefehl: nein\n  eingerueckt: nein\nx ::= y\nziel :\n", "ziel"},
      {"a b: c\nrichtig: x\r\n", "richtig"},
      {"VAR = a:b\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Platzhalter::MakeZielAus(f.text), f.ziel) << f.text;
}

TEST(Platzhalter, ErsetztNurMitWert) {
  Platzhalterwerte w;
  w.Arbeitsordner = "/p";
  w.Erweiterungsordner = "/e";
  EXPECT_EQ(Platzhalter::Ersetze("${arbeitsordner}/a:${erweiterungsordner}", w), "/p/a:/e");
  EXPECT_EQ(Platzhalter::Ersetze("${makeZiel}", w), std::nullopt);
  // An opening without its brace gives nothing as well, although the name itself has a value.
  EXPECT_EQ(Platzhalter::Ersetze("${arbeitsordner", w), std::nullopt);
  EXPECT_EQ(Platzhalter::Ersetze("ohne", w), "ohne");
  w.Arbeitsordner.reset();
  EXPECT_EQ(Platzhalter::Ersetze("${arbeitsordner}", w), std::nullopt);
}

TEST(Programmsuche, SuchpfadUndOrdnerDerErweiterung) {
  base::TempOrdner ordner{"velmor-programmsuche"};
  const fs::path w = ordner.Pfad();
  SchreibeSkript(w / "erw" / "bin" / "s");
  SchreibeSkript(w / "pfad" / "p");
  SchreibeSkript(w / "projekt" / "bin" / "p");
  SchreibeDatei(w / "pfad" / "nicht-ausfuehrbar", "x");
  // Four kinds of entry in order: an empty one, a relative one, one inside the workspace, and the
  // one that should win.
  const std::string suchpfad = ":relativ:" + (w / "projekt" / "bin").string() + ":" + (w / "pfad").string();
  const std::optional<std::string> projekt = (w / "projekt").string();
  EXPECT_EQ(Programmsuche::Finde("bin/s", w / "erw", projekt, suchpfad).Pfad,
            (w / "erw" / "bin" / "s").string());
  // Same program, same search path: with the workspace set its bin folder is passed over, without
  // one that folder is an ordinary entry and comes first.
  EXPECT_EQ(Programmsuche::Finde("p", w / "erw", projekt, suchpfad).Pfad, (w / "pfad" / "p").string());
  EXPECT_EQ(Programmsuche::Finde("p", w / "erw", std::nullopt, suchpfad).Pfad,
            (w / "projekt" / "bin" / "p").string());
  EXPECT_FALSE(Programmsuche::Finde("nicht-ausfuehrbar", w / "erw", projekt, suchpfad).Pfad);
  const Programmfund drin =
      Programmsuche::Finde((w / "projekt" / "bin" / "p").string(), w / "erw", projekt, suchpfad);
  EXPECT_FALSE(drin.Pfad);
  EXPECT_TRUE(drin.ImArbeitsbereich);
  // "../projekt/bin/p" is joined to erw and normalised to the program in projekt before the
  // workspace test.
  EXPECT_TRUE(Programmsuche::Finde("../projekt/bin/p", w / "erw", projekt, suchpfad).ImArbeitsbereich);
  // Eine Verknüpfung in den Arbeitsbereich zählt wie ihr Ziel.
  fs::create_directory_symlink(w / "projekt", w / "erw" / "verweis");
  // As text the path lies under erw; only resolving the symbolic link shows that it ends in
  // projekt.
  EXPECT_TRUE(Programmsuche::Finde("verweis/bin/p", w / "erw", projekt, suchpfad).ImArbeitsbereich);
}

}  // namespace
}  // namespace velmor::studio::host
