// Tabellentext, Kopieren und Einfügen: die Fälle der Ausgabe in allen drei Modi, Kopieren mit den
// Grenzen des Gitters in die Ablage des Headless-Fensters (auch eine, die nach dem Schliessen
// ablehnt), Zerlegen und Einfügen mit Anhängen, Meldungen und gewähltem Block, eine Kopie, die in
// ein leeres Gitter eingefügt dieselben Werte gibt, und Modus 2 und 1 gelesen von Pythons json und
// csv.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Prozess.h"
#include "ui/controls/datagrid/Tabellenausgabe.h"
#include "ui/controls/datagrid/tests/Kopfproben.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui::test {
namespace {

// On a click this modifier adds to the selection; together with C or V it forms the shortcut that
// the grid handles as copy or paste.
constexpr auto kStrg = ModifierKeys::Control;

// The fixture hides the type of the same name in velmor::ui, so the tests must write
// ui::Tabellentext when they mean the result of DataGrid::Zerlege.
class Tabellentext : public Gitterfenster {
 protected:
  // Kept as the headless type so that tests can preset and read Ablagetext directly, and can
  // dispose the window to make it refuse text.
  std::shared_ptr<HeadlessFenster> ablage;
  HeadlessHost host;
  // Collects the messages the grid reports. Tests clear it right before the action they check, so
  // that nothing from the setup is counted.
  Fehlersenke senke;

  // Pakete mit Namen und Grössen; die Ablage ist die eines Headless-Fensters.
  void BauePakete(const std::vector<std::pair<std::string, std::int32_t>>& pakete) {
    // Baue takes sizes alone, so the work is split: first the sizes build the rows, then a second
    // pass writes each name into the package at the same index.
    std::vector<std::int32_t> g;
    for (const auto& p : pakete)
      g.push_back(p.second);
    Baue(g);
    for (std::size_t i = 0; i < pakete.size(); ++i)
      PaketVon(static_cast<std::int32_t>(i)).Name = pakete[i].first;
    // With the third column collapsed, copying and pasting deal with name and size. Tests that
    // need the Boolean column make it visible again.
    an->SetVisibility(Visibility::Collapsed);
    // The tests build selections from several Ctrl clicks, which needs a mode that accepts more
    // than one row.
    gitter->SetSelectionMode(SelectionMode::Extended);
    FensterOptionen o{std::nullopt, 400, 300, true};
    ablage = std::dynamic_pointer_cast<HeadlessFenster>(host.ErzeugeFenster(&o));
    // The clipboard hangs on the input of the current window, so it has to be attached again after
    // each rebuild.
    fenster->Eingabe().Zwischenablage = ablage;
    Layout();
  }
  // Writes the whole output into one string. The defaults set no character limit, and the flag for
  // a cut-off output is dropped; a test that needs the flag or the row count calls Tabellenausgabe
  // itself.
  std::string Schreibe(std::uint8_t modus, char16_t trenner, bool nurGewaehlte, bool kopf = false,
                       std::int64_t grenze = Tabellenausgabe::kOhneGrenze, std::int32_t zeilen = 100000) {
    Tabellenausgabe t(*gitter, modus, trenner, base::Kultur::Invariant());
    std::string s;
    bool ab = false;
    t.Schreibe(nurGewaehlte, kopf, s, grenze, zeilen, ab);
    return s;
  }
  void Waehle(std::initializer_list<std::int32_t> zeilen) {
    bool erste = true;
    for (std::int32_t z : zeilen) {
      gitter->KlickeZelle(z, 0, false, erste ? ModifierKeys::None : kStrg, false);
      erste = false;
    }
  }
};

TEST_F(Tabellentext, KopierenMitDenGrenzen) {
  struct Fall {
    const char* name;
    // A name may hold tabs and line breaks. In the copy each of these characters becomes one
    // space, so "x\ty\r\nz" turns into "x y  z" with two spaces, one for CR and one for LF.
    std::vector<std::pair<std::string, std::int32_t>> pakete;
    // The order of the clicks, not of the output: clicking 9, 3, 4, 5 still copies the rows as 3,
    // 4, 5, 9.
    std::vector<std::int32_t> gewaehlt;
    std::int32_t grenze;
    bool kopf;
    std::string text;  // leer: Ablage unverändert
    std::string meldung;
  };
  // The limit counts separators and line breaks too. "ab\t1" has 4 characters, the break 2 and
  // "cd\t2" 4, which is exactly 10 and fits; the third row would need 6 more and is left out
  // whole. "abcdefghi\t12" has 12 characters, so with a limit of 10 not even the first row fits
  // and the clipboard stays untouched.
  const std::vector<Fall> faelle = {
      {"zwei Zeilen", {{"a", 1}, {"c", 2}}, {0, 1}, 1000, false, "a\t1\r\nc\t2", ""},
      {"Tabulator und Zeilenwechsel", {{"x\ty\r\nz", 5}}, {0}, 1000, false, "x y  z\t5", ""},
      {"mit Kopf, versteckte Spalte fehlt", {{"a", 1}}, {0}, 1000, true, "Name\tGrösse\r\na\t1", ""},
      {"Zeilen 3 bis 5 und 9",
       {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}, {"9", 9}},
       {9, 3, 4, 5},
       1000,
       false,
       "3\t3\r\n4\t4\r\n5\t5\r\n9\t9",
       ""},
      {"erste Zeile zu lang",
       {{"abcdefghi", 12}},
       {0},
       10,
       false,
       "",
       "Schon die erste gewählte Zeile ist länger als 10 Zeichen (KopierZeichenGrenze); es wurde nichts "
       "kopiert."},
      {"zwei von drei passen",
       {{"ab", 1}, {"cd", 2}, {"ef", 3}},
       {0, 1, 2},
       10,
       false,
       "ab\t1\r\ncd\t2",
       "Die Auswahl ist zu gross für die Zwischenablage (höchstens 100000 Zeilen und 10 Zeichen); kopiert "
       "werden nur die ersten 2 Zeilen."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Rows, columns and window of the previous case have to go before BauePakete sets up the next
    // one, otherwise they would mix with the new case.
    liste->Clear();
    gitter->Columns().Clear();
    fenster.reset();
    BauePakete(f.pakete);
    gitter->SetKopierZeichenGrenze(f.grenze);
    for (std::size_t k = 0; k < f.gewaehlt.size(); ++k)
      gitter->KlickeZelle(f.gewaehlt[k], 0, false, k == 0 ? ModifierKeys::None : kStrg, false);
    // A known old text makes "nothing was written" distinguishable from "an empty text was
    // written".
    ablage->Ablagetext = "vorher";
    senke.Meldungen.clear();
    // The key press travels through the window's input to the focused element, so without focus
    // the grid would not see the shortcut.
    gitter->Focus();
    // The two flags are joined by way of their underlying bytes. Ctrl+C copies the rows alone,
    // Ctrl+Shift+C puts the header row first.
    Taste(Key::C, f.kopf ? static_cast<ModifierKeys>(static_cast<std::uint8_t>(kStrg) |
                                                     static_cast<std::uint8_t>(ModifierKeys::Shift))
                         : kStrg);
    EXPECT_EQ(ablage->Ablagetext, f.text.empty() ? "vorher" : f.text);
    EXPECT_EQ(senke.Meldungen, f.meldung.empty() ? std::vector<std::string>{} : std::vector{f.meldung});
  }
}

// The grid keeps its default limits in this test. The rows are short, so the limit of 100000 rows
// is reached long before the one for characters.
TEST_F(Tabellentext, HundertfuenfzigtausendZeilenUndGeschlosseneAblage) {
  BauePakete({});
  for (std::int32_t i = 0; i < 150000; ++i)
    liste->Add(P("n", i));
  Layout();
  gitter->SelectAll();
  gitter->Focus();
  Taste(Key::C, kStrg);
  ASSERT_EQ(senke.Meldungen.size(), 1u);
  EXPECT_EQ(senke.Meldungen[0],
            "Die Auswahl ist zu gross für die Zwischenablage (höchstens 100000 Zeilen und 20000000 Zeichen); "
            "kopiert werden nur die ersten 100000 Zeilen.");
  ASSERT_TRUE(ablage->Ablagetext);
  // Line breaks stand between rows and not after the last one, so 100000 rows give 99999 of them,
  // and the text ends with row 99999 itself.
  EXPECT_EQ(std::count(ablage->Ablagetext->begin(), ablage->Ablagetext->end(), '\n'), 99999);
  EXPECT_TRUE(ablage->Ablagetext->ends_with("n\t99999"));
  // Nach dem Schliessen nimmt das Fenster nichts mehr: das wird gemeldet, statt ein Kopieren
  // vorzutäuschen.
  senke.Meldungen.clear();
  ablage->Dispose();
  Taste(Key::C, kStrg);
  // The selection is still too large, so the copy reports the limit again first; the refusal by
  // the closed clipboard follows as the second message.
  ASSERT_EQ(senke.Meldungen.size(), 2u);
  EXPECT_EQ(senke.Meldungen[1], DataGrid::kAblageAbgelehnt);
}

TEST_F(Tabellentext, ZellbereicheUndDieModi) {
  BauePakete({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}});
  an->SetVisibility(Visibility::Visible);
  gitter->SetSelectionUnit(DataGridSelectionUnit::Cell);
  gitter->KlickeZelle(1, 0, false, ModifierKeys::None, false);
  // The two clicked cells span rows 1 to 3 and columns 0 to 2. Cells inside that rectangle that
  // are not selected come out empty, which keeps the columns aligned: row 2 consists of two tabs.
  gitter->KlickeZelle(3, 2, false, kStrg, false);
  EXPECT_EQ(Schreibe(Tabellenausgabe::kTabs, u'\t', true, false, 1000), "b\t\t\r\n\t\t\r\n\t\tTrue");
  gitter->SetSelectionUnit(DataGridSelectionUnit::FullRow);
  an->SetVisibility(Visibility::Collapsed);

  // One name for each quoting rule: a leading space, the separator and a quotation mark each force
  // quotes, with inner quotes doubled, while an empty value stays bare. Unlike the tab mode, this
  // mode also ends the last row with CR LF.
  PaketVon(0).Name = " vorne";
  PaketVon(1).Name = "a;b";
  PaketVon(2).Name = "sagt \"hallo\"";
  PaketVon(3).Name = "";
  EXPECT_EQ(Schreibe(Tabellenausgabe::kGetrennt, u';', false, true),
            "Name;Grösse\r\n\" vorne\";1\r\n\"a;b\";2\r\n\"sagt \"\"hallo\"\"\";3\r\n;4\r\n");

  // Two equal headers and a missing one force the output to invent keys: the repeated one gets the
  // suffix _2, the missing one is named after its position counted from 1, hence Spalte3.
  name->SetHeader(Neu<Zeichenkette>("Name"));
  groesse->SetHeader(Neu<Zeichenkette>("Name"));
  an->SetHeader(nullptr);
  an->SetVisibility(Visibility::Visible);
  Tabellenausgabe t(*gitter, Tabellenausgabe::kJson, 0, base::Kultur::Invariant());
  std::string s;
  bool ab = false;
  // The limit of one row stops the output early. The return value counts the rows written, the
  // flag tells of the cut, and the array is still closed properly.
  EXPECT_EQ(t.Schreibe(false, false, s, Tabellenausgabe::kOhneGrenze, 1, ab), 1);
  EXPECT_TRUE(ab);
  EXPECT_EQ(t.Schluessel(), (std::vector<std::string>{"Name", "Name_2", "Spalte3"}));
  EXPECT_EQ(s, "[\r\n{\"Name\":\" vorne\",\"Name_2\":1,\"Spalte3\":false}\r\n]\r\n");
  // A suffix must not collide with a name already used: the second "a" takes "a_2", so the real
  // "a_2" after it has to move on to "a_2_2". The empty fourth name becomes "Spalte4".
  EXPECT_EQ(Tabellenausgabe::EindeutigeSchluessel({"a", "a", "a_2", ""}),
            (std::vector<std::string>{"a", "a_2", "a_2_2", "Spalte4"}));
  std::string j;
  // Tab, LF and CR have short escapes, other control characters take four lower-case hex digits.
  // U+2028 and U+2029 are escaped as well, whereas ä stays as UTF-8.
  Tabellenausgabe::JsonText(j, u"\"\\\t\n\r\x01\x0b\x1f\u2028\u2029ä");
  EXPECT_EQ(j, "\"\\\"\\\\\\t\\n\\r\\u0001\\u000b\\u001f\\u2028\\u2029ä\"");
  liste->Clear();
  Layout();
  EXPECT_EQ(Schreibe(Tabellenausgabe::kJson, 0, false), "[]\r\n");
}

TEST_F(Tabellentext, Zerlegen) {
  struct Fall {
    std::string text;
    std::vector<std::vector<std::string>> zeilen;
  };
  // CR, LF and CR LF each end a row, and a break at the very end opens no further one. So the
  // empty text has no rows, but "\r\n" has one row with one empty value. Quotation marks have no
  // meaning: a tab between them still separates.
  const std::vector<Fall> faelle = {
      {"", {}},
      {"a", {{"a"}}},
      {"1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
      {"a\t\t\t", {{"a", "", "", ""}}},
      {"\r\n", {{""}}},
      {"\n\n", {{""}, {""}}},
      {"a\rb\nc\r\n\r\nd", {{"a"}, {"b"}, {"c"}, {""}, {"d"}}},
      {"\"x\ty\"", {{"\"x", "y\""}}},
  };
  for (const Fall& f : faelle) {
    // Starts as true so that the check proves Zerlege resets the flag when nothing was cut.
    bool ab = true;
    const ui::Tabellentext t = DataGrid::Zerlege(f.text, ab);
    EXPECT_FALSE(ab);
    std::vector<std::vector<std::string>> zeilen;
    for (std::int32_t j = 0; j < t.Zeilen(); ++j) {
      zeilen.emplace_back();
      for (std::string_view w : t.Zeile(j))
        zeilen.back().emplace_back(w);
    }
    EXPECT_EQ(zeilen, f.zeilen) << f.text;
  }
  bool ab = false;
  // 1199 tabs separate 1200 empty values, of which the first 1000 are kept.
  std::string breit(1199, '\t');
  EXPECT_EQ(DataGrid::Zerlege(breit, ab).Zeile(0).size(), 1000u);
  EXPECT_TRUE(ab);
  std::string lang;
  for (int i = 0; i < 100001; ++i)
    lang += "x\n";
  EXPECT_EQ(DataGrid::Zerlege(lang, ab).Zeilen(), 100000);
  EXPECT_TRUE(ab);
}

TEST_F(Tabellentext, Einfuegen) {
  struct Fall {
    const char* name;
    std::int32_t zeile;
    bool anhaengen;
    bool zellen;
    std::string text;
    // Counts values accepted, not rows: a two by two block gives 4.
    std::int32_t geschrieben;
    std::vector<std::string> namen;
    std::vector<std::int32_t> groessen;
    std::string meldung;
    // The rows selected after the paste, which are the rows it reached, including appended ones.
    std::vector<std::int32_t> gewaehlt;
  };
  // Values beyond the last visible column are dropped without a message: "x\t7\t8\t9" writes 2. In
  // "\t\t\t" the first empty value is a valid name, the second is refused because the size needs a
  // number and keeps its 10, so 1 is counted and one message appears.
  const std::vector<Fall> faelle = {
      {"zwei mal zwei", 0, false, false, "1\t2\r\n3\t4\r\n", 4, {"1", "3"}, {2, 4}, "", {0, 1}},
      {"Zellblock", 0, false, true, "1\t2\r\n3\t4\r\n", 4, {"1", "3"}, {2, 4}, "", {0, 1}},
      {"ab Zeile 1 ohne Anhängen",
       1,
       false,
       false,
       "1\t2\r\n3\t4\r\n",
       2,
       {"a", "1"},
       {10, 2},
       "1 Zeilen passen nicht mehr in die Tabelle (CanUserAddRows ist aus).",
       {1}},
      {"ab Zeile 1 mit Anhängen",
       1,
       true,
       false,
       "1\t2\r\n3\t4\r\n",
       4,
       {"a", "1", "3"},
       {10, 2, 4},
       "",
       {1, 2}},
      {"mehr Werte als Spalten", 0, false, false, "x\t7\t8\t9", 2, {"x", "b"}, {7, 20}, "", {0}},
      {"leere Werte",
       0,
       false,
       false,
       "\t\t\t",
       1,
       {"", "b"},
       {10, 20},
       "1 Werte liessen sich nicht einfügen: Zeile 1, Grösse: Die Zelle braucht einen Wert vom Typ Int32.",
       {0}},
      {"ein CR LF", 0, false, false, "\r\n", 1, {"", "b"}, {10, 20}, "", {0}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    liste->Clear();
    gitter->Columns().Clear();
    fenster.reset();
    BauePakete({{"a", 10}, {"b", 20}});
    // Appended rows start from this package; "neu" and 0 must not show up in the results, because
    // the paste overwrites both.
    gitter->NewItemFactory = [] { return P("neu", 0); };
    gitter->SetValue(DataGrid::CanUserAddRowsProperty, f.anhaengen);
    if (f.zellen)
      gitter->SetSelectionUnit(DataGridSelectionUnit::Cell);
    gitter->KlickeZelle(f.zeile, 0, false, ModifierKeys::None, false);
    senke.Meldungen.clear();
    EXPECT_EQ(gitter->PasteText(f.text), f.geschrieben);
    std::vector<std::string> namen;
    std::vector<std::int32_t> groessen;
    for (std::int32_t i = 0; i < liste->Count(); ++i) {
      namen.push_back(PaketBei(i).Name);
      groessen.push_back(PaketBei(i).Groesse);
    }
    EXPECT_EQ(namen, f.namen);
    EXPECT_EQ(groessen, f.groessen);
    if (f.meldung.empty())
      EXPECT_TRUE(senke.Meldungen.empty()) << senke.Meldungen.front();
    else
      EXPECT_EQ(senke.Meldungen, std::vector{f.meldung});
    std::vector<std::int32_t> gewaehlt;
    for (std::int32_t i = 0; i < gitter->ZaehleZeilen(); ++i)
      if (gitter->Auswahl().IstAusgewaehlt(i))
        gewaehlt.push_back(i);
    EXPECT_EQ(gewaehlt, f.gewaehlt);
    if (f.zellen) {
      ASSERT_EQ(gitter->Zellbereiche().size(), 1u);
      // In cell mode the pasted block becomes the one selected range, ready for the next action.
      EXPECT_EQ(gitter->Zellbereiche()[0], (DataGridCellRange{0, 2, 0, 2}));
    }
  }
}

TEST_F(Tabellentext, MeldungenUndSperren) {
  BauePakete({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}, {"g", 7}});
  gitter->KlickeZelle(0, 1, false, ModifierKeys::None, false);
  // Sieben abgewiesene Werte: fünf beschrieben, dann „ …“.
  EXPECT_EQ(gitter->PasteText("x\nx\nx\nx\nx\nx\nx"), 0);
  ASSERT_EQ(senke.Meldungen.size(), 1u);
  // This refers into the sink's list and must not be used after the list is cleared further down.
  const std::string& m = senke.Meldungen[0];
  EXPECT_TRUE(m.starts_with("7 Werte liessen sich nicht einfügen: Zeile 1, Grösse: „x“")) << m;
  EXPECT_EQ(std::count(m.begin(), m.end(), ';'), 4) << m;
  EXPECT_TRUE(m.ends_with(" ….")) << m;
  // 1 200 Werte in einer Zeile: die ersten 1 000, die Meldung endet mit dem Satz der Grenzen.
  senke.Meldungen.clear();
  gitter->KlickeZelle(0, 0, false, ModifierKeys::None, false);
  // Two values plus 1198 further separators make 1200 values. Just two columns are visible, so 2
  // are written, and the cut is still reported.
  EXPECT_EQ(gitter->PasteText("q\t5" + std::string(1198, '\t')), 2);
  ASSERT_EQ(senke.Meldungen.size(), 1u);
  EXPECT_EQ(senke.Meldungen[0], "Eingefügt werden höchstens 100000 Zeilen und 1000 Werte je Zeile.");
  // Schreibgeschützt oder während einer Bearbeitung: nichts, keine Meldung.
  senke.Meldungen.clear();
  gitter->SetIsReadOnly(true);
  EXPECT_EQ(gitter->PasteText("z"), 0);
  gitter->SetIsReadOnly(false);
  gitter->Focus();
  ASSERT_TRUE(gitter->Beginne(nullptr));
  EXPECT_EQ(gitter->PasteText("z"), 0);
  // Ends the edit without committing, so the name still is the "q" pasted before.
  gitter->Beende(false, false);
  EXPECT_TRUE(senke.Meldungen.empty());
  EXPECT_EQ(PaketBei(0).Name, "q");
  // The cast selects the overload for a C string, the one that can receive null.
  EXPECT_THROW(gitter->PasteText(static_cast<const char*>(nullptr)), base::ArgumentNullFehler);
  // Ctrl+V liest die Ablage; eine Kopfzeile wird eingefügt wie jede andere.
  ablage->Ablagetext = "Name\tGrösse";
  // The name is accepted, but "Grösse" lands in the size column and is refused, which gives the
  // one message.
  Taste(Key::V, kStrg);
  EXPECT_EQ(PaketBei(0).Name, "Name");
  EXPECT_EQ(senke.Meldungen.size(), 1u) << "Grösse ist keine Zahl";
}

TEST_F(Tabellentext, KopieInEinLeeresGitterGibtDieWerte) {
  BauePakete({{"ein\tTab", 1}, {"zwei\r\nZeilen", -2}, {"Grüße 👍", 2147483647}, {"", 0}});
  gitter->SelectAll();
  gitter->Focus();
  Taste(Key::C, kStrg);
  const std::string kopie = ablage->Ablagetext.value_or("");
  // The copy is lossy for tabs and line breaks by design of the format, so the first two names are
  // expected with spaces; numbers, emoji and the empty name must return unchanged.
  const std::vector<std::string> erwartet = {"ein Tab", "zwei  Zeilen", "Grüße 👍", ""};

  auto zweite = Neu<DataGrid>();
  auto leer = std::make_shared<ObservableCollection>();
  zweite->Columns().Add(Textspalte("Name", NameBindung()));
  zweite->Columns().Add(Textspalte("Grösse", GroesseBindung()));
  zweite->SetItemsSource(leer);
  zweite->SetValue(DataGrid::CanUserAddRowsProperty, true);
  zweite->NewItemFactory = [] { return P("", 0); };
  // An empty grid has no cell to paste at. One row is therefore added and committed first; the
  // paste fills it and appends three more, 4 rows of 2 values making 8.
  ASSERT_TRUE(zweite->AddNewRow());
  zweite->Beende(true, false);
  ASSERT_EQ(leer->Count(), 1);
  zweite->KlickeZelle(0, 0, false, ModifierKeys::None, false);
  EXPECT_EQ(zweite->PasteText(kopie), 8);
  ASSERT_EQ(leer->Count(), 4);
  for (std::int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Als(leer->Item(i)).Name, erwartet[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Als(leer->Item(i)).Groesse, PaketBei(i).Groesse);
  }
  EXPECT_TRUE(senke.Meldungen.empty());
}

// Python liest, was die Ausgabe schreibt, und gibt je Zelle eine Zeile "zeile|spalte|wert" zurück.
std::string Python(const std::string& programm, const std::string& eingabe) {
  base::ProzessStart start;
  start.Programm = "/usr/bin/python3";
  start.Argumente = {"-c", programm};
  // Python's error text goes to the test's own error output, where a failed script can be
  // diagnosed.
  start.Fehlerausgabe = base::Umleitung::Erben;
  auto python = base::Prozess::Starte(start);
  python->Eingabe()->Schreibe(std::as_bytes(std::span(eingabe)));
  // The scripts read until the end of their input, so it must be closed before LiesAlles, or both
  // sides would wait for each other.
  python->Eingabe()->Schliesse();
  std::string aus = python->Ausgabe()->LiesAlles();
  // An exception or failed assert inside the script ends Python with a non-zero code and so fails
  // the test.
  EXPECT_EQ(python->Warte().Code, 0);
  return aus;
}

TEST_F(Tabellentext, PythonLiestJsonUndCsv) {
  if (!std::filesystem::exists("/usr/bin/python3"))
    GTEST_SKIP() << "kein python3";
  // Unlike the tab copy, JSON and the separated mode have to carry quotes, backslashes, line
  // breaks, outer spaces and a control character through unchanged.
  BauePakete({{"a\"b\\c", 1}, {"zeile\r\nzwei\tdrei", -7}, {" rand ", 0}, {"Grüße 👍 \x01", 42}});
  an->SetVisibility(Visibility::Visible);
  // "True" and "False" are both Python's text for a JSON Boolean and the text written in the
  // separated mode, so one expectation serves both readers.
  std::string erwartet;
  for (std::int32_t i = 0; i < 4; ++i)
    erwartet += PaketBei(i).Name + "|" + std::to_string(PaketBei(i).Groesse) + "|" +
                (PaketBei(i).An ? "True" : "False") + "\n";
  // The script formats the size with %d, which would fail if the output had written the number as
  // a string.
  const std::string json = Schreibe(Tabellenausgabe::kJson, 0, false);
  EXPECT_EQ(
      Python("import sys,json\n"
             "for z in json.loads(sys.stdin.buffer.read().decode('utf-8')):\n"
             "  sys.stdout.buffer.write(('%s|%d|%s\\n' % (z['Name'], z['Grösse'], z['An'])).encode())\n",
             json),
      erwartet);
  // The script opens the text with newline='' so that Python leaves the CR LF inside a quoted
  // field alone; it also checks the header row before the values.
  const std::string csv = Schreibe(Tabellenausgabe::kGetrennt, u';', false, true);
  EXPECT_EQ(Python("import sys,csv,io\n"
                   "r = list(csv.reader(io.StringIO(sys.stdin.buffer.read().decode('utf-8'), newline=''), "
                   "delimiter=';'))\n"
                   "assert r[0] == ['Name', 'Grösse', 'An'], r[0]\n"
                   "for z in r[1:]: sys.stdout.buffer.write(('%s|%s|%s\\n' % tuple(z)).encode())\n",
                   csv),
            erwartet);
}

}  // namespace
}  // namespace velmor::ui::test
