/*
 * Turns a held button into a series of clicks paced by the window's frames. A press arms it
 * through Starte, Takt then compares the frame time with naechsterKlick_, and letting go clears
 * laeuft_, which the next Takt answers with false.
 */
#include "ui/controls/basic/RepeatButton.h"

#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"

namespace velmor::ui {

const Typ& RepeatButton::KlassenTyp() {
  static const Typ typ("RepeatButton", &ButtonBase::KlassenTyp(), &RepeatButton::Einrichten);
  return typ;
}

void RepeatButton::Einrichten() {
  DelayProperty = VelmorProperty<>::Register<RepeatButton, std::int32_t>(
      "Delay", PropertyMetadata<std::int32_t>{.DefaultValue = 400, .Validate = [](const std::int32_t& w) {
                                                return w >= 0 && w <= kMaxVerzoegerung;
                                              }});
  IntervalProperty = VelmorProperty<>::Register<RepeatButton, std::int32_t>(
      "Interval", PropertyMetadata<std::int32_t>{.DefaultValue = 50, .Validate = [](const std::int32_t& w) {
                                                   return w >= 1 && w <= kMaxVerzoegerung;
                                                 }});
  ClickModeProperty->OverrideMetadata(&KlassenTyp(), ui::ClickMode::Press);
}

void RepeatButton::Starte() {
  laeuft_ = true;
  // -1 means that no frame has been seen yet; the first Takt puts its own time here.
  startZeit_ = -1;
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this)) {
    // Der Teilnehmer teilt den Besitz des Knopfs, ohne eigenen Zählblock.
    v->MeldeAnimation(
        std::shared_ptr<ITaktTeilnehmer>(shared_from_this(), static_cast<ITaktTeilnehmer*>(this)));
  }
}

void RepeatButton::OnIsPressedChanged(bool neu) {
  if (neu)
    Starte();
  else
    laeuft_ = false;
}

void RepeatButton::OnClick() {
  ButtonBase::OnClick();
  if (!laeuft_ && IsPressed())
    Starte();
}

bool RepeatButton::Takt(std::int64_t jetzt) {
  if (!IsPressed() || !laeuft_) {
    laeuft_ = false;
    return false;
  }
  if (startZeit_ < 0) {
    // Die Verzögerung zählt ab dem ersten Bild nach dem Druck, nicht ab dem Druck selbst.
    startZeit_ = jetzt;
    naechsterKlick_ = jetzt + Delay();
    return true;
  }
  // With an Interval of 50 and a click due at 1000, a frame at 1120 clicks for 1000, 1050 and
  // 1100.
  for (std::int32_t i = 0; i < kMaxKlicksJeBild && jetzt >= naechsterKlick_; ++i) {
    if (!IsPressed())
      break;
    // Moves on before the click, so a disabled button skips its clicks instead of saving them up.
    naechsterKlick_ += Interval();
    if (!IsEnabled())
      continue;
    try {
      OnClick();
    } catch (...) {
      if (Anwendung::MeldeAusnahme(std::current_exception()))
        laeuft_ = false;
      throw;
    }
  }
  // Drops the backlog left after a frame's limit and counts afresh from this frame.
  if (jetzt >= naechsterKlick_)
    naechsterKlick_ = jetzt + Interval();
  return IsPressed();
}

}  // namespace velmor::ui
