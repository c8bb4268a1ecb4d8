/*
 * Hosts one element on a fixed-size Canvas and feeds it synthetic input, running layout after it
 * so that positions and texts are current. Global state is involved: the time zone of the process
 * and the clock of Kalenderdienst are set on construction, and the clock is withdrawn on
 * destruction. Meldungen works independently of Probe and gathers the texts of unhandled
 * exceptions while it is subscribed.
 */
#pragma once

// Für die Tests der Wähler: ein Element im Testfenster mit echter Schrift, heute aus einer
// Testuhr (in UTC), Tasten, Text, Zeiger und Rad über die Eingabeverwaltung des Fensters, und ein
// Zähler der gemeldeten Fehler.

#include <stdlib.h>
#include <time.h>

#include <string>
#include <vector>

#include "base/Ortszeit.h"
#include "base/Uhr.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {

inline base::DateTime Zeitpunkt(int j, int m, int t, int h = 0, int mi = 0, int s = 0) {
  return base::DateTime::Aus(j, m, t, h, mi, s);
}

template <class E>
struct Probe {
  // uhr outlives the other members, as it is declared first and so destroyed last.
  base::Testuhr uhr;
  Ref<Canvas> W = Neu<Canvas>();
  Testfenster F;
  Ref<E> e;
  int breite, hoehe;

  explicit Probe(Ref<E> element, base::DateTime heute = Zeitpunkt(2024, 6, 12), int b = 320, int h = 240)
      : F(W, b, h), e(std::move(element)), breite(b), hoehe(h) {
    setenv("TZ", "UTC", 1);
    tzset();
    // heute is read as local time, so TZ has to be UTC by now; otherwise the wall clock would be
    // off by the zone's offset.
    const auto welt = base::WeltzeitVon(heute);
    uhr.StelleWand(base::WandzeitAus(welt->Weltzeit));
    Kalenderdienst::SetzeUhr(&uhr);
    TextElement::SetSchriftbibliothek(*W, Testbibliothek());
    TextElement::SetFontFamily(*W, "DejaVu Sans");
    TextElement::SetFontSize(*W, 12);
    W->SetWidth(b);
    W->SetHeight(h);
    W->FuegeHinzu(e);
    F.Eingabe();
    Ordne();
  }
  // The clock is global: with two probes alive the one built last supplies it, and the end of
  // either takes it away.
  ~Probe() { Kalenderdienst::SetzeUhr(nullptr); }
  Probe(const Probe&) = delete;

  void Ordne() { LayoutManager::Aktualisiere(W.get(), breite, hoehe); }
  graphics::Point Mitte(UIElement& x) {
    const graphics::Rect r = x.Endlage();
    return x.LokalZuWurzel().Transform(r.Width / 2, r.Height / 2);
  }
  void Taste(Key t, ModifierKeys m = ModifierKeys::None) {
    F.Sende(EingabeEreignis::Taste(true, t, m, false, 0));
    F.Sende(EingabeEreignis::Taste(false, t, m, false, 0));
    Ordne();
  }
  void Tippe(std::u32string_view text, ModifierKeys m = ModifierKeys::None) {
    for (const char32_t c : text)
      F.Sende(EingabeEreignis::Text(static_cast<std::int32_t>(c), m, 0));
    Ordne();
  }
  // Press reports the left button as held and changed, release as changed but no longer held, and
  // move as held but unchanged, which makes a move a drag.
  void Zeiger(EingabeArt art, double x, double y) {
    const bool runter = art == EingabeArt::ZeigerGedrueckt;
    const ZeigerTasten tasten =
        runter || art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Links : ZeigerTasten::Keine;
    const ZeigerTasten geaendert =
        art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : ZeigerTasten::Links;
    F.Sende(EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, tasten, geaendert, ModifierKeys::None, 0, x, y,
                                    0.5f));
    Ordne();
  }
  void Klicke(UIElement& x) {
    const graphics::Point p = Mitte(x);
    Zeiger(EingabeArt::ZeigerGedrueckt, p.X, p.Y);
    Zeiger(EingabeArt::ZeigerLosgelassen, p.X, p.Y);
  }
  // The wheel event is aimed at the middle of x; delta fills the last argument, with 0 before it.
  void Rad(UIElement& x, double delta) {
    const graphics::Point p = Mitte(x);
    F.Sende(EingabeEreignis::Rad(1, ModifierKeys::None, 0, p.X, p.Y, 0, delta));
    Ordne();
  }
  UIElement* Fokus() { return F.Eingabe().Fokus(); }
};

// Sammelt die Meldungen an Anwendung::Melde, solange sie lebt; annehmen entscheidet, ob ein
// Fehler als behandelt gilt.
struct Meldungen {
  std::vector<std::string> Texte;
  bool Annehmen = true;
  // Declared last so that it is destroyed first: the handler writes to Texte through this and must
  // not outlive it.
  base::Abonnement abo;
  Meldungen()
      : abo(Anwendung::UnhandledException().Abonniere([this](UnbehandelteAusnahmeEventArgs& a) {
          try {
            // The exception arrives as a pointer, and only rethrowing it gives access to what();
            // anything not derived from std::exception is recorded as "?".
            std::rethrow_exception(a.Ausnahme);
          } catch (const std::exception& f) {
            Texte.emplace_back(f.what());
          } catch (...) {
            Texte.emplace_back("?");
          }
          // Read anew for each message, so a test may switch Annehmen halfway through.
          a.Handled = Annehmen;
        })) {}
};

}  // namespace velmor::ui::test
