#pragma once

// Die Änderungen zwischen zwei Ständen eines Fensters und die Ansagen, wie sie die Abonnenten des
// Barrierebaums nach jedem Abgleich bekommen: erst Entfernungen, dann Änderungen je Knoten, dann
// der Fokus, zuletzt höchstens vier Ansagen.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "ui/accessibility/BarriereStand.h"

namespace velmor::ui {

enum class BarriereEreignisArt : std::uint8_t {
  // Zu viele Änderungen: der Baum unter dem Knoten ist neu zu lesen.
  Neuaufbau = 0,
  KinderGeaendert = 1,
  Entfernt = 2,
  EigenschaftGeaendert = 3,
  FokusGeaendert = 4,
  LiveGeaendert = 5,
  Meldung = 6,
};

class BarriereEreignis {
 public:
  BarriereEreignisArt Art = BarriereEreignisArt::Neuaufbau;
  std::int32_t Id = 0;
  BarriereEigenschaft Eigenschaften = BarriereEigenschaft::Keine;
  // Nur bei LiveGeaendert und Meldung.
  std::optional<std::string> Text;
  AutomationLiveSetting Dringlichkeit = AutomationLiveSetting::Off;

  friend bool operator==(const BarriereEreignis&, const BarriereEreignis&) = default;
  friend std::ostream& operator<<(std::ostream& aus, const BarriereEreignis& e);
};

}  // namespace velmor::ui
