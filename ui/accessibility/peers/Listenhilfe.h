#pragma once

// Gemeinsame Fragen der Peers von Listen und Köpfen: der Name, den ein Kopf- oder Inhaltsobjekt
// seinem Besitzer gibt, der Bildlaufanbieter einer Liste und das Füllen der Steuerelementtexte.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "ui/core/AutomationMuster.h"

namespace velmor::ui {

class ItemsControl;
class VelmorObject;

struct Listenhilfe {
  Listenhilfe() = delete;

  // Ein Text bleibt, wie er ist; ein Element gibt den Namen seines Peers; alles andere und nichts
  // den leeren Text.
  static std::string Kopfname(const std::shared_ptr<VelmorObject>& wert);
  // Der Bildlauf des Rollbereichs, der das Panel der Einträge direkt hält; sonst nichts.
  static std::shared_ptr<IScrollProvider> Bildlauf(ItemsControl& liste);
  // Setzt die Werte für "{0}", "{1}" … des Musters ein; Platzhalter ohne Wert bleiben stehen.
  static std::string Fuelle(std::string_view muster, std::initializer_list<std::string_view> werte);
};

}  // namespace velmor::ui
