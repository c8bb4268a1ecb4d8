#pragma once

// Warten, ohne einen Thread zu belegen: Verzoegere gibt eine Aufgabe, die nach einer Dauer auf
// einer IUhr fertig wird. Ein Zeitgeberthread des Prozesses hält alle offenen Verzögerungen; an
// ihm hängt keine fremde Arbeit, denn die Fortsetzungen der Aufgaben laufen, wie immer, auf ihren
// Ausführern.
//
// Auf der Systemuhr schläft der Zeitgeber bis zur nächsten Frist. Eine Testuhr weckt ihn bei
// jedem Vergehe, so dass ein Test die Zeit vorstellt und die fällige Verzögerung sofort endet;
// andere Uhren fragt er alle 10 ms.

#include <stop_token>

#include "base/Aufgabe.h"
#include "base/Uhr.h"

namespace velmor::base {

// Fertig, sobald uhr.JetztMonoton() die Frist erreicht (bei dauer <= 0 sofort, aber nie im
// Aufruf selbst); abgebrochen, wenn abbruch vorher auslöst. uhr muss die Aufgabe überleben.
Aufgabe<void> Verzoegere(const IUhr& uhr, Dauer dauer, std::stop_token abbruch = {});

}  // namespace velmor::base
