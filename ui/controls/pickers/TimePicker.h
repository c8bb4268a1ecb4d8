#pragma once

// Der Zeitwähler: ein Segmentfeld, in dem jeder Teil der Uhrzeit getippt oder gedreht wird, und
// ein Knopf, der eine Klappe mit Walzen aufklappt. Die Zeit darf fehlen. Der Takt (12 oder 24
// Stunden) ist gewählt oder kommt aus dem Kalenderformat; Minuten gehen wahlweise in Schritten,
// Sekunden sind zuschaltbar. Ein Zähler verhindert, dass Segmentfeld und Eigenschaft einander
// nachlaufen. Alles gehört dem UI-Thread des Wählers; SelectedTimeChanged darf von jedem Thread
// abonniert werden.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/pickers/Waehlerereignis.h"
#include "ui/controls/pickers/Zeitklappe.h"
#include "ui/core/Control.h"
#include "ui/core/EingabeArgs.h"

namespace velmor::ui {

class Border;
class Button;
class Popup;
class Segmentfeld;

class TimePickerSelectedValueChangedEventArgs {
 public:
  std::optional<base::TimeSpan> OldTime;
  std::optional<base::TimeSpan> NewTime;
};

class TimePicker : public Control, public IZeitklappenbesitzer {
  VELMOR_TYP()
 public:
  static constexpr int kMaxText = 64;
  static constexpr const char* kSegmente = "PART_Segmente";
  static constexpr const char* kKnopf = "PART_Knopf";
  static constexpr const char* kZwoelf = "12HourClock";
  static constexpr const char* kVierundzwanzig = "24HourClock";
  static constexpr const char* kZeitBereich = "Die Zeit muss zwischen 0 und unter 24 Stunden liegen.";
  static constexpr const char* kErlaubteTakte = "Erlaubt sind „12HourClock“ und „24HourClock“.";
  static constexpr const char* kMinutenschritt = "Der Minutenschritt liegt zwischen 1 und 59.";
  static constexpr const char* kNurInVorlage = "Die Klappe baut sich nur in der Vorlage eines TimePicker.";

  static inline const VelmorProperty<std::optional<base::TimeSpan>>* SelectedTimeProperty;
  // Leer heisst: der Takt des Formats.
  static inline const VelmorProperty<std::string>* ClockIdentifierProperty;
  static inline const VelmorProperty<std::int32_t>* MinuteIncrementProperty;
  static inline const VelmorProperty<bool>* UseSecondsProperty;
  static inline const VelmorProperty<std::string>* PlaceholderTextProperty;
  static inline const VelmorProperty<bool>* IsDropDownOpenProperty;
  static inline const VelmorProperty<KalenderformatRef>* KalenderformatProperty;
  static inline const VelmorPropertyKey<bool>* SegmentFokusPropertyKey;
  static inline const VelmorProperty<bool>* SegmentFokusProperty;

  using Peerbauer = std::function<Ref<AutomationPeer>(TimePicker&)>;
  // Eingetragen von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  TimePicker();
  ~TimePicker() override;
  void NachDemBau();

  std::optional<base::TimeSpan> SelectedTime() const { return GetValue(SelectedTimeProperty); }
  void SetSelectedTime(std::optional<base::TimeSpan> w);
  // Der wirksame Takt.
  std::string ClockIdentifier() const;
  void SetClockIdentifier(const std::string& w);
  std::int32_t MinuteIncrement() const { return GetValue(MinuteIncrementProperty); }
  void SetMinuteIncrement(std::int32_t w);
  bool UseSeconds() const { return GetValue(UseSecondsProperty); }
  void SetUseSeconds(bool w) { SetValue(UseSecondsProperty, w); }
  std::string PlaceholderText() const { return GetValue(PlaceholderTextProperty); }
  void SetPlaceholderText(const std::string& w) { SetValue(PlaceholderTextProperty, w); }
  bool IsDropDownOpen() const { return GetValue(IsDropDownOpenProperty); }
  void SetIsDropDownOpen(bool w) { SetValue(IsDropDownOpenProperty, w); }
  KalenderformatRef KalenderformatWert() const { return GetValue(KalenderformatProperty); }
  void SetKalenderformat(KalenderformatRef w) { SetValue(KalenderformatProperty, std::move(w)); }
  void SetKalenderformat(const Kalenderformat& vorlage);
  bool SegmentFokus() const { return GetValue(SegmentFokusProperty); }

  bool ZwoelfStunden() const;
  // Das Muster von Segmentfeld und Text nach Takt und Sekunden.
  std::string_view Muster() const;
  // Das Format des Segmentfelds: das wirksame, im 12-Stunden-Takt ohne Kennungen en-CH.
  KalenderformatRef SegmentFormat() const;

  Waehlerereignis<TimePicker&, TimePickerSelectedValueChangedEventArgs&>& SelectedTimeChanged() noexcept {
    return zeitGeaendert_;
  }

  // Der gezeigte Text, höchstens 64 Zeichen.
  std::string Text() const;
  // Liest eine Uhrzeit; false lässt alles, wie es war.
  bool LiesText(std::string_view text);
  // Für die Vorlagen des Themas: die Klappe in der Vorlage eines Zeitwählers.
  static Ref<Popup> Klappe(VorlagenKontext* k, Ref<Border> rahmen);
  // Die Ortszeit des Tages aus der Uhr des Kalenderdienstes.
  static base::TimeSpan Jetzt();

  Segmentfeld* Segmente() const noexcept { return feld_.get(); }
  Button* Knopf() const noexcept { return knopf_.get(); }
  Zeitklappe* Klappenteil() const noexcept { return klappe_.get(); }

  void ZeitklappeZu() override;
  void ZeitUebernommen(bool hatDatum, base::DateTime datum, base::TimeSpan zeit) override;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  const Kalenderformat& Wirksam() const;
  void ZeigeWert();
  void ZeitGeaendert(std::optional<base::TimeSpan> alt, std::optional<base::TimeSpan> neu);
  void AnzeigeGeaendert();
  void FeldGeaendert(Segmentfeld& feld);
  void StelleKlappe();
  void OffenGeaendert(bool offen);
  void OeffneKlappe();
  void SchliesseKlappe();
  void Taste(KeyEventArgs& e);
  void Fokus(RoutedEventArgs& e, bool bekommen);

  Waehlerereignis<TimePicker&, TimePickerSelectedValueChangedEventArgs&> zeitGeaendert_{true};
  Ref<Segmentfeld> feld_;
  Ref<Button> knopf_;
  std::shared_ptr<Zeitklappe> klappe_;
  int still_ = 0;
  bool fokusNachVorlage_ = false;
  base::Abonnement feldAbo_;
  RoutedEventHandler<RoutedEventArgs> klick_;
  VelmorObject::Abmeldung<bool> freiAbo_;
};

}  // namespace velmor::ui
