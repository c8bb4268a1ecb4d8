/*
 * Answers accessibility clients for docked tab groups with their headers and contents, and for the
 * wizard with its step list and steps. Containers collect their selected children when asked, and
 * children pass a selection on to the header or the wizard, so no peer keeps a selection of its
 * own. Names follow one pattern: the stored text first, otherwise a title or standard text
 * computed at that moment. Both families hold to a single selection, so requests that would break
 * it end in an exception.
 */
#include "ui/accessibility/peers/Dockpeers.h"

#include <functional>

#include "ui/accessibility/peers/Listenhilfe.h"
#include "ui/controls/dialogs/Wizard.h"
#include "ui/controls/dialogs/WizardPage.h"
#include "ui/controls/dialogs/WizardStepItem.h"
#include "ui/controls/docking/DockContent.h"
#include "ui/controls/docking/DockTabGroup.h"
#include "ui/controls/docking/DockTabHeader.h"
#include "ui/core/Standardtexte.h"

namespace velmor::ui {

namespace {

// Shared by AddToSelection and RemoveFromSelection of the step, which refuse for the same reason.
constexpr const char* kEinSchritt = "Die Schrittliste hat genau einen gewählten Schritt.";

template <class P>
std::shared_ptr<IAutomationMuster> Selbst(P* peer) {
  return std::static_pointer_cast<P>(peer->shared_from_this());
}

// Der gespeicherte Text, sonst der berechnete.
std::string Oder(std::string gespeichert, const std::function<std::string()>& berechnet) {
  // The callable runs only when the stored text is empty, so a stored name costs no lookup of page
  // or content. It is called before Oder returns, so the lambdas may capture this.
  return gespeichert.empty() ? berechnet() : gespeichert;
}

// Adds the selected flag and leaves the other state bits as the base peer reported them.
AutomationZustand MitAuswahl(AutomationZustand z, bool gewaehlt) {
  return gewaehlt ? (z | AutomationZustand::Ausgewaehlt) : z;
}

}  // namespace

// ---- DockTabGroup -------------------------------------------------------------------------------

const Typ& DockTabGroupAutomationPeer::KlassenTyp() {
  static const Typ typ("DockTabGroupAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

DockTabGroupAutomationPeer::DockTabGroupAutomationPeer(DockTabGroup* gruppe)
    : UIElementAutomationPeer(gruppe) {}

DockTabGroup& DockTabGroupAutomationPeer::Gruppe() const {
  return static_cast<DockTabGroup&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> DockTabGroupAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Selection)
    return Selbst<DockTabGroupAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::string DockTabGroupAutomationPeer::GetName() const {
  return Oder(UIElementAutomationPeer::GetName(), [this] {
    // The computed name changes with the selected content. A group with nothing selected has an
    // empty name.
    const Ref<DockContent> gewaehlt = Gruppe().SelectedContent();
    return gewaehlt ? gewaehlt->Title() : std::string();
  });
}

bool DockTabGroupAutomationPeer::IsSelectionRequired() const {
  // An empty group has nothing that could be selected, so it must not claim that a selection is
  // required.
  return Gruppe().Contents().Count() > 0;
}

std::vector<Ref<UIElement>> DockTabGroupAutomationPeer::GetSelection() const {
  std::vector<Ref<UIElement>> gewaehlt;
  // Returns the header elements, not the contents, since the headers are what offers
  // SelectionItem. Null entries are skipped, and an empty result is possible.
  for (const Ref<DockTabHeader>& reiter : Gruppe().Reiter())
    if (reiter && reiter->IsSelected())
      gewaehlt.push_back(reiter);
  return gewaehlt;
}

// ---- DockTabHeader ------------------------------------------------------------------------------

const Typ& DockTabHeaderAutomationPeer::KlassenTyp() {
  static const Typ typ("DockTabHeaderAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

DockTabHeaderAutomationPeer::DockTabHeaderAutomationPeer(DockTabHeader* reiter)
    : UIElementAutomationPeer(reiter) {}

DockTabHeader& DockTabHeaderAutomationPeer::Reiter() const {
  return static_cast<DockTabHeader&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> DockTabHeaderAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::SelectionItem)
    return Selbst<DockTabHeaderAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

AutomationZustand DockTabHeaderAutomationPeer::GetZustand() const {
  return MitAuswahl(UIElementAutomationPeer::GetZustand(), Reiter().IsSelected());
}

std::int32_t DockTabHeaderAutomationPeer::GetPositionInSet() const {
  const auto& reiter = Reiter();
  const Ref<DockTabGroup> gruppe = reiter.Group();
  // The position is that of the header's content within the group, not of the header among the
  // headers. The second of three contents has index 1 and reports 2; a header without a group
  // reports 0.
  return gruppe ? gruppe->Contents().IndexOf(reiter.Inhalt().get()) + 1 : 0;
}

std::int32_t DockTabHeaderAutomationPeer::GetSizeOfSet() const {
  const Ref<DockTabGroup> gruppe = Reiter().Group();
  // Counts the same collection that GetPositionInSet searches, so position and size belong
  // together.
  return gruppe ? gruppe->Contents().Count() : 0;
}

Ref<UIElement> DockTabHeaderAutomationPeer::SelectionContainer() const {
  return Reiter().Group();
}

void DockTabHeaderAutomationPeer::Select() {
  auto& reiter = Reiter();
  // Must come before Waehle(), so that a disabled header is refused before anything is switched.
  ElementNotEnabledException::WennInaktiv(&reiter, Ablehnung::Waehlen);
  reiter.Waehle();
}

void DockTabHeaderAutomationPeer::AddToSelection() {
  // Adding can't extend a single selection, so it switches to this header, including the enabled
  // check in Select.
  Select();
}

void DockTabHeaderAutomationPeer::RemoveFromSelection() {
  // Only a selected header is refused. For an unselected one the requested state already holds, so
  // the call returns quietly.
  if (Reiter().IsSelected())
    throw base::UngueltigeOperationFehler("Ein Reiter bleibt gewählt.");
}

// ---- DockContent --------------------------------------------------------------------------------

const Typ& DockContentAutomationPeer::KlassenTyp() {
  static const Typ typ("DockContentAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

DockContentAutomationPeer::DockContentAutomationPeer(DockContent* inhalt) : UIElementAutomationPeer(inhalt) {}

std::string DockContentAutomationPeer::GetName() const {
  // Uses the content's title, the same source the group's peer draws on for its selected content,
  // so both agree when neither has a stored name.
  return Oder(UIElementAutomationPeer::GetName(),
              [this] { return static_cast<DockContent&>(*Besitzer()).Title(); });
}

// ---- Wizard -------------------------------------------------------------------------------------

const Typ& WizardAutomationPeer::KlassenTyp() {
  static const Typ typ("WizardAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

WizardAutomationPeer::WizardAutomationPeer(Wizard* wizard) : UIElementAutomationPeer(wizard) {}

std::string WizardAutomationPeer::GetName() const {
  return Oder(UIElementAutomationPeer::GetName(), [this] {
    // Read anew on each question, so without a stored name the wizard's name changes with every
    // page. With no current page it is empty.
    const Ref<WizardPage> seite = static_cast<Wizard&>(*Besitzer()).CurrentPage();
    return seite ? seite->Title() : std::string();
  });
}

// ---- Schrittliste -------------------------------------------------------------------------------

const Typ& WizardStepListAutomationPeer::KlassenTyp() {
  static const Typ typ("WizardStepListAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

WizardStepListAutomationPeer::WizardStepListAutomationPeer(WizardSchrittliste* liste)
    : UIElementAutomationPeer(liste) {}

// Climbs the visual parents, starting above the list itself, up to the nearest wizard. The caller
// must reckon with null.
Ref<Wizard> WizardStepListAutomationPeer::Assistent() const {
  Ref<Visual> v = Besitzer()->VisualParent();
  // The loop ends at the root or after 1024 ancestors, so it terminates even if the parent chain
  // were to run in a circle.
  for (std::int32_t i = 0; v && i < 1024; ++i, v = v->VisualParent())
    if (v->TypVon().IstEin(Wizard::KlassenTyp()))
      return std::static_pointer_cast<Wizard>(v);
  return nullptr;
}

std::shared_ptr<IAutomationMuster> WizardStepListAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Selection)
    return Selbst<WizardStepListAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::string WizardStepListAutomationPeer::GetName() const {
  return Oder(UIElementAutomationPeer::GetName(),
              [] { return std::string(Standardtexte::Text(Standardtext::Schritte)); });
}

std::vector<Ref<UIElement>> WizardStepListAutomationPeer::GetSelection() const {
  std::vector<Ref<UIElement>> gewaehlt;
  // A list outside a wizard reports an empty selection, although IsSelectionRequired() still
  // answers true.
  if (const Ref<Wizard> wizard = Assistent())
    for (const Ref<WizardStepItem>& schritt : wizard->Schrittfolge())
      if (schritt && schritt->State() == WizardStepState::Current)
        gewaehlt.push_back(schritt);
  return gewaehlt;
}

// ---- Schritt ------------------------------------------------------------------------------------

const Typ& WizardStepItemAutomationPeer::KlassenTyp() {
  static const Typ typ("WizardStepItemAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

WizardStepItemAutomationPeer::WizardStepItemAutomationPeer(WizardStepItem* schritt)
    : UIElementAutomationPeer(schritt) {}

WizardStepItem& WizardStepItemAutomationPeer::Schritt() const {
  return static_cast<WizardStepItem&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> WizardStepItemAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::SelectionItem)
    return Selbst<WizardStepItemAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::string WizardStepItemAutomationPeer::GetName() const {
  return Oder(UIElementAutomationPeer::GetName(), [this] {
    // A step without a page has an empty name unless one is stored.
    const Ref<WizardPage> seite = Schritt().Seite();
    return seite ? seite->Title() : std::string();
  });
}

std::string WizardStepItemAutomationPeer::GetHelpText() const {
  return Oder(UIElementAutomationPeer::GetHelpText(), [this] {
    // The order of the two values matters, position first and then size: step 2 in a sequence of 4
    // reads "Schritt 2 von 4". Both come from the virtual methods below, so the text matches what
    // the client gets when it asks for them directly.
    return Listenhilfe::Fuelle(Standardtexte::Text(Standardtext::SchrittVon),
                               {std::to_string(GetPositionInSet()), std::to_string(GetSizeOfSet())});
  });
}

AutomationZustand WizardStepItemAutomationPeer::GetZustand() const {
  return MitAuswahl(UIElementAutomationPeer::GetZustand(), Schritt().State() == WizardStepState::Current);
}

std::int32_t WizardStepItemAutomationPeer::GetPositionInSet() const {
  // Passed on without adding 1, unlike the tab header, which starts from an index.
  return Schritt().Nummer();
}

std::int32_t WizardStepItemAutomationPeer::GetSizeOfSet() const {
  const Ref<Wizard> wizard = Schritt().Wizard();
  // A step without a wizard has set size 0. The cast narrows the container's size to the
  // interface's integer type.
  return wizard ? static_cast<std::int32_t>(wizard->Schrittfolge().size()) : 0;
}

Ref<UIElement> WizardStepItemAutomationPeer::SelectionContainer() const {
  return Schritt().Wizard();
}

// With step 3 of 4 current, selecting step 1 goes through GoBackTo, selecting step 3 returns
// without effect, and selecting step 4 is refused.
void WizardStepItemAutomationPeer::Select() {
  auto& schritt = Schritt();
  ElementNotEnabledException::WennInaktiv(&schritt, Ablehnung::Waehlen);
  // The current step is already selected, so this returns before GoBackTo is asked and no
  // exception arises. The enabled check above still applies to it.
  if (schritt.State() == WizardStepState::Current)
    return;
  const Ref<Wizard> wizard = schritt.Wizard();
  const Ref<WizardPage> seite = schritt.Seite();
  // The order matters: wizard and page are checked before the call that uses them. A missing
  // wizard, a missing page and a refused step back all end in the same exception.
  if (!wizard || !seite || !wizard->GoBackTo(seite))
    throw base::UngueltigeOperationFehler("Vorwärts geht es nur über Weiter.");
}

void WizardStepItemAutomationPeer::AddToSelection() {
  // Refuses in every state, even for the current step, where Select would return quietly.
  throw base::UngueltigeOperationFehler(kEinSchritt);
}

void WizardStepItemAutomationPeer::RemoveFromSelection() {
  // Refuses for steps that aren't current as well, whereas an unselected tab header accepts the
  // same call.
  throw base::UngueltigeOperationFehler(kEinSchritt);
}

}  // namespace velmor::ui
