/*
 * Exposes controls with a value in a range to automation clients: progress displays, number
 * fields, colour controls, date and time segments, ratings, slider handles and splitters.
 * GetPattern is the entry point; for RangeValue a peer returns itself, while text beside a number
 * comes from a small adapter that calls back into the peer. Reads query the control at the time of
 * the call, and peers whose control has lost its partner (field, slider, neighbour, panel) answer
 * with neutral values. Writes check argument, partner, enabled state and limits as far as they
 * apply before they change the control, so the order of these checks decides which error a client
 * sees.
 */
#include "ui/accessibility/peers/Bereichspeers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Kultur.h"
#include "ui/controls/basic/DomainUpDown.h"
#include "ui/controls/basic/GridSplitter.h"
#include "ui/controls/basic/NumericUpDown.h"
#include "ui/controls/basic/ProgressBar.h"
#include "ui/controls/basic/ProgressRing.h"
#include "ui/controls/basic/RangeSlider.h"
#include "ui/controls/basic/RatingBar.h"
#include "ui/controls/basic/Spinner.h"
#include "ui/controls/basic/Splitter.h"
#include "ui/controls/colour/ColorSlider.h"
#include "ui/controls/colour/ColorSpectrum.h"
#include "ui/controls/colour/ColorView.h"
#include "ui/controls/docking/DockSplitter.h"
#include "ui/controls/pickers/Segmentfeld.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Wertart.h"

namespace velmor::ui {

namespace {

// Needs a peer already owned by a shared_ptr. The result shares ownership, so a client holding the
// pattern holds the peer, unlike the text adapter below.
template <class P>
std::shared_ptr<IAutomationMuster> Selbst(P* peer) {
  return std::static_pointer_cast<P>(peer->shared_from_this());
}

// Der Text eines Peers mit Bereichswert als eigener Anbieter.
template <class P>
class Textwert final : public IValueProvider {
 public:
  // P has to supply Wertetext, TextNurLesbar and SetzeText; the three interface methods forward to
  // them and add no rule of their own.
  explicit Textwert(std::shared_ptr<P> peer) : peer_(std::move(peer)) {}

  std::string Value() const override { return Peer().Wertetext(); }
  bool IsReadOnly() const override { return Peer().TextNurLesbar(); }
  void SetValue(std::optional<std::string_view> value) override { Peer().SetzeText(value); }

 private:
  P& Peer() const {
    const auto p = peer_.lock();
    if (!p)
      throw base::ObjektVerworfenFehler("AutomationPeer");
    return *p;
  }
  // Weak, so a client that keeps the text adapter does not extend the peer's life. Once the peer
  // is gone, calls end in ObjektVerworfenFehler.
  std::weak_ptr<P> peer_;
};

// A separate object is needed because the range interface already claims Value() with a double,
// and C++ cannot overload on the return type alone. Each request creates a new adapter, so two
// requested patterns are different objects that reach the same peer.
template <class P>
std::shared_ptr<IAutomationMuster> Text(P* peer) {
  return std::make_shared<Textwert<P>>(std::static_pointer_cast<P>(peer->shared_from_this()));
}

std::string Zahl(double wert) {
  return Wertart<double>::Text(wert);
}

// Ein Wert ausserhalb mit eigener Meldung; NaN liegt immer ausserhalb.
void PruefeZwischen(double wert, double minimum, double maximum, const std::string& meldung) {
  // Written as the accepted case because comparisons with NaN are false; testing for "below or
  // above" instead would let NaN through. Both limits belong to the range: with 0 to 5, the value
  // 5 passes and 5.1 throws.
  if (wert >= minimum && wert <= maximum)
    return;
  throw base::ArgumentBereichFehler(meldung, "value", Zahl(wert));
}

// Shared by the three splitter peers, so that an unnamed splitter of whichever kind gets the same
// standard name.
std::string Teilername(std::string gespeichert) {
  if (!gespeichert.empty())
    return gespeichert;
  return std::string(Standardtexte::Text(Standardtext::Teiler));
}

}  // namespace

// ---- RangeBase ----------------------------------------------------------------------------------

const Typ& RangeBaseAutomationPeer::KlassenTyp() {
  static const Typ typ("RangeBaseAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

RangeBaseAutomationPeer::RangeBaseAutomationPeer(RangeBase* bereich) : UIElementAutomationPeer(bereich) {}

RangeBase& RangeBaseAutomationPeer::Bereich() const {
  return static_cast<RangeBase&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> RangeBaseAutomationPeer::GetPattern(PatternInterface art) {
  // Derived peers reach this line through their own GetPattern. A class that wants to withhold
  // RangeValue must therefore return before calling the base.
  if (art == PatternInterface::RangeValue)
    return Selbst<RangeBaseAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

double RangeBaseAutomationPeer::Value() const {
  return Bereich().Value();
}
double RangeBaseAutomationPeer::Minimum() const {
  return Bereich().Minimum();
}
double RangeBaseAutomationPeer::Maximum() const {
  return Bereich().Maximum();
}
double RangeBaseAutomationPeer::SmallChange() const {
  return Bereich().SmallChange();
}
double RangeBaseAutomationPeer::LargeChange() const {
  return Bereich().LargeChange();
}
bool RangeBaseAutomationPeer::IsReadOnly() const {
  return !Bereich().IsEnabled();
}

void RangeBaseAutomationPeer::SetValue(double value) {
  auto& bereich = Bereich();
  ElementNotEnabledException::WennInaktiv(&bereich, Ablehnung::WertSetzen);
  // The limits are read now, not remembered, as they can change between calls. The value is
  // checked against them here and not clamped, unlike text input in NumericUpDown.
  Ablehnung::PruefeIntervall("value", value, bereich.Minimum(), bereich.Maximum());
  bereich.SetValue(value);
}

// ---- ProgressBar und ProgressRing ---------------------------------------------------------------

const Typ& ProgressBarAutomationPeer::KlassenTyp() {
  static const Typ typ("ProgressBarAutomationPeer", &RangeBaseAutomationPeer::KlassenTyp());
  return typ;
}

ProgressBarAutomationPeer::ProgressBarAutomationPeer(ProgressBar* balken) : RangeBaseAutomationPeer(balken) {}

std::shared_ptr<IAutomationMuster> ProgressBarAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::RangeValue) {
    // Uses Owner() and tests it, so a peer without its control simply offers no range here. While
    // the bar is indeterminate there is no progress to report, and nullptr has to be returned
    // before the base class would offer the pattern.
    const auto e = Owner();
    if (!e || static_cast<const ProgressBar&>(*e).IsIndeterminate())
      return nullptr;
  }
  return RangeBaseAutomationPeer::GetPattern(art);
}

// Overrides the writing version of the base class. It refuses regardless of value or enabled
// state, because progress is an output.
void ProgressBarAutomationPeer::SetValue(double) {
  throw base::UngueltigeOperationFehler("Ein Fortschrittsbalken lässt sich nicht setzen.");
}

const Typ& ProgressRingAutomationPeer::KlassenTyp() {
  static const Typ typ("ProgressRingAutomationPeer", &RangeBaseAutomationPeer::KlassenTyp());
  return typ;
}

ProgressRingAutomationPeer::ProgressRingAutomationPeer(ProgressRing* ring) : RangeBaseAutomationPeer(ring) {}

std::shared_ptr<IAutomationMuster> ProgressRingAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::RangeValue) {
    const auto e = Owner();
    // Same rule as for the bar: no control or an indeterminate ring means no RangeValue. It is
    // evaluated per request, so the pattern appears once the ring shows real progress.
    if (!e || static_cast<const ProgressRing&>(*e).IsIndeterminate())
      return nullptr;
  }
  return RangeBaseAutomationPeer::GetPattern(art);
}

void ProgressRingAutomationPeer::SetValue(double) {
  throw base::UngueltigeOperationFehler("Ein Fortschrittsring lässt sich nicht setzen.");
}

// ---- NumericUpDown ------------------------------------------------------------------------------

const Typ& NumericUpDownAutomationPeer::KlassenTyp() {
  static const Typ typ("NumericUpDownAutomationPeer", &RangeBaseAutomationPeer::KlassenTyp());
  return typ;
}

NumericUpDownAutomationPeer::NumericUpDownAutomationPeer(NumericUpDown* feld)
    : RangeBaseAutomationPeer(feld) {}

std::shared_ptr<IAutomationMuster> NumericUpDownAutomationPeer::GetPattern(PatternInterface art) {
  // Only the text goes through the adapter; the number keeps coming from the base class, which
  // returns this peer itself.
  if (art == PatternInterface::Value)
    return Text(this);
  return RangeBaseAutomationPeer::GetPattern(art);
}

std::string NumericUpDownAutomationPeer::Wertetext() const {
  const auto& feld = static_cast<const NumericUpDown&>(Bereich());
  // Takes the control's own formatting, so a client reads the number as the field formats it and
  // not as a plain double.
  return feld.Formatiert(feld.Value());
}

void NumericUpDownAutomationPeer::SetzeText(std::optional<std::string_view> value) {
  const std::string_view text = Ablehnung::Wert(value);
  auto& feld = static_cast<NumericUpDown&>(Bereich());
  ElementNotEnabledException::WennInaktiv(&feld, Ablehnung::WertSetzen);
  // eigene has to stay in scope until the parsing is done, because kultur may refer to the object
  // it holds. Without an own culture the current one decides how the text is read.
  const KulturRef eigene = feld.Kultur();
  const base::Kultur& kultur = eigene ? *eigene : base::Kultur::Aktuell();
  double zahl = 0;
  // Parsing alone is not enough: an infinite result would otherwise be clamped below and silently
  // become the minimum or maximum. Not-a-number is stopped here as well.
  if (!kultur.LiesZahl(text, base::Zahlstil::Gleitkomma, zahl) || !std::isfinite(zahl))
    throw base::FormatFehler("„" + std::string(text) + "“ ist keine Zahl.");
  const double minimum = feld.Minimum(), maximum = feld.Maximum();
  // Text outside the limits is pulled to the nearest one instead of rejected: with 0 to 10, "12"
  // sets 10 and "-3" sets 0. The numeric SetValue inherited from the range peer passes such values
  // to PruefeIntervall instead.
  feld.SetValue(zahl < minimum ? minimum : zahl > maximum ? maximum : zahl);
}

// ---- Farbregler, Farbfläche, Farbansicht -------------------------------------------------------

const Typ& ColorSliderAutomationPeer::KlassenTyp() {
  static const Typ typ("ColorSliderAutomationPeer", &RangeBaseAutomationPeer::KlassenTyp());
  return typ;
}

ColorSliderAutomationPeer::ColorSliderAutomationPeer(ColorSlider* regler) : RangeBaseAutomationPeer(regler) {}

std::shared_ptr<IAutomationMuster> ColorSliderAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Value)
    return Text(this);
  return RangeBaseAutomationPeer::GetPattern(art);
}

std::string ColorSliderAutomationPeer::Wertetext() const {
  return static_cast<const ColorSlider&>(Bereich()).Wertetext();
}

void ColorSliderAutomationPeer::SetzeText(std::optional<std::string_view> value) {
  // The result is dropped on purpose: the call only lets a bad argument be reported as such before
  // the general refusal below, which follows for every other text.
  Ablehnung::Wert(value);
  throw base::UngueltigeOperationFehler(
      "Der Text des Farbreglers ist nur lesbar; den Wert setzt RangeValue.");
}

const Typ& ColorSpectrumAutomationPeer::KlassenTyp() {
  static const Typ typ("ColorSpectrumAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

ColorSpectrumAutomationPeer::ColorSpectrumAutomationPeer(ColorSpectrum* flaeche)
    : UIElementAutomationPeer(flaeche) {}

std::shared_ptr<IAutomationMuster> ColorSpectrumAutomationPeer::GetPattern(PatternInterface art) {
  // The colour area has no numeric range here, so Value() can return text directly and the peer
  // serves the pattern itself without the adapter.
  if (art == PatternInterface::Value)
    return Selbst<ColorSpectrumAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::string ColorSpectrumAutomationPeer::Value() const {
  return static_cast<const ColorSpectrum&>(*Besitzer()).Wertetext();
}

void ColorSpectrumAutomationPeer::SetValue(std::optional<std::string_view> value) {
  // Checks the argument first and then refuses in any case, the same order as for the colour
  // slider.
  Ablehnung::Wert(value);
  throw base::UngueltigeOperationFehler(
      "Der Text der Farbfläche ist nur lesbar; die Farbe setzen Zeiger, Tastatur oder Code.");
}

const Typ& ColorViewAutomationPeer::KlassenTyp() {
  static const Typ typ("ColorViewAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

ColorViewAutomationPeer::ColorViewAutomationPeer(ColorView* ansicht) : UIElementAutomationPeer(ansicht) {}

std::string ColorViewAutomationPeer::GetName() const {
  if (std::string name = UIElementAutomationPeer::GetName(); !name.empty())
    return name;
  return std::string(Standardtexte::Text(Standardtext::FarbeWaehlen));
}

// ---- Segmentfeld und Segmentzelle --------------------------------------------------------------

const Typ& SegmentfeldPeer::KlassenTyp() {
  static const Typ typ("SegmentfeldPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

// The field must already be owned by a shared_ptr when its peer is created, so this cannot happen
// inside the field's constructor.
SegmentfeldPeer::SegmentfeldPeer(Segmentfeld* feld)
    : UIElementAutomationPeer(feld), feld_(std::static_pointer_cast<Segmentfeld>(feld->shared_from_this())) {}

// Keyboard focus stays with the field, while a client should follow the active segment. Hence the
// peer of the cell at Aktiv() is reported, but only while the field has the focus; with no field,
// no focus or no such cell the result is nullptr.
Ref<AutomationPeer> SegmentfeldPeer::GetFokusNachfahre() const {
  const auto feld = feld_.lock();
  if (!feld || !feld->HatTastaturfokus())
    return nullptr;
  Segmentzelle* zelle = feld->Zelle(feld->Aktiv());
  return zelle ? UIElementAutomationPeer::CreatePeerForElement(zelle) : nullptr;
}

const Typ& SegmentzellePeer::KlassenTyp() {
  static const Typ typ("SegmentzellePeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

SegmentzellePeer::SegmentzellePeer(Segmentzelle* zelle)
    : UIElementAutomationPeer(zelle),
      zelle_(std::static_pointer_cast<Segmentzelle>(zelle->shared_from_this())) {}

Segmentzelle& SegmentzellePeer::Zelle() const {
  const auto zelle = zelle_.lock();
  if (!zelle)
    throw base::ObjektVerworfenFehler("Segmentzelle");
  return *zelle;
}

std::shared_ptr<IAutomationMuster> SegmentzellePeer::GetPattern(PatternInterface art) {
  // The kind of segment decides, asked at each request. A segment that cannot be edited gets
  // neither pattern from here and is left to the base class.
  if (Segmente::IstBearbeitbar(Zelle().Art())) {
    if (art == PatternInterface::RangeValue)
      return Selbst<SegmentzellePeer>(this);
    if (art == PatternInterface::Value)
      return Text(this);
  }
  return UIElementAutomationPeer::GetPattern(art);
}

AutomationRolle SegmentzellePeer::GetRolle() const {
  // Separators get no role, the weekday is plain text, and every other kind is presented as a spin
  // field. A new Segmentart lands in the default and so becomes a spin field without further
  // change.
  switch (Zelle().Art()) {
    case Segmentart::Literal:
      return AutomationRolle::Keine;
    case Segmentart::Wochentag:
      return AutomationRolle::Text;
    default:
      return AutomationRolle::Drehfeld;
  }
}

std::string SegmentzellePeer::GetName() const {
  const auto text = [](Standardtext t) { return std::string(Standardtexte::Text(t)); };
  const auto& zelle = Zelle();
  switch (zelle.Art()) {
    case Segmentart::Literal:
      return {};
    case Segmentart::Wochentag:
      // The weekday uses its displayed text as its name, while the editable kinds below are named
      // by what they stand for. Long and short years, or 12 and 24 hour segments, share one name.
      return zelle.Feld() ? zelle.Feld()->TextVon(zelle.Index()) : std::string();
    case Segmentart::Tag:
      return text(Standardtext::Tag);
    case Segmentart::Monat:
    case Segmentart::Monatsname:
      return text(Standardtext::Monat);
    case Segmentart::JahrKurz:
    case Segmentart::JahrLang:
      return text(Standardtext::Jahr);
    case Segmentart::Stunde:
    case Segmentart::Stunde12:
      return text(Standardtext::Stunde);
    case Segmentart::Minute:
      return text(Standardtext::Minute);
    case Segmentart::Sekunde:
      return text(Standardtext::Sekunde);
    case Segmentart::Tageszeit:
      return text(Standardtext::Tageszeit);
  }
  // Reached only for a value none of the cases covers. The switch has no default, so compilers can
  // warn when a new Segmentart is added and not named here.
  return {};
}

AutomationZustand SegmentzellePeer::GetZustand() const {
  // A cell does not hold the focus itself, so the base class's answer for these two flags is
  // removed and worked out again from the field. A cell without a field keeps neither flag.
  auto z = UIElementAutomationPeer::GetZustand() &
           ~(AutomationZustand::Fokussierbar | AutomationZustand::Fokussiert);
  const auto& zelle = Zelle();
  const Segmentfeld* feld = zelle.Feld();
  if (!feld)
    return z;
  if (Segmente::IstBearbeitbar(zelle.Art()))
    z = z | AutomationZustand::Fokussierbar;
  // Both conditions are needed: Aktiv() says which segment is current, the field's focus says
  // whether that counts. With a focused field and Aktiv() at 2, cell 2 is marked focused and cell
  // 3 is not.
  if (feld->HatTastaturfokus() && feld->Aktiv() == zelle.Index())
    z = z | AutomationZustand::Fokussiert;
  return z;
}

std::int32_t SegmentzellePeer::GetPositionInSet() const {
  const auto& zelle = Zelle();
  int anzahl = 0;
  // Position delivers two results: the place as return value and the number of counted segments
  // through anzahl. Here only the place is used, in GetSizeOfSet only the number; without a field
  // both are 0.
  return zelle.Feld() ? zelle.Feld()->Position(zelle.Index(), anzahl) : 0;
}

std::int32_t SegmentzellePeer::GetSizeOfSet() const {
  const auto& zelle = Zelle();
  int anzahl = 0;
  if (zelle.Feld())
    zelle.Feld()->Position(zelle.Index(), anzahl);
  return anzahl;
}

bool SegmentzellePeer::SetFocus() {
  const auto& zelle = Zelle();
  Segmentfeld* feld = zelle.Feld();
  if (!feld)
    return false;
  feld->Aktiviere(zelle.Index());
  // The success is read back from the field instead of assumed: if activation did not bring the
  // focus or made another segment current, the client gets false.
  return feld->HatTastaturfokus() && feld->Aktiv() == zelle.Index();
}

double SegmentzellePeer::Value() const {
  const auto& zelle = Zelle();
  return zelle.Feld() ? zelle.Feld()->Zahl(zelle.Index()) : 0;
}

double SegmentzellePeer::Minimum() const {
  const auto& zelle = Zelle();
  int minimum = 0, maximum = 0;
  if (zelle.Feld())
    zelle.Feld()->Bereich(zelle.Index(), minimum, maximum);
  return minimum;
}

double SegmentzellePeer::Maximum() const {
  const auto& zelle = Zelle();
  int minimum = 0, maximum = 0;
  if (zelle.Feld())
    zelle.Feld()->Bereich(zelle.Index(), minimum, maximum);
  return maximum;
}

bool SegmentzellePeer::IsReadOnly() const {
  const Segmentfeld* feld = Zelle().Feld();
  return !feld || !feld->IsEnabled();
}

// Common gate for both ways of writing. A null result means that the cell has no field, which
// callers treat as nothing to do; a field that is present goes through the enabled check.
Segmentfeld* SegmentzellePeer::Pruefe() const {
  Segmentfeld* feld = Zelle().Feld();
  if (feld)
    ElementNotEnabledException::WennInaktiv(feld, Ablehnung::WertSetzen);
  return feld;
}

void SegmentzellePeer::SetValue(double value) {
  Segmentfeld* feld = Pruefe();
  // Not-a-number would pass through clamp unchanged, and converting it to int is undefined. Such
  // input and infinities are ignored without an error, unlike in the rating and splitter peers.
  if (!feld || !std::isfinite(value))
    return;
  // nearbyint rundet im voreingestellten Modus Hälften zur geraden Zahl.
  constexpr double kUnten = std::numeric_limits<std::int32_t>::min();
  constexpr double kOben = std::numeric_limits<std::int32_t>::max();
  // Rounding comes before the cast, which would otherwise cut off the fraction, and the clamp
  // keeps the conversion within int: 2.5 becomes 2, 3.5 becomes 4, 1e12 becomes 2147483647. These
  // are the limits of the integer type, not of the segment; the field receives the number without
  // a check against Minimum and Maximum.
  const double gerundet = std::clamp(std::nearbyint(value), kUnten, kOben);
  feld->SetzeSegment(Zelle().Index(), static_cast<int>(gerundet));
}

std::string SegmentzellePeer::Wertetext() const {
  const auto& zelle = Zelle();
  return zelle.Feld() ? zelle.Feld()->TextVon(zelle.Index()) : std::string();
}

void SegmentzellePeer::SetzeText(std::optional<std::string_view> value) {
  // Comes before Pruefe, so a bad argument is reported even for a cell without a field, where a
  // valid text is simply dropped.
  const std::string_view text = Ablehnung::Wert(value);
  if (Segmentfeld* feld = Pruefe())
    feld->SetzeSegmentText(Zelle().Index(), text);
}

// ---- RatingBar ----------------------------------------------------------------------------------

const Typ& RatingBarAutomationPeer::KlassenTyp() {
  static const Typ typ("RatingBarAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

RatingBarAutomationPeer::RatingBarAutomationPeer(RatingBar* leiste) : UIElementAutomationPeer(leiste) {}

RatingBar& RatingBarAutomationPeer::Leiste() const {
  return static_cast<RatingBar&>(*Besitzer());
}

// The rating bar's peer does not derive from the range peer, so it offers RangeValue itself and
// sends its text through the adapter.
std::shared_ptr<IAutomationMuster> RatingBarAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::RangeValue)
    return Selbst<RatingBarAutomationPeer>(this);
  if (art == PatternInterface::Value)
    return Text(this);
  return UIElementAutomationPeer::GetPattern(art);
}

double RatingBarAutomationPeer::Value() const {
  return Leiste().Rating();
}
double RatingBarAutomationPeer::Maximum() const {
  return Leiste().NumStars();
}
double RatingBarAutomationPeer::SmallChange() const {
  return Leiste().StepSize();
}
bool RatingBarAutomationPeer::IsReadOnly() const {
  const auto& leiste = Leiste();
  // Either condition is enough: an indicator stays read-only even when it is enabled.
  return leiste.IsIndicator() || !leiste.IsEnabled();
}

void RatingBarAutomationPeer::SetValue(double value) {
  auto& leiste = Leiste();
  // Stands before the enabled check, so a disabled indicator is reported as display-only, the
  // reason that enabling it would not remove.
  if (leiste.IsIndicator())
    Ablehnung::Unmoeglich(Ablehnung::WertSetzen, "Die Sternleiste zeigt nur an.");
  ElementNotEnabledException::WennInaktiv(&leiste, Ablehnung::WertSetzen);
  const std::int32_t sterne = leiste.NumStars();
  PruefeZwischen(value, 0, sterne, "Der Wert liegt nicht zwischen 0 und " + std::to_string(sterne) + ".");
  // Calls the entry for user input instead of a plain property setter. Fractions within the limits
  // arrive there unrounded: with 5 stars, 3.7 is passed on as it is, and StepSize is not applied
  // here.
  leiste.SetzeVomBenutzer(value);
}

std::string RatingBarAutomationPeer::Wertetext() const {
  return Leiste().Wertetext();
}

void RatingBarAutomationPeer::SetzeText(std::optional<std::string_view> value) {
  Ablehnung::Wert(value);
  throw base::UngueltigeOperationFehler(
      "Der Text der Sternleiste ist nur lesbar; den Wert setzt RangeValue.");
}

// ---- RangeSlider und seine Griffe ---------------------------------------------------------------

const Typ& RangeSliderAutomationPeer::KlassenTyp() {
  static const Typ typ("RangeSliderAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

// The slider has two values and RangeValue can carry one, so the values are offered by the peers
// of its two handles below.
RangeSliderAutomationPeer::RangeSliderAutomationPeer(RangeSlider* regler) : UIElementAutomationPeer(regler) {}

const Typ& BereichsGriffAutomationPeer::KlassenTyp() {
  static const Typ typ("BereichsGriffAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

BereichsGriffAutomationPeer::BereichsGriffAutomationPeer(BereichsGriff* griff)
    : UIElementAutomationPeer(griff) {}

// Finds the slider behind a handle and tells which end the handle moves. oben is set even if the
// handle belongs to no slider, so callers may use it without testing the result; the returned
// reference keeps the slider alive while they work with it.
Ref<RangeSlider> BereichsGriffAutomationPeer::Regler(bool& oben) const {
  const auto& griff = static_cast<const BereichsGriff&>(*Besitzer());
  oben = !griff.IstUnten();
  return griff.Besitzer();
}

std::shared_ptr<IAutomationMuster> BereichsGriffAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::RangeValue)
    return Selbst<BereichsGriffAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::string BereichsGriffAutomationPeer::GetName() const {
  std::string name = UIElementAutomationPeer::GetName();
  if (!name.empty())
    return name;
  bool oben = false;
  const auto regler = Regler(oben);
  const std::string_view grenze =
      Standardtexte::Text(oben ? Standardtext::Obergrenze : Standardtext::Untergrenze);
  const std::string reglername = regler ? regler->AutomationDaten().Name() : std::string();
  // Joins both parts so that the two handles can be told apart: a slider named "Price" yields
  // "Price, " followed by the text for the upper or lower limit. Without a slider name the limit
  // text stands alone.
  return reglername.empty() ? std::string(grenze) : reglername + ", " + std::string(grenze);
}

double BereichsGriffAutomationPeer::Value() const {
  bool oben = false;
  const auto regler = Regler(oben);
  return !regler ? 0 : oben ? regler->UpperValue() : regler->LowerValue();
}
double BereichsGriffAutomationPeer::Minimum() const {
  bool oben = false;
  const auto regler = Regler(oben);
  // The limits are asked for this particular handle, as Grenzen depends on oben. They need not
  // equal the limits of the whole slider.
  return regler ? regler->Grenzen(oben).first : 0;
}
double BereichsGriffAutomationPeer::Maximum() const {
  bool oben = false;
  const auto regler = Regler(oben);
  return regler ? regler->Grenzen(oben).second : 0;
}
double BereichsGriffAutomationPeer::SmallChange() const {
  bool oben = false;
  const auto regler = Regler(oben);
  return regler ? regler->SmallChange() : 0;
}
double BereichsGriffAutomationPeer::LargeChange() const {
  bool oben = false;
  const auto regler = Regler(oben);
  return regler ? regler->LargeChange() : 0;
}
bool BereichsGriffAutomationPeer::IsReadOnly() const {
  bool oben = false;
  const auto regler = Regler(oben);
  return !regler || !regler->IsEnabled();
}

void BereichsGriffAutomationPeer::SetValue(double value) {
  bool oben = false;
  const auto regler = Regler(oben);
  // Must not return for a missing slider, because the lines below dereference it. The getters
  // instead answer 0 in that case.
  if (!regler)
    Ablehnung::Unmoeglich(Ablehnung::WertSetzen, "Der Griff gehört zu keinem Bereichsregler.");
  ElementNotEnabledException::WennInaktiv(regler.get(), Ablehnung::WertSetzen);
  // Both limits come from one call, so the check and the error text use the same pair. If it is 20
  // to 100, the value 20 is accepted and 19.9 is refused with both numbers in the message.
  const auto [minimum, maximum] = regler->Grenzen(oben);
  PruefeZwischen(value, minimum, maximum,
                 "Der Wert liegt nicht zwischen " + Zahl(minimum) + " und " + Zahl(maximum) + ".");
  regler->Setze(oben, value);
}

// ---- ButtonSpinner ------------------------------------------------------------------------------

const Typ& ButtonSpinnerAutomationPeer::KlassenTyp() {
  static const Typ typ("ButtonSpinnerAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

ButtonSpinnerAutomationPeer::ButtonSpinnerAutomationPeer(ButtonSpinner* spinner)
    : UIElementAutomationPeer(spinner) {}

// ---- DomainUpDown -------------------------------------------------------------------------------

const Typ& DomainUpDownAutomationPeer::KlassenTyp() {
  static const Typ typ("DomainUpDownAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

DomainUpDownAutomationPeer::DomainUpDownAutomationPeer(DomainUpDown* feld) : UIElementAutomationPeer(feld) {}

DomainUpDown& DomainUpDownAutomationPeer::Feld() const {
  return static_cast<DomainUpDown&>(*Besitzer());
}

// RangeValue means the position in the list, Value the text of the field; both refer to the same
// control but can be set independently by the client.
std::shared_ptr<IAutomationMuster> DomainUpDownAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::RangeValue)
    return Selbst<DomainUpDownAutomationPeer>(this);
  if (art == PatternInterface::Value)
    return Text(this);
  return UIElementAutomationPeer::GetPattern(art);
}

bool DomainUpDownAutomationPeer::SetFocus() {
  auto& feld = Feld();
  if (feld.textTeil_)
    return feld.textTeil_->Focus();
  return feld.Focus();
}

double DomainUpDownAutomationPeer::Value() const {
  return Feld().SelectedIndex();
}
double DomainUpDownAutomationPeer::Maximum() const {
  // An empty list would give -1 and so a maximum below 0; max keeps it at 0. Three entries give 2,
  // since positions count from 0.
  return std::max(0, Feld().Items().Count() - 1);
}
bool DomainUpDownAutomationPeer::IsReadOnly() const {
  const auto& feld = Feld();
  return feld.ReadOnly() || !feld.IsEnabled();
}

void DomainUpDownAutomationPeer::SetValue(double value) {
  auto& feld = Feld();
  ElementNotEnabledException::WennInaktiv(&feld, Ablehnung::WertSetzen);
  const std::int32_t anzahl = feld.Items().Count();
  // The negated form also catches NaN, and the floor comparison refuses positions between two
  // entries. With three entries 2 passes, while 3 and 1.5 throw. With an empty list the upper
  // limit is -1, so no value passes, although Maximum() reports 0.
  if (!(value >= 0 && value <= anzahl - 1) || value != std::floor(value))
    throw base::ArgumentBereichFehler("Die Stelle liegt nicht zwischen 0 und der Zahl der Einträge − 1.",
                                      "value", Zahl(value));
  feld.SetSelectedIndex(static_cast<std::int32_t>(value));
}

std::string DomainUpDownAutomationPeer::Wertetext() const {
  return Feld().Text();
}

void DomainUpDownAutomationPeer::SetzeText(std::optional<std::string_view> value) {
  const std::string text(Ablehnung::Wert(value));
  auto& feld = Feld();
  ElementNotEnabledException::WennInaktiv(&feld, Ablehnung::WertSetzen);
  // Text entry has its own lock besides the enabled state, and the refusal must come before
  // anything below is stored.
  if (feld.ReadOnly())
    Ablehnung::Unmoeglich(Ablehnung::WertSetzen, "Das Feld ist nur lesbar.");
  // The text is stored and, if there is an inner text box, also shown there before Uebernimm runs,
  // so both hold the same text when it is taken over. The stored copy covers a field that has no
  // text box.
  feld.gemerkterText_ = text;
  if (feld.textTeil_)
    feld.textTeil_->SetText(text);
  feld.Uebernimm();
}

// ---- GridSplitter -------------------------------------------------------------------------------

const Typ& GridSplitterAutomationPeer::KlassenTyp() {
  static const Typ typ("GridSplitterAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

GridSplitterAutomationPeer::GridSplitterAutomationPeer(GridSplitter* teiler)
    : UIElementAutomationPeer(teiler) {}

GridSplitter& GridSplitterAutomationPeer::Teiler() const {
  return static_cast<GridSplitter&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> GridSplitterAutomationPeer::GetPattern(PatternInterface art) {
  // Two patterns, one object: RangeValue sets the position as a number, Transform moves the
  // splitter to a point. Both end in SetzeBereich.
  if (art == PatternInterface::RangeValue || art == PatternInterface::Transform)
    return Selbst<GridSplitterAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

AutomationOrientation GridSplitterAutomationPeer::GetOrientation() const {
  // Describes the bar and not the direction it moves in: a bar between columns stands upright and
  // is dragged sideways.
  return Teiler().IstSpaltenTeiler() ? AutomationOrientation::Vertical : AutomationOrientation::Horizontal;
}

std::string GridSplitterAutomationPeer::GetName() const {
  return Teilername(UIElementAutomationPeer::GetName());
}

double GridSplitterAutomationPeer::Value() const {
  // Each getter reads the range anew and answers 0 if there are no tracks. Code that needs value
  // and limits to match should take them from one LiesBereich, as SetValue and Move do.
  const auto b = Teiler().LiesBereich();
  return b.Gefunden ? b.Wert : 0;
}
double GridSplitterAutomationPeer::Minimum() const {
  const auto b = Teiler().LiesBereich();
  return b.Gefunden ? b.Minimum : 0;
}
double GridSplitterAutomationPeer::Maximum() const {
  const auto b = Teiler().LiesBereich();
  return b.Gefunden ? b.Maximum : 0;
}
double GridSplitterAutomationPeer::SmallChange() const {
  return Teiler().KeyboardIncrement();
}
bool GridSplitterAutomationPeer::IsReadOnly() const {
  auto& teiler = Teiler();
  return !teiler.IsEnabled() || !teiler.LiesBereich().Gefunden;
}

void GridSplitterAutomationPeer::SetValue(double value) {
  auto& teiler = Teiler();
  ElementNotEnabledException::WennInaktiv(&teiler, Ablehnung::WertSetzen);
  const auto b = teiler.LiesBereich();
  // Comes before the interval check, because without tracks the limits in b mean nothing.
  if (!b.Gefunden)
    Ablehnung::Unmoeglich(Ablehnung::WertSetzen, "Der Teiler hat keine Spuren zu verschieben.");
  Ablehnung::PruefeIntervall("value", value, b.Minimum, b.Maximum);
  teiler.SetzeBereich(value);
}

void GridSplitterAutomationPeer::Move(double x, double y) {
  auto& teiler = Teiler();
  ElementNotEnabledException::WennInaktiv(&teiler, Ablehnung::Verschieben);
  const auto b = teiler.LiesBereich();
  if (!b.Gefunden)
    Ablehnung::Unmoeglich(Ablehnung::Verschieben, "Der Teiler hat keine Spuren zu verschieben.");
  // Both coordinates have to be finite, even though only one of them moves the splitter
  // afterwards.
  for (const auto& [wert, name] : {std::pair{x, "x"}, std::pair{y, "y"}})
    if (!std::isfinite(wert))
      throw base::ArgumentBereichFehler("Die Lage muss endlich sein.", name, Zahl(wert));
  // The target is given in root coordinates, so the splitter's own corner is converted to them
  // first; the difference is the distance to move.
  const auto ecke = teiler.LokalZuWurzel().Transform(0, 0);
  const double verschiebung = teiler.IstSpaltenTeiler() ? x - ecke.X : y - ecke.Y;
  // Finite input can still give a non-finite difference, through the transform or by overflow. The
  // splitter then stays where it is.
  if (!std::isfinite(verschiebung))
    return;
  // Too long a move stops at the limit, whereas SetValue passes an outside value to
  // PruefeIntervall. For a column splitter with its corner at x = 200, a value of 180 and a
  // maximum of 220, Move(250, 0) gives 180 + 50 = 230 and so sets 220.
  teiler.SetzeBereich(std::clamp(b.Wert + verschiebung, b.Minimum, b.Maximum));
}

// ---- Splitter -----------------------------------------------------------------------------------

const Typ& SplitterAutomationPeer::KlassenTyp() {
  static const Typ typ("SplitterAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

SplitterAutomationPeer::SplitterAutomationPeer(Splitter* teiler) : UIElementAutomationPeer(teiler) {}

Splitter& SplitterAutomationPeer::Teiler() const {
  return static_cast<Splitter&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> SplitterAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::RangeValue)
    return Selbst<SplitterAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

AutomationOrientation SplitterAutomationPeer::GetOrientation() const {
  return Teiler().IsVertical() ? AutomationOrientation::Vertical : AutomationOrientation::Horizontal;
}

std::string SplitterAutomationPeer::GetName() const {
  return Teilername(UIElementAutomationPeer::GetName());
}

double SplitterAutomationPeer::Value() const {
  const auto& teiler = Teiler();
  // Without a neighbour there is nothing whose size the position could describe, so value and
  // limits are all 0 and IsReadOnly is true.
  return teiler.Nachbar() ? teiler.SplitPosition() : 0;
}
double SplitterAutomationPeer::Minimum() const {
  const auto& teiler = Teiler();
  const auto nachbar = teiler.Nachbar();
  return nachbar ? teiler.Grenzen(*nachbar).first : 0;
}
double SplitterAutomationPeer::Maximum() const {
  const auto& teiler = Teiler();
  const auto nachbar = teiler.Nachbar();
  return nachbar ? teiler.Grenzen(*nachbar).second : 0;
}
double SplitterAutomationPeer::SmallChange() const {
  return Teiler().KeyboardIncrement();
}
bool SplitterAutomationPeer::IsReadOnly() const {
  const auto& teiler = Teiler();
  return !teiler.IsEnabled() || !teiler.Nachbar();
}

void SplitterAutomationPeer::SetValue(double value) {
  auto& teiler = Teiler();
  ElementNotEnabledException::WennInaktiv(&teiler, Ablehnung::WertSetzen);
  const auto nachbar = teiler.Nachbar();
  // The refusal must leave the method, as the neighbour is dereferenced in the next step to find
  // the limits.
  if (!nachbar)
    Ablehnung::Unmoeglich(Ablehnung::WertSetzen, "Der Teiler hat keinen Nachbarn.");
  const auto [minimum, maximum] = teiler.Grenzen(*nachbar);
  Ablehnung::PruefeIntervall("value", value, minimum, maximum);
  teiler.SetSplitPosition(value);
}

// ---- DockSplitter -------------------------------------------------------------------------------

const Typ& DockSplitterAutomationPeer::KlassenTyp() {
  static const Typ typ("DockSplitterAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

DockSplitterAutomationPeer::DockSplitterAutomationPeer(DockSplitter* teiler)
    : UIElementAutomationPeer(teiler) {}

DockSplitter& DockSplitterAutomationPeer::Teiler() const {
  return static_cast<DockSplitter&>(*Besitzer());
}

// Takes position, limits and success in one reading, so they belong together. A splitter without a
// panel and one the panel does not know give the same result.
DockSplitterAutomationPeer::Trenner DockSplitterAutomationPeer::Lies() const {
  const auto& teiler = Teiler();
  Trenner t;
  if (const auto panel = teiler.Teilung())
    t.Gefunden = panel->LiesTrenner(teiler.Index(), t.Lage, t.Minimum, t.Maximum);
  // LiesTrenner writes through references and may have filled some fields before failing;
  // resetting makes the getters return the defaults instead of partial numbers.
  if (!t.Gefunden)
    t = Trenner{};
  return t;
}

std::shared_ptr<IAutomationMuster> DockSplitterAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::RangeValue)
    return Selbst<DockSplitterAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

AutomationOrientation DockSplitterAutomationPeer::GetOrientation() const {
  const auto panel = Teiler().Teilung();
  if (!panel)
    return AutomationOrientation::None;
  // The two orientations are opposites: a horizontal panel places its parts side by side, so the
  // bar between them is vertical. Without a panel the direction is unknown, hence None above.
  return panel->Orientation() == Orientation::Horizontal ? AutomationOrientation::Vertical
                                                         : AutomationOrientation::Horizontal;
}

std::string DockSplitterAutomationPeer::GetName() const {
  return Teilername(UIElementAutomationPeer::GetName());
}

double DockSplitterAutomationPeer::Value() const {
  return Lies().Lage;
}
double DockSplitterAutomationPeer::Minimum() const {
  return Lies().Minimum;
}
double DockSplitterAutomationPeer::Maximum() const {
  return Lies().Maximum;
}
bool DockSplitterAutomationPeer::IsReadOnly() const {
  return !Teiler().IsEnabled() || !Lies().Gefunden;
}

void DockSplitterAutomationPeer::SetValue(double value) {
  auto& teiler = Teiler();
  ElementNotEnabledException::WennInaktiv(&teiler, Ablehnung::WertSetzen);
  // One reading supplies both limits for the check. The panel is fetched separately because
  // Trenner does not carry it, and both must be present before the position is written under the
  // splitter's index.
  const Trenner t = Lies();
  const auto panel = teiler.Teilung();
  if (!t.Gefunden || !panel)
    Ablehnung::Unmoeglich(Ablehnung::WertSetzen, "Der Trenner hat keine Nachbarn.");
  Ablehnung::PruefeIntervall("value", value, t.Minimum, t.Maximum);
  panel->SetzeTrenner(teiler.Index(), value);
}

}  // namespace velmor::ui
