#include "ui/accessibility/peers/Knopfpeers.h"

#include "ui/controls/basic/HyperlinkButton.h"
#include "ui/controls/basic/RadioButton.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/colour/ColorPicker.h"
#include "ui/controls/colour/Farbpalette.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/popups/DropDownButton.h"
#include "ui/controls/popups/ToggleSplitButton.h"
#include "ui/core/Standardtexte.h"

namespace velmor::ui {

namespace {

template <class P>
std::shared_ptr<IAutomationMuster> Selbst(P* peer) {
  return std::static_pointer_cast<P>(peer->shared_from_this());
}

ExpandCollapseState Klappstand(bool offen) {
  return offen ? ExpandCollapseState::Expanded : ExpandCollapseState::Collapsed;
}

AutomationZustand MitKlappe(AutomationZustand z, bool offen) {
  z = z | AutomationZustand::HatPopup;
  return offen ? z | AutomationZustand::Aufgeklappt : z & ~AutomationZustand::Aufgeklappt;
}

}  // namespace

// ---- ButtonBase ---------------------------------------------------------------------------------

const Typ& ButtonBaseAutomationPeer::KlassenTyp() {
  static const Typ typ("ButtonBaseAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

ButtonBaseAutomationPeer::ButtonBaseAutomationPeer(ButtonBase* knopf) : UIElementAutomationPeer(knopf) {}

ButtonBase& ButtonBaseAutomationPeer::Knopf() const {
  return static_cast<ButtonBase&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> ButtonBaseAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Invoke)
    return Selbst<ButtonBaseAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

void ButtonBaseAutomationPeer::Invoke() {
  const auto knopf = Besitzer();
  ElementNotEnabledException::WennInaktiv(knopf.get(), Ablehnung::Ausloesen);
  static_cast<ButtonBase&>(*knopf).OnClick();
}

// ---- HyperlinkButton ----------------------------------------------------------------------------

const Typ& HyperlinkButtonAutomationPeer::KlassenTyp() {
  static const Typ typ("HyperlinkButtonAutomationPeer", &ButtonBaseAutomationPeer::KlassenTyp());
  return typ;
}

HyperlinkButtonAutomationPeer::HyperlinkButtonAutomationPeer(HyperlinkButton* knopf)
    : ButtonBaseAutomationPeer(knopf),
      verweis_(std::static_pointer_cast<HyperlinkButton>(knopf->shared_from_this())) {}

std::string HyperlinkButtonAutomationPeer::GetHelpText() const {
  const auto knopf = verweis_.lock();
  if (!knopf)
    throw base::ObjektVerworfenFehler("HyperlinkButton");
  std::string ziel;
  if (const UriRef uri = knopf->NavigateUri(); uri && uri->IstAbsolut())
    ziel = Hyperlink::Zieladresse(*uri);
  std::string hilfe = ButtonBaseAutomationPeer::GetHelpText();
  if (ziel.empty())
    return hilfe;
  // Der Knopf schreibt das Ziel selbst als Hilfetext, solange niemand einen anderen setzt.
  if (hilfe.empty() || hilfe == ziel)
    return ziel;
  return hilfe + " (" + ziel + ")";
}

// ---- ToggleButton -------------------------------------------------------------------------------

const Typ& ToggleButtonAutomationPeer::KlassenTyp() {
  static const Typ typ("ToggleButtonAutomationPeer", &ButtonBaseAutomationPeer::KlassenTyp());
  return typ;
}

ToggleButtonAutomationPeer::ToggleButtonAutomationPeer(ToggleButton* knopf)
    : ButtonBaseAutomationPeer(knopf) {}

ToggleButton& ToggleButtonAutomationPeer::Umschalter() const {
  return static_cast<ToggleButton&>(Knopf());
}

std::shared_ptr<IAutomationMuster> ToggleButtonAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Toggle)
    return Selbst<ToggleButtonAutomationPeer>(this);
  if (art == PatternInterface::Invoke)
    return nullptr;
  return ButtonBaseAutomationPeer::GetPattern(art);
}

ToggleState ToggleButtonAutomationPeer::ToggleState() const {
  const auto wert = Umschalter().IsChecked();
  if (!wert)
    return ui::ToggleState::Indeterminate;
  return *wert ? ui::ToggleState::On : ui::ToggleState::Off;
}

void ToggleButtonAutomationPeer::Toggle() {
  const auto knopf = Besitzer();
  ElementNotEnabledException::WennInaktiv(knopf.get(), Ablehnung::Umschalten);
  static_cast<ToggleButton&>(*knopf).OnToggle();
}

// ---- RadioButton --------------------------------------------------------------------------------

const Typ& RadioButtonAutomationPeer::KlassenTyp() {
  static const Typ typ("RadioButtonAutomationPeer", &ToggleButtonAutomationPeer::KlassenTyp());
  return typ;
}

RadioButtonAutomationPeer::RadioButtonAutomationPeer(RadioButton* knopf)
    : ToggleButtonAutomationPeer(knopf) {}

std::shared_ptr<IAutomationMuster> RadioButtonAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::SelectionItem)
    return Selbst<RadioButtonAutomationPeer>(this);
  if (art == PatternInterface::Toggle || art == PatternInterface::Invoke)
    return nullptr;
  return ToggleButtonAutomationPeer::GetPattern(art);
}

void RadioButtonAutomationPeer::Select() {
  const auto knopf = Besitzer();
  ElementNotEnabledException::WennInaktiv(knopf.get(), Ablehnung::Waehlen);
  static_cast<ToggleButton&>(*knopf).SetIsChecked(true);
}

void RadioButtonAutomationPeer::AddToSelection() {
  if (Umschalter().IsChecked() == true)
    return;
  throw base::UngueltigeOperationFehler(
      "Ein Optionsfeld lässt sich nur wählen, nicht zur Auswahl hinzufügen.");
}

void RadioButtonAutomationPeer::RemoveFromSelection() {
  if (Umschalter().IsChecked() != true)
    return;
  throw base::UngueltigeOperationFehler(
      "Ein gewähltes Optionsfeld lässt sich nicht abwählen; ein anderes wählen.");
}

// ---- DropDownButton -----------------------------------------------------------------------------

const Typ& DropDownButtonAutomationPeer::KlassenTyp() {
  static const Typ typ("DropDownButtonAutomationPeer", &ButtonBaseAutomationPeer::KlassenTyp());
  return typ;
}

DropDownButtonAutomationPeer::DropDownButtonAutomationPeer(DropDownButton* knopf)
    : ButtonBaseAutomationPeer(knopf) {}

DropDownButton& DropDownButtonAutomationPeer::Klappknopf() const {
  return static_cast<DropDownButton&>(Knopf());
}

std::shared_ptr<IAutomationMuster> DropDownButtonAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::ExpandCollapse)
    return Selbst<DropDownButtonAutomationPeer>(this);
  return ButtonBaseAutomationPeer::GetPattern(art);
}

AutomationZustand DropDownButtonAutomationPeer::GetZustand() const {
  return MitKlappe(ButtonBaseAutomationPeer::GetZustand(), Klappknopf().IsFlyoutOpen());
}

ExpandCollapseState DropDownButtonAutomationPeer::ExpandCollapseState() const {
  return Klappstand(Klappknopf().IsFlyoutOpen());
}

void DropDownButtonAutomationPeer::Expand() {
  auto& knopf = Klappknopf();
  ElementNotEnabledException::WennInaktiv(&knopf, Ablehnung::Aufklappen);
  knopf.Klappe().Oeffne(knopf.Flyout());
}

void DropDownButtonAutomationPeer::Collapse() {
  Klappknopf().Klappe().Schliesse(true);
}

// ---- Farbknopf ---------------------------------------------------------------------------------

const Typ& ColorPickerAutomationPeer::KlassenTyp() {
  static const Typ typ("ColorPickerAutomationPeer", &DropDownButtonAutomationPeer::KlassenTyp());
  return typ;
}

ColorPickerAutomationPeer::ColorPickerAutomationPeer(Farbknopf* knopf)
    : DropDownButtonAutomationPeer(knopf), waehler_(knopf->Besitzer()) {}

std::shared_ptr<IAutomationMuster> ColorPickerAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Value)
    return Selbst<ColorPickerAutomationPeer>(this);
  return DropDownButtonAutomationPeer::GetPattern(art);
}

Ref<ColorPicker> ColorPickerAutomationPeer::Waehler() const {
  // Ein Knopf, der seinen Wähler erst nach dem Peer bekam, nennt ihn selbst.
  if (auto waehler = waehler_.lock())
    return waehler;
  return static_cast<Farbknopf&>(Knopf()).Besitzer();
}

std::string ColorPickerAutomationPeer::GetName() const {
  if (const auto waehler = Waehler())
    if (std::string name = waehler->AutomationDaten().Name(); !name.empty())
      return name;
  if (std::string name = DropDownButtonAutomationPeer::GetName(); !name.empty())
    return name;
  return std::string(Standardtexte::Text(Standardtext::FarbeWaehlen));
}

std::string ColorPickerAutomationPeer::Value() const {
  const auto waehler = Waehler();
  return waehler ? Farbpalette::Beschreibung(waehler->Color()) : std::string();
}

void ColorPickerAutomationPeer::SetValue(std::optional<std::string_view> value) {
  Ablehnung::Wert(value);
  throw base::UngueltigeOperationFehler(
      "Der Wert des Farbwählers ist nur lesbar; die Farbe setzen die Teile in der Klappe oder Code.");
}

// ---- SplitButton --------------------------------------------------------------------------------

const Typ& SplitButtonAutomationPeer::KlassenTyp() {
  static const Typ typ("SplitButtonAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

SplitButtonAutomationPeer::SplitButtonAutomationPeer(SplitButton* knopf) : UIElementAutomationPeer(knopf) {}

SplitButton& SplitButtonAutomationPeer::Teilknopf() const {
  return static_cast<SplitButton&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> SplitButtonAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Invoke)
    return std::static_pointer_cast<IInvokeProvider>(
        std::static_pointer_cast<SplitButtonAutomationPeer>(shared_from_this()));
  if (art == PatternInterface::ExpandCollapse)
    return std::static_pointer_cast<IExpandCollapseProvider>(
        std::static_pointer_cast<SplitButtonAutomationPeer>(shared_from_this()));
  return UIElementAutomationPeer::GetPattern(art);
}

AutomationZustand SplitButtonAutomationPeer::GetZustand() const {
  return MitKlappe(UIElementAutomationPeer::GetZustand(), Teilknopf().IsFlyoutOpen());
}

void SplitButtonAutomationPeer::Invoke() {
  auto& knopf = Teilknopf();
  ElementNotEnabledException::WennInaktiv(&knopf, Ablehnung::Ausloesen);
  knopf.LoeseHauptteilAus();
}

ExpandCollapseState SplitButtonAutomationPeer::ExpandCollapseState() const {
  return Klappstand(Teilknopf().IsFlyoutOpen());
}

void SplitButtonAutomationPeer::Expand() {
  auto& knopf = Teilknopf();
  ElementNotEnabledException::WennInaktiv(&knopf, Ablehnung::Aufklappen);
  knopf.Klappe().Oeffne(knopf.Flyout());
}

void SplitButtonAutomationPeer::Collapse() {
  Teilknopf().Klappe().Schliesse(true);
}

// ---- ToggleSplitButton --------------------------------------------------------------------------

const Typ& ToggleSplitButtonAutomationPeer::KlassenTyp() {
  static const Typ typ("ToggleSplitButtonAutomationPeer", &SplitButtonAutomationPeer::KlassenTyp());
  return typ;
}

ToggleSplitButtonAutomationPeer::ToggleSplitButtonAutomationPeer(ToggleSplitButton* knopf)
    : SplitButtonAutomationPeer(knopf) {}

std::shared_ptr<IAutomationMuster> ToggleSplitButtonAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Toggle)
    return Selbst<ToggleSplitButtonAutomationPeer>(this);
  if (art == PatternInterface::Invoke)
    return nullptr;
  return SplitButtonAutomationPeer::GetPattern(art);
}

ToggleState ToggleSplitButtonAutomationPeer::ToggleState() const {
  return static_cast<ToggleSplitButton&>(Teilknopf()).IsChecked() ? ui::ToggleState::On
                                                                  : ui::ToggleState::Off;
}

void ToggleSplitButtonAutomationPeer::Toggle() {
  auto& knopf = static_cast<ToggleSplitButton&>(Teilknopf());
  ElementNotEnabledException::WennInaktiv(&knopf, Ablehnung::Umschalten);
  knopf.SetIsChecked(!knopf.IsChecked());
}

// ---- Menu ---------------------------------------------------------------------------------------

const Typ& MenuAutomationPeer::KlassenTyp() {
  static const Typ typ("MenuAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

MenuAutomationPeer::MenuAutomationPeer(Menu* menue) : UIElementAutomationPeer(menue) {}

AutomationRolle MenuAutomationPeer::GetRolle() const {
  const auto menue = Besitzer();
  if (static_cast<Menu&>(*menue).IsMainMenu())
    return AutomationRolle::Menueleiste;
  return UIElementAutomationPeer::GetRolle();
}

// ---- MenuItem -----------------------------------------------------------------------------------

const Typ& MenuItemAutomationPeer::KlassenTyp() {
  static const Typ typ("MenuItemAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

MenuItemAutomationPeer::MenuItemAutomationPeer(MenuItem* eintrag) : UIElementAutomationPeer(eintrag) {}

MenuItem& MenuItemAutomationPeer::Eintrag() const {
  return static_cast<MenuItem&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> MenuItemAutomationPeer::GetPattern(PatternInterface art) {
  const auto e = Owner();
  if (!e)
    return nullptr;
  const auto& eintrag = static_cast<const MenuItem&>(*e);
  const bool untermenue = eintrag.HasItems();
  const auto selbst = std::static_pointer_cast<MenuItemAutomationPeer>(shared_from_this());
  if (art == PatternInterface::Invoke && !untermenue)
    return std::static_pointer_cast<IInvokeProvider>(selbst);
  if (art == PatternInterface::ExpandCollapse && untermenue)
    return std::static_pointer_cast<IExpandCollapseProvider>(selbst);
  if (art == PatternInterface::Toggle && !untermenue && eintrag.IsCheckable())
    return std::static_pointer_cast<IToggleProvider>(selbst);
  return UIElementAutomationPeer::GetPattern(art);
}

AutomationZustand MenuItemAutomationPeer::GetZustand() const {
  auto z = UIElementAutomationPeer::GetZustand();
  if (Eintrag().HasItems())
    z = z | AutomationZustand::HatPopup;
  return z;
}

void MenuItemAutomationPeer::Invoke() {
  auto& eintrag = Eintrag();
  ElementNotEnabledException::WennInaktiv(&eintrag, Ablehnung::Ausloesen);
  MenuItem::Betaetige(eintrag, false);
}

ToggleState MenuItemAutomationPeer::ToggleState() const {
  return Eintrag().IsChecked() ? ui::ToggleState::On : ui::ToggleState::Off;
}

void MenuItemAutomationPeer::Toggle() {
  auto& eintrag = Eintrag();
  ElementNotEnabledException::WennInaktiv(&eintrag, Ablehnung::Umschalten);
  eintrag.SetIsChecked(!eintrag.IsChecked());
}

ExpandCollapseState MenuItemAutomationPeer::ExpandCollapseState() const {
  const auto& eintrag = Eintrag();
  if (!eintrag.HasItems())
    return ui::ExpandCollapseState::LeafNode;
  return Klappstand(eintrag.IsSubmenuOpen());
}

void MenuItemAutomationPeer::Expand() {
  auto& eintrag = Eintrag();
  ElementNotEnabledException::WennInaktiv(&eintrag, Ablehnung::Aufklappen);
  if (!eintrag.HasItems())
    throw base::UngueltigeOperationFehler("Der Eintrag hat kein Untermenü.");
  MenuItem::Betaetige(eintrag, true);
}

void MenuItemAutomationPeer::Collapse() {
  auto& eintrag = Eintrag();
  ElementNotEnabledException::WennInaktiv(&eintrag, Ablehnung::Zuklappen);
  eintrag.SetIsSubmenuOpen(false);
}

}  // namespace velmor::ui
