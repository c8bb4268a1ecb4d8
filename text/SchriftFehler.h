#pragma once

// Nur für die Quellen der Schrift: die Fehler, die beschädigte Schriftdaten beim Lesen von
// Umrissen, Layout- und Farbtabellen auslösen können. Sie machen aus dem Ergebnis einen Ersatz
// (kein Umriss, Nennglyphen, keine Farben); alles andere, etwa Speichermangel, geht weiter.

#include <stdexcept>

#include "base/Fehler.h"

namespace velmor::text::intern {

template <class F, class Ersatz>
auto Duldsam(F&& f, Ersatz&& ersatz) -> decltype(f()) {
  try {
    return f();
  } catch (const base::FormatFehler&) {
  } catch (const base::ArgumentFehler&) {
  } catch (const base::UngueltigeOperationFehler&) {
  } catch (const base::NichtUnterstuetztFehler&) {
  } catch (const std::out_of_range&) {
  } catch (const std::overflow_error&) {
  }
  return ersatz();
}

}  // namespace velmor::text::intern
