#pragma once

// Die zwei heissen Schritte des PNG-Decoders: das Entpacken der Bilddaten und das Rückgängigmachen
// der Zeilenfilter. Beide geben genau das Ergebnis der einfachen Form: Filter mit SSE2 in denselben
// ganzzahligen Schritten wie Byte für Byte, Entpacken mit libdeflate in den genau bemessenen Puffer
// und mit zlib für alles, was libdeflate nicht ohne Rest entpackt (Fehler, zu kurze oder zu lange
// Daten, ungewöhnliche Köpfe), so dass zlib über jede Meldung entscheidet.

#include <cstddef>
#include <cstdint>
#include <span>

namespace velmor::graphics::png {

// Füllt ziel ganz aus zlib-Daten; wirft FormatFehler bei beschädigten oder zu kurzen Daten. Was über
// ziel hinaus entpackt würde, wird nicht gelesen.
void Entpacke(std::span<const std::uint8_t> daten, std::span<std::uint8_t> ziel);
// Dasselbe nur mit zlib: der Weg für alles, was libdeflate nicht übernimmt.
void EntpackeMitZlib(std::span<const std::uint8_t> daten, std::span<std::uint8_t> ziel);

// Macht den Filter (0 bis 4) einer Zeile von n Bytes rückgängig. oben ist die vorige, schon
// entfilterte Zeile (für die erste eines Durchgangs lauter Nullen), abstand die Bytes je Pixel
// (mindestens 1); quelle und zeile überlappen nicht.
void Entfiltere(int filter, std::uint8_t* zeile, const std::uint8_t* oben, const std::uint8_t* quelle,
                std::size_t n, int abstand) noexcept;

}  // namespace velmor::graphics::png
