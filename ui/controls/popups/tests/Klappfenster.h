/*
 * Lets tests drive controls without a real window. A test places an element with Setze, sends
 * input through the helpers, which pass it to V, and reads positions or state afterwards. The
 * input helpers finish with a layout, so results can be read at once. Zeit is the shared clock:
 * input is stamped with it, and within the struct Bild alone changes it, so delays pass when a
 * test asks for a later picture.
 */
#pragma once

// Das Fenster der Tests: eine Leinwand in einer Fensterwurzel mit Eingabeverwaltung, Elemente an
// festen Stellen, Zeiger, Rad und Tasten mit Zeitstempeln durch die Eingabeverwaltung und Bilder
// auf einer gelenkten Uhr (erst der Bildtakt, dann das Layout).

#include <cstdint>
#include <string>

#include "graphics/Brush.h"
#include "ui/controls/basic/ButtonBase.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/UIElement.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {

// Splits the value into bytes from the top; the casts drop the higher bits. 0xFF2060C0 becomes
// alpha 255, red 32, green 96, blue 192.
inline PinselRef Vollfarbe(std::uint32_t argb) {
  return std::make_shared<graphics::SolidColorBrush>(
      graphics::Color::FromArgb(static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
                                static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)));
}

// Eine Knopfvorlage, die überall trifft: ein gefüllter Rahmen um den Inhalt.
inline const ControlTemplateRef& Flaechenvorlage() {
  // Built on first use and then shared by all callers; the lambda creates a new border for each
  // control it is applied to.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<ButtonBase>([](ButtonBase&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        rahmen->SetBackground(Vollfarbe(0xFFE0E0E0));
        rahmen->SetChild(ContentControl::Darsteller(&k));
        return rahmen;
      });
  return vorlage;
}

struct Klappfenster {
  double B, H;
  // The order of these members matters: W is built from Inhalt and V from W.
  Ref<Canvas> Inhalt = Neu<Canvas>();
  Ref<Fensterwurzel> W = Fensterwurzel::Erzeuge(Inhalt);
  EingabeVerwaltung V{W};
  std::int64_t Zeit = 1000;

  explicit Klappfenster(double b = 600, double h = 400) : B(b), H(h) {
    Textanzeige::TrageEin();
    Layout();
  }

  void Layout() { LayoutManager::Aktualisiere(W.get(), B, H); }

  template <class T>
  Ref<T> Setze(Ref<T> e, double x, double y, double b, double h) {
    // Size and position are set before the element joins the canvas, and the layout follows, so
    // its box is valid on return.
    e->SetWidth(b);
    e->SetHeight(h);
    Canvas::SetLeft(e.get(), x);
    Canvas::SetTop(e.get(), y);
    Inhalt->FuegeHinzu(e);
    Layout();
    return e;
  }
  // Ein Feld, das den Zeiger trifft.
  Ref<Border> Feld(double x, double y, double b, double h) {
    auto f = Neu<Border>();
    f->SetBackground(Vollfarbe(0xFFC0C0FF));
    return Setze(f, x, y, b, h);
  }

  static graphics::Rect Kasten(const Visual& v) {
    // Maps the element's own box, which starts at (0, 0), to root coordinates. An unscaled element
    // of 100 × 30 placed at (20, 20) gives {20, 20, 100, 30}, and Mitte gives (70, 35).
    return Visual::Transformiere(v.LokalZuWurzel(), graphics::Rect{0, 0, v.Lage().Width, v.Lage().Height});
  }
  static graphics::Point Mitte(const Visual& v) {
    const graphics::Rect r = Kasten(v);
    return {r.X + r.Width / 2, r.Y + r.Height / 2};
  }

  bool Zeiger(EingabeArt art, graphics::Point p, ZeigerArt zart = ZeigerArt::Maus) {
    // Brings positions up to date before the event is hit-tested, in case the test changed the
    // tree since the last layout.
    Layout();
    // taste is the button the event is about, gedrueckt the buttons held after it. A press passes
    // Links for both, a release passes Links with nothing held, and a move passes Keine for both.
    const ZeigerTasten taste = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : ZeigerTasten::Links;
    const ZeigerTasten gedrueckt = art == EingabeArt::ZeigerGedrueckt ? taste : ZeigerTasten::Keine;
    const bool r = V.Verarbeite(
        EingabeEreignis::Zeiger(art, 1, zart, gedrueckt, taste, ModifierKeys::None, Zeit, p.X, p.Y, 0.5f));
    Layout();
    return r;
  }
  bool Bewege(graphics::Point p, ZeigerArt zart = ZeigerArt::Maus) {
    return Zeiger(EingabeArt::ZeigerBewegt, p, zart);
  }
  bool Bewege(const Visual& v) { return Bewege(Mitte(v)); }
  void Klick(graphics::Point p) {
    // Press and release carry the same time stamp, since Zeit does not move between them.
    Zeiger(EingabeArt::ZeigerGedrueckt, p);
    Zeiger(EingabeArt::ZeigerLosgelassen, p);
  }
  void Klick(const Visual& v) { Klick(Mitte(v)); }
  bool Rad(graphics::Point p) {
    // Unlike Zeiger and Taste, this lays out only afterwards, so a test that has changed the tree
    // calls Layout first.
    const bool r = V.Verarbeite(EingabeEreignis::Rad(1, ModifierKeys::None, Zeit, p.X, p.Y, 0, -1));
    Layout();
    return r;
  }
  bool Taste(Key k, ModifierKeys m = ModifierKeys::None, bool wiederholt = false) {
    Layout();
    const bool r = V.Verarbeite(EingabeEreignis::Taste(true, k, m, wiederholt, Zeit));
    Layout();
    return r;
  }
  bool TasteLos(Key k, ModifierKeys m = ModifierKeys::None) {
    const bool r = V.Verarbeite(EingabeEreignis::Taste(false, k, m, false, Zeit));
    Layout();
    return r;
  }
  // Ein Bild zur Zeit t: erst der Takt, dann das Layout.
  void Bild(std::int64_t t) {
    // t is absolute, so tests write Zeit plus a delay. It is stored before the tick, and later
    // input carries the time of this picture.
    Zeit = t;
    V.Takt(t);
    Layout();
  }
};

}  // namespace velmor::ui::test
