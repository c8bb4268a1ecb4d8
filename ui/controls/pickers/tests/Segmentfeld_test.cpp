/*
 * Drives a Segmentfeld through keys, typed text, mouse and wheel, and compares what its cells
 * show, which segment is active and what Wert holds. Segment indices count the literals too: in
 * dd.MM.yyyy HH:mm the editable ones are 0, 2, 4, 6 and 8. Typed digits may wait in a buffer, so
 * shown text and Wert can differ until the entry is complete or the focus leaves. Tests that
 * expect reported errors create Meldungen before the field.
 */
#include "ui/controls/pickers/Segmentfeld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/controls/pickers/tests/Probe.h"
#include "ui/controls/text/Zelltext.h"
#include "ui/core/Themeschluessel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

using base::DateTime;

// Starts at 31 March 2024, 10:05, with the first editable segment active. The 31st is a useful
// start, as turning the day or changing the month meets a limit at once.
struct Feldprobe : Probe<Segmentfeld> {
  explicit Feldprobe(const char* muster = "dd.MM.yyyy HH:mm", const char* kultur = "de-CH",
                     DateTime wert = Zeitpunkt(2024, 3, 31, 10, 5))
      : Probe<Segmentfeld>(Neu<Segmentfeld>()) {
    e->SetKalenderformat(Kalenderformat::Fuer(kultur));
    e->SetMuster(std::string(muster));
    e->SetWert(wert);
    Ordne();
    // Comes after the layout run; keys and text go to the focused element, so without it the
    // typing tests would not reach the field.
    e->Focus();
  }
  std::string Texte() {
    std::string s;
    for (int i = 0; i < e->SegmentAnzahl(); ++i)
      s += e->TextVon(i);
    return s;
  }
  // Joins the texts of the cells, literals included, so the result is the whole line as displayed.
  std::string Zellen() {
    std::string s;
    for (int i = 0; i < e->ZellenAnzahl(); ++i)
      s += e->Zelle(i)->Text()->Text();
    return s;
  }
};

TEST(Segmentfeld, ZerlegtUndZeigtDasMuster) {
  Feldprobe p;
  EXPECT_EQ(p.e->SegmentAnzahl(), 9);
  EXPECT_EQ(p.e->ZellenAnzahl(), 9);
  EXPECT_EQ(p.e->Aktiv(), 0);
  EXPECT_EQ(p.Zellen(), "31.03.2024 10:05");
  int anzahl = 0;
  // Position counts editable segments only: index 4, the year, is the third of five. A literal has
  // position 0, and an index past the end gives 0 or an empty text.
  EXPECT_EQ(p.e->Position(4, anzahl), 3);
  EXPECT_EQ(anzahl, 5);
  EXPECT_EQ(p.e->Position(1, anzahl), 0);
  EXPECT_EQ(p.e->Zahl(8), 5);
  EXPECT_EQ(p.e->Zahl(9), 0);
  EXPECT_EQ(p.e->TextVon(9), "");

  // Das aktive Segment bleibt nach Art beim neuen Muster.
  p.e->Aktiviere(6);
  p.e->SetMuster(std::string("HH 'Uhr' dd.MM."));
  // The hour was active at index 6 and is found again at index 0, because the kind is matched and
  // not the index.
  EXPECT_EQ(p.e->Aktiv(), 0);
  EXPECT_EQ(p.Zellen(), "10 Uhr 31.03.");

  p.e->SetMuster(std::string("dddd, d. MMMM yyyy"));
  EXPECT_EQ(p.e->SegmentAnzahl(), 7);
  // This pattern has no hour, so the first editable segment takes over. That is the day at index
  // 2: the weekday at 0 cannot be edited, which is also why Left does not move there.
  EXPECT_EQ(p.e->Aktiv(), 2);
  EXPECT_EQ(p.Zellen(), "Sonntag, 31. März 2024");
  p.Taste(Key::Left);
  EXPECT_EQ(p.e->Aktiv(), 2);
  p.Taste(Key::Right);
  EXPECT_EQ(p.e->Aktiv(), 4);
}

TEST(Segmentfeld, LangesMusterMeldetDenUeberlaufJeZerlegen) {
  Meldungen m;
  Feldprobe p;
  std::string muster;
  // Forty pieces against a limit of 32. The overflow is reported once for this split and once more
  // when the new format makes the field split again.
  for (int i = 0; i < 20; ++i)
    muster += "d.";
  p.e->SetMuster(muster);
  EXPECT_EQ(p.e->ZellenAnzahl(), 32);
  ASSERT_EQ(m.Texte.size(), 1u);
  EXPECT_EQ(m.Texte[0], "Das Muster hat mehr als 32 Teile; gezeigt werden die ersten 32.");
  p.e->SetKalenderformat(Kalenderformat::Fuer("en-US"));
  EXPECT_EQ(m.Texte.size(), 2u);
  // Über 128 Zeichen gilt nur der Anfang.
  p.e->SetMuster(std::string(200, 'x'));
  EXPECT_EQ(p.e->WirksamesMuster().size(), 128u);
}

TEST(Segmentfeld, Tippen) {
  // A digit that could still grow waits, one that could not completes the entry and moves on: day
  // 4 jumps to the month, day 1 stays. A lone 0 changes nothing yet. If the second digit leaves
  // the range, it starts afresh: hour 25 shows 02, then 05, and goes on to the minutes. The last
  // segment has no successor and stays active. For names, Ma finds Mai; q fits no month and is
  // dropped, while j fits none after Ma but starts Januar.
  const struct {
    const char* muster;
    int segment;
    std::u32string_view tasten;
    const char* text;  // was das Feld danach zeigt
    int aktiv;         // das aktive Segment danach
  } faelle[] = {
      {"dd.MM.yyyy HH:mm", 0, U"4", "04.03.2024 10:05", 2},
      {"dd.MM.yyyy HH:mm", 0, U"1", "01.03.2024 10:05", 0},
      {"dd.MM.yyyy HH:mm", 0, U"15", "15.03.2024 10:05", 2},
      {"dd.MM.yyyy HH:mm", 0, U"0", "31.03.2024 10:05", 0},
      {"dd.MM.yyyy HH:mm", 0, U"05", "05.03.2024 10:05", 2},
      {"dd.MM.yyyy HH:mm", 2, U"1", "31.01.2024 10:05", 2},
      {"dd.MM.yyyy HH:mm", 2, U"13", "31.03.2024 10:05", 4},
      {"dd.MM.yyyy HH:mm", 6, U"2", "31.03.2024 02:05", 6},
      {"dd.MM.yyyy HH:mm", 6, U"25", "31.03.2024 05:05", 8},
      {"dd.MM.yyyy HH:mm", 8, U"9", "31.03.2024 10:09", 8},
      {"dd.MM.yyyy HH:mm", 8, U"5", "31.03.2024 10:05", 8},
      {"dd.MM.yyyy HH:mm", 8, U"57", "31.03.2024 10:57", 8},
      {"dd.MM.yyyy HH:mm", 4, U"2", "31.03.0002 10:05", 4},
      {"dd.MM.yyyy HH:mm", 4, U"20", "31.03.0020 10:05", 4},
      {"dd.MM.yyyy HH:mm", 4, U"202", "31.03.0202 10:05", 4},
      {"dd.MM.yyyy HH:mm", 4, U"2023", "31.03.2023 10:05", 6},
      {"dd.MM.yy", 4, U"24", "31.03.24", 4},
      {"dd.MM.yy", 4, U"2", "31.03.02", 4},
      {"dd.MM.yyyy", 4, U"x", "31.03.2024", 4},
      {"MMM yyyy", 0, U"M", "Mär 2024", 0},
      {"MMMM yyyy", 0, U"Ma", "Mai 2024", 0},
      {"MMMM yyyy", 0, U"Maq", "Mai 2024", 0},
      {"MMMM yyyy", 0, U"Maj", "Januar 2024", 0},
      {"MMMM yyyy", 0, U"D", "Dezember 2024", 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.muster) + " / " + std::to_string(f.segment));
    // A new field per row, so no half-typed buffer carries over from the row before.
    Feldprobe p(f.muster);
    p.e->Aktiviere(f.segment);
    p.Tippe(f.tasten);
    EXPECT_EQ(p.Zellen(), f.text);
    EXPECT_EQ(p.e->Aktiv(), f.aktiv);
  }
}

TEST(Segmentfeld, ZweistelligeJahreBeimVerlassen) {
  // Heute 2024: „24“ ergibt 2024, „2“ und dann weg vom Feld 2002.
  Feldprobe p("dd.MM.yy");
  p.e->Aktiviere(4);
  p.Tippe(U"24");
  EXPECT_EQ(p.e->Wert().Year(), 2024);
  p.Tippe(U"2");
  // A single digit waits in the buffer, so Wert keeps 2024; losing the focus completes it as 2002.
  EXPECT_EQ(p.e->Wert().Year(), 2024);
  EXPECT_EQ(p.e->PufferZiffern(), 1);
  p.F.Eingabe().Fokussiere(nullptr);
  EXPECT_EQ(p.e->Wert().Year(), 2002);
  EXPECT_EQ(p.e->TextVon(4), "02");
  // Das lange Jahr nimmt eine Ziffer nach Enter als zweistellig.
  Feldprobe q("dd.MM.yyyy");
  q.e->Aktiviere(4);
  q.Tippe(U"9");
  q.Taste(Key::Enter);
  EXPECT_EQ(q.e->Wert().Year(), 2009);
}

TEST(Segmentfeld, TageszeitUndBuchstabenJeKultur) {
  Feldprobe p("h:mm tt", "en-US", Zeitpunkt(2024, 5, 5, 0, 30));
  EXPECT_EQ(p.Zellen(), "12:30 AM");
  p.e->Aktiviere(4);
  p.Tippe(U"p");
  EXPECT_EQ(p.Zellen(), "12:30 PM");
  p.e->Aktiviere(0);
  // Turns 12 to 1 within the afternoon, so 12:30 becomes 13:30.
  p.Taste(Key::Up);
  EXPECT_EQ(p.e->Wert().Hour(), 13);
  p.e->Aktiviere(4);
  p.Tippe(U"A");
  EXPECT_EQ(p.e->Wert().Hour(), 1);
  p.Tippe(U"x");
  EXPECT_EQ(p.e->Wert().Hour(), 1);
  // Englische Monatsnamen.
  p.e->SetMuster(std::string("MMMM"));
  // No activation is needed, as the month is the only segment now. "ju" fits June and July and
  // takes the earlier one; the l of the next call still extends the same buffer and decides for
  // July.
  p.Tippe(U"ju");
  EXPECT_EQ(p.Zellen(), "June");
  p.Tippe(U"l");
  EXPECT_EQ(p.Zellen(), "July");
  // Die deutschen Vorlagen haben leere Kennungen: A und P gelten trotzdem.
  Feldprobe d("HH:mm t", "de-CH", Zeitpunkt(2024, 5, 5, 9));
  d.e->Aktiviere(4);
  d.Tippe(U"P");
  EXPECT_EQ(d.e->Wert().Hour(), 21);
  d.Tippe(U"a");
  EXPECT_EQ(d.e->Wert().Hour(), 9);
}

TEST(Segmentfeld, TastenUndGrenzen) {
  Feldprobe p;
  p.e->SetMaximum(Zeitpunkt(2030, 6, 1));
  p.e->SetMinimum(Zeitpunkt(2020, 1, 1));
  p.e->Aktiviere(4);
  p.Taste(Key::End);
  // End on the year lands on the maximum itself, 1 June at 00:00, although 31 March 2030 would lie
  // within the limits too.
  EXPECT_EQ(p.e->Wert(), Zeitpunkt(2030, 6, 1));
  p.Taste(Key::Home);
  EXPECT_EQ(p.e->Wert().Year(), 2020);
  int mn = 0, mx = 0;
  // The limits narrow the year to 2020 to 2030.
  p.e->Bereich(4, mn, mx);
  EXPECT_EQ(mn, 2020);
  EXPECT_EQ(mx, 2030);

  // A second field without limits: the day wraps from 31 to 1 and back, and the month stays March.
  Feldprobe q;
  q.e->Aktiviere(0);
  q.Taste(Key::Up);
  EXPECT_EQ(q.Zellen(), "01.03.2024 10:05");
  q.Taste(Key::Down);
  EXPECT_EQ(q.Zellen(), "31.03.2024 10:05");
  q.Taste(Key::Right);
  EXPECT_EQ(q.e->Aktiv(), 2);
  q.Taste(Key::Left);
  EXPECT_EQ(q.e->Aktiv(), 0);
  q.Taste(Key::Left);
  EXPECT_EQ(q.e->Aktiv(), 0);
  // Rechts nach links tauscht die Pfeile.
  q.e->SetFlowDirection(FlowDirection::RightToLeft);
  q.Taste(Key::Left);
  EXPECT_EQ(q.e->Aktiv(), 2);
  q.e->SetFlowDirection(FlowDirection::LeftToRight);
  // Befehlstasten und schon behandelte Tasten ändern nichts.
  const DateTime vorher = q.e->Wert();
  q.Tippe(U"1", ModifierKeys::Control);
  q.Taste(Key::Up, ModifierKeys::Alt);
  q.Taste(Key::Right, ModifierKeys::Control);
  EXPECT_EQ(q.e->Wert(), vorher);
  EXPECT_EQ(q.e->Aktiv(), 2);
  // Preview handlers run before the key itself, so the field sees Up as already handled. The
  // handler stays attached, so further key checks on q would be blocked as well.
  q.e->AddHandler(UIElement::PreviewKeyDownEvent, [](VelmorObject&, KeyEventArgs& e) { e.Handled = true; });
  q.Taste(Key::Up);
  EXPECT_EQ(q.e->Wert(), vorher);
}

TEST(Segmentfeld, ZeigerUndRad) {
  Feldprobe p;
  // Takes the focus away first, so that the check after the click proves the click itself brings
  // it.
  p.F.Eingabe().Fokussiere(nullptr);
  p.Klicke(*p.e->Zelle(6));
  EXPECT_EQ(p.Fokus(), p.e.get());
  EXPECT_EQ(p.e->Aktiv(), 6);
  // Cell 5 is the blank between year and hour; clicking a literal leaves the active segment alone.
  p.Klicke(*p.e->Zelle(5));
  EXPECT_EQ(p.e->Aktiv(), 6);
  // A delta of 120 is one step: the hour goes from 10 to 11, then with two steps back to 9.
  p.Rad(*p.e, 120);
  EXPECT_EQ(p.e->Wert().Hour(), 11);
  p.Rad(*p.e, -120);
  p.Rad(*p.e, -120);
  EXPECT_EQ(p.e->Wert().Hour(), 9);
}

TEST(Segmentfeld, LeerUndFarben) {
  // The red value only tells the brushes apart; the checks compare the references, so the very
  // same brush has to arrive at the cell.
  const auto pinsel = [](std::uint8_t r) {
    return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, 0, 0});
  };
  const PinselRef flaeche = pinsel(1), text = pinsel(2), platz = pinsel(3), aus = pinsel(4);
  Feldprobe p;
  auto& res = p.W->Resources();
  res.Setze(&ThemeFarben::SegmentAuswahlFlaeche, flaeche);
  res.Setze(&ThemeFarben::SegmentAuswahlText, text);
  res.Setze(&ThemeFarben::SegmentPlatzhalterText, platz);
  res.Setze(&ThemeFarben::TextAus, aus);
  p.Ordne();
  // The field still has the focus, so the day at index 0 is drawn as active and the month as a
  // placeholder.
  p.e->SetIstLeer(true);
  EXPECT_EQ(p.Zellen(), "--.--.-- --:--");
  Segmentzelle& tag = *p.e->Zelle(0);
  Segmentzelle& monat = *p.e->Zelle(2);
  EXPECT_EQ(tag.Background(), flaeche);
  EXPECT_EQ(TextElement::GetForeground(tag), text);
  EXPECT_EQ(TextElement::GetForeground(monat), platz);
  PinselRef lokal;
  // Literals get no local colour and so keep the inherited one.
  EXPECT_FALSE(p.e->Zelle(1)->TryReadLocalValue(TextElement::ForegroundProperty, lokal));

  // Die erste Änderung durch den Benutzer hebt IstLeer auf; auch ohne neuen Wert.
  p.Tippe(U"3");
  EXPECT_FALSE(p.e->IstLeer());
  EXPECT_EQ(p.Zellen(), "03.03.2024 10:05");
  EXPECT_FALSE(monat.TryReadLocalValue(TextElement::ForegroundProperty, lokal));

  p.F.Eingabe().Fokussiere(nullptr);
  EXPECT_EQ(tag.Background(), nullptr);
  p.e->SetIsEnabled(false);
  EXPECT_EQ(TextElement::GetForeground(tag), aus);
  EXPECT_EQ(TextElement::GetForeground(monat), aus);
  // Setzen von Wert hebt IstLeer nicht auf.
  p.e->SetIstLeer(true);
  p.e->SetWert(Zeitpunkt(2025, 1, 1));
  EXPECT_TRUE(p.e->IstLeer());
}

TEST(Segmentfeld, SegmentTextUndHaken) {
  Feldprobe p("dd.MMM.yyyy h:mm tt", "en-US");
  // The rows build on one another, as they share one field. Numbers may have blanks around them,
  // and names match by prefix regardless of case. Negative or oversized numbers and text for a
  // literal leave the field as it was.
  const struct {
    int segment;
    const char* text;
    const char* erwartet;
  } faelle[] = {
      {0, " 7 ", "07.Mar.2024 10:05 AM"},         {2, "september", "07.Sep.2024 10:05 AM"},
      {2, "FEB", "07.Feb.2024 10:05 AM"},         {2, "Febr", "07.Feb.2024 10:05 AM"},
      {10, "pm", "07.Feb.2024 10:05 PM"},         {6, "-1", "07.Feb.2024 10:05 PM"},
      {6, "99999999999", "07.Feb.2024 10:05 PM"}, {1, "3", "07.Feb.2024 10:05 PM"},
      {4, "2025", "07.Feb.2025 10:05 PM"},
  };
  for (const auto& f : faelle) {
    p.e->SetzeSegmentText(f.segment, f.text);
    EXPECT_EQ(p.Zellen(), f.erwartet) << f.text;
  }
  // Neither a null text nor an index past the end has any effect.
  p.e->SetzeSegmentText(0, nullptr);
  p.e->SetzeSegment(40, 3);
  // The date is in February 2025 by now, so 31 is cut to 28; turning the active day one further
  // wraps to 1.
  p.e->SetzeSegment(0, 31);
  EXPECT_EQ(p.e->Wert().Day(), 28);
  p.e->Drehe(1);
  EXPECT_EQ(p.e->Wert().Day(), 1);
}

TEST(Segmentfeld, WertGeaendertVerschachteltUndMitFehlern) {
  Meldungen m;
  Feldprobe p;
  int aufrufe = 0;
  // Each call changes the value again and so raises the event from inside itself. After eight
  // nested calls the field stops raising it and reports that once.
  auto a1 = p.e->WertGeaendert().Abonniere([&](Segmentfeld& f) {
    ++aufrufe;
    f.SetWert(f.Wert().AddDays(1));
  });
  p.e->SetWert(Zeitpunkt(2024, 1, 1));
  EXPECT_EQ(aufrufe, 8);
  ASSERT_EQ(m.Texte.size(), 1u);
  EXPECT_EQ(m.Texte[0],
            "WertGeaendert wurde 8-mal verschachtelt ausgelöst; die weiteren Meldungen entfallen.");
  // Drops the subscription, or the handler would start the chain again on the next change.
  a1 = {};

  // Ein Fehler eines Handlers: nimmt die Anwendung ihn an, sieht der nächste die Änderung.
  int zweiter = 0;
  auto b1 = p.e->WertGeaendert().Abonniere([](Segmentfeld&) { throw std::runtime_error("kaputt"); });
  auto b2 = p.e->WertGeaendert().Abonniere([&](Segmentfeld&) { ++zweiter; });
  m.Texte.clear();
  p.e->SetWert(Zeitpunkt(2024, 2, 1));
  EXPECT_EQ(zweiter, 1);
  EXPECT_EQ(m.Texte, std::vector<std::string>{"kaputt"});
  // With the error not accepted the second handler is skipped, so zweiter stays 1. The new value
  // stays in place all the same.
  m.Annehmen = false;
  p.Taste(Key::Up);
  EXPECT_EQ(zweiter, 1);
  EXPECT_EQ(p.e->Wert(), Zeitpunkt(2024, 2, 2));
  EXPECT_EQ(m.Texte.size(), 2u);
}

TEST(Segmentfeld, FolgtDemAktuellenFormatOhneEigenes) {
  Feldprobe p;
  // Without a format and a pattern of its own the field uses the current format and splits its
  // short date, here into five pieces.
  p.e->SetKalenderformat(KalenderformatRef());
  p.e->SetMuster(std::nullopt);
  EXPECT_EQ(p.e->WirksamesMuster(), Kalenderformat::Aktuell().KurzesDatum());
  Kalenderformat::LoeseAktuellGeaendertAus();
  EXPECT_EQ(p.e->SegmentAnzahl(), 5);
  // The subscription to the format change must not keep the field alive. The Canvas and p.e hold
  // the strong references, so both have to let go before expired() can be true.
  std::weak_ptr<Segmentfeld> schwach = p.e;
  p.W->Children().Clear();
  p.e.reset();
  EXPECT_TRUE(schwach.expired());
  // Raised once more with the field gone: a subscription left behind would now call into a
  // destroyed object.
  Kalenderformat::LoeseAktuellGeaendertAus();
}

}  // namespace
}  // namespace velmor::ui::test
