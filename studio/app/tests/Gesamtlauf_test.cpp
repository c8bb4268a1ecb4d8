// Gesamtläufe über dem C-Projekt: die eingebettete IDE auf dem Headless-Host und das gebaute
// Programm auf Xvfb unter openbox. Das Fenster trägt den Namen des Arbeitsordners, der Status geht
// über das Laden der Erweiterungen zu „Bereit“, clangd läuft für C, das Bild des echten Fensters
// (mit import gelesen) gleicht dem eingebetteten Bild Pixel für Pixel, und nach dem Schliessen
// endet das Programm mit 0, ohne ein Kind zurückzulassen.

#include "studio/app/tests/Gesamtlauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "studio/app/AusgabeFenster.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/StartLeiste.h"
#include "studio/app/TerminalFenster.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/Fehlerleser.h"
#include "studio/core/HostAnschluss.h"
#include "studio/core/KontextWerte.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"

namespace velmor::studio::app::test {
namespace {

using namespace std::chrono_literals;
using gesamt::RgbBild;

constexpr std::string_view kLaden = "Erweiterungen werden geladen…";
constexpr std::string_view kTitel = "cprojekt – Velmor.Studio";

template <class F>
bool Bis(F bedingung, std::chrono::seconds frist) {
  const auto ende = std::chrono::steady_clock::now() + frist;
  while (!bedingung()) {
    if (std::chrono::steady_clock::now() > ende)
      return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

bool Vorhanden(const char* programm) {
  return ui::test::Vorhanden(programm);
}

// Die eingebettete IDE bis zum ruhenden Bild: Erweiterungen geladen, clangd bereit. Gibt das Bild
// und hält fest, welche Hauptstatus es unterwegs gab.
struct EingebettetesBild {
  RgbBild Laden;
  RgbBild Bild;
  std::vector<std::string> Status;
  std::string Titel;
  std::set<int> Kinder;
  std::set<std::string> Namen;
  std::set<int> KinderNachDemEnde;
};

EingebettetesBild Eingebettet(const Gesamtlauf& rahmen, const std::function<void(Studiolauf&)>& bereit = {}) {
  EingebettetesBild e;
  rahmen.SchliesseTor();
  {
    Fehlerprotokoll fehler;
    Studiolauf lauf(rahmen.Eingebettet());
    auto& f = lauf.Fenster();
    const auto merke = [&] {
      if (e.Status.empty() || e.Status.back() != f.Hauptstatus())
        e.Status.push_back(f.Hauptstatus());
    };
    merke();
    // Das Bild während des Ladens, solange der Host am Tor wartet.
    EXPECT_TRUE(lauf.BisFertig([&] {
      merke();
      return f.Hauptstatus() == kLaden;
    }));
    lauf.Takt();
    if (const auto* flaeche = lauf.Hostfenster()->LetzteFlaeche())
      e.Laden = RgbBild::Aus(*flaeche);
    rahmen.OeffneTor();
    const auto clangd = std::pair<std::string, std::string>("sprache.c", "C: bereit");
    EXPECT_TRUE(lauf.BisFertig([&] {
      merke();
      const auto s = f.Statuseintraege();
      return lauf.Anwendung().AufgeschobenerStart().IstGueltig() &&
             lauf.Anwendung().AufgeschobenerStart().IstFertig() &&
             std::find(s.begin(), s.end(), clangd) != s.end();
    })) << ::testing::PrintToString(f.Statuseintraege())
        << f.Ausgabe()->Text("Erweiterungen");
    lauf.Takt();
    if (bereit)
      bereit(lauf);
    e.Titel = f.Title();
    EXPECT_EQ(f.Ausgabe()->Text("Erweiterungen"), "");
    EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
    if (const auto* flaeche = lauf.Hostfenster()->LetzteFlaeche())
      e.Bild = RgbBild::Aus(*flaeche);
    e.Kinder = gesamt::Kinder();
    for (int pid : e.Kinder)
      e.Namen.insert(gesamt::Prozessname(pid));
  }
  // Nach dem Schliessen und den Enden lebt keines der Kinder mehr (Host und clangd).
  std::set<int> danach = gesamt::Kinder();
  for (int pid : e.Kinder)
    if (danach.count(pid))
      e.KinderNachDemEnde.insert(pid);
  return e;
}

// Was die C-Erweiterung über den Host anbietet, kommt geprüft an: die make-Aufgabe, deren
// Fehlermuster eine echte Meldung von gcc liest, das Startprofil, das vorher baut, und der Adapter.
void PruefeAngebot(Studiolauf& lauf) {
  auto& host = *lauf.Fenster().HostVerbindung();
  std::vector<std::string> probleme;
  const auto problem = [&probleme](const std::string& p) { probleme.push_back(p); };
  auto aufgaben = host.AufgabenAsync(problem, std::nullopt);
  auto profile = host.StartprofileAsync(problem, std::nullopt);
  ASSERT_TRUE(lauf.BisFertig([&] { return aufgaben.IstFertig() && profile.IstFertig(); }));
  EXPECT_EQ(probleme, std::vector<std::string>{});
  ASSERT_EQ(aufgaben.Ergebnis().size(), 1u);
  const auto& make = *aufgaben.Ergebnis()[0].Aufgabe;
  EXPECT_EQ(make.Programm, "make");
  ASSERT_EQ(profile.Ergebnis().size(), 1u);
  const auto& profil = *profile.Ergebnis()[0].Profil;
  EXPECT_EQ(profil.VorherAufgabe, make.Id);
  ASSERT_TRUE(profil.Debuggen);
  auto adapter = host.DebugAdapterAsync(std::string("velmor.c"), profil.Debuggen);
  ASSERT_TRUE(lauf.BisFertig([&] { return adapter.IstFertig(); }));
  ASSERT_TRUE(adapter.Ergebnis().Start) << adapter.Ergebnis().Fehler.value_or("");
  EXPECT_EQ(adapter.Ergebnis().Start->Programm, "lldb-vscode-14");

  if (!Vorhanden("gcc"))
    return;
  base::TempOrdner t("studio-gcc");
  std::ofstream(t.Pfad() / "kaputt.c") << "int main(void) {\n  return x;\n}\n";
  const std::string meldung = ui::test::Lauf("cd " + t.Pfad().string() + " && gcc -c kaputt.c 2>&1 | cat");
  const auto muster = core::Fehlerleser::Uebersetze(make.Fehlermuster);
  std::optional<core::SprachDiagnose> diagnose;
  for (std::size_t anfang = 0; anfang < meldung.size() && !diagnose;) {
    const auto ende = std::min(meldung.find('\n', anfang), meldung.size());
    diagnose = core::Fehlerleser::Lies(std::string_view(meldung).substr(anfang, ende - anfang), muster,
                                       t.Pfad().string(), "erstellen:make");
    anfang = ende + 1;
  }
  ASSERT_TRUE(diagnose) << meldung;
  EXPECT_EQ(diagnose->Bereich.Start.Line, 1) << meldung;
  EXPECT_EQ(diagnose->Schwere, core::DiagnoseSchwere::Fehler);
  EXPECT_NE(diagnose->Meldung.find("x"), std::string::npos);
}

TEST(Gesamtlauf, EingebettetMitClangd) {
  if (!Vorhanden("clangd"))
    GTEST_SKIP() << "clangd fehlt";
  Gesamtlauf rahmen;
  const auto e = Eingebettet(rahmen, PruefeAngebot);
  EXPECT_EQ(e.Titel, kTitel);
  EXPECT_EQ(e.Status, (std::vector<std::string>{"Bereit", std::string(kLaden), "Bereit"}));
  EXPECT_EQ(e.Bild.Breite, 1400);
  EXPECT_EQ(e.Bild.Hoehe, 900);
  // Der Host und clangd liefen als Kinder des Testprozesses.
  // clangd nennt seinen Hauptthread „clangd.main“.
  EXPECT_TRUE(std::any_of(e.Namen.begin(), e.Namen.end(), [](const std::string& n) {
    return n.starts_with("clangd");
  })) << ::testing::PrintToString(e.Namen);
  EXPECT_TRUE(e.Namen.count("Velmor.Studio.H")) << ::testing::PrintToString(e.Namen);
  EXPECT_EQ(e.KinderNachDemEnde, std::set<int>{});
}

// Dateien der Befehlszeile öffnen nach den Erweiterungen; eine Latin-1-Datei nur zu lesen. Getippt
// wird im Fenster, gespeichert über den Befehl: auf der Platte ändern sich genau die getippten Bytes.
TEST(Gesamtlauf, DateienDerBefehlszeileTippenUndSpeichern) {
  if (!Vorhanden("clangd"))
    GTEST_SKIP() << "clangd fehlt";
  Gesamtlauf rahmen;
  const auto haupt = rahmen.Projekt() / "haupt.c";
  const auto latin = rahmen.Projekt() / "notizen.txt";
  const std::string alt = gesamt::LiesText(haupt);
  std::ofstream(latin, std::ios::binary) << "Gr\xFC\xDF"
                                            "e\n";
  Fehlerprotokoll fehler;
  Studiolauf lauf(rahmen.Eingebettet().Mit({rahmen.Projekt().string(), haupt.string(), latin.string()}));
  auto& f = lauf.Fenster();
  // Vor dem aufgeschobenen Start (erst die Erweiterungen) ist keine Datei offen.
  EXPECT_TRUE(f.Editoren().empty());
  ASSERT_TRUE(lauf.Gestartet());
  const auto editoren = f.Editoren();
  ASSERT_EQ(editoren.size(), 2u);
  EXPECT_EQ(editoren[0]->Pfad(), haupt.string());
  EXPECT_FALSE(editoren[0]->Schreibgeschuetzt());
  EXPECT_EQ(editoren[1]->Title(), "notizen.txt [schreibgeschützt]");
  EXPECT_NE(f.Ausgabe()->Text("Allgemein").find("„notizen.txt“ ist kein UTF-8-Text."), std::string::npos);

  ASSERT_EQ(f.OeffneDatei(haupt.string()), editoren[0]);
  lauf.Takt();
  ASSERT_TRUE(editoren[0]->Editor()->Focus());
  lauf.Tippe("/* neu */");
  EXPECT_EQ(editoren[0]->Title(), "haupt.c *");
  auto speichern = f.Befehle().AusfuehrenAsync("studio.speichern", {});
  ASSERT_TRUE(lauf.BisFertig([&] { return speichern.IstFertig(); }));
  speichern.Ergebnis();
  EXPECT_EQ(gesamt::LiesText(haupt), "/* neu */" + alt);
  EXPECT_EQ(gesamt::LiesText(latin),
            "Gr\xFC\xDF"
            "e\n");
  EXPECT_EQ(f.Hauptstatus(), "Gespeichert: haupt.c");
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

// Strg+Umschalt+B baut mit der make-Aufgabe der Erweiterung: erst mit einem gcc-Fehler, dann
// repariert; Strg+F5 startet das Programm; Strg+Umschalt+Ö öffnet eine Shell, in der getippt wird.
TEST(Gesamtlauf, ErstellenStartenUndShell) {
  if (!Vorhanden("clangd") || !Vorhanden("make") || !Vorhanden("gcc"))
    GTEST_SKIP() << "clangd, make oder gcc fehlt";
  Gesamtlauf rahmen;
  const auto rechne = rahmen.Projekt() / "rechne.c";
  const std::string heil = gesamt::LiesText(rechne);
  std::ofstream(rechne, std::ios::app) << "int kaputt = ;\n";
  base::test::Umgebung shell("SHELL", "/usr/bin/dash");
  Fehlerprotokoll fehler;
  Studiolauf lauf(rahmen.Eingebettet());
  auto& f = lauf.Fenster();
  ASSERT_TRUE(lauf.Gestartet());
  ASSERT_TRUE(lauf.BisFertig([&] {
    const auto w = f.Kontext().Lies("aufgaben.erstellen");
    return w && std::get<bool>(*w) && !f.Startleiste().Profile().empty();
  }));
  // Tasten gehen an das fokussierte Element; die Anzeige der Ausgabe nimmt den Fokus.
  lauf.Takt();
  ASSERT_TRUE(f.Ausgabe()->Anzeige()->Focus());
  const auto baue = [&] {
    const std::size_t vorher = f.Ausgabe()->Text("Erstellen").size();
    lauf.Taste(ui::Key::B, ui::ModifierKeys::Control | ui::ModifierKeys::Shift);
    return lauf.BisFertig([&] {
      return f.Ausgabe()->Text("Erstellen").find("==========", vorher) != std::string::npos &&
             f.LaufendeAufgaben() == 0;
    });
  };
  ASSERT_TRUE(baue()) << f.Hauptstatus() << "\n"
                      << f.Ausgabe()->Text("Erweiterungen") << f.Ausgabe()->Text("Erstellen");
  const std::string erstellen = f.Ausgabe()->Text("Erstellen");
  EXPECT_TRUE(erstellen.starts_with("------ Erstellen gestartet: make ------\n")) << erstellen;
  EXPECT_NE(erstellen.find("rechne.c:9:"), std::string::npos) << erstellen;
  EXPECT_TRUE(erstellen.ends_with("========== Erstellen: fehlgeschlagen, 1 Fehler ==========\n"))
      << erstellen;
  EXPECT_EQ(f.Hauptstatus(), "Erstellen fehlgeschlagen (1 Fehler)");

  std::ofstream(rechne, std::ios::trunc) << heil;
  ASSERT_TRUE(baue());
  EXPECT_TRUE(f.Ausgabe()->Text("Erstellen").ends_with("========== Erstellen: erfolgreich ==========\n"));
  EXPECT_EQ(f.Hauptstatus(), "Erstellen erfolgreich");

  lauf.Taste(ui::Key::F5, ui::ModifierKeys::Control);
  ASSERT_TRUE(lauf.BisFertig([&] {
    return f.Ausgabe()->Text("Programm").find("------ rechner beendet (Code 0) ------\n") !=
           std::string::npos;
  })) << f.Ausgabe()->Text("Programm");
  EXPECT_NE(f.Ausgabe()->Text("Programm").find("Summe bis 10: 55\n"), std::string::npos);

  lauf.Taste(ui::Key::OemTilde, ui::ModifierKeys::Control | ui::ModifierKeys::Shift);
  ASSERT_EQ(f.Terminal()->Reiter().size(), 1u);
  const auto reiter = f.Terminal()->Reiter()[0];
  EXPECT_EQ(reiter->Titel(), "dash");
  lauf.Takt();
  ASSERT_TRUE(reiter->Ansicht()->Focus());
  lauf.Tippe("echo $((6*7))");
  lauf.Taste(ui::Key::Enter);
  ASSERT_TRUE(lauf.BisFertig([&] { return reiter->Text().find("\n42\n") != std::string::npos; }))
      << reiter->Text();
  lauf.Tippe("exit 3");
  lauf.Taste(ui::Key::Enter);
  ASSERT_TRUE(lauf.BisFertig([&] { return reiter->Beendet(); }));
  EXPECT_EQ(reiter->ExitCode(), 3);
  EXPECT_EQ(reiter->KopfText(), "dash (beendet)");
  EXPECT_NE(reiter->Text().find("[Prozess beendet (Code 3)]"), std::string::npos);
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

TEST(Gesamtlauf, ProgrammAufX11GleichtDemEingebettetenBild) {
  if (!Vorhanden("clangd"))
    GTEST_SKIP() << "clangd fehlt";
  ui::test::X11Schreibtisch schreibtisch({"xdotool", "import"}, "1600x1000x24");
  if (!schreibtisch.Bereit())
    GTEST_SKIP() << schreibtisch.Fehlt();
  Gesamtlauf rahmen;
  const auto erwartet = Eingebettet(rahmen);
  ASSERT_EQ(erwartet.Bild.Breite, 1400);
  ASSERT_EQ(erwartet.Laden.Abweichungen(erwartet.Bild) > 0, true);
  const auto vorher = gesamt::Kinder();

  rahmen.SchliesseTor();
  const std::string anzeige = "DISPLAY=" + schreibtisch.Name() + " ";
  auto programm = rahmen.Starte(schreibtisch.Name());
  std::string fenster;
  const bool gezeigt = Bis(
      [&] {
        // xdotool sucht mit einem regulären Ausdruck, der den Gedankenstrich nicht sicher kennt.
        fenster = ui::test::Lauf(anzeige + "xdotool search --name '^cprojekt .* Velmor\\.Studio$'");
        while (!fenster.empty() && (fenster.back() == '\n' || fenster.back() == ' '))
          fenster.pop_back();
        return !fenster.empty() && fenster.find('\n') == std::string::npos;
      },
      60s);
  EXPECT_TRUE(gezeigt) << ui::test::Lauf(anzeige + "wmctrl -l");
  EXPECT_NE(ui::test::Lauf(anzeige + "wmctrl -l").find(std::string(kTitel)), std::string::npos);

  // Das Fenster zeigt erst das Bild des Ladens, dann, wenn der Host antworten darf, das des fertigen
  // Starts, beide wie im eingebetteten Lauf: dieselben Schriften, dasselbe Aussehen, derselbe Zustand.
  const auto zeigt = [&](const RgbBild& soll) {
    std::size_t abweichend = 0;
    std::string groesse;
    const bool gleich = Bis(
        [&] {
          const auto bild =
              RgbBild::AusPpm(ui::test::Lauf(anzeige + "import -window " + fenster + " -depth 8 ppm:-"));
          abweichend = bild ? bild->Abweichungen(soll) : std::size_t(-1);
          if (bild)
            groesse = std::to_string(bild->Breite) + "x" + std::to_string(bild->Hoehe);
          return abweichend == 0;
        },
        60s);
    return gleich ? ::testing::AssertionSuccess()
                  : ::testing::AssertionFailure() << abweichend << " Pixel weichen ab (" << groesse << ")";
  };
  if (gezeigt) {
    EXPECT_TRUE(zeigt(erwartet.Laden)) << "beim Laden";
    rahmen.OeffneTor();
    EXPECT_TRUE(zeigt(erwartet.Bild)) << "nach dem Start";
    ui::test::Lauf(anzeige + "wmctrl -c '" + std::string(kTitel) + "'");
  }
  rahmen.OeffneTor();
  auto ende = programm->Warte(std::chrono::steady_clock::now() + 60s);
  if (!ende) {
    programm->ToeteGruppe();
    ende = programm->Warte();
    ADD_FAILURE() << "Das Programm endet nicht: " << programm->Fehlerausgabe()->LiesAlles();
  }
  EXPECT_EQ(ende->Code, 0) << programm->Fehlerausgabe()->LiesAlles();
  // Was das Programm an Kindern hatte, wäre jetzt Kind dieses Prozesses; es bleibt keines.
  std::set<std::string> uebrig;
  for (int pid : gesamt::Kinder())
    if (!vorher.count(pid))
      uebrig.insert(std::to_string(pid) + " " + gesamt::Prozessname(pid));
  EXPECT_EQ(uebrig, std::set<std::string>{});
}

}  // namespace
}  // namespace velmor::studio::app::test
