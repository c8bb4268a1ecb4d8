/*
 * Reads one number per call from a text and moves the caller's position on to the next one. A
 * piece is cut out at whitespace or a comma and handed to LiesGleitkomma, then the separator
 * behind it is consumed and checked in the same call. Calls are repeated with the same position
 * until one returns false; an empty error text then means the end.
 */
#include "graphics/Zahlenleser.h"

#include <cmath>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "graphics/Zahltext.h"

namespace velmor::graphics {

namespace {

// Länge des Leerraumzeichens bei position in Bytes, 0 wenn keines dort steht.
std::size_t Leerraum(std::string_view text, std::size_t position) {
  const unsigned char c = static_cast<unsigned char>(text[position]);
  if (c < 0x80)
    return (c == ' ' || (c >= 9 && c <= 13)) ? 1 : 0;
  std::size_t ende = position;
  const char32_t cp = base::LiesCodepunkt(text, ende);
  return base::IstLeerraum(cp) ? ende - position : 0;
}

void UeberspringeLeer(std::string_view text, std::size_t& position) {
  while (position < text.size()) {
    const std::size_t n = Leerraum(text, position);
    if (n == 0)
      return;
    position += n;
  }
}

}  // namespace

std::size_t Zahlenleser::Stelle(std::string_view text, std::size_t position) {
  // Bytes before the position are recounted in UTF-16 units: behind a two-byte "ä" the byte
  // position 2 becomes place 2, not 3.
  return base::Utf16Laenge(text.substr(0, position)) + 1;
}

bool Zahlenleser::Naechste(std::string_view text, std::size_t& position, double& wert, std::string& fehler) {
  fehler.clear();
  UeberspringeLeer(text, position);
  if (position >= text.size())
    return false;
  const std::size_t anfang = position;
  std::size_t ende = anfang;
  while (ende < text.size() && text[ende] != ',' && Leerraum(text, ende) == 0)
    ++ende;
  // Whitespace is already skipped, so an empty piece means that a comma stands here.
  if (ende == anfang) {
    fehler = "Unerwartetes Komma an Stelle " + std::to_string(Stelle(text, anfang)) + ".";
    return false;
  }
  if (!LiesGleitkomma(text.substr(anfang, ende - anfang), wert) || !std::isfinite(wert)) {
    wert = 0;
    fehler = "Keine endliche Zahl an Stelle " + std::to_string(Stelle(text, anfang)) + ".";
    return false;
  }
  // A local copy runs ahead, so position stays at the start of the number if the separator turns
  // out wrong. "1 2", "1,2" and "1 , 2" pass; "1,,2" fails at place 3.
  std::size_t p = ende;
  UeberspringeLeer(text, p);
  if (p < text.size() && text[p] == ',') {
    ++p;
    UeberspringeLeer(text, p);
    if (p >= text.size()) {
      fehler = "Nach dem Komma an Stelle " + std::to_string(base::Utf16Laenge(text)) + " fehlt eine Zahl.";
      return false;
    }
    if (text[p] == ',') {
      fehler = "Unerwartetes Komma an Stelle " + std::to_string(Stelle(text, p)) + ".";
      return false;
    }
  }
  position = p;
  return true;
}

}  // namespace velmor::graphics
