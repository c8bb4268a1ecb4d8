#pragma once

// Internationale Rechnernamen in ihrer ASCII-Form: Punycode (RFC 3492) für eine Marke und die
// Umwandlung eines ganzen Namens nach IDNA, Marke für Marke mit dem Präfix „xn--“. Abgebildet wird
// nur die einfache Kleinschreibung; ein Name, der so keine gültige ASCII-Form hat, gibt nichts.

#include <optional>
#include <string>
#include <string_view>

namespace velmor::base {

// Punycode einer Folge von Codepunkten, ohne Präfix; nichts bei Überlauf.
std::optional<std::string> PunycodeKodiere(std::u32string_view eingabe);

// Die ASCII-Form eines Rechnernamens in UTF-8: ASCII-Marken klein geschrieben, die anderen als
// „xn--“ mit Punycode. Nichts bei ungültigem UTF-8, leeren Marken in der Mitte oder Marken über 63
// Zeichen.
std::optional<std::string> IdnaAscii(std::string_view name);

}  // namespace velmor::base
