/*
 * Answers accessibility clients on behalf of chips, their close button, chip groups and segmented
 * controls. Modes, required selection and selected state are read from the control when asked, so
 * a mode switched at run time shows in the next answer. What a peer doesn't decide itself falls
 * through to its base class. A segment looks up its control on each call and hands changes of
 * selection to it, and that control may refuse a removal.
 */
#include "ui/accessibility/peers/Chippeers.h"

#include "base/Fehler.h"
#include "ui/accessibility/peers/Listenhilfe.h"
#include "ui/controls/items/Chip.h"
#include "ui/controls/items/ChipGroup.h"
#include "ui/controls/items/Schliessknopf.h"
#include "ui/controls/items/SegmentedControl.h"
#include "ui/controls/items/SegmentedControlItem.h"
#include "ui/core/Standardtexte.h"

namespace velmor::ui {

namespace {

// The cast back to P is needed because the conversion to the pattern interface starts from the
// concrete peer type. The result shares ownership with the peer, so a client that holds the
// pattern keeps the peer alive. The peer must already belong to a shared_ptr.
template <class P>
std::shared_ptr<IAutomationMuster> Selbst(P* peer) {
  return std::static_pointer_cast<P>(peer->shared_from_this());
}

}  // namespace

// ---- Chip ---------------------------------------------------------------------------------------

const Typ& ChipAutomationPeer::KlassenTyp() {
  // Built on the first call and shared from then on. Taking the base's address through its own
  // KlassenTyp() makes sure the base type exists before this one.
  static const Typ typ("ChipAutomationPeer", &ToggleButtonAutomationPeer::KlassenTyp());
  return typ;
}

ChipAutomationPeer::ChipAutomationPeer(Chip* chip) : ToggleButtonAutomationPeer(chip) {}

std::shared_ptr<IAutomationMuster> ChipAutomationPeer::GetPattern(PatternInterface art) {
  // Checked on each call, so a chip that stops being checkable loses Toggle without needing a new
  // peer.
  if (static_cast<const Chip&>(Umschalter()).IsCheckable())
    return ToggleButtonAutomationPeer::GetPattern(art);
  if (art == PatternInterface::Toggle)
    return nullptr;
  // Names ButtonBaseAutomationPeer directly to step over the override of the toggle button, which
  // serves only the checkable case above.
  return ButtonBaseAutomationPeer::GetPattern(art);
}

AutomationRolle ChipAutomationPeer::GetRolle() const {
  return static_cast<const Chip&>(Umschalter()).WirksameRolle();
}

// ---- Schliessknopf ------------------------------------------------------------------------------

const Typ& SchliessknopfAutomationPeer::KlassenTyp() {
  static const Typ typ("SchliessknopfAutomationPeer", &ButtonBaseAutomationPeer::KlassenTyp());
  return typ;
}

// shared_from_this() requires that a shared_ptr already owns the button. The weak pointer doesn't
// keep the button alive, which is why GetName has to lock it first.
SchliessknopfAutomationPeer::SchliessknopfAutomationPeer(Schliessknopf* knopf)
    : ButtonBaseAutomationPeer(knopf),
      knopf_(std::static_pointer_cast<Schliessknopf>(knopf->shared_from_this())) {}

std::string SchliessknopfAutomationPeer::GetName() const {
  std::string name = ButtonBaseAutomationPeer::GetName();
  // A stored name wins. Past this point name is empty, so the return for a button without a chip
  // yields an empty string.
  if (!name.empty())
    return name;
  const auto knopf = knopf_.lock();
  if (!knopf)
    throw base::ObjektVerworfenFehler("Schliessknopf");
  const Ref<Chip> chip = knopf->ChipVon();
  if (!chip)
    return name;
  // The chip's own automation name goes before its content. With content "Rot" and no name the
  // result is "Entfernen: Rot"; with the name "Farbe Rot" it is "Entfernen: Farbe Rot".
  std::string chipname = chip->AutomationDaten().Name();
  if (chipname.empty())
    chipname = Listenhilfe::Kopfname(chip->Content());
  return std::string(Standardtexte::Text(Standardtext::Entfernen)) + ": " + chipname;
}

// ---- ChipGroup ----------------------------------------------------------------------------------

const Typ& ChipGroupAutomationPeer::KlassenTyp() {
  static const Typ typ("ChipGroupAutomationPeer", &SelectorAutomationPeer::KlassenTyp());
  return typ;
}

ChipGroupAutomationPeer::ChipGroupAutomationPeer(ChipGroup* gruppe) : SelectorAutomationPeer(gruppe) {}

bool ChipGroupAutomationPeer::CanSelectMultiple() const {
  // Any mode other than Single counts as multiple, so a mode added later would too.
  return static_cast<const ChipGroup&>(Liste()).SelectionMode() != SelectionMode::Single;
}

bool ChipGroupAutomationPeer::IsSelectionRequired() const {
  return static_cast<const ChipGroup&>(Liste()).IsSelectionRequired();
}

// ---- SegmentedControl ---------------------------------------------------------------------------

const Typ& SegmentedControlAutomationPeer::KlassenTyp() {
  static const Typ typ("SegmentedControlAutomationPeer", &SelectorAutomationPeer::KlassenTyp());
  return typ;
}

SegmentedControlAutomationPeer::SegmentedControlAutomationPeer(SegmentedControl* feld)
    : SelectorAutomationPeer(feld) {}

AutomationRolle SegmentedControlAutomationPeer::GetRolle() const {
  // Goes through the virtual CanSelectMultiple(), so role and selection answer can't drift apart,
  // even in a derived peer.
  return CanSelectMultiple() ? AutomationRolle::Gruppe : AutomationRolle::Optionsgruppe;
}

bool SegmentedControlAutomationPeer::CanSelectMultiple() const {
  return static_cast<const SegmentedControl&>(Liste()).SelectionMode() != SelectionMode::Single;
}

bool SegmentedControlAutomationPeer::IsSelectionRequired() const {
  return static_cast<const SegmentedControl&>(Liste()).IsSelectionRequired();
}

// ---- SegmentedControlItem -----------------------------------------------------------------------

const Typ& SegmentedControlItemAutomationPeer::KlassenTyp() {
  static const Typ typ("SegmentedControlItemAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

SegmentedControlItemAutomationPeer::SegmentedControlItemAutomationPeer(SegmentedControlItem* segment)
    : UIElementAutomationPeer(segment) {}

Ref<SegmentedControl> SegmentedControlItemAutomationPeer::Feld() const {
  Ref<ItemsControl> liste = ItemsControl::ItemsControlFromItemContainer(Besitzer().get());
  // The static cast below is valid only after this type check. A segment in no list, or in a list
  // of another type, gets null, and the callers treat that as having no control.
  if (!liste || !liste->TypVon().IstEin(SegmentedControl::KlassenTyp()))
    return nullptr;
  return std::static_pointer_cast<SegmentedControl>(liste);
}

std::shared_ptr<IAutomationMuster> SegmentedControlItemAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::SelectionItem)
    return Selbst<SegmentedControlItemAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

AutomationRolle SegmentedControlItemAutomationPeer::GetRolle() const {
  // Looked up once, so the null check and the mode refer to the same control.
  const auto feld = Feld();
  return feld && feld->SelectionMode() != SelectionMode::Single ? AutomationRolle::Umschaltflaeche
                                                                : AutomationRolle::Optionsfeld;
}

std::string SegmentedControlItemAutomationPeer::GetName() const {
  std::string name = UIElementAutomationPeer::GetName();
  return name.empty() ? Listenhilfe::Kopfname(static_cast<const SegmentedControlItem&>(*Besitzer()).Content())
                      : name;
}

AutomationZustand SegmentedControlItemAutomationPeer::GetZustand() const {
  auto z = UIElementAutomationPeer::GetZustand();
  // Selection is reported as Angekreuzt rather than Ausgewaehlt, in keeping with the roles above,
  // option field and toggle.
  if (Selector::GetIsSelected(Besitzer().get()))
    z = z | AutomationZustand::Angekreuzt;
  return z;
}

Ref<UIElement> SegmentedControlItemAutomationPeer::SelectionContainer() const {
  return Feld();
}

void SegmentedControlItemAutomationPeer::Select() {
  const auto segment = Besitzer();
  // Runs before the lookup, so the enabled check applies even to a segment without a control. The
  // local reference keeps the segment alive while the selection changes.
  ElementNotEnabledException::WennInaktiv(segment.get(), Ablehnung::Waehlen);
  if (const auto feld = Feld())
    feld->Waehle(*segment, false);
}

void SegmentedControlItemAutomationPeer::AddToSelection() {
  const auto segment = Besitzer();
  // Same check and same refusal reason as in Select; the two differ only in the flag passed to
  // Waehle.
  ElementNotEnabledException::WennInaktiv(segment.get(), Ablehnung::Waehlen);
  if (const auto feld = Feld())
    feld->Waehle(*segment, true);
}

void SegmentedControlItemAutomationPeer::RemoveFromSelection() {
  const auto segment = Besitzer();
  const auto feld = Feld();
  // A false result from WaehleAb is the control's refusal and becomes an exception, so the client
  // learns that nothing was deselected.
  if (feld && !feld->WaehleAb(*segment))
    throw base::UngueltigeOperationFehler("Ein Segment muss gewählt bleiben (Pflichtwahl).");
}

}  // namespace velmor::ui
