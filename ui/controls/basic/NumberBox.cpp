/*
 * Implements a number field whose text is read as a plain number or, if allowed, as an arithmetic
 * expression. Typed text goes through Uebernimm into Value; coercion clamps it there, and the
 * change callback writes the formatted number back and raises the change event. Arrow keys, page
 * keys, wheel and the two buttons go through Schritt, which takes over the typed text before it
 * adds its delta. NaN in Value stands for an empty field. The template parts may be absent, so
 * they are checked before use.
 */
#include "ui/controls/basic/NumberBox.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EventManager.h"
#include "ui/core/Symbole.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

template class VelmorProperty<NumberBoxSpinButtonPlacementMode>;
template class Wertspeicher<NumberBoxSpinButtonPlacementMode>;
template class VelmorProperty<NumberBoxValidationMode>;
template class Wertspeicher<NumberBoxValidationMode>;

std::string_view MitgliedsName(NumberBoxSpinButtonPlacementMode w) noexcept {
  switch (w) {
    case NumberBoxSpinButtonPlacementMode::Hidden:
      return "Hidden";
    case NumberBoxSpinButtonPlacementMode::Compact:
      return "Compact";
    case NumberBoxSpinButtonPlacementMode::Inline:
      return "Inline";
  }
  // Reached only by a number cast to the enum that matches none of its members.
  return {};
}

std::string_view MitgliedsName(NumberBoxValidationMode w) noexcept {
  switch (w) {
    case NumberBoxValidationMode::InvalidInputOverwritten:
      return "InvalidInputOverwritten";
    case NumberBoxValidationMode::Disabled:
      return "Disabled";
  }
  return {};
}

// ---- Der Rechner --------------------------------------------------------------------------------

// Rekursiver Abstieg: Summe aus Produkten aus Potenzen aus Vorzeichentermen. Jede Stufe eines
// Vorzeichens, einer Klammer und eines ^ zählt eine Tiefe mehr; bei 64 ist Schluss.
class NumberBox::Rechner {
 public:
  // Keeps a view and a reference, not copies, so text and culture must outlive the object.
  Rechner(std::string_view text, const base::Kultur& kultur) : text_(text), kultur_(kultur) {}

  std::optional<double> Rechne() {
    const std::optional<double> wert = Summe(0);
    UeberspringeLeerraum();
    // Text left over makes the whole input invalid: "2 3" stops before the 3. The finite check
    // rejects results such as 1/0 or the root of a negative number.
    if (!wert || pos_ != text_.size() || !std::isfinite(*wert))
      return std::nullopt;
    return wert;
  }

 private:
  void UeberspringeLeerraum() {
    while (pos_ < text_.size()) {
      // Reads ahead on a copy, so pos_ stays in front of the first character that is not blank.
      std::size_t weiter = pos_;
      if (!base::IstLeerraum(base::LiesCodepunkt(text_, weiter)))
        return;
      pos_ = weiter;
    }
  }
  // Überspringt Leerraum und nimmt das Zeichen, wenn es c ist.
  bool Nimm(char c) {
    // Blanks stay consumed even when the character does not match, which lets callers try several
    // operators in turn.
    UeberspringeLeerraum();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // The loop groups from the left: 10-3-2 becomes 7, then 5. A missing right operand, as in "2+",
  // fails the whole sum.
  std::optional<double> Summe(int tiefe) {
    std::optional<double> wert = Produkt(tiefe);
    while (wert) {
      if (Nimm('+')) {
        const auto rechts = Produkt(tiefe);
        if (!rechts)
          return std::nullopt;
        *wert += *rechts;
      } else if (Nimm('-')) {
        const auto rechts = Produkt(tiefe);
        if (!rechts)
          return std::nullopt;
        *wert -= *rechts;
      } else {
        break;
      }
    }
    return wert;
  }

  // Groups from the left like Summe, so 8/4/2 is 1. Division by zero is not stopped here; Rechne
  // rejects a result that is not finite.
  std::optional<double> Produkt(int tiefe) {
    std::optional<double> wert = Potenz(tiefe);
    while (wert) {
      if (Nimm('*')) {
        const auto rechts = Potenz(tiefe);
        if (!rechts)
          return std::nullopt;
        *wert *= *rechts;
      } else if (Nimm('/')) {
        const auto rechts = Potenz(tiefe);
        if (!rechts)
          return std::nullopt;
        *wert /= *rechts;
      } else {
        break;
      }
    }
    return wert;
  }

  // Calls itself for the exponent and so groups from the right: 2^3^2 is 2^9 = 512. The base comes
  // from Vorzeichen, so a sign binds tighter than the power: -2^2 is 4, and 2^-1 is 0.5.
  std::optional<double> Potenz(int tiefe) {
    const std::optional<double> basis = Vorzeichen(tiefe);
    if (!basis || !Nimm('^'))
      return basis;
    if (tiefe + 1 >= kMaxTiefe)
      return std::nullopt;
    const std::optional<double> exponent = Potenz(tiefe + 1);
    if (!exponent)
      return std::nullopt;
    return std::pow(*basis, *exponent);
  }

  std::optional<double> Vorzeichen(int tiefe) {
    // Signs, brackets and exponents all come back through here with a greater depth, so this test
    // bounds the recursion for input such as a long run of "(".
    if (tiefe >= kMaxTiefe)
      return std::nullopt;
    if (Nimm('-')) {
      const auto wert = Vorzeichen(tiefe + 1);
      return wert ? std::optional<double>(-*wert) : std::nullopt;
    }
    if (Nimm('+'))
      return Vorzeichen(tiefe + 1);
    if (Nimm('(')) {
      // A bracket starts again at the lowest precedence. Without its closing partner the
      // expression is invalid.
      const auto wert = Summe(tiefe + 1);
      if (!wert || !Nimm(')'))
        return std::nullopt;
      return wert;
    }
    return Zahl();
  }

  // Der längste Lauf aus Dezimalziffern und dem Dezimaltrenner; gelesen ohne Vorzeichen und Exponent.
  std::optional<double> Zahl() {
    UeberspringeLeerraum();
    const std::size_t anfang = pos_;
    const std::string& trenner = kultur_.Dezimaltrenner();
    while (pos_ < text_.size()) {
      // An empty separator would match at every position without moving pos_, and the loop would
      // never end.
      if (!trenner.empty() && text_.compare(pos_, trenner.size(), trenner) == 0) {
        pos_ += trenner.size();
        continue;
      }
      std::size_t weiter = pos_;
      const char32_t cp = base::LiesCodepunkt(text_, weiter);
      // Beyond the ASCII digits, IstZiffer decides only above 0xFF, which keeps out Latin-1
      // characters such as the superscript two.
      if (!((cp >= U'0' && cp <= U'9') || (cp > 0xFF && base::IstZiffer(cp))))
        break;
      pos_ = weiter;
    }
    if (pos_ == anfang)
      return std::nullopt;
    // The scan does not count separators; a run such as "1.2.3", with a point as separator, goes
    // to LiesZahl whole.
    return kultur_.LiesZahl(text_.substr(anfang, pos_ - anfang), base::Zahlstil::Dezimal);
  }

  std::string_view text_;
  const base::Kultur& kultur_;
  std::size_t pos_ = 0;
};

std::optional<double> NumberBox::Rechne(std::string_view ausdruck, const base::Kultur* kultur) {
  if (!kultur)
    throw base::ArgumentNullFehler("kultur");
  // The limit counts UTF-16 units, not bytes, and is tested before any parsing.
  if (base::Utf16Laenge(ausdruck) > kMaxAusdruck)
    return std::nullopt;
  return Rechner(ausdruck, *kultur).Rechne();
}

// ---- Einrichtung --------------------------------------------------------------------------------

namespace {

NumberBox& Box(VelmorObject& o) {
  return static_cast<NumberBox&>(o);
}

// A NaN limit would make the comparisons in Begrenze meaningless. Infinite limits are allowed.
bool NichtNaN(const double& w) {
  return !std::isnan(w);
}
// Zero is a valid step and leaves the value in place; negative, infinite and NaN steps are
// refused, since Schritt gets its direction from the caller's sign.
bool Schrittweite(const double& w) {
  return std::isfinite(w) && w >= 0;
}

}  // namespace

const Typ& NumberBox::KlassenTyp() {
  static const Typ t("NumberBox", &Control::KlassenTyp(), &NumberBox::Einrichten);
  return t;
}

void NumberBox::Einrichten() {
  TextBox::KlassenTyp().StelleInitialisiert();
  RepeatButton::KlassenTyp().StelleInitialisiert();
  const Typ* t = &KlassenTyp();
  using NB = NumberBox;
  // Coercion runs through Begrenze, so assignments from code obey the limits just like typed
  // input.
  ValueProperty = VelmorProperty<>::Register<NB, double>(
      "Value", PropertyMetadata<double>{
                   .DefaultValue = NAN,
                   .Changed = [](VelmorObject& o, const double& alt,
                                 const double& neu) { Box(o).WertGeaendert(alt, neu); },
                   .Coerce = [](VelmorObject& o, const double& w) { return Box(o).Begrenze(w); }});
  // Shared by both limits: when one moves, the current value is clamped again. With Value 50,
  // setting Maximum to 10 gives 10.
  const auto grenze = [](VelmorObject& o, const double&, const double&) { Box(o).Neubegrenzen(); };
  // The outermost finite doubles mean "no limit" here; Schritt tests for exactly these values
  // before it wraps.
  MinimumProperty = VelmorProperty<>::Register<NB, double>(
      "Minimum",
      PropertyMetadata<double>{.DefaultValue = -DBL_MAX, .Changed = grenze, .Validate = &NichtNaN});
  MaximumProperty = VelmorProperty<>::Register<NB, double>(
      "Maximum", PropertyMetadata<double>{.DefaultValue = DBL_MAX, .Changed = grenze, .Validate = &NichtNaN});
  SmallChangeProperty = VelmorProperty<>::Register<NB, double>(
      "SmallChange", PropertyMetadata<double>{.DefaultValue = 1, .Validate = &Schrittweite});
  LargeChangeProperty = VelmorProperty<>::Register<NB, double>(
      "LargeChange", PropertyMetadata<double>{.DefaultValue = 10, .Validate = &Schrittweite});
  const auto teile = [](VelmorObject& o, const std::string&, const std::string&) { Box(o).Aktualisiere(); };
  HeaderProperty =
      VelmorProperty<>::Register<NB, std::string>("Header", PropertyMetadata<std::string>{.Changed = teile});
  PlaceholderTextProperty = VelmorProperty<>::Register<NB, std::string>(
      "PlaceholderText", PropertyMetadata<std::string>{.Changed = teile});
  // Validate has to let the empty string through so that Coerce can turn it into "G". Other
  // strings must be readable as a number format.
  NumberFormatProperty = VelmorProperty<>::Register<NB, std::string>(
      "NumberFormat",
      PropertyMetadata<std::string>{
          .DefaultValue = "G",
          .Changed = [](VelmorObject& o, const std::string&, const std::string&) { Box(o).ZeigeWert(); },
          .Coerce = [](VelmorObject&, const std::string& w) { return w.empty() ? std::string("G") : w; },
          .Validate =
              [](const std::string& w) { return w.empty() || base::Zahlformat::Lies(w).has_value(); }});
  AcceptsExpressionProperty =
      VelmorProperty<>::Register<NB, bool>("AcceptsExpression", PropertyMetadata<bool>{});
  IsWrapEnabledProperty = VelmorProperty<>::Register<NB, bool>("IsWrapEnabled", PropertyMetadata<bool>{});
  SpinButtonPlacementModeProperty = VelmorProperty<>::Register<NB, NumberBoxSpinButtonPlacementMode>(
      "SpinButtonPlacementMode",
      PropertyMetadata<NumberBoxSpinButtonPlacementMode>{
          .Changed = [](VelmorObject& o, const NumberBoxSpinButtonPlacementMode&,
                        const NumberBoxSpinButtonPlacementMode&) { Box(o).Aktualisiere(); },
          .Validate =
              [](const NumberBoxSpinButtonPlacementMode& w) { return static_cast<std::uint8_t>(w) < 3; }});
  ValidationModeProperty = VelmorProperty<>::Register<NB, NumberBoxValidationMode>(
      "ValidationMode",
      PropertyMetadata<NumberBoxValidationMode>{
          .Validate = [](const NumberBoxValidationMode& w) { return static_cast<std::uint8_t>(w) < 2; }});
  // The box itself takes no focus; TextHatFokus therefore asks the text part.
  UIElement::FocusableProperty->OverrideMetadata(t, false);

  EventManager::RegisterClassHandler(
      t, KeyDownEvent,
      RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) { Box(s).Taste(e); }));
  EventManager::RegisterClassHandler(t, PointerWheelChangedEvent,
                                     RoutedEventHandler<PointerWheelEventArgs>(
                                         [](VelmorObject& s, PointerWheelEventArgs& e) { Box(s).Rad(e); }));
  EventManager::RegisterClassHandler(
      t, LostFocusEvent,
      RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs&) { Box(s).Verlassen(); }));
  // In Compact mode the buttons depend on the focus, so their visibility is worked out again here.
  EventManager::RegisterClassHandler(
      t, GotFocusEvent,
      RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs&) { Box(s).Aktualisiere(); }));
}

NumberBox::NumberBox() {
  AutomationDaten().SetRolle(AutomationRolle::Drehfeld);
}

// ---- Vorlage ------------------------------------------------------------------------------------

namespace {

// The button takes no focus, so a click leaves it in the text. Otherwise Compact mode would hide
// the buttons while they are being used.
Ref<RepeatButton> Drehknopf(const Symbole::Geometrie& symbol) {
  auto knopf = Neu<RepeatButton>();
  knopf->SetValue(UIElement::FocusableProperty, false);
  knopf->SetWidth(NumberBox::kKnopfBreite);
  auto sinnbild = Neu<PathIcon>();
  sinnbild->SetData(symbol);
  sinnbild->SetWidth(NumberBox::kSinnbild);
  sinnbild->SetHeight(NumberBox::kSinnbild);
  knopf->SetContent(sinnbild);
  return knopf;
}

}  // namespace

ControlTemplateRef NumberBox::StandardVorlage() const {
  // One template object serves all boxes, while the lambda builds a new tree at each call. The
  // part names must match those looked up in OnApplyTemplate.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<NumberBox>([](NumberBox&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto feld = Neu<DockPanel>();
        auto kopf = k.Teil("PART_Kopf", Neu<TextBlock>());
        kopf->SetMargin(Thickness{0, 0, 0, 4});
        DockPanel::SetDock(kopf.get(), Dock::Top);
        feld->FuegeHinzu(kopf);
        auto knoepfe = k.Teil("PART_Knoepfe", Neu<StackPanel>());
        knoepfe->SetOrientation(Orientation::Horizontal);
        DockPanel::SetDock(knoepfe.get(), Dock::Right);
        knoepfe->FuegeHinzu(k.Teil("PART_Hoch", Drehknopf(Symbole::ChevronOben())));
        knoepfe->FuegeHinzu(k.Teil("PART_Runter", Drehknopf(Symbole::ChevronUnten())));
        feld->FuegeHinzu(knoepfe);
        feld->FuegeHinzu(k.Teil("PART_Text", Neu<TextBox>()));
        return feld;
      });
  return vorlage;
}

void NumberBox::OnApplyTemplate() {
  Control::OnApplyTemplate();
  // The handlers are built from the same object and method on every call, so the ones removed
  // below correspond to those added for the previous template.
  const RoutedEventHandler<RoutedEventArgs> hoch(*this, &NumberBox::Hoch);
  const RoutedEventHandler<RoutedEventArgs> runter(*this, &NumberBox::Runter);
  // Must run before hoch_ and runter_ are overwritten; a button of the old template would
  // otherwise go on stepping this box.
  if (hoch_)
    hoch_->RemoveHandler(ButtonBase::ClickEvent, hoch);
  if (runter_)
    runter_->RemoveHandler(ButtonBase::ClickEvent, runter);
  text_ = GetTemplateChild<TextBox>("PART_Text");
  kopf_ = GetTemplateChild<TextBlock>("PART_Kopf");
  knoepfe_ = GetTemplateChild<UIElement>("PART_Knoepfe");
  hoch_ = GetTemplateChild<ButtonBase>("PART_Hoch");
  runter_ = GetTemplateChild<ButtonBase>("PART_Runter");
  if (hoch_)
    hoch_->AddHandler(ButtonBase::ClickEvent, hoch);
  if (runter_)
    runter_->AddHandler(ButtonBase::ClickEvent, runter);
  // Fills the new parts, since value, header and placeholder may have been set before they
  // existed.
  ZeigeWert();
  Aktualisiere();
}

// ---- Wert ---------------------------------------------------------------------------------------

double NumberBox::Begrenze(double wert) const {
  if (std::isnan(wert))
    return wert;
  const double unten = Minimum();
  // std::clamp requires a lower bound not above the upper one. If the limits cross, Minimum wins:
  // Minimum 10 and Maximum 5 give 10.
  const double w = std::clamp(wert, unten, std::max(unten, Maximum()));
  // Unendliche Grenzen lassen Unendlich durch; die Box hält nur endliche Zahlen.
  if (std::isinf(w))
    return w > 0 ? DBL_MAX : -DBL_MAX;
  return w;
}

void NumberBox::Neubegrenzen() {
  const double w = Value();
  // An empty field stays empty when a limit moves.
  if (!std::isnan(w))
    VelmorObject::SetValue(ValueProperty, Begrenze(w));
}

std::string NumberBox::Formatiert(double wert) const {
  if (std::isnan(wert))
    return {};
  return base::Kultur::Aktuell().Formatiere(wert, NumberFormat());
}

// Shows what is typed, even if not yet taken over; before a template exists, the formatted value
// stands in.
std::string NumberBox::Text() const {
  return text_ ? text_->Text() : Formatiert(Value());
}

// Replaces whatever was typed with the current value, which is also how Escape discards an edit.
void NumberBox::ZeigeWert() {
  if (!text_)
    return;
  // The destructor clears the flag even if SetText throws; left set, it would keep WertGeaendert
  // from updating the text.
  struct Wache {
    bool& flagge;
    ~Wache() { flagge = false; }
  } wache{schreibt_};
  schreibt_ = true;
  text_->SetText(Formatiert(Value()));
}

void NumberBox::WertGeaendert(double alt, double neu) {
  // If Value changes while ZeigeWert is writing, the text is not written a second time from inside
  // that write.
  if (!schreibt_)
    ZeigeWert();
  AutomationDaten().SetHelpText(Formatiert(neu));
  NumberBoxValueChangedEventArgs args;
  args.AlterWert = alt;
  args.NeuerWert = neu;
  // Listeners run last, when the help text already shows the new value.
  geaendert_.Loese(*this, args);
}

// Returns false only for text that cannot be read as a finite number. Blank text counts as
// accepted, and so does a missing text part.
bool NumberBox::Uebernimm() {
  PruefeZugriff();
  if (!text_)
    return true;
  const std::string text = text_->Text();
  bool leer = true;
  // Stops at the first character that is not blank; an empty string skips the loop and leaves leer
  // true.
  for (std::size_t pos = 0; pos < text.size() && leer;)
    leer = base::IstLeerraum(base::LiesCodepunkt(text, pos));
  if (leer) {
    SetValue(NAN);
    return true;
  }
  const base::Kultur& kultur = base::Kultur::Aktuell();
  // With AcceptsExpression, "2+3" is stored as 5; without it, the culture has to read the whole
  // text as one number.
  std::optional<double> wert = AcceptsExpression() ? Rechne(text, &kultur) : kultur.LiesZahl(text);
  if (!wert || !std::isfinite(*wert)) {
    // In the Disabled mode the unreadable text stays in place for the user to correct.
    if (ValidationMode() == NumberBoxValidationMode::InvalidInputOverwritten)
      ZeigeWert();
    return false;
  }
  SetValue(*wert);
  // Needed besides the write in WertGeaendert: if Value and Maximum are both 10 and 50 is typed,
  // clamping leaves Value unchanged, yet the text must go back to 10.
  ZeigeWert();
  return true;
}

void NumberBox::Schritt(double delta) {
  PruefeZugriff();
  // Typed text counts first: 7 typed and a step of 1 give 8. Unreadable text cancels the step in
  // the Disabled mode; in the other mode it has been reset, and the step starts from the old
  // value.
  if (!Uebernimm() && ValidationMode() == NumberBoxValidationMode::Disabled)
    return;
  const double alt = Value();
  // An empty field counts as 0.
  double w = (std::isnan(alt) ? 0 : alt) + delta;
  // Wraps only if both limits are set. It jumps to the opposite limit and drops the excess: from 0
  // to 10, a step of 5 at 9 gives 0, not 3. Without wrapping, the coercion of Value stops at the
  // limit.
  if (IsWrapEnabled() && Minimum() > -DBL_MAX && Maximum() < DBL_MAX) {
    if (w > Maximum())
      w = Minimum();
    else if (w < Minimum())
      w = Maximum();
  }
  SetValue(w);
  ZeigeWert();
}

// ---- Eingabe ------------------------------------------------------------------------------------

bool NumberBox::TextHatFokus() const {
  return text_ && text_->GetValue(IsFocusedProperty);
}

void NumberBox::Taste(KeyEventArgs& e) {
  // Combinations with a modifier key are left to other handlers.
  if (e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  switch (e.Key) {
    case Key::Enter:
      Uebernimm();
      break;
    case Key::Escape:
      ZeigeWert();
      break;
    case Key::PageUp:
      Schritt(LargeChange());
      break;
    case Key::PageDown:
      Schritt(-LargeChange());
      break;
    case Key::Up:
      Schritt(SmallChange());
      break;
    case Key::Down:
      Schritt(-SmallChange());
      break;
    default:
      // Returns without setting Handled, so ordinary typing still reaches the text part.
      return;
  }
  e.Handled = true;
}

void NumberBox::Rad(PointerWheelEventArgs& e) {
  // Vertical movement takes precedence. Only the sign is used later, so one event is one small
  // step, however far the wheel turned.
  const double delta = e.RadY != 0 ? e.RadY : e.RadX;
  // Without the focus test, scrolling a page with the pointer over the box would change its value.
  if (e.Handled || !TextHatFokus() || delta == 0)
    return;
  e.Handled = true;
  Schritt(delta > 0 ? SmallChange() : -SmallChange());
}

void NumberBox::Verlassen() {
  // Takes the text over only once the focus has really left the text part.
  if (text_ && !TextHatFokus())
    Uebernimm();
  Aktualisiere();
}

void NumberBox::Hoch(VelmorObject&, RoutedEventArgs&) {
  Schritt(SmallChange());
}

void NumberBox::Runter(VelmorObject&, RoutedEventArgs&) {
  Schritt(-SmallChange());
}

void NumberBox::Aktualisiere() {
  const std::string kopf = Header();
  // The header doubles as the accessible name and is set even without a template.
  AutomationDaten().SetName(kopf);
  if (kopf_) {
    kopf_->SetText(kopf);
    // Collapsed rather than just emptied, so a missing header takes no room.
    kopf_->SetVisibility(kopf.empty() ? Visibility::Collapsed : Visibility::Visible);
  }
  if (text_)
    text_->SetPlaceholderText(PlaceholderText());
  if (knoepfe_) {
    const NumberBoxSpinButtonPlacementMode art = SpinButtonPlacementMode();
    // Inline shows the buttons permanently, Compact only while the text has the focus; Hidden
    // falls through to false.
    const bool sichtbar = art == NumberBoxSpinButtonPlacementMode::Inline ||
                          (art == NumberBoxSpinButtonPlacementMode::Compact && TextHatFokus());
    knoepfe_->SetVisibility(sichtbar ? Visibility::Visible : Visibility::Collapsed);
  }
}

}  // namespace velmor::ui
