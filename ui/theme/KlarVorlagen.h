#pragma once

// Die Vorlagen des eingebauten Themas, in Code gebaut: die Stile der Steuerelementfamilien und die
// geteilten Bausteine, die die einzelnen Vorlagen beim Anwenden rufen. Ein Baustein läuft im Bau
// einer Vorlage, bekommt deren Kontext, legt einfache Elemente an, meldet benannte Teile und bindet
// Eigenschaften an Werte, die er aus dem Steuerelement berechnet. Jede Farbe und jedes Mass kommt
// aus einem Schlüssel des Themas, nachgeschlagen am Steuerelement, wenn die Bindung rechnet: so dient
// eine Vorlage dem hellen und dem dunklen Thema und jedem Akzent.
//
// Flächen- und Textfarben der Knöpfe gleiten über 83 ms (FlaechenUebergang), Ränder und Marken
// wechseln sofort. Alles läuft auf dem UI-Thread des Steuerelements.
//
// Die Registratur. Vorlagen, Stile, Auslöserlisten und Übergänge sind ein fester Satz, beim ersten
// Gebrauch einmal gebaut (auch wenn mehrere Threads zugleich kommen), danach unveränderlich und von
// jedem Theme des Prozesses geteilt: keiner hält eine Farbe oder ein Mass, Schlüsselsetter lösen
// erst am Element auf. Grundstile stehen vor den Stilen, die auf ihnen aufbauen.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "ui/core/Animation.h"
#include "ui/core/Control.h"
#include "ui/core/GlyphenForm.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"
#include "ui/core/Theme.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

class Border;
class Button;
class CalendarDayButton;
class Aufgabenkarte;
class Meldungskarte;
class ContentPresenter;
class FrameworkElement;
class RepeatButton;
class SegmentedControlItem;
class Style;
class VorlagenKontext;
enum class NotificationType : std::uint8_t;

struct KlarVorlagen {
  KlarVorlagen() = delete;

  // Über diesem Wert zählt ein Mass als dieser Wert.
  static constexpr double kMaxMass = 1000;

  // Trägt die Stile der Familien in ein Theme im Bau ein; läuft vor den Familienressourcen.
  static void Trage(Theme& theme);
  // Die Familien einzeln, in der Reihenfolge von Trage: Teiler, Andocken (leere Stile, damit der
  // Knopfstil Reiterköpfe und Glyphenknöpfe nicht erreicht).
  static void TrageTeilerStile(Theme& theme);
  // Verweisknopf und Verweisbeschriftung.
  static void TrageVerweisStile(Theme& theme);
  // Teilknopf und Klappknopf; der Klappknopfstil ist in jedem Theme dasselbe Objekt.
  static void TrageKlappknopfStile(Theme& theme);
  // Werkzeug- und Statusleisten mit den Stilschlüsseln, die die Leisten erklären.
  static void TrageLeistenStile(Theme& theme);
  static void TrageAndockStile(Theme& theme);
  // Calendar, Kalendermonat, CalendarDayButton und CalendarButton.
  static void TrageKalenderStile(Theme& theme);
  // Chip, Schliessknopf, ChipGroup, SegmentedControl und SegmentedControlItem.
  static void TrageChipStile(Theme& theme);
  // Das Segmentfeld; TrageWaehlerStile die Wähler DatePicker, DateTimePicker und TimePicker.
  static void TrageDatumsfeldStile(Theme& theme);
  static void TrageWaehlerStile(Theme& theme);
  // Ergänzungs- und Suchfeld.
  static void TrageVorschlagStile(Theme& theme);
  // Drehfeld und Drehknopf, Bereichsregler, Bewertungsleiste, Kanalregler.
  static void TrageDrehknopfStile(Theme& theme);
  static void TrageBereichsreglerStile(Theme& theme);
  static void TrageBewertungStile(Theme& theme);
  static void TrageFarbwahlStile(Theme& theme);
  // Benachrichtigungskarte, Snackbar, Karte und Fortschrittsring; je Theme neue Stile.
  static void TrageBenachrichtigungsStile(Theme& theme);
  // Trägt die eingebauten Vorlagen der Inhaltssteuerelemente des Kerns ein (Expander mit dem
  // Zeichen des Themas als Pfeil, Gruppenrahmen); Klar::SetzeAlsStandard ruft es.
  static void TrageHaken();

  // ---- Nachschlagen -------------------------------------------------------------------------

  // Der Pinsel unter dem Schlüssel am Steuerelement (bis zu seinem Theme); keiner, wo er fehlt.
  static PinselRef Pinsel(const FrameworkElement& element, const RessourcenSchluessel<PinselRef>& schluessel);
  // Das Mass unter dem Schlüssel; fehlt es oder ist es nicht endlich oder negativ, gilt standard,
  // über 1000 zählt es als 1000.
  static double Mass(const FrameworkElement& element, const RessourcenSchluessel<double>& schluessel,
                     double standard);
  // Dasselbe, nur wird ein nicht endlicher oder negativer Wert 0 statt standard.
  static double MassOderNull(const FrameworkElement& element, const RessourcenSchluessel<double>& schluessel,
                             double standard);

  // ---- Geteilte Stücke ------------------------------------------------------------------------

  // Der Übergang der Knopfflächen: 83 ms, die Pinsel gemischt, linear.
  static const UebergangRef<PinselRef>& FlaechenUebergang();
  // Dieselben 83 ms für die Datumsfelder und die Kalenderknöpfe.
  static const UebergangRef<PinselRef>& DatumUebergang();
  static const UebergangRef<PinselRef>& KalenderUebergang();
  // Die Auslöser der Knopfflächen: IsEnabled, IsPointerOver, IsPressed, IsChecked, Background,
  // Foreground.
  static const std::array<const VelmorProperty<>*, 6>& SchaltflaechenZustaende();
  // Klappknöpfe der Datumsfelder: IsEnabled, IsPointerOver, IsPressed.
  static const std::array<const VelmorProperty<>*, 3>& KlappKnopfZustaende();
  // Leistenknöpfe: IsPointerOver, IsPressed, IsEnabled, IsChecked.
  static const std::array<const VelmorProperty<>*, 4>& SplitZustaende();
  // Teiler: IsEnabled, IsPointerOver, IsDragging.
  static const std::array<const VelmorProperty<>*, 3>& GriffZustaende();
  // Teiler im Tabellenpanel: IstSpaltenTeiler.
  static const std::array<const VelmorProperty<>*, 1>& TeilerZustaende();
  // Verweisknöpfe: IsEnabled, IsPointerOver, IsPressed, IsVisited, Foreground.
  static const std::array<const VelmorProperty<>*, 5>& VerweisZustaende();

  // ---- Zustand ------------------------------------------------------------------------------

  // 3 gesperrt, 2 gedrückt, 1 Zeiger darüber, 0 sonst; in dieser Reihenfolge geprüft.
  static int Von(const Control& c);
  // Mit Akzent verlangt oder ein Umschalter mit IsChecked wahr (unbestimmt zählt nicht).
  static bool Hervorgehoben(const Control& c, bool akzent);

  // ---- Knopfflächen ---------------------------------------------------------------------------

  static PinselRef Fuellung(const Control& c, bool akzent);
  static const RessourcenSchluessel<PinselRef>& RandFuer(const Control& c);
  static PinselRef UntenFuer(const Control& c);
  // Fläche, Ring, Inhalt und Fokusrahmen in einem Gitter. Mit pfeil steht der Inhalt neben dem
  // Klapppfeil, sobald es Klappknöpfe gibt; bis dahin ohne.
  static Ref<FrameworkElement> Schaltflaeche(VorlagenKontext& k, bool akzent, bool pfeil);

  // Der Fokusrahmen „PART_Fokus“ ausserhalb der Grenzen des Steuerelements; der Aufrufer legt ihn
  // als letztes Kind in sein Wurzelpanel.
  static Ref<Border> Fokusrahmen(VorlagenKontext& k);
  // Jeder Radius plus e, nie unter 0.
  static ui::CornerRadius Plus(const ui::CornerRadius& r, double e) noexcept;

  // ---- Kontrollkästchen und Optionsfelder ---------------------------------------------------------

  static Ref<FrameworkElement> Auswahl(VorlagenKontext& k, bool rund);
  static PinselRef KaestchenFarbe(const Control& c, bool fuellung);
  static double Punkt(const Control& c);
  static Ref<Style> Auswahlstil(const Typ* typ, const ControlTemplateRef& vorlage,
                                const RessourcenSchluessel<ui::CornerRadius>& ecken);

  // ---- Bildlaufleiste und dünne Teile --------------------------------------------------------

  // Der Körper einer Bildlaufleiste: Track mit dünnem Griff, Zeilenknöpfe nur beim Schweben.
  static Ref<Border> Leiste(VorlagenKontext& k);
  // Ein Zeilenknopf der Leiste mit einem Pfeil als Inhalt.
  static Ref<RepeatButton> Pfeil(VorlagenKontext& k, bool vor);
  // Die Griffgrösse eines Teilers im Tabellenpanel: entlang der Leiste „Theme.TeilerGriffLaenge“
  // (ungültig 0), quer die Leistenbreite, höchstens 4.
  static double Griff(const Control& c, bool breite);
  // Dasselbe für den Teiler im Dockpanel nach seiner Seite (links, rechts: senkrecht).
  static double SplitterGriff(const Control& c, bool breite);
  // Die Ecken einer Hälfte eines geteilten Knopfs.
  static ui::CornerRadius Teilecken(const Control& c, bool links);
  // Wahr nur für einen Umschalt-Teilknopf, der angeschaltet ist.
  static bool An(const Control& c);
  // Der Hintergrund eines Leistenknopfs: flach in Ruhe.
  static PinselRef Leistenflaeche(const Control& c);

  // ---- Datumsfelder und kleine Teile ---------------------------------------------------------

  // Die Klappfläche der Datums- und Zeitfelder; unten dicker, solange das Thema Schatten will.
  static Ref<Border> DatumKlappenflaeche(VorlagenKontext& k);
  // „Theme.DatumsklappeRadius“, höchstens 1000 je Ecke; fehlt er oder ist eine Ecke ungültig, 8.
  static ui::CornerRadius DatumRadius(const Control& c);
  // Der Innenabstand eines Datumsfelds: „Theme.FeldAbstand“ je Seite bereinigt, rechts der Knopf
  // und bei einem Prüffehler 22 für sein Zeichen.
  static Thickness DatumFeldAbstand(const Control& c);
  // Die Klappfläche der Vorschlagslisten.
  static Ref<Border> Vorschlagsflaeche(VorlagenKontext& k);
  // Der Schlüssel des Kopfbands einer Dialogkarte nach ihrer Art.
  static const RessourcenSchluessel<PinselRef>& Kopfband(int art) noexcept;
  // Die durchscheinende Akzentfläche der Textknöpfe: nur beim Schweben (Alpha 20) und Drücken (31).
  static PinselRef Textflaeche(const Control& c);
  // Text- und Linienfarbe eines Verweisknopfs: ein lokal gesetzter Vordergrund gewinnt; sonst
  // gesperrt, gedrückt, besucht, unter dem Zeiger oder in Ruhe, in dieser Reihenfolge geprüft. Wo
  // der Schlüssel fehlt, der Primärtext.
  static PinselRef VerweisFarbe(const Control& c);

  // ---- Kalender -----------------------------------------------------------------------------

  // Ein Monatsblock: Kopf mit „PART_Zurueck“, „PART_Titel“ und „PART_Vor“, darunter „PART_Gitter“
  // mit Wochentagen und Tageszeilen; mit monate auch das verborgene Zwölferraster „PART_Monate“.
  static Ref<FrameworkElement> MonatBlock(VorlagenKontext& k, bool monate);
  // Ein Pfeilknopf des Kalenderkopfs, 32 × 32, mit dem Zeichen der Form; der Aufrufer meldet ihn.
  static Ref<FrameworkElement> Pfeilknopf(VorlagenKontext& k, GlyphenForm form);
  // Fläche, Text und Ring einer Tageszelle nach ihren Zuständen; keiner, wo nichts gilt.
  static PinselRef TagFlaeche(const CalendarDayButton& tag);
  static PinselRef TagText(const CalendarDayButton& tag);
  static PinselRef TagRing(const CalendarDayButton& tag);
  static bool TagFett(const CalendarDayButton& tag);
  // Wahr für eine Tageszelle, die als Stück eines durchgehenden Bands gezeichnet wird.
  static bool BandZelle(const Control& c);
  // Die Schrift eines fetten Tags aus „Theme.KalenderFettGewicht“ (fehlt er: 700), in 1 bis 1000.
  static std::int32_t FettGewicht(const Control& c);

  // IsEnabled, IsPointerOver, IsPressed und die sechs Tageszustände.
  static const std::array<const VelmorProperty<>*, 9>& KalendertagZustaende();
  // IsEnabled, IsPointerOver, IsPressed, IsBlackedOut.
  static const std::array<const VelmorProperty<>*, 4>& KalendertagRandZustaende();
  // IsEnabled, IsPointerOver, IsPressed.
  static const std::array<const VelmorProperty<>*, 3>& KalenderknopfZustaende();
  // IsEnabled, IsPointerOver, IsPressed, IsInactive, HasSelectedDays.
  static const std::array<const VelmorProperty<>*, 5>& CalendarButtonZustaende();

  static const ControlTemplateRef& KalenderKopfknopfVorlage();
  static const ControlTemplateRef& CalendarDayButtonVorlage();
  static const ControlTemplateRef& CalendarVorlage();
  static const ControlTemplateRef& KalendermonatVorlage();
  static const ControlTemplateRef& CalendarButtonVorlage();
  static const Ref<Style>& CalendarStil();
  static const Ref<Style>& KalendermonatStil();
  static const Ref<Style>& CalendarDayButtonStil();
  static const Ref<Style>& CalendarButtonStil();

  // ---- Dialogkarten ---------------------------------------------------------------------------

  // Die flachen Textknöpfe der Karten: Akzentfläche nur beim Schweben und Drücken, Text im Akzent.
  static const ControlTemplateRef& DialogknopfVorlage();
  // Die Kopfzeile „PART_Kopfzeile“ des Expanders der Einzelheiten: Pfeil nach oben, solange offen.
  static const ControlTemplateRef& DetailsVorlage();

  // Das Sinnbild einer Meldung: Bild, Farbschlüssel und Text für den Namen in der Barrierefreiheit.
  struct Meldungssymbol {
    Symbole::Geometrie Bild;
    const RessourcenSchluessel<PinselRef>* Farbe;
    Standardtext Text;
  };
  // Nach dem Symbolcode der Karte: 16 Fehler, 32 Frage, 48 Warnung, 64 Information, sonst keines.
  static std::optional<Meldungssymbol> Symbol(const Meldungskarte& karte);
  // Das Sinnbild „PART_Symbol“ 32 × 32, oben ausgerichtet, in der Farbe seines Schlüssels.
  static Ref<FrameworkElement> Bild(VorlagenKontext& k, const Meldungssymbol& symbol);
  // Der Innenabstand des Fusses: die Seiten von „Theme.DialogAbstand“ (24), oben und unten die
  // Hälfte, mindestens 8.
  static Thickness DialogAbstand(const Control& c);
  static Thickness FussAbstand(const Control& c);
  // Die Knopfregel der Karten: mit „Theme.DialogTextknoepfe“ jeder Knopf ein Textknopf und keiner
  // im Akzent, sonst nur der Standardknopf mit AkzentStil.
  static void BindeKnopfregel(VorlagenKontext& k, const Ref<Button>& knopf, bool standard);
  static const ControlTemplateRef& MeldungskarteVorlage();
  static const Ref<Style>& MeldungskarteStil();
  static const ControlTemplateRef& AufgabenkarteVorlage();
  static const Ref<Style>& AufgabenkarteStil();
  // Die aufklappbaren Einzelheiten einer Aufgabe mit der Kopfzeile DetailsVorlage; die Karte erfährt,
  // ob sie offen sind, und bekommt die Ansicht.
  static Ref<FrameworkElement> Details(Aufgabenkarte& karte, VorlagenKontext& k, const std::string& detail);
  // Meldungs- und Aufgabenkarte.
  static void TrageDialogStile(Theme& theme);

  // ---- Chips und Segmente ----------------------------------------------------------------------

  // Nur ein Chip, der wählbar ist und IsChecked wahr hat.
  static bool Gewaehlt(const Control& c);
  // Die Fläche eines Segments: gewählt, gedrückt, mit Schieber durchsichtig, unter dem Zeiger, in
  // Ruhe; in dieser Reihenfolge geprüft.
  static PinselRef SegmentFuellung(const SegmentedControlItem& s);
  // Die Ecken eines Segments: der Radius oben links der Leiste, um ihren Rand eingerückt (mit
  // Schieber 3, sonst 1, nie unter 0), an den Enden der Reihe; mit Schieber an jeder Ecke.
  static ui::CornerRadius SegmentEcken(const SegmentedControlItem& s);
  // IsEnabled, IsPointerOver, IsPressed, IsChecked, IsCheckable.
  static const std::array<const VelmorProperty<>*, 5>& ChipZustaende();
  // IsEnabled, IsPointerOver, IsPressed, IsSelected, Lage.
  static const std::array<const VelmorProperty<>*, 5>& SegmentZustaende();
  static const ControlTemplateRef& ChipVorlage();
  static const ControlTemplateRef& SegmentedControlVorlage();
  static const ControlTemplateRef& SegmentVorlage();
  static const Ref<Style>& ChipStil();
  static const Ref<Style>& SchliessknopfStil();
  static const Ref<Style>& ChipGroupStil();
  static const Ref<Style>& SegmentedControlStil();
  static const Ref<Style>& SegmentStil();

  // ---- Drehfelder und Regler ------------------------------------------------------------------

  // Der ganze Bereichsregler aus RangeSlider::Baue mit dem Griff der Schieberegler.
  static const ControlTemplateRef& RangeSliderVorlage();
  static const Ref<Style>& RangeSliderStil();
  static const Ref<Style>& RatingBarStil();
  static const Ref<Style>& ButtonSpinnerStil();
  // Ohne Setter, wie der Kanalregler: beide behalten ihre eigene Vorlage.
  static const Ref<Style>& DrehknopfStil();
  static const Ref<Style>& ColorSliderStil();

  // ---- Datums- und Zeitwähler -----------------------------------------------------------------

  // IsEnabled, IsPointerOver und SegmentFokus des DateTimePicker bzw. des TimePicker.
  static const std::array<const VelmorProperty<>*, 3>& DatumZustaende();
  static const std::array<const VelmorProperty<>*, 3>& ZeitZustaende();
  static const ControlTemplateRef& DatePickerVorlage();
  static const ControlTemplateRef& DateTimePickerVorlage();
  static const ControlTemplateRef& TimePickerVorlage();
  static const Ref<Style>& DatePickerStil();
  static const Ref<Style>& DateTimePickerStil();
  static const Ref<Style>& TimePickerStil();

  // ---- Benachrichtigungen und Vorschläge -------------------------------------------------------

  // Die Kennfarbe einer Benachrichtigung nach ihrer Art (Information und Unbekanntes: Akzent).
  static PinselRef Kennfarbe(const FrameworkElement& e, NotificationType art);
  static const ControlTemplateRef& NotificationCardVorlage();
  static const ControlTemplateRef& SnackbarVorlage();
  static const ControlTemplateRef& AutoCompleteBoxVorlage();
  static const ControlTemplateRef& SearchBoxVorlage();
  static const Ref<Style>& SegmentfeldStil();
  static const Ref<Style>& AutoCompleteBoxStil();
  static const Ref<Style>& SearchBoxStil();

  // ---- Vorlagen ------------------------------------------------------------------------------

  // Der Klappknopf der Datums- und Zeitfelder: eine Fläche mit Rand 3, ein Sinnbild 16 × 16 aus
  // dem Schlüssel oder, wo er fehlt, das gegebene.
  static ControlTemplateRef KlappKnopfVorlage(const RessourcenSchluessel<GeometrieRef>& symbol,
                                              GeometrieRef standard);

  // Ein Rahmen um den Inhalt, nur der Hintergrund gebunden.
  static const ControlTemplateRef& InhaltVorlage();
  static const ControlTemplateRef& ScrollBarVorlage();
  static const ControlTemplateRef& SchaltflaecheVorlage();
  static const ControlTemplateRef& AkzentVorlage();
  static const ControlTemplateRef& CheckBoxVorlage();
  static const ControlTemplateRef& RadioButtonVorlage();
  // Die Knopffläche mit Klapppfeil neben dem Inhalt.
  static const ControlTemplateRef& KlappknopfVorlage();
  // Hauptteil und Pfeilteil in drei Spalten, getrennt durch Linie oder Lücke.
  static const ControlTemplateRef& SplitButtonVorlage();
  // Ein Rahmen um den Inhalt, Fläche, Rand und Ecken vom Hinweis selbst.
  static const ControlTemplateRef& ToolTipVorlage();
  // Flach in Ruhe, eine Fläche nur beim Schweben, Drücken oder wenn angeschaltet.
  static const ControlTemplateRef& LeistenknopfVorlage();
  // Der Inhalt in der Verweisfarbe, darunter auf Wunsch des Themas eine Linie von 1.
  static const ControlTemplateRef& HyperlinkButtonVorlage();
  static const ControlTemplateRef& GridSplitterVorlage();
  static const ControlTemplateRef& SplitterVorlage();
  static const ControlTemplateRef& DatumKnopfVorlage();
  static const ControlTemplateRef& ZeitKnopfVorlage();

  // ---- Stile ---------------------------------------------------------------------------------

  static const Ref<Style>& SchaltflaecheStil();
  // Für Button, auf SchaltflaecheStil; kein Typ bekommt ihn, Karten setzen ihn auf ihren Vorgabeknopf.
  static const Ref<Style>& AkzentStil();
  static const Ref<Style>& CheckBoxStil();
  static const Ref<Style>& RadioButtonStil();
  static const Ref<Style>& ScrollBarStil();
  static const Ref<Style>& ToolTipStil();
  static const Ref<Style>& SplitButtonStil();
  static const Ref<Style>& WindowStil();
  static const Ref<Style>& GridSplitterStil();
  static const Ref<Style>& SplitterStil();
  static const Ref<Style>& SplitContainerStil();
  static const Ref<Style>& HyperlinkButtonStil();
  static const Ref<Style>& LinkLabelStil();
  // Trennlinien der Leisten: aufrecht 1 breit, liegend 1 hoch.
  static const Ref<Style>& TrennerSenkrechtStil();
  static const Ref<Style>& TrennerWaagrechtStil();
  // Der Stil der Leistenknöpfe, auf SchaltflaecheStil; beim ersten Gebrauch gebaut und geteilt.
  static const Ref<Style>& LeistenknopfStil();
  // Der Stil der Klappknöpfe, auf SchaltflaecheStil; beim ersten Gebrauch gebaut und geteilt.
  static const Ref<Style>& KlappknopfStil();
};

}  // namespace velmor::ui
