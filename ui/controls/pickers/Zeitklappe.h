#pragma once

// Die Klappe der Zeit- und Datumszeitwähler: ein Popup am Wähler mit einem Rahmen, darin oben
// wahlweise ein Kalender, darunter eine Reihe Walzen für Stunden, Minuten, wahlweise Sekunden und
// wahlweise Vor-/Nachmittag, unten eine Leiste mit Übernehmen und Abbrechen. Übernommene Werte
// gehen über IZeitklappenbesitzer an den Wähler zurück, immer erst nach dem Schliessen des Popups.
//
// Nach Loese ist die Klappe tot: jede Operation tut dann nichts. Alles gehört dem UI-Thread der
// Elemente, die sie besitzt.

#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "base/Ereignis.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/Ref.h"
#include "ui/core/RoutedEvent.h"

namespace velmor::ui {

class Border;
class Button;
class Calendar;
class Grid;
class Popup;
class UIElement;
class VorlagenKontext;
class Walze;

class IZeitklappenbesitzer {
 public:
  virtual ~IZeitklappenbesitzer() = default;
  // Das Popup hat sich geschlossen.
  virtual void ZeitklappeZu() = 0;
  // Der Benutzer hat übernommen: der gewählte Tag des Kalenders (oder keiner) und die Tageszeit.
  virtual void ZeitUebernommen(bool hatDatum, base::DateTime datum, base::TimeSpan zeit) = 0;
};

class Zeitklappe : public std::enable_shared_from_this<Zeitklappe> {
 public:
  static constexpr const char* kKlappe = "PART_Klappe";

  // ArgumentNullFehler "k" ohne Vorlagenkontext, "besitzer" ohne Besitzer. Ohne Rahmen entsteht
  // einer, dessen Fläche, Rand und Randbreite an das Steuerelement der Vorlage gebunden sind.
  static std::shared_ptr<Zeitklappe> Baue(VorlagenKontext* k, IZeitklappenbesitzer* besitzer,
                                          Ref<Border> rahmen, bool mitKalender);

  Zeitklappe(IZeitklappenbesitzer* besitzer, Ref<Border> rahmen, bool mitKalender);
  ~Zeitklappe();
  Zeitklappe(const Zeitklappe&) = delete;
  Zeitklappe& operator=(const Zeitklappe&) = delete;

  void Stelle(bool zwoelfStunden, bool mitSekunden, int minutenSchritt, std::string vormittag,
              std::string nachmittag);
  void Teile(bool zeigeKalender, bool zeigeZeit);
  void Oeffne(bool hatDatum, base::DateTime datum, base::TimeSpan zeit);
  void Uebernimm();
  void Schliesse();
  void Loese();

  bool ZeigtKalender() const noexcept;
  bool ZeigtZeit() const noexcept { return zeigtZeit_; }
  base::TimeSpan Zeit() const;
  bool Geloest() const noexcept { return geloest_; }
  bool Gebaut() const noexcept { return gebaut_; }

  const Ref<Popup>& Klappe() const noexcept { return popup_; }
  const Ref<Border>& Rahmen() const noexcept { return rahmen_; }
  Calendar* Kalender() const noexcept { return kalender_.get(); }
  Button* Uebernehmen() const noexcept { return uebernehmen_.get(); }
  Button* Abbrechen() const noexcept { return abbrechen_.get(); }
  UIElement* Knopfleiste() const noexcept;
  Walze* Stunden() const noexcept { return stunden_.get(); }
  Walze* Minuten() const noexcept { return minuten_.get(); }
  Walze* Sekunden() const noexcept { return sekunden_.get(); }
  Walze* Tageszeit() const noexcept { return tageszeit_.get(); }
  int MinutenSchritt() const noexcept { return schritt_; }

 private:
  void Verbinde();
  void Zeige(base::TimeSpan zeit);
  void SetzeKnopfleiste();
  void Geschlossen();
  void OeffnePopup();

  IZeitklappenbesitzer* besitzer_;
  std::weak_ptr<UIElement> ziel_;
  Ref<Border> rahmen_;
  Ref<Popup> popup_;
  Ref<Grid> walzen_;
  Ref<Grid> leiste_;
  Ref<Button> uebernehmen_, abbrechen_;
  Ref<Calendar> kalender_;
  Ref<Walze> stunden_, minuten_, sekunden_, tageszeit_;
  bool zwoelf_ = false;
  bool sekundenAn_ = false;
  int schritt_ = 1;
  std::string vormittag_ = "AM", nachmittag_ = "PM";
  bool gebaut_ = false;
  bool zeigtKalender_ = false;
  bool zeigtZeit_ = true;
  bool geloest_ = false;
  base::Abonnement zuAbo_, tagAbo_;
  RoutedEventHandler<RoutedEventArgs> klickUebernehmen_, klickAbbrechen_;
  RoutedEventHandler<KeyEventArgs> taste_;
};

}  // namespace velmor::ui
