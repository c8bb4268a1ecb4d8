/*
 * Gives button tests a window with a canvas, builders for input events and one string in which
 * effects can be compared by order. A test places buttons with Lege, which sizes them, attaches
 * the recording and runs layout, then sends events through Sende and reads the result from
 * Protokoll or Nimm. The recording callbacks hold a pointer to the Knopfbaum, so it has to stay at
 * its place while its buttons are in use.
 */
#pragma once

// Für die Tests der Knöpfe: eine Leinwand 300 × 200 im Testfenster, Knöpfe an festen Stellen,
// Zeiger- und Tastenereignisse über die Eingabeverwaltung des Fensters, und ein Protokoll je Knopf
// aus IsPressed („+“, „-“) und Klicks („K“).

#include <functional>
#include <string>
#include <vector>

#include "graphics/Brush.h"
#include "ui/controls/basic/ButtonBase.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {

// tasten are the buttons held after the event, geaendert the ones this event changed. The helpers
// below differ mainly in these two sets.
inline EingabeEreignis Zeiger(EingabeArt art, double x, double y, std::uint32_t id, ZeigerTasten tasten,
                              ZeigerTasten geaendert) {
  return EingabeEreignis::Zeiger(art, id, ZeigerArt::Maus, tasten, geaendert, ModifierKeys::None, 0, x, y,
                                 0.5f);
}
inline EingabeEreignis Runter(double x, double y, std::uint32_t id = 1,
                              ZeigerTasten t = ZeigerTasten::Links) {
  return Zeiger(EingabeArt::ZeigerGedrueckt, x, y, id, t, t);
}
// Reports the left button as held with no change, so it describes a drag and not a hover, even if
// no press was sent before.
inline EingabeEreignis Hin(double x, double y, std::uint32_t id = 1) {
  return Zeiger(EingabeArt::ZeigerBewegt, x, y, id, ZeigerTasten::Links, ZeigerTasten::Keine);
}
// No button remains held after the release; t appears just as the changed one and should match the
// button given to Runter.
inline EingabeEreignis Hoch(double x, double y, std::uint32_t id = 1, ZeigerTasten t = ZeigerTasten::Links) {
  return Zeiger(EingabeArt::ZeigerLosgelassen, x, y, id, ZeigerTasten::Keine, t);
}
inline EingabeEreignis Abbruch(double x, double y, std::uint32_t id = 1) {
  return Zeiger(EingabeArt::ZeigerAbgebrochen, x, y, id, ZeigerTasten::Keine, ZeigerTasten::Keine);
}
// Builds a single event. A full keystroke takes two, the second with runter = false.
inline EingabeEreignis Taste(Key k, bool runter = true, ModifierKeys m = ModifierKeys::None,
                             bool wiederholt = false) {
  return EingabeEreignis::Taste(runter, k, m, wiederholt, 0);
}

// Eine Vorlage, die überall trifft: ein weiss gefüllter Rahmen um den Inhalt.
inline const ControlTemplateRef& Flaechenvorlage() {
  // Built on the first call and then shared by the buttons that use it, so the returned reference
  // stays valid for the rest of the run.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<ButtonBase>([](ButtonBase&, VorlagenKontext& k) {
        auto rahmen = Neu<Border>();
        rahmen->SetBackground(
            std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 255, 255, 255)));
        rahmen->SetChild(ContentControl::Darsteller(&k));
        return rahmen;
      });
  return vorlage;
}

// Die Meldung des Fehlers, den f wirft; leer, wenn nichts scheitert.
inline std::string Meldung(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    // An error whose text is empty looks the same to the caller as no error.
    return e.what();
  }
  return "";
}

struct Knopfbaum {
  Ref<Canvas> W = Neu<Canvas>();
  // F is initialised from W, so W must stay declared before it.
  Testfenster F{W, 300, 200};
  std::string Protokoll;

  Knopfbaum() {
    W->SetWidth(300);
    W->SetHeight(200);
    F.Eingabe();
  }

  // Legt einen Knopf 100 × 40 an (x, y) und protokolliert ihn.
  template <class K>
  Ref<K> Lege(double x, double y, double breite = 100, double hoehe = 40) {
    auto k = Neu<K>();
    k->SetWidth(breite);
    k->SetHeight(hoehe);
    // Buttons that already have a template keep it; the plain surface is a fallback.
    if (!k->Template())
      k->SetTemplate(Flaechenvorlage());
    Canvas::SetLeft(k.get(), x);
    Canvas::SetTop(k.get(), y);
    W->FuegeHinzu(k);
    // Attached before the caller gets the button, so K is recorded ahead of handlers a test adds
    // later.
    Beobachte(*k);
    Layout();
    return k;
  }
  void Beobachte(ButtonBase& k) {
    // The subscription is kept in abos_, which is declared last and so destroyed first, before the
    // Protokoll its callback writes to.
    abos_.push_back(std::make_unique<VelmorObject::Abmeldung<bool>>(
        k.Abonniere(ButtonBase::IsPressedProperty,
                    [this](VelmorObject&, const bool&, const bool& neu) { Protokoll += neu ? "+" : "-"; })));
    k.AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>(
                                             [this](VelmorObject&, RoutedEventArgs&) { Protokoll += "K"; }));
  }
  void Layout() {
    W->Measure(300, 200);
    W->Arrange(0, 0, 300, 200);
  }
  bool Sende(const EingabeEreignis& e) { return F.Sende(e); }
  // Empties the log while returning it, so the next check sees just what happened since.
  std::string Nimm() { return std::exchange(Protokoll, {}); }

 private:
  std::vector<std::unique_ptr<VelmorObject::Abmeldung<bool>>> abos_;
};

}  // namespace velmor::ui::test
