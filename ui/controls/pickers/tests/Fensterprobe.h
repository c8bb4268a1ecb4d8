/*
 * Puts one element on a Canvas under a Fensterwurzel and drives it with keys, text and mouse
 * clicks. Input goes through the Testfenster F and is followed by a layout run, so a test can read
 * the result at once. The fixture's own clock serves as today's date through the global
 * Kalenderdienst until the fixture dies.
 */
#pragma once

// Für die Tests der Wähler mit Klappen: wie Probe, aber unter einer Fensterwurzel, damit Popups in
// ihrer Überlagerungsebene wirklich aufgehen, gemessen und getroffen werden.

#include "ui/controls/pickers/tests/Probe.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Fensterwurzel.h"

namespace velmor::ui::test {

template <class E>
struct Fensterprobe {
  // Declaration order matters: F is built from W, and W from Inhalt.
  base::Testuhr uhr;
  Ref<Canvas> Inhalt = Neu<Canvas>();
  Ref<Fensterwurzel> W = Fensterwurzel::Erzeuge(Inhalt);
  Testfenster F;
  Ref<E> e;
  int breite, hoehe;

  explicit Fensterprobe(Ref<E> element, base::DateTime heute = Zeitpunkt(2024, 6, 15), int b = 480,
                        int h = 480)
      : F(W, b, h), e(std::move(element)), breite(b), hoehe(h) {
    Textanzeige::TrageEin();
    // Must precede StelleUhr, whose conversion from local to world time depends on the zone; in
    // UTC both show the same hour.
    setenv("TZ", "UTC", 1);
    tzset();
    StelleUhr(heute);
    Kalenderdienst::SetzeUhr(&uhr);
    TextElement::SetSchriftbibliothek(*W, Testbibliothek());
    TextElement::SetFontFamily(*W, "DejaVu Sans");
    TextElement::SetFontSize(*W, 12);
    Inhalt->FuegeHinzu(e);
    F.Eingabe();
    Ordne();
  }
  // Kalenderdienst was given the address of a member, so it is withdrawn before uhr dies.
  ~Fensterprobe() { Kalenderdienst::SetzeUhr(nullptr); }
  Fensterprobe(const Fensterprobe&) = delete;

  void StelleUhr(base::DateTime jetzt) {
    const auto welt = base::WeltzeitVon(jetzt);
    uhr.StelleWand(base::WandzeitAus(welt->Weltzeit));
  }
  // Runs three passes where Probe runs one, so that a later pass can arrange what an earlier one
  // changed.
  void Ordne() {
    for (int i = 0; i < 3; ++i)
      LayoutManager::Aktualisiere(W.get(), breite, hoehe);
  }
  graphics::Point Mitte(UIElement& x) {
    const graphics::Rect r = x.Endlage();
    return x.LokalZuWurzel().Transform(r.Width / 2, r.Height / 2);
  }
  void Taste(Key t, ModifierKeys m = ModifierKeys::None) {
    F.Sende(EingabeEreignis::Taste(true, t, m, false, 0));
    F.Sende(EingabeEreignis::Taste(false, t, m, false, 0));
    Ordne();
  }
  void Tippe(std::u32string_view text) {
    for (const char32_t c : text)
      F.Sende(EingabeEreignis::Text(static_cast<std::int32_t>(c), ModifierKeys::None, 0));
    Ordne();
  }
  void KlickeBei(double x, double y) {
    for (const EingabeArt art : {EingabeArt::ZeigerGedrueckt, EingabeArt::ZeigerLosgelassen})
      F.Sende(EingabeEreignis::Zeiger(
          art, 1, ZeigerArt::Maus,
          art == EingabeArt::ZeigerGedrueckt ? ZeigerTasten::Links : ZeigerTasten::Keine, ZeigerTasten::Links,
          ModifierKeys::None, 0, x, y, 0.5f));
    Ordne();
  }
  void Klicke(UIElement& x) {
    const graphics::Point p = Mitte(x);
    KlickeBei(p.X, p.Y);
  }
  UIElement* Fokus() { return F.Eingabe().Fokus(); }
};

}  // namespace velmor::ui::test
