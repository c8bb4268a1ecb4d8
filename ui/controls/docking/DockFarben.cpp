#include "ui/controls/docking/DockFarben.h"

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

PinselRef DockFarben::TitelText(const FrameworkElement& element, bool aktiv) {
  return aktiv ? Aus(element, ThemeFarben::AndockTitelAktivText, &Klar::Farben::TextAufAkzent)
               : Aus(element, Klar::Farben::TextPrimaer, nullptr);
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

bool DockFarben::IstName(Standardtext text, std::string_view wert, std::string_view name) noexcept {
  const std::string_view muster = Standardtexte::Text(text);
  std::size_t j = 0;
  for (std::size_t i = 0; i < muster.size();) {
    if (muster.compare(i, 3, "{0}") == 0) {
      if (name.substr(j, wert.size()) != wert)
        return false;
      j += wert.size();
      i += 3;
    } else {
      if (j >= name.size() || name[j] != muster[i])
        return false;
      ++j;
      ++i;
    }
  }
  return j == name.size();
}

}  // namespace velmor::ui
