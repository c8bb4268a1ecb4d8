/*
 * Puts one calendar of type K on a canvas in a test window, drives it with synthetic input and
 * lets tests read the outcome. The constructor sets the clock and the fonts first, then creates
 * the calendar, adds it and lays it out. The input helpers send their events to the window and lay
 * out again afterwards, so a test sees the settled state. Today comes from the fixture's own
 * clock, which the shared Kalenderdienst uses until the destructor takes it away.
 */
#pragma once

// Für die Tests der Kalender: ein Kalender im Testfenster mit echter Schrift, heute aus einer
// Testuhr (in UTC), Zeiger, Tasten und Rad über die Eingabeverwaltung des Fensters.

#include <stdlib.h>
#include <time.h>

#include <string>

#include "base/Ortszeit.h"
#include "base/Uhr.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/controls/calendar/Kalenderzellen.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Zelltext.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {

inline base::DateTime Tag(int j, int m, int t) {
  return base::DateTime::Aus(j, m, t);
}

// Stellt die Wanduhr auf Mitternacht des Tages (plus sekunden) in UTC.
inline void StelleHeute(base::Testuhr& uhr, base::DateTime tag, int sekunden = 0) {
  // The time zone applies to the whole process and stays set after the test; tzset makes the C
  // library read the changed variable.
  setenv("TZ", "UTC", 1);
  tzset();
  const auto welt = base::WeltzeitVon(tag);
  uhr.StelleWand(base::WandzeitAus(*welt->Weltzeit.Plus(base::TimeSpan::FromSeconds(sekunden))));
}

inline std::string Text(const Zelltext* t) {
  return t ? t->Text() : std::string("(keine)");
}

template <class K = Calendar>
struct Kalenderprobe {
  base::Testuhr uhr;
  // Has to stand before F: members are initialised in the order of declaration, and F is built
  // from W.
  Ref<Canvas> W = Neu<Canvas>();
  Testfenster F;
  Ref<K> k;
  int breite, hoehe;

  explicit Kalenderprobe(base::DateTime heute = Tag(2024, 6, 12), int b = 320, int h = 300)
      : F(W, b, h), breite(b), hoehe(h) {
    StelleHeute(uhr, heute);
    Kalenderdienst::SetzeUhr(&uhr);
    TextElement::SetSchriftbibliothek(*W, Testbibliothek());
    TextElement::SetFontFamily(*W, "DejaVu Sans");
    TextElement::SetFontSize(*W, 12);
    W->SetWidth(b);
    W->SetHeight(h);
    k = Neu<K>();
    k->SetKalenderformat(Kalenderformat::Fuer("de-CH"));
    W->FuegeHinzu(k);
    F.Eingabe();
    Ordne();
  }
  // Kalenderdienst holds only the address of uhr, so it has to let go before that member is
  // destroyed.
  ~Kalenderprobe() { Kalenderdienst::SetzeUhr(nullptr); }
  // A copy would take the clock away from the shared service on its destruction, while the
  // original still needs it.
  Kalenderprobe(const Kalenderprobe&) = delete;

  void Ordne() { LayoutManager::Aktualisiere(W.get(), breite, hoehe); }

  // Null when the day isn't in any displayed block.
  CalendarDayButton* Knopf(base::DateTime tag) {
    const auto f = k->Finde(tag, k->DisplayDate());
    return f ? k->Tagesknopf(f.Block, f.Zelle) : nullptr;
  }
  graphics::Point Mitte(UIElement& e) {
    const graphics::Rect r = e.Endlage();
    return e.LokalZuWurzel().Transform(r.Width / 2, r.Height / 2);
  }
  void Zeiger(EingabeArt art, UIElement& e, ModifierKeys m = ModifierKeys::None) {
    const graphics::Point p = Mitte(e);
    const bool runter = art == EingabeArt::ZeigerGedrueckt;
    // These are the buttons held after the event: left for a press and for a move, so a move
    // counts as dragging, and none after a release. The changed button is named separately, and a
    // move changes none.
    const ZeigerTasten tasten =
        runter || art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Links : ZeigerTasten::Keine;
    const ZeigerTasten geaendert =
        art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : ZeigerTasten::Links;
    F.Sende(EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, tasten, geaendert, m, 0, p.X, p.Y, 0.5f));
    Ordne();
  }
  void Klicke(UIElement& e, ModifierKeys m = ModifierKeys::None) {
    Zeiger(EingabeArt::ZeigerGedrueckt, e, m);
    Zeiger(EingabeArt::ZeigerLosgelassen, e, m);
  }
  // The day must be on display, because the result of Knopf is dereferenced.
  void Klicke(base::DateTime tag, ModifierKeys m = ModifierKeys::None) { Klicke(*Knopf(tag), m); }
  void Taste(Key t, ModifierKeys m = ModifierKeys::None) {
    F.Sende(EingabeEreignis::Taste(true, t, m, false, 0));
    F.Sende(EingabeEreignis::Taste(false, t, m, false, 0));
    Ordne();
  }
  void Rad(double delta) {
    const graphics::Point p = Mitte(*k);
    F.Sende(EingabeEreignis::Rad(1, ModifierKeys::None, 0, p.X, p.Y, 0, delta));
    Ordne();
  }
  UIElement* Fokus() { return F.Eingabe().Fokus(); }
  // Die gewählten Tage als Text „12.6.,13.6.“.
  std::string Auswahl() {
    std::string s;
    for (const base::DateTime t : k->SelectedDates().Tage()) {
      if (!s.empty())
        s += ',';
      s += std::to_string(t.Day()) + "." + std::to_string(t.Month()) + ".";
    }
    return s;
  }
};

}  // namespace velmor::ui::test
