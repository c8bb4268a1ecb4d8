/*
 * Looks up title bar brushes with a fallback and fills a value into localized name patterns.
 * Building a name and comparing against one share the same walk over the pattern, Durchlaufe, so
 * the two cannot drift apart.
 */
#include "ui/controls/docking/DockFarben.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "ui/core/FrameworkElement.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

PinselRef DockFarben::Aus(const FrameworkElement& e, const RessourcenSchluessel<PinselRef>& schluessel,
                          const RessourcenSchluessel<PinselRef>* rueckfall) {
  PinselRef p;
  if (e.TryFindResource(&schluessel, p))
    return p;
  if (rueckfall && e.TryFindResource(rueckfall, p))
    return p;
  return nullptr;
}

PinselRef DockFarben::Titel(const FrameworkElement& element, bool aktiv) {
  return aktiv ? Aus(element, ThemeFarben::AndockTitelAktiv, &Klar::Farben::Akzent)
               : Aus(element, ThemeFarben::AndockTitel, &Klar::Farben::FlaecheUeber);
}

// Inactive text has no fallback key, so a missing TextPrimaer gives nullptr.
PinselRef DockFarben::TitelText(const FrameworkElement& element, bool aktiv) {
  return aktiv ? Aus(element, ThemeFarben::AndockTitelAktivText, &Klar::Farben::TextAufAkzent)
               : Aus(element, Klar::Farben::TextPrimaer, nullptr);
}

namespace {

// Geht das Muster des Texts durch und reicht seine Stücke der Reihe nach weiter: den Text des
// Musters und wert an jeder Stelle von „{0}“. Sagt stueck nein, hört es auf und sagt nein.
template <class Stueck>
bool Durchlaufe(Standardtext text, std::string_view wert, Stueck&& stueck) {
  const std::string_view muster = Standardtexte::Text(text);
  for (std::size_t i = 0; i < muster.size();) {
    // Without a further placeholder find returns npos; min turns that into the pattern's end, so
    // the rest becomes the last piece. For "{0} zu" and the value "Log" the pieces are "Log" and "
    // zu".
    const std::size_t platz = std::min(muster.find("{0}", i), muster.size());
    if (platz > i && !stueck(muster.substr(i, platz - i)))
      return false;
    if (platz == muster.size())
      break;
    if (!stueck(wert))
      return false;
    // Skips the three characters of the placeholder. The value itself is not searched, so a "{0}"
    // inside it stays as text.
    i = platz + 3;
  }
  return true;
}

}  // namespace

std::string DockFarben::Name(Standardtext text, std::string_view wert) {
  std::string aus;
  aus.reserve(Standardtexte::Text(text).size() + wert.size());
  Durchlaufe(text, wert, [&aus](std::string_view stueck) {
    aus += stueck;
    return true;
  });
  return aus;
}

// Each piece must match the start of name and is then cut off; at the end nothing may remain. With
// the pattern "{0} zu" and the value "Log", "Logs zu" fails because "s zu" does not start with "
// zu".
bool DockFarben::IstName(Standardtext text, std::string_view wert, std::string_view name) noexcept {
  return Durchlaufe(text, wert,
                    [&name](std::string_view stueck) {
                      if (!name.starts_with(stueck))
                        return false;
                      name.remove_prefix(stueck.size());
                      return true;
                    }) &&
         name.empty();
}

}  // namespace velmor::ui
