#pragma once

// Die Klappe des Datumswählers: ein Popup am Wähler mit einem Rahmen, darin ein Kalender für einen
// Tag. Ein bestätigter Tag und das Schliessen des Popups gehen über IKlappenbesitzer an den Wähler.
// Das Ziel des Popups ist nur gesetzt, solange es offen ist: sonst hielte sich der Wähler über
// seine Klappe selbst am Leben. Nach Loese ist die Klappe tot: jede Operation tut dann nichts.

#include <memory>

#include "base/DateTime.h"
#include "base/Ereignis.h"
#include "ui/core/Ref.h"

namespace velmor::ui {

class Border;
class Calendar;
class CalendarBlackoutDatesCollection;
class Popup;
class UIElement;
class VorlagenKontext;

class IKlappenbesitzer {
 public:
  virtual ~IKlappenbesitzer() = default;
  // Das Popup hat sich geschlossen.
  virtual void KlappeZu() = 0;
  // Im Kalender wurde ein Tag bestätigt.
  virtual void TagGewaehlt(base::DateTime datum) = 0;
};

class Kalenderklappe : public std::enable_shared_from_this<Kalenderklappe> {
 public:
  static constexpr const char* kKlappe = "PART_Klappe";

  // ArgumentNullFehler "k" ohne Vorlagenkontext, "besitzer" ohne Besitzer. Ohne Rahmen entsteht
  // einer, dessen Fläche, Rand und Randbreite an das Steuerelement der Vorlage gebunden sind.
  static std::shared_ptr<Kalenderklappe> Baue(VorlagenKontext* k, IKlappenbesitzer* besitzer,
                                              Ref<Border> rahmen);

  Kalenderklappe(IKlappenbesitzer* besitzer, Ref<Border> rahmen);
  ~Kalenderklappe();
  Kalenderklappe(const Kalenderklappe&) = delete;
  Kalenderklappe& operator=(const Kalenderklappe&) = delete;

  void Oeffne(base::DateTime anzeige, bool hatDatum, base::DateTime datum);
  void Folge(base::DateTime anzeige, bool hatDatum, base::DateTime datum);
  void UebernimmSperren(CalendarBlackoutDatesCollection& sperren);
  void Schliesse();
  void Loese();

  bool Geloest() const noexcept { return geloest_; }
  Calendar* Kalender() const noexcept { return kalender_.get(); }
  const Ref<Popup>& Klappe() const noexcept { return popup_; }
  const Ref<Border>& Rahmen() const noexcept { return rahmen_; }
  // Liegt das Element im Inhalt der Klappe (höchstens 1024 Eltern weit gesucht)?
  bool Enthaelt(const UIElement* element) const noexcept;

 private:
  void Verbinde();
  void SetzeAuswahl(bool hatDatum, base::DateTime datum);

  IKlappenbesitzer* besitzer_;
  std::weak_ptr<UIElement> ziel_;
  Ref<Border> rahmen_;
  Ref<Popup> popup_;
  Ref<Calendar> kalender_;
  bool geloest_ = false;
  base::Abonnement zuAbo_, tagAbo_;
};

}  // namespace velmor::ui
