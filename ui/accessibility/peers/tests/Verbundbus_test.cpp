// Die Peers der zusammengesetzten Steuerelemente gegen einen echten Bildschirmleser: ein eigener
// Sitzungsbus, der Busstarter von at-spi2-core mit Barrierebus und Verzeichnis und pyatspi unter
// Debians python3, der Textfelder, ein Datengitter, einen Baum und einen Kalender liest und bedient.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>

#include "base/JsonLeser.h"
#include "base/Ortszeit.h"
#include "base/Prozess.h"
#include "base/Uhr.h"
#include "base/tests/Orte.h"
#include "terminal/Emulator.h"
#include "terminal/Pseudokonsole.h"
#include "ui/accessibility/atspi/AtspiDienst.h"
#include "ui/accessibility/atspi/AtspiUebersetzung.h"
#include "ui/accessibility/peers/tests/Peerbus.h"
#include "ui/accessibility/peers/tests/Peertest.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/controls/calendar/Kalenderformat.h"
#include "ui/controls/calendar/Kalendertage.h"
#include "ui/controls/calendar/Kalenderzellen.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridCell.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/controls/diagram/DiagramSurface.h"
#include "ui/controls/dialogs/Wizard.h"
#include "ui/controls/dialogs/WizardPage.h"
#include "ui/controls/docking/DockContent.h"
#include "ui/controls/docking/DockTabGroup.h"
#include "ui/controls/items/ListView.h"
#include "ui/controls/navigation/SelectorBar.h"
#include "ui/controls/pickers/DatePicker.h"
#include "ui/controls/pickers/DateTimePicker.h"
#include "ui/controls/pickers/TimePicker.h"
#include "ui/controls/propertygrid/PropertyGrid.h"
#include "ui/controls/terminal/TerminalSpiegel.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/controls/text/MaskedTextBox.h"
#include "ui/controls/text/PasswordBox.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Zelltext.h"
#include "ui/controls/treeview/Baumdaten.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/core/BindingPath.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"
#include "ui/hosts/linux/dbus/DBusVerbindung.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

using dbus::DBusVerbindung;

// Sets the automation name and a fixed size on a fresh control and hands the same reference back,
// so that creation, naming and sizing fit into one assignment. The fixed sizes keep the layout
// independent of the content.
template <class T>
Ref<T> Benannt(Ref<T> e, const char* name, double breite, double hoehe) {
  e->AutomationDaten().SetName(name);
  e->SetWidth(breite);
  e->SetHeight(hoehe);
  return e;
}

// Data object behind both the grid rows and the tree nodes. The grid reads Name and Laenge, while
// the tree reads Kinder and keeps its expansion state in Offen.
class Eintrag final : public VelmorObject {
 public:
  // The function-local static is built once, on first use, and links this type to its base type.
  // TypVon returns this same object, so type checks can work by identity and base chain.
  static const Typ& KlassenTyp() {
    static const Typ typ("Verbundeintrag", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  // Laenge is computed from the member Name and not from the parameter, which has already been
  // moved from. This works because Name is declared before Laenge and is therefore initialised
  // first. The size counts bytes: "Zeile 2" gives 7.
  explicit Eintrag(std::string name, std::vector<Ref<Eintrag>> kinder = {})
      : Name(std::move(name)), Laenge(static_cast<std::int32_t>(Name.size())) {
    // A leaf keeps Kinder null instead of holding an empty collection; the tree's child function
    // passes that null on as "no children".
    if (!kinder.empty())
      Kinder = Neu<ObservableCollection>(std::vector<ObjektRef>(kinder.begin(), kinder.end()));
  }
  std::string ToString() const override { return Name; }
  std::string Name;
  // Anfangs die Länge des Namens; das Gitter schreibt sie als ganze Zahl zurück.
  std::int32_t Laenge;
  Ref<ObservableCollection> Kinder;
  bool Offen = false;
};

// Builds a column that can only be read: the path gets a getter but no setter, and the binding is
// created with false. The test relies on this when it expects the name cell to be read-only, in
// contrast to the "Länge" column below.
Ref<DataGridTextColumn> Spalte(const char* kopf, std::function<std::string(Eintrag&)> lies) {
  auto s = Neu<DataGridTextColumn>();
  s->SetHeader(Neu<Zeichenkette>(kopf));
  s->SetWidth(GridLength{90, GridUnitType::Pixel});
  s->SetBinding(Zellbindung<>::Aus(std::shared_ptr<const IBindingPath<Eintrag, std::string>>(
                                       BindingPath::Stufe<Eintrag, std::string>(kopf, std::move(lies))),
                                   false));
  return s;
}

// Builds the whole scene in its constructor: each control is configured completely, sorted into
// three side-by-side stacks and only then put into the window. The members hold references to the
// same controls, so a test can compare what the reader reported with the real state.
struct Verbund {
  Verbund() {
    notiz = Benannt(Neu<TextBox>(), "Notiz", 180, 60);
    notiz->SetAcceptsReturn(true);
    // The text is chosen for its offsets. The first line has 11 units plus the line break, so the
    // second starts at 12. It has 24 units, which makes 36 in total. The "ö" is one UTF-16 unit
    // but two UTF-8 bytes, so counting bytes would give 37 and fail the test.
    notiz->SetText("Erste Zeile\nzweite Zeile mit Wörtern");
    plz = Benannt(Neu<MaskedTextBox>(), "PLZ", 100, 24);
    plz->SetMask("0000");
    kennwort = Benannt(Neu<PasswordBox>(), "Kennwort", 100, 24);
    kennwort->SetPassword(std::string_view("geheim"));
    tabelle = Benannt(Neu<DataGrid>(), "Tabelle", 200, 110);
    // With rows 20 high, only a handful of the 50 rows fit into the 110 high grid. A reported row
    // count of 50 therefore has to come from the data and not from the rows on screen.
    tabelle->SetRowHeight(20);
    // Single selection makes the outcome of selecting a row over the bus unambiguous: the test
    // expects exactly {3}.
    tabelle->SetSelectionMode(SelectionMode::Single);
    tabelle->Columns().Add(Spalte("Name", [](Eintrag& e) { return e.Name; }));
    // This column is built by hand because Spalte only accepts a text getter. Here the value is an
    // integer and needs a setter as well.
    auto laenge = Neu<DataGridTextColumn>();
    laenge->SetHeader(Neu<Zeichenkette>("Länge"));
    laenge->SetWidth(GridLength{90, GridUnitType::Pixel});
    // Getter, setter and the true flag make the column editable. As the path is typed as a 32-bit
    // integer, text entered in the cell must be converted first; that is where "viel" is refused
    // and "12" is accepted.
    laenge->SetBinding(Zellbindung<>::Aus(
        std::shared_ptr<const IBindingPath<Eintrag, std::int32_t>>(BindingPath::Stufe<Eintrag, std::int32_t>(
            "Laenge", [](Eintrag& e) { return e.Laenge; },
            [](Eintrag& e, const std::int32_t& w) { e.Laenge = w; })),
        true));
    tabelle->Columns().Add(laenge);
    std::vector<ObjektRef> zeilen;
    // The row number equals the index, so an expected text such as "Zeile 2" also identifies the
    // row. Rows 0 to 9 have length 7, the others length 8.
    for (int i = 0; i < 50; ++i)
      zeilen.push_back(Neu<Eintrag>("Zeile " + std::to_string(i)));
    tabelle->SetItemsSource(Neu<ObservableCollection>(std::move(zeilen)));
    baum = Benannt(Neu<TreeView>(), "Baum", 180, 100);
    auto daten = std::make_shared<Baumdaten<Eintrag>>([](Eintrag& e) -> ListeRef { return e.Kinder; });
    // Ties the expansion of a node to Offen in both directions: the tree reads the flag through
    // the getter and stores a change through the setter.
    daten->Aufgeklappt = BindingPath::Stufe<Eintrag, bool>(
        "Offen", [](Eintrag& e) { return e.Offen; }, [](Eintrag& e, const bool& w) { e.Offen = w; });
    baum->SetBaum(daten);
    // Two roots, of which only "a" has children. Collapsed, the tree shows 2 rows (a, b); with "a"
    // expanded it shows 4 (a, a1, a2, b). The test checks both counts.
    baum->SetItemsSource(Neu<ObservableCollection>(std::vector<ObjektRef>{
        Neu<Eintrag>("a", std::vector<Ref<Eintrag>>{Neu<Eintrag>("a1"), Neu<Eintrag>("a2")}),
        Neu<Eintrag>("b")}));
    kalender = Benannt(Neu<Calendar>(), "Kalender", 200, 180);
    // The culture is fixed because the test compares literal German day names and dates; otherwise
    // the expectations would depend on the settings of the machine.
    kalender->SetKalenderformat(Kalenderformat::Fuer("de-CH"));
    kalender->SetDisplayDate(base::DateTime::Aus(2024, 6, 1));
    // A range with equal start and end blocks exactly one day, the 20th, which lies in the
    // displayed month and so can be reached by the reader.
    kalender->BlackoutDates().Add(std::make_shared<CalendarDateRange>(base::DateTime::Aus(2024, 6, 20),
                                                                      base::DateTime::Aus(2024, 6, 20)));
    auto links = Neu<StackPanel>();
    for (const Ref<UIElement>& e : std::vector<Ref<UIElement>>{notiz, plz, kennwort, baum})
      links->FuegeHinzu(e);
    auto rechts = Neu<StackPanel>();
    rechts->FuegeHinzu(tabelle);
    rechts->FuegeHinzu(kalender);
    rechnung = Waehler<DatePicker>("Rechnungsdatum");
    rechnung->SetSelectedDate(base::DateTime::Aus(2024, 3, 5));
    termin = Waehler<DateTimePicker>("Termin");
    termin->SetValue(base::DateTime::Aus(2024, 3, 5, 10, 30, 0));
    beginn = Waehler<TimePicker>("Beginn");
    beginn->SetSelectedTime(base::TimeSpan::Aus(9, 15, 0));
    auto waehler = Neu<StackPanel>();
    for (const Ref<UIElement>& e : std::vector<Ref<UIElement>>{rechnung, termin, beginn})
      waehler->FuegeHinzu(e);
    auto spalten = Neu<StackPanel>();
    spalten->SetOrientation(Orientation::Horizontal);
    spalten->FuegeHinzu(links);
    spalten->FuegeHinzu(rechts);
    spalten->FuegeHinzu(waehler);
    // The window comes last because it takes over the finished element tree. It is also the last
    // member declared, so it is destroyed before the references to the controls are released.
    fenster = std::make_unique<Peerfenster>(std::vector<Ref<UIElement>>{spalten});
  }

  Ref<TextBox> notiz;
  Ref<MaskedTextBox> plz;
  Ref<PasswordBox> kennwort;
  Ref<DataGrid> tabelle;
  Ref<TreeView> baum;
  Ref<Calendar> kalender;
  Ref<DatePicker> rechnung;
  Ref<DateTimePicker> termin;
  Ref<TimePicker> beginn;
  std::unique_ptr<Peerfenster> fenster;

 private:
  // Works for the three picker types because each of them offers SetKalenderformat. Setting the
  // culture here, before a caller assigns a value, keeps the displayed text of all three in the
  // same format.
  template <class T>
  static Ref<T> Waehler(const char* name) {
    auto w = Benannt(Neu<T>(), name, 200, 28);
    w->SetKalenderformat(Kalenderformat::Fuer("de-CH"));
    return w;
  }
};

// Heute ist der 10. Juni 2024 (ein Montag) in UTC.
struct Heute {
  base::Testuhr uhr;
  // The time zone must be set before the conversion, since WeltzeitVon turns local time into
  // universal time. With UTC, local midnight on 10 June stays midnight on 10 June; a zone with an
  // offset would shift the instant.
  Heute() {
    setenv("TZ", "UTC", 1);
    tzset();
    const auto welt = base::WeltzeitVon(base::DateTime::Aus(2024, 6, 10));
    uhr.StelleWand(base::WandzeitAus(welt->Weltzeit));
    Kalenderdienst::SetzeUhr(&uhr);
  }
  // The calendar service holds only a pointer to the clock member. It is reset here, before uhr
  // itself is destroyed, so the service is not left with a dangling pointer.
  ~Heute() { Kalenderdienst::SetzeUhr(nullptr); }
};

class VerbundbusTest : public Peerbustest {
 protected:
  // Lets the base fixture drive this window forward while it waits for the reader. Without it,
  // requests and key presses would not be worked through on the UI side.
  void Takt() override { v_.fenster->Fenster.Takt(); }

  void Starte() { Bette(v_.fenster->Fenster.Baum); }

  // Declared before v_ on purpose. The test clock is installed before the calendar and the pickers
  // are created, and because members are destroyed in reverse order it stays in place until they
  // are gone.
  Heute heute_;
  Verbund v_;
};

// The reader works through its whole script first and returns its findings as one JSON object; the
// checks follow afterwards. Keys describing earlier moments are therefore snapshots taken by the
// reader, whereas anything read from v_ is the final state after all its actions.
TEST_F(VerbundbusTest, LeserLiestUndBedientZusammengesetzteSteuerelemente) {
  Starte();
  const auto ergebnis = LaufeLeser("verbund");
  // A fatal assertion inside a helper leaves only that helper, not the test. This check stops here
  // instead of evaluating a result that was never produced.
  ASSERT_FALSE(HasFailure());
  const auto& j = ergebnis.Wert;
  // Turns a JSON array into integers. An element that is not a number becomes -1, which shows up
  // as a readable mismatch in the comparison.
  const auto zahlen = [&](const char* name) {
    std::vector<std::int64_t> z;
    for (const auto& e : Teil(j, name).Elemente())
      z.push_back(static_cast<std::int64_t>(e.AlsDouble().value_or(-1)));
    return z;
  };
  // Like zahlen, but for mixed arrays: text is kept and numbers are written as integers. An answer
  // such as ["zweite ", 12, 19] can thus be compared with a single list of strings.
  const auto texte = [&](const char* name) {
    std::vector<std::string> z;
    for (const auto& e : Teil(j, name).Elemente())
      z.push_back(e.IstText() ? e.Inhalt()
                              : std::to_string(static_cast<std::int64_t>(e.AlsDouble().value_or(-1))));
    return z;
  };
  // Attaches the complete JSON text to each failure reported from here on, so a wrong value can be
  // judged together with the others.
  SCOPED_TRACE(ergebnis.Text);

  // Mehrzeiliges Textfeld: Text, Caret, Auswahl, Wort und Zeile in UTF-16-Einheiten, dann ersetzt.
  EXPECT_EQ(Teil(j, "notiz_text").Inhalt(), "Erste Zeile\nzweite Zeile mit Wörtern");
  EXPECT_EQ(Teil(j, "notiz_laenge").AlsDouble(), 36);
  EXPECT_TRUE(Teil(j, "notiz_mehrzeilig").Wahrheit());
  EXPECT_TRUE(Teil(j, "notiz_caret_gesetzt").Wahrheit());
  EXPECT_EQ(Teil(j, "notiz_caret").AlsDouble(), 5);
  EXPECT_EQ(zahlen("notiz_auswahl"), (std::vector<std::int64_t>{0, 5}));
  // The word range includes the space after the word: it starts at 12, right after the line break,
  // and ends at 12 + 7 = 19. The line range below runs from 12 to 36 and has no line break,
  // because it is the last line.
  EXPECT_EQ(texte("notiz_wort"), (std::vector<std::string>{"zweite ", "12", "19"}));
  EXPECT_EQ(texte("notiz_zeile"), (std::vector<std::string>{"zweite Zeile mit Wörtern", "12", "36"}));
  EXPECT_TRUE(Teil(j, "notiz_gesetzt").Wahrheit());
  EXPECT_EQ(Teil(j, "notiz_danach").Inhalt(), "Neu\nText");
  EXPECT_EQ(v_.notiz->Text(), "Neu\nText");

  // Ein Text, den die Maske ablehnt, antwortet False und lässt das Feld, wie es war.
  EXPECT_FALSE(Teil(j, "plz_abgelehnt").Wahrheit());
  EXPECT_TRUE(Teil(j, "plz_gesetzt").Wahrheit());
  EXPECT_EQ(Teil(j, "plz_text").Inhalt(), "8000");

  EXPECT_EQ(Teil(j, "kennwort_rolle").Inhalt(), "password text");
  // The field does hold a password, set when the scene was built. The bus must report the role but
  // none of the content.
  EXPECT_EQ(Teil(j, "kennwort_text").Inhalt(), "");

  EXPECT_EQ(Teil(j, "tabelle_zeilen").AlsDouble(), 50);
  EXPECT_EQ(Teil(j, "tabelle_spalten").AlsDouble(), 2);
  EXPECT_EQ(Teil(j, "tabelle_zelle").Inhalt(), "Zeile 2");
  EXPECT_EQ(Teil(j, "tabelle_kopf").Inhalt(), "Länge");
  EXPECT_TRUE(Teil(j, "tabelle_gewaehlt_gesetzt").Wahrheit());
  EXPECT_EQ(zahlen("tabelle_gewaehlt"), (std::vector<std::int64_t>{3}));
  EXPECT_EQ(v_.tabelle->SelectedIndex(), 3);

  // Die Zelle der Länge: bearbeitbar, eine unlesbare Zahl abgelehnt und mit der Meldung des Gitters
  // dringlich angesagt, eine lesbare übernommen.
  EXPECT_EQ(Teil(j, "zelle_text").Inhalt(), "7");
  EXPECT_TRUE(Teil(j, "zelle_bearbeitbar").Wahrheit());
  EXPECT_TRUE(Teil(j, "name_nur_lesbar").Wahrheit());
  const auto& abgelehnt = Teil(j, "zelle_abgelehnt");
  EXPECT_FALSE(Teil(abgelehnt, "antwort").Wahrheit());
  EXPECT_TRUE(std::any_of(Teil(abgelehnt, "ansagen").Elemente().begin(),
                          Teil(abgelehnt, "ansagen").Elemente().end(), [](const base::JsonWert& a) {
                            // Only the beginning of the message is compared. Urgency 2 is the
                            // assertive level of AT-SPI, in contrast to the polite level 1
                            // expected for terminal output below.
                            return Teil(a, "text").Inhalt().starts_with("„viel“ ist keine ganze Zahl") &&
                                   Teil(a, "dringlichkeit").AlsDouble() == 2;
                          }));
  EXPECT_TRUE(Teil(j, "zelle_gesetzt").Wahrheit());
  EXPECT_EQ(Teil(j, "zelle_danach").Inhalt(), "12");
  // The cast is valid because the source contains nothing but Eintrag objects. The name of this
  // row is still "Zeile 2" with 7 characters, so a 12 can only come from the value written over
  // the bus.
  EXPECT_EQ(static_cast<Eintrag&>(*v_.tabelle->ItemsSource()->Item(2)).Laenge, 12);

  EXPECT_EQ(Teil(j, "baum_a_stufe").Inhalt(), "1");
  EXPECT_EQ(texte("baum_a_aktionen_vorher"),
            (std::vector<std::string>{"expand", "select", "scroll into view"}));
  EXPECT_TRUE(Teil(j, "baum_aufgeklappt").Wahrheit());
  EXPECT_EQ(Teil(j, "baum_offen_zeilen").AlsDouble(), 4);
  EXPECT_EQ(Teil(j, "baum_a2_stufe").Inhalt(), "2");
  // The position counts among siblings, not among visible rows: a2 is the second child of "a",
  // although it stands in the third row.
  EXPECT_EQ(Teil(j, "baum_a2_stelle").Inhalt(), "2");
  EXPECT_EQ(texte("baum_a_aktionen_offen"),
            (std::vector<std::string>{"collapse", "select", "scroll into view"}));
  EXPECT_TRUE(Teil(j, "baum_zugeklappt").Wahrheit());
  EXPECT_EQ(Teil(j, "baum_zu_zeilen").AlsDouble(), 2);
  EXPECT_EQ(v_.baum->ZeilenAnzahl(), 2);

  // June 2024 begins on a Saturday, so with weeks starting on Monday it would fit into five rows
  // (5 + 30 = 35 cells). The calendar is nevertheless expected to report six rows of seven days.
  EXPECT_EQ(Teil(j, "kalender_zeilen").AlsDouble(), 6);
  EXPECT_EQ(Teil(j, "kalender_spalten").AlsDouble(), 7);
  EXPECT_EQ(Teil(j, "kalender_zelle").Inhalt(), "Montag, 10. Juni 2024");
  EXPECT_EQ(Teil(j, "kalender_kopf").Inhalt(), "Montag");
  EXPECT_TRUE(Teil(j, "kalender_gewaehlt").Wahrheit());
  EXPECT_FALSE(Teil(j, "kalender_gesperrt").Wahrheit());
  // The refused attempt must leave no trace: the selected day is still the 10th, as chosen before.
  EXPECT_EQ(v_.kalender->SelectedDate(), base::DateTime::Aus(2024, 6, 10));

  // Die Wähler zeigen ihren Wert als Text; ein unlesbarer Text an Zeit- und Datumszeitwähler antwortet
  // False, lässt den Wert und wird mit der Meldung des Peers dringlich angesagt.
  EXPECT_EQ(Teil(j, "rechnung_text").Inhalt(), "05.03.2024");
  EXPECT_EQ(Teil(j, "termin_text").Inhalt(), v_.termin->Text());
  // The line above compares the reader's text with the control's own text, so two empty strings
  // would also match. This check rules that out.
  EXPECT_FALSE(v_.termin->Text().empty());
  EXPECT_EQ(Teil(j, "beginn_text").Inhalt(), "09:15");
  EXPECT_TRUE(Teil(j, "beginn_bearbeitbar").Wahrheit());
  EXPECT_TRUE(Teil(j, "rechnung_gesetzt").Wahrheit());
  EXPECT_EQ(Teil(j, "rechnung_danach").Inhalt(), "08.03.2024");
  EXPECT_EQ(v_.rechnung->SelectedDate(), base::DateTime::Aus(2024, 3, 8));
  EXPECT_TRUE(Teil(j, "beginn_gesetzt").Wahrheit());
  EXPECT_EQ(Teil(j, "beginn_danach").Inhalt(), "14:45");
  // Each row pairs a JSON key with the full announcement expected for it. Unlike the grid message,
  // these texts are compared completely.
  const struct Abgelehnt {
    const char* Schluessel;
    std::string Ansage;
  } abgelehnte[] = {{"beginn_abgelehnt", "„Mittag“ ist keine Zeit."},
                    {"termin_abgelehnt", "„morgen“ ist kein Datum."}};
  for (const auto& a : abgelehnte) {
    SCOPED_TRACE(a.Schluessel);
    const auto& e = Teil(j, a.Schluessel);
    EXPECT_FALSE(Teil(e, "antwort").Wahrheit());
    EXPECT_TRUE(std::any_of(Teil(e, "ansagen").Elemente().begin(), Teil(e, "ansagen").Elemente().end(),
                            [&](const base::JsonWert& w) {
                              return Teil(w, "text").Inhalt() == a.Ansage &&
                                     Teil(w, "dringlichkeit").AlsDouble() == 2;
                            }));
  }
  // The rejected texts must not have changed anything. The start time keeps the 14:45 set before,
  // not the initial 9:15, and the appointment still has its initial value.
  EXPECT_EQ(v_.beginn->SelectedTime(), base::TimeSpan::Aus(14, 45, 0));
  EXPECT_EQ(v_.termin->Value(), base::DateTime::Aus(2024, 3, 5, 10, 30, 0));
}

// Wie ein Bildschirmleser den Pfeiltasten durch den Kalender folgt: jedes Fokusereignis nennt den Tag
// im langen Datumsmuster, heute mit „Heute“ im Hilfetext; gelesen wird, was der Kalender zeigt.
TEST_F(VerbundbusTest, PfeiltastenDurchDenKalender) {
  Starte();
  // One step for the initial focus and three for the right arrow key, which leads from the 10th to
  // the 13th.
  constexpr int kSchritte = 4;
  const Schrittleser schritte =
      StarteSchrittleser("wanderer", "kalender.json", "gelesen", {std::to_string(kSchritte)});
  const auto& datei = schritte.Datei;
  const auto& leser = schritte.Prozess;
  // Waits for the reader's progress count. Stage 0 is awaited before the first focus change, so
  // the reader is already listening when the first event occurs.
  auto gelesen = [&](int stand) { return Gelesen(schritte, std::to_string(stand)); };
  ASSERT_TRUE(gelesen(0));
  // Looks the day up in the displayed month, which gives a block and a cell within it. If the day
  // is not found the button stays null, and the assertion below ends the test before it is used.
  const auto f = v_.kalender->Finde(base::DateTime::Aus(2024, 6, 10), v_.kalender->DisplayDate());
  CalendarDayButton* heute = f ? v_.kalender->Tagesknopf(f.Block, f.Zelle) : nullptr;
  ASSERT_TRUE(heute);
  ASSERT_TRUE(heute->Focus());
  ASSERT_TRUE(gelesen(1));
  auto& fenster = *v_.fenster->Fenster.Fenster;
  // Counting starts at 2 because setting the focus was already step 1. Waiting after each key
  // keeps the reader from querying a focused cell when the focus has already moved on.
  for (int i = 2; i <= kSchritte; ++i) {
    fenster.Sende(EingabeEreignis::Taste(true, Key::Right, ModifierKeys::None, false, 0));
    fenster.Sende(EingabeEreignis::Taste(false, Key::Right, ModifierKeys::None, false, 0));
    ASSERT_TRUE(gelesen(i)) << i;
  }
  std::optional<base::ProzessEnde> ende;
  // The end of the process is stored by the condition itself, so the exit code is available once
  // the wait succeeds. The window keeps running during the wait, as the reader may still have
  // questions.
  ASSERT_TRUE(Drehe([&] { return (ende = leser->Ende()).has_value(); }, std::chrono::seconds(30)));
  ASSERT_EQ(ende->Code, 0);
  const std::string text = Dateitext(datei);
  const auto j = base::JsonLeser().Lies(text);
  ASSERT_TRUE(j.IstObjekt()) << text;
  const auto& fokus = Teil(j, "fokus").Elemente();
  // The exact count matters: a duplicate focus event for one key press would fail here just as a
  // missing one would.
  ASSERT_EQ(fokus.size(), static_cast<std::size_t>(kSchritte)) << text;
  const std::vector<std::string> tage = {"Montag, 10. Juni 2024", "Dienstag, 11. Juni 2024",
                                         "Mittwoch, 12. Juni 2024", "Donnerstag, 13. Juni 2024"};
  // The snapshot is kept in a variable for the whole loop because the node pointers taken from it
  // below refer into it.
  const auto stand = v_.fenster->Fenster.Stand();
  for (std::size_t i = 0; i < fokus.size(); ++i) {
    SCOPED_TRACE(tage[i]);
    EXPECT_EQ(Teil(fokus[i], "name").Inhalt(), tage[i]);
    EXPECT_EQ(Teil(fokus[i], "rolle").Inhalt(), "table cell");
    // Only the first day carries the help text, since the test clock is set to 10 June.
    EXPECT_EQ(Teil(fokus[i], "beschreibung").Inhalt(), i == 0 ? "Heute" : "");
    // Translates the object path reported by the reader back into a node number and looks it up in
    // the tree. This proves that the event came from the very node that carries the day's name,
    // not merely from one with equal text.
    const auto* k = stand->Knoten(AtspiUebersetzung::Kennung(Teil(fokus[i], "pfad").Inhalt()));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Name, tage[i]);
    EXPECT_EQ(k->Hilfetext, Teil(fokus[i], "beschreibung").Inhalt());
  }
  EXPECT_EQ(v_.kalender->AktuellerTag(), base::DateTime::Aus(2024, 6, 13));
}

// Wie ein Bildschirmleser den Pfeiltasten durch das Datengitter folgt: jedes Fokusereignis nennt die
// aktuelle Zelle mit dem Text, den das Gitter in ihr zeigt.
TEST_F(VerbundbusTest, PfeiltastenDurchDasGitter) {
  Starte();
  // Starting at row 0, column 0, the keys lead to (1,0), (2,0), (2,1) and finally (1,1). Both
  // directions and both columns are covered.
  const std::vector<Key> tasten = {Key::Down, Key::Down, Key::Right, Key::Up};
  // One more than the number of keys, because focusing the grid yields the first event.
  const int schritte = static_cast<int>(tasten.size()) + 1;
  const Schrittleser leser =
      StarteSchrittleser("wanderer", "gitter.json", "gelesen", {std::to_string(schritte)});
  auto gelesen = [&](int stand) { return Gelesen(leser, std::to_string(stand)); };
  ASSERT_TRUE(gelesen(0));
  auto& gitter = *v_.tabelle;
  // The click fixes the current cell before the grid receives the focus, so the first focus event
  // has a defined target. Click and focus together are expected to count as one step.
  gitter.KlickeZelle(0, 0, false, ModifierKeys::None, true);
  ASSERT_TRUE(gitter.Focus());
  ASSERT_TRUE(gelesen(1));
  auto& fenster = *v_.fenster->Fenster.Fenster;
  // Nach jedem Schritt: was die aktuelle Zelle zeigt und ihr Knoten im Stand.
  std::vector<std::string> gezeigt;
  std::vector<std::int32_t> knoten;
  // Records the text and node number of the current cell at the moment of each step. Doing so only
  // after the run would capture just the last position.
  auto merke = [&] {
    const DataGridCellInfo aktuell = gitter.CurrentCell();
    DataGridCell* zelle =
        gitter.Zeilenbereich()->ZelleBei(aktuell.Zeile, gitter.Columns().IndexOf(aktuell.Spalte));
    ASSERT_NE(zelle, nullptr);
    // The type is checked before the cast, because the element in a cell depends on the column and
    // the cast itself checks nothing.
    ASSERT_TRUE(zelle->Element()->TypVon().IstEin(Zelltext::KlassenTyp()));
    gezeigt.push_back(static_cast<Zelltext&>(*zelle->Element()).Text());
    knoten.push_back(IdVon(*zelle));
  };
  merke();
  for (std::size_t i = 0; i < tasten.size(); ++i) {
    fenster.Sende(EingabeEreignis::Taste(true, tasten[i], ModifierKeys::None, false, 0));
    fenster.Sende(EingabeEreignis::Taste(false, tasten[i], ModifierKeys::None, false, 0));
    // Key 0 produces the second event, hence the offset of 2.
    ASSERT_TRUE(gelesen(static_cast<int>(i) + 2)) << i;
    merke();
  }
  std::optional<base::ProzessEnde> ende;
  ASSERT_TRUE(Drehe([&] { return (ende = leser.Prozess->Ende()).has_value(); }, std::chrono::seconds(30)));
  ASSERT_EQ(ende->Code, 0);
  const std::string text = Dateitext(leser.Datei);
  const auto j = base::JsonLeser().Lies(text);
  ASSERT_TRUE(j.IstObjekt()) << text;
  const auto& fokus = Teil(j, "fokus").Elemente();
  ASSERT_EQ(fokus.size(), static_cast<std::size_t>(schritte)) << text;
  // The last two entries are the lengths of "Zeile 2" and "Zeile 1", both 7. The text alone cannot
  // tell these cells apart, which is why the node numbers are compared as well.
  EXPECT_EQ(gezeigt, (std::vector<std::string>{"Zeile 0", "Zeile 1", "Zeile 2", "7", "7"}));
  for (std::size_t i = 0; i < fokus.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Teil(fokus[i], "name").Inhalt(), gezeigt[i]);
    EXPECT_EQ(Teil(fokus[i], "rolle").Inhalt(), "table cell");
    EXPECT_EQ(AtspiUebersetzung::Kennung(Teil(fokus[i], "pfad").Inhalt()), knoten[i]);
  }
  EXPECT_EQ(gitter.CurrentCell().Zeile, 1);
  EXPECT_EQ(gitter.Columns().IndexOf(gitter.CurrentCell().Spalte), 1);
}

// Eine Shell auf einer echten Pseudokonsole in der Terminalansicht, gelesen über den Barrierebus.
struct Shell {
  // Connects a real shell with the view: the reader thread passes its output to the emulator, the
  // mirror transfers that to the buffer, and the view shows the buffer. The same size is used for
  // pseudoconsole, emulator and buffer; if they differed, lines would wrap at different places.
  static constexpr int kSpalten = 60, kZeilen = 8;
  // Die Ansicht übernimmt Ausgabe des Lesefadens über den Dispatcher ihres Threads.
  std::shared_ptr<Dispatcher> dispatcher =
      Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  std::shared_ptr<TerminalPuffer> puffer = std::make_shared<TerminalPuffer>(kSpalten, kZeilen, 100);
  terminal::Emulator emulator{kSpalten, kZeilen, 100};
  // Holds plain pointers to the emulator and the buffer. Both are declared before it and so
  // outlive it.
  TerminalSpiegel spiegel{&emulator, puffer.get()};
  std::unique_ptr<terminal::Pseudokonsole> pty;
  Ref<TerminalView> ansicht = Benannt(Neu<TerminalView>(), "Terminal", 380, 200);
  std::unique_ptr<Peerfenster> fenster;
  std::jthread leser;
  base::Abonnement senden;

  Shell() {
    // The prompt is fixed because the test compares the line at the caret with it.
    pty = terminal::Pseudokonsole::Starte("/bin/sh", {}, std::nullopt, {{"PS1", "$ "}, {"ENV", ""}}, kSpalten,
                                          kZeilen);
    ansicht->SetPuffer(puffer);
    // Keeps the view from fitting the grid to its own size, so that the 60 by 8 cells given to the
    // shell and the emulator remain in force.
    ansicht->SetGroesseAnpassen(false);
    ansicht->NeueAusgabeAnsagen = true;
    // Carries the view's input to the shell. The handler captures this, so the subscription is
    // kept as a member and ends together with the object.
    senden = ansicht->Senden().Abonniere([this](const std::string& t) { pty->Eingabe().Schreibe(t); });
    fenster = std::make_unique<Peerfenster>(std::vector<Ref<UIElement>>{ansicht});
    // Started last, once everything the thread touches exists. The loop takes up to 4096 bytes at
    // a time, passes on exactly the n bytes read and ends when a read returns 0.
    leser = std::jthread([this] {
      std::byte feld[4096];
      while (std::size_t n = pty->Ausgabe().Lies(feld)) {
        emulator.Schreibe(std::span(reinterpret_cast<const std::uint8_t*>(feld), n));
        spiegel.Uebertrage();
      }
    });
  }
  // The order is essential. Closing the pseudoconsole first ends the thread's blocking read;
  // joining first could wait forever. After the join, no thread uses the emulator or the mirror
  // any more when the members are destroyed.
  ~Shell() {
    pty->DisposeAsync().Warte();
    leser.join();
  }
};

class TerminalbusTest : public Peerbustest {
 protected:
  void Takt() override {
    // Runs the work queued by the reader thread before the window advances, so the new output is
    // already part of this step.
    s_.dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    s_.fenster->Fenster.Takt();
  }

  Shell s_;
};

TEST_F(TerminalbusTest, ZeileAmCaretUndAnsageNeuerAusgabe) {
  Bette(s_.fenster->Fenster.Baum);
  ASSERT_FALSE(HasFailure());

  const Schrittleser schritte = StarteSchrittleser("terminal", "terminal.json", "bereit", {"Ergebnis 42"});
  const auto& datei = schritte.Datei;
  const auto& leser = schritte.Prozess;
  // The command may only be sent once the reader is listening, otherwise the announcement could
  // pass before anyone receives it.
  ASSERT_TRUE(Gelesen(schritte, "bereit"));
  // Die Ausgabe steht nicht im Befehl: erst die Shell rechnet sie aus.
  s_.pty->Eingabe().Schreibe(std::string("echo Ergebnis $((6*7))\r"));
  std::optional<base::ProzessEnde> ende;
  ASSERT_TRUE(Drehe([&] { return (ende = leser->Ende()).has_value(); }, std::chrono::seconds(30)));
  ASSERT_EQ(ende->Code, 0);
  const auto ergebnis = LiesErgebnis(datei);
  ASSERT_FALSE(HasFailure());
  const auto& j = ergebnis.Wert;
  SCOPED_TRACE(ergebnis.Text);
  // Die Zeile am Caret ist die Eingabezeile mit ihrem Zeilenende.
  EXPECT_EQ(Teil(j, "zeile").Inhalt(), "$\n");
  EXPECT_TRUE(Teil(j, "mehrzeilig").Wahrheit());
  bool gefunden = false;
  // Searches within each announcement instead of comparing whole ones, because output can arrive
  // in differently sized pieces and one announcement may contain more than this line.
  for (const auto& a : Teil(j, "ansagen").Elemente())
    if (Teil(a, "text").Inhalt().find("Ergebnis 42") != std::string::npos) {
      gefunden = true;
      EXPECT_EQ(Teil(a, "dringlichkeit").AlsDouble(), 1);
    }
  EXPECT_TRUE(gefunden);
  // The line breaks on both sides ensure that the result stands on a line of its own. The echoed
  // command contains only the formula and cannot match.
  EXPECT_NE(Teil(j, "text").Inhalt().find("\nErgebnis 42\n"), std::string::npos);
}

// Reiter einer Andockgruppe und die Schritte eines Assistenten, über den Barrierebus gewählt.
struct Andocken {
  Andocken() {
    TextElement::Bereite();
    gruppe = Benannt(Neu<DockTabGroup>(), "", 380, 100);
    for (const char* t : {"Ausgabe", "Haltepunkte", "Suche"}) {
      auto i = Neu<DockPane>();
      i->SetTitle(t);
      gruppe->Contents().Add(i);
    }
    wizard = Benannt(Neu<Wizard>(), "", 380, 190);
    for (const char* t : {"Start", "Ort", "Optionen", "Fertig"}) {
      auto seite = Neu<WizardPage>();
      seite->SetTitle(t);
      wizard->Pages().Add(seite);
    }
    fenster = std::make_unique<Peerfenster>(std::vector<Ref<UIElement>>{gruppe, wizard});
    // Moves to the second page, "Ort", so that the reader finds steps both before and after the
    // current one and can try each direction.
    wizard->GoNext();
  }
  Ref<DockTabGroup> gruppe;
  Ref<Wizard> wizard;
  std::unique_ptr<Peerfenster> fenster;
};

class AndockbusTest : public Peerbustest {
 protected:
  void Takt() override { a_.fenster->Fenster.Takt(); }

  Andocken a_;
};

TEST_F(AndockbusTest, ReiterUndSchritteWaehlen) {
  Bette(a_.fenster->Fenster.Baum);
  ASSERT_FALSE(HasFailure());
  const auto ergebnis = LaufeLeser("andocken");
  ASSERT_FALSE(HasFailure());
  const auto& j = ergebnis.Wert;
  SCOPED_TRACE(ergebnis.Text);
  std::vector<std::string> reiter;
  // Joins the fields of each tab with spaces. "Haltepunkte 2 3" means the tab of that name in
  // position 2 of 3.
  for (const auto& r : Teil(j, "reiter").Elemente()) {
    std::string zeile;
    for (const auto& t : r.Elemente())
      zeile += (zeile.empty() ? "" : " ") + t.Inhalt();
    reiter.push_back(zeile);
  }
  EXPECT_EQ(reiter, (std::vector<std::string>{"Ausgabe 1 3", "Haltepunkte 2 3", "Suche 3 3"}));
  EXPECT_TRUE(Teil(j, "reiter_gewaehlt").Wahrheit());
  ASSERT_EQ(Teil(j, "reiter_auswahl").Elemente().size(), 1u);
  EXPECT_EQ(Teil(j, "reiter_auswahl").Elemente()[0].Inhalt(), "Haltepunkte");
  // Der gewählte Reiter lässt sich nicht abwählen.
  EXPECT_FALSE(Teil(j, "reiter_abgewaehlt").IstText() ? true : Teil(j, "reiter_abgewaehlt").Wahrheit());
  // The selection is still in place in the control itself, after the attempt to deselect it.
  EXPECT_EQ(a_.gruppe->SelectedContent()->Title(), "Haltepunkte");
  const auto& schritte = Teil(j, "schritte").Elemente();
  ASSERT_EQ(schritte.size(), 4u);
  EXPECT_EQ(schritte[1].Elemente()[0].Inhalt(), "Ort");
  EXPECT_EQ(schritte[1].Elemente()[1].Inhalt(), "Schritt 2 von 4");
  // Steps can be chosen backwards but not forwards. From "Ort", the jump ahead is refused and the
  // way back succeeds, so the wizard ends on "Start".
  EXPECT_FALSE(Teil(j, "schritt_vor").Wahrheit());
  EXPECT_TRUE(Teil(j, "schritt_zurueck").Wahrheit());
  EXPECT_EQ(a_.wizard->CurrentPage()->Title(), "Start");
}

// Knoten eines Diagramms und die Kategorien eines Eigenschaftsrasters über den Barrierebus.
struct Diagramm {
  Diagramm() {
    TextElement::Bereite();
    flaeche = Benannt(Neu<DiagramSurface>(), "", 380, 150);
    std::vector<Ref<DiagramNode>> knoten;
    for (const char* name : {"Laden", "Prüfen", "Speichern"}) {
      auto k = Benannt(Neu<DiagramNode>(), name, 60, 30);
      // The position follows from the number of nodes already created: 0, 100 and 200. With a
      // width of 60 this leaves gaps of 40, so the nodes do not overlap.
      k->SetX(100.0 * static_cast<double>(knoten.size()));
      flaeche->Nodes().Add(k);
      knoten.push_back(k);
    }
    // The edges form a ring over the node indices (0 to 1, 1 to 2, 2 to 0), giving each node one
    // incoming and one outgoing edge. The middle one has no label, which covers the description
    // without parentheses. std::tuple stores the literals as const char*, so all three entries
    // have the same type, as the braced list requires.
    for (const auto& [von, nach, beschriftung] :
         {std::tuple{0, 1, "Daten"}, std::tuple{1, 2, ""}, std::tuple{2, 0, "Fehler"}}) {
      auto e = Neu<DiagramEdge>();
      e->SetSource(knoten[static_cast<std::size_t>(von)]);
      e->SetTarget(knoten[static_cast<std::size_t>(nach)]);
      e->SetLabel(beschriftung);
      flaeche->Edges().Add(e);
    }
    raster = Benannt(Neu<PropertyGrid>(), "", 380, 150);
    for (const auto& [name, kategorie] : {std::pair{"Breite", "Layout"}, std::pair{"Farbe", "Aussehen"}}) {
      // The getter reads the member through this, so both properties show the same value and the
      // scene must stay at its address for as long as the grid is in use.
      auto p = Neu<PropertyGridProperty>(name, &BeschreibungVon<std::int32_t>(),
                                         [this]() -> std::any { return wert; });
      p->SetCategory(std::string(kategorie));
      raster->Properties()->Add(p);
    }
    fenster = std::make_unique<Peerfenster>(std::vector<Ref<UIElement>>{flaeche, raster});
  }
  std::int32_t wert = 4;
  Ref<DiagramSurface> flaeche;
  Ref<PropertyGrid> raster;
  std::unique_ptr<Peerfenster> fenster;
};

class DiagrammbusTest : public Peerbustest {
 protected:
  void Takt() override { d_.fenster->Fenster.Takt(); }

  Diagramm d_;
};

TEST_F(DiagrammbusTest, KnotenUndKategorien) {
  Bette(d_.fenster->Fenster.Baum);
  ASSERT_FALSE(HasFailure());
  const auto ergebnis = LaufeLeser("diagramm");
  ASSERT_FALSE(HasFailure());
  const auto& j = ergebnis.Wert;
  SCOPED_TRACE(ergebnis.Text);
  EXPECT_TRUE(Teil(j, "mehrfach").Wahrheit());
  std::vector<std::string> knoten;
  for (const auto& k : Teil(j, "knoten").Elemente()) {
    std::string zeile;
    for (const auto& t : k.Elemente())
      zeile += (zeile.empty() ? "" : " | ") + t.Inhalt();
    knoten.push_back(zeile);
  }
  // Each description lists the connections in the order of the edges, not sorted by direction.
  // "Laden" first names edge 0 (outgoing) and then edge 2 (incoming), while "Prüfen" begins with
  // its incoming edge 0. The last two fields are position and count.
  EXPECT_EQ(knoten, (std::vector<std::string>{"Laden | nach Prüfen (Daten), von Speichern (Fehler) | 1 | 3",
                                              "Prüfen | von Laden (Daten), nach Speichern | 2 | 3",
                                              "Speichern | von Prüfen, nach Laden (Fehler) | 3 | 3"}));
  std::vector<std::string> aktionen;
  for (const auto& a : Teil(j, "aktionen").Elemente())
    aktionen.push_back(a.Inhalt());
  EXPECT_EQ(aktionen, (std::vector<std::string>{"select", "scroll into view"}));
  EXPECT_TRUE(Teil(j, "gewaehlt").Wahrheit());
  // Die Fläche rollt ihre Knoten: Wählen nach Nummer zählt durch den Rollbereich.
  EXPECT_EQ(Teil(j, "knoten_elter").Inhalt(), "scroll pane");
  EXPECT_TRUE(Teil(j, "hinzu").Wahrheit());
  ASSERT_EQ(Teil(j, "auswahl_zwei").Elemente().size(), 2u);
  // "Prüfen" comes before "Laden" although it is the second node, so the reported selection does
  // not follow the node order.
  EXPECT_EQ(Teil(j, "auswahl_zwei").Elemente()[0].Inhalt(), "Prüfen");
  EXPECT_EQ(Teil(j, "auswahl_zwei").Elemente()[1].Inhalt(), "Laden");
  EXPECT_TRUE(Teil(j, "heraus").Wahrheit());
  EXPECT_TRUE(Teil(j, "knoten_gewaehlt").Wahrheit());
  // After adding, removing and selecting anew, exactly one node must be left; the size check also
  // protects the access to the first element below.
  ASSERT_EQ(d_.flaeche->AusgewaehlteKnoten().size(), 1u);
  EXPECT_EQ(d_.flaeche->AusgewaehlteKnoten()[0]->AutomationDaten().Name(), "Laden");

  // The category header is followed through a full cycle: open at first, collapsed, reported as
  // closed, expanded and reported as open again. The control itself must agree at the end.
  EXPECT_TRUE(Teil(j, "kopf_offen").Wahrheit());
  EXPECT_TRUE(Teil(j, "kopf_zu").Wahrheit());
  EXPECT_FALSE(Teil(j, "kopf_danach").Wahrheit());
  EXPECT_TRUE(Teil(j, "kopf_auf").Wahrheit());
  EXPECT_TRUE(Teil(j, "kopf_wieder").Wahrheit());
  EXPECT_TRUE(d_.raster->Koepfe()[0]->IsExpanded());
}

// Eine Listenansicht und eine Auswahlleiste über den Barrierebus.
struct Ansichten {
  // Fills a list with four rows and a bar with two entries. Nothing is selected here, so the
  // selections checked later stem from the reader.
  Ansichten() {
    ansicht = Benannt(Neu<ListView>(), "Dateien", 200, 120);
    for (const char* d : {"a.txt", "b.txt", "c.txt", "d.txt"})
      ansicht->Items().Add(Neu<Zeichenkette>(d));
    leiste = Benannt(Neu<SelectorBar>(), "Ansichten", 300, 40);
    for (const char* t : {"Zuletzt", "Geteilt"}) {
      auto e = Neu<SelectorBarItem>();
      e->SetText(t);
      leiste->Items().Add(e);
    }
    fenster = std::make_unique<Peerfenster>(std::vector<Ref<UIElement>>{ansicht, leiste});
  }
  Ref<ListView> ansicht;
  Ref<SelectorBar> leiste;
  std::unique_ptr<Peerfenster> fenster;
};

class AnsichtenbusTest : public Peerbustest {
 protected:
  void Takt() override { a_.fenster->Fenster.Takt(); }

  Ansichten a_;
};

TEST_F(AnsichtenbusTest, ZeileUndEintragDerAuswahlleisteWaehlen) {
  Bette(a_.fenster->Fenster.Baum);
  ASSERT_FALSE(HasFailure());
  const auto ergebnis = LaufeLeser("ansichten");
  ASSERT_FALSE(HasFailure());
  const auto& j = ergebnis.Wert;
  SCOPED_TRACE(ergebnis.Text);
  std::vector<std::string> zeilen;
  // Builds one string per row from name, position and count, so "c.txt 3 4" is the third of four
  // rows.
  for (const auto& r : Teil(j, "zeilen").Elemente()) {
    std::string zeile;
    for (const auto& t : r.Elemente())
      zeile += (zeile.empty() ? "" : " ") + t.Inhalt();
    zeilen.push_back(zeile);
  }
  EXPECT_EQ(zeilen, (std::vector<std::string>{"a.txt 1 4", "b.txt 2 4", "c.txt 3 4", "d.txt 4 4"}));
  EXPECT_TRUE(Teil(j, "zeile_gewaehlt").Wahrheit());
  ASSERT_EQ(Teil(j, "auswahl").Elemente().size(), 1u);
  EXPECT_EQ(Teil(j, "auswahl").Elemente()[0].Inhalt(), "c.txt");
  // Über die Liste gewählt ersetzt eine andere Zeile die erste (einfache Auswahl).
  EXPECT_TRUE(Teil(j, "andere_wahl").Wahrheit());
  ASSERT_EQ(Teil(j, "andere_auswahl").Elemente().size(), 1u);
  EXPECT_EQ(Teil(j, "andere_auswahl").Elemente()[0].Inhalt(), "a.txt");
  // Index 0 is "a.txt", so the control agrees with the last selection reported over the bus.
  EXPECT_EQ(a_.ansicht->SelectedIndex(), 0);
  EXPECT_EQ(Teil(j, "eintraege").Elemente().size(), 2u);
  EXPECT_TRUE(Teil(j, "eintrag_gewaehlt").Wahrheit());
  EXPECT_TRUE(Teil(j, "eintrag_zustand").Wahrheit());
  // Ensures that an entry is selected before the next line accesses its text.
  ASSERT_TRUE(a_.leiste->SelectedItem());
  EXPECT_EQ(a_.leiste->SelectedItem()->Text(), "Geteilt");
}

}  // namespace
}  // namespace velmor::ui::test
