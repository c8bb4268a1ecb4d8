#pragma once

// Die heissen Schritte des PNG-Decoders: das Entpacken der Bilddaten, das Rückgängigmachen der
// Zeilenfilter und der Schritt zu vormultiplizierten Pixelwörtern. Beide geben genau das Ergebnis der
// einfachen Form: Filter mit SSE2 in denselben ganzzahligen Schritten wie Byte für Byte, Entpacken mit
// libdeflate in den genau bemessenen Puffer und mit zlib für alles, was libdeflate nicht ohne Rest entpackt
// (Fehler, zu kurze oder zu lange Daten, ungewöhnliche Köpfe), so dass zlib über jede Meldung entscheidet.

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

// Gerade RGBA-Bytes (je Pixel r, g, b, a) als vormultiplizierte Pixelwörter (Alpha in Bit 24-31,
// dann Rot, Grün, Blau), jeder Farbkanal (c · a + 127) / 255 ganzzahlig; mit SSE2 in genau dieser
// Rechnung. worte darf rgba an derselben Stelle überschreiben; auch Wörter vor rgba (worte ≤ rgba als
// Bytes) gehen, weil vorwärts jedes Stück gelesen ist, bevor davor geschrieben wird.
// Mit AVX2, wo der Prozessor es hat, sonst SSE2; avx2 = false erzwingt SSE2 (für Vergleiche).
void Vormultipliziere(const std::uint8_t* rgba, std::uint32_t* worte, std::size_t n) noexcept;
void Vormultipliziere(const std::uint8_t* rgba, std::uint32_t* worte, std::size_t n, bool avx2) noexcept;
// Deckende RGB-Bytes (je Pixel r, g, b) als Pixelwörter, auch für JPEG; rgb und worte überlappen nicht.
void RgbAlsWorte(const std::uint8_t* rgb, std::uint32_t* worte, std::size_t n) noexcept;
void RgbAlsWorte(const std::uint8_t* rgb, std::uint32_t* worte, std::size_t n, bool avx2) noexcept;

}  // namespace velmor::graphics::png
