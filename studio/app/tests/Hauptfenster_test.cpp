// Das Hauptfenster als Wurzel der Zusammensetzung auf dem Headless-Host: Start ohne leeren Platz,
// die Folge der Abschnitte, die Befehle ohne Behandler, der aufgeschobene Start mit der
// Befehlszeile, Fehler von Rückrufen und Befehlen, Status, Thema, Ablage, Terminals und das Ende.

#include "studio/app/Hauptfenster.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "base/Dateien.h"
#include "base/Utf.h"
#include "base/tests/Orte.h"
#include "studio/app/KernBefehle.h"
#include "studio/app/TerminalFenster.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/Arbeitsbereich.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/Einstellungen.h"
#include "studio/core/ErweiterungsVerwaltung.h"
#include "studio/protocol/ManifestLeser.h"
#include "terminal/Pseudokonsole.h"
#include "ui/controls/menus/Menu.h"

namespace velmor::studio::app::test {
namespace {

namespace fs = std::filesystem;

// Die Befehle des Manifests, deren Abschnitt noch keinen Behandler einträgt. Jeder Abschnitt nimmt
// seine Kennungen hier heraus, wenn er kommt.
// Jeder Befehl des Manifests hat seit dem Abschnitt des Debuggens einen Behandler.
const std::set<std::string> kOhneBehandler = {};

struct Abschnitte {
  std::vector<std::string> Namen;
  Abschnitte() {
    Hauptfenster::Abschnittsbeobachter() = [this](std::string_view n) { Namen.emplace_back(n); };
  }
  ~Abschnitte() { Hauptfenster::Abschnittsbeobachter() = nullptr; }
  std::vector<std::string> Nimm() { return std::exchange(Namen, {}); }
};

void Fuehre(Studiolauf& lauf, const std::string& id, std::vector<std::string> argumente = {}) {
  auto a = lauf.Fenster().Befehle().AusfuehrenAsync(id, std::move(argumente));
  ASSERT_TRUE(lauf.BisFertig([&] { return a.IstFertig(); })) << id;
  a.Ergebnis();
}

TEST(Hauptfenster, StartOhneLeerenPlatz) {
  Fehlerprotokoll fehler;
  Studiolauf lauf;
  EXPECT_EQ(lauf.Fenster().Title(), "Velmor.Studio");
  EXPECT_EQ(lauf.Fenster().Width(), 1400);
  EXPECT_EQ(lauf.Fenster().Height(), 900);
  ASSERT_TRUE(lauf.Gestartet());
  lauf.Takt();
  // Kein Steuerelement des Fensters meldet einen leeren Platz (Textanzeige, Vorlagen, Leisten).
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
  // Ohne Host-Programm neben dem Test startet der Erweiterungs-Host nicht; das steht in der Ausgabe.
  EXPECT_EQ(lauf.Fenster().Hauptstatus().rfind("Ohne Erweiterungen: der Erweiterungs-Host fehlt (", 0), 0u);
  EXPECT_EQ(lauf.Ausgabe().Text("Erweiterungen"), lauf.Fenster().Hauptstatus() + "\n");
  EXPECT_EQ(lauf.Fenster().Menueleiste()->Items().Count(), 13 + 1);  // mit dem Überlauf
  const auto* bild = lauf.Hostfenster()->LetzteFlaeche();
  ASSERT_TRUE(bild);
  EXPECT_EQ(bild->Breite(), 1400);
  EXPECT_EQ(bild->Pixel()[0] >> 24, 0xFFu);
}

#ifdef VELMOR_ERSATZHOST
// Mit einem echten Erweiterungs-Host als Kind: der Status geht über das Laden zurück zu „Bereit“,
// und nach dem Schliessen lebt der Host nicht mehr.
TEST(Hauptfenster, StartUndEndeMitErweiterungsHost) {
  base::TempOrdner arbeit("studio-host");
  std::vector<std::string> zustaende;
  std::optional<pid_t> hostpid;
  {
    Studiolauf lauf(
        Studiolauf::Vorbereitung().Mit({arbeit.Pfad().string()}).Host(base::test::Gebaut(VELMOR_ERSATZHOST)));
    const auto merke = [&] {
      if (zustaende.empty() || lauf.Fenster().Hauptstatus() != zustaende.back())
        zustaende.push_back(lauf.Fenster().Hauptstatus());
    };
    merke();
    ASSERT_TRUE(lauf.BisFertig([&] {
      merke();
      return lauf.Anwendung().AufgeschobenerStart().IstGueltig() &&
             lauf.Anwendung().AufgeschobenerStart().IstFertig();
    }));
    merke();
    EXPECT_EQ(lauf.Ausgabe().Text("Erweiterungen"), "");
    ASSERT_TRUE(lauf.BisFertig([&] {
      return lauf.Ausgabe().Text("Erweiterungs-Host").find("ersatz-pid ") != std::string::npos;
    })) << lauf.Ausgabe().Text("Erweiterungs-Host");
    const auto text = lauf.Ausgabe().Text("Erweiterungs-Host");
    hostpid = std::stoi(text.substr(text.find("ersatz-pid ") + 11));
    EXPECT_EQ(::kill(*hostpid, 0), 0);
  }
  EXPECT_EQ(zustaende, (std::vector<std::string>{"Bereit", "Erweiterungen werden geladen…", "Bereit"}));
  ASSERT_TRUE(hostpid);
  EXPECT_NE(::kill(*hostpid, 0), 0);
}
#endif

#ifdef VELMOR_STOERHOST
// Ein Host, der Müll sendet, ein GiB ankündigt, mit falschen Kennungen antwortet oder schweigt: die
// Datei der Befehlszeile öffnet trotzdem, spätestens App::kDateienFrist nach dem Start der
// Erweiterungen; ein Rahmenfehler lässt den Start gleich mit seinem Grund scheitern.
TEST(Hauptfenster, DateienOeffnenAuchOhneAntwortDesHosts) {
  base::TempOrdner t("studio-stoer");
  const std::string datei = (t.Pfad() / "A.c").string();
  std::ofstream(datei) << "int a;\n";
  const std::string kStart = "Der Erweiterungs-Host liess sich nicht starten: Die Gegenstelle ist getrennt: ";
  struct Fall {
    const char* art;
    std::string zustand;
    std::string meldung;
  };
  const Fall faelle[] = {
      {"muell", "Ohne Erweiterungen", kStart + "Eine Kopfzeile hat keinen Doppelpunkt.\n"},
      {"riesig", "Ohne Erweiterungen",
       kStart + "Die Nachricht hat 1073741824 Bytes, erlaubt sind 16777216.\n"},
      {"falsche-kennung", "Erweiterungen werden geladen…", ""},
      {"stumm", "Erweiterungen werden geladen…", ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.art);
    base::test::Umgebung art("VELMOR_STOERHOST_ART", f.art);
    Studiolauf lauf(Studiolauf::Vorbereitung().Mit({datei}).Host(base::test::Gebaut(VELMOR_STOERHOST)));
    ASSERT_TRUE(lauf.BisFertig([&] { return !lauf.Fenster().OffeneDateien().empty(); }));
    EXPECT_EQ(lauf.Fenster().OffeneDateien(), std::vector<std::string>{datei});
    EXPECT_EQ(lauf.Fenster().Hauptstatus(), f.zustand);
    EXPECT_EQ(lauf.Ausgabe().Text("Erweiterungen"), f.meldung);
  }
}
#endif

TEST(Hauptfenster, AbschnitteInIhrerFolge) {
  base::TempOrdner arbeit("studio-arbeit");
  Abschnitte a;
  const std::vector<std::string> bau = {
      "RichteSchalterEin",    "MeldeSprachbefehleAn",   "MeldeKernbefehleAn",  "ErzeugeLeisten",
      "ErzeugeAndockbereich", "ErzeugeTerminalfenster", "ErzeugeFehlerliste",  "RichteBaumansichtenEin",
      "RichteVxamlEin",       "RichteKontextEin",       "AktualisiereKontext", "RichteAufgabenEin",
      "RichteDebuggenEin",    "BaueStandardanordnung",  "LadeAnordnung",       "BaueMenues"};
  const std::vector<std::string> ende = {"BeimSchliessen", "SpeichereAnordnung", "SpeichereHaltepunkte",
                                         "BeendeDebuggen", "BeendeAufgaben"};
  {
    // Ohne Ordner kein Ereignis des Arbeitsbereichs.
    Studiolauf lauf(Studiolauf::Vorbereitung().Ungezeigt());
    EXPECT_EQ(a.Nimm(), bau);
    ASSERT_TRUE(lauf.Gestartet());
    // Die Werte, die der Bau setzte, planten einen Neubau der Flächen, der vor dem Start läuft.
    EXPECT_EQ(a.Nimm(), (std::vector<std::string>{"BaueMenues", "StarteErweiterungenAsync"}));
    lauf.Fenster().Close();
    EXPECT_EQ(a.Nimm(), ende);
  }
  {
    Studiolauf lauf(Studiolauf::Vorbereitung().Mit({arbeit.Pfad().string()}).Ungezeigt());
    auto folge = bau;
    // Der Wechsel sichert die Haltepunkte des verlassenen Arbeitsbereichs, bevor er die neuen lädt.
    folge.insert(folge.end(), {"SetzeTitel", "AktualisiereKontext", "AufgabenArbeitsordnerGewechselt",
                               "DebugArbeitsordnerGewechselt", "SpeichereHaltepunkte"});
    EXPECT_EQ(a.Nimm(), folge);
    EXPECT_EQ(lauf.Fenster().Title(), arbeit.Pfad().filename().string() + " – Velmor.Studio");
    // Dasselbe Ordner noch einmal ändert nichts, Schliessen wechselt zurück.
    Fuehre(lauf, "studio.ordnerOeffnen", {arbeit.Pfad().string()});
    EXPECT_TRUE(a.Nimm().empty());
    Fuehre(lauf, "studio.ordnerSchliessen");
    EXPECT_EQ(a.Nimm().front(), "SetzeTitel");
    EXPECT_EQ(lauf.Fenster().Title(), "Velmor.Studio");
    // Ein Ordner, den es nicht gibt, ändert nichts und meldet sich.
    Fuehre(lauf, "studio.ordnerOeffnen", {(arbeit.Pfad() / "fehlt").string()});
    EXPECT_TRUE(a.Nimm().empty());
    EXPECT_NE(lauf.Ausgabe().Text("Allgemein").find("Den Ordner gibt es nicht: "), std::string::npos);
  }
}

TEST(Hauptfenster, BefehleUndIhreBehandler) {
  Studiolauf lauf(Studiolauf::Vorbereitung().Ungezeigt());
  std::vector<std::string> registriert;
  for (const auto& b : lauf.Fenster().Befehle().Alle())
    registriert.push_back(b.Id);
  std::vector<std::string> erwartet;
  for (const auto& b : KernBefehle::Manifest().Beitraege.Befehle)
    if (!kOhneBehandler.contains(b.Id))
      erwartet.push_back(b.Id);
  std::sort(registriert.begin(), registriert.end());
  std::sort(erwartet.begin(), erwartet.end());
  EXPECT_EQ(registriert, erwartet);
  EXPECT_EQ(registriert.size(), 51u);
  const auto info = lauf.Fenster().Befehle().Finde("studio.befehlspalette");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Titel, "Befehlspalette…");
  EXPECT_EQ(info->Kategorie, "Ansicht");
  EXPECT_EQ(info->Symbol, "suche");
  // Eine Kennung, die das Manifest nicht kennt, ist ein Fehler des Programms.
  EXPECT_THROW(lauf.Fenster().Kern("studio.gibtsnicht",
                                   [](std::vector<std::string>) { return base::Aufgabe<void>::Fertig(); }),
               base::UngueltigeOperationFehler);

  // Aus einem anderen Thread angefragt, läuft der Behandler doch auf dem UI-Thread.
  std::thread::id behandelt;
  Hauptfenster::Abschnittsbeobachter() = [&](std::string_view n) {
    if (n == "BaueStandardanordnung")
      behandelt = std::this_thread::get_id();
  };
  base::Aufgabe<void> anfrage;
  std::thread([&] {
    anfrage = lauf.Fenster().Befehle().AusfuehrenAsync("studio.anordnungZuruecksetzen");
  }).join();
  EXPECT_TRUE(lauf.BisFertig([&] { return anfrage.IstFertig(); }));
  Hauptfenster::Abschnittsbeobachter() = nullptr;
  EXPECT_EQ(behandelt, std::this_thread::get_id());

  // Eine Datei, die sich nicht lesen lässt: eine Zeile, eine Meldung, kein Dokument.
  Fuehre(lauf, "studio.dateiOeffnen", {"/gibt/es/nicht.c"});
  EXPECT_EQ(lauf.Ausgabe().Text("Allgemein"),
            "/gibt/es/nicht.c: Die Datei gibt es nicht.\n"
            "Fehler: Die Datei lässt sich nicht öffnen.\nDie Datei gibt es nicht.\n");
  EXPECT_TRUE(lauf.Fenster().OffeneDateien().empty());

  // Das Info-Fenster nennt Linux allein.
  Fuehre(lauf, "studio.info");
  EXPECT_NE(
      lauf.Ausgabe().Text("Allgemein").find("Velmor.Studio 1.0.0.0\nEine IDE mit Velmor.UI für Linux.\n"),
      std::string::npos);
}

TEST(Hauptfenster, BefehlszeileImAufgeschobenenStart) {
  base::TempOrdner t("studio-zeile");
  fs::create_directories(t.Pfad() / "F1");
  fs::create_directories(t.Pfad() / "F2");
  std::ofstream(t.Pfad() / "A.c") << "int a;\n";
  std::ofstream(t.Pfad() / "B.c") << "int b;\n";
  const auto p = [&](const char* n) { return (t.Pfad() / n).string(); };
  Abschnitte a;
  Studiolauf lauf(
      Studiolauf::Vorbereitung().Mit({p("A.c"), p("F1"), p("F2"), p("B.c"), p("A.c"), p("fehlt")}));
  EXPECT_EQ(lauf.Fenster().Arbeitsbereich().Ordner(), p("F1"));
  // Vor dem aufgeschobenen Start ist keine Datei offen.
  EXPECT_TRUE(lauf.Fenster().OffeneDateien().empty());
  ASSERT_TRUE(lauf.Gestartet());
  EXPECT_EQ(lauf.Fenster().OffeneDateien(), (std::vector<std::string>{p("A.c"), p("B.c")}));
  // Die Befehle der Ablage laufen auf dem gezeigten Dokument.
  Fuehre(lauf, "studio.einfuegen");
  Fuehre(lauf, "studio.ausschneiden");
  EXPECT_EQ(std::count(a.Namen.begin(), a.Namen.end(), "StarteErweiterungenAsync"), 1);
  EXPECT_EQ(lauf.Ausgabe().Text("Allgemein"), "");
}

TEST(Hauptfenster, FehlerVonRueckrufenUndBefehlen) {
  Studiolauf lauf(Studiolauf::Vorbereitung().Ungezeigt());
  ASSERT_TRUE(lauf.Gestartet());
  // Ein Rückruf, der scheitert: eine Zeile in „Allgemein“, die IDE läuft weiter.
  lauf.Dispatcher().Post(ui::DispatcherPrioritaet::Normal, [] { throw std::runtime_error("kaputt"); });
  lauf.Pumpe();
  EXPECT_EQ(lauf.Ausgabe().Text("Allgemein"), "Unerwarteter Fehler: std::runtime_error: kaputt\n");
  // Ein Befehl, der scheitert: eine Zeile in „Erweiterungen“.
  const auto vorher = lauf.Ausgabe().Text("Erweiterungen");
  core::StudioBefehl b;
  b.Id = "test.scheitert";
  b.Titel = "Scheitert";
  b.Ausfuehren = core::StudioBefehl::Aktion([](const std::vector<std::string>&) -> base::Aufgabe<void> {
    throw base::UngueltigeOperationFehler("Geht nicht.");
  });
  lauf.Fenster().Befehle().Registriere(b);
  Fuehre(lauf, "test.scheitert");
  lauf.Pumpe();
  EXPECT_EQ(lauf.Ausgabe().Text("Erweiterungen"), vorher + "Befehl „test.scheitert“: Geht nicht.\n");
  EXPECT_EQ(lauf.Ausgabe().Text("Allgemein"), "Unerwarteter Fehler: std::runtime_error: kaputt\n");

  // Vom Benutzer ausgelöst (Menü): dazu genau eine Zeile „Unerwarteter Fehler: “ in „Allgemein“.
  auto a = lauf.Fenster().FuehreAusAsync("test.scheitert");
  ASSERT_TRUE(lauf.BisFertig([&] { return a.IstFertig(); }));
  lauf.Pumpe();
  EXPECT_EQ(lauf.Ausgabe().Text("Erweiterungen"),
            vorher + "Befehl „test.scheitert“: Geht nicht.\nBefehl „test.scheitert“: Geht nicht.\n");
  EXPECT_EQ(lauf.Ausgabe().Text("Allgemein"),
            "Unerwarteter Fehler: std::runtime_error: kaputt\n"
            "Unerwarteter Fehler: UngueltigeOperationFehler: Geht nicht.\n");
  EXPECT_FALSE(lauf.Fenster().IstGeschlossen());
}

TEST(Hauptfenster, StatusUndStatustext) {
  Studiolauf lauf(Studiolauf::Vorbereitung().Ungezeigt());
  auto& f = lauf.Fenster();
  using Liste = std::vector<std::pair<std::string, std::string>>;
  struct Schritt {
    const char* Id;
    const char* Text;
    Liste Danach;
  };
  const Schritt schritte[] = {
      {"a", "", {}},
      {"a", "eins", {{"a", "eins"}}},
      {"b", "zwei", {{"a", "eins"}, {"b", "zwei"}}},
      {"a", "neu", {{"a", "neu"}, {"b", "zwei"}}},
      {"a", "", {{"b", "zwei"}}},
      {"a", "", {{"b", "zwei"}}},
      {"a", "wieder", {{"b", "zwei"}, {"a", "wieder"}}},
  };
  for (const auto& s : schritte) {
    f.SetzeStatus(s.Id, s.Text);
    EXPECT_EQ(f.Statuseintraege(), s.Danach) << s.Id << " " << s.Text;
  }

  const auto manifest = protocol::ManifestLeser::Lies(
      R"({"id": "t.c", "name": "C", "version": "1.0.0", "einstieg": "C.dll",
          "beitraege": {"sprachen": [{"id": "c", "name": "C-Sprache", "endungen": [".c"]},
                                      {"id": "ohne", "name": "", "endungen": [".x"]}]}})",
      "/tmp");
  ASSERT_TRUE(manifest.Manifest);
  f.Verwaltung().Fuege(*manifest.Manifest);
  struct Fall {
    const char* Sprache;
    const char* Zustand;
    const char* Text;
  };
  const Fall faelle[] = {
      {"c", "startet", "C-Sprache: startet…"}, {"c", "neugestartet", "C-Sprache: neu gestartet"},
      {"c", "bereit", "C-Sprache: bereit"},    {"c", "angehalten", "C-Sprache: angehalten"},
      {"c", "Startet", "C-Sprache: Startet"},  {"unbekannt", "bereit", "unbekannt: bereit"},
      {"ohne", "startet", "ohne: startet…"},
  };
  for (const auto& fall : faelle)
    EXPECT_EQ(f.Statustext(fall.Sprache, fall.Zustand), fall.Text);
}

TEST(Hauptfenster, ThemaNachDerEinstellung) {
  ui::SystemDarstellung dunkel;
  dunkel.Dunkel = true;
  struct Fall {
    const char* Name;
    std::optional<std::string> Datei;
    std::optional<std::optional<ui::SystemDarstellung>> System;
    bool Dunkel;
  };
  const Fall faelle[] = {
      {"Vorgabe", std::nullopt, std::nullopt, true},
      {"hell", R"({"studio.thema": "hell"})", std::nullopt, false},
      {"Hell mit grossem H", R"({"studio.thema": "Hell"})", std::nullopt, true},
      {"system, dunkel", R"({"studio.thema": "system"})", std::optional<ui::SystemDarstellung>(dunkel), true},
      {"system, hell", R"({"studio.thema": "system"})",
       std::optional<ui::SystemDarstellung>(ui::SystemDarstellung{}), false},
      {"system ohne Aussehen", R"({"studio.thema": "system"})", std::optional<ui::SystemDarstellung>(),
       false},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    Studiolauf lauf(Studiolauf::Vorbereitung().Ungezeigt().Datei(fall.Datei).Aussehen(fall.System));
    EXPECT_EQ(lauf.Fenster().Dunkel(), fall.Dunkel);
    EXPECT_TRUE(lauf.Fenster().Theme());
  }
  // Umschalten kippt das Thema und merkt die Wahl beim Benutzer; geschrieben wird beim Schliessen.
  std::filesystem::path datei;
  {
    Studiolauf lauf(Studiolauf::Vorbereitung().Ungezeigt());
    datei = lauf.Fenster().Einstellungen().Benutzerdatei();
    Fuehre(lauf, "studio.thema.umschalten");
    EXPECT_FALSE(lauf.Fenster().Dunkel());
    EXPECT_EQ(lauf.Fenster().Einstellungen().Roh("studio.thema", core::EinstellungsEbene::Benutzer),
              "\"hell\"");
    lauf.Fenster().Close();
    const auto inhalt = base::LiesDatei(datei, 1 << 20);
    ASSERT_TRUE(inhalt.Gelesen());
    EXPECT_NE(inhalt.bytes.find("\"hell\""), std::string::npos);
  }
}

TEST(Hauptfenster, TextInDieAblage) {
  Studiolauf lauf;
  const auto hf = lauf.Hostfenster();
  Fuehre(lauf, "studio.textKopieren", {std::string(1048577, 'b')});
  EXPECT_EQ(hf->Ablagetext, std::nullopt);
  Fuehre(lauf, "studio.textKopieren", {std::string(1048576, 'a')});
  ASSERT_TRUE(hf->Ablagetext);
  EXPECT_EQ(hf->Ablagetext->size(), 1048576u);
  // Gezählt wird in UTF-16: 524289 Zeichen ausserhalb der Grundebene sind zu viel.
  std::string gross;
  for (int i = 0; i < 524289; ++i)
    gross += "\U0001F600";
  Fuehre(lauf, "studio.textKopieren", {gross});
  EXPECT_EQ(hf->Ablagetext->size(), 1048576u);
  Fuehre(lauf, "studio.textKopieren");
}

TEST(Hauptfenster, TerminalsUndIhreShell) {
  base::TempOrdner arbeit("studio-shell");
  fs::create_directories(arbeit.Pfad() / ".vmstudio");
  // Ein fremdes Repository darf das Programm des Terminals nicht wählen.
  std::ofstream(arbeit.Pfad() / ".vmstudio" / "einstellungen.json")
      << R"({"terminal.shell": "/usr/bin/yes"})";
  base::test::Umgebung shell("SHELL", std::nullopt);
  base::test::Umgebung b("STUDIO_B", std::nullopt);
  Studiolauf lauf(Studiolauf::Vorbereitung().Mit({arbeit.Pfad().string()}).Ungezeigt());
  Fuehre(lauf, "studio.ansicht.terminal");
  Fuehre(lauf, "studio.ansicht.terminal");
  const auto& reiter = lauf.Fenster().Terminal()->Reiter();
  ASSERT_EQ(reiter.size(), 1u);
  EXPECT_EQ(reiter[0]->Titel(), "sh");
  EXPECT_TRUE(reiter[0]->Laeuft());
  lauf.Fenster().Einstellungen().Setze("terminal.shell", "\"/bin/bash\"", false);
  Fuehre(lauf, "terminal.neu");
  ASSERT_EQ(reiter.size(), 2u);
  EXPECT_EQ(reiter[1]->Titel(), "bash");

  // Ein Programm im Terminal für einen Debug-Adapter, angefragt von einem anderen Thread.
  base::Aufgabe<core::TerminalStart> start, leer;
  std::thread([&] {
    start = lauf.Fenster().Oberflaeche()->StarteImTerminalAsync(
        "Programm", {"/bin/sh", "-c", "echo \"A=$STUDIO_A B=${STUDIO_B-fehlt} $(pwd)\""},
        arbeit.Pfad().string(), {{"STUDIO_A", "eins"}, {"STUDIO_B", std::nullopt}});
    leer = lauf.Fenster().Oberflaeche()->StarteImTerminalAsync("Leer", {}, "", {});
  }).join();
  ASSERT_TRUE(lauf.BisFertig([&] { return start.IstFertig() && leer.IstFertig(); }));
  EXPECT_FALSE(leer.Ergebnis().Gestartet);
  ASSERT_TRUE(start.Ergebnis().Gestartet);
  ASSERT_EQ(reiter.size(), 3u);
  ASSERT_TRUE(reiter[2]->Konsole());
  EXPECT_EQ(reiter[2]->Konsole()->ProzessId(), start.Ergebnis().ProzessId);
  const std::string erwartet = "A=eins B=fehlt " + arbeit.Pfad().string();
  EXPECT_TRUE(lauf.BisFertig([&] { return reiter[2]->Text().find(erwartet) != std::string::npos; }))
      << reiter[2]->Text();

  // Beim Schliessen enden alle Terminals samt ihren Prozessen.
  std::vector<pid_t> pids;
  for (const auto& t : reiter)
    pids.push_back(t->Konsole()->ProzessId());
  lauf.Fenster().Close();
  lauf.Pumpe();
  EXPECT_TRUE(lauf.Fenster().WarteAufEnden(std::chrono::steady_clock::now() + std::chrono::seconds(20)));
  for (pid_t pid : pids)
    EXPECT_NE(::kill(pid, 0), 0) << pid;
}

}  // namespace
}  // namespace velmor::studio::app::test

namespace velmor::studio::app::test {
namespace {

TEST(Hauptfenster, HoleAsyncMachtHostfehlerLeer) {
  using A = base::Aufgabe<int>;
  const auto fehler = [](auto e) { return A::Fehlgeschlagen(std::make_exception_ptr(e)); };
  struct Fall {
    const char* Name;
    A Anfrage;
    std::optional<int> Ergebnis;  // nichts: der Fehler geht weiter
  };
  const Fall faelle[] = {
      {"Erfolg", A::Fertig(5), 5},
      {"Fehlerantwort", fehler(protocols::JsonRpcFehler(-32001, "nein")), 0},
      {"Ein- und Ausgabe", fehler(base::EaFehler("Rohr zu")), 0},
      {"beendeter Anschluss", fehler(base::ObjektVerworfenFehler("weg")), 0},
      {"Abbruch", A::Abgebrochen(), 0},
      {"anderer Fehler", fehler(base::ArgumentFehler("falsch", "x")), std::nullopt},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    auto a = Hauptfenster::HoleAsync(f.Anfrage);
    a.Warte();
    if (f.Ergebnis)
      EXPECT_EQ(a.Ergebnis(), *f.Ergebnis);
    else
      EXPECT_THROW(a.Ergebnis(), base::ArgumentFehler);
  }
}

}  // namespace
}  // namespace velmor::studio::app::test
