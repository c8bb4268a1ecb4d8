// Die Peers der Datums- und Zeitwähler an den echten Wählern im Fenster mit aktivem Baum.

#include <gtest/gtest.h>

#include <thread>

#include "ui/accessibility/peers/Waehlerpeers.h"
#include "ui/accessibility/peers/tests/Peertest.h"
#include "ui/controls/calendar/Kalenderformat.h"
#include "ui/controls/pickers/DatePicker.h"
#include "ui/controls/pickers/DateTimePicker.h"
#include "ui/controls/pickers/TimePicker.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Validation.h"

namespace velmor::ui::test {
namespace {

using base::DateTime;
using base::TimeSpan;

// The format is pinned to de-CH because the tests write dates day first: "06.07.2025" has to be
// read as 6 July, not 7 June.
template <class T>
Ref<T> Waehler() {
  auto w = Neu<T>();
  w->SetKalenderformat(Kalenderformat::Fuer("de-CH"));
  w->SetWidth(220);
  w->SetHeight(28);
  return w;
}

std::shared_ptr<IValueProvider> Wert(UIElement& e) {
  return MusterVon<IValueProvider>(e, P::Value);
}

// Asks the peer anew at every call instead of keeping a provider. A test that changes the picker
// in between, as with SetShowUpDown(false), therefore sees what the peer offers at that moment.
std::shared_ptr<IExpandCollapseProvider> Klappe(UIElement& e) {
  return MusterVon<IExpandCollapseProvider>(e, P::ExpandCollapse);
}

// The constructor body runs after all member initialisers, so the values and modes below are set
// on pickers that the window already holds. The date picker keeps its initial state, and the first
// test relies on that when it expects the placeholder as its name.
struct Wahl {
  Wahl() {
    zeitwert->SetValue(DateTime::Aus(2024, 3, 5, 10, 30, 0));
    knoepfe->SetShowUpDown(true);
    // The Time format decides which refusal this picker gives: "halb" is turned down as „keine
    // Zeit“, while the same class in its initial format answers „kein Datum“.
    uhr->SetFormat(DateTimePickerFormat::Time);
    zeit->SetSelectedTime(TimeSpan::Aus(9, 15, 0));
  }
  Ref<DatePicker> datum = Waehler<DatePicker>();
  Ref<DateTimePicker> zeitwert = Waehler<DateTimePicker>();
  Ref<DateTimePicker> knoepfe = Waehler<DateTimePicker>();
  Ref<DateTimePicker> uhr = Waehler<DateTimePicker>();
  Ref<TimePicker> zeit = Waehler<TimePicker>();
  // Has to stay the last member. Members are initialised in declaration order and this initialiser
  // copies the five Refs above; placed before them it would read Refs that are not yet
  // constructed.
  Peerfenster f{{datum, zeitwert, knoepfe, uhr, zeit}};
};

TEST(Waehlerpeers, MusterNamenUndZustaende) {
  Wahl w;
  // Compares the addresses of the type objects, so the peer has to be of exactly this class. A
  // peer of a derived class with its own type object would not pass.
  EXPECT_EQ(&PeerVon(*w.datum)->TypVon(), &DatePickerAutomationPeer::KlassenTyp());
  EXPECT_EQ(&PeerVon(*w.zeitwert)->TypVon(), &DateTimePickerAutomationPeer::KlassenTyp());
  EXPECT_EQ(&PeerVon(*w.zeit)->TypVon(), &TimePickerAutomationPeer::KlassenTyp());
  const auto beide = M::Value | M::ExpandCollapse;
  struct Fall {
    // A data member may carry the name of its struct only as long as the struct declares no
    // constructor. Adding one to Fall would stop this from compiling.
    const char* Fall;
    UIElement* Element;
    BarriereMuster Muster;
    bool Popup;
    std::string Name;
  };
  const std::vector<Fall> faelle = {
      {"Datum", w.datum.get(), beide, true, w.datum->PlatzhalterAnzeige()},
      {"Datumszeit", w.zeitwert.get(), beide, true, ""},
      {"Datumszeit mit Knöpfen", w.knoepfe.get(), M::Value, false, ""},
      {"Zeit", w.zeit.get(), beide, true, "Zeit wählen"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Fall);
    const auto& k = w.f.Knoten(*fall.Element);
    // Masked with both patterns, so other patterns on the node do not matter, but a surplus
    // ExpandCollapse on the picker with buttons does.
    EXPECT_EQ(k.Muster & beide, fall.Muster);
    EXPECT_EQ(Enthaelt(k.Zustand, AutomationZustand::HatPopup), fall.Popup);
    EXPECT_EQ(k.Name, fall.Name);
    // The picker with up-down buttons offers no ExpandCollapse, so its collapse state is left
    // unchecked.
    if (Enthaelt(fall.Muster, M::ExpandCollapse)) {
      EXPECT_EQ(k.Klappzustand, ExpandCollapseState::Collapsed);
    }
  }
  // Guards the first table row: if the placeholder were empty, the name comparison there would
  // also hold for a peer without any name.
  EXPECT_FALSE(w.datum->PlatzhalterAnzeige().empty());
  EXPECT_EQ(w.f.Knoten(*w.zeitwert).Wert, w.zeitwert->Text());
  EXPECT_EQ(w.f.Knoten(*w.zeit).Wert, "09:15");
  // Platzhalter und gespeicherter Name gehen vor.
  w.zeit->SetPlaceholderText("Beginn");
  EXPECT_EQ(PeerVon(*w.zeit)->GetName(), "Beginn");
  // The placeholder "Beginn" stays set here, so "Anfang" shows the precedence of the stored name
  // and not just a fallback.
  w.zeit->AutomationDaten().SetName("Anfang");
  EXPECT_EQ(PeerVon(*w.zeit)->GetName(), "Anfang");
  // Die Knöpfe gehen: die Klappe kommt bei der nächsten Frage zurück.
  w.knoepfe->SetShowUpDown(false);
  EXPECT_TRUE(Klappe(*w.knoepfe));
  EXPECT_TRUE(Enthaelt(PeerVon(*w.knoepfe)->GetZustand(), AutomationZustand::HatPopup));
  // Ein gezeigtes, nicht angekreuztes Kästchen macht den Wert nur lesbar.
  EXPECT_FALSE(Wert(*w.zeitwert)->IsReadOnly());
  // Read-only needs both settings together: the check box shown and not ticked. Ticking it again
  // makes the value writable without hiding the box.
  w.zeitwert->SetShowCheckBox(true);
  w.zeitwert->SetChecked(false);
  EXPECT_TRUE(Wert(*w.zeitwert)->IsReadOnly());
  w.zeitwert->SetChecked(true);
  EXPECT_FALSE(Wert(*w.zeitwert)->IsReadOnly());
}

// The rows share one window and run in order, each starting from the state the previous one left.
// "14:45" is set first, so the refusals of "Mittag" and "25:00" can show that it survives; the
// empty text then clears it, and the call without text finds it still cleared. Moving a row
// changes what Danach has to expect.
TEST(Waehlerpeers, WerteUndAblehnungen) {
  Wahl w;
  struct Fall {
    const char* Fall;
    UIElement* Element;
    // nullopt and "" are different inputs: the empty text clears the time, the missing text is
    // refused.
    std::optional<std::string_view> Text;
    // Empty means that the call has to go through without a refusal.
    std::string Meldung;
    std::function<bool()> Danach;
  };
  // The table holds a string_view into this string, so it has to outlive the table. Of the 200
  // nines the refusal quotes 64, followed by an ellipsis.
  const std::string lang(200, '9');
  const std::vector<Fall> faelle = {
      {"Zeit gelesen", w.zeit.get(), "14:45", "",
       [&] { return w.zeit->SelectedTime() == TimeSpan::Aus(14, 45, 0); }},
      {"Zeit unlesbar", w.zeit.get(), "Mittag", "„Mittag“ ist keine Zeit.",
       [&] { return w.zeit->SelectedTime() == TimeSpan::Aus(14, 45, 0); }},
      {"Zeit ausserhalb des Tages", w.zeit.get(), "25:00", "„25:00“ ist keine Zeit.",
       [&] { return w.zeit->SelectedTime() == TimeSpan::Aus(14, 45, 0); }},
      {"Zeit leer löscht", w.zeit.get(), "", "", [&] { return !w.zeit->SelectedTime(); }},
      {"Zeit ohne Text", w.zeit.get(), std::nullopt, "Der Wert von „value“ darf nicht leer sein.",
       [&] { return !w.zeit->SelectedTime(); }},
      {"Datumszeit gelesen", w.zeitwert.get(), "06.07.2025", "",
       [&] { return w.zeitwert->Value().Date() == DateTime::Aus(2025, 7, 6); }},
      {"Datumszeit unlesbar", w.zeitwert.get(), "morgen", "„morgen“ ist kein Datum.",
       [&] { return w.zeitwert->Value().Date() == DateTime::Aus(2025, 7, 6); }},
      {"Datumszeit langer Text gekürzt", w.zeitwert.get(), std::string_view(lang),
       "„" + std::string(64, '9') + "…“ ist kein Datum.",
       [&] { return w.zeitwert->Value().Date() == DateTime::Aus(2025, 7, 6); }},
      {"Uhr unlesbar", w.uhr.get(), "halb", "„halb“ ist keine Zeit.", [] { return true; }},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Fall);
    EXPECT_EQ(Meldung([&] { Wert(*fall.Element)->SetValue(fall.Text); }), fall.Meldung);
    // Checked apart from the message, because a call could be refused and still have changed the
    // value.
    EXPECT_TRUE(fall.Danach());
  }
  // Gesperrt: erst die Prüfung ohne Text, dann die auf aktiv.
  for (UIElement* e : std::vector<UIElement*>{w.datum.get(), w.zeitwert.get(), w.zeit.get()}) {
    SCOPED_TRACE(e->TypVon().Name());
    e->SetIsEnabled(false);
    EXPECT_TRUE(Wert(*e)->IsReadOnly());
    // The refusal for the inactive element comes back from all three pickers, so the lock is
    // checked before the text is judged as a date or time.
    EXPECT_EQ(Meldung([&] { Wert(*e)->SetValue("12:00"); }), std::string("Wert setzen") + kInaktiv);
    EXPECT_EQ(Meldung([&] { Wert(*e)->SetValue(std::nullopt); }),
              "Der Wert von „value“ darf nicht leer sein.");
    EXPECT_EQ(Meldung([&] { Klappe(*e)->Expand(); }), std::string("Aufklappen") + kInaktiv);
    e->SetIsEnabled(true);
  }
}

TEST(Waehlerpeers, UeberDenBaumAbgelehntUndAngesagt) {
  Wahl w;
  auto& baum = *w.f.Fenster.Baum;
  w.f.Knoten(*w.zeit);
  // Fetched before the thread starts, so that the thread works with plain numbers and the tree and
  // does not touch the elements.
  const auto zeitId = IdVon(*w.zeit), wertId = IdVon(*w.zeitwert);
  // Von einem anderen Thread eingereiht; der unlesbare Text ändert nichts.
  std::thread([&] {
    baum.FuehreAus(zeitId, BarriereAktion::WertSetzen, "07:05");
    baum.FuehreAus(wertId, BarriereAktion::WertSetzen, "bald");
  }).join();
  // The thread is joined by now, so both requests are waiting; they are carried out here, on the
  // UI thread.
  Dispatcher::Aktuell()->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(w.zeit->SelectedTime(), TimeSpan::Aus(7, 5, 0));
  EXPECT_EQ(w.zeitwert->Value(), DateTime::Aus(2024, 3, 5, 10, 30, 0));
  EXPECT_EQ(w.f.Knoten(*w.zeit).Wert, "07:05");
  // Vom UI-Thread: false und die Ablehnung als dringliche Ansage am Wähler.
  struct Fall {
    std::int32_t Id;
    const char* Text;
    std::string Ansage;
  };
  const std::vector<Fall> faelle = {
      {zeitId, "gleich", "„gleich“ ist keine Zeit."},
      {wertId, "bald", "„bald“ ist kein Datum."},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Text);
    // Reading the log also empties it. Without this call, events from earlier steps would mix with
    // those of this row.
    w.f.Fenster.Protokoll();
    EXPECT_FALSE(baum.FuehreAus(fall.Id, BarriereAktion::WertSetzen, fall.Text));
    // The refusal is queued by the call above and reaches the log with the next frame, so the log
    // is read after it.
    w.f.Fenster.Takt();
    const auto log = w.f.Fenster.Protokoll();
    ASSERT_FALSE(log.empty());
    // Other events may come before it, so just the last one is compared, with all its fields.
    EXPECT_EQ(log.back(), (BarriereEreignis{BarriereEreignisArt::Meldung, fall.Id, BarriereEigenschaft::Keine,
                                            fall.Ansage, AutomationLiveSetting::Assertive}));
  }
  EXPECT_TRUE(baum.FuehreAus(zeitId, BarriereAktion::Aufklappen));
  EXPECT_TRUE(w.zeit->IsDropDownOpen());
  EXPECT_EQ(w.f.Knoten(*w.zeit).Klappzustand, ExpandCollapseState::Expanded);
  EXPECT_TRUE(baum.FuehreAus(zeitId, BarriereAktion::Zuklappen));
  EXPECT_FALSE(w.zeit->IsDropDownOpen());
}

TEST(Waehlerpeers, DatumMeldetSeinenFehlerAlsHilfetext) {
  Wahl w;
  w.datum->AutomationDaten().SetHelpText("Das Datum der Rechnung");
  // This one provider is used to the end of the test, so it has to follow the picker's current
  // state rather than a copy from this moment.
  auto wert = Wert(*w.datum);
  EXPECT_EQ(Meldung([&] { wert->SetValue("05.03.2024"); }), "");
  EXPECT_EQ(w.datum->SelectedDate(), DateTime::Aus(2024, 3, 5));
  EXPECT_EQ(w.f.Knoten(*w.datum).Hilfetext, "Das Datum der Rechnung");
  // Unlesbar: keine Ablehnung, der Wähler meldet selbst, und sein Fehler wird Hilfetext.
  EXPECT_EQ(Meldung([&] { wert->SetValue("Ostern"); }), "");
  const auto fehler = Validation::Fehler(w.datum.get());
  // Ends the test before the dereferences below if there is no error list text to read.
  ASSERT_TRUE(fehler && !fehler->empty());
  EXPECT_EQ(*fehler, "Das Datum ist nicht lesbar.");
  EXPECT_EQ(w.f.Knoten(*w.datum).Hilfetext, *fehler);
  // The rejected text stays readable as the value, although the selected date is still 5 March.
  EXPECT_EQ(wert->Value(), "Ostern");
  // Ein gesperrter Tag: derselbe Text liest nach dem Entsperren neu, weil der Fehler ansteht.
  w.datum->BlackoutDates().Add(
      std::make_shared<CalendarDateRange>(DateTime::Aus(2024, 3, 8), DateTime::Aus(2024, 3, 8)));
  EXPECT_EQ(Meldung([&] { wert->SetValue("08.03.2024"); }), "");
  EXPECT_TRUE(Validation::HasError(w.datum.get()));
  // The text is a readable date, yet the blocked day does not replace the earlier selection.
  EXPECT_EQ(w.datum->SelectedDate(), DateTime::Aus(2024, 3, 5));
  w.datum->BlackoutDates().ClearItems();
  EXPECT_EQ(Meldung([&] { wert->SetValue("08.03.2024"); }), "");
  EXPECT_FALSE(Validation::HasError(w.datum.get()));
  EXPECT_EQ(w.datum->SelectedDate(), DateTime::Aus(2024, 3, 8));
  // The error had only covered the application's own help text; once it is gone, that text shows
  // again.
  EXPECT_EQ(w.f.Knoten(*w.datum).Hilfetext, "Das Datum der Rechnung");
}

}  // namespace
}  // namespace velmor::ui::test
