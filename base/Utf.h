#pragma once

// UTF-8 und UTF-16. Text ist im ganzen System UTF-8 in std::string; wo Längen und Stellen in
// UTF-16-Einheiten zählen (Protokolle, Textspeicher), rechnen diese Helfer um. Ungültige Folgen
// werden durch U+FFFD ersetzt, je größtem gültigem Anfangsstück eines (wie in WHATWG Encoding).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace velmor::base {

inline constexpr char32_t kErsatzzeichen = 0xFFFD;

// Liest den Codepunkt ab pos und rückt pos dahinter; ungültige Bytes ergeben kErsatzzeichen.
// Voraussetzung: pos < text.size().
char32_t LiesCodepunkt(std::string_view text, std::size_t& pos) noexcept;

// Hängt cp als UTF-8 an; Surrogate und Werte über U+10FFFF werden zu kErsatzzeichen.
void HaengeUtf8An(std::string& ziel, char32_t cp);
void HaengeUtf16An(std::u16string& ziel, char32_t cp);

std::u16string Utf8ZuUtf16(std::string_view text);
// Schreibt text als UTF-16 in einen festen Puffer, ganze Zeichen, solange sie passen (ein Paar wird
// nie geteilt), und gibt die Zahl der Einheiten; ganz sagt, ob der ganze Text hineinpasste.
std::size_t SchreibeUtf16(std::string_view text, std::span<char16_t> ziel, bool* ganz = nullptr) noexcept;
// Einzelne Surrogate werden zu kErsatzzeichen.
std::string Utf16ZuUtf8(std::u16string_view text);

// Ersetzt ungültige Folgen; gültiger Text kommt unverändert zurück.
std::string BereinigeUtf8(std::string_view text);
bool IstGueltigesUtf8(std::string_view text) noexcept;

// Länge in UTF-16-Einheiten (nach Ersetzung ungültiger Folgen).
std::size_t Utf16Laenge(std::string_view text) noexcept;

// Ordinaler Vergleich nach UTF-16-Einheiten (<0, 0, >0): wie ein Vergleich der UTF-16-Form, ohne
// sie zu bauen. Er weicht von der Byte-Folge nur ab, wo Zeichen jenseits von U+FFFF auf U+E000
// bis U+FFFF treffen.
int VergleicheUtf16(std::string_view a, std::string_view b) noexcept;

// Der längste Anfang von text mit höchstens einheiten UTF-16-Einheiten, der kein
// Surrogatpaar teilt.
std::string_view SchneideUtf16(std::string_view text, std::size_t einheiten) noexcept;
std::u16string_view SchneideUtf16(std::u16string_view text, std::size_t einheiten) noexcept;

// Byte-Stelle in text, an der die UTF-16-Stelle einheit liegt; fällt sie in ein Surrogatpaar,
// die Stelle vor dem Zeichen; liegt sie hinter dem Ende, text.size().
std::size_t Utf8StelleVonUtf16(std::string_view text, std::size_t einheit) noexcept;

// Kulturunabhängige Groß- und Kleinschreibung nur für A-Z und a-z.
constexpr char KleinAscii(char c) noexcept {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
constexpr char GrossAscii(char c) noexcept {
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
// Der Wert einer hexadezimalen Ziffer (0-9, a-f, A-F), sonst -1.
constexpr int HexZiffer(char c) noexcept {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}
std::string KleinAscii(std::string_view text);
std::string GrossAscii(std::string_view text);
bool GleichOhneAsciiFall(std::string_view a, std::string_view b) noexcept;

}  // namespace velmor::base
