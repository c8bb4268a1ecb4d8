/*
 * Supplies the pickers with local time, a length-limited segment text and a search up the visual
 * tree.
 */
#include "ui/controls/pickers/Waehlerhilfe.h"

#include <time.h>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/controls/pickers/Segmentfeld.h"
#include "ui/controls/pickers/Waehlerereignis.h"
#include "ui/core/UIElement.h"

namespace velmor::ui {

base::DateTime Ortszeit() {
  if (const auto jetzt = Kalenderdienst::Jetzt())
    return jetzt->Ortszeit.MitArt(base::DateTimeKind::Local);
  auto fehler =
      std::make_exception_ptr(base::UngueltigeOperationFehler("Die Ortszeit lässt sich nicht bestimmen."));
  if (!MeldeWaehlerfehler(fehler))
    std::rethrow_exception(fehler);
  const time_t t = time(nullptr);
  // The C library counts years from 1900 and months from 0, so both are shifted. A leap second,
  // reported as 60, is cut to 59.
  struct tm teile {};
  if (localtime_r(&t, &teile))
    if (auto tag = base::DateTime::Versuche(teile.tm_year + 1900, teile.tm_mon + 1, teile.tm_mday,
                                            base::DateTimeKind::Local))
      if (auto zeit = tag->Plus(base::TimeSpan::Aus(teile.tm_hour, teile.tm_min, std::min(teile.tm_sec, 59))))
        return *zeit;
  // Last resort if the system clock cannot be converted either: a fixed valid date instead of an
  // error.
  return base::DateTime::Aus(1970, 1, 1, 0, 0, 0, base::DateTimeKind::Local);
}

std::string Segmenttext(const Segmentfeld& feld, std::size_t hoechstens) {
  std::string text;
  std::size_t einheiten = 0;
  for (int i = 0; i < feld.SegmentAnzahl(); ++i) {
    const std::string stueck = feld.TextVon(i);
    const std::size_t n = base::Utf16Laenge(stueck);
    // Segments are taken whole or not at all: with a limit of 64 and 62 units used, a text of
    // three units ends the loop.
    if (einheiten + n > hoechstens)
      break;
    einheiten += n;
    text += stueck;
  }
  return text;
}

bool LiegtIn(const UIElement* element, const Visual* inhalt) noexcept {
  if (!element || !inhalt)
    return false;
  const Visual* p = element;
  Ref<Visual> halt;
  for (int i = 0; p && i <= 1024; ++i) {
    if (p == inhalt)
      return true;
    // The handle keeps the parent alive while the plain pointer p refers to it.
    halt = p->VisualParent();
    p = halt.get();
  }
  return false;
}

}  // namespace velmor::ui
