/*
 * Registers the appearance properties of a templated control and runs the life of its template
 * tree, from building through layout to removal. A change of Template sets veraltet_ and marks the
 * control for measuring; the next MeasureOverride calls ApplyTemplate, which drops the old tree
 * and builds a new one. wurzel_ and kontext_ describe the current tree: they are set together once
 * it is attached and cleared together when it goes. Layout, hit testing, theme changes and part
 * lookup read them, so a control without a template has both null and falls back to empty or base
 * behaviour.
 */
#include "ui/core/Control.h"

#include <cmath>

#include "ui/core/Anwendung.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/VisualStateManager.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

// The header declares these four instantiations extern, so other translation units rely on the
// definitions made here; removing one leads to unresolved symbols at link time.
template class VelmorProperty<ControlTemplateRef>;
template class Wertspeicher<ControlTemplateRef>;
template class Setter<ControlTemplateRef>;
template class Stilwert<ControlTemplateRef>;

// Einrichten calls KlassenTyp itself, so it may run only after the static typ has been
// constructed; calling it during that construction would re-enter the initialisation.
const Typ& Control::KlassenTyp() {
  static const Typ typ("Control", &FrameworkElement::KlassenTyp(), &Control::Einrichten);
  return typ;
}

bool Control::IstRand(const Thickness& t) noexcept {
  // The finiteness test also catches NaN, which would pass s < 0 unnoticed. A side of 0 is valid;
  // -1 or infinity on one side rejects the whole thickness.
  for (const double s : {t.Left, t.Top, t.Right, t.Bottom})
    if (!std::isfinite(s) || s < 0)
      return false;
  return true;
}

std::function<void(Control&)>& Control::NachVorlageHaken() {
  static std::function<void(Control&)> haken;
  return haken;
}

// The three shared callbacks grade the cost of a change: zeichne repaints, ordne arranges again,
// messe measures again. A new property should take the cheapest one that still covers its effect
// on layout.
void Control::Einrichten() {
  auto zeichne = [](VelmorObject& o, const auto&, const auto&) {
    static_cast<Control&>(o).InvalidateVisual();
  };
  auto messe = [](VelmorObject& o, const auto&, const auto&) { static_cast<Control&>(o).Markiere(true); };
  auto ordne = [](VelmorObject& o, const auto&, const auto&) { static_cast<Control&>(o).Markiere(false); };
  BackgroundProperty = VelmorProperty<>::Register<Control, PinselRef>(
      "Background", PropertyMetadata<PinselRef>{.Changed = zeichne});
  BorderBrushProperty = VelmorProperty<>::Register<Control, PinselRef>(
      "BorderBrush", PropertyMetadata<PinselRef>{.Changed = zeichne});
  BorderThicknessProperty = VelmorProperty<>::Register<Control, Thickness>(
      "BorderThickness", PropertyMetadata<Thickness>{.Changed = messe, .Validate = &IstRand});
  PaddingProperty = VelmorProperty<>::Register<Control, Thickness>(
      "Padding", PropertyMetadata<Thickness>{.Changed = messe, .Validate = &IstRand});
  CornerRadiusProperty = VelmorProperty<>::Register<Control, ui::CornerRadius>(
      "CornerRadius",
      PropertyMetadata<ui::CornerRadius>{
          .Changed = zeichne, .Validate = [](const ui::CornerRadius& r) { return r.IstGueltig(); }});
  // An enum can hold a number outside its named values through a cast, so Validate compares the
  // raw value: 3 is accepted, 4 is refused.
  HorizontalContentAlignmentProperty = VelmorProperty<>::Register<Control, ui::HorizontalAlignment>(
      "HorizontalContentAlignment",
      PropertyMetadata<ui::HorizontalAlignment>{
          .DefaultValue = ui::HorizontalAlignment::Stretch,
          .Changed = ordne,
          .Validate = [](const ui::HorizontalAlignment& a) { return static_cast<std::uint8_t>(a) < 4; }});
  VerticalContentAlignmentProperty = VelmorProperty<>::Register<Control, ui::VerticalAlignment>(
      "VerticalContentAlignment",
      PropertyMetadata<ui::VerticalAlignment>{
          .DefaultValue = ui::VerticalAlignment::Stretch,
          .Changed = ordne,
          .Validate = [](const ui::VerticalAlignment& a) { return static_cast<std::uint8_t>(a) < 4; }});
  TemplateProperty = VelmorProperty<>::Register<Control, ControlTemplateRef>(
      "Template", PropertyMetadata<ControlTemplateRef>{
                      .Changed = [](VelmorObject& o, const ControlTemplateRef&, const ControlTemplateRef&) {
                        auto& c = static_cast<Control&>(o);
                        // The tree is not rebuilt here. Setting Template three times before the
                        // next measuring therefore costs one build, with the last value.
                        c.veraltet_ = true;
                        c.Markiere(true);
                      }});
  // Writing needs the key, so the class sets the value through it and bindings read the plain
  // property.
  IsFocusVisiblePropertyKey = VelmorProperty<>::RegisterReadOnly<Control, bool>("IsFocusVisible");
  IsFocusVisibleProperty = IsFocusVisiblePropertyKey->Property;

  // Die sichtbaren Zustände hängen sich an, bevor es das erste Steuerelement gibt.
  VisualStateManager::KlassenTyp().StelleInitialisiert();
  NachVorlageHaken() = [](Control& c) { VisualStateManager::NachVorlage(&c); };

  const Typ* t = &KlassenTyp();
  UIElement::FocusableProperty->OverrideMetadata(t, true);
  EventManager::RegisterClassHandler(t, GotFocusEvent, RoutedEventHandler<RoutedEventArgs>(&FokusRand), true);
  EventManager::RegisterClassHandler(t, LostFocusEvent, RoutedEventHandler<RoutedEventArgs>(&FokusRand),
                                     true);
  // Pressing the pointer on a control that already has the focus need not change the focus, so the
  // focus handlers alone would leave the frame visible.
  EventManager::RegisterClassHandler(
      t, PointerPressedEvent, RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs&) {
        static_cast<Control&>(s).SetValue(IsFocusVisiblePropertyKey, false);
      }),
      true);
}

Control::Control() = default;

Control::~Control() = default;

void Control::FokusRand(VelmorObject& sender, RoutedEventArgs& e) {
  // Nur für das Steuerelement selbst; Fokuswechsel in der Vorlage blasen hier nur vorbei.
  if (e.Source.get() != &sender)
    return;
  auto& c = static_cast<Control&>(sender);
  // The result comes from the current focus state and not from the kind of event, which lets one
  // handler serve both GotFocus and LostFocus. Without focus the manager is not looked up, and a
  // missing manager counts as no frame.
  const EingabeVerwaltung* verwaltung = c.HatFokus ? EingabeVerwaltung::Von(&c) : nullptr;
  c.SetValue(IsFocusVisiblePropertyKey, verwaltung != nullptr && verwaltung->TastaturFokus());
}

// ---- Vorlage -------------------------------------------------------------------------------------

void Control::EntferneVorlage() {
  // Both members are emptied before the calls below, so code that runs during the removal already
  // sees a control without a template. The locals keep the tree and its context alive until the
  // end.
  Ref<FrameworkElement> wurzel = std::move(wurzel_);
  Ref<VorlagenKontext> kontext = std::move(kontext_);
  wurzel_ = nullptr;
  kontext_ = nullptr;
  if (kontext)
    kontext->Loese();
  if (wurzel) {
    RemoveVisualChild(wurzel);
    // Presenters in the old tree are recognised by this mark on their topmost ancestor, which lets
    // the presenter of the new template take over a content element that still sits there.
    wurzel->Abgehaengt = true;
  }
}

// The result says whether a template was due, not whether a tree exists: it is also true when
// there is no template or a failure was reported. Because the mark is cleared before the build, a
// change of Template made during the build stays due for the next call.
bool Control::ApplyTemplate() {
  PruefeZugriff();
  if (!veraltet_)
    return false;
  // Nie wieder gesetzt durch einen Fehler unten: eine gescheiterte Vorlage wartet auf die nächste
  // Änderung von Template.
  veraltet_ = false;
  EntferneVorlage();
  // A set Template wins; the built-in one fills in only when the property is null.
  ControlTemplateRef vorlage = Template();
  if (!vorlage)
    vorlage = StandardVorlage();
  if (!vorlage)
    return true;

  SignalArgs::Abschnitt abschnitt;
  // The check must come before Baue, because a builder made by ControlTemplate::Fuer casts the
  // control to its target type without testing it.
  if (!TypVon().IstEin(*vorlage->TargetType())) {
    auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(
        "Die Vorlage für " + vorlage->TargetType()->Name() + " passt nicht auf " + TypVon().Name() + "."));
    if (SignalArgs::MeldeEinmal(fehler))
      return true;
    std::rethrow_exception(fehler);
  }

  // The context exists before the tree because the builder receives it. It becomes a member only
  // after the root is attached, so SucheTeil finds nothing while the builder runs.
  auto kontext = Neu<VorlagenKontext>(*this);
  Ref<FrameworkElement> wurzel;
  bool angehaengt = false;
  try {
    wurzel = vorlage->Baue(*this, *kontext);
    AddVisualChild(wurzel);
    angehaengt = true;
    wurzel_ = wurzel;
    kontext_ = kontext;
  } catch (...) {
    auto fehler = std::current_exception();
    kontext->Loese();
    // AddVisualChild can throw after it has already set the parent, when angehaengt is still
    // false; the look at the parent covers that case. If Baue itself threw, wurzel is null and
    // there is nothing to detach.
    if (angehaengt || (wurzel && wurzel->VisualParent().get() == this)) {
      wurzel_ = nullptr;
      kontext_ = nullptr;
      RemoveVisualChild(wurzel);
      wurzel->Abgehaengt = true;
    }
    if (SignalArgs::MeldeEinmal(fehler))
      return true;
    throw;
  }

  // An error here does not undo the build: the new tree stays attached. If the error was reported,
  // the hook below still runs; if it is thrown on, the hook is skipped.
  try {
    OnApplyTemplate();
  } catch (...) {
    if (!SignalArgs::MeldeEinmal(std::current_exception()))
      throw;
  }
  if (const auto& haken = NachVorlageHaken())
    haken(*this);
  return true;
}

graphics::Size Control::MeasureOverride(double breite, double hoehe) {
  ApplyTemplate();
  if (!wurzel_)
    return {};
  // The local reference keeps the root alive should measuring replace the template and clear
  // wurzel_.
  const Ref<FrameworkElement> wurzel = wurzel_;
  wurzel->Measure(breite, hoehe);
  return wurzel->Bedarf();
}

graphics::Size Control::ArrangeOverride(double breite, double hoehe) {
  if (const Ref<FrameworkElement> wurzel = wurzel_)
    wurzel->Arrange(0, 0, breite, hoehe);
  // The control claims the whole given size, even without a template.
  return graphics::Size{breite, hoehe};
}

bool Control::HitTestCore(double x, double y) {
  // Mit einer Vorlage treffen nur ihre Elemente.
  if (wurzel_)
    return false;
  return FrameworkElement::HitTestCore(x, y);
}

void Control::OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) {
  const Ref<VorlagenKontext> kontext = kontext_;
  if (!kontext) {
    FrameworkElement::OnThemeChanged(alt, neu);
    return;
  }
  // The scope object must outlive the base call, so that the context knows of the theme change
  // while the base handles it. The local reference holds the context for the same span.
  VorlagenKontext::Themawechsel wechsel(*kontext);
  FrameworkElement::OnThemeChanged(alt, neu);
}

void Control::LadeVor(int stufe) const noexcept {
  FrameworkElement::LadeVor(stufe);
  // Stage 1 only requests the memory of the field. Following the pointer is left to the other
  // stages, since reading it now would wait for the very memory being fetched.
  if (stufe == 1) {
    // Die Felder von Control liegen hinter denen, die FrameworkElement holt.
    __builtin_prefetch(&kontext_);
    return;
  }
  if (const VorlagenKontext* kontext = kontext_.get())
    kontext->LadeBindungenVor(stufe);
}

void Control::OnRessourcenGeaendert() {
  FrameworkElement::OnRessourcenGeaendert();
  // The base runs first, so the context recalculates after the base has dealt with the changed
  // resources.
  if (const Ref<VorlagenKontext> kontext = kontext_)
    kontext->RechneNeu();
}

// ---- Teile ---------------------------------------------------------------------------------------

Ref<Visual> Control::SucheTeil(std::string_view name) const {
  // A name of blanks only counts as empty and throws, while an unknown name gives null.
  if (name.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos)
    throw base::ArgumentFehler("Der Name eines Vorlagenteils darf nicht leer sein.", "name");
  return kontext_ ? kontext_->SucheTeil(name) : nullptr;
}

// A null teil means the part is missing, otherwise its type is wrong; the message differs
// accordingly. The error is thrown only if the application does not take it.
void Control::MeldeTeil(std::string_view name, const Visual* teil, const Typ& erwartet) const {
  const std::string n(name);
  const std::string meldung = teil ? "Der Teil „" + n + "“ der Vorlage von " + TypVon().Name() + " ist ein " +
                                         teil->TypVon().Name() + ", erwartet war " + erwartet.Name() + "."
                                   : "Die Vorlage von " + TypVon().Name() + " hat keinen Teil „" + n + "“.";
  auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(meldung));
  if (!Anwendung::MeldeAusnahme(fehler))
    std::rethrow_exception(fehler);
}

}  // namespace velmor::ui
