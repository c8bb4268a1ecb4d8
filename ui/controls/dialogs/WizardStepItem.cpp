/*
 * Builds one entry of a wizard's step list and turns a left press on it into a jump back. The
 * class setup registers the read-only state and the press handler, and the shared template binds
 * colours, weight and circle to that state and to the theme. The texts are not bound: Beschrifte
 * writes them into the template parts, so it has to run again after the number or the page title
 * changes. The press handler only asks the wizard, which decides whether the jump is allowed.
 */
#include "ui/controls/dialogs/WizardStepItem.h"

#include <string>

#include "ui/controls/dialogs/Wizard.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EventManager.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Themeschluessel.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

// The header declares these instantiations extern, so other translation units rely on the
// definitions produced here.
template class VelmorProperty<WizardStepState>;
template class Wertspeicher<WizardStepState>;

std::string_view MitgliedsName(WizardStepState w) noexcept {
  switch (w) {
    case WizardStepState::Upcoming:
      return "Upcoming";
    case WizardStepState::Current:
      return "Current";
    case WizardStepState::Completed:
      return "Completed";
  }
  // Reached only for a value outside the enumeration; the result is then an empty view.
  return {};
}

namespace {

// The cast is unchecked, so this may be called only with a WizardStepItem, as the template
// bindings below do.
WizardStepState Zustand(const Control& c) {
  return static_cast<const WizardStepItem&>(c).State();
}

bool Offen(const Control& c) {
  return Zustand(c) == WizardStepState::Upcoming;
}

}  // namespace

// The hook is one object for all steps and is handed out by reference, so assigning to it changes
// every later peer creation. While it is empty, OnCreateAutomationPeer returns null.
WizardStepItem::Peerbauer& WizardStepItem::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

const Typ& WizardStepItem::KlassenTyp() {
  static const Typ typ("WizardStepItem", &Control::KlassenTyp(), &WizardStepItem::Einrichten);
  return typ;
}

// Calls KlassenTyp() itself, so it may run only after the local static there is fully constructed;
// re-entering that initialisation would be undefined behaviour.
void WizardStepItem::Einrichten() {
  // Writing needs the key, which SetzeZustand uses; StateProperty serves reading and the bindings.
  // The limit 2 equals Completed, the highest state: a cast value of 3 fails the check, and a
  // further state would need a higher limit.
  StatePropertyKey = VelmorProperty<>::RegisterReadOnly<WizardStepItem, WizardStepState>(
      "State", PropertyMetadata<WizardStepState>{
                   .Validate = [](const WizardStepState& w) { return static_cast<std::uint8_t>(w) <= 2; }});
  StateProperty = StatePropertyKey->Property;
  EventManager::RegisterClassHandler(&KlassenTyp(), PointerPressedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&WizardStepItem::Gedrueckt));
}

// Wizard and page are kept as weak references, so a step does not keep either alive. Wizard() and
// Seite() can therefore return null, and callers have to check.
WizardStepItem::WizardStepItem(const Ref<ui::Wizard>& wizard, const Ref<WizardPage>& seite)
    : wizard_(wizard), seite_(seite) {
  SetValue(FocusableProperty, false);
  AutomationDaten().SetRolle(AutomationRolle::Listeneintrag);
}

Ref<AutomationPeer> WizardStepItem::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : nullptr;
}

// A theme without this entry counts as false, the same as an entry set to false.
bool WizardStepItem::Kreise() const {
  bool wert = false;
  return TryFindResource(&ThemeFarben::AssistentKreise, wert) && wert;
}

// The template is built once and shared. Its builder captures nothing, so whatever depends on the
// single step must come from the control passed to the binding functions.
ControlTemplateRef WizardStepItem::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<WizardStepItem>([](WizardStepItem&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto zeile = Neu<Border>();
        zeile->SetPadding(Thickness{10, 6, 8, 6});
        // The left edge stays 3 wide in every state and only its brush changes, so the content
        // does not shift when a step becomes current.
        zeile->SetBorderThickness(Thickness{3, 0, 0, 0});
        k.Binde<PinselRef>(
            zeile, Border::BorderBrushProperty,
            [](Control& c) {
              const auto& s = static_cast<WizardStepItem&>(c);
              return s.State() == WizardStepState::Current && !s.Kreise()
                         ? FindeRessource(c, ThemeFarben::Akzent)
                         : nullptr;
            },
            nullptr, StateProperty);

        auto raster = Neu<Grid>();
        for (const GridLength b : {GridLength::Auto(), GridLength::Star(1)}) {
          auto spalte = Neu<ColumnDefinition>();
          spalte->SetWidth(b);
          raster->ColumnDefinitions().Add(spalte);
        }

        auto kreis = Neu<Border>();
        kreis->SetWidth(24);
        kreis->SetHeight(24);
        // A radius of 12 is half of the side length 24, which makes the border a full circle.
        kreis->SetCornerRadius(ui::CornerRadius{12, 12, 12, 12});
        kreis->SetMargin(Thickness{0, 0, 10, 0});
        k.Binde<ui::Visibility>(
            kreis, VisibilityProperty,
            [](Control& c) {
              return static_cast<WizardStepItem&>(c).Kreise() ? ui::Visibility::Visible
                                                              : ui::Visibility::Collapsed;
            },
            nullptr);
        // Current and completed steps are filled; an upcoming one has no fill and shows the
        // outline set below instead.
        k.Binde<PinselRef>(
            kreis, Border::BackgroundProperty,
            [](Control& c) { return Offen(c) ? nullptr : FindeRessource(c, ThemeFarben::Akzent); }, nullptr,
            StateProperty);
        k.Binde<PinselRef>(
            kreis, Border::BorderBrushProperty,
            [](Control& c) { return FindeRessource(c, ThemeFarben::Rand); }, nullptr);
        k.Binde<Thickness>(
            kreis, Border::BorderThicknessProperty,
            [](Control& c) {
              return Offen(c) ? Thickness{1, 1, 1, 1} : Thickness{};
            },
            nullptr, StateProperty);
        // The part names must match those in OnApplyTemplate, otherwise the number and title are
        // never written.
        auto nummer = k.Teil("PART_Nummer", Neu<TextBlock>());
        nummer->SetHorizontalAlignment(HorizontalAlignment::Center);
        nummer->SetVerticalAlignment(VerticalAlignment::Center);
        k.Binde<PinselRef>(
            nummer, TextElement::ForegroundProperty,
            [](Control& c) {
              return FindeRessource(c, Offen(c) ? ThemeFarben::TextSekundaer : ThemeFarben::TextAufAkzent);
            },
            nullptr, StateProperty);
        kreis->SetChild(nummer);
        Grid::SetColumn(kreis.get(), 0);
        raster->Children().Add(kreis);

        auto text = k.Teil("PART_Text", Neu<TextBlock>());
        text->SetTextWrapping(TextWrapping::Wrap);
        text->SetVerticalAlignment(VerticalAlignment::Center);
        k.Binde<std::int32_t>(
            text, TextElement::FontWeightProperty,
            [](Control& c) { return Zustand(c) == WizardStepState::Current ? 600 : 400; }, nullptr,
            StateProperty);
        k.Binde<PinselRef>(
            text, TextElement::ForegroundProperty,
            [](Control& c) {
              return FindeRessource(c, Offen(c) ? ThemeFarben::TextSekundaer : ThemeFarben::TextPrimaer);
            },
            nullptr, StateProperty);
        Grid::SetColumn(text.get(), 1);
        raster->Children().Add(text);

        zeile->SetChild(raster);
        return zeile;
      });
  return vorlage;
}

// The number may have been set before the parts existed, so the texts are written once the parts
// have been fetched.
void WizardStepItem::OnApplyTemplate() {
  Control::OnApplyTemplate();
  text_ = GetTemplateChild<TextBlock>("PART_Text");
  nummerText_ = GetTemplateChild<TextBlock>("PART_Nummer");
  Beschrifte();
}

// With number 3 and title "Netz" the title part shows "Netz" if circles are on, otherwise "3
// Netz". The number part gets "3" in both cases. The switch is read at the time of the call.
void WizardStepItem::Beschrifte() {
  const Ref<WizardPage> seite = Seite();
  const std::string titel = seite ? seite->Title() : std::string();
  const std::string zahl = std::to_string(nummer_);
  if (text_)
    text_->SetText(Kreise() ? titel : zahl + "  " + titel);
  if (nummerText_)
    nummerText_->SetText(zahl);
}

void WizardStepItem::Gedrueckt(VelmorObject& sender, PointerEventArgs& e) {
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  auto& s = static_cast<WizardStepItem&>(sender);
  const Ref<ui::Wizard> w = s.Wizard();
  const Ref<WizardPage> seite = s.Seite();
  // The press is marked handled only if the wizard really went back; otherwise the event stays
  // open for other handlers.
  if (w && seite && w->GoBackTo(seite))
    e.Handled = true;
}

const Typ& WizardSchrittliste::KlassenTyp() {
  static const Typ typ("WizardSchrittliste", &Border::KlassenTyp());
  return typ;
}

WizardSchrittliste::Peerbauer& WizardSchrittliste::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

Ref<AutomationPeer> WizardSchrittliste::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : nullptr;
}

}  // namespace velmor::ui
