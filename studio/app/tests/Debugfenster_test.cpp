// Aufrufliste, Haltepunkte und Direktfenster ohne Adapter: Spalten, Pfeile und Orte, die Threadwahl
// ohne Meldung beim Füllen, Enter und Doppeltipp, Zellen über ihre Bindung wie das Gitter sie
// schreibt, Entf, der Verlauf des Direktfensters und die Grenze seiner Ausgabe.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Utf.h"
#include "studio/app/AufruflisteFenster.h"
#include "studio/app/DirektFenster.h"
#include "studio/app/HaltepunkteFenster.h"
#include "studio/app/Start.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/GestenArgs.h"
#include "ui/core/IList.h"

namespace velmor::studio::app {
namespace {

using core::DebugRahmen;

// Common ground for all tests here. The member initialiser creates the dispatcher before the
// constructor body registers the libraries, so both are ready before a test builds its first
// window.
struct Umfeld {
  std::shared_ptr<ui::Dispatcher> dispatcher = ui::Dispatcher::Erzeuge();
  Umfeld() { RegistriereBibliotheken(); }
  // Windows are declared after the Umfeld in each test, or belong to a derived struct, so they are
  // destroyed before this body disposes the dispatcher.
  ~Umfeld() { dispatcher->Dispose(); }
  void Pumpe() {
    // One pass is not enough, because work may queue further work; the loop ends only when a pass
    // reports that it handled nothing.
    while (dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) > 0) {
    }
  }
};

// Der Text einer Zelle, wie die Spalte ihn zeigt.
std::string Zelle(ui::DataGrid& gitter, std::int32_t zeile, std::int32_t spalte) {
  // Only bound columns can be read this way. Any other column yields "?", so a wrong column type
  // shows up as a failed comparison instead of a null access.
  auto* gebunden = dynamic_cast<ui::DataGridBoundColumn*>(gitter.Columns()[spalte].get());
  if (!gebunden || !gebunden->Binding())
    return "?";
  char16_t puffer[512];
  // The row object comes from ItemsSource, so zeile counts positions in that list. The text passes
  // through the column's own binding, which also covers its formatting.
  const std::int32_t n = gebunden->Binding()->Formatiere(gitter.ItemsSource()->Item(zeile), puffer, 512, "",
                                                         base::Kultur::Aktuell());
  // A negative length is treated as 0 and gives an empty string; without the clamp the cast to
  // size_t would turn it into a huge length.
  return base::Utf16ZuUtf8(std::u16string_view(puffer, std::size_t(std::max(n, 0))));
}

// Raises the event directly on the element and returns whether a handler claimed the key. The
// tests use false to show that the key is left to the control itself.
bool Taste(ui::UIElement& element, ui::Key taste, const ui::RoutedEvent<ui::KeyEventArgs>* ereignis) {
  ui::KeyEventArgs e(ereignis);
  e.Key = taste;
  element.RaiseEvent(&e);
  return e.Handled;
}
// The lists react to KeyDown, so that is the default; the Direktfenster tests pass PreviewKeyDown
// to the other overload.
bool Taste(ui::UIElement& element, ui::Key taste) {
  return Taste(element, taste, ui::UIElement::KeyDownEvent);
}

// The event carries no row or position set by the test, so what a double tap hits depends on the
// grid's current selection alone.
void Doppeltipp(ui::UIElement& element) {
  ui::TappedEventArgs tipp(ui::UIElement::DoubleTappedEvent);
  element.RaiseEvent(&tipp);
}

// Builds a frame from just the parts a case needs. zeile counts from 0 while the list shows it
// from 1, so 6 appears as "Zeile 7". A missing file stays nullopt, which is what selects the other
// forms of the location.
DebugRahmen R(std::int32_t id, std::string name, std::optional<std::string> datei = std::nullopt,
              std::int32_t zeile = 0, std::optional<std::string> quelle = std::nullopt) {
  DebugRahmen r;
  r.Id = id;
  r.Name = std::move(name);
  r.Datei = std::move(datei);
  r.Zeile = zeile;
  r.Quellname = std::move(quelle);
  return r;
}

// ---- Aufrufliste ------------------------------------------------------------------------------

TEST(AufruflisteFenster, AufbauUndSpalten) {
  Umfeld u;
  auto f = ui::Neu<AufruflisteFenster>();
  EXPECT_EQ(f->Id(), "debuggen.aufrufliste");
  EXPECT_EQ(f->Title(), "Aufrufliste");
  EXPECT_EQ(f->Threadwahl()->GetValue(ui::FrameworkElement::MinWidthProperty), 200);
  EXPECT_EQ(f->Threadwahl()->Margin(), (ui::Thickness{4, 4, 4, 4}));
  EXPECT_TRUE(f->Tabelle()->IsReadOnly());
  // Pfad is the expected sort path. The arrow column has an empty header, so the path is its only
  // name in this table.
  struct Spalte {
    std::string Kopf;
    double Breite;
    std::string Pfad;
  };
  const std::vector<Spalte> erwartet = {{"", 44, "Pfeil"}, {"Name", 420, "Name"}, {"Ort", 220, "Ort"}};
  auto& spalten = f->Tabelle()->Columns();
  ASSERT_EQ(spalten.Count(), 3);
  for (std::int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* text = dynamic_cast<ui::DataGridTextColumn*>(spalten[i].get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Header()->ToString(), erwartet[std::size_t(i)].Kopf);
    EXPECT_EQ(text->Width().Value(), erwartet[std::size_t(i)].Breite);
    EXPECT_EQ(text->Width().GridUnitType(), ui::GridUnitType::Pixel);
    EXPECT_TRUE(text->IsReadOnly());
    // Read-only is checked at the grid, the column and the binding, since each of them holds that
    // state separately.
    EXPECT_FALSE(text->Binding()->IstSchreibbar());
    EXPECT_EQ(text->SortMemberPath(), erwartet[std::size_t(i)].Pfad);
  }
  EXPECT_TRUE(f->Zeilen().empty());
  EXPECT_EQ(f->Tabelle()->ZaehleZeilen(), 0);
}

TEST(AufruflisteFenster, PfeileUndOrte) {
  Umfeld u;
  auto f = ui::Neu<AufruflisteFenster>();
  const std::vector<DebugRahmen> rahmen = {R(1, "innen", "/p/src/a.c", 6),
                                           R(2, "mitte", std::nullopt, 0, "<string>"),
                                           R(3, "main", std::nullopt), R(4, "start", "b.py", 0)};
  struct Fall {
    std::optional<std::int32_t> gewaehlt;
    std::vector<std::string> pfeile;
  };
  // The top frame carries "▶" in every case. "➔" marks the chosen frame only when it is a
  // different one, and an unknown id such as 99 marks nothing.
  const std::vector<Fall> faelle = {
      {std::nullopt, {"▶", "", "", ""}}, {1, {"▶", "", "", ""}},  // der oberste selbst: nur „▶“
      {3, {"▶", "", "➔", ""}},           {4, {"▶", "", "", "➔"}}, {99, {"▶", "", "", ""}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.gewaehlt.value_or(-1));
    std::optional<DebugRahmen> gewaehlt;
    // The chosen frame shares only its id with the list; its name is "x" and it has no file. Case
    // 3 still has to mark "main", so the match must go by id and not by comparing whole frames.
    if (fall.gewaehlt)
      gewaehlt = R(*fall.gewaehlt, "x");
    f->Setze({}, std::nullopt, rahmen, gewaehlt);
    ASSERT_EQ(f->Tabelle()->ZaehleZeilen(), 4);
    for (std::int32_t i = 0; i < 4; ++i)
      EXPECT_EQ(Zelle(*f->Tabelle(), i, 0), fall.pfeile[std::size_t(i)]) << i;
  }
  // Of "/p/src/a.c" only the file name is shown, and the line is raised by one: 6 becomes 7, 0
  // becomes 1.
  const std::vector<std::string> orte = {"a.c, Zeile 7", "<string> (ohne Datei)", "[Keine Quelle]",
                                         "b.py, Zeile 1"};
  for (std::int32_t i = 0; i < 4; ++i) {
    // The location is checked through the cell and through the entry itself, and the frame must
    // come back unchanged, with its line still counted from 0.
    EXPECT_EQ(Zelle(*f->Tabelle(), i, 2), orte[std::size_t(i)]);
    EXPECT_EQ(f->Zeilen()[std::size_t(i)].Ort(), orte[std::size_t(i)]);
    EXPECT_EQ(f->Zeilen()[std::size_t(i)].Rahmen, rahmen[std::size_t(i)]);
  }
  EXPECT_EQ(Zelle(*f->Tabelle(), 0, 1), "innen");
  // The printed form shows the raw values: Zeile stays 6 although the cell says 7, and unset
  // optionals print as nothing.
  EXPECT_EQ(
      Druckform(f->Zeilen()[0]),
      "AufrufEintrag { Rahmen = DebugRahmen { Id = 1, Name = innen, Datei = /p/src/a.c, Quellreferenz = , "
      "Quellname = , Zeile = 6, Spalte = 0 }, Pfeil = ▶ }");
  // The arrow is part of the equality. Row 0 still holds "▶" from the last case of the loop, so
  // the same frame with an empty arrow must differ.
  EXPECT_EQ((AufrufEintrag{rahmen[0], "▶"}), f->Zeilen()[0]);
  EXPECT_NE((AufrufEintrag{rahmen[0], ""}), f->Zeilen()[0]);

  // Ein Halt ohne Rahmen: die Threads, keine Zeilen.
  f->Setze({{1, "MainThread"}}, 1, {}, std::nullopt);
  EXPECT_EQ(f->Tabelle()->ZaehleZeilen(), 0);
  EXPECT_EQ(f->Threadwahl()->SelectedIndex(), 0);
}

TEST(AufruflisteFenster, ThreadwahlMeldetNurDenBenutzer) {
  Umfeld u;
  auto f = ui::Neu<AufruflisteFenster>();
  std::vector<std::int32_t> gemeldet;
  auto abo = f->ThreadGewaehlt().Abonniere([&](std::int32_t id) { gemeldet.push_back(id); });
  // Id 9 occurs twice on purpose: selecting by id has to find the first one, index 1, while the
  // list still keeps all three entries.
  const std::vector<protocols::DapThread> threads = {{7, "MainThread"}, {9, "Arbeiter"}, {9, "Doppelt"}};

  struct Fall {
    std::optional<std::int32_t> thread;
    std::int32_t index;
  };
  // The order makes the selection move with each of the first three calls and again at the last:
  // 1, 0, -1, -1, 1. Each move made by Setze must stay silent; no thread and the unknown id 42
  // both give -1.
  for (const Fall& fall : std::vector<Fall>{{9, 1}, {7, 0}, {std::nullopt, -1}, {42, -1}, {9, 1}}) {
    SCOPED_TRACE(fall.thread.value_or(-1));
    f->Setze(threads, fall.thread, {R(1, "main")}, std::nullopt);
    EXPECT_EQ(f->Threadwahl()->SelectedIndex(), fall.index);
  }
  EXPECT_TRUE(gemeldet.empty());
  ASSERT_EQ(f->Threadwahl()->Items().Count(), 3);
  EXPECT_EQ(f->Threadwahl()->Items()[0]->ToString(), "[7] MainThread");
  EXPECT_EQ(f->Threadwahl()->Items()[1]->ToString(), "[9] Arbeiter");

  // Die Wahl des Benutzers meldet die Id.
  f->Threadwahl()->SetSelectedIndex(0);
  // The loop left index 1 selected, so 0 and then 2 are real changes. Index 2 is the second entry
  // with id 9, and the report carries that id, not the index.
  f->Threadwahl()->SetSelectedIndex(2);
  EXPECT_EQ(gemeldet, (std::vector<std::int32_t>{7, 9}));

  // Leere also drops the selection, but like Setze it must not report this; the count therefore
  // stays at the two choices made above.
  f->Leere();
  EXPECT_TRUE(f->Threads().empty());
  EXPECT_TRUE(f->Zeilen().empty());
  EXPECT_EQ(f->Threadwahl()->ItemsSource(), nullptr);
  EXPECT_EQ(f->Tabelle()->ZaehleZeilen(), 0);
  EXPECT_EQ(gemeldet.size(), 2u);
}

TEST(AufruflisteFenster, EnterDoppeltippUndWaehle) {
  Umfeld u;
  auto f = ui::Neu<AufruflisteFenster>();
  f->Setze({{1, "t"}}, 1, {R(10, "oben"), R(11, "unten")}, std::nullopt);
  // Ohne Abonnenten tut Waehle nichts, auch innerhalb der Zeilen.
  f->Waehle(0);
  std::vector<std::int32_t> gewaehlt;
  auto abo = f->RahmenGewaehlt().Abonniere([&](const DebugRahmen& r) { gewaehlt.push_back(r.Id); });
  // Two rows exist, so 2 is the first index past the end. Indices outside the range are ignored on
  // both sides.
  for (const std::int32_t index : {-1, 2, 1000})
    f->Waehle(index);
  EXPECT_TRUE(gewaehlt.empty());
  f->Waehle(1);
  EXPECT_EQ(gewaehlt, std::vector<std::int32_t>{11});

  // Enter ist behandelt, auch ohne gewählte Zeile, und meldet dann nichts; andere Tasten bleiben dem
  // Gitter.
  f->Tabelle()->Auswahl().Leere();
  EXPECT_TRUE(Taste(*f->Tabelle(), ui::Key::Enter));
  Doppeltipp(*f->Tabelle());
  EXPECT_EQ(gewaehlt.size(), 1u);
  f->Tabelle()->Auswahl().Waehle(0);
  EXPECT_TRUE(Taste(*f->Tabelle(), ui::Key::Enter));
  // F5 is neither handled nor reported. The final list therefore holds 11 from Waehle, then 10
  // from Enter and 10 from the double tap.
  EXPECT_FALSE(Taste(*f->Tabelle(), ui::Key::F5));
  Doppeltipp(*f->Tabelle());
  EXPECT_EQ(gewaehlt, (std::vector<std::int32_t>{11, 10, 10}));
}

// Nach einem Klick auf einen Spaltenkopf gilt die gewählte Zeile der Sicht für ihren Rahmen.
TEST(AufruflisteFenster, WahlDurchDieSortierteSicht) {
  Umfeld u;
  auto f = ui::Neu<AufruflisteFenster>();
  f->Setze({{1, "t"}}, 1, {R(10, "b"), R(11, "c"), R(12, "a")}, std::nullopt);
  std::vector<std::int32_t> gewaehlt;
  auto abo = f->RahmenGewaehlt().Abonniere([&](const DebugRahmen& r) { gewaehlt.push_back(r.Id); });
  auto& gitter = *f->Tabelle();
  // One click on the name column sorts b, c, a into a, b, c. View row 0 is then frame 12; using
  // the index on the unsorted frames would wrongly give 10.
  gitter.KopfGeklickt(*gitter.Columns()[1], false);
  gitter.Auswahl().Waehle(0);
  EXPECT_TRUE(Taste(gitter, ui::Key::Enter));
  EXPECT_EQ(gewaehlt, std::vector<std::int32_t>{12});
}

// ---- Haltepunkte ------------------------------------------------------------------------------

struct Haltepunktumfeld : Umfeld {
  core::Haltepunkte speicher;
  std::vector<core::Haltepunkt> gezeigt;
  std::int32_t meldungen = 0;
  ui::Ref<HaltepunkteFenster> f;
  base::Abonnement abo;
  Haltepunktumfeld() {
    speicher.Setze({"/p/src/b.c", 0});
    // Set after b.c although it sorts before it, so the tests can tell the store's order from the
    // order of insertion. It fills every optional field and is inactive, while b.c keeps the
    // defaults. The subscription follows later, so neither call counts in meldungen, and the
    // window must fill its rows when it is built.
    speicher.Setze({"/p/src/a.c", 9, "x > 1", "3", "log {x}", false});
    f = ui::Neu<HaltepunkteFenster>(&speicher, [this](const core::Haltepunkt& h) { gezeigt.push_back(h); });
    // Wie das Debuggen: jede Änderung baut die Zeilen neu.
    abo = speicher.Geaendert().Abonniere([this](const std::string&) {
      ++meldungen;
      f->Aktualisiere();
    });
  }
  ~Haltepunktumfeld() {
    // The subscription goes first because its lambda uses f. Then the window goes, while the store
    // it points to still exists.
    abo = {};
    f.reset();
  }
  // Fetches the row anew on each call, because every change of the store rebuilds the rows and an
  // object kept from before may no longer be in the list.
  ui::ObjektRef Element(std::int32_t zeile) { return f->Tabelle()->ItemsSource()->Item(zeile); }
  // Writes as the grid's editor does, through the column's binding. False means the binding
  // refused the text; the error message is dropped. The column must be a bound one, since the cast
  // is not checked.
  bool SchreibeText(std::int32_t zeile, std::int32_t spalte, std::string text) {
    auto* s = dynamic_cast<ui::DataGridBoundColumn*>(f->Tabelle()->Columns()[spalte].get());
    const std::u16string t = base::Utf8ZuUtf16(text);
    std::string fehler;
    return s->Binding()->SchreibeText(Element(zeile), t.data(), std::int32_t(t.size()),
                                      base::Kultur::Aktuell(), fehler);
  }
};

TEST(HaltepunkteFenster, SpaltenUndZeilen) {
  Haltepunktumfeld u;
  auto& f = *u.f;
  EXPECT_EQ(f.Id(), "debuggen.haltepunkte");
  EXPECT_EQ(f.Title(), "Haltepunkte");
  struct Spalte {
    std::string Kopf;
    double Breite;
    std::string Pfad;
    bool Schreibbar;
  };
  const std::vector<Spalte> erwartet = {{"", 32, "Aktiv", true},
                                        {"Ort", 240, "Ort", false},
                                        {"Bedingung", 160, "Bedingung", true},
                                        {"Trefferzahl", 160, "Trefferzahl", true},
                                        {"Protokollmeldung", 160, "Protokollmeldung", true}};
  auto& spalten = f.Tabelle()->Columns();
  ASSERT_EQ(spalten.Count(), 5);
  EXPECT_TRUE(dynamic_cast<ui::DataGridCheckBoxColumn*>(spalten[0].get()));
  for (std::int32_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    auto* s = dynamic_cast<ui::DataGridBoundColumn*>(spalten[i].get());
    ASSERT_TRUE(s);
    // Only column 0 is a check box; the others must be text columns. The shared base type still
    // lets one loop check header, width and binding for all five.
    EXPECT_EQ(dynamic_cast<ui::DataGridTextColumn*>(s) != nullptr, i > 0);
    EXPECT_EQ(s->Header()->ToString(), erwartet[std::size_t(i)].Kopf);
    EXPECT_EQ(s->Width().Value(), erwartet[std::size_t(i)].Breite);
    EXPECT_EQ(s->SortMemberPath(), erwartet[std::size_t(i)].Pfad);
    EXPECT_EQ(s->Binding()->IstSchreibbar(), erwartet[std::size_t(i)].Schreibbar);
  }
  // In der Folge des Speichers: Dateien ordinal, Zeilen aufsteigend; Zeile 0 zeigt „Zeile 1“.
  ASSERT_EQ(f.Zeilen().size(), 2u);
  const std::vector<std::vector<std::string>> zellen = {{"False", "a.c, Zeile 10", "x > 1", "3", "log {x}"},
                                                        {"True", "b.c, Zeile 1", "", "", ""}};
  for (std::int32_t z = 0; z < 2; ++z)
    for (std::int32_t s = 1; s < 5; ++s)
      EXPECT_EQ(Zelle(*f.Tabelle(), z, s), zellen[std::size_t(z)][std::size_t(s)]) << z << "/" << s;
  EXPECT_EQ(f.Zeilen()[1].Ort(), "b.c, Zeile 1");
  EXPECT_EQ(Druckform(f.Zeilen()[1]),
            "HaltepunktEintrag { Haltepunkt = Haltepunkt { Datei = /p/src/b.c, Zeile = 0, Bedingung = , "
            "Trefferzahl = , Protokoll = , Aktiv = True } }");
}

TEST(HaltepunkteFenster, ZellenSchreibenUeberDenSpeicher) {
  Haltepunktumfeld u;
  // feld is a pointer to a member, so each case names the optional it changes and one comparison
  // serves all three columns.
  struct Fall {
    std::int32_t spalte;
    std::string text;
    std::optional<std::string> core::Haltepunkt::*feld;
    std::optional<std::string> erwartet;
    bool meldet;
  };
  using Haltepunkt = core::Haltepunkt;
  // The cases build on each other and start from "x > 1". "  i >= 3 \t" is trimmed and stored; the
  // same text again reports nothing. Blanks trim to nothing and clear the field to nullopt, so the
  // empty text after them finds nothing left to change.
  const std::vector<Fall> faelle = {
      {2, "  i >= 3 \t", &Haltepunkt::Bedingung, "i >= 3", true},
      {2, "i >= 3", &Haltepunkt::Bedingung, "i >= 3", false},  // derselbe Text: keine Änderung
      {2, "   ", &Haltepunkt::Bedingung, std::nullopt, true},
      {2, "", &Haltepunkt::Bedingung, std::nullopt, false},
      {3, " >=2 ", &Haltepunkt::Trefferzahl, ">=2", true},
      {4, "\n", &Haltepunkt::Protokoll, std::nullopt, true},
      {4, "wert {x} ", &Haltepunkt::Protokoll, "wert {x}", true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.text);
    const std::int32_t vorher = u.meldungen;
    // Writing succeeds even when nothing changes; only the number of reports tells the two apart.
    EXPECT_TRUE(u.SchreibeText(0, fall.spalte, fall.text));
    EXPECT_EQ(u.meldungen - vorher, fall.meldet ? 1 : 0);
    const auto punkte = u.speicher.InDatei("/p/src/a.c");
    // Exactly one breakpoint must remain in the file: an edit replaces the existing one and does
    // not add a second.
    ASSERT_EQ(punkte.size(), 1u);
    EXPECT_EQ(punkte[0].*fall.feld, fall.erwartet);
  }

  // Das Kästchen schaltet über den Speicher; die Editoren lesen dann „inaktiv“.
  auto* kaestchen = dynamic_cast<ui::DataGridCheckBoxColumn*>(u.f->Tabelle()->Columns()[0].get());
  std::string fehler;
  // Row 1 is b.c, active by default, so one switch makes it inactive. The store, its Stand and the
  // rebuilt cell must all agree on that.
  ASSERT_TRUE(kaestchen->Schalte(u.Element(1), fehler)) << fehler;
  EXPECT_FALSE(u.speicher.InDatei("/p/src/b.c")[0].Aktiv);
  EXPECT_EQ(u.speicher.Stand("/p/src/b.c", 0), core::HaltepunktStand::Inaktiv);
  EXPECT_EQ(Zelle(*u.f->Tabelle(), 1, 0), "False");
  // Aendere mit einer gleichen Kopie lässt den Speicher in Ruhe.
  const std::int32_t vorher = u.meldungen;
  u.f->Aendere(u.f->Zeilen()[1], core::Haltepunkt(u.f->Zeilen()[1].Haltepunkt));
  EXPECT_EQ(u.meldungen, vorher);
  // Der Ort ist nicht schreibbar.
  EXPECT_FALSE(u.SchreibeText(1, 1, "x.c, Zeile 3"));
}

TEST(HaltepunkteFenster, EntfUndDoppeltipp) {
  Haltepunktumfeld u;
  auto& gitter = *u.f->Tabelle();
  // Ohne Wahl bleibt Entf dem Gitter und nichts geschieht.
  gitter.Auswahl().Leere();
  EXPECT_FALSE(Taste(gitter, ui::Key::Delete));
  Doppeltipp(gitter);
  EXPECT_EQ(u.speicher.Alle().size(), 2u);
  EXPECT_TRUE(u.gezeigt.empty());

  // Row 1 is b.c in the store's order. The double tap hands over the breakpoint itself, with its
  // line still counted from 0.
  gitter.Auswahl().Waehle(1);
  Doppeltipp(gitter);
  ASSERT_EQ(u.gezeigt.size(), 1u);
  EXPECT_EQ(u.gezeigt[0].Datei, "/p/src/b.c");
  EXPECT_EQ(u.gezeigt[0].Zeile, 0);
  EXPECT_FALSE(Taste(gitter, ui::Key::Back));
  // The store reports the removal at once, without the dispatcher being pumped, so the rows are
  // already rebuilt when the key event returns. The handler cannot count on its old row
  // afterwards.
  EXPECT_TRUE(Taste(gitter, ui::Key::Delete));
  ASSERT_EQ(u.speicher.Alle().size(), 1u);
  EXPECT_EQ(u.speicher.Alle()[0].Datei, "/p/src/a.c");
  EXPECT_EQ(u.f->Zeilen().size(), 1u);
}

// Absteigend nach Ort sortiert steht b.c oben: Entf und Doppeltipp treffen ihn, nicht die erste
// Zeile des Speichers.
TEST(HaltepunkteFenster, WahlDurchDieSortierteSicht) {
  Haltepunktumfeld u;
  auto& gitter = *u.f->Tabelle();
  // The first click sorts ascending, the second descending. b.c then stands at view row 0, while
  // the store's first entry is still a.c.
  gitter.KopfGeklickt(*gitter.Columns()[1], false);
  gitter.KopfGeklickt(*gitter.Columns()[1], false);
  ASSERT_EQ(gitter.Columns()[1]->SortDirection(), ui::ListSortDirection::Descending);
  gitter.Auswahl().Waehle(0);
  Doppeltipp(gitter);
  ASSERT_EQ(u.gezeigt.size(), 1u);
  EXPECT_EQ(u.gezeigt[0].Datei, "/p/src/b.c");
  EXPECT_TRUE(Taste(gitter, ui::Key::Delete));
  ASSERT_EQ(u.speicher.Alle().size(), 1u);
  EXPECT_EQ(u.speicher.Alle()[0].Datei, "/p/src/a.c");
}

// ---- Direktfenster ----------------------------------------------------------------------------

struct Direktumfeld : Umfeld {
  ui::Ref<DirektFenster> f = ui::Neu<DirektFenster>();
  std::string Ausgabe() const { return f->Ausgabe()->Text(); }
  // Keys go in as PreviewKeyDown, the stage that comes before the text box's own KeyDown handling,
  // so the window can claim Enter, Up and Down first.
  bool Eingabe(ui::Key taste) { return Taste(*f->Eingabe(), taste, ui::UIElement::PreviewKeyDownEvent); }
  // Enter must be handled for every text, even a blank one. Pumping afterwards runs the queued
  // work, so the output is complete when a test reads it.
  void Tippe(std::string text) {
    f->Eingabe()->SetText(std::move(text));
    EXPECT_TRUE(Eingabe(ui::Key::Enter));
    Pumpe();
  }
};

TEST(DirektFenster, AufbauUndOhneHalt) {
  Direktumfeld u;
  auto& f = *u.f;
  EXPECT_EQ(f.Id(), "debuggen.direkt");
  EXPECT_EQ(f.Title(), "Direktfenster");
  EXPECT_EQ(f.Eingabe()->Margin(), (ui::Thickness{0, 2, 0, 0}));
  EXPECT_TRUE(f.Ausgabe()->IsReadOnly());
  EXPECT_TRUE(f.Ausgabe()->AcceptsReturn());
  EXPECT_EQ(f.Ausgabe()->TextWrapping(), ui::TextWrapping::Wrap);

  // Leere Eingaben zählen nicht; ohne Kontext und mit einem, der nicht hält, kommt der Hinweis.
  for (const char* leer : {"", "   ", "\t\n"})
    u.Tippe(leer);
  EXPECT_TRUE(f.Verlauf().empty());
  EXPECT_EQ(u.Ausgabe(), "");
  u.Tippe("1+1");
  // Before this line no context function is set at all; now there is one whose default result does
  // not report a halt. Both paths must give the same hint.
  f.Kontext = [] { return DirektKontext{}; };
  u.Tippe(" x ");
  // Each input is echoed on its own line before the answer. Blanks only decide whether an input
  // counts; " x " is echoed and remembered untrimmed.
  EXPECT_EQ(u.Ausgabe(),
            "1+1\nDer Ausdruck kann nur im Haltemodus ausgewertet werden.\n"
            " x \nDer Ausdruck kann nur im Haltemodus ausgewertet werden.\n");
  EXPECT_EQ(f.Verlauf(), (std::vector<std::string>{"1+1", " x "}));
  EXPECT_EQ(f.Eingabe()->Text(), "");
  EXPECT_EQ(f.Ausgabe()->CaretIndex(), std::int32_t(f.Protokoll().size()));
}

TEST(DirektFenster, Verlauf) {
  Direktumfeld u;
  auto& f = *u.f;
  // Ohne Verlauf bleiben Auf und Ab dem Feld.
  EXPECT_FALSE(u.Eingabe(ui::Key::Up));
  EXPECT_FALSE(u.Eingabe(ui::Key::Down));
  for (const char* t : {"a", "b", "c"})
    u.Tippe(t);
  struct Schritt {
    ui::Key taste;
    std::string text;
    std::int32_t index;
  };
  // Up starts at the newest entry, index 2, and stops at 0; Down goes back and stops at 2. At both
  // ends the key is still handled and the text stays, so Down never leads to an empty field.
  const std::vector<Schritt> schritte = {
      {ui::Key::Up, "c", 2},   {ui::Key::Up, "b", 1},   {ui::Key::Up, "a", 0},   {ui::Key::Up, "a", 0},
      {ui::Key::Down, "b", 1}, {ui::Key::Down, "c", 2}, {ui::Key::Down, "c", 2},
  };
  for (const Schritt& s : schritte) {
    EXPECT_TRUE(u.Eingabe(s.taste));
    EXPECT_EQ(f.Eingabe()->Text(), s.text);
    EXPECT_EQ(f.VerlaufIndex(), s.index);
  }
  // Nach einer Eingabe beginnt Ab beim ältesten Eintrag.
  u.Tippe("d");
  // -1 means no position in the history. From there Up takes the last entry and Down moves to
  // index 0, which is "a" and not the new "d".
  EXPECT_EQ(f.VerlaufIndex(), -1);
  EXPECT_TRUE(u.Eingabe(ui::Key::Down));
  EXPECT_EQ(f.Eingabe()->Text(), "a");
  EXPECT_FALSE(u.Eingabe(ui::Key::Left));
}

TEST(DirektFenster, GrenzeDerAusgabe) {
  Direktumfeld u;
  auto& f = *u.f;
  // The limit counts UTF-16 units, not bytes or characters.
  constexpr std::size_t kMax = DirektFenster::kMaxEinheiten;
  // Vorn gekürzt, mitten in einer Zeile; ein Schnitt im Ersatzpaar nimmt dessen zweite Hälfte mit.
  const std::string zeile = std::string(kMax - 3, 'x') + "\n";
  f.Schreibe(zeile);
  f.Schreibe("ab\n");
  // kMax - 2 units plus 3 make one too many, so a single x is cut from the front.
  EXPECT_EQ(f.Protokoll().size(), kMax);
  EXPECT_EQ(f.Protokoll().substr(kMax - 4), std::u16string(u"\nab\n"));
  f.Schreibe("\U0001F600");  // zwei Einheiten: der Schnitt fällt nicht ins Paar
  EXPECT_EQ(f.Protokoll().size(), kMax);
  // Together that is 2 * kMax - 1 units, so kMax - 1 must go. Of the old text only its last unit
  // would remain, the low half of the pair; it is dropped too, which leaves the y's alone.
  f.Schreibe(std::string(kMax - 1, 'y'));
  // Ab vorn fiele nun die hohe Hälfte weg; ohne sie bleibt auch die tiefe nicht.
  EXPECT_EQ(f.Protokoll().size(), kMax - 1);
  EXPECT_EQ(f.Protokoll(), std::u16string(kMax - 1, u'y'));
  EXPECT_EQ(base::Utf8ZuUtf16(f.Ausgabe()->Text()), f.Protokoll());
  EXPECT_EQ(f.Ausgabe()->CaretIndex(), std::int32_t(kMax - 1));
}

// Die Ausgabe bekommt ihren Text aus einem mitgeführten UTF-8-Spiegel; er muss nach jedem Schnitt
// vorn, ob er vor, in oder hinter einem Zeichen aus mehreren Bytes oder einem Paar fällt, und mit
// ungültigem UTF-8 in der Eingabe genau die Form des Protokolls sein.
TEST(DirektFenster, AusgabeFolgtDemProtokollUeberJedenSchnitt) {
  Direktumfeld u;
  auto& f = *u.f;
  constexpr std::size_t kMax = DirektFenster::kMaxEinheiten;
  std::string voll;
  // The loop counts bytes, the limit counts units. With 6 units for every 11 bytes, 2 * kMax bytes
  // are about 1.09 * kMax units, so the text surely exceeds the limit and gets cut.
  while (voll.size() < 2 * kMax)
    voll += "a\xC3\xA4\xE2\x82\xAC\U0001F600\n";  // 6 Einheiten, 11 Bytes
  f.Schreibe(voll);
  // The exact size depends on kMax. If it left a remainder of 2 when divided by the 6 units of the
  // pattern, this cut would fall inside the pair and leave kMax - 1.
  EXPECT_EQ(f.Protokoll().size(), kMax);
  // The second and third pieces end in bytes that form no character. The mirror must hold their
  // converted form, as the raw bytes would not match the text converted back from the protocol.
  const std::vector<std::string> stuecke = {"x", "\xFF\xC3", "\U0001F600\xE2\x82", "\xE2\x82\xAC\n\xC3\xA4q"};
  // Zweimal die vier Stücke: der Schnitt vorn fällt vor jedes Zeichen des Musters und einmal
  // mitten ins Paar, das dann ganz geht.
  for (int runde = 0; runde < 8; ++runde) {
    f.Schreibe(stuecke[std::size_t(runde) % stuecke.size()]);
    ASSERT_LE(f.Protokoll().size(), kMax);
    // One unit below the limit is allowed, for the round in which the cut meets a pair and takes
    // both halves.
    ASSERT_GE(f.Protokoll().size(), kMax - 1);
    // An ASSERT, because later rounds append to the same mirror and would only repeat the first
    // deviation.
    ASSERT_EQ(f.Ausgabe()->Text(), base::Utf16ZuUtf8(f.Protokoll())) << "Runde " << runde;
    // The caret counts UTF-16 units, so it matches the length of the protocol and not that of the
    // UTF-8 text.
    EXPECT_EQ(f.Ausgabe()->CaretIndex(), std::int32_t(f.Protokoll().size()));
  }
  // Round 7 writes the piece at index 3, which is four units long, so the end of the protocol must
  // be exactly that piece.
  EXPECT_EQ(f.Protokoll().substr(f.Protokoll().size() - 4), std::u16string(u"\u20AC\n\u00E4q"));
}

}  // namespace
}  // namespace velmor::studio::app
