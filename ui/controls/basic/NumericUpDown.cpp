/*
 * Shows a bounded number in an editable text field with two arrow buttons, and turns typed text,
 * keys and clicks back into Value. Text travels inward through Uebernimm, which parses and clamps
 * it; Value travels outward through OnValueChanged and ZeigeWert, which format it. Keys and arrow
 * clicks commit the typed text first and then call Schritt, so a step starts from what the user
 * sees. The class handlers and property callbacks are registered once per type in Einrichten,
 * while text_, hoch_ and runter_ exist only after OnApplyTemplate, so code that uses them tests
 * for null.
 */
#include "ui/controls/basic/NumericUpDown.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EventManager.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui {

namespace {

// The cast is unchecked. It holds because the callbacks and class handlers that use it are
// registered for NumericUpDown.
NumericUpDown& Feld(VelmorObject& o) {
  return static_cast<NumericUpDown&>(o);
}

}  // namespace

// Einrichten calls KlassenTyp() itself, so it must not run until this static is fully constructed.
const Typ& NumericUpDown::KlassenTyp() {
  static const Typ t("NumericUpDown", &RangeBase::KlassenTyp(), &NumericUpDown::Einrichten);
  return t;
}

// A static inside the function exists from the first call on, so another library can fill the hook
// during startup regardless of initialisation order.
NumericUpDown::Peerbauer& NumericUpDown::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

// The index equals the number of decimals: entry 2 is "F2". Building the strings once spares
// Formatiert an allocation for the format on each call.
const std::array<std::string, NumericUpDown::kMaxNachkommastellen + 1>& NumericUpDown::Formen() {
  static const auto formen = [] {
    std::array<std::string, kMaxNachkommastellen + 1> f;
    for (std::size_t i = 0; i < f.size(); ++i)
      f[i] = "F" + std::to_string(i);
    return f;
  }();
  return formen;
}

void NumericUpDown::Einrichten() {
  // Both types are made ready first, because the code here relies on their static members:
  // ButtonBase::ClickEvent below and TextBoxBase::TastaturProperty in SetzeTastatur.
  TextBox::KlassenTyp().StelleInitialisiert();
  RepeatButton::KlassenTyp().StelleInitialisiert();
  const Typ* t = &KlassenTyp();
  using N = NumericUpDown;
  NachkommastellenProperty = VelmorProperty<>::Register<N, std::int32_t>(
      "Nachkommastellen",
      PropertyMetadata<std::int32_t>{
          .DefaultValue = 0,
          .Changed =
              [](VelmorObject& o, const std::int32_t&, const std::int32_t&) {
                // The digit count affects both the shown text and the keyboard, since a decimal
                // separator is needed only above 0 digits. Value itself keeps its full precision.
                Feld(o).ZeigeWert();
                Feld(o).SetzeTastatur();
              },
          .Validate = [](const std::int32_t& w) { return w >= 0 && w <= kMaxNachkommastellen; }});
  // The default is the invariant culture, but the constructor puts the current one over it for
  // each instance. Null is refused.
  KulturProperty = VelmorProperty<>::Register<N, KulturRef>(
      "Kultur", PropertyMetadata<KulturRef>{.DefaultValue = base::Kultur::Invariant().Geteilt(),
                                            .Changed = [](VelmorObject& o, const KulturRef&,
                                                          const KulturRef&) { Feld(o).ZeigeWert(); },
                                            .Validate = [](const KulturRef& k) { return k != nullptr; }});
  // The control takes no focus itself; the inner text box does, and its key and focus events are
  // handled here on the control.
  UIElement::FocusableProperty->OverrideMetadata(t, false);
  RangeBase::MaximumProperty->OverrideMetadata(t, 100.0);
  RangeBase::SmallChangeProperty->OverrideMetadata(t, 1.0);
  RangeBase::LargeChangeProperty->OverrideMetadata(t, 10.0);

  EventManager::RegisterClassHandler(
      t, KeyDownEvent,
      RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) { Feld(s).Taste(e); }));
  EventManager::RegisterClassHandler(
      t, ButtonBase::ClickEvent,
      RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) { Feld(s).Geklickt(e); }));
  EventManager::RegisterClassHandler(
      t, LostFocusEvent,
      RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) { Feld(s).Verlassen(e); }),
      true);
}

NumericUpDown::NumericUpDown() {
  // The current culture is read once, at construction, and stored with theme precedence instead of
  // as a local value.
  VelmorObject::SetValue(KulturProperty, base::Kultur::Aktuell().Geteilt(), Vorrang::Theme);
  AutomationDaten().SetRolle(AutomationRolle::Drehfeld);
  AutomationDaten().SetAktionen(AutomationAktionen::WertSetzen);
}

void NumericUpDown::NachDemBau() {
  RangeBase::NachDemBau();
  // Ein negatives Minimum verlangt das Minuszeichen auf der Bildschirmtastatur.
  (void)Abonniere(MinimumProperty,
                  [](VelmorObject& o, const double&, const double&) { Feld(o).SetzeTastatur(); });
}

// The hook may be empty or may return null; both cases end at the plain element peer, so the
// result is never null.
Ref<AutomationPeer> NumericUpDown::OnCreateAutomationPeer() {
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

// ---- Vorlage ------------------------------------------------------------------------------------

namespace {

Ref<RepeatButton> Pfeilknopf(const char* zeichen) {
  auto knopf = Neu<RepeatButton>();
  // An arrow button that cannot take focus leaves it in the text box while the user clicks.
  knopf->SetValue(UIElement::FocusableProperty, false);
  knopf->SetWidth(NumericUpDown::kKnopfBreite);
  knopf->SetContent(zeichen);
  return knopf;
}

}  // namespace

ControlTemplateRef NumericUpDown::StandardVorlage() const {
  // One template serves all instances, so the builder must not capture or keep anything of a
  // single control.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<NumericUpDown>([](NumericUpDown&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto feld = Neu<DockPanel>();
        // Docking follows the order of insertion: the down button takes the right edge, the up
        // button sits to its left, and the text box, added last, gets the remaining width.
        auto runter = k.Teil("PART_Runter", Pfeilknopf("▼"));
        DockPanel::SetDock(runter.get(), Dock::Right);
        feld->FuegeHinzu(runter);
        auto hoch = k.Teil("PART_Hoch", Pfeilknopf("▲"));
        DockPanel::SetDock(hoch.get(), Dock::Right);
        feld->FuegeHinzu(hoch);
        auto text = k.Teil("PART_Text", Neu<TextBox>());
        k.Binde(text, Control::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(text, Control::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(text, Control::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde(text, Control::PaddingProperty, Control::PaddingProperty);
        feld->FuegeHinzu(text);
        return feld;
      });
  return vorlage;
}

// Changes of value, culture or digits before this point found no text box and were skipped, so
// text and keyboard are brought up to date here.
void NumericUpDown::OnApplyTemplate() {
  RangeBase::OnApplyTemplate();
  text_ = GetTemplateChild<TextBox>("PART_Text", true);
  hoch_ = GetTemplateChild<ButtonBase>("PART_Hoch");
  runter_ = GetTemplateChild<ButtonBase>("PART_Runter");
  ZeigeWert();
  SetzeTastatur();
}

// ---- Wert und Text ------------------------------------------------------------------------------

const base::Kultur& NumericUpDown::WirksameKultur() const {
  const KulturRef k = Kultur();
  return k ? *k : base::Kultur::Aktuell();
}

std::string NumericUpDown::Formatiert(double wert) const {
  // Clamping keeps the index inside the 16 formats. With 2 digits, 3.5 becomes "3.50", written
  // with the separator of the culture.
  const std::int32_t stellen = std::clamp(Nachkommastellen(), 0, kMaxNachkommastellen);
  return WirksameKultur().Formatiere(wert, Formen()[static_cast<std::size_t>(stellen)]);
}

// Decimals win over the sign: 2 digits give Dezimalzahl whatever Minimum is. With 0 digits, a
// Minimum of -5 gives Zahl and a Minimum of 0 gives Ziffern.
Tastaturart NumericUpDown::Tastatur() const {
  if (Nachkommastellen() > 0)
    return Tastaturart::Dezimalzahl;
  return Minimum() < 0 ? Tastaturart::Zahl : Tastaturart::Ziffern;
}

void NumericUpDown::SetzeTastatur() {
  if (text_)
    text_->SetValue(TextBoxBase::TastaturProperty, Tastatur(), Vorrang::Theme);
}

void NumericUpDown::ZeigeWert() {
  if (!text_)
    return;
  std::string text = Formatiert(Value());
  // Equal text is not written again, which spares the text box a needless change.
  if (text_->Text() != text)
    text_->SetText(text);
}

void NumericUpDown::OnValueChanged(double alt, double neu) {
  // The text is renewed before the base class runs, so whatever that triggers already finds the
  // new number in the field.
  ZeigeWert();
  RangeBase::OnValueChanged(alt, neu);
}

bool NumericUpDown::Uebernimm() {
  PruefeZugriff();
  if (!text_)
    return false;
  const std::string text = text_->Text();
  // Untouched text must not be read back, because it may be rounded. With 1 digit, a Value of 1.26
  // shows "1.3"; without this test, Enter or a step would turn the value into 1.3.
  if (text == Formatiert(Value()))
    return true;
  // Der Leser nimmt keine Gruppentrenner: „1'000“ ist keine Zahl.
  const std::optional<double> wert = WirksameKultur().LiesZahl(text, base::Zahlstil::Gleitkomma);
  const bool genommen = wert && std::isfinite(*wert);
  if (genommen)
    VelmorObject::SetValue(ValueProperty, Geklemmt(*wert));
  // Needed even after a successful read: if Value is already 100 at Maximum 100 and the user types
  // 250, the clamped value does not change, no callback runs, and "250" would stay in the field.
  // It also replaces unreadable text.
  ZeigeWert();
  return genommen;
}

void NumericUpDown::Schritt(double delta) {
  PruefeZugriff();
  // With Maximum 100, a step of 10 from 95 ends at 100.
  VelmorObject::SetValue(ValueProperty, Geklemmt(Value() + delta));
}

// ---- Eingabe ------------------------------------------------------------------------------------

void NumericUpDown::Taste(KeyEventArgs& e) {
  // Combinations with modifier keys are left to others.
  if (e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  switch (e.Key) {
    case Key::Enter:
      Uebernimm();
      break;
    case Key::PageUp:
      Uebernimm();
      Schritt(LargeChange());
      break;
    case Key::PageDown:
      Uebernimm();
      Schritt(-LargeChange());
      break;
    case Key::Up:
      // Typed text is committed before the step: typing 7 and pressing Up with SmallChange 1 gives
      // 8. Unreadable text is dropped, and the step starts from the old value.
      Uebernimm();
      Schritt(SmallChange());
      break;
    case Key::Down:
      Uebernimm();
      Schritt(-SmallChange());
      break;
    default:
      // Other keys leave without setting Handled, so they can still reach further handlers.
      return;
  }
  e.Handled = true;
}

void NumericUpDown::Geklickt(RoutedEventArgs& e) {
  if (e.Handled || !e.Source)
    return;
  // Clicks from anything but the two arrow parts pass through unhandled.
  const VelmorObject* quelle = e.Source.get();
  double richtung;
  if (hoch_ && quelle == hoch_.get())
    richtung = 1;
  else if (runter_ && quelle == runter_.get())
    richtung = -1;
  else
    return;
  e.Handled = true;
  Uebernimm();
  Schritt(richtung * SmallChange());
}

void NumericUpDown::Verlassen(RoutedEventArgs& e) {
  // Only the text box losing focus commits the text; focus events from other elements inside are
  // ignored.
  if (text_ && e.Source.get() == text_.get())
    Uebernimm();
}

}  // namespace velmor::ui
