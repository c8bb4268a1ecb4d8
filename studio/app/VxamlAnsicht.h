#pragma once

// Eine beigetragene Markup-Ansicht: Markup und Daten kommen über den Erweiterungs-Host von ihrer
// Erweiterung, der Laufzeitleser baut daraus einen Baum, der an die Daten gebunden ist. Was der
// Benutzer in gebundene Felder schreibt, geht als „ansicht/eingabe“, was ein benannter Handler
// meldet als „ansicht/ereignis“ an die Erweiterung; „ansicht/daten“ des Hosts ändert die Daten.
// Jedes Problem steht mit der Marke Erweiterung/Ansicht in „Erweiterungen“ und, wo es die Ansicht
// verhindert, an ihrer Stelle. Nichts davon wirft.
//
// Laden: jede Ladung zählt die Generation hoch; nur die Antwort der jüngsten wirkt. Eine
// geschlossene Ansicht lädt nicht mehr und übergeht Daten.
//
// Threads: alles auf dem UI-Thread; der Host meldet über Hauptfenster::Auf dorthin.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Aufgabe.h"
#include "studio/protocol/AnsichtDatensaetze.h"
#include "studio/protocol/Manifest.h"
#include "ui/core/ContentControl.h"
#include "ui/markup/VxamlDaten.h"
#include "ui/markup/VxamlErgebnis.h"

namespace velmor::studio::core {
class ErweiterungsVerwaltung;
}

namespace velmor::studio::app {

class AusgabeFenster;

class VxamlAnsicht : public ui::ContentControl {
  VELMOR_TYP()
 public:
  static constexpr std::size_t kVxamlMax = 1048576;
  static constexpr std::string_view kKanal = "Erweiterungen";
  static constexpr std::string_view kLaedt = "Wird geladen…";
  static constexpr std::string_view kNichtZuZeigen = "Die Ansicht lässt sich nicht zeigen.\n";
  static constexpr std::string_view kAngehalten = "Der Erweiterungs-Host wurde nach 3 Abstürzen angehalten.";
  static constexpr std::string_view kNichtAktiv =
      "Die Erweiterung ist nicht aktiv oder der Erweiterungs-Host fehlt.";
  static constexpr std::string_view kKeineOberflaeche = "Das VXAML ergibt keine Oberfläche.";

  // Verwaltung und Ausgabe müssen die Ansicht überleben; ohne eines ArgumentNullFehler.
  VxamlAnsicht(core::ErweiterungsVerwaltung* verwaltung, ui::Ref<AusgabeFenster> ausgabe,
               std::string erweiterung, protocol::AnsichtsBeitrag ansicht, std::string instanz,
               std::optional<std::string> argument);
  ~VxamlAnsicht() override;

  const protocol::AnsichtsBeitrag& Ansicht() const noexcept { return ansicht_; }
  const std::string& Instanz() const noexcept { return instanz_; }
  const std::string& Erweiterung() const noexcept { return erweiterung_; }
  const std::optional<std::string>& Argument() const noexcept { return argument_; }
  // Erweiterung + "/" + Id der Ansicht.
  std::string Marke() const { return erweiterung_ + "/" + ansicht_.Id; }
  const ui::VxamlObjektRef& Daten() const noexcept { return daten_; }
  const std::shared_ptr<ui::VxamlErgebnis>& Ergebnis() const noexcept { return ergebnis_; }
  // Der Text, der an Stelle der Ansicht steht, oder keiner, wenn ein Baum steht.
  const std::optional<std::string>& GezeigterText() const noexcept { return text_; }
  std::uint32_t Generation() const noexcept { return generation_; }
  bool Geschlossen() const noexcept { return geschlossen_; }

  base::Aufgabe<void> LadeAsync();
  void Baue(const protocol::InhaltErgebnis& inhalt);
  void UebernimmDaten(const protocol::DatenParameter& update);
  void Eingegeben(const std::string& pfad, const std::any& wert);
  void ZeigeAngehalten();
  void Schliesse();
  void Fehler(const std::string& text);
  void Schreibe(const ui::VxamlMeldung& meldung);
  void ZeigeText(const std::string& text);

 private:
  void Verwirf();
  void Ereignis(const std::string& handler, const std::string& element);

  core::ErweiterungsVerwaltung& verwaltung_;
  ui::Ref<AusgabeFenster> ausgabe_;
  std::string erweiterung_;
  protocol::AnsichtsBeitrag ansicht_;
  std::string instanz_;
  std::optional<std::string> argument_;
  ui::VxamlObjektRef daten_;
  std::shared_ptr<ui::VxamlErgebnis> ergebnis_;
  std::vector<base::Abonnement> abos_;
  std::optional<std::string> text_;
  std::uint32_t generation_ = 0;
  bool geschlossen_ = false;
};

}  // namespace velmor::studio::app
