#pragma once

// Der Läufer der unbestimmten Fortschrittsanzeigen: ein Teilnehmer am Bildtakt, der jedes Bild an
// das Steuerelement weitergibt (dessen Schritt sagt, ob es weitere Bilder braucht). Das
// Steuerelement besitzt ihn, die Eingabeverwaltung des Fensters hält ihn, solange er läuft; stirbt
// das Steuerelement vorher, trennt es ihn, und der nächste Takt endet still.
//
// Anmelden. Der Läufer merkt sich die Verwaltung, bei der er angemeldet ist, so dass jedes Bild
// ihn ohne Suche in der Teilnehmerliste wieder melden darf; antwortet er false oder scheitert der
// Schritt, gilt er als abgemeldet. Eine andere Verwaltung (das Element ist in ein anderes Fenster
// gezogen) meldet ihn dort neu an.

#include <cstdint>
#include <memory>

#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/TaktTeilnehmer.h"
#include "ui/core/UIElement.h"

namespace velmor::ui {

template <class C>
class Fortschrittslauf final : public ITaktTeilnehmer {
 public:
  explicit Fortschrittslauf(C* ziel) noexcept : ziel_(ziel) {}

  bool Takt(std::int64_t zeit) override {
    C* ziel = ziel_;
    bool weiter = false;
    try {
      weiter = ziel && ziel->Schritt(zeit);
    } catch (...) {
      bei_ = nullptr;
      throw;
    }
    if (!weiter)
      bei_ = nullptr;
    return weiter;
  }

  // Meldet den Läufer bei der Verwaltung des Elements an, wenn er dort nicht schon läuft.
  static void Melde(const std::shared_ptr<Fortschrittslauf>& lauf, const UIElement& element) {
    EingabeVerwaltung* verwaltung = EingabeVerwaltung::Von(&element);
    if (!verwaltung || verwaltung == lauf->bei_)
      return;
    verwaltung->MeldeAnimation(lauf);
    lauf->bei_ = verwaltung;
  }

  bool Angemeldet() const noexcept { return bei_ != nullptr; }
  void Trenne() noexcept { ziel_ = nullptr; }

 private:
  C* ziel_;
  // Nur verglichen, nie benutzt.
  const EingabeVerwaltung* bei_ = nullptr;
};

// Ob das Element und alle seine Vorfahren (höchstens 1024) sichtbar sind.
bool GanzSichtbar(const Visual* element);

// Die Phase einer Runde von 2000 ms seit dem Start, linear in [0, 1).
double Fortschrittsphase(std::int64_t zeit, std::int64_t start) noexcept;

// Die Fläche beider Anzeigen, wo das Thema keine gibt: ein durchscheinendes Grau, geteilt.
const PinselRef& Fortschrittsgrau();

// Ordnet eine Fortschrittsanzeige neu an, wenn sich ihre Grenzen oder die reduzierte Bewegung
// ändern; der Wert selbst ordnet über seine eigene Meldung neu an.
struct Neuordnung {
  VelmorObject::Abmeldung<bool> Reduziert;
  VelmorObject::Abmeldung<double> Minimum;
  VelmorObject::Abmeldung<double> Maximum;

  void Abonniere(UIElement& anzeige);
};

}  // namespace velmor::ui
