#include "ui/controls/docking/DockFarben.h"

#include "ui/core/FrameworkElement.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

namespace {
PinselRef Erster(const FrameworkElement& e, const RessourcenSchluessel<PinselRef>& erster,
                 const RessourcenSchluessel<PinselRef>* zweiter) {
  PinselRef p;
  if (e.TryFindResource(&erster, p))
    return p;
  if (zweiter && e.TryFindResource(zweiter, p))
    return p;
  return nullptr;
}
}  // namespace

PinselRef DockFarben::Titel(const FrameworkElement& element, bool aktiv) {
  return aktiv ? Erster(element, ThemeFarben::AndockTitelAktiv, &Klar::Farben::Akzent)
               : Erster(element, ThemeFarben::AndockTitel, &Klar::Farben::FlaecheUeber);
}

PinselRef DockFarben::TitelText(const FrameworkElement& element, bool aktiv) {
  return aktiv ? Erster(element, ThemeFarben::AndockTitelAktivText, &Klar::Farben::TextAufAkzent)
               : Erster(element, Klar::Farben::TextPrimaer, nullptr);
}

std::string DockFarben::Name(Standardtext text, std::string_view wert) {
  const std::string_view muster = Standardtexte::Text(text);
  std::string aus;
  aus.reserve(muster.size() + wert.size());
  for (std::size_t i = 0; i < muster.size();) {
    if (muster.compare(i, 3, "{0}") == 0) {
      aus += wert;
      i += 3;
    } else {
      aus += muster[i++];
    }
  }
  return aus;
}

}  // namespace velmor::ui
