#pragma once

// Der gemeinsame Zahlenleser aller SVG-Werte (Längen, Listen, Transformationen, Sichtfenster,
// Pfade). Trenner sind genau Leerzeichen, Komma, Tab, LF, FF und CR (kein VT). Zahlen brauchen
// keinen Trenner untereinander: "1-2" sind 1 und -2, ".5.5" sind 0.5 und 0.5. Ein "e" ohne
// Exponentenziffern gehört nicht zur Zahl, so dass "2em" 2 liest und "em" dem Aufrufer lässt.
// Gelesen wird kulturunabhängig über dem Text, ohne ihn zu kopieren.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmor::documents {

class SvgNumberScanner {
 public:
  explicit SvgNumberScanner(std::string_view text) noexcept : Text(text) {}

  static constexpr bool IsSeparator(char c) noexcept {
    return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
  }

  bool AmEnde() const noexcept { return Position >= Text.size(); }
  void SkipSeparators() noexcept {
    while (Position < Text.size() && IsSeparator(Text[Position]))
      ++Position;
  }
  // Das nächste Zeichen nach den Trennern, ohne es zu verbrauchen; NUL am Ende.
  char PeekNonSeparator() noexcept {
    SkipSeparators();
    return AmEnde() ? '\0' : Text[Position];
  }
  std::size_t ReadDigits() noexcept {
    const std::size_t anfang = Position;
    while (Position < Text.size() && Text[Position] >= '0' && Text[Position] <= '9')
      ++Position;
    return Position - anfang;
  }

  // Falsch, wenn an der Stelle keine Zahl beginnt (nichts verbraucht); wirft FormatFehler, wenn
  // die Zahl nicht endlich ist.
  bool TryReadNumber(double& wert);
  // Wirft "SVG: in '<kontext>' fehlt eine Zahl.", wenn keine Zahl folgt.
  double ReadNumberOrThrow(std::string_view kontext);

  std::string_view Text;
  std::size_t Position = 0;
};

}  // namespace velmor::documents
