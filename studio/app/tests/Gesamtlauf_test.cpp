// Gesamtläufe über dem C-Projekt: die eingebettete IDE auf dem Headless-Host und das gebaute
// Programm auf Xvfb unter openbox. Das Fenster trägt den Namen des Arbeitsordners, der Status geht
// über das Laden der Erweiterungen zu „Bereit“, clangd läuft für C, das Bild des echten Fensters
// (mit import gelesen) gleicht dem eingebetteten Bild Pixel für Pixel, und nach dem Schliessen
// endet das Programm mit 0, ohne ein Kind zurückzulassen.

#include "studio/app/tests/Gesamtlauf.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <thread>

#include "studio/app/AufruflisteFenster.h"
#include "studio/app/AusgabeFenster.h"
#include "studio/app/DirektFenster.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/ErweiterungsFenster.h"
#include "studio/app/FehlerListe.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/SprachAnbindung.h"
#include "studio/app/StartLeiste.h"
#include "studio/app/TerminalFenster.h"
#include "studio/app/VariablenFenster.h"
#include "studio/app/VelmorEinstieg.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/DebugDienst.h"
#include "studio/core/Fehlerleser.h"
#include "studio/core/Haltepunkte.h"
#include "studio/core/HostAnschluss.h"
#include "studio/core/KontextWerte.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/dialogs/CommandPalette.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/DockTabGroup.h"
#include "ui/controls/docking/DockTabHeader.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/menus/StatusBar.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"

namespace velmor::studio::app::test {
namespace {

using namespace std::chrono_literals;
using gesamt::RgbBild;

constexpr std::string_view kLaden = "Erweiterungen werden geladen…";
constexpr std::string_view kTitel = "cprojekt – Velmor.Studio";

using gesamt::Bis;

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
      // Die Startleiste füllt sich erst mit der Auffrischung nach der Aktivierung.
      return lauf.Anwendung().AufgeschobenerStart().IstGueltig() &&
             lauf.Anwendung().AufgeschobenerStart().IstFertig() &&
             std::find(s.begin(), s.end(), clangd) != s.end() && !f.Startleiste().Profile().empty();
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
  std::string fenster = gesamt::SucheFenster(anzeige, "^cprojekt .* Velmor\\.Studio$", 60s);
  const bool gezeigt = !fenster.empty();
  EXPECT_TRUE(gezeigt) << ui::test::Lauf(anzeige + "wmctrl -l");
  EXPECT_NE(ui::test::Lauf(anzeige + "wmctrl -l").find(std::string(kTitel)), std::string::npos);

  // Das Fenster zeigt erst das Bild des Ladens, dann, wenn der Host antworten darf, das des fertigen
  // Starts, beide wie im eingebetteten Lauf: dieselben Schriften, dasselbe Aussehen, derselbe Zustand.
  const auto zeigt = [&](const RgbBild& soll) { return gesamt::ZeigtBis(anzeige, fenster, soll); };
  if (gezeigt) {
    EXPECT_TRUE(zeigt(erwartet.Laden)) << "beim Laden";
    rahmen.OeffneTor();
    EXPECT_TRUE(zeigt(erwartet.Bild)) << "nach dem Start";
    ui::test::Lauf(anzeige + "wmctrl -c '" + std::string(kTitel) + "'");
  }
  rahmen.OeffneTor();
  gesamt::EndetMitNull(*programm);
  // Was das Programm an Kindern hatte, wäre jetzt Kind dieses Prozesses; es bleibt keines.
  std::set<std::string> uebrig;
  for (int pid : gesamt::Kinder())
    if (!vorher.count(pid))
      uebrig.insert(std::to_string(pid) + " " + gesamt::Prozessname(pid));
  EXPECT_EQ(uebrig, std::set<std::string>{});
}

// ---- Bedienen über Menü, Palette, Tasten und Andocken ---------------------------------------------

// Ein Rechteck eines Elements in Pixeln des Fensters.
graphics::Rect ImFenster(const ui::UIElement& e) {
  return ui::Visual::Transformiere(e.LokalZuWurzel(), graphics::Rect{0, 0, e.Lage().Width, e.Lage().Height});
}

struct Stelle {
  int X = 0, Y = 0;
};

// Die Stellen, an denen beide Läufe klicken und ziehen, aus der eingebetteten IDE gelesen.
struct Stellen {
  Stelle Datei, Ruhe, Editor, AusgabeTitel, EigenschaftenMitte;
  // Der Ausschnitt, in dem das offene Menü „Datei“ liegt.
  int MenueX = 0, MenueY = 0;
  static constexpr int kMenueBreite = 420, kMenueHoehe = 460;
};

// Was der eingebettete Lauf sah: die Bilder nach jedem Schritt und der gespeicherte Text.
struct Bedienbilder {
  Stellen Orte;
  RgbBild Bereit, Menue, Palette, Gespeichert, Gezogen;
  std::string Text;
};

const char* const kGetippt = "/* neu */";

std::filesystem::path Goldbild() {
  return base::test::Testdaten() / "gold" / "datei-menue.png";
}

using gesamt::LiesBild;

// Bereit ist die eingebettete IDE, wenn der Start fertig ist, clangd sich gemeldet hat und jeder
// Editor mit Sprachserver dessen Farben zeigt: sie kommen erst nach ihrer Pause, ein Bild davor
// gliche dem Programm nicht, das sie längst zeigt.
bool WarteBereit(Studiolauf& lauf) {
  auto& f = lauf.Fenster();
  const auto clangd = std::pair<std::string, std::string>("sprache.c", "C: bereit");
  const auto gefaerbt = [&] {
    for (const auto& d : f.Editoren())
      if (d->Anbindung() && (d->Editor()->Farbabschnitte().empty() || d->Anbindung()->FarbenUnterwegs()))
        return false;
    return true;
  };
  return lauf.BisFertig([&] {
    const auto s = f.Statuseintraege();
    return lauf.Anwendung().AufgeschobenerStart().IstGueltig() &&
           lauf.Anwendung().AufgeschobenerStart().IstFertig() &&
           std::find(s.begin(), s.end(), clangd) != s.end() && f.Hauptstatus() == "Bereit" &&
           !f.Startleiste().Profile().empty() && gefaerbt();
  });
}

RgbBild Bild(Studiolauf& lauf) {
  lauf.Takt();
  const auto* flaeche = lauf.Hostfenster()->LetzteFlaeche();
  return flaeche ? RgbBild::Aus(*flaeche) : RgbBild{};
}

// Die eingebettete IDE geht dieselben Schritte wie später das Programm: ein Klick auf „Datei“,
// Strg+Umschalt+P, ein Klick in den Editor, Tippen und Strg+S, die Ausgabe zu den Eigenschaften
// gezogen. Danach bekommt „haupt.c“ seinen alten Inhalt zurück.
Bedienbilder Bediene(const Gesamtlauf& rahmen) {
  using ui::EingabeArt;
  Bedienbilder b;
  const auto haupt = rahmen.Projekt() / "haupt.c";
  const std::string alt = gesamt::LiesText(haupt);
  {
    Fehlerprotokoll fehler;
    Studiolauf lauf(rahmen.Eingebettet().Mit({rahmen.Projekt().string(), haupt.string()}));
    auto& f = lauf.Fenster();
    EXPECT_TRUE(WarteBereit(lauf)) << ::testing::PrintToString(f.Statuseintraege());
    b.Bereit = Bild(lauf);
    const auto dokument = f.OffenesDokument(haupt.string());
    if (!dokument) {
      ADD_FAILURE() << "haupt.c ist nicht offen";
      return b;
    }
    const auto mitte = [](const graphics::Rect& r) {
      return Stelle{int(r.X + r.Width / 2), int(r.Y + r.Height / 2)};
    };
    const auto datei = ImFenster(static_cast<ui::UIElement&>(*f.Menueleiste()->Items()[0]));
    b.Orte.Datei = mitte(datei);
    b.Orte.MenueX = int(datei.X) - 4;
    b.Orte.MenueY = int(datei.Y) - 4;
    b.Orte.Ruhe = mitte(ImFenster(*f.Statusleiste()));
    const auto editor = ImFenster(*dokument->Editor());
    b.Orte.Editor = {int(editor.X + 240), int(editor.Y + 40)};
    // Der Reiter der Ausgabe: die Fehlerliste steht vor ihr in derselben Gruppe.
    const auto unten = f.Ausgabe()->Gruppe();
    const std::int32_t reiter = unten->Contents().IndexOf(f.Ausgabe().get());
    if (reiter < 0 || std::size_t(reiter) >= unten->Reiter().size()) {
      ADD_FAILURE() << "die Ausgabe hat keinen Reiter";
      return b;
    }
    b.Orte.AusgabeTitel = mitte(ImFenster(*unten->Reiter()[std::size_t(reiter)]));
    b.Orte.EigenschaftenMitte = mitte(ImFenster(*f.Eigenschaften()->Gruppe()));

    lauf.Klick(b.Orte.Datei.X, b.Orte.Datei.Y);
    const auto menue = std::dynamic_pointer_cast<ui::MenuItem>(f.Menueleiste()->Items()[0]);
    EXPECT_TRUE(menue && menue->IsSubmenuOpen());
    b.Menue =
        Bild(lauf).Ausschnitt(b.Orte.MenueX, b.Orte.MenueY, Stellen::kMenueBreite, Stellen::kMenueHoehe);
    lauf.Taste(ui::Key::Escape);
    EXPECT_FALSE(menue && menue->IsSubmenuOpen());

    lauf.Zeiger(EingabeArt::ZeigerBewegt, b.Orte.Ruhe.X, b.Orte.Ruhe.Y);
    lauf.Taste(ui::Key::P, static_cast<ui::ModifierKeys>(static_cast<int>(ui::ModifierKeys::Control) |
                                                         static_cast<int>(ui::ModifierKeys::Shift)));
    EXPECT_TRUE(f.Befehlspalette()->IsOpen());
    b.Palette = Bild(lauf);
    lauf.Taste(ui::Key::Escape);
    EXPECT_FALSE(f.Befehlspalette()->IsOpen());

    lauf.Klick(b.Orte.Editor.X, b.Orte.Editor.Y);
    lauf.Tippe(kGetippt);
    EXPECT_TRUE(dokument->Geaendert());
    lauf.Taste(ui::Key::S, ui::ModifierKeys::Control);
    EXPECT_TRUE(lauf.BisFertig([&] { return !dokument->Geaendert(); }));
    EXPECT_EQ(f.Hauptstatus(), "Gespeichert: haupt.c");
    b.Gespeichert = Bild(lauf);
    b.Text = gesamt::LiesText(haupt);
    EXPECT_NE(b.Text.find(kGetippt), std::string::npos);

    lauf.Zeiger(EingabeArt::ZeigerBewegt, b.Orte.AusgabeTitel.X, b.Orte.AusgabeTitel.Y);
    lauf.Zeiger(EingabeArt::ZeigerGedrueckt, b.Orte.AusgabeTitel.X, b.Orte.AusgabeTitel.Y);
    for (int i = 1; i <= 20; ++i) {
      const auto& von = b.Orte.AusgabeTitel;
      const auto& nach = b.Orte.EigenschaftenMitte;
      lauf.Zeiger(EingabeArt::ZeigerBewegt, von.X + (nach.X - von.X) * i / 20,
                  von.Y + (nach.Y - von.Y) * i / 20);
      lauf.Takt();
    }
    lauf.Zeiger(EingabeArt::ZeigerLosgelassen, b.Orte.EigenschaftenMitte.X, b.Orte.EigenschaftenMitte.Y);
    EXPECT_EQ(f.Ausgabe()->Gruppe(), f.Eigenschaften()->Gruppe());
    b.Gezogen = Bild(lauf);
    EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
  }
  std::ofstream(haupt, std::ios::binary | std::ios::trunc) << alt;
  return b;
}

// Das Programm auf Xvfb mit deutscher Tastenbelegung, bedient wie ein Benutzer mit xdotool: das Menü
// „Datei“ gleicht dem Goldbild, Palette, Speichern und Ziehen zeigen dasselbe wie die eingebettete
// IDE nach denselben Schritten, und die gezogene Ausgabe steht beim nächsten Start wieder bei den
// Eigenschaften.
TEST(Gesamtlauf, ProgrammAufX11MitMenuePaletteSpeichernUndGezogenemFenster) {
  if (!Vorhanden("clangd"))
    GTEST_SKIP() << "clangd fehlt";
  ui::test::X11Schreibtisch schreibtisch({"xdotool", "import", "convert", "setxkbmap"}, "1600x1000x24");
  if (!schreibtisch.Bereit())
    GTEST_SKIP() << schreibtisch.Fehlt();
  Gesamtlauf rahmen;
  const Bedienbilder soll = Bediene(rahmen);
  ASSERT_EQ(soll.Bereit.Breite, 1400);
  // Jeder Schritt ändert das Bild: sonst bewiese ein gleiches Bild auf X11 nichts.
  EXPECT_GT(soll.Palette.Abweichungen(soll.Bereit), 0u);
  EXPECT_GT(soll.Gespeichert.Abweichungen(soll.Bereit), 0u);
  EXPECT_GT(soll.Gezogen.Abweichungen(soll.Gespeichert), 0u);
  EXPECT_GT(soll.Menue.Abweichungen(soll.Bereit.Ausschnitt(soll.Orte.MenueX, soll.Orte.MenueY,
                                                           Stellen::kMenueBreite, Stellen::kMenueHoehe)),
            0u);

  // Das Goldbild des offenen Menüs; VELMOR_GOLD_NEU=1 schreibt es aus dem eingebetteten Lauf neu.
  if (const char* neu = std::getenv("VELMOR_GOLD_NEU"); neu && std::string(neu) == "1") {
    std::filesystem::create_directories(Goldbild().parent_path());
    const auto ppm = rahmen.Wurzel() / "menue.ppm";
    std::ofstream(ppm, std::ios::binary) << soll.Menue.Ppm();
    ui::test::Lauf("convert '" + ppm.string() + "' '" + Goldbild().string() + "'");
  }
  const auto gold = LiesBild(Goldbild());
  ASSERT_TRUE(gold) << Goldbild();
  EXPECT_EQ(soll.Menue.Abweichungen(*gold), 0u) << "eingebettet gegen das Goldbild";

  const std::string anzeige = "DISPLAY=" + schreibtisch.Name() + " ";
  ui::test::Lauf(anzeige + "setxkbmap de");
  ASSERT_NE(ui::test::Lauf(anzeige + "setxkbmap -query").find("de"), std::string::npos);
  const auto xdotool = [&](const std::string& befehl) { ui::test::Lauf(anzeige + "xdotool " + befehl); };
  const auto haupt = rahmen.Projekt() / "haupt.c";
  const std::string alt = gesamt::LiesText(haupt);

  auto programm = rahmen.Starte(schreibtisch.Name(), {haupt.string()});
  std::string fenster = gesamt::SucheFenster(anzeige, "^cprojekt .* Velmor\\.Studio$", 60s);
  const bool gezeigt = !fenster.empty();
  EXPECT_TRUE(gezeigt) << ui::test::Lauf(anzeige + "wmctrl -l");
  // Vom Wurzelfenster gelesen: auch was über dem Fenster liegt.
  const auto schirm = [&] { return gesamt::FensterBild(anzeige, fenster, true); };
  const auto zeigt = [&](const std::function<std::string(const RgbBild&)>& unterschied) {
    return gesamt::ZeigtBis(anzeige, fenster, unterschied, 30s, true);
  };
  const auto ganz = [](const RgbBild& soll) {
    return [&soll](const RgbBild& ist) { return ist.Unterschied(soll); };
  };
  const auto bei = [&](const Stelle& s) {
    return "mousemove --window " + fenster + " " + std::to_string(s.X) + " " + std::to_string(s.Y);
  };
  if (gezeigt) {
    EXPECT_TRUE(zeigt(ganz(soll.Bereit))) << "nach dem Start";

    xdotool(bei(soll.Orte.Datei) + " click 1");
    EXPECT_TRUE(zeigt([&](const RgbBild& ist) {
      return ist.Ausschnitt(soll.Orte.MenueX, soll.Orte.MenueY, Stellen::kMenueBreite, Stellen::kMenueHoehe)
          .Unterschied(*gold);
    })) << "das Menü „Datei“";
    xdotool("key Escape");
    xdotool(bei(soll.Orte.Ruhe));

    xdotool("key ctrl+shift+p");
    EXPECT_TRUE(zeigt(ganz(soll.Palette))) << "die Befehlspalette";
    xdotool("key Escape");

    xdotool(bei(soll.Orte.Editor) + " click 1");
    xdotool("type --delay 20 '" + std::string(kGetippt) + "'");
    xdotool("key ctrl+s");
    EXPECT_TRUE(zeigt(ganz(soll.Gespeichert))) << "„Gespeichert: haupt.c“";
    EXPECT_TRUE(Bis([&] { return gesamt::LiesText(haupt) == soll.Text; }, 10s)) << gesamt::LiesText(haupt);

    xdotool(bei(soll.Orte.AusgabeTitel) + " mousedown 1");
    for (int i = 1; i <= 20; ++i) {
      const auto& von = soll.Orte.AusgabeTitel;
      const auto& nach = soll.Orte.EigenschaftenMitte;
      xdotool(bei(Stelle{von.X + (nach.X - von.X) * i / 20, von.Y + (nach.Y - von.Y) * i / 20}) +
              " sleep 0.03");
    }
    // Losgelassen wird erst, wenn das Programm jede Bewegung verarbeitet und die Ablagehilfen dazu
    // gezeichnet hat: auf einer belasteten Maschine hinkt es den Ereignissen hinterher, und ein
    // Loslassen vor den Hilfen träfe keine.
    Bis(
        [&] {
          const auto vorher = schirm();
          std::this_thread::sleep_for(300ms);
          const auto nachher = schirm();
          return vorher && nachher && vorher->Abweichungen(*nachher) == 0;
        },
        10s);
    xdotool("mouseup 1");
    EXPECT_TRUE(zeigt(ganz(soll.Gezogen))) << "die Ausgabe bei den Eigenschaften";

    // Noch einmal getippt, dann Alt+F4: die Frage nach dem Speichern, Enter wählt „Speichern“, die
    // Datei ist geschrieben und das Programm endet.
    xdotool(bei(soll.Orte.Editor) + " click 1");
    xdotool("type --delay 20 'qq'");
    xdotool("key alt+F4");
    std::string frage = gesamt::SucheFenster(anzeige, "^Velmor\\.Studio .* Warnung$", 30s);
    EXPECT_FALSE(frage.empty()) << ui::test::Lauf(anzeige + "wmctrl -l");
    if (!frage.empty()) {
      xdotool("windowactivate --sync " + frage);
      xdotool("key Return");
    }
    EXPECT_TRUE(Bis([&] { return gesamt::LiesText(haupt).find("qq") != std::string::npos; }, 20s))
        << gesamt::LiesText(haupt);
  }
  gesamt::EndetMitNull(*programm);
  std::ofstream(haupt, std::ios::binary | std::ios::trunc) << alt;

  // Der nächste Start liest die Anordnung, die das Programm beim Schliessen schrieb: eingebettet mit
  // einer Kopie der Datei, und das Programm selbst zeigt dasselbe Bild. Der eingebettete Lauf bleibt
  // dabei offen und zeichnet bei jedem Vergleich neu: was nach „bereit“ noch kommt (die Farben des
  // Sprachservers), kommt so bei beiden an, wie schnell die Maschine auch ist.
  const auto gespeichert = rahmen.Konfiguration() / "velmor-studio" / "anordnung.json";
  ASSERT_TRUE(std::filesystem::is_regular_file(gespeichert));
  Studiolauf naechster(rahmen.Eingebettet().MitKonfiguration([&](const std::filesystem::path& konfiguration) {
    std::filesystem::copy_file(gespeichert, konfiguration / "anordnung.json");
  }));
  EXPECT_TRUE(WarteBereit(naechster));
  EXPECT_EQ(naechster.Fenster().Ausgabe()->Gruppe(), naechster.Fenster().Eigenschaften()->Gruppe());
  EXPECT_EQ(naechster.Ausgabe().Text("Allgemein"), "");
  programm = rahmen.Starte(schreibtisch.Name());
  fenster = gesamt::SucheFenster(anzeige, "^cprojekt .* Velmor\\.Studio$", 60s);
  EXPECT_FALSE(fenster.empty());
  if (!fenster.empty()) {
    EXPECT_TRUE(gesamt::ZeigtBis(
        anzeige, fenster, [&](const RgbBild& ist) { return ist.Unterschied(Bild(naechster)); }, 60s, true))
        << "der nächste Start";
  }
  ui::test::Lauf(anzeige + "wmctrl -c '" + std::string(kTitel) + "'");
  gesamt::EndetMitNull(*programm);
}

// ---- Erstellen, Starten und die Shell ------------------------------------------------------------

// Ein Rechteck in ganzen Pixeln des Fensters.
struct Flaeche {
  int X = 0, Y = 0, Breite = 0, Hoehe = 0;
  static Flaeche Von(const ui::UIElement& e) {
    const auto r = ImFenster(e);
    return {int(r.X), int(r.Y), int(r.Width), int(r.Height)};
  }
  RgbBild Aus(const RgbBild& bild) const { return bild.Ausschnitt(X, Y, Breite, Hoehe); }
  Stelle Mitte() const { return {X + Breite / 2, Y + Hoehe / 2}; }
};

// Was die eingebettete IDE beim Erstellen, Starten und Tippen sah, und wo: die Statusleiste nach
// jedem Bau, die Ausgabe nach dem Lauf des Programms, das Terminal mit 42 und nach dem Ende der Shell.
struct Erstellbilder {
  RgbBild Bereit, Fehlgeschlagen, Erfolgreich, Programm, Zweiundvierzig, Beendet;
  Flaeche Status, AusgabeReiter, Ausgabe, Reiter, Terminal;
};

// Die Datei mit dem Fehler, den gcc meldet; gibt den heilen Inhalt.
std::string MacheKaputt(const Gesamtlauf& rahmen) {
  const auto rechne = rahmen.Projekt() / "rechne.c";
  const std::string heil = gesamt::LiesText(rechne);
  std::ofstream(rechne, std::ios::app) << "int kaputt = ;\n";
  return heil;
}

// Strg+Umschalt+B baut mit der make-Aufgabe der Erweiterung: erst mit einem gcc-Fehler, dann
// repariert; Strg+F5 startet das Programm; Strg+Umschalt+Ö öffnet eine Shell, in der getippt wird.
// Die Umgebung nennt dash als Shell mit der Eingabeaufforderung „$ “.
void ErstelleStarteUndTippe(const Gesamtlauf& rahmen, Erstellbilder& b) {
  const auto rechne = rahmen.Projekt() / "rechne.c";
  const std::string heil = MacheKaputt(rahmen);
  Fehlerprotokoll fehler;
  Studiolauf lauf(rahmen.Eingebettet());
  auto& f = lauf.Fenster();
  ASSERT_TRUE(lauf.Gestartet());
  ASSERT_TRUE(WarteBereit(lauf));
  EXPECT_TRUE(lauf.Fenster().Kontext().Lies("aufgaben.erstellen") == core::KontextWert(true));
  b.Bereit = Bild(lauf);
  b.Status = Flaeche::Von(*f.Statusleiste());
  // Unten liegt zuerst die Fehlerliste: ein Klick auf den Reiter der Ausgabe holt sie nach vorn.
  for (const auto& reiter : f.Ausgabe()->Gruppe()->Reiter())
    if (reiter->Inhalt() == f.Ausgabe())
      b.AusgabeReiter = Flaeche::Von(*reiter);
  ASSERT_GT(b.AusgabeReiter.Breite, 0);
  lauf.Klick(b.AusgabeReiter.Mitte().X, b.AusgabeReiter.Mitte().Y);
  lauf.Takt();
  b.Ausgabe = Flaeche::Von(*f.Ausgabe()->Anzeige());
  // Tasten gehen an das fokussierte Element: ein Klick in die Anzeige der Ausgabe gibt ihn ihr.
  lauf.Klick(b.Ausgabe.Mitte().X, b.Ausgabe.Mitte().Y);
  lauf.Takt();
  const auto fokus = [&](const ui::Visual* element) {
    auto* eingabe = ui::EingabeVerwaltung::Von(&f);
    for (const ui::Visual* v = eingabe ? eingabe->Fokus() : nullptr; v; v = v->VisualParent().get())
      if (v == element)
        return true;
    return false;
  };
  ASSERT_TRUE(fokus(f.Ausgabe()->Anzeige().get()));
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
  b.Fehlgeschlagen = b.Status.Aus(Bild(lauf));

  std::ofstream(rechne, std::ios::trunc) << heil;
  ASSERT_TRUE(baue());
  EXPECT_TRUE(f.Ausgabe()->Text("Erstellen").ends_with("========== Erstellen: erfolgreich ==========\n"));
  EXPECT_EQ(f.Hauptstatus(), "Erstellen erfolgreich");
  b.Erfolgreich = b.Status.Aus(Bild(lauf));

  lauf.Taste(ui::Key::F5, ui::ModifierKeys::Control);
  ASSERT_TRUE(lauf.BisFertig([&] {
    return f.Ausgabe()->Text("Programm").find("------ rechner beendet (Code 0) ------\n") !=
           std::string::npos;
  })) << f.Ausgabe()->Text("Programm");
  EXPECT_NE(f.Ausgabe()->Text("Programm").find("Summe bis 10: 55\n"), std::string::npos);
  b.Programm = b.Ausgabe.Aus(Bild(lauf));

  lauf.Taste(ui::Key::OemTilde, ui::ModifierKeys::Control | ui::ModifierKeys::Shift);
  ASSERT_EQ(f.Terminal()->Reiter().size(), 1u);
  const auto reiter = f.Terminal()->Reiter()[0];
  EXPECT_EQ(reiter->Titel(), "dash");
  lauf.Takt();
  b.Terminal = Flaeche::Von(*f.Terminal());
  EXPECT_GT(b.Terminal.Breite * b.Terminal.Hoehe, 0);
  // Die neue Shell hat die Tastatur.
  ASSERT_TRUE(fokus(reiter->Ansicht().get()));
  lauf.Tippe("echo $((6*7))");
  lauf.Taste(ui::Key::Enter);
  ASSERT_TRUE(lauf.BisFertig([&] { return reiter->Text().find("\n42\n$\n") != std::string::npos; }))
      << reiter->Text();
  // Der Reiter gegen sein Goldbild; VELMOR_GOLD_NEU=1 schreibt es neu.
  reiter->Ansicht()->SetCursorBlinken(false);
  b.Reiter = Flaeche::Von(*reiter->Ansicht());
  b.Zweiundvierzig = b.Reiter.Aus(Bild(lauf));
  const auto gold = base::test::Testdaten() / "gold" / "terminal-42.png";
  if (const char* neu = std::getenv("VELMOR_GOLD_NEU"); neu && std::string(neu) == "1") {
    const auto ppm = rahmen.Wurzel() / "terminal.ppm";
    std::ofstream(ppm, std::ios::binary) << b.Zweiundvierzig.Ppm();
    ui::test::Lauf("convert '" + ppm.string() + "' '" + gold.string() + "'");
  }
  const auto soll = LiesBild(gold);
  ASSERT_TRUE(soll) << gold;
  EXPECT_EQ(b.Zweiundvierzig.Abweichungen(*soll), 0u) << "der Reiter gegen sein Goldbild";
  lauf.Tippe("exit 3");
  lauf.Taste(ui::Key::Enter);
  ASSERT_TRUE(lauf.BisFertig([&] { return reiter->Beendet(); }));
  EXPECT_EQ(reiter->ExitCode(), 3);
  EXPECT_EQ(reiter->KopfText(), "dash (beendet)");
  EXPECT_NE(reiter->Text().find("[Prozess beendet (Code 3)]"), std::string::npos);
  b.Beendet = b.Terminal.Aus(Bild(lauf));
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

// Ob das Fenster im Ausschnitt zeigt, was es soll; der Caret blinkt, darum wird bis zu 60 s
// wiederholt gelesen.
::testing::AssertionResult ZeigtIm(const std::string& anzeige, const std::string& fenster, const Flaeche& wo,
                                   const RgbBild& bild) {
  return gesamt::ZeigtBis(anzeige, fenster,
                          [&](const RgbBild& ist) { return wo.Aus(ist).Unterschied(bild); });
}

TEST(Gesamtlauf, ErstellenStartenUndShell) {
  if (!Vorhanden("clangd") || !Vorhanden("make") || !Vorhanden("gcc"))
    GTEST_SKIP() << "clangd, make oder gcc fehlt";
  Gesamtlauf rahmen;
  base::test::Umgebung shell("SHELL", "/usr/bin/dash");
  // Die Eingabeaufforderung hängt sonst am Benutzer (root oder nicht).
  base::test::Umgebung aufforderung("PS1", "$ ");
  Erstellbilder b;
  ErstelleStarteUndTippe(rahmen, b);
}

// Dieselben Schritte im Programm auf Xvfb mit deutscher Tastenbelegung, getippt mit xdotool: nach
// jedem Schritt zeigt es, was die eingebettete IDE zeigte, und der Reiter mit 42 gleicht dem Goldbild.
TEST(Gesamtlauf, ErstellenStartenUndShellAufX11) {
  if (!Vorhanden("clangd") || !Vorhanden("make") || !Vorhanden("gcc"))
    GTEST_SKIP() << "clangd, make oder gcc fehlt";
  ui::test::X11Schreibtisch schreibtisch({"xdotool", "import", "convert", "setxkbmap"}, "1600x1000x24");
  if (!schreibtisch.Bereit())
    GTEST_SKIP() << schreibtisch.Fehlt();
  Gesamtlauf rahmen;
  base::test::Umgebung shell("SHELL", "/usr/bin/dash");
  base::test::Umgebung aufforderung("PS1", "$ ");
  Erstellbilder soll;
  ErstelleStarteUndTippe(rahmen, soll);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const auto gold = LiesBild(base::test::Testdaten() / "gold" / "terminal-42.png");
  ASSERT_TRUE(gold);
  // Das Projekt wieder wie vor dem eingebetteten Lauf: nichts gebaut, der Fehler in rechne.c.
  ui::test::Lauf("make -s -C '" + rahmen.Projekt().string() + "' clean");
  ASSERT_FALSE(std::filesystem::exists(rahmen.Projekt() / "rechner"));
  const std::string heil = MacheKaputt(rahmen);

  const std::string anzeige = "DISPLAY=" + schreibtisch.Name() + " ";
  ui::test::Lauf(anzeige + "setxkbmap de");
  const auto xdotool = [&](const std::string& befehl) { ui::test::Lauf(anzeige + "xdotool " + befehl); };
  auto programm = rahmen.Starte(schreibtisch.Name());
  std::string fenster = gesamt::SucheFenster(anzeige, "^cprojekt .* Velmor\\.Studio$", 60s);
  const bool gezeigt = !fenster.empty();
  EXPECT_TRUE(gezeigt) << ui::test::Lauf(anzeige + "wmctrl -l");
  const auto zeigt = [&](const Flaeche& wo, const RgbBild& bild) {
    return ZeigtIm(anzeige, fenster, wo, bild);
  };
  if (gezeigt) {
    EXPECT_TRUE(zeigt(Flaeche{0, 0, soll.Bereit.Breite, soll.Bereit.Hoehe}, soll.Bereit)) << "nach dem Start";
    xdotool("mousemove --window " + fenster + " " + std::to_string(soll.AusgabeReiter.Mitte().X) + " " +
            std::to_string(soll.AusgabeReiter.Mitte().Y) + " click 1");
    xdotool("mousemove --window " + fenster + " " + std::to_string(soll.Ausgabe.Mitte().X) + " " +
            std::to_string(soll.Ausgabe.Mitte().Y) + " click 1");
    xdotool("key ctrl+shift+b");
    EXPECT_TRUE(zeigt(soll.Status, soll.Fehlgeschlagen)) << "„Erstellen fehlgeschlagen (1 Fehler)“";
    EXPECT_FALSE(std::filesystem::exists(rahmen.Projekt() / "rechner"));
    std::ofstream(rahmen.Projekt() / "rechne.c", std::ios::trunc) << heil;
    xdotool("key ctrl+shift+b");
    EXPECT_TRUE(zeigt(soll.Status, soll.Erfolgreich)) << "„Erstellen erfolgreich“";
    EXPECT_TRUE(std::filesystem::exists(rahmen.Projekt() / "rechner"));
    xdotool("key ctrl+F5");
    EXPECT_TRUE(zeigt(soll.Ausgabe, soll.Programm)) << "„rechner beendet (Code 0)“";
    xdotool("key ctrl+shift+odiaeresis");
    xdotool("sleep 1 type --delay 20 'echo $((6*7))'");
    xdotool("key Return");
    EXPECT_TRUE(zeigt(soll.Reiter, *gold)) << "der Reiter mit 42 gegen das Goldbild";
    xdotool("type --delay 20 'exit 3'");
    xdotool("key Return");
    EXPECT_TRUE(zeigt(soll.Terminal, soll.Beendet)) << "„dash (beendet)“";
    xdotool("key ctrl+shift+odiaeresis");
    xdotool("sleep 1");
    ui::test::Lauf(anzeige + "wmctrl -c '" + std::string(kTitel) + "'");
  }
  gesamt::EndetMitNull(*programm);
}

// ---- Erweiterungen ausschalten und neu laden ------------------------------------------------------

// Ist der Prozess ein Nachkomme von vorfahr?
bool Nachkomme(int pid, int vorfahr) {
  for (int i = 0; i < 64 && pid > 1; ++i) {
    const std::string stat = gesamt::LiesText("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t zu = stat.rfind(')');
    if (zu == std::string::npos || zu + 4 >= stat.size())
      return false;
    pid = std::atoi(stat.c_str() + zu + 4);
    if (pid == vorfahr)
      return true;
  }
  return false;
}

// Die Nachkommen von vorfahr, die clangd sind (clangd nennt seinen Hauptthread „clangd.main“).
std::vector<int> ClangdUnter(int vorfahr) {
  std::vector<int> gefunden;
  std::error_code fehler;
  for (const auto& e : std::filesystem::directory_iterator("/proc", fehler)) {
    const std::string name = e.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const int pid = std::stoi(name);
    if (gesamt::Prozessname(pid).starts_with("clangd") && Nachkomme(pid, vorfahr))
      gefunden.push_back(pid);
  }
  return gefunden;
}

// Die Mitte eines Elements in Pixeln des Fensters.
Stelle Mitte(const ui::UIElement& e) {
  const auto r = ImFenster(e);
  return Stelle{int(r.X + r.Width / 2), int(r.Y + r.Height / 2)};
}

TEST(Gesamtlauf, ErweiterungAusschaltenUndNeuLaden) {
  if (!Vorhanden("clangd"))
    GTEST_SKIP() << "clangd fehlt";
  ui::test::X11Schreibtisch schreibtisch({"xdotool", "import", "convert", "wmctrl"}, "1600x1000x24");
  if (!schreibtisch.Bereit())
    GTEST_SKIP() << schreibtisch.Fehlt();
  Gesamtlauf rahmen;
  // Eingebettet: das Bild nach dem Start, das Fenster „Erweiterungen“ nach Strg+Umschalt+X und die
  // Stellen des Kästchens der C-Erweiterung und des Knopfs „Neu laden“.
  RgbBild bereit, erweiterungen;
  Stelle ausgabeReiter, ausgabe, kaestchen, neuLaden;
  Eingebettet(rahmen, [&](Studiolauf& lauf) {
    bereit = RgbBild::Aus(*lauf.Hostfenster()->LetzteFlaeche());
    // Tasten gehen an das fokussierte Element: ein Klick in die Ausgabe gibt ihr den Fokus, nachdem
    // ein Klick auf ihren Reiter sie nach vorn holte (unten steht zuerst die Fehlerliste).
    const auto& unten = lauf.Fenster().Ausgabe();
    for (const auto& reiter : unten->Gruppe()->Reiter())
      if (reiter->Inhalt() == unten)
        ausgabeReiter = Mitte(*reiter);
    lauf.Klick(ausgabeReiter.X, ausgabeReiter.Y);
    lauf.Takt();
    ausgabe = Mitte(*lauf.Ausgabe().Anzeige());
    lauf.Klick(ausgabe.X, ausgabe.Y);
    lauf.Takt();
    lauf.Taste(ui::Key::X, ui::ModifierKeys::Control | ui::ModifierKeys::Shift);
    lauf.Takt();
    erweiterungen = RgbBild::Aus(*lauf.Hostfenster()->LetzteFlaeche());
    ui::Ref<ErweiterungsFenster> f;
    for (const auto& c : lauf.Fenster().Andockbereich()->Contents())
      if (auto e = std::dynamic_pointer_cast<ErweiterungsFenster>(c))
        f = e;
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Zeilen().size(), 1u);
    EXPECT_EQ(f->Zeilen()[0].Id, "velmor.c");
    auto* k = Studiolauf::Finde<ui::CheckBox>(f->Zeilenansichten().get(), [](auto&) { return true; });
    auto* stapel = dynamic_cast<ui::StackPanel*>(
        std::dynamic_pointer_cast<ui::ScrollViewer>(f->Content())->Content().get());
    auto* knopf = Studiolauf::Finde<ui::Button>(stapel, [](const ui::Button& b) {
      const std::string* t = ui::Zeichenkette::TextVon(b.Content().get());
      return t && *t == "Neu laden";
    });
    ASSERT_TRUE(k && knopf);
    kaestchen = Mitte(*k);
    neuLaden = Mitte(*knopf);
  });
  ASSERT_EQ(erweiterungen.Breite, 1400);
  EXPECT_GT(erweiterungen.Abweichungen(bereit), 0u);
  const auto goldbild = base::test::Testdaten() / "gold" / "erweiterungen.png";
  if (const char* neu = std::getenv("VELMOR_GOLD_NEU"); neu && std::string(neu) == "1") {
    const auto ppm = rahmen.Wurzel() / "erweiterungen.ppm";
    std::ofstream(ppm, std::ios::binary) << erweiterungen.Ppm();
    ui::test::Lauf("convert '" + ppm.string() + "' '" + goldbild.string() + "'");
  }
  const auto gold = LiesBild(goldbild);
  ASSERT_TRUE(gold) << goldbild;
  EXPECT_EQ(erweiterungen.Abweichungen(*gold), 0u) << "eingebettet gegen das Goldbild";

  const auto vorher = gesamt::Kinder();
  const std::string anzeige = "DISPLAY=" + schreibtisch.Name() + " ";
  const auto xdotool = [&](const std::string& befehl) { ui::test::Lauf(anzeige + "xdotool " + befehl); };
  const auto suche = [&] { return gesamt::SucheFenster(anzeige, "^cprojekt .* Velmor\\.Studio$", 60s); };
  auto programm = rahmen.Starte(schreibtisch.Name());
  const std::string fenster = suche();
  ASSERT_FALSE(fenster.empty()) << ui::test::Lauf(anzeige + "wmctrl -l");
  const auto zeigt = [&](const RgbBild& soll) { return gesamt::ZeigtBis(anzeige, fenster, soll); };
  const auto bei = [&](const Stelle& s) {
    return "mousemove --window " + fenster + " " + std::to_string(s.X) + " " + std::to_string(s.Y);
  };
  EXPECT_TRUE(zeigt(bereit)) << "nach dem Start";
  xdotool(bei(ausgabeReiter) + " click 1");
  xdotool(bei(ausgabe) + " click 1");
  xdotool("key ctrl+shift+x");
  EXPECT_TRUE(zeigt(*gold)) << "das Fenster „Erweiterungen“";
  xdotool(bei(kaestchen) + " click 1");
  EXPECT_TRUE(Bis(
      [&] {
        return gesamt::LiesText(rahmen.Konfiguration() / "velmor-studio" / "erweiterungen.json") ==
               R"({"aus":["velmor.c"]})";
      },
      20s));
  xdotool(bei(neuLaden) + " click 1");

  // Das alte Programm endet mit 0; das neue läuft mit dem Arbeitsordner, ohne clangd.
  gesamt::EndetMitNull(*programm);
  int neu = 0;
  EXPECT_TRUE(Bis(
      [&] {
        for (int pid : gesamt::Kinder())
          if (!vorher.count(pid) && gesamt::Prozessname(pid) == "velmor-studio")
            neu = pid;
        return neu != 0;
      },
      20s));
  ASSERT_NE(neu, 0);
  std::string befehlszeile = gesamt::LiesText("/proc/" + std::to_string(neu) + "/cmdline");
  std::replace(befehlszeile.begin(), befehlszeile.end(), '\0', '|');
  EXPECT_EQ(befehlszeile, rahmen.Programm().string() + "|" + rahmen.Projekt().string() + "|");
  const std::string zweites = suche();
  EXPECT_FALSE(zweites.empty()) << ui::test::Lauf(anzeige + "wmctrl -l");
  // Der Host der neuen IDE läuft, clangd nicht.
  EXPECT_TRUE(Bis(
      [&] {
        std::error_code f;
        for (const auto& e : std::filesystem::directory_iterator("/proc", f)) {
          const std::string n = e.path().filename().string();
          if (!n.empty() && n.find_first_not_of("0123456789") == std::string::npos &&
              gesamt::Prozessname(std::stoi(n)) == "Velmor.Studio.H" && Nachkomme(std::stoi(n), neu))
            return true;
        }
        return false;
      },
      30s));
  std::this_thread::sleep_for(3s);
  EXPECT_EQ(ClangdUnter(neu), std::vector<int>{});
  ui::test::Lauf(anzeige + "wmctrl -c '" + std::string(kTitel) + "'");
  int status = 0;
  const bool zu = Bis(
      [&] {
        const int r = ::waitpid(neu, &status, WNOHANG);
        return r == neu;
      },
      60s);
  if (!zu) {
    ::kill(-neu, SIGKILL);
    ::waitpid(neu, &status, 0);
    ADD_FAILURE() << "Die neue IDE endet nicht.";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Ein Bau mit einem gcc-Fehler holt die Fehlerliste nach vorn; Enter auf ihrer Zeile öffnet die Datei
// mit dem Caret an der Stelle, die gcc nennt.
TEST(Gesamtlauf, ErstellenMitFehlerOeffnetDieZeileDerFehlerliste) {
  if (!Vorhanden("clangd") || !Vorhanden("make") || !Vorhanden("gcc"))
    GTEST_SKIP() << "clangd, make oder gcc fehlt";
  Gesamtlauf rahmen;
  const auto rechne = rahmen.Projekt() / "rechne.c";
  std::ofstream(rechne, std::ios::app) << "int kaputt = ;\n";
  Fehlerprotokoll fehler;
  Studiolauf lauf(rahmen.Eingebettet());
  auto& f = lauf.Fenster();
  ASSERT_TRUE(lauf.Gestartet());
  ASSERT_TRUE(lauf.BisFertig([&] {
    const auto w = f.Kontext().Lies("aufgaben.erstellen");
    return w && std::get<bool>(*w);
  }));
  const ui::Ref<FehlerListe>& liste = f.Fehlerliste();
  ASSERT_NE(liste, nullptr);
  // Die Ausgabe vorn und im Fokus: die Tasten gehen an sie.
  f.Zeige(f.Ausgabe());
  lauf.Takt();
  ASSERT_TRUE(f.Ausgabe()->Anzeige()->Focus());
  ASSERT_NE(liste->Gruppe()->SelectedContent().get(), liste.get());
  lauf.Taste(ui::Key::B, ui::ModifierKeys::Control | ui::ModifierKeys::Shift);
  ASSERT_TRUE(lauf.BisFertig([&] {
    return f.Ausgabe()->Text("Erstellen").find("==========") != std::string::npos &&
           f.LaufendeAufgaben() == 0;
  })) << f.Ausgabe()->Text("Erstellen");
  EXPECT_EQ(liste->Gruppe()->SelectedContent().get(), liste.get());
  EXPECT_EQ(liste->AnzahlFehler(), 1);
  const auto zeile = std::find_if(liste->Zeilen().begin(), liste->Zeilen().end(), [](const FehlerEintrag& e) {
    return e.Schwere == core::DiagnoseSchwere::Fehler;
  });
  ASSERT_NE(zeile, liste->Zeilen().end());
  EXPECT_EQ(zeile->Datei, "rechne.c");
  EXPECT_EQ(zeile->Zeile, 9);
  EXPECT_EQ(zeile->Symbol, "✕");
  EXPECT_EQ(liste->Tabelle()->ZaehleZeilen(), std::int32_t(liste->Zeilen().size()));
  const FehlerEintrag gewaehlt = *zeile;

  liste->Tabelle()->Auswahl().Waehle(std::int32_t(zeile - liste->Zeilen().begin()));
  lauf.Takt();
  ASSERT_TRUE(liste->Tabelle()->Focus());
  lauf.Taste(ui::Key::Enter);
  lauf.Pumpe();
  const auto dokument = f.OffenesDokument(rechne.string());
  ASSERT_NE(dokument, nullptr);
  EXPECT_EQ(f.AktivesDokument(), dokument);
  const auto& editor = *dokument->Editor();
  const auto auswahlen = editor.AlleAuswahlen();
  ASSERT_FALSE(auswahlen.empty());
  const std::int32_t stelle = editor.Document()->Index(8, gewaehlt.Spalte - 1);
  EXPECT_EQ(auswahlen[0], std::make_pair(stelle, stelle));
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

// Der mitgelieferte Host mit der mitgelieferten Erweiterung für C und C++, wie ./run sie neben das
// Programm legt: „C: bereit“ ohne eine Zeile in „Erweiterungen“, clangds Warnung zu einer unbenutzten
// Variable in der Fehlerliste, und Strg+Umschalt+B baut mit make, dessen Warnung von gcc eine eigene
// Zeile der Fehlerliste wird.
TEST(Gesamtlauf, MitgelieferterHostMitClangdUndMake) {
  if (!Vorhanden("clangd") || !Vorhanden("make") || !Vorhanden("gcc"))
    GTEST_SKIP() << "clangd, make oder gcc fehlt";
  Gesamtlauf rahmen(Gesamtlauf::Hostart::Mitgeliefert);
  const auto rechne = rahmen.Projekt() / "rechne.c";
  std::ofstream(rechne, std::ios::app) << "\nint unbenutzt(void) {\n  int x;\n  return 0;\n}\n";
  std::int32_t zeileX = 0;
  {
    std::ifstream ein(rechne);
    std::string zeile;
    for (std::int32_t n = 1; std::getline(ein, zeile); ++n)
      if (zeile == "  int x;")
        zeileX = n;
  }
  {
    Fehlerprotokoll fehler;
    Studiolauf lauf(rahmen.Eingebettet().Mit({rahmen.Projekt().string(), rechne.string()}));
    auto& f = lauf.Fenster();
    ASSERT_TRUE(lauf.Gestartet());
    const auto bereit = std::pair<std::string, std::string>("sprache.c", "C: bereit");
    ASSERT_TRUE(lauf.BisFertig([&] {
      const auto s = f.Statuseintraege();
      const auto erstellen = f.Kontext().Lies("aufgaben.erstellen");
      return std::find(s.begin(), s.end(), bereit) != s.end() && !f.Startleiste().Profile().empty() &&
             erstellen && std::get<bool>(*erstellen);
    })) << ::testing::PrintToString(f.Statuseintraege())
        << f.Ausgabe()->Text("Erweiterungen");
    EXPECT_EQ(f.Ausgabe()->Text("Erweiterungen"), "");
    EXPECT_EQ(f.Startleiste().Profile()[0].Profil->Titel, "rechner");

    const ui::Ref<FehlerListe>& liste = f.Fehlerliste();
    ASSERT_NE(liste, nullptr);
    const auto warnung = [&](bool vonMake) {
      liste->Aktualisiere();
      return std::any_of(liste->Zeilen().begin(), liste->Zeilen().end(), [&](const FehlerEintrag& e) {
        return e.Schwere == core::DiagnoseSchwere::Warnung && e.Datei == "rechne.c" && e.Zeile == zeileX &&
               (e.Sprache == "c") != vonMake;
      });
    };
    EXPECT_TRUE(lauf.BisFertig([&] { return warnung(false); })) << liste->Zeilen().size();

    // Die Ausgabe vorn und im Fokus: das Kürzel geht an das Fenster.
    f.Zeige(f.Ausgabe());
    lauf.Takt();
    ASSERT_TRUE(f.Ausgabe()->Anzeige()->Focus());
    lauf.Taste(ui::Key::B, ui::ModifierKeys::Control | ui::ModifierKeys::Shift);
    ASSERT_TRUE(lauf.BisFertig([&] {
      return f.Ausgabe()->Text("Erstellen").find("==========") != std::string::npos &&
             f.LaufendeAufgaben() == 0;
    })) << f.Ausgabe()->Text("Erstellen");
    EXPECT_TRUE(lauf.BisFertig([&] { return warnung(true); })) << f.Ausgabe()->Text("Erstellen");
    EXPECT_TRUE(std::filesystem::exists(rahmen.Projekt() / "rechner"));
    EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
  }
  // Geschlossen lebt kein Kind mehr: weder der Host noch clangd, make oder gcc.
  EXPECT_TRUE(Bis([] { return gesamt::Kinder().empty(); }, std::chrono::seconds(20)))
      << ::testing::PrintToString(gesamt::Kinder());
}

// Debuggen mit lldb-vscode-14 am C-Projekt in der eingebetteten IDE: F9 auf einer Zeile von main, F5
// baut über die Aufgabe des Profils und hält dort; die Kurzinfo zeigt Wert und Typ, F10 geht eine
// Zeile weiter, F11 und Umschalt+F11 in summe_bis hinein und wieder heraus; ein überwachter Ausdruck
// und „n*2“ im Direktfenster; Umschalt+F5 beendet.
// Das Profil nennt „./rechner“, und lldb-vscode sucht es in seinem Arbeitsordner, den es von der
// IDE erbt: die IDE läuft im Projekt, wie aus ihm gestartet.
struct Ordnerwechsel {
  std::filesystem::path vorher = std::filesystem::current_path();
  explicit Ordnerwechsel(const std::filesystem::path& ziel) { std::filesystem::current_path(ziel); }
  ~Ordnerwechsel() { std::filesystem::current_path(vorher); }
};

// Was die eingebettete IDE beim Debuggen sah, und wo: die Statusleiste, als sie bereit war, eine
// Stelle im Text der Zeile 6 und der Rand des Editors mit dem Haltepunkt allein.
struct Debugbilder {
  RgbBild Bereit, Haltepunkt;
  Flaeche Status, Rand;
  Stelle Zeile6;
};

// Mit haupt.c offen: F9 auf Zeile 6, F5 baut und hält dort, F10, F11 und Umschalt+F11, Überwachen und
// Direktfenster, Umschalt+F5. Der Rand nach dem Prozedurschritt gleicht dem Goldbild.
void DebuggeEingebettet(const Gesamtlauf& rahmen, Debugbilder& b) {
  const std::string haupt = (rahmen.Projekt() / "haupt.c").string();
  Studiolauf lauf(rahmen.Eingebettet().Mit({rahmen.Projekt().string(), haupt}));
  auto& f = lauf.Fenster();
  ASSERT_TRUE(lauf.Gestartet());
  ASSERT_TRUE(WarteBereit(lauf));
  const auto dokument = f.OffenesDokument(haupt);
  ASSERT_TRUE(dokument);
  b.Bereit = Bild(lauf);
  b.Status = Flaeche::Von(*f.Statusleiste());
  const auto& ansicht = *dokument->Editor()->Ansicht();
  b.Rand = Flaeche::Von(ansicht);
  b.Rand.Breite = int(std::ceil(ansicht.Randbreite()));
  b.Rand.Hoehe =
      std::min(b.Rand.Hoehe, int(ansicht.Zeilenhoehe()) * dokument->Editor()->Document()->ZeilenAnzahl());
  b.Zeile6 = {b.Rand.X + b.Rand.Breite + 40, b.Rand.Y + int(ansicht.Zeilenhoehe() * 5.5)};
  const auto& text = *dokument->Editor()->Document();
  // Zeile 6 (ab 0: 5): „const int n = 10;“.
  dokument->Editor()->Waehle(text.ZeilenAnfang(5), text.ZeilenAnfang(5), false);
  lauf.Takt();
  // Tasten gehen an das fokussierte Element: der Editor nimmt sie.
  ASSERT_TRUE(dokument->Editor()->Focus());
  lauf.Takt();
  lauf.Taste(ui::Key::F9);
  ASSERT_TRUE(lauf.BisFertig([&] { return f.Haltepunktspeicher().InDatei(haupt).size() == 1; }));
  b.Haltepunkt = b.Rand.Aus(Bild(lauf));

  // Wie ein Benutzer, der im Editor steht: der Editor des aktiven Dokuments hat den Fokus.
  const auto taste = [&](ui::Key k, ui::ModifierKeys mod) {
    if (const auto aktiv = f.AktivesDokument())
      aktiv->Editor()->Focus();
    lauf.Takt();
    lauf.Taste(k, mod);
  };
  const auto angehalten = [&] {
    const auto s = f.Debugdienst()->Aktive();
    return s && s->Zustand() == core::SitzungsZustand::Angehalten && f.Ausfuehrungsort() &&
           f.Lokal()->Wurzeln()->Count() > 0;
  };
  // Der erste Halt wartet auch auf make und gcc, die auf einer belasteten Maschine lange brauchen.
  const auto halt = [&](std::uint32_t nummer, std::chrono::seconds frist = std::chrono::seconds(20)) {
    return lauf.BisFertig([&] { return f.GezeigteHalte() >= nummer && angehalten(); }, frist);
  };
  const auto zustand = [&] {
    return std::to_string(f.GezeigteHalte()) + " Halte; " + f.Hauptstatus() + "\n" +
           f.Ausgabe()->Text("Debuggen") + f.Ausgabe()->Text("Erstellen");
  };
  lauf.Taste(ui::Key::F5);
  ASSERT_TRUE(halt(1, std::chrono::seconds(90))) << zustand();
  EXPECT_NE(f.Ausgabe()->Text("Erstellen").find("Erstellen: erfolgreich"), std::string::npos);
  EXPECT_EQ(f.Title(), "cprojekt – Velmor.Studio (Angehalten)");
  // lldb-vscode sagt dazu, welcher Haltepunkt es war.
  EXPECT_TRUE(f.Hauptstatus().starts_with("Angehalten (Haltepunkt)")) << f.Hauptstatus();
  ASSERT_FALSE(f.Aufrufliste()->Zeilen().empty());
  EXPECT_EQ(f.Aufrufliste()->Zeilen()[0].Rahmen.Name, "main");
  EXPECT_EQ(f.Ausfuehrungsort()->Zeile, 5);
  EXPECT_TRUE(core::Haltepunkte::GleicherPfad(f.Ausfuehrungsort()->Pfad, haupt));

  // Die Kurzinfo über „n“ in Zeile 8 zeigt den Wert mit Typ (n ist noch nicht gesetzt, aber lesbar).
  {
    const auto stelle = text.ZeilenAnfang(7) + std::int32_t(std::u16string_view(text.Zeile(7)).find(u"n,"));
    auto kurz =
        dokument->Editor()->QuickInfoProvider()->KurzinfoAsync(dokument->Editor()->Document(), stelle, {});
    ASSERT_TRUE(lauf.BisFertig([&] { return kurz.IstFertig(); })) << zustand();
    const auto info = kurz.Ergebnis();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->starts_with("n = ")) << *info;
    EXPECT_NE(info->find("  (const int)"), std::string::npos) << *info;
  }

  // F10 geht im Halt an den Prozedurschritt, nicht an die Menüleiste.
  taste(ui::Key::F10, ui::ModifierKeys::None);
  ASSERT_TRUE(halt(2)) << zustand();
  EXPECT_EQ(f.Ausfuehrungsort()->Zeile, 6);
  // Der Rand nach dem Schritt, über alle zehn Zeilen: der Haltepunkt in Zeile 6, der Pfeil in Zeile 7.
  {
    EXPECT_EQ(dokument->Editor()->LineMarkers(),
              (std::vector<ui::CodeZeilenmarke>{{5, ui::CodeMarkenArt::Haltepunkt},
                                                {6, ui::CodeMarkenArt::Ausfuehrung}}));
    const RgbBild bild = b.Rand.Aus(Bild(lauf));
    ASSERT_GT(bild.Breite * bild.Hoehe, 0);
    const auto gold = gesamt::Gold(rahmen, "debuggen-rand.png", bild);
    ASSERT_TRUE(gold);
    EXPECT_EQ(bild.Abweichungen(*gold), 0u) << "der Rand gegen sein Goldbild";
  }
  taste(ui::Key::F11, ui::ModifierKeys::None);
  ASSERT_TRUE(halt(3)) << zustand();
  EXPECT_TRUE(
      core::Haltepunkte::GleicherPfad(f.Ausfuehrungsort()->Pfad, (rahmen.Projekt() / "rechne.c").string()))
      << f.Ausfuehrungsort()->Pfad;
  EXPECT_EQ(f.Aufrufliste()->Zeilen()[0].Rahmen.Name.find("summe_bis"), 0u);
  taste(ui::Key::F11, ui::ModifierKeys::Shift);
  ASSERT_TRUE(halt(4)) << zustand();
  EXPECT_TRUE(core::Haltepunkte::GleicherPfad(f.Ausfuehrungsort()->Pfad, haupt));
  EXPECT_EQ(f.Aufrufliste()->Zeilen()[0].Rahmen.Name, "main");

  // Überwachen und Direktfenster im gezeigten Rahmen.
  auto setze = f.Ueberwachen()->SetzeAusdruecke({"n"});
  ASSERT_TRUE(lauf.BisFertig([&] {
    return setze.IstFertig() && f.Ueberwachen()->Wurzeln()->Count() > 0 &&
           f.Ueberwachen()->Wurzel(0)->Wert() == "10";
  })) << zustand();
  auto direkt = f.Direkt()->FuehreAusAsync("n*2");
  ASSERT_TRUE(lauf.BisFertig([&] { return direkt.IstFertig(); })) << zustand();
  EXPECT_NE(f.Direkt()->Protokoll().find(u"20"), std::u16string::npos);

  taste(ui::Key::F5, ui::ModifierKeys::Shift);
  ASSERT_TRUE(lauf.BisFertig([&] { return !f.Debugdienst()->Aktive(); })) << zustand();
  // Das Ende meldet der Dienst von seinem Lesefaden: die Anzeige folgt, sobald die Meldung da ist.
  lauf.BisFertig([&] { return f.Hauptstatus() == "Bereit" && !f.Title().ends_with(")"); }, 10s);
  EXPECT_EQ(f.Hauptstatus(), "Bereit");
  EXPECT_EQ(f.Title(), "cprojekt – Velmor.Studio");
  EXPECT_EQ(dokument->Editor()->LineMarkers(),
            (std::vector<ui::CodeZeilenmarke>{{5, ui::CodeMarkenArt::Haltepunkt}}));
}

bool MitLldb() {
  return Vorhanden("clangd") && Vorhanden("make") && Vorhanden("gcc") && Vorhanden("lldb-vscode-14");
}

TEST(Gesamtlauf, DebuggenMitLldb) {
  if (!MitLldb())
    GTEST_SKIP() << "clangd, make, gcc oder lldb-vscode-14 fehlt";
  Gesamtlauf rahmen;
  Ordnerwechsel ordner(rahmen.Projekt());
  Debugbilder b;
  DebuggeEingebettet(rahmen, b);
}

// Dasselbe über den mitgelieferten Host: das Startprofil des ersten Ziels im Makefile, vorher make,
// lldb-vscode-14 als Adapter der mitgelieferten Erweiterung.
TEST(Gesamtlauf, DebuggenMitLldbUeberDenMitgeliefertenHost) {
  if (!MitLldb())
    GTEST_SKIP() << "clangd, make, gcc oder lldb-vscode-14 fehlt";
  Gesamtlauf rahmen(Gesamtlauf::Hostart::Mitgeliefert);
  Debugbilder b;
  DebuggeEingebettet(rahmen, b);
}

// Dasselbe im Programm auf Xvfb, bedient mit xdotool: ein Klick in Zeile 6 und F9 setzen den
// Haltepunkt, F5 baut und hält („(Angehalten)“ im Titel), F10 geht eine Zeile weiter, und der Rand
// gleicht dem Goldbild; geschlossen im Halt endet das Programm mit 0, Adapter und Programm mit ihm.
TEST(Gesamtlauf, DebuggenMitLldbAufX11) {
  if (!MitLldb())
    GTEST_SKIP() << "clangd, make, gcc oder lldb-vscode-14 fehlt";
  ui::test::X11Schreibtisch schreibtisch({"xdotool", "import", "convert", "wmctrl"}, "1600x1000x24");
  if (!schreibtisch.Bereit())
    GTEST_SKIP() << schreibtisch.Fehlt();
  Gesamtlauf rahmen;
  Ordnerwechsel ordner(rahmen.Projekt());
  Debugbilder soll;
  DebuggeEingebettet(rahmen, soll);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const auto gold = LiesBild(base::test::Testdaten() / "gold" / "debuggen-rand.png");
  ASSERT_TRUE(gold);
  // Das Projekt wie vor dem eingebetteten Lauf: nichts gebaut, kein Haltepunkt gespeichert.
  ui::test::Lauf("make -s -C '" + rahmen.Projekt().string() + "' clean");
  ASSERT_FALSE(std::filesystem::exists(rahmen.Projekt() / "rechner"));
  std::filesystem::remove(core::Haltepunkte::DateiPfad(rahmen.Projekt()));

  const std::string anzeige = "DISPLAY=" + schreibtisch.Name() + " ";
  const auto xdotool = [&](const std::string& befehl) { ui::test::Lauf(anzeige + "xdotool " + befehl); };
  auto programm = rahmen.Starte(schreibtisch.Name(), {(rahmen.Projekt() / "haupt.c").string()});
  const std::string fenster = gesamt::SucheFenster(anzeige, "^cprojekt .* Velmor\\.Studio$", 60s);
  const bool gezeigt = !fenster.empty();
  EXPECT_TRUE(gezeigt) << ui::test::Lauf(anzeige + "wmctrl -l");
  const auto zeigt = [&](const Flaeche& wo, const RgbBild& bild) {
    return ZeigtIm(anzeige, fenster, wo, bild);
  };
  // Ein Klick in den Text gibt dem Editor den Fokus; danach ruht der Zeiger auf der Statusleiste,
  // damit keine Kurzinfo über dem Text aufgeht.
  const auto klickeInZeile6 = [&] {
    xdotool("mousemove --window " + fenster + " " + std::to_string(soll.Zeile6.X) + " " +
            std::to_string(soll.Zeile6.Y) + " click 1");
    xdotool("mousemove --window " + fenster + " " + std::to_string(soll.Status.Mitte().X) + " " +
            std::to_string(soll.Status.Mitte().Y));
  };
  if (gezeigt) {
    // Erweiterungen geladen, clangd bereit: die Statusleiste wie im eingebetteten Lauf.
    EXPECT_TRUE(zeigt(soll.Status, soll.Status.Aus(soll.Bereit))) << "die Statusleiste, bereit";
    klickeInZeile6();
    xdotool("key F9");
    EXPECT_TRUE(zeigt(soll.Rand, soll.Haltepunkt)) << "der Haltepunkt in Zeile 6";
    xdotool("key F5");
    EXPECT_FALSE(gesamt::SucheFenster(anzeige, "\\(Angehalten\\)$", 120s).empty())
        << ui::test::Lauf(anzeige + "wmctrl -l");
    // Der Halt holt die Aufrufliste nach vorn; der Schritt geht wieder vom Editor aus.
    klickeInZeile6();
    xdotool("key F10");
    EXPECT_TRUE(zeigt(soll.Rand, *gold)) << "der Rand nach dem Prozedurschritt gegen das Goldbild";
    // Geschlossen im Halt: das Fenster beendet die Sitzung selbst. Die Lokalen kommen nach dem Pfeil;
    // ein Schliessen davor liesse die Fortsetzung ihrer Anzeige im Dispatcher liegen, und der
    // Leckprüfer des Debug-Baums meldete sie beim Ende.
    xdotool("sleep 2");
    ui::test::Lauf(anzeige + "wmctrl -c '" + std::string(kTitel) + " (Angehalten)'");
  }
  gesamt::EndetMitNull(*programm);
  // Adapter und Programm gingen mit; was übrig wäre, fiele an diesen Prozess.
  std::set<std::string> uebrig;
  for (int pid : gesamt::Kinder())
    uebrig.insert(gesamt::Prozessname(pid));
  EXPECT_EQ(uebrig.count("lldb-vscode-14") + uebrig.count("rechner"), 0u) << ::testing::PrintToString(uebrig);
}

// ---- Das Ende mit Kindern, die nicht mehr antworten -----------------------------------------------

// Der Ersatz-Server statt clangd, stur: er hält die Farben des Editors zurück, lässt „shutdown“
// offen, überlebt „exit“ und übergeht SIGTERM. Das Programm endet trotzdem mit 0, ohne einen Bericht
// der Sanitizer über verlorene Anfragen und ohne ein Kind zurückzulassen: mit der gewohnten Frist,
// weil jedes Ende seine eigene kürzere hat, und mit einer Frist von einer Sekunde, die die Enden
// (auch das eines Hosts, der das Ende seiner Eingabe übergeht) überdauern, über das Töten der
// übrigen Kinder. Vorher hing das Programm hier an seiner Fehlerausgabe: die Fortsetzungen der
// zurückgehaltenen Anfragen kamen erst nach dem Ende des Dispatchers und wurden mit ihm verworfen,
// und der Bericht über ihre Koroutinen füllte das Rohr, das erst nach dem Ende gelesen wurde.
TEST(Gesamtlauf, ProgrammEndetMitSturemSprachserverInDerFrist) {
  ui::test::X11Schreibtisch schreibtisch({"xdotool"}, "1600x1000x24");
  if (!schreibtisch.Bereit())
    GTEST_SKIP() << schreibtisch.Fehlt();
  struct Fall {
    std::optional<std::string> Frist;
    std::optional<std::string> Hostmodus;
    bool Getoetet;
  };
  const Fall faelle[] = {{std::nullopt, std::nullopt, false}, {"1", "ignoriere-ende", true}};
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Frist.value_or("gewohnte Frist"));
    Gesamtlauf rahmen;
    const auto protokoll = rahmen.Wurzel() / "server.txt";
    const std::string server = base::test::Gebaut(VELMOR_ERSATZSERVER);
    base::test::Umgebung aktiviert(
        "VELMOR_ERSATZHOST_AKTIVIERT",
        R"({"velmor.c":[{"methode":"sprache/starten","parameter":{"erweiterung":"velmor.c","sprache":"c",)"
        R"("programm":")" +
            server + R"(","argumente":[]}}]})");
    base::test::Umgebung modus("VELMOR_ERSATZSERVER_MODUS", "stumm");
    base::test::Umgebung halte("VELMOR_ERSATZSERVER_HALTE", "textDocument/semanticTokens/full");
    base::test::Umgebung faehigkeiten(
        "VELMOR_ERSATZSERVER_FAEHIGKEITEN",
        R"({"textDocumentSync":{"openClose":true,"change":2},"semanticTokensProvider":{"full":true,)"
        R"("legend":{"tokenTypes":["variable"],"tokenModifiers":[]}}})");
    base::test::Umgebung mitschrift("VELMOR_ERSATZSERVER_PROTOKOLL", protokoll.string());
    base::test::Umgebung hostmodus("VELMOR_ERSATZHOST_MODUS", fall.Hostmodus);
    base::test::Umgebung frist("VELMOR_ENDE_FRIST", fall.Frist);

    const std::string anzeige = "DISPLAY=" + schreibtisch.Name() + " ";
    const std::set<int> vorher = gesamt::Kinder();
    auto programm = rahmen.Starte(schreibtisch.Name(), {(rahmen.Projekt() / "haupt.c").string()});
    const std::string fenster = gesamt::SucheFenster(anzeige, "^cprojekt .* Velmor\\.Studio$", 60s);
    EXPECT_FALSE(fenster.empty()) << ui::test::Lauf(anzeige + "wmctrl -l");
    // Geschlossen wird erst, wenn die Farben gefragt und unbeantwortet sind.
    EXPECT_TRUE(Bis(
        [&] {
          return gesamt::LiesText(protokoll).find("textDocument/semanticTokens/full") != std::string::npos;
        },
        60s))
        << gesamt::LiesText(protokoll);
    const std::string text = gesamt::LiesText(protokoll);
    const int serverPid = text.starts_with("pid ") ? std::atoi(text.c_str() + 4) : 0;
    EXPECT_GT(serverPid, 0);
    if (!fenster.empty())
      ui::test::Lauf(anzeige + "wmctrl -i -c " + fenster);

    // Die Frist des Programms und reichlich Luft für eine belastete Maschine.
    const std::string fehler = gesamt::EndetMitNull(*programm, 40s);
    EXPECT_EQ(fehler.find("LeakSanitizer"), std::string::npos) << fehler;
    EXPECT_EQ(fehler.find(std::string(VelmorEinstieg::kUebrigeKinderText)) != std::string::npos,
              fall.Getoetet)
        << fehler;
    EXPECT_NE(gesamt::LiesText(protokoll).find("shutdown"), std::string::npos);
    // Kein Kind bleibt: was die IDE zurückliesse, fiele an diesen Prozess.
    std::set<int> danach;
    Bis(
        [&] {
          danach.clear();
          for (int pid : gesamt::Kinder())
            if (!vorher.count(pid))
              danach.insert(pid);
          return danach.empty();
        },
        10s);
    EXPECT_EQ(danach, std::set<int>{}) << "der Server war " << serverPid;
  }
}

}  // namespace
}  // namespace velmor::studio::app::test
