// Die Fehlerliste über einem echten Diagnosespeicher: Einträge, Schaltertexte, Bereiche, Ordnung
// (gegen die schlichte stabile Sortierung verglichen), die wiedergefundene Auswahl, der Hinweis auf
// Verworfenes, das Öffnen und die Pause auf einer gelenkten Uhr; dazu die Liste im Hauptfenster.

#include "studio/app/FehlerListe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/Dateien.h"
#include "base/TempOrdner.h"
#include "protocols/Dateiuri.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/Start.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/DiagnosenSammlung.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridColumn.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/DockTabGroup.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/GestenArgs.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::studio::app {
namespace {

using core::DiagnoseSchwere;
using std::chrono::milliseconds;

// Builds a diagnosis whose range covers one character of one line, with positions counted from 0.
// Sprache is not set here, so tests that compare it fill it in themselves.
core::SprachDiagnose D(std::string uri, DiagnoseSchwere schwere, std::int32_t zeile = 0,
                       std::int32_t zeichen = 0, std::string meldung = "m",
                       protocols::Textwert code = std::nullopt) {
  core::SprachDiagnose d;
  d.Uri = std::move(uri);
  d.Schwere = schwere;
  d.Bereich = {{zeile, zeichen}, {zeile, zeichen + 1}};
  d.Code = std::move(code);
  d.Meldung = std::move(meldung);
  return d;
}

// Content that holds no text gives "?", which matches none of the expected labels. The comparison
// then fails instead of reading through a null pointer.
std::string Text(const ui::Ref<ui::ToggleButton>& schalter) {
  const std::string* t = ui::Zeichenkette::TextVon(schalter->Content().get());
  return t ? *t : "?";
}

// Die Liste über einem Speicher, auf einem Dispatcher mit gelenkter Uhr; offene und aktive Datei
// setzt der Test, Geöffnetes schreibt sie mit.
struct Liste {
  // The order of the members matters: uhr is initialised from zeit, and L comes last because it
  // works with the store and the dispatcher above it.
  base::Testuhr zeit;
  ui::LenkbareUhr uhr{zeit};
  std::shared_ptr<ui::Dispatcher> d;
  core::DiagnosenSammlung speicher;
  std::vector<std::string> offen;
  std::optional<std::string> aktiv;
  std::vector<FehlerEintrag> geoeffnet;
  ui::Ref<FehlerListe> L;

  // The libraries are registered before the list is created. The dispatcher gets the address of
  // uhr, so its time passes when the test says so.
  Liste() {
    RegistriereBibliotheken();
    ui::DispatcherOptionen optionen;
    optionen.uhr = &uhr;
    d = ui::Dispatcher::Erzeuge(optionen);
    // The callbacks read offen and aktiv through this at the moment the list asks, so a test
    // changes them first and refreshes afterwards. They also tie the list to this one object,
    // which must stay where it is.
    L = ui::Neu<FehlerListe>(
        &speicher, [this] { return offen; }, [this] { return aktiv; },
        [this](const FehlerEintrag& e) { geoeffnet.push_back(e); }, d);
  }
  // The list is released first, while its dispatcher still works; the dispatcher is disposed of
  // after that.
  ~Liste() {
    L.reset();
    d->Dispose();
  }
  // Repeats until a pass handles nothing, because a handled item can queue further ones.
  void Pumpe() {
    while (d->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) > 0) {
    }
  }
  // Moves the clock first and then drains the queue, so what has fallen due runs before the call
  // returns. With 0 it just drains and lets no time pass.
  void Vergehe(std::int64_t ms) {
    uhr.Vergehe(milliseconds(ms));
    Pumpe();
  }
  // Setzt die Diagnosen einer Quelle und frischt sofort auf.
  void Setze(const std::vector<core::SprachDiagnose>& ds, std::string quelle = "c") {
    // Replaces what this source reported before. The direct refresh also drops the one left
    // waiting by this report, so tests that use Setze need not move the clock.
    speicher.SetzeQuelle(quelle, ds);
    L->Aktualisiere();
  }
  std::vector<std::string> Pfade() const {
    std::vector<std::string> p;
    for (const auto& z : L->Zeilen())
      p.push_back(z.Pfad + ":" + std::to_string(z.Zeile));
    return p;
  }
};

TEST(FehlerListe, AufbauUndLeereListe) {
  Liste l;
  FehlerListe& f = *l.L;
  EXPECT_EQ(f.Id(), "studio.fehlerliste");
  EXPECT_EQ(f.Title(), "Fehlerliste");
  EXPECT_TRUE(f.FehlerZeigen() && f.WarnungenZeigen() && f.MeldungenZeigen());
  ASSERT_EQ(f.Bereichswahl()->Items().Count(), 3);
  EXPECT_EQ(f.Bereichswahl()->SelectedIndex(), 0);
  EXPECT_EQ(f.Bereichswahl()->Items()[2]->ToString(), "Aktuelles Dokument");

  // Die sieben Spalten: Kopf, Breite, das Mitglied, an das sie gebunden sind.
  struct Spalte {
    std::string Kopf;
    double Breite;
    std::string Name;
  };
  const std::vector<Spalte> erwartet = {
      {"", 40, "Symbol"},         {"Code", 90, "Code"},   {"Beschreibung", 520, "Beschreibung"},
      {"Datei", 160, "Datei"},    {"Zeile", 60, "Zeile"}, {"Spalte", 60, "Spalte"},
      {"Sprache", 110, "Sprache"}};
  auto& spalten = f.Tabelle()->Columns();
  ASSERT_EQ(spalten.Count(), 7);
  for (std::int32_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(spalten[i]->Header()->ToString(), erwartet[std::size_t(i)].Kopf);
    EXPECT_EQ(spalten[i]->Width().Value(), erwartet[std::size_t(i)].Breite);
    EXPECT_EQ(spalten[i]->SortMemberPath(), erwartet[std::size_t(i)].Name);
  }
  EXPECT_TRUE(f.Tabelle()->IsReadOnly());

  EXPECT_EQ(Text(f.Fehlerschalter()), "0 Fehler");
  EXPECT_EQ(Text(f.Warnungsschalter()), "0 Warnungen");
  EXPECT_EQ(Text(f.Meldungsschalter()), "0 Meldungen");
  EXPECT_TRUE(f.Zeilen().empty());
  EXPECT_EQ(f.Tabelle()->ZaehleZeilen(), 0);
  EXPECT_EQ(f.Hinweiszeile()->Visibility(), ui::Visibility::Collapsed);
}

TEST(FehlerListe, Eintraege) {
  struct Fall {
    core::SprachDiagnose Diagnose;
    std::string Symbol, Code, Datei, Pfad;
    std::int32_t Zeile, Spalte;
  };
  // Positions in a diagnosis start at 0, the shown line and column at 1: 9, 4 becomes 10, 5.
  // Percent escapes of a file URI are decoded for path and name, as in "b%20c.h". A severity
  // outside the named values, here 7, gets the same symbol as a hint.
  const std::vector<Fall> faelle = {
      {D("file:///p/src/a.c", DiagnoseSchwere::Fehler, 0, 0, "m", "E1"), "✕", "E1", "a.c", "/p/src/a.c", 1,
       1},
      {D("file:///p/b%20c.h", DiagnoseSchwere::Warnung, 9, 4), "⚠", "", "b c.h", "/p/b c.h", 10, 5},
      {D("file:///p/x", DiagnoseSchwere::Hinweis, 2, 3), "ℹ", "", "x", "/p/x", 3, 4},
      {D("file:///p/x", DiagnoseSchwere::Meldung), "ℹ", "", "x", "/p/x", 1, 1},
      {D("file:///p/x", DiagnoseSchwere(7)), "ℹ", "", "x", "/p/x", 1, 1},
      // Keine Datei-URI: die URI ist der Pfad, der Dateiname steht hinter ihrem letzten „/“.
      {D("untitled:Ordner/Unbenannt-1", DiagnoseSchwere::Fehler), "✕", "", "Unbenannt-1",
       "untitled:Ordner/Unbenannt-1", 1, 1},
      {D("/p/aus/aufgabe.c", DiagnoseSchwere::Fehler, 4, 0), "✕", "", "aufgabe.c", "/p/aus/aufgabe.c", 5, 1},
      // Die letzte Zeile des 32-Bit-Bereichs läuft nicht über.
      {D("file:///p/x", DiagnoseSchwere::Fehler, INT32_MAX, 0), "✕", "", "x", "/p/x", INT32_MAX, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Diagnose.Uri);
    core::SprachDiagnose d = f.Diagnose;
    d.Sprache = "c";
    const FehlerEintrag e = FehlerListe::Eintrag(d);
    EXPECT_EQ(e.Schwere, d.Schwere);
    EXPECT_EQ(e.Symbol, f.Symbol);
    EXPECT_EQ(e.Code, f.Code);
    EXPECT_EQ(e.Beschreibung, "m");
    EXPECT_EQ(e.Datei, f.Datei);
    EXPECT_EQ(e.Pfad, f.Pfad);
    EXPECT_EQ(e.Zeile, f.Zeile);
    EXPECT_EQ(e.Spalte, f.Spalte);
    EXPECT_EQ(e.Sprache, "c");
    // Ort keeps the URI and the range counted from 0 untouched, so the exact place survives both
    // the shift to 1 and the cap at the last line.
    EXPECT_EQ(e.Ort.Uri, d.Uri);
    EXPECT_EQ(e.Ort.Range, d.Bereich);
  }

  // Gleichheit über jedes Mitglied, und die Druckform nennt sie in ihrer Folge.
  core::SprachDiagnose d = D("file:///a.c", DiagnoseSchwere::Warnung, 1, 2, "weg", "W7");
  d.Sprache = "c";
  const FehlerEintrag a = FehlerListe::Eintrag(d);
  FehlerEintrag b = a;
  EXPECT_EQ(a, b);
  // The end of the range appears in no column, yet a difference there must make two entries
  // unequal.
  b.Ort.Range.End.Character += 1;
  EXPECT_FALSE(a == b);
  EXPECT_EQ(
      Druckform(a),
      "FehlerEintrag { Schwere = Warnung, Symbol = ⚠, Code = W7, Beschreibung = weg, Datei = a.c, "
      "Pfad = /a.c, Zeile = 2, Spalte = 3, Sprache = c, Ort = Location { Uri = file:///a.c, Range = Range "
      "{ Start = Position { Line = 1, Character = 2 }, End = Position { Line = 1, Character = 3 } } } }");
  // Rows are compared by their entries and not by identity, so two objects made separately from
  // the same entry are equal.
  EXPECT_TRUE(ui::Neu<FehlerZeile>(a)->Equals(*ui::Neu<FehlerZeile>(a)));
  EXPECT_FALSE(ui::Neu<FehlerZeile>(a)->Equals(*ui::Neu<FehlerZeile>(b)));
}

TEST(FehlerListe, ZaehlungUndSchalter) {
  struct Fall {
    std::int32_t Fehler, Warnungen, Hinweise;
    std::string F, W, M;
  };
  // Warnung and Meldung have a singular for exactly 1, and 0 takes the plural. Fehler reads the
  // same in both.
  const std::vector<Fall> faelle = {
      {0, 1, 2, "0 Fehler", "1 Warnung", "2 Meldungen"},
      {1, 0, 1, "1 Fehler", "0 Warnungen", "1 Meldung"},
      {3, 2, 0, "3 Fehler", "2 Warnungen", "0 Meldungen"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.F + f.W + f.M);
    Liste l;
    std::vector<core::SprachDiagnose> ds;
    for (std::int32_t i = 0; i < f.Fehler; ++i)
      ds.push_back(D("file:///a.c", DiagnoseSchwere::Fehler, i));
    for (std::int32_t i = 0; i < f.Warnungen; ++i)
      ds.push_back(D("file:///a.c", DiagnoseSchwere::Warnung, i));
    // Alternates hint and message because both are counted under Meldungen: with 2, one of each
    // gives "2 Meldungen".
    for (std::int32_t i = 0; i < f.Hinweise; ++i)
      ds.push_back(D("file:///a.c", i % 2 ? DiagnoseSchwere::Meldung : DiagnoseSchwere::Hinweis, i));
    l.Setze(ds);
    EXPECT_EQ(Text(l.L->Fehlerschalter()), f.F);
    EXPECT_EQ(Text(l.L->Warnungsschalter()), f.W);
    EXPECT_EQ(Text(l.L->Meldungsschalter()), f.M);
    EXPECT_EQ(l.L->Zeilen().size(), std::size_t(f.Fehler + f.Warnungen + f.Hinweise));
  }

  // Ein Schalter blendet aus, die Zählung bleibt; jeder Wechsel frischt genau einmal auf.
  Liste l;
  l.Setze({D("file:///a.c", DiagnoseSchwere::Warnung), D("file:///a.c", DiagnoseSchwere::Hinweis, 1),
           D("file:///a.c", DiagnoseSchwere::Meldung, 2)});
  const std::uint32_t vorher = l.L->Auffrischungen();
  // No pumping is needed here: the switch refreshes within the call, without the pause that
  // reports to the store go through.
  l.L->Meldungsschalter()->SetIsChecked(false);
  EXPECT_EQ(l.L->Auffrischungen(), vorher + 1);
  EXPECT_FALSE(l.L->MeldungenZeigen());
  ASSERT_EQ(l.L->Zeilen().size(), 1u);
  EXPECT_EQ(l.L->Zeilen()[0].Schwere, DiagnoseSchwere::Warnung);
  // The counts are taken before the switches filter, so the label still says 2 while no such row
  // is left.
  EXPECT_EQ(l.L->AnzahlMeldungen(), 2);
  EXPECT_EQ(Text(l.L->Meldungsschalter()), "2 Meldungen");
  l.L->Warnungsschalter()->SetIsChecked(false);
  EXPECT_TRUE(l.L->Zeilen().empty());
  EXPECT_EQ(l.L->Tabelle()->ZaehleZeilen(), 0);
  l.L->Meldungsschalter()->SetIsChecked(true);
  EXPECT_EQ(l.L->Zeilen().size(), 2u);
  EXPECT_EQ(l.L->Auffrischungen(), vorher + 3);
}

TEST(FehlerListe, Bereiche) {
  Liste l;
  // Written straight to the store without a refresh; the first case makes the rows appear. The
  // third diagnosis carries a bare path instead of a URI and must match the open files just the
  // same.
  l.speicher.SetzeQuelle("c", std::vector<core::SprachDiagnose>{D("file:///a.c", DiagnoseSchwere::Fehler),
                                                                D("file:///b.c", DiagnoseSchwere::Warnung),
                                                                D("/c.c", DiagnoseSchwere::Hinweis)});
  struct Fall {
    std::int32_t Bereich;
    std::vector<std::string> Offen;
    std::optional<std::string> Aktiv;
    std::vector<std::string> Zeilen;
    std::int32_t Fehler, Warnungen, Meldungen;
  };
  // Unlike the switches, the scope also limits the counts. In the second case /b.c is active but
  // not among the open files, so its warning is missing from both rows and counts. The last case
  // returns to the full list.
  const std::vector<Fall> faelle = {
      {0, {}, std::nullopt, {"/a.c:1", "/b.c:1", "/c.c:1"}, 1, 1, 1},
      {1, {"/a.c", "/c.c"}, "/b.c", {"/a.c:1", "/c.c:1"}, 1, 0, 1},
      {1, {"/A.c"}, std::nullopt, {}, 0, 0, 0},  // ordinal: die Schreibung zählt
      {2, {"/a.c"}, "/b.c", {"/b.c:1"}, 0, 1, 0},
      {2, {"/a.c"}, std::nullopt, {}, 0, 0, 0},  // kein Editordokument aktiv
      {0, {}, std::nullopt, {"/a.c:1", "/b.c:1", "/c.c:1"}, 1, 1, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Bereich);
    l.offen = f.Offen;
    l.aktiv = f.Aktiv;
    const std::uint32_t vorher = l.L->Auffrischungen();
    if (l.L->Bereichswahl()->SelectedIndex() == f.Bereich)
      l.L->Aktualisiere();
    else
      l.L->Bereichswahl()->SetSelectedIndex(f.Bereich);  // die Wahl frischt selbst auf
    EXPECT_EQ(l.L->Auffrischungen(), vorher + 1);
    EXPECT_EQ(l.Pfade(), f.Zeilen);
    EXPECT_EQ(l.L->AnzahlFehler(), f.Fehler);
    EXPECT_EQ(l.L->AnzahlWarnungen(), f.Warnungen);
    EXPECT_EQ(l.L->AnzahlMeldungen(), f.Meldungen);
  }
}

TEST(FehlerListe, Ordnung) {
  Liste l;
  // Schwere vor Dateiname (ohne Schreibung) vor Pfad vor Zeile vor Spalte; Gleiches in Speicherfolge.
  l.Setze({
      D("file:///z/b.c", DiagnoseSchwere::Fehler, 0, 0, "b"),
      D("file:///z/A.c", DiagnoseSchwere::Fehler, 5, 0, "A"),
      D("file:///y/a.c", DiagnoseSchwere::Fehler, 9, 0, "y/a"),
      D("file:///x/a.c", DiagnoseSchwere::Fehler, 9, 7, "x/a 10:8"),
      D("file:///x/a.c", DiagnoseSchwere::Fehler, 9, 2, "x/a 10:3 erste"),
      D("file:///x/a.c", DiagnoseSchwere::Fehler, 9, 2, "x/a 10:3 zweite"),
      D("file:///x/a.c", DiagnoseSchwere::Fehler, 1, 0, "x/a 2:1"),
      D("file:///a/a.c", DiagnoseSchwere::Warnung, 0, 0, "warnung"),
      D("file:///a/a.c", DiagnoseSchwere::Meldung, 0, 0, "meldung"),
      D("file:///a/a.c", DiagnoseSchwere::Hinweis, 0, 0, "hinweis"),
  });
  // The descriptions are unique here, so they show the order even between the two entries that tie
  // on severity, file, line and column.
  std::vector<std::string> folge;
  for (const auto& z : l.L->Zeilen())
    folge.push_back(z.Beschreibung);
  // x/a.c und y/a.c heissen wie z/A.c „a.c“: ihr Pfad ordnet sie; /x vor /y vor /z.
  EXPECT_EQ(folge, (std::vector<std::string>{"x/a 2:1", "x/a 10:3 erste", "x/a 10:3 zweite", "x/a 10:8",
                                             "y/a", "A", "b", "warnung", "hinweis", "meldung"}));
  // Die Tabelle zeigt dieselbe Folge.
  ASSERT_EQ(l.L->Tabelle()->ZaehleZeilen(), 10);
  auto* erste = dynamic_cast<FehlerZeile*>(l.L->Tabelle()->ZeileBei(0).get());
  ASSERT_NE(erste, nullptr);
  EXPECT_EQ(erste->Eintrag(), l.L->Zeilen()[0]);
}

// Die Ordnung der Liste gegen die schlichte Form: jede Diagnose zum Eintrag, im Bereich, stabil
// sortiert mit Vor. Server schreiben URIs, Aufgaben Pfade; beide treffen sich im selben Dokument.
TEST(FehlerListe, OrdnungGegenSchlichteSortierung) {
  Liste l;
  std::mt19937 zufall(149);
  // Several names differ in case alone, also outside ASCII. They tie by file name and are then
  // ordered by path.
  const std::vector<std::string> dateien = {"a.c", "A.c", "b.h", "B.H", "ä.c", "Ä.c", "z", "_x.c", "a.C"};
  const std::vector<std::string> ordner = {"/p/", "/q/", "/p/unter/"};
  std::vector<core::SprachDiagnose> server, aufgabe;
  // There are 27 paths, 4 severities, 4 lines and 3 columns, which makes 1296 combinations for 600
  // draws, so full ties are to be expected. The number in the description then shows whether their
  // order was kept.
  for (int i = 0; i < 600; ++i) {
    const std::string pfad = ordner[zufall() % ordner.size()] + dateien[zufall() % dateien.size()];
    const bool alsUri = zufall() % 2;
    (alsUri ? server : aufgabe)
        .push_back(D(alsUri ? protocols::Dateiuri::Von(pfad) : pfad, DiagnoseSchwere(1 + zufall() % 4),
                     std::int32_t(zufall() % 4), std::int32_t(zufall() % 3), "d" + std::to_string(i)));
  }
  l.speicher.SetzeQuelle("c", server);
  l.speicher.SetzeQuelle("erstellen:make", aufgabe);
  // Three of the 27 possible paths are open, which is roughly 67 of the 600 diagnoses and well
  // above the 30 demanded below.
  l.offen = {"/p/a.c", "/q/Ä.c", "/p/unter/z"};
  for (const std::int32_t bereich : {FehlerListe::kGesamt, FehlerListe::kOffene}) {
    SCOPED_TRACE(bereich);
    l.L->Bereichswahl()->SetSelectedIndex(bereich);
    // The clock does not move in this test, so a waiting refresh never falls due. This call makes
    // the list read the store even when the choice of scope did not change.
    l.L->Aktualisiere();
    std::vector<FehlerEintrag> erwartet;
    // Alle gives the diagnoses in the order of the store, and the stable sort keeps that order for
    // ties, which is what the list has to match.
    for (const auto& d : l.speicher.Alle()) {
      FehlerEintrag e = FehlerListe::Eintrag(d);
      if (bereich == FehlerListe::kGesamt ||
          std::find(l.offen.begin(), l.offen.end(), e.Pfad) != l.offen.end())
        erwartet.push_back(std::move(e));
    }
    std::stable_sort(erwartet.begin(), erwartet.end(), FehlerListe::Vor);
    ASSERT_GT(erwartet.size(), 30u);
    EXPECT_EQ(l.L->Zeilen(), erwartet);
  }
  // Der Dateiname ohne Schreibung reicht über ASCII hinaus: „Ä.c“ steht vor „ä.d“.
  EXPECT_TRUE(FehlerListe::Vor(FehlerListe::Eintrag(D("file:///q/Ä.c", DiagnoseSchwere::Fehler)),
                               FehlerListe::Eintrag(D("file:///p/ä.d", DiagnoseSchwere::Fehler))));
}

TEST(FehlerListe, AuswahlWirdWiedergefunden) {
  Liste l;
  const auto b = D("file:///b.c", DiagnoseSchwere::Fehler, 3);
  l.Setze({D("file:///a.c", DiagnoseSchwere::Fehler), b});
  l.L->Tabelle()->Auswahl().Waehle(1);
  ASSERT_EQ(l.L->GewaehlterIndex(), 1);

  // Zwei neue Zeilen davor: dieselbe Diagnose bleibt gewählt, an ihrer neuen Stelle.
  l.Setze({D("file:///a.c", DiagnoseSchwere::Fehler), D("file:///a.c", DiagnoseSchwere::Fehler, 1),
           D("file:///a0.c", DiagnoseSchwere::Fehler), b});
  // The three other rows sort before b.c, which moves it from index 1 to 3.
  EXPECT_EQ(l.L->GewaehlterIndex(), 3);
  EXPECT_EQ(l.L->Zeilen()[3].Pfad, "/b.c");

  // Eine andere Meldung am selben Ort ist nicht gleich: nichts bleibt gewählt.
  auto geaendert = b;
  geaendert.Meldung = "anders";
  l.Setze({D("file:///a.c", DiagnoseSchwere::Fehler), geaendert});
  EXPECT_EQ(l.L->GewaehlterIndex(), -1);
}

// Nach einem Klick auf einen Spaltenkopf steht die gewählte Zeile der sortierten Sicht für ihren
// Eintrag in der Folge der Liste.
TEST(FehlerListe, GewaehlteZeileDurchDieSortierteSicht) {
  Liste l;
  l.Setze({D("file:///a.c", DiagnoseSchwere::Fehler, 1), D("file:///b.c", DiagnoseSchwere::Fehler, 2),
           D("file:///c.c", DiagnoseSchwere::Fehler, 3)});
  ui::DataGrid& g = *l.L->Tabelle();
  ui::DataGridColumn* zeile = nullptr;
  for (std::int32_t i = 0; i < g.Columns().Count(); ++i)
    if (g.Columns()[i]->SortMemberPath() == "Zeile")
      zeile = g.Columns()[i].get();
  ASSERT_NE(zeile, nullptr);
  // After the second click the order is descending, so the three rows stand in reverse to the
  // list.
  g.KopfGeklickt(*zeile, false);
  g.KopfGeklickt(*zeile, false);
  ASSERT_EQ(zeile->SortDirection(), ui::ListSortDirection::Descending);
  g.Auswahl().Waehle(0);
  ASSERT_EQ(l.L->GewaehlterIndex(), 2);
  EXPECT_EQ(l.L->Zeilen()[2].Pfad, "/c.c");
}

TEST(FehlerListe, HinweisAufVerworfene) {
  Liste l;
  // The diagnoses are all equal and still count one by one against the limit per document and
  // source. The three above the limit are dropped and turn up as the number in the hint.
  std::vector<core::SprachDiagnose> ds(core::DiagnosenSammlung::kMaxJeDokumentUndQuelle + 3,
                                       D("file:///a.c", DiagnoseSchwere::Fehler));
  l.Setze(ds);
  EXPECT_EQ(l.L->Zeilen().size(), core::DiagnosenSammlung::kMaxJeDokumentUndQuelle);
  EXPECT_EQ(l.L->Hinweiszeile()->Visibility(), ui::Visibility::Visible);
  EXPECT_EQ(l.L->Hinweiszeile()->Text(), "Es werden nicht alle Diagnosen gezeigt (3 weitere).");
  // Die Zahl wächst nur; der Hinweis bleibt, auch wenn der Speicher wieder leer ist.
  l.Setze({});
  EXPECT_EQ(l.L->Hinweiszeile()->Visibility(), ui::Visibility::Visible);
}

TEST(FehlerListe, Oeffnen) {
  Liste l;
  l.Setze({D("file:///a.c", DiagnoseSchwere::Fehler, 4, 2), D("untitled:x/y", DiagnoseSchwere::Warnung)});
  // With two rows the valid indexes are 0 and 1. One below, one just past the end and one far off
  // are ignored without an error.
  for (const std::int32_t index : {-1, 2, 1000})
    l.L->Oeffne(index);
  EXPECT_TRUE(l.geoeffnet.empty());
  l.L->Oeffne(1);
  ASSERT_EQ(l.geoeffnet.size(), 1u);
  EXPECT_EQ(l.geoeffnet[0], l.L->Zeilen()[1]);

  // Enter in der Tabelle öffnet die gewählte Zeile und gilt als behandelt; ohne Wahl nichts.
  const auto enter = [&] {
    ui::KeyEventArgs e(ui::UIElement::KeyDownEvent);
    e.Key = ui::Key::Enter;
    l.L->Tabelle()->RaiseEvent(&e);
    return e.Handled;
  };
  l.L->Tabelle()->Auswahl().Leere();
  enter();
  EXPECT_EQ(l.geoeffnet.size(), 1u);
  l.L->Tabelle()->Auswahl().Waehle(0);
  EXPECT_TRUE(enter());
  ASSERT_EQ(l.geoeffnet.size(), 2u);
  EXPECT_EQ(l.geoeffnet[1].Ort.Range.Start.Line, 4);
  // Ein Doppeltipp ebenso.
  l.L->Tabelle()->Auswahl().Waehle(1);
  ui::TappedEventArgs tipp(ui::UIElement::DoubleTappedEvent);
  l.L->Tabelle()->RaiseEvent(&tipp);
  ASSERT_EQ(l.geoeffnet.size(), 3u);
  EXPECT_EQ(l.geoeffnet[2].Pfad, "untitled:x/y");
}

TEST(FehlerListe, ZehnMeldungenGebenEineAuffrischung) {
  Liste l;
  const std::uint32_t start = l.L->Auffrischungen();
  // Zehn Meldungen in 100 ms, die Hälfte von einem anderen Thread.
  for (int i = 0; i < 10; ++i) {
    const std::vector<core::SprachDiagnose> ds{D("file:///a.c", DiagnoseSchwere::Fehler, i)};
    // Joining at once keeps the reports in order and ds alive for as long as the thread reads it.
    if (i % 2)
      std::thread([&] { l.speicher.SetzeQuelle("c", ds); }).join();
    else
      l.speicher.SetzeQuelle("c", ds);
    // Nine steps of 11 ms put the last report at 99 ms. After it the queue is drained with 0 ms,
    // so the pause of 200 ms is measured from that report.
    l.Vergehe(i < 9 ? 11 : 0);
  }
  EXPECT_EQ(l.L->Auffrischungen(), start);
  // The pause starts anew with a report: at 99 + 199 = 298 ms after the first one nothing has run,
  // and at 299 ms the single refresh comes. A pause counted from the first report would have ended
  // at 200 ms.
  l.Vergehe(199);
  EXPECT_EQ(l.L->Auffrischungen(), start);
  l.Vergehe(1);
  EXPECT_EQ(l.L->Auffrischungen(), start + 1);
  ASSERT_EQ(l.L->Zeilen().size(), 1u);
  EXPECT_EQ(l.L->Zeilen()[0].Zeile, 10);
  l.Vergehe(1000);
  EXPECT_EQ(l.L->Auffrischungen(), start + 1);

  // Eine direkte Auffrischung während der Pause lässt die wartende fallen.
  l.speicher.SetzeQuelle("c", std::vector<core::SprachDiagnose>{D("file:///b.c", DiagnoseSchwere::Fehler)});
  l.Vergehe(100);
  // This refresh runs 100 ms into the pause. The waiting one would be due 100 ms later, so the 500
  // ms that follow would reveal it as an extra count.
  l.L->Aktualisiere();
  l.Vergehe(500);
  EXPECT_EQ(l.L->Auffrischungen(), start + 2);

  // Die Aufgabe der Pause endet mit ihr.
  auto pause = l.L->SpaeterAsync();
  EXPECT_FALSE(pause.IstFertig());
  // The refresh is done by the time the task is finished, so waiting for the task is enough to see
  // the new rows.
  l.Vergehe(200);
  EXPECT_TRUE(pause.IstFertig());
  EXPECT_EQ(l.L->Auffrischungen(), start + 3);
}

TEST(FehlerListe, OhneSpeicher) {
  // All five arguments are null here, and the constructor throws before a list exists.
  EXPECT_THROW(ui::Neu<FehlerListe>(nullptr, nullptr, nullptr, nullptr, nullptr), base::ArgumentNullFehler);
}

// Im Hauptfenster: Werkzeugfenster und Standardanordnung, der Befehl, der Haken eines Laufs mit
// Fehlern und die Zeile, die ihre Datei an ihrer Zeile öffnet.
TEST(FehlerListe, ImHauptfenster) {
  // Declared before lauf, so it is destroyed after it and still there while the window goes down.
  // Its texts must be empty at the end of the test.
  test::Fehlerprotokoll fehler;
  test::Studiolauf lauf;
  ASSERT_TRUE(lauf.Gestartet());
  Hauptfenster& f = lauf.Fenster();
  const ui::Ref<FehlerListe>& liste = f.Fehlerliste();
  ASSERT_NE(liste, nullptr);
  const auto werkzeuge = f.Werkzeugfenster();
  ASSERT_FALSE(werkzeuge.empty());
  EXPECT_EQ(werkzeuge.front()->Id(), "studio.fehlerliste");
  ASSERT_NE(liste->Gruppe(), nullptr);
  EXPECT_EQ(liste->Gruppe()->Contents().Count() > 0 ? liste->Gruppe()->Contents()[0].get() : nullptr,
            liste.get());

  base::TempOrdner ordner;
  const auto datei = ordner.Pfad() / "haupt.c";
  std::ofstream(datei, std::ios::binary) << "int main(void) {\n  return 0;\n}\n  x = 1;\n";
  const std::string pfad = EditorDokument::VollerPfad(datei.string());
  core::SprachDiagnose d = D(protocols::Dateiuri::Von(pfad), DiagnoseSchwere::Fehler, 3, 2,
                             "use of undeclared identifier 'x'", "undeclared_var_use");
  // The name of the source reappears below as Sprache, since the diagnosis itself sets none.
  f.Diagnosen().SetzeQuelle("erstellen:make", std::vector<core::SprachDiagnose>{d});

  // Die Meldung kommt nach der Pause an; der Haken eines Laufs mit Fehlern holt die Liste nach vorn.
  ASSERT_TRUE(lauf.BisFertig([&] { return liste->Zeilen().size() == 1; }));
  // Another window is brought to the front first; otherwise the list might already be selected and
  // the hook would prove nothing.
  f.Zeige(f.Ausgabe());
  ASSERT_TRUE(f.FehlerlisteHaken);
  f.FehlerlisteHaken();
  lauf.Pumpe();
  EXPECT_EQ(liste->Gruppe()->SelectedContent().get(), liste.get());
  ASSERT_EQ(liste->Tabelle()->ZaehleZeilen(), 1);
  EXPECT_EQ(liste->Zeilen()[0].Datei, "haupt.c");
  EXPECT_EQ(liste->Zeilen()[0].Sprache, "erstellen:make");

  // Die Zeile öffnet ihre Datei mit dem Caret am Anfang des Bereichs.
  liste->Tabelle()->Auswahl().Waehle(0);
  ui::KeyEventArgs e(ui::UIElement::KeyDownEvent);
  e.Key = ui::Key::Enter;
  liste->Tabelle()->RaiseEvent(&e);
  lauf.Pumpe();
  const ui::Ref<EditorDokument> dokument = f.OffenesDokument(pfad);
  ASSERT_NE(dokument, nullptr);
  EXPECT_EQ(f.AktivesDokument(), dokument);
  const auto& editor = *dokument->Editor();
  // Index turns line and character into an offset in the document. Both ends of the selection must
  // lie there, which means a caret with nothing selected.
  const std::int32_t stelle = editor.Document()->Index(3, 2);
  const auto auswahlen = editor.AlleAuswahlen();
  ASSERT_FALSE(auswahlen.empty());
  EXPECT_EQ(auswahlen[0], std::make_pair(stelle, stelle));

  // Bereich „Aktuelles Dokument“ mit dem aktiven Editor, dann der Befehl der Ansicht.
  liste->Bereichswahl()->SetSelectedIndex(FehlerListe::kAktuelles);
  EXPECT_EQ(liste->Zeilen().size(), 1u);
  f.Zeige(f.Ausgabe());
  // The command runs asynchronously, so the test waits for its task before it looks at the
  // selected window. The scope chosen above still applies afterwards, and the one row stays.
  auto aufgabe = f.FuehreAusAsync("studio.ansicht.fehlerliste");
  ASSERT_TRUE(lauf.BisFertig([&] { return aufgabe.IstFertig(); }));
  EXPECT_EQ(liste->Gruppe()->SelectedContent().get(), liste.get());
  EXPECT_EQ(liste->Zeilen().size(), 1u);
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
}

}  // namespace
}  // namespace velmor::studio::app
