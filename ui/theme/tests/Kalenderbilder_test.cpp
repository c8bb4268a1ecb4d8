// Goldbilder der Kalender und Benachrichtigungen unter dem Thema, je Theme (hell, dunkel, eigener
// Akzent): Tageszellen in jedem Zustand als Fläche und als Ring, Monats- und Jahreszellen, Kopf- und
// Pfeilknöpfe, ein Kalender mit einem und ein Monatskalender mit drei Monaten; Benachrichtigungen
// jeder Art, eine Snackbar, ein Suchfeld mit Fokus; Meldungskarten mit jedem Sinnbild; Aufgabenkarten je Art;
// Ergänzungsbox und Suchfeld mit getipptem Text und offener Vorschlagsliste unter einer Fensterwurzel.
// Zeiger über die Eingabeverwaltung, das Gleiten auf der lenkbaren Uhr ausgelaufen, Text in DejaVu Sans.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "base/Uhr.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/controls/calendar/Kalenderformat.h"
#include "ui/controls/calendar/Kalenderzellen.h"
#include "ui/controls/calendar/MonthCalendar.h"
#include "ui/controls/calendar/tests/Kalenderprobe.h"
#include "ui/controls/dialogs/Dialogkarte.h"
#include "ui/controls/items/AutoCompleteBox.h"
#include "ui/controls/items/SearchBox.h"
#include "ui/controls/items/tests/Ergaenzungsbaum.h"
#include "ui/controls/popups/Benachrichtigung.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/DispatcherTimer.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarVorlagen.h"
#include "ui/theme/tests/Themabild.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;

// One row entry of the day cell table. The table uses designated initialisers, which C++ accepts
// only in declaration order, so a new field must go where the existing entries still list theirs
// in sequence.
struct Zelle {
  bool Heute = false, Gewaehlt = false, Inaktiv = false, Gesperrt = false, Hell = false, Fett = false;
  int Zeiger = 0;  // 1 darüber, 2 gedrückt
  // Disables the whole control through SetIsEnabled, whereas Gesperrt is a state of the day that
  // is handed to Setze.
  bool Aus = false;
};

// Lays out three bands of controls in one picture, collects the wanted pointer states on the way
// and plays them at the end. The eleven cells of a row start at x = 8 + 42 * i, so the last one
// ends at 468 and just fits the width of 480. A twelfth state needs a wider picture.
void MaleZellen(const char* name, const Ref<Theme>& theme) {
  Bild bild(theme, 480, 260);
  const Zelle zellen[] = {
      {},
      {.Heute = true},
      {.Gewaehlt = true},
      {.Heute = true, .Gewaehlt = true},
      {.Inaktiv = true},
      {.Gesperrt = true},
      {.Hell = true},
      {.Fett = true},
      {.Zeiger = 1},
      {.Zeiger = 2},
      {.Aus = true},
  };
  // Holds each control with its pointer code until everything has been placed. The Ref keeps the
  // control usable after the loop variable is gone.
  std::vector<std::pair<Ref<Control>, int>> zeiger;
  // Zeile 0 als Fläche, Zeile 1 als Ring mit Band im Bereich.
  for (int zeile = 0; zeile < 2; ++zeile) {
    double x = 8;
    for (const Zelle& z : zellen) {
      auto k = Neu<CalendarDayButton>();
      if (zeile == 1) {
        // The two overrides go into the resources of the single button, so row 0 and the shared
        // theme keep their own values.
        k->Resources().Setze(&ThemeMasse::KalenderZustandAlsRand, true);
        k->Resources().Setze(&ThemeMasse::KalenderBereichAlsBand, true);
      }
      // The blocked day carries a different number, which makes it easy to find in the picture.
      const std::u16string text = z.Gesperrt ? u"13" : u"12";
      k->Setze(true, base::DateTime::Aus(2024, 6, 12), &text, z.Heute, z.Gewaehlt, z.Inaktiv, z.Gesperrt,
               z.Hell, z.Fett);
      // Row 0 lies at y = 8 and row 1 at y = 56. With a height of 40 the second row ends at 96,
      // above the month cells at 112.
      bild.B.Lege(k, x, 8 + zeile * 48, 40, 40);
      if (z.Aus)
        k->SetIsEnabled(false);
      if (z.Zeiger)
        zeiger.emplace_back(k, z.Zeiger);
      x += 42;
    }
  }
  // Monats- und Jahreszellen: ruhig, mit gewählten Tagen, ausserhalb, darüber, gesperrt.
  double x = 8;
  for (int i = 0; i < 5; ++i) {
    auto m = Neu<CalendarButton>();
    // One flag changes per index: i = 1 and i = 2 each set one of the first two flags, i = 4
    // clears the last one. Index 3 has the same flags as index 0 and differs by the pointer alone.
    m->Setze(true, base::DateTime::Aus(2024, 6, 1), u"Jun", i == 2, i == 1, i != 4);
    bild.B.Lege(m, x, 112, 64, 48);
    if (i == 3)
      zeiger.emplace_back(m, 1);
    x += 68;
  }
  // Kopf- und Pfeilknöpfe: ruhig, darüber, gedrückt, gesperrt.
  x = 8;
  for (int i = 0; i < 4; ++i) {
    auto k = Neu<Kalenderknopf>();
    k->SetTemplate(KlarVorlagen::KalenderKopfknopfVorlage());
    k->SetContent(Ref<VelmorObject>(Neu<Zeichenkette>("Juni 2024")));
    bild.B.Lege(k, x, 172, 96, 32);
    if (i == 3)
      k->SetIsEnabled(false);
    // The index doubles as the pointer code here: 1 is hover, 2 is pressed. Reordering the buttons
    // would therefore change their states.
    if (i == 1 || i == 2)
      zeiger.emplace_back(k, i);
    x += 100;
  }
  // Runs in the order of collection, so the pressed head button comes last. Every code other than
  // 2 counts as hover.
  for (const auto& [k, art] : zeiger) {
    if (art == 2)
      bild.Druck(*k);
    else
      bild.Ueber(*k);
  }
  bild.Male(name);
}

// Builds its own window probe instead of using Bild, because the frames here must run on a clock
// that the function moves itself.
void MaleKalender(const char* name, const Ref<Theme>& theme) {
  // Sets a process-wide default theme supplier. It is taken back in the last line, so that later
  // tests in the same process do not inherit it.
  Klar::SetzeAlsStandard();
  Textanzeige::TrageEin();
  base::Testuhr zeit;
  // Both clocks are declared before the probe and so are destroyed after it. The probe's window
  // keeps a pointer to this one.
  LenkbareUhr uhr(zeit);
  Kalenderprobe<MonthCalendar> p(test::Tag(2024, 6, 12), 1000, 700);
  p.F.Taktuhr = &uhr;
  p.W->SetTheme(theme);
  PinselRef grund;
  theme->Resources().TryGet(&Klar::Farben::FensterHintergrund, grund);
  p.W->SetBackground(grund);
  p.k->SetCalendarDimensions(3, 1);
  p.k->SetSelectionRange(test::Tag(2024, 6, 20), test::Tag(2024, 6, 24));
  auto einer = Neu<Calendar>();
  // Pins the format to one culture, so that the golden image has a fixed basis for names and week
  // layout.
  einer->SetKalenderformat(Kalenderformat::Fuer("de-CH"));
  einer->SetDisplayDate(test::Tag(2024, 6, 1));
  einer->SetSelectedDate(test::Tag(2024, 6, 5));
  // The blocked range of 18 to 19 June leaves out the selected 5 June, so both states show up side
  // by side in the same month.
  einer->BlackoutDates().Add(
      std::make_shared<CalendarDateRange>(test::Tag(2024, 6, 18), test::Tag(2024, 6, 19)));
  Canvas::SetTop(einer.get(), 360);
  p.W->FuegeHinzu(einer);
  // The layout comes first, since the pointer is aimed at the place of a day button. If Tagesknopf
  // yields null, the picture is made without a hovered day.
  p.Ordne();
  if (CalendarDayButton* t = einer->Tagesknopf(0, 24))
    p.Zeiger(EingabeArt::ZeigerBewegt, *t);
  // Five steps of 40 ms move the clock by 200 ms in total. Layout and frame run after each step,
  // so transitions advance frame by frame instead of in one jump.
  for (int i = 0; i < 5; ++i) {
    uhr.Vergehe(std::chrono::milliseconds(40));
    p.Ordne();
    p.F.Bild();
  }
  VergleicheMitGold(name, p.F);
  Theme::SetzeStandardLieferant(nullptr);
}

void MaleMeldungen(const char* name, const Ref<Theme>& theme) {
  Bild bild(theme, 660, 300);
  const NotificationType arten[] = {NotificationType::Information, NotificationType::Success,
                                    NotificationType::Warning, NotificationType::Error};
  // Two columns and two rows with gaps of 8: the steps are 316 + 8 = 324 and 76 + 8 = 84. Index 3
  // lands at (332, 92).
  for (int i = 0; i < 4; ++i) {
    auto k = Neu<NotificationCard>();
    k->SetTitle("Erstellen beendet");
    // Information and Warning get a message, Success and Error show the title alone, so both card
    // layouts are covered.
    if (i % 2 == 0)
      k->SetMessage("3 Warnungen in 2 Dateien");
    k->SetNotificationType(arten[i]);
    bild.B.Lege(k, 8 + (i % 2) * 324, 8 + (i / 2) * 84, 316, 76);
  }
  auto s = Neu<Snackbar>();
  s->SetMessage("Datei gelöscht");
  s->SetActionText("Rückgängig");
  bild.B.Lege(s, 8, 184, 316, 44);
  auto suche = Neu<SearchBox>();
  bild.B.Lege(suche, 340, 188, 240, 32);
  // Stays without focus and serves as the counterpart to the box above it.
  auto ohne = Neu<SearchBox>();
  bild.B.Lege(ohne, 340, 240, 240, 32);
  // Focus comes from a real press and release in the middle of the inner text box, not from a
  // direct call, so the path through input handling is covered too.
  if (auto feld = suche->GetTemplateChild<TextBox>("PART_TextBox")) {
    const graphics::Point p = MitteVon(*feld);
    bild.B.Drueck(p.X, p.Y, 90);
    bild.B.Lass(p.X, p.Y, 90);
  }
  // Also reports a template without PART_TextBox, because then no click was sent. The picture is
  // still compared afterwards.
  EXPECT_TRUE(suche->FeldFokussiert());
  bild.Male(name);
}

// Meldungskarten mit jedem Sinnbild (und ohne), eine schwebend, eine mit Textknöpfen.
void MaleMeldungskarten(const char* name, const Ref<Theme>& theme) {
  Bild bild(theme, 820, 560);
  // Runs in step with the index below. Code 64 appears twice, once on the floating card (i = 3)
  // and once on the card with text buttons (i = 5).
  const std::int32_t symbole[] = {16, 32, 48, 64, 0, 64};
  for (int i = 0; i < 6; ++i) {
    auto m = Neu<Meldungskarte>();
    m->SetTitel(i == 4 ? "" : "Änderungen speichern?");
    m->SetNachricht("Die Datei „main.cpp“ hat ungespeicherte Änderungen.");
    m->SetSymbolcode(symbole[i]);
    // The default button 6 and the cancel button 2 are both codes from this list, so keep the
    // three calls in agreement.
    m->SetKnoepfe({6, 7, 2});
    m->SetStandardknopf(6);
    m->SetAbbruchknopf(2);
    if (i == 3)
      m->SetSchwebend(true);
    if (i == 5)
      m->Resources().Setze(&ThemeMasse::DialogTextknoepfe, true);
    bild.B.Lege(m, 8 + (i % 2) * 406, 8 + (i / 2) * 182, 398, 174);
  }
  bild.Male(name);
}

// Aufgabenkarten der Arten 0 bis 5 und 7, eine mit Optionen, Fortschritt, Kästchen und Fussnote.
void MaleAufgabenkarten(const char* name, const Ref<Theme>& theme) {
  Bild bild(theme, 820, 1000);
  // Kind 3 appears twice: plain at i = 3 and with the optional parts at i = 7, which allows a
  // direct comparison.
  const std::int32_t arten[] = {0, 1, 2, 3, 4, 5, 7, 3};
  for (int i = 0; i < 8; ++i) {
    // Created anew in each round, so the move below leaves nothing behind and the extras of i = 7
    // cannot reach another card.
    Aufgabenkarte::Aufgabe a;
    a.Art = arten[i];
    a.Ueberschrift = "Erstellen fehlgeschlagen";
    a.Text = "Das Ziel „app“ liess sich nicht bauen.";
    a.Knoepfe = {"Erneut", "Schliessen"};
    a.Standard = 0;
    if (i == 7) {
      a.Fortschritt = 60.0;
      a.Optionen = {"Nur dieses Ziel", "Alle Ziele"};
      a.Haken = "Nicht mehr fragen";
      a.Fussnote = "Protokoll im Ausgabefenster";
    }
    auto k = Neu<Aufgabenkarte>();
    k->SetAufgabe(std::move(a));
    // The taller last card starts at y = 8 + 3 * 222 = 674 and ends at 994, just inside the
    // picture height of 1000.
    bild.B.Lege(k, 8 + (i % 2) * 406, 8 + (i / 2) * 222, 398, i == 7 ? 320 : 214);
  }
  bild.Male(name);
}

// Eine Box mit Fokus, „Be“ getippt, die Vorschlagsliste offen über einem Feld darunter; der
// Dispatcher läuft auf einer eigenen lenkbaren Uhr, vor der Fensterwurzel angelegt.
template <class T>
void MaleVorschlaege(const std::string& name, const Ref<Theme>& theme, bool symbolLinks = false) {
  base::Testuhr zeit;
  LenkbareUhr uhr{zeit};
  DispatcherOptionen optionen;
  optionen.uhr = &uhr;
  std::shared_ptr<Dispatcher> d = Dispatcher::Erzeuge(optionen);
  {
    // The inner block ends the life of the window and its controls before the dispatcher is
    // disposed below.
    Bild bild(theme, 280, 220, true);
    auto box = Neu<T>();
    // Four of the five words begin with "Be"; Basel is the one that does not.
    box->SetItemsSource(Woerter({"Bern", "Berlin", "Bergün", "Basel", "Beromünster"}));
    box->SetMinimumPrefixLength(1);
    if (symbolLinks)
      box->Resources().Setze(&ThemeMasse::SuchsymbolRechts, false);
    bild.B.Lege(box, 8, 8, 240, 32);
    auto darunter = Neu<TextBox>();
    darunter->SetText("Darunter");
    bild.B.Lege(darunter, 8, 56, 240, 32);
    // Alternates layout with draining the queue, since work from the queue can change the layout
    // and a layout can queue new work. Three rounds let such chains settle before anything is
    // checked or drawn.
    const auto arbeite = [&] {
      for (int i = 0; i < 3; ++i) {
        bild.B.Layout();
        while (d->Anzahl() > 0)
          d->Abarbeiten(DispatcherPrioritaet::Hintergrund);
      }
    };
    // Focus has to be set before the text is sent, because the text events name no target of their
    // own.
    bild.B.Fenster->Eingabe().Fokussiere(box.get());
    arbeite();
    for (const char32_t c : std::u32string_view(U"Be"))
      bild.B.Sende(EingabeEreignis::Text(static_cast<std::int32_t>(c), ModifierKeys::None, 0));
    arbeite();
    EXPECT_TRUE(box->IsDropDownOpen()) << name;
    bild.Male(name);
  }
  d->Dispose();
}

TEST(Goldbilder, AufgabenkartenJeTheme) {
  MaleAufgabenkarten("aufgabenkarten_hell", Klar::Hell());
  MaleAufgabenkarten("aufgabenkarten_dunkel", Klar::Dunkel());
  // A light theme with an opaque green accent. The other tests use the same colour, so their
  // accent pictures can be compared with each other.
  MaleAufgabenkarten("aufgabenkarten_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

TEST(Goldbilder, MeldungskartenJeTheme) {
  MaleMeldungskarten("meldungskarten_hell", Klar::Hell());
  MaleMeldungskarten("meldungskarten_dunkel", Klar::Dunkel());
  MaleMeldungskarten("meldungskarten_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

TEST(Goldbilder, KalenderzellenJeTheme) {
  MaleZellen("kalenderzellen_hell", Klar::Hell());
  MaleZellen("kalenderzellen_dunkel", Klar::Dunkel());
  MaleZellen("kalenderzellen_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

TEST(Goldbilder, KalenderJeTheme) {
  MaleKalender("kalender_hell", Klar::Hell());
  MaleKalender("kalender_dunkel", Klar::Dunkel());
  MaleKalender("kalender_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

TEST(Goldbilder, BenachrichtigungenJeTheme) {
  MaleMeldungen("meldungen_hell", Klar::Hell());
  MaleMeldungen("meldungen_dunkel", Klar::Dunkel());
  MaleMeldungen("meldungen_akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10}));
}

TEST(Goldbilder, VorschlaegeOffenJeTheme) {
  const std::pair<const char*, Ref<Theme>> themen[] = {
      {"hell", Klar::Hell()},
      {"dunkel", Klar::Dunkel()},
      {"akzent", Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10})}};
  // The theme name completes the image name, for example "ergaenzung_offen_hell". With the extra
  // picture after the loop this makes seven.
  for (const auto& [thema, theme] : themen) {
    MaleVorschlaege<AutoCompleteBox>(std::string("ergaenzung_offen_") + thema, theme);
    MaleVorschlaege<SearchBox>(std::string("suche_offen_") + thema, theme);
  }
  MaleVorschlaege<SearchBox>("suche_offen_links_hell", Klar::Hell(), true);
}

}  // namespace
}  // namespace velmor::ui::test
