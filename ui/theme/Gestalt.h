#pragma once

// Die Ressourcen der Steuerelementfamilien im eingebauten Thema: je Familie Masse, Flaggen und
// Pinsel unter den Schlüsseln von ThemeMasse und ThemeFarben. Ein Pinsel ist neu (hell oder dunkel),
// derselbe wie unter einem schon gefüllten Schlüssel (dasselbe Objekt, folgt also einem eigenen
// Akzent) oder die Farbe eines Schlüssels mit anderem Alpha. Die Familien laufen in fester
// Reihenfolge, weil spätere Pinsel früherer Familien nehmen.
//
// Stile und Vorlagen liegen nicht hier; sie schlagen diese Schlüssel am Steuerelement nach.

#include <cstdint>

#include "ui/core/ResourceDictionary.h"
#include "ui/core/Theme.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

struct Gestalt {
  Gestalt() = delete;

  // Alle Familien in ihrer Reihenfolge, zuletzt „Theme.AssistentKreise“ falsch.
  static void TrageFamilien(Theme& theme);

  static void TrageEingabe(Theme& theme);
  static void TrageListen(Theme& theme);
  static void TrageBilder(Theme& theme);
  static void TrageGitter(Theme& theme);
  static void TrageTeiler(Theme& theme);
  static void TrageVerweise(Theme& theme);
  static void TrageDialoge(Theme& theme);
  static void TrageKalender(Theme& theme);
  static void TrageDatumsfelder(Theme& theme);
  static void TrageZeitauswahl(Theme& theme);
  static void TrageTextauswahl(Theme& theme);
  static void TrageVorschlaege(Theme& theme);
  static void TrageKlappknoepfe(Theme& theme);
  static void TrageAuswahlknoepfe(Theme& theme);
  static void TrageDrehknoepfe(Theme& theme);
  static void TrageBereichsregler(Theme& theme);
  static void TrageBewertung(Theme& theme);
  static void TrageFarbwahl(Theme& theme);
  static void TrageLeisten(Theme& theme);
  static void TrageAndocken(Theme& theme);
  // Code- und Semantikfarben nach der Helligkeit von „Klar.TextPrimaer“, nicht nach der Flagge.
  static void TrageCodeGrund(Theme& theme);
  static void TrageSemantisch(Theme& theme);
  static void TrageDiagramm(Theme& theme);

  // Der Pinsel des Platzhaltertexts; von TrageEingabe gerufen.
  static void TragePlatzhalter(ResourceDictionary& woerterbuch, bool dunkel);
  // Die allgemeinen Masse; vom Palettenschritt gerufen.
  static void TrageMasse(ResourceDictionary& woerterbuch);

  // Ein neuer Vollfarbpinsel aus #AARRGGBB.
  static PinselRef Pinsel(std::uint32_t argb);
  // Rot, Grün und Blau des Pinsels mit diesem Alpha; keiner, wenn der Pinsel fehlt oder keine
  // Vollfarbe ist.
  static PinselRef Akzentanteil(const PinselRef& pinsel, std::uint8_t alpha);
  // Ob die Codefarben der dunklen Reihe gelten: die Helligkeit des Primärtexts über 128.
  static bool DunkleCodefarben(const ResourceDictionary& woerterbuch);
};

}  // namespace velmor::ui
