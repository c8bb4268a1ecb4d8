/*
 * Exposes the three picker controls to automation clients as a text value and, where there is a
 * drop-down, as something to open and close. The peers add no fields: each call fetches the
 * control through Waehler() and reads or changes it directly, so results follow its current state.
 * GetPattern hands out the peer itself as the provider, which ties the lifetime of a pattern to
 * that of the peer. Methods that change the control first run the check for a disabled one. The
 * pickers differ mainly in SetValue, where unreadable text is either left to the control or
 * answered with an exception.
 */
#include "ui/accessibility/peers/Waehlerpeers.h"

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/controls/pickers/DatePicker.h"
#include "ui/controls/pickers/DateTimePicker.h"
#include "ui/controls/pickers/Segmentfeld.h"
#include "ui/controls/pickers/TimePicker.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Validation.h"

namespace velmor::ui {

namespace {

// Mehr als das zeigt eine Ansage vom Bus nicht von einem abgelehnten Text.
constexpr std::size_t kZitat = 64;

// Casts back to the concrete peer before converting to the pattern interface, because
// shared_from_this() yields only a base class pointer. The result shares ownership with the other
// pointers to the peer, so a client holding the pattern keeps the peer alive. The peer must
// already be owned by a shared_ptr.
template <class P>
std::shared_ptr<IAutomationMuster> Selbst(P* peer) {
  return std::static_pointer_cast<P>(peer->shared_from_this());
}

ExpandCollapseState Klappzustand(bool offen) {
  return offen ? ExpandCollapseState::Expanded : ExpandCollapseState::Collapsed;
}

std::string Zitat(std::string_view text) {
  // Copied into a string of its own, because the mark for omitted text is appended to it below.
  std::string kurz(base::SchneideUtf16(text, kZitat));
  // A shorter result is the sign that something was cut. The quotation marks and the ellipsis come
  // on top of the limit: 5000 digits give the shortened digits plus the ellipsis, while "abc" is
  // quoted whole.
  if (kurz.size() < text.size())
    kurz += "…";
  return "„" + kurz + "“";
}

// A part that does not exist counts as focus refused, so callers may pass the control's inner
// field without checking it first.
bool Fokussiere(UIElement* teil) {
  return teil != nullptr && teil->Focus();
}

}  // namespace

// ---- DatePicker ---------------------------------------------------------------------------------

const Typ& DatePickerAutomationPeer::KlassenTyp() {
  static const Typ typ("DatePickerAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

DatePickerAutomationPeer::DatePickerAutomationPeer(DatePicker* waehler) : UIElementAutomationPeer(waehler) {}

DatePicker& DatePickerAutomationPeer::Waehler() const {
  // The downcast is unchecked; it holds because the constructor accepts nothing but a DatePicker.
  return static_cast<DatePicker&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> DatePickerAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Value || art == PatternInterface::ExpandCollapse)
    return Selbst<DatePickerAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::string DatePickerAutomationPeer::GetName() const {
  std::string name = UIElementAutomationPeer::GetName();
  return name.empty() ? Waehler().PlatzhalterAnzeige() : name;
}

std::string DatePickerAutomationPeer::GetHelpText() const {
  // An error with an empty message does not hide the stored help text; only one that has something
  // to say takes its place.
  if (auto fehler = Validation::Fehler(&Waehler()); fehler && !fehler->empty())
    return *fehler;
  return UIElementAutomationPeer::GetHelpText();
}

AutomationZustand DatePickerAutomationPeer::GetZustand() const {
  return UIElementAutomationPeer::GetZustand() | AutomationZustand::HatPopup;
}

ExpandCollapseState DatePickerAutomationPeer::ExpandCollapseState() const {
  // Inside the class the name ExpandCollapseState means this method and no longer the enum. The
  // free function Klappzustand sits outside the class and can name the enum values plainly.
  return Klappzustand(Waehler().IsDropDownOpen());
}

void DatePickerAutomationPeer::Expand() {
  auto& waehler = Waehler();
  // Checked before the property is touched, so a refused call leaves the drop-down as it was. The
  // second argument is the word for the refused action.
  ElementNotEnabledException::WennInaktiv(&waehler, Ablehnung::Aufklappen);
  waehler.SetIsDropDownOpen(true);
}

void DatePickerAutomationPeer::Collapse() {
  auto& waehler = Waehler();
  ElementNotEnabledException::WennInaktiv(&waehler, Ablehnung::Zuklappen);
  waehler.SetIsDropDownOpen(false);
}

std::string DatePickerAutomationPeer::Value() const {
  return Waehler().Text();
}

bool DatePickerAutomationPeer::IsReadOnly() const {
  return !Waehler().IsEnabled();
}

void DatePickerAutomationPeer::SetValue(std::optional<std::string_view> value) {
  // The missing value is dealt with before the control is looked at, so it takes precedence over
  // the complaint about a disabled picker.
  const std::string_view text = Ablehnung::Wert(value);
  auto& waehler = Waehler();
  ElementNotEnabledException::WennInaktiv(&waehler, Ablehnung::WertSetzen);
  // Has to be compared before SetText; afterwards both texts would be equal and the repeated input
  // could no longer be told from a new one.
  const bool gleich = waehler.Text() == text;
  waehler.SetText(std::string(text));
  if (!gleich)
    return;
  // Derselbe Text löst keine Änderung aus: neu lesen, wenn er nicht der übernommene ist oder ein
  // Fehler an ihm hängt.
  const auto fehler = Validation::Fehler(&waehler);
  if (text == waehler.LetzterText() && (!fehler || fehler->empty()))
    return;
  // Example: the field shows "abc" with an error attached and a client sends "abc" again. SetText
  // changes nothing, the error keeps the early return from being taken, and the text is read once
  // more here. For an accepted text without an error the method has already returned.
  waehler.Uebernimm();
}

bool DatePickerAutomationPeer::SetFocus() {
  // The focus goes to the text field inside the picker, not to the picker element itself.
  return Fokussiere(Waehler().Textfeld());
}

// ---- DateTimePicker -----------------------------------------------------------------------------

const Typ& DateTimePickerAutomationPeer::KlassenTyp() {
  static const Typ typ("DateTimePickerAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

DateTimePickerAutomationPeer::DateTimePickerAutomationPeer(DateTimePicker* waehler)
    : UIElementAutomationPeer(waehler) {}

DateTimePicker& DateTimePickerAutomationPeer::Waehler() const {
  return static_cast<DateTimePicker&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> DateTimePickerAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Value)
    return Selbst<DateTimePickerAutomationPeer>(this);
  if (art == PatternInterface::ExpandCollapse)
    return Waehler().ShowUpDown() ? nullptr : Selbst<DateTimePickerAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

AutomationZustand DateTimePickerAutomationPeer::GetZustand() const {
  const auto z = UIElementAutomationPeer::GetZustand();
  // Uses the same condition as GetPattern. The two must stay in step, or a client would be told of
  // a popup that it gets no pattern to open.
  return Waehler().ShowUpDown() ? z : z | AutomationZustand::HatPopup;
}

ExpandCollapseState DateTimePickerAutomationPeer::ExpandCollapseState() const {
  return Klappzustand(Waehler().IstOffen());
}

void DateTimePickerAutomationPeer::Expand() {
  auto& waehler = Waehler();
  ElementNotEnabledException::WennInaktiv(&waehler, Ablehnung::Aufklappen);
  waehler.Oeffne();
}

void DateTimePickerAutomationPeer::Collapse() {
  auto& waehler = Waehler();
  ElementNotEnabledException::WennInaktiv(&waehler, Ablehnung::Zuklappen);
  waehler.Schliesse();
}

std::string DateTimePickerAutomationPeer::Value() const {
  return Waehler().Text();
}

bool DateTimePickerAutomationPeer::IsReadOnly() const {
  const auto& waehler = Waehler();
  // The tick counts only while the box is shown: an enabled picker without a box is writable
  // whatever Checked() returns, and with a shown but empty box it is read-only.
  return !waehler.IsEnabled() || (waehler.ShowCheckBox() && !waehler.Checked());
}

void DateTimePickerAutomationPeer::SetValue(std::optional<std::string_view> value) {
  const std::string_view text = Ablehnung::Wert(value);
  auto& waehler = Waehler();
  ElementNotEnabledException::WennInaktiv(&waehler, Ablehnung::WertSetzen);
  // The normal path ends here. The code below runs only after a failure and merely finds out which
  // exception fits.
  if (waehler.LiesText(text))
    return;
  // A second reading separates the two causes. "abc" fails here as well and becomes a format
  // error; a date beyond MaxDate can be read, so it falls through to the range error.
  if (!waehler.Lies(text)) {
    const bool zeit = waehler.Format() == DateTimePickerFormat::Time;
    throw base::FormatFehler(Zitat(text) + (zeit ? " ist keine Zeit." : " ist kein Datum."));
  }
  // The message carries the shortened quotation, while the last argument passes on the complete
  // text.
  throw base::ArgumentBereichFehler(Zitat(text) + " liegt ausserhalb des erlaubten Bereichs.", "value",
                                    std::string(text));
}

bool DateTimePickerAutomationPeer::SetFocus() {
  // Focus goes to the segment field inside the picker; if there is none, the method returns false.
  return Fokussiere(Waehler().Segmente());
}

// ---- TimePicker ---------------------------------------------------------------------------------

const Typ& TimePickerAutomationPeer::KlassenTyp() {
  static const Typ typ("TimePickerAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

TimePickerAutomationPeer::TimePickerAutomationPeer(TimePicker* waehler) : UIElementAutomationPeer(waehler) {}

TimePicker& TimePickerAutomationPeer::Waehler() const {
  return static_cast<TimePicker&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> TimePickerAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Value || art == PatternInterface::ExpandCollapse)
    return Selbst<TimePickerAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::string TimePickerAutomationPeer::GetName() const {
  std::string name = UIElementAutomationPeer::GetName();
  if (!name.empty())
    return name;
  name = Waehler().PlaceholderText();
  return name.empty() ? std::string(Standardtexte::Text(Standardtext::ZeitWaehlen)) : name;
}

AutomationZustand TimePickerAutomationPeer::GetZustand() const {
  return UIElementAutomationPeer::GetZustand() | AutomationZustand::HatPopup;
}

ExpandCollapseState TimePickerAutomationPeer::ExpandCollapseState() const {
  return Klappzustand(Waehler().IsDropDownOpen());
}

void TimePickerAutomationPeer::Expand() {
  auto& waehler = Waehler();
  ElementNotEnabledException::WennInaktiv(&waehler, Ablehnung::Aufklappen);
  waehler.SetIsDropDownOpen(true);
}

void TimePickerAutomationPeer::Collapse() {
  auto& waehler = Waehler();
  ElementNotEnabledException::WennInaktiv(&waehler, Ablehnung::Zuklappen);
  waehler.SetIsDropDownOpen(false);
}

std::string TimePickerAutomationPeer::Value() const {
  return Waehler().Text();
}

bool TimePickerAutomationPeer::IsReadOnly() const {
  return !Waehler().IsEnabled();
}

void TimePickerAutomationPeer::SetValue(std::optional<std::string_view> value) {
  const std::string_view text = Ablehnung::Wert(value);
  auto& waehler = Waehler();
  ElementNotEnabledException::WennInaktiv(&waehler, Ablehnung::WertSetzen);
  // The only check of the outcome: whatever the reason for LiesText to fail, the client sees a
  // format error. Unlike in the date and time picker there is no second reading and no separate
  // range error.
  if (!waehler.LiesText(text))
    throw base::FormatFehler(Zitat(text) + " ist keine Zeit.");
}

bool TimePickerAutomationPeer::SetFocus() {
  return Fokussiere(Waehler().Segmente());
}

}  // namespace velmor::ui
