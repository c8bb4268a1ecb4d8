/*
 * Lets automation clients read and operate controls that open and close, and gives names to some
 * headed containers. A client asks GetPattern for ExpandCollapse or Value; a supporting peer
 * returns itself under that interface, and other requests go up to the base class. Reads go
 * straight to the control at the moment of the call, so the peers here keep no copy of its state.
 * Writes pass the enabled check first and only then reach the control's setter. GetName prefers
 * the name the base class delivers and falls back to a header, a category name or a standard text.
 */
#include "ui/accessibility/peers/Aufklapppeers.h"

#include "ui/accessibility/peers/Listenhilfe.h"
#include "ui/controls/items/AutoCompleteBox.h"
#include "ui/controls/items/SearchBox.h"
#include "ui/controls/propertygrid/PropertyGrid.h"
#include "ui/controls/propertygrid/PropertyGridRow.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/Expander.h"
#include "ui/core/GroupBox.h"
#include "ui/core/Standardtexte.h"

namespace velmor::ui {

namespace {

// The peer must already be owned by a shared_ptr, because shared_from_this throws bad_weak_ptr
// otherwise. The returned pointer shares that ownership, so a client holding the pattern also
// keeps the peer alive.
template <class P>
std::shared_ptr<IAutomationMuster> Selbst(P* peer) {
  return std::static_pointer_cast<P>(peer->shared_from_this());
}

// Knows just two states; no partly open or leaf state is reported. It is a free function because
// inside the peers the method ExpandCollapseState hides the enum of the same name, which is also
// why the class declarations write ui:: before the type.
ExpandCollapseState Klappzustand(bool offen) {
  return offen ? ExpandCollapseState::Expanded : ExpandCollapseState::Collapsed;
}

}  // namespace

// ---- Expander -----------------------------------------------------------------------------------

const Typ& ExpanderAutomationPeer::KlassenTyp() {
  // Built once on the first call and kept until the program ends. The second argument links to the
  // type of the C++ base class, so both must change together when the inheritance changes.
  static const Typ typ("ExpanderAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

ExpanderAutomationPeer::ExpanderAutomationPeer(Expander* expander) : UIElementAutomationPeer(expander) {}

Expander& ExpanderAutomationPeer::Klappe() const {
  // The cast is unchecked. It holds because the constructor accepts nothing but an Expander.
  return static_cast<Expander&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> ExpanderAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::ExpandCollapse)
    return Selbst<ExpanderAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::string ExpanderAutomationPeer::GetName() const {
  std::string name = UIElementAutomationPeer::GetName();
  // The header is consulted only when the base name is empty, so an explicitly set name wins over
  // the header.
  return name.empty() ? Listenhilfe::Kopfname(Klappe().Header()) : name;
}

ExpandCollapseState ExpanderAutomationPeer::ExpandCollapseState() const {
  return Klappzustand(Klappe().IsExpanded());
}

void ExpanderAutomationPeer::Expand() {
  auto& klappe = Klappe();
  // Runs before the setter, so that an Expander refused here keeps its state. The second argument
  // tells the check which action was refused.
  ElementNotEnabledException::WennInaktiv(&klappe, Ablehnung::Aufklappen);
  // Sets a fixed target instead of toggling: Expand on an open Expander asks for open again and
  // does not close it.
  klappe.SetIsExpanded(true);
}

void ExpanderAutomationPeer::Collapse() {
  auto& klappe = Klappe();
  ElementNotEnabledException::WennInaktiv(&klappe, Ablehnung::Zuklappen);
  klappe.SetIsExpanded(false);
}

// ---- GroupBox -----------------------------------------------------------------------------------

const Typ& GroupBoxAutomationPeer::KlassenTyp() {
  static const Typ typ("GroupBoxAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

GroupBoxAutomationPeer::GroupBoxAutomationPeer(GroupBox* gruppe) : UIElementAutomationPeer(gruppe) {}

// Same order as for the Expander: base name first, then the name derived from the header. This
// peer adds no pattern in GetPattern, as a group box has nothing to open.
std::string GroupBoxAutomationPeer::GetName() const {
  std::string name = UIElementAutomationPeer::GetName();
  return name.empty() ? Listenhilfe::Kopfname(static_cast<GroupBox&>(*Besitzer()).Header()) : name;
}

// ---- PropertyGrid -------------------------------------------------------------------------------

const Typ& PropertyGridAutomationPeer::KlassenTyp() {
  static const Typ typ("PropertyGridAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

PropertyGridAutomationPeer::PropertyGridAutomationPeer(PropertyGrid* raster)
    : UIElementAutomationPeer(raster) {}

std::string PropertyGridAutomationPeer::GetName() const {
  std::string name = UIElementAutomationPeer::GetName();
  return name.empty() ? std::string(Standardtexte::Text(Standardtext::Eigenschaften)) : name;
}

// ---- PropertyGridCategory -----------------------------------------------------------------------

const Typ& PropertyGridCategoryAutomationPeer::KlassenTyp() {
  static const Typ typ("PropertyGridCategoryAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

PropertyGridCategoryAutomationPeer::PropertyGridCategoryAutomationPeer(PropertyGridCategory* kategorie)
    : UIElementAutomationPeer(kategorie) {}

PropertyGridCategory& PropertyGridCategoryAutomationPeer::Kategorie() const {
  return static_cast<PropertyGridCategory&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> PropertyGridCategoryAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::ExpandCollapse)
    return Selbst<PropertyGridCategoryAutomationPeer>(this);
  // Requests other than ExpandCollapse must reach the base class, or patterns it offers would
  // vanish for categories.
  return UIElementAutomationPeer::GetPattern(art);
}

std::string PropertyGridCategoryAutomationPeer::GetName() const {
  std::string name = UIElementAutomationPeer::GetName();
  return name.empty() ? Kategorie().Name() : name;
}

// Reports the open state a second time as a flag, next to ExpandCollapseState. Both read
// IsExpanded, so they agree; the flag is only added, and the other flags of the base class pass
// through unchanged.
AutomationZustand PropertyGridCategoryAutomationPeer::GetZustand() const {
  const AutomationZustand z = UIElementAutomationPeer::GetZustand();
  return Kategorie().IsExpanded() ? (z | AutomationZustand::Aufgeklappt) : z;
}

ExpandCollapseState PropertyGridCategoryAutomationPeer::ExpandCollapseState() const {
  return Klappzustand(Kategorie().IsExpanded());
}

void PropertyGridCategoryAutomationPeer::Expand() {
  auto& kategorie = Kategorie();
  ElementNotEnabledException::WennInaktiv(&kategorie, Ablehnung::Aufklappen);
  kategorie.SetIsExpanded(true);
}

void PropertyGridCategoryAutomationPeer::Collapse() {
  auto& kategorie = Kategorie();
  ElementNotEnabledException::WennInaktiv(&kategorie, Ablehnung::Zuklappen);
  kategorie.SetIsExpanded(false);
}

// ---- AutoCompleteBox ----------------------------------------------------------------------------

const Typ& AutoCompleteBoxAutomationPeer::KlassenTyp() {
  static const Typ typ("AutoCompleteBoxAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

AutoCompleteBoxAutomationPeer::AutoCompleteBoxAutomationPeer(AutoCompleteBox* feld)
    : UIElementAutomationPeer(feld) {}

AutoCompleteBox& AutoCompleteBoxAutomationPeer::Feld() const {
  return static_cast<AutoCompleteBox&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> AutoCompleteBoxAutomationPeer::GetPattern(PatternInterface art) {
  // One object serves both patterns, since the text methods and the expand methods do not clash by
  // name. Expand and Collapse here move the suggestion list, not the box itself.
  if (art == PatternInterface::Value || art == PatternInterface::ExpandCollapse)
    return Selbst<AutoCompleteBoxAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

ExpandCollapseState AutoCompleteBoxAutomationPeer::ExpandCollapseState() const {
  return Klappzustand(Feld().IsDropDownOpen());
}

void AutoCompleteBoxAutomationPeer::Expand() {
  auto& feld = Feld();
  ElementNotEnabledException::WennInaktiv(&feld, Ablehnung::Aufklappen);
  feld.SetIsDropDownOpen(true);
}

void AutoCompleteBoxAutomationPeer::Collapse() {
  auto& feld = Feld();
  ElementNotEnabledException::WennInaktiv(&feld, Ablehnung::Zuklappen);
  feld.SetIsDropDownOpen(false);
}

std::string AutoCompleteBoxAutomationPeer::Value() const {
  return Feld().Text();
}

bool AutoCompleteBoxAutomationPeer::IsReadOnly() const {
  // Depends on the enabled state alone, which matches the one condition SetValue checks on the
  // box.
  return !Feld().IsEnabled();
}

void AutoCompleteBoxAutomationPeer::SetValue(std::optional<std::string_view> value) {
  // Unpacks the optional before the box is touched, so a rejected argument is reported ahead of a
  // disabled box.
  const std::string_view text = Ablehnung::Wert(value);
  auto& feld = Feld();
  ElementNotEnabledException::WennInaktiv(&feld, Ablehnung::WertSetzen);
  // The view points into the caller's memory, hence the own string handed to the box.
  feld.SetText(std::string(text));
}

bool AutoCompleteBoxAutomationPeer::SetFocus() {
  auto& feld = Feld();
  if (const Ref<TextBox>& text = feld.Textteil())
    return text->Focus();
  return feld.Focus();
}

// ---- SearchBox ----------------------------------------------------------------------------------

const Typ& SearchBoxAutomationPeer::KlassenTyp() {
  // The parent is the AutoCompleteBox peer and not UIElementAutomationPeer, matching the C++ base
  // class.
  static const Typ typ("SearchBoxAutomationPeer", &AutoCompleteBoxAutomationPeer::KlassenTyp());
  return typ;
}

SearchBoxAutomationPeer::SearchBoxAutomationPeer(SearchBox* feld) : AutoCompleteBoxAutomationPeer(feld) {}

bool SearchBoxAutomationPeer::HatQuelle() const {
  return Feld().ItemsSource() != nullptr;
}

std::shared_ptr<IAutomationMuster> SearchBoxAutomationPeer::GetPattern(PatternInterface art) {
  // Must answer nullptr itself: passed on, the request would reach the base class, which returns
  // the peer for ExpandCollapse unconditionally. Value stays available without a source.
  if (art == PatternInterface::ExpandCollapse && !HatQuelle())
    return nullptr;
  return AutoCompleteBoxAutomationPeer::GetPattern(art);
}

AutomationZustand SearchBoxAutomationPeer::GetZustand() const {
  const auto flaggen = AutomationZustand::HatPopup | AutomationZustand::Editierbar;
  const auto z = AutoCompleteBoxAutomationPeer::GetZustand();
  // Sets or clears both flags together. Clearing matters too, because the base state might already
  // contain one of them. The source is looked up on each call, so the answer changes as soon as
  // ItemsSource does.
  return HatQuelle() ? (z | flaggen) : (z & ~flaggen);
}

}  // namespace velmor::ui
