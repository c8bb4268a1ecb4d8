#include "ui/accessibility/peers/Listenpeers.h"

#include "ui/accessibility/peers/Listenhilfe.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/navigation/TabControl.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

namespace {

constexpr const char* kOhneListe = "Der Eintrag gehört zu keiner Liste.";

template <class P>
std::shared_ptr<IAutomationMuster> Selbst(P* peer) {
  return std::static_pointer_cast<P>(peer->shared_from_this());
}

// Der Auswahlanbieter des Peers der Liste, wenn er einer ist.
std::shared_ptr<ISelectionProvider> AuswahlVon(Selector& liste) {
  return std::dynamic_pointer_cast<ISelectionProvider>(UIElementAutomationPeer::CreatePeerForElement(&liste));
}

}  // namespace

// ---- Selector -----------------------------------------------------------------------------------

const Typ& SelectorAutomationPeer::KlassenTyp() {
  static const Typ typ("SelectorAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

SelectorAutomationPeer::SelectorAutomationPeer(Selector* liste) : UIElementAutomationPeer(liste) {}

Selector& SelectorAutomationPeer::Liste() const {
  return static_cast<Selector&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> SelectorAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Selection || art == PatternInterface::Grid)
    return Selbst<SelectorAutomationPeer>(this);
  if (art == PatternInterface::Scroll) {
    const auto e = Owner();
    return e ? Listenhilfe::Bildlauf(static_cast<Selector&>(*e)) : nullptr;
  }
  return UIElementAutomationPeer::GetPattern(art);
}

AutomationZustand SelectorAutomationPeer::GetZustand() const {
  auto z = UIElementAutomationPeer::GetZustand();
  if (CanSelectMultiple())
    z = z | AutomationZustand::Mehrfachauswahl;
  return z;
}

bool SelectorAutomationPeer::CanSelectMultiple() const {
  const auto& liste = Liste();
  if (!liste.TypVon().IstEin(ListBox::KlassenTyp()))
    return false;
  return static_cast<const ListBox&>(liste).SelectionMode() != SelectionMode::Single;
}

std::vector<Ref<UIElement>> SelectorAutomationPeer::GetSelection() const {
  std::vector<Ref<UIElement>> gewaehlt;
  auto& liste = Liste();
  const Ref<Panel>& panel = liste.Host();
  if (!panel)
    return gewaehlt;
  panel->JedesElement([&](UIElement& kind) {
    if (Selector::GetIsSelected(&kind) && liste.Generator().IndexFromContainer(&kind) >= 0)
      gewaehlt.push_back(std::static_pointer_cast<UIElement>(kind.shared_from_this()));
  });
  return gewaehlt;
}

std::int32_t SelectorAutomationPeer::RowCount() const {
  return Liste().Items().Count();
}

// ---- TabControl ---------------------------------------------------------------------------------

const Typ& TabControlAutomationPeer::KlassenTyp() {
  static const Typ typ("TabControlAutomationPeer", &SelectorAutomationPeer::KlassenTyp());
  return typ;
}

TabControlAutomationPeer::TabControlAutomationPeer(TabControl* reiter) : SelectorAutomationPeer(reiter) {}

// ---- ComboBox -----------------------------------------------------------------------------------

const Typ& ComboBoxAutomationPeer::KlassenTyp() {
  static const Typ typ("ComboBoxAutomationPeer", &SelectorAutomationPeer::KlassenTyp());
  return typ;
}

ComboBoxAutomationPeer::ComboBoxAutomationPeer(ComboBox* feld) : SelectorAutomationPeer(feld) {}

ComboBox& ComboBoxAutomationPeer::Feld() const {
  return static_cast<ComboBox&>(Liste());
}

std::shared_ptr<IAutomationMuster> ComboBoxAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Value || art == PatternInterface::ExpandCollapse)
    return Selbst<ComboBoxAutomationPeer>(this);
  return SelectorAutomationPeer::GetPattern(art);
}

AutomationZustand ComboBoxAutomationPeer::GetZustand() const {
  auto z = SelectorAutomationPeer::GetZustand() | AutomationZustand::HatPopup;
  if (Feld().IsEditable())
    z = z | AutomationZustand::Editierbar;
  return z;
}

ExpandCollapseState ComboBoxAutomationPeer::ExpandCollapseState() const {
  return Feld().IsDropDownOpen() ? ui::ExpandCollapseState::Expanded : ui::ExpandCollapseState::Collapsed;
}

void ComboBoxAutomationPeer::Expand() {
  auto& feld = Feld();
  ElementNotEnabledException::WennInaktiv(&feld, Ablehnung::Aufklappen);
  feld.SetIsDropDownOpen(true);
}

void ComboBoxAutomationPeer::Collapse() {
  auto& feld = Feld();
  ElementNotEnabledException::WennInaktiv(&feld, Ablehnung::Zuklappen);
  feld.SetIsDropDownOpen(false);
}

std::string ComboBoxAutomationPeer::Value() const {
  const auto& feld = Feld();
  if (feld.IsEditable())
    return feld.Text();
  const ObjektRef gezeigt = feld.SelectionBoxItem();
  if (!gezeigt)
    return {};
  if (gezeigt->TypVon().IstEin(UIElement::KlassenTyp()))
    return UIElementAutomationPeer::CreatePeerForElement(static_cast<UIElement*>(gezeigt.get()))->GetName();
  return gezeigt->ToString();
}

bool ComboBoxAutomationPeer::IsReadOnly() const {
  const auto& feld = Feld();
  return !feld.IsEditable() || feld.IsReadOnly();
}

void ComboBoxAutomationPeer::SetValue(std::optional<std::string_view> value) {
  const std::string_view text = Ablehnung::Wert(value);
  auto& feld = Feld();
  if (!feld.IsEditable())
    throw base::UngueltigeOperationFehler("Das Klappfeld ist nicht editierbar; einen Eintrag wählen.");
  ElementNotEnabledException::WennInaktiv(&feld, Ablehnung::WertSetzen);
  if (feld.IsReadOnly())
    Ablehnung::Unmoeglich(Ablehnung::WertSetzen, "Das Feld ist schreibgeschützt.");
  feld.SetText(std::string(text));
}

bool ComboBoxAutomationPeer::SetFocus() {
  auto& feld = Feld();
  if (feld.IsEditable())
    if (const auto& eingabe = feld.Textfeld())
      return eingabe->Focus();
  return feld.Focus();
}

// ---- Einträge -----------------------------------------------------------------------------------

const Typ& SelectorItemAutomationPeer::KlassenTyp() {
  static const Typ typ("SelectorItemAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

SelectorItemAutomationPeer::SelectorItemAutomationPeer(UIElement* eintrag)
    : UIElementAutomationPeer(eintrag) {}

Ref<Selector> SelectorItemAutomationPeer::Liste() const {
  const auto eintrag = Besitzer();
  auto liste = ItemsControl::ItemsControlFromItemContainer(eintrag.get());
  if (!liste || !liste->TypVon().IstEin(Selector::KlassenTyp()))
    return nullptr;
  return std::static_pointer_cast<Selector>(liste);
}

std::shared_ptr<IAutomationMuster> SelectorItemAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::SelectionItem || art == PatternInterface::GridItem ||
      art == PatternInterface::ScrollItem)
    return Selbst<SelectorItemAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::int32_t SelectorItemAutomationPeer::Row() const {
  const auto liste = Liste();
  return liste ? liste->Generator().IndexFromContainer(Besitzer().get()) : -1;
}

std::int32_t SelectorItemAutomationPeer::GetPositionInSet() const {
  return Row() + 1;
}

std::int32_t SelectorItemAutomationPeer::GetSizeOfSet() const {
  const auto liste = Liste();
  return liste ? liste->Items().Count() : 0;
}

Ref<UIElement> SelectorItemAutomationPeer::SelectionContainer() const {
  return Liste();
}

void SelectorItemAutomationPeer::Select() {
  const auto eintrag = Besitzer();
  ElementNotEnabledException::WennInaktiv(eintrag.get(), Ablehnung::Waehlen);
  const auto liste = Liste();
  if (!liste)
    throw base::UngueltigeOperationFehler(kOhneListe);
  liste->WaehleNur(eintrag.get());
}

void SelectorItemAutomationPeer::AddToSelection() {
  const auto eintrag = Besitzer();
  ElementNotEnabledException::WennInaktiv(eintrag.get(), Ablehnung::ZurAuswahl);
  const auto liste = Liste();
  if (!liste)
    throw base::UngueltigeOperationFehler(kOhneListe);
  if (Selector::GetIsSelected(eintrag.get())) {
    Selector::SetIsSelected(eintrag.get(), true);
    return;
  }
  auto& modell = liste->Modell();
  modell.Pruefe();
  modell.Verdichte();
  const auto auswahl = AuswahlVon(*liste);
  if (!modell.Gewaehlte().empty() && !(auswahl && auswahl->CanSelectMultiple()))
    throw base::UngueltigeOperationFehler("Die Liste erlaubt nur eine Auswahl.");
  Selector::SetIsSelected(eintrag.get(), true);
}

void SelectorItemAutomationPeer::RemoveFromSelection() {
  const auto eintrag = Besitzer();
  ElementNotEnabledException::WennInaktiv(eintrag.get(), Ablehnung::AusAuswahl);
  const auto liste = Liste();
  if (!liste)
    throw base::UngueltigeOperationFehler(kOhneListe);
  if (Selector::GetIsSelected(eintrag.get())) {
    const auto auswahl = AuswahlVon(*liste);
    if (auswahl && auswahl->IsSelectionRequired())
      throw base::UngueltigeOperationFehler("Hier muss ein Eintrag gewählt bleiben.");
  }
  Selector::SetIsSelected(eintrag.get(), false);
}

void SelectorItemAutomationPeer::ScrollIntoView() {
  const auto liste = Liste();
  if (!liste)
    return;
  if (const std::int32_t zeile = liste->Generator().IndexFromContainer(Besitzer().get()); zeile >= 0)
    liste->BringIndexIntoView(zeile);
}

// ---- TabItem ------------------------------------------------------------------------------------

const Typ& TabItemAutomationPeer::KlassenTyp() {
  static const Typ typ("TabItemAutomationPeer", &SelectorItemAutomationPeer::KlassenTyp());
  return typ;
}

TabItemAutomationPeer::TabItemAutomationPeer(TabItem* reiter) : SelectorItemAutomationPeer(reiter) {}

std::string TabItemAutomationPeer::GetName() const {
  std::string name = SelectorItemAutomationPeer::GetName();
  if (!name.empty())
    return name;
  return Listenhilfe::Kopfname(static_cast<TabItem&>(*Besitzer()).Header());
}

}  // namespace velmor::ui
