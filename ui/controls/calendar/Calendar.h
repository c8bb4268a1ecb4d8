#pragma once

// Der Monats-, Jahres- und Jahrzehntkalender: ein Steuerelement mit Vorlage, das einen Monat als
// Raster aus Tagesknöpfen zeigt (ein MonthCalendar bis zu zwölf Monate), in eine Jahresansicht mit
// zwölf Monaten und eine Jahrzehntansicht mit zwölf Jahren wechselt und Tage mit Zeiger, Tasten
// und über die Barrierefreiheit wählen lässt.
//
// Zustand: die gewählten Tage in SelectedDates, die gesperrten in BlackoutDates (beide mit dem
// Kalender als Besitzer), der aktuelle Tag (der Tabstopp unter den Tagesknöpfen), der Anker von
// Bereichen mit Shift und der Zug einer Zeigerauswahl. Die Zellen entstehen einmal je Vorlage;
// Aktualisiere schreibt nur ihre Zustände und Texte. Das Prädikat IstGesperrt ruft nur das
// Auffrischen, höchstens 42-mal je Monatsblock; alle anderen Fragen lesen die dort gemerkten
// Flaggen. Fehler von Rückrufen und Handlern gehen an Anwendung::MeldeAusnahme und verlassen den
// Kalender nie.
//
// Alles gehört dem UI-Thread des Kalenders; nur TagBestaetigt darf von jedem Thread abonniert
// werden.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/Ereignis.h"
#include "ui/controls/calendar/Kalenderereignis.h"
#include "ui/controls/calendar/Kalenderformat.h"
#include "ui/controls/calendar/Kalendertage.h"
#include "ui/controls/calendar/Tageswechsel.h"
#include "ui/core/Control.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/GeteilteArgumente.h"
#include "ui/core/Meldesammler.h"
#include "ui/core/RoutedEvent.h"
#include "ui/core/Wertart.h"

namespace velmor::ui {

class Button;
class CalendarButton;
class CalendarDayButton;
class Kalendergitter;
class Kalenderknopf;
class Kalenderkopf;
class Kalendermonat;
class Kalenderraster;
class Kalenderzeile;
class MonthCalendar;
class Panel;
class SelectionChangedEventArgs;
class Zelltext;

enum class CalendarMode : std::uint8_t { Month = 0, Year = 1, Decade = 2 };

std::string_view MitgliedsName(CalendarMode w) noexcept;
std::string_view MitgliedsName(CalendarSelectionMode w) noexcept;
constexpr std::string_view ArtName(CalendarMode) noexcept {
  return "CalendarMode";
}
constexpr std::string_view ArtName(CalendarSelectionMode) noexcept {
  return "CalendarSelectionMode";
}

using KalenderformatRef = std::shared_ptr<const Kalenderformat>;
using Sperrpruefer = std::function<bool(base::DateTime)>;
using SperrprueferRef = std::shared_ptr<const Sperrpruefer>;

extern template class VelmorProperty<CalendarMode>;
extern template class Wertspeicher<CalendarMode>;
extern template class VelmorProperty<CalendarSelectionMode>;
extern template class Wertspeicher<CalendarSelectionMode>;
extern template class VelmorProperty<KalenderformatRef>;
extern template class Wertspeicher<KalenderformatRef>;
extern template class VelmorProperty<SperrprueferRef>;
extern template class Wertspeicher<SperrprueferRef>;

class CalendarDateChangedEventArgs : public RoutedEventArgs {
 public:
  using RoutedEventArgs::RoutedEventArgs;
  std::optional<base::DateTime> OldDate;
  std::optional<base::DateTime> NewDate;
};

class CalendarModeChangedEventArgs : public RoutedEventArgs {
 public:
  using RoutedEventArgs::RoutedEventArgs;
  CalendarMode OldMode = CalendarMode::Month;
  CalendarMode NewMode = CalendarMode::Month;
};

// Ein gewählter Tag als Objekt, für die Listen von SelectedDatesChanged.
class Kalendertag final : public VelmorObject {
  VELMOR_TYP()
 public:
  explicit Kalendertag(base::DateTime tag) : Tag(tag) {}
  const base::DateTime Tag;
};

class Calendar : public Control, public IKalenderBesitzer, public IHeutePruefer {
  VELMOR_TYP()
 public:
  static constexpr int kMaxBloecke = 12;
  static constexpr int kMaxTage = 100'000;
  static constexpr int kZellen = 42;
  static constexpr int kTitelPuffer = 64;
  static constexpr int kZeitraumPuffer = 160;
  static constexpr int kHeutePuffer = 128;

  static constexpr const char* kTage = "PART_Tage";
  static constexpr const char* kWochentage = "PART_Wochentage";
  static constexpr const char* kGitter = "PART_Gitter";
  static constexpr const char* kTitel = "PART_Titel";
  static constexpr const char* kZurueck = "PART_Zurueck";
  static constexpr const char* kVor = "PART_Vor";
  static constexpr const char* kMonate = "PART_Monate";
  static constexpr const char* kRaster = "PART_Raster";
  static constexpr const char* kMonat = "PART_Monat";
  static constexpr const char* kHeute = "PART_Heute";

  static constexpr const char* kKeineAuswahl = "Der Kalender erlaubt keine Auswahl (SelectionMode = None).";
  static constexpr const char* kNurEine = "Der Kalender erlaubt nur eine Auswahl.";
  static constexpr const char* kGesperrt = "Der Tag ist gesperrt.";

  static inline const VelmorProperty<base::DateTime>* DisplayDateProperty;
  static inline const VelmorProperty<std::optional<base::DateTime>>* DisplayDateStartProperty;
  static inline const VelmorProperty<std::optional<base::DateTime>>* DisplayDateEndProperty;
  static inline const VelmorProperty<CalendarMode>* DisplayModeProperty;
  static inline const VelmorProperty<CalendarSelectionMode>* SelectionModeProperty;
  static inline const VelmorProperty<std::optional<base::DateTime>>* SelectedDateProperty;
  static inline const VelmorProperty<std::optional<DayOfWeek>>* FirstDayOfWeekProperty;
  static inline const VelmorProperty<bool>* IsTodayHighlightedProperty;
  static inline const VelmorProperty<bool>* ShowWeekNumbersProperty;
  static inline const VelmorProperty<KalenderformatRef>* KalenderformatProperty;
  static inline const VelmorProperty<SperrprueferRef>* IstGesperrtProperty;

  static inline const RoutedEvent<SelectionChangedEventArgs>* SelectedDatesChangedEvent;
  static inline const RoutedEvent<CalendarDateChangedEventArgs>* DisplayDateChangedEvent;
  static inline const RoutedEvent<CalendarModeChangedEventArgs>* DisplayModeChangedEvent;

  using Peerbauer = std::function<Ref<AutomationPeer>(Calendar&)>;
  // Eingetragen beim Start von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  Calendar();
  ~Calendar() override;
  void NachDemBau();

  // Eigenschaften.
  base::DateTime DisplayDate() const { return GetValue(DisplayDateProperty); }
  void SetDisplayDate(base::DateTime w) { SetValue(DisplayDateProperty, w); }
  std::optional<base::DateTime> DisplayDateStart() const { return GetValue(DisplayDateStartProperty); }
  void SetDisplayDateStart(std::optional<base::DateTime> w) { SetValue(DisplayDateStartProperty, w); }
  std::optional<base::DateTime> DisplayDateEnd() const { return GetValue(DisplayDateEndProperty); }
  void SetDisplayDateEnd(std::optional<base::DateTime> w) { SetValue(DisplayDateEndProperty, w); }
  CalendarMode DisplayMode() const { return GetValue(DisplayModeProperty); }
  void SetDisplayMode(CalendarMode w) { SetValue(DisplayModeProperty, w); }
  CalendarSelectionMode SelectionMode() const { return GetValue(SelectionModeProperty); }
  void SetSelectionMode(CalendarSelectionMode w) { SetValue(SelectionModeProperty, w); }
  std::optional<base::DateTime> SelectedDate() const { return GetValue(SelectedDateProperty); }
  // Prüft Auswahlart und Sperren, bevor geschrieben wird, und wirft dann.
  void SetSelectedDate(std::optional<base::DateTime> w);
  // Der wirksame erste Wochentag: die Eigenschaft, sonst der des Formats.
  int FirstDayOfWeek() const;
  std::optional<DayOfWeek> FirstDayOfWeekWert() const { return GetValue(FirstDayOfWeekProperty); }
  void SetFirstDayOfWeek(std::optional<DayOfWeek> w) { SetValue(FirstDayOfWeekProperty, w); }
  bool IsTodayHighlighted() const { return GetValue(IsTodayHighlightedProperty); }
  void SetIsTodayHighlighted(bool w) { SetValue(IsTodayHighlightedProperty, w); }
  bool ShowWeekNumbers() const { return GetValue(ShowWeekNumbersProperty); }
  void SetShowWeekNumbers(bool w) { SetValue(ShowWeekNumbersProperty, w); }
  KalenderformatRef KalenderformatWert() const { return GetValue(KalenderformatProperty); }
  void SetKalenderformat(KalenderformatRef w) { SetValue(KalenderformatProperty, std::move(w)); }
  // Eine Vorlage ohne Besitz (sie lebt für die Dauer des Prozesses).
  void SetKalenderformat(const Kalenderformat& vorlage);
  SperrprueferRef IstGesperrt() const { return GetValue(IstGesperrtProperty); }
  void SetIstGesperrt(Sperrpruefer w);
  // Das wirksame Format: die Eigenschaft, sonst Kalenderformat::Aktuell.
  const Kalenderformat& Format() const;

  SelectedDatesCollection& SelectedDates() noexcept { return gewaehlt_; }
  CalendarBlackoutDatesCollection& BlackoutDates() noexcept { return sperren_; }

  // Wenn der Benutzer einen Tag bestätigt (Klick auf einen Tag, Loslassen über einem Tag).
  Kalenderereignis<base::DateTime>& TagBestaetigt() noexcept { return tagBestaetigt_; }

  // Für die Klappen der Datumswähler beim Öffnen.
  void FokussiereTag(base::DateTime datum);

  // Der aktuelle Tag, der Anker und der Zug der Zeigerauswahl.
  base::DateTime AktuellerTag() const noexcept { return aktuell_; }
  std::optional<base::DateTime> Anker() const noexcept { return anker_; }
  bool Zeigerauswahl() const noexcept { return zeigerAuswahl_; }

  // Besitzer der beiden Tagessammlungen.
  void GewaehltGeaendert(std::span<const base::DateTime> entfernt,
                         std::span<const base::DateTime> hinzu) override;
  void SperrenGeaendert() override;
  // Vom Tageswechsel und bei jedem Zeichnen.
  void PruefeHeute() override;

  // Sperren.
  bool WahlGesperrt(base::DateTime datum);
  bool PrueferGesperrt(base::DateTime datum) const;
  bool BereichGesperrt(base::DateTime von, base::DateTime bis);
  const std::function<bool(base::DateTime)>& SperrFunk();

  // Auswahl für Zeiger, Tasten und Peers.
  void Waehle(base::DateTime datum);
  void Umschalten(base::DateTime datum);
  // Die Grenze gekappter Bereiche.
  virtual int Kappe() const;

  // Für die Peers der Barrierefreiheit.
  int Anzahl() const;
  UIElement* Tabelle() const;
  std::string KnopfName(int rolle, int block) const;
  std::string Monatstitel(int block) const;
  int Wochennummer(int block, int zeile) const;
  std::string Zeitraum() const;
  void SammleAuswahl(std::vector<UIElement*>& liste) const;
  void PeerWaehle(base::DateTime datum);
  void PeerFuegeHinzu(base::DateTime datum);
  void PeerEntferne(base::DateTime datum);
  void PruefeAuswahl() const;

  // Ansicht.
  void Aktualisiere();
  // Fragt das Auffrischen gewählte und gesperrte Tage für jede Zelle neu, statt bei wenigen gewählten
  // zuerst, ob einer in den Tagen des Blocks liegt, und die Sperren der Reihe nach im Lauf (so war es
  // früher; für den Vergleich in Tests).
  static void SetzeFragenJeZelle(bool an) noexcept { fragenJeZelle.store(an, std::memory_order_relaxed); }
  static bool FragenJeZelle() noexcept { return fragenJeZelle.load(std::memory_order_relaxed); }
  void SetzeMonate(int spalten, int zeilen);
  int MonateSpalten() const noexcept { return spalten_; }
  int MonateZeilen() const noexcept { return zeilen_; }
  void MonatsvorlageAngewendet(Kalendermonat& monat);
  struct Fund {
    int Block = -1;
    int Zelle = -1;
    explicit operator bool() const noexcept { return Block >= 0; }
  };
  Fund Finde(base::DateTime datum, base::DateTime anzeige) const;
  std::string Titeltext(const Kalenderformat& format, base::DateTime datum, CalendarMode ansicht) const;
  std::string Heutetext() const;
  // Die Zellen eines Blocks; nichts ausserhalb.
  CalendarDayButton* Tagesknopf(int block, int zelle) const;
  CalendarButton* Monatsknopf(int zelle) const;
  Zelltext* Titelzelle(int block) const;
  Zelltext* Kopfzelle(int block, int spalte) const;
  Zelltext* Wochenzelle(int block, int zeile) const;
  Zelltext* Wochenkopf(int block) const;
  Button* Navigationsknopf(int rolle, int block) const;
  Panel* RasterTeil() const noexcept { return raster_.get(); }
  Button* Heuteknopf() const noexcept { return heute_.get(); }
  int Bloecke() const noexcept { return static_cast<int>(bloecke_.size()); }

  // Navigation.
  void TagGeklickt(CalendarDayButton& knopf);
  void ButtonGeklickt(CalendarButton& knopf);
  void Blaettere(int schritte);
  base::DateTime ZielAnzeige(base::DateTime datum) const;
  void AmTagGeklickt(base::DateTime datum);
  void ZeigeDatum(base::DateTime datum, bool fokus);
  void Gehe(base::DateTime datum, bool shift);
  void FokussiereAktuellen();
  bool IstMeinKnopf(const UIElement* element, int rolle) const;
  CalendarDayButton* KnopfUnter(const PointerEventArgs& e) const;
  CalendarDayButton* ZielKnopf() const;
  CalendarButton* AktuellerMonatsknopf() const;

  // Meldet einen Fehler eines Rückrufs, ohne dass etwas den Kalender verlässt.
  static void MeldeSicher(std::exception_ptr fehler) noexcept;
  static const std::u16string& Zahltext(int zahl);

  // Für Tests: die wiederverwendeten Argumente und die Aufrufe des Prädikats seit dem Anfang.
  const CalendarDateChangedEventArgs* AnzeigeArgs() const noexcept { return anzeigeArgs_.Objekt(); }
  const CalendarModeChangedEventArgs* AnsichtArgs() const noexcept { return ansichtArgs_.Objekt(); }

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnRessourcenGeaendert() override;
  void OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) override;
  void OnApplyTemplate() override;
  ControlTemplateRef StandardVorlage() const override;

  // Was ein MonthCalendar anders macht.
  virtual bool IstMonatskalender() const noexcept { return false; }
  virtual int ScrollSchritt() const { return 1; }
  virtual std::optional<base::DateTime> HeuteErsatz() const { return std::nullopt; }
  // Mit Monat und Tag im Monat, die das Auffrischen schon kennt.
  virtual bool IstFettTag(base::DateTime, int /*monat*/, int /*tag*/) const { return false; }
  virtual void NachAuswahlGeaendert() {}
  virtual void NachTagGewaehlt() {}
  virtual void HeuteKnopfGeklickt(UIElement&) {}
  virtual bool ZeigtHeute() const { return false; }

  base::DateTime Heute() const;
  // Der Heute-Knopf erscheint oder verschwindet.
  void ZeigeHeuteknopf(bool zeigen);
  void AktualisiereHeuteknopf();

 private:
  struct Monatsblock;

  static void Einrichten();
  static inline std::atomic<bool> fragenJeZelle{false};
  static void FokusWechsel(VelmorObject& quelle, RoutedEventArgs& e);

  // Eigenschaften.
  void GrenzenGeaendert();
  void AnzeigeGeaendert(base::DateTime alt, base::DateTime neu);
  void AnsichtGeaendert(CalendarMode alt, CalendarMode neu);
  void AuswahlartGeaendert();
  void GewaehltesGeaendert(std::optional<base::DateTime> alt, std::optional<base::DateTime> neu);
  void Koerziere();
  void KlemmeAktuellen();
  void BeendeZeigerauswahl();
  static bool IstAenderung(std::span<const base::DateTime> a, std::span<const base::DateTime> b);
  std::optional<base::DateTime> Untergrenze() const;
  std::optional<base::DateTime> Obergrenze() const;
  bool InGrenzen(base::DateTime tag) const;
  base::DateTime Klemme(base::DateTime tag) const;

  // Ansicht.
  void LoeseTeile();
  void LoeseBlock(Monatsblock& b);
  void BaueMonatsteile(Monatsblock& b, Control& quelle, bool mitGitter);
  void BaueWeitere();
  // Die Texte der Wochentagsköpfe, einmal je Auffrischen für alle Blöcke gelesen.
  struct Kopftexte;
  void LiesKopftexte(Kopftexte& k) const;
  void AktualisiereBlock(Monatsblock& b, int bloecke, base::DateTime heute,
                         std::optional<base::DateTime> hellVon, std::optional<base::DateTime> hellBis,
                         const Kopftexte& koepfe);
  void LeereBlock(Monatsblock& b);
  void AktualisiereZellen(bool monatsansicht, base::DateTime heute);
  void SetzeWochentage(Monatsblock& b);
  void SetzeWochentage(Monatsblock& b, const Kopftexte& k);
  void SetzeWochennummern(Monatsblock& b, bool hatMonat, base::DateTime monat);
  void AktualisiereJahre();
  void AktualisiereTabStop();
  void LoescheTabStop();
  void AktualisiereNavigation();
  bool FokusInZellen() const;
  bool GesperrtFlagge(int block, int zelle) const;
  int BlockAnzahl() const;
  void SetzeTitel(Monatsblock& b, base::DateTime datum, CalendarMode ansicht);
  // Schreiben in feste Puffer; die Zahl der Bytes, -1 wenn der Puffer nicht reicht.
  int TitelIn(const Kalenderformat& format, base::DateTime datum, CalendarMode ansicht,
              std::span<char> ziel) const;
  int HeuteIn(std::span<char> ziel) const;

  // Eingabe.
  void TitelGeklickt(VelmorObject& s, RoutedEventArgs& e);
  void ZurueckGeklickt(VelmorObject& s, RoutedEventArgs& e);
  void VorGeklickt(VelmorObject& s, RoutedEventArgs& e);
  void HeuteGeklickt(VelmorObject& s, RoutedEventArgs& e);
  void TasteRunter(KeyEventArgs& e);
  void TasteHoch(KeyEventArgs& e);
  void ZeigerRunter(PointerEventArgs& e);
  void ZeigerBewegt(PointerEventArgs& e);
  void ZeigerHoch(PointerEventArgs& e);
  void ZeigerVerloren(PointerEventArgs& e);
  void RadGedreht(PointerWheelEventArgs& e);
  bool TastenMonat(KeyEventArgs& e, Key taste, bool strg, bool shift);
  bool TastenRaster(KeyEventArgs& e, Key taste, bool strg);
  bool VonMeinemTag(const RoutedEventArgs& e) const;
  bool VonMeinerZelle(const RoutedEventArgs& e) const;
  void Bestaetige(base::DateTime tag);
  void RangeAuswahl(base::DateTime von, base::DateTime bis, bool ersetzen);
  std::pair<int, int> GezeigteMonate() const;

  SelectedDatesCollection gewaehlt_;
  CalendarBlackoutDatesCollection sperren_;
  Kalenderereignis<base::DateTime> tagBestaetigt_;

  base::DateTime aktuell_;
  std::optional<base::DateTime> anker_, zugStart_, zugEnde_;
  bool zeigerAuswahl_ = false;
  std::uint32_t zeigerId_ = 0;
  ModifierKeys modifikatoren_ = ModifierKeys::None;
  std::optional<base::DateTime> letztesHeute_;
  int spalten_ = 1, zeilen_ = 1;
  bool schreibtAuswahl_ = false;
  bool fokusInnen_ = false;
  bool fokusNachAnordnen_ = false;
  bool tageswechselGemeldet_ = false;
  std::function<bool(base::DateTime)> sperrFunk_;
  GeteilteArgumente<CalendarDateChangedEventArgs> anzeigeArgs_;
  GeteilteArgumente<CalendarModeChangedEventArgs> ansichtArgs_;
  // Der erste Fehler des Prädikats je Auffrischen wird gemeldet.
  bool praedikatGemeldet_ = false;
  // Gezählte Auffrischungen und der aktuelle Tag, für den die letzte die Zellen schrieb: Blättern
  // frischt nicht ein zweites Mal auf, wenn das Anzeigedatum es schon getan hat.
  std::uint32_t auffrischungen_ = 0;
  base::DateTime aktuellAufgefrischt_;
  // Beim Auffrischen melden die Zellen nur bis zu ihrer Zeile, die Zeilen bis zu ihrem Raster.
  Meldesammler sammler_;

  std::vector<std::unique_ptr<Monatsblock>> bloecke_;
  std::array<Ref<CalendarButton>, 12> monatsknoepfe_;
  Ref<Kalenderraster> monate_;
  Ref<Panel> raster_;
  Ref<UIElement> monat0_;
  Ref<Button> heute_;
  Ref<Zelltext> heuteText_;
  Ref<Panel> heuteEltern_;
  std::int32_t heuteIndex_ = -1;
  // Der Tagesknopf, dem das letzte Auffrischen den Tabstopp gab (Block und Zelle), sonst -1.
  int tabBlock_ = -1, tabZelle_ = -1;

  friend class MonthCalendar;
};

}  // namespace velmor::ui
