#pragma once

// Der Datumswähler: ein Textfeld, in das ein Datum getippt wird, ein Platzhalter, solange es leer
// und ohne Fokus ist, und ein Knopf, der einen Kalender aufklappt. Getippter Text wird erst
// gelesen, wenn der Benutzer ihn bestätigt (Enter, Verlassen des Textfelds, Aufklappen) oder die
// Anwendung Text setzt; ein unlesbarer, ausserhalb liegender oder gesperrter Tag bleibt als Text
// stehen und wird als Ereignis DateValidationError, als Prüffehler an Wähler und Textfeld und als
// Hinweis gemeldet. Ein gültiger Tag wird SelectedDate und im Anzeigemuster neu geschrieben.
//
// Zähler verhindern, dass Textfeld und Eigenschaft einander endlos nachlaufen; verschachteltes
// Lesen endet nach 8 Stufen. Alles gehört dem UI-Thread des Wählers; nur die drei schlichten
// Ereignisse dürfen von jedem Thread abonniert werden.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/calendar/Kalendertage.h"
#include "ui/controls/pickers/Kalenderklappe.h"
#include "ui/controls/pickers/Waehlerarten.h"
#include "ui/controls/pickers/Waehlerereignis.h"
#include "ui/core/Control.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/RoutedEvent.h"

namespace velmor::ui {

class Border;
class Button;
class Popup;
class SelectionChangedEventArgs;
class TextBox;

class DatePickerDateValidationErrorEventArgs {
 public:
  DatePickerDateValidationErrorEventArgs(std::exception_ptr fehler, std::string text)
      : Exception(std::move(fehler)), Text(std::move(text)) {}
  // Der Fehler, der das Problem beschreibt, und der gelesene Text.
  std::exception_ptr Exception;
  std::string Text;
  // Die Meldung des Fehlers.
  std::string Meldung() const;
};

class DatePicker : public Control, public IKlappenbesitzer, public IKalenderBesitzer {
  VELMOR_TYP()
 public:
  static constexpr int kMaxLesetiefe = 8;
  static constexpr int kKurztext = 40;
  static constexpr const char* kText = "PART_Text";
  static constexpr const char* kKnopf = "PART_Knopf";
  static constexpr const char* kPlatzhalter = "PART_Platzhalter";
  static constexpr const char* kGesperrt = "Der Tag ist gesperrt.";
  static constexpr const char* kDatumGesperrt = "Das Datum ist gesperrt.";
  static constexpr const char* kAusserhalb = "Das Datum liegt ausserhalb des erlaubten Bereichs.";
  static constexpr const char* kNurInVorlage = "Die Klappe baut sich nur in der Vorlage eines DatePicker.";

  static inline const VelmorProperty<std::optional<base::DateTime>>* SelectedDateProperty;
  static inline const VelmorProperty<base::DateTime>* DisplayDateProperty;
  static inline const VelmorProperty<std::optional<base::DateTime>>* DisplayDateStartProperty;
  static inline const VelmorProperty<std::optional<base::DateTime>>* DisplayDateEndProperty;
  static inline const VelmorProperty<bool>* IsDropDownOpenProperty;
  static inline const VelmorProperty<bool>* IsTodayHighlightedProperty;
  static inline const VelmorProperty<std::optional<DayOfWeek>>* FirstDayOfWeekProperty;
  static inline const VelmorProperty<DatePickerFormat>* SelectedDateFormatProperty;
  // Leer heisst: kein eigenes Muster.
  static inline const VelmorProperty<std::string>* CustomDateFormatProperty;
  // Leer heisst: der Text „Datum wählen“ der Steuerelementtexte.
  static inline const VelmorProperty<std::string>* PlaceholderTextProperty;
  static inline const VelmorProperty<std::string>* TextProperty;
  static inline const VelmorProperty<KalenderformatRef>* KalenderformatProperty;
  static inline const VelmorProperty<SperrprueferRef>* IstGesperrtProperty;
  static inline const VelmorPropertyKey<bool>* TextfeldFokusPropertyKey;
  static inline const VelmorProperty<bool>* TextfeldFokusProperty;
  static inline const VelmorPropertyKey<std::string>* PlatzhalterAnzeigePropertyKey;
  static inline const VelmorProperty<std::string>* PlatzhalterAnzeigeProperty;

  static inline const RoutedEvent<SelectionChangedEventArgs>* SelectedDateChangedEvent;

  using Peerbauer = std::function<Ref<AutomationPeer>(DatePicker&)>;
  // Eingetragen von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  DatePicker();
  ~DatePicker() override;
  void NachDemBau();

  // Eigenschaften.
  std::optional<base::DateTime> SelectedDate() const { return GetValue(SelectedDateProperty); }
  // Ein gesperrter Tag ist ein ArgumentBereichFehler; derselbe Wert schreibt das Datum neu.
  void SetSelectedDate(std::optional<base::DateTime> w);
  // Heute, solange das Anzeigedatum das Nulldatum ist.
  base::DateTime DisplayDate() const;
  void SetDisplayDate(base::DateTime w) { SetValue(DisplayDateProperty, w); }
  std::optional<base::DateTime> DisplayDateStart() const { return GetValue(DisplayDateStartProperty); }
  void SetDisplayDateStart(std::optional<base::DateTime> w) { SetValue(DisplayDateStartProperty, w); }
  std::optional<base::DateTime> DisplayDateEnd() const { return GetValue(DisplayDateEndProperty); }
  void SetDisplayDateEnd(std::optional<base::DateTime> w) { SetValue(DisplayDateEndProperty, w); }
  bool IsDropDownOpen() const { return GetValue(IsDropDownOpenProperty); }
  void SetIsDropDownOpen(bool w) { SetValue(IsDropDownOpenProperty, w); }
  bool IsTodayHighlighted() const { return GetValue(IsTodayHighlightedProperty); }
  void SetIsTodayHighlighted(bool w) { SetValue(IsTodayHighlightedProperty, w); }
  // Der wirksame erste Wochentag: die Eigenschaft, sonst der des Formats.
  int FirstDayOfWeek() const;
  void SetFirstDayOfWeek(std::optional<DayOfWeek> w) { SetValue(FirstDayOfWeekProperty, w); }
  DatePickerFormat SelectedDateFormat() const { return GetValue(SelectedDateFormatProperty); }
  void SetSelectedDateFormat(DatePickerFormat w) { SetValue(SelectedDateFormatProperty, w); }
  std::string CustomDateFormat() const { return GetValue(CustomDateFormatProperty); }
  void SetCustomDateFormat(const std::string& w) { SetValue(CustomDateFormatProperty, w); }
  std::string PlaceholderText() const { return GetValue(PlaceholderTextProperty); }
  void SetPlaceholderText(const std::string& w) { SetValue(PlaceholderTextProperty, w); }
  std::string Text() const { return GetValue(TextProperty); }
  void SetText(const std::string& w) { SetValue(TextProperty, w); }
  KalenderformatRef KalenderformatWert() const { return GetValue(KalenderformatProperty); }
  void SetKalenderformat(KalenderformatRef w) { SetValue(KalenderformatProperty, std::move(w)); }
  // Eine Vorlage ohne Besitz (sie lebt für die Dauer des Prozesses).
  void SetKalenderformat(const Kalenderformat& vorlage);
  void SetIstGesperrt(Sperrpruefer w);
  bool TextfeldFokus() const { return GetValue(TextfeldFokusProperty); }
  std::string PlatzhalterAnzeige() const { return GetValue(PlatzhalterAnzeigeProperty); }
  // Das wirksame Format: die Eigenschaft, sonst Kalenderformat::Aktuell.
  const Kalenderformat& Format() const;

  CalendarBlackoutDatesCollection& BlackoutDates() noexcept { return sperren_; }

  Waehlerereignis<DatePicker&>& CalendarOpened() noexcept { return geoeffnet_; }
  Waehlerereignis<DatePicker&>& CalendarClosed() noexcept { return geschlossen_; }
  Waehlerereignis<DatePicker&, DatePickerDateValidationErrorEventArgs&>& DateValidationError() noexcept {
    return pruefFehler_;
  }

  // Für die Vorlagen des Themas: die Klappe in der Vorlage eines Datumswählers.
  static Ref<Popup> Klappe(VorlagenKontext* k, Ref<Border> rahmen);
  // Liest den Text (auch für den Peer nach einem unveränderten Text).
  void Uebernimm();
  bool PlatzhalterSichtbar() const;
  // Das Anzeigemuster nach SelectedDateFormat.
  std::string AnzeigeMuster() const;

  // Für Tests und Peers.
  TextBox* Textfeld() const noexcept { return textfeld_.get(); }
  Button* Knopf() const noexcept { return knopf_.get(); }
  Kalenderklappe* Klappenteil() const noexcept { return klappe_.get(); }
  bool FehlerAngezeigt() const noexcept { return fehler_; }
  // Der zuletzt gelesene oder geschriebene Text.
  const std::string& LetzterText() const noexcept { return letzterText_; }

  // Besitzer der Klappe und der gesperrten Tage.
  void KlappeZu() override;
  void TagGewaehlt(base::DateTime datum) override;
  void GewaehltGeaendert(std::span<const base::DateTime>, std::span<const base::DateTime>) override {}
  void SperrenGeaendert() override;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;

 private:
  enum class Pruefung { Frei, Ausserhalb, Gesperrt };

  static void Einrichten();
  void KlappeGebaut(std::shared_ptr<Kalenderklappe> klappe);

  // Text.
  void TextfeldGeaendert(RoutedEventArgs& e);
  void TextGeaendert();
  void SetzeText(const std::string& text);
  void ZeigeDatum(std::optional<base::DateTime> datum);
  void Fehler(const std::string& meldung, std::exception_ptr fehler, const std::string& text);
  void LoescheFehler();
  Pruefung Pruefe(base::DateTime datum);
  bool VomTextfeld(const RoutedEventArgs& e) const;

  // Eigenschaften.
  void Koerziere();
  void DatumGeaendert(std::optional<base::DateTime> alt, std::optional<base::DateTime> neu);
  void FormatGeaendert();
  void SprachFormatGeaendert();
  void AktualisierePlatzhalter();

  // Klappe und Eingabe.
  void OffenGeaendert(bool offen);
  void OeffneKlappe();
  void SchliesseKlappe();
  void SperrenAbgleichen();
  void Taste(KeyEventArgs& e);
  void Fokus(RoutedEventArgs& e, bool bekommen);

  CalendarBlackoutDatesCollection sperren_;
  Waehlerereignis<DatePicker&> geoeffnet_{true}, geschlossen_{true};
  Waehlerereignis<DatePicker&, DatePickerDateValidationErrorEventArgs&> pruefFehler_{true};

  Ref<TextBox> textfeld_;
  Ref<Button> knopf_;
  std::shared_ptr<Kalenderklappe> klappe_;
  std::string letzterText_;
  int gleichlauf_ = 0;
  int lesetiefe_ = 0;
  bool sperrenAusstehend_ = false;
  bool fokusNachVorlage_ = false;
  bool fehler_ = false;
  bool hinweisLokal_ = false;
  Ref<VelmorObject> alterHinweis_;
  RoutedEventHandler<RoutedEventArgs> klick_;
  VelmorObject::Abmeldung<bool> freiAbo_;
};

}  // namespace velmor::ui
