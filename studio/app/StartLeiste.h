#pragma once

// Die Wahl des Startprofils in der Werkzeugleiste: ein Startknopf, der das gewählte Profil zeigt,
// und eine Liste der Startprofile, die Erweiterungen beitragen. Die Auswahl folgt einem Profil über
// jede Neufüllung, solange sein Schlüssel bleibt, sonst dem gemerkten Schlüssel, sonst dem ersten
// Profil. Gewechselt meldet nur Wechsel des Benutzers (oder von Waehle), nie die von Setze.
//
// Eine schlichte Klasse, kein Element: Knopf und Liste stellt die Werkzeugleiste auf. Alles auf dem
// UI-Thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Ereignis.h"
#include "studio/protocol/Aufgaben.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {
class Button;
class ComboBox;
}  // namespace velmor::ui

namespace velmor::studio::app {

class StartLeiste {
 public:
  using Eintrag = protocol::StartprofilEintrag;
  static constexpr double kMindestbreite = 180;

  StartLeiste();
  StartLeiste(const StartLeiste&) = delete;
  StartLeiste& operator=(const StartLeiste&) = delete;
  ~StartLeiste();

  const ui::Ref<ui::Button>& Knopf() const noexcept { return knopf_; }
  const ui::Ref<ui::ComboBox>& Auswahl() const noexcept { return auswahl_; }
  const std::vector<Eintrag>& Profile() const noexcept { return profile_; }

  // Das Profil am gewählten Index, wenn der in der Liste liegt.
  std::optional<Eintrag> Gewaehlt() const;
  // Ersetzt die Liste (keine: leer) und stellt eine Auswahl wieder her, ohne Gewechselt.
  void Setze(std::optional<std::vector<Eintrag>> profile, const std::optional<std::string>& gemerkt);
  // Wählt den Index, wenn er in der Liste liegt; sonst nichts.
  void Waehle(std::int32_t index);
  // Der erste Index mit diesem Schlüssel (ordinal), sonst -1, auch ohne Schlüssel.
  std::int32_t Finde(const std::optional<std::string>& schluessel) const;
  // Erweiterung + "/" + Id des Profils.
  static std::string Schluessel(const Eintrag& eintrag);
  // Beschriftet und schaltet den Knopf nach der Auswahl.
  void Zeige();
  base::Abonnierbar<const Eintrag&>& Gewechselt() noexcept { return gewechselt_; }

 private:
  void AuswahlGeaendert();

  std::vector<Eintrag> profile_;
  ui::Ref<ui::Button> knopf_;
  ui::Ref<ui::ComboBox> auswahl_;
  bool fuellt_ = false;
  // Der Behandler der Liste sieht die Leiste nur, solange sie lebt.
  std::shared_ptr<StartLeiste*> selbst_;
  base::Ereignis<const Eintrag&> gewechselt_;
};

}  // namespace velmor::studio::app
