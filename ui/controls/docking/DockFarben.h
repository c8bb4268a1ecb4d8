#pragma once

// Die Titelfarben aller Andockvorlagen und die formatierten Namen der Barrierefreiheit.

#include <string>
#include <string_view>

#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/ResourceDictionary.h"
#include "ui/core/Standardtexte.h"

namespace velmor::ui {

class FrameworkElement;

struct DockFarben {
  // Hintergrund und Vordergrund einer Titelleiste, aktiv oder nicht; nullptr ohne Ressource.
  static PinselRef Titel(const FrameworkElement& element, bool aktiv);
  static PinselRef TitelText(const FrameworkElement& element, bool aktiv);
  // Der Pinsel unter schluessel, sonst unter rueckfall, sonst nullptr.
  static PinselRef Aus(const FrameworkElement& element, const RessourcenSchluessel<PinselRef>& schluessel,
                       const RessourcenSchluessel<PinselRef>* rueckfall = nullptr);
  // Der Text in der aktuellen Sprache, „{0}“ durch wert ersetzt.
  static std::string Name(Standardtext text, std::string_view wert);
  // Ob name genau Name(text, wert) ist, ohne den Text zu bauen.
  static bool IstName(Standardtext text, std::string_view wert, std::string_view name) noexcept;
};

}  // namespace velmor::ui
