// Spaltenfilter: das Zerlegen der Filtertexte, das Prädikat über echten Spaltenarten (Zahlen, Texte,
// Werte ohne Wert, Kleinschreibung, die Kultur de-DE mit Dezimalkomma), angeheftete Zeilen,
// versteckte Spalten, gehende Spalten und werfende Zellen.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/Kultur.h"
#include "ui/controls/datagrid/SortierteQuelle.h"
#include "ui/controls/datagrid/Spaltenfilter.h"
#include "ui/controls/datagrid/tests/Kopfproben.h"

namespace velmor::ui {
namespace {

using test::Als;
using test::Gitterfenster;
using test::P;
using test::Paket;
using V = std::vector<std::string>;

TEST(SpaltenfilterTest, ZerlegtInDerFolgeDerVergleiche) {
  using F = FilterVergleich;
  struct Fall {
    const char* text;
    bool filter;
    F vergleich;
    const char* wert;
  };
  // An operator counts only at the start, and the longer one wins: "<=5" is KleinerGleich with
  // "5", not Kleiner with "=5", whereas "=<1" is Gleich with "<1". Text without an operator means
  // Enthaelt. Blanks around the value are cut, and blanks alone, including the no-break space C2
  // A0, are no filter. A bare "=" or "<>" is one, with an empty value.
  const Fall faelle[] = {
      {"", false, F::Enthaelt, ""},
      {"   \t ", false, F::Enthaelt, ""},
      {"\xC2\xA0", false, F::Enthaelt, ""},
      {" abc ", true, F::Enthaelt, "abc"},
      {"<=5", true, F::KleinerGleich, "5"},
      {"<= 5", true, F::KleinerGleich, "5"},
      {">=10", true, F::GroesserGleich, "10"},
      {"<>", true, F::Ungleich, ""},
      {"=", true, F::Gleich, ""},
      {"< 3", true, F::Kleiner, "3"},
      {">x", true, F::Groesser, "x"},
      {"=<1", true, F::Gleich, "<1"},
      {"a<b", true, F::Enthaelt, "a<b"},
  };
  for (const Fall& f : faelle) {
    const Spaltenfilter::Zerlegt z = Spaltenfilter::Zerlege(f.text);
    EXPECT_EQ(z.IstFilter, f.filter) << f.text;
    EXPECT_EQ(z.Vergleich, f.vergleich) << f.text;
    EXPECT_EQ(z.Wert, f.wert) << f.text;
  }
  const Spaltenfilter a{"Name", F::Kleiner, "5"};
  EXPECT_EQ(a, (Spaltenfilter{"Name", F::Kleiner, "5"}));
  EXPECT_NE(a, (Spaltenfilter{"Name", F::Groesser, "5"}));
  EXPECT_EQ(a.ToString(), "Spaltenfilter { Schluessel = Name, Vergleich = Kleiner, Wert = 5 }");
}

class FilternTest : public Gitterfenster {
 protected:
  Ref<DataGridTextColumn> text, vielleicht, komma;
  void TearDown() override {
    // The culture is set through a static call and would otherwise carry over from the de-DE test
    // into the tests after it.
    base::Kultur::SetzeAktuell(&base::Kultur::Invariant());
    Gitterfenster::TearDown();
  }
  // Zu Name, Grösse und An: die Grösse als Text, ein optionaler Wert und die Grösse durch 10.
  void BaueMit(const std::vector<std::int32_t>& groessen) {
    Baue(groessen);
    // Yields the same numbers as the size column but as strings, so that the same filter text can
    // be checked against both kinds of comparison.
    text = test::Textspalte("Text", test::Bindung<std::string>(BindingPath::Stufe<Paket, std::string>(
                                        "Text", [](Paket& p) { return std::to_string(p.Groesse); })));
    vielleicht = test::Textspalte(
        "Vielleicht",
        test::Bindung<std::optional<std::int32_t>>(BindingPath::Stufe<Paket, std::optional<std::int32_t>>(
            "Vielleicht", [](Paket& p) { return p.Vielleicht; })));
    // Size 9 becomes 0.9 and 25 becomes 2.5, which gives the filters decimal fractions to compare.
    komma = test::Textspalte("Komma", test::Bindung<double>(BindingPath::Stufe<Paket, double>(
                                          "Komma", [](Paket& p) { return p.Groesse / 10.0; })));
    gitter->Columns().Add(text);
    gitter->Columns().Add(vielleicht);
    gitter->Columns().Add(komma);
    Layout();
  }
};

TEST_F(FilternTest, VergleichtZahlenTexteUndLeereWerte) {
  BaueMit({9, 10, 100, 5});
  PaketVon(1).Name = "ABCD";
  PaketVon(2).Name = "xabc";
  PaketVon(0).Vielleicht = 7;
  // Each case has a column, a filter text and the names left over. For the optional column "="
  // finds the rows without a value and "<>" those with one. "<>3" also keeps the rows without a
  // value, as they aren't 3, while ">3" drops them. For the decimal column the values are 0.9,
  // 1.0, 10.0 and 0.5, so ">0.95" leaves the middle two.
  const std::vector<std::pair<std::function<DataGridColumn&()>, std::pair<const char*, V>>> faelle = {
      {[&]() -> DataGridColumn& { return *name; }, {"abc", V{"ABCD", "xabc"}}},
      {[&]() -> DataGridColumn& { return *groesse; }, {">=10", V{"ABCD", "xabc"}}},
      // Als Text ordnet "9" nach "10", "5" auch.
      {[&]() -> DataGridColumn& { return *text; }, {">=10", V{"p0", "ABCD", "xabc", "p3"}}},
      {[&]() -> DataGridColumn& { return *groesse; }, {"<= 9", V{"p0", "p3"}}},
      {[&]() -> DataGridColumn& { return *groesse; }, {"<=9", V{"p0", "p3"}}},
      {[&]() -> DataGridColumn& { return *vielleicht; }, {"=", V{"ABCD", "xabc", "p3"}}},
      {[&]() -> DataGridColumn& { return *vielleicht; }, {"<>", V{"p0"}}},
      {[&]() -> DataGridColumn& { return *vielleicht; }, {"<>3", V{"p0", "ABCD", "xabc", "p3"}}},
      {[&]() -> DataGridColumn& { return *vielleicht; }, {"=7", V{"p0"}}},
      {[&]() -> DataGridColumn& { return *vielleicht; }, {">3", V{"p0"}}},
      {[&]() -> DataGridColumn& { return *komma; }, {">0.95", V{"ABCD", "xabc"}}},
      {[&]() -> DataGridColumn& { return *name; }, {"   ", V{"p0", "ABCD", "xabc", "p3"}}},
  };
  for (const auto& [spalte, fall] : faelle) {
    spalte().SetFilterText(fall.first);
    EXPECT_EQ(Namen(), fall.second) << fall.first;
    // The case with blanks only must keep every row and also not count as a filter.
    EXPECT_EQ(gitter->HatFilter(), std::string(fall.first) != "   ") << fall.first;
    // Filters of several columns add up, so each case clears its own before the next one begins.
    spalte().SetFilterText("");
  }
  EXPECT_FALSE(gitter->HatFilter());
  // With the last filter gone the grid drops the view in between and shows its source directly.
  EXPECT_EQ(gitter->Sicht(), nullptr);
  // Zwei Spalten zugleich.
  name->SetFilterText("abc");
  // Both must hold: "abc" leaves ABCD with 10 and xabc with 100, and "<50" then takes xabc away.
  groesse->SetFilterText("<50");
  EXPECT_EQ(Namen(), V{"ABCD"});
}

TEST_F(FilternTest, DeutscheKulturLiestDezimalkommaUndGruppen) {
  BaueMit({9, 10, 25, 12345});
  base::Kultur::SetzeAktuell(&base::Kultur::Fuer("de-DE"));
  // The cells hold 0.9, 1.0, 2.5 and 1234.5, so only the first row falls out. The comma has to be
  // read as a decimal sign for that.
  komma->SetFilterText(">0,95");
  EXPECT_EQ(Namen(), (V{"p1", "p2", "p3"}));
  komma->SetFilterText("");
  // In de-DE the point separates groups, so this is one thousand and only 12345 passes. Read as
  // 1.0 it would let all four rows through.
  groesse->SetFilterText(">= 1.000");
  EXPECT_EQ(Namen(), V{"p3"});
  // Ein Wert, der keine Zahl ist, sucht im Text der Zelle (die Sortierfolge von de-DE bleibt den
  // Tests der Zellbindung vorbehalten, die sie samt Sprachumgebung erzeugen).
  groesse->SetFilterText("23");
  // Without an operator the digits are searched in the cell's text: "12345" contains "23", while
  // 9, 10 and 25 don't.
  EXPECT_EQ(Namen(), V{"p3"});
}

TEST_F(FilternTest, AngehefteteZeileBleibtBisZumNaechstenAnwenden) {
  BaueMit({1, 20, 30});
  groesse->SetFilterText(">10");
  EXPECT_EQ(Namen(), (V{"p1", "p2"}));
  const ObjektRef neu = P("neu", 2);
  // Pinned before it is added, so the row is already exempt when the filter first sees it. Its
  // size 2 fails ">10", yet it stays visible.
  gitter->Anheften(neu);
  liste->Add(neu);
  dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(Namen(), (V{"p1", "p2", "neu"}));
  // Setting any filter applies all of them afresh and ends the pinning. "neu" then fails both
  // filters and disappears.
  name->SetFilterText("p");
  EXPECT_EQ(Namen(), (V{"p1", "p2"}));
  // Ohne Filter wird nichts angeheftet.
  name->SetFilterText("");
  groesse->SetFilterText("");
  gitter->Anheften(P("x", 0));
  groesse->SetFilterText(">10");
  // "neu" is still in the list with size 2, but its former pinning doesn't come back with the
  // filter.
  EXPECT_EQ(Namen(), (V{"p1", "p2"}));
}

TEST_F(FilternTest, VersteckteUndGehendeSpaltenUndWerfendeZellen) {
  BaueMit({1, 20, 30});
  // Hiding a column doesn't switch off its filter: the rows are still judged by its values.
  groesse->SetVisibility(Visibility::Collapsed);
  groesse->SetFilterText(">10");
  EXPECT_EQ(Namen(), (V{"p1", "p2"}));
  // A column takes its filter with it when it leaves the grid, so all three rows return.
  gitter->Columns().Remove(groesse.get());
  EXPECT_FALSE(gitter->HatFilter());
  EXPECT_EQ(Namen(), (V{"p0", "p1", "p2"}));
  // Eine Zelle, die beim Lesen wirft, versteckt ihre Zeile; der behandelte Fehler kommt einmal an.
  test::Fehlersenke senke;
  auto wirft = test::Textspalte("Wirft", test::Bindung<std::string>(BindingPath::Stufe<Paket, std::string>(
                                             "Wirft", [](Paket& p) -> std::string {
                                               // Only p1 throws. As "p" occurs in all three names,
                                               // its absence below can come from the exception
                                               // alone.
                                               if (p.Name == "p1")
                                                 throw std::runtime_error("kaputt");
                                               return p.Name;
                                             })));
  gitter->Columns().Add(wirft);
  wirft->SetFilterText("p");
  EXPECT_EQ(Namen(), (V{"p0", "p2"}));
  EXPECT_FALSE(senke.Meldungen.empty());
}

}  // namespace
}  // namespace velmor::ui
