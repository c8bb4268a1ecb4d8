#pragma once

// Der Datumszeitwähler: ein Segmentfeld für Datum, Zeit oder beides in einem Wert, davor
// wahlweise ein Kästchen, das den Wert abschaltet, dahinter ein Knopf, der Kalender und Walzen
// aufklappt, oder ein Paar Auf- und Ab-Knöpfe. Der Wert liegt immer zwischen MinDate und MaxDate;
// deren Setzer halten sie zwischen dem 1. Januar 1753 und dem 31. Dezember 9998. Das Format
// bestimmt das Muster des Segmentfelds und damit, welche Teile sich bearbeiten lassen.
//
// Ein Zähler verhindert, dass Segmentfeld, Kästchen und Eigenschaften einander nachlaufen;
// Ereignisse schachteln höchstens 8 tief. Alles gehört dem UI-Thread des Wählers; die vier
// schlichten Ereignisse dürfen von jedem Thread abonniert werden.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/pickers/Waehlerarten.h"
#include "ui/controls/pickers/Waehlerereignis.h"
#include "ui/controls/pickers/Zeitklappe.h"
#include "ui/core/Control.h"
#include "ui/core/EingabeArgs.h"

namespace velmor::ui {

class Border;
class Button;
class CheckBox;
class Popup;
class RepeatButton;
class Segmentfeld;

class DateTimePicker : public Control, public IZeitklappenbesitzer {
  VELMOR_TYP()
 public:
  static constexpr std::int64_t kMinimumTicks = 552'877'920'000'000'000;
  static constexpr std::int64_t kMaximumTicks = 3'155'062'752'000'000'000;
  static constexpr int kMaxMuster = 128;
  static constexpr int kMaxText = 256;
  static constexpr int kMaxTiefe = 8;
  static constexpr const char* kSegmente = "PART_Segmente";
  static constexpr const char* kKnopf = "PART_Knopf";
  static constexpr const char* kHoch = "PART_Hoch";
  static constexpr const char* kRunter = "PART_Runter";
  static constexpr const char* kHaken = "PART_Haken";
  static constexpr const char* kNurInVorlage =
      "Die Klappe baut sich nur in der Vorlage eines DateTimePicker.";

  static base::DateTime MinimumDateTime() { return base::DateTime(kMinimumTicks); }
  static base::DateTime MaximumDateTime() { return base::DateTime(kMaximumTicks); }

  static inline const VelmorProperty<base::DateTime>* ValueProperty;
  static inline const VelmorProperty<base::DateTime>* MinDateProperty;
  static inline const VelmorProperty<base::DateTime>* MaxDateProperty;
  static inline const VelmorProperty<DateTimePickerFormat>* FormatProperty;
  // Leer heisst: kein eigenes Muster.
  static inline const VelmorProperty<std::string>* CustomFormatProperty;
  static inline const VelmorProperty<bool>* ShowCheckBoxProperty;
  static inline const VelmorProperty<bool>* CheckedProperty;
  static inline const VelmorProperty<bool>* ShowUpDownProperty;
  static inline const VelmorProperty<LeftRightAlignment>* DropDownAlignProperty;
  static inline const VelmorProperty<KalenderformatRef>* KalenderformatProperty;
  static inline const VelmorPropertyKey<bool>* SegmentFokusPropertyKey;
  static inline const VelmorProperty<bool>* SegmentFokusProperty;

  using Peerbauer = std::function<Ref<AutomationPeer>(DateTimePicker&)>;
  // Eingetragen von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  DateTimePicker();
  ~DateTimePicker() override;
  void NachDemBau();

  // Die Setzer prüfen, bevor sie schreiben.
  base::DateTime Value() const { return GetValue(ValueProperty); }
  void SetValue(base::DateTime w);
  base::DateTime MinDate() const { return GetValue(MinDateProperty); }
  void SetMinDate(base::DateTime w);
  base::DateTime MaxDate() const { return GetValue(MaxDateProperty); }
  void SetMaxDate(base::DateTime w);
  DateTimePickerFormat Format() const { return GetValue(FormatProperty); }
  void SetFormat(DateTimePickerFormat w);
  std::string CustomFormat() const { return GetValue(CustomFormatProperty); }
  void SetCustomFormat(const std::string& w);
  bool ShowCheckBox() const { return GetValue(ShowCheckBoxProperty); }
  void SetShowCheckBox(bool w) { VelmorObject::SetValue(ShowCheckBoxProperty, w); }
  bool Checked() const { return GetValue(CheckedProperty); }
  void SetChecked(bool w) { VelmorObject::SetValue(CheckedProperty, w); }
  bool ShowUpDown() const { return GetValue(ShowUpDownProperty); }
  void SetShowUpDown(bool w) { VelmorObject::SetValue(ShowUpDownProperty, w); }
  LeftRightAlignment DropDownAlign() const { return GetValue(DropDownAlignProperty); }
  void SetDropDownAlign(LeftRightAlignment w) { VelmorObject::SetValue(DropDownAlignProperty, w); }
  KalenderformatRef KalenderformatWert() const { return GetValue(KalenderformatProperty); }
  void SetKalenderformat(KalenderformatRef w) {
    VelmorObject::SetValue(KalenderformatProperty, std::move(w));
  }
  void SetKalenderformat(const Kalenderformat& vorlage);
  bool SegmentFokus() const { return GetValue(SegmentFokusProperty); }

  // Das wirksame Kalenderformat, das aktive Muster und das Format des Segmentfelds.
  const Kalenderformat& Wirksam() const;
  std::string Muster() const;
  KalenderformatRef SegmentFormat() const;

  // Der gezeigte Text, höchstens 256 Zeichen.
  std::string Text() const;
  // Liest den Text; ein FormatFehler, wenn er sich nicht lesen lässt.
  void SetText(const std::string& text);
  // Liest Text nach dem aktiven Muster und dem Format des Segmentfelds; false lässt Value, wie es
  // war. Wirft nie für schlechten Text.
  bool LiesText(std::string_view text);
  // Dasselbe ohne zu schreiben: der gelesene Wert, noch nicht an den Grenzen geprüft.
  std::optional<base::DateTime> Lies(std::string_view text) const;

  Waehlerereignis<DateTimePicker&>& ValueChanged() noexcept { return wertGeaendert_; }
  Waehlerereignis<DateTimePicker&>& FormatChanged() noexcept { return formatGeaendert_; }
  Waehlerereignis<DateTimePicker&>& DropDown() noexcept { return aufgeklappt_; }
  Waehlerereignis<DateTimePicker&>& CloseUp() noexcept { return zugeklappt_; }

  void Oeffne();
  void Schliesse();
  bool IstOffen() const noexcept { return offen_; }
  // Für die Vorlagen des Themas: die Klappe in der Vorlage eines Datumszeitwählers.
  static Ref<Popup> Klappe(VorlagenKontext* k, Ref<Border> rahmen);
  // Die Ortszeit, zwischen MinimumDateTime und MaximumDateTime gehalten.
  static base::DateTime Jetzt();

  Segmentfeld* Segmente() const noexcept { return feld_.get(); }
  Button* Knopf() const noexcept { return knopf_.get(); }
  RepeatButton* Hoch() const noexcept { return hoch_.get(); }
  RepeatButton* Runter() const noexcept { return runter_.get(); }
  CheckBox* Haken() const noexcept { return haken_.get(); }
  Zeitklappe* Klappenteil() const noexcept { return klappe_.get(); }

  void ZeitklappeZu() override;
  void ZeitUebernommen(bool hatDatum, base::DateTime datum, base::TimeSpan zeit) override;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  void Melde(const Waehlerereignis<DateTimePicker&>& ereignis);
  void Anzeigen();
  void WertGeaendert();
  void FeldGeaendert(Segmentfeld& feld);
  void FormatGewechselt();
  void CheckedGeaendert();
  void UpDownGeaendert();
  void Sperre();
  void TeileZeigen();
  void OeffneKlappe();
  void StelleKlappe();
  void Zu();
  void Taste(KeyEventArgs& e);
  void Fokus(RoutedEventArgs& e, bool bekommen);
  void Drehe(int schritt);

  Waehlerereignis<DateTimePicker&> wertGeaendert_{true}, formatGeaendert_{true}, aufgeklappt_{true},
      zugeklappt_{true};
  Ref<Segmentfeld> feld_;
  Ref<Button> knopf_;
  Ref<RepeatButton> hoch_, runter_;
  Ref<CheckBox> haken_;
  std::shared_ptr<Zeitklappe> klappe_;
  bool offen_ = false;
  int still_ = 0;
  int tiefe_ = 0;
  bool fokusNachVorlage_ = false;
  base::Abonnement feldAbo_;
  RoutedEventHandler<RoutedEventArgs> klick_, klickHoch_, klickRunter_, hakenAn_, hakenAus_;
  VelmorObject::Abmeldung<bool> freiAbo_;
};

}  // namespace velmor::ui
