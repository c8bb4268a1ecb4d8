/*
 * Reads a list of axis and value pairs into a map that callers share and cannot change. `Lies`
 * cuts the text at commas, trims each piece, splits it into tag and value and keeps it only if
 * both pass their checks. A piece that fails is skipped without a report, and if none remains the
 * result is the one empty map from `Leer`.
 */
#include "text/Schriftvariationen.h"

#include <charconv>
#include <cmath>

#include "base/Unicode.h"
#include "base/Utf.h"

namespace velmor::text {

namespace {

// Leerraum nach Unicode (auch U+00A0 und U+3000, wie aus einer Oberflächenbeschreibung kopiert).
std::string_view Getrimmt(std::string_view t) noexcept {
  while (!t.empty()) {
    std::size_t pos = 0;
    if (!base::IstLeerraum(base::LiesCodepunkt(t, pos)))
      break;
    t.remove_prefix(pos);
  }
  while (!t.empty()) {
    // Steps back over at most three continuation bytes to the start of the last code point: for
    // U+00A0, stored as C2 A0, it moves once, from A0 to C2.
    std::size_t anfang = t.size() - 1;
    while (anfang > 0 && t.size() - anfang < 4 && (static_cast<unsigned char>(t[anfang]) & 0xC0) == 0x80)
      --anfang;
    std::size_t pos = anfang;
    const char32_t cp = base::LiesCodepunkt(t, pos);
    // If decoding does not end exactly at the end of the text, the tail is no single whole code
    // point and stays.
    if (pos != t.size() || !base::IstLeerraum(cp))
      break;
    t.remove_suffix(t.size() - anfang);
  }
  return t;
}

// Eine Gleitkommazahl wie in der invarianten Kultur: Vorzeichen, Dezimalpunkt, Exponent; nichts
// anderes darf folgen, und der Wert muss endlich sein.
bool LiesZahl(std::string_view t, double& wert) noexcept {
  // `from_chars` accepts no leading plus, so one is removed; "+-5" and "++5" keep theirs and fail.
  if (t.size() > 1 && t.front() == '+' && t[1] != '-' && t[1] != '+')
    t.remove_prefix(1);
  if (t.empty())
    return false;
  // from_chars liest auch "inf" und "nan"; die Prüfung auf Endlichkeit weist sie ab.
  const auto [ende, fehler] =
      std::from_chars(t.data(), t.data() + t.size(), wert, std::chars_format::general);
  return fehler == std::errc() && ende == t.data() + t.size() && std::isfinite(wert);
}

}  // namespace

const std::shared_ptr<const Schriftvariationen::Werte>& Schriftvariationen::Leer() {
  static const std::shared_ptr<const Werte> leer = std::make_shared<const Werte>();
  return leer;
}

std::shared_ptr<const Schriftvariationen::Werte> Schriftvariationen::Lies(std::string_view text) {
  if (Getrimmt(text).empty())
    return Leer();
  Werte werte;
  int teile = 0;
  // Skipped pieces count towards kMaxTeile too. After the last piece `anfang` is size + 1, which
  // ends the loop.
  for (std::size_t anfang = 0; anfang <= text.size() && teile < kMaxTeile; ++teile) {
    const std::size_t komma = std::min(text.find(',', anfang), text.size());
    const std::string_view teil = Getrimmt(text.substr(anfang, komma - anfang));
    anfang = komma + 1;
    std::string_view tag, rest;
    if (!teil.empty() && (teil.front() == '"' || teil.front() == '\'')) {
      const std::size_t zu = teil.find(teil.front(), 1);
      if (zu == std::string_view::npos)
        continue;
      tag = teil.substr(1, zu - 1);
      rest = teil.substr(zu + 1);
    } else {
      const std::size_t luecke = teil.find_first_of(" \t");
      if (luecke == std::string_view::npos)
        continue;
      tag = teil.substr(0, luecke);
      rest = teil.substr(luecke + 1);
    }
    if (tag.size() != 4)
      continue;
    bool druckbar = true;
    for (const char c : tag)
      druckbar = druckbar && c >= 0x20 && c <= 0x7E;
    double wert = 0;
    if (!druckbar || !LiesZahl(Getrimmt(rest), wert))
      continue;
    // A repeated axis overwrites the earlier value: "wght 400, wght 700" leaves 700.
    werte[std::string(tag)] = wert;
  }
  if (werte.empty())
    return Leer();
  return std::make_shared<const Werte>(std::move(werte));
}

}  // namespace velmor::text
