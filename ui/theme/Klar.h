#pragma once

// Die Fabrik des eingebauten Themas. Aus drei Wünschen (hell oder dunkel, eine Akzentfarbe oder
// keine, eine Schriftfamilie) wird ein fertiges, eingefrorenes Theme. Zwei davon teilt der ganze
// Prozess: Klar::Hell, das Theme jedes Elements ohne eigenes, und Klar::Dunkel. Andere Wünsche
// baut Erzeuge bei Bedarf und hält höchstens 16 davon in einem Speicher, den das älteste zuerst
// verlässt.
//
// Threads. Jeder Thread darf fragen. Eine einzige Sperre reiht alles Bauen: wer den Speicher
// verfehlt, baut unter ihr, ein zweiter mit denselben Wünschen wartet und findet dann das fertige
// Theme. Die geteilten Themes werden erst nach ihrem Bau veröffentlicht und danach ohne Sperre
// gelesen. Eine Marke je Thread lässt eine Anfrage scheitern, die der bauende Thread aus dem Bau
// heraus stellt; die Sperre hielte ihn sonst gegen sich selbst fest. Die Marke wird vor der Sperre
// geprüft.
//
// Ein Bau läuft in fester Reihenfolge: Palette und allgemeine Masse, die Stile der Familien, die
// Ressourcen der Familien, die Stile der Eingabefelder, dann das Einfrieren. Spätere Schritte lesen,
// was frühere eingetragen haben.

#include <cstdint>
#include <optional>
#include <string_view>

#include "graphics/Color.h"
#include "ui/core/Ref.h"
#include "ui/core/Theme.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui::Klar {

inline constexpr std::string_view kStandardschrift = "Segoe UI Variable";
inline constexpr graphics::Color kAkzentHell = graphics::Color::FromArgb(0xFF, 0x00, 0x5F, 0xB8);
inline constexpr graphics::Color kAkzentDunkel = graphics::Color::FromArgb(0xFF, 0x60, 0xCD, 0xFF);
inline constexpr std::size_t kSpeicherGroesse = 16;

// Das geteilte helle und dunkle Theme; beim ersten Gebrauch gebaut, danach ohne Sperre gelesen.
const Ref<Theme>& Hell();
const Ref<Theme>& Dunkel();

// Das Theme für diese Wünsche: das geteilte, wo es die Vorgaben sind, sonst eines aus dem Speicher
// oder ein neu gebautes. Eine leere oder nur aus Leerraum bestehende Schrift ist die Vorgabe.
Ref<Theme> Erzeuge(bool dunkel, std::optional<graphics::Color> akzent = std::nullopt,
                   std::string_view schriftfamilie = {});

// Macht Klar::Hell zum Standardtheme der Elemente ohne eigenes (Theme::SetzeStandardLieferant) und
// trägt die eingebauten Vorlagen der Inhaltssteuerelemente ein (KlarVorlagen::TrageHaken). Ein
// ausdrücklicher Aufruf beim Start der Anwendung oder im Test, kein statischer Initialisierer.
void SetzeAlsStandard();

// ---- Bausteine des Baus -----------------------------------------------------------------------

// Baut das geteilte Theme einer Helligkeit einmal, unter der Sperre.
const Ref<Theme>& Standardtheme(bool dunkel);
// Scheitert, wenn der rufende Thread gerade ein Theme baut.
void PruefeWiedereintritt();
// Baut ein neues Theme; fragt und füllt den Speicher nie.
Ref<Theme> Baue(bool dunkel, std::optional<graphics::Color> akzent, std::string_view schriftfamilie);

// Palette, Akzent, Schrift und allgemeine Masse in das Wörterbuch des Themes.
void Befuelle(ResourceDictionary& woerterbuch, bool dunkel, std::optional<graphics::Color> akzent,
              std::string_view schriftfamilie);
// Der Akzent aus einer gegebenen Farbe: deckend, auf hell um 20 % dunkler, auf dunkel 60 % des Wegs
// zu Weiss; Alpha zählt nicht.
graphics::Color Abgeleitet(graphics::Color farbe, bool dunkel) noexcept;
// Ein neuer Vollfarbpinsel aus #AARRGGBB.
PinselRef Pinsel(std::uint32_t argb);

// Ein Schritt, der nach der Stilregistrierung im Bau läuft; für Tests, die aus dem Bau heraus
// fragen oder ihn scheitern lassen. nullptr nimmt ihn heraus.
using Bauhaken = void (*)(Theme& theme);
void SetzeBauhaken(Bauhaken haken) noexcept;

// Wie viele Themes der Speicher gerade hält; für Tests.
std::size_t SpeicherAnzahl();

}  // namespace velmor::ui::Klar
