#pragma once

// Die Texte der Elemente, wie Kombinationsfelder und Ergänzungsfelder sie vergleichen: der
// Anzeigetext eines Elements, das erste Element mit einem Anfang und das erste mit genau einem
// Text. Ohne Zustand.
//
// Verglichen wird in UTF-16-Einheiten (ordinal). Ohne Beachtung der Gross- und Kleinschreibung
// wird jede Einheit einzeln in ihre einfache Grossform gebracht (ohne Sprache; ß bleibt ß, eine
// Hälfte eines Surrogatpaars bleibt, wie sie ist).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/core/IList.h"

namespace velmor::ui {

class Textergaenzung {
 public:
  Textergaenzung() = delete;

  using Textrueckruf = std::function<std::optional<std::string>(const ObjektRef&)>;

  // Der Text des Elements (bei einem ContentControl der seines Inhalts), keiner für keins. Ein
  // Fehler geht an Anwendung::MeldeAusnahme; genommen ist das Ergebnis keiner, sonst läuft er weiter.
  static std::optional<std::string> TextVon(const ObjektRef& element);

  // Der Index des ersten der ersten min(grenze, Count) Elemente, dessen Text mit anfang beginnt;
  // -1 für einen leeren Anfang oder ohne Treffer. Ein Element ohne Text passt nie.
  static std::int32_t Suche(const IList& elemente, std::string_view anfang, bool caseSensitive,
                            std::int32_t grenze, const Textrueckruf& textVon);
  // Der Index des ersten der ersten min(grenze, Count) Elemente mit genau diesem Text; -1 ohne.
  static std::int32_t SucheGleich(const IList& elemente, std::string_view text, std::int32_t grenze,
                                  const Textrueckruf& textVon);

  // Die Bausteine der Vergleiche, für Aufrufer, die ihre Texte schon in UTF-16 halten.
  static char16_t Gross(char16_t einheit) noexcept;
  static void GrossForm(std::u16string& text) noexcept;
  static bool BeginntMit(std::u16string_view text, std::u16string_view anfang, bool caseSensitive) noexcept;
};

}  // namespace velmor::ui
