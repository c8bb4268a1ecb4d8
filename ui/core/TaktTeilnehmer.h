#pragma once

// Wer Bilder braucht (Animationen, sanftes Rollen, Trägheit, das Blinken des Caret), läuft auf dem
// Bildtakt des Fensters statt auf Timern: er meldet sich bei der Eingabeverwaltung des Fensters an,
// die dann beim Host Bilder anfordert und zu Beginn jedes Bilds, vor Layout und Zeichnen, jeden
// Teilnehmer weiterrücken lässt.

#include <cstdint>

namespace velmor::ui {

class EingabeVerwaltung;

class ITaktTeilnehmer {
 public:
  virtual ~ITaktTeilnehmer() = default;
  // zeit: die Bildzeit in Millisekunden. false, wenn keine weiteren Bilder gebraucht werden.
  virtual bool Takt(std::int64_t zeit) = 0;
};

// Ein Wirt einer eingebetteten Systemansicht (ein natives Kindfenster). Er liegt über dieser
// Bibliothek; die Eingabeverwaltung kennt von ihm nur diese beiden Aufrufe.
class ISystemansichtWirt {
 public:
  virtual ~ISystemansichtWirt() = default;
  // Nach dem Zeichnen jedes Bilds: Lage, Beschnitt und Sichtbarkeit der Ansicht an das Layout
  // angleichen. false (nachdem er sich gelöst hat), wenn der Wirt nicht mehr zum Fenster dieser
  // Verwaltung gehört.
  virtual bool Nachfuehren(EingabeVerwaltung& verwaltung) = 0;
  // Löst die Ansicht und vergisst ihre Lage.
  virtual void Trenne() = 0;
};

}  // namespace velmor::ui
